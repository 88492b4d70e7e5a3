// The analysis document: its pages, paper and margins, page numbering, the printer
// settings that travel with it, the CAD export paths, and the embedded objects kept from
// its file. A .tvp file is a compound file: stream "Contents" holds the archive written
// by Serialize, each embedded object is a storage of the root, kept byte for byte.
//
// "Contents", little-endian:
//   document record  version 110, page count, current page index, margins (4 ints),
//                    paper (2 ints), reserved value, reserved flag A, show margins,
//                    print colour, print page number, page-number offset, position,
//                    format, format text (string), reserved flag B (version >= 110),
//                    page-number font (CFontAttr), printer record (CPageSetupRec)
//   pages            each CTavixDocPage record
//   embedded items   uint32 count, then each CTavixanCntrItem record
// A file written by the Windows program whose embedded part is not in this form (it
// begins with a class tag 0xFFFF) loads without items; the storages are kept anyway.
#pragma once

#include "document/CFontAttr.h"
#include "document/CPageSetupRec.h"
#include "common/ILoadingDocument.h"
#include "document/PrinterPage.h"
#include "platform/CCompoundFile.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <array>
#include <memory>
#include <vector>

class CArchive;
class CPathSubstList;
class CTavixDocPage;
class CTavixanCntrItem;

class CTavixDocument : public ILoadingDocument {
public:
    static constexpr int kFileVersion = 110;
    static constexpr const char* kContentsStream = "Contents";
    static constexpr const char* kPageNumberFormatText = "( %u / %u )";

    CTavixDocument();
    CTavixDocument(const CTavixDocument&) = delete;
    CTavixDocument& operator=(const CTavixDocument&) = delete;
    ~CTavixDocument() override;

    // --- Document lifecycle
    // Empties the document and sets the defaults (no pages).
    virtual BOOL OnNewDocument();
    // Reads the .tvp. On failure FALSE, the document is empty with its defaults, and
    // GetError / GetErrorText say why; on success the path and title are set, the
    // document is unmodified, and both CAD paths are the path with extension "dxf".
    virtual BOOL OnOpenDocument(const char* path);
    // Writes the .tvp through a temporary file that replaces the old one only when every
    // byte was written. On success the path and title are set and the modified flag
    // cleared; on failure FALSE with GetError / GetErrorText, the old file untouched (a
    // read-only file is refused with 110, as Windows refuses to replace it).
    virtual BOOL OnSaveDocument(const char* path);
    // Deletes pages, embedded items and their storages.
    virtual void DeleteContents();

    // The document as a compound file, and back (what OnSaveDocument and OnOpenDocument
    // do apart from the file itself). LoadCompound fails as a whole: on failure the
    // document is empty with its defaults.
    BOOL StoreCompound(CCompoundFile& file);
    BOOL LoadCompound(const CCompoundFile& file);

    // The archive: document record, pages, embedded items. Loading throws
    // CArchiveException for damaged or cut-off data; the caller (LoadCompound) then
    // discards the document. A page that cannot be allocated or appended fails the load
    // (badIndex for a count the data cannot hold, genericException when memory runs out).
    virtual void Serialize(CArchive& ar);

    // New-document settings: the default printer's paper and margins (A4 and 20, 20,
    // 15, 15 mm without a printer) and the fixed defaults of every other field.
    void SetDefaults();

    // The last failure of OnOpenDocument / OnSaveDocument / LoadCompound: a Win32 error
    // number (0: none) and a text for the user.
    DWORD GetError() const { return m_error; }
    const CString& GetErrorText() const { return m_errorText; }

    // --- Framework state
    const CString& GetPathName() const { return m_pathName; }
    void SetPathName(const char* path);
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const char* title) { m_title = title; }
    BOOL IsModified() const { return m_modified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified ? TRUE : FALSE; }
    // "%s - [ ﾍﾟｰｼﾞ %d ]" with the title and the current page number; the title alone
    // without a current page.
    const CString& GetFrameTitle();

    // --- Pages
    int GetPageCount() const { return int(m_pages.size()); }
    BOOL IsValidPageIndex(int index) const { return index >= 0 && index < GetPageCount(); }
    // Null out of range.
    CTavixDocPage* GetPage(int index) const;
    // Null without pages.
    CTavixDocPage* GetCurrentPage() const { return m_currentPage; }
    int GetCurrentPageIndex() const { return m_currentIndex; }
    // FALSE without a current page, at the first / last page, for an invalid index or
    // the current one. The modified flag is not touched.
    BOOL GoToPrevPage();
    BOOL GoToNextPage();
    BOOL GoToPage(int index);
    // Appends a page and makes it current; FALSE (nothing changed) when memory runs out.
    BOOL AddPage();
    // Ignored for an invalid index. The page now at the index (the last when it was the
    // last) becomes current; none when no page remains.
    void DeletePage(int index);
    // FALSE for an invalid index; equal indices change nothing.
    BOOL SwapPages(int a, int b);

    // --- Paper, margins, printing
    SIZE GetPaperSize() const { return m_paper; }
    void SetPaperSize(SIZE paper) { m_paper = paper; }
    RECT GetMargins() const { return m_margins; }
    void SetMargins(const RECT& margins) { m_margins = margins; }
    BOOL IsShowMargins() const { return m_showMargins; }
    void ToggleShowMargins();
    int GetPrintColor() const { return m_printColor; }
    void SetPrintColor(int color) { m_printColor = color ? 1 : 0; }
    BOOL IsPrintPageNumber() const { return m_printPageNumber; }
    void SetPrintPageNumber(BOOL print) { m_printPageNumber = print ? TRUE : FALSE; }
    int GetPageNumberOffset() const { return m_pageNumberOffset; }
    void SetPageNumberOffset(int offset) { m_pageNumberOffset = offset; }
    // 0 left, 1 centre, 2 right.
    int GetPageNumberPosition() const { return m_pageNumberPosition; }
    void SetPageNumberPosition(int position) { m_pageNumberPosition = position; }
    // 0 "( %u / %u )", 1 "( %u )".
    int GetPageNumberFormat() const { return m_pageNumberFormat; }
    void SetPageNumberFormat(int format) { m_pageNumberFormat = format; }
    const CString& GetPageNumberFormatText() const { return m_pageNumberFormatText; }
    CFontAttr& GetPageNumberFont() { return m_pageNumberFont; }
    const CFontAttr& GetPageNumberFont() const { return m_pageNumberFont; }
    int GetReservedValue() const { return m_reservedValue; }
    BOOL GetReservedFlagA() const { return m_reservedFlagA; }
    BOOL GetReservedFlagB() const { return m_reservedFlagB; }
    CPageSetupRec& GetPrinterRecord() { return m_printerRecord; }
    const CPageSetupRec& GetPrinterRecord() const { return m_printerRecord; }
    // What the page-setup dialog holds for printing.
    PrinterPageSetup& GetPageSetup() { return m_pageSetup; }

    // --- CAD export
    const CString& GetCadBasePath() const { return m_cadBasePath; }
    void SetCadBasePath(const char* path) { if (path) m_cadBasePath = path; }
    const CString& GetCadGraphPath() const { return m_cadGraphPath; }
    void SetCadGraphPath(const char* path) { if (path) m_cadGraphPath = path; }
    BOOL GetCadPaperFrame() const { return m_cadPaperFrame; }
    void SetCadPaperFrame(BOOL frame) { m_cadPaperFrame = frame ? TRUE : FALSE; }

    // --- Embedded objects
    int GetItemCount() const { return int(m_items.size()); }
    CTavixanCntrItem* GetItem(int index) const;
    // Keeps the storage (replacing one of the same name) and adds an item for it;
    // null when the name is not a valid storage name or memory runs out.
    CTavixanCntrItem* AddEmbeddedItem(const CCompoundEntry& storage);
    // The storages of the root kept from the file and added since, in file order.
    const std::vector<CCompoundEntry>& GetStorages() const { return m_storages; }
    const CCompoundEntry* FindStorage(const char* name) const;

    // --- While loading
    // The version read from the file while loading; 110 otherwise.
    int GetFileVersion() const { return m_fileVersion; }
    CPathSubstList* GetPathSubstList() override { return m_pathSubstList.get(); }
    const char* GetOpeningPathName() override { return m_openingPath; }

private:
    void SerializeRecord(CArchive& ar);
    void LoadPages(CArchive& ar, int count);
    void SerializeItems(CArchive& ar);
    void DeletePages();
    void RenumberPages();
    void SetCurrent(int index);
    void SetFailure(DWORD error, const char* text);
    void ClearFailure();

    // Framework state
    CString m_pathName;
    CString m_title;
    BOOL m_modified = FALSE;
    DWORD m_error = 0;
    CString m_errorText;

    int m_fileVersion = kFileVersion;
    std::vector<CTavixDocPage*> m_pages; // owned
    BOOL m_reservedFlagB = FALSE;
    int m_currentIndex = 0;
    CTavixDocPage* m_currentPage = nullptr;
    CString m_frameTitle;
    CPageSetupRec m_printerRecord;
    std::unique_ptr<CPathSubstList> m_pathSubstList;
    CString m_openingPath;
    CString m_cadBasePath;
    CString m_cadGraphPath;
    BOOL m_cadPaperFrame = TRUE;
    PrinterPageSetup m_pageSetup;
    RECT m_margins;
    SIZE m_paper;
    int m_reservedValue = 1000;
    BOOL m_reservedFlagA = FALSE;
    BOOL m_showMargins = TRUE;
    int m_printColor = 1;
    BOOL m_printPageNumber = TRUE;
    int m_pageNumberOffset = 2000;
    int m_pageNumberPosition = 1;
    int m_pageNumberFormat = 0;
    CString m_pageNumberFormatText = kPageNumberFormatText;
    CFontAttr m_pageNumberFont;

    std::vector<std::unique_ptr<CTavixanCntrItem>> m_items;
    std::vector<CCompoundEntry> m_storages;
    std::array<BYTE, 16> m_rootClassId{};
};
