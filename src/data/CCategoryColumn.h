// Column kind 4: a category code per record that indexes the column's own list of
// categories (name, attribute, number). Codes are not renumbered when categories are
// inserted or removed; a code without a category shows as an empty cell.
#pragma once

#include "data/CCategoryCond.h"
#include "data/CCategoryNameList.h"
#include "data/CDataColumn.h"
#include "common/CIntList.h"
#include "common/ICategoryNames.h"

class CCategoryColumn : public CDataColumn, public ICategoryNames {
public:
    static constexpr int kCodeCategory = 4;
    static constexpr int kCodeSort = 104;
    static constexpr int kCodeForm = 106;
    static constexpr int kCodeCondition = 107;
    static constexpr int kCodeRemark = 108;
    static constexpr int kCodeTemplate = 111;

    // Category attributes.
    static constexpr int kAttrNone = 0;
    static constexpr int kAttrOpenCrack = 1;
    static constexpr int kAttrGrout = 2;

    CCategoryColumn();
    explicit CCategoryColumn(const char* name);
    CCategoryColumn(const char* name, int code);
    // Copies everything but the column id, which becomes kNoColumnId.
    CCategoryColumn(const CCategoryColumn& other);
    CCategoryColumn& operator=(const CCategoryColumn& other);
    ~CCategoryColumn() override;

    // One flag per category, all set (all cleared when the flags cannot be allocated);
    // the enabled flag stays as it is.
    void UpdateRange() override;
    BOOL SetCapacity(int n) override { return m_codes.SetCapacity(n); }
    BOOL Grow(int n) override { return m_codes.Grow(n); }
    void RemoveAll() override { m_codes.RemoveAll(); }
    int GetCount() const override { return m_codes.GetCount(); }
    int AddRow() override { return m_codes.Add(0); }
    int ClearCell(int row) override { return m_codes.SetAt(row, 0); }
    int InsertRow(int row) override { return m_codes.InsertAt(row, 0); }
    void DeleteRow(int row) override { m_codes.RemoveAt(row); }
    void SwapRows(int a, int b) override { m_codes.Swap(a, b); }
    CDataColumn* Clone() const override;
    int CopyCellFrom(int row, const CDataColumn& source, int sourceRow) override;
    CFilterCond* GetRangeCond() override { return &m_range; }
    const CFilterCond* GetRangeCond() const override { return &m_range; }

    // Accepts 4, 104, 106, 107, 108 and 111 only.
    void SetCode(int code);

    // Categories. New categories get attribute 0 and number -1 unless given.
    int GetCategoryCount() const { return m_categories.GetCount(); }
    int AddCategory(const char* name) { return m_categories.Add(name, kAttrNone, -1); }
    int AddCategoryEx(const char* name, int attribute, int number)
    {
        return m_categories.Add(name, attribute, number);
    }
    int InsertCategory(int index, const char* name)
    {
        return m_categories.InsertAt(index, name, kAttrNone, -1);
    }
    void RemoveCategory(int index) { m_categories.RemoveAt(index); }
    int RenameCategory(int index, const char* name) override { return m_categories.Rename(index, name); }
    BOOL SetCategoryCapacity(int n) { return m_categories.SetCapacity(n); }
    // Null out of range.
    const char* GetCategoryName(int index) const override { return m_categories.GetAt(index); }
    // 0 out of range.
    int GetCategoryAuxAttr(int index) const { return m_categories.GetAttribute(index); }
    int SetCategoryAuxAttr(int index, int value) { return m_categories.SetAttribute(index, value); }
    // -1 out of range.
    int GetCategoryNumber(int index) const { return m_categories.GetNumber(index); }
    int SetCategoryNumber(int index, int value) { return m_categories.SetNumber(index, value); }

    // Record codes; 0 out of range.
    int AddRecordCode(int code) { return m_codes.Add(code); }
    // Appends n codes (a reader's batch of records); the new count, or -1.
    int AddRecordCodes(const int* codes, int n) { return m_codes.Append(codes, n); }
    int InsertRecordCode(int index, int code) { return m_codes.InsertAt(index, code); }
    int SetRecordCode(int row, int code) { return m_codes.SetAt(row, code); }
    int GetRecordCode(int row) const { return m_codes.GetAt(row); }

    CCategoryCond& GetRange() { return m_range; }
    const CCategoryCond& GetRange() const { return m_range; }

private:
    CCategoryCond m_range;
    CCategoryNameList m_categories;
    CIntList m_codes;
};
