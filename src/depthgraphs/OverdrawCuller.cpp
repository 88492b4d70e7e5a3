#include "depthgraphs/OverdrawCuller.h"

#include "platform/CDC.h"

#include <algorithm>
#include <bit>
#include <map>
#include <utility>

namespace {

// Bitmaps of the drawable rectangle above this many pixels are not made (some 32 MB).
constexpr long long kMaxCoverPixels = 1LL << 28;
// The probe images are this many pixels wider and higher than the reach asks, so that
// paint running over the reach shows on their edge.
constexpr int kProbeMargin = 2;

using PixelSet = std::map<std::pair<int, int>, COLORREF>;   // (y, x) relative to the point: colour

// The painted pixels of a probe, relative to the point it was drawn at; false when one
// lies on the image's edge (the kind reaches further than it said).
bool PaintedSet(const std::vector<COLORREF>& painted, int width, int height, POINT origin, PixelSet& set)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = painted[size_t(y) * size_t(width) + size_t(x)];
            if (c == CDC::kNotPainted)
                continue;
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                return false;
            set.emplace(std::make_pair(y - origin.y, x - origin.x), c);
        }
    return true;
}

class CoverBits {
public:
    CoverBits(int width, int height) : m_words((width + 63) / 64), m_bits(size_t(m_words) * size_t(height), 0) {}
    // Whether every pixel x0 .. x1 - 1 of the row is set.
    bool Covered(int row, int x0, int x1) const
    {
        for (int x = x0; x < x1;) {
            const uint64_t word = m_bits[size_t(row) * size_t(m_words) + size_t(x / 64)];
            const int from = x % 64;
            const int to = std::min(64, from + (x1 - x));
            const uint64_t mask = (to == 64 ? ~0ULL : ((1ULL << to) - 1)) & ~((1ULL << from) - 1);
            if ((word & mask) != mask)
                return false;
            x += to - from;
        }
        return true;
    }
    // Calls found(a, b) for each stretch a .. b - 1 of unset pixels within x0 .. x1 - 1.
    template <class Found>
    void ForUnset(int row, int x0, int x1, Found found) const
    {
        int start = -1;   // the first unset pixel of the stretch being walked
        for (int x = x0; x < x1;) {
            const uint64_t word = m_bits[size_t(row) * size_t(m_words) + size_t(x / 64)];
            const int from = x % 64;
            const int to = std::min(64, from + (x1 - x));
            const int base = x - from;
            for (int bit = from; bit < to;) {
                // The next pixel whose state differs from the stretch's.
                const uint64_t look = (start < 0 ? ~word : word) >> bit;
                const int run = look ? std::countr_zero(look) : 64 - bit;
                const int end = std::min(to, bit + run);
                if (end < to) {
                    if (start < 0) {
                        start = base + end;
                    } else {
                        found(start, base + end);
                        start = -1;
                    }
                }
                bit = end;
            }
            x = base + to;
        }
        if (start >= 0)
            found(start, x1);
    }
    void Set(int row, int x0, int x1)
    {
        for (int x = x0; x < x1;) {
            uint64_t& word = m_bits[size_t(row) * size_t(m_words) + size_t(x / 64)];
            const int from = x % 64;
            const int to = std::min(64, from + (x1 - x));
            word |= (to == 64 ? ~0ULL : ((1ULL << to) - 1)) & ~((1ULL << from) - 1);
            x += to - from;
        }
    }

private:
    int m_words;
    std::vector<uint64_t> m_bits;
};

}   // namespace

std::size_t OverdrawCuller::StampKeyHash::operator()(const StampKey& k) const
{
    const uint64_t v = (uint64_t(uint32_t(k.offset.x)) << 32) ^ uint64_t(uint32_t(k.offset.y)) ^
                       (uint64_t(uint32_t(k.kind)) << 48);
    return std::hash<uint64_t>()(v * 0x9E3779B97F4A7C15ULL);
}

OverdrawCuller::OverdrawCuller(const CDC& dc) : m_dc(dc) {}

int OverdrawCuller::AddKind(Kind kind)
{
    m_kinds.push_back(std::move(kind));
    return int(m_kinds.size()) - 1;
}

void OverdrawCuller::Add(int kind, POINT at, POINT offset)
{
    m_draws.push_back(DrawAt{kind, at, offset});
}

bool OverdrawCuller::PaintsNothing(const CDC& dc, const Kind& kind, POINT offset)
{
    const Stamp stamp = Probe(dc, kind, offset);
    return stamp.known && stamp.runs.empty();
}

OverdrawCuller::Stamp OverdrawCuller::Probe(const CDC& dc, const Kind& k, POINT offset)
{
    Stamp stamp;
    if (!k.draw)
        return stamp;
    const long long reach = std::max(0, k.reach) + kProbeMargin;
    const long long left = std::min(0, offset.x) - reach;
    const long long top = std::min(0, offset.y) - reach;
    const long long width = std::max(0, offset.x) + reach - left + 1;
    const long long height = std::max(0, offset.y) + reach - top + 1;
    if (width * height > (1LL << 20))
        return stamp;
    // Drawn at two places whose distance no hatch or dash pattern repeats over, the
    // paint must be the same around the point.
    PixelSet sets[2];
    for (int k2 = 0; k2 < 2; ++k2) {
        const POINT origin{int(-left) + k2, int(-top) + 2 * k2};
        const SIZE size{int(width) + k2, int(height) + 2 * k2};
        std::vector<COLORREF> painted;
        const auto draw = [&](CDC& dc) { k.draw(dc, origin, offset); };
        if (!dc.ProbePaintedPixels(draw, size, painted) || !PaintedSet(painted, size.cx, size.cy, origin, sets[k2]))
            return stamp;
    }
    if (sets[0] != sets[1])
        return stamp;
    stamp.known = true;
    stamp.bounds = RECT{0, 0, 0, 0};
    bool first = true;
    for (auto it = sets[0].begin(); it != sets[0].end();) {
        const int y = it->first.first;
        const int x0 = it->first.second;
        int x1 = x0 + 1;
        stamp.colors.push_back(it->second);
        ++it;
        while (it != sets[0].end() && it->first.first == y && it->first.second == x1) {
            stamp.colors.push_back(it->second);
            ++x1;
            ++it;
        }
        stamp.runs.push_back(CDC::PixelRun{y, x0, x1});
        if (first) {
            stamp.bounds = RECT{x0, y, x1, y + 1};
            first = false;
        } else {
            stamp.bounds.left = std::min(stamp.bounds.left, x0);
            stamp.bounds.right = std::max(stamp.bounds.right, x1);
            stamp.bounds.bottom = y + 1;
        }
    }
    return stamp;
}

const OverdrawCuller::Stamp& OverdrawCuller::StampOf(int kind, POINT offset)
{
    const StampKey key{kind, offset};
    Recent& recent = m_recent[StampKeyHash()(key) % kRecent];
    if (recent.stamp && recent.key == key)
        return *recent.stamp;
    auto found = m_stamps.find(key);
    if (found == m_stamps.end()) {
        static const Stamp unknown;
        if (kind < 0 || kind >= int(m_kinds.size()))
            return unknown;
        found = m_stamps.emplace(key, Probe(m_dc, m_kinds[size_t(kind)], offset)).first;
    }
    recent.key = key;
    recent.stamp = &found->second;
    return found->second;
}

void OverdrawCuller::Cull()
{
    m_show.assign(m_draws.size(), kDrawn);
    m_visible.assign(m_draws.size(), Visible{});
    m_visibleRuns.clear();
    m_visibleColors.clear();
    RECT area;
    if (m_draws.empty() || !m_dc.GetDrawableRect(&area))
        return;
    const long long width = (long long)area.right - area.left;
    const long long height = (long long)area.bottom - area.top;
    if (width <= 0 || height <= 0 || width * height > kMaxCoverPixels)
        return;
    CoverBits cover{int(width), int(height)};
    for (size_t i = m_draws.size(); i-- > 0;) {
        const DrawAt& d = m_draws[i];
        const Stamp& stamp = StampOf(d.kind, d.offset);
        if (!stamp.known)
            continue;
        if (stamp.runs.empty()) {
            m_show[i] = kLeftOut;   // paints nothing
            continue;
        }
        // The same draw again next: it paints these very pixels over.
        if (i + 1 < m_draws.size()) {
            const DrawAt& next = m_draws[i + 1];
            if (next.kind == d.kind && next.at.x == d.at.x && next.at.y == d.at.y && next.offset.x == d.offset.x &&
                next.offset.y == d.offset.y) {
                m_show[i] = kLeftOut;
                continue;
            }
        }
        // Only a draw wholly inside the drawable rectangle: clipping may move a line's pixels.
        const long long left = (long long)d.at.x + stamp.bounds.left;
        const long long right = (long long)d.at.x + stamp.bounds.right;
        const long long top = (long long)d.at.y + stamp.bounds.top;
        const long long bottom = (long long)d.at.y + stamp.bounds.bottom;
        if (left < area.left || top < area.top || right > area.right || bottom > area.bottom)
            continue;
        const int dx = d.at.x - area.left;
        const int dy = d.at.y - area.top;
        bool covered = true;
        for (const CDC::PixelRun& r : stamp.runs)
            if (!cover.Covered(dy + r.dy, dx + r.x0, dx + r.x1)) {
                covered = false;
                break;
            }
        if (covered) {
            m_show[i] = kLeftOut;
            continue;
        }
        // Only the pixels no later draw paints need setting: what a later draw paints
        // over, it paints over whatever is there.
        m_show[i] = kSet;
        m_visible[i].first = m_visibleRuns.size();
        m_visible[i].firstColor = m_visibleColors.size();
        size_t color = 0;
        for (const CDC::PixelRun& r : stamp.runs) {
            const int row = dy + r.dy;
            cover.ForUnset(row, dx + r.x0, dx + r.x1, [&](int a, int b) {
                m_visibleRuns.push_back(CDC::PixelRun{area.top + row, area.left + a, area.left + b});
                const COLORREF* c = stamp.colors.data() + color + (a - dx - r.x0);
                m_visibleColors.insert(m_visibleColors.end(), c, c + (b - a));
            });
            cover.Set(row, dx + r.x0, dx + r.x1);
            color += size_t(r.x1 - r.x0);
        }
        m_visible[i].count = m_visibleRuns.size() - m_visible[i].first;
    }
}

void OverdrawCuller::Draw(CDC& dc, std::size_t i)
{
    if (i >= m_draws.size())
        return;
    const DrawAt& d = m_draws[i];
    const Show show = i < m_show.size() ? Show(m_show[i]) : kDrawn;
    if (show == kLeftOut)
        return;
    if (show == kSet) {
        const Visible& v = m_visible[i];
        if (dc.SetPixelRuns(POINT{0, 0}, m_visibleRuns.data() + v.first, v.count, m_visibleColors.data() + v.firstColor))
            return;
    }
    if (d.kind >= 0 && d.kind < int(m_kinds.size()) && m_kinds[size_t(d.kind)].draw)
        m_kinds[size_t(d.kind)].draw(dc, d.at, d.offset);
}
