// Turns a drawing colour (COLORREF or palette index) into a CAD colour number: the
// AutoCAD colour index of a DXF file or the colour code of an SXF file. The table has
// one row per static colour of the default palette, in palette order, so palette
// index n and the equal COLORREF give the same row.
#pragma once

#include "platform/types.h"

class CCadColorMap {
public:
    static constexpr int kRowCount = 20;

    CCadColorMap() = default;
    virtual ~CCadColorMap() = default;

    // The DXF colour index when sxf is 0, else the SXF colour code. Colours outside
    // the table (and palette rows of 20 or more) give the first row, black.
    int GetCode(COLORREF color, BOOL sxf) const;

    // The table row a colour lands on (0 to kRowCount - 1).
    static int GetRow(COLORREF color);
    // The colour of a table row (0x00BBGGRR); black outside the table.
    static COLORREF GetRowColor(int row);
};
