#include "data/CDataTable.h"

#include "data/CColumnMap.h"
#include "data/CDataColumn.h"

#include <climits>
#include <cstddef>
#include <new>

CDataTable::CDataTable() = default;

CDataTable::CDataTable(const CDataTable& other)
{
    CopyFrom(other);
}

CDataTable& CDataTable::operator=(const CDataTable& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

CDataTable::~CDataTable()
{
    RemoveAllColumns();
    delete[] m_columns;
}

void CDataTable::CopyFrom(const CDataTable& other)
{
    RemoveAllColumns();
    m_id = other.m_id;
    SetTitle(other.m_title);
    SetMemo(other.m_memo);
    if (!SetColumnCapacity(other.m_columnCount))
        return;
    // A column that cannot be copied is skipped.
    for (int i = 0; i < other.m_columnCount; ++i)
        AddColumn(*other.m_columns[i]);
}

// --- records -------------------------------------------------------------------------

int CDataTable::AddRecord()
{
    if (m_columnCount == 0)
        return -1;
    int index = -1;
    for (int i = 0; i < m_columnCount; ++i) {
        int added = m_columns[i]->AddRow();
        if (added < 0) {
            // Take the record back from the columns that already have it.
            for (int j = 0; j < i; ++j)
                m_columns[j]->DeleteRow(m_columns[j]->GetCount() - 1);
            return -1;
        }
        index = added;
    }
    return index;
}

int CDataTable::InsertRecord(int index)
{
    if (m_columnCount == 0 || index < 0)
        return -1;
    int result = -1;
    int* taken = new (std::nothrow) int[size_t(m_columnCount)];
    if (!taken)
        return -1;
    for (int i = 0; i < m_columnCount; ++i) {
        taken[i] = m_columns[i]->InsertRow(index);
        if (taken[i] < 0) {
            for (int j = 0; j < i; ++j)
                m_columns[j]->DeleteRow(taken[j]);
            delete[] taken;
            return -1;
        }
        result = taken[i];
    }
    delete[] taken;
    return result;
}

void CDataTable::DeleteRecord(int index)
{
    for (int i = 0; i < m_columnCount; ++i)
        m_columns[i]->DeleteRow(index);
}

void CDataTable::RemoveAllRecords()
{
    for (int i = 0; i < m_columnCount; ++i)
        m_columns[i]->RemoveAll();
}

BOOL CDataTable::SetRecordCapacity(int n)
{
    BOOL ok = TRUE;
    for (int i = 0; i < m_columnCount; ++i)
        if (!m_columns[i]->SetCapacity(n))
            ok = FALSE;
    return ok;
}

BOOL CDataTable::GrowRecordCapacity(int n)
{
    BOOL ok = TRUE;
    for (int i = 0; i < m_columnCount; ++i)
        if (!m_columns[i]->Grow(n))
            ok = FALSE;
    return ok;
}

int CDataTable::GetRecordCount() const
{
    return m_columnCount > 0 ? m_columns[0]->GetCount() : 0;
}

BOOL CDataTable::IsValidRecord(int index) const
{
    return (index >= 0 && index < GetRecordCount()) ? TRUE : FALSE;
}

void CDataTable::UpdateRanges()
{
    for (int i = 0; i < m_columnCount; ++i)
        m_columns[i]->UpdateRange();
}

void CDataTable::SortByDepth()
{
    const CDataColumn* key = FindColumn(kColumnReal);
    if (!key)
        return;
    int count = key->GetCount();
    // Keys are read once when a buffer can be had; they move with the records.
    double* keys = count > 0 ? new (std::nothrow) double[size_t(count)] : nullptr;
    if (keys)
        for (int i = 0; i < count; ++i)
            keys[i] = key->GetSortKey(i);
    auto keyAt = [&](int row) { return keys ? keys[row] : key->GetSortKey(row); };

    for (int i = 0; i < count; ++i) {
        int smallest = i;
        double smallestKey = keyAt(i);
        for (int j = i + 1; j < count; ++j) {
            double k = keyAt(j);
            if (k < smallestKey) {
                smallest = j;
                smallestKey = k;
            }
        }
        if (smallest != i) {
            for (int c = 0; c < m_columnCount; ++c)
                m_columns[c]->SwapRows(i, smallest);
            if (keys) {
                keys[smallest] = keys[i];
                keys[i] = smallestKey;
            }
        }
    }
    delete[] keys;
}

// --- copying records between tables ---------------------------------------------------

int CDataTable::CopyRecord(const CColumnMap& map, int row, const CDataTable& source, int sourceRow)
{
    if (!IsValidRecord(row))
        return -1;
    for (int i = 0; i < m_columnCount; ++i) {
        const CDataColumn* from = source.GetColumn(map.Get(i));
        if (!from || from->GetKind() != m_columns[i]->GetKind())
            m_columns[i]->ClearCell(row);
        else
            m_columns[i]->CopyCellFrom(row, *from, sourceRow);
    }
    return row;
}

BOOL CDataTable::AppendTable(const CDataTable& source)
{
    CColumnMap map;
    if (!map.Build(*this, source))
        return FALSE;
    int count = GetRecordCount();
    int sourceCount = source.GetRecordCount();
    if (sourceCount > INT_MAX - count || !SetRecordCapacity(count + sourceCount))
        return FALSE;
    for (int i = 0; i < sourceCount; ++i) {
        int row = AddRecord();
        if (row < 0)
            return FALSE;
        CopyRecord(map, row, source, i);
    }
    return TRUE;
}

int CDataTable::AppendRecordFrom(const CDataTable& source, int sourceRow)
{
    if (!source.IsValidRecord(sourceRow))
        return -1;
    CColumnMap map;
    if (!map.Build(*this, source))
        return -1;
    int row = AddRecord();
    if (row < 0)
        return -1;
    return CopyRecord(map, row, source, sourceRow);
}

int CDataTable::InsertRecordFrom(int index, const CDataTable& source, int sourceRow)
{
    if (!source.IsValidRecord(sourceRow))
        return -1;
    CColumnMap map;
    if (!map.Build(*this, source))
        return -1;
    // Inserting into the source itself moves the source record down by one.
    int row = InsertRecord(index);
    if (row < 0)
        return -1;
    if (&source == this && row <= sourceRow)
        ++sourceRow;
    return CopyRecord(map, row, source, sourceRow);
}

int CDataTable::SetRecordFrom(int row, const CDataTable& source, int sourceRow)
{
    if (!source.IsValidRecord(sourceRow))
        return -1;
    CColumnMap map;
    if (!map.Build(*this, source))
        return -1;
    return CopyRecord(map, row, source, sourceRow);
}

// --- columns --------------------------------------------------------------------------

int CDataTable::StoreColumn(int index, CDataColumn* column)
{
    if (m_columnCount >= m_columnCapacity && !SetColumnCapacity(m_columnCapacity + 1)) {
        delete column;
        return -1;
    }
    if (index > m_columnCount)
        index = m_columnCount;
    for (int i = m_columnCount; i > index; --i)
        m_columns[i] = m_columns[i - 1];
    m_columns[index] = column;
    ++m_columnCount;
    return index;
}

int CDataTable::AddColumn(const CDataColumn& column)
{
    return InsertColumn(m_columnCount, column);
}

int CDataTable::InsertColumn(int index, const CDataColumn& column)
{
    if (index < 0 || !IsColumnKind(column.GetKind()))
        return -1;
    CDataColumn* copy = column.Clone();
    if (!copy)
        return -1;
    copy->SetIds(copy->GetTableId(), CDataColumn::kNoColumnId);
    return StoreColumn(index, copy);
}

int CDataTable::ReplaceColumn(int index, const CDataColumn& column)
{
    CDataColumn* old = GetColumn(index);
    if (!old || old->GetKind() != column.GetKind())
        return -1;
    CDataColumn* copy = column.Clone();
    if (!copy)
        return -1;
    copy->SetIds(copy->GetTableId(), CDataColumn::kNoColumnId);
    delete old;
    m_columns[index] = copy;
    return index;
}

void CDataTable::DeleteColumn(int index)
{
    if (index < 0 || index >= m_columnCount)
        return;
    delete m_columns[index];
    for (int i = index; i < m_columnCount - 1; ++i)
        m_columns[i] = m_columns[i + 1];
    --m_columnCount;
    m_columns[m_columnCount] = nullptr;
}

void CDataTable::SwapColumns(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= m_columnCount || b >= m_columnCount)
        return;
    CDataColumn* t = m_columns[a];
    m_columns[a] = m_columns[b];
    m_columns[b] = t;
}

void CDataTable::RemoveAllColumns()
{
    for (int i = 0; i < m_columnCount; ++i) {
        delete m_columns[i];
        m_columns[i] = nullptr;
    }
    m_columnCount = 0;
}

BOOL CDataTable::SetColumnCapacity(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        RemoveAllColumns();
        return TRUE;
    }
    if (n > m_columnCapacity) {
        CDataColumn** columns = new (std::nothrow) CDataColumn*[size_t(n)]();
        if (!columns)
            return FALSE;
        for (int i = 0; i < m_columnCount; ++i)
            columns[i] = m_columns[i];
        delete[] m_columns;
        m_columns = columns;
        m_columnCapacity = n;
        return TRUE;
    }
    while (m_columnCount > n)
        DeleteColumn(m_columnCount - 1);
    return TRUE;
}

CDataColumn* CDataTable::GetColumn(int index) const
{
    return (index >= 0 && index < m_columnCount) ? m_columns[index] : nullptr;
}

CDataColumn* CDataTable::FindColumn(int value) const
{
    for (int i = 0; i < m_columnCount; ++i)
        if (m_columns[i]->GetKind() == value || m_columns[i]->GetCode() == value)
            return m_columns[i];
    return nullptr;
}

CDataColumn* CDataTable::FindColumnByKindCode(int kind, int code) const
{
    return GetColumn(FindColumnIndex(kind, code));
}

CDataColumn* CDataTable::FindColumnEx(int kind, int code, BOOL fallback) const
{
    CDataColumn* column = FindColumnByKindCode(kind, code);
    if (!column && fallback)
        column = FindColumn(kind);
    return column;
}

int CDataTable::FindColumnIndex(int kind, int code) const
{
    for (int i = 0; i < m_columnCount; ++i)
        if (m_columns[i]->GetKind() == kind && m_columns[i]->GetCode() == code)
            return i;
    return -1;
}

// --- the rest -------------------------------------------------------------------------

BOOL CDataTable::SetText(CString& target, const char* text)
{
    if (!text || !*text) {
        target.Empty();
        return TRUE;
    }
    try {
        CString copy(text);
        target.str().swap(copy.str());
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDataTable::SetTitle(const char* text)
{
    return SetText(m_title, text);
}

BOOL CDataTable::SetMemo(const char* text)
{
    return SetText(m_memo, text);
}

void CDataTable::GetReadOptions(int* recordedDepth, int* showNames) const
{
    if (recordedDepth)
        *recordedDepth = m_recordedDepth;
    if (showNames)
        *showNames = m_showNames;
}

void CDataTable::SetReadOptions(int recordedDepth, int showNames)
{
    m_recordedDepth = recordedDepth;
    m_showNames = showNames;
}
