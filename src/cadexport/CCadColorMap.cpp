#include "cadexport/CCadColorMap.h"

namespace {

struct Row {
    COLORREF color;
    int dxf;
    int sxf;
};

constexpr Row kRows[CCadColorMap::kRowCount] = {
    {0x000000, 256, 1},    // black: DXF "by layer"
    {0x000080, 16, 17},    // dark red
    {0x008000, 96, 18},    // dark green
    {0x008080, 56, 19},    // dark yellow
    {0x800000, 176, 20},   // dark blue
    {0x800080, 216, 21},   // dark magenta
    {0x808000, 136, 22},   // dark cyan
    {0xC0C0C0, 9, 15},     // light grey
    {0xC0DCC0, 123, 23},   // money green
    {0xF0CAA6, 141, 24},   // sky blue
    {0xF0FBFF, 254, 25},   // cream
    {0xA4A0A0, 252, 26},   // medium grey
    {0x808080, 8, 16},     // dark grey
    {0x0000FF, 1, 2},      // red
    {0x00FF00, 3, 3},      // green
    {0x00FFFF, 2, 5},      // yellow
    {0xFF0000, 5, 4},      // blue
    {0xFF00FF, 6, 6},      // magenta
    {0xFFFF00, 4, 7},      // cyan
    {0xFFFFFF, 255, 8},    // white
};

// Half-intensity colours that stand for a table row.
struct Fallback {
    COLORREF color;
    int row;
};

constexpr Fallback kFallbacks[] = {
    {0x00007F, 1}, {0x007F00, 2}, {0x007F7F, 3}, {0x7F0000, 4},
    {0x7F007F, 5}, {0xFF7F00, 6}, {0x7F7F7F, 12},
};

}   // namespace

int CCadColorMap::GetRow(COLORREF color)
{
    if (color & 0x01000000u) {
        const int row = int(color & 0xFFu);
        return row < kRowCount ? row : 0;
    }
    for (int row = 0; row < kRowCount; ++row)
        if (kRows[row].color == color)
            return row;
    for (const Fallback& f : kFallbacks)
        if (f.color == color)
            return f.row;
    return 0;
}

COLORREF CCadColorMap::GetRowColor(int row)
{
    return row >= 0 && row < kRowCount ? kRows[row].color : 0;
}

int CCadColorMap::GetCode(COLORREF color, BOOL sxf) const
{
    const Row& row = kRows[GetRow(color)];
    return sxf ? row.sxf : row.dxf;
}
