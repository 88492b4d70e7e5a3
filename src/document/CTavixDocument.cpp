/*
 * Keeps an analysis document's pages, its embedded items and copies of its other storages, and
 * moves them to and from a compound file whose contents stream holds one archive. Loading runs
 * LoadCompound, which clears the document and calls Serialize; that sets defaults, reads the
 * header record (SerializeRecord, which reads the pages through LoadPages), then the embedded item
 * records (SerializeItems). Storing writes the same parts in the same order. Each public load or
 * save first clears the failure state, and a failure stores an error code and a message from
 * ErrorText.
 */
#include "document/CTavixDocument.h"

#include "common/CPathSubstList.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixanCntrItem.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/errors.h"

#include <new>
#include <utility>

namespace {

// Point size of the page-number font, set in the constructor and again in SetDefaults.
constexpr int kPageNumberPoints = 10;
// Paper size SetDefaults uses when no printer page is found or the printer's paper has a
// non-positive side.
constexpr SIZE kA4 = {21000, 29700};
// Left, top, right and bottom margins, used whenever the page setup's margins end up as an empty
// RECT.
constexpr RECT kDefaultMargins = {2000, 2000, 1500, 1500};
// Magic, version, index, item count, zoom, view centre: the least a page record takes.
constexpr size_t kMinPageRecordSize = 2 + 4 * 6;
// The Windows program's embedded part starts its first object with this class tag.
constexpr WORD kForeignClassTag = 0xFFFF;

int ReadInt(CArchive& ar)
{
    int32_t v = 0;
    ar >> v;
    return v;
}

// Any nonzero stored value reads as TRUE, so a flag stored as 2 comes back as 1.
BOOL ReadFlag(CArchive& ar)
{
    return ReadInt(ar) != 0 ? TRUE : FALSE;
}

// Unknown codes fall to the generic open or save message; saving picks the write wording for
// access denied and for the default.
const char* ErrorText(DWORD error, bool saving)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return "ﾌｧｲﾙが見つかりません.";
    case ERROR_PATH_NOT_FOUND:
        return "ﾌｫﾙﾀﾞが見つかりません.";
    case ERROR_ACCESS_DENIED:
        return saving ? "ﾌｧｲﾙに書き込む権限がありません." : "ﾌｧｲﾙを開く権限がありません.";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "ﾒﾓﾘが不足しています.";
    case ERROR_WRITE_FAULT:
    case ERROR_DISK_FULL:
        return "ﾌｧｲﾙの書き込みに失敗しました.";
    case ERROR_READ_FAULT:
        return "ﾌｧｲﾙの読み込みに失敗しました.";
    case ERROR_FILE_INVALID:
        return "解析ﾄﾞｷｭﾒﾝﾄのﾌｧｲﾙではありません.";
    case ERROR_FILE_CORRUPT:
        return "ﾌｧｲﾙが壊れているか, 途中で切れています.";
    default:
        return saving ? "ﾌｧｲﾙを保存できませんでした." : "ﾌｧｲﾙを開けませんでした.";
    }
}

} // namespace

CTavixDocument::CTavixDocument()
{
    m_pageNumberFont.SetPointSize(kPageNumberPoints);
}

CTavixDocument::~CTavixDocument()
{
    // Frees pages, embedded items and kept storages; the print settings need no clean-up.
    DeleteContents();
}

// --- Lifecycle

BOOL CTavixDocument::OnNewDocument()
{
    // Clears the path and title as well as the contents, then restores every print default, so a
    // new document never inherits the previous file's settings.
    DeleteContents();
    ClearFailure();
    m_pathName.Empty();
    m_title.Empty();
    SetDefaults();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CTavixDocument::OnOpenDocument(const char* path)
{
    ClearFailure();
    // A missing path stores the code ERROR_INVALID_PARAMETER but shows the file-not-found message.
    if (!path || !*path) {
        SetFailure(ERROR_INVALID_PARAMETER, ErrorText(ERROR_FILE_NOT_FOUND, false));
        return FALSE;
    }
    CString pathCopy = path;
    // Holds the path only while the file loads; it is emptied on success and on failure alike.
    m_openingPath = pathCopy;
    CCompoundFile file;
    BOOL ok = file.Open(pathCopy);
    if (!ok) {
        // A file that cannot be opened leaves the same cleared, defaulted document as a failed
        // LoadCompound.
        DeleteContents();
        SetDefaults();
        SetFailure(file.GetError(), ErrorText(file.GetError(), false));
    } else {
        ok = LoadCompound(file);
    }
    m_openingPath.Empty();
    if (!ok)
        return FALSE;
    // Path and title change only after a successful load; both CAD export paths get the opened
    // path with its extension replaced by ".dxf".
    SetPathName(pathCopy);
    CString dxf = ReplacePathExtension(pathCopy, ".dxf");
    m_cadBasePath = dxf;
    m_cadGraphPath = dxf;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CTavixDocument::OnSaveDocument(const char* path)
{
    ClearFailure();
    if (!path || !*path) {
        SetFailure(ERROR_INVALID_PARAMETER, ErrorText(ERROR_INVALID_PARAMETER, true));
        return FALSE;
    }
    CString pathCopy = path;
    CCompoundFile file;
    // StoreCompound builds the whole compound in memory, so when it fails Save is never called.
    if (!StoreCompound(file))
        return FALSE;
    if (!file.Save(pathCopy)) {
        // A read-only file is refused as Windows refuses it (error 110); to the user that
        // is a write the file does not allow.
        const DWORD error = file.GetError();
        // m_error keeps the original code; only the message is switched to the access-denied
        // wording.
        const bool refused = error == ERROR_OPEN_FAILED && IsReadOnlyFile(pathCopy);
        SetFailure(error, ErrorText(refused ? DWORD(ERROR_ACCESS_DENIED) : error, true));
        return FALSE;
    }
    SetPathName(pathCopy);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CTavixDocument::DeleteContents()
{
    // Print settings survive this call; SetDefaults is what resets them.
    DeletePages();
    m_items.clear();
    m_storages.clear();
    m_rootClassId = {};
}

BOOL CTavixDocument::StoreCompound(CCompoundFile& file)
{
    // Serialize writes into a separate in-memory archive before the file is cleared and filled.
    // Any exception clears the file, so a failed store never leaves a partial compound behind.
    ClearFailure();
    try {
        CArchive ar;
        Serialize(ar);
        file.Clear();
        file.Root().classId = m_rootClassId;
        file.SetStream(kContentsStream, ar.GetBuffer());
        for (const CCompoundEntry& storage : m_storages)
            file.Root().children.push_back(storage);
    } catch (const std::bad_alloc&) {
        file.Clear();
        SetFailure(ERROR_NOT_ENOUGH_MEMORY, ErrorText(ERROR_NOT_ENOUGH_MEMORY, true));
        return FALSE;
    } catch (const CArchiveException&) {
        file.Clear();
        SetFailure(ERROR_WRITE_FAULT, ErrorText(ERROR_WRITE_FAULT, true));
        return FALSE;
    }
    return TRUE;
}

BOOL CTavixDocument::LoadCompound(const CCompoundFile& source)
{
    ClearFailure();
    DeleteContents();
    DWORD error = ERROR_SUCCESS;
    try {
        // A contents entry that is missing, or that is a storage instead of a stream, marks the
        // file as not an analysis document.
        const CCompoundEntry* contents = source.Root().Find(kContentsStream);
        if (!contents || contents->storage) {
            error = ERROR_FILE_INVALID;
        } else {
            CArchive ar(contents->data);
            Serialize(ar);
            // Every sub-storage is kept whole, and the root class id is copied, only after
            // Serialize succeeded; StoreCompound writes them back unchanged.
            for (const CCompoundEntry* storage : source.GetSubStorages())
                m_storages.push_back(*storage);
            m_rootClassId = source.Root().classId;
        }
    } catch (const CArchiveException&) {
        error = ERROR_FILE_CORRUPT;
    } catch (const std::bad_alloc&) {
        error = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (error != ERROR_SUCCESS) {
        // Nothing half-read stays as the document.
        DeleteContents();
        SetDefaults();
        SetFailure(error, ErrorText(error, false));
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

// --- Archive

void CTavixDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Copies the page setup's printer settings into the printer record first, so the saved
        // record matches the current setup.
        if (m_pageSetup.hasDevMode)
            m_printerRecord.CopyFromDevMode(&m_pageSetup.devMode);
        SerializeRecord(ar);
        for (CTavixDocPage* page : m_pages)
            page->Serialize(ar);
        SerializeItems(ar);
        return;
    }

    // The substitution list and the file version belong to this load only, however it
    // ends.
    struct LoadScope {
        // The destructor runs on normal return and when Serialize throws.
        CTavixDocument& doc;
        ~LoadScope()
        {
            doc.m_pathSubstList.reset();
            doc.m_fileVersion = kFileVersion;
            for (CTavixDocPage* page : doc.m_pages)
                page->SetLoadingDocument(nullptr);
        }
    } scope{*this};

    // Gives defaults to what the record does not carry, such as the CAD paths and the page setup.
    SetDefaults();
    m_pathSubstList.reset(new (std::nothrow) CPathSubstList);
    // A failed allocation only shows a status text; the load goes on with no substitution list.
    if (!m_pathSubstList)
        GetUiServices().SetStatusText("ﾌｧｲﾙ置換ﾘｽﾄの構築に失敗しました.");
    SerializeRecord(ar);
    // Pages were read with the file's version; the embedded item records are read with
    // kFileVersion.
    m_fileVersion = kFileVersion;
    SerializeItems(ar);
}

void CTavixDocument::SerializeRecord(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The field order must match the reading branch exactly; pages follow this record.
        ar << int32_t(kFileVersion) << int32_t(GetPageCount()) << int32_t(m_currentIndex);
        ar << int32_t(m_margins.left) << int32_t(m_margins.top) << int32_t(m_margins.right)
           << int32_t(m_margins.bottom);
        ar << int32_t(m_paper.cx) << int32_t(m_paper.cy);
        ar << int32_t(m_reservedValue) << int32_t(m_reservedFlagA) << int32_t(m_showMargins)
           << int32_t(m_printColor) << int32_t(m_printPageNumber);
        ar << int32_t(m_pageNumberOffset) << int32_t(m_pageNumberPosition)
           << int32_t(m_pageNumberFormat);
        ar << m_pageNumberFormatText;
        ar << int32_t(m_reservedFlagB);
        m_pageNumberFont.Serialize(ar);
        m_printerRecord.Serialize(ar);
        return;
    }

    // The version is read first because it decides, further down, whether flag B is present: older
    // files get FALSE and consume no bytes for it.
    m_fileVersion = ReadInt(ar);
    int count = ReadInt(ar);
    int current = ReadInt(ar);
    m_margins.left = ReadInt(ar);
    m_margins.top = ReadInt(ar);
    m_margins.right = ReadInt(ar);
    m_margins.bottom = ReadInt(ar);
    m_paper.cx = ReadInt(ar);
    m_paper.cy = ReadInt(ar);
    m_reservedValue = ReadInt(ar);
    m_reservedFlagA = ReadFlag(ar);
    m_showMargins = ReadFlag(ar);
    m_printColor = ReadFlag(ar);
    m_printPageNumber = ReadFlag(ar);
    m_pageNumberOffset = ReadInt(ar);
    m_pageNumberPosition = ReadInt(ar);
    m_pageNumberFormat = ReadInt(ar);
    ar >> m_pageNumberFormatText;
    m_reservedFlagB = m_fileVersion >= kFileVersion ? ReadFlag(ar) : FALSE;
    m_pageNumberFont.Serialize(ar);
    m_printerRecord.Serialize(ar);

    // Pages are read here, so the current index below can be checked against the loaded page
    // count.
    LoadPages(ar, count);

    // A stored index outside the loaded pages falls back to 0; with no pages m_currentPage stays
    // null.
    m_currentIndex = IsValidPageIndex(current) ? current : 0;
    m_currentPage = GetPage(m_currentIndex);
    // The file's printer record and margins replace those of the page setup.
    if (m_pageSetup.hasDevMode)
        m_printerRecord.CopyToDevMode(&m_pageSetup.devMode);
    m_pageSetup.margins = m_margins;
}

void CTavixDocument::LoadPages(CArchive& ar, int count)
{
    // A count the data cannot hold, or pages that cannot be made, fail the whole load:
    // the records that follow could not be read in step.
    ar.CheckCount(count, kMinPageRecordSize);
    DeletePages();
    m_pages.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Plain new throws bad_alloc, which LoadCompound catches. The page joins m_pages before
        // its Serialize, so a page that throws is deleted by DeleteContents.
        CTavixDocPage* page = new CTavixDocPage;
        m_pages.push_back(page); // reserved: cannot throw
        page->SetDocument(this);
        page->SetIndex(i);
        page->SetFileVersion(m_fileVersion);
        page->SetLoadingDocument(this);
        page->Serialize(ar);
        // Indexed again because a page record's own non-negative index replaces the one set before
        // Serialize.
        page->SetIndex(i);
    }
}

void CTavixDocument::SerializeItems(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t(m_items.size());
        for (const auto& item : m_items)
            item->Serialize(ar);
        return;
    }

    uint32_t count = 0;
    ar >> count;
    if (count == 0)
        return;
    // Reads the next two bytes as a little-endian WORD without advancing the archive. On the
    // foreign tag, m_items stays empty while LoadCompound still keeps the storages.
    if (ar.Remaining() >= 2) {
        const BYTE* next = ar.GetBuffer().data() + ar.GetPosition();
        if (WORD(next[0] | (next[1] << 8)) == kForeignClassTag)
            return; // the Windows program's own item data: the storages are kept anyway
    }
    // Checked before reserve, so an impossible count fails without a huge allocation.
    ar.CheckCount(count, CTavixanCntrItem::kMinRecordSize);
    m_items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // An item joins m_items only after its record was read; one that throws is freed by its
        // unique_ptr.
        auto item = std::make_unique<CTavixanCntrItem>(this);
        item->Serialize(ar);
        m_items.push_back(std::move(item));
    }
}

void CTavixDocument::SetDefaults()
{
    IShellServices& shell = GetShellServices();
    PrinterPageSetup printer = m_pageSetup;
    // found is TRUE only when a printer exists and the shell fills the copy.
    BOOL found = shell.HasPrinter() && shell.GetDefaultPrinterPage(printer);
    SIZE paper = kA4;
    if (found) {
        // Printer paper is taken only with both sides positive; for example, 0 × 29700 keeps the
        // fallback size.
        if (printer.paper.cx > 0 && printer.paper.cy > 0)
            paper = printer.paper;
        m_pageSetup.paper = paper;
        m_pageSetup.margins = printer.margins;
        m_pageSetup.hasDevMode = printer.hasDevMode;
        m_pageSetup.devMode = printer.devMode;
        if (printer.hasDevMode)
            m_printerRecord.CopyFromDevMode(&printer.devMode);
    } else {
        m_pageSetup.paper = paper;
        m_pageSetup.margins = RECT{};
    }
    // For example, a printer reporting all-zero margins gets 2000, 2000, 1500, 1500.
    if (m_pageSetup.margins == RECT{})
        m_pageSetup.margins = kDefaultMargins;
    m_paper = paper;
    m_margins = m_pageSetup.margins;

    m_reservedValue = 1000;
    m_reservedFlagA = FALSE;
    m_showMargins = TRUE;
    m_printColor = 1;
    m_printPageNumber = TRUE;
    m_pageNumberOffset = 2000;
    m_pageNumberPosition = 1;
    m_pageNumberFormat = 0;
    m_pageNumberFormatText = kPageNumberFormatText;
    m_pageNumberFont = CFontAttr();
    m_pageNumberFont.SetPointSize(kPageNumberPoints);
    m_cadBasePath.Empty();
    m_cadGraphPath.Empty();
    m_cadPaperFrame = TRUE;
}

// --- Framework state

void CTavixDocument::SetPathName(const char* path)
{
    m_pathName = path;
    // The title is the file-name part of the path.
    m_title = GetPathFileName(m_pathName);
}

const CString& CTavixDocument::GetFrameTitle()
{
    // The page number is 1-based: m_currentIndex 0 shows page 1.
    if (m_currentPage)
        m_frameTitle.Format("%s - [ ﾍﾟｰｼﾞ %d ]", m_title.c_str(), m_currentIndex + 1);
    else
        m_frameTitle = m_title;
    return m_frameTitle;
}

void CTavixDocument::SetFailure(DWORD error, const char* text)
{
    m_error = error;
    m_errorText = text;
}

void CTavixDocument::ClearFailure()
{
    m_error = ERROR_SUCCESS;
    m_errorText.Empty();
}

// --- Pages

CTavixDocPage* CTavixDocument::GetPage(int index) const
{
    return IsValidPageIndex(index) ? m_pages[size_t(index)] : nullptr;
}

void CTavixDocument::SetCurrent(int index)
{
    // An invalid index, such as the -1 DeletePage passes, leaves no current page and index 0.
    m_currentPage = GetPage(index);
    m_currentIndex = m_currentPage ? index : 0;
}

BOOL CTavixDocument::GoToPrevPage()
{
    // Every navigation call refuses while there is no current page.
    if (!m_currentPage || m_currentIndex <= 0)
        return FALSE;
    SetCurrent(m_currentIndex - 1);
    return TRUE;
}

BOOL CTavixDocument::GoToNextPage()
{
    if (!m_currentPage || m_currentIndex >= GetPageCount() - 1)
        return FALSE;
    SetCurrent(m_currentIndex + 1);
    return TRUE;
}

BOOL CTavixDocument::GoToPage(int index)
{
    // The current index itself also answers FALSE.
    if (!m_currentPage || !IsValidPageIndex(index) || index == m_currentIndex)
        return FALSE;
    SetCurrent(index);
    return TRUE;
}

BOOL CTavixDocument::AddPage()
{
    CTavixDocPage* page = new (std::nothrow) CTavixDocPage;
    if (!page)
        return FALSE;
    // push_back may throw even though the page came from nothrow new; the page is freed then.
    try {
        m_pages.push_back(page);
    } catch (const std::bad_alloc&) {
        delete page;
        return FALSE;
    }
    int index = GetPageCount() - 1;
    page->SetDocument(this);
    page->SetIndex(index);
    // The new page is appended last and becomes current.
    SetCurrent(index);
    SetModifiedFlag();
    return TRUE;
}

void CTavixDocument::DeletePage(int index)
{
    if (!IsValidPageIndex(index))
        return;
    delete m_pages[size_t(index)];
    m_pages.erase(m_pages.begin() + index);
    // The page after the deleted one becomes current, or the new last page. For example, deleting
    // index 2 of three pages makes index 1 current, even when another page was current before.
    RenumberPages();
    if (m_pages.empty())
        SetCurrent(-1);
    else
        SetCurrent(index < GetPageCount() ? index : GetPageCount() - 1);
    SetModifiedFlag();
}

BOOL CTavixDocument::SwapPages(int a, int b)
{
    if (!IsValidPageIndex(a) || !IsValidPageIndex(b))
        return FALSE;
    if (a == b)
        return TRUE;
    std::swap(m_pages[size_t(a)], m_pages[size_t(b)]);
    m_pages[size_t(a)]->SetIndex(a);
    m_pages[size_t(b)]->SetIndex(b);
    // The current page stays current at its new place.
    if (m_currentPage)
        m_currentIndex = m_currentPage->GetIndex();
    SetModifiedFlag();
    return TRUE;
}

void CTavixDocument::ToggleShowMargins()
{
    m_showMargins = m_showMargins ? FALSE : TRUE;
    SetModifiedFlag();
}

void CTavixDocument::DeletePages()
{
    for (CTavixDocPage* page : m_pages)
        delete page;
    m_pages.clear();
    // Current page and index are reset because the pointers no longer point to live pages.
    m_currentPage = nullptr;
    m_currentIndex = 0;
}

void CTavixDocument::RenumberPages()
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->SetIndex(int(i));
}

// --- Embedded objects

CTavixanCntrItem* CTavixDocument::GetItem(int index) const
{
    return (index >= 0 && index < GetItemCount()) ? m_items[size_t(index)].get() : nullptr;
}

const CCompoundEntry* CTavixDocument::FindStorage(const char* name) const
{
    if (!name)
        return nullptr;
    // Names are compared case-insensitively.
    for (const CCompoundEntry& storage : m_storages)
        if (CString(storage.name.c_str()).CompareNoCase(name) == 0)
            return &storage;
    return nullptr;
}

CTavixanCntrItem* CTavixDocument::AddEmbeddedItem(const CCompoundEntry& storage)
{
    if (!storage.storage || storage.name.empty() || storage.name.size() > 31
        || CString(storage.name.c_str()).CompareNoCase(kContentsStream) == 0
        || storage.name.find_first_of("/\\:!") != std::string::npos)
        return nullptr;
    try {
        auto item = std::make_unique<CTavixanCntrItem>(this);
        item->SetStorageName(storage.name.c_str());
        bool replaced = false;
        // A kept storage with the same name in any case is overwritten; a new item is added either
        // way.
        for (CCompoundEntry& kept : m_storages) {
            if (CString(kept.name.c_str()).CompareNoCase(storage.name.c_str()) == 0) {
                kept = storage;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            m_storages.push_back(storage);
        m_items.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    SetModifiedFlag();
    return m_items.back().get();
}
