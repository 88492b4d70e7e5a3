/*
 * Lays out and draws the crack frequency legend as a two-column titled grid. InitCells builds the
 * grid, UpdateLayout sizes it from the row texts and shown flags, and DrawCell paints each cell.
 * Sample cells draw a fill box or the water-level mark, and label cells draw the row text. A
 * hidden row draws no sample, and its label is drawn with its shown flag.
 */
#include "depthgraphs/CCrkFreqLegend.h"

#include "depthgraphs/DepthGraphDrawing.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"

#include <algorithm>

namespace {

constexpr const char* kCrkFreqLegendTitle = "＜凡例＞";

} // namespace

CCrkFreqLegend::CCrkFreqLegend()
{
    m_rowText[kRowTotal] = "全割れ目頻度(本)";
    m_rowText[kRowOpen] = "開口割れ目頻度(本)";
    m_rowText[kRowGrout] = "同上ｸﾞﾗｳﾄ充填後";
    m_rowText[kRowWater] = "孔内水位";
    m_titleFont.SetPointSize(10);
}

void CCrkFreqLegend::SetRowText(int row, const char* text)
{
    // Out-of-range rows are ignored, and a null text becomes empty.
    if (row >= 0 && row < kRowCount)
        m_rowText[row] = text ? text : "";
}

const CString& CCrkFreqLegend::GetRowText(int row) const
{
    return m_rowText[row >= 0 && row < kRowCount ? row : 0];
}

void CCrkFreqLegend::SetFills(const CFillAttr& total, const CFillAttr& open, const CFillAttr& grout)
{
    m_totalFill = total;
    m_openFill = open;
    m_groutFill = grout;
}

BOOL CCrkFreqLegend::IsRowShown(int row) const
{
    switch (row) {
    case kRowTotal:
    // The total and open rows share one flag.
    case kRowOpen: return m_countRowsShown;
    case kRowGrout: return m_groutShown;
    case kRowWater: return m_waterShown;
    default: return FALSE;
    }
}

BOOL CCrkFreqLegend::InitCells()
{
    return InitTitledGrid({kSampleWidth, kLabelWidth}, kRowCount);
}

void CCrkFreqLegend::UpdateLayout()
{
    int width = 0;
    // The label column is as wide as the widest of the four texts, hidden rows included. Every row
    // takes the height of the water-level text, which also sizes the mark.
    for (const CString& text : m_rowText)
        width = std::max<int>(width, GetTextSizeInFont(text.c_str(), m_titleFont, 2, 0).cx);
    const int height = GetTextSizeInFont(m_rowText[kRowWater].c_str(), m_titleFont, 2, 0).cy;
    m_waterMark.SetSize(height);
    m_waterMark.SetDirection(0);

    const SIZE margin = GetCellMargin();
    SetColumnWidth(kColumnLabel, width + 2 * margin.cx);
    SetAllRowHeights(height + 2 * margin.cy);
    FitSizeToCells();
    // The water row is the last one, so taking its height off the bottom hides it; a hidden grout
    // row keeps its space.
    if (!m_waterShown) {
        const SIZE size = GetSize();
        SetSize(SIZE{size.cx, size.cy - GetRowHeight(kRowWater)});
    }

    // The title follows m_titleShown: the default text is set only when the title is empty, so a
    // title already present is kept.
    if (m_titleShown && m_title.IsEmpty())
        m_title = kCrkFreqLegendTitle;
    else if (!m_titleShown && !m_title.IsEmpty())
        m_title.Empty();
}

void CCrkFreqLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    if (!context || !deviceRect || row < 0 || row >= kRowCount)
        return;
    if (column == kColumnSample)
        DrawSample(dc, context, row, deviceRect);
    else if (column == kColumnLabel)
        DrawLegendLabel(dc, context, m_titleFont, m_rowText[row].c_str(), IsRowShown(row), deviceRect);
}

void CCrkFreqLegend::DrawSample(CDC* dc, CDrawContext* context, int row, const RECT* deviceRect)
{
    if (!IsRowShown(row))
        return;
    if (row == kRowWater) {
        const POINT centre = RectCenter(GetCellRect(kColumnSample, kRowWater));
        m_waterMark.Draw(dc, context, &centre);
        return;
    }
    const CFillAttr& fill = row == kRowTotal ? m_totalFill : row == kRowOpen ? m_openFill : m_groutFill;
    // A square as high as the cell, centred across it.
    auto square = [](const RECT& cell) {
        const long long side = (long long)cell.bottom - cell.top;
        const long long left = ((long long)cell.left + cell.right - side) / 2;
        return RECT{LONG(left), cell.top, LONG(left + side), cell.bottom};
    };
    // With a CAD writer the page square comes from the context's cell rectangle, otherwise from
    // this legend's own cell; the device square always comes from deviceRect.
    const RECT page = square(context->GetCadWriter() ? context->GetCellRect() : GetCellRect(kColumnSample, row));
    DrawFilledBox(dc, *context, page, square(*deviceRect), fill, m_samplePen);
}
