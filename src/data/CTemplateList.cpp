#include "data/CTemplateList.h"

#include "data/CCategoryCellIO.h"
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CHorvAtrFile.h"
#include "data/CIniFile.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CReadOptionDlg.h"
#include "data/CRealColumn.h"
#include "data/CTextCellIO.h"
#include "data/CTextColumn.h"
#include "data/CTemplateSelectDlg.h"
#include "data/CTextFileReader.h"
#include "common/FileKinds.h"
#include "common/Helpers.h"
#include "data/ShellServices.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/cp932.h"
#include "platform/errors.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <new>

namespace {

// Lines a column entry takes at the least: [B_FIELD], TYPE, CODE, WIDTH, TITLE, the name,
// one line of the kind and [E_FIELD].
constexpr int kMinColumnLines = 8;

int ClampToInt(long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

// The lines of a field-definition block, read by position. Every accessor fails (and
// keeps failing) once a line or a token is missing.
class BlockReader {
public:
    explicit BlockReader(CTextFileReader& reader) : m_reader(reader) {}

    bool ok() const { return m_ok; }
    void Fail() { m_ok = false; }

    // The next line (valid until the next call), or nullptr.
    const char* Line()
    {
        if (!m_ok)
            return nullptr;
        const char* line = m_reader.NextLine();
        if (!line)
            m_ok = false;
        return line;
    }
    void Skip() { Line(); }
    // Token n of the current line as a decimal number.
    long Number(int n)
    {
        if (!m_ok)
            return 0;
        const char* token = m_reader.GetToken(n);
        if (!token) {
            m_ok = false;
            return 0;
        }
        return SafeAtol(token);
    }
    // Lines after the current one.
    int LinesLeft() const { return m_reader.GetLineCount() - m_reader.GetCurrentLineIndex() - 1; }

private:
    CTextFileReader& m_reader;
    bool m_ok = true;
};

int WriteKindLines(CFile& file, const CDataColumn& column)
{
    switch (column.GetKind()) {
    case 1:
        return CNumberFormat().WriteFormat(file, &column, FALSE);
    case 2:
        return COrientCellIO().WriteDefinition(file, &column, FALSE);
    case 3:
        return CNumberFormat().WritePositiveFormat(file, &column, FALSE);
    case 4:
        return CCategoryCellIO().WriteDefinition(file, &column, FALSE);
    case 5:
        return CTextCellIO().WriteDefinition(file, &column, FALSE);
    default:
        return WriteTextLine(file, "", FALSE);
    }
}

// What a column entry says, before the column is made.
struct ColumnEntry {
    int kind = 0;
    int code = 0;
    DWORD id = 0;
    int width = 0;
    CString name;
    NumberFormatPair format{-1, -1};
};

template <class Column>
void ConfigureCommon(Column& column, const ColumnEntry& entry, DWORD tableId)
{
    column.SetName(entry.name);
    column.SetWidth(entry.width);
    column.SetCode(entry.code);
    column.SetIds(tableId, entry.id);
}

template <class Column>
int AddNumberColumn(CDataTable& table, const ColumnEntry& entry, DWORD tableId)
{
    Column column;
    ConfigureCommon(column, entry, tableId);
    if (entry.format.IsValid())
        column.SetFormat(entry.format);
    return table.AddColumn(column);
}

// Reads one column entry and adds its column; false when the block is malformed or the
// column cannot be added.
bool ReadColumnEntry(BlockReader& in, CDataTable& table, DWORD tableId)
{
    ColumnEntry entry;
    in.Skip(); // [B_FIELD]
    in.Line();
    entry.kind = ClampToInt(in.Number(1));
    entry.code = ClampToInt(in.Number(2));
    in.Line();
    entry.id = DWORD(in.Number(1));
    in.Line();
    entry.width = ClampToInt(in.Number(1));
    in.Skip(); // TITLE
    if (const char* name = in.Line())
        entry.name = name;
    if (!in.ok() || entry.kind < 1 || entry.kind > 5)
        return false;

    int added = -1;
    switch (entry.kind) {
    case 1:
    case 3:
        in.Line();
        entry.format.decimals = ClampToInt(in.Number(1));
        entry.format.unit = ClampToInt(in.Number(2));
        if (!in.ok())
            return false;
        added = entry.kind == 1 ? AddNumberColumn<CRealColumn>(table, entry, tableId)
                                : AddNumberColumn<CPositiveColumn>(table, entry, tableId);
        break;
    case 2: {
        in.Skip();
        if (!in.ok())
            return false;
        COrientColumn column;
        column.SetName(entry.name);
        column.SetWidth(entry.width);
        column.SetNotation(entry.code);
        column.SetIds(tableId, entry.id);
        added = table.AddColumn(column);
        break;
    }
    case 4: {
        in.Line();
        const long count = in.Number(1);
        // Two lines per category must still be in the file.
        if (!in.ok() || count < 0 || count > in.LinesLeft() / 2)
            return false;
        CCategoryColumn column;
        ConfigureCommon(column, entry, tableId);
        if (!column.SetCategoryCapacity(int(count)))
            return false;
        for (long i = 0; i < count; ++i) {
            const char* line = in.Line();
            if (!line)
                return false;
            const CString name(line);
            in.Line();
            const int attribute = ClampToInt(in.Number(0));
            const int number = ClampToInt(in.Number(1));
            if (!in.ok() || column.AddCategoryEx(name, attribute, number) < 0)
                return false;
        }
        added = table.AddColumn(column);
        break;
    }
    case 5: {
        in.Skip();
        if (!in.ok())
            return false;
        CTextColumn column;
        ConfigureCommon(column, entry, tableId);
        added = table.AddColumn(column);
        break;
    }
    }
    if (added < 0)
        return false;
    // The table's copy of the column starts without an id; the file's ids stay.
    table.GetColumn(added)->SetIds(tableId, entry.id);
    GetShellServices().NoteUsedId(entry.id);
    in.Skip(); // [E_FIELD]
    return in.ok();
}

} // namespace

namespace {

constexpr const char* kSection = "DatTemplate";
// A damaged "Count" must not keep the program reading keys for ever.
constexpr int kMaxProfileEntries = 4096;
constexpr const char* kInvalidTemplateTitle = "無効なﾃﾝﾌﾟﾚｰﾄ";

// The kinds a registered template can have; anything else is unusable.
int RegistrableKind(const char* path)
{
    const int kind = TemplateKindFromExt(path);
    return (kind == CTemplateList::kKindFieldDefine || kind == CTemplateList::kKindText ||
            kind == CTemplateList::kKindAtr)
               ? kind
               : CTemplateList::kKindUnusable;
}

// Windows keeps a read-only file from being replaced; here a file without any write
// permission bit stands for it.
bool IsReadOnlyFile(const char* path)
{
    struct stat st;
    if (::stat(ToNativePath(path).c_str(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// A new table filled by fill(table). nullptr when it fails, with error: 8 when memory runs
// out, else what fill left there (failure when that is 0).
template <class Fill>
CDataTable* FillNewTable(DWORD& error, DWORD failure, Fill fill)
{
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
    key.Format("%s%d", name, n);
    return key;
}

// The text stored under "<name><n>"; "" when there is none.
void ReadProfileText(CIniFile& settings, const char* name, int n, char (&text)[CTemplateList::kMaxProfileText + 1])
{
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
    m_defaultIndex = (index >= 0 && index < m_count) ? index : kNoDefault;
}

int CTemplateList::ValidDefaultIndex() const
{
    return (m_defaultIndex >= 0 && m_defaultIndex < m_count) ? m_defaultIndex : kNoDefault;
}

BOOL CTemplateList::GrowTo(int capacity)
{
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
    copy->table = nullptr;
    m_entries[m_count] = copy;
    return m_count++;
}

void CTemplateList::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    delete m_entries[index];
    for (int i = index; i < m_count - 1; ++i)
        m_entries[i] = m_entries[i + 1];
    --m_count;
    m_entries[m_count] = nullptr;
    // The standard template is a file, not a row number.
    if (m_defaultIndex != kNoDefault) {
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
    entry.info.SetAuxName(text ? text : "");
}

BOOL CTemplateList::SetTitle(int index, const char* text)
{
    CDataSetEntry* entry = GetEntry(index);
    if (!entry)
        return FALSE;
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
    return entry ? *entry : m_emptyEntry;
}

const char* CTemplateList::GetPath(int index) const
{
    const CDataSetEntry* entry = GetEntry(index);
    return entry ? entry->info.GetPath() : "";
}

int CTemplateList::FindPath(const char* path) const
{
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
    if (!CheckFileExists(path)) {
        m_error = GetLastError();
        if (m_error == 0)
            m_error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    CDataTable* table = FillNewTable(m_error, ERROR_FILE_INVALID, [&](CDataTable& t) { return ReadTemplateFile(path, t); });
    if (!table)
        return nullptr;
    AssignNewIds(*table);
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
    if (!ask && defaultIndex != kNoDefault) {
        if (path)
            *path = GetPath(defaultIndex);
        return TRUE;
    }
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
    SetDefaultIndex(defaultIndex);
    return TRUE;
}

void CTemplateList::ChooseDefaultTemplate(CDialogModel* parent)
{
    m_error = 0;
    int defaultIndex = ValidDefaultIndex();
    int selected = defaultIndex == kNoDefault ? 0 : defaultIndex;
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
    if (result == IDOK) {
        *defaultIndex = dialog.m_defaultIndex;
        *selectedIndex = dialog.m_selectedIndex;
    }
    return result;
}

void CTemplateList::AskTextTemplateOptions(int* showNames)
{
    CReadOptionDlg dialog;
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
        m_error = kind == kKindText ? DWORD(ERROR_NOT_SUPPORTED) : DWORD(ERROR_FILE_INVALID);
        return nullptr;
    }
    m_error = 0;
    CDataTable* table = FillNewTable(m_error, ERROR_FILE_INVALID, [&](CDataTable& t) { return ReadTemplateFile(path, t); });
    if (!table)
        return nullptr;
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
    m_error = ERROR_WRITE_FAULT;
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
        ok = WriteFieldDefine(writer.File(), *table, nullptr);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok || !writer.Commit()) {
        writer.Abandon();
        m_error = ERROR_WRITE_FAULT;
        return FALSE;
    }
    entry->info.SetFromFile(path);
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
    if (version == 0 || count <= 0) {
        ScanTemplateFolder();
        return TRUE;
    }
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
        if (!entry.info.SetFromFile(text))
            continue;
        entry.info.SetKind(RegistrableKind(text));
        const int index = Add(entry);
        if (index < 0)
            continue;
        char title[kMaxProfileText + 1];
        ReadProfileText(settings, "Title", n, title);
        if (title[0])
            SetTitle(index, title);
        else
            TitleFromFileName(*m_entries[index]);
        if (n == storedDefault)
            defaultIndex = index;
    }
    if (m_count == 0) {
        ScanTemplateFolder();
        return TRUE;
    }
    m_defaultIndex = defaultIndex;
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
    for (int i = 0; i < m_count; ++i) {
        if (!m_entries[i]->info.HasPath())
            continue;
        if (i == m_defaultIndex)
            storedDefault = written;
        ++written;
    }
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
    settings.Flush();
    return ok;
}

void CTemplateList::ScanTemplateFolder()
{
    AddFolderFiles(kKindFieldDefine);
    AddFolderFiles(kKindAtr);
    m_defaultIndex = kNoDefault;
}

void CTemplateList::AddFolderFiles(int kind)
{
    AddFiles(kind, 0);
}

void CTemplateList::AddNewFolderFiles(int kind)
{
    AddFiles(kind, m_count);
}

void CTemplateList::AddFiles(int kind, int presentBefore)
{
    char ext[8] = {};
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
        FillTitle(entry);
        Add(entry);
    } while (finder.FindNext());
}

// --- Field-definition block ---------------------------------------------------------------

BOOL CTemplateList::WriteFieldDefine(CFile& file, const CDataTable& table, DWORD* error)
{
    m_error = ERROR_WRITE_FAULT;
    const int64_t start = file.GetPosition();
    int64_t sum = 0;
    CString text;
    auto line = [&](const char* t) { sum += WriteTextLine(file, t, FALSE); };
    try {
        line("[BEGIN_FIELD_DEFINE]");
        text.Format("%s,%d", "VER", 100);
        line(text);
        text.Format("%s,%u", "FIELD_CODE", unsigned(table.GetId()));
        line(text);
        const int count = table.GetColumnCount();
        text.Format("%s,%d", "FIELD_COUNT", count);
        line(text);
        for (int i = 0; i < count; ++i) {
            const CDataColumn* column = table.GetColumn(i);
            line("[B_FIELD]");
            text.Format("%s,%d,%d", "TYPE", column->GetKind(), column->GetCode());
            line(text);
            text.Format("%s,%u", "CODE", unsigned(column->GetColumnId()));
            line(text);
            text.Format("%s,%d", "WIDTH", column->GetWidth());
            line(text);
            line("TITLE");
            line(column->GetName());
            sum += WriteKindLines(file, *column);
            line("[E_FIELD]");
        }
        line("[B_TITLE]");
        line(table.GetTitle());
        line("[E_TITLE]");
        line("[B_MEMO]");
        line(table.GetMemo());
        line("[E_MEMO]");
        text.Format("%s,%d", "LINE_COUNT", table.GetRecordCount());
        line(text);
        line("[END_FIELD_DEFINE]");
    } catch (const std::bad_alloc&) {
        sum = -1;
    }
    const int64_t end = file.GetPosition();
    if (start >= 0 && end >= 0 && sum > 0 && end - start == sum)
        m_error = 0;
    if (error)
        *error = m_error;
    return m_error == 0 ? TRUE : FALSE;
}

BOOL CTemplateList::ReadFieldDefine(CDataTable& table, CTextFileReader& reader, int* recordCount)
{
    if (recordCount)
        *recordCount = 0;
    const int begin = reader.FindLine("[BEGIN_FIELD_DEFINE]");
    const int end = reader.FindLine("[END_FIELD_DEFINE]");
    if (begin < 0 || end < 0)
        return TRUE;

    bool ok = false;
    bool outOfMemory = false;
    try {
        BlockReader in(reader);
        reader.SeekLine(begin);
        in.Skip(); // [BEGIN_FIELD_DEFINE]
        in.Line();
        in.Number(1); // version: must be there, its value is not checked
        in.Line();
        const DWORD tableId = DWORD(in.Number(1));
        in.Line();
        const long count = in.Number(1);
        if (in.ok() && (count < 0 || count > in.LinesLeft() / kMinColumnLines))
            in.Fail();
        if (in.ok()) {
            table.SetId(tableId);
            // New ids handed out later must never repeat this one.
            GetShellServices().NoteUsedId(tableId);
            if (!table.SetColumnCapacity(int(count)))
                in.Fail();
        }
        for (long i = 0; in.ok() && i < count; ++i)
            if (!ReadColumnEntry(in, table, tableId))
                in.Fail();

        in.Skip(); // [B_TITLE]
        if (const char* title = in.Line())
            table.SetTitle(title);
        in.Skip(); // [E_TITLE]
        in.Skip(); // [B_MEMO]
        CString memo;
        if (const char* first = in.Line())
            memo = first;
        while (in.ok()) {
            const char* line = in.Line();
            if (!line)
                break;
            CString text(line);
            // Only the marker line itself ends the memo, so that a memo line that
            // merely mentions the marker stays part of the memo.
            if (CString(text).Trim() == "[E_MEMO]")
                break;
            memo += "\r\n";
            memo += text;
        }
        if (in.ok() && !table.SetMemo(memo))
            in.Fail();
        in.Line();
        const long records = in.Number(1);
        if (in.ok() && recordCount)
            *recordCount = records < 0 ? 0 : ClampToInt(records);
        ok = in.ok();
    } catch (const std::bad_alloc&) {
        ok = false;
        outOfMemory = true;
    }
    if (!ok) {
        m_error = outOfMemory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_FILE_INVALID;
        if (recordCount)
            *recordCount = 0;
        return FALSE;
    }
    return TRUE;
}

CDataTable* CTemplateList::ReadTable(CTextFileReader& reader, int form, int* recordCount)
{
    m_error = 0;
    if (recordCount)
        *recordCount = 0;
    return FillNewTable(m_error, ERROR_FILE_INVALID, [&](CDataTable& table) {
        switch (form) {
        case 1:
        case 2:
            return ReadFieldDefine(table, reader, recordCount);
        case 3:
        case 4: {
            int first = 1;
            int second = 1;
            reader.GetReadOptions(&first, &second);
            table.SetReadOptions(first, second);
            const BOOL ok = ReadTemplateText(table, reader);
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

// --- Template readers and column builders -------------------------------------------------

namespace {

constexpr NumberFormatPair kDepthFormat{.unit = 3, .decimals = 3};
constexpr NumberFormatPair kApertureFormat{.unit = 1, .decimals = 2};

// Reads the "@BEGIN_TEMPLATE@" block line by line; every read fails once the end of the
// file or the block's end line is reached, so nothing is taken from outside the block.
class TemplateBlock {
public:
    TemplateBlock(CTextFileReader& reader, CDataTable& table) : m_reader(reader), m_table(table)
    {
        table.GetReadOptions(&m_recordedDepth, &m_displayNames);
    }

    bool Read()
    {
        m_begin = m_reader.FindLineTrimmed("@BEGIN_TEMPLATE@");
        m_end = m_reader.FindLineTrimmed("@END_TEMPLATE@");
        if (m_begin < 0 || m_end < 0 || m_end < m_begin)
            return false;
        return ReadHeader() && ReadColumns() && CTemplateList::CheckColumns(m_table);
    }

private:
    // The next line inside the block; false at its end.
    bool Next()
    {
        if (!m_reader.NextLine())
            return false;
        return m_reader.GetCurrentLineIndex() < m_end;
    }
    void SeekAfter(int line)
    {
        m_reader.SeekLine(line);
        m_reader.NextLine();
    }
    CString Token(int n)
    {
        CString text(m_reader.GetToken(n));
        text.Trim();
        return text;
    }
    bool LineIs(const char* marker) { return m_reader.GetTokenCount() > 0 && Token(0) == marker; }
    bool IsKeyLine() const { return m_reader.GetTokenCount() >= 2; }

    bool ReadHeader()
    {
        SeekAfter(m_begin);
        do {
            if (!Next())
                return false;
        } while (!LineIs("[HEADER]"));
        long version = 0;
        long columns = 0;
        for (;;) {
            if (!Next())
                return false;
            if (LineIs("End"))
                break;
            if (!IsKeyLine())
                continue;
            const CString key = Token(0);
            if (key == "Version")
                version = SafeAtol(m_reader.GetToken(1));
            else if (key == "Column")
                columns = SafeAtol(m_reader.GetToken(1));
        }
        return version != 0 && columns != 0;
    }

    bool ReadColumns()
    {
        SeekAfter(m_begin);
        for (;;) {
            if (!m_reader.NextLine())
                return false;
            if (m_reader.GetCurrentLineIndex() >= m_end)
                return true;
            if (LineIs("[COLUMN]") && !ReadColumn())
                return false;
        }
    }

    // One entry from its "[COLUMN]" line (the current line) to its "End" line, which is
    // the current line afterwards.
    bool ReadColumn()
    {
        const int start = m_reader.GetCurrentLineIndex();
        CString name;
        CString tag;
        long type = 0;
        int keys = 0;
        int items = 0;
        for (;;) {
            if (!Next())
                return false;
            if (LineIs("End"))
                break;
            if (LineIs("Item"))
                ++items;
            if (!IsKeyLine())
                continue;
            const CString key = Token(0);
            if (key == "Name") {
                name = Token(1);
                ++keys;
            } else if (key == "Tag") {
                tag = Token(1);
                ++keys;
            } else if (key == "Type") {
                type = SafeAtol(m_reader.GetToken(1));
                ++keys;
            }
        }
        const int stop = m_reader.GetCurrentLineIndex();
        if (keys < 3)
            return false;

        bool ok = true;
        switch (type) {
        case 1:
            if (tag == (m_recordedDepth == 1 ? "REC_DEPTH" : "ADJ_DEPTH"))
                ok = m_table.AddColumn(CRealColumn(name, CRealColumn::kCodeDepth, kDepthFormat)) >= 0;
            break;
        case 2:
            ok = m_table.AddColumn(CPositiveColumn(name, CPositiveColumn::kCodeAperture, kApertureFormat)) >= 0;
            break;
        case 3:
            ok = AddCategoryColumn(name, CCategoryColumn::kCodeSort, start, stop, items);
            break;
        case 4: {
            int code = CCategoryColumn::kCodeTemplate;
            if (tag == "ATR_FORM")
                code = CCategoryColumn::kCodeForm;
            else if (tag == "ATR_CONDITION")
                code = CCategoryColumn::kCodeCondition;
            else if (tag == "ATR_REMARK")
                code = CCategoryColumn::kCodeRemark;
            ok = AddCategoryColumn(name, code, start, stop, items);
            break;
        }
        case 5:
            ok = m_table.AddColumn(COrientColumn(name, 101)) >= 0;
            break;
        default:
            break;
        }
        SeekAfter(stop);
        return ok;
    }

    bool AddCategoryColumn(const CString& name, int code, int start, int stop, int items)
    {
        CCategoryColumn column(name, code);
        if (!column.SetCategoryCapacity(items + 1) || column.AddCategoryEx("", CCategoryColumn::kAttrNone, -1) < 0)
            return false;
        int taken = 0;
        for (int line = start + 1; line < stop; ++line) {
            SeekAfter(line);
            if (!LineIs("Item") || m_reader.GetTokenCount() < 5)
                continue;
            const CString display = Token(1);
            const CString shortName = Token(2);
            const long openCrack = SafeAtol(m_reader.GetToken(3));
            const long grout = SafeAtol(m_reader.GetToken(4));
            const int attribute = openCrack == 1 ? CCategoryColumn::kAttrOpenCrack
                                  : grout == 1   ? CCategoryColumn::kAttrGrout
                                                 : CCategoryColumn::kAttrNone;
            const int number = code == CCategoryColumn::kCodeSort ? taken : -1;
            if (column.AddCategoryEx(m_displayNames == 1 ? display : shortName, attribute, number) < 0)
                return false;
            ++taken;
        }
        return m_table.AddColumn(column) >= 0;
    }

    CTextFileReader& m_reader;
    CDataTable& m_table;
    int m_recordedDepth = 1;
    int m_displayNames = 1;
    int m_begin = -1;
    int m_end = -1;
};

} // namespace

BOOL CTemplateList::ReadTemplateText(CDataTable& table, CTextFileReader& reader)
{
    bool ok = false;
    try {
        ok = TemplateBlock(reader, table).Read();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }
    m_error = 0;
    return TRUE;
}

BOOL CTemplateList::ReadTextTemplate(const char* path, CDataTable& table)
{
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_OPEN_FAILED);
    if (!reader)
        return FALSE;
    int showNames = 1;
    AskTextTemplateOptions(&showNames);
    table.SetReadOptions(1, showNames == 1 ? 1 : 0);
    const BOOL ok = ReadTemplateText(table, *reader);
    delete reader;
    if (!ok)
        return FALSE;
    ArrangeColumns(table);
    AssignNewIds(table);
    return TRUE;
}

BOOL CTemplateList::ReadFieldDefineTemplate(const char* path, CDataTable& table)
{
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_OPEN_FAILED);
    if (!reader)
        return FALSE;
    m_error = 0;
    const BOOL ok = ReadFieldDefine(table, *reader, nullptr);
    delete reader;
    return ok;
}

BOOL CTemplateList::BuildFromAtr(const char* path, CDataTable& table)
{
    CHorvAtrFile* atr = new (std::nothrow) CHorvAtrFile;
    if (!atr) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    BOOL ok = FALSE;
    if (!atr->Load(path)) {
        m_error = atr->GetError();
    } else if (!table.SetColumnCapacity(atr->GetColumnCount())) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
    } else {
        atr->SetLanguage(CHorvAtrFile::kLanguageJapanese);
        ok = TRUE;
        for (int i = 0; ok && i < atr->GetColumnCount(); ++i)
            ok = AddAtrColumn(table, *atr, i) >= 0;
        m_error = ok ? DWORD(0) : DWORD(ERROR_NOT_ENOUGH_MEMORY);
    }
    delete atr;
    return ok;
}

int CTemplateList::AddAtrColumn(CDataTable& table, CHorvAtrFile& atr, int column)
{
    int kind = 0;
    int code = 0;
    atr.GetColumnType(column, kind, code);
    if (kind != CCategoryColumn::kCodeCategory)
        return AddHorvColumn(table, atr, column);

    CCategoryColumn category(atr.GetColumnName(column), code);
    const int names = atr.GetNameCount(column);
    if (!category.SetCategoryCapacity(names + 1) ||
        category.AddCategoryEx("", CCategoryColumn::kAttrNone, -1) < 0)
        return -1;
    for (int i = 0; i < names; ++i) {
        const char* name = atr.GetName(column, i);
        const int number = code == CCategoryColumn::kCodeSort ? i : -1;
        if (category.AddCategoryEx(name ? name : "", CCategoryColumn::kAttrNone, number) < 0)
            return -1;
    }
    // Categories are one behind the name slots: category 0 is the empty one.
    if (code == CCategoryColumn::kCodeSort && atr.GetOpenCrackIndex() >= 0)
        category.SetCategoryAuxAttr(atr.GetOpenCrackIndex() + 1, CCategoryColumn::kAttrOpenCrack);
    if (code == CCategoryColumn::kCodeRemark && atr.GetGroutIndex() >= 0)
        category.SetCategoryAuxAttr(atr.GetGroutIndex() + 1, CCategoryColumn::kAttrGrout);
    return table.AddColumn(category);
}

int CTemplateList::AddHorvColumn(CDataTable& table, CHorvAtrFile& atr, int column)
{
    int kind = 0;
    int code = 0;
    if (!atr.GetColumnType(column, kind, code))
        return -1;
    const char* name = atr.GetColumnName(column);
    switch (kind) {
    case 1:
        return table.AddColumn(CRealColumn(name, CRealColumn::kCodeDepth, kDepthFormat));
    case 2:
        return table.AddColumn(COrientColumn(name, code));
    case 3:
        return table.AddColumn(CPositiveColumn(name, CPositiveColumn::kCodeAperture, kApertureFormat));
    case 4:
        return table.AddColumn(CCategoryColumn(name, code));
    default:
        return -1;
    }
}

int CTemplateList::AddColumnLike(CDataTable& table, const CDataTable& source, int sourceIndex)
{
    const CDataColumn* from = source.GetColumn(sourceIndex);
    if (!from)
        return -1;
    const char* name = from->GetName();
    const int code = from->GetCode();
    switch (from->GetKind()) {
    case 1:
        return table.AddColumn(CRealColumn(name, code, static_cast<const CRealColumn*>(from)->GetFormat()));
    case 2:
        return table.AddColumn(COrientColumn(name, code));
    case 3:
        return table.AddColumn(CPositiveColumn(name, code, static_cast<const CPositiveColumn*>(from)->GetFormat()));
    case 4: {
        const auto* categories = static_cast<const CCategoryColumn*>(from);
        CCategoryColumn column(name, code);
        const int count = categories->GetCategoryCount();
        if (!column.SetCategoryCapacity(count))
            return -1;
        for (int i = 0; i < count; ++i) {
            if (column.AddCategoryEx(categories->GetCategoryName(i), categories->GetCategoryAuxAttr(i),
                                     categories->GetCategoryNumber(i)) < 0)
                return -1;
        }
        return table.AddColumn(column);
    }
    case 5:
        return table.AddColumn(CTextColumn(name, code));
    default:
        return -1;
    }
}

void CTemplateList::ArrangeColumns(CDataTable& table)
{
    struct Slot {
        int kind;
        int code;
    };
    static constexpr Slot kFixed[4] = {{1, 100}, {2, 101}, {4, 104}, {3, 105}};
    for (int p = 0; p < 4 && p < table.GetColumnCount(); ++p) {
        if (table.GetColumn(p)->GetCode() == kFixed[p].code)
            continue;
        const int found = table.FindColumnIndex(kFixed[p].kind, kFixed[p].code);
        if (found >= 0)
            table.SwapColumns(p, found);
    }
    static constexpr int kLater[3] = {CCategoryColumn::kCodeForm, CCategoryColumn::kCodeCondition,
                                      CCategoryColumn::kCodeRemark};
    for (int p = 4; p < 7 && p < table.GetColumnCount(); ++p) {
        const int found = table.FindColumnIndex(CCategoryColumn::kCodeCategory, kLater[p - 4]);
        if (found >= 0 && found != p)
            table.SwapColumns(p, found);
    }
    while (table.GetColumnCount() > 7)
        table.DeleteColumn(table.GetColumnCount() - 1);
}

BOOL CTemplateList::CheckColumns(const CDataTable& table)
{
    int depth = 0, orientation = 0, sort = 0, aperture = 0, others = 0;
    for (int i = 0; i < table.GetColumnCount(); ++i) {
        switch (table.GetColumn(i)->GetCode()) {
        case 100: ++depth; break;
        case 101: ++orientation; break;
        case 104: ++sort; break;
        case 105: ++aperture; break;
        case 106:
        case 107:
        case 108:
        case 111: ++others; break;
        default: break;
        }
    }
    return depth == 1 && orientation == 1 && sort == 1 && aperture == 1 && others >= 1 && others <= 3;
}
