/*
 * Implements a legend item as a titled grid of cells, with column widths and row heights in page
 * units, an optional frame, separator lines, and a title drawn above the item rectangle. Cell
 * geometry comes from running sums of the width and height lists: GridCellRect and GetCellRect
 * turn these sums into rectangles, and FitSizeToCells turns them into the item's size. Draw goes
 * through the title, box, separators and cells in that order. Each step either sends page-unit
 * primitives to the context's CAD writer and counts failures with CheckCadResult, or converts to
 * device pixels, draws on the DC, and restores what it selected.
 */
#include "document/CGraphLegend.h"

#include "platform/IntClamp.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace {

constexpr int kGraphLegendVersion = 100;

// Normalises any nonzero value to 1, both when storing and when loading.
int ToFlag(int32_t v)
{
    return v ? 1 : 0;
}

// Sum of the first n entries.
long long SumOf(const CIntList& list, int n)
{
    long long sum = 0;
    for (int i = 0; i < n; ++i)
        sum += list.GetAt(i);
    return sum;
}


} // namespace

CGraphLegend::CGraphLegend() : m_title("＜凡例＞")
{
    SetCategory(kCategoryLegend);
    SetTypeCode(kTypeLegend);
    SetHandleMask(0);
}

CGraphLegend::~CGraphLegend() = default;

// --- Record

void CGraphLegend::Serialize(CArchive& ar)
{
    CTavixDocItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int32_t(kGraphLegendVersion);
        ar << int32_t(ToFlag(m_frameShown)) << int32_t(ToFlag(m_firstColumnLine)) << int32_t(ToFlag(m_firstRowLine));
        ar << int32_t(ToFlag(m_columnLines)) << int32_t(ToFlag(m_rowLines));
        ar << m_title;
        m_framePen.Serialize(ar);
        m_gridPen.Serialize(ar);
        m_titleFont.Serialize(ar);
        return;
    }
    // Records of file version 99 or lower have no version field before the flags.
    if (GetFileVersion() > 99) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t frame = 0, firstColumn = 0, firstRow = 0, columns = 0, rows = 0;
    ar >> frame >> firstColumn >> firstRow >> columns >> rows;
    CString title;
    ar >> title;
    // Loads into locals and copies, and assigns the members only after every read has finished. A
    // read that throws, such as a font record cut off inside its face line, therefore leaves the
    // legend as it was.
    CPenAttr framePen(m_framePen);
    CPenAttr gridPen(m_gridPen);
    CFontAttr titleFont(m_titleFont);
    framePen.Serialize(ar);
    gridPen.Serialize(ar);
    titleFont.Serialize(ar);

    m_frameShown = ToFlag(frame);
    m_firstColumnLine = ToFlag(firstColumn);
    m_firstRowLine = ToFlag(firstRow);
    m_columnLines = ToFlag(columns);
    m_rowLines = ToFlag(rows);
    m_title = title;
    m_framePen = framePen;
    m_gridPen = gridPen;
    m_titleFont = titleFont;
}

// Shows a message box and answers FALSE instead of opening a property sheet.
BOOL CGraphLegend::OnProperties(CWnd*)
{
    GetUiServices().MessageBox("ﾌﾟﾛﾊﾟﾃｨは開けません。", "ﾌﾟﾛﾊﾟﾃｨ", MB_OK);
    return FALSE;
}

// Draws nothing here; Draw calls it for each cell after the context holds that cell's page
// rectangle.
void CGraphLegend::DrawCell(CDC*, CDrawContext*, int, int, const RECT*)
{
}

// --- Cells

BOOL CGraphLegend::InitTitledGrid(const int* widths, int columns, int rows)
{
    // Every row height becomes the title's text height, measured with the same 2, 2 arguments
    // DrawTitle uses, so each row is as tall as the title box. widths must hold at least columns
    // values, and a width of 0 or less keeps the default.
    if (!SetCellCount(columns, rows))
        return FALSE;
    // Keeps the horizontal cell margin and drops the vertical one.
    SetCellMargin(GetCellMargin().cx, 0);
    for (int c = 0; c < columns; ++c)
        SetColumnWidth(c, widths[c]);
    SetAllRowHeights(GetTextSizeInFont(m_title.c_str(), m_titleFont, 2, 2).cy);
    return TRUE;
}

BOOL CGraphLegend::SetCellCount(int columns, int rows)
{
    if (columns <= 0 || rows <= 0)
        return FALSE;
    // Cleared before the reservation and again after a failed one, so a failure leaves no cells
    // rather than a partial grid.
    ClearCells();
    if (!m_columnWidths.SetCapacity(columns) || !m_rowHeights.SetCapacity(rows)) {
        ClearCells();
        return FALSE;
    }
    for (int i = 0; i < columns; ++i)
        m_columnWidths.Add(kDefaultColumnWidth);
    for (int i = 0; i < rows; ++i)
        m_rowHeights.Add(kDefaultRowHeight);
    m_columnCount = columns;
    m_rowCount = rows;
    return TRUE;
}

void CGraphLegend::ClearCells()
{
    m_columnWidths.RemoveAll();
    m_rowHeights.RemoveAll();
    m_columnCount = 0;
    m_rowCount = 0;
}

int CGraphLegend::SetColumnWidth(int index, int width)
{
    return width > 0 ? m_columnWidths.SetAt(index, width) : 0;
}

int CGraphLegend::SetRowHeight(int index, int height)
{
    return height > 0 ? m_rowHeights.SetAt(index, height) : 0;
}

void CGraphLegend::SetAllColumnWidths(int width)
{
    // A width of 0 or less leaves every column unchanged; SetAllRowHeights behaves the same way.
    for (int i = 0; width > 0 && i < m_columnWidths.GetCount(); ++i)
        m_columnWidths.SetAt(i, width);
}

void CGraphLegend::SetAllRowHeights(int height)
{
    for (int i = 0; height > 0 && i < m_rowHeights.GetCount(); ++i)
        m_rowHeights.SetAt(i, height);
}

RECT CGraphLegend::GridCellRect(int column, int row) const
{
    const RECT item = GetRect();
    RECT r;
    // Example: widths 100, 200, 150 give column 2 the span item.left + 300 to item.left + 450. The
    // indices must be valid, which GetCellRect checks before calling.
    r.left = ClampToInt(item.left + SumOf(m_columnWidths, column));
    r.top = ClampToInt(item.top + SumOf(m_rowHeights, row));
    r.right = ClampToInt((long long)r.left + m_columnWidths.GetAt(column));
    r.bottom = ClampToInt((long long)r.top + m_rowHeights.GetAt(row));
    return r;
}

RECT CGraphLegend::GetCellRect(int column, int row) const
{
    // Out-of-range indices answer the whole item rectangle instead of a cell.
    if (column < 0 || column >= m_columnWidths.GetCount() || row < 0 || row >= m_rowHeights.GetCount())
        return GetRect();
    RECT r = GridCellRect(column, row);
    // Insets the cell by the margin on each side; a margin of 20 turns the 300..450 span into
    // 320..430.
    r.left = ClampToInt((long long)r.left + m_cellMargin.cx);
    r.right = ClampToInt((long long)r.right - m_cellMargin.cx);
    r.top = ClampToInt((long long)r.top + m_cellMargin.cy);
    r.bottom = ClampToInt((long long)r.bottom - m_cellMargin.cy);
    return r;
}

void CGraphLegend::FitSizeToCells()
{
    const int columns = m_columnWidths.GetCount();
    const int rows = m_rowHeights.GetCount();
    if (columns <= 0 || rows <= 0)
        return;
    // Sets the item's size to the sum of all widths and the sum of all heights; with no rows or
    // columns the size is kept.
    SetSize(SIZE{ClampToInt(SumOf(m_columnWidths, columns)), ClampToInt(SumOf(m_rowHeights, rows))});
}

// --- Drawing

void CGraphLegend::DrawTitle(CDC* dc, CDrawContext& context)
{
    // An empty title draws nothing. The font is made before the CAD branch, so a font that cannot
    // be made, for instance below one point at the zoom, also skips the title in CAD export.
    if (m_title.IsEmpty())
        return;
    CFont font;
    if (!m_titleFont.CreateZoomFont(dc, &font, context))
        return;
    const SIZE size = GetTextSizeInFont(m_title.c_str(), m_titleFont, 2, 2);
    const RECT item = GetRect();
    // The title box sits on top of the item: its bottom is the item's top, its left is the item's
    // left, and its size is the measured text.
    const RECT title{item.left, ClampToInt((long long)item.top - size.cy), ClampToInt((long long)item.left + size.cx),
                     item.top};
    const COLORREF color = m_titleFont.GetDrawColor(context.IsColorOutput());
    if (CCadWriter* writer = context.GetCadWriter()) {
        const CString face = m_titleFont.GetFaceName();
        writer->SetFontFace(face.c_str());
        // The writer gets page coordinates and the unzoomed point size.
        context.CheckCadResult(writer->TextInRect(m_title.c_str(), m_titleFont.GetPointSize(), color, &title, 1));
        writer->ResetFont();
        return;
    }
    if (!dc)
        return;
    // The text colour, background mode and font are restored in reverse order after drawing.
    const COLORREF previousColor = dc->SetTextColor(color);
    const int previousMode = dc->SetBkMode(m_titleFont.GetBkMode());
    const CFont previousFont = dc->SelectObject(font);
    RECT r = context.PageToDeviceRect(title);
    dc->DrawText(m_title, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc->SelectObject(previousFont);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
}

void CGraphLegend::DrawBox(CDC* dc, CDrawContext& context, const RECT& rect)
{
    if (CCadWriter* writer = context.GetCadWriter()) {
        // In CAD export a hidden frame is simply left out, while on the DC the box is still filled
        // white, drawn with a null pen.
        if (!m_frameShown)
            return;
        writer->SetPen(m_framePen.GetStyle(), m_framePen.GetDrawColor(context.IsColorOutput()));
        context.CheckCadResult(writer->Rectangle(&rect));
        writer->ResetPen();
        return;
    }
    const CPen previousPen = dc->GetCurrentPen();
    // The white fill blanks the item area before the separators and cells are drawn over it.
    const CBrush previousBrush = dc->SelectObject(GetStockBrush(WHITE_BRUSH));
    CPen pen;
    if (m_frameShown && m_framePen.CreateZoomPen(&pen, context))
        dc->SelectObject(pen);
    else
        dc->SelectStockObject(NULL_PEN);
    const RECT d = context.PageToDeviceRect(rect);
    dc->Rectangle(&d);
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
}

void CGraphLegend::DrawSeparator(CDC* dc, CDrawContext& context, POINT from, POINT to)
{
    if (CCadWriter* writer = context.GetCadWriter()) {
        // The writer takes page coordinates; only the DC path converts them to device pixels.
        context.CheckCadResult(writer->Line(&from, &to));
        return;
    }
    dc->MoveTo(context.PageToDevice(from));
    dc->LineTo(context.PageToDevice(to));
}

void CGraphLegend::DrawSeparators(CDC* dc, CDrawContext& context, const RECT& rect)
{
    CCadWriter* writer = context.GetCadWriter();
    const int columns = m_columnWidths.GetCount();
    const int rows = m_rowHeights.GetCount();
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 draws the grid pen's lines and pass 1 the frame pen's, so the frame lines lie
        // over the grid lines.
        const bool grid = pass == 0;
        const CPenAttr& attr = grid ? m_gridPen : m_framePen;
        const bool columnLines = grid ? m_columnLines != 0 : m_firstColumnLine != 0;
        const bool rowLines = grid ? m_rowLines != 0 : m_firstRowLine != 0;
        if (!columnLines && !rowLines)
            continue;
        // The grid pen draws every inner boundary; the frame pen only the first ones, over them.
        const int lastColumn = grid ? columns - 1 : std::min(1, columns);
        // Example: with widths 100, 200, 150 and rect.left 0, the grid pass draws at x = 100 and
        // 300 and the frame pass once at 100; with a single column, the frame line falls on the
        // right edge.
        const int lastRow = grid ? rows - 1 : std::min(1, rows);

        CPen previous;
        bool selected = false;
        // The writer's pen is reset after each pass; on the DC the previous pen is put back only
        // when a pen was selected.
        if (writer) {
            writer->SetPen(attr.GetStyle(), attr.GetDrawColor(context.IsColorOutput()));
        } else {
            CPen pen;
            if (attr.CreateZoomPen(&pen, context)) {
                previous = dc->SelectObject(pen);
                selected = true;
            }
        }
        if (columnLines) {
            long long x = rect.left;
            for (int j = 0; j < lastColumn; ++j) {
                x += m_columnWidths.GetAt(j);
                DrawSeparator(dc, context, POINT{ClampToInt(x), rect.top}, POINT{ClampToInt(x), rect.bottom});
            }
        }
        if (rowLines) {
            long long y = rect.top;
            for (int i = 0; i < lastRow; ++i) {
                y += m_rowHeights.GetAt(i);
                DrawSeparator(dc, context, POINT{rect.left, ClampToInt(y)}, POINT{rect.right, ClampToInt(y)});
            }
        }
        if (writer)
            writer->ResetPen();
        else if (selected)
            dc->SelectObject(previous);
    }
}

void CGraphLegend::Draw(CDC* dc, CDrawContext& context)
{
    const bool cad = context.IsCadExport();
    // Outside CAD export, nothing can be drawn without a DC.
    if (!cad && !dc)
        return;
    // The title is drawn even when the grid has no cells.
    DrawTitle(dc, context);
    if (m_columnCount <= 0 || m_rowCount <= 0)
        return;
    const RECT rect = GetRect();
    DrawBox(dc, context, rect);
    DrawSeparators(dc, context, rect);

    const int columns = m_columnWidths.GetCount();
    const int rows = m_rowHeights.GetCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const RECT page = GetCellRect(column, row);
            const RECT device = context.PageToDeviceRect(page);
            // The context holds the page-unit cell rectangle, while DrawCell receives the device
            // rectangle.
            context.SetCellRect(page);
            DrawCell(dc, &context, column, row, &device);
        }
    }
}
