#include "data/CDataSetRefList.h"

#include "data/CDataFileInfo.h"
#include "data/CDataSetEntry.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/CTemplateList.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CString.h"
#include "platform/UiServices.h"
#include "platform/errors.h"

#include <new>

namespace {
const int32_t kDataSetRefListVersion = 100;
// The shortest file record: six int32 and two empty CR LF lines.
const size_t kMinFileRecord = 6 * sizeof(int32_t) + 2 * 2;
} // namespace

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

void CDataSetRefList::DeleteEntry(int index)
{
    delete m_entries[index]->table;
    delete m_entries[index];
    m_entries[index] = nullptr;
}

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

int CDataSetRefList::Append(const CDataFileInfo& record, CDataTable* table)
{
    if (m_count >= m_capacity && !SetCapacity(m_capacity + 1))
        return -1;
    auto* entry = new (std::nothrow) CDataSetEntry;
    if (!entry)
        return -1;
    entry->info = record;
    entry->table = table;
    m_entries[m_count] = entry;
    return m_count++;
}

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
    delete m_merged;
    m_merged = nullptr;
}

CDataTable* CDataSetRefList::LoadTable(CDataFileInfo& record, BOOL withAttrFile, ILoadingDocument* document,
                                       DWORD* error)
{
    CDataSetList& list = GetShellServices().GetDataSetList();
    CDataSetEntry entry;
    entry.info = record;
    *error = 0;
    if (!list.LoadEntry(nullptr, entry, withAttrFile, error, document)) {
        if (*error == 0)
            *error = list.GetError();
        delete entry.table;
        return nullptr;
    }
    if (!entry.table) {
        *error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    record = entry.info; // may carry a substituted path
    return entry.table;
}

int CDataSetRefList::Add(const CDataFileInfo& record)
{
    CDataFileInfo copy = record;
    DWORD error = 0;
    CDataTable* table = LoadTable(copy, m_count == 0, nullptr, &error);
    if (!table)
        return -1;
    const int index = Append(copy, table);
    if (index < 0)
        delete table;
    return index;
}

BOOL CDataSetRefList::Reload(int index)
{
    if (index < 0 || index >= m_count)
        return FALSE;
    CDataSetEntry& entry = *m_entries[index];
    CDataFileInfo copy = entry.info;
    DWORD error = 0;
    CDataTable* table = LoadTable(copy, index == 0, nullptr, &error);
    if (!table)
        return FALSE;
    entry.info = copy;
    delete entry.table;
    entry.table = table;
    return TRUE;
}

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
        CDataTable* table = LoadTable(record, m_count == 0, nullptr, &error);
        if (!table) {
            all = FALSE;
            // The reference stays with its original record so that nothing is lost.
            if (Append(other.m_entries[i]->info, nullptr) < 0)
                return FALSE;
            continue;
        }
        if (Append(record, table) < 0) {
            delete table;
            return FALSE;
        }
    }
    return all;
}

BOOL CDataSetRefList::Rebuild()
{
    const CDataTable* first = nullptr;
    for (int i = 0; i < m_count && !first; ++i)
        first = m_entries[i]->table;
    if (!first)
        return TRUE;
    CDataTable* merged = GetShellServices().GetTemplateList().CreateTableLike(*first);
    if (!merged)
        return FALSE;
    delete m_merged;
    m_merged = merged;
    BOOL ok = TRUE;
    for (int i = 0; i < m_count; ++i)
        if (const CDataTable* table = m_entries[i]->table)
            if (!m_merged->AppendTable(*table))
                ok = FALSE;
    m_merged->UpdateRanges();
    return ok;
}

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
        if (end == 0 || ar.GetBuffer()[end - 1] != '\n')
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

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
    if (!SetCapacity(int(records.size())))
        return FALSE;
    BOOL ok = TRUE;
    for (size_t i = 0; i < records.size(); ++i) {
        CDataFileInfo record = records[i];
        DWORD error = 0;
        CDataTable* table = LoadTable(record, i == 0, document, &error);
        if (!table) {
            ReportNotLoaded(records[i], error);
            // Kept as it was stored, so that the next save writes the same record.
            if (Append(records[i], nullptr) < 0)
                ok = FALSE;
            continue;
        }
        if (Append(record, table) < 0) {
            delete table;
            ok = FALSE;
        }
    }
    return ok;
}

void CDataSetRefList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kDataSetRefListVersion << int32_t(m_count);
        for (int i = 0; i < m_count; ++i)
            m_entries[i]->info.Serialize(ar);
        return;
    }
    std::vector<CDataFileInfo> records;
    ReadRecords(ar, records);
    LoadRecords(records, nullptr);
}
