// The shared part of the two numeric column kinds, 1 real (CRealColumn) and 3 non-negative
// (CPositiveColumn): the values, their row operations and the number format. Each kind
// keeps its own range condition, codes and range rule.
#pragma once

#include "data/CDataColumn.h"
#include "common/CRealList.h"
#include "data/NumberFormatPair.h"

class CNumberColumn : public CDataColumn {
public:
    ~CNumberColumn() override;

    BOOL SetCapacity(int n) override { return m_values.SetCapacity(n); }
    BOOL Grow(int n) override { return m_values.Grow(n); }
    void RemoveAll() override { m_values.RemoveAll(); }
    int GetCount() const override { return m_values.GetCount(); }
    int AddRow() override { return m_values.Add(0.0); }
    int ClearCell(int row) override { return m_values.SetAt(row, 0.0); }
    int InsertRow(int row) override { return m_values.InsertAt(row, 0.0); }
    void DeleteRow(int row) override { m_values.RemoveAt(row); }
    void SwapRows(int a, int b) override { m_values.Swap(a, b); }
    // Only from a column of the same kind.
    int CopyCellFrom(int row, const CDataColumn& source, int sourceRow) override;

    // Each setter ignores values out of range (unit 0..6, decimals 0..8) and returns the
    // previous setting; SetFormat stores both or neither.
    int SetUnit(int unit);
    int SetDecimals(int decimals);
    NumberFormatPair SetFormat(const NumberFormatPair& format);
    NumberFormatPair GetFormat() const { return m_format; }
    int GetUnit() const { return m_format.unit; }
    int GetDecimals() const { return m_format.decimals; }

    // Stores what it is given, whatever the kind.
    int SetValue(int row, double value) { return m_values.SetAt(row, value); }
    // Appends n values (a reader's batch of records); the new count, or -1.
    int AddValues(const double* values, int n) { return m_values.Append(values, n); }
    // 0.0 out of range.
    double GetValue(int row) const { return m_values.GetAt(row); }

protected:
    CNumberColumn(int kind, int width, const NumberFormatPair& format);
    // Copies everything but the column id, which becomes kNoColumnId.
    CNumberColumn(const CNumberColumn& other);
    CNumberColumn& operator=(const CNumberColumn& other);

    NumberFormatPair m_format;
    CRealList m_values;
};
