// One curve of the cumulative crack-count graph: at a depth, how many counted
// discontinuities lie at that depth or deeper. Either one row per counted record
// (interval 0 or less), or bins of the collection interval laid from the collection
// start depth: row 0 is the deepest bin edge, the last row the start depth, and a record
// at depth d counts in the row at the upper edge of its bin [start + k x interval,
// start + (k + 1) x interval), k = (d - start) / interval truncated toward zero. The
// grout curve does not count grout-filled records.
#pragma once

#include "depthgraphs/DiscontinuityState.h"
#include "platform/types.h"

#include <cstddef>
#include <vector>

class CDataFilter;
class CDataTable;
class CGraphDataSource;
class CRealColumn;

class CAcmCountSeries {
public:
    // More bins than this are refused: an interval that fine draws nothing readable.
    static constexpr int kMaxBins = 100000;

    struct Row {
        double depth;
        int count;   // the cumulative count
    };
    struct Input {
        double depth;
        BOOL passes;   // passes the link's filter
        BOOL grout;    // grout-filled
    };

    // The number of bins for the data maximum, start depth and interval (> 0): the
    // whole intervals from the start to the maximum, one more for a remainder, plus the
    // start row; 1 when the maximum lies above the start; 0 when there would be more
    // than kMaxBins or the values are not finite.
    static int CountBins(double dataMax, double start, double interval);

    // The rows for the inputs (sorted by depth). Bins (interval > 0): every counted
    // record adds 1 to its bin's row; a record outside the bins (one interval or more
    // above the start) is not counted; then the counts are summed from the deep end and
    // the total is the start row's sum. Per record: from the last record to the first,
    // each counted one raises the total by 1 and gets a row; when no record passes the
    // filter, a flat zero from the last to the first record (one row for one record).
    // No input: no row. FALSE, with no row, for too many bins or when memory runs out.
    static BOOL ComputeRows(const std::vector<Input>& inputs, double interval, double start, double dataMax,
                            BOOL leaveOutGrout, std::vector<Row>& rows, int& total);

    // Binds to the link and computes the main curve; FALSE with the rows as they were
    // without a table or a depth column.
    BOOL Compute(const CGraphDataSource& link, double interval, double start);
    // The grout curve; without a grout column it is empty (TRUE).
    BOOL ComputeGrout(const CGraphDataSource& link, double interval, double start);
    void Clear();

    int GetCount() const { return int(m_rows.size()); }
    const Row& GetRow(int index) const { return m_rows[size_t(index)]; }
    double GetDepth(int index) const { return m_rows[size_t(index)].depth; }
    double GetValue(int index) const { return m_rows[size_t(index)].count; }
    int GetTotal() const { return m_total; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    const CRealColumn* GetDepthColumn() const { return m_depthColumn; }

private:
    BOOL Run(const CGraphDataSource& link, double interval, double start, BOOL groutCurve);

    std::vector<Row> m_rows;
    int m_total = 0;
    const CDataTable* m_table = nullptr;     // the link's, not owned
    const CDataFilter* m_filter = nullptr;   // the link's, not owned
    const CRealColumn* m_depthColumn = nullptr;
    CategoryRule m_grout;
};
