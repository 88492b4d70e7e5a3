#include "depthgraphs/OverdrawCuller.h"

#include "depthgraphs/PixelBits.h"
#include "document/CDrawContext.h"
#include "platform/CDC.h"

#include <algorithm>
#include <utility>

namespace {

// Bitmaps of the drawable rectangle above this many pixels are not made (some 32 MB).
constexpr long long kMaxCoverPixels = 1LL << 28;
// The probe images are this many pixels wider and higher than the reach asks, so that
// paint running over the reach shows on their edge.
constexpr int kProbeMargin = 2;
// The pixels a drawing may probe per pixel of the drawable rectangle, and at least (a small
// rectangle's few marks).
constexpr long long kProbeBudgetPerPixel = 1;
constexpr long long kMinProbeBudget = 1LL << 16;

}   // namespace

std::size_t OverdrawCuller::StampKeyHash::operator()(const StampKey& k) const
{
    const uint64_t v = (uint64_t(uint32_t(k.offset.x)) << 32) ^ uint64_t(uint32_t(k.offset.y)) ^
                       (uint64_t(uint32_t(k.kind)) << 48);
    return std::hash<uint64_t>()(v * 0x9E3779B97F4A7C15ULL);
}

OverdrawCuller::Drawing::Drawing(const CDC* dc, CDrawContext& context) : m_context(context)
{
    if (!dc || context.GetProbeBudget())
        return;
    m_budget = ProbeBudgetOf(*dc);
    context.SetProbeBudget(&m_budget);
    m_opened = true;
}

OverdrawCuller::Drawing::~Drawing()
{
    if (m_opened)
        m_context.SetProbeBudget(nullptr);
}

OverdrawCuller::OverdrawCuller(const CDC& dc) : m_dc(dc) {}

OverdrawCuller::OverdrawCuller(const CDC& dc, const CDrawContext& context)
    : m_dc(dc), m_drawingBudget(context.GetProbeBudget())
{
}

long long OverdrawCuller::ProbeBudgetOf(const CDC& dc)
{
    RECT area;
    if (!dc.GetDrawableRect(&area))
        return kMinProbeBudget;
    const long long width = std::max(0LL, (long long)area.right - area.left);
    const long long height = std::max(0LL, (long long)area.bottom - area.top);
    return std::max(kProbeBudgetPerPixel * width * height, kMinProbeBudget);
}

bool OverdrawCuller::TakeFromBudget(long long& budget, const ProbeBox& box)
{
    if (box.Pixels() > budget)
        return false;
    budget -= box.Pixels();
    return true;
}

int OverdrawCuller::AddKind(Kind kind)
{
    m_kinds.push_back(std::move(kind));
    return int(m_kinds.size()) - 1;
}

void OverdrawCuller::Add(int kind, POINT at, POINT offset)
{
    m_draws.push_back(DrawAt{kind, at, offset});
}

bool OverdrawCuller::PaintsNothing(const CDC& dc, const Kind& kind, POINT offset, const CDrawContext& context)
{
    long long own = ProbeBudgetOf(dc);
    long long& budget = context.GetProbeBudget() ? *context.GetProbeBudget() : own;
    if (!TakeFromBudget(budget, ProbeBoxOf(kind, offset)))
        return false;
    const Stamp stamp = Probe(dc, kind, offset);
    return stamp.known && stamp.runs.empty();
}

OverdrawCuller::ProbeBox OverdrawCuller::ProbeBoxOf(const Kind& k, POINT offset)
{
    const long long reach = (long long)std::max(0, k.reach) + kProbeMargin;
    ProbeBox box;
    box.left = std::min(0, offset.x) - reach;
    box.top = std::min(0, offset.y) - reach;
    box.width = std::max(0, offset.x) + reach - box.left + 1;
    box.height = std::max(0, offset.y) + reach - box.top + 1;
    return box;
}

OverdrawCuller::Stamp OverdrawCuller::Probe(const CDC& dc, const Kind& k, POINT offset)
{
    Stamp stamp;
    if (!k.draw)
        return stamp;
    const ProbeBox box = ProbeBoxOf(k, offset);
    const long long left = box.left, top = box.top, width = box.width, height = box.height;
    if (box.Pixels() > (1LL << 20))
        return stamp;
    // (The DC refuses what it cannot tell, hatches and dashes among them: their pixels
    // depend on where the drawing lies.)
    const POINT origin{int(-left), int(-top)};
    const SIZE size{int(width), int(height)};
    std::vector<COLORREF> painted;
    const auto draw = [&](CDC& dc) { k.draw(dc, origin, offset); };
    if (!dc.ProbePaintedPixels(draw, size, painted))
        return stamp;
    // The painted pixels row by row, as runs relative to the point; a pixel on the image's
    // edge means the kind reaches further than it said.
    std::vector<size_t> colorStart;
    bool first = true;
    for (int y = 0; y < size.cy; ++y) {
        const COLORREF* row = painted.data() + size_t(y) * size_t(size.cx);
        for (int x = 0; x < size.cx;) {
            if (row[x] == CDC::kNotPainted) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < size.cx && row[x] != CDC::kNotPainted)
                ++x;
            if (y == 0 || y == size.cy - 1 || x0 == 0 || x == size.cx)
                return Stamp{};
            colorStart.push_back(stamp.colors.size());
            stamp.colors.insert(stamp.colors.end(), row + x0, row + x);
            const CDC::PixelRun run{y - origin.y, x0 - origin.x, x - origin.x, nullptr};
            stamp.runs.push_back(run);
            if (first) {
                stamp.bounds = RECT{run.x0, run.dy, run.x1, run.dy + 1};
                first = false;
            } else {
                stamp.bounds.left = std::min(stamp.bounds.left, run.x0);
                stamp.bounds.right = std::max(stamp.bounds.right, run.x1);
                stamp.bounds.bottom = run.dy + 1;
            }
        }
    }
    stamp.known = true;
    // (Moving the stamp keeps its colours where they are.)
    for (size_t i = 0; i < stamp.runs.size(); ++i)
        stamp.runs[i].colors = stamp.colors.data() + colorStart[i];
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
        // Past the budget a draw is kept as it comes, unprobed (and looked up again).
        const Kind& k = m_kinds[size_t(kind)];
        if (!TakeFromBudget(ProbeBudget(), ProbeBoxOf(k, offset)))
            return unknown;
        found = m_stamps.emplace(key, Probe(m_dc, k, offset)).first;
    }
    recent.key = key;
    recent.stamp = &found->second;
    return found->second;
}

void OverdrawCuller::Cull()
{
    m_show.assign(m_draws.size(), kDrawn);
    m_firstShown = 0;
    // Written and read only for the draws set from their stamps.
    m_visible.reset(new Visible[m_draws.size()]);
    m_visibleRuns.clear();
    RECT area;
    if (m_draws.empty() || !m_dc.GetDrawableRect(&area))
        return;
    const long long width = (long long)area.right - area.left;
    const long long height = (long long)area.bottom - area.top;
    if (width <= 0 || height <= 0 || width * height > kMaxCoverPixels)
        return;
    PixelBits cover{int(width), int(height)};
    // Probing costs about what drawing that many pixels does: in all, no more pixels are
    // probed than can be seen, by this cull or by the culls of the drawing together.
    m_ownBudget = ProbeBudgetOf(m_dc);
    for (size_t i = m_draws.size(); i-- > 0;) {
        const DrawAt& d = m_draws[i];
        if (d.kind >= 0 && d.kind < int(m_kinds.size())) {
            const Kind& kind = m_kinds[size_t(d.kind)];
            if (kind.hides && m_dc.GetROP2() == R2_COPYPEN && kind.hides(m_dc, d.at, d.offset, area)) {
                std::fill(m_show.begin(), m_show.begin() + std::ptrdiff_t(i), uint8_t(kLeftOut));
                m_firstShown = i;
                return;
            }
        }
        // The same draw again next paints these very pixels over, where the DC can tell
        // that the kind paints the same whatever was there.
        if (i + 1 < m_draws.size()) {
            const DrawAt& next = m_draws[i + 1];
            if (next.kind == d.kind && next.at.x == d.at.x && next.at.y == d.at.y && next.offset.x == d.offset.x &&
                next.offset.y == d.offset.y && StampOf(d.kind, POINT{0, 0}).known) {
                m_show[i] = kLeftOut;
                continue;
            }
        }
        // A draw whose point or offset lies outside the drawable rectangle is kept whatever
        // its stamp (below): it is not probed.
        const long long endX = (long long)d.at.x + d.offset.x, endY = (long long)d.at.y + d.offset.y;
        if (d.at.x < area.left || d.at.y < area.top || d.at.x >= area.right || d.at.y >= area.bottom ||
            endX < area.left || endY < area.top || endX >= area.right || endY >= area.bottom)
            continue;
        const Stamp& stamp = StampOf(d.kind, d.offset);
        if (!stamp.known)
            continue;
        if (stamp.runs.empty()) {
            m_show[i] = kLeftOut;   // paints nothing
            continue;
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
        m_visible[i].first = uint32_t(m_visibleRuns.size());
        for (const CDC::PixelRun& r : stamp.runs) {
            const int row = dy + r.dy;
            cover.ForUnset(row, dx + r.x0, dx + r.x1, [&](int a, int b) {
                m_visibleRuns.push_back(
                    CDC::PixelRun{area.top + row, area.left + a, area.left + b, r.colors + (a - dx - r.x0)});
            });
            cover.Set(row, dx + r.x0, dx + r.x1);
        }
        m_visible[i].count = uint32_t(m_visibleRuns.size() - m_visible[i].first);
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
        if (dc.SetPixelRuns(POINT{0, 0}, m_visibleRuns.data() + v.first, v.count))
            return;
    }
    if (d.kind >= 0 && d.kind < int(m_kinds.size()) && m_kinds[size_t(d.kind)].draw)
        m_kinds[size_t(d.kind)].draw(dc, d.at, d.offset);
}
