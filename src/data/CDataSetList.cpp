/*
 * Keeps the registered data sets as an array of heap entries, and each entry owns its own copy of
 * a table. Add reads the caller's table and copies it, and every failure leaves the list as it
 * was. Entries come from a new template table, from a file opened by its extension kind, or from a
 * file the user picks. Load reads a registered file again: a missing file is found through the
 * loading document's substitution list, beside the document, or by asking the user. m_error holds
 * the last operation's code. m_currentTable marks the table being worked on and is cleared when
 * its entry goes.
 */
#include "data/CDataSetList.h"

#include "data/CDataFileInfo.h"
#include "data/CDataTable.h"
#include "data/CHorvDataImport.h"
#include "data/CHorvTextImport.h"
#include "data/CTemplateList.h"
#include "data/CTvqFile.h"
#include "data/ShellServices.h"
#include "common/CPathSubstList.h"
#include "common/FileDialogs.h"
#include "common/FileKinds.h"
#include "common/Helpers.h"
#include "common/ILoadingDocument.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/cp932.h"
#include "platform/errors.h"

#include <cstring>
#include <new>

// The list owns each entry and the table copy inside it, so both are deleted here.
CDataSetList::~CDataSetList()
{
    for (int i = 0; i < m_count; ++i) {
        delete m_entries[i]->table;
        delete m_entries[i];
    }
    delete[] m_entries;
}

int CDataSetList::RegisterDataSet(const CDataFileInfo& record, const CDataTable& table)
{
    CDataSetEntry entry;
    entry.info = record;
    entry.table = const_cast<CDataTable*>(&table); // only read: Add copies it
    return Add(entry);
}

// Takes ownership of the table and deletes it whether or not registration succeeds. A null table
// returns -1 and leaves m_error as the import set it.
int CDataSetList::RegisterAndDelete(const CDataFileInfo& record, CDataTable* table)
{
    if (!table)
        return -1;
    const int index = RegisterDataSet(record, *table);
    delete table;
    return index;
}

// --- Entries ------------------------------------------------------------------------------

CDataSetEntry* CDataSetList::GetEntry(int index) const
{
    // An out-of-range index gives null, so GetTable and GetCurrentEntry give null for a table that
    // is not registered.
    return (index >= 0 && index < m_count) ? m_entries[index] : nullptr;
}

CDataTable* CDataSetList::GetTable(int index) const
{
    const CDataSetEntry* entry = GetEntry(index);
    return entry ? entry->table : nullptr;
}

void CDataSetList::SetCurrentTable(CDataTable* table)
{
    // Only a table held by an entry can be current. Any other table, or null, clears the current
    // table.
    m_currentTable = (table && FindByTable(table) >= 0) ? table : nullptr;
}

CDataSetEntry* CDataSetList::GetCurrentEntry() const
{
    // A null current table finds no index, and GetEntry then returns null.
    return GetEntry(FindByTable(m_currentTable));
}

void CDataSetList::SetCurrentEntry(const CDataSetEntry* entry)
{
    const int index = IndexOf(entry);
    m_currentTable = index >= 0 ? m_entries[index]->table : nullptr;
}

int CDataSetList::FindById(DWORD id) const
{
    // Copies of one file share the id; the copy the user is working with wins.
    const int current = FindByTable(m_currentTable);
    if (current >= 0 && m_currentTable->GetId() == id)
        return current;
    // When the current table does not have the id, the entries' tables are searched by id, giving
    // -1 when none has it.
    return FindIf([&](const CDataSetEntry& e) { return e.table && e.table->GetId() == id; });
}

int CDataSetList::FindByTable(const CDataTable* table) const
{
    return table ? FindIf([&](const CDataSetEntry& e) { return e.table == table; }) : -1;
}

int CDataSetList::IndexOf(const CDataSetEntry* entry) const
{
    return entry ? FindIf([&](const CDataSetEntry& e) { return &e == entry; }) : -1;
}

int CDataSetList::FindEntry(const CDataFileInfo& record) const
{
    // A record matches an entry when it is the same file. Otherwise the kinds must agree: kind 2
    // then matches by id, and other kinds match when Compare reports the same path or the same
    // file name. So two kind-3 records in different folders with one file name match.
    for (int i = 0; i < m_count; ++i) {
        const CDataFileInfo& info = m_entries[i]->info;
        if (info.IsSameFile(record))
            return i;
        if (info.GetKind() != record.GetKind())
            continue;
        if (record.GetKind() == 2) {
            if (info.GetId() == record.GetId())
                return i;
        } else if (info.Compare(record) & (CDataFileInfo::kSamePath | CDataFileInfo::kSameFileName)) {
            return i;
        }
    }
    return -1;
}

// --- Registration -------------------------------------------------------------------------

BOOL CDataSetList::GrowBy(int n)
{
    // The capacity grows to exactly m_count + n with no spare, so Add grows the array one slot at
    // a time.
    if (m_count + n <= m_capacity)
        return TRUE;
    // Guards the sum against int overflow. For example, m_count = INT_MAX - 1 with n = 2 fails
    // instead of wrapping.
    if (n > INT_MAX - m_count)
        return FALSE;
    const int capacity = m_count + n;
    if (!CDataSetEntry::ResizeArray(m_entries, m_count, capacity))
        return FALSE;
    m_capacity = capacity;
    return TRUE;
}

int CDataSetList::Add(const CDataSetEntry& entry)
{
    if (!entry.table) {
        m_error = ERROR_INVALID_PARAMETER;
        return -1;
    }
    // Set beforehand so that every allocation failure below reports running out of memory. It is
    // cleared only on success.
    m_error = ERROR_NOT_ENOUGH_MEMORY;
    if (m_count == m_capacity && !GrowBy(1))
        return -1;
    CDataTable* table = new (std::nothrow) CDataTable;
    CDataSetEntry* copy = new (std::nothrow) CDataSetEntry;
    bool ok = table && copy;
    if (ok) {
        try {
            *table = *entry.table;
            copy->info = entry.info;
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // The table's copy skips what it cannot allocate; only a whole copy is registered.
    const CDataTable& source = *entry.table;
    ok = ok && table->GetColumnCount() == source.GetColumnCount() &&
         table->GetRecordCount() == source.GetRecordCount() && table->GetId() == source.GetId() &&
         std::strcmp(table->GetTitle(), source.GetTitle()) == 0;
    if (!ok) {
        delete table;
        delete copy;
        return -1;
    }
    copy->table = table;
    // GrowBy above guarantees a free slot, and the returned index is the count before adding.
    m_entries[m_count] = copy;
    m_error = 0;
    return m_count++;
}

void CDataSetList::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    CDataSetEntry* entry = m_entries[index];
    // Clears the current table before deleting it, so m_currentTable never points to a freed
    // table.
    if (entry->table && entry->table == m_currentTable)
        m_currentTable = nullptr;
    delete entry->table;
    delete entry;
    // Shifts the later pointers down to keep the order. The capacity is kept.
    for (int i = index + 1; i < m_count; ++i)
        m_entries[i - 1] = m_entries[i];
    --m_count;
}

BOOL CDataSetList::Remove(const CDataSetEntry* entry)
{
    const int index = IndexOf(entry);
    if (index < 0)
        return FALSE;
    RemoveAt(index);
    return TRUE;
}

BOOL CDataSetList::RemoveTable(const CDataTable* table)
{
    const int index = FindByTable(table);
    if (index < 0)
        return FALSE;
    RemoveAt(index);
    return TRUE;
}

// --- Creating and opening -----------------------------------------------------------------

namespace {

constexpr const char* kUntitled = "無題";
constexpr const char* kOpenDataTitle = "不連続面ﾃﾞｰﾀを開く";
constexpr const char* kOpenDataFilter =
    "不連続面ﾃﾞｰﾀ (*.tvq)|*.tvq|VRX ﾌｧｲﾙ (*.vrx)|*.vrx|HVI ﾌｧｲﾙ (*.hvi)|*.hvi|HVT ﾌｧｲﾙ (*.hvt)|*.hvt||";
constexpr const char* kInvalidFile = "無効なﾌｧｲﾙです。"; // string 32812
constexpr const char* kLocateDataTitle = "ﾃﾞｰﾀﾌｧｲﾙ指定";
constexpr const char* kLocateAttrTitle = "属性ﾌｧｲﾙ指定";
constexpr const char* kReadDataCaption = "ﾃﾞｰﾀﾌｧｲﾙ読込み";
constexpr const char* kReadAttrCaption = "属性ﾌｧｲﾙ読込み";
constexpr const char* kOtherName = "登録ファイル名と異なります。\n置き換えますか？";
constexpr const char* kSubstFailed = "ﾌｧｲﾙ置換ﾘｽﾄへの追加に失敗しました.";
constexpr const char* kDataMissing = "ﾃﾞｰﾀﾌｧｲﾙが見つかりません。読み込まずに続けます。\n%s";
constexpr const char* kAttrMissing = "属性ﾌｧｲﾙが見つかりません。読み込まずに続けます。\n%s";
constexpr int kPathBufferSize = 260;

} // namespace

// Creates a table from a template, titles it with kUntitled and registers a copy as kind 2 under
// the table's id. The template table is deleted in every case because Add copies it.
int CDataSetList::NewDataSet(CDialogModel* parent, DWORD* error)
{
    m_error = 0;
    CTemplateList& templates = GetShellServices().GetTemplateList();
    CDataTable* table = templates.NewTableFromTemplate(parent, FALSE);
    int index = -1;
    if (!table) {
        m_error = templates.GetError();
    } else {
        CDataSetEntry entry;
        entry.info.Clear();
        entry.info.SetKind(2);
        entry.info.SetId(table->GetId());
        if (!table->SetTitle(kUntitled)) {
            m_error = ERROR_NOT_ENOUGH_MEMORY;
        } else {
            entry.table = table;
            index = Add(entry);
        }
        delete table;
    }
    // A failed registration is reported with the list's code, not the template list's 0.
    if (error)
        *error = (index < 0 && templates.GetError() == 0) ? m_error : templates.GetError();
    return index;
}

int CDataSetList::OpenFile(CDialogModel* parent, const char* path, DWORD* error)
{
    m_error = 0;
    int index = -1;
    // Kind 2 is read here as a .tvq file. Kind 4 goes to the text import, kinds 3 and 5 go to the
    // data import, and any other kind is invalid.
    const int kind = DocKindFromExt(path);
    switch (kind) {
    case 2: {
        CTvqFile tvq;
        if (CDataTable* table = tvq.Read(path)) {
            CDataFileInfo record;
            if (!record.SetFromFile(path)) {
                m_error = ERROR_READ_FAULT;
            } else {
                record.SetKind(2);
                record.SetId(table->GetId());
                index = RegisterDataSet(record, *table);
            }
            // The read table is deleted after Add has copied it, even when the record could not be
            // set.
            delete table;
        } else {
            // A failed read with no code of its own is reported as ERROR_FILE_INVALID.
            m_error = tvq.GetError() ? tvq.GetError() : DWORD(ERROR_FILE_INVALID);
        }
        break;
    }
    case 4:
        index = OpenHorvText(parent, path);
        break;
    case 3:
    case 5:
        index = OpenHorvData(parent, path, kind);
        break;
    default:
        m_error = ERROR_FILE_INVALID;
        break;
    }
    // The readers' template errors already are the list's code here.
    if (error)
        *error = m_error;
    return index;
}

int CDataSetList::OpenHorvText(CDialogModel* parent, const char* path)
{
    CHorvTextImport import;
    CDataFileInfo record;
    CDataTable* table = import.OpenTable(parent, path, record);
    m_error = import.GetError();
    return RegisterAndDelete(record, table);
}

int CDataSetList::OpenHorvData(CDialogModel* parent, const char* path, int kind)
{
    CHorvDataImport import;
    CDataFileInfo record;
    CDataTable* table = import.OpenTable(parent, path, kind, record);
    m_error = import.GetError();
    return RegisterAndDelete(record, table);
}

BOOL CDataSetList::AskDataFile(CDialogModel* parent, CDataFileInfo& record, BOOL askAttrFile)
{
    m_error = 0;
    char buffer[kPathBufferSize];
    // The dialog starts from the record's current path. Cancelling it gives ERROR_CANCELLED.
    CopyPathToBuffer(buffer, int(sizeof buffer), record.GetPath());
    OPENFILENAME ofn;
    InitOpenFileName(&ofn, parent);
    ofn.lpstrTitle = kOpenDataTitle;
    ofn.lpstrFilter = kOpenDataFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrDefExt = "tvq";
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = DWORD(sizeof buffer);
    if (!RunOpenFileDialog(&ofn)) {
        m_error = ERROR_CANCELLED;
        return FALSE;
    }
    const int kind = DocKindFromExt(buffer);
    switch (kind) {
    case 2:
        if (!record.SetFromFile(buffer)) {
            m_error = ERROR_READ_FAULT;
            return FALSE;
        }
        record.SetKind(2);
        return TRUE;
    case 4: {
        int first = 1, second = 1;
        // The read options the user picks are kept in the record as its aux-name text, which Load
        // reads back with GetReadOptions.
        CHorvTextImport::AskReadOptions(parent, first, second);
        // Kinds 3, 4 and 5 work on a copy, so a failure there leaves the caller's record as it
        // was.
        CDataFileInfo copy = record;
        if (!copy.SetFromFile(buffer)) {
            m_error = ERROR_READ_FAULT;
            return FALSE;
        }
        copy.SetAuxName(CHorvTextImport::ReadOptionsText(first, second));
        copy.SetKind(4);
        record = copy;
        return TRUE;
    }
    case 3:
    case 5: {
        CDataFileInfo copy = record;
        if (!copy.SetFromFile(buffer)) {
            m_error = ERROR_READ_FAULT;
            return FALSE;
        }
        copy.SetKind(kind);
        // When the attribute file is asked for, cancelling that question cancels the whole choice.
        if (askAttrFile && !CHorvDataImport::AskAttrFile(parent, copy)) {
            m_error = ERROR_CANCELLED;
            return FALSE;
        }
        record = copy;
        return TRUE;
    }
    // Kind 1 is rejected without a message, while any other unknown kind tells the user the file
    // is invalid.
    case 1:
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    default:
        GetUiServices().MessageBox(kInvalidFile, kOpenDataTitle, MB_OK | MB_ICONINFORMATION);
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }
}

// --- Reading a registered file again ------------------------------------------------------

BOOL CDataSetList::LoadEntry(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, DWORD* error,
                             ILoadingDocument* doc)
{
    return Load(parent, entry, withAttrFile, error, doc, nullptr);
}

BOOL CDataSetList::LoadEntryShared(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, DWORD* error,
                                   ILoadingDocument* doc, std::shared_ptr<const CDataTable>& table)
{
    return Load(parent, entry, withAttrFile, error, doc, &table);
}

BOOL CDataSetList::Load(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, DWORD* error,
                        ILoadingDocument* doc, std::shared_ptr<const CDataTable>* shared)
{
    m_error = 0;
    const int kind = entry.info.GetKind();
    BOOL ok = FALSE;
    // Kinds outside 2 to 5 are rejected before any file is looked for. Running out of memory
    // inside LoadTable becomes ERROR_NOT_ENOUGH_MEMORY.
    if (kind < 2 || kind > 5) {
        m_error = ERROR_FILE_INVALID;
    } else {
        try {
            ok = LoadTable(parent, entry, withAttrFile, doc, shared);
        } catch (const std::bad_alloc&) {
            m_error = ERROR_NOT_ENOUGH_MEMORY;
            ok = FALSE;
        }
    }
    if (error)
        *error = m_error;
    return ok;
}

BOOL CDataSetList::LoadTable(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, ILoadingDocument* doc,
                             std::shared_ptr<const CDataTable>* shared)
{
    CDataFileInfo& info = entry.info;
    const int kind = info.GetKind();
    // An attribute file is used only for kinds 3 and 5, and only when the caller asks for it.
    const bool attr = (kind == 3 || kind == 5) && withAttrFile;

    // The data file, and for a borehole-system data set its attribute file, also when
    // the data file was not found (both are asked for in one go).
    const CString registered(info.GetPath());
    CString dataPath;
    BOOL dataFound = LocateFile(registered, kind, FALSE, doc, dataPath);
    // A replacement path is written into the record. If the record cannot take it, the file counts
    // as not found.
    if (dataFound && dataPath != registered && !info.SetFromFile(dataPath))
        dataFound = FALSE;
    // Starts as TRUE so that a load with no attribute file does not fail on it.
    BOOL attrFound = TRUE;
    CString attrPath;
    if (attr) {
        const CString registeredAttr(info.GetAuxName());
        attrFound = LocateFile(registeredAttr, CTemplateList::kKindAtr, TRUE, doc, attrPath);
        if (attrFound && attrPath != registeredAttr && !info.SetAuxFile(attrPath))
            attrFound = FALSE;
    }
    if (!dataFound || !attrFound) {
        m_error = ERROR_READ_FAULT;
        return FALSE;
    }

    CDataTable* table = nullptr;
    CSharedTableCache::Stamp stamp;
    // The shared-table cache is used only for kind 2, only when a shared table is wanted, and only
    // when the file's stamp can be taken. A hit returns without reading and leaves the entry
    // untouched.
    const bool cached = shared && kind == 2 && CSharedTableCache::StampOf(dataPath, stamp);
    if (cached) {
        if ((*shared = m_sharedTables.Find(dataPath, stamp))) {
            m_error = 0;
            return TRUE;
        }
    }
    switch (kind) {
    case 2: {
        CTvqFile tvq;
        table = tvq.Read(dataPath);
        m_error = tvq.GetError();
        break;
    }
    case 4: {
        int first = 1, second = 1;
        info.GetReadOptions(&first, &second);
        CHorvTextImport import;
        table = import.Import(dataPath, first, second);
        m_error = import.GetError();
        break;
    }
    default: {
        CTemplateList templates;
        // The table is built from the attribute file's template when there is one, otherwise from
        // the default layout.
        table = attr ? templates.CreateTableFromTemplate(parent, attrPath) : templates.CreateHorvTable();
        if (!table) {
            m_error = ERROR_NOT_ENOUGH_MEMORY;
            return FALSE;
        }
        CHorvDataImport import;
        if (!import.Import(dataPath, *table)) {
            m_error = import.GetError();
            delete table;
            return FALSE;
        }
        break;
    }
    }
    if (!table) {
        // A .tvq or .hvi that cannot be read again.
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    m_error = 0;
    // Without sharing, the entry takes ownership of the newly read table.
    if (!shared) {
        entry.table = table;
        return TRUE;
    }
    std::unique_ptr<CDataTable> owned(table); // freed should the sharing run out of memory
    *shared = std::move(owned);
    // The table is kept in the cache only when its file was stamped, so a later load of an
    // unchanged file can reuse it.
    if (cached)
        m_sharedTables.Keep(dataPath, stamp, *shared);
    return TRUE;
}

// Searches in a fixed order: the registered path as it is, then a decision already recorded in
// this load, then the same file name in the opened document's folder, and finally the user. For
// example, "D:\old\a.tvq" opened from "E:\new\b.doc" first tries "E:\new\a.tvq".
BOOL CDataSetList::LocateFile(const char* registered, int kind, BOOL attrFile, ILoadingDocument* doc, CString& found)
{
    // A null path is treated as empty, and an empty path is never looked for beside the document.
    if (!registered)
        registered = "";
    if (CheckFileExists(registered)) {
        found = registered;
        return TRUE;
    }
    CPathSubstList* substs = doc ? doc->GetPathSubstList() : nullptr;
    if (substs) {
        if (const CPathSubstEntry* known = substs->FindByOldPath(registered)) {
            // Decided earlier in this load: the user has already been asked and told.
            if (known->IsSkip())
                return FALSE;
            found = known->GetNewPath();
            return TRUE;
        }
        const char* opening = doc->GetOpeningPathName();
        if (opening && *opening && *registered) {
            const CString beside = JoinPath(GetPathDirectory(opening), GetPathFileName(registered));
            if (CheckFileExists(beside)) {
                RecordSubstitution(doc, registered, beside);
                found = beside;
                return TRUE;
            }
        }
    }

    const CString registeredName = GetPathFileName(registered);
    for (;;) {
        char buffer[kPathBufferSize];
        CopyPathToBuffer(buffer, int(sizeof buffer), registered);
        OPENFILENAME ofn;
        InitOpenFileName(&ofn, nullptr);
        ofn.lpstrTitle = attrFile ? kLocateAttrTitle : kLocateDataTitle;
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = DWORD(sizeof buffer);
        const BOOL chosen = attrFile ? AskOpenTemplateFile(&ofn, kind) : AskOpenDocFile(&ofn, kind);
        if (!chosen) {
            // Cancelled, or a file of another kind: later references to this path fail
            // without asking again during this load.
            RecordSubstitution(doc, registered, nullptr);
            ReportMissingFile(registered, attrFile);
            return FALSE;
        }
        // A file with another name is taken only after the user confirms. Answering no reopens the
        // dialog.
        if (GetPathFileName(buffer).CompareNoCase(registeredName) != 0 &&
            GetUiServices().MessageBox(kOtherName, attrFile ? kReadAttrCaption : kReadDataCaption,
                                       MB_YESNO | MB_ICONINFORMATION) != IDYES)
            continue;
        // The chosen file is recorded, so later references to the same path in this load use it
        // without asking.
        RecordSubstitution(doc, registered, buffer);
        found = buffer;
        return TRUE;
    }
}

void CDataSetList::RecordSubstitution(ILoadingDocument* doc, const char* registered, const char* replacement)
{
    CPathSubstList* substs = doc ? doc->GetPathSubstList() : nullptr;
    if (!substs)
        return;
    // Without a document or a substitution list nothing is recorded. A null replacement is
    // recorded as a skip.
    bool ok = false;
    try {
        if (CPathSubstEntry* entry = substs->Add()) {
            entry->SetOldPath(registered);
            if (replacement)
                entry->SetNewPath(replacement);
            else
                entry->SetSkip(TRUE);
            ok = true;
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // A failed recording only shows status text, and the load goes on.
    if (!ok)
        GetUiServices().SetStatusText(kSubstFailed);
}

void CDataSetList::ReportMissingFile(const char* registered, BOOL attrFile)
{
    CString text;
    // The path is put into the message's %s, with an empty text for null.
    text.Format(attrFile ? kAttrMissing : kDataMissing, registered ? registered : "");
    GetUiServices().MessageBox(text, attrFile ? kReadAttrCaption : kReadDataCaption, MB_OK | MB_ICONEXCLAMATION);
}
