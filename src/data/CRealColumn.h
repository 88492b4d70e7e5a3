// Column kind 1: any real number, above all the depth of a discontinuity (code 100).
#pragma once

#include "data/CDataColumn.h"
#include "data/CRealList.h"
#include "data/CRealRangeCond.h"
#include "data/NumberFormatPair.h"

class CRealColumn : public CDataColumn {
public:
    static constexpr int kCodeReal = 1;
    static constexpr int kCodeDepth = 100;

    CRealColumn();
    explicit CRealColumn(const char* name);
    CRealColumn(const char* name, int code);
    CRealColumn(const char* name, int code, const NumberFormatPair& format);
    // Copies everything but the column id, which becomes kNoColumnId.
    CRealColumn(const CRealColumn& other);
    CRealColumn& operator=(const CRealColumn& other);
    ~CRealColumn() override;

    // Range: minimum and maximum of the values (0, 0 when empty), condition enabled.
    void UpdateRange() override;
    BOOL SetCapacity(int n) override { return m_values.SetCapacity(n); }
    BOOL Grow(int n) override { return m_values.Grow(n); }
    void RemoveAll() override { m_values.RemoveAll(); }
    int GetCount() const override { return m_values.GetCount(); }
    int AddRow() override { return m_values.Add(0.0); }
    int ClearCell(int row) override { return m_values.SetAt(row, 0.0); }
    int InsertRow(int row) override { return m_values.InsertAt(row, 0.0); }
    void DeleteRow(int row) override { m_values.RemoveAt(row); }
    void SwapRows(int a, int b) override { m_values.Swap(a, b); }
    CDataColumn* Clone() const override;
    int CopyCellFrom(int row, const CDataColumn& source, int sourceRow) override;
    double GetSortKey(int row) const override { return m_values.GetAt(row); }
    CFilterCond* GetRangeCond() override { return &m_range; }
    const CFilterCond* GetRangeCond() const override { return &m_range; }

    // Accepts 1 and 100 only.
    void SetCode(int code);
    // Each setter ignores values out of range (unit 0..6, decimals 0..8) and returns the
    // previous setting; SetFormat stores both or neither.
    int SetUnit(int unit);
    int SetDecimals(int decimals);
    NumberFormatPair SetFormat(const NumberFormatPair& format);
    NumberFormatPair GetFormat() const { return m_format; }
    int GetUnit() const { return m_format.unit; }
    int GetDecimals() const { return m_format.decimals; }

    int AddValue(double value) { return m_values.Add(value); }
    int InsertValue(int index, double value) { return m_values.InsertAt(index, value); }
    int SetValue(int row, double value) { return m_values.SetAt(row, value); }
    // 0.0 out of range.
    double GetValue(int row) const { return m_values.GetAt(row); }

    CRealRangeCond& GetRange() { return m_range; }
    const CRealRangeCond& GetRange() const { return m_range; }

private:
    NumberFormatPair m_format{0, 3};
    CRealRangeCond m_range;
    CRealList m_values;
};
