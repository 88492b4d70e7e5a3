/*
 * Draws the crack density graph from the data link's depth and aperture columns. Each record is
 * classed as an open crack (aperture above 0, or it matches the open rule), a hair crack (aperture
 * 0 and not open) or neither. Hair cracks become ticks across a strip along the depth axis. Open
 * cracks become bars from the graph's edge to their aperture, with a marker and a number. Rebind
 * finds the columns and the largest aperture, SetupValueAxis turns that into a 0 to trunc(max)+1
 * axis, and DrawContents classes every record once and then draws. On a device, an OverdrawCuller
 * leaves out marks that later ones cover, and LabelCache formats, measures and places each
 * distinct aperture once.
 */
#include "depthgraphs/CCrkDensityGraph.h"

#include "platform/IntClamp.h"

#include "common/Helpers.h"
#include "data/CDataTable.h"
#include "data/CNumberFormat.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CAcmWidthSeries.h"
#include "depthgraphs/CCrkDensityPropSheet.h"
#include "depthgraphs/CRmCrkDensGraphPage.h"
#include "depthgraphs/DepthGraphDisplay.h"
#include "depthgraphs/DepthGraphDrawing.h"
#include "depthgraphs/OverdrawCuller.h"
#include "document/DevicePointCache.h"
#include "document/CCadWriter.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CWnd.h"
#include "platform/MeasureDC.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

} // namespace

CCrkDensityGraph::CCrkDensityGraph()
{
    SetTypeCode(kTypeCrkDensityGraph);
    m_dataSource.SetEnabled(TRUE);
    // Depth graphs are never activated in place.
    SetCanActivate(FALSE);
    m_openPen.Set(PS_SOLID, 1, RGB(255, 0, 0));
    m_hairPen.Set(PS_SOLID, 1, RGB(0, 0, 0));
    m_numberFont.SetPointSize(4);
    // The markers are built before the legend is handed the address of m_markers below.
    BuildMarkers();

    InstallLegend();
    CCrkDensityLegend* legend = GetDensityLegend();
    legend->ShowWaterRow(IsWaterLevelShown());
    legend->ShowTitle(m_legendTitleShown);
    legend->SetMarkers(&m_markers);
    legend->SetPens(m_openPen, m_hairPen);
    legend->InitGrid();
}

CCrkDensityGraph::~CCrkDensityGraph() = default;

std::unique_ptr<CGraphLegend> CCrkDensityGraph::NewLegend() const
{
    return std::make_unique<CCrkDensityLegend>();
}

CCrkDensityLegend* CCrkDensityGraph::GetDensityLegend() const
{
    return static_cast<CCrkDensityLegend*>(GetLegend());
}

void CCrkDensityGraph::BuildMarkers()
{
    struct Entry {
        int index, radius, shape;
        COLORREF color;
    };
    for (const Entry& e : {Entry{0, m_openRadius, m_openShape, m_openColor}, Entry{1, m_hairRadius, m_hairShape, m_hairColor}}) {
        CPenAttr pen;
        pen.Set(PS_SOLID, 1, e.color);
        CFillAttr fill;
        fill.Set(BS_NULL, RGB(255, 255, 255), HS_DIAGCROSS);
        m_markers.SetShape(e.index, e.shape);
        m_markers.SetPen(e.index, pen);
        m_markers.SetFill(e.index, fill);
        m_markers.SetMarkerSize(e.index, SIZE{2 * e.radius, 2 * e.radius});
    }
}

// --- Legend

void CCrkDensityGraph::SyncLegend()
{
    // Pushes the current pens, markers and flags to the legend, then lays it out so its size
    // follows them.
    CCrkDensityLegend* legend = GetDensityLegend();
    legend->SetPens(m_openPen, m_hairPen);
    legend->SetMarkers(&m_markers);
    legend->ShowWaterRow(IsWaterLevelShown());
    legend->ShowTitle(m_legendTitleShown);
    legend->Layout();
}

void CCrkDensityGraph::ShowLegendTitle(BOOL show)
{
    m_legendTitleShown = show ? TRUE : FALSE;
    GetDensityLegend()->ShowTitle(m_legendTitleShown);
    GetDensityLegend()->Layout();
}

void CCrkDensityGraph::ShowLegendBox()
{
    // The legend is synced before it is shown, so the visible box matches the current settings.
    SyncLegend();
    GetLegend()->SetVisible(TRUE);
}

// --- Binding and axes

void CCrkDensityGraph::ResetBinding()
{
    // Clears everything Rebind derives, so a failed rebind leaves no column pointers from an
    // earlier table. The label format is kept.
    m_dataReady = FALSE;
    m_depthColumn = nullptr;
    m_apertureColumn = nullptr;
    m_open = CategoryRule();
    m_grout = CategoryRule();
    m_maxAperture = 0.0;
}

BOOL CCrkDensityGraph::ComputeSeries()
{
    return Rebind();
}

BOOL CCrkDensityGraph::Rebind()
{
    // Returns FALSE without a table or without either column; m_dataReady becomes TRUE only at the
    // end.
    ResetBinding();
    const CDataTable* table = m_dataSource.GetTable();
    if (!table)
        return FALSE;
    const CRealColumn* depth = CAcmWidthSeries::FindDepthColumn(table);
    const CPositiveColumn* aperture = CAcmWidthSeries::FindApertureColumn(table);
    if (!depth || !aperture)
        return FALSE;
    m_depthColumn = depth;
    m_apertureColumn = aperture;
    m_open = FindOpenRule(table);
    m_grout = FindGroutRule(table);
    const int n = aperture->GetCount();
    // The maximum is taken over every record, not just those shown. An empty column leaves 0.
    for (int r = 0; r < n; ++r)
        m_maxAperture = r == 0 ? aperture->GetValue(r) : std::max(m_maxAperture, aperture->GetValue(r));
    // A NaN first value survives std::max, and an infinite one wins it; either case falls back to
    // 0.
    if (!std::isfinite(m_maxAperture))
        m_maxAperture = 0.0;
    m_labelFormat = GetDecimalsFormat(aperture->GetDecimals());
    m_dataReady = TRUE;
    return TRUE;
}

BOOL CCrkDensityGraph::SetupValueAxis()
{
    // The value axis is taken down whenever no data is bound.
    if (!m_dataReady || !m_apertureColumn) {
        InvalidateValueAxis();
        return FALSE;
    }
    SetValueUnit(m_apertureColumn->GetUnit());
    SetValueDecimals(m_apertureColumn->GetDecimals());
    m_valueScale.SetScaleMode(FALSE);
    UpdateHandleMask();
    // The top of the axis is the whole part of the largest aperture plus one. For example, 3.7
    // gives 4, 0 gives 1, and 5.0 gives 6. A negative maximum such as -2.5 stays at -2, and the
    // span check below refuses it.
    double hi = std::trunc(m_maxAperture);
    if (hi >= 0)
        hi += 1;
    const double lo = 0.0;
    const double span = hi - lo;
    if (!std::isfinite(span) || !(span > 0)) {
        InvalidateValueAxis();
        return FALSE;
    }
    CAxisSet& axis = *GetValueAxis();
    // Ticks fall every tenth of the span, and the label pitch of a full span labels only the two
    // ends.
    axis.SetScale(lo, hi, span / 10, span / 10);
    axis.SetLabelPitch(span);
    axis.SetLabelFormat(GetDecimalsFormat(m_valueDecimals));
    axis.ShowLabels(TRUE);
    m_valueAxisValid = TRUE;
    // The start margin leaves room for the hair-crack strip, twice its width, before the zero
    // line.
    axis.SetStartMargin(2 * m_stripWidth);
    FitSizeToAxes();
    return TRUE;
}

BOOL CCrkDensityGraph::SetupGraph()
{
    // Setup runs in order: binding, depth axis, value axis. Any failure clears the whole graph.
    if (!Rebind() || !SetupDepthAxis() || !SetupValueAxis()) {
        ClearGraph();
        return FALSE;
    }
    PlaceDepthTitle();
    // A default title is built from the column's unit only when the title is empty, so a title the
    // user set is kept.
    if (GetValueTitle()->GetText().IsEmpty()) {
        SetValueUnit(m_apertureColumn->GetUnit());
        SetValueDecimals(m_apertureColumn->GetDecimals());
        CString text;
        text.Format("開口幅 (%s)", GetUnitName(m_valueUnit));
        GetValueTitle()->SetText(text.c_str());
    }
    PlaceValueTitle();
    PlaceFilterBoxAndLegend(TRUE);
    GetValueAxis()->ShowGrid(TRUE);
    return TRUE;
}

void CCrkDensityGraph::ClearGraph()
{
    // Clearing also drops the column pointers, so nothing draws from a table that is gone.
    ResetBinding();
    CDepthGraph::ClearGraph();
}

BOOL CCrkDensityGraph::InitialSetup()
{
    // The width is forced to kPlacedWidth whatever the base setup returns; the value title is
    // placed only with bound data.
    const BOOL result = CDepthGraph::InitialSetup();
    SIZE size = GetSize();
    size.cx = kPlacedWidth;
    SetSize(size);
    if (m_dataReady)
        PlaceValueTitle();
    PlaceFilterBoxAndLegend(FALSE);
    return result;
}

// --- Classification

BOOL CCrkDensityGraph::IsOpenCrack(const CategoryRule& open, int record, double aperture)
{
    // Either a rule match or a positive aperture makes a crack open. A negative or NaN aperture
    // that does not match is neither open nor hair, so it is not drawn.
    return open.Matches(record) || aperture > 0 ? TRUE : FALSE;
}

BOOL CCrkDensityGraph::IsHairCrack(const CategoryRule& open, int record, double aperture)
{
    return aperture == 0 && !open.Matches(record) ? TRUE : FALSE;
}

double CCrkDensityGraph::DisplayedAperture(const CategoryRule& grout, int record, double aperture, BOOL groutApplied)
{
    return groutApplied && grout.Matches(record) ? 0.0 : aperture;
}

int CCrkDensityGraph::ClassifyRecord(int record) const
{
    // A record is not drawn when it is unbound, filtered out or past either column. The negated
    // test below also rejects a NaN depth and depths outside the axis. Open is tested before hair.
    if (!m_dataReady || !m_depthColumn || !m_apertureColumn || !m_dataSource.IsRecordShown(record))
        return kNoCrack;
    if (record >= m_depthColumn->GetCount() || record >= m_apertureColumn->GetCount())
        return kNoCrack;
    const double depth = m_depthColumn->GetValue(record);
    if (!(depth >= GetDepthAxis()->GetMin() && depth <= GetDepthAxis()->GetMax()))
        return kNoCrack;
    const double aperture = m_apertureColumn->GetValue(record);
    if (IsOpenCrack(m_open, record, aperture))
        return kOpenCrack;
    if (IsHairCrack(m_open, record, aperture))
        return kHairCrack;
    return kNoCrack;
}

CString CCrkDensityGraph::FormatApertureLabel(const char* format, double aperture)
{
    CString text = FormatText(format, aperture);
    std::string s = text.str();
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return CString(s.c_str());
}

// --- Drawing

void CCrkDensityGraph::DrawContents(CDC* dc, CDrawContext& context, BOOL withLegend)
{
    // Screen and print need a device context; only a CAD export may run without one.
    if (!dc && !context.IsCadExport())
        return;
    if (!DrawGraphWithData(dc, context, withLegend))
        return;
    DrawStripLines(dc, context);
    // Classes are computed once per record into bytes and shared by both drawers.
    const int n = m_depthColumn ? m_depthColumn->GetCount() : 0;
    std::vector<uint8_t> classes(size_t(std::max(0, n)));
    for (int r = 0; r < n; ++r)
        classes[size_t(r)] = uint8_t(ClassifyRecord(r));
    // The ticks and the bars probe from one budget.
    const OverdrawCuller::Drawing probes(dc, context);
    // Hair ticks are drawn first, so the open bars paint over them.
    DrawHairCracks(dc, context, classes);
    DrawOpenCracks(dc, context, classes);
}

RECT CCrkDensityGraph::GetStripRect() const
{
    // A horizontal graph has the strip along its bottom edge, m_stripWidth high; an upright one
    // has it along its left edge, m_stripWidth wide.
    RECT s = GetRect();
    if (m_direction == kDirectionHorizontal)
        s.top = ClampToInt((long long)s.bottom - m_stripWidth);
    else
        s.right = ClampToInt((long long)s.left + m_stripWidth);
    return s;
}

void CCrkDensityGraph::DrawLine(CDC* dc, CDrawContext& context, POINT from, POINT to)
{
    // A CAD line uses the writer's current pen; a device line uses the pen selected in dc.
    if (CCadWriter* writer = context.GetCadWriter()) {
        context.CheckCadResult(writer->Line(&from, &to));
        return;
    }
    dc->MoveTo(context.PageToDevice(from));
    dc->LineTo(context.PageToDevice(to));
}

void CCrkDensityGraph::DrawStripLines(CDC* dc, CDrawContext& context)
{
    // The zero line is placed at the value axis minimum and drawn with a black 1-wide pen on a
    // device. The previous pen is put back at the end.
    const RECT s = GetStripRect();
    const POINT zero = GetValueAxis()->ValueToPoint(GetValueAxis()->GetMin());
    CCadWriter* writer = context.GetCadWriter();
    CPen previous;
    if (writer)
        writer->ResetPen();
    else
        previous = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    // The strip's inner edge and the aperture zero.
    if (m_direction == kDirectionHorizontal) {
        DrawLine(dc, context, POINT{s.left, s.top}, POINT{s.right, s.top});
        DrawLine(dc, context, POINT{s.left, zero.y}, POINT{s.right, zero.y});
    } else {
        DrawLine(dc, context, POINT{s.right, s.top}, POINT{s.right, s.bottom});
        DrawLine(dc, context, POINT{zero.x, s.top}, POINT{zero.x, s.bottom});
    }
    if (!writer)
        dc->SelectObject(previous);
}

namespace {

// A record's draw on a device: the mark at its point and the line between the point and
// the point + offset (in that order for a lying graph, the other way for an upright one),
// with the pen.
OverdrawCuller::Kind MarkAndLine(const CMarkerSet::DeviceMarker& mark, const CPen& pen, bool horizontal)
{
    // Bundles three parts: the draw action, the reach beyond the point (mark reach plus pen
    // width), and a test for whether the record paints anything visible. The line counts only when
    // the offset is not zero. The mark and pen are captured by value, so the kind does not depend
    // on the caller's objects.
    return OverdrawCuller::Kind{[mark, pen, horizontal](CDC& target, POINT at, POINT offset) {
                                    const POINT end{at.x + offset.x, at.y + offset.y};
                                    target.SelectObject(pen);
                                    mark.Draw(&target, at);
                                    target.MoveTo(horizontal ? at : end);
                                    target.LineTo(horizontal ? end : at);
                                },
                                ClampToInt((long long)mark.Reach() + pen.EffectiveWidth()),
                                [mark, pen](const CDC& dc, POINT at, POINT offset, const RECT& area) {
                                    return mark.Hides(dc, at, area) ||
                                           ((offset.x != 0 || offset.y != 0) && dc.PenPaintsDrawable(pen, at));
                                }};
}

}   // namespace

void CCrkDensityGraph::DrawHairCracks(CDC* dc, CDrawContext& context, const std::vector<uint8_t>& classes)
{
    const RECT s = GetStripRect();
    const BOOL color = context.IsColorOutput();
    CCadWriter* writer = context.GetCadWriter();
    // On a device, the hair pen is selected, or a null pen if it cannot be made; the previous pen
    // is put back at the end.
    const CPen previous = writer ? CPen() : dc->GetCurrentPen();
    if (writer) {
        writer->SetPen(m_hairPen.GetStyle(), m_hairPen.GetDrawColor(color));
    } else {
        CPen pen;
        if (m_hairPen.CreatePen(&pen, color))
            dc->SelectObject(pen);
        else
            dc->SelectStockObject(NULL_PEN);
    }
    const bool horizontal = m_direction == kDirectionHorizontal;
    const int n = int(classes.size());
    if (writer) {
        for (int r = 0; r < n; ++r) {
            if (classes[size_t(r)] != kHairCrack)
                continue;
            const POINT p = GetDepthAxis()->ValueToPoint(m_depthColumn->GetValue(r));
            // Each tick's marker sits on the strip's inner edge, and its line runs to the outer
            // edge.
            const POINT at = horizontal ? POINT{p.x, s.top} : POINT{s.right, p.y};
            const POINT end = horizontal ? POINT{p.x, s.bottom} : POINT{s.left, p.y};
            m_markers.Draw(dc, &context, &at, 1);
            DrawLine(dc, context, horizontal ? at : end, horizontal ? end : at);
        }
    } else {
        // On a device the ticks that later ones paint over are left out (OverdrawCuller).
        const POINT strip = context.PageToDevice(horizontal ? POINT{s.left, s.bottom} : POINT{s.left, s.top});
        const CMarkerSet::DeviceMarker mark = m_markers.PrepareDevice(context, 1);
        // This is the pen selected just above, so culled ticks draw with the hair pen or the null
        // pen.
        const CPen tickPen = dc->GetCurrentPen();
        OverdrawCuller culler(*dc, context);
        // A tick: its mark at the strip's inner edge, its line to the outer edge (offset).
        const int tick = culler.AddKind(MarkAndLine(mark, tickPen, horizontal));
        size_t count = 0;
        DevicePointCache toDevice(context);
        for (int r = 0; r < n; ++r) {
            if (classes[size_t(r)] != kHairCrack)
                continue;
            const POINT p = GetDepthAxis()->ValueToPoint(m_depthColumn->GetValue(r));
            const POINT at = toDevice(horizontal ? POINT{p.x, s.top} : POINT{s.right, p.y});
            culler.Add(tick, at, horizontal ? POINT{0, strip.y - at.y} : POINT{strip.x - at.x, 0});
            // count equals the number of Add calls, so the indices drawn match the ticks added.
            ++count;
        }
        culler.Cull();
        for (size_t i = culler.FirstShown(); i < count; ++i)
            culler.Draw(*dc, i);
    }
    if (writer)
        writer->ResetPen();
    else
        dc->SelectObject(previous);
}

void CCrkDensityGraph::DrawOpenCracks(CDC* dc, CDrawContext& context, const std::vector<uint8_t>& classes)
{
    const RECT g = GetRect();
    const BOOL color = context.IsColorOutput();
    CCadWriter* writer = context.GetCadWriter();
    BOOL numbers = FALSE;
    CFont font;
    CPen previousPen;
    CFont previousFont;
    COLORREF previousColor = 0;
    int previousMode = 0;
    if (writer) {
        const CString face = m_numberFont.GetFaceName();
        writer->SetFont(face.c_str(), m_numberFont.GetPointSize(), m_numberFont.GetDrawColor(color));
        writer->SetPen(m_openPen.GetStyle(), m_openPen.GetDrawColor(color));
        numbers = TRUE;
    } else {
        previousPen = dc->GetCurrentPen();
        previousFont = dc->GetCurrentFont();
        previousColor = dc->GetTextColor();
        previousMode = dc->GetBkMode();
        // On a device, numbers are drawn only when the zoomed font can be made; CAD output always
        // writes them.
        if (m_numberFont.CreateZoomFont(dc, &font, context)) {
            dc->SetTextColor(m_numberFont.GetDrawColor(color));
            dc->SetBkMode(m_numberFont.GetBkMode());
            dc->SelectObject(font);
            numbers = TRUE;
        }
        CPen pen;
        if (m_openPen.CreatePen(&pen, color))
            dc->SelectObject(pen);
        else
            dc->SelectStockObject(NULL_PEN);   // "無し": markers and numbers only
    }
    // The label boxes are measured on the device, or on the measuring screen in a CAD
    // export without one.
    std::unique_ptr<CDC> screen;
    CDC* measure = dc;
    if (!measure) {
        screen = CreateMeasureDC();
        measure = screen.get();
    }
    const bool horizontal = m_direction == kDirectionHorizontal;
    LabelCache labels(context);
    const int n = int(classes.size());
    if (writer) {
        for (int r = 0; r < n; ++r) {
            if (classes[size_t(r)] != kOpenCrack)
                continue;
            // CAD bars run from the marker at the displayed aperture to the graph's bottom or left
            // edge.
            const double aperture = DisplayedAperture(m_grout, r, m_apertureColumn->GetValue(r), m_groutApplied);
            const POINT v = GetValueAxis()->ValueToPoint(aperture);
            const POINT p = GetDepthAxis()->ValueToPoint(m_depthColumn->GetValue(r));
            const POINT marker = horizontal ? POINT{p.x, v.y} : POINT{v.x, p.y};
            const POINT end = horizontal ? POINT{p.x, g.bottom} : POINT{g.left, p.y};
            m_markers.Draw(dc, &context, &marker, 0);
            DrawLine(dc, context, horizontal ? marker : end, horizontal ? end : marker);
            if (numbers)
                DrawApertureLabel(dc, context, labels, labels.Get(m_labelFormat.c_str(), aperture, measure, context),
                                  marker);
        }
    } else {
        // The bars first, then drawn in order with the labels, leaving out the bars that
        // later ones paint over (OverdrawCuller; a label drawn in between does not change that).
        struct Bar {
            double aperture;
            POINT marker;
            LabelCache::Label* label;
        };
        std::vector<Bar> bars;
        std::vector<POINT> devices;
        const CMarkerSet::DeviceMarker mark = m_markers.PrepareDevice(context, 0);
        const CPen barPen = dc->GetCurrentPen();
        // The bars' far ends: on the graph's bottom or left edge.
        const POINT edge = context.PageToDevice(POINT{g.left, g.bottom});
        // A bar: its mark at the aperture, its line from the edge (offset: edge - mark).
        OverdrawCuller culler(*dc, context);
        culler.Reserve(size_t(n));
        bars.reserve(size_t(n));
        devices.reserve(size_t(n));
        const int kind = culler.AddKind(MarkAndLine(mark, barPen, horizontal));
        DevicePointCache toDevice(context);
        const auto offsetOf = [&](POINT at) { return horizontal ? POINT{0, edge.y - at.y} : POINT{edge.x - at.x, 0}; };
        for (int r = 0; r < n; ++r) {
            if (classes[size_t(r)] != kOpenCrack)
                continue;
            const double aperture = DisplayedAperture(m_grout, r, m_apertureColumn->GetValue(r), m_groutApplied);
            // Along the value axis the mark's place follows from the aperture alone.
            LabelCache::Label& place = labels.Get(m_labelFormat.c_str(), aperture, measure, context);
            // The page and device coordinates along the value axis are computed once per distinct
            // aperture and reused by every record with it.
            PlaceAperture(place, aperture, context);
            const POINT p = GetDepthAxis()->ValueToPoint(m_depthColumn->GetValue(r));
            const POINT marker = horizontal ? POINT{p.x, place.valuePage} : POINT{place.valuePage, p.y};
            bars.push_back(Bar{aperture, marker, &place});
            devices.push_back(horizontal ? POINT{toDevice.X(p.x), place.valueDevice}
                                         : POINT{place.valueDevice, toDevice.Y(p.y)});
            // The offset runs from the mark to the edge, so the culler knows the whole bar.
            culler.Add(kind, devices.back(), offsetOf(devices.back()));
        }
        culler.Cull();
        // (A label before the first bar shown is painted over by it.)
        for (size_t i = culler.FirstShown(); i < bars.size(); ++i) {
            // Each label is drawn right after its bar, so a later bar can still paint over an
            // earlier label.
            culler.Draw(*dc, i);
            if (numbers)
                DrawApertureLabel(dc, context, labels, *bars[i].label, bars[i].marker);
        }
    }
    if (writer) {
        writer->ResetPen();
        writer->ResetFont();
        return;
    }
    // The device's pen, font, background mode and text colour are put back.
    dc->SelectObject(previousPen);
    dc->SelectObject(previousFont);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
}

void CCrkDensityGraph::DrawApertureLabel(CDC* dc, CDrawContext& context, LabelCache& labels, LabelCache::Label& label,
                                         POINT marker)
{
    // The box's lower left corner lies half a radius right of and above the marker. With a radius
    // of 20 it sits 10 right and 10 up, and is sized by the measured label.
    const long long r = m_openRadius;
    RECT box;
    box.left = ClampToInt(marker.x + r / 2);
    box.bottom = ClampToInt(marker.y - r / 2);
    box.right = ClampToInt((long long)box.left + label.size.cx);
    box.top = ClampToInt((long long)box.bottom - label.size.cy);
    if (CCadWriter* writer = context.GetCadWriter()) {
        context.CheckCadResult(writer->Text(label.text.c_str(), &box, 4));
        return;
    }
    // The box on the device (as CDrawContext::PageToDeviceRect): across the value axis its
    // edges follow from the aperture alone and are converted once per aperture.
    const bool horizontal = m_direction == kDirectionHorizontal;
    // Across the value axis the box depends only on the aperture, so these edges are valid for
    // every record that shares the label in this draw.
    if (!label.boxPlaced) {
        label.boxLow = horizontal ? context.PageToDeviceY(box.top) : context.PageToDeviceX(box.left);
        label.boxHigh = horizontal ? context.PageToDeviceY(box.bottom) : context.PageToDeviceX(box.right);
        label.boxPlaced = true;
    }
    RECT device;
    if (horizontal)
        device = RECT{labels.DeviceLow(box.left, true), label.boxLow, labels.DeviceHigh(box.right, true), label.boxHigh};
    else
        device = RECT{label.boxLow, labels.DeviceLow(box.top, false), label.boxHigh, labels.DeviceHigh(box.bottom, false)};
    dc->DrawText(label.text, &device, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

CCrkDensityGraph::LabelCache::Label& CCrkDensityGraph::LabelCache::Get(const char* format, double aperture,
                                                                              CDC* measure, const CDrawContext& context)
{
    // By the value's bits: 0 and -0 may print differently.
    const uint64_t key = std::bit_cast<uint64_t>(aperture);
    // A small table of recent slots, indexed by mixed bits of the key. A hit skips the map lookup;
    // a miss finds the label or creates it, formatting and measuring only on the first sight of a
    // value. The format is used only on creation, so one cache serves one format.
    Recent& recent = m_recent[(key ^ (key >> 29) ^ (key >> 47)) % kRecent];
    if (recent.label && recent.key == key)
        return *recent.label;
    auto found = m_labels.find(key);
    if (found == m_labels.end()) {
        Label label;
        label.text = FormatApertureLabel(format, aperture);
        label.size = MeasureLabelBox(measure, context, label.text.c_str());
        found = m_labels.emplace(key, std::move(label)).first;
    }
    recent.key = key;
    recent.label = &found->second;
    return found->second;
}

void CCrkDensityGraph::PlaceAperture(LabelCache::Label& label, double aperture, const CDrawContext& context) const
{
    // Only the first call for a label computes anything.
    if (label.placed)
        return;
    const POINT v = GetValueAxis()->ValueToPoint(aperture);
    const bool horizontal = m_direction == kDirectionHorizontal;
    label.valuePage = horizontal ? v.y : v.x;
    label.valueDevice = horizontal ? context.PageToDeviceY(v.y) : context.PageToDeviceX(v.x);
    label.placed = true;
}

// --- The rock-mass chart's copies

BOOL CCrkDensityGraph::CopyDataSource(const CGraphDataSource* other)
{
    // Both copies come from the rock-mass chart and refit or recompute the graph afterwards.
    return CopyDataSourceAndRefit(other);
}

BOOL CCrkDensityGraph::CopyDataFilter(const CGraphDataSource* other)
{
    return CopyDataFilterAndRecompute(other);
}

// --- Sheets

void CCrkDensityGraph::FillGraphPage(CCrkDensityGraphPage& page) const
{
    // The page's mark colour maps to the open-crack marker colour only. Callers must run
    // BuildMarkers afterwards so it takes effect.
    page.m_openPen = m_openPen;
    page.m_numberFont = m_numberFont;
    page.m_markColor = m_openColor;
}

void CCrkDensityGraph::ApplyGraphPage(const CCrkDensityGraphPage& page)
{
    m_openPen = page.m_openPen;
    m_numberFont = page.m_numberFont;
    m_openColor = page.m_markColor;
}

void CCrkDensityGraph::FillAxisPage(CCrkDensityAxisPage& page) const
{
    page.m_workAxis = *GetValueAxis();
    page.m_workScale = m_valueScale;
    page.m_unit = m_valueUnit;
    page.m_lengthLimit = GetLengthLimit();
    // Without a bound column the format falls back to the value decimals. The range text spans 0
    // to the largest aperture, in the value unit.
    const char* format = m_labelFormat.IsEmpty() ? GetDecimalsFormat(m_valueDecimals) : m_labelFormat.c_str();
    page.m_rangeText.Format("%s ～ %s %s", FormatText(format, 0.0).c_str(), FormatText(format, m_maxAperture).c_str(),
                            GetUnitName(m_valueUnit));
}

void CCrkDensityGraph::ApplyAxisPage(const CCrkDensityAxisPage& page)
{
    // The ratio is set before the axis settings are applied, and the scale mode is set after them.
    m_valueScale.SetRatio(page.m_workScale.GetNumerator(), page.m_workScale.GetDenominator());
    ApplyValueAxisWork(page.m_workAxis);
    SetValueScaleMode(page.m_workScale.IsScaleMode());
}

void CCrkDensityGraph::FillPropSheet(CCrkDensityPropSheet& sheet) const
{
    CCrkDensityGraphPage& graph = sheet.m_graphPage;
    FillGraphPage(graph);
    graph.m_direction =
        m_direction == kDirectionHorizontal ? CCrkDensityGraphPage::kHorizontal : CCrkDensityGraphPage::kVertical;
    // The direction and grout flag come from the graph itself, not from FillGraphPage.
    graph.m_grout = m_groutApplied;

    FillDisplayPage(*this, sheet.m_dispPage);
    sheet.m_dispPage.m_showLegendTitle = m_legendTitleShown;
    sheet.m_dispPage.m_valueAxisCaption = "開口幅軸表示";

    FillAxisPage(sheet.m_axisPage);
    FillDepthAxisPage(sheet.m_depthPage);
}

void CCrkDensityGraph::ApplyPropSheet(const CCrkDensityPropSheet& sheet)
{
    // Pages are applied depth axis first and graph page last. ApplyGraphPage must come before
    // BuildMarkers so a new mark colour reaches the markers. The direction is changed only when it
    // differs.
    ApplyDepthAxisPage(sheet.m_depthPage);
    ApplyAxisPage(sheet.m_axisPage);
    ApplyDisplayPage(*this, sheet.m_dispPage);
    m_legendTitleShown = sheet.m_dispPage.m_showLegendTitle ? TRUE : FALSE;
    const CCrkDensityGraphPage& graph = sheet.m_graphPage;
    ApplyGraphPage(graph);
    m_groutApplied = graph.m_grout ? TRUE : FALSE;
    const int direction = graph.m_direction == CCrkDensityGraphPage::kVertical ? kDirectionVertical : kDirectionHorizontal;
    if (direction != m_direction)
        SetDirection(direction);
    BuildMarkers();
    SyncLegend();
    LayoutAxisTitles();
    SubItemsFollow();
}

BOOL CCrkDensityGraph::OnProperties(CWnd* parent)
{
    return RunPropSheet<CCrkDensityPropSheet>(*this, "割れ目密度ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ", parent);
}

void CCrkDensityGraph::FillRockmassPages(CRmCrkDensGraphPage& page, CCrkDensityAxisPage& axisPage) const
{
    // The rock-mass chart gets only the graph and axis pages, so the direction, grout and display
    // settings are left as they are.
    FillGraphPage(page);
    FillAxisPage(axisPage);
}

void CCrkDensityGraph::ApplyRockmassPages(const CRmCrkDensGraphPage& page, const CCrkDensityAxisPage& axisPage)
{
    ApplyAxisPage(axisPage);
    ApplyGraphPage(page);
    BuildMarkers();
    SyncLegend();
}

// --- Record

void CCrkDensityGraph::OnLoaded()
{
    // Marks the stored axes valid, then rebuilds the markers from the loaded radii, shapes and
    // colours. The legend grid is made again before it is refilled and laid out.
    MarkLoadedAxesValid();
    BuildMarkers();
    GetDensityLegend()->InitGrid();
    SyncLegend();
}

void CCrkDensityGraph::Serialize(CArchive& ar)
{
    CDepthGraph::Serialize(ar);
    // Fields are stored in a fixed order: version, grout, open marker, hair marker, strip width,
    // legend title, the three attributes and the sub-items. Loading reads them in the same order.
    if (ar.IsStoring()) {
        ar << int32_t(kVersion);
        ar << int32_t(m_groutApplied ? 1 : 0);
        ar << int32_t(m_openRadius) << int32_t(m_openShape) << uint32_t(m_openColor);
        ar << int32_t(m_hairRadius) << int32_t(m_hairShape) << uint32_t(m_hairColor);
        ar << int32_t(m_stripWidth) << int32_t(m_legendTitleShown ? 1 : 0);
        m_openPen.Serialize(ar);
        m_numberFont.Serialize(ar);
        m_hairPen.Serialize(ar);
        StoreSubItems(ar);
        return;
    }

    // The version is read only from files newer than 99, and its value is not used.
    if (GetFileVersion() > 99) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t grout = 0, openRadius = 0, openShape = 0, hairRadius = 0, hairShape = 0, strip = 0, legendTitle = 0;
    uint32_t openColor = 0, hairColor = 0;
    ar >> grout >> openRadius >> openShape >> openColor >> hairRadius >> hairShape >> hairColor >> strip >> legendTitle;
    // Radii run from 0 to kMaxMarkRadius, shapes from 0 to kShapeCount - 1, and the strip from 0
    // to kMaxStripWidth. Anything else throws.
    auto radiusOk = [](int32_t r) { return r >= 0 && r <= kMaxMarkRadius; };
    auto shapeOk = [](int32_t s) { return s >= 0 && s < CMarkerSet::kShapeCount; };
    if (!radiusOk(openRadius) || !radiusOk(hairRadius) || !shapeOk(openShape) || !shapeOk(hairShape) || strip < 0 ||
        strip > kMaxStripWidth)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Attributes and sub-items are read into copies and taken over only after everything has been
    // read, so a throw leaves the graph unchanged.
    CPenAttr openPen(m_openPen);
    CFontAttr numberFont(m_numberFont);
    CPenAttr hairPen(m_hairPen);
    openPen.Serialize(ar);
    numberFont.Serialize(ar);
    hairPen.Serialize(ar);
    SubItems items = LoadSubItems(ar);

    m_groutApplied = grout ? TRUE : FALSE;
    m_openRadius = openRadius;
    m_openShape = openShape;
    m_openColor = openColor;
    m_hairRadius = hairRadius;
    m_hairShape = hairShape;
    m_hairColor = hairColor;
    m_stripWidth = strip;
    m_legendTitleShown = legendTitle ? TRUE : FALSE;
    m_openPen = openPen;
    m_numberFont = numberFont;
    m_hairPen = hairPen;
    TakeSubItems(std::move(items));
    SetCanActivate(FALSE);

    // After loading, the data is sorted, rebound and the markers and legend rebuilt, so drawing
    // can start at once.
    SortData();
    Rebind();
    OnLoaded();
}
