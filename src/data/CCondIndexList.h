// The conditions of a filter that the filter dialog edits (real ranges, non-negative
// ranges and category sets), by index in condition order. Row r of the dialog's
// condition list shows condition GetAt(r), which is also the index of its column.
#pragma once

#include "platform/types.h"

class CDataFilter;
class CDataTable;

class CCondIndexList {
public:
    CCondIndexList() = default;
    CCondIndexList(const CCondIndexList&) = delete;
    CCondIndexList& operator=(const CCondIndexList&) = delete;
    virtual ~CCondIndexList();

    // Collects the indices of the conditions that are neither orientation nor text
    // conditions. With a table, a condition is taken only when the table has a column
    // of the same kind at its index. FALSE (and an empty list) when there is none or
    // memory runs out.
    BOOL Build(const CDataFilter* filter, const CDataTable* table = nullptr);
    // The condition index of row, -1 out of range.
    int GetAt(int row) const { return (row >= 0 && row < m_count) ? m_indices[row] : -1; }
    int GetCount() const { return m_count; }
    void RemoveAll();

private:
    int* m_indices = nullptr;
    int m_count = 0;
};
