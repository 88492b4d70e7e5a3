// How a numeric column shows its values: a unit index (0 none, 1 mm, 2 cm, 3 m, 4 in,
// 5 ft, 6 yd; a label only, values are never converted) and a count of decimals (0..8).
#pragma once

struct NumberFormatPair {
    static constexpr int kMaxUnit = 6;
    static constexpr int kMaxDecimals = 8;

    int unit = 0;
    int decimals = 3;

    bool IsValid() const { return unit >= 0 && unit <= kMaxUnit && decimals >= 0 && decimals <= kMaxDecimals; }
    bool operator==(const NumberFormatPair&) const = default;
};
