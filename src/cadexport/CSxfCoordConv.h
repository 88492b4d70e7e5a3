// Page units (0.01 mm, y down from the top of the paper) to SXF millimetres (y up from
// the bottom of the paper).
#pragma once

#include "platform/types.h"

struct CSxfPoint {
    double x = 0;
    double y = 0;
};

// Two corners: (x1, y1) lower-left, (x2, y2) upper-right.
struct CSxfBox {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

class CSxfCoordConv {
public:
    virtual ~CSxfCoordConv() = default;

    // (x / 100, (pageHeight - y) / 100)
    CSxfPoint ToMmPoint(const POINT* point, int pageHeight) const;
    // (left / 100, (pageHeight - bottom) / 100) - (right / 100, (pageHeight - top) / 100)
    CSxfBox ToMmRect(const RECT* rect, int pageHeight) const;
    double ToMm(int length) const { return length / 100.0; }
    double ToMmDouble(double length) const { return length / 100.0; }
    // Both divided by 100, without the flip.
    CSxfPoint ToMmPair(const POINT* point) const;
};
