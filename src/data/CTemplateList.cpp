/*
 * Keeps the registered templates as an owned array of entries, each holding a path, a kind taken
 * from the file extension, and a title. A default index stays with its file as entries come and
 * go. Tables are made by dispatching on the kind to the field-define, template-block or attribute
 * readers, always through FillNewTable, so a failed read frees the table and leaves a code in
 * m_error. The list is stored in the DatTemplate settings section and rebuilt from the template
 * folder when the stored list is missing or unusable. Saving always writes a table back in
 * field-define form.
 */
#include "data/CTemplateList.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/CHorvAtrFile.h"
#include "data/CIniFile.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CReadOptionDlg.h"
#include "data/CRealColumn.h"
#include "data/CTemplateBlock.h"
#include "data/CTemplateSelectDlg.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "data/HorvColumns.h"
#include "common/FileKinds.h"
#include "common/Helpers.h"
#include "data/ShellServices.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/cp932.h"
#include "platform/errors.h"


#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr const char* kSection = "DatTemplate";
// A damaged "Count" must not keep the program reading keys for ever.
constexpr int kMaxProfileEntries = 4096;
constexpr const char* kInvalidTemplateTitle = "無効なﾃﾝﾌﾟﾚｰﾄ";

// The kinds a registered template can have; anything else is unusable.
int RegistrableKind(const char* path)
{
    // Only the field-define, text and attribute kinds are kept; every other extension maps to
    // kKindUnusable, which the readers reject and FillTitle marks with the invalid-template title.
    const int kind = TemplateKindFromExt(path);
    return (kind == CTemplateList::kKindFieldDefine || kind == CTemplateList::kKindText ||
            kind == CTemplateList::kKindAtr)
               ? kind
               : CTemplateList::kKindUnusable;
}

// A new table filled by fill(table). nullptr when it fails, with error: 8 when memory runs
// out, else what fill left there (failure when that is 0).
template <class Fill>
CDataTable* FillNewTable(DWORD& error, DWORD failure, Fill fill)
{
    // The nothrow new reports a shortage as nullptr, and the try below catches a shortage inside
    // fill, so both end with ERROR_NOT_ENOUGH_MEMORY.
    CDataTable* table = new (std::nothrow) CDataTable;
    if (!table) {
        error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    BOOL ok = FALSE;
    try {
        ok = fill(*table);
    } catch (const std::bad_alloc&) {
        ok = FALSE;
        error = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (!ok) {
        delete table;
        // A fill that failed without setting an error gets the caller's failure code; one that set
        // its own code keeps it.
        if (error == 0)
            error = failure;
        return nullptr;
    }
    return table;
}

// "<name><n>", the settings keys of the n-th entry.
CString ProfileKey(const char* name, int n)
{
    CString key;
    // For example, name "File" and n 3 give the key "File3".
    key.Format("%s%d", name, n);
    return key;
}

// The text stored under "<name><n>"; "" when there is none.
void ReadProfileText(CIniFile& settings, const char* name, int n, char (&text)[CTemplateList::kMaxProfileText + 1])
{
    // The buffer is cleared first so a failed lookup leaves an empty string; the buffer size caps
    // the stored text at kMaxProfileText characters.
    text[0] = '\0';
    settings.GetString(kSection, ProfileKey(name, n), "", text, sizeof text);
}

} // namespace

CTemplateList::CTemplateList() = default;

CTemplateList::~CTemplateList()
{
    DeleteEntries();
}

void CTemplateList::DeleteEntries()
{
    // The list owns every entry and the array; only the first m_count slots hold entries.
    for (int i = 0; i < m_count; ++i)
        delete m_entries[i];
    delete[] m_entries;
    m_entries = nullptr;
    m_count = 0;
    m_capacity = 0;
}

// --- Entries ------------------------------------------------------------------------------

void CTemplateList::SetDefaultIndex(int index)
{
    // Any index outside the current entries clears the default instead of keeping it.
    m_defaultIndex = (index >= 0 && index < m_count) ? index : kNoDefault;
}

int CTemplateList::ValidDefaultIndex() const
{
    return (m_defaultIndex >= 0 && m_defaultIndex < m_count) ? m_defaultIndex : kNoDefault;
}

BOOL CTemplateList::GrowTo(int capacity)
{
    // The capacity never drops below the entry count, so shrinking cannot lose entries; asking for
    // the current capacity does nothing.
    if (capacity < m_count)
        capacity = m_count;
    if (capacity == m_capacity)
        return TRUE;
    if (!CDataSetEntry::ResizeArray(m_entries, m_count, capacity))
        return FALSE;
    m_capacity = capacity;
    return TRUE;
}

BOOL CTemplateList::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    return GrowTo(n);
}

BOOL CTemplateList::Grow(int n)
{
    if (n <= 0)
        return TRUE;
    // Rejects growth that would overflow m_count + n; the array grows only when the new count
    // exceeds the capacity, and then to exactly that count.
    if (n > INT_MAX - m_count)
        return FALSE;
    return m_count + n <= m_capacity ? TRUE : GrowTo(m_count + n);
}

int CTemplateList::Add(const CDataSetEntry& entry)
{
    if (m_count == m_capacity && !Grow(1)) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return -1;
    }
    CDataSetEntry* copy = nullptr;
    try {
        copy = new CDataSetEntry(entry);
    } catch (const std::bad_alloc&) {
        copy = nullptr;
    }
    if (!copy) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return -1;
    }
    // The stored copy starts without a table, whatever the source entry held.
    copy->table = nullptr;
    m_entries[m_count] = copy;
    return m_count++;
}

void CTemplateList::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    delete m_entries[index];
    // Later entries shift down one slot, and the freed last slot is cleared.
    for (int i = index; i < m_count - 1; ++i)
        m_entries[i] = m_entries[i + 1];
    --m_count;
    m_entries[m_count] = nullptr;
    // The standard template is a file, not a row number.
    if (m_defaultIndex != kNoDefault) {
        // For example, with the default at 3, removing entry 1 moves it to 2, while removing entry
        // 3 clears it.
        if (m_defaultIndex == index)
            m_defaultIndex = kNoDefault;
        else if (m_defaultIndex > index)
            --m_defaultIndex;
    }
}

void CTemplateList::RemoveAll()
{
    DeleteEntries();
    m_defaultIndex = kNoDefault;
}

void CTemplateList::SetTitleText(CDataSetEntry& entry, const char* text)
{
    // A null title is stored as an empty one.
    entry.info.SetAuxName(text ? text : "");
}

BOOL CTemplateList::SetTitle(int index, const char* text)
{
    CDataSetEntry* entry = GetEntry(index);
    if (!entry)
        return FALSE;
    // Setting the name may allocate; a shortage returns FALSE instead of throwing.
    try {
        SetTitleText(*entry, text);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

const char* CTemplateList::GetTitle(int index) const
{
    const CDataSetEntry* entry = GetEntry(index);
    return entry ? entry->info.GetAuxName() : "";
}

CDataSetEntry* CTemplateList::GetEntry(int index)
{
    return (index >= 0 && index < m_count) ? m_entries[index] : nullptr;
}

const CDataSetEntry* CTemplateList::GetEntry(int index) const
{
    return (index >= 0 && index < m_count) ? m_entries[index] : nullptr;
}

const CDataSetEntry& CTemplateList::GetEntryOrEmpty(int index) const
{
    const CDataSetEntry* entry = GetEntry(index);
    // An index out of range gives a shared empty entry, so callers always get a reference.
    return entry ? *entry : m_emptyEntry;
}

const char* CTemplateList::GetPath(int index) const
{
    const CDataSetEntry* entry = GetEntry(index);
    return entry ? entry->info.GetPath() : "";
}

int CTemplateList::FindPath(const char* path) const
{
    // A null or empty path matches nothing; otherwise paths are compared without case under CP932
    // rules, and the first match wins.
    if (!path || !*path)
        return -1;
    for (int i = 0; i < m_count; ++i)
        if (CompareNoCaseCp932(m_entries[i]->info.GetPath(), path) == 0)
            return i;
    return -1;
}

// --- Template folder ----------------------------------------------------------------------

void CTemplateList::SetTemplateFolder(const char* folder)
{
    m_folder = folder ? folder : "";
    // A non-empty folder always ends with a separator so file names can be appended directly; an
    // empty one makes GetTemplateFolder fall back to the settings folder.
    if (!m_folder.IsEmpty() && !IsPathSeparator(m_folder[m_folder.GetLength() - 1]))
        m_folder += '/';
}

CString CTemplateList::GetTemplateFolder() const
{
    if (!m_folder.IsEmpty())
        return m_folder;
    return GetSettingsFolder() + "Template/";
}

CString CTemplateList::MakeTemplatePath(const char* fileName) const
{
    return GetTemplateFolder() + (fileName ? fileName : "");
}

// --- Tables from templates ----------------------------------------------------------------

BOOL CTemplateList::ReadTemplateFile(const char* path, CDataTable& table)
{
    // The kind comes from the extension alone; the file's contents are not looked at before a
    // reader is chosen.
    switch (RegistrableKind(path)) {
    case kKindFieldDefine:
        return ReadFieldDefineTemplate(path, table);
    case kKindText:
        return ReadTextTemplate(path, table);
    case kKindAtr:
        return BuildFromAtr(path, table);
    default:
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }
}

CDataTable* CTemplateList::CreateTableFromTemplate(CDialogModel* /*owner*/, const char* path)
{
    m_error = 0;
    if (!path) {
        m_error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    // A missing file reports the system's last error, or ERROR_FILE_NOT_FOUND when that is 0.
    if (!CheckFileExists(path)) {
        m_error = GetLastError();
        if (m_error == 0)
            m_error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    CDataTable* table = FillNewTable(m_error, ERROR_FILE_INVALID, [&](CDataTable& t) { return ReadTemplateFile(path, t); });
    if (!table)
        return nullptr;
    // Each table made here gets fresh ids for itself and every column, replacing any ids given
    // while reading.
    AssignNewIds(*table);
    // m_error is cleared on success, whatever the reader left there.
    m_error = 0;
    return table;
}

CDataTable* CTemplateList::NewTableFromTemplate(CDialogModel* owner, BOOL ask)
{
    CString path;
    if (!ChooseTemplate(owner, &path, ask))
        return nullptr;
    return CreateTableFromTemplate(owner, path);
}

BOOL CTemplateList::ChooseTemplate(CDialogModel* owner, CString* path, BOOL ask)
{
    m_error = 0;
    int defaultIndex = ValidDefaultIndex();
    // Without ask, a valid default is used directly and no dialog is shown.
    if (!ask && defaultIndex != kNoDefault) {
        if (path)
            *path = GetPath(defaultIndex);
        return TRUE;
    }
    // The dialog opens on the default when there is one, else on row 0.
    int selected = defaultIndex == kNoDefault ? 0 : defaultIndex;
    const int result = RunSelectDialog(owner, kSelectMode, &defaultIndex, &selected);
    if (result == -1) {
        m_error = ERROR_GEN_FAILURE;
        return FALSE;
    }
    // OK on an empty list is no choice either.
    if (result != IDOK || selected < 0 || selected >= m_count) {
        m_error = ERROR_CANCELLED;
        return FALSE;
    }
    if (path)
        *path = GetPath(selected);
    // The dialog may change the default, and that change is kept only when a template was actually
    // chosen.
    SetDefaultIndex(defaultIndex);
    return TRUE;
}

void CTemplateList::ChooseDefaultTemplate(CDialogModel* parent)
{
    m_error = 0;
    int defaultIndex = ValidDefaultIndex();
    int selected = defaultIndex == kNoDefault ? 0 : defaultIndex;
    // A result of -1 means the dialog could not run; any other result but IDOK counts as cancelled
    // and keeps the old default.
    const int result = RunSelectDialog(parent, kStandardMode, &defaultIndex, &selected);
    if (result == -1)
        m_error = ERROR_GEN_FAILURE;
    else if (result == IDOK)
        SetDefaultIndex(defaultIndex);
    else
        m_error = ERROR_CANCELLED;
}

int CTemplateList::RunSelectDialog(CDialogModel* owner, int mode, int* defaultIndex, int* selectedIndex)
{
    CTemplateSelectDlg dialog(owner);
    dialog.m_list = this;
    dialog.m_mode = mode;
    dialog.m_defaultIndex = *defaultIndex;
    dialog.m_selectedIndex = *selectedIndex;
    const int result = dialog.DoModal();
    // The caller's indices change only on IDOK, so a cancelled dialog leaves them as they were
    // passed in.
    if (result == IDOK) {
        *defaultIndex = dialog.m_defaultIndex;
        *selectedIndex = dialog.m_selectedIndex;
    }
    return result;
}

void CTemplateList::AskTextTemplateOptions(int* showNames)
{
    CReadOptionDlg dialog;
    // The depth choice is disabled, so only the name choice is read back; both start at their
    // first option.
    dialog.m_enableDepth = FALSE;
    dialog.m_depthChoice = 0;
    dialog.m_nameChoice = 0;
    // A dialog that cannot be shown leaves the first choices: display names.
    dialog.DoModal();
    *showNames = dialog.UsesDisplayNames() ? 1 : 0;
}

CDataTable* CTemplateList::LoadTemplate(CDataSetEntry& entry)
{
    const char* path = entry.info.GetPath();
    const int kind = RegistrableKind(path);
    // The editor cannot keep a .tpl template; it is not even read (that would ask for
    // read options).
    if (kind != kKindFieldDefine && kind != kKindAtr) {
        // Text templates get ERROR_NOT_SUPPORTED so callers can tell them from unusable files,
        // which get ERROR_FILE_INVALID.
        m_error = kind == kKindText ? DWORD(ERROR_NOT_SUPPORTED) : DWORD(ERROR_FILE_INVALID);
        return nullptr;
    }
    m_error = 0;
    CDataTable* table = FillNewTable(m_error, ERROR_FILE_INVALID, [&](CDataTable& t) { return ReadTemplateFile(path, t); });
    if (!table)
        return nullptr;
    // The kind is recorded only after a successful read; unlike CreateTableFromTemplate, no new
    // ids are assigned.
    entry.info.SetKind(kind);
    return table;
}

CDataTable* CTemplateList::LoadTemplateAt(int index)
{
    CDataSetEntry* entry = GetEntry(index);
    if (!entry) {
        m_error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    return LoadTemplate(*entry);
}

CDataTable* CTemplateList::CreateTableLike(const CDataTable& source)
{
    m_error = 0;
    // Only column definitions are copied, never records; any failed copy, including a column kind
    // AddColumnLike rejects, is reported as ERROR_NOT_ENOUGH_MEMORY.
    CDataTable* table = FillNewTable(m_error, ERROR_NOT_ENOUGH_MEMORY, [&](CDataTable& t) {
        BOOL ok = t.SetColumnCapacity(source.GetColumnCount());
        for (int i = 0; ok && i < source.GetColumnCount(); ++i)
            ok = AddColumnLike(t, source, i) >= 0;
        return ok;
    });
    if (table)
        AssignNewIds(*table);
    return table;
}

CDataTable* CTemplateList::CreateHorvTable()
{
    m_error = 0;
    // One column is added for each column of the Japanese-language attribute layout; unlike
    // CreateTableLike, no ids are assigned here.
    return FillNewTable(m_error, ERROR_NOT_ENOUGH_MEMORY, [&](CDataTable& t) {
        CHorvAtrFile atr;
        atr.SetLanguage(CHorvAtrFile::kLanguageJapanese);
        BOOL ok = t.SetColumnCapacity(atr.GetColumnCount());
        for (int i = 0; ok && i < atr.GetColumnCount(); ++i)
            ok = AddHorvColumn(t, atr, i) >= 0;
        return ok;
    });
}

void CTemplateList::AssignNewIds(CDataTable& table)
{
    IShellServices& shell = GetShellServices();
    // Every column gets the table's id along with a new id of its own.
    const DWORD tableId = shell.NewUniqueId();
    table.SetId(tableId);
    for (int i = 0; i < table.GetColumnCount(); ++i)
        table.GetColumn(i)->SetIds(tableId, shell.NewUniqueId());
}

BOOL CTemplateList::SaveTemplateFile(int index, CDataTable* table)
{
    CDataSetEntry* entry = GetEntry(index);
    if (!entry || !table) {
        m_error = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    // m_error is set first, so every failure below leaves ERROR_WRITE_FAULT.
    m_error = ERROR_WRITE_FAULT;
    // The memo and all records are dropped from the caller's table before writing, so the written
    // file carries neither, and the table stays without them afterwards.
    table->SetMemo(nullptr);
    table->RemoveAllRecords();
    const CString path(entry->info.GetPath());
    CSafeFileWriter writer;
    if (path.IsEmpty() || IsReadOnlyFile(path) || !writer.Open(path)) {
        m_error = ERROR_WRITE_FAULT;
        return FALSE;
    }
    bool ok = false;
    try {
        ok = CFieldDefineBlock().Write(writer.File(), *table, nullptr);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // If the block write or the commit fails, the writer is abandoned and ERROR_WRITE_FAULT is
    // reported.
    if (!ok || !writer.Commit()) {
        writer.Abandon();
        m_error = ERROR_WRITE_FAULT;
        return FALSE;
    }
    entry->info.SetFromFile(path);
    // Whatever the path's extension, the file now holds a field-define block, so the entry is
    // marked with that kind.
    entry->info.SetKind(kKindFieldDefine);
    m_error = 0;
    return TRUE;
}

// --- Titles -------------------------------------------------------------------------------

void CTemplateList::FillTitle(CDataSetEntry& entry)
{
    const int kind = RegistrableKind(entry.info.GetPath());
    entry.info.SetKind(kind);
    switch (kind) {
    case kKindFieldDefine:
        // A field-define template is read for its stored title; a failed read or an empty title
        // falls back to the file name, as text and attribute templates always do.
        TitleFromTemplate(entry);
        break;
    case kKindText:
    case kKindAtr:
        TitleFromFileName(entry);
        break;
    default:
        SetTitleText(entry, kInvalidTemplateTitle);
        break;
    }
}

void CTemplateList::TitleFromTemplate(CDataSetEntry& entry)
{
    CDataTable* table = LoadTemplate(entry);
    if (table && table->GetTitle() && *table->GetTitle())
        SetTitleText(entry, table->GetTitle());
    else
        TitleFromFileName(entry);
    // The loaded table is needed only for its title and is deleted here; deleting nullptr after a
    // failed load does nothing.
    delete table;
}

void CTemplateList::TitleFromFileName(CDataSetEntry& entry)
{
    SetTitleText(entry, GetPathFileName(entry.info.GetPath()));
}

// --- Persistence --------------------------------------------------------------------------

BOOL CTemplateList::LoadProfile(CIniFile& settings)
{
    RemoveAll();
    m_error = 0;
    const int version = settings.GetInt(kSection, "Version", 0);
    int count = settings.GetInt(kSection, "Count", 0);
    // A missing version or a count of zero or less rebuilds the list from the template folder
    // instead.
    if (version == 0 || count <= 0) {
        ScanTemplateFolder();
        return TRUE;
    }
    // For example, a damaged Count of 100000 reads only the first 4096 keys.
    count = std::min(count, kMaxProfileEntries);
    if (!SetCapacity(count)) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return TRUE;
    }
    // The stored default names a stored entry; it stays with that entry's file.
    const int storedDefault = settings.GetInt(kSection, "Default", kNoDefault);
    int defaultIndex = kNoDefault;
    char text[kMaxProfileText + 1];
    for (int n = 0; n < count; ++n) {
        ReadProfileText(settings, "File", n, text);
        CDataSetEntry entry;
        // An entry whose file cannot be described is skipped, so later entries move up; the stored
        // default is therefore matched by stored position n, not by list index.
        if (!entry.info.SetFromFile(text))
            continue;
        entry.info.SetKind(RegistrableKind(text));
        const int index = Add(entry);
        if (index < 0)
            continue;
        char title[kMaxProfileText + 1];
        ReadProfileText(settings, "Title", n, title);
        // A stored title wins; an empty one falls back to the file name.
        if (title[0])
            SetTitle(index, title);
        else
            TitleFromFileName(*m_entries[index]);
        if (n == storedDefault)
            defaultIndex = index;
    }
    // If no stored file was usable, the folder is scanned instead, which also clears the default.
    if (m_count == 0) {
        ScanTemplateFolder();
        return TRUE;
    }
    m_defaultIndex = defaultIndex;
    // Folder files not already listed are appended after the stored entries; scanning never adds
    // text templates.
    AddNewFolderFiles(kKindFieldDefine);
    AddNewFolderFiles(kKindAtr);
    return TRUE;
}

BOOL CTemplateList::SaveProfile(CIniFile& settings)
{
    // Entries without a path are not written, so the stored default is the position of
    // the default entry among those written.
    int written = 0;
    int storedDefault = kNoDefault;
    // For example, entries 0 (no path), 1 and 2 with the default at 2 write two entries and store
    // Default 1.
    for (int i = 0; i < m_count; ++i) {
        if (!m_entries[i]->info.HasPath())
            continue;
        if (i == m_defaultIndex)
            storedDefault = written;
        ++written;
    }
    // The list goes to the file in one save: a failure keeps the list saved before.
    settings.BeginUpdate();
    // Every write is attempted even after one fails; ok records whether all of them succeeded.
    BOOL ok = settings.WriteInt(kSection, "Version", 1);
    ok = settings.WriteInt(kSection, "Default", storedDefault) && ok;
    ok = settings.WriteInt(kSection, "Count", written) && ok;
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        const CDataSetEntry& entry = *m_entries[i];
        if (!entry.info.HasPath())
            continue;
        ok = settings.WriteString(kSection, ProfileKey("File", n), entry.info.GetPath()) && ok;
        ok = settings.WriteString(kSection, ProfileKey("Title", n), entry.info.GetAuxName()) && ok;
        ++n;
    }
    // FALSE if the flush or any write failed.
    return settings.Flush() && ok;
}

void CTemplateList::MoveProfileFolder(CIniFile& settings, const char* from, const char* to)
{
    const CString oldFolder = from ? from : "";
    // An empty old folder or a null new one leaves the settings untouched.
    if (oldFolder.IsEmpty() || !to)
        return;
    const int count = std::min(settings.GetInt(kSection, "Count", 0), kMaxProfileEntries);
    char text[kMaxProfileText + 1];
    for (int n = 0; n < count; ++n) {
        ReadProfileText(settings, "File", n, text);
        const CString path(text);
        // Only stored paths that begin with the old folder and name something inside it are
        // candidates.
        if (path.GetLength() <= oldFolder.GetLength() || path.Left(oldFolder.GetLength()) != oldFolder)
            continue;
        const CString moved = JoinPath(to, path.Mid(oldFolder.GetLength()));
        // A path is rewritten only when the file exists at the new place; the others keep their
        // old path, and titles are not touched.
        if (DoesFileExist(moved))
            settings.WriteString(kSection, ProfileKey("File", n), moved);
    }
}

void CTemplateList::ScanTemplateFolder()
{
    AddFolderFiles(kKindFieldDefine);
    AddFolderFiles(kKindAtr);
    // A list built by scanning starts with no default.
    m_defaultIndex = kNoDefault;
}

void CTemplateList::AddFolderFiles(int kind)
{
    // Passing 0 checks no existing entries for duplicates.
    AddFiles(kind, 0);
}

void CTemplateList::AddNewFolderFiles(int kind)
{
    // Only entries present before this call are checked, so files found by this scan are not
    // compared with each other.
    AddFiles(kind, m_count);
}

void CTemplateList::AddFiles(int kind, int presentBefore)
{
    char ext[8] = {};
    // A kind without an extension adds nothing.
    if (!GetTemplateKindExt(ext, kind))
        return;
    const CString folder = GetTemplateFolder();
    if (!DoesFileExist(folder))
        return;
    CFileFinder finder;
    if (!finder.FindFirst(folder + "*." + ext))
        return;
    do {
        if (finder.IsDirectory())
            continue;
        const CString path = finder.GetFilePath();
        bool known = false;
        for (int i = 0; i < presentBefore && i < m_count && !known; ++i)
            known = CompareNoCaseCp932(m_entries[i]->info.GetPath(), path) == 0;
        if (known)
            continue;
        CDataSetEntry entry;
        if (!entry.info.SetFromFile(path))
            continue;
        // FillTitle also sets the entry's kind, reading field-define files for their titles; a
        // failed Add is ignored.
        FillTitle(entry);
        Add(entry);
    } while (finder.FindNext());
}

// --- Template forms -------------------------------------------------------------------------

CDataTable* CTemplateList::ReadTable(CTextFileReader& reader, int form, int* recordCount)
{
    m_error = 0;
    if (recordCount)
        *recordCount = 0;
    // Forms 1 and 2 read a field-define block and may report a record count; forms 3 and 4 read a
    // template block with the reader's read options; any other form fails with ERROR_FILE_INVALID.
    return FillNewTable(m_error, ERROR_FILE_INVALID, [&](CDataTable& table) {
        switch (form) {
        case 1:
        case 2: {
            CFieldDefineBlock block;
            const BOOL ok = block.Read(table, reader, recordCount);
            m_error = block.GetError();
            return ok;
        }
        case 3:
        case 4: {
            int first = 1;
            int second = 1;
            // Both options start at 1, which the template block reads as recorded depth and
            // display names when the reader sets nothing.
            reader.GetReadOptions(&first, &second);
            table.SetReadOptions(first, second);
            CTemplateBlock block;
            const BOOL ok = block.Read(table, reader);
            m_error = block.GetError();
            if (ok)
                AssignNewIds(table);
            return ok;
        }
        default:
            m_error = ERROR_FILE_INVALID;
            return BOOL(FALSE);
        }
    });
}

// --- Template readers ----------------------------------------------------------------------

BOOL CTemplateList::ReadTextTemplate(const char* path, CDataTable& table)
{
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_OPEN_FAILED);
    if (!reader)
        return FALSE;
    int showNames = 1;
    AskTextTemplateOptions(&showNames);
    // The depth option is fixed at 1 (recorded depth); the name option is 1 only when display
    // names were chosen.
    table.SetReadOptions(1, showNames == 1 ? 1 : 0);
    CTemplateBlock block;
    const BOOL ok = block.Read(table, *reader);
    m_error = block.GetError();
    // The reader is freed before the result is checked, on success and on failure alike.
    delete reader;
    if (!ok)
        return FALSE;
    ArrangeHorvColumns(table);
    AssignNewIds(table);
    return TRUE;
}

BOOL CTemplateList::ReadFieldDefineTemplate(const char* path, CDataTable& table)
{
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_OPEN_FAILED);
    if (!reader)
        return FALSE;
    CFieldDefineBlock block;
    const BOOL ok = block.Read(table, *reader, nullptr);
    m_error = block.GetError();
    delete reader;
    return ok;
}

BOOL CTemplateList::BuildFromAtr(const char* path, CDataTable& table)
{
    return BuildTableFromAtr(path, table, m_error);
}

int CTemplateList::AddColumnLike(CDataTable& table, const CDataTable& source, int sourceIndex)
{
    const CDataColumn* from = source.GetColumn(sourceIndex);
    if (!from)
        return -1;
    const char* name = from->GetName();
    const int code = from->GetCode();
    switch (from->GetKind()) {
    case kColumnReal:
        // The static_cast relies on GetKind matching the column's class; formats are copied only
        // for real and positive columns.
        return table.AddColumn(CRealColumn(name, code, static_cast<const CRealColumn*>(from)->GetFormat()));
    case kColumnOrient:
        return table.AddColumn(COrientColumn(name, code));
    case kColumnPositive:
        return table.AddColumn(CPositiveColumn(name, code, static_cast<const CPositiveColumn*>(from)->GetFormat()));
    case kColumnCategory: {
        const auto* categories = static_cast<const CCategoryColumn*>(from);
        CCategoryColumn column(name, code);
        const int count = categories->GetCategoryCount();
        // Every category is copied, including the one at index 0, with its attribute and number,
        // so the new column matches the source code for code.
        if (!column.SetCategoryCapacity(count))
            return -1;
        for (int i = 0; i < count; ++i) {
            if (column.AddCategoryEx(categories->GetCategoryName(i), categories->GetCategoryAuxAttr(i),
                                     categories->GetCategoryNumber(i)) < 0)
                return -1;
        }
        return table.AddColumn(column);
    }
    case kColumnText:
        return table.AddColumn(CTextColumn(name, code));
    default:
        // An unknown kind adds nothing and returns -1, which makes CreateTableLike fail.
        return -1;
    }
}
