// One data set: the discontinuities of one borehole, stored column by column. A record is
// a row index valid in every column; the record count is that of the first column.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CColumnMap;
class CDataColumn;

class CDataTable {
public:
    CDataTable();
    // Copies id, title, memo and every column (read options are not copied).
    CDataTable(const CDataTable& other);
    CDataTable& operator=(const CDataTable& other);
    virtual ~CDataTable();

    // Records. Each runs the row operation on every column in column order.
    int AddRecord();
    int InsertRecord(int index);
    void DeleteRecord(int index);
    void RemoveAllRecords();
    BOOL SetRecordCapacity(int n);
    BOOL GrowRecordCapacity(int n);
    int GetRecordCount() const;
    BOOL IsValidRecord(int index) const;
    void UpdateRanges();
    // Ascending by the first real column; among equal keys the earlier record stays first.
    void SortByDepth();
    // TRUE when SortByDepth would move no record: the depths that are numbers never fall.
    BOOL IsInDepthOrder() const;

    // Copying records from a table whose columns may differ; columns are paired by a
    // CColumnMap, and a column without a partner gets its default value.
    int CopyRecord(const CColumnMap& map, int row, const CDataTable& source, int sourceRow);
    BOOL AppendTable(const CDataTable& source);
    int AppendRecordFrom(const CDataTable& source, int sourceRow);
    int InsertRecordFrom(int index, const CDataTable& source, int sourceRow);
    int SetRecordFrom(int row, const CDataTable& source, int sourceRow);

    // Columns. AddColumn, InsertColumn and ReplaceColumn store a copy of the given column
    // (the caller keeps its object); the copy has no column id.
    int AddColumn(const CDataColumn& column);
    int InsertColumn(int index, const CDataColumn& column);
    int ReplaceColumn(int index, const CDataColumn& column);
    void DeleteColumn(int index);
    void SwapColumns(int a, int b);
    void RemoveAllColumns();
    BOOL SetColumnCapacity(int n);
    int GetColumnCount() const { return m_columnCount; }
    int GetColumnCapacity() const { return m_columnCapacity; }
    CDataColumn* GetColumn(int index) const;
    CDataColumn* const* GetColumns() const { return m_columns; }

    // The first column whose kind or code equals value.
    CDataColumn* FindColumn(int value) const;
    CDataColumn* FindColumnByKindCode(int kind, int code) const;
    // FindColumnByKindCode, falling back to the first column of the kind when asked.
    CDataColumn* FindColumnEx(int kind, int code, BOOL fallback) const;
    int FindColumnIndex(int kind, int code) const;

    // A null or empty text clears; FALSE (old text kept) when memory runs out.
    BOOL SetTitle(const char* text);
    BOOL SetMemo(const char* text);
    const char* GetTitle() const { return m_title; }
    const char* GetMemo() const { return m_memo; }

    DWORD GetId() const { return m_id; }
    void SetId(DWORD id) { m_id = id; }
    void GetReadOptions(int* recordedDepth, int* showNames) const;
    void SetReadOptions(int recordedDepth, int showNames);

private:
    static BOOL SetText(CString& target, const char* text);
    void CopyFrom(const CDataTable& other);
    int StoreColumn(int index, CDataColumn* column);

    DWORD m_id = 0;
    CString m_title;
    CString m_memo;
    CDataColumn** m_columns = nullptr;
    int m_columnCount = 0;
    int m_columnCapacity = 0;
    int m_recordedDepth = 1;
    int m_showNames = 1;
};
