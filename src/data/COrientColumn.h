// Kind-2 column: one orientation per record in the quadrant form. Its code is the notation
// in which the values are shown and typed: 101 quadrant text, 102 dip direction and dip
// (the default), 103 strike azimuth and dip.
#pragma once

#include "data/CDataColumn.h"
#include "data/COrientRangeCond.h"
#include "data/COrientation.h"
#include "data/CPairList.h"

class COrientColumn : public CDataColumn {
public:
    COrientColumn();
    explicit COrientColumn(const char* name);
    COrientColumn(const char* name, int notation);
    // The copy gets the column id kNoColumnId.
    COrientColumn(const COrientColumn& other);
    COrientColumn& operator=(const COrientColumn& other);
    ~COrientColumn() override;

    // The range: (lowest strike, lowest dip) to (highest strike, highest dip), each search
    // starting from 0; the condition is left disabled.
    void UpdateRange() override;
    BOOL SetCapacity(int n) override { return m_values.SetCapacity(n); }
    BOOL Grow(int n) override { return m_values.Grow(n); }
    void RemoveAll() override { m_values.RemoveAll(); }
    int GetCount() const override { return m_values.GetCount(); }
    int AddRow() override { return m_values.Add(COrientation()); }
    int ClearCell(int row) override { return m_values.SetAt(row, COrientation()); }
    int InsertRow(int row) override { return m_values.InsertAt(row, COrientation()); }
    void DeleteRow(int row) override { m_values.RemoveAt(row); }
    void SwapRows(int a, int b) override { m_values.Swap(a, b); }
    CDataColumn* Clone() const override;
    int CopyCellFrom(int row, const CDataColumn& source, int sourceRow) override;
    CFilterCond* GetRangeCond() override { return &m_range; }
    const CFilterCond* GetRangeCond() const override { return &m_range; }

    // 2 is taken as 101; 101, 102 and 103 are stored (also as the range condition's code);
    // other values are ignored.
    void SetNotation(int notation);

    // Index or -1.
    int AddValue(const COrientation& pair) { return m_values.Add(pair); }
    int InsertValue(int index, const COrientation& pair) { return m_values.InsertAt(index, pair); }
    // Appends n values (a reader's batch of records); the new count, or -1.
    int AddValues(const COrientation* pairs, int n) { return m_values.Append(pairs, n); }
    // Row or -1.
    int SetValue(int row, const COrientation& pair) { return m_values.SetAt(row, pair); }
    // (0, 0) out of range.
    void GetValue(COrientation& out, int row) const { out = m_values.GetAt(row); }
    COrientation GetValue(int row) const { return m_values.GetAt(row); }

    COrientRangeCond& GetRange() { return m_range; }
    const COrientRangeCond& GetRange() const { return m_range; }

private:
    CPairList m_values;
    COrientRangeCond m_range;
};
