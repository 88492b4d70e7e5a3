/*
 * Lays out and draws the count diagram's count legend as a table of cells. In symbol mode it is
 * three columns by six rows (marker, colon, range); otherwise it is one cell holding the
 * minimum-to-maximum range. SetMode picks the table shape and starting widths. FitToCells then
 * measures the texts in the title font, so the values must be set before it runs. DrawCell fills
 * one cell per call.
 */
#include "nets/CCntLegend.h"

#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "nets/LegendCellText.h"
#include "platform/CDC.h"

#include <algorithm>

namespace {

constexpr int kSymbolRows = 6;
constexpr int kCntLegendMarginHeight = 100;

} // namespace

CCntLegend::CCntLegend()
{
    m_titleFont.SetPointSize(10);
}

// An index outside the values gives 0, so a range whose upper index is past the end shows 0.
unsigned CCntLegend::GetValue(int i) const
{
    return (i >= 0 && i < int(m_values.size())) ? m_values[size_t(i)] : 0u;
}

// Covers value i up to value i+1: with values {2, 5} and by count, RangeText(0) reads "2～5個".
CString CCntLegend::RangeText(int i) const
{
    CString text;
    text.Format(m_byCount ? "%d～%d個" : "%d～%d％", int(GetValue(i)), int(GetValue(i + 1)));
    return text;
}

BOOL CCntLegend::SetMode(BOOL symbolMode, BOOL byCount)
{
    m_symbolMode = symbolMode ? TRUE : FALSE;
    m_byCount = byCount ? TRUE : FALSE;
    m_title = m_byCount ? "＜凡例＞(個数)" : "＜凡例＞(％)";
    if (!(m_symbolMode ? SetCellCount(3, kSymbolRows) : SetCellCount(1, 1)))
        return FALSE;
    SetCellMargin(GetCellMargin().cx, kCntLegendMarginHeight);
    if (m_symbolMode) {
        SetColumnWidth(0, 400);
        SetColumnWidth(1, 800);
        SetColumnWidth(2, 1000);
    } else {
        SetColumnWidth(0, 1000);
    }
    // A starting row height from sample text plus both margins; FitToCells replaces it with
    // measured heights.
    SetAllRowHeights(GetTextSizeInFont("junk", m_titleFont, 2, 2).cy + 2 * kCntLegendMarginHeight);
    return TRUE;
}

void CCntLegend::FitToCells()
{
    const SIZE margin = GetCellMargin();
    int height = 0;
    if (m_symbolMode) {
        SetColumnWidth(0, GetTextSizeInFont("Ｓ", m_titleFont, 2, 0).cx);
        SetColumnWidth(1, GetTextSizeInFont("：　", m_titleFont, 2, 0).cx + 2 * margin.cx);
        int widest = 0;
        // Rows 1 to 5 show ranges 4 down to 0, so five texts are measured; the row height comes
        // from the last one measured.
        for (int i = 0; i < 5; ++i) {
            const SIZE size = GetTextSizeInFont(RangeText(i).c_str(), m_titleFont, 2, 0);
            widest = std::max(widest, int(size.cx));
            height = size.cy;
        }
        SetColumnWidth(2, widest + 2 * margin.cx);
    } else {
        const SIZE size = GetTextSizeInFont(RangeText(0).c_str(), m_titleFont, 2, 0);
        SetColumnWidth(0, size.cx + 5 * margin.cx);
        height = size.cy;
    }
    // A zero height leaves the row heights set by SetMode.
    if (height > 0)
        SetAllRowHeights(height + 2 * margin.cy);
    FitSizeToCells();
}

void CCntLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    if (!context || !deviceRect)
        return;
    if (!m_symbolMode) {
        if (column == 0 && row == 0)
            DrawLegendCellText(dc, context, m_titleFont, RangeText(0).c_str(), deviceRect, DT_CENTER, 5);
        return;
    }
    // Row 0 is the top class: it shows marker 5 and the single value 5, and lower rows show lower
    // classes.
    if (row < 0 || row >= kSymbolRows)
        return;
    switch (column) {
    case 0: {
        const RECT cell = context->GetCellRect();
        // Each marker is sized to fill the cell rectangle given by the context before it is drawn.
        m_markers.SetAllSizes(SIZE{cell.right - cell.left, cell.bottom - cell.top});
        const POINT center = RectCenter(cell);
        m_markers.Draw(dc, context, &center, 5 - row);
        break;
    }
    case 1: DrawLegendCellText(dc, context, m_titleFont, "：　", deviceRect, DT_LEFT, 4); break;
    case 2: {
        CString text;
        if (row == 0)
            text.Format(m_byCount ? "%d個" : "%d％", int(GetValue(5)));
        else
            text = RangeText(5 - row);
        DrawLegendCellText(dc, context, m_titleFont, text.c_str(), deviceRect, DT_RIGHT, 6);
        break;
    }
    default: break;
    }
}
