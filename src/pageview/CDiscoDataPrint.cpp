/*
 * Prints a data table as pages of a bordered grid, and Paginate must run before PrintPage.
 * Paginate sets up the printable area and line height from the page setup and font, and sizes the
 * optional head of file name, title and memo. From these it works out where the table starts, how
 * many records fit on the first and later pages, and which columns fit across the paper, then
 * counts pages. PrintPage draws one page from those results: frame and rules, then the caption and
 * head through PrintHead, then header lines and records through PrintTable.
 */
#include "pageview/CDiscoDataPrint.h"

#include "data/CCategoryCellIO.h"
#include "data/CDataColumn.h"
#include "data/CDataFileInfo.h"
#include "data/CDataTable.h"
#include "data/CNumberColumn.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/CTextCellIO.h"
#include "document/CFontAttr.h"
#include "document/TextMeasure.h"
#include "pageview/CDataPrintSetDlg.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/PathUtil.h"

#include <memory>

CDiscoDataPrint::CDiscoDataPrint(PrinterPageSetup* pageSetup, CPageSetupRec* printerRecord, CFontAttr* font)
    : m_pageSetup(pageSetup), m_printerRecord(printerRecord), m_font(font)
{
    // Column widths are screen pixels of the grid: measured at the screen's resolution.
    if (std::unique_ptr<CDC> screen = CreateMeasureDC())
        m_measure.InitFromDC(screen.get());
    // A zero offset and 100% zoom turn a measured pixel width straight into page units, with no
    // scroll or zoom applied.
    m_measure.SetPhysicalOffset(POINT{});
    m_measure.SetZoomPercent(100);
    m_measure.SetColorOutput(FALSE);
    m_widths.SetCapacity(8);
    // Margins and paper are copied here and again by SetUpPage before each pagination, so changes
    // made by the page setup take effect.
    if (m_pageSetup) {
        m_margins = m_pageSetup->margins;
        m_paper = m_pageSetup->paper;
    }
}

void CDiscoDataPrint::SetUpPage()
{
    if (m_pageSetup) {
        m_margins = m_pageSetup->margins;
        m_paper = m_pageSetup->paper;
    }
    // The printable area is the paper minus its margins: a paper 2100 wide with margins of 100 on
    // each side gives left 100 and right 2000.
    m_area = RECT{m_margins.left, m_margins.top, m_paper.cx - m_margins.right, m_paper.cy - m_margins.bottom};
    const SIZE text = m_font ? GetTextSizeInFont("走向傾斜", *m_font, 2, 2) : SIZE{};
    // One line is the sample text's height plus an inset above and below, and every caption, head
    // and record line uses it.
    m_lineHeight = int(text.cy) + 2 * kCellInsetY;
}

int CDiscoDataPrint::RowsFor(int height) const
{
    // With no line height (no font) no row fits.
    if (m_lineHeight <= 0)
        return 0;
    int rows = height / m_lineHeight;
    // Rounds down to a multiple of kRowMultiple only when more than one multiple fits, so a short
    // page keeps all its rows rather than dropping to zero.
    if (m_roundRows && rows > kRowMultiple)
        rows -= rows % kRowMultiple;
    return rows;
}

int CDiscoDataPrint::Paginate()
{
    SetUpPage();
    const int line = m_lineHeight;
    const char* memo = m_table ? m_table->GetMemo() : nullptr;
    // The memo's size is kept for PrintHead, which gives the memo exactly this height.
    m_commentSize = memo && *memo && m_font ? GetTextSizeInFont(memo, *m_font, 2, 2) : SIZE{};
    // The head is one line each for file name and title plus the memo's height; unchecked parts
    // take no space.
    const int head = (m_printFileName ? line : 0) + (m_printTitle ? line : 0) + (m_printComment ? int(m_commentSize.cy) : 0);
    const int areaHeight = int(m_area.bottom - m_area.top);

    // Every page starts with the caption line and a blank line (2 lines); later pages repeat the
    // head only when m_headOnEveryPage is set.
    const int laterOffset = 2 * line + (m_headOnEveryPage ? head : 0);
    m_laterTop = int(m_area.top) + laterOffset;
    // Two more lines are taken for the column names and units at the table's top.
    m_laterRows = RowsFor(areaHeight - laterOffset - 2 * line);
    const int firstOffset = 2 * line + head;
    m_firstTop = int(m_area.top) + firstOffset;
    m_firstRows = RowsFor(areaHeight - firstOffset - 2 * line);
    // The frame ends after the first page's two header lines and rows, leaving out any leftover
    // height below them.
    m_area.bottom = m_firstTop + (m_firstRows + 2) * line;

    // The number column, then the table's columns while they fit across the paper.
    m_widths.RemoveAll();
    m_leftX = int(m_area.left);
    const int areaWidth = int(m_area.right - m_area.left);
    // The number column is as wide as five digits plus its insets.
    int sum = int(m_font ? GetTextSizeInFont("88888", *m_font, 4, 2).cx : 0) + 2 * kCellInsetX;
    m_widths.Add(sum);
    const int columns = m_table ? m_table->GetColumnCount() : 0;
    for (int i = 0; i < columns; ++i) {
        const CDataColumn* column = m_table->GetColumn(i);
        // Column widths are screen pixels of the grid, turned into page units by m_measure.
        const int width = int(m_measure.DeviceToPageSize(SIZE{column ? column->GetWidth() : 0, 0}).cx) + 2 * kCellInsetX;
        // The first column that would reach the area's right edge ends the list, and no later
        // column is printed even if narrower.
        if (sum + width >= areaWidth)
            break;
        sum += width;
        m_widths.Add(width);
    }
    m_printedColumns = m_widths.GetCount();
    // The frame narrows to the printed columns.
    m_area.right = m_area.left + sum;

    // No room for a record line below the head: nothing can be printed.
    if (m_firstRows <= 0 || m_laterRows <= 0) {
        m_pageCount = 0;
        return 0;
    }
    const int records = m_table ? m_table->GetRecordCount() : 0;
    // Example: 100 records with 40 rows on the first page and 45 on later ones leave 60, so 1 + 1
    // + 1 = 3 pages; an empty table still gets one page.
    if (records <= m_firstRows) {
        m_pageCount = 1;
    } else {
        const int rest = records - m_firstRows;
        m_pageCount = 1 + rest / m_laterRows + (rest % m_laterRows ? 1 : 0);
    }
    return m_pageCount;
}

void CDiscoDataPrint::PrintPage(CDC* dc, CDrawContext& context, int page)
{
    // Pages out of range are ignored, including every page when Paginate found no room.
    if (!dc || page < 1 || page > m_pageCount)
        return;
    const int p = page - 1;
    const int top = p == 0 ? m_firstTop : m_laterTop;
    const int rows = p == 0 ? m_firstRows : m_laterRows;
    const int line = m_lineHeight;

    // Frame: the table's rectangle, the rule under the two header lines, a rule after
    // every column but the last. No rules between records.
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    const CPen oldPen = dc->SelectObject(pen);
    // The null brush keeps the rectangle from filling over the page.
    const CBrush oldBrush = dc->SelectObject(GetStockBrush(NULL_BRUSH));
    const RECT frame = context.PageToDeviceRect(RECT{m_area.left, top, m_area.right, m_area.bottom});
    dc->Rectangle(&frame);
    const POINT ruleLeft = context.PageToDevice(POINT{m_area.left, top + 2 * line});
    const POINT ruleRight = context.PageToDevice(POINT{m_area.right, top + 2 * line});
    dc->MoveTo(ruleLeft);
    dc->LineTo(ruleRight);
    int x = m_leftX;
    for (int c = 0; c + 1 < m_printedColumns; ++c) {
        x += m_widths.GetAt(c);
        const POINT a = context.PageToDevice(POINT{x, top});
        const POINT b = context.PageToDevice(POINT{x, m_area.bottom});
        // Rules run between the frame's device top and bottom so they meet the frame exactly.
        dc->MoveTo(a.x, frame.top);
        dc->LineTo(b.x, frame.bottom);
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);

    CFont font;
    // Without a font, or when the zoomed font cannot be made, the page keeps its frame but gets no
    // text.
    if (!m_font || !m_font->CreateZoomFont(dc, &font, context.GetZoomPercent()))
        return;
    const CFont oldFont = dc->SelectObject(font);
    // Transparent mode keeps text from painting over the rules beneath it.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    PrintHead(dc, context, p);
    PrintTable(dc, context, p, top, rows);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void CDiscoDataPrint::PrintHead(CDC* dc, CDrawContext& context, int p)
{
    const int line = m_lineHeight;
    CString text;
    text.Format(kCaptionFormat, p + 1, m_pageCount);
    RECT rect = context.PageToDeviceRect(RECT{m_area.left, m_area.top, m_area.right, m_area.top + line});
    dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Later pages stop after the caption unless the head repeats, matching the space Paginate gave
    // them.
    if (p > 0 && !m_headOnEveryPage)
        return;

    // The head starts below the caption and its blank line.
    int y = int(m_area.top) + 2 * line;
    const UINT single = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    if (m_printFileName) {
        text.Format("ファイル名：%s", GetPathFileName(m_fileInfo ? m_fileInfo->GetPath() : "").c_str());
        rect = context.PageToDeviceRect(RECT{m_area.left, y, m_area.right, y + line});
        dc->DrawText(text, &rect, single);
        y += line;
    }
    if (m_printTitle) {
        text.Format("〔 %s 〕", m_table && m_table->GetTitle() ? m_table->GetTitle() : "");
        rect = context.PageToDeviceRect(RECT{m_area.left, y, m_area.right, y + line});
        dc->DrawText(text, &rect, single);
        y += line;
    }
    const char* memo = m_table ? m_table->GetMemo() : nullptr;
    if (m_printComment && memo && *memo) {
        rect = context.PageToDeviceRect(RECT{m_area.left, y, m_area.right, y + LONG(m_commentSize.cy)});
        // The memo wraps within the height measured in Paginate; DT_NOCLIP lets lines beyond it
        // still show.
        dc->DrawText(memo, -1, &rect, DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX);
    }
}

void CDiscoDataPrint::PrintTable(CDC* dc, CDrawContext& context, int p, int top, int rows)
{
    if (!m_table)
        return;
    const int line = m_lineHeight;
    // The page's first record: page 3 (p 2), with 40 first and 45 later rows, starts at record 85.
    const int first = p == 0 ? 0 : (p - 1) * m_laterRows + m_firstRows;
    const int records = m_table->GetRecordCount();
    const UINT single = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CString text;
    for (int j = 0; j < rows + 2; ++j) {
        const int record = first + j - 2;
        if (j >= 2 && record >= records)
            break;
        const int y = top + j * line;
        int left = m_leftX;
        for (int c = 0; c < m_printedColumns; ++c) {
            const int width = m_widths.GetAt(c);
            RECT cell = context.PageToDeviceRect(
                RECT{left + kCellInsetX, y + kCellInsetY, left + width - kCellInsetX, y + line - kCellInsetY});
            left += width;
            // Grid column c shows table column c - 1, since grid column 0 is the record number.
            const CDataColumn* column = c > 0 ? m_table->GetColumn(c - 1) : nullptr;
            if (j == 0) {
                text = c == 0 ? CString("番号") : column ? column->GetName() : CString();
                dc->DrawText(text, &cell, DT_CENTER | single);
            } else if (j == 1) {
                const auto* number = dynamic_cast<const CNumberColumn*>(column);
                // Only number columns of kinds 1 and 3 get a unit in the second header line; other
                // cells there stay blank.
                if (number && (column->GetKind() == 1 || column->GetKind() == 3)) {
                    text.Format("(%s)", GetUnitName(number->GetUnit()));
                    dc->DrawText(text, &cell, DT_CENTER | single);
                }
            } else if (c == 0) {
                // Record numbers count from 1.
                text.Format("%d", record + 1);
                dc->DrawText(text, &cell, DT_RIGHT | single);
            } else if (column) {
                switch (column->GetKind()) {
                case 1: CNumberFormat().DrawCell(dc, &cell, single | DT_RIGHT, column, record); break;
                case 3: CNumberFormat().DrawPositiveCell(dc, &cell, single | DT_RIGHT, column, record); break;
                case 2: COrientCellIO().DrawCell(dc, &cell, single, column, record); break;
                case 4: CCategoryCellIO().DrawCell(dc, &cell, single, column, record); break;
                case 5: CTextCellIO().DrawCell(dc, &cell, single, column, record); break;
                default: break;
                }
            }
        }
    }
}

BOOL CDiscoDataPrint::DoSettingsDialog(CDialogModel* parent)
{
    CDataPrintSetDlg dlg(parent);
    dlg.m_printFileName = m_printFileName;
    dlg.m_printTitle = m_printTitle;
    dlg.m_printComment = m_printComment;
    dlg.m_pageSetup = m_pageSetup;
    dlg.m_printerRecord = m_printerRecord;
    // The dialog shares this object's page setup, printer record and page setup callback.
    dlg.m_runPageSetup = m_runPageSetup;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Stored as TRUE or FALSE, whatever nonzero value the check boxes gave.
    m_printFileName = dlg.m_printFileName ? TRUE : FALSE;
    m_printTitle = dlg.m_printTitle ? TRUE : FALSE;
    m_printComment = dlg.m_printComment ? TRUE : FALSE;
    // The page setup may have changed through the dialog's button, so margins and paper are read
    // again.
    if (m_pageSetup) {
        m_margins = m_pageSetup->margins;
        m_paper = m_pageSetup->paper;
    }
    return TRUE;
}
