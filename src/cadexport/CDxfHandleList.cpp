/*
 * Keeps record handles in insertion order; Add reports an allocation failure as FALSE instead of
 * letting the exception escape.
 */
#include "cadexport/CDxfHandleList.h"

#include <algorithm>
#include <new>

BOOL CDxfHandleList::Add(int handle)
{
    try {
        m_handles.push_back(handle);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDxfHandleList::Remove(int handle)
{
    const auto it = std::find(m_handles.begin(), m_handles.end(), handle);
    if (it == m_handles.end())
        return FALSE;
    m_handles.erase(it);
    return TRUE;
}

int CDxfHandleList::GetAt(int index) const
{
    // A negative or too large index gives 0 instead of reading outside the vector.
    return index >= 0 && index < GetCount() ? m_handles[size_t(index)] : 0;
}
