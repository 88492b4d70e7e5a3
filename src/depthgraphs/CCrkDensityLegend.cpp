/*
 * Builds and draws the crack density legend. The constructor sets the three row labels and the
 * title font. Layout sizes the grid to the measured labels, drops a hidden water row and sets or
 * clears the title. DrawCell sends each cell to the symbol drawing or to the label drawing. A
 * symbol is either the water-level mark at the cell centre, or a crack marker with a stroke of its
 * pen, drawn through the CAD writer when the context has one and through GDI otherwise.
 */
#include "depthgraphs/CCrkDensityLegend.h"

#include "platform/IntClamp.h"
#include "depthgraphs/DepthGraphDrawing.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/CMarkerSet.h"
#include "document/TextMeasure.h"
#include "platform/CDC.h"

#include <algorithm>

namespace {

constexpr const char* kCrkDensityLegendTitle = "＜凡例＞";

} // namespace

CCrkDensityLegend::CCrkDensityLegend()
{
    m_labels[kRowOpen] = "開口割れ目";
    m_labels[kRowHair] = "ﾍｱｸﾗｯｸ";
    m_labels[kRowWater] = "孔内水位";
    m_titleFont.SetPointSize(10);
}

void CCrkDensityLegend::SetPens(const CPenAttr& open, const CPenAttr& hair)
{
    m_openPen = open;
    m_hairPen = hair;
}

BOOL CCrkDensityLegend::IsRowShown(int row) const
{
    switch (row) {
    case kRowOpen: return m_openShown;
    case kRowHair: return m_hairShown;
    case kRowWater: return m_waterShown;
    default: return FALSE;
    }
}

BOOL CCrkDensityLegend::InitGrid()
{
    return InitTitledGrid({kSymbolWidth, kLabelWidth}, kRowCount);
}

void CCrkDensityLegend::Layout()
{
    int width = 0;
    // The label column is as wide as the widest of the three labels, hidden rows included,
    // measured in the title font.
    for (const CString& text : m_labels)
        width = std::max<int>(width, GetTextSizeInFont(text.c_str(), m_titleFont, 2, 0).cx);
    // A single line height, taken from the water label's text, is what LayoutMarkerRows fits the
    // rows to.
    const int line = GetTextSizeInFont(m_labels[kRowWater].c_str(), m_titleFont, 2, 0).cy;
    LayoutMarkerRows(*this, m_waterMark, m_markers, kColumnLabel, width, line);
    // The water row is the last row, so taking its height off the bottom removes it and no empty
    // row is left.
    if (!m_waterShown) {
        const SIZE size = GetSize();
        SetSize(SIZE{size.cx, size.cy - GetRowHeight(kRowWater)});
    }

    // A title the user already set is kept; only an empty one gets the default, and hiding the
    // title empties it.
    if (m_titleShown && m_title.IsEmpty())
        m_title = kCrkDensityLegendTitle;
    else if (!m_titleShown && !m_title.IsEmpty())
        m_title.Empty();
}

void CCrkDensityLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    // Rows outside 0..2 and calls without a context or device rectangle draw nothing, and columns
    // other than the two known ones are ignored.
    if (!context || !deviceRect || row < 0 || row >= kRowCount)
        return;
    if (column == kColumnSymbol)
        DrawSymbolCell(dc, context, row, deviceRect);
    else if (column == kColumnLabel)
        DrawLegendLabel(dc, context, m_titleFont, m_labels[row].c_str(), IsRowShown(row), deviceRect);
}

void CCrkDensityLegend::DrawSymbolCell(CDC* dc, CDrawContext* context, int row, const RECT* deviceRect)
{
    if (!IsRowShown(row))
        return;
    const RECT cell = GetCellRect(kColumnSymbol, row);
    if (row == kRowWater) {
        const POINT centre = RectCenter(cell);
        m_waterMark.Draw(dc, context, &centre);
        return;
    }
    // The crack's marker near the cell's left edge, a stroke of its pen to the right edge.
    const int marker = row == kRowOpen ? 0 : 1;
    const CPenAttr& pen = row == kRowOpen ? m_openPen : m_hairPen;
    // For both rows, half the width of entry 0 puts the marker's centre that far in from the left
    // edge; without markers the stroke starts at the edge itself.
    const int half = m_markers ? int(m_markers->GetMarkerSize(0).cx / 2) : 0;
    const POINT at{ClampToInt((long long)cell.left + half), RectCenter(cell).y};
    if (m_markers)
        m_markers->Draw(dc, context, &at, marker);
    const BOOL color = context->IsColorOutput();
    // The CAD path takes its coordinates from the context's own cell rectangle and returns before
    // any GDI drawing.
    if (CCadWriter* writer = context->GetCadWriter()) {
        const RECT page = context->GetCellRect();
        const POINT from{ClampToInt((long long)page.left + half), RectCenter(page).y};
        const POINT to{page.right, from.y};
        writer->SetPen(pen.GetStyle(), pen.GetDrawColor(color));
        context->CheckCadResult(writer->Line(&from, &to));
        writer->ResetPen();
        return;
    }
    CPen gdiPen;
    if (!dc || !pen.CreatePen(&gdiPen, color))
        return;
    // The previous pen is kept so that it can be selected back after the stroke.
    const CPen previous = dc->SelectObject(gdiPen);
    // In GDI the stroke runs from the marker's centre, converted to device units, to the right
    // edge of the device cell.
    const POINT from = context->PageToDevice(at);
    dc->MoveTo(from);
    dc->LineTo(deviceRect->right, from.y);
    dc->SelectObject(previous);
}
