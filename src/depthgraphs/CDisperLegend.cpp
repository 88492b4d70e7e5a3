#include "depthgraphs/CDisperLegend.h"

#include "depthgraphs/DepthGraphDrawing.h"
#include "document/CDrawContext.h"
#include "document/CMarkerSet.h"
#include "document/TextMeasure.h"

#include <algorithm>

namespace {

constexpr const char* kRowTexts[CDisperLegend::kRowCount] = {"傾斜範囲", "： 0 ～ 30°", "：30 ～ 60°", "：60 ～ 90°",
                                                              "：孔内水位"};

} // namespace

CDisperLegend::CDisperLegend()
{
    m_titleFont.SetPointSize(10);
}

const char* CDisperLegend::RowText(int row)
{
    return row >= 0 && row < kRowCount ? kRowTexts[row] : "";
}

int CDisperLegend::RowAlignment(int row)
{
    return row == kRowHeader ? 5 : 4;
}

BOOL CDisperLegend::InitGrid()
{
    if (!SetCellCount(2, kRowCount))
        return FALSE;
    SetCellMargin(GetCellMargin().cx, 0);
    SetColumnWidth(kColumnSymbol, kSymbolWidth);
    SetColumnWidth(kColumnText, kTextWidth);
    SetAllRowHeights(GetTextSizeInFont(m_title.c_str(), m_titleFont, 2, 2).cy);
    return TRUE;
}

void CDisperLegend::Layout()
{
    int width = 0;
    for (const char* text : kRowTexts)
        width = std::max<int>(width, GetTextSizeInFont(text, m_titleFont, 2, 0).cx);
    int height = GetTextSizeInFont(kRowTexts[kRowWater], m_titleFont, 2, 0).cy;
    m_waterMark.SetSize(height);
    m_waterMark.SetDirection(0);
    const int marker = m_markers ? int(m_markers->GetMarkerSize(0).cy) : 0;
    if (height < marker)
        height = 2 * marker;
    const SIZE margin = GetCellMargin();
    SetColumnWidth(kColumnText, width + 2 * margin.cx);
    SetAllRowHeights(height + 2 * margin.cy);
    FitSizeToCells();
}

void CDisperLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    if (!context || !deviceRect || row < 0 || row >= kRowCount)
        return;
    if (column == kColumnSymbol)
        DrawSymbolCell(dc, context, row);
    else if (column == kColumnText)
        DrawTextCell(dc, context, row);
}

void CDisperLegend::DrawSymbolCell(CDC* dc, CDrawContext* context, int row)
{
    const POINT centre = RectCenter(GetCellRect(kColumnSymbol, row));
    if (row == kRowWater) {
        if (m_waterShown)
            m_waterMark.Draw(dc, context, &centre);
        return;
    }
    if (row >= kRowClass0 && m_markers)
        m_markers->Draw(dc, context, &centre, row - kRowClass0);
}

void CDisperLegend::DrawTextCell(CDC* dc, CDrawContext* context, int row)
{
    if (row == kRowWater && !m_waterShown) {
        // An undrawn water row counts as written.
        if (context->IsCadExport())
            context->CheckCadResult(1);
        return;
    }
    const RECT cell = context->IsCadExport() ? context->GetCellRect() : GetCellRect(kColumnText, row);
    DrawTextInBox(dc, context, m_titleFont, kRowTexts[row], cell, RowAlignment(row));
}
