// The drawing of the apparent-dip diagram: bands and hole-axis lines, section titles,

#include "depthgraphs/PagePoint.h"
// depth axes, water-level marks, depth-axis titles, sub-items, orientation symbols and
// end letters, then one trace per record.
#include "depthgraphs/CApparentGraph.h"

#include "common/PlaneGeometry.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/CRealColumn.h"
#include "depthgraphs/ApparentDipMath.h"
#include "depthgraphs/ApparentDrawing.h"
#include "depthgraphs/COrientSymbol.h"
#include "depthgraphs/DepthGraphDrawing.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "platform/CDC.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Gap in page units between the axis's minimum-tick end and the near edge of a water-level mark;
// the mark's centre sits half its size plus this gap beyond the tick end.
constexpr int kWaterMarkGap = 50;
// Distance from the first frame's near edge to the end letters: horizontally their right edge,
// vertically their bottom edge.
constexpr int kLetterGap = 200;

// Converts a page coordinate to LONG, truncating toward zero (12.9 gives 12, -12.9 gives -12); NaN
// and values at or below INT_MIN give INT_MIN, and values at or above INT_MAX give INT_MAX.
LONG TruncToPage(double v)
{
    if (!(v > INT_MIN))
        return INT_MIN;
    if (!(v < INT_MAX))
        return v >= INT_MAX ? INT_MAX : 0;
    return LONG(v);
}

} // namespace

// Without a device context only a CAD export can proceed. Everything is drawn inside one CAD
// group, and the traces come last so they lie over the bands and axes.
void CApparentGraph::Draw(CDC* dc, CDrawContext& context)
{
    if (!dc && !context.IsCadExport())
        return;
    context.BeginCadGroup();
    const BOOL second = IsSecondSectionShown();
    DrawSections(dc, context);
    m_first.axis.Draw(dc, &context);
    if (second)
        m_second.axis.Draw(dc, &context);
    // The mark is placed through the axis's value-to-point mapping, so it is drawn only in scale
    // mode.
    if (m_waterMark.IsVisible() && m_scaled)
        DrawWaterLevel(dc, context);
    if (m_bound) {
        DrawDepthTitles(dc, context);
        // The filter box, legend and settings box are bracketed by Push/PopCadGroup; the legend
        // and the settings box each get a nested group of their own.
        context.PushCadGroup();
        if (m_filterBox->IsVisible())
            m_filterBox->Draw(dc, context);
        for (CGraphLegend* legend : {static_cast<CGraphLegend*>(m_legend.get()),
                                     static_cast<CGraphLegend*>(m_monitor.get())}) {
            if (!legend->IsVisible())
                continue;
            context.BeginCadGroup();
            legend->Draw(dc, context);
            context.EndCadGroup();
        }
        context.PopCadGroup();
        DrawTraces(dc, context);
    }
    context.EndCadGroup();
}

// On a device the current brush is swapped for NULL_BRUSH, so Rectangle outlines the bands without
// filling them, and it is restored afterwards. The frame pen is selected only for the bands and is
// released before the titles are drawn.
void CApparentGraph::DrawSections(CDC* dc, CDrawContext& context)
{
    CBrush previousBrush;
    const bool device = !context.IsCadExport();
    if (device) {
        previousBrush = dc->GetCurrentBrush();
        dc->SelectStockObject(NULL_BRUSH);
    }
    {
        const CPenScope frame(dc, context, m_framePen);
        DrawSection(dc, context, m_first);
        if (IsSecondSectionShown())
            DrawSection(dc, context, m_second);
    }
    if (device)
        dc->SelectObject(previousBrush);
    // The second section's title is drawn only while the first one's is visible.
    if (m_first.sectionTitle->IsVisible()) {
        m_first.sectionTitle->Draw(dc, context);
        if (IsSecondSectionShown() && m_second.sectionTitle->IsVisible())
            m_second.sectionTitle->Draw(dc, context);
    }
}

// The hole-axis line runs along the band's centre line across the whole frame rectangle, not only
// the section rectangle.
void CApparentGraph::DrawSection(CDC* dc, CDrawContext& context, const CApparentSection& section)
{
    const RECT& s = section.sectionRect;
    const RECT& f = section.frameRect;
    const POINT c = RectCenter(s);
    POINT from, to;
    if (m_direction == kDirectionHorizontal) {
        from = POINT{f.left, c.y};
        to = POINT{f.right, c.y};
    } else {
        from = POINT{c.x, f.top};
        to = POINT{c.x, f.bottom};
    }
    // CAD export writes the band and the axis line with explicit pens, whatever the pens'
    // visibility, and returns before the device path.
    if (CCadWriter* writer = context.GetCadWriter()) {
        const BOOL color = context.IsColorOutput();
        writer->SetPen(m_framePen.GetStyle(), m_framePen.GetDrawColor(color));
        context.CheckCadResult(writer->Rectangle(&s));
        writer->SetPen(m_holeAxisPen.GetStyle(), m_holeAxisPen.GetDrawColor(color));
        context.CheckCadResult(writer->Line(&from, &to));
        writer->ResetPen();
        return;
    }
    if (m_framePen.IsVisible()) {
        const RECT device = context.PageToDeviceRect(s);
        dc->Rectangle(&device);
    }
    const CPenScope axis(dc, context, m_holeAxisPen, TRUE);
    if (axis.IsMade())
        DrawPageLine(dc, context, from, to);
}

// Both marks take their depth position from the water level. Only the first axis's point is
// checked against the item rectangle; outside it, no mark is drawn.
void CApparentGraph::DrawWaterLevel(CDC* dc, CDrawContext& context)
{
    const RECT R = GetRect();
    const long long s = m_waterMark.GetSize();
    const POINT P = m_first.axis.ValueToPoint(m_waterLevel);
    const POINT T = m_first.axis.GetMinTickEnd();
    const BOOL second = IsSecondSectionShown();
    const bool mirror = m_sectionKind == kKindMirror;
    if (m_direction == kDirectionHorizontal) {
        if (P.x < R.left || P.x > R.right)
            return;
        m_waterMark.SetDirection(1);
        // Horizontal layout puts the mark above the tick end. With s = 300 and T.y = 5000, its
        // centre y is 5000 - (150 + 50) = 4800.
        POINT at{P.x, ClampToInt(T.y - (s / 2 + kWaterMarkGap))};
        m_waterMark.Draw(dc, &context, &at);
        if (second) {
            const POINT P2 = m_second.axis.ValueToPoint(m_waterLevel);
            const POINT T2 = m_second.axis.GetMinTickEnd();
            // A mirrored second section turns its mark the other way (direction 2).
            m_waterMark.SetDirection(mirror ? 2 : 1);
            at = POINT{P2.x, ClampToInt(T2.y - (s / 2 + kWaterMarkGap))};
            m_waterMark.Draw(dc, &context, &at);
        }
        return;
    }
    if (P.y < R.top || P.y > R.bottom)
        return;
    m_waterMark.SetDirection(0);
    // Vertical layout puts the first mark left of its tick end, or right of it when mirrored; the
    // second mark always goes on the opposite side to the first.
    POINT at{ClampToInt(mirror ? T.x + s / 2 + kWaterMarkGap : T.x - (s / 2 + kWaterMarkGap)), P.y};
    m_waterMark.Draw(dc, &context, &at);
    if (second) {
        const POINT T2 = m_second.axis.GetMinTickEnd();
        const POINT P2 = m_second.axis.ValueToPoint(m_waterLevel);
        at = POINT{ClampToInt(mirror ? T2.x - (s / 2 + kWaterMarkGap) : T2.x + s / 2 + kWaterMarkGap), P2.y};
        m_waterMark.Draw(dc, &context, &at);
    }
}

void CApparentGraph::DrawDepthTitles(CDC* dc, CDrawContext& context)
{
    // The second depth title is drawn only while the first one is visible; its own visibility is
    // not checked.
    if (!m_first.depthTitle->IsVisible())
        return;
    m_first.depthTitle->DrawWithUnitBelow(dc, context);
    if (IsSecondSectionShown())
        m_second.depthTitle->DrawWithUnitBelow(dc, context);
}

void CApparentGraph::DrawTraces(CDC* dc, CDrawContext& context)
{
    // The orientation symbols and letters are drawn before the trace pen is selected. The records
    // are plotted only when that pen could be made.
    DrawSectionMarks(dc, context);
    const CPenScope pen(dc, context, m_tracePen);
    if (pen.IsMade())
        PlotRecords(dc, context);
}

void CApparentGraph::DrawSectionMarks(CDC* dc, CDrawContext& context)
{
    // The end letters use the first section title's font.
    const CTextFontScope font(dc, context, m_first.sectionTitle->GetFont());
    const long long s = COrientSymbol::kDefaultSize;
    const bool mirrorSecond = m_secondSection && m_sectionKind == kKindMirror;
    COrientSymbol symbol;
    const RECT& f1 = m_first.frameRect;
    const RECT& f2 = m_second.frameRect;
    const POINT c1 = RectCenter(m_first.sectionRect);
    const POINT c2 = RectCenter(m_second.sectionRect);
    const bool horizontal = m_direction == kDirectionHorizontal;
    // Horizontally the symbol is rotated by minus the inclination; vertically only its arrow is
    // turned, by the inclination.
    if (horizontal)
        symbol.Rotate(-m_inclination);
    else
        symbol.RotateArrow(m_inclination);
    // The symbol sits one symbol size outside the first frame: left of it, on the band's centre y,
    // in horizontal layout, or above it, on the centre x, in vertical layout.
    symbol.Draw(dc, context, horizontal ? POINT{ClampToInt(f1.left - s), c1.y} : POINT{c1.x, ClampToInt(f1.top - s)});
    if (mirrorSecond) {
        symbol.Mirror();
        symbol.Draw(dc, context, horizontal ? POINT{ClampToInt(f2.right + s), c2.y} : POINT{c2.x, ClampToInt(f2.top - s)});
    }

    // Letters mark the ends of orthogonal sections only.
    if (!font.IsMade() || m_sectionKind != kKindOrthogonal)
        return;
    // Only an inclination of exactly -90 (vertically downward) gives A/B; any other gives U/D.
    const bool down = m_inclination == -90.0;
    const char* start = down ? "A" : "U";
    const char* end = down ? "B" : "D";
    const BOOL cd = HasCdSection();
    const RECT& s1 = m_first.sectionRect;
    const RECT& s2 = m_second.sectionRect;
    auto letter = [&](const char* text, long long x, long long y) {
        const SIZE size = MeasureLabelBox(dc, context, text);
        RECT box;
        if (horizontal) {
            // Right edge kLetterGap before the first frame, centred on the edge's y.
            box = RECT{ClampToInt(x - size.cx), ClampToInt(y - size.cy / 2), ClampToInt(x), ClampToInt(y - size.cy / 2 + size.cy)};
            DrawPageText(dc, context, text, box, 6, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        } else {
            // Bottom edge kLetterGap above the first frame, centred on the edge's x.
            box = RECT{ClampToInt(x - size.cx / 2), ClampToInt(y - size.cy), ClampToInt(x - size.cx / 2 + size.cx), ClampToInt(y)};
            DrawPageText(dc, context, text, box, 5, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
    };
    // All letters take their offset from the first frame. Horizontally the end letter is at the
    // band's bottom edge and the start letter at its top; vertically they are at its left and
    // right edges. C/D label the orthogonal second section.
    if (horizontal) {
        const long long x = (long long)f1.left - kLetterGap;
        letter(end, x, s1.bottom);
        letter(start, x, s1.top);
        if (cd) {
            letter("D", x, s2.bottom);
            letter("C", x, s2.top);
        }
    } else {
        const long long y = (long long)f1.top - kLetterGap;
        letter(end, s1.left, y);
        letter(start, s1.right, y);
        if (cd) {
            letter("D", s2.left, y);
            letter("C", s2.right, y);
        }
    }
}

// The half-length is 1.1 times the first section rectangle's diagonal, so a line through any point
// of the band reaches past the frame before clipping. With w = 40000 and h = 3000 the diagonal is
// about 40112, giving L of about 44124.
void CApparentGraph::PrepareTraceGeometry()
{
    const RECT& s = m_first.sectionRect;
    const double w = double(s.right) - s.left, h = double(s.bottom) - s.top;
    m_traceHalfLength = 1.1 * std::sqrt(w * w + h * h);
    const POINT c1 = RectCenter(m_first.frameRect);
    const POINT c2 = RectCenter(m_second.frameRect);
    const bool horizontal = m_direction == kDirectionHorizontal;
    // The centre line lies across the depth axis: it is the frame centre's y in horizontal layout
    // and its x in vertical layout.
    m_firstCentre = horizontal ? c1.y : c1.x;
    m_secondCentre = horizontal ? c2.y : c2.x;
    m_halfPi = ApparentDipMath::kHalfPi;
    m_pi = ApparentDipMath::kPi;
}

// The trace is built as a segment centred on the origin, in a local frame at the record's axis
// point (p, centreLine) with y positive away from the page's top. The frame rectangle is expressed
// in that frame as the clip, so the segment is cut to the frame and then mapped back. When no part
// lies inside, nothing is drawn.
void CApparentGraph::DrawTrace(CDC* dc, CDrawContext& context, const CApparentSection& section, double centreLine,
                               double depth, double angle)
{
    const POINT P = section.axis.ValueToPoint(depth);
    const RECT& F = section.frameRect;
    const double L = m_traceHalfLength;
    GeoSegment in{std::cos(angle) * L, std::sin(angle) * L, std::cos(angle + m_pi) * L, std::sin(angle + m_pi) * L};
    GeoRect clip;
    const bool horizontal = m_direction == kDirectionHorizontal;
    const double p = horizontal ? P.x : P.y;
    if (horizontal)
        clip = GeoRect{F.left - p, centreLine - F.top, F.right - p, centreLine - F.bottom};
    else
        clip = GeoRect{F.left - centreLine, p - F.top, F.right - centreLine, p - F.bottom};
    GeoSegment out;
    if (!ClipSegmentToRect(&out, &in, &clip))
        return;
    POINT a, b;
    if (horizontal) {
        a = POINT{TruncToPage(p + out.x1), TruncToPage(centreLine - out.y1)};
        b = POINT{TruncToPage(p + out.x2), TruncToPage(centreLine - out.y2)};
    } else {
        a = POINT{TruncToPage(out.x1 + centreLine), TruncToPage(p - out.y1)};
        b = POINT{TruncToPage(out.x2 + centreLine), TruncToPage(p - out.y2)};
    }
    DrawPageLine(dc, context, a, b);
}

void CApparentGraph::DrawFirstTrace(CDC* dc, CDrawContext& context, double depth, const COrientation& orientation)
{
    const double r = ApparentDip(orientation);
    // In horizontal layout the depth axis is local x, so the angle gets π/2 added. An apparent dip
    // of 0 then gives angle π/2 horizontally and 0 vertically; in both cases the line crosses the
    // band square to the hole axis.
    DrawTrace(dc, context, m_first, m_firstCentre, depth, m_direction == kDirectionHorizontal ? r + m_halfPi : r);
}

void CApparentGraph::DrawSecondTrace(CDC* dc, CDrawContext& context, double depth, const COrientation& orientation)
{
    // The orthogonal section sees the plane as if it struck 90 degrees further.
    const double strike = m_sectionKind == kKindOrthogonal ? orientation.strike + 90.0 : orientation.strike;
    const double r = ApparentDipMath::ApparentDip(strike, orientation.dip, m_azimuth, m_inclination);
    // Negating the angle reflects the line across the depth axis. For the mirror kind (strike
    // unchanged) the second trace is therefore the first trace seen from the other side.
    DrawTrace(dc, context, m_second, m_secondCentre, depth, m_direction == kDirectionHorizontal ? -(r + m_halfPi) : -r);
}

// Needs the table plus a real depth column and an orientation column; otherwise nothing is
// plotted. The loop runs to the shortest of the three counts, so no column is read past its end.
void CApparentGraph::PlotRecords(CDC* dc, CDrawContext& context)
{
    const CDataTable* table = m_binding.GetTable();
    const auto* depths = dynamic_cast<const CRealColumn*>(m_binding.GetDepthColumn());
    const auto* orientations = dynamic_cast<const COrientColumn*>(m_binding.GetOrientColumn());
    if (!table || !depths || !orientations)
        return;
    const double min = m_first.axis.GetMin(), max = m_first.axis.GetMax();
    const int n = std::min({table->GetRecordCount(), depths->GetCount(), orientations->GetCount()});
    // The cached lengths and centre lines are computed once per draw, before the loop that uses
    // them.
    PrepareTraceGeometry();
    const BOOL second = IsSecondSectionShown();
    for (int record = 0; record < n; ++record) {
        const double depth = depths->GetValue(record);
        // The axis range is inclusive. A NaN depth fails both comparisons and is skipped, as is a
        // depth outside the first axis's range.
        if (!(depth >= min && depth <= max))
            continue;
        if (!m_dataSource.IsRecordShown(record))
            continue;
        const COrientation orientation = orientations->GetValue(record);
        DrawFirstTrace(dc, context, depth, orientation);
        if (second)
            DrawSecondTrace(dc, context, depth, orientation);
    }
}
