// Pairs each column of a target table with at most one column of a source table: same
// kind and code first, else the first unused column of the same kind. Earlier target
// columns choose first.
#pragma once

#include "platform/types.h"

class CDataTable;

class CColumnMap {
public:
    CColumnMap() = default;
    CColumnMap(const CColumnMap&) = delete;
    CColumnMap& operator=(const CColumnMap&) = delete;
    virtual ~CColumnMap();

    // Discards the old pairing and builds a new one; TRUE when at least one pair was made.
    // On FALSE (also when memory runs out) the map is empty.
    BOOL Build(const CDataTable& target, const CDataTable& source);
    // The paired source column index, or -1 (also out of range).
    int Get(int targetColumn) const;
    int GetCount() const { return m_count; }
    int GetPairCount() const { return m_pairs; }

private:
    void Clear();

    int* m_sources = nullptr;
    int m_count = 0;
    int m_pairs = 0;
};
