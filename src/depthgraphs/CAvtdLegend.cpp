/*
 * Draws the AVTD legend on a grid of 5 columns by 6 rows. In circle mode, columns 0 and 3 hold one
 * circle per percentage class, scaled from the reference radius, and columns 1 and 4 hold the
 * class text; the last row holds the water-level line. In number mode only column 0's cell call
 * draws anything: the range text, and the water line below it. Layout must run before drawing,
 * because the label size and mark width it sets are what place the water line.
 */
#include "depthgraphs/CAvtdLegend.h"

#include "depthgraphs/PagePoint.h"

#include "depthgraphs/DepthGraphDrawing.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "platform/CDC.h"

#include <algorithm>
#include <climits>

namespace {

// These are the initial widths in page units. Layout overwrites columns 0, 1, 3 and 4 when the
// grid has its six rows, so column 2 stays as the gap between the two halves.
constexpr int kColumnWidths[CAvtdLegend::kColumnCount] = {1000, 2500, 100, 1000, 2500};

} // namespace

CAvtdLegend::CAvtdLegend() : m_waterLabel("：孔内水位")
{
    m_titleFont.SetPointSize(10);
    m_numberFont.SetPointSize(6);
    m_circlePen.Set(PS_SOLID, 1, RGB(0, 0, 0));
}

int CAvtdLegend::ClassLower(int column, int row)
{
    // Row r gives the lower bound 10 x r, and columns 3 and above add 50. For example, column 3,
    // row 2 gives 70, the class 70 to 80.
    return row * 10 + (column >= 3 ? 50 : 0);
}

CString CAvtdLegend::ClassText(int column, int row)
{
    const int lower = ClassLower(column, row);
    CString text;
    text.Format("：%3d ～ %3d%%", lower, lower + 10);
    return text;
}

BOOL CAvtdLegend::InitGrid()
{
    return InitTitledGrid(kColumnWidths, kColumnCount, kRowCount);
}

void CAvtdLegend::Layout()
{
    m_labelSize = GetTextSizeInFont(m_waterLabel.c_str(), m_titleFont, 2, 0);
    m_markWidth = m_labelSize.cy;
    m_markHeight = m_labelSize.cy;
    m_waterMark.SetSize(m_markHeight);
    m_waterMark.SetDirection(0);

    const int circle = 2 * m_refRadius;
    // The measured size of the 90 to 100 text is used to size every class-text cell.
    const SIZE text = GetTextSizeInFont(ClassText(3, 4).c_str(), m_numberFont, 2, 0);
    const SIZE margin = GetCellMargin();
    // Only a grid that InitGrid built with six rows is resized here; otherwise the cells keep
    // their sizes. Each row fits the taller of the text and the largest circle, and then the water
    // row gets its fixed height.
    if (m_rowCount == kRowCount) {
        for (int r = 0; r < kRowCount; ++r)
            SetRowHeight(r, std::max<int>(text.cy, circle) + 2 * margin.cy);
        SetRowHeight(kWaterRow, kWaterRowHeight);
        for (int c : {0, 3})
            SetColumnWidth(c, circle + 2 * margin.cx);
        for (int c : {1, 4})
            SetColumnWidth(c, text.cx + 2 * margin.cx);
    }
    if (m_circleMode) {
        FitSizeToCells();
        return;
    }
    const SIZE range = GetTextSizeInFont(m_rangeText.c_str(), m_titleFont, 2, 0);
    // In number mode the item is as wide as the wider of the water line (mark plus label) and the
    // range text. Its height is the range text, the label and the water row added together.
    SetSize(SIZE{std::max<LONG>(m_markWidth + m_labelSize.cx, range.cx),
                 ClampToInt((long long)range.cy + m_labelSize.cy + kWaterRowHeight)});
}

void CAvtdLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    if (!context || !deviceRect || row < 0 || row >= kRowCount)
        return;
    if (!m_circleMode) {
        // Number mode draws everything from column 0's call, so calls for the other columns draw
        // nothing.
        if (column == 0)
            DrawNumberCell(dc, context, row);
        return;
    }
    if (column == 0 || column == 3)
        DrawCircleCell(dc, context, column, row);
    else if ((column == 1 || column == 4) && row < kWaterRow)
        DrawClassText(dc, context, column, row, deviceRect);
}

void CAvtdLegend::DrawCircleCell(CDC* dc, CDrawContext* context, int column, int row)
{
    const RECT cell = GetCellRect(column, row);
    if (row == kWaterRow) {
        // The line lies directly below the last row.
        if (column == 0 && m_waterShown)
            DrawWaterLine(dc, context, POINT{cell.left, cell.bottom});
        return;
    }
    const POINT centre = RectCenter(cell);
    // The radius is the class's upper bound as a percentage of the reference radius. With 200, row
    // 0 column 0 gives 20, and row 4 column 4 gives 200.
    const int radius = int((long long)m_refRadius * (ClassLower(column, row) + 10) / 100);
    const BOOL color = context->IsColorOutput();
    // CAD output writes the circle with the pen and needs no device context.
    if (CCadWriter* writer = context->GetCadWriter()) {
        writer->SetPen(m_circlePen.GetStyle(), m_circlePen.GetDrawColor(color));
        context->CheckCadResult(writer->Circle(&centre, radius));
        writer->ResetPen();
        return;
    }
    if (!dc)
        return;
    CPen pen;
    if (!m_circlePen.CreatePen(&pen, color))
        return;
    const CPen previousPen = dc->SelectObject(pen);
    const CBrush previousBrush = dc->GetCurrentBrush();
    dc->SelectStockObject(WHITE_BRUSH);
    const RECT box{ClampToInt((long long)centre.x - radius), ClampToInt((long long)centre.y - radius),
                   ClampToInt((long long)centre.x + radius), ClampToInt((long long)centre.y + radius)};
    const RECT device = context->PageToDeviceRect(box);
    dc->Ellipse(&device);
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
}

void CAvtdLegend::DrawClassText(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    DrawLegendLabel(dc, context, m_numberFont, ClassText(column, row).c_str(), TRUE, deviceRect);
}

void CAvtdLegend::DrawNumberCell(CDC* dc, CDrawContext* context, int row)
{
    const RECT first = GetCellRect(0, 0);
    if (row == 0) {
        const SIZE size = GetTextSizeInFont(m_rangeText.c_str(), m_titleFont, 2, 0);
        const RECT box{first.left, first.top, ClampToInt((long long)first.left + size.cx),
                       ClampToInt((long long)first.top + size.cy)};
        if (!m_rangeText.IsEmpty())
            DrawTextInBox(dc, context, m_titleFont, m_rangeText.c_str(), box, 4);
    } else if (row == 1 && m_waterShown) {
        // The water line sits one water-row height below the bottom of the first cell, under the
        // range text.
        DrawWaterLine(dc, context, POINT{first.left, ClampToInt((long long)first.bottom + kWaterRowHeight)});
    }
}

void CAvtdLegend::DrawWaterLine(CDC* dc, CDrawContext* context, POINT at)
{
    const RECT mark{at.x, at.y, ClampToInt((long long)at.x + m_markWidth), ClampToInt((long long)at.y + m_labelSize.cy)};
    const POINT centre = RectCenter(mark);
    m_waterMark.Draw(dc, context, &centre);
    const RECT label{mark.right, mark.top, ClampToInt((long long)mark.right + m_labelSize.cx), mark.bottom};
    DrawTextInBox(dc, context, m_titleFont, m_waterLabel.c_str(), label, 4);
}
