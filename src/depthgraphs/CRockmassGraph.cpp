/*
 * Builds the rock-mass chart from four member depth graphs (aperture, count, frequency, density),
 * a combined legend and a filter text box, and keeps them in step with the chart. Geometry calls
 * resize the members across the depth direction, stack them with LayoutSubGraphs, store the
 * stacked total as the chart's size and let the legend and filter box follow. Data, filter and
 * property changes are made once on the chart's data source or sheet and then copied to every
 * member. InitialSetup runs once the chart has its id. Serialize reads all six parts into new
 * objects before swapping them in and relinking them through InitSubItems.
 */
#include "depthgraphs/CRockmassGraph.h"

#include "data/CDataSetList.h"
#include "data/CNumberFormat.h"
#include "data/CRealColumn.h"
#include "data/ShellServices.h"
#include "common/Helpers.h"
#include "depthgraphs/CRockmassPropSheet.h"
#include "depthgraphs/OverdrawCuller.h"
#include "depthgraphs/PagePoint.h"
#include "document/CCadWriter.h"
#include "document/CDepthAxisPage.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CWnd.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr const char* kFilterQuestion = "ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？";
constexpr const char* kQuestionCaption = "岩盤状態図";
constexpr const char* kSheetCaption = "岩盤状態総合図 ﾌﾟﾛﾊﾟﾃｨ";

BOOL AskResetFilter()
{
    // TRUE only for a Yes answer; any other result keeps the filter.
    return GetUiServices().MessageBox(kFilterQuestion, kQuestionCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The extent of a member scaled from the chart's old extent to its new one (64-bit
// product, truncated); unscaled when the chart had no extent.
LONG ScaleExtent(LONG extent, LONG now, LONG before)
{
    if (before <= 0 || now == before)
        return extent;
    // For example, extent 300 with the chart going from 1000 to 1500 gives 300 × 1500 / 1000 =
    // 450. The product is formed in 64 bits so it cannot overflow before the division.
    return ClampToInt((long long)extent * now / before);
}

} // namespace

// All six parts are created here, so the rest of the class dereferences them without checks;
// Serialize replaces them only with other newly made objects.
CRockmassGraph::CRockmassGraph()
    : m_aperture(std::make_unique<CAcmWidthGraph>()),
      m_count(std::make_unique<CAcmCountGraph>()),
      m_freq(std::make_unique<CCrkFreqGraph>()),
      m_density(std::make_unique<CCrkDensityGraph>()),
      m_legend(std::make_unique<CRockmassLegend>()),
      m_filterBox(std::make_unique<CDocItemText>())
{
    SetCategory(kCategoryRect);
    SetTypeCode(kTypeRockmassGraph);
    m_width = kDefaultWidth;
    m_height = kDefaultHeight;
    m_anchorMode = kAnchorTopLeft;
    m_handleMask = kHandlesAll;
    SetCanActivate(FALSE);
    m_dataSource.SetEnabled(TRUE);

    // Gives every part a new id; the parent ids set here use the chart's id as it stands at
    // construction.
    InitSubItems(TRUE);
    m_legend->m_titleFont.SetPointSize(10);
    // The legend and the filter box stay hidden until InitialSetup has placed them.
    m_legend->SetVisible(FALSE);
    m_filterBox->SetAlignment(CDocItemText::kAlignLeft);
    m_filterBox->GetFont().SetPointSize(10);
    m_filterBox->EnableProperties(FALSE);
    m_filterBox->SetVisible(FALSE);
}

CRockmassGraph::~CRockmassGraph() = default;

// Index order is 0 aperture, 1 count, 2 frequency, 3 density. The loops over 0 to 3 rely on each
// of these cases returning a member; any other index gives nullptr.
CDepthGraph* CRockmassGraph::Member(int index) const
{
    switch (index) {
    case 0: return m_aperture.get();
    case 1: return m_count.get();
    case 2: return m_freq.get();
    case 3: return m_density.get();
    default: return nullptr;
    }
}

// Links the four members by parent id and view. The legend and filter box are also linked by
// parent pointer and follow flag, so they move with the chart. newIds decides whether each part
// draws a fresh unique id. Last, the combined legend takes the title switch and the four member
// legends.
void CRockmassGraph::InitSubItems(BOOL newIds)
{
    for (int i = 0; i < 4; ++i) {
        CDepthGraph* graph = Member(i);
        graph->SetParentId(GetUniqueId());
        if (newIds)
            graph->SetUniqueId(NewUniqueId());
        graph->SetView(GetView());
    }
    for (CTavixDocItem* item : {static_cast<CTavixDocItem*>(m_legend.get()), static_cast<CTavixDocItem*>(m_filterBox.get())}) {
        item->SetParentItem(this);
        item->SetFollowParent(TRUE);
        item->SetParentId(GetUniqueId());
        if (newIds)
            item->SetUniqueId(NewUniqueId());
        item->SetView(GetView());
    }
    m_legend->ShowTitle(m_legendTitleShown);
    m_legend->SetSpareValue(0);
    m_legend->SetSubLegends(m_aperture->GetLegend(), m_count->GetLegend(), m_freq->GetLegend(), m_density->GetLegend());
}

// Passes the view to the chart and to all six parts, in the same way InitSubItems does when
// relinking.
void CRockmassGraph::SetView(CWnd* view)
{
    CTavixDocItem::SetView(view);
    m_count->SetView(view);
    m_aperture->SetView(view);
    m_freq->SetView(view);
    m_density->SetView(view);
    m_filterBox->SetView(view);
    m_legend->SetView(view);
}

// Ends every geometry, data and property change here, so the legend and filter box track the
// chart's rect.
void CRockmassGraph::SubItemsFollow()
{
    m_legend->FollowParent();
    m_filterBox->FollowParent();
}

// --- Geometry

SIZE CRockmassGraph::LayoutSubGraphs()
{
    // The density graph stands at the chart's position. Each next band is offset by the previous
    // band's extent: minus its height in y when horizontal, plus its width in x when vertical.
    // Count and aperture share the last band, so the extent is density plus frequency plus the
    // larger of the two. For example, vertical widths 200 and 150 with count 120 and aperture 100
    // give 470 by the density height.
    POINT p = GetPosition();
    const SIZE density = m_density->GetSize();
    const SIZE freq = m_freq->GetSize();
    const SIZE count = m_count->GetSize();
    const SIZE aperture = m_aperture->GetSize();
    m_density->SetPosition(p);
    if (GetDirection() == kDirectionHorizontal) {
        p = OffsetPoint(p, 0, -(long long)density.cy);
        m_freq->SetPosition(p);
        p = OffsetPoint(p, 0, -(long long)freq.cy);
        m_count->SetPosition(p);
        m_aperture->SetPosition(p);
        return SIZE{density.cx, ClampToInt((long long)density.cy + freq.cy + std::max(count.cy, aperture.cy))};
    }
    p = OffsetPoint(p, density.cx, 0);
    m_freq->SetPosition(p);
    p = OffsetPoint(p, freq.cx, 0);
    m_count->SetPosition(p);
    m_aperture->SetPosition(p);
    return SIZE{ClampToInt((long long)density.cx + freq.cx + std::max(count.cx, aperture.cx)), density.cy};
}

// A size that is zero or negative in either axis is refused and the old size is returned
// unchanged. Each member takes the chart's full width (horizontal) or full height (vertical), and
// its other extent scales with the chart: a chart going from 1000 to 1500 high turns a 200-high
// member into a 300-high one. The chart then stores the stacked total, which can differ from the
// request by truncation.
SIZE CRockmassGraph::SetSize(SIZE size)
{
    const SIZE old = GetSize();
    if (size.cx <= 0 || size.cy <= 0)
        return old;
    const bool horizontal = GetDirection() == kDirectionHorizontal;
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(m_count.get()), static_cast<CDepthGraph*>(m_aperture.get()),
                               static_cast<CDepthGraph*>(m_freq.get()), static_cast<CDepthGraph*>(m_density.get())}) {
        SIZE s = graph->GetSize();
        if (horizontal) {
            s.cy = ScaleExtent(s.cy, size.cy, old.cy);
            s.cx = size.cx;
        } else {
            s.cx = ScaleExtent(s.cx, size.cx, old.cx);
            s.cy = size.cy;
        }
        graph->SetSize(s);
    }
    CTavixDocItem::SetSize(LayoutSubGraphs());
    SubItemsFollow();
    return old;
}

// Shifts every member by the chart's own delta instead of laying them out again, so their relative
// offsets survive. The delta is computed in 64 bits.
POINT CRockmassGraph::SetPosition(POINT point)
{
    const POINT old = CTavixDocItem::SetPosition(point);
    const long long dx = (long long)point.x - old.x;
    const long long dy = (long long)point.y - old.y;
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(m_freq.get()), static_cast<CDepthGraph*>(m_density.get()),
                               static_cast<CDepthGraph*>(m_count.get()), static_cast<CDepthGraph*>(m_aperture.get())})
        graph->SetPosition(OffsetPoint(graph->GetPosition(), dx, dy));
    SubItemsFollow();
    return old;
}

// Takes corners in either order by normalising them first. Size comes first, then position. The
// anchor is the bottom-left corner (left, bottom) when horizontal and the top-left when vertical,
// and SetPosition then moves the laid-out members by the difference. A refused size still lets the
// position change.
RECT CRockmassGraph::SetRect(const RECT& rect)
{
    const RECT old = GetRect();
    const LONG left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    const LONG top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
    SetSize(SIZE{ClampToInt((long long)right - left), ClampToInt((long long)bottom - top)});
    SetPosition(GetDirection() == kDirectionHorizontal ? POINT{left, bottom} : POINT{left, top});
    SubItemsFollow();
    return old;
}

// Values other than the two directions are ignored. The members always receive the direction, but
// the rect turns about its centre only on a change. For example, (0, 0)-(400, 100) has centre
// (200, 50) and becomes (150, -150)-(250, 250). Layout, the followers and the handle mask are
// refreshed in every case.
void CRockmassGraph::SetDirection(int direction)
{
    if (direction != kDirectionVertical && direction != kDirectionHorizontal)
        return;
    m_aperture->SetDirection(direction);
    m_count->SetDirection(direction);
    m_freq->SetDirection(direction);
    m_density->SetDirection(direction);
    if (direction != GetDirection()) {
        // About the centre: width and height swap.
        const RECT r = GetRect();
        const long long w = (long long)r.right - r.left, h = (long long)r.bottom - r.top;
        const long long cx = r.left + w / 2, cy = r.top + h / 2;
        const RECT turned{ClampToInt(cx - h / 2), ClampToInt(cy - w / 2), ClampToInt(cx - h / 2 + h),
                          ClampToInt(cy - w / 2 + w)};
        m_anchorMode = direction;
        CTavixDocItem::SetRect(turned);
    }
    CTavixDocItem::SetSize(LayoutSubGraphs());
    SubItemsFollow();
    UpdateHandleMask();
}

// In scale mode only the handles across the depth direction are offered: top and bottom when
// horizontal, left and right when vertical. Otherwise all handles are offered. The density graph's
// scale stands for the chart because ApplyDepthAxisPage copies the same scale to the other three.
void CRockmassGraph::UpdateHandleMask()
{
    if (m_density->GetDepthScale()->IsScaleMode())
        SetHandleMask(GetDirection() == kDirectionHorizontal ? kHandlesTopBottom : kHandlesLeftRight);
    else
        SetHandleMask(kHandlesAll);
}

// --- Placement

BOOL CRockmassGraph::InitialSetup()
{
    // The page gave the chart its id after construction.
    InitSubItems(FALSE);
    // Each member is bound to the current data table when one exists; without one, no table is
    // attached before the members set up.
    if (CDataTable* table = GetShellServices().GetDataSetList().GetCurrentTable())
        for (int i = 0; i < 4; ++i)
            Member(i)->GetDataSource().AttachTable(table);
    m_freq->SetSecondAxisSide(CRectGraph::kSecondSideFar);
    m_freq->GetValueAxis()->SetSide(CRectGraph::kSecondSideFar);
    // A member that fails its setup fails the whole placement, and the members set up before it
    // stay set up.
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(m_count.get()), static_cast<CDepthGraph*>(m_aperture.get()),
                               static_cast<CDepthGraph*>(m_freq.get()), static_cast<CDepthGraph*>(m_density.get())})
        if (!graph->InitialSetup())
            return FALSE;
    SetDefaultSizes();
    HideSubGraphExtras();
    // The members stand in their bands before the count title is measured against the
    // chart's top edge.
    CTavixDocItem::SetSize(LayoutSubGraphs());
    PlaceCountValueTitle();
    // Second layout after the count title moved, so the legend and filter box below are placed
    // against the final rect.
    CTavixDocItem::SetSize(LayoutSubGraphs());
    m_legend->StackSubLegends();
    m_legend->SetVisible(TRUE);

    UpdateFilterBox();
    const RECT r = GetRect();
    const SIZE box = m_filterBox->GetSize();
    // The filter box's y is r.top minus its own height and kFilterBoxGap. The legend's right edge
    // meets the chart's, and its y is r.bottom plus kLegendGap.
    m_filterBox->SetPosition(POINT{r.left, ClampToInt((long long)r.top - box.cy - kFilterBoxGap)});
    m_filterBox->SetVisible(TRUE);
    const SIZE legend = m_legend->GetSize();
    m_legend->SetPosition(POINT{ClampToInt((long long)r.right - legend.cx), ClampToInt((long long)r.bottom + kLegendGap)});
    return TRUE;
}

// Both cumulative graphs get the same fixed size, with kPlacedCumulativeWidth across the depth
// direction. Frequency and density keep their own cross extent and take only kPlacedLength along
// it.
void CRockmassGraph::SetDefaultSizes()
{
    const bool horizontal = GetDirection() == kDirectionHorizontal;
    const SIZE cumulative = horizontal ? SIZE{kPlacedLength, kPlacedCumulativeWidth}
                                       : SIZE{kPlacedCumulativeWidth, kPlacedLength};
    auto along = [&](const CDepthGraph& graph) {
        const SIZE s = graph.GetSize();
        return horizontal ? SIZE{kPlacedLength, s.cy} : SIZE{s.cx, kPlacedLength};
    };
    const SIZE freq = along(*m_freq);
    const SIZE density = along(*m_density);
    m_aperture->SetSize(cumulative);
    m_count->SetSize(cumulative);
    m_freq->SetSize(freq);
    m_density->SetSize(density);
}

// Only the density graph keeps its depth axis and depth title, which serve as the chart's. All
// four lose their filter box and legend title, and the chart shows its own instead.
void CRockmassGraph::HideSubGraphExtras()
{
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(m_aperture.get()), static_cast<CDepthGraph*>(m_count.get()),
                               static_cast<CDepthGraph*>(m_freq.get())}) {
        graph->GetDepthAxis()->SetVisible(FALSE);
        graph->GetDepthTitle()->SetVisible(FALSE);
        graph->GetFilterBox()->SetVisible(FALSE);
    }
    m_aperture->ShowLegendTitle(FALSE);
    m_count->ShowLegendTitle(FALSE);
    m_freq->ShowLegendTitle(FALSE);
    m_density->GetFilterBox()->SetVisible(FALSE);
    m_density->ShowLegendTitle(FALSE);
}

// Worked trace: a title at 100–120 (h 20) with label gap 5 first goes to 75–95. With the chart's
// top at 140, d is 140 − 95 = 45, and both the label gap and the grid extension become 45. The
// title then moves by h more, to 55–75.
void CRockmassGraph::PlaceCountValueTitle()
{
    CDocItemText* title = m_count->GetValueTitle();
    CAxisSet& axis = *m_count->GetValueAxis();
    RECT r = title->GetRect();
    const long long h = (long long)r.bottom - r.top;
    const long long g = axis.GetLabelGap();
    r.top = ClampToInt(r.top - (h + g));
    r.bottom = ClampToInt(r.top + h);
    const int d = ClampToInt((long long)GetRect().top - r.bottom);
    axis.SetLabelGap(d);
    axis.SetGridExtension(d);
    r.top = ClampToInt(r.top - h);
    r.bottom = ClampToInt(r.bottom - h);
    title->SetRect(r);
    m_count->OnSubItemChanged();
}

// When DescribeFilter reports nothing (0 or less), the box keeps its current text and size.
// Otherwise the box is sized to the text measured in the box's own font.
void CRockmassGraph::UpdateFilterBox()
{
    CString text;
    if (m_dataSource.DescribeFilter(text) > 0) {
        m_filterBox->SetText(text.c_str());
        m_filterBox->SetSize(GetTextSizeInFont(text.c_str(), m_filterBox->GetFont(), 2, 2));
    }
}

// --- Hit test and drawing

CTavixDocItem* CRockmassGraph::HitTestSubGraph(CDepthGraph& graph, POINT point)
{
    CTavixDocItem* hit = graph.HitTestItem(point);
    // Only a member's own sub-items can be picked out of the chart.
    return hit && hit->GetCategory() == kCategoryRect ? nullptr : hit;
}

// The order sets priority: the visible legend, then the visible filter box, then the members by
// index with aperture first, and only then the chart itself. A hit on a member's own rect graph is
// discarded by HitTestSubGraph. The handle mask is refreshed only when the test falls through to
// the chart.
CTavixDocItem* CRockmassGraph::HitTestItem(POINT point)
{
    if (m_legend->IsVisible())
        if (CTavixDocItem* hit = m_legend->HitTestItem(point))
            return hit;
    if (m_filterBox->IsVisible())
        if (CTavixDocItem* hit = m_filterBox->HitTestItem(point))
            return hit;
    for (int i = 0; i < 4; ++i)
        if (CTavixDocItem* hit = HitTestSubGraph(*Member(i), point))
            return hit;
    CTavixDocItem* hit = CTavixDocItem::HitTestItem(point);
    UpdateHandleMask();
    return hit;
}

// In CAD export the frame is written as one rectangle and nothing reaches the DC. On screen, a
// 1-pixel black pen with a hollow brush outlines the device rect, widened by one at the right and
// bottom. The previous pen and brush are selected back afterwards.
void CRockmassGraph::DrawFrame(CDC* dc, CDrawContext& context)
{
    const RECT r = GetRect();
    if (CCadWriter* writer = context.GetCadWriter()) {
        writer->ResetPen();
        context.CheckCadResult(writer->Rectangle(&r));
        return;
    }
    if (!dc)
        return;
    LOGBRUSH hollow;
    hollow.lbStyle = BS_NULL;
    const CPen previousPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    const CBrush previousBrush = dc->SelectObject(CBrush(hollow));
    RECT d = context.PageToDeviceRect(r);
    d.right += 1;
    d.bottom += 1;
    dc->Rectangle(&d);
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
}

// Nothing draws without a DC unless exporting to CAD. The frame always draws, and everything else
// needs data sets. The filter box and legend come first inside their own pushed CAD group, then
// the members. A hidden density graph still draws its depth axis, the chart's only visible one;
// the other hidden members draw nothing.
void CRockmassGraph::Draw(CDC* dc, CDrawContext& context)
{
    if (!dc && !context.IsCadExport())
        return;
    context.BeginCadGroup();
    DrawFrame(dc, context);
    // The member graphs' probing shares one budget.
    const OverdrawCuller::Drawing probes(dc, context);
    if (m_dataSource.HasDataSets()) {
        context.PushCadGroup();
        if (m_filterBox->IsVisible())
            m_filterBox->Draw(dc, context);
        if (m_legend->IsVisible()) {
            context.BeginCadGroup();
            m_legend->Draw(dc, context);
            m_density->DrawLegend(dc, &context);
            m_freq->DrawLegend(dc, &context);
            m_count->DrawLegend(dc, &context);
            m_aperture->DrawLegend(dc, &context);
            context.EndCadGroup();
        }
        context.PopCadGroup();
        if (m_densityShown)
            m_density->DrawWithoutLegend(dc, &context);
        else
            m_density->DrawDepthAxis(dc, &context);
        if (m_freqShown)
            m_freq->DrawWithoutLegend(dc, &context);
        if (m_countShown)
            m_count->DrawWithoutLegend(dc, &context);
        if (m_apertureShown)
            m_aperture->DrawWithoutLegend(dc, &context);
    }
    context.EndCadGroup();
}

// --- Data

BOOL CRockmassGraph::OnDataSetChanged(BOOL noQuestion)
{
    // With noQuestion the method returns at once and copies nothing to the members. Otherwise the
    // filter is reset only on Yes, and each member then takes the chart's data source, so all four
    // share one source.
    if (noQuestion)
        return TRUE;
    if (AskResetFilter()) {
        m_dataSource.ResetFilter();
        m_count->CopyDataFilter(&m_dataSource);
        m_aperture->CopyDataFilter(&m_dataSource);
        m_freq->CopyDataFilter(&m_dataSource);
        m_density->CopyDataFilter(&m_dataSource);
        UpdateFilterBox();
    }
    m_count->CopyDataSource(&m_dataSource);
    m_aperture->CopyDataSource(&m_dataSource);
    m_freq->CopyDataSource(&m_dataSource);
    m_density->CopyDataSource(&m_dataSource);
    HideSubGraphExtras();
    // A member that set itself up again placed its legend beside itself.
    SubItemsFollow();
    return TRUE;
}

// Only a confirmed data-set dialog reaches OnDataSetChanged, and FALSE makes it ask about the
// filter.
BOOL CRockmassGraph::DoDataSetDialog(CWnd* parent)
{
    if (!CTavixDocItem::DoDataSetDialog(parent))
        return FALSE;
    return OnDataSetChanged(FALSE);
}

// The members and the filter box change only when the dialog reports a change; the chart's filter
// is edited once and copied to all four.
BOOL CRockmassGraph::DoFilterDialog(CWnd* parent)
{
    const BOOL changed = CTavixDocItem::DoFilterDialog(parent);
    if (changed) {
        m_count->CopyDataFilter(&m_dataSource);
        m_aperture->CopyDataFilter(&m_dataSource);
        m_freq->CopyDataFilter(&m_dataSource);
        m_density->CopyDataFilter(&m_dataSource);
        UpdateFilterBox();
    }
    return changed;
}

BOOL CRockmassGraph::RefreshData()
{
    if (!CTavixDocItem::RefreshData())
        return FALSE;
    // Every successful refresh asks the question, and the answer goes to each member's ReloadData
    // as its reset flag.
    const BOOL reset = AskResetFilter();
    if (reset) {
        m_dataSource.ResetFilter();
        UpdateFilterBox();
    }
    m_count->ReloadData(reset);
    m_aperture->ReloadData(reset);
    m_freq->ReloadData(reset);
    m_density->ReloadData(reset);
    HideSubGraphExtras();
    SubItemsFollow();
    return TRUE;
}

// --- Properties

BOOL CRockmassGraph::OnProperties(CWnd* parent)
{
    // No has-data check: the chart's sheet opens also without data.
    std::unique_ptr<CRockmassPropSheet> sheet(
        new (std::nothrow) CRockmassPropSheet(kSheetCaption, parent ? parent->GetDialogOwner() : nullptr, 0));
    // A failed allocation or a cancelled sheet returns FALSE with every member untouched, because
    // values flow back only through ApplyPropSheet.
    if (!sheet)
        return FALSE;
    FillPropSheet(*sheet);
    if (sheet->DoModal(m_dataSource) != IDOK)
        return FALSE;
    ApplyPropSheet(*sheet);
    // ApplyPropSheet can change member sizes, so the chart's extent is rebuilt from the members.
    CTavixDocItem::SetSize(LayoutSubGraphs());
    SubItemsFollow();
    return TRUE;
}

// Empty when the depth column is missing or is not a real column. Otherwise the min and max are
// formatted with the column's decimals, joined by a wave dash and followed by the unit name.
CString CRockmassGraph::FormatDepthRangeText() const
{
    const auto* column = dynamic_cast<const CRealColumn*>(m_dataSource.GetDepthColumn());
    if (!column)
        return CString();
    const char* format = GetDecimalsFormat(column->GetDecimals());
    CString text;
    text.Format("%s ～ %s %s", FormatText(format, column->GetRange().GetMin()).c_str(),
                FormatText(format, column->GetRange().GetMax()).c_str(), GetUnitName(column->GetUnit()));
    return text;
}

// The density graph's depth title stands for the chart's depth-axis switch and title font. The
// legend font read here is the combined legend's, which ApplyDisplayPage also spreads to every
// member legend.
void CRockmassGraph::FillDisplayPage(CRockmassDispPage& page) const
{
    page.m_showDepthAxis = m_density->GetDepthTitle()->IsVisible();
    page.m_showFilter = m_filterBox->IsVisible();
    page.m_showLegend = m_legend->IsVisible();
    page.m_showLegendTitle = m_legendTitleShown;
    page.m_axisTitleFont = m_density->GetDepthTitle()->GetFont();
    page.m_filterFont = m_filterBox->GetFont();
    page.m_legendFont = m_legend->m_titleFont;
}

// The density graph fills the depth page because its depth scale and axis are the ones shown. The
// range text is then set from the chart's own depth column.
void CRockmassGraph::FillDepthAxisPage(CDepthAxisPage& page) const
{
    m_density->FillDepthAxisPage(page);
    page.m_rangeText = FormatDepthRangeText();
}

// The grout check is read from the density graph alone, since ApplyPropSheet sets all four members
// from one value.
void CRockmassGraph::FillPropSheet(CRockmassPropSheet& sheet) const
{
    CRockmassGraphPage& graph = sheet.m_graphPage;
    graph.m_direction = GetDirection() == kDirectionHorizontal ? CRockmassGraphPage::kHorizontal
                                                               : CRockmassGraphPage::kVertical;
    graph.m_grout = m_density->IsGroutApplied();
    graph.m_apertureShown = m_apertureShown;
    graph.m_countShown = m_countShown;
    graph.m_freqShown = m_freqShown;
    graph.m_densityShown = m_densityShown;
    FillDisplayPage(sheet.m_dispPage);
    FillDepthAxisPage(sheet.m_depthPage);
    m_aperture->FillRockmassPages(sheet.m_acmWidthPage, sheet.m_acmWidthAxisPage);
    m_count->FillRockmassPages(sheet.m_acmCountPage, sheet.m_acmCountAxisPage);
    m_freq->FillRockmassPages(sheet.m_crkFreqPage, sheet.m_crkFreqAxisPage);
    m_density->FillRockmassPages(sheet.m_crkDensPage, sheet.m_crkDensAxisPage);
}

// The density graph applies the whole page. The other three copy only the working scale ratio,
// range, pitches and scale mode, and keep their depth axis hidden, so the chart shows one depth
// axis.
void CRockmassGraph::ApplyDepthAxisPage(const CDepthAxisPage& page)
{
    m_density->ApplyDepthAxisPage(page);
    const CGraphScale& scale = page.m_workScale;
    const CAxisSet& work = page.m_workAxis;
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(m_freq.get()), static_cast<CDepthGraph*>(m_count.get()),
                               static_cast<CDepthGraph*>(m_aperture.get())}) {
        graph->GetDepthScale()->SetRatio(scale.GetNumerator(), scale.GetDenominator());
        CAxisSet& axis = *graph->GetDepthAxis();
        axis.SetRange(work.GetMin(), work.GetMax());
        axis.SetTickPitch(work.GetTickPitch());
        axis.SetSubTickPitch(work.GetSubTickPitch());
        axis.SetLabelPitch(work.GetLabelPitch());
        axis.SetVisible(FALSE);
        graph->SetDepthScaleMode(scale.IsScaleMode());
    }
}

// One axis-title font goes to all four members, but only the density graph's depth title follows
// the show switch. The filter font is set before UpdateFilterBox, so the box is measured in the
// new font.
void CRockmassGraph::ApplyDisplayPage(const CRockmassDispPage& page)
{
    m_density->SetAxisTitleFont(page.m_axisTitleFont);
    m_density->GetDepthTitle()->SetVisible(page.m_showDepthAxis);
    m_freq->SetAxisTitleFont(page.m_axisTitleFont);
    m_count->SetAxisTitleFont(page.m_axisTitleFont);
    m_aperture->SetAxisTitleFont(page.m_axisTitleFont);
    for (int i = 0; i < 4; ++i)
        Member(i)->FitSubItemsToText();
    m_filterBox->SetVisible(page.m_showFilter);
    m_legend->SetVisible(page.m_showLegend);
    m_legendTitleShown = page.m_showLegendTitle ? TRUE : FALSE;
    m_filterBox->GetFont() = page.m_filterFont;
    UpdateFilterBox();
    m_legend->m_titleFont = page.m_legendFont;
    m_density->GetLegend()->m_titleFont = page.m_legendFont;
    m_freq->GetLegend()->m_titleFont = page.m_legendFont;
    m_count->GetLegend()->m_titleFont = page.m_legendFont;
    m_aperture->GetLegend()->m_titleFont = page.m_legendFont;
}

// The order matters. UpdateHandleMask reads the density scale mode that ApplyDepthAxisPage has
// just set. The direction is changed last, and only when it differs from the page, so SetDirection
// lays out members that already have their final sizes. The legend title and fit come after
// everything that alters member legends.
void CRockmassGraph::ApplyPropSheet(const CRockmassPropSheet& sheet)
{
    const CRockmassGraphPage& graph = sheet.m_graphPage;
    const BOOL grout = graph.m_grout ? TRUE : FALSE;
    m_aperture->ShowGroutCurve(grout);
    m_count->ShowGroutCurve(grout);
    m_freq->ShowGrout(grout);
    m_density->SetGroutApplied(grout);

    ApplyDepthAxisPage(sheet.m_depthPage);
    UpdateHandleMask();
    ApplyDisplayPage(sheet.m_dispPage);

    m_aperture->ApplyRockmassPages(sheet.m_acmWidthPage, sheet.m_acmWidthAxisPage);
    m_count->ApplyRockmassPages(sheet.m_acmCountPage, sheet.m_acmCountAxisPage);
    m_freq->ApplyRockmassPages(sheet.m_crkFreqPage, sheet.m_crkFreqAxisPage);
    m_density->ApplyRockmassPages(sheet.m_crkDensPage, sheet.m_crkDensAxisPage);

    ShowAperture(graph.m_apertureShown);
    ShowCount(graph.m_countShown);
    ShowFreq(graph.m_freqShown);
    ShowDensity(graph.m_densityShown);

    if (graph.m_direction == CRockmassGraphPage::kHorizontal) {
        if (GetDirection() == kDirectionVertical)
            SetDirection(kDirectionHorizontal);
    } else if (GetDirection() == kDirectionHorizontal) {
        SetDirection(kDirectionVertical);
    }

    m_legend->ShowTitle(m_legendTitleShown);
    m_legend->FitToSubLegends();
}

// --- Record

void CRockmassGraph::Serialize(CArchive& ar)
{
    CTavixDocItem::Serialize(ar);
    // Stored: the version, five flags as int32 1 or 0, then the six parts in the fixed order
    // aperture, count, frequency, density, legend, filter box. Loading reads them in the same
    // order.
    if (ar.IsStoring()) {
        ar << int32_t(kVersion);
        ar << int32_t(m_apertureShown ? 1 : 0) << int32_t(m_countShown ? 1 : 0) << int32_t(m_freqShown ? 1 : 0)
           << int32_t(m_densityShown ? 1 : 0) << int32_t(m_legendTitleShown ? 1 : 0);
        m_aperture->Serialize(ar);
        m_count->Serialize(ar);
        m_freq->Serialize(ar);
        m_density->Serialize(ar);
        m_legend->Serialize(ar);
        m_filterBox->Serialize(ar);
        return;
    }

    // Files older than kVersion carry no version int, so the flags follow the base record
    // directly.
    if (GetFileVersion() >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t aperture = 0, count = 0, freq = 0, density = 0, legendTitle = 0;
    ar >> aperture >> count >> freq >> density >> legendTitle;

    // Every member is read into a new object; the chart takes them only when all were read.
    auto apertureGraph = std::make_unique<CAcmWidthGraph>();
    auto countGraph = std::make_unique<CAcmCountGraph>();
    auto freqGraph = std::make_unique<CCrkFreqGraph>();
    auto densityGraph = std::make_unique<CCrkDensityGraph>();
    auto legend = std::make_unique<CRockmassLegend>();
    auto filterBox = std::make_unique<CDocItemText>();
    ILoadingDocument* document = m_dataSource.GetLoadingDocument();
    // Each part loads with the chart's file version and the loading document, which is cleared
    // again after that part's read.
    for (CTavixDocItem* item : {static_cast<CTavixDocItem*>(apertureGraph.get()),
                                static_cast<CTavixDocItem*>(countGraph.get()),
                                static_cast<CTavixDocItem*>(freqGraph.get()),
                                static_cast<CTavixDocItem*>(densityGraph.get()),
                                static_cast<CTavixDocItem*>(legend.get()), static_cast<CTavixDocItem*>(filterBox.get())}) {
        item->SetFileVersion(GetFileVersion());
        item->SetLoadingDocument(document);
        item->Serialize(ar);
        item->SetLoadingDocument(nullptr);
    }

    // If any read throws, the unique_ptrs free the new parts, and the old members and flags stay
    // in place.
    m_aperture = std::move(apertureGraph);
    m_count = std::move(countGraph);
    m_freq = std::move(freqGraph);
    m_density = std::move(densityGraph);
    m_legend = std::move(legend);
    m_filterBox = std::move(filterBox);
    m_apertureShown = aperture ? TRUE : FALSE;
    m_countShown = count ? TRUE : FALSE;
    m_freqShown = freq ? TRUE : FALSE;
    m_densityShown = density ? TRUE : FALSE;
    m_legendTitleShown = legendTitle ? TRUE : FALSE;
    SetCanActivate(FALSE);
    // The stored ids stay; the links, the view and the member legends are set again.
    InitSubItems(FALSE);
    // Properties are disabled again on the new filter box, as in the constructor.
    m_filterBox->EnableProperties(FALSE);
    OnLoaded();
}

// Applies the stored legend-title switch to the combined legend.
void CRockmassGraph::OnLoaded()
{
    m_legend->ShowTitle(m_legendTitleShown);
}
