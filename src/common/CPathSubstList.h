// The missing data-file paths met while one document loads, with what became of each,
// so that every missing file is asked for at most once per load.
#pragma once

#include "common/CPathSubstEntry.h"

#include <memory>
#include <vector>

class CPathSubstList {
public:
    CPathSubstList() = default;
    CPathSubstList(const CPathSubstList&) = delete;
    CPathSubstList& operator=(const CPathSubstList&) = delete;
    virtual ~CPathSubstList() = default;

    // Record: int version (100), int count, then each entry. Loading replaces the
    // contents; a count that cannot be in the rest of the data throws
    // CArchiveException (badIndex) and leaves the list empty.
    virtual void Serialize(CArchive& ar);

    // A new empty entry at the end, or null when memory runs out.
    CPathSubstEntry* Add();
    // A new empty entry at the index (at or past the end: appended); null for a
    // negative index or when memory runs out.
    CPathSubstEntry* InsertAt(int index);
    // Deletes the entry; ignored out of range.
    void RemoveAt(int index);
    void RemoveAll() { m_entries.clear(); }

    // Null out of range.
    CPathSubstEntry* GetAt(int index) const;
    int GetCount() const { return int(m_entries.size()); }

    // The first entry whose old path equals path, case ignored; null if none.
    CPathSubstEntry* FindByOldPath(const char* path) const;

private:
    std::vector<std::unique_ptr<CPathSubstEntry>> m_entries;
};
