// One registered data set: the record of its file and the table read from it. The entry
// does not own the table; whoever keeps the entry deletes its table.
#pragma once

#include "data/CDataFileInfo.h"

#include <cstddef>
#include <new>

class CDataTable;

class CDataSetEntry {
public:
    CDataSetEntry() = default;
    CDataSetEntry(const CDataSetEntry&) = default;
    CDataSetEntry& operator=(const CDataSetEntry&) = default;
    ~CDataSetEntry() = default;

    // For the lists that keep entries by pointer: moves the first count pointers into a
    // new array of capacity (>= count) slots, none for 0, and frees the old array. FALSE,
    // with nothing changed, when memory runs out.
    static BOOL ResizeArray(CDataSetEntry**& entries, int count, int capacity)
    {
        CDataSetEntry** resized = nullptr;
        if (capacity > 0) {
            resized = new (std::nothrow) CDataSetEntry*[size_t(capacity)];
            if (!resized)
                return FALSE;
            for (int i = 0; i < count; ++i)
                resized[i] = entries[i];
        }
        delete[] entries;
        entries = resized;
        return TRUE;
    }

    CDataFileInfo info;
    CDataTable* table = nullptr;
};
