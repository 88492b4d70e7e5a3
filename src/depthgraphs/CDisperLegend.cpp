/*
 * Draws a legend grid of two columns by five rows. The text column shows fixed row texts. The
 * symbol column draws the graph's marker k on row k + 1, and the water-level mark on the last row
 * only while it is shown. InitGrid must make the cells before Layout sizes them. Layout should
 * follow SetMarkers and ShowWaterLevel, since it sizes rows from the markers it is given.
 */
#include "depthgraphs/CDisperLegend.h"

#include "depthgraphs/DepthGraphDrawing.h"
#include "document/CDrawContext.h"
#include "document/CMarkerSet.h"
#include "document/TextMeasure.h"

#include <algorithm>

namespace {

// The order must match the row enum: header, the three classes, then water.
constexpr const char* kRowTexts[CDisperLegend::kRowCount] = {"傾斜範囲", "： 0 ～ 30°", "：30 ～ 60°", "：60 ～ 90°",
                                                              "：孔内水位"};

} // namespace

CDisperLegend::CDisperLegend()
{
    m_titleFont.SetPointSize(10);
}

const char* CDisperLegend::RowText(int row)
{
    // An out-of-range row gives "" instead of indexing past the table.
    return row >= 0 && row < kRowCount ? kRowTexts[row] : "";
}

int CDisperLegend::RowAlignment(int row)
{
    return row == kRowHeader ? 5 : 4;
}

BOOL CDisperLegend::InitGrid()
{
    return InitTitledGrid({kSymbolWidth, kTextWidth}, kRowCount);
}

void CDisperLegend::Layout()
{
    int width = 0;
    for (const char* text : kRowTexts)
        width = std::max<int>(width, GetTextSizeInFont(text, m_titleFont, 2, 0).cx);
    const int line = GetTextSizeInFont(kRowTexts[kRowWater], m_titleFont, 2, 0).cy;
    LayoutMarkerRows(*this, m_waterMark, m_markers, kColumnText, width, line);
}

void CDisperLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    // A null context or rectangle, or a row outside 0..4, draws nothing.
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
    // Rows 1 to 3 draw markers 0 to 2. The header row is below kRowClass0 and draws no symbol, and
    // a null marker set draws nothing.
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
    // In CAD export the cell rectangle comes from the context; otherwise it comes from this grid.
    const RECT cell = context->IsCadExport() ? context->GetCellRect() : GetCellRect(kColumnText, row);
    DrawTextInBox(dc, context, m_titleFont, kRowTexts[row], cell, RowAlignment(row));
}
