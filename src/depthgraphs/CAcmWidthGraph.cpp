/*
 * Builds the cumulative aperture graph from its data source. ComputeSeries fills the main and
 * grout series. SetupGraph then lays out the depth axis, the value axis scaled to the series
 * total, the titles, the filter box and the legend. GetCurves clips both series to the depth axis
 * for drawing. The property sheet and the rock-mass pages are filled from and applied back to the
 * graph, and Serialize stores the marks, pens and sub-items and recomputes the series after
 * loading.
 */
#include "depthgraphs/CAcmWidthGraph.h"

#include "data/CNumberFormat.h"
#include "data/CPositiveColumn.h"
#include "depthgraphs/CAcmWidthPropSheet.h"
#include "depthgraphs/CRmAcmWidthGraphPage.h"
#include "document/CDocItemText.h"
#include "platform/CArchive.h"
#include "platform/CWnd.h"
#include "common/Helpers.h"

#include <cmath>
#include <utility>

CAcmWidthGraph::CAcmWidthGraph() : CAcmGraph(kTypeAcmWidthGraph, RGB(255, 0, 255), RGB(0, 0, 255), "累積開口量") {}

CAcmWidthGraph::~CAcmWidthGraph() = default;

// --- Series and axes

BOOL CAcmWidthGraph::ComputeSeries()
{
    // Cached curves are dropped first so nothing drawn comes from stale series, even when the
    // computation fails.
    InvalidateCurves();
    m_dataReady = m_main.Compute(m_dataSource);
    // The grout series is computed only when the main series succeeded.
    if (m_dataReady)
        m_grout.ComputeGrout(m_dataSource);
    return m_dataReady;
}

BOOL CAcmWidthGraph::SetupValueAxis()
{
    const CPositiveColumn* aperture = CAcmWidthSeries::FindApertureColumn(m_dataSource.GetTable());
    if (!aperture) {
        InvalidateValueAxis();
        GetValueTitle()->SetVisible(FALSE);
        GetValueTitle()->SetText("");
        return FALSE;
    }
    SetValueUnit(aperture->GetUnit());
    SetValueDecimals(aperture->GetDecimals());
    m_valueScale.SetScaleMode(FALSE);
    UpdateHandleMask();

    // Example: a total of 12.7 truncates to 12 and becomes 0 to 13, with span 13, ticks every 1.3
    // and minor ticks every 0.65. A negative total such as -5.5 truncates to -5, gets no +1, and
    // is swapped to -5 to 0. A NaN total gives a NaN span and invalidates the axis.
    const double total = m_main.GetCount() > 0 ? m_main.GetTotal() : 100.0;
    double lo = 0.0;
    double hi = std::trunc(total);
    if (hi >= 0)
        hi += 1;
    if (hi < lo)
        std::swap(lo, hi);
    const double span = hi - lo;
    if (!std::isfinite(span) || !(span > 0)) {
        InvalidateValueAxis();
        return FALSE;
    }
    CAxisSet& axis = *GetValueAxis();
    axis.SetScale(lo, hi, span / 10, span / 20);
    // A label pitch equal to the span puts labels only at the two ends.
    axis.SetLabelPitch(span);
    axis.SetLabelFormat(GetDecimalsFormat(m_valueDecimals));
    axis.ShowLabels(TRUE);
    m_valueAxisValid = TRUE;
    return TRUE;
}

BOOL CAcmWidthGraph::SetupGraph()
{
    // Each step runs only when the one before succeeded; any failure clears the whole graph.
    const BOOL computed = ComputeSeries();
    const BOOL depth = computed && SetupDepthAxis();
    if (!computed || !depth || !SetupValueAxis()) {
        ClearGraph();
        return FALSE;
    }
    PlaceDepthTitle();
    // A value title that is already set, for example one loaded from a file, is kept; only an
    // empty one gets the default text with the unit.
    if (GetValueTitle()->GetText().IsEmpty()) {
        const CPositiveColumn* aperture = m_main.GetApertureColumn();
        CString text;
        text.Format("累積開口量 (%s)", GetUnitName(aperture ? aperture->GetUnit() : 0));
        GetValueTitle()->SetText(text.c_str());
        if (aperture) {
            SetValueUnit(aperture->GetUnit());
            SetValueDecimals(aperture->GetDecimals());
        }
    }
    PlaceValueTitle();
    PlaceFilterBoxAndLegend(TRUE);
    GetValueAxis()->ShowGrid(TRUE);
    return TRUE;
}

void CAcmWidthGraph::ClearGraph()
{
    m_main.Clear();
    InvalidateCurves();
    CDepthGraph::ClearGraph();
}

void CAcmWidthGraph::GetCurves(Curves& curves) const
{
    // Both curves and their marks are cut to the current depth-axis range.
    const double lo = GetDepthAxis()->GetMin();
    const double hi = GetDepthAxis()->GetMax();
    curves.main = CumulativeCurve::Walk(m_main, lo, hi);
    curves.mainMarks = CumulativeCurve::Marks(m_main, lo, hi);
    curves.grout = CumulativeCurve::Walk(m_grout, lo, hi);
    curves.groutMarks = CumulativeCurve::Marks(m_grout, lo, hi);
}

// --- Properties

void CAcmWidthGraph::FillPropSheet(CAcmWidthPropSheet& sheet) const
{
    FillGraphPage(sheet.m_graphPage);
    // The display page's value-axis check box is captioned for the aperture axis.
    FillDispPage(sheet.m_dispPage, "開口量軸表示");

    FillAxisPage(sheet.m_axisPage);
    FillDepthAxisPage(sheet.m_depthPage);
}

void CAcmWidthGraph::FillAxisPage(CAcmWidthAxisPage& axis) const
{
    axis.m_workAxis = *GetValueAxis();
    axis.m_workScale = m_valueScale;
    axis.m_unit = m_valueUnit;
    axis.m_lengthLimit = GetLengthLimit();
    const CPositiveColumn* aperture = m_main.GetApertureColumn();
    // The range text shows 0 to the main series total, using the aperture column's decimals and
    // unit, or the graph's own when there is no aperture column.
    const char* format = GetDecimalsFormat(aperture ? aperture->GetDecimals() : m_valueDecimals);
    axis.m_rangeText.Format("%s ～ %s %s", FormatText(format, 0.0).c_str(), FormatText(format, m_main.GetTotal()).c_str(),
                            GetUnitName(aperture ? aperture->GetUnit() : m_valueUnit));
}

void CAcmWidthGraph::ApplyAxisPage(const CAcmWidthAxisPage& axis)
{
    // Only the ratio is copied straight into m_valueScale; the scale mode goes through
    // SetValueScaleMode after the axis is applied.
    m_valueScale.SetRatio(axis.m_workScale.GetNumerator(), axis.m_workScale.GetDenominator());
    ApplyValueAxisWork(axis.m_workAxis);
    SetValueScaleMode(axis.m_workScale.IsScaleMode());
}

void CAcmWidthGraph::FillRockmassPages(CRmAcmWidthGraphPage& page, CAcmWidthAxisPage& axisPage) const
{
    FillCurvePage(page);
    FillAxisPage(axisPage);
}

void CAcmWidthGraph::ApplyRockmassPages(const CRmAcmWidthGraphPage& page, const CAcmWidthAxisPage& axisPage)
{
    ApplyAxisPage(axisPage);
    ApplyCurvePage(page);
    // The legend is rebuilt last, from the values just applied.
    SyncLegend();
}

void CAcmWidthGraph::ApplyPropSheet(const CAcmWidthPropSheet& sheet)
{
    ApplyDepthAxisPage(sheet.m_depthPage);

    ApplyAxisPage(sheet.m_axisPage);

    ApplyDispPage(sheet.m_dispPage);
    ApplyGraphPage(sheet.m_graphPage);
    AfterSheetApplied();
}

BOOL CAcmWidthGraph::OnProperties(CWnd* parent)
{
    if (!CheckPropertiesAllowed())
        return FALSE;
    // The sheet is freed on every return path. Without a parent it gets no owner window.
    auto sheet = std::make_unique<CAcmWidthPropSheet>("累積開口量ｸﾞﾗﾌﾌﾟﾛﾊﾟﾃｨ", parent ? parent->GetDialogOwner() : nullptr);
    FillPropSheet(*sheet);
    // The graph is changed only on OK; a cancelled sheet leaves it as it was.
    if (sheet->DoModal(m_dataSource) != IDOK)
        return FALSE;
    ApplyPropSheet(*sheet);
    return TRUE;
}

// --- Record

void CAcmWidthGraph::Serialize(CArchive& ar)
{
    CDepthGraph::Serialize(ar);
    if (ar.IsStoring()) {
        // On loading, the version is read only from files of that version or later, and its value
        // is not used.
        ar << int32_t(kVersion);
        ar << int32_t(m_marksShown ? 1 : 0) << int32_t(m_markRadius) << uint32_t(m_markColor);
        ar << int32_t(m_groutShown ? 1 : 0) << int32_t(m_curveStyle) << int32_t(m_legendTitleShown ? 1 : 0);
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
    ar >> marks >> radius >> markColor >> grout >> style >> legendTitle;
    // The radius is checked before anything else is read or changed.
    if (!IsValidMarkRadius(radius))
        AfxThrowArchiveException(CArchiveException::genericException);
    // The pens load into copies of the current pens, so an exception while reading them leaves the
    // graph's pens untouched.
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
    m_legendTitleShown = legendTitle ? TRUE : FALSE;
    m_mainPen = mainPen;
    m_groutPen = groutPen;
    TakeSubItems(std::move(items));
    // After loading, the graph cannot be activated.
    SetCanActivate(FALSE);

    SortData();
    ComputeSeries();
    OnLoaded();
}
