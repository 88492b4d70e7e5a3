// Geometry of the DXF model: millimetres on the page, origin at the bottom-left corner
// of the paper, y upwards.
#pragma once

#include <cmath>

struct CDxfPoint {
    double x = 0;
    double y = 0;
};

// (x1, y1) the bottom-left, (x2, y2) the top-right corner.
struct CDxfBox {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// A NaN or an infinity cannot be written as a DXF real: the adders refuse them.
inline bool IsFinitePoint(const CDxfPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
inline bool IsFiniteBox(const CDxfBox& b)
{
    return std::isfinite(b.x1) && std::isfinite(b.y1) && std::isfinite(b.x2) && std::isfinite(b.y2);
}
