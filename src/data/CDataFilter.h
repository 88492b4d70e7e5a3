// The filter conditions of one table, one per column: condition i speaks of column i of
// the table the filter was built for (or last re-bound to). Data links hold one, the
// filter dialog edits a copy, and the analysis document stores it.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <cstdint>

class CArchive;
class CDataTable;
class CFilterCond;

class CDataFilter {
public:
    CDataFilter() = default;
    // Copies each condition (see operator=).
    CDataFilter(const CDataFilter& other);
    // Deletes the conditions, sets the capacity to the source's count and appends a copy of
    // each source condition in order; a condition that cannot be copied is skipped.
    CDataFilter& operator=(const CDataFilter& other);
    virtual ~CDataFilter();

    // Record: version 100, two reserved ints, the filter's column signature (ids 0), then
    // one condition record per signature entry. Loading throws CArchiveException on a
    // damaged record (a count that cannot be in the data, a kind outside 1..5, a condition
    // of another kind than its entry, memory exhausted) and then leaves the filter as it
    // was.
    virtual void Serialize(CArchive& ar);

    // A new disabled condition of the kind (1..5) with the kind's construction values;
    // nullptr for another kind or when memory runs out.
    static CFilterCond* CreateCondition(int kind);

    // Replaces the conditions by copies of the columns' range conditions (after updating
    // them), so the new filter passes every record. FALSE for a null table or when memory
    // runs out (the filter is empty then).
    BOOL BuildFromTable(CDataTable* table);
    // Adapts the filter to a changed table. Each condition moves to the column it pairs
    // with (CFilterMap: same kind and code first, else same kind), so a condition follows
    // its column when columns change places; category conditions take the column's
    // category count (new categories selected); a column without a condition gets a copy
    // of its range condition; conditions without a column are dropped. Afterwards there is
    // one condition per column again. FALSE (nothing changed) for a null table, when no
    // condition pairs with a column, or when memory runs out.
    BOOL Rebind(CDataTable* table);
    // One line per real and non-negative condition (range in the column's number format),
    // then one per category condition (selected / all categories), joined by CR LF.
    // Returns the number of lines; 0 with the text untouched when there is no table or no
    // condition. A condition whose column is missing or of another kind is not described.
    int Describe(CString& text, const CDataTable* table) const;

    // A copy of the condition is appended; its index, or -1 (kind outside 1..5, memory).
    int Add(const CFilterCond& condition);
    // index < 0: -1; at or past the end: appends; otherwise a copy goes in at index.
    int InsertAt(int index, const CFilterCond& condition);
    // Assigns to the condition at index when both have the same kind; index, or -1.
    int SetAt(int index, const CFilterCond& condition);
    void RemoveAt(int index);
    // Deletes every condition; the capacity stays.
    void RemoveAll();
    // n < 0: FALSE; 0 deletes all; larger reallocates to exactly n; smaller deletes the
    // conditions from n on.
    BOOL SetCapacity(int n);

    CFilterCond* const* GetConditions() const { return m_conditions; }
    CFilterCond* GetCondition(int index) const;
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    // The first condition of that kind and code; else, with fallback, the first whose kind
    // or code equals kind; else nullptr.
    CFilterCond* FindCondition(int kind, int code, BOOL fallback) const;

    int GetReserved(int index) const { return (index == 0 || index == 1) ? m_reserved[index] : 0; }

    // Changes whenever a condition is added, removed or replaced by another object (not
    // when a condition's values change), so that a reader may keep what it worked out
    // from the condition objects until then.
    uint64_t GetGeneration() const { return m_generation; }

private:
    void FreeAll();
    int Append(CFilterCond* condition);
    void Changed() { ++m_generation; }

    int m_reserved[2] = {0, 0};
    CFilterCond** m_conditions = nullptr;
    int m_count = 0;
    int m_capacity = 0;
    uint64_t m_generation = 0;
};
