// A growable list of text lines (CP932), each a heap copy owned by the list.
//
// The array grows by one slot when a line is added to a full array. Allocation
// failures are results (FALSE); the lines added before stay in the list.
#pragma once

#include "platform/types.h"

class CTextLines {
public:
    CTextLines() = default;
    virtual ~CTextLines();
    CTextLines(const CTextLines&) = delete;
    CTextLines& operator=(const CTextLines&) = delete;

    // FALSE for null or when memory runs out (the count is then unchanged).
    BOOL Add(const char* text);
    BOOL Add(const char* text, int length);

    // The line, or "" out of range (also for a slot emptied by FreeAt).
    const char* GetAt(int index) const;
    const char* GetAtOrEmpty(int index) const { return GetAt(index); }
    int GetLength(int index) const;
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

    void RemoveAt(int index);
    void RemoveAll();
    // Frees one line and leaves its slot empty.
    void FreeAt(int index);

    // n < 0 fails; 0 frees every line (the array stays); above the capacity the array
    // is reallocated to exactly n slots; below the count the lines from n on are freed.
    BOOL SetCapacity(int n);
    // Room for n more slots than the current capacity.
    BOOL Grow(int n);

    // Appends the lines of text cut at line feeds; one CR just before a line feed is
    // dropped. A null text empties the list and gives TRUE.
    BOOL AddTextLines(const char* text);

private:
    char** m_lines = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};
