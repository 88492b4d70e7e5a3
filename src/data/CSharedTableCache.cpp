/*
 * Keeps weak references to tables read from files, keyed by path and file stamp. StampOf reads the
 * stamp, and Find hands back a table only on an exact match of both path and stamp. Keep records a
 * new read after dropping the entries whose tables are gone.
 */
#include "data/CSharedTableCache.h"

#include "data/CDataTable.h"
#include "platform/FileAccess.h"

#include <algorithm>

bool CSharedTableCache::StampOf(const char* path, Stamp& stamp)
{
    FILETIME time;
    if (!GetFileStamp(path, &stamp.size, &time, &stamp.identity))
        return false;
    stamp.time = FileTimeToUInt64(time);
    return true;
}

std::shared_ptr<const CDataTable> CSharedTableCache::Find(const char* path, const Stamp& stamp)
{
    for (const Entry& entry : m_entries)
        if (entry.stamp == stamp && entry.path == path)
            return entry.table.lock();
    return nullptr;
}

void CSharedTableCache::Keep(const char* path, const Stamp& stamp, const std::shared_ptr<const CDataTable>& table)
{
    // Pruning first stops entries for released tables from piling up.
    Prune();
    for (Entry& entry : m_entries) {
        // Each path has one entry; a new read replaces its stamp and table.
        if (entry.path == path) {
            entry.stamp = stamp;
            entry.table = table;
            return;
        }
    }
    m_entries.push_back(Entry{CString(path), stamp, table});
}

void CSharedTableCache::Prune()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.table.expired(); }),
                    m_entries.end());
}
