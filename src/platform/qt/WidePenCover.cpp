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

// Half the chord of a circle of the radius at a distance from its centre, from a table
// for the nearer distances (a run draws with one width).
double HalfChord(const std::vector<double>& table, double radius, long long k)
{
    if (k < 0 || double(k) >= radius)
        return -1;
    if (k < (long long)table.size())
        return table[size_t(k)];
    return std::sqrt(radius * radius - double(k) * double(k));
}

std::vector<double> ChordTable(double radius, int rows)
{
    std::vector<double> table(size_t(std::clamp(radius, 0.0, double(rows) + 2)));
    for (size_t k = 0; k < table.size(); ++k)
        table[k] = std::sqrt(std::max(0.0, radius * radius - double(k) * double(k)));
    return table;
}

} // namespace

void WidePenCover::Continue(QRgb color, int width, const QRect& area)
{
    if (m_valid && m_color == color && m_width == width && m_area == area)
        return;
    if (!m_valid || m_width != width || m_area.height() != area.height()) {
        m_sureHalf = ChordTable(SureRadius(width), area.height());
        m_reachHalf = ChordTable(Reach(width), area.height());
    }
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

// Rows of pixels gathered into rectangles that hold a few times the pixels they gather.
class RectGatherer {
public:
    explicit RectGatherer(std::vector<QRect>& out) : m_out(out) {}
    ~RectGatherer() { Close(); }
    void Row(int y, long long x0, long long x1)
    {
        if (x0 >= x1) {
            Close();
            return;
        }
        if (m_open) {
            const long long left = std::min(m_x0, x0), right = std::max(m_x1, x1);
            const long long rows = y - m_y0 + 1;
            if (y == m_y1 && (right - left) * rows <= 8 * (m_pixels + x1 - x0) + kSlack) {
                m_x0 = left;
                m_x1 = right;
                m_y1 = y + 1;
                m_pixels += x1 - x0;
                return;
            }
            Close();
        }
        m_open = true;
        m_x0 = x0;
        m_x1 = x1;
        m_y0 = y;
        m_y1 = y + 1;
        m_pixels = x1 - x0;
    }
    void Close()
    {
        if (m_open)
            m_out.emplace_back(int(m_x0), m_y0, int(m_x1 - m_x0), m_y1 - m_y0);
        m_open = false;
    }

private:
    static constexpr long long kSlack = 1 << 16;
    std::vector<QRect>& m_out;
    bool m_open = false;
    long long m_x0 = 0, m_x1 = 0, m_pixels = 0;
    int m_y0 = 0, m_y1 = 0;
};

} // namespace

const std::vector<QRect>& WidePenCover::Uncovered(const QRectF& outline)
{
    m_parts.clear();
    if (!m_valid)
        return m_parts;
    const double reach = Reach(m_width);
    const double top = std::min(outline.top(), outline.bottom()), bottom = std::max(outline.top(), outline.bottom());
    const double left = std::min(outline.left(), outline.right()), right = std::max(outline.left(), outline.right());
    const long long areaLeft = m_area.left(), areaEnd = (long long)m_area.right() + 1;
    // What lies left of the painted span and what lies right of it, each gathered apart.
    RectGatherer before(m_parts), after(m_parts);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const int y = m_area.top() + i;
        const double centre = y + 0.5;
        const double d = centre < top ? top - centre : centre > bottom ? centre - bottom : 0;
        const double half = HalfChord(m_reachHalf, reach, Floor(d));
        if (half < 0) {
            before.Row(y, 0, 0);
            after.Row(y, 0, 0);
            continue;
        }
        const long long a = std::max(areaLeft, Floor(std::max(left - half, -4e18)));
        const long long b = std::min(areaEnd, Ceil(std::min(right + half, 4e18)) + 1);
        const Span& painted = m_rows[size_t(i)];
        const long long lo = painted.lo < painted.hi ? painted.lo : b, hi = painted.lo < painted.hi ? painted.hi : b;
        before.Row(y, a, std::min(b, lo));
        after.Row(y, std::max(a, hi), b);
    }
    before.Close();
    after.Close();
    return m_parts;
}

void WidePenCover::Add(const QPointF* points, int count)
{
    if (!m_valid)
        return;
    const double sure = SureRadius(m_width);
    const long long areaLeft = m_area.left(), areaEnd = (long long)m_area.right() + 1;
    for (int p = 0; p < count; ++p) {
        const QPointF c = points[p];
        const double first = std::max(0.0, std::floor(c.y() - sure - m_area.top()));
        const double last = std::min(double(m_rows.size()), std::ceil(c.y() + sure - m_area.top()) + 1);
        for (int i = int(first); i < int(last); ++i) {
            const double half = HalfChord(m_sureHalf, sure, Ceil(std::abs(m_area.top() + i + 0.5 - c.y())));
            if (half < 0)
                continue;
            const long long lo = std::max(areaLeft, Ceil(c.x() - half - 0.5));
            const long long hi = std::min(areaEnd, Floor(c.x() + half - 0.5) + 1);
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
