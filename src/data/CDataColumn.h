// Base of the five column kinds of a data table (ColumnKind: real, orientation,
// non-negative real, category, text). A record is a row index valid in every column of the table;
// the table runs each row operation on every column through the virtuals below.
#pragma once

#include "data/ColumnKind.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <new>

class CFilterCond;

class CDataColumn {
public:
    static constexpr DWORD kNoColumnId = 0xFFFFFFFF;

    explicit CDataColumn(int kind);
    CDataColumn(const CDataColumn&) = default;
    CDataColumn& operator=(const CDataColumn&) = default;
    virtual ~CDataColumn();

    // Recomputes the range condition from the current values.
    virtual void UpdateRange() {}
    // Sets the value capacity exactly (the growable array rules).
    virtual BOOL SetCapacity(int n) { return FALSE; }
    // Makes room for n more values.
    virtual BOOL Grow(int n) { return FALSE; }
    virtual void RemoveAll() {}
    virtual int GetCount() const { return 0; }
    // Appends a default value; its index, or -1.
    virtual int AddRow() { return -1; }
    // Sets the value at row to the default; row, or -1 when out of range.
    virtual int ClearCell(int row) { return -1; }
    // Inserts a default value at row (at or past the end: appends); the index, or -1.
    virtual int InsertRow(int row) { return -1; }
    virtual void DeleteRow(int row) {}
    virtual void SwapRows(int a, int b) {}

    // A new column of the same kind copied from this one (values, settings, range
    // condition) with column id kNoColumnId; nullptr when memory runs out.
    virtual CDataColumn* Clone() const { return nullptr; }
    // Stores the value at sourceRow of a column of the same kind into row, read and
    // written with this kind's accessors; row, or -1 (row out of range, source of
    // another kind).
    virtual int CopyCellFrom(int row, const CDataColumn& source, int sourceRow) { return -1; }
    // The number the table sorts by (the value of a real column); 0.0 for other kinds.
    virtual double GetSortKey(int row) const { return 0.0; }
    // The column's range condition; nullptr in the base.
    virtual CFilterCond* GetRangeCond() { return nullptr; }
    virtual const CFilterCond* GetRangeCond() const { return nullptr; }

    int GetKind() const { return m_kind; }
    int GetCode() const { return m_code; }
    DWORD GetTableId() const { return m_tableId; }
    DWORD GetColumnId() const { return m_columnId; }
    int GetWidth() const { return m_width; }
    const CString& GetName() const { return m_name; }

    void SetIds(DWORD tableId, DWORD columnId);
    // Stores a copy and returns its length; null, empty or a failed copy leaves an empty
    // name and returns 0.
    int SetName(const char* text);
    // Values <= 0 are ignored.
    void SetWidth(int width);

protected:
    // A copy by the column's copy constructor; nullptr when memory runs out, also when
    // it ran out part way through the values (the copy then holds fewer).
    template <class Column>
    static CDataColumn* CloneWhole(const Column& column)
    {
        auto* copy = new (std::nothrow) Column(column);
        if (copy && copy->GetCount() != column.GetCount()) {
            delete copy;
            return nullptr;
        }
        return copy;
    }

    CString m_name;
    int m_kind;
    int m_code;
    DWORD m_tableId = 0;
    DWORD m_columnId = 0;
    int m_width = 64;
};
