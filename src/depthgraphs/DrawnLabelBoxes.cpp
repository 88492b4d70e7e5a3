#include "depthgraphs/DrawnLabelBoxes.h"

#include <algorithm>

namespace {

RECT Normalized(const RECT& r)
{
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// The band of a device row, rounding towards minus infinity.
int BandOf(int y, int band)
{
    return y >= 0 ? y / band : -1 - (-1 - y) / band;
}

}   // namespace

DrawnLabelBoxes::DrawnLabelBoxes(const RECT& area) : m_area(Normalized(area))
{
    const long long columns = ((long long)m_area.right - m_area.left + kCell - 1) / kCell;
    const long long rows = ((long long)m_area.bottom - m_area.top + kCell - 1) / kCell;
    if (columns > 0 && rows > 0 && columns * rows <= (1 << 20)) {
        m_columns = int(columns);
        m_rows = int(rows);
        m_cells.resize(size_t(columns * rows));
    }
}

bool DrawnLabelBoxes::TakeInGrid(const RECT& r)
{
    const int c0 = (r.left - m_area.left) / kCell;
    const int c1 = (std::max(r.left, r.right - 1) - m_area.left) / kCell;
    const int r0 = (r.top - m_area.top) / kCell;
    const int r1 = (std::max(r.top, r.bottom - 1) - m_area.top) / kCell;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            for (const RECT& b : m_cells[size_t(y) * size_t(m_columns) + size_t(x)])
                if (Overlap(r, b))
                    return false;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            m_cells[size_t(y) * size_t(m_columns) + size_t(x)].push_back(r);
    return true;
}

bool DrawnLabelBoxes::Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<RECT>* DrawnLabelBoxes::Band(int band)
{
    const long long i = (long long)band - m_firstBand;
    return i >= 0 && i < (long long)m_bands.size() ? &m_bands[size_t(i)] : nullptr;
}

std::vector<RECT>& DrawnLabelBoxes::MakeBand(int band)
{
    if (m_bands.empty()) {
        m_firstBand = band;
        m_bands.resize(1);
    } else if (band < m_firstBand) {
        m_bands.insert(m_bands.begin(), size_t((long long)m_firstBand - band), std::vector<RECT>());
        m_firstBand = band;
    } else if ((long long)band - m_firstBand >= (long long)m_bands.size()) {
        m_bands.resize(size_t((long long)band - m_firstBand + 1));
    }
    return m_bands[size_t((long long)band - m_firstBand)];
}

bool DrawnLabelBoxes::Take(const RECT& box)
{
    const RECT r = Normalized(box);
    if (r.left == r.right || r.top == r.bottom)
        return true;   // prints nothing, covers nothing
    for (const RECT& t : m_tall)
        if (Overlap(r, t))
            return false;
    const bool inGrid = m_columns > 0 && r.left >= m_area.left && r.right <= m_area.right && r.top >= m_area.top &&
                        r.bottom <= m_area.bottom && (long long)r.right - r.left <= 4 * kCell &&
                        (long long)r.bottom - r.top <= 4 * kCell;
    if (m_columns > 0) {
        // A box in the grid's area must also miss the boxes kept outside it, and the
        // other way round.
        if (inGrid) {
            for (const std::vector<RECT>& boxes : m_bands)
                for (const RECT& b : boxes)
                    if (Overlap(r, b))
                        return false;
            return TakeInGrid(r);
        }
        const RECT part{std::max(r.left, m_area.left), std::max(r.top, m_area.top), std::min(r.right, m_area.right),
                        std::min(r.bottom, m_area.bottom)};
        if (part.left < part.right && part.top < part.bottom) {
            const int c0 = (part.left - m_area.left) / kCell;
            const int c1 = (part.right - 1 - m_area.left) / kCell;
            const int r0 = (part.top - m_area.top) / kCell;
            const int r1 = (part.bottom - 1 - m_area.top) / kCell;
            for (int y = r0; y <= r1; ++y)
                for (int x = c0; x <= c1; ++x)
                    for (const RECT& b : m_cells[size_t(y) * size_t(m_columns) + size_t(x)])
                        if (Overlap(r, b))
                            return false;
        }
    }
    // A box reaches into the bands of its rows top .. bottom - 1 (bottom is outside).
    const int first = BandOf(r.top, kBand);
    const int last = BandOf(r.bottom > r.top ? r.bottom - 1 : r.top, kBand);
    // Tall boxes, and boxes so far from the others that the bands between would take too
    // much memory, are checked against every box.
    const long long low = m_bands.empty() ? first : std::min<long long>(first, m_firstBand);
    const long long high = m_bands.empty() ? last : std::max<long long>(last, (long long)m_firstBand + m_bands.size() - 1);
    const bool tall = (long long)last - first >= kMaxBands || high - low >= kMaxBandCount;
    if (tall) {
        for (const std::vector<RECT>& boxes : m_bands)
            for (const RECT& b : boxes)
                if (Overlap(r, b))
                    return false;
        m_tall.push_back(r);
        return true;
    }
    for (int band = first; band <= last; ++band)
        if (const std::vector<RECT>* boxes = Band(band))
            for (const RECT& b : *boxes)
                if (Overlap(r, b))
                    return false;
    for (int band = first; band <= last; ++band)
        MakeBand(band).push_back(r);
    return true;
}
