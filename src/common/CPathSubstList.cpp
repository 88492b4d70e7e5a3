/*
 * Owns its entries through unique_ptr. Add and InsertAt hand back raw pointers that stay valid
 * until the entry is removed, even when the vector moves. Loading clears the list, checks the
 * count against the data left, then appends and loads one entry at a time.
 */
#include "common/CPathSubstList.h"

#include "platform/CArchive.h"
#include "platform/cp932.h"

#include <new>

CPathSubstEntry* CPathSubstList::Add()
{
    return InsertAt(GetCount());
}

CPathSubstEntry* CPathSubstList::InsertAt(int index)
{
    if (index < 0)
        return nullptr;
    // An index past the end is clamped to GetCount, so the entry is appended.
    if (index > GetCount())
        index = GetCount();
    try {
        // The array grows by exactly one slot when it is full.
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(m_entries.size() + 1);
        // A bad_alloc from the reserve or here is caught below and returns null with the list
        // unchanged; after the reserve, the insert needs no new memory.
        auto entry = std::make_unique<CPathSubstEntry>();
        CPathSubstEntry* p = entry.get();
        m_entries.insert(m_entries.begin() + index, std::move(entry));
        return p;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CPathSubstList::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_entries.erase(m_entries.begin() + index);
}

CPathSubstEntry* CPathSubstList::GetAt(int index) const
{
    return (index >= 0 && index < GetCount()) ? m_entries[size_t(index)].get() : nullptr;
}

CPathSubstEntry* CPathSubstList::FindByOldPath(const char* path) const
{
    if (!path)
        return nullptr;
    // A linear scan that returns the first match.
    for (const auto& entry : m_entries)
        if (CompareNoCaseCp932(entry->GetOldPath(), path) == 0)
            return entry.get();
    return nullptr;
}

void CPathSubstList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(100) << int32_t(GetCount());
        for (const auto& entry : m_entries)
            entry->Serialize(ar);
        return;
    }
    // Cleared first, so a throw from the count check leaves the list empty.
    RemoveAll();
    int32_t version = 0;
    int32_t count = 0;
    ar >> version >> count;
    // The smallest entry: version, two empty texts, skip.
    ar.CheckCount(count, 4 + 1 + 1 + 4);
    for (int32_t i = 0; i < count; ++i) {
        CPathSubstEntry* entry = Add();
        // If an entry cannot be made, the load throws and keeps the entries read so far.
        if (!entry)
            AfxThrowArchiveException(CArchiveException::genericException);
        entry->Serialize(ar);
    }
}
