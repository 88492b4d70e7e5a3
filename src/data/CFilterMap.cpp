/*
 * Pairs filter conditions with table columns in an owned int array with one slot per condition,
 * each holding a column index or -1. Build tries every condition twice over the columns, the first
 * pass also requiring an equal code. A shared used array gives each column to at most one
 * condition. Clear frees the array on a rebuild and on destruction.
 */
#include "data/CFilterMap.h"

#include "data/CDataColumn.h"
#include "data/CDataFilter.h"
#include "data/CDataTable.h"
#include "data/CFilterCond.h"

#include <cstddef>
#include <new>

CFilterMap::~CFilterMap()
{
    Clear();
}

void CFilterMap::Clear()
{
    delete[] m_columns;
    m_columns = nullptr;
    m_count = 0;
    m_pairs = 0;
}

BOOL CFilterMap::Build(const CDataFilter& filter, const CDataTable& table)
{
    Clear();
    const int conditionCount = filter.GetCount();
    const int columnCount = table.GetColumnCount();
    if (conditionCount <= 0)
        return FALSE;
    int* columns = new (std::nothrow) int[size_t(conditionCount)];
    // used starts all false and has at least one element, so a table without columns still gets an
    // allocation.
    bool* used = new (std::nothrow) bool[size_t(columnCount > 0 ? columnCount : 1)]();
    if (!columns || !used) {
        delete[] columns;
        delete[] used;
        return FALSE;
    }

    int pairs = 0;
    for (int c = 0; c < conditionCount; ++c) {
        const CFilterCond* condition = filter.GetCondition(c);
        columns[c] = -1;
        // Same kind and code first, then same kind.
        for (int pass = 0; pass < 2 && columns[c] < 0; ++pass) {
            for (int t = 0; t < columnCount; ++t) {
                const CDataColumn* column = table.GetColumn(t);
                if (used[t] || column->GetKind() != condition->GetKind())
                    continue;
                if (pass == 0 && column->GetCode() != condition->GetCode())
                    continue;
                columns[c] = t;
                used[t] = true;
                ++pairs;
                break;
            }
        }
    }
    delete[] used;

    // A build that paired nothing frees the array and leaves the map empty, so Get returns -1 for
    // every index.
    if (pairs == 0) {
        delete[] columns;
        return FALSE;
    }
    m_columns = columns;
    m_count = conditionCount;
    m_pairs = pairs;
    return TRUE;
}

int CFilterMap::Get(int conditionIndex) const
{
    if (conditionIndex < 0 || conditionIndex >= m_count)
        return -1;
    return m_columns[conditionIndex];
}
