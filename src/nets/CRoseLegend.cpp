/*
 * Fills and draws the rose diagram's frequency table. The diagram clears the classes and adds one
 * count and percent per class, and SetMode records the rose kind and builds the grid of three
 * columns per group with a heading row over nine class rows. FitToCells then widens each column to
 * its widest text. CellText works out each cell's text from its column group and row, and DrawCell
 * draws it centred in the heading row and right-aligned below.
 */
#include "nets/CRoseLegend.h"

#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "nets/LegendCellText.h"
#include "platform/CDC.h"

#include <algorithm>

namespace {

constexpr int kRoseLegendMarginHeight = 100;
// Starting widths for the range, count and percent columns, used again for each column group.
constexpr int kColumnWidths[3] = {1800, 900, 900};

} // namespace

CRoseLegend::CRoseLegend()
{
    m_titleFont.SetPointSize(10);
    m_frameShown = 1;
    m_firstColumnLine = 1;
    m_firstRowLine = 1;
    m_columnLines = 1;
    m_rowLines = 1;
}

void CRoseLegend::ClearClasses()
{
    m_counts.clear();
    m_percents.clear();
}

void CRoseLegend::AddClass(unsigned count, unsigned percent)
{
    m_counts.push_back(count);
    m_percents.push_back(percent);
}

BOOL CRoseLegend::SetMode(BOOL halfRose, int groupingAngle, int classCount)
{
    // The mode is stored before the cells are made, so it holds even when SetMode returns FALSE.
    m_halfRose = halfRose ? TRUE : FALSE;
    m_groupingAngle = groupingAngle;
    m_classCount = classCount;
    const int groups = m_halfRose ? 2 : 4;
    // A half rose gets 6 columns and a full rose 12.
    if (!SetCellCount(3 * groups, kRows))
        return FALSE;
    SetCellMargin(GetCellMargin().cx, kRoseLegendMarginHeight);
    for (int column = 0; column < 3 * groups; ++column)
        SetColumnWidth(column, kColumnWidths[column % 3]);
    // The row height is the title font's text height plus the margin height above and below.
    SetAllRowHeights(GetTextSizeInFont("junk", m_titleFont, 2, 2).cy + 2 * kRoseLegendMarginHeight);
    return TRUE;
}

void CRoseLegend::FitToCells()
{
    const SIZE margin = GetCellMargin();
    auto width = [&](const char* text) { return int(GetTextSizeInFont(text, m_titleFont, 2, 0).cx); };
    // The largest count sets the count column's width; with no classes "0" is measured.
    const unsigned largest = m_counts.empty() ? 0u : *std::max_element(m_counts.begin(), m_counts.end());
    CString count;
    count.Format("%d", int(largest));
    // Each column is at least as wide as its heading; "000-360" is the widest range text a class
    // can show.
    const int widths[3] = {std::max(width(m_headings[0]), width("000-360")) + 2 * margin.cx,
                           std::max(width(m_headings[1]), width(count.c_str())) + 2 * margin.cx,
                           std::max(width(m_headings[2]), width("100")) + 2 * margin.cx};
    for (int column = 0; column < GetColumnCount(); ++column)
        SetColumnWidth(column, widths[column % 3]);
    // The rows use the vertical cell margin that SetMode set.
    SetAllRowHeights(GetTextSizeInFont(m_headings[0], m_titleFont, 2, 0).cy + 2 * margin.cy);
    FitSizeToCells();
}

CString CRoseLegend::CellText(int column, int row) const
{
    CString text;
    if (column < 0 || row < 0 || row >= kRows)
        return text;
    const int type = column % 3;
    if (row == 0)
        return CString(m_headings[type]);
    // Class index from group and row, e.g. column 4 (group 1, count column) at row 3 gives k = 3 +
    // 9 - 1 = 11, the twelfth class.
    const int k = row + (column / 3) * kClassesPerGroup - 1;
    // Cells past the class count or past the added classes stay empty.
    if (k >= m_classCount || k >= int(m_counts.size()))
        return text;
    switch (type) {
    case 0: {
        const int last = m_halfRose ? 179 : 359;
        // The last class is cut at the rose's end, e.g. angle 50 on a half rose, k = 3 gives
        // "150-179" rather than "150-199".
        text.Format("%3d-%3d", k * m_groupingAngle, std::min(k * m_groupingAngle + m_groupingAngle - 1, last));
        break;
    }
    case 1: text.Format("%d", int(m_counts[size_t(k)])); break;
    default: text.Format("%d", int(m_percents[size_t(k)])); break;
    }
    return text;
}

void CRoseLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    const CString text = CellText(column, row);
    // Empty cells draw nothing.
    if (text.IsEmpty())
        return;
    if (row == 0)
        DrawLegendCellText(dc, context, m_titleFont, text.c_str(), deviceRect, DT_CENTER, 5);
    else
        DrawLegendCellText(dc, context, m_titleFont, text.c_str(), deviceRect, DT_RIGHT, 6);
}
