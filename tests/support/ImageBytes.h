// Whether two images of 32-bit pixels hold the same bytes, row by row: the check that a
// shortcut drew what the plain path draws.
#pragma once

#include <QImage>

#include <cstring>

inline bool SameBytes(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}
