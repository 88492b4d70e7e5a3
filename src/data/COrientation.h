// One orientation of a discontinuity in the quadrant form: strike -90..90 (positive toward
// east) and signed dip -90..90. A new value is (0, 0).
#pragma once

class COrientation {
public:
    COrientation() = default;
    COrientation(int strikeValue, int dipValue) : strike(strikeValue), dip(dipValue) {}

    bool operator==(const COrientation&) const = default;

    int strike = 0;
    int dip = 0;
};
