/*
 * Builds the crack frequency bins from a data link. Compute unbinds, checks its inputs, binds the
 * table, columns and category rules, and sizes the storage with CountBins and SetCapacity. It then
 * counts each record that passes the filter into the bin its depth falls in. GetVisibleSpans and
 * FindFirstBin read the bins for drawing, and m_count, not the vector's size, tells how many bins
 * are in use.
 */
#include "depthgraphs/CCrkFreqTable.h"

#include "data/CDataTable.h"
#include "data/CGraphDataSource.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "depthgraphs/CAcmWidthSeries.h"

#include <algorithm>
#include <cmath>
#include <new>

int CCrkFreqTable::CountBins(double deepest, double start, double interval)
{
    // The negated comparison rejects a NaN interval as well.
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(deepest) || !std::isfinite(start))
        return 0;
    const double span = deepest - start;
    if (!std::isfinite(span))
        return 0;
    // Example: deepest 10, start 0 and interval 3 give trunc(3.33) = 3, plus 1 for the remainder,
    // so 4 bins; deepest 9 gives exactly 3. A span of -1 gives trunc(-0.33) = 0 plus 1, so one
    // bin, while a span of -5 gives -1 + 1 = 0 and is refused.
    double n = std::trunc(span / interval);
    if (std::fmod(span, interval) != 0)
        n += 1;
    // Every record at the start depth: one bin holds them.
    if (span == 0)
        n = 1;
    // !(n >= 1) also catches NaN.
    if (!(n >= 1) || n > double(kMaxBins))
        return 0;
    return int(n);
}

void CCrkFreqTable::RemoveAll()
{
    m_count = 0;
    m_maxTotal = 0;
}

BOOL CCrkFreqTable::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        // Swapping with an empty vector releases the storage, which clear alone would not do.
        std::vector<CCrkFreqBin>().swap(m_bins);
        m_count = 0;
        return TRUE;
    }
    const int capacity = GetCapacity();
    if (n == capacity)
        return TRUE;
    // Shrinking never reallocates; only the count is cut.
    if (n < capacity) {
        m_count = std::min(m_count, n);
        return TRUE;
    }
    try {
        // The new vector is built and filled before the swap, so a bad_alloc leaves m_bins and
        // m_count untouched.
        std::vector<CCrkFreqBin> bins(static_cast<size_t>(n));
        std::copy(m_bins.begin(), m_bins.begin() + m_count, bins.begin());
        m_bins.swap(bins);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CCrkFreqTable::Grow(int n)
{
    if (n < 0 || GetCapacity() > kMaxBins)
        return FALSE;
    return SetCapacity(GetCapacity() + n);
}

const CCrkFreqBin* CCrkFreqTable::GetBin(int index) const
{
    return index >= 0 && index < m_count ? &m_bins[size_t(index)] : nullptr;
}

CCrkFreqBin* CCrkFreqTable::GetBin(int index)
{
    return index >= 0 && index < m_count ? &m_bins[size_t(index)] : nullptr;
}

void CCrkFreqTable::Unbind()
{
    m_table = nullptr;
    m_filter = nullptr;
    m_depthColumn = nullptr;
    m_apertureColumn = nullptr;
    m_open = CategoryRule();
    m_grout = CategoryRule();
}

BOOL CCrkFreqTable::Compute(const CGraphDataSource* link, double interval, double start)
{
    // Cleared and unbound first, so a failed input check leaves an empty, unbound table; a later
    // failure keeps the binding but has no bins.
    RemoveAll();
    Unbind();
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(start) || !link)
        return FALSE;
    const CDataTable* table = link->GetTable();
    const CRealColumn* depth = CAcmWidthSeries::FindDepthColumn(table);
    const CPositiveColumn* aperture = CAcmWidthSeries::FindApertureColumn(table);
    if (!table || !depth || !aperture)
        return FALSE;
    m_table = table;
    m_filter = link->GetFilter();
    m_depthColumn = depth;
    m_apertureColumn = aperture;
    m_open = FindOpenRule(table);
    m_grout = FindGroutRule(table);
    m_interval = interval;
    m_start = start;

    // With no records the binding stays, there are no bins, and the result is still TRUE.
    const int records = table->GetRecordCount();
    if (records <= 0)
        return TRUE;
    // The deepest of all records, filtered or not.
    double deepest = depth->GetValue(0);
    for (int r = 1; r < records; ++r)
        deepest = std::max(deepest, depth->GetValue(r));
    const int n = CountBins(deepest, start, interval);
    if (n <= 0 || !SetCapacity(n))
        return FALSE;
    double top = start;
    // Bin tops step from start by repeated addition of the interval.
    for (int i = 0; i < n; ++i) {
        m_bins[size_t(i)] = CCrkFreqBin{top, 0, 0, 0};
        top += interval;
    }
    m_count = n;

    const bool filtered = link->IsFilterInForce() != FALSE;
    for (int r = 0; r < records; ++r) {
        if (filtered && !link->PassesFilter(r))
            continue;
        // Example: start 0, interval 3, n = 3. A record at 4 gives k = 1, and one at 9, the
        // deepest, gives k = 3 = n and goes to bin 2.
        const double k = std::floor((depth->GetValue(r) - start) / interval);
        // Shallower than the start (or not a number): counted nowhere.
        if (!(k >= 0))
            continue;
        int index = 0;
        if (k < double(n))
            index = int(k);
        else if (k == double(n))
            index = n - 1;   // on the lower edge of the last bin
        else
            continue;
        CCrkFreqBin& bin = m_bins[size_t(index)];
        ++bin.total;
        // The open and grout tests are separate, so one record can add to both counts.
        if (IsOpenRecord(m_open, r, aperture->GetValue(r)))
            ++bin.open;
        if (m_grout.Matches(r))
            ++bin.grouted;
    }
    for (int i = 0; i < n; ++i)
        m_maxTotal = std::max(m_maxTotal, m_bins[size_t(i)].total);
    return TRUE;
}

int CCrkFreqTable::FindFirstBin(double min, double max) const
{
    // Linear scan in bin order; tops rise with the index, so the first match is the shallowest bin
    // in range.
    for (int i = 0; i < m_count; ++i) {
        const double top = m_bins[size_t(i)].top;
        if (top >= min && top <= max)
            return i;
    }
    return -1;
}

std::vector<CCrkFreqTable::Span> CCrkFreqTable::GetVisibleSpans(double min, double max) const
{
    std::vector<Span> spans;
    if (!(min <= max) || !(m_interval > 0))
        return spans;
    // Tops rise, so the loop stops at the first top past max. Example: interval 3 and axis 4 to 8:
    // the bin at 0 ends at 3 and is skipped, the bin at 3 gives 4 to 6, the bin at 6 gives 6 to 8,
    // and the bin at 9 stops the loop.
    for (int i = 0; i < m_count; ++i) {
        const double top = m_bins[size_t(i)].top;
        if (top > max)
            break;
        const double end = top + m_interval;
        // Wholly above the axis: its records do not show.
        if (end <= min)
            continue;
        spans.push_back(Span{i, std::max(top, min), std::min(end, max)});
    }
    return spans;
}
