// Page-unit arithmetic that saturates at the LONG range instead of wrapping: moving a
// point by an offset, and a rectangle from two corners taken in 64 bits.
#pragma once

#include "platform/IntClamp.h"
#include "platform/types.h"

#include <algorithm>

inline POINT OffsetPoint(POINT p, long long dx, long long dy)
{
    return POINT{ClampToInt(p.x + dx), ClampToInt(p.y + dy)};
}

// The rectangle with corners (a, b) and (c, d), whichever way round they are given.
inline RECT NormalizedRect(long long a, long long b, long long c, long long d)
{
    return RECT{ClampToInt(std::min(a, c)), ClampToInt(std::min(b, d)), ClampToInt(std::max(a, c)),
                ClampToInt(std::max(b, d))};
}
