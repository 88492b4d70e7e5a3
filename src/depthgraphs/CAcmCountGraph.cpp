/*
 * Computes the cumulative crack count against depth and edits its settings. SetupGraph sets the
 * depth axis, starts the collection at its minimum, computes the main and grout series, then sizes
 * the value axis from the main total. The property sheet and the rock-mass pages are filled from
 * the graph and applied back; the series are recomputed only when the interval or start depth
 * changed. Serialize reads the whole record into locals and checks it before any member changes.
 */
#include "depthgraphs/CAcmCountGraph.h"

#include "data/CNumberFormat.h"
#include "depthgraphs/CAcmCountPropSheet.h"
#include "depthgraphs/CRmAcmCountGraphPage.h"
#include "document/CDocItemText.h"
#include "platform/CArchive.h"
#include "platform/CWnd.h"

#include <cmath>

namespace {

constexpr const char* kAcmCountGraphValueTitle = "累積割れ目本数 (本)";

} // namespace

CAcmCountGraph::CAcmCountGraph() : CAcmGraph(kTypeAcmCountGraph, RGB(255, 0, 0), RGB(0, 255, 0), kAcmCountGraphValueTitle) {}

CAcmCountGraph::~CAcmCountGraph() = default;

void CAcmCountGraph::SetCollection(double interval, double start)
{
    // A value that is not finite is dropped without a message, and the previous interval and start
    // stay in force.
    if (std::isfinite(interval) && std::isfinite(start)) {
        m_interval = interval;
        m_start = start;
    }
}

// --- Series and axes

BOOL CAcmCountGraph::ComputeSeries()
{
    // The curves built from the previous series are invalidated before the series are counted
    // again.
    InvalidateCurves();
    m_dataReady = m_main.Compute(m_dataSource, m_interval, m_start);
    // The grout series is computed only when the main one succeeded; otherwise it keeps its
    // previous contents.
    if (m_dataReady)
        m_grout.ComputeGrout(m_dataSource, m_interval, m_start);
    return m_dataReady;
}

BOOL CAcmCountGraph::SetupValueAxis()
{
    // Rounds up to a multiple of 10: a total of 23 gives 30, 40 gives 40, no rows gives 10, and a
    // total of 0 with rows gives 0.
    const long long n = m_main.GetCount() > 0 ? m_main.GetTotal() : 10;
    const long long upper = (n / 10 + (n % 10 != 0 ? 1 : 0)) * 10;
    SetValueUnit(0);
    m_valueScale.SetScaleMode(FALSE);
    UpdateHandleMask();
    CAxisSet& axis = *GetValueAxis();
    // An upper bound of 0 (nothing counted) keeps the previous range
    // and labels nothing (label pitch 0).
    axis.SetScale(0, double(upper), 10, 5);
    // A label pitch equal to the upper bound puts labels only at 0 and at the upper bound.
    axis.SetLabelPitch(double(upper));
    axis.SetLabelFormat("%.0f");
    axis.ShowLabels(TRUE);
    m_valueAxisValid = TRUE;
    return TRUE;
}

BOOL CAcmCountGraph::SetupGraph()
{
    if (!SetupDepthAxis()) {
        ClearGraph();
        return FALSE;
    }
    // Each setup replaces the collection start with the depth axis's current minimum.
    m_start = GetDepthAxis()->GetMin();
    // If counting or the value axis fails, ClearGraph empties the series and the axes and hides
    // the sub-items.
    if (!ComputeSeries() || !SetupValueAxis()) {
        ClearGraph();
        return FALSE;
    }
    PlaceAxisTitles(kAcmCountGraphValueTitle);
    PlaceFilterBoxAndLegend(TRUE);
    GetValueAxis()->ShowGrid(TRUE);
    GetValueAxis()->GetGridPen()->SetStyle(PS_DOT);
    return TRUE;
}

void CAcmCountGraph::ClearGraph()
{
    m_main.Clear();
    InvalidateCurves();
    m_dataReady = FALSE;
    InvalidateAxes();
    // The titles and the filter box keep their texts.
    HideSubItems(FALSE);
}

void CAcmCountGraph::GetCurves(Curves& curves) const
{
    // Both curves and their marks are cut to the depth axis's current range.
    const double lo = GetDepthAxis()->GetMin();
    const double hi = GetDepthAxis()->GetMax();
    curves.main = CumulativeCurve::Walk(m_main, lo, hi);
    curves.mainMarks = CumulativeCurve::Marks(m_main, lo, hi);
    curves.grout = CumulativeCurve::Walk(m_grout, lo, hi);
    curves.groutMarks = CumulativeCurve::Marks(m_grout, lo, hi);
}

// --- Properties

void CAcmCountGraph::FillPropSheet(CAcmCountPropSheet& sheet) const
{
    FillGraphPage(sheet.m_graphPage);
    FillCollection(sheet.m_graphPage);
    FillDispPage(sheet.m_dispPage, "割れ目本数軸表示");
    FillAxisPage(sheet.m_axisPage);
    FillDepthAxisPage(sheet.m_depthPage);
}

void CAcmCountGraph::FillCollection(CAcmCountGraphPage& graph) const
{
    graph.m_interval = m_interval;
    graph.m_start = m_start;
    graph.m_depthUnit = m_depthUnit;
    GetDepthDataRange(&graph.m_dataMin, &graph.m_dataMax);
    graph.m_rangeText = FormatDepthRangeText();
}

void CAcmCountGraph::FillAxisPage(CAcmCountAxisPage& axis) const
{
    axis.m_workAxis = *GetValueAxis();
    axis.m_unit = 0;
    // The text gives the count range from 0 to the main total, for example "0 ～ 23 (本)".
    axis.m_rangeText.Format("%d ～ %d (本)", 0, m_main.GetTotal());
}

void CAcmCountGraph::ApplyAxisPage(const CAcmCountAxisPage& axis)
{
    ApplyValueAxisWork(axis.m_workAxis);
}

void CAcmCountGraph::FillRockmassPages(CRmAcmCountGraphPage& page, CAcmCountAxisPage& axisPage) const
{
    FillCurvePage(page);
    FillCollection(page);
    FillAxisPage(axisPage);
}

void CAcmCountGraph::ApplyRockmassPages(const CRmAcmCountGraphPage& page, const CAcmCountAxisPage& axisPage)
{
    ApplyAxisPage(axisPage);
    // The comparison must come before SetCollection, which overwrites the members; it compares
    // doubles exactly, so any change counts again.
    const bool recount = page.m_interval != m_interval || page.m_start != m_start;
    SetCollection(page.m_interval, page.m_start);
    ApplyCurvePage(page);
    SyncLegend();
    if (recount)
        ComputeSeries();
}

void CAcmCountGraph::ApplyPropSheet(const CAcmCountPropSheet& sheet)
{
    // The depth axis is applied first, then the value axis and the display page, and the
    // collection and graph page last; any recount runs after AfterSheetApplied.
    ApplyDepthAxisPage(sheet.m_depthPage);

    ApplyAxisPage(sheet.m_axisPage);
    ApplyDispPage(sheet.m_dispPage);

    const CAcmCountGraphPage& graph = sheet.m_graphPage;
    const bool recount = graph.m_interval != m_interval || graph.m_start != m_start;
    SetCollection(graph.m_interval, graph.m_start);
    ApplyGraphPage(graph);
    AfterSheetApplied();
    if (recount)
        ComputeSeries();
}

BOOL CAcmCountGraph::OnProperties(CWnd* parent)
{
    if (!CheckPropertiesAllowed())
        return FALSE;
    // With a null parent the sheet is built with no owner window.
    auto sheet =
        std::make_unique<CAcmCountPropSheet>("累積割れ目本数ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ", parent ? parent->GetDialogOwner() : nullptr);
    FillPropSheet(*sheet);
    // Any result other than IDOK leaves the graph unchanged.
    if (sheet->DoModal(m_dataSource) != IDOK)
        return FALSE;
    ApplyPropSheet(*sheet);
    return TRUE;
}

// --- Record

void CAcmCountGraph::Serialize(CArchive& ar)
{
    CDepthGraph::Serialize(ar);
    if (ar.IsStoring()) {
        // The version is always written, but loading reads it only when the file version is at
        // least kVersion, so older records without it still load.
        ar << int32_t(kVersion);
        ar << int32_t(m_marksShown ? 1 : 0) << int32_t(m_markRadius) << uint32_t(m_markColor);
        ar << int32_t(m_groutShown ? 1 : 0) << int32_t(m_curveStyle);
        ar << m_interval << m_start;
        ar << int32_t(m_legendTitleShown ? 1 : 0);
        m_mainPen.Serialize(ar);
        m_groutPen.Serialize(ar);
        StoreSubItems(ar);
        return;
    }

    if (GetFileVersion() >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t marks = 0, radius = 0, grout = 0, style = 0, legendTitle = 0;
    uint32_t markColor = 0;
    double interval = 0.0, start = 0.0;
    ar >> marks >> radius >> markColor >> grout >> style;
    ar >> interval >> start;
    ar >> legendTitle;
    // The check runs before any member is assigned, and the pens and sub-items are also read into
    // locals, so a throw here or while reading them leaves the graph unchanged.
    if (!IsValidMarkRadius(radius) || !std::isfinite(interval) || !std::isfinite(start))
        AfxThrowArchiveException(CArchiveException::genericException);
    // Copies of the current pens are what the stored pens are read into.
    CPenAttr mainPen(m_mainPen);
    CPenAttr groutPen(m_groutPen);
    mainPen.Serialize(ar);
    groutPen.Serialize(ar);
    SubItems items = LoadSubItems(ar);

    m_marksShown = marks ? TRUE : FALSE;
    m_markRadius = radius;
    m_markColor = markColor;
    m_groutShown = grout ? TRUE : FALSE;
    m_curveStyle = style;
    m_interval = interval;
    m_start = start;
    m_legendTitleShown = legendTitle ? TRUE : FALSE;
    m_mainPen = mainPen;
    m_groutPen = groutPen;
    TakeSubItems(std::move(items));
    SetCanActivate(FALSE);

    // The series are counted again from the sorted data after loading, because the series
    // themselves are not stored.
    SortData();
    ComputeSeries();
    OnLoaded();
}
