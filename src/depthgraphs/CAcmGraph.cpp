/*
 * Implements the drawing, legend and property-page exchange shared by the cumulative graphs. The
 * constructor sets the pens and builds the legend. DrawContents draws the base graph parts, then
 * takes the curves from the derived GetCurves into a cache keyed on the depth axis's range, and
 * draws the grout series under the main one. DrawSeries writes each series either through a CAD
 * writer or through GDI with overdraw culling, then adds the marks. The Fill and Apply methods
 * move settings between the graph and its pages, and AfterSheetApplied brings the legend and
 * titles back in line.
 */
#include "depthgraphs/CAcmGraph.h"

#include "platform/IntClamp.h"
#include "depthgraphs/OverdrawCuller.h"
#include "document/DevicePointCache.h"

#include "data/CNumberFormat.h"
#include "depthgraphs/CAcmGraphPage.h"
#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/DepthGraphDisplay.h"
#include "common/Helpers.h"
#include "document/CCadWriter.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "platform/CDC.h"

#include <new>

CAcmGraph::CAcmGraph(int typeCode, COLORREF mainColor, COLORREF groutColor, const char* legendText)
    : m_legendText(legendText)
{
    SetTypeCode(typeCode);
    m_dataSource.SetEnabled(TRUE);
    // Depth graphs are never activated in place.
    SetCanActivate(FALSE);
    m_mainPen.Set(PS_SOLID, 1, mainColor);
    m_groutPen.Set(PS_SOLID, 1, groutColor);

    // The legend must exist before it is set up below; GetAcmLegend casts it to CAcmWidthLegend,
    // the type NewLegend makes.
    InstallLegend();
    CAcmWidthLegend* legend = GetAcmLegend();
    legend->SetRowText(CAcmWidthLegend::kRowMain, m_legendText.c_str());
    legend->ShowRow(CAcmWidthLegend::kRowGrout, m_groutShown);
    legend->ShowRow(CAcmWidthLegend::kRowWater, IsWaterLevelShown());
    legend->ShowTitle(m_legendTitleShown);
    legend->InitCells();
}

CAcmGraph::~CAcmGraph() = default;

std::unique_ptr<CGraphLegend> CAcmGraph::NewLegend() const
{
    return std::make_unique<CAcmWidthLegend>();
}

CAcmWidthLegend* CAcmGraph::GetAcmLegend() const
{
    // The static_cast is sound only while NewLegend is the legend's source.
    return static_cast<CAcmWidthLegend*>(GetLegend());
}

void CAcmGraph::SetMarkRadius(int radius)
{
    // A radius outside 0 to kMaxMarkRadius, such as 2000, leaves the old radius in place.
    if (IsValidMarkRadius(radius))
        m_markRadius = radius;
}

// --- Legend

void CAcmGraph::SyncLegend()
{
    CAcmWidthLegend* legend = GetAcmLegend();
    legend->SetRowPen(CAcmWidthLegend::kRowMain, m_mainPen);
    legend->SetRowPen(CAcmWidthLegend::kRowGrout, m_groutPen);
    legend->ShowRow(CAcmWidthLegend::kRowGrout, m_groutShown);
    legend->ShowRow(CAcmWidthLegend::kRowWater, IsWaterLevelShown());
    legend->ShowTitle(m_legendTitleShown);
    legend->UpdateLayout();
}

void CAcmGraph::ShowLegendTitle(BOOL show)
{
    m_legendTitleShown = show ? TRUE : FALSE;
    GetAcmLegend()->ShowTitle(m_legendTitleShown);
    GetAcmLegend()->UpdateLayout();
}

void CAcmGraph::ShowLegendBox()
{
    GetAcmLegend()->SetRowText(CAcmWidthLegend::kRowMain, GetValueTitle()->GetText().c_str());
    SyncLegend();
    GetLegend()->SetVisible(TRUE);
}

// --- Drawing

void CAcmGraph::DrawContents(CDC* dc, CDrawContext& context, BOOL withLegend)
{
    // A missing DC is tolerated only for CAD export, which draws through the context's writer.
    if (!dc && !context.IsCadExport())
        return;
    if (!DrawGraphParts(dc, context, withLegend))
        return;
    // A non-zero curve style draws only the frame, titles and legend, with no curves.
    if (m_curveStyle != 0)
        return;
    // The series' curves and marks probe from one budget.
    const OverdrawCuller::Drawing probes(dc, context);
    CurveCache& cache = m_curveCache;
    const double lo = GetDepthAxis()->GetMin();
    const double hi = GetDepthAxis()->GetMax();
    // The negated equality tests make a NaN axis bound always walk the curves again.
    if (!cache.valid || !(cache.lo == lo) || !(cache.hi == hi)) {
        cache.valid = false;
        // The curves are emptied first, so a bad_alloc leaves an empty, invalid cache that the
        // next drawing retries.
        cache.curves = Curves();
        try {
            GetCurves(cache.curves);
        } catch (const std::bad_alloc&) {
            cache.curves = Curves();
            return;
        }
        cache.valid = true;
        cache.lo = lo;
        cache.hi = hi;
    }
    const Curves& curves = cache.curves;
    // Drawing the grout curve first leaves the main curve on top where the two overlap.
    if (m_groutShown && !curves.grout.empty())
        DrawSeries(dc, context, curves.grout, curves.groutMarks, m_groutPen);
    DrawSeries(dc, context, curves.main, curves.mainMarks, m_mainPen);
}

POINT CAcmGraph::CurvePointToPage(const CurvePoint& p) const
{
    const POINT depth = GetDepthAxis()->ValueToPoint(p.depth);
    const POINT value = GetValueAxis()->ValueToPoint(p.value);
    // In the horizontal direction depth runs along x and the value along y; in the vertical
    // direction the axes swap.
    return m_direction == kDirectionHorizontal ? POINT{depth.x, value.y} : POINT{value.x, depth.y};
}

void CAcmGraph::DrawSeries(CDC* dc, CDrawContext& context, const std::vector<CurvePoint>& curve,
                           const std::vector<CurvePoint>& marks, const CPenAttr& pen)
{
    const BOOL color = context.IsColorOutput();
    CCadWriter* writer = context.GetCadWriter();

    // The curve.
    const COLORREF curveColor = color ? pen.GetColor() : RGB(0, 0, 0);
    // The CAD path draws one line per consecutive pair, and checks each line's result, with no
    // culling.
    if (writer) {
        context.SetCurrentColor(curveColor);
        writer->SetPen(pen.GetStyle(), pen.GetDrawColor(color));
        for (size_t i = 1; i < curve.size(); ++i) {
            const POINT from = CurvePointToPage(curve[i - 1]);
            const POINT to = CurvePointToPage(curve[i]);
            context.CheckCadResult(writer->Line(&from, &to));
        }
        writer->ResetPen();
    }
    // The curve's page points, which the marks (rows of the curve) take again below.
    std::vector<POINT> curvePage;
    if (!writer) {
        CPen gdiPen;
        if (curve.size() > 1 && pen.CreatePen(&gdiPen, color)) {
            const CBrush previousBrush = dc->SelectObject(CBrush(curveColor));
            const CPen previousPen = dc->SelectObject(gdiPen);
            // Thousands of records share a device point where they crowd: a line to the
            // point the pen already is at is left out where it would paint nothing.
            const OverdrawCuller::Kind line{[&gdiPen](CDC& target, POINT at, POINT offset) {
                                                target.SelectObject(gdiPen);
                                                target.MoveTo(at);
                                                target.LineTo(POINT{at.x + offset.x, at.y + offset.y});
                                            },
                                            std::max(1, gdiPen.EffectiveWidth())};
            // Skipping repeated points is allowed only when a zero-length line is shown to leave
            // no trace on this DC.
            const bool skipStill = OverdrawCuller::PaintsNothing(*dc, line, POINT{0, 0}, context);
            curvePage.reserve(curve.size());
            for (const CurvePoint& c : curve)
                curvePage.push_back(CurvePointToPage(c));
            DevicePointCache toDevice(context);
            POINT last = toDevice(curvePage[0]);
            dc->MoveTo(last);
            for (size_t i = 1; i < curve.size(); ++i) {
                const POINT to = toDevice(curvePage[i]);
                // last moves only when a line is drawn, so a run of points on one pixel becomes a
                // single stroke.
                if (skipStill && to.x == last.x && to.y == last.y)
                    continue;
                dc->LineTo(to);
                last = to;
            }
            dc->SelectObject(previousPen);
            dc->SelectObject(previousBrush);
        }
    }

    // The data marks.
    if (!m_marksShown || marks.empty())
        return;
    // Monochrome output draws the marks black, as it does the curves.
    const COLORREF markColor = color ? m_markColor : RGB(0, 0, 0);
    const int r = m_markRadius;
    if (writer) {
        writer->SetPen(PS_SOLID, markColor);
        context.SetCurrentColor(markColor);
        for (const CurvePoint& m : marks) {
            const POINT at = CurvePointToPage(m);
            // The CAD circles take the radius in page units directly; only the GDI path converts
            // corners to device points.
            context.CheckCadResult(writer->FillCircleSolid(&at, r, context.GetCurrentColor()));
        }
        writer->ResetPen();
        return;
    }
    const CBrush markBrush(markColor);
    const CPen markPen(PS_SOLID, 1, markColor);
    const CBrush previousBrush = dc->SelectObject(markBrush);
    const CPen previousPen = dc->SelectObject(markPen);
    // The marks that later ones paint over are left out (OverdrawCuller): a mark is its
    // device rectangle's corner and size.
    OverdrawCuller culler(*dc, context);
    culler.Reserve(marks.size());
    const int kind = culler.AddKind(OverdrawCuller::Kind{[&](CDC& target, POINT corner, POINT size) {
                                                             target.SelectObject(markPen);
                                                             target.SelectObject(markBrush);
                                                             target.Ellipse(corner.x, corner.y, corner.x + size.x,
                                                                            corner.y + size.y);
                                                         },
                                                         2});
    // One cache for the low corners and one for the high corners.
    DevicePointCache toDeviceLow(context), toDeviceHigh(context);
    // The marks come in the curve's order: a mark's page point is the curve's at the same
    // point, looked for a few points on from the last one found.
    size_t next = 0;
    // It checks at most four curve points from next. For example, marks that match curve points 0,
    // 2 and 5 move next to 1, 3 and 6; a mark with no match nearby is converted afresh and leaves
    // next unchanged.
    const auto markPage = [&](const CurvePoint& m) {
        for (size_t k = next; k < curvePage.size() && k < next + 4; ++k)
            if (curve[k].depth == m.depth && curve[k].value == m.value) {
                next = k + 1;
                return curvePage[k];
            }
        return CurvePointToPage(m);
    };
    for (const CurvePoint& m : marks) {
        const POINT at = markPage(m);
        // A damaged document's curve may lie by the end of the page coordinates.
        const POINT low = toDeviceLow(POINT{ClampToInt((long long)at.x - r), ClampToInt((long long)at.y - r)});
        const POINT high = toDeviceHigh(POINT{ClampToInt((long long)at.x + r), ClampToInt((long long)at.y + r)});
        culler.Add(kind, low, POINT{high.x - low.x, high.y - low.y});
    }
    culler.Cull();
    for (size_t i = 0; i < marks.size(); ++i)
        culler.Draw(*dc, i);
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
}

// --- The rock-mass chart's copies

BOOL CAcmGraph::CopyDataSource(const CGraphDataSource* other)
{
    // Both copies go through the base class's variants, which also refit or recompute.
    return CopyDataSourceAndRefit(other);
}

BOOL CAcmGraph::CopyDataFilter(const CGraphDataSource* other)
{
    return CopyDataFilterAndRecompute(other);
}

// --- Loading

void CAcmGraph::OnLoaded()
{
    // The legend's first row is taken from the loaded value-axis title before its cells are
    // rebuilt.
    MarkLoadedAxesValid();
    CAcmWidthLegend* legend = GetAcmLegend();
    legend->SetRowText(CAcmWidthLegend::kRowMain, GetValueTitle()->GetText().c_str());
    legend->InitCells();
    SyncLegend();
}

// --- Sheets

void CAcmGraph::FillGraphPage(CAcmGraphPage& page) const
{
    // The page's direction list is ordered horizontal, then vertical; the graph's own constants
    // are mapped onto it.
    page.m_direction = m_direction == kDirectionHorizontal ? CAcmGraphPage::kHorizontal : CAcmGraphPage::kVertical;
    page.m_groutCurve = m_groutShown;
    FillCurvePage(page);
}

void CAcmGraph::FillCurvePage(CAcmGraphPage& page) const
{
    page.m_marks = m_marksShown;
    // The radius is in 0.01 mm and the page shows a diameter in mm: radius 25 shows as 0.5.
    page.m_markSize = m_markRadius / 100.0 * 2;
    page.m_mainPen = m_mainPen;
    page.m_groutPen = m_groutPen;
    page.m_markColor = m_markColor;
}

void CAcmGraph::ApplyCurvePage(const CAcmGraphPage& page)
{
    m_mainPen = page.m_mainPen;
    m_groutPen = page.m_groutPen;
    // This reverses the fill: size 0.5 halved and scaled by 100 gives 25. A result out of range is
    // dropped by SetMarkRadius.
    SetMarkRadius(RoundToScale(page.m_markSize / 2, 100));
    m_markColor = page.m_markColor;
    m_marksShown = page.m_marks ? TRUE : FALSE;
}

void CAcmGraph::ApplyGraphPage(const CAcmGraphPage& page)
{
    ApplyCurvePage(page);
    m_groutShown = page.m_groutCurve ? TRUE : FALSE;
    const int direction = page.m_direction == CAcmGraphPage::kVertical ? kDirectionVertical : kDirectionHorizontal;
    // SetDirection runs only on a real change, so an unchanged OK does not turn the graph.
    if (direction != m_direction)
        SetDirection(direction);
}

void CAcmGraph::FillDispPage(CAcmWidthDispPage& page, const char* valueAxisCaption) const
{
    FillDisplayPage(*this, page);
    page.m_showLegendTitle = m_legendTitleShown;
    page.m_valueAxisCaption = valueAxisCaption;
}

void CAcmGraph::ApplyDispPage(const CAcmWidthDispPage& page)
{
    ApplyDisplayPage(*this, page);
    m_legendTitleShown = page.m_showLegendTitle ? TRUE : FALSE;
}

void CAcmGraph::AfterSheetApplied()
{
    // The legend goes first, so the title and sub-item layout that follows sees its final rows.
    SyncLegend();
    LayoutAxisTitles();
    SubItemsFollow();
}
