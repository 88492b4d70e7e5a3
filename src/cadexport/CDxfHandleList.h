// A growable list of record handles (the members of a group, the groups of the
// ACAD_GROUP dictionary).
#pragma once

#include "platform/types.h"

#include <vector>

class CDxfHandleList {
public:
    // FALSE when the list cannot grow.
    BOOL Add(int handle);
    // Removes the first equal entry; the later ones move up. FALSE when there is none.
    BOOL Remove(int handle);
    int GetCount() const { return int(m_handles.size()); }
    // 0 out of range.
    int GetAt(int index) const;

private:
    std::vector<int> m_handles;
};
