/*
 * Pairs target columns with source columns and keeps the result as one source index per target
 * column, -1 for an unpaired one. Each Build starts from Clear, so a failed build leaves the map
 * empty and Get answers -1 for every index.
 */
#include "data/CColumnMap.h"

#include "data/CDataColumn.h"
#include "data/CDataTable.h"

#include <cstddef>
#include <new>

CColumnMap::~CColumnMap()
{
    Clear();
}

void CColumnMap::Clear()
{
    delete[] m_sources;
    m_sources = nullptr;
    m_count = 0;
    m_pairs = 0;
}

BOOL CColumnMap::Build(const CDataTable& target, const CDataTable& source)
{
    Clear();
    int targetCount = target.GetColumnCount();
    int sourceCount = source.GetColumnCount();
    if (targetCount <= 0)
        return FALSE;
    int* sources = new (std::nothrow) int[size_t(targetCount)];
    // One flag per source column, zeroed by the (), marks the columns already taken so that no
    // source column is paired twice; at least one element is allocated even when the source has no
    // columns.
    bool* used = new (std::nothrow) bool[size_t(sourceCount > 0 ? sourceCount : 1)]();
    if (!sources || !used) {
        delete[] sources;
        delete[] used;
        return FALSE;
    }

    int pairs = 0;
    for (int t = 0; t < targetCount; ++t) {
        const CDataColumn* column = target.GetColumn(t);
        sources[t] = -1;
        // Same kind and code first, then same kind.
        for (int pass = 0; pass < 2 && sources[t] < 0; ++pass) {
            for (int s = 0; s < sourceCount; ++s) {
                const CDataColumn* candidate = source.GetColumn(s);
                if (used[s] || candidate->GetKind() != column->GetKind())
                    continue;
                if (pass == 0 && candidate->GetCode() != column->GetCode())
                    continue;
                sources[t] = s;
                used[s] = true;
                ++pairs;
                break;
            }
        }
    }
    delete[] used;

    if (pairs == 0) {
        delete[] sources;
        return FALSE;
    }
    m_sources = sources;
    m_count = targetCount;
    m_pairs = pairs;
    return TRUE;
}

int CColumnMap::Get(int targetColumn) const
{
    if (targetColumn < 0 || targetColumn >= m_count)
        return -1;
    return m_sources[targetColumn];
}
