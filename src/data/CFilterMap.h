// Pairs each condition of a filter with at most one column of a table, by the rule of
// CColumnMap: the first unused column of the same kind and code, else the first unused
// column of the same kind. Earlier conditions choose first.
#pragma once

#include "platform/types.h"

class CDataFilter;
class CDataTable;

class CFilterMap {
public:
    CFilterMap() = default;
    CFilterMap(const CFilterMap&) = delete;
    CFilterMap& operator=(const CFilterMap&) = delete;
    virtual ~CFilterMap();

    // Discards the old pairing and builds a new one; TRUE when at least one pair was made.
    // On FALSE (also when memory runs out) the map is empty.
    BOOL Build(const CDataFilter& filter, const CDataTable& table);
    // The paired column index, or -1 (also for an index out of range).
    int Get(int conditionIndex) const;
    int GetCount() const { return m_count; }
    int GetPairCount() const { return m_pairs; }

private:
    void Clear();

    int* m_columns = nullptr;
    int m_count = 0;
    int m_pairs = 0;
};
