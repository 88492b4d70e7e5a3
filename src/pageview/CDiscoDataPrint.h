// The print-out of a data document's table ("不連続面一覧表"): a head with the caption
// and page numbers, the file name, title and comment, then a ruled table of a number
// column and as many table columns as fit across the paper, one line per record.
// Paper, margins and printer are the main frame's page setup (shared by every data
// document), the font its data print-out font; all layout values are page units
// (0.01 mm), mapped to the printer by the printing context.
#pragma once

#include "common/CIntList.h"
#include "document/CDrawContext.h"
#include "document/PrinterPage.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <functional>

class CDC;
class CDataFileInfo;
class CDataTable;
class CDialogModel;
class CFontAttr;
class CPageSetupRec;

class CDiscoDataPrint {
public:
    static constexpr int kCellInsetX = 200;
    static constexpr int kCellInsetY = 25;
    static constexpr int kRowMultiple = 5;
    static constexpr const char* kCaptionFormat = "表．　　　　　不連続面一覧表　( %d / %d )";
    static constexpr const char* kNoRoomText = "用紙が小さすぎるため、ﾃﾞｰﾀﾘｽﾄを印刷できません。";
    static constexpr const char* kPrintCaption = "ﾃﾞｰﾀﾘｽﾄ印刷";

    // Paper, margins and printer from the page setup, the print font; none is owned.
    CDiscoDataPrint(PrinterPageSetup* pageSetup, CPageSetupRec* printerRecord, CFontAttr* font);

    // The document's table and file record (not owned), set at the view's initial update.
    void SetTable(CDataTable* table) { m_table = table; }
    void SetFileInfo(const CDataFileInfo* info) { m_fileInfo = info; }

    // Page geometry, printed columns and page count. A paper without room for one record
    // line below the head gives page count 0: nothing can be printed (CanPrint FALSE).
    int Paginate();
    int GetPageCount() const { return m_pageCount; }
    BOOL CanPrint() const { return m_pageCount > 0; }
    // Page page (from 1) on the printer through the context; nothing for a page outside
    // the last pagination.
    void PrintPage(CDC* dc, CDrawContext& context, int page);
    // "ﾃﾞｰﾀﾘｽﾄ印刷設定"; TRUE after OK (flags taken, paper and margins copied again).
    BOOL DoSettingsDialog(CDialogModel* parent);
    // What the settings dialog's "ﾍﾟｰｼﾞ設定" button runs.
    void SetPageSetupRunner(std::function<BOOL()> runner) { m_runPageSetup = std::move(runner); }

    PrinterPageSetup* GetPageSetup() const { return m_pageSetup; }

    // --- Head items and rules
    BOOL m_printFileName = TRUE;
    BOOL m_printTitle = TRUE;
    BOOL m_printComment = TRUE;
    BOOL m_roundRows = TRUE;
    BOOL m_headOnEveryPage = TRUE;

    // --- The last pagination
    int GetLineHeight() const { return m_lineHeight; }
    RECT GetPrintArea() const { return m_area; }
    int GetFirstTableTop() const { return m_firstTop; }
    int GetFirstPageRows() const { return m_firstRows; }
    int GetLaterTableTop() const { return m_laterTop; }
    int GetLaterPageRows() const { return m_laterRows; }
    // Printed columns, the number column included, and their widths.
    int GetPrintedColumns() const { return m_printedColumns; }
    int GetColumnWidth(int index) const { return m_widths.GetAt(index); }
    // Record lines a page holds for a free height: rounded down to a multiple of 5 above
    // 5 when round rows is on; 0 or less when not even one line fits.
    int RowsFor(int height) const;

private:
    void SetUpPage();
    void PrintHead(CDC* dc, CDrawContext& context, int p);
    void PrintTable(CDC* dc, CDrawContext& context, int p, int top, int rows);

    CDrawContext m_measure;
    RECT m_area;
    int m_lineHeight = 0;
    CIntList m_widths;
    int m_pageCount = 0;
    int m_printedColumns = 0;
    int m_leftX = 0;
    int m_firstTop = 0;
    int m_firstRows = 0;
    int m_laterTop = 0;
    int m_laterRows = 0;
    CDataTable* m_table = nullptr;             // not owned
    const CDataFileInfo* m_fileInfo = nullptr; // not owned
    PrinterPageSetup* m_pageSetup = nullptr;   // not owned
    CPageSetupRec* m_printerRecord = nullptr;  // not owned
    CFontAttr* m_font = nullptr;               // not owned
    RECT m_margins;
    SIZE m_paper;
    SIZE m_commentSize;
    std::function<BOOL()> m_runPageSetup;
};
