// Which of a run of device draws can be left out without changing a pixel. A line or
// shape drawn with an opaque pen and brush, no antialiasing and the copy raster operation
// sets every pixel it covers regardless of what was there; so a draw that a later draw
// of the same shape at the same device points repeats never shows (the later one paints
// over every pixel it painted, whatever was drawn in between). Each draw is keyed by its
// device point; Keep tells, for each draw in order, whether it is the last of its key.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <vector>

class CDC;

class LastDrawnFilter {
public:
    // keys: the device point of each draw, in drawing order, on dc. Every draw is kept
    // when dc's raster operation reads the pixels it draws over.
    LastDrawnFilter(const std::vector<POINT>& keys, const CDC& dc);
    bool Keep(std::size_t i) const { return i < m_keep.size() && m_keep[i]; }

    // On: every draw is kept, the reference the filtered pixels are compared against.
    static void SetKeepAll(bool on) { s_keepAll = on; }

private:
    std::vector<bool> m_keep;
    static inline bool s_keepAll = false;
};
