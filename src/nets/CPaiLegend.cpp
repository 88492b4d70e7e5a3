/*
 * Lays out and draws a three-column legend table of marker, name and count. SetRowCount sizes the
 * cell grid, and ClearRows and AddRow fill parallel count and name lists. FitColumns then sizes
 * the columns and rows from text measured in the cell font. DrawCell draws each cell from those
 * lists and from the marker set handed in by SetMarkers.
 */
#include "nets/CPaiLegend.h"

#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "nets/LegendCellText.h"
#include "platform/CDC.h"

#include <algorithm>

CPaiLegend::CPaiLegend()
{
    // The cell font starts at 10 points.
    m_titleFont.SetPointSize(10);
}

BOOL CPaiLegend::SetRowCount(int n)
{
    // When the base refuses the grid, m_rows and all sizes stay as they were.
    if (!SetCellCount(3, n))
        return FALSE;
    m_rows = n;
    SetCellMargin(GetCellMargin().cx, 100);
    SetColumnWidth(0, 400);
    SetColumnWidth(1, 2000);
    SetColumnWidth(2, 1000);
    // The row height is a sample text's height in the cell font plus 100 above and below.
    SetAllRowHeights(GetTextSizeInFont("junk", m_titleFont, 2, 2).cy + 2 * 100);
    return TRUE;
}

void CPaiLegend::FitColumns()
{
    const SIZE margin = GetCellMargin();
    // The width of one full-width letter serves as the marker column width and as the padding on
    // either side of the count.
    const int s = GetTextSizeInFont("Ｓ", m_titleFont, 2, 0).cx;
    SetColumnWidth(0, s);
    int widestName = 0;
    for (const CString& name : m_names)
        widestName = std::max(widestName, int(GetTextSizeInFont(name.c_str(), m_titleFont, 2, 0).cx));
    SetColumnWidth(1, widestName + 2 * margin.cx);
    int widestCount = 0;
    int height = 0;
    for (unsigned count : m_counts) {
        CString text;
        text.Format("%u", count);
        const SIZE size = GetTextSizeInFont(text.c_str(), m_titleFont, 2, 0);
        widestCount = std::max(widestCount, int(size.cx));
        // All counts use one font, so the height of the last one measured serves every row; with
        // no rows the heights set earlier stay.
        height = size.cy;
    }
    SetColumnWidth(2, widestCount + 2 * s + 2 * margin.cx);
    if (height > 0)
        SetAllRowHeights(height + 2 * margin.cy);
    FitSizeToCells();
}

void CPaiLegend::ClearRows()
{
    m_counts.clear();
    m_names.clear();
}

void CPaiLegend::AddRow(unsigned count, const char* name)
{
    m_counts.push_back(count);
    m_names.emplace_back(name ? name : "");
}

unsigned CPaiLegend::GetCount(int row) const
{
    return (row >= 0 && row < int(m_counts.size())) ? m_counts[size_t(row)] : 0;
}

CString CPaiLegend::GetName(int row) const
{
    return (row >= 0 && row < int(m_names.size())) ? m_names[size_t(row)] : CString();
}

void CPaiLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    // Rows past the name list are ignored; AddRow keeps names and counts the same length, so the
    // check covers m_counts too.
    if (!context || !deviceRect || row < 0 || row >= int(m_names.size()))
        return;
    switch (column) {
    case 0: {
        if (row >= kMarkedRows)
            return;
        const RECT cell = context->GetCellRect();
        // Each row's marker is resized to fill its cell before drawing.
        m_markers.SetMarkerSize(row, SIZE{cell.right - cell.left, cell.bottom - cell.top});
        const POINT center = RectCenter(cell);
        m_markers.Draw(dc, context, &center, row);
        break;
    }
    case 1: DrawText(dc, context, m_names[size_t(row)].c_str(), deviceRect, FALSE); break;
    case 2: {
        if (row >= kMarkedRows)
            return;
        CString text;
        text.Format("%u", m_counts[size_t(row)]);
        DrawText(dc, context, text.c_str(), deviceRect, TRUE);
        break;
    }
    default: break;
    }
}

void CPaiLegend::DrawText(CDC* dc, CDrawContext* context, const char* text, const RECT* deviceRect, BOOL right)
{
    DrawLegendCellText(dc, context, m_titleFont, text, deviceRect, right ? DT_RIGHT : DT_LEFT, right ? 6 : 4);
}
