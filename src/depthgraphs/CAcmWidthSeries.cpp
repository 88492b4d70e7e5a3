/*
 * Turns a linked table into the rows of one cumulative aperture curve. Run finds the aperture and
 * depth columns, picks up the filter's aperture condition and the grout rule, and copies each
 * record into an Input. It then hands the list to ComputeRows, which sums from the last record
 * back to the first. Compute and ComputeGrout differ only in whether grout-filled records are left
 * out of the sum.
 */
#include "depthgraphs/CAcmWidthSeries.h"

#include "data/CDataFilter.h"
#include "data/CDataTable.h"
#include "data/CGraphDataSource.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"

#include <new>

BOOL CAcmWidthSeries::ComputeRows(const std::vector<Input>& inputs, BOOL leaveOutGrout, std::vector<Row>& rows,
                                  double& total)
{
    rows.clear();
    total = 0.0;
    const int n = int(inputs.size());
    if (n == 0)
        return TRUE;
    int used = 0;
    for (const Input& in : inputs)
        used += in.used ? 1 : 0;
    try {
        if (used == 0) {
            // With no used record, the curve is a zero line from the last record to the first. For
            // n = 1 the two ends are the same record, so only one row is pushed.
            rows.push_back(Row{n - 1, inputs[size_t(n - 1)].depth, 0.0});
            if (n > 1)
                rows.push_back(Row{0, inputs[0].depth, 0.0});
            return TRUE;
        }
        rows.reserve(size_t(used));
    } catch (const std::bad_alloc&) {
        rows.clear();
        return FALSE;
    }
    // Example: apertures 1, 2, 3 all used give rows for records 2, 1, 0 with values 3, 5, 6, and
    // total 6. If record 1 is grout-filled and leaveOutGrout is set, the values are 3, 3, 6.
    for (int r = n - 1; r >= 0; --r) {
        const Input& in = inputs[size_t(r)];
        if (!in.used)
            continue;
        if (!leaveOutGrout || !in.grout)
            total += in.aperture;
        rows.push_back(Row{r, in.depth, total});
    }
    return TRUE;
}

const CPositiveColumn* CAcmWidthSeries::FindApertureColumn(const CDataTable* table)
{
    if (!table)
        return nullptr;
    // Falls back to a plain lookup by 3 when no column has both kind 3 and the aperture code. The
    // cast then yields null for a column of another type.
    const CDataColumn* column = table->FindColumnByKindCode(3, CPositiveColumn::kCodeAperture);
    if (!column)
        column = table->FindColumn(3);
    return dynamic_cast<const CPositiveColumn*>(column);
}

const CRealColumn* CAcmWidthSeries::FindDepthColumn(const CDataTable* table)
{
    if (!table)
        return nullptr;
    const CDataColumn* column = table->FindColumnByKindCode(1, CRealColumn::kCodeDepth);
    if (!column)
        column = table->FindColumn(1);
    return dynamic_cast<const CRealColumn*>(column);
}

void CAcmWidthSeries::Clear()
{
    m_rows.clear();
    m_total = 0.0;
}

BOOL CAcmWidthSeries::Compute(const CGraphDataSource& link)
{
    return Run(link, FALSE);
}

BOOL CAcmWidthSeries::ComputeGrout(const CGraphDataSource& link)
{
    return Run(link, TRUE);
}

BOOL CAcmWidthSeries::Run(const CGraphDataSource& link, BOOL groutCurve)
{
    const CDataTable* table = link.GetTable();
    const CPositiveColumn* aperture = FindApertureColumn(table);
    const CRealColumn* depth = FindDepthColumn(table);
    if (!table || !aperture || !depth)
        return FALSE;
    m_table = table;
    m_filter = link.GetFilter();
    m_apertureColumn = aperture;
    m_depthColumn = depth;
    // Without a filter there is no condition, so filtering is off below.
    m_apertureCondition = m_filter ? m_filter->FindCondition(3, CPositiveColumn::kCodeAperture, TRUE) : nullptr;
    m_grout = FindGroutRule(table);
    // The table, filter and columns are rebound before this return, so a grout curve without grout
    // data still leaves the series bound, with no rows.
    if (groutCurve && !m_grout.Found()) {
        Clear();
        return TRUE;
    }

    // The filter counts only while it holds an aperture condition (a graph's filter
    // has one condition per column, so it does whenever there is an aperture column).
    const bool filtered = m_apertureCondition && link.IsFilterInForce();
    const int n = table->GetRecordCount();
    std::vector<Input> inputs;
    try {
        // A negative record count reserves nothing and the loop below does not run.
        inputs.reserve(size_t(n > 0 ? n : 0));
    } catch (const std::bad_alloc&) {
        Clear();
        return FALSE;
    }
    for (int r = 0; r < n; ++r) {
        // When not filtered, every record counts.
        const BOOL used = filtered ? link.PassesFilter(r) : TRUE;
        inputs.push_back(Input{depth->GetValue(r), aperture->GetValue(r), used, m_grout.Matches(r)});
    }
    return ComputeRows(inputs, groutCurve, m_rows, m_total);
}
