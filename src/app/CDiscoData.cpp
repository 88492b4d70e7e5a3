/*
 * Implements the document of one discontinuity data set, which only points at an entry and a table
 * held by the shared CDataSetList. New and open each ask the list for a data set and bind both
 * pointers through AcceptIndex, which keeps them both set or both null. Close removes the entry
 * again, and the destructor does the same if close never ran. Saving always writes a .tvq file
 * through CTvqFile: SaveModified, OnFileSave and OnFileSaveAs choose the dialog and the path, then
 * go through DoSave to OnSaveDocument. Flag and path changes reach the frame through the change
 * listener.
 */
#include "app/CDiscoData.h"

#include "app/CDiscoDatBasicFrame.h"
#include "app/CMainFrame.h"
#include "data/CDataFileInfo.h"
#include "data/CDataSetEntry.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/CTvqFile.h"
#include "common/FileKinds.h"
#include "data/ShellServices.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"

#include "ShellResources.h"

#include <cstring>

namespace {

const char kDiscoDataUntitled[] = "無題";
const char kSaveTitle[] = "不連続面ﾃﾞｰﾀの保存";
const char kTvqOnly[] = "保存は TVQ 形式のみです。";
const char kTvqOnlySaveAs[] = "保存は TVQ 形式のみです。\n\n”名前を付けて保存”をして下さい。";
const char kDataCaption[] = "不連続面ﾃﾞｰﾀ";
const char kOpenFailed[] = "ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。";
const char kAppendFailed[] = "データの追加に失敗しました。";

// Empty until SetFrameFactory installs one; OpenWindow tests it and falls back to
// CDiscoDatBasicFrame.
CDiscoData::FrameFactory& FrameFactoryRef()
{
    static CDiscoData::FrameFactory factory;
    return factory;
}

// A shared empty record, so GetFileInfo can return a reference while no entry is bound.
const CDataFileInfo& EmptyInfo()
{
    static const CDataFileInfo info;
    return info;
}

} // namespace

// Example: for a path ending in "a.tvq", a size of 5 returns 6 (five characters and the
// terminator) and writes nothing; a size of 6 copies the six bytes and returns 0.
int GetFileTitleOf(const char* path, char* buffer, int size)
{
    if (!path || !buffer || size <= 0)
        return -1;
    const CString title = GetPathFileName(path);
    if (title.GetLength() + 1 > size)
        return title.GetLength() + 1;
    std::memcpy(buffer, title.c_str(), size_t(title.GetLength()) + 1);
    return 0;
}

CDiscoData::CDiscoData() = default;

CDiscoData::~CDiscoData()
{
    OnCloseDocument();
}

CDataSetList& CDiscoData::List() const
{
    return GetShellServices().GetDataSetList();
}

void CDiscoData::Notify()
{
    if (m_listener)
        m_listener();
}

void CDiscoData::SetModifiedFlag(BOOL modified)
{
    // Any non-zero value counts as TRUE, so passing 5 while already modified is no change and
    // sends no notification.
    const BOOL value = modified ? TRUE : FALSE;
    if (value == m_modified)
        return;
    m_modified = value;
    Notify();
}

const CDataFileInfo& CDiscoData::GetFileInfo() const
{
    return m_entry ? m_entry->info : EmptyInfo();
}

CString CDiscoData::GetPathName() const
{
    return m_entry && m_entry->info.HasPath() ? CString(m_entry->info.GetPath()) : CString();
}

CString CDiscoData::GetTitle() const
{
    const CString path = GetPathName();
    return path.IsEmpty() ? CString(kDiscoDataUntitled) : GetPathFileName(path);
}

void CDiscoData::AcceptIndex(int index)
{
    // Both pointers must come back for the document to bind; if either is missing, both are
    // cleared. Other methods rely on this: a non-null m_table means m_entry is set too.
    m_entry = List().GetEntry(index);
    m_table = List().GetTable(index);
    if (!m_entry || !m_table) {
        m_entry = nullptr;
        m_table = nullptr;
    }
}

// --- Life cycle ------------------------------------------------------------------------------------

BOOL CDiscoData::OnNewDocument()
{
    // Refused once bound, so one document never holds two data sets.
    if (m_entry)
        return FALSE;
    const int index = List().NewDataSet(nullptr, nullptr);
    if (index < 0)
        return FALSE;
    AcceptIndex(index);
    if (!m_entry)
        return FALSE;
    m_modified = TRUE;
    return TRUE;
}

BOOL CDiscoData::OnOpenDocument(const char* path)
{
    if (m_entry || !path || !*path)
        return FALSE;
    // The kind from the extension decides below whether an open failure is reported here (kind 2)
    // or left to the list's reader.
    const int kind = DocKindFromExt(path);
    // The file itself must open for reading first; a damaged or unreadable .tvq is
    // reported here (the borehole-system readers report their own failures).
    if (!DoesFileExist(path)) {
        GetUiServices().MessageBox(kOpenFailed, LoadShellString(AFX_IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DWORD error = 0;
    const int index = List().OpenFile(nullptr, path, &error);
    if (index < 0) {
        if (kind == 2)
            GetUiServices().MessageBox(kOpenFailed, LoadShellString(AFX_IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    AcceptIndex(index);
    if (!m_entry)
        return FALSE;
    m_modified = FALSE;
    return TRUE;
}

BOOL CDiscoData::OnSaveDocument(const char* path)
{
    if (!m_table || !path || !*path)
        return FALSE;
    DWORD error = 0;
    if (!CTvqFile().Save(path, m_table, &error))
        return FALSE;
    // m_entry is non-null here because AcceptIndex binds the table only together with an entry.
    // The record takes the new path and kind 2, so a later Save writes straight to it. Notify runs
    // even if the flag was already clear, so the captions pick up the new title.
    m_entry->info.SetFromFile(path);
    m_entry->info.SetKind(2);
    m_modified = FALSE;
    Notify();
    return TRUE;
}

void CDiscoData::OnCloseDocument()
{
    if (!m_entry)
        return;
    // By identity: other documents' entries may have moved since this one registered.
    List().Remove(m_entry);
    m_entry = nullptr;
    m_table = nullptr;
}

BOOL CDiscoData::SaveModified()
{
    if (!m_modified || !m_entry)
        return TRUE;
    CString text;
    // Kind 2 offers a plain save. Any other kind is offered Save As, since OnFileSave refuses to
    // write over a file of another kind. Cancel or a failed save returns FALSE, which keeps the
    // document open.
    const int kind = m_entry->info.GetKind();
    if (kind == 2) {
        text.Format("%s への変更を保存しますか？", GetTitle().c_str());
        switch (GetUiServices().MessageBox(text, LoadShellString(AFX_IDS_APP_TITLE), MB_YESNOCANCEL)) {
        case IDYES: return OnFileSave();
        case IDNO: return TRUE;
        default: return FALSE;
        }
    }
    text.Format("保存は TVQ形式のみです。\n\n%s を TVQ形式で保存しますか？", GetTitle().c_str());
    switch (GetUiServices().MessageBox(text, LoadShellString(AFX_IDS_APP_TITLE), MB_YESNOCANCEL)) {
    case IDYES: return OnFileSaveAs();
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

// --- Saving ----------------------------------------------------------------------------------------

BOOL CDiscoData::CanSave() const
{
    return m_entry && m_entry->info.GetKind() == 2;
}

BOOL CDiscoData::DoSave(const char* path)
{
    // Checked before writing, because afterwards the file exists either way; only a file that was
    // already there adds kEarlierFileKept to the message.
    const BOOL hadFile = DoesFileExist(path);
    if (OnSaveDocument(path))
        return TRUE;
    // The writer replaces a previous file only when the new one is complete, so one
    // that was there still is.
    CString text;
    text.Format("%s を保存できません。", path);
    if (hadFile)
        text += kEarlierFileKept;
    GetUiServices().MessageBox(text, kSaveTitle, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL CDiscoData::OnFileSave()
{
    if (!m_entry)
        return FALSE;
    // A document with no path yet asks for a name, starting from an empty one.
    if (!m_entry->info.HasPath()) {
        CString name;
        if (!AskSaveFileName(name))
            return FALSE;
        return DoSave(name);
    }
    if (m_entry->info.GetKind() == 2)
        return DoSave(m_entry->info.GetPath());
    GetUiServices().MessageBox(kTvqOnlySaveAs, LoadShellString(AFX_IDS_APP_TITLE), MB_OK);
    return FALSE;
}

BOOL CDiscoData::OnFileSaveAs()
{
    if (!m_entry)
        return FALSE;
    CString name = GetPathName();
    if (!AskSaveFileName(name))
        return FALSE;
    // The saved copy gets a new unique id in both the table and the file record. On failure both
    // go back to the old id so they keep matching. m_table is set here because m_entry is.
    const DWORD oldId = m_table->GetId();
    const DWORD newId = GetShellServices().NewUniqueId();
    m_table->SetId(newId);
    m_entry->info.SetId(newId);
    if (DoSave(name))
        return TRUE;
    m_table->SetId(oldId);
    m_entry->info.SetId(oldId);
    return FALSE;
}

BOOL CDiscoData::AskSaveFileName(CString& name)
{
    FileDialogRequest request;
    request.open = FALSE;
    request.title = kSaveTitle;
    request.filters = {{"不連続面ﾃﾞｰﾀ (*.tvq)", "*.tvq"}};
    request.filterIndex = 1;
    request.defaultExt = "tvq";
    request.initialPath = name;
    request.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (GetUiServices().FileDialog(request) != IDOK || request.path.IsEmpty())
        return FALSE;
    // The tvq extension is added where needed; a name whose kind is not 2 is refused with a
    // message instead of being saved.
    const CString chosen = AddDefaultExtension(request.path, "tvq");
    if (DocKindFromExt(chosen) != 2) {
        GetUiServices().MessageBox(kTvqOnly, kSaveTitle, MB_OK);
        return FALSE;
    }
    name = chosen;
    return TRUE;
}

// --- Records -----------------------------------------------------------------------------------

BOOL CDiscoData::AppendDataFile()
{
    if (!m_table)
        return FALSE;
    CDataSetEntry entry;
    // The picker fills entry.info; when it returns FALSE, this returns FALSE without touching the
    // table.
    if (!List().AskDataFile(nullptr, entry.info, FALSE))
        return FALSE;
    return AppendEntry(entry);
}

BOOL CDiscoData::AppendEntry(CDataSetEntry& entry)
{
    if (!m_table)
        return FALSE;
    DWORD error = 0;
    // The loaded table belongs to this call: it is deleted right after the append, whether the
    // append worked or not.
    if (!List().LoadEntry(nullptr, entry, FALSE, &error, nullptr) || !entry.table)
        return FALSE;
    const int before = m_table->GetRecordCount();
    const BOOL ok = m_table->AppendTable(*entry.table);
    delete entry.table;
    entry.table = nullptr;
    if (!ok) {
        // Nothing half-appended stays behind.
        while (m_table->GetRecordCount() > before)
            m_table->DeleteRecord(m_table->GetRecordCount() - 1);
        GetUiServices().MessageBox(kAppendFailed, kDataCaption, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // A source with no records still returns TRUE but leaves the flag as it was.
    if (m_table->GetRecordCount() > before)
        SetModifiedFlag(TRUE);
    return TRUE;
}

void CDiscoData::SortByDepth()
{
    if (!m_table)
        return;
    m_table->SortByDepth();
    // Marked modified even when the order did not change.
    SetModifiedFlag(TRUE);
}

// --- Windows -------------------------------------------------------------------------------------

void CDiscoData::SetFrameFactory(FrameFactory factory)
{
    FrameFactoryRef() = std::move(factory);
}

CMdiChildFrame* CDiscoData::OpenWindow(CMainFrame& frame, const char* path)
{
    auto document = std::make_unique<CDiscoData>();
    // On failure the unique_ptr destroys the document, and its destructor releases whatever it had
    // bound.
    if (path ? !document->OnOpenDocument(path) : !document->OnNewDocument())
        return nullptr;
    // The frame built by the factory takes ownership of the document.
    if (FrameFactoryRef())
        return FrameFactoryRef()(frame, std::move(document));
    return new CDiscoDatBasicFrame(frame, std::move(document));
}

void RegisterDataDocumentKind(CMainFrame& frame)
{
    // The opener forwards the path unchanged, so a null path makes a new document.
    frame.SetDataOpener([](CMainFrame& main, const char* path) { return CDiscoData::OpenWindow(main, path); });
}
