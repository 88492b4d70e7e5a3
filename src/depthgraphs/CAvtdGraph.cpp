/*
 * Runs the AVTD diagram. The graph keeps the grid settings, the way cells are shown, the circle
 * pen and the number font, and turns them into a CAvtdGrid and a legend. Rebind and Recompute
 * count the grid from the data link. SyncLegend then hands the legend the mode, the percentage
 * range and the drawing attributes. Drawing walks the grid's visible bands row by row, to a device
 * or to a CAD writer, and writes each cell that holds records as a percentage or as a white-filled
 * circle. The property sheet and loading both check their values before storing them, then count
 * again and sync the legend.
 */
#include "depthgraphs/CAvtdGraph.h"

#include "depthgraphs/PagePoint.h"

#include "common/Helpers.h"
#include "data/CNumberFormat.h"
#include "depthgraphs/CAvtdPropSheet.h"
#include "depthgraphs/DepthGraphDisplay.h"
#include "depthgraphs/DepthGraphDrawing.h"
#include "document/CCadWriter.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CWnd.h"
#include "platform/MeasureDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

namespace {

// Shared by SetGridSettings and loading. The azimuth interval must lie in
// 1..CAvtdGrid::kMaxAzimuthInterval, the depth interval must be positive and finite (a NaN fails
// the comparison), and the start depth must be finite.
bool GridSettingsOk(int azimuth, double interval, double start)
{
    return azimuth > 0 && azimuth <= CAvtdGrid::kMaxAzimuthInterval && interval > 0 && std::isfinite(interval) &&
           std::isfinite(start);
}

} // namespace

CAvtdGraph::CAvtdGraph()
{
    SetTypeCode(kTypeAvtdGraph);
    m_dataSource.SetEnabled(TRUE);
    // Depth graphs are never activated in place.
    SetCanActivate(FALSE);
    m_circlePen.Set(PS_SOLID, 1, RGB(0, 0, 0));
    m_numberFont.SetPointSize(6);

    // The legend exists from construction, so the later SyncLegend and OnLoaded calls always find
    // it; its grid is set up once here.
    InstallLegend();
    CAvtdLegend* legend = GetAvtdLegend();
    legend->GetFont().SetPointSize(10);
    legend->ShowWaterLevel(IsWaterLevelShown());
    legend->SetNumberFont(m_numberFont);
    legend->SetRefRadius(m_refRadius);
    legend->SetCirclePen(m_circlePen);
    legend->InitGrid();
}

CAvtdGraph::~CAvtdGraph() = default;

std::unique_ptr<CGraphLegend> CAvtdGraph::NewLegend() const
{
    return std::make_unique<CAvtdLegend>();
}

CAvtdLegend* CAvtdGraph::GetAvtdLegend() const
{
    // A static cast: NewLegend is what makes the installed legend, so the legend is taken to be a
    // CAvtdLegend.
    return static_cast<CAvtdLegend*>(GetLegend());
}

BOOL CAvtdGraph::SetGridSettings(int azimuthInterval, double depthInterval, double startDepth)
{
    // The values are only stored; Recompute must be called before the grid follows them.
    if (!GridSettingsOk(azimuthInterval, depthInterval, startDepth))
        return FALSE;
    m_azimuthInterval = azimuthInterval;
    m_depthInterval = depthInterval;
    m_startDepth = startDepth;
    return TRUE;
}

// --- Legend

void CAvtdGraph::SyncLegend()
{
    CAvtdLegend* legend = GetAvtdLegend();
    if (m_method == kMethodCircles) {
        legend->SetCircleMode();
    } else {
        legend->SetNumberMode();
        CString range;
        // With nothing counted the range text stays empty, so the legend shows no range.
        if (m_grid.GetTotal() > 0)
            range.Format("表示範囲：%d ～ %d %%", m_grid.GetMinPercent(), m_grid.GetMaxPercent());
        legend->SetRangeText(range.c_str());
    }
    legend->SetNumberFont(m_numberFont);
    legend->SetRefRadius(m_refRadius);
    legend->SetCirclePen(m_circlePen);
    legend->ShowWaterLevel(IsWaterLevelShown());
    legend->Layout();
}

void CAvtdGraph::ShowLegendBox()
{
    SyncLegend();
    GetLegend()->SetVisible(TRUE);
}

// --- Binding and the grid

void CAvtdGraph::ResetBinding()
{
    CDipDirGraph::ResetBinding();
    m_grid.Clear();
}

BOOL CAvtdGraph::Rebind()
{
    // ResetBinding empties the grid first, so a failed bind leaves no cells from the previous
    // binding.
    ResetBinding();
    if (m_bind.Bind(&m_dataSource)) {
        Recompute(TRUE);
        m_dataReady = TRUE;
    }
    return m_dataReady;
}

void CAvtdGraph::Recompute(BOOL rebuild)
{
    if (rebuild) {
        // Compute fails on a grid too fine to hold or on columns of the wrong kind; the grid is
        // then emptied, which gives a record count of zero and no cells drawn.
        if (!m_grid.Compute(&m_dataSource, m_bind, m_azimuthInterval, m_depthInterval, m_startDepth))
            m_grid.Clear();
        m_recordCount = m_grid.GetTotal();
    }
    // Runs after every rebuild, and on its own when only the basis changed. kBasisWhole divides by
    // all counted records, kBasisRow by the row's sum column.
    m_grid.ComputePercents(m_basis != kBasisRow);
}

// --- Cells

int CAvtdGraph::CircleStep(int percent)
{
    // Worked steps: 0 and 9 give 10, 10 gives 20, 95 gives (9 + 1) x 10 = 100, and anything from
    // 100 up is capped at 100; a negative percentage counts as 0.
    if (percent >= 100)
        return 100;
    return (std::max(percent, 0) / 10 + 1) * 10;
}

int CAvtdGraph::CircleRadius(int refRadius, int percent)
{
    // Widened to long long so the product cannot overflow before the division; e.g. radius 200 and
    // 35 % give step 40, and 200 x 40 / 100 = 80.
    return int((long long)refRadius * CircleStep(percent) / 100);
}

// --- Drawing

void CAvtdGraph::Draw(CDC* dc, CDrawContext& context)
{
    context.BeginCadGroup();
    // The cells are drawn only with a device or in a CAD export, and only when the base drawing
    // reports data and records were counted.
    if ((dc || context.IsCadExport()) && DrawGraphWithData(dc, context, TRUE) && m_recordCount > 0) {
        try {
            // An allocation failure while building bands or texts abandons only the cells; the CAD
            // group below is still closed.
            DrawGrid(dc, context);
        } catch (const std::bad_alloc&) {
        }
    }
    context.EndCadGroup();
}

void CAvtdGraph::DrawGrid(CDC* dc, CDrawContext& context)
{
    const BOOL color = context.IsColorOutput();
    const BOOL numbers = m_method == kMethodNumbers;
    // The number boxes are measured on the device, or on the measuring screen in a CAD
    // export without one.
    std::unique_ptr<CDC> screen;
    CDC* measure = dc;
    if (!measure) {
        screen = CreateMeasureDC();
        measure = screen.get();
    }
    // In a CAD export the writer carries the font and pen, so the number flag follows the method
    // directly and no device objects are selected.
    if (CCadWriter* writer = context.GetCadWriter()) {
        const CString face = m_numberFont.GetFaceName();
        writer->SetFont(face.c_str(), m_numberFont.GetPointSize(), m_numberFont.GetDrawColor(color));
        writer->SetPen(m_circlePen.GetStyle(), m_circlePen.GetDrawColor(color));
        DrawRows(dc, measure, context, numbers);
        writer->ResetPen();
        writer->ResetFont();
        return;
    }
    if (numbers) {
        CFont font;
        const CFont previousFont = dc->GetCurrentFont();
        const COLORREF previousColor = dc->GetTextColor();
        const int previousMode = dc->GetBkMode();
        const BOOL made = m_numberFont.CreateZoomFont(dc, &font, context);
        if (made) {
            dc->SetTextColor(m_numberFont.GetDrawColor(color));
            dc->SetBkMode(TRANSPARENT);
            dc->SelectObject(font);
        }
        // Without the font the rows are walked but no number is written.
        DrawRows(dc, measure, context, made);
        // Restored whether or not the zoom font was made, so the device is left with the font,
        // mode and color it came with.
        dc->SelectObject(previousFont);
        dc->SetBkMode(previousMode);
        dc->SetTextColor(previousColor);
        return;
    }
    const CPen previousPen = dc->GetCurrentPen();
    const CBrush previousBrush = dc->GetCurrentBrush();
    CPen pen;
    // If the pen cannot be made, the circles are drawn with the null pen and show only their fill.
    if (m_circlePen.CreatePen(&pen, color))
        dc->SelectObject(pen);
    else
        dc->SelectStockObject(NULL_PEN);
    // The white brush fills each circle opaquely over what was drawn beneath it.
    dc->SelectStockObject(WHITE_BRUSH);
    DrawRows(dc, measure, context, FALSE);
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
}

void CAvtdGraph::DrawRows(CDC* dc, CDC* measure, CDrawContext& context, BOOL numbers)
{
    // Each row over its own part of the depth axis: a row the axis minimum cuts starts
    // at the minimum (it does not reach up over the row before), one the maximum cuts
    // ends there.
    for (const CAvtdGrid::Band& band : m_grid.GetVisibleBands(GetDepthAxis()->GetMin(), GetDepthAxis()->GetMax()))
        DrawRow(dc, measure, context, band.row, band.from, band.to, numbers);
}

void CAvtdGraph::DrawRow(CDC* dc, CDC* measure, CDrawContext& context, int row, double upper, double lower,
                         BOOL numbers)
{
    // Each row spans its clipped upper and lower depth on the depth axis, and each class spans
    // a0..a1 degrees on the value axis.
    const CAxisSet& depth = *GetDepthAxis();
    const CAxisSet& value = *GetValueAxis();
    const POINT top = depth.ValueToPoint(upper);
    const POINT bottom = depth.ValueToPoint(lower);
    const bool horizontal = m_direction == kDirectionHorizontal;
    CCadWriter* writer = context.GetCadWriter();
    const int width = m_grid.GetAzimuthInterval();
    // The grid's last column holds the row's sum, not a class, so it is left out of the walk.
    const int classes = m_grid.GetClassCount() - 1;
    // The classes end at 360: a last class narrower than the interval ends there, and
    // no class starts on the 360° line.
    for (int i = 0; i < classes; ++i) {
        const int a0 = i * width;
        if (a0 >= 360)
            break;
        const int a1 = std::min(a0 + width, 360);
        const CAvtdCell* cell = m_grid.GetCell(i, row);
        // A cell with no records draws nothing. A cell with records whose share truncates to 0 %
        // still gets the smallest circle or a "0".
        if (!cell || cell->count == 0)
            continue;
        const POINT v0 = value.ValueToPoint(a0);
        const POINT v1 = value.ValueToPoint(a1);
        // In the horizontal direction depth runs along x and azimuth along y; otherwise the other
        // way round.
        const RECT r = horizontal ? NormalizedRect(top.x, v0.y, bottom.x, v1.y) : NormalizedRect(v0.x, top.y, v1.x, bottom.y);
        const POINT centre = RectCenter(r);
        if (m_method == kMethodCircles) {
            const long long radius = CircleRadius(m_refRadius, cell->percent);
            if (writer) {
                context.CheckCadResult(writer->Circle(&centre, int(radius)));
                continue;
            }
            // The device path clamps the square around the centre to int before mapping it to
            // device space.
            const RECT box{ClampToInt(centre.x - radius), ClampToInt(centre.y - radius), ClampToInt(centre.x + radius),
                           ClampToInt(centre.y + radius)};
            const RECT device = context.PageToDeviceRect(box);
            dc->Ellipse(&device);
            continue;
        }
        // On a device, numbers is FALSE when the zoom font could not be made, so the row is walked
        // without writing anything.
        if (!numbers)
            continue;
        CString text;
        text.Format("%d", cell->percent);
        const SIZE size = MeasureLabelBox(measure, context, text.c_str());
        if (writer) {
            // The CAD text box reaches the measured size out from the centre on each side, so it
            // is twice the label's width and height.
            const RECT box{ClampToInt((long long)centre.x - size.cx), ClampToInt((long long)centre.y - size.cy),
                           ClampToInt((long long)centre.x + size.cx), ClampToInt((long long)centre.y + size.cy)};
            context.CheckCadResult(writer->Text(text.c_str(), &box, 5));
            continue;
        }
        // On the device the box is exactly the measured size centred on the cell, and DrawText
        // centres the number in it on one line.
        const RECT box{ClampToInt((long long)centre.x - size.cx / 2), ClampToInt((long long)centre.y - size.cy / 2),
                       ClampToInt((long long)centre.x - size.cx / 2 + size.cx), ClampToInt((long long)centre.y - size.cy / 2 + size.cy)};
        RECT device = context.PageToDeviceRect(box);
        dc->DrawText(text, &device, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// --- Sheets

void CAvtdGraph::FillPropSheet(CAvtdPropSheet& sheet) const
{
    CAvtdGraphPage& graph = sheet.m_graphPage;
    graph.m_direction = m_direction == kDirectionHorizontal ? CAvtdGraphPage::kHorizontal : CAvtdGraphPage::kVertical;
    graph.m_azimuthInterval = m_azimuthInterval;
    graph.m_depthInterval = m_depthInterval;
    graph.m_startDepth = m_startDepth;
    graph.m_method = m_method;
    graph.m_basis = m_basis;
    // The reference radius is in 0.01 mm and the page shows the circle's diameter in mm: 200
    // becomes 200 / 100 x 2 = 4.0.
    graph.m_circleSize = m_refRadius / 100.0 * 2;
    graph.m_numberFont = m_numberFont;
    // The depth range fills m_depthMin and m_depthMax, which the page's start-depth check compares
    // against.
    GetDepthDataRange(&graph.m_depthMin, &graph.m_depthMax);
    graph.m_rangeText = FormatDepthRangeText();

    FillDipDirPages(sheet.m_dispPage, sheet.m_axisPage, sheet.m_depthPage);
}

void CAvtdGraph::ApplyPropSheet(const CAvtdPropSheet& sheet)
{
    ApplyDipDirPages(sheet.m_dispPage, sheet.m_axisPage, sheet.m_depthPage);

    const CAvtdGraphPage& graph = sheet.m_graphPage;
    // Doubles compared exactly: any change counts the grid again.
    const BOOL rebuild = graph.m_startDepth != m_startDepth || graph.m_depthInterval != m_depthInterval ||
                         graph.m_azimuthInterval != m_azimuthInterval;
    // The page's basis is mapped to the two known values before comparing, matching what SetBasis
    // will store.
    const BOOL recompute = (graph.m_basis == kBasisWhole ? kBasisWhole : kBasisRow) != m_basis;
    // The comparisons above must come before this call, which overwrites the old values; a
    // rejected set keeps the old ones.
    SetGridSettings(graph.m_azimuthInterval, graph.m_depthInterval, graph.m_startDepth);
    m_numberFont = graph.m_numberFont;
    SetBasis(graph.m_basis);
    SetMethod(graph.m_method);
    // Half the page's diameter goes back into the radius; a result outside 1..kMaxRefRadius keeps
    // the previous radius.
    const int radius = RoundToScale(graph.m_circleSize / 2, 100);
    if (radius > 0 && radius <= kMaxRefRadius)
        m_refRadius = radius;
    const int direction = graph.m_direction == CAvtdGraphPage::kVertical ? kDirectionVertical : kDirectionHorizontal;
    if (direction != m_direction)
        SetDirection(direction);
    // A change of basis alone redoes only the percentages, while a change of grid counts the
    // records again.
    if (rebuild || recompute)
        Recompute(rebuild);
    // The filter box's count can change only when the records were counted again.
    if (rebuild)
        UpdateFilterBoxWithCount(*this, m_recordCount);
    // The legend, axis titles and sub-items follow last, once all settings are in place.
    SyncLegend();
    LayoutAxisTitles();
    SubItemsFollow();
}

BOOL CAvtdGraph::OnProperties(CWnd* parent)
{
    return RunPropSheet<CAvtdPropSheet>(*this, "AVTD図 ﾌﾟﾛﾊﾟﾃｨ", parent);
}

// --- Record

void CAvtdGraph::OnLoaded()
{
    // Runs after Rebind, so SyncLegend sees the counted grid and builds the range text from it.
    MarkLoadedAxesValid();
    GetAvtdLegend()->InitGrid();
    SyncLegend();
}

void CAvtdGraph::Serialize(CArchive& ar)
{
    CDepthGraph::Serialize(ar);
    if (ar.IsStoring()) {
        // The fields follow in the fixed order in which the load below reads them.
        ar << int32_t(kVersion);
        ar << int32_t(m_refRadius) << int32_t(m_azimuthInterval);
        ar << m_depthInterval << m_startDepth;
        ar << int32_t(m_basis) << int32_t(m_method);
        m_circlePen.Serialize(ar);
        m_numberFont.Serialize(ar);
        StoreSubItems(ar);
        return;
    }

    // Files of version 99 or below have no version field before the settings.
    if (GetFileVersion() > 99) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t radius = 0, azimuth = 0, basis = 0, method = 0;
    double interval = 0.0, start = 0.0;
    ar >> radius >> azimuth >> interval >> start >> basis >> method;
    // Any value no page could produce throws before any member changes.
    if (radius <= 0 || radius > kMaxRefRadius || !GridSettingsOk(azimuth, interval, start) ||
        (basis != kBasisRow && basis != kBasisWhole) || (method != kMethodNumbers && method != kMethodCircles))
        AfxThrowArchiveException(CArchiveException::genericException);
    // The pen and font are read into copies seeded with the current ones, so a throw while reading
    // them or the sub-items leaves the graph as it was.
    CPenAttr circlePen(m_circlePen);
    CFontAttr numberFont(m_numberFont);
    circlePen.Serialize(ar);
    numberFont.Serialize(ar);
    SubItems items = LoadSubItems(ar);

    // Only now, with everything read, are the members replaced.
    m_refRadius = radius;
    m_azimuthInterval = azimuth;
    m_depthInterval = interval;
    m_startDepth = start;
    m_basis = basis;
    m_method = method;
    m_circlePen = circlePen;
    m_numberFont = numberFont;
    TakeSubItems(std::move(items));
    // Set again after the base record's load, so a loaded graph is not activated in place.
    SetCanActivate(FALSE);

    // The table is sorted before binding; Rebind counts the grid and OnLoaded then restores the
    // legend.
    SortData();
    Rebind();
    OnLoaded();
}
