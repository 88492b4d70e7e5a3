/*
 * Lays out and draws the three-row legend of the cumulative graphs. Row texts, pens and visibility
 * are pushed in by the graph. UpdateLayout sizes the grid from the texts and must run before
 * drawing. DrawCell sends each cell either to a CAD writer, when the draw context has one, or to
 * GDI.
 */
#include "depthgraphs/CAcmWidthLegend.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "platform/CDC.h"

#include <algorithm>

namespace {

constexpr const char* kAcmWidthLegendTitle = "＜凡例＞";

} // namespace

CAcmWidthLegend::CAcmWidthLegend()
{
    m_rowText[kRowMain] = "累積開口量";
    m_rowText[kRowGrout] = "同上ｸﾞﾗｳﾄ充填後";
    m_rowText[kRowWater] = "孔内水位";
    m_titleFont.SetPointSize(10);
}

// A null text is stored as empty; rows outside 0 to 2 are ignored.
void CAcmWidthLegend::SetRowText(int row, const char* text)
{
    if (row >= 0 && row < kRowCount)
        m_rowText[row] = text ? text : "";
}

const CString& CAcmWidthLegend::GetRowText(int row) const
{
    return m_rowText[Clamp(row)];
}

// Only the two curve rows keep a pen; the water-level row draws a mark instead.
void CAcmWidthLegend::SetRowPen(int row, const CPenAttr& pen)
{
    if (row == kRowMain || row == kRowGrout)
        m_rowPen[row] = pen;
}

const CPenAttr& CAcmWidthLegend::GetRowPen(int row) const
{
    // Any row other than the grout row, the water-level row included, gives the main pen.
    return m_rowPen[row == kRowGrout ? kRowGrout : kRowMain];
}

void CAcmWidthLegend::ShowRow(int row, BOOL show)
{
    if (row >= 0 && row < kRowCount)
        m_rowShown[row] = show ? TRUE : FALSE;
}

BOOL CAcmWidthLegend::IsRowShown(int row) const
{
    return m_rowShown[Clamp(row)];
}

BOOL CAcmWidthLegend::InitCells()
{
    return InitTitledGrid({kSampleWidth, kLabelWidth}, kRowCount);
}

void CAcmWidthLegend::UpdateLayout()
{
    int width = 0;
    // Hidden rows are measured too, so the label column keeps the same width when a row is
    // switched off.
    for (const CString& text : m_rowText)
        width = std::max<int>(width, GetTextSizeInFont(text.c_str(), m_titleFont, 2, 0).cx);
    // The water-level text's height sets every row's height and the size of the water-level mark.
    const int height = GetTextSizeInFont(m_rowText[kRowWater].c_str(), m_titleFont, 2, 0).cy;
    m_waterMark.SetSize(height);
    m_waterMark.SetDirection(0);

    const SIZE margin = GetCellMargin();
    SetColumnWidth(kColumnLabel, width + 2 * margin.cx);
    SetAllRowHeights(height + 2 * margin.cy);
    FitSizeToCells();
    // Subtracting one row height works because the water-level row is the last row of the grid.
    if (!m_rowShown[kRowWater]) {
        const SIZE size = GetSize();
        SetSize(SIZE{size.cx, size.cy - GetRowHeight(kRowWater)});
    }

    // The default title is given only when none is set, so a title set elsewhere survives; hiding
    // the title empties it.
    if (m_titleShown && m_title.IsEmpty())
        m_title = kAcmWidthLegendTitle;
    else if (!m_titleShown && !m_title.IsEmpty())
        m_title.Empty();
}

void CAcmWidthLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    // Nothing is drawn without a context or a device rectangle, or for a row outside the grid.
    if (!context || !deviceRect || row < 0 || row >= kRowCount)
        return;
    if (column == kColumnSample)
        DrawSample(dc, context, row, deviceRect);
    else if (column == kColumnLabel)
        DrawLabel(dc, context, row, deviceRect);
}

void CAcmWidthLegend::DrawSample(CDC* dc, CDrawContext* context, int row, const RECT* deviceRect)
{
    if (!m_rowShown[row])
        return;
    if (row == kRowWater) {
        // The water mark is centred on the cell rectangle from GetCellRect, not on the device
        // rectangle passed in.
        const POINT centre = RectCenter(GetCellRect(kColumnSample, kRowWater));
        m_waterMark.Draw(dc, context, &centre);
        return;
    }
    const CPenAttr& pen = m_rowPen[row];
    if (CCadWriter* writer = context->GetCadWriter()) {
        // The CAD line spans the context's current cell; the GDI line spans the device rectangle.
        const RECT cell = context->GetCellRect();
        const int y = RectCenter(cell).y;
        const POINT from{cell.left, y}, to{cell.right, y};
        writer->SetPen(pen.GetStyle(), pen.GetDrawColor(context->IsColorOutput()));
        context->CheckCadResult(writer->Line(&from, &to));
        writer->ResetPen();
        return;
    }
    CPen gdiPen;
    if (!dc || !pen.CreatePen(&gdiPen, context->IsColorOutput()))
        return;
    // The previous pen is reselected so the caller's DC is left as it was.
    const CPen previous = dc->SelectObject(gdiPen);
    const int y = RectCenter(*deviceRect).y;
    dc->MoveTo(deviceRect->left, y);
    dc->LineTo(deviceRect->right, y);
    dc->SelectObject(previous);
}

void CAcmWidthLegend::DrawLabel(CDC* dc, CDrawContext* context, int row, const RECT* deviceRect)
{
    // In the CAD path the font is set and reset even when the row is hidden.
    const COLORREF color = m_titleFont.GetDrawColor(context->IsColorOutput());
    if (CCadWriter* writer = context->GetCadWriter()) {
        const CString face = m_titleFont.GetFaceName();
        writer->SetFont(face.c_str(), m_titleFont.GetPointSize(), color);
        if (m_rowShown[row]) {
            const RECT cell = context->GetCellRect();
            context->CheckCadResult(writer->Text(m_rowText[row].c_str(), &cell, 4));
        }
        writer->ResetFont();
        return;
    }
    if (!dc)
        return;
    CFont font;
    // The zoomed font is created before the shown check, so a hidden row still needs a font that
    // can be made.
    if (!m_titleFont.CreateZoomFont(dc, &font, *context))
        return;
    if (!m_rowShown[row])
        return;
    const CFont previousFont = dc->SelectObject(font);
    const COLORREF previousColor = dc->SetTextColor(color);
    const int previousMode = dc->SetBkMode(m_titleFont.GetBkMode());
    RECT r = *deviceRect;
    dc->DrawText(m_rowText[row], &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // The background mode, text colour and font are restored in the reverse order of setting.
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
    dc->SelectObject(previousFont);
}
