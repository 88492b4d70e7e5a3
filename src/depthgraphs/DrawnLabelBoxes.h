// The device boxes of the labels a graph has drawn so far. On a device a label that
// would print over one already drawn is left out: where records crowd (thousands of
// cracks along a few centimetres of axis), the labels drawn stay legible instead of
// merging into a solid block. The CAD export writes every label and does not use this.
#pragma once

#include "depthgraphs/PixelBits.h"
#include "platform/types.h"

#include <memory>
#include <vector>

class DrawnLabelBoxes {
public:
    DrawnLabelBoxes() = default;
    // area: where most boxes will lie (device units); the pixels of the boxes there are
    // kept in a bitmap.
    explicit DrawnLabelBoxes(const RECT& area);
    // Whether box (device units, either corner order) overlaps none of the boxes taken so
    // far; if it does not, it is taken. Boxes that only touch do not overlap; an empty box
    // overlaps nothing and is not kept.
    bool Take(const RECT& box);

private:
    static bool Overlap(const RECT& a, const RECT& b);
    // Whether a box outside the bitmap's area overlaps it.
    bool OverlapsOthers(const RECT& r, int first, int last, bool tall) const;
    std::vector<RECT>* Band(int band);   // null when there is none yet
    const std::vector<RECT>* Band(int band) const;
    std::vector<RECT>& MakeBand(int band);

    // The pixels of the boxes inside m_area.
    RECT m_area{};
    std::unique_ptr<PixelBits> m_taken;
    // The other boxes by the bands of kBand device rows they reach into; a box reaching
    // over more than kMaxBands bands, or lying too far from the others, is kept in m_tall
    // and checked against every box.
    static constexpr int kBand = 32;
    static constexpr int kMaxBands = 16;
    static constexpr long long kMaxBandCount = 1 << 16;
    std::vector<std::vector<RECT>> m_bands;   // band m_firstBand first
    int m_firstBand = 0;
    std::vector<RECT> m_tall;
};
