// The tables the data links read from .tvq files, kept while a link holds them, so that
// links to the same file read it once: a table is handed out again only while its file
// still has the identity, size and modification time it had when it was read (a saved or replaced
// file is read anew; a file saved by this program is always a new file). The tables handed out are never changed; a link that must change
// its table takes a copy.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDataTable;

class CSharedTableCache {
public:
    // Size, modification time and identity of a file, as taken before it is read.
    struct Stamp {
        uint64_t size = 0;
        uint64_t time = 0;
        uint64_t identity = 0;
        bool operator==(const Stamp&) const = default;
    };

    // FALSE when the file cannot be examined.
    static bool StampOf(const char* path, Stamp& stamp);

    // The table read from the file at path when it had this stamp and a link still holds
    // it; null otherwise.
    std::shared_ptr<const CDataTable> Find(const char* path, const Stamp& stamp);
    // Remembers the table read from path (replacing what was kept for it).
    void Keep(const char* path, const Stamp& stamp, const std::shared_ptr<const CDataTable>& table);

private:
    struct Entry {
        CString path;
        Stamp stamp;
        std::weak_ptr<const CDataTable> table;
    };
    // Forgets the tables no link holds any more.
    void Prune();

    std::vector<Entry> m_entries;
};
