// The cell grid of the AVTD diagram: the depth range cut into rows of the depth interval
// from the start depth, the full circle of dip directions into classes of the azimuth
// interval, and for every cell (class x row) the number of records in it and its share
// in percent. Every row has one column more than there are classes: its count is the
// row total. Rebuilt from the data link on every computation and never stored.
#pragma once

#include "platform/types.h"

#include <vector>

class COrientColumnBind;
class CGraphDataSource;

struct CAvtdCell {
    double top = 0.0;   // the row's top depth
    int count = 0;
    int percent = 0;
};

class CAvtdGrid {
public:
    // More rows or cells than these are refused (by the graph page with a message, by
    // Compute with a failure): a grid that fine draws nothing readable.
    static constexpr int kMaxRows = 100000;
    static constexpr int kMaxCells = 1000000;
    // Widths above a full circle make no sense (one class covers it all).
    static constexpr int kMaxAzimuthInterval = 360;

    // The part of one row the depth axis shows: from and to are depths.
    struct Band {
        int row;
        double from;
        double to;
    };

    // The dip-direction classes for the width: 360 / a, one more for a remainder (a = 7:
    // 52, the last from 357 to 360). 0 for a width outside 1..360.
    static int CountClasses(int azimuthInterval);
    // The rows from the start to the deepest record: the whole intervals of the span, one
    // more for a remainder; one when every record lies at the start; 0 for a deepest
    // record above the start. -1 for an interval not above 0, a value that is not finite
    // or more than kMaxRows rows.
    static int CountRows(double deepest, double start, double depthInterval);
    // The cells of that grid (rows x (classes + 1)); -1 when the grid cannot be held.
    static long long CountCells(double deepest, double start, double depthInterval, int azimuthInterval);

    // Refuses (0, grid unchanged) an interval or width that is not positive (or not
    // finite, or a width beyond a full circle) and a start that is not finite. A table
    // without records empties the grid (1). Otherwise the cells are built and the
    // records counted: 0 (grid empty) when the columns are not bound or the grid would
    // be too large or cannot be had.
    BOOL Compute(const CGraphDataSource* link, const COrientColumnBind& bind, int azimuthInterval,
                 double depthInterval, double start);
    // The cells of every row with top depth start + r x interval, counts and percentages
    // 0. FALSE (grid empty) for a negative or too large grid or without memory.
    BOOL BuildCells(double deepest);
    // The records the link shows, each into the cell of its row and class; a record
    // above the start is not counted, one on the lower edge of the last row goes to the
    // last row; then the row totals.
    void CountRecords(const CGraphDataSource* link, const COrientColumnBind& bind);
    // Percent of all counted records (whole) or of the row's total (integer division);
    // the smallest positive and the largest percentage. FALSE without cells or records.
    BOOL ComputePercents(BOOL whole);

    // The row of a depth: floor((depth - start) / interval), the last row for a depth on
    // its lower edge; -1 outside the grid.
    int RowOf(double depth) const;
    // The class of a dip direction (0..359): direction / width; -1 outside.
    int ClassOf(int dipDirection) const;

    // The first row whose top lies in [min, max]; -1 for none.
    int FindFirstRow(double min, double max) const;
    // The rows the depth axis from min to max shows, each clipped to the axis: a row the
    // minimum cuts shows from the minimum, one the maximum cuts up to the maximum. Every
    // band covers its own row only; a row that starts exactly at the maximum is a band of
    // no height on the maximum line; rows the axis does not reach, or whose bottom only
    // touches the minimum, are left out.
    std::vector<Band> GetVisibleBands(double min, double max) const;

    // Null (or 0) for a class or row outside the grid; the class count's column is the
    // row total.
    const CAvtdCell* GetCell(int column, int row) const;
    int GetCount(int column, int row) const;
    int GetPercent(int column, int row) const;
    int GetRowTotal(int row) const { return GetCount(m_classCount - 1, row); }

    // Columns per row (classes + 1); 0 without cells.
    int GetClassCount() const { return m_classCount; }
    int GetRowCount() const { return m_rowCount; }
    int GetCellCount() const { return m_cellCount; }
    int GetMinPercent() const { return m_minPercent; }
    int GetMaxPercent() const { return m_maxPercent; }
    int GetTotal() const { return m_total; }
    int GetAzimuthInterval() const { return m_azimuthInterval; }
    double GetDepthInterval() const { return m_depthInterval; }
    double GetStart() const { return m_start; }

    // Grows to exactly n cells (new ones cleared), shrinking clears the cells beyond,
    // 0 empties. FALSE for a negative n or without memory (grid unchanged).
    BOOL SetCellCount(int n);
    // No cells, no records.
    void Clear();

private:
    int m_classCount = 0;
    int m_rowCount = 0;
    int m_minPercent = 0;
    int m_maxPercent = 0;
    int m_total = 0;
    int m_cellCount = 0;
    std::vector<CAvtdCell> m_cells;
    int m_azimuthInterval = 10;
    double m_depthInterval = 5.0;
    double m_start = 0.0;
};
