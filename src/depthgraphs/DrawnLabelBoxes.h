// The device boxes of the labels a graph has drawn so far. On a device a label that
// would print over one already drawn is left out: where records crowd (thousands of
// cracks along a few centimetres of axis), the labels drawn stay legible instead of
// merging into a solid block. The CAD export writes every label and does not use this.
#pragma once

#include "platform/types.h"

#include <vector>

class DrawnLabelBoxes {
public:
    DrawnLabelBoxes() = default;
    // area: where most boxes will lie (device units); boxes there are found by a grid.
    explicit DrawnLabelBoxes(const RECT& area);
    // Whether box (device units, either corner order) overlaps none of the boxes taken so
    // far; if it does not, it is taken. Boxes that only touch do not overlap; an empty box
    // overlaps nothing and is not kept.
    bool Take(const RECT& box);

private:
    static bool Overlap(const RECT& a, const RECT& b);
    // Take for a box inside the grid's area.
    bool TakeInGrid(const RECT& box);
    static constexpr int kCell = 32;
    RECT m_area{};
    int m_columns = 0, m_rows = 0;   // 0: no grid
    std::vector<std::vector<RECT>> m_cells;   // row by row
    // Boxes by the bands of kBand device rows they reach into; a box reaching over more
    // than kMaxBands bands, or lying too far from the others, is kept in m_tall and
    // checked against every box.
    static constexpr int kBand = 32;
    static constexpr int kMaxBands = 16;
    static constexpr long long kMaxBandCount = 1 << 16;
    std::vector<RECT>* Band(int band);   // null when there is none yet
    std::vector<RECT>& MakeBand(int band);
    std::vector<std::vector<RECT>> m_bands;   // band m_firstBand first
    int m_firstBand = 0;
    std::vector<RECT> m_tall;
};
