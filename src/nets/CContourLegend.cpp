/*
 * Measures and draws the contour legend. SetMode lays out two columns, sizing the label column to
 * a two-digit sample. FitToCells then widens the value column and resets the row heights to the
 * measured value texts. DrawCell writes "ｺﾝﾀｰn: " left-aligned in column 0 and the row's value
 * centred in column 1.
 */
#include "nets/CContourLegend.h"

#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "nets/LegendCellText.h"
#include "platform/CDC.h"

#include <algorithm>

namespace {

constexpr int kContourLegendMarginHeight = 100;

} // namespace

CContourLegend::CContourLegend()
{
    m_titleFont.SetPointSize(10);
}

CString CContourLegend::ValueText(unsigned value) const
{
    CString text;
    text.Format(m_byCount ? "%d個" : "%d％", int(value));
    return text;
}

BOOL CContourLegend::SetMode(int rows, BOOL byCount)
{
    m_rows = rows;
    m_byCount = byCount ? TRUE : FALSE;
    m_title = m_byCount ? "コンター値(個数)" : "コンター値(％)";
    if (!SetCellCount(2, rows))
        return FALSE;
    SetCellMargin(GetCellMargin().cx, kContourLegendMarginHeight);
    // The label sample has a two-digit row number, so column 0 is wide enough for every row up to
    // ten.
    const SIZE label = GetTextSizeInFont("ｺﾝﾀｰ10 : ", m_titleFont, 2, 0);
    SetColumnWidth(0, label.cx + 2 * GetCellMargin().cx);
    SetColumnWidth(1, 1000);
    SetAllRowHeights(label.cy + 2 * kContourLegendMarginHeight);
    return TRUE;
}

void CContourLegend::FitToCells()
{
    const SIZE margin = GetCellMargin();
    int widest = 0, height = 0;
    for (unsigned value : m_values) {
        const SIZE size = GetTextSizeInFont(ValueText(value).c_str(), m_titleFont, 2, 0);
        widest = std::max(widest, int(size.cx));
        // All value texts share one font, so the last measured height serves for every row; with
        // no values the row heights stay as SetMode set them.
        height = size.cy;
    }
    SetColumnWidth(1, widest + 2 * margin.cx);
    if (height > 0)
        SetAllRowHeights(height + 2 * margin.cy);
    FitSizeToCells();
}

void CContourLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    if (!context || !deviceRect || row < 0 || row >= m_rows)
        return;
    CString text;
    if (column == 0) {
        text.Format("ｺﾝﾀｰ%d: ", row + 1);
        DrawLegendCellText(dc, context, m_titleFont, text.c_str(), deviceRect, DT_LEFT, 4);
    } else if (column == 1 && row < int(m_values.size())) {
        DrawLegendCellText(dc, context, m_titleFont, ValueText(m_values[size_t(row)]).c_str(), deviceRect, DT_CENTER,
                           5);
    }
}
