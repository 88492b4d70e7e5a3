// Column kind 5: free text per record (code 109 for text columns of templates).
#pragma once

#include "data/CDataColumn.h"
#include "data/CStrList.h"
#include "data/CTextCond.h"

class CTextColumn : public CDataColumn {
public:
    static constexpr int kCodeText = 5;
    static constexpr int kCodeTemplate = 109;

    CTextColumn();
    explicit CTextColumn(const char* name);
    CTextColumn(const char* name, int code);
    // Copies everything but the column id, which becomes kNoColumnId.
    CTextColumn(const CTextColumn& other);
    CTextColumn& operator=(const CTextColumn& other);
    ~CTextColumn() override;

    // The text condition has no range.
    void UpdateRange() override {}
    BOOL SetCapacity(int n) override { return m_values.SetCapacity(n); }
    BOOL Grow(int n) override { return m_values.Grow(n); }
    void RemoveAll() override { m_values.RemoveAll(); }
    int GetCount() const override { return m_values.GetCount(); }
    int AddRow() override { return m_values.Add(""); }
    int ClearCell(int row) override { return m_values.SetAt(row, ""); }
    int InsertRow(int row) override { return m_values.InsertAt(row, ""); }
    void DeleteRow(int row) override { m_values.RemoveAt(row); }
    void SwapRows(int a, int b) override { m_values.Swap(a, b); }
    CDataColumn* Clone() const override;
    int CopyCellFrom(int row, const CDataColumn& source, int sourceRow) override;
    CFilterCond* GetRangeCond() override { return &m_range; }
    const CFilterCond* GetRangeCond() const override { return &m_range; }

    // Accepts 5 and 109 only.
    void SetCode(int code);

    // Stores a copy; row or -1.
    int SetValue(int row, const char* text) { return m_values.SetAt(row, text); }
    // Null out of range, "" for an empty cell.
    const char* GetValue(int row) const { return m_values.GetAt(row); }
    int AddValue(const char* text) { return m_values.Add(text); }
    // Appends copies of the n texts (a reader's batch of records); the new count, or -1.
    int AddValues(const char* const* texts, int n) { return m_values.Append(texts, n); }
    int InsertValue(int index, const char* text) { return m_values.InsertAt(index, text); }

    CTextCond& GetRange() { return m_range; }
    const CTextCond& GetRange() const { return m_range; }

private:
    CTextCond m_range;
    CStrList m_values;
};
