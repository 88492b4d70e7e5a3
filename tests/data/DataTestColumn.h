// A column for testing the table: one double per row whatever its kind, with a switch that
// makes the next row additions fail as if memory had run out.
#pragma once

#include "data/CDataColumn.h"
#include "common/CRealList.h"

#include <new>

class CDataTestColumn : public CDataColumn {
public:
    // A negative code keeps the code the base constructor sets, which equals the kind.
    explicit CDataTestColumn(int kind, int code = -1) : CDataColumn(kind)
    {
        if (code >= 0)
            m_code = code;
    }
    // Clears the column id that CDataColumn's own copy keeps, so columns stored in a table have
    // kNoColumnId.
    CDataTestColumn(const CDataTestColumn& other) : CDataColumn(other), m_values(other.m_values)
    {
        m_columnId = kNoColumnId;
    }

    BOOL SetCapacity(int n) override { return m_values.SetCapacity(n); }
    BOOL Grow(int n) override { return m_values.Grow(n); }
    void RemoveAll() override { m_values.RemoveAll(); }
    int GetCount() const override { return m_values.GetCount(); }
    // failRows affects only AddRow and InsertRow; cells can still be set, cleared and deleted.
    int AddRow() override { return failRows ? -1 : m_values.Add(0.0); }
    int ClearCell(int row) override { return m_values.SetAt(row, 0.0); }
    int InsertRow(int row) override { return failRows ? -1 : m_values.InsertAt(row, 0.0); }
    void DeleteRow(int row) override { m_values.RemoveAt(row); }
    void SwapRows(int a, int b) override { m_values.Swap(a, b); }
    CDataColumn* Clone() const override { return new (std::nothrow) CDataTestColumn(*this); }
    int CopyCellFrom(int row, const CDataColumn& source, int sourceRow) override
    {
        auto* from = dynamic_cast<const CDataTestColumn*>(&source);
        // Copies only from another test column of the same kind and returns -1 otherwise.
        if (!from || source.GetKind() != GetKind())
            return -1;
        return m_values.SetAt(row, from->Get(sourceRow));
    }
    // The stored double is the sort key unchanged, so NaN, infinities and -0.0 reach the sort as
    // written.
    double GetSortKey(int row) const override { return m_values.GetAt(row); }

    double Get(int row) const { return m_values.GetAt(row); }
    int Set(int row, double v) { return m_values.SetAt(row, v); }

    // Public so that a test can switch it on for a column already stored in a table.
    bool failRows = false;

private:
    CRealList m_values;
};
