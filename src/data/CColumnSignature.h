// The kind and code of each column of a table (with the column's ids) or of each condition
// of a filter (ids 0). The data link compares the two to decide whether a filter still
// fits its table; the filter stores its own signature in front of its conditions.
#pragma once

#include "platform/types.h"

class CArchive;
class CDataFilter;
class CDataTable;

class CColumnSignature {
public:
    CColumnSignature() = default;
    CColumnSignature(const CColumnSignature&) = delete;
    CColumnSignature& operator=(const CColumnSignature&) = delete;
    virtual ~CColumnSignature();

    // Record: version 100, entry count n, then n entries of four int32: table id, column
    // id, kind, code. Loading throws CArchiveException on a negative count or one that
    // cannot be in the rest of the data; entries that cannot be allocated are read and
    // discarded and the signature stays empty (GetDiscardedCount tells how many).
    virtual void Serialize(CArchive& ar);

    // One entry per column in column order; FALSE for a null table or when memory runs out
    // (the signature is empty then).
    BOOL FromTable(const CDataTable* table);
    // One entry per condition, ids 0; FALSE when memory runs out.
    BOOL FromFilter(const CDataFilter& filter);

    // Same count and the same kind at every position (codes and ids not compared).
    BOOL SameKinds(const CColumnSignature& other) const;
    // Same count, kinds and codes at every position.
    BOOL SameKindsAndCodes(const CColumnSignature& other) const;

    int GetCount() const { return m_count; }
    // (0, 0) out of range.
    void GetKindCode(int index, int& kind, int& code) const;
    void GetIds(int index, DWORD& tableId, DWORD& columnId) const;
    // Out of range: ignored.
    void SetKindCode(int index, int kind, int code);
    void SetIds(int index, DWORD tableId, DWORD columnId);

    // Entries read and thrown away by the last load because they could not be stored.
    int GetDiscardedCount() const { return m_discarded; }

private:
    struct Entry {
        DWORD tableId = 0;
        DWORD columnId = 0;
        int kind = 0;
        int code = 0;
    };

    void Clear();
    BOOL Allocate(int n);
    BOOL IsValidIndex(int index) const { return index >= 0 && index < m_count; }

    Entry* m_entries = nullptr;
    int m_count = 0;
    int m_discarded = 0;
};
