/*
 * Lays out and draws the legend's cells. InitCells creates the 3-by-4 grid with fixed widths.
 * Relayout refits the columns and rows to texts measured in the title font and sizes the water
 * mark from the height of the water text. DrawCell chooses each cell's content from its row and
 * column: the orientation symbol, turned by m_inclination, in the middle cell of the symbol row;
 * the labels; and the water mark with its text, which appear only while the water level is shown.
 */
#include "depthgraphs/CApparentLegend.h"

#include "depthgraphs/ApparentDrawing.h"
#include "depthgraphs/COrientSymbol.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"

#include <climits>

namespace {

constexpr const char* kCollar = "孔口";
constexpr const char* kBottom = "孔底方向";
constexpr const char* kPlane = "水平面";
// Extra width added beside the symbol in column 1.
constexpr int kSymbolGap = 200;
// Gap between the cell centre, or the water mark, and the text that follows it.
constexpr int kTextGap = 100;
constexpr int kApparentLegendSpacerHeight = 100;

} // namespace

CApparentLegend::CApparentLegend() : m_waterText("孔内水位")
{
    m_titleFont.SetPointSize(10);
}

BOOL CApparentLegend::InitCells()
{
    if (!SetCellCount(kColumnCount, kRowCount))
        return FALSE;
    SetCellMargin(GetCellMargin().cx, 0);
    SetColumnWidth(0, 1000);
    SetColumnWidth(1, 1000);
    SetColumnWidth(2, 2500);
    // The vertical margin was just set to 0, so each row is as high as the title text.
    SetAllRowHeights(GetTextSizeInFont(m_title.c_str(), m_titleFont, 2, 2).cy + 2 * GetCellMargin().cy);
    return TRUE;
}

void CApparentLegend::Relayout()
{
    // The trailing spaces in the measured texts leave a little room after each label.
    SetColumnWidth(0, GetTextSizeInFont("孔口 ", m_titleFont, 2, 2).cx);
    SetColumnWidth(1, COrientSymbol::kDefaultSize + kSymbolGap);
    const SIZE plane = GetTextSizeInFont("水平面 ", m_titleFont, 2, 2);
    SetColumnWidth(2, plane.cx);
    m_waterTextSize = GetTextSizeInFont(m_waterText.c_str(), m_titleFont, 2, 2);
    // The box and the mark are both as high as the water text, so the water row's mark sits in a
    // square.
    m_boxSize = m_waterTextSize.cy;
    m_markSize = m_waterTextSize.cy;
    m_waterMark.SetSize(m_markSize);
    m_waterMark.SetDirection(0);
    SetAllRowHeights(plane.cy);
    // Set after all the rows, so the spacer keeps its own height.
    SetRowHeight(kRowSpacer, kApparentLegendSpacerHeight);
    FitSizeToCells();
}

void CApparentLegend::DrawText(CDC* dc, CDrawContext& context, const char* text, const RECT& box)
{
    DrawPageText(dc, context, text, box, 4, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void CApparentLegend::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    // The row is not checked here; rows that match no case get no text and return below.
    if (!context || column < 0 || column >= kColumnCount)
        return;
    CDrawContext& ctx = *context;
    const BOOL cad = ctx.IsCadExport();
    // In a CAD export the cell's page rectangle comes from the context.
    const RECT r = cad ? ctx.GetCellRect() : GetCellRect(column, row);
    if (row == kRowSymbol && column == 1) {
        COrientSymbol symbol;
        symbol.RotateArrow(m_inclination);
        // Centres the symbol across the cell. Example: left 0, right 1200, symbol size 1000 gives
        // x = 100. Wide arithmetic keeps the sums from overflowing LONG.
        const long long x = (long long)r.left + ((long long)r.right - r.left - symbol.GetSize()) / 2;
        const long long y = ((long long)r.top + r.bottom) / 2;
        symbol.Draw(dc, ctx, POINT{LONG(x), LONG(y)});
        return;
    }
    const char* text = nullptr;
    // Text appears in columns 0 and 2 of the symbol row, column 1 of the arrow row, and column 0
    // of the water row while it is shown; every other cell stays empty.
    if (row == kRowSymbol && column != 1)
        text = column == 0 ? kCollar : kPlane;
    else if (row == kRowArrow && column == 1)
        text = kBottom;
    else if (row == kRowWater && column == 0 && m_waterShown)
        text = m_waterText.c_str();
    if (!text)
        return;

    const CTextFontScope font(dc, ctx, m_titleFont);
    // Without the font, nothing is drawn.
    if (!font.IsMade())
        return;
    if (row == kRowSymbol) {
        DrawText(dc, ctx, text, r);
    } else if (row == kRowArrow) {
        const SIZE size = GetTextSizeInFont(text, m_titleFont, 2, 0);
        // The arrow label starts kTextGap to the right of the cell centre, in a box exactly as
        // large as the text measured with no vertical padding.
        const long long left = ((long long)r.left + r.right) / 2 + kTextGap;
        DrawText(dc, ctx, text, RECT{LONG(left), r.top, LONG(left + size.cx), LONG((long long)r.top + size.cy)});
    } else {
        // A square box at the cell's top-left corner, m_boxSize wide and as tall as the water
        // text; the mark is centred in it.
        const RECT square{r.left, r.top, LONG((long long)r.left + m_boxSize),
                          LONG((long long)r.top + m_waterTextSize.cy)};
        const POINT centre = RectCenter(square);
        m_waterMark.Draw(dc, context, &centre);
        // The text runs on past the column.
        const long long left = (long long)square.right + kTextGap;
        DrawText(dc, ctx, text, RECT{LONG(left), r.top, LONG(left + m_waterTextSize.cx),
                                     LONG((long long)r.top + m_waterTextSize.cy)});
    }
}
