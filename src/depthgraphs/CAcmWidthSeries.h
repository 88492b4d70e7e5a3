// One curve of the cumulative aperture graph: at each counted record's depth, the sum of
// the apertures of that record and of every deeper one. Rows run from the deepest record
// (row 0) to the shallowest (the last row), because the linked table is sorted by depth
// before every computation and the records are visited from the last to the first. The
// grout curve leaves the apertures of grout-filled records out of the sum (their rows
// stay, repeating the sum).
#pragma once

#include "depthgraphs/DiscontinuityState.h"
#include "platform/types.h"

#include <cstddef>
#include <vector>

class CDataFilter;
class CDataTable;
class CFilterCond;
class CGraphDataSource;
class CPositiveColumn;
class CRealColumn;

class CAcmWidthSeries {
public:
    struct Row {
        int record;
        double depth;
        double value;   // the cumulative aperture
    };
    // One record of the table, in table order, as the computation sees it.
    struct Input {
        double depth;
        double aperture;
        BOOL used;      // passes the filter (or no aperture condition filters)
        BOOL grout;     // grout-filled
    };

    // The rows for the inputs (sorted by depth): every used record from the last to the
    // first adds its aperture (in the grout curve not when it is grout-filled) and gets a
    // row with the sum so far. No input: no row. Inputs of which none is used: a flat
    // zero from the last to the first record (one row for a single record). FALSE, with
    // no row, when memory runs out.
    static BOOL ComputeRows(const std::vector<Input>& inputs, BOOL leaveOutGrout, std::vector<Row>& rows,
                            double& total);

    // The aperture column: kind 3 and code 105, else the first column whose kind or code
    // is 3. The depth column: kind 1 and code 100, else the first of kind or code 1.
    static const CPositiveColumn* FindApertureColumn(const CDataTable* table);
    static const CRealColumn* FindDepthColumn(const CDataTable* table);

    // Binds to the link and computes the main curve; FALSE with the rows as they were
    // when the link has no table or the table no aperture or depth column.
    BOOL Compute(const CGraphDataSource& link);
    // The same for the grout curve; without a grout column the curve is empty (TRUE).
    BOOL ComputeGrout(const CGraphDataSource& link);
    void Clear();

    int GetCount() const { return int(m_rows.size()); }
    const Row& GetRow(int index) const { return m_rows[size_t(index)]; }
    double GetDepth(int index) const { return m_rows[size_t(index)].depth; }
    double GetValue(int index) const { return m_rows[size_t(index)].value; }
    double GetTotal() const { return m_total; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    const CPositiveColumn* GetApertureColumn() const { return m_apertureColumn; }
    const CRealColumn* GetDepthColumn() const { return m_depthColumn; }
    const CategoryRule& GetGroutRule() const { return m_grout; }

private:
    BOOL Run(const CGraphDataSource& link, BOOL groutCurve);

    std::vector<Row> m_rows;
    double m_total = 0.0;
    const CDataTable* m_table = nullptr;             // the link's, not owned
    const CDataFilter* m_filter = nullptr;           // the link's, not owned
    const CPositiveColumn* m_apertureColumn = nullptr;
    const CFilterCond* m_apertureCondition = nullptr;
    const CRealColumn* m_depthColumn = nullptr;
    CategoryRule m_grout;
};
