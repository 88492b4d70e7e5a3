#include "platform/qt/WidePenCover.h"

#include <algorithm>
#include <cmath>

namespace {

// floor and ceil of values well within the range of long long, without a call.
long long Floor(double x)
{
    const long long t = (long long)x;
    return t - (x < double(t));
}

long long Ceil(double x)
{
    const long long t = (long long)x;
    return t + (x > double(t));
}

// The first column from x on, before end, whose pixel is (or, with equal false, is not)
// the colour: eight at a time, which the compiler does at once.
int FindPixel(const QRgb* pixels, int x, int end, QRgb color, bool equal)
{
    for (; x + 8 <= end; x += 8) {
        bool any = false;
        for (int k = 0; k < 8; ++k)
            any |= (pixels[x + k] == color) == equal;
        if (any)
            break;
    }
    while (x < end && (pixels[x] == color) != equal)
        ++x;
    return x;
}

} // namespace

void WidePenCover::Chords::Make(int penWidth, int areaRows)
{
    width = penWidth;
    rows = areaRows;
    reach = WidePenCover::Reach(width);
    sure = WidePenCover::SureRadius(width);
    const auto size = [&](double r) { return size_t(std::clamp(std::ceil(r), 0.0, double(rows) + 2)); };
    reachOut.resize(size(reach));
    for (size_t k = 0; k < reachOut.size(); ++k)
        reachOut[k] = ReachOut((long long)k);
    sureLeft.resize(size(sure));
    sureRight.resize(sureLeft.size());
    for (size_t k = 0; k < sureLeft.size(); ++k)
        SureOut((long long)k, &sureLeft[k], &sureRight[k]);
}

long long WidePenCover::Chords::ReachOut(long long k) const
{
    return double(k) < reach ? Ceil(std::sqrt(reach * reach - double(k) * double(k))) : -1;
}

// The pixel centres x + 0.5 within the chord about a centre at a whole column c: from
// c - left to c + right, the right end not taken.
bool WidePenCover::Chords::SureOut(long long k, long long* left, long long* right) const
{
    if (double(k) >= sure)
        return false;
    const double half = std::sqrt(sure * sure - double(k) * double(k));
    *left = Floor(half + 0.5);
    *right = Floor(half - 0.5) + 1;
    return true;
}

void WidePenCover::Continue(QRgb color, int width, const QRect& area)
{
    if (m_valid && m_color == color && m_width == width && m_area == area)
        return;
    if (m_chords.width != width || m_chords.rows != area.height())
        m_chords.Make(width, area.height());
    m_valid = true;
    m_color = color;
    m_width = width;
    m_area = area;
    m_rows.assign(size_t(std::max(0, area.height())), Span{});
}

void WidePenCover::CoverAll()
{
    for (Span& row : m_rows)
        row = Span{m_area.left(), m_area.right() + 1};
}

namespace {

// Runs of pixels, a row at a time, gathered into rectangles that hold not many more
// pixels than the runs: each rectangle the painter is handed costs it as much as a
// hundred thousand pixels.
class RectGatherer {
public:
    // slack: the pixels the painter fills in the time it takes to start another draw.
    RectGatherer(std::vector<QRect>& out, long long slack) : m_out(out), m_slack(slack) {}
    ~RectGatherer() { Close(); }
    bool Open() const { return m_open; }
    // A row without a run only widens the rectangle open.
    void Row(int y, long long x0, long long x1)
    {
        const bool empty = x0 >= x1;
        if (m_open) {
            const long long left = empty ? m_x0 : std::min(m_x0, x0), right = empty ? m_x1 : std::max(m_x1, x1);
            const long long pixels = m_pixels + (empty ? 0 : x1 - x0);
            if (y == m_y1 && (right - left) * (y - m_y0 + 1) <= 4 * pixels + m_slack) {
                m_x0 = left;
                m_x1 = right;
                m_y1 = y + 1;
                m_pixels = pixels;
                if (!empty)
                    m_lastRun = y + 1;
                return;
            }
            Close();
        }
        if (empty)
            return;
        m_open = true;
        m_x0 = x0;
        m_x1 = x1;
        m_y0 = y;
        m_y1 = y + 1;
        m_lastRun = y + 1;
        m_pixels = x1 - x0;
    }
    void Close()
    {
        // Without the rows of no run at its foot.
        if (m_open)
            m_out.emplace_back(int(m_x0), m_y0, int(m_x1 - m_x0), m_lastRun - m_y0);
        m_open = false;
    }

private:
    std::vector<QRect>& m_out;
    const long long m_slack;
    bool m_open = false;
    long long m_x0 = 0, m_x1 = 0, m_pixels = 0;
    int m_y0 = 0, m_y1 = 0, m_lastRun = 0;
};

} // namespace

const std::vector<QRect>& WidePenCover::Uncovered(const QRectF& outline)
{
    m_parts.clear();
    if (!m_valid)
        return m_parts;
    // The outline widened to whole pixels, row i at k whole rows from it: the stroke
    // reaches no farther than the chord at k.
    constexpr double kFar = double(1LL << 40);
    const auto whole = [&](double v, bool up) { return (long long)std::clamp(up ? std::ceil(v) : std::floor(v), -kFar, kFar); };
    const long long top = whole(std::min(outline.top(), outline.bottom()), false);
    const long long bottom = whole(std::max(outline.top(), outline.bottom()), true);
    const long long left = whole(std::min(outline.left(), outline.right()), false);
    const long long right = whole(std::max(outline.left(), outline.right()), true);
    const long long areaLeft = m_area.left(), areaEnd = (long long)m_area.right() + 1;
    const long long reach = Ceil(m_chords.reach);
    const long long first = std::clamp<long long>(top - reach - m_area.top(), 0, (long long)m_rows.size());
    const long long last = std::clamp<long long>(bottom + reach + 1 - m_area.top(), 0, (long long)m_rows.size());
    // What lies left of the painted span and what lies right of it, each gathered apart.
    // A draw costs the painter the making of the pen's outline, some 20 pixels for each
    // pixel of its width.
    const long long slack = std::clamp<long long>(20LL * m_width, 4096, 1 << 17);
    RectGatherer before(m_parts, slack), after(m_parts, slack);
    for (long long i = first; i < last; ++i) {
        const long long y = m_area.top() + i;
        const long long k = y < top ? top - y - 1 : y > bottom ? y - bottom : 0;
        const long long out = m_chords.Reach(k);
        if (out < 0) {
            before.Close();
            after.Close();
            continue;
        }
        const long long a = std::max(areaLeft, left - out), b = std::min(areaEnd, right + out + 1);
        const Span& painted = m_rows[size_t(i)];
        // Most rows of a long run lie within what it has painted.
        if (a >= painted.lo && b <= painted.hi && !before.Open() && !after.Open())
            continue;
        const long long lo = painted.lo < painted.hi ? painted.lo : b, hi = painted.lo < painted.hi ? painted.hi : b;
        before.Row(int(y), a, std::min(b, lo));
        after.Row(int(y), std::max(a, hi), b);
    }
    before.Close();
    after.Close();
    return m_parts;
}

void WidePenCover::AddSegment(QPoint p, QPoint q)
{
    if (!m_valid || m_parts.empty())
        return;
    // The sure region is the points within the sure radius of the segment: convex, so in
    // each row it holds all between the chords of the two ends' circles.
    const long long areaLeft = m_area.left(), areaEnd = (long long)m_area.right() + 1;
    const long long sure = Ceil(m_chords.sure);
    // Only the rows of the parts last told uncovered: on the others the painted span holds
    // all the stroke reaches.
    long long partsTop = m_parts.front().top(), partsBottom = m_parts.front().bottom();
    for (const QRect& part : m_parts) {
        partsTop = std::min<long long>(partsTop, part.top());
        partsBottom = std::max<long long>(partsBottom, part.bottom());
    }
    const long long top = std::max<long long>(std::min(p.y(), q.y()) - sure, partsTop);
    const long long bottom = std::min<long long>(std::max(p.y(), q.y()) + sure, partsBottom);
    const long long first = std::clamp<long long>(top - m_area.top(), 0, (long long)m_rows.size());
    const long long last = std::clamp<long long>(bottom + 1 - m_area.top(), 0, (long long)m_rows.size());
    for (long long i = first; i < last; ++i) {
        const long long y = m_area.top() + i;
        long long lo = areaEnd, hi = areaLeft;
        for (const QPoint& c : {p, q}) {
            // Rows whose centres lie k or less from the point's.
            const long long k = y >= c.y() ? y - c.y() + 1 : (long long)c.y() - y;
            long long left = 0, right = 0;
            if (!m_chords.Sure(k, &left, &right))
                continue;
            lo = std::min(lo, c.x() - left);
            hi = std::max(hi, c.x() + right);
        }
        lo = std::max(lo, areaLeft);
        hi = std::min(hi, areaEnd);
        if (lo >= hi)
            continue;
        Span& row = m_rows[size_t(i)];
        if (row.lo >= row.hi || (lo <= row.hi && hi >= row.lo)) {
            // Overlapping or touching: one span holds both.
            row = row.lo >= row.hi ? Span{int(lo), int(hi)} : Span{std::min(row.lo, int(lo)), std::max(row.hi, int(hi))};
        } else if (hi - lo > row.hi - row.lo) {
            row = Span{int(lo), int(hi)};   // apart: the longer is kept, less is told
        }
    }
}

void WidePenCover::Extend(const QImage& image, QPoint offset, bool seed)
{
    if (!m_valid)
        return;
    const QRect seen = image.rect().translated(-offset) & m_area;
    const qsizetype stride = image.bytesPerLine();
    const uchar* const bits = image.constBits() + offset.y() * stride;
    for (const QRect& painted : m_parts) {
        const QRect part = painted & seen;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            Span& row = m_rows[size_t(y - m_area.top())];
            const QRgb* pixels = reinterpret_cast<const QRgb*>(bits + y * stride) + offset.x();
            if (row.lo >= row.hi) {
                if (!seed)
                    continue;
                // A row the run has not told: the longest run of its colour in the part (a
                // curve or a mark whose stroke is not told, drawn first).
                int longest = 0;
                const int end = part.right() + 1;
                for (int x = FindPixel(pixels, part.left(), end, m_color, true); x < end;
                     x = FindPixel(pixels, x, end, m_color, true)) {
                    const int start = x;
                    x = FindPixel(pixels, x, end, m_color, false);
                    if (x - start > longest) {
                        longest = x - start;
                        row = Span{start, x};
                    }
                }
                if (!longest)
                    continue;
            }
            while (row.lo > seen.left() && pixels[row.lo - 1] == m_color)
                --row.lo;
            row.hi = FindPixel(pixels, row.hi, seen.right() + 1, m_color, false);
        }
    }
}

void WidePenCover::Forget(const QRectF& box)
{
    if (!m_valid)
        return;
    const double first = std::max(0.0, std::floor(box.top()) - m_area.top());
    const double last = std::min(double(m_rows.size()), std::ceil(box.bottom()) + 1 - m_area.top());
    const double left = std::floor(box.left()), right = std::ceil(box.right()) + 1;
    for (int i = int(first); i < int(last); ++i) {
        Span& row = m_rows[size_t(i)];
        if (row.lo >= row.hi || right <= row.lo || left >= row.hi)
            continue;
        // What is left on either side of the box; the longer is kept.
        const int leftPart = left > row.lo ? int(left) - row.lo : 0;
        const int rightPart = right < row.hi ? row.hi - int(right) : 0;
        if (leftPart >= rightPart)
            row.hi = row.lo + leftPart;
        else
            row.lo = row.hi - rightPart;
    }
}
