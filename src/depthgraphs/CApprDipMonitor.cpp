/*
 * Draws the monitor as a one-column table. Its rows show the azimuth and inclination texts, the
 * section or viewpoint names, the up and down labels, and a picture. The picture has a compass
 * with section lines and side views of the orientation symbol. SetValues stores the values to
 * show, and Relayout sizes the column and rows from measured text. Each DrawCell call first runs
 * ComputeGeometry on the cell, which sets the centre, the x of each side view and the compass
 * centre. All of the drawing helpers read those positions, so they depend on that call having run
 * first.
 */
#include "depthgraphs/CApprDipMonitor.h"

#include "depthgraphs/PagePoint.h"

#include "common/Units.h"
#include "depthgraphs/ApparentDrawing.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr const char* kWidestText = "傾斜：鉛直 (下向き) ";
constexpr double kApprDipMonitorBarbAngle = 2.6179938;   // 150 degrees
constexpr int kApprDipMonitorSpacerHeight = 250;

// A local point (y up) about the centre as a page point.
POINT Local(POINT centre, long long x, long long y)
{
    // Flips local y (up) to page y. Example: centre (1000, 1000) with local (0, 200) gives page
    // (1000, 800). Each coordinate is clamped to the int range.
    return POINT{ClampToInt(centre.x + x), ClampToInt(centre.y - y)};
}

} // namespace

CApprDipMonitor::CApprDipMonitor()
{
    // With an empty title, InitCells measures the row height from an empty string.
    m_title.Empty();
    m_titleFont.SetPointSize(10);
    m_pictureFont.SetPointSize(8);
    m_pictureFont.SetBkMode(TRANSPARENT);
}

void CApprDipMonitor::SetValues(int azimuth, int inclination, BOOL second, int kind, int notation)
{
    m_azimuth = azimuth;
    m_inclination = inclination;
    // Normalises any nonzero value to TRUE.
    m_second = second ? TRUE : FALSE;
    m_kind = kind;
    m_notation = notation;
}

CString CApprDipMonitor::AzimuthText(int azimuth)
{
    CString text;
    text.Format("方位：%3d°", azimuth);
    return text;
}

CString CApprDipMonitor::InclinationText(int inclination, int notation)
{
    // The exact values 0, 90 and -90 are shown as words in either notation. Otherwise, notation 1
    // shows the value plus 90, while the up or down word follows the sign of the stored value.
    // Example: -30 in notation 1 gives 60 with the downward word.
    if (inclination == 0)
        return "傾斜：水平";
    if (inclination == 90)
        return "傾斜：鉛直 (上向き)";
    if (inclination == -90)
        return "傾斜：鉛直 (下向き)";
    const int shown = notation == 1 ? inclination + 90 : inclination;
    CString text;
    text.Format(inclination < 0 ? "傾斜：%3d°(下向き)" : "傾斜：%3d°(上向き)", shown);
    return text;
}

BOOL CApprDipMonitor::InitCells()
{
    if (!SetCellCount(1, kRowCount))
        return FALSE;
    SetCellMargin(GetCellMargin().cx, 0);
    // A first width; Relayout replaces it with one fitted to the texts.
    SetColumnWidth(0, 3500);
    SetAllRowHeights(GetTextSizeInFont(m_title.c_str(), m_titleFont, 2, 2).cy + 2 * GetCellMargin().cy);
    return TRUE;
}

void CApprDipMonitor::Relayout()
{
    // The distance from the centre to each side view: the width of "W" plus twice kExtension plus
    // the compass radius.
    m_pictureOffset = GetTextSizeInFont("W", m_titleFont, 2, 2).cx + 2 * kExtension + kCompassRadius;
    const SIZE widest = GetTextSizeInFont(kWidestText, m_titleFont, 2, 2);
    // Wide enough for a side view and its symbol on both sides of the centre, or for the widest
    // text, whichever is larger.
    SetColumnWidth(0, std::max(2 * (m_symbol.GetSize() + m_pictureOffset), int(widest.cx)));
    SetAllRowHeights(widest.cy);
    // The spacer and picture rows are set after all the rows so that they keep their own heights.
    SetRowHeight(kRowSpacer, kApprDipMonitorSpacerHeight);
    SetRowHeight(kRowPicture, kVerticalLine + 2 * kPictureMargin);
    FitSizeToCells();
}

void CApprDipMonitor::ComputeGeometry(const RECT& cell)
{
    m_cell = cell;
    m_centre = RectCenter(cell);
    // The first side view is at the centre plus the offset and the second at the centre minus it.
    m_firstSideX = (long long)m_centre.x + m_pictureOffset;
    m_secondSideX = (long long)m_centre.x - m_pictureOffset;
    // With kind 1 the compass sits at the cell centre; otherwise it is moved left by one compass
    // radius.
    m_compass = m_kind == 1 ? m_centre : POINT{ClampToInt((long long)m_centre.x - kCompassRadius), m_centre.y};
}

void CApprDipMonitor::DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect)
{
    // The spacer row and any cell outside the single column draw nothing.
    if (!context || column != 0 || row < 0 || row >= kRowCount || row == kRowSpacer)
        return;
    CDrawContext& ctx = *context;
    const BOOL cad = ctx.IsCadExport();
    // Geometry always comes from the item's own cell. In a CAD export, however, the text rows up
    // to kRowInclination are drawn into the context's cell rectangle.
    ComputeGeometry(GetCellRect(column, row));
    // A CAD export writes every row in the picture font and with the monitor pen.
    const CPenScope pen(dc, ctx, m_pen);
    const CTextFontScope font(dc, ctx, cad || row == kRowPicture ? m_pictureFont : m_titleFont);
    if (row == kRowPicture) {
        // The picture needs the pen and draws its letters only when the font was made; the text
        // rows need only the font.
        if (pen.IsMade())
            DrawPicture(dc, ctx, font.IsMade());
        return;
    }
    if (font.IsMade())
        DrawTexts(dc, ctx, row, cad && row <= kRowInclination ? ctx.GetCellRect() : m_cell);
}

void CApprDipMonitor::DrawTexts(CDC* dc, CDrawContext& context, int row, const RECT& cell)
{
    const long long top = cell.top;
    switch (row) {
    case kRowAzimuth:
    case kRowInclination: {
        const CString text = row == kRowAzimuth ? AzimuthText(m_azimuth) : InclinationText(m_inclination, m_notation);
        DrawPageText(dc, context, text.c_str(), cell, 4, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        break;
    }
    case kRowNames:
        // Kind 1 names viewpoint 1, and viewpoint 2 when the second section is on; any other kind
        // names a single section, chosen by whether the inclination is -90.
        if (m_kind == 1) {
            DrawCentredText(dc, context, "視点１", m_firstSideX, top);
            if (m_second)
                DrawCentredText(dc, context, "視点２", m_secondSideX, top);
        } else {
            DrawCentredText(dc, context, m_inclination == -90 ? "AB断面" : "UD断面", m_firstSideX, top);
        }
        break;
    case kRowUp:
    case kRowDown: {
        const char* text = row == kRowUp ? "上(+)" : "下(-)";
        DrawCentredText(dc, context, text, m_firstSideX, top);
        if (m_second && m_kind == 1)
            DrawCentredText(dc, context, text, m_secondSideX, top);
        break;
    }
    default: break;
    }
}

void CApprDipMonitor::DrawCentredText(CDC* dc, CDrawContext& context, const char* text, long long x, long long top)
{
    if (!text || !*text)
        return;
    const SIZE size = GetTextSizeInFont(text, m_titleFont, 2, 2);
    DrawPageText(dc, context, text, BoxCenteredAt(size, x, top), 5, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void CApprDipMonitor::DrawLabel(CDC* dc, CDrawContext& context, const char* text, const RECT& box)
{
    DrawPageText(dc, context, text, box, 5, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void CApprDipMonitor::DrawPicture(CDC* dc, CDrawContext& context, BOOL letters)
{
    const POINT c = m_compass;
    // The axis lines run kExtension beyond the circle at both ends.
    const long long reach = kCompassRadius + kExtension;
    DrawPageCircle(dc, context, c, kCompassRadius);
    DrawPageCircle(dc, context, c, kInnerRadius);
    DrawPageLine(dc, context, Local(c, 0, reach), Local(c, 0, -reach));
    DrawPageLine(dc, context, Local(c, -reach, 0), Local(c, reach, 0));
    // Kinds other than 1 label only N, two text heights above the end of the axis; kind 1 draws
    // all four letters later.
    if (m_kind != 1 && letters) {
        const SIZE n = GetTextSizeInFont("N", m_pictureFont, 2, 2);
        const long long end = (long long)c.y - reach;
        DrawLabel(dc, context, "N", BoxCenteredAt(n, c.x, end - 2LL * n.cy));
    }
    DrawSectionLine(dc, context, m_azimuth);
    // A second section line, at the azimuth plus 90, is drawn only with the second section on,
    // kind 0 and an inclination of -90.
    const BOOL cd = m_second && m_kind == 0 && m_inclination == -90;
    if (cd)
        DrawSectionLine(dc, context, m_azimuth + 90);

    DrawSideView(dc, context, m_firstSideX, FALSE);
    if (m_second && m_kind == 1)
        DrawSideView(dc, context, m_secondSideX, TRUE);

    // Every letter below needs the font.
    if (!letters)
        return;
    if (m_kind == 1) {
        DrawCompassLetters(dc, context);
        return;
    }
    const BOOL down = m_inclination == -90;
    // The first line is labelled A/B when the inclination is -90, otherwise U/D; the second line
    // is labelled C/D.
    DrawSectionLetters(dc, context, m_azimuth, down ? "A" : "U", down ? "B" : "D");
    if (cd)
        DrawSectionLetters(dc, context, m_azimuth + 90, "C", "D");
}

void CApprDipMonitor::DrawSectionLine(CDC* dc, CDrawContext& context, int azimuth)
{
    // The line runs through the compass centre from -tip to tip, with two barbs at the tip rotated
    // by the same angle. Example: angle 0 gives tip (R, 0) and barbs of about (-0.87L, ±0.5L),
    // pointing back from the tip.
    const double angle = AzimuthToMathAngle(azimuth);
    const POINT tip = COrientSymbol::RotatePoint(POINT{kCompassRadius, 0}, angle);
    const LONG bx = LONG(std::cos(kApprDipMonitorBarbAngle) * kBarbLength);
    const LONG by = LONG(std::sin(kApprDipMonitorBarbAngle) * kBarbLength);
    const POINT barbs[2] = {COrientSymbol::RotatePoint(POINT{bx, by}, angle),
                            COrientSymbol::RotatePoint(POINT{bx, -by}, angle)};
    const POINT c = m_compass;
    const POINT end = Local(c, tip.x, tip.y);
    DrawPageLine(dc, context, Local(c, -tip.x, -tip.y), end);
    for (const POINT& b : barbs)
        DrawPageLine(dc, context, end, Local(c, (long long)tip.x + b.x, (long long)tip.y + b.y));
}

void CApprDipMonitor::DrawSideView(CDC* dc, CDrawContext& context, long long x, BOOL mirrored)
{
    const long long y = m_centre.y;
    // A vertical line kVerticalLine long, centred on the cell's middle at x.
    DrawPageLine(dc, context, POINT{ClampToInt(x), ClampToInt(y - kVerticalLine / 2)}, POINT{ClampToInt(x), ClampToInt(y + kVerticalLine / 2)});
    // The shared symbol is reset before each view, so the rotation and mirroring of one view do
    // not carry over into the next.
    m_symbol.Reset();
    m_symbol.RotateArrow(m_inclination);
    if (mirrored)
        m_symbol.Mirror();
    m_symbol.Draw(dc, context, POINT{ClampToInt(x), ClampToInt(y)});
}

void CApprDipMonitor::DrawSectionLetters(CDC* dc, CDrawContext& context, int azimuth, const char* first,
                                         const char* second)
{
    const int h = GetTextSizeInFont("W", m_pictureFont, 1, 1).cy;
    // Letters sit three quarters of the "W" height beyond the circle; the division comes first.
    // Example: h = 120 gives radius plus 90.
    const int reach = h / 4 * 3 + kCompassRadius;
    const POINT p = COrientSymbol::RotatePoint(POINT{reach, 0}, AzimuthToMathAngle(azimuth));
    const POINT c = m_compass;
    // The first letter is placed at +p and the second on the opposite side at -p, with y flipped
    // for the page.
    DrawLabel(dc, context, first, BoxAround(GetTextSizeInFont(first, m_pictureFont, 2, 1), (long long)c.x + p.x,
                                            (long long)c.y - p.y));
    DrawLabel(dc, context, second, BoxAround(GetTextSizeInFont(second, m_pictureFont, 2, 1), (long long)c.x - p.x,
                                             (long long)c.y + p.y));
}

void CApprDipMonitor::DrawCompassLetters(CDC* dc, CDrawContext& context)
{
    const POINT c = m_compass;
    const long long a = kCompassRadius + kExtension;
    const SIZE n = GetTextSizeInFont("N", m_pictureFont, 1, 2);
    // N sits one text height above the end of the axis and S just below the other end. E and W are
    // centred half a text width beyond the ends of their axis.
    DrawLabel(dc, context, "N", BoxCenteredAt(n, c.x, (long long)c.y - a - n.cy));
    const SIZE s = GetTextSizeInFont("S", m_pictureFont, 1, 2);
    DrawLabel(dc, context, "S", BoxCenteredAt(s, c.x, (long long)c.y + a));
    const SIZE e = GetTextSizeInFont("E", m_pictureFont, 2, 2);
    DrawLabel(dc, context, "E", BoxAround(e, (long long)c.x + a + e.cx / 2, c.y));
    const SIZE w = GetTextSizeInFont("W", m_pictureFont, 2, 2);
    DrawLabel(dc, context, "W", BoxAround(w, (long long)c.x - a - w.cx + w.cx / 2, c.y));

    // The digits sit at local (j, -j) and (j, j) turned to the azimuth, where j is half of the
    // radius minus the extension; "2" appears only with the second section on.
    const int j = (kCompassRadius - kExtension) / 2;
    const double angle = AzimuthToMathAngle(m_azimuth);
    const POINT one = COrientSymbol::RotatePoint(POINT{j, -j}, angle);
    DrawLabel(dc, context, "1", BoxAround(GetTextSizeInFont("1", m_pictureFont, 1, 1), (long long)c.x + one.x,
                                          (long long)c.y - one.y));
    if (m_second) {
        const POINT two = COrientSymbol::RotatePoint(POINT{j, j}, angle);
        DrawLabel(dc, context, "2", BoxAround(GetTextSizeInFont("2", m_pictureFont, 1, 1), (long long)c.x + two.x,
                                              (long long)c.y - two.y));
    }
}
