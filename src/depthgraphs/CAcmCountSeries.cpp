/*
 * Builds the rows of one cumulative count curve from a graph data source. Run binds to the link's
 * table and depth column, gathers each record's depth, filter pass and grout match into an Input
 * and tracks the largest depth. ComputeRows then lays either interval bins, sized by CountBins, or
 * one row per counted record. The series keeps the table, filter and depth-column pointers from
 * the last Run; Clear empties only the rows and the total.
 */
#include "depthgraphs/CAcmCountSeries.h"

#include "data/CDataTable.h"
#include "data/CGraphDataSource.h"
#include "data/CRealColumn.h"
#include "depthgraphs/CAcmWidthSeries.h"

#include <cmath>
#include <new>

int CAcmCountSeries::CountBins(double dataMax, double start, double interval)
{
    // Written as !(interval > 0) so that a NaN interval is refused as well as zero and negatives.
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(dataMax) || !std::isfinite(start))
        return 0;
    const double m = dataMax - start;
    if (!std::isfinite(m))
        return 0;
    // A maximum above the start leaves only the start row (the records less than one
    // interval above it still count there).
    if (m < 0)
        return 1;
    // Example: dataMax 10, start 0, interval 3 gives m 10, q 3, a remainder of 1 raises q to 4,
    // and the result is 5 bins at depths 12, 9, 6, 3 and 0.
    double q = std::trunc(m / interval);
    if (std::fmod(m, interval) != 0)
        q += 1;
    // Checked in double before int(q), so a huge quotient returns 0 instead of overflowing the
    // conversion.
    if (!(q + 1 <= double(kMaxBins)))
        return 0;
    return int(q) + 1;
}

BOOL CAcmCountSeries::ComputeRows(const std::vector<Input>& inputs, double interval, double start, double dataMax,
                                  BOOL leaveOutGrout, std::vector<Row>& rows, int& total)
{
    rows.clear();
    total = 0;
    const int n = int(inputs.size());
    if (n == 0)
        return TRUE;
    // Filter failures are never counted; grout-filled records are dropped only for the grout
    // curve.
    auto counted = [leaveOutGrout](const Input& in) { return in.passes && !(leaveOutGrout && in.grout); };

    if (interval > 0) {
        const int bins = CountBins(dataMax, start, interval);
        if (bins <= 0)
            return FALSE;
        try {
            rows.resize(size_t(bins));
        } catch (const std::bad_alloc&) {
            rows.clear();
            return FALSE;
        }
        // Row 0 is the deepest edge and the depths step down by one interval per row.
        double depth = start + (bins - 1) * interval;
        for (int i = 0; i < bins; ++i) {
            rows[size_t(i)] = Row{depth, 0};
            depth -= interval;
        }
        // The last row is the start depth itself, whatever the subtractions left.
        rows[size_t(bins - 1)].depth = start;
        for (const Input& in : inputs) {
            if (!counted(in))
                continue;
            // With start 0 and interval 3, depth 10 gives k 3 and counts in row 5 - 1 - 3 = 1
            // (depth 9). Depth -2 truncates to k 0 and counts in the start row, while depth -3
            // gives k -1 and is skipped. A NaN depth fails both comparisons and is skipped too.
            const double k = std::trunc((in.depth - start) / interval);
            // Outside the bins (one interval or more above the start): not counted.
            if (!(k >= 0 && k <= double(bins - 1)))
                continue;
            ++rows[size_t(bins - 1 - int(k))].count;
        }
        // The total is taken at each step of the running sum, so a single bin (no step)
        // leaves it at 0.
        for (int i = 1; i < bins; ++i) {
            rows[size_t(i)].count += rows[size_t(i - 1)].count;
            total = rows[size_t(i)].count;
        }
        return TRUE;
    }

    // Only the filter decides the reserve size; grout is not checked here, so this can
    // over-reserve for the grout curve.
    int passing = 0;
    for (const Input& in : inputs)
        passing += in.passes ? 1 : 0;
    try {
        if (passing == 0) {
            rows.push_back(Row{inputs[size_t(n - 1)].depth, 0});
            if (n > 1)
                rows.push_back(Row{inputs[0].depth, 0});
            return TRUE;
        }
        rows.reserve(size_t(passing));
    } catch (const std::bad_alloc&) {
        rows.clear();
        return FALSE;
    }
    // Inputs run shallow to deep, so walking backwards makes the count grow toward the start.
    for (int r = n - 1; r >= 0; --r) {
        const Input& in = inputs[size_t(r)];
        if (!counted(in))
            continue;
        ++total;
        rows.push_back(Row{in.depth, total});
    }
    return TRUE;
}

void CAcmCountSeries::Clear()
{
    m_rows.clear();
    m_total = 0;
}

BOOL CAcmCountSeries::Compute(const CGraphDataSource& link, double interval, double start)
{
    return Run(link, interval, start, FALSE);
}

BOOL CAcmCountSeries::ComputeGrout(const CGraphDataSource& link, double interval, double start)
{
    return Run(link, interval, start, TRUE);
}

BOOL CAcmCountSeries::Run(const CGraphDataSource& link, double interval, double start, BOOL groutCurve)
{
    const CDataTable* table = link.GetTable();
    const CRealColumn* depth = CAcmWidthSeries::FindDepthColumn(table);
    if (!table || !depth)
        return FALSE;
    m_table = table;
    m_filter = link.GetFilter();
    m_depthColumn = depth;
    // Taken from the table on every run, so a grout column added or removed since the last run is
    // noticed.
    m_grout = FindGroutRule(table);
    // Without a grout column the grout curve is emptied and reported as a success, not a failure.
    if (groutCurve && !m_grout.Found()) {
        Clear();
        return TRUE;
    }
    const int n = table->GetRecordCount();
    std::vector<Input> inputs;
    try {
        inputs.reserve(size_t(n > 0 ? n : 0));
    } catch (const std::bad_alloc&) {
        Clear();
        return FALSE;
    }
    // Seeded from the first record; with no records it stays 0, and ComputeRows returns before
    // using it.
    double dataMax = 0.0;
    const bool filtered = link.IsFilterInForce() != FALSE;
    for (int r = 0; r < n; ++r) {
        const double d = depth->GetValue(r);
        if (r == 0 || d > dataMax)
            dataMax = d;
        // When no filter is in force, every record passes.
        inputs.push_back(Input{d, filtered ? link.PassesFilter(r) : TRUE, m_grout.Matches(r)});
    }
    return ComputeRows(inputs, interval, start, dataMax, groutCurve, m_rows, m_total);
}
