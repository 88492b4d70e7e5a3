// Narrowing a wide intermediate (page coordinates, counts read from a file) to the
// 32-bit integers the records and the drawing surface use, saturating at the ends.
#pragma once

#include <climits>

inline int ClampToInt(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}
