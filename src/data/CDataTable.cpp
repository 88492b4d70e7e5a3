/*
 * Keeps a borehole's records column by column in an owned array of column pointers, where each
 * record operation runs on every column in turn. When adding or inserting a record fails partway,
 * the columns that already took it are undone, so that every column keeps the same count.
 * SortByDepth keeps the depth keys in a separate array and uses a tree of minima to find each
 * pass's record, swapping rows in every column. Records move between tables with differing layouts
 * through a CColumnMap, and the columns stored are clones that this table owns and deletes.
 */
#include "data/CDataTable.h"

#include "data/CColumnMap.h"
#include "data/CDataColumn.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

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

// Starts by deleting this table's own columns and keeps its read options. The column copies go
// through AddColumn, so they lose their column ids while keeping their table ids. When the column
// array cannot be had, the table is left with id, title and memo but no columns.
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
    // With no columns there is nowhere to store a record. Otherwise the index returned is the one
    // the last column gave.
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
    // Holds the row index each column reported, so that a later failure can delete exactly those
    // rows again.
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
    // The index is not checked here; each column's DeleteRow receives it as given.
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
    // Every column is tried even after one fails, so on FALSE some columns may have the new
    // capacity and others not.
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
    // The first column stands for all of them, which relies on the other row operations keeping
    // every column at the same count.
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

namespace {

// The record that a selection pass over [from, count) would bring forward: the first of
// the smallest keys, NaN keys never chosen. A tree of minima answers each pass in log n,
// so that sorting a large borehole stays fast and moves the records exactly as the plain
// selection sort does (the order of equal depths included).
class CSmallestKeyTree {
public:
    // The leaves start at m_size, a power of two that is at least count. For example, count 5
    // gives m_size 8, leaves 8..12 holding records 0..4 and 13..15 holding -1. Each inner node
    // holds the Better of its two children.
    CSmallestKeyTree(const double* keys, int count) : m_keys(keys), m_size(1)
    {
        while (m_size < count)
            m_size *= 2;
        m_tree.assign(size_t(2 * m_size), -1);
        for (int i = 0; i < count; ++i)
            m_tree[size_t(m_size + i)] = i;
        for (int node = m_size - 1; node >= 1; --node)
            m_tree[size_t(node)] = Better(m_tree[size_t(2 * node)], m_tree[size_t(2 * node + 1)]);
    }

    // The first smallest key of [from, m_size), -1 when there is none.
    int Smallest(int from) const
    {
        int best = -1;
        // This is a bottom-up range query over the leaves from+m_size up to 2*m_size. It only
        // combines nodes that lie wholly inside the range, and Better does not depend on argument
        // order.
        for (int lo = from + m_size, hi = 2 * m_size; lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1)
                best = Better(best, m_tree[size_t(lo++)]);
            if (hi & 1)
                best = Better(best, m_tree[size_t(--hi)]);
        }
        return best;
    }

    // The key of a record has changed.
    void Update(int row)
    {
        // The leaf itself still names row, because only the keys move. Its ancestors are
        // recomputed from their children.
        for (int node = (row + m_size) / 2; node >= 1; node /= 2)
            m_tree[size_t(node)] = Better(m_tree[size_t(2 * node)], m_tree[size_t(2 * node + 1)]);
    }

private:
    // The record to bring forward of two (-1: none); a NaN key is never the smaller.
    int Better(int a, int b) const
    {
        const bool aKey = a >= 0 && !std::isnan(m_keys[a]);
        const bool bKey = b >= 0 && !std::isnan(m_keys[b]);
        // When neither side has a number, the larger index wins, so a NaN record can be returned.
        // SortByDepth then rejects it, because a comparison with NaN is false.
        if (!aKey || !bKey)
            return aKey ? a : bKey ? b : std::max(a, b);
        // Equal keys go to the smaller index, which makes the choice the first of the smallest
        // keys.
        if (m_keys[b] < m_keys[a] || (!(m_keys[a] < m_keys[b]) && b < a))
            return b;
        return a;
    }

    const double* m_keys;
    int m_size;
    std::vector<int> m_tree;
};

} // namespace

void CDataTable::SortByDepth()
{
    // FindColumn matches on kind or code, so the key is the first column for which either one
    // equals kColumnReal.
    const CDataColumn* key = FindColumn(kColumnReal);
    if (!key)
        return;
    const int count = key->GetCount();
    if (count < 2)
        return;
    // Keys are read once; they move with the records.
    std::vector<double> keys;
    keys.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        keys.push_back(key->GetSortKey(i));
    CSmallestKeyTree tree(keys.data(), count);

    // Each pass brings forward the first of the smallest keys after it when that is
    // smaller than its own; a record whose depth is not a number stays where it is.
    for (int i = 0; i + 1 < count; ++i) {
        if (std::isnan(keys[size_t(i)]))
            continue;
        const int smallest = tree.Smallest(i + 1);
        // Records with NaN keys are never chosen over a number, and position i holds a number
        // here. Because of this, NaN records never move.
        if (smallest < 0 || !(keys[size_t(smallest)] < keys[size_t(i)]))
            continue;
        for (int c = 0; c < m_columnCount; ++c)
            m_columns[c]->SwapRows(i, smallest);
        std::swap(keys[size_t(i)], keys[size_t(smallest)]);
        // Only the leaf of smallest is refreshed. Leaf i now lies before every later query's
        // start, and those queries never touch a node that covers it.
        tree.Update(smallest);
    }
}

BOOL CDataTable::IsInDepthOrder() const
{
    const CDataColumn* key = FindColumn(kColumnReal);
    if (!key)
        return TRUE;
    // NaN depths are skipped, so a record without a number breaks no order. An empty key column or
    // a missing one counts as ordered.
    double last = 0.0;
    bool any = false;
    for (int i = 0; i < key->GetCount(); ++i) {
        const double depth = key->GetSortKey(i);
        if (std::isnan(depth))
            continue;
        if (any && depth < last)
            return FALSE;
        last = depth;
        any = true;
    }
    return TRUE;
}

// --- copying records between tables ---------------------------------------------------

int CDataTable::CopyRecord(const CColumnMap& map, int row, const CDataTable& source, int sourceRow)
{
    if (!IsValidRecord(row))
        return -1;
    for (int i = 0; i < m_columnCount; ++i) {
        // map.Get(i) names the source column paired with target column i. A column with no
        // partner, or a partner of a different kind, has its cell cleared.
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
    // This guards against overflowing the sum. For example, with count INT_MAX-2 and 5 source
    // records the append fails before anything changes. Later failures leave the records already
    // appended in place.
    if (sourceCount > INT_MAX - count || !SetRecordCapacity(count + sourceCount))
        return FALSE;
    // sourceCount is read before the loop, so appending a table to itself copies each original
    // record once.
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
    // Example: inserting at row 2 while copying from row 5 of this same table reads from row 6,
    // where the source record now sits.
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
    // Only sourceRow is checked here; CopyRecord rejects a row that is not a record of this table.
    return CopyRecord(map, row, source, sourceRow);
}

// --- columns --------------------------------------------------------------------------

int CDataTable::StoreColumn(int index, CDataColumn* column)
{
    // The column is owned from this call on and is deleted on failure. When the array is full it
    // grows by exactly one slot. An index past the end appends.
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
    // The clone is made before anything changes, so a failed clone leaves the table untouched.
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
    // The old column is deleted only after its replacement exists.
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
    // The freed slot is nulled while the capacity stays the same.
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
    // Zero deletes the columns but keeps the array and its capacity.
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
    // A smaller n deletes the trailing columns but neither shrinks the array nor lowers
    // m_columnCapacity.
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
    // The new text is built apart and then swapped in, so a failed allocation leaves target as it
    // was.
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
    // A null pointer skips that value.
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
