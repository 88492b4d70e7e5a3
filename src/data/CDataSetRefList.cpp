/*
 * Keeps the data links of a document: each reference holds a data file record and, once loaded, a
 * table that `CDataSetList::LoadEntryShared` reads and may share with other links. A reference
 * whose file could not be read stays in the list with a null table, so that saving writes its
 * record back unchanged. `Rebuild` merges the loaded tables, in list order, into `m_merged`. A
 * file-local registry hands an identical merged table to every list with the same sources.
 * `GetOwnMergedTable` gives a list its own copy before anyone changes it. On load, `Serialize`
 * first reads all records, then loads their tables.
 */
#include "data/CDataSetRefList.h"

#include "data/CDataFileInfo.h"
#include "data/CDataSetEntry.h"
#include "data/CDataSetList.h"
#include "data/CDataColumn.h"
#include "data/CDataTable.h"
#include "data/CTemplateList.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CString.h"
#include "platform/UiServices.h"
#include "platform/errors.h"

#include <algorithm>
#include <new>

// An entry of the list: the file record, the table (aliased by the entry's pointer) and
// what keeps the table alive while the link, or another, holds it.
struct CDataSetRefList::Reference : CDataSetEntry {
    // Null for a missing reference; otherwise it keeps the table alive even after other links have
    // released it.
    std::shared_ptr<const CDataTable> holder;
};

namespace {
// Written as the first int32 of a stored list, ahead of the count.
const int32_t kDataSetRefListVersion = 100;
// The shortest file record: six int32 and two empty CR LF lines.
const size_t kMinFileRecord = 6 * sizeof(int32_t) + 2 * 2;

// The merged tables that links may share: each built from these tables, in this order,
// and not changed since.
struct SharedMerged {
    // Weak, so the registry never keeps a source alive; an expired source locks to null and
    // matches no live table.
    std::vector<std::weak_ptr<const CDataTable>> sources;
    // The registry entry is useful only while some list still holds the merged table.
    std::weak_ptr<CDataTable> merged;
};

// One function-local static, shared by every list in the process.
std::vector<SharedMerged>& SharedMergedTables()
{
    static std::vector<SharedMerged> tables;
    return tables;
}

void ForgetExpiredMerged()
{
    auto& tables = SharedMergedTables();
    tables.erase(std::remove_if(tables.begin(), tables.end(), [](const SharedMerged& m) { return m.merged.expired(); }),
                 tables.end());
}

// Matches only the same number of sources, in the same order, by pointer identity; {A, B} does not
// match {B, A}. Returns null when the matching merged table has expired.
std::shared_ptr<CDataTable> FindSharedMerged(const std::vector<std::shared_ptr<const CDataTable>>& sources)
{
    for (const SharedMerged& m : SharedMergedTables()) {
        if (m.sources.size() != sources.size())
            continue;
        bool same = true;
        for (size_t i = 0; same && i < sources.size(); ++i)
            same = m.sources[i].lock() == sources[i];
        if (same)
            if (std::shared_ptr<CDataTable> merged = m.merged.lock())
                return merged;
    }
    return nullptr;
}

bool IsSharedMerged(const CDataTable* table)
{
    for (const SharedMerged& m : SharedMergedTables())
        if (m.merged.lock().get() == table)
            return true;
    return false;
}

// After this, the table is no longer handed to other lists, though current holders keep it.
void ForgetSharedMerged(const CDataTable* table)
{
    auto& tables = SharedMergedTables();
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [table](const SharedMerged& m) { return m.merged.lock().get() == table; }),
                 tables.end());
}
} // namespace

// `RemoveAll` also releases this list's hold on the merged table.
CDataSetRefList::~CDataSetRefList()
{
    RemoveAll();
    delete[] m_entries;
}

const CDataFileInfo* CDataSetRefList::GetEntry(int index) const
{
    return (index >= 0 && index < m_count) ? &m_entries[index]->info : nullptr;
}

CDataTable* CDataSetRefList::GetTable(int index) const
{
    return (index >= 0 && index < m_count) ? m_entries[index]->table : nullptr;
}

// TRUE for a reference kept without a table because its file could not be read.
BOOL CDataSetRefList::IsMissing(int index) const
{
    return index >= 0 && index < m_count && !m_entries[index]->table;
}

int CDataSetRefList::GetMissingCount() const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i)
        if (!m_entries[i]->table)
            ++n;
    return n;
}

// Entries are always allocated as `Reference` in `Append`, so the cast deletes the `holder` too.
// The count and later slots are left to the caller.
void CDataSetRefList::DeleteEntry(int index)
{
    delete static_cast<Reference*>(m_entries[index]);
    m_entries[index] = nullptr;
}

// Zero frees the array and, through `RemoveAll`, the merged table. A smaller n first deletes the
// entries beyond it.
BOOL CDataSetRefList::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        RemoveAll();
        delete[] m_entries;
        m_entries = nullptr;
        m_capacity = 0;
        return TRUE;
    }
    while (m_count > n)
        DeleteEntry(--m_count);
    if (n == m_capacity)
        return TRUE;
    if (!CDataSetEntry::ResizeArray(m_entries, m_count, n))
        return FALSE;
    m_capacity = n;
    return TRUE;
}

int CDataSetRefList::Append(const CDataFileInfo& record, std::shared_ptr<const CDataTable> table)
{
    // Capacity grows by exactly one slot per append made when full.
    if (m_count >= m_capacity && !SetCapacity(m_capacity + 1))
        return -1;
    // On any failure the table is released, and -1 is returned without adding anything.
    auto* entry = new (std::nothrow) Reference;
    if (!entry)
        return -1;
    entry->info = record;
    // The list hands its tables out as the entries' pointers; none of its users changes them.
    entry->table = const_cast<CDataTable*>(table.get());
    entry->holder = std::move(table);
    m_entries[m_count] = entry;
    return m_count++;
}

// Later entries move down one slot; `m_merged` keeps its old contents until `Rebuild`.
void CDataSetRefList::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    DeleteEntry(index);
    for (int i = index; i + 1 < m_count; ++i)
        m_entries[i] = m_entries[i + 1];
    --m_count;
}

void CDataSetRefList::RemoveAll()
{
    for (int i = 0; i < m_count; ++i)
        DeleteEntry(i);
    m_count = 0;
    m_merged.reset();
}

// Reads the record's file through the shell's data set list, with no owner window for dialogs.
// `record` takes the path actually used only on success. `*error` falls back to the list's own
// error when the load gives none.
std::shared_ptr<const CDataTable> CDataSetRefList::LoadTable(CDataFileInfo& record, BOOL withAttrFile,
                                                             ILoadingDocument* document, DWORD* error)
{
    CDataSetList& list = GetShellServices().GetDataSetList();
    CDataSetEntry entry;
    entry.info = record;
    *error = 0;
    std::shared_ptr<const CDataTable> table;
    if (!list.LoadEntryShared(nullptr, entry, withAttrFile, error, document, table)) {
        if (*error == 0)
            *error = list.GetError();
        return nullptr;
    }
    if (!table) {
        *error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    record = entry.info; // may carry a substituted path
    return table;
}

int CDataSetRefList::Add(const CDataFileInfo& record)
{
    CDataFileInfo copy = record;
    DWORD error = 0;
    // Only the first reference reads its registered attribute file. Unlike `CopyFrom` and
    // `LoadRecords`, a failure adds no reference here.
    std::shared_ptr<const CDataTable> table = LoadTable(copy, m_count == 0, nullptr, &error);
    if (!table)
        return -1;
    return Append(copy, std::move(table));
}

BOOL CDataSetRefList::Reload(int index)
{
    if (index < 0 || index >= m_count)
        return FALSE;
    CDataSetEntry& entry = *m_entries[index];
    CDataFileInfo copy = entry.info;
    DWORD error = 0;
    // On failure the entry keeps its old record and table; on success the old table is freed when
    // its last holder lets go.
    std::shared_ptr<const CDataTable> table = LoadTable(copy, index == 0, nullptr, &error);
    if (!table)
        return FALSE;
    entry.info = copy;
    entry.table = const_cast<CDataTable*>(table.get());
    static_cast<Reference&>(entry).holder = std::move(table);
    return TRUE;
}

// TRUE when the list is empty or at least one reload succeeds. With three entries and one reload
// succeeding, the result is TRUE.
BOOL CDataSetRefList::ReloadAll()
{
    if (m_count == 0)
        return TRUE;
    BOOL any = FALSE;
    for (int i = 0; i < m_count; ++i)
        if (Reload(i))
            any = TRUE;
    return any;
}

// Reloads each of the other list's records rather than taking its tables. FALSE when any reference
// ended up missing; a failed append stops at once.
BOOL CDataSetRefList::CopyFrom(const CDataSetRefList& other)
{
    if (&other == this)
        return TRUE;
    for (int i = 0; i < m_count; ++i)
        DeleteEntry(i);
    m_count = 0;
    BOOL all = TRUE;
    for (int i = 0; i < other.m_count; ++i) {
        CDataFileInfo record = other.m_entries[i]->info;
        DWORD error = 0;
        // Every pass appends one entry, so `m_count == 0` only for the first record.
        std::shared_ptr<const CDataTable> table = LoadTable(record, m_count == 0, nullptr, &error);
        if (!table) {
            all = FALSE;
            // The reference stays with its original record so that nothing is lost.
            if (Append(other.m_entries[i]->info, nullptr) < 0)
                return FALSE;
            continue;
        }
        if (Append(record, std::move(table)) < 0)
            return FALSE;
    }
    return all;
}

BOOL CDataSetRefList::Rebuild()
{
    std::vector<std::shared_ptr<const CDataTable>> sources;
    // Missing references contribute nothing; the order of the list fixes the order of the rows.
    for (int i = 0; i < m_count; ++i)
        if (const auto& table = static_cast<Reference*>(m_entries[i])->holder)
            sources.push_back(table);
    if (sources.empty())
        return TRUE;
    ForgetExpiredMerged();
    if (std::shared_ptr<CDataTable> shared = FindSharedMerged(sources)) {
        // The ids a merged table of its own would have taken are used up all the same, so
        // that the ids given afterwards (to page items, say) are the ones they always were.
        IShellServices& shell = GetShellServices();
        // The loop runs column count plus one times: a shared table of 4 columns uses up 5 ids.
        for (int i = 0; i <= shared->GetColumnCount(); ++i)
            shell.NewUniqueId();
        m_merged = std::move(shared);
        return TRUE;
    }
    // The merged table takes its layout from the first loaded table.
    CDataTable* merged = GetShellServices().GetTemplateList().CreateTableLike(*sources.front());
    if (!merged)
        return FALSE;
    m_merged.reset(merged);
    BOOL ok = TRUE;
    for (const auto& table : sources)
        if (!m_merged->AppendTable(*table))
            ok = FALSE;
    // Ranges are updated even after a failed append. Such a partial merge stays as `m_merged` but
    // is never registered for sharing.
    m_merged->UpdateRanges();
    if (ok) {
        try {
            SharedMerged shared;
            shared.sources.assign(sources.begin(), sources.end());
            shared.merged = m_merged;
            SharedMergedTables().push_back(std::move(shared));
        } catch (const std::bad_alloc&) {
            // Not shared, then.
        }
    }
    return ok;
}

// Returns a merged table the caller may change without affecting other lists; null when none
// exists or no copy could be made, with `m_merged` unchanged.
CDataTable* CDataSetRefList::GetOwnMergedTable()
{
    if (!m_merged || !IsSharedMerged(m_merged.get()))
        return m_merged.get();
    // The registry holds only weak pointers, so a count of 1 means no other list holds this table.
    // Unregistering it is then enough.
    if (m_merged.use_count() == 1) {
        ForgetSharedMerged(m_merged.get());
        return m_merged.get();
    }
    try {
        auto copy = std::make_shared<CDataTable>(*m_merged);
        // A copy short of columns or records is refused rather than handed out.
        if (copy->GetColumnCount() != m_merged->GetColumnCount() || copy->GetRecordCount() != m_merged->GetRecordCount())
            return nullptr;
        // A copied column has no id; the copy keeps the ids of the table.
        for (int i = 0; i < copy->GetColumnCount(); ++i) {
            const CDataColumn* column = m_merged->GetColumn(i);
            copy->GetColumn(i)->SetIds(column->GetTableId(), column->GetColumnId());
        }
        m_merged = std::move(copy);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return m_merged.get();
}

// Throws an archive exception on a negative count, on failed allocation, or on a truncated record.
// `records` may then be partly filled.
void CDataSetRefList::ReadRecords(CArchive& ar, std::vector<CDataFileInfo>& records)
{
    int32_t version = 0, count = 0;
    ar >> version >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(count, kMinFileRecord);
    try {
        records.clear();
        records.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    for (auto& record : records) {
        record.Serialize(ar);
        // The record ends with a CR LF line; a last line without its LF was cut off.
        const size_t end = ar.GetPosition();
        // `end == 0` guards the `end - 1` index.
        if (end == 0 || ar.GetBuffer()[end - 1] != '\n')
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

// `ERROR_READ_FAULT` is the code `LoadEntry` gives when the file was not located; it selects the
// not-found text. It only sets the status bar, and an allocation failure is swallowed so reporting
// never throws.
void CDataSetRefList::ReportNotLoaded(const CDataFileInfo& record, DWORD error)
{
    try {
        CString text;
        text.Format(error == ERROR_READ_FAULT ? "ﾃﾞｰﾀﾌｧｲﾙが見つかりません: %s" : "ﾃﾞｰﾀﾌｧｲﾙを読み込めません: %s",
                    record.GetPath());
        GetUiServices().SetStatusText(text.c_str());
    } catch (const std::bad_alloc&) {
    }
}

BOOL CDataSetRefList::LoadRecords(const std::vector<CDataFileInfo>& records, ILoadingDocument* document)
{
    RemoveAll();
    // The capacity is set to the exact record count, so the appends below never grow the array.
    if (!SetCapacity(int(records.size())))
        return FALSE;
    BOOL ok = TRUE;
    for (size_t i = 0; i < records.size(); ++i) {
        CDataFileInfo record = records[i];
        DWORD error = 0;
        // Passing the document lets a moved file be found through its substitution list.
        // `m_merged` was reset by `RemoveAll` and stays null until `Rebuild`.
        std::shared_ptr<const CDataTable> table = LoadTable(record, i == 0, document, &error);
        if (!table) {
            ReportNotLoaded(records[i], error);
            // Kept as it was stored, so that the next save writes the same record.
            if (Append(records[i], nullptr) < 0)
                ok = FALSE;
            continue;
        }
        if (Append(record, std::move(table)) < 0)
            ok = FALSE;
    }
    // FALSE only when a reference could not be appended; missing files alone leave it TRUE.
    return ok;
}

void CDataSetRefList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kDataSetRefListVersion << int32_t(m_count);
        // Missing references are written too, with the records they were loaded with.
        for (int i = 0; i < m_count; ++i)
            m_entries[i]->info.Serialize(ar);
        return;
    }
    std::vector<CDataFileInfo> records;
    // All records are read before the list is touched, so a throw while reading leaves the current
    // references in place. The loading result is not returned.
    ReadRecords(ar, records);
    LoadRecords(records, nullptr);
}
