#include "depthgraphs/LastDrawnFilter.h"

#include "platform/CDC.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {
// Above this many cells of the points' bounding box the seen points go into a hash set.
constexpr long long kMaxGridCells = 1 << 22;
}

LastDrawnFilter::LastDrawnFilter(const std::vector<POINT>& keys, const CDC& dc) : m_keep(keys.size(), false)
{
    if (keys.empty())
        return;
    const int rop = dc.GetROP2();
    if (s_keepAll || (rop != R2_COPYPEN && rop != R2_BLACK && rop != R2_WHITE)) {
        m_keep.assign(keys.size(), true);
        return;
    }
    long long left = keys[0].x, right = keys[0].x, top = keys[0].y, bottom = keys[0].y;
    for (const POINT& p : keys) {
        left = std::min<long long>(left, p.x);
        right = std::max<long long>(right, p.x);
        top = std::min<long long>(top, p.y);
        bottom = std::max<long long>(bottom, p.y);
    }
    const long long width = right - left + 1;
    const long long height = bottom - top + 1;
    // From the last draw back: a point seen before (later in drawing order) is repeated.
    if (width <= kMaxGridCells && height <= kMaxGridCells / width) {
        std::vector<bool> seen(size_t(width * height), false);
        for (size_t i = keys.size(); i-- > 0;) {
            const size_t cell = size_t((keys[i].y - top) * width + (keys[i].x - left));
            if (!seen[cell]) {
                seen[cell] = true;
                m_keep[i] = true;
            }
        }
        return;
    }
    std::unordered_set<uint64_t> seen;
    seen.reserve(keys.size());
    for (size_t i = keys.size(); i-- > 0;) {
        const uint64_t key = (uint64_t(uint32_t(keys[i].y)) << 32) | uint32_t(keys[i].x);
        m_keep[i] = seen.insert(key).second;
    }
}
