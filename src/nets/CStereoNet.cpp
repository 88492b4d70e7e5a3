/*
 * Builds the stereonet on the round graph. In pick mode a left click inside the circle is turned
 * into a plane through the projection and appended to a capped list with a shown flag per slot,
 * and a right click removes a plane near the clicked one. Two analysis planes feed the stress
 * overlay, whose results fill a result box sub-item. The settings pages read and write the net
 * through paired Get/Set slots. Loading reads every part into a NetRecord and copies it into the
 * net only at the end, so a read that throws leaves the net as it was.
 */
#include "nets/CStereoNet.h"

#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "document/CCadWriter.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "common/Helpers.h"
#include "document/ITavixDocView.h"
#include "nets/CAnaSelcPage.h"
#include "nets/CGCircPage.h"
#include "nets/CGaugePage.h"
#include "nets/CProjPage.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Label notation for which UpdateResultBox passes TRUE as the quadrant flag of FormatAxis and
// GetCircleSelection sets strikeNotation.
constexpr int kStrikeNotation = 101;

CPenAttr SolidPen(int width, COLORREF color)
{
    CPenAttr pen;
    pen.Set(PS_SOLID, width, color);
    return pen;
}

// Range check for values read from a file: strike and dip must both lie in -90..90 inclusive, so
// for example strike 120 fails and the read throws.
bool IsQuadrant(int strike, int dip)
{
    return strike >= -90 && strike <= 90 && dip >= -90 && dip <= 90;
}

// Every damaged-record case ends here with a CArchiveException (badIndex), thrown before
// TakeRecord runs, so nothing read so far reaches the net.
void ThrowDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

} // namespace

CStereoNet::CStereoNet()
    : m_picked(std::make_unique<COrientColumn>()), m_resultBox(std::make_unique<CDocItemText>())
{
    // Both grids start hidden (kModeNone) but already carry ladder lengths, intervals and pens, so
    // turning a grid on in the gauge page shows it with these values.
    m_planeLabelFont.SetPointSize(8);

    // The result box is a hidden child of the net until OnPlaced initialises and places it.
    m_resultBox->SetParentItem(this);
    m_resultBox->SetVisible(FALSE);

    m_mainGrid.SetMode(CNetGrid::kModeNone);
    m_mainGrid.SetLadderLength(500);
    m_mainGrid.SetInterval(30);
    m_mainGrid.SetPen(SolidPen(2, RGB(0, 0, 0)));
    m_subGrid.SetMode(CNetGrid::kModeNone);
    m_subGrid.SetLadderLength(300);
    m_subGrid.SetInterval(10);
    m_subGrid.SetPen(SolidPen(1, RGB(0, 0, 0)));

    // Picked poles start as 150 by 150 diagonal crosses; SetNetOptions can resize them together
    // with the data markers.
    m_pickMarkers.SetAllSizes(SIZE{150, 150});
    m_pickMarkers.SetShape(0, CMarkerSet::kDiagonalCross);
    m_pickMarkers.SetPen(0, SolidPen(1, 0x7F0000));

    m_stress.SetGreatCirclePen(SolidPen(1, RGB(0, 0, 0)));
    m_stress.SetPlanePen(0, SolidPen(1, 0xFF0000));
    m_stress.SetPlanePen(1, SolidPen(1, 0x00FF00));
    m_stress.SetAxisPen(0, SolidPen(1, 0x0000FF));
    m_stress.SetAxisPen(1, SolidPen(1, 0x7F007F));
    m_stress.SetAxisPen(2, SolidPen(1, 0x007F7F));
    m_stress.SetArrowLength(300);
}

CStereoNet::~CStereoNet() = default;

// --- Sub-items

void CStereoNet::GetSubItems(CSubItems& items)
{
    // The base adds the information box first, so HitTestItem asks it before the result box.
    CRoundGraph::GetSubItems(items);
    // The box has nothing to show (and is not drawn) without a valid analysis.
    items.Add(m_resultBox.get(), m_analysisValid);
}

CNetProjParams CStereoNet::GetProjParams() const
{
    CNetProjParams params;
    // TRUE maps to 1 and, as GetProjection shows, to Wulff; FALSE maps to 0 and Schmidt. The step
    // of 3.0 is fixed for every call.
    params.projection = m_projectionFlag ? 1 : 0;
    params.hemisphere = m_hemisphere;
    params.center = m_center;
    params.radius = m_radius;
    params.step = 3.0;
    return params;
}

// --- Picked planes

BOOL CStereoNet::IsInNet(POINT point) const
{
    // The squares are taken in doubles, so large coordinates cannot overflow int. The distance is
    // truncated before the comparison, so a point 6000.9 from the centre of a 6000 radius net
    // still counts as inside.
    const double dx = double(point.x) - m_center.x;
    const double dy = double(point.y) - m_center.y;
    return double(m_radius) >= std::trunc(std::sqrt(dx * dx + dy * dy)) ? TRUE : FALSE;
}

COrientation CStereoNet::PointToPlane(POINT point) const
{
    const CNetProjParams params = GetProjParams();
    // The offset is taken with y reversed, matching the m_center.y - pole.y used when poles are
    // drawn; centre (0,0) and point (100,-200) give offset (100,200).
    const POINT offset{point.x - m_center.x, m_center.y - point.y};
    int strike = 0, dip = 0;
    m_projection.NetToPlane(offset, &params, &strike, &dip);
    return COrientation(strike, dip);
}

int CStereoNet::GetPickedCount() const
{
    // Only the first kMaxPicked rows of the column count, and a missing column counts as empty.
    return m_picked ? std::min(m_picked->GetCount(), int(kMaxPicked)) : 0;
}

COrientation CStereoNet::GetPickedPlane(int index) const
{
    return m_picked ? m_picked->GetValue(index) : COrientation();
}

// Refuses the plane when the list is full, when an exactly equal plane is already picked or when
// the column fails to add it.
BOOL CStereoNet::AddPickedPlane(const COrientation& plane)
{
    const int n = GetPickedCount();
    if (n >= kMaxPicked)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        if (m_picked->GetValue(i) == plane)
            return FALSE;
    }
    if (m_picked->AddValue(plane) < 0)
        return FALSE;
    // The new plane's row index is the old count n, so its shown flag goes into that slot and the
    // plane is shown at once.
    m_pickShown[n] = 1;
    return TRUE;
}

int CStereoNet::RemovePickedPlane(const COrientation& plane)
{
    const int n = GetPickedCount();
    int found = -1;
    // The first plane within kRemoveTolerance on both strike and dip is taken, so a click near a
    // pole, not only exactly on it, removes that plane.
    for (int i = 0; i < n && found < 0; ++i) {
        const COrientation held = m_picked->GetValue(i);
        if (std::abs(held.strike - plane.strike) < kRemoveTolerance && std::abs(held.dip - plane.dip) < kRemoveTolerance)
            found = i;
    }
    if (found < 0)
        return -1;

    const COrientation removed = m_picked->GetValue(found);
    m_picked->DeleteRow(found);
    // The shown flags move down one slot to stay aligned with the rows after the deletion, and the
    // freed last slot is cleared.
    for (int i = found; i + 1 < kMaxPicked; ++i)
        m_pickShown[i] = m_pickShown[i + 1];
    m_pickShown[kMaxPicked - 1] = 0;

    // When the removed plane was the only one left, the analysis is dropped; it is also dropped
    // below when either analysis plane equals the removed one.
    bool invalidate = n < 2;
    for (int k = 0; k < 2; ++k) {
        if (m_analysisPlanes[k] == removed)
            invalidate = true;
        // A reference with kPlaneRefRecordBit set does not index the picked list and is left
        // alone. For the others, refs {1, 3} after removing index 2 become {1, 2}, while a
        // reference to index 2 itself drops the analysis.
        if (DWORD(m_analysisRefs[k]) & kPlaneRefRecordBit)
            continue;
        // The references keep naming the same picked planes.
        if (m_analysisRefs[k] == found)
            invalidate = true;
        else if (m_analysisRefs[k] > found)
            --m_analysisRefs[k];
    }
    if (invalidate) {
        m_analysisValid = FALSE;
        if (m_resultBox)
            m_resultBox->SetVisible(FALSE);
    }
    // Returns the removed index, or -1 when no plane was near enough.
    return found;
}

// --- Mouse

BOOL CStereoNet::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The view shows the pick cursor (kPickCursor) while the item answers TRUE here.
    if (m_pickMode)
        return TRUE;
    return CRoundGraph::OnSetCursor(wnd, hitTest, message);
}

void CStereoNet::OnLButtonDown(UINT flags, POINT point)
{
    if (!m_pickMode) {
        CRoundGraph::OnLButtonDown(flags, point);
        return;
    }
    // In pick mode a click outside the circle is ignored and never reaches the base handler.
    if (!IsInNet(point))
        return;
    if (AddPickedPlane(PointToPlane(point)))
        RedrawInView();
}

void CStereoNet::OnRButtonDown(UINT flags, POINT point)
{
    // The right button removes planes only while any are picked; otherwise the base handler gets
    // it.
    if (GetPickedCount() == 0) {
        CRoundGraph::OnRButtonDown(flags, point);
        return;
    }
    if (!IsInNet(point))
        return;
    if (RemovePickedPlane(PointToPlane(point)) >= 0)
        InvalidateView();
}

void CStereoNet::RedrawInView()
{
    // The Qt view paints only in its paint event, so the new pole is shown by a repaint.
    InvalidateView();
}

void CStereoNet::InvalidateView()
{
    // Does nothing when the item has no view or its view is not a document view.
    if (ITavixDocView* view = AsDocView(GetView()))
        view->InvalidateView();
}

// --- Placement, result box

BOOL CStereoNet::OnPlaced(int reserved)
{
    // The base places the graph first, so GetRect already gives the final rectangle when the
    // result box is placed under it.
    const BOOL placed = CRoundGraph::OnPlaced(reserved);
    InitResultBox();
    UpdateResultBox(TRUE);
    return placed;
}

void CStereoNet::InitResultBox()
{
    if (m_resultBox)
        InitTextBox(*m_resultBox);
}

CString CStereoNet::FormatDataInfo(int count, int total) const
{
    // Count over total on the first line, then the projection and hemisphere names; a negative
    // m_hemisphere selects the upper hemisphere text, as in GetProjection.
    CString text;
    text.Format("%s%d/%d\n", "データ数：", count, total);
    text += "投影法：";
    text += m_projectionFlag ? "  ウルフ" : "  シュミット";
    text += m_hemisphere < 0 ? "  上半球(U.H)" : "  下半球(L.H)";
    return text;
}

int CStereoNet::GetLabelNotation() const
{
    return GetDataSource().GetOrientNotation();
}

// The text and size are rewritten only while an analysis is valid; otherwise the old text stays.
// With place the box is shown and moved 3500 below the bottom of the graph's rectangle at its left
// edge, even without a valid analysis, but Draw skips it and GetSubItems adds it as not
// hit-testable in that case.
void CStereoNet::UpdateResultBox(BOOL place)
{
    if (!m_resultBox)
        return;
    if (m_analysisValid) {
        // One notation formats both plane labels and decides the form of the three axes.
        const int notation = GetLabelNotation();
        const BOOL quadrant = notation == kStrikeNotation ? TRUE : FALSE;
        CString plane1, plane2, axes[3];
        COrientCellIO::Format(plane1, notation, m_analysisPlanes[0]);
        COrientCellIO::Format(plane2, notation, m_analysisPlanes[1]);
        for (int i = 0; i < 3; ++i)
            m_stress.FormatAxis(quadrant, i, &axes[i]);
        CString text;
        text.Format("%s%s\n%s%s\n%s%d%s\n%s%s\n%s%s\n%s%s\n", "解析面１：", plane1.c_str(), "解析面２：",
                    plane2.c_str(), "交角：", m_stress.GetPlaneAngle(), "°", "σ１：", axes[0].c_str(), "σ２：",
                    axes[1].c_str(), "σ３：", axes[2].c_str());
        m_resultBox->SetText(text.c_str());
        // The box is sized to the new text measured in its own font.
        m_resultBox->SetSize(GetTextSizeInFont(text.c_str(), m_resultBox->GetFont(), 2, 2));
    }
    if (place) {
        m_resultBox->SetVisible(TRUE);
        const RECT r = GetRect();
        m_resultBox->SetPosition(POINT{r.left, r.bottom + 3500});
    }
}

void CStereoNet::Analyze()
{
    // Copies the two analysis planes into the overlay's plane type. The overlay keeps the results
    // that FormatAxis, GetPlaneAngle and GetNetAxis read later, so this must run again after any
    // change of the planes.
    StressPlane planes[2];
    for (int i = 0; i < 2; ++i) {
        planes[i].strike = m_analysisPlanes[i].strike;
        planes[i].dip = m_analysisPlanes[i].dip;
    }
    m_stress.Analyze(planes);
}

// --- Commands

BOOL CStereoNet::DoFilterDialog(CWnd* parent)
{
    // The base rewrites its caption and calls OnDataChanged; the result text is refreshed only
    // when the dialog changed something, and the box is not moved.
    const BOOL changed = CRoundGraph::DoFilterDialog(parent);
    if (changed)
        UpdateResultBox(FALSE);
    return changed;
}

BOOL CStereoNet::DoDataSetDialog(CWnd* parent)
{
    const BOOL changed = CRoundGraph::DoDataSetDialog(parent);
    if (changed)
        UpdateResultBox(FALSE);
    return changed;
}

CStereoNet::PickedState CStereoNet::SavePickedState() const
{
    // Copies the shown flags, the first GetPickedCount planes and the analysis fields into a value
    // that RestorePickedState puts back.
    PickedState state;
    std::copy(std::begin(m_pickShown), std::end(m_pickShown), state.shown);
    for (int i = 0; i < GetPickedCount(); ++i)
        state.planes.push_back(GetPickedPlane(i));
    state.analysisValid = m_analysisValid;
    state.analysisPlanes[0] = m_analysisPlanes[0];
    state.analysisPlanes[1] = m_analysisPlanes[1];
    state.analysisRefs[0] = m_analysisRefs[0];
    state.analysisRefs[1] = m_analysisRefs[1];
    return state;
}

void CStereoNet::RestorePickedState(const PickedState& state)
{
    std::copy(std::begin(state.shown), std::end(state.shown), m_pickShown);
    if (m_picked) {
        m_picked->RemoveAll();
        for (const COrientation& plane : state.planes)
            m_picked->AddValue(plane);
    }
    m_analysisValid = state.analysisValid;
    m_analysisPlanes[0] = state.analysisPlanes[0];
    m_analysisPlanes[1] = state.analysisPlanes[1];
    m_analysisRefs[0] = state.analysisRefs[0];
    m_analysisRefs[1] = state.analysisRefs[1];
    // The overlay results are not part of the saved state, so a valid analysis is computed again.
    if (m_analysisValid)
        Analyze();
}

BOOL CStereoNet::OnProperties(CWnd*)
{
    // Only refreshes the result text; the parent window is not used.
    UpdateResultBox(FALSE);
    return TRUE;
}

// --- Sheet slots

void CStereoNet::SetProjection(const CProjPage& page)
{
    // A page value other than the two known ones leaves the net's setting unchanged; lower is
    // stored as hemisphere 1 and upper as -1.
    if (page.m_hemisphere == CProjPage::kLower)
        m_hemisphere = 1;
    else if (page.m_hemisphere == CProjPage::kUpper)
        m_hemisphere = -1;
    if (page.m_projection == CProjPage::kWulff)
        m_projectionFlag = TRUE;
    else if (page.m_projection == CProjPage::kSchmidt)
        m_projectionFlag = FALSE;
}

void CStereoNet::GetProjection(CProjPage& page) const
{
    page.m_hemisphere = m_hemisphere < 0 ? CProjPage::kUpper : CProjPage::kLower;
    page.m_projection = m_projectionFlag ? CProjPage::kWulff : CProjPage::kSchmidt;
}

void CStereoNet::SetGaugeSettings(const CGaugePage& page)
{
    // One style serves both grids and is applied to whichever is shown; a hidden grid gets
    // kModeNone, so GetGaugeSettings reads the style from the main grid and reports ladder when
    // that grid is hidden.
    const int shownMode = page.m_style == CGaugePage::kRadar ? CNetGrid::kModeRadar : CNetGrid::kModeLadder;
    m_mainGrid.SetInterval(page.m_mainInterval);
    m_subGrid.SetInterval(page.m_subInterval);
    m_mainGrid.SetMode(page.m_mainShown ? shownMode : CNetGrid::kModeNone);
    m_subGrid.SetMode(page.m_subShown ? shownMode : CNetGrid::kModeNone);
    // Ladder lengths go through RoundToScale with 100 and are read back divided by 100.0, so the
    // default main length 500 shows as 5.0 on the page.
    m_mainGrid.SetLadderLength(RoundToScale(page.m_mainLadder, 100));
    m_subGrid.SetLadderLength(RoundToScale(page.m_subLadder, 100));
}

void CStereoNet::GetGaugeSettings(CGaugePage& page) const
{
    page.m_mainInterval = m_mainGrid.GetInterval();
    page.m_subInterval = m_subGrid.GetInterval();
    page.m_mainShown = m_mainGrid.GetMode() != CNetGrid::kModeNone ? TRUE : FALSE;
    page.m_subShown = m_subGrid.GetMode() != CNetGrid::kModeNone ? TRUE : FALSE;
    page.m_mainLadder = m_mainGrid.GetLadderLength() / 100.0;
    page.m_subLadder = m_subGrid.GetLadderLength() / 100.0;
    page.m_style = m_mainGrid.GetMode() == CNetGrid::kModeRadar ? CGaugePage::kRadar : CGaugePage::kLadder;
}

void CStereoNet::SetNetOptions(const CGCircPage& page)
{
    m_pickCircles = page.m_circlesShown ? TRUE : FALSE;
    m_pickMode = page.m_pickMode ? TRUE : FALSE;
    m_pickLabels = page.m_planeLabels ? TRUE : FALSE;
    m_pickPoles = page.m_polesAsSymbols ? TRUE : FALSE;
    // A size that rounds to zero or less leaves both marker sets as they were; a positive one
    // resizes picked and data markers alike.
    const int size = RoundToScale(page.m_symbolSize, 100);
    if (size > 0) {
        m_pickMarkers.SetAllSizes(SIZE{size, size});
        m_dataMarkers.SetAllSizes(SIZE{size, size});
    }
}

void CStereoNet::GetNetOptions(CGCircPage& page) const
{
    page.m_circlesShown = m_pickCircles;
    page.m_pickMode = m_pickMode;
    page.m_planeLabels = m_pickLabels;
    page.m_polesAsSymbols = m_pickPoles;
    // The page shows the data markers' height divided by 100, so a height of 150 shows as 1.5.
    page.m_symbolSize = m_dataMarkers.GetMarkerSize(0).cy / 100.0;
}

void CStereoNet::SetCircleSelection(CNetPlaneBinding&)
{
}

// Fills the binding with pointers into the net's own fields and picked column, so a page using it
// edits the net in place; TakeRecord replaces the column, after which the old pointer no longer
// names the net's planes.
void CStereoNet::GetCircleSelection(CNetPlaneBinding& binding)
{
    binding = CNetPlaneBinding();
    binding.analysisValid = &m_analysisValid;
    binding.analysisPlanes = m_analysisPlanes;
    binding.planeRefs = m_analysisRefs;
    binding.strikeNotation = GetLabelNotation() == kStrikeNotation ? TRUE : FALSE;
    binding.pickShown = m_pickShown;
    binding.pickedPlanes = m_picked.get();
}

void CStereoNet::GetAnalysisPlanes(CAnaSelcPage& page)
{
    GetCircleSelection(page.m_binding);
    // The analysis page also learns how many planes the net can hold.
    page.m_binding.capacity = kMaxPicked;
}

void CStereoNet::SetAnalysisPlanes(CAnaSelcPage& page)
{
    // The page edited the net's values in place; copy back only what it points elsewhere.
    const CNetPlaneBinding& b = page.m_binding;
    if (b.analysisValid && b.analysisValid != &m_analysisValid)
        m_analysisValid = *b.analysisValid ? TRUE : FALSE;
    if (b.analysisPlanes && b.analysisPlanes != m_analysisPlanes) {
        m_analysisPlanes[0] = b.analysisPlanes[0];
        m_analysisPlanes[1] = b.analysisPlanes[1];
    }
    if (b.planeRefs && b.planeRefs != m_analysisRefs) {
        m_analysisRefs[0] = b.planeRefs[0];
        m_analysisRefs[1] = b.planeRefs[1];
    }
    // A valid analysis is run again so the overlay matches the page's planes; the result box text
    // is not rewritten here.
    if (m_analysisValid)
        Analyze();
}

// --- Drawing

void CStereoNet::Draw(CDC* dc, CDrawContext& context)
{
    // Base parts first, then the sub grid under the main grid, then the result box in a CAD group
    // of its own; the picked planes are drawn by DrawPickedPlanes, not here.
    CRoundGraph::Draw(dc, context);
    m_subGrid.Draw(dc, context, m_center, m_radius, m_projectionFlag, m_hemisphere);
    m_mainGrid.Draw(dc, context, m_center, m_radius, m_projectionFlag, m_hemisphere);
    if (m_resultBox && m_resultBox->IsVisible() && m_analysisValid) {
        context.PushCadGroup();
        m_resultBox->Draw(dc, context);
        context.PopCadGroup();
    }
}

void CStereoNet::DrawPickedPlanes(CDC* dc, CDrawContext& context)
{
    CNetProjParams p = GetProjParams();
    CNetProjParams q = p;
    const int n = GetPickedCount();
    for (int i = 0; i < n; ++i) {
        // A plane whose shown flag is cleared gets no circle, pole or label.
        if (!m_pickShown[i])
            continue;
        const COrientation plane = m_picked->GetValue(i);
        p.azimuth = q.azimuth = plane.strike;
        p.angle = q.angle = plane.dip;
        if (m_pickCircles)
            m_stress.DrawPickedPlane(dc, &context, &p);
        if (!m_pickPoles && !m_pickLabels)
            continue;
        // PoleToNet rewrites its record's angles; q keeps the plane for the label.
        CNetProjParams poleParams = p;
        const POINT pole = m_projection.PoleToNet(&poleParams);
        if (m_pickPoles) {
            // Pole offsets are relative to the centre with y reversed, so y is subtracted to get
            // page coordinates.
            const POINT at{m_center.x + pole.x, m_center.y - pole.y};
            m_pickMarkers.Draw(dc, &context, &at, 0);
        }
        if (m_pickLabels)
            DrawPlaneLabel(dc, context, q, pole.x, pole.y);
    }

    if (!m_analysisValid)
        return;
    // The analysis planes reuse the projection fields of p; their azimuth and angle are
    // overwritten, and with no picked planes p is still the plain GetProjParams record.
    CNetProjParams planes[2] = {p, p};
    for (int k = 0; k < 2; ++k) {
        planes[k].azimuth = m_analysisPlanes[k].strike;
        planes[k].angle = m_analysisPlanes[k].dip;
    }
    m_stress.DrawAnalysisPlanes(dc, &context, planes);
    CNetProjParams axes[3] = {p, p, p};
    POINT offsets[3];
    for (int k = 0; k < 3; ++k) {
        // Each stress axis is placed from its trend and plunge, turned into an offset by
        // LineToNet.
        const StressAxis axis = m_stress.GetNetAxis(k);
        axes[k].azimuth = axis.trend;
        axes[k].angle = axis.plunge;
        offsets[k] = m_projection.LineToNet(&axes[k]);
    }
    m_stress.DrawAxes(dc, &context, axes, offsets);
}

void CStereoNet::DrawPlaneLabel(CDC* dc, CDrawContext& context, const CNetProjParams& params, int poleX, int poleY)
{
    // Draws nothing when the label font is hidden or there is no device context.
    if (!m_planeLabelFont.IsVisible() || !dc)
        return;
    CString text;
    COrientCellIO::Format(text, GetLabelNotation(), COrientation(params.azimuth, params.angle));
    // The anchor is the pole's page point moved by 150 in page y; the text is centred on its x.
    const POINT anchor{m_center.x + poleX, m_center.y - poleY + 150};
    const COLORREF color = m_planeLabelFont.GetDrawColor(context.IsColorOutput());

    CFont font;
    const BOOL haveFont = m_planeLabelFont.CreateZoomFont(dc, &font, context);
    // For CAD export the text is measured with the zoom font inside a saved DC state and written
    // into a box reaching extent.cx + 100 to each side of the anchor; with a width of 400 the box
    // runs from anchor x - 500 to anchor x + 500. The screen path below is then skipped.
    if (context.IsCadExport()) {
        const int saved = dc->SaveDC();
        if (haveFont)
            dc->SelectObject(font);
        const SIZE extent = context.DeviceToPageSize(dc->GetTextExtent(text.c_str()));
        if (saved)
            dc->RestoreDC(saved);
        CCadWriter* writer = context.GetCadWriter();
        const RECT box{anchor.x - (extent.cx + 100), anchor.y, anchor.x + (extent.cx + 100),
                       anchor.y + extent.cy + 100};
        const CString face = m_planeLabelFont.GetFaceName();
        writer->SetFontFace(face.c_str());
        context.CheckCadResult(writer->TextInRect(text.c_str(), m_planeLabelFont.GetPointSize(), color, &box, 2));
        writer->ResetFont();
        return;
    }
    // On screen a failed zoom font means no label, while the CAD path above still writes the text
    // with the font's face and point size.
    if (!haveFont)
        return;
    const int saved = dc->SaveDC();
    dc->SelectObject(font);
    dc->SetTextColor(color);
    dc->SetBkMode(m_planeLabelFont.GetBkMode());
    dc->SetBkColor(m_planeLabelFont.GetDrawBkColor(context.IsColorOutput()));
    const SIZE extent = dc->GetTextExtent(text.c_str());
    const POINT p = context.PageToDevice(anchor);
    // Centred on the anchor by half the measured device width.
    dc->TextOut(p.x - extent.cx / 2, p.y, text.c_str());
    if (saved)
        dc->RestoreDC(saved);
}

// --- Serialisation

struct CStereoNet::NetRecord {
    // The grids and the overlay start as copies of the net's, which counts where only the rest of
    // a grid is read (SerializeRest); the picked column is copied then emptied, and each part is
    // told the file version before its Serialize runs.
    NetRecord(const CStereoNet& net, int fileVersion)
        : fileVersion(fileVersion), picked(std::make_unique<COrientColumn>(*net.m_picked)), mainGrid(net.m_mainGrid),
          subGrid(net.m_subGrid), stress(net.m_stress), resultBox(std::make_unique<CDocItemText>())
    {
        picked->RemoveAll();
        dataMarkers.SetFileVersion(fileVersion);
        pickMarkers.SetFileVersion(fileVersion);
        stress.SetFileVersion(fileVersion);
        resultBox->SetFileVersion(fileVersion);
    }

    int fileVersion;
    // Stays 10, below kVersion, when the file has no version field, which lets ReadAnalysis pick
    // the old layout.
    int32_t version = 10;
    int32_t flags[6] = {};
    std::unique_ptr<COrientColumn> picked;
    int shown[kMaxPicked] = {};
    BOOL analysisValid = FALSE;
    COrientation planes[2];
    // Old-layout files carry no references, so these keep 0 and 1, the first two picked planes.
    int refs[2] = {0, 1};
    CNetGrid mainGrid;
    CNetGrid subGrid;
    CMarkerSet dataMarkers;
    CMarkerSet pickMarkers;
    CStressOverlay stress;
    CFontAttr labelFont;
    std::unique_ptr<CDocItemText> resultBox;
};

void CStereoNet::Serialize(CArchive& ar)
{
    // The base record comes first both ways; the groups follow in a fixed order that the read side
    // must match, the main grid coming right after the analysis values.
    CRoundGraph::Serialize(ar);
    if (ar.IsStoring()) {
        StoreSettings(ar);
        StorePickedPlanes(ar);
        StoreAnalysis(ar);
        StoreParts(ar);
        return;
    }
    // Nothing in the net changes until TakeRecord, so a throw from any read leaves the net and its
    // picked list untouched.
    NetRecord record(*this, GetFileVersion());
    ReadSettings(ar, record);
    ReadPickedPlanes(ar, record);
    ReadAnalysis(ar, record);
    ReadParts(ar, record);
    TakeRecord(record);
}

void CStereoNet::StoreSettings(CArchive& ar) const
{
    // kVersion goes first so ReadSettings reads it and ReadAnalysis picks the current layout; the
    // six flags follow in the order TakeRecord maps them.
    ar << int32_t(kVersion) << int32_t(m_projectionFlag) << int32_t(m_hemisphere) << int32_t(m_pickMode)
       << int32_t(m_pickPoles) << int32_t(m_pickCircles) << int32_t(m_pickLabels);
}

void CStereoNet::StorePickedPlanes(CArchive& ar) const
{
    const int n = GetPickedCount();
    ar << int32_t(n);
    for (int i = 0; i < n; ++i) {
        const COrientation plane = m_picked->GetValue(i);
        // Shown flag, strike and dip for each plane, three int32 each, the entry size the reader
        // passes to CheckCount.
        ar << int32_t(m_pickShown[i]) << int32_t(plane.strike) << int32_t(plane.dip);
    }
}

void CStereoNet::StoreAnalysis(CArchive& ar) const
{
    ar << int32_t(m_analysisValid);
    for (int k = 0; k < 2; ++k)
        ar << int32_t(m_analysisPlanes[k].strike) << int32_t(m_analysisPlanes[k].dip) << int32_t(m_analysisRefs[k]);
}

void CStereoNet::StoreParts(CArchive& ar)
{
    m_mainGrid.Serialize(ar);
    m_subGrid.Serialize(ar);
    m_dataMarkers.Serialize(ar);
    m_pickMarkers.Serialize(ar);
    m_stress.Serialize(ar);
    m_planeLabelFont.Serialize(ar);
    m_resultBox->Serialize(ar);
}

void CStereoNet::ReadSettings(CArchive& ar, NetRecord& record) const
{
    if (record.fileVersion >= kVersion)
        ar >> record.version;
    for (int32_t& f : record.flags)
        ar >> f;
}

void CStereoNet::ReadPickedPlanes(CArchive& ar, NetRecord& record) const
{
    int32_t n = 0;
    ar >> n;
    // A count outside 0..kMaxPicked is a damaged record; CheckCount is then given the size of one
    // entry, three int32.
    if (n < 0 || n > kMaxPicked)
        ThrowDamaged();
    ar.CheckCount(n, 3 * sizeof(int32_t));
    for (int i = 0; i < n; ++i) {
        int32_t flag = 0, strike = 0, dip = 0;
        ar >> flag >> strike >> dip;
        if (!IsQuadrant(strike, dip))
            ThrowDamaged();
        record.shown[i] = flag;
        record.picked->AddValue(COrientation(strike, dip));
    }
}

void CStereoNet::ReadAnalysis(CArchive& ar, NetRecord& record) const
{
    int32_t valid = 0;
    ar >> valid;
    record.analysisValid = valid ? TRUE : FALSE;
    int32_t v[6] = {};
    for (int32_t& x : v)
        ar >> x;
    // The old layout is taken only when the version field is missing and the fifth value is 100;
    // old values {10,20,30,40,100,2} give planes (10,20) and (30,40), and 2 goes to SerializeRest
    // as the main grid's mode.
    if (record.version < kVersion && v[4] == 100) {
        // Written before the references existed: the last two values are the main grid's
        // version and mode.
        record.planes[0] = COrientation(v[0], v[1]);
        record.planes[1] = COrientation(v[2], v[3]);
        record.mainGrid.SerializeRest(ar, v[5]);
    } else {
        record.planes[0] = COrientation(v[0], v[1]);
        record.planes[1] = COrientation(v[3], v[4]);
        record.refs[0] = v[2];
        record.refs[1] = v[5];
        record.mainGrid.Serialize(ar);
    }
    // Both analysis planes must pass the range check even when the analysis is not valid.
    for (const COrientation& plane : record.planes)
        if (!IsQuadrant(plane.strike, plane.dip))
            ThrowDamaged();
}

void CStereoNet::ReadParts(CArchive& ar, NetRecord& record) const
{
    record.subGrid.Serialize(ar);
    record.dataMarkers.Serialize(ar);
    record.pickMarkers.Serialize(ar);
    record.stress.Serialize(ar);
    record.labelFont.Serialize(ar);
    record.resultBox->Serialize(ar);
}

void CStereoNet::TakeRecord(NetRecord& record)
{
    // Flags map in stored order: projection, hemisphere, pick mode, poles, circles, labels; any
    // negative hemisphere becomes -1 and anything else 1.
    m_projectionFlag = record.flags[0] ? TRUE : FALSE;
    m_hemisphere = record.flags[1] < 0 ? -1 : 1;
    m_pickMode = record.flags[2] ? TRUE : FALSE;
    m_pickPoles = record.flags[3] ? TRUE : FALSE;
    m_pickCircles = record.flags[4] ? TRUE : FALSE;
    m_pickLabels = record.flags[5] ? TRUE : FALSE;
    std::copy(std::begin(record.shown), std::end(record.shown), m_pickShown);
    // The loaded column replaces the old one, which is destroyed, so pointers to it from
    // GetCircleSelection no longer name the net's planes.
    m_picked = std::move(record.picked);
    m_analysisValid = record.analysisValid;
    m_analysisPlanes[0] = record.planes[0];
    m_analysisPlanes[1] = record.planes[1];
    m_analysisRefs[0] = record.refs[0];
    m_analysisRefs[1] = record.refs[1];
    m_mainGrid = record.mainGrid;
    m_subGrid = record.subGrid;
    m_dataMarkers = record.dataMarkers;
    m_pickMarkers = record.pickMarkers;
    m_stress = record.stress;
    m_planeLabelFont = record.labelFont;
    m_resultBox = std::move(record.resultBox);
    // The box read from the file is bound to this graph and its view; then a valid analysis is run
    // and the box text refreshed without moving it.
    AdoptSubItem(*m_resultBox);
    if (m_analysisValid)
        Analyze();
    UpdateResultBox(FALSE);
}
