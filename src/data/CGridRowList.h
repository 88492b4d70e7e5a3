// The display rows of the data grid: one per record, in record order, and a trailing
// new-record row. Each row carries its flags (selected, new-record) and its record.
#pragma once

#include "platform/types.h"

class CGridRowList {
public:
    CGridRowList() = default;
    CGridRowList(const CGridRowList&) = delete;
    CGridRowList& operator=(const CGridRowList&) = delete;
    ~CGridRowList();

    // n < 0: FALSE; 0: empties the list; above the capacity: grows to exactly n; below the
    // count: the rows from n on are dropped. FALSE when memory runs out (nothing changed).
    BOOL SetCapacity(int n);
    void RemoveAll();
    // Appends an unselected row without a record; its index, or -1.
    int Add();

    // Out-of-range indices are ignored (setters) or give 0 / -1 (getters).
    void SetSelected(int row, BOOL on);
    BOOL IsSelected(int row) const;
    int GetSelectedCount() const { return m_selected; }
    void SetNewRecordRow(int row, BOOL on);
    BOOL IsNewRecordRow(int row) const;
    void SetRecord(int row, int record);
    int GetRecord(int row) const;
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

private:
    enum : int { kSelected = 1, kNewRecord = 2 };
    struct Row {
        int flags = 0;
        int record = -1;
    };
    bool Valid(int row) const { return row >= 0 && row < m_count; }

    int m_capacity = 0;
    int m_count = 0;
    Row* m_rows = nullptr;
    int m_selected = 0;
};
