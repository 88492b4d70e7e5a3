// Column kind 3: non-negative numbers, above all the aperture (code 105). AddValue,
// InsertValue and the cell editor refuse negative values; SetValue and the file reader
// store what they are given.
#pragma once

#include "data/CDataColumn.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealList.h"
#include "data/NumberFormatPair.h"

class CPositiveColumn : public CDataColumn {
public:
    static constexpr int kCodePositive = 3;
    static constexpr int kCodeAperture = 105;

    CPositiveColumn();
    explicit CPositiveColumn(const char* name);
    CPositiveColumn(const char* name, int code);
    CPositiveColumn(const char* name, int code, const NumberFormatPair& format);
    // Copies everything but the column id, which becomes kNoColumnId.
    CPositiveColumn(const CPositiveColumn& other);
    CPositiveColumn& operator=(const CPositiveColumn& other);
    ~CPositiveColumn() override;

    // Range: minimum and maximum of the values and 0.0, condition enabled.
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
    CFilterCond* GetRangeCond() override { return &m_range; }
    const CFilterCond* GetRangeCond() const override { return &m_range; }

    // Accepts 3 and 105 only.
    void SetCode(int code);
    int SetUnit(int unit);
    int SetDecimals(int decimals);
    NumberFormatPair SetFormat(const NumberFormatPair& format);
    NumberFormatPair GetFormat() const { return m_format; }
    int GetUnit() const { return m_format.unit; }
    int GetDecimals() const { return m_format.decimals; }

    // -1 and nothing stored for a value that is not >= 0 (negative or not a number).
    int AddValue(double value);
    int InsertValue(int index, double value);
    int SetValue(int row, double value) { return m_values.SetAt(row, value); }
    double GetValue(int row) const { return m_values.GetAt(row); }

    CPositiveRangeCond& GetRange() { return m_range; }
    const CPositiveRangeCond& GetRange() const { return m_range; }

private:
    NumberFormatPair m_format{0, 2};
    CPositiveRangeCond m_range;
    CRealList m_values;
};
