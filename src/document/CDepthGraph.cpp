/*
 * Runs a borehole depth graph on top of CRectGraph: the depth axis (m_firstAxis) is built from the
 * data table's depth column, the value axis is m_secondAxis, and two axis titles, a filter box and
 * a legend are owned sub-items linked back to the graph. Moves and resizes go through SetPosition,
 * SetSize, SetRect and CenterOnRect. These keep any side fixed by a scale mode, rescale the stored
 * title offsets, then lay out the titles again and let the box and legend follow. Each title's
 * place is kept as an offset along its axis plus a gap from a graph edge, so titles travel with
 * the graph. Data changes funnel into OnDataChanged, which may ask about the filter, sorts,
 * recomputes the series and refits the depth range. Serialize reads into locals and checks them
 * before committing, and sub-items are read into a separate set that TakeSubItems then adopts.
 */
#include "document/CDepthGraph.h"

#include "platform/IntClamp.h"

#include "data/CDataTable.h"
#include "data/CNumberFormat.h"
#include "data/CRealColumn.h"
#include "common/Helpers.h"
#include "document/CDepthAxisPage.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CGraphLegend.h"
#include "document/ITavixDocView.h"
#include "document/TextMeasure.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A page's working axis into the graph's axis: the range and the three pitches.
void TakeRangeAndPitches(CAxisSet& axis, const CAxisSet& work)
{
    // Only the range and the three pitches are copied from the working axis. The range is set
    // before the pitches, and nothing else of the working axis reaches the target.
    axis.SetRange(work.GetMin(), work.GetMax());
    axis.SetTickPitch(work.GetTickPitch());
    axis.SetSubTickPitch(work.GetSubTickPitch());
    axis.SetLabelPitch(work.GetLabelPitch());
}

// The water mark's starting size. ShowWaterLevel adds the mark's size to the label gap, so a shown
// mark pushes the depth labels out.
constexpr int kWaterMarkSize = 400;
// The depth scale starts at 1:400, set in the constructor.
constexpr int kDepthRatioDenominator = 400;
// The labels keep this gap to the ticks, and the water mark's size more when it is shown.
constexpr int kLabelGap = 100;
// Beyond the ticks before the water mark.
constexpr int kWaterMarkGap = 50;
// The label width used when the axis is not valid or measures to nothing; see GetLabelSizeOf.
constexpr int kDefaultLabelWidth = 2000;


// offset * now / before, truncated, when the side changed.
int ScaleOffset(int offset, long long before, long long now)
{
    if (before == now || before == 0)
        return offset;
    return ClampToInt((long long)offset * now / before);
}

// The edges are subtracted in 64 bits and then clamped, so a rectangle with swapped edges gives a
// negative size rather than wrapping.
SIZE RectSize(const RECT& r)
{
    return SIZE{ClampToInt((long long)r.right - r.left), ClampToInt((long long)r.bottom - r.top)};
}

} // namespace

// The legend comes from the qualified CDepthGraph::NewLegend, so the constructor always uses this
// class's version. InstallLegend later calls NewLegend unqualified.
CDepthGraph::CDepthGraph()
    : m_depthTitle(std::make_unique<CDocItemText>()),
      m_valueTitle(std::make_unique<CDocItemText>()),
      m_filterBox(std::make_unique<CDocItemText>()),
      m_legend(CDepthGraph::NewLegend())
{
    // Defaults: a 1:400 depth ratio and a hidden 400 mark. The label gap is 100 with no mark
    // share, matching ShowWaterLevel(FALSE). Both axes keep their labels hidden until they are set
    // up from data.
    m_depthScale.SetRatio(1, kDepthRatioDenominator);
    m_waterMark.SetSize(kWaterMarkSize);
    m_waterMark.SetVisible(FALSE);
    m_firstAxis.SetLabelGap(kLabelGap);
    m_firstAxis.ShowLabels(FALSE);
    m_secondAxis.ShowLabels(FALSE);
    // Runs after the four sub-items exist, because it dereferences each of them.
    LinkSubItems();
}

CDepthGraph::~CDepthGraph() = default;

std::unique_ptr<CGraphLegend> CDepthGraph::NewLegend() const
{
    return std::make_unique<CGraphLegend>();
}

// --- Sub-items

void CDepthGraph::LinkSubItem(CTavixDocItem& item)
{
    // The parent id is the graph's id at this moment; AssignSubItemIds later renews both ids.
    item.SetParentItem(this);
    item.SetParentId(GetUniqueId());
    item.SetView(GetView());
}

void CDepthGraph::LinkSubItems()
{
    // Both titles are centred and hidden, and open no property sheet. The box and legend follow
    // the graph and use 10 pt fonts.
    for (CDocItemText* title : {m_depthTitle.get(), m_valueTitle.get()}) {
        LinkSubItem(*title);
        title->SetAlignment(CDocItemText::kAlignCenter);
        title->SetVisible(FALSE);
        title->EnableProperties(FALSE);
    }
    LinkSubItem(*m_filterBox);
    m_filterBox->SetFollowParent(TRUE);
    m_filterBox->SetAlignment(CDocItemText::kAlignLeft);
    m_filterBox->GetFont().SetPointSize(10);
    m_filterBox->SetVisible(FALSE);
    m_filterBox->EnableProperties(FALSE);
    LinkSubItem(*m_legend);
    m_legend->SetFollowParent(TRUE);
    m_legend->m_titleFont.SetPointSize(10);
    m_legend->SetVisible(FALSE);
    m_legend->SetSpareValue(0);
}

void CDepthGraph::InstallLegend()
{
    // Assigning the new legend destroys the old one. Unlike LinkSubItems, this leaves the legend's
    // title font as NewLegend made it.
    m_legend = NewLegend();
    LinkSubItem(*m_legend);
    m_legend->SetFollowParent(TRUE);
    m_legend->SetVisible(FALSE);
    m_legend->SetSpareValue(0);
}

void CDepthGraph::AssignSubItemIds()
{
    // Every sub-item gets a fresh id and is re-pointed at the graph's current id. InitialSetup
    // runs this first.
    for (CTavixDocItem* item : {static_cast<CTavixDocItem*>(m_depthTitle.get()),
                                static_cast<CTavixDocItem*>(m_valueTitle.get()),
                                static_cast<CTavixDocItem*>(m_filterBox.get()),
                                static_cast<CTavixDocItem*>(m_legend.get())}) {
        item->SetUniqueId(NewUniqueId());
        item->SetParentId(GetUniqueId());
    }
}

void CDepthGraph::SetView(CWnd* view)
{
    // The view goes to the base and to all four sub-items, so they draw and measure against the
    // same window.
    CRectGraph::SetView(view);
    m_depthTitle->SetView(view);
    m_valueTitle->SetView(view);
    m_filterBox->SetView(view);
    m_legend->SetView(view);
}

void CDepthGraph::SubItemsFollow()
{
    // Only the box and legend follow by themselves; the titles are placed from the stored offsets
    // by LayoutAxisTitles.
    m_filterBox->FollowParent();
    m_legend->FollowParent();
}

void CDepthGraph::AfterGeometryChange()
{
    // The titles are laid out first, from offsets that were already rescaled for the new size.
    LayoutAxisTitles();
    SubItemsFollow();
}

void CDepthGraph::HideSubItems(BOOL emptyTexts)
{
    // The legend is only hidden and keeps its content. ClearGraph passes TRUE, which empties the
    // three texts.
    for (CDocItemText* text : {m_depthTitle.get(), m_valueTitle.get(), m_filterBox.get()}) {
        text->SetVisible(FALSE);
        if (emptyTexts)
            text->SetText("");
    }
    m_legend->SetVisible(FALSE);
}

void CDepthGraph::SetAxisTitleFont(const CFontAttr& font)
{
    m_depthTitle->GetFont() = font;
    m_valueTitle->GetFont() = font;
}

void CDepthGraph::FitSubItemsToText()
{
    for (CDocItemText* text : {m_depthTitle.get(), m_valueTitle.get(), m_filterBox.get()}) {
        // An empty text keeps its size. A measurement with a zero side is ignored too, so the item
        // never shrinks to nothing.
        if (text->GetText().IsEmpty())
            continue;
        const SIZE size = GetTextSizeInFont(text->GetText().c_str(), text->GetFont(), 2, 2);
        if (size.cx > 0 && size.cy > 0)
            text->SetSize(size);
    }
    // The title sizes may have changed, and GetDepthTitleRect centres by width, so the titles are
    // placed again.
    LayoutAxisTitles();
}

CTavixDocItem* CDepthGraph::HitTestItem(POINT point)
{
    // Sub-items are tested before the graph body, topmost first: legend, box, value title, depth
    // title. A visible one over the graph therefore wins the click. Hidden items are skipped.
    for (CTavixDocItem* item : {static_cast<CTavixDocItem*>(m_legend.get()),
                                static_cast<CTavixDocItem*>(m_filterBox.get()),
                                static_cast<CTavixDocItem*>(m_valueTitle.get()),
                                static_cast<CTavixDocItem*>(m_depthTitle.get())}) {
        if (item->IsVisible())
            if (CTavixDocItem* hit = item->HitTestItem(point))
                return hit;
    }
    return CRectGraph::HitTestItem(point);
}

void CDepthGraph::OnSubItemChanged()
{
    // Nothing is stored while the graph has no data; the titles are hidden then.
    if (!m_dataReady)
        return;
    StoreDepthTitleOffset(m_depthTitle->GetRect());
    StoreValueTitleOffset(m_valueTitle->GetRect());
}

// --- Geometry

POINT CDepthGraph::SetPosition(POINT point)
{
    // A move does not change the offsets, because they are measured from the graph's own edges.
    const POINT previous = CRectGraph::SetPosition(point);
    AfterGeometryChange();
    return previous;
}

SIZE CDepthGraph::SetSize(SIZE size)
{
    // Example, vertical direction with the depth scale on: a request of 5000×8000 from 4000×6000
    // keeps the height at 6000 and gives 5000×6000.
    const SIZE current = GetSize();
    SIZE wanted = size;
    const bool horizontal = m_direction == kDirectionHorizontal;
    // The depth axis runs along the width in direction 3, the value axis along the height.
    if (m_depthScale.IsScaleMode())
        (horizontal ? wanted.cx : wanted.cy) = horizontal ? current.cx : current.cy;
    if (m_valueScale.IsScaleMode())
        (horizontal ? wanted.cy : wanted.cx) = horizontal ? current.cy : current.cx;
    // A side that is zero or less after locking rejects the whole change. The current size is
    // returned and nothing moves.
    if (wanted.cx <= 0 || wanted.cy <= 0)
        return current;
    // The offsets are rescaled before the base resize, so AfterGeometryChange lays the titles out
    // at the same relative place.
    ScaleTitleOffsets(current, wanted);
    const SIZE previous = CRectGraph::SetSize(wanted);
    AfterGeometryChange();
    return previous;
}

RECT CDepthGraph::SetRect(const RECT& rect)
{
    const RECT current = GetRect();
    RECT wanted = rect;
    const bool horizontal = m_direction == kDirectionHorizontal;
    // Horizontal: the depth axis runs along the width, so the depth scale fixes left and right.
    // Vertical: the depth scale fixes top and bottom.
    const bool widthFixed = horizontal ? m_depthScale.IsScaleMode() : m_valueScale.IsScaleMode();
    const bool heightFixed = horizontal ? m_valueScale.IsScaleMode() : m_depthScale.IsScaleMode();
    if (widthFixed) {
        wanted.left = current.left;
        wanted.right = current.right;
    }
    if (heightFixed) {
        wanted.top = current.top;
        wanted.bottom = current.bottom;
    }
    // Computed in 64 bits so extreme edges cannot overflow. An empty or inverted result leaves the
    // graph unchanged.
    if ((long long)wanted.right - wanted.left <= 0 || (long long)wanted.bottom - wanted.top <= 0)
        return current;
    ScaleTitleOffsets(current, wanted);
    const RECT previous = CRectGraph::SetRect(wanted);
    AfterGeometryChange();
    return previous;
}

void CDepthGraph::SetDirection(int direction)
{
    CRectGraph::SetDirection(direction);
    // The handle mask depends on the direction whenever exactly one scale mode is on, so it is
    // rebuilt here.
    UpdateHandleMask();
    AfterGeometryChange();
}

void CDepthGraph::CenterOnRect(const RECT& rect)
{
    const SIZE size = GetSize();
    const POINT centre = RectCenter(rect);
    RECT r;
    // Keeps the size and centres it on the rectangle's centre. Example: centre x 5000, width 4001
    // gives left 3000 and right 7001.
    r.left = ClampToInt((long long)centre.x - size.cx / 2);
    r.top = ClampToInt((long long)centre.y - size.cy / 2);
    r.right = ClampToInt((long long)r.left + size.cx);
    r.bottom = ClampToInt((long long)r.top + size.cy);
    // The offsets are rescaled from the given rectangle's size to the graph's size. The base
    // SetRect is then called directly, skipping the scale-mode locks of SetRect here.
    ScaleTitleOffsets(RectSize(rect), size);
    CRectGraph::SetRect(r);
    AfterGeometryChange();
}

void CDepthGraph::ResizeToAxisLengths()
{
    const SIZE old = GetSize();
    const int depth = m_firstAxis.GetTotalLength();
    const int value = m_secondAxis.GetTotalLength();
    // Horizontal: the depth length is the width and the value length the height; vertical swaps
    // them.
    const SIZE now = m_direction == kDirectionHorizontal ? SIZE{depth, value} : SIZE{value, depth};
    if (now.cx <= 0 || now.cy <= 0)
        return;
    ScaleTitleOffsets(old, now);
    // Goes to CTavixDocItem::SetSize, past both overrides, so the scale-mode locks cannot keep the
    // computed size out. The axes are then laid out for it.
    CTavixDocItem::SetSize(now);
    LayoutAxes();
    AfterGeometryChange();
}

void CDepthGraph::UpdateHandleMask()
{
    const BOOL depth = m_depthScale.IsScaleMode();
    const BOOL value = m_valueScale.IsScaleMode();
    DWORD mask = kHandlesAll;
    // Both scale modes on fixes the whole size, so no handles. With one mode on, only the handles
    // along the free side remain; for example the depth scale on in the horizontal direction
    // leaves top and bottom.
    if (depth && value)
        mask = 0;
    else if (depth)
        mask = m_direction == kDirectionHorizontal ? kHandlesTopBottom : kHandlesLeftRight;
    else if (value)
        mask = m_direction == kDirectionHorizontal ? kHandlesLeftRight : kHandlesTopBottom;
    SetHandleMask(mask);
}

// --- Units and scales

void CDepthGraph::SetDepthUnit(int unit)
{
    // Units outside 0–6 are ignored without notice; Serialize rejects the same range when reading.
    if (unit >= 0 && unit <= 6)
        m_depthUnit = unit;
}

void CDepthGraph::SetValueUnit(int unit)
{
    if (unit >= 0 && unit <= 6)
        m_valueUnit = unit;
}

void CDepthGraph::SetValueDecimals(int decimals)
{
    // Decimals outside 0–8 are ignored, the range Serialize also requires.
    if (decimals >= 0 && decimals <= 8)
        m_valueDecimals = decimals;
}

void CDepthGraph::SetDepthScaleMode(BOOL on)
{
    // Turning the mode off always works. Turning it on needs a depth unit other than 0; otherwise
    // the request is ignored and the mode stays as it was.
    if (!on) {
        m_depthScale.SetScaleMode(FALSE);
    } else if (m_depthUnit != 0) {
        // The axis length comes from the ratio and the unit before the mode is set. The graph is
        // then resized to that length.
        m_firstAxis.SetLength(m_depthScale.ScaleAxisSpan(&m_firstAxis, m_depthUnit));
        m_depthScale.SetScaleMode(TRUE);
        ResizeToAxisLengths();
    }
    UpdateHandleMask();
}

void CDepthGraph::SetValueScaleMode(BOOL on)
{
    if (!on) {
        m_valueScale.SetScaleMode(FALSE);
    } else if (m_valueUnit != 0) {
        m_secondAxis.SetLength(m_valueScale.ScaleAxisSpan(&m_secondAxis, m_valueUnit));
        m_valueScale.SetScaleMode(TRUE);
        ResizeToAxisLengths();
    }
    UpdateHandleMask();
}

void CDepthGraph::InvalidateDepthAxis()
{
    // The labels are hidden with the flag, so a stale axis is never labelled. DrawGraphParts
    // rebuilds an invalid axis.
    m_firstAxis.ShowLabels(FALSE);
    m_depthAxisValid = FALSE;
}

void CDepthGraph::InvalidateValueAxis()
{
    m_secondAxis.ShowLabels(FALSE);
    m_valueAxisValid = FALSE;
}

void CDepthGraph::InvalidateAxes()
{
    InvalidateDepthAxis();
    InvalidateValueAxis();
}

// --- Depth axis from the data

const CRealColumn* CDepthGraph::GetDepthColumn() const
{
    const CDataTable* table = m_dataSource.GetTable();
    if (!table)
        return nullptr;
    // Returns nullptr when there is no table, or when the column found is not a CRealColumn.
    return dynamic_cast<const CRealColumn*>(table->FindColumnEx(1, CRealColumn::kCodeDepth, TRUE));
}

BOOL CDepthGraph::GetDepthDataRange(double* min, double* max) const
{
    const CRealColumn* column = GetDepthColumn();
    if (!column)
        return FALSE;
    double lo = 0.0, hi = 0.0;
    const int n = column->GetCount();
    for (int r = 0; r < n; ++r) {
        const double v = column->GetValue(r);
        // Row 0 seeds both ends. An empty column still returns TRUE with 0 and 0, and only a
        // missing column returns FALSE.
        if (r == 0 || v < lo)
            lo = v;
        if (r == 0 || v > hi)
            hi = v;
    }
    if (min)
        *min = lo;
    if (max)
        *max = hi;
    return TRUE;
}

BOOL CDepthGraph::SetupDepthAxis()
{
    const CRealColumn* column = GetDepthColumn();
    double min = 0.0, max = 0.0;
    if (!column || !GetDepthDataRange(&min, &max)) {
        InvalidateDepthAxis();
        return FALSE;
    }
    // The unit and decimals follow the column. The scale mode is switched off because the range is
    // rebuilt here; UpdateHandleMask below gives the handles back.
    m_depthUnit = column->GetUnit();
    m_depthDecimals = column->GetDecimals();
    m_depthScale.SetScaleMode(FALSE);

    // A shallowest depth above the hole's mouth (negative) starts the axis a whole unit
    // earlier, also when it truncates to zero (-0.5 gives -1).
    double lo = std::trunc(min);
    if (min < 0)
        lo -= 1;
    // Example: min 0.3 and max 12.7 give 0 to 13. An all-negative column, min -2.5 and max -1.2,
    // gives -3 to -1 because trunc(-1.2) is below 0. With max -0.5, trunc gives -0, which counts
    // as ≥ 0, so hi becomes 1.
    double hi = std::trunc(max);
    if (hi >= 0)
        hi += 1;
    const double span = hi - lo;
    // A non-finite or non-positive span leaves the depth axis invalid.
    if (!std::isfinite(span) || !(span > 0)) {
        InvalidateDepthAxis();
        return FALSE;
    }
    // Ten main ticks with a half-pitch minor tick. The label pitch equals the span, so only the
    // two ends are labelled; 0 to 13 gives ticks every 1.3 and minors every 0.65.
    const double tick = span / 10;
    m_firstAxis.SetScale(lo, hi, tick, tick / 2);
    m_firstAxis.SetLabelPitch(span);
    m_firstAxis.SetLabelFormat(GetDecimalsFormat(m_depthDecimals));
    m_firstAxis.ShowLabels(TRUE);
    m_depthAxisValid = TRUE;
    UpdateHandleMask();
    return TRUE;
}

BOOL CDepthGraph::FitDepthRangeToData()
{
    double min = 0.0, max = 0.0;
    if (!GetDepthDataRange(&min, &max)) {
        InvalidateDepthAxis();
        return FALSE;
    }
    const double lo = m_firstAxis.GetMin();
    const double hi = m_firstAxis.GetMax();
    // The span is kept, and the range moves only when the data lies wholly outside it. Example:
    // axis 0–10 with data 15–18 becomes 15–25, while data 8–18 leaves it alone. The result is the
    // validity flag, not whether the range moved.
    if (min > hi || max < lo)
        m_firstAxis.SetRange(min, min + (hi - lo));
    return m_depthAxisValid;
}

void CDepthGraph::FormatDepthTitle(CDocItemText* title) const
{
    const CRealColumn* column = GetDepthColumn();
    if (!title || !column)
        return;
    CString text;
    // Gives the column name with its unit name in parentheses.
    text.Format("%s (%s)", column->GetName().c_str(), GetUnitName(column->GetUnit()));
    title->SetText(text.c_str());
}

CString CDepthGraph::FormatDepthRangeText() const
{
    double min = 0.0, max = 0.0;
    // The return value is ignored; without a depth column the text shows 0 ～ 0.
    GetDepthDataRange(&min, &max);
    const char* format = GetDecimalsFormat(m_depthDecimals);
    CString text;
    text.Format("%s ～ %s %s", FormatText(format, min).c_str(), FormatText(format, max).c_str(),
                GetUnitName(m_depthUnit));
    return text;
}

void CDepthGraph::SortData()
{
    m_dataSource.SortByDepth();
}

// --- Title offsets

void CDepthGraph::StoreDepthTitleOffset(const RECT& t)
{
    // Horizontal with the near side: the offset is the title centre from the graph's left edge,
    // and the gap is the distance below the bottom edge. Example: left 1000, bottom 5000, title
    // centre x 3000 and top 5600 give 2000 and 600. GetDepthTitleRect reverses this.
    const RECT g = GetRect();
    const POINT c = RectCenter(t);
    const bool near = m_firstSide == kFirstSideNear;
    if (m_direction == kDirectionHorizontal) {
        m_depthTitleOffset = ClampToInt((long long)c.x - g.left);
        m_depthTitleGap = ClampToInt(near ? (long long)t.top - g.bottom : (long long)g.top - t.bottom);
    } else {
        m_depthTitleOffset = ClampToInt((long long)c.y - g.top);
        m_depthTitleGap = ClampToInt(near ? (long long)g.left - t.right : (long long)t.left - g.right);
    }
}

void CDepthGraph::StoreValueTitleOffset(const RECT& t)
{
    // In the horizontal direction this offset runs upward from the bottom edge, and the near side
    // is left of the graph.
    const RECT g = GetRect();
    const POINT c = RectCenter(t);
    const bool near = m_secondSide == kSecondSideNear;
    if (m_direction == kDirectionHorizontal) {
        m_valueTitleOffset = ClampToInt((long long)g.bottom - c.y);
        m_valueTitleGap = ClampToInt(near ? (long long)g.left - t.right : (long long)t.left - g.right);
    } else {
        m_valueTitleOffset = ClampToInt((long long)c.x - g.left);
        m_valueTitleGap = ClampToInt(near ? (long long)g.top - t.bottom : (long long)t.top - g.bottom);
    }
}

RECT CDepthGraph::GetDepthTitleRect(const RECT& title) const
{
    // Keeps the title's size and only moves it, using the stored offset and gap. Half the width
    // centres it, truncated.
    const RECT g = GetRect();
    const SIZE s = RectSize(title);
    const long long w = s.cx, h = s.cy;
    const bool near = m_firstSide == kFirstSideNear;
    long long left = 0, top = 0;
    if (m_direction == kDirectionHorizontal) {
        left = (long long)g.left + m_depthTitleOffset - w / 2;
        top = near ? (long long)g.bottom + m_depthTitleGap : (long long)g.top - m_depthTitleGap - h;
    } else {
        top = (long long)g.top + m_depthTitleOffset - h / 2;
        left = near ? (long long)g.left - m_depthTitleGap - w : (long long)g.right + m_depthTitleGap;
    }
    return RECT{ClampToInt(left), ClampToInt(top), ClampToInt(left + w), ClampToInt(top + h)};
}

RECT CDepthGraph::GetValueTitleRect(const RECT& title) const
{
    const RECT g = GetRect();
    const SIZE s = RectSize(title);
    const long long w = s.cx, h = s.cy;
    const bool near = m_secondSide == kSecondSideNear;
    long long left = 0, top = 0;
    if (m_direction == kDirectionHorizontal) {
        top = (long long)g.bottom - m_valueTitleOffset - h / 2;
        left = near ? (long long)g.left - m_valueTitleGap - w : (long long)g.right + m_valueTitleGap;
    } else {
        left = (long long)g.left + m_valueTitleOffset - w / 2;
        top = near ? (long long)g.top - m_valueTitleGap - h : (long long)g.bottom + m_valueTitleGap;
    }
    return RECT{ClampToInt(left), ClampToInt(top), ClampToInt(left + w), ClampToInt(top + h)};
}

void CDepthGraph::ScaleTitleOffsets(SIZE oldSize, SIZE newSize)
{
    // Only the offsets along each axis scale with the size; the gaps to the edges stay fixed.
    if (m_direction == kDirectionHorizontal) {
        m_depthTitleOffset = ScaleOffset(m_depthTitleOffset, oldSize.cx, newSize.cx);
        m_valueTitleOffset = ScaleOffset(m_valueTitleOffset, oldSize.cy, newSize.cy);
    } else {
        m_depthTitleOffset = ScaleOffset(m_depthTitleOffset, oldSize.cy, newSize.cy);
        m_valueTitleOffset = ScaleOffset(m_valueTitleOffset, oldSize.cx, newSize.cx);
    }
}

void CDepthGraph::ScaleTitleOffsets(const RECT& oldRect, const RECT& newRect)
{
    ScaleTitleOffsets(RectSize(oldRect), RectSize(newRect));
}

void CDepthGraph::LayoutAxisTitles()
{
    m_depthTitle->SetRect(GetDepthTitleRect(m_depthTitle->GetRect()));
    m_valueTitle->SetRect(GetValueTitleRect(m_valueTitle->GetRect()));
}

SIZE CDepthGraph::GetLabelSizeOf(const CAxisSet& axis, BOOL valid) const
{
    // The fallback height converts the font's points to hundredths of a millimetre at 0.35278 mm
    // per point; 10 pt gives 353.
    const int points = axis.GetMainScale().GetLabelFont().GetPointSize();
    const SIZE fallback{kDefaultLabelWidth, LONG((points * 0.35277777777777775 + 0.005) * 100)};
    if (!valid)
        return fallback;
    // Measured on the reference screen at 100 %, as the page view's own screen context
    // at 100 % would measure it: the same layout with and without a window.
    std::unique_ptr<CDC> dc = CreateMeasureDC();
    CDrawContext context(dc.get());
    context.SetZoomPercent(100);
    const SIZE size = axis.GetLabelSize(dc.get(), &context);
    // A measurement of zero in both directions falls back.
    return size.cx > 0 || size.cy > 0 ? size : fallback;
}

SIZE CDepthGraph::GetDepthLabelSize() const
{
    return GetLabelSizeOf(m_firstAxis, m_depthAxisValid);
}

SIZE CDepthGraph::GetValueLabelSize() const
{
    return GetLabelSizeOf(m_secondAxis, m_valueAxisValid);
}

POINT CDepthGraph::GetDepthTitleBase() const
{
    // The title's base lies past the minimum tick end by the mark size plus the mark gap. This
    // happens whether the mark is shown or not: below the axis when horizontal, to its left when
    // vertical.
    POINT p = m_firstAxis.ValueToPoint(m_firstAxis.GetMin());
    const POINT e = m_firstAxis.GetMinTickEnd();
    const long long s = m_waterMark.GetSize();
    if (m_direction == kDirectionHorizontal)
        p.y = ClampToInt(e.y + s + kWaterMarkGap);
    else
        p.x = ClampToInt(e.x - s - kWaterMarkGap);
    return p;
}

void CDepthGraph::PlaceDepthTitle()
{
    FormatDepthTitle(m_depthTitle.get());
    // The water level is reset to the first row's depth each time the title is placed.
    if (const CRealColumn* column = GetDepthColumn())
        if (column->GetCount() > 0)
            m_waterLevel = column->GetValue(0);
    PositionDepthTitle();
}

void CDepthGraph::PositionDepthTitle()
{
    const SIZE size = GetTextSizeInFont(m_depthTitle->GetText().c_str(), m_depthTitle->GetFont(), 2, 2);
    const SIZE label = GetDepthLabelSize();
    const POINT base = GetDepthTitleBase();
    const RECT g = GetRect();
    RECT t;
    if (m_direction == kDirectionHorizontal) {
        // The title is centred along the graph and set beyond the base by the label size plus
        // kTitleGap. The resulting offsets are stored so later moves keep the title there.
        t.left = ClampToInt(((long long)g.left + g.right) / 2 - size.cx / 2);
        t.top = ClampToInt((long long)base.y + label.cy + kTitleGap);
    } else {
        t.top = ClampToInt(((long long)g.top + g.bottom) / 2 - size.cy / 2);
        t.left = ClampToInt((long long)base.x - (label.cx + kTitleGap) - size.cx);
    }
    t.right = ClampToInt((long long)t.left + size.cx);
    t.bottom = ClampToInt((long long)t.top + size.cy);
    m_depthTitle->SetRect(t);
    StoreDepthTitleOffset(t);
    m_depthTitle->SetVisible(TRUE);
}

void CDepthGraph::PlaceValueTitle()
{
    const SIZE size = GetTextSizeInFont(m_valueTitle->GetText().c_str(), m_valueTitle->GetFont(), 2, 2);
    const SIZE label = GetValueLabelSize();
    const POINT tick = m_secondAxis.GetMinTickEnd();
    const RECT g = GetRect();
    // A value axis on the far side (right of the graph, or below it) has its title
    // beyond its labels there.
    const bool near = m_secondSide == kSecondSideNear;
    RECT t;
    if (m_direction == kDirectionHorizontal) {
        t.top = ClampToInt(((long long)g.top + g.bottom) / 2 - size.cy / 2);
        // Near: left of the tick end, past the labels and the gap. Far: right of the labels.
        t.left = near ? ClampToInt((long long)tick.x - (label.cx + kTitleGap) - size.cx)
                      : ClampToInt((long long)tick.x + label.cx + kTitleGap);
    } else {
        t.left = ClampToInt(((long long)g.left + g.right) / 2 - size.cx / 2);
        t.top = near ? ClampToInt((long long)tick.y - (label.cy + kTitleGap) - size.cy)
                     : ClampToInt((long long)tick.y + label.cy + kTitleGap);
    }
    t.right = ClampToInt((long long)t.left + size.cx);
    t.bottom = ClampToInt((long long)t.top + size.cy);
    m_valueTitle->SetRect(t);
    StoreValueTitleOffset(t);
    m_valueTitle->SetVisible(TRUE);
}

void CDepthGraph::UpdateFilterBox()
{
    CString text;
    // With no filter described, the box keeps its earlier text and size.
    if (m_dataSource.DescribeFilter(text) > 0) {
        m_filterBox->SetText(text.c_str());
        m_filterBox->SetSize(GetTextSizeInFont(text.c_str(), m_filterBox->GetFont(), 2, 2));
    }
}

void CDepthGraph::ShowLegendBox()
{
    m_legend->SetVisible(TRUE);
}

void CDepthGraph::PlaceFilterBoxAndLegend(BOOL refresh)
{
    if (refresh) {
        UpdateFilterBox();
        m_filterBox->SetVisible(TRUE);
        ShowLegendBox();
    }
    const RECT g = GetRect();
    // Both items sit left of the graph with their right edges kSubItemGap from it.
    const bool centred = CentresSubItemsOnEdges() != FALSE;
    // The filter box hangs from the graph's top edge and the legend stands on its bottom
    // edge, or both are centred on those edges.
    const SIZE box = m_filterBox->GetSize();
    const long long boxTop = centred ? (long long)g.top - box.cy / 2 : g.top;
    m_filterBox->SetRect(RECT{ClampToInt((long long)g.left - box.cx - kSubItemGap), ClampToInt(boxTop),
                              ClampToInt((long long)g.left - kSubItemGap), ClampToInt(boxTop + box.cy)});
    const SIZE legend = m_legend->GetSize();
    const long long legendTop = centred ? (long long)g.bottom - legend.cy / 2 : (long long)g.bottom - legend.cy;
    m_legend->SetRect(RECT{ClampToInt((long long)g.left - legend.cx - kSubItemGap), ClampToInt(legendTop),
                           ClampToInt((long long)g.left - kSubItemGap), ClampToInt(legendTop + legend.cy)});
}

// --- Water level

void CDepthGraph::SetWaterLevel(double depth)
{
    // Non-finite depths are ignored, so the level stays drawable.
    if (std::isfinite(depth))
        m_waterLevel = depth;
}

void CDepthGraph::ShowWaterLevel(BOOL show)
{
    // Shown: the label gap is 400 + 100 = 500 with the default mark; hidden: 100, the
    // constructor's value.
    m_firstAxis.SetLabelGap((show ? m_waterMark.GetSize() : 0) + kLabelGap);
    m_waterMark.SetVisible(show ? TRUE : FALSE);
}

void CDepthGraph::DrawWaterLevel(CDC* dc, CDrawContext& context)
{
    const RECT g = GetRect();
    POINT p = m_firstAxis.ValueToPoint(m_waterLevel);
    const POINT e = m_firstAxis.GetMinTickEnd();
    const long long s = m_waterMark.GetSize();
    if (m_direction == kDirectionHorizontal) {
        // Nothing is drawn when the level falls outside the graph along the axis. The mark is
        // centred half its size plus the gap beyond the tick end.
        if (p.x < g.left || p.x > g.right)
            return;
        p.y = ClampToInt(e.y + s / 2 + kWaterMarkGap);
        // The direction is set on each draw because the single mark serves both orientations.
        m_waterMark.SetDirection(1);
    } else {
        if (p.y < g.top || p.y > g.bottom)
            return;
        p.x = ClampToInt(e.x - s / 2 - kWaterMarkGap);
        m_waterMark.SetDirection(0);
    }
    m_waterMark.Draw(dc, &context, &p);
}

// --- Drawing

void CDepthGraph::Draw(CDC* dc, CDrawContext& context)
{
    CRectGraph::Draw(dc, context);
    // The mark needs a valid depth axis, since it places itself from the axis values.
    if (m_waterMark.IsVisible() && m_depthAxisValid)
        DrawWaterLevel(dc, context);
}

void CDepthGraph::DrawDepthAxis(CDC* dc, CDrawContext* context)
{
    // Nothing is drawn without a context, not even the axis.
    if (!context)
        return;
    m_firstAxis.Draw(dc, context);
    if (m_waterMark.IsVisible() && m_depthAxisValid)
        DrawWaterLevel(dc, *context);
}

void CDepthGraph::DrawAxisTitles(CDC* dc, CDrawContext& context)
{
    if (m_depthTitle->IsVisible())
        m_depthTitle->DrawWithUnitBelow(dc, context);
    if (m_valueTitle->IsVisible())
        m_valueTitle->DrawWithUnitBelow(dc, context);
}

void CDepthGraph::DrawLegendItem(CDC* dc, CDrawContext& context)
{
    if (!m_legend->IsVisible())
        return;
    // The legend is drawn inside its own CAD group.
    context.BeginCadGroup();
    m_legend->Draw(dc, context);
    context.EndCadGroup();
}

void CDepthGraph::DrawSubItems(CDC* dc, CDrawContext& context, BOOL withLegend)
{
    DrawAxisTitles(dc, context);
    // The titles are drawn outside the pushed group; the box and legend inside it.
    context.PushCadGroup();
    if (m_filterBox->IsVisible())
        m_filterBox->Draw(dc, context);
    if (withLegend)
        DrawLegendItem(dc, context);
    context.PopCadGroup();
}

BOOL CDepthGraph::DrawGraphWithData(CDC* dc, CDrawContext& context, BOOL withLegend)
{
    // The graph is always drawn. Only with data are the sub-items drawn and TRUE returned.
    CDepthGraph::Draw(dc, context);
    if (!m_dataReady)
        return FALSE;
    DrawSubItems(dc, context, withLegend);
    return TRUE;
}

BOOL CDepthGraph::DrawGraphParts(CDC* dc, CDrawContext& context, BOOL withLegend)
{
    // An invalid axis is rebuilt before drawing. FALSE means an axis is still invalid, and then
    // the sub-items are not drawn.
    if (!m_depthAxisValid)
        SetupDepthAxis();
    if (!m_valueAxisValid)
        SetupValueAxis();
    CDepthGraph::Draw(dc, context);
    if (!m_depthAxisValid || !m_valueAxisValid)
        return FALSE;
    DrawSubItems(dc, context, withLegend);
    return TRUE;
}

// --- Placement and data changes

BOOL CDepthGraph::InitialSetup()
{
    // Ids come first so that anything set up later refers to the new ids.
    AssignSubItemIds();
    BOOL result = TRUE;
    if (m_dataSource.GetTable()) {
        if (SortsDataByDepth())
            SortData();
        result = SetupGraph();
    }
    // The position is kept across the turn to vertical and put back afterwards.
    const POINT at = GetPosition();
    SetDirection(kDirectionVertical);
    SetPosition(at);
    // The titles were placed for the horizontal graph; they go beyond the labels of the
    // turned axes. An empty graph keeps its titles hidden until it gets data.
    if (m_dataReady) {
        PositionDepthTitle();
        PlaceValueTitle();
    }
    PlaceFilterBoxAndLegend(FALSE);
    return result;
}

void CDepthGraph::PlaceAxisTitles(const char* defaultValueTitle)
{
    // The default text is used only when the value title has none.
    PlaceDepthTitle();
    if (m_valueTitle->GetText().IsEmpty())
        m_valueTitle->SetText(defaultValueTitle);
    PlaceValueTitle();
}

void CDepthGraph::MarkLoadedAxesValid()
{
    // The axes are marked valid as they stand, so DrawGraphParts will not rebuild them from the
    // data.
    m_secondAxis.SetLabelFormat(GetDecimalsFormat(m_valueDecimals));
    m_depthAxisValid = TRUE;
    m_valueAxisValid = TRUE;
}

void CDepthGraph::ClearGraph()
{
    m_dataReady = FALSE;
    InvalidateAxes();
    HideSubItems(TRUE);
}

BOOL CDepthGraph::OnDataChanged(BOOL noQuestion, BOOL resetFilter)
{
    if (m_dataReady) {
        if (!m_dataSource.GetTable()) {
            // With no table left, the graph is cleared and FALSE returned; every other path
            // returns TRUE.
            ClearGraph();
            return FALSE;
        }
        // The question can only turn a reset on; answering no keeps resetFilter.
        BOOL reset = resetFilter;
        if (!noQuestion) {
            // The table has changed under the series: while the question is shown, a
            // repaint draws the graph without its data.
            m_dataReady = FALSE;
            const int answer =
                GetUiServices().MessageBox("ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？", GetGraphName(), MB_YESNO | MB_ICONQUESTION);
            m_dataReady = TRUE;
            if (answer == IDYES)
                reset = TRUE;
        }
        if (reset) {
            m_dataSource.ResetFilter();
            UpdateFilterBox();
        }
        if (SortsDataByDepth())
            SortData();
        // Both run, each in its own statement. If either fails, the graph is cleared.
        const BOOL computed = ComputeSeries();
        const BOOL fitted = FitDepthRangeToData();
        if (computed && fitted)
            UpdateFilterBox();
        else
            ClearGraph();
        // After ClearGraph this puts the depth title's text back, while the title stays hidden.
        FormatDepthTitle(m_depthTitle.get());
        return TRUE;
    }
    // A graph without data is set up from scratch once a table exists, with no question and no
    // refit.
    if (m_dataSource.GetTable()) {
        if (SortsDataByDepth())
            SortData();
        SetupGraph();
    }
    return TRUE;
}

BOOL CDepthGraph::ReloadData(BOOL resetFilter)
{
    if (!CRectGraph::RefreshData())
        return FALSE;
    // A reload never asks about the filter; RefreshData below does.
    OnDataChanged(TRUE, resetFilter);
    return TRUE;
}

BOOL CDepthGraph::DoFilterDialog(CWnd* parent)
{
    const BOOL changed = CRectGraph::DoFilterDialog(parent);
    if (changed) {
        ComputeSeries();
        UpdateFilterBox();
    }
    return changed;
}

BOOL CDepthGraph::DoDataSetDialog(CWnd* parent)
{
    const BOOL changed = CRectGraph::DoDataSetDialog(parent);
    if (changed)
        OnDataChanged(FALSE, FALSE);
    return changed;
}

BOOL CDepthGraph::RefreshData()
{
    if (!CRectGraph::RefreshData())
        return FALSE;
    OnDataChanged(FALSE, FALSE);
    return TRUE;
}

// Both plain copies are refused. CopyDataSourceAndRefit and CopyDataFilterAndRecompute below do
// the copying.
BOOL CDepthGraph::CopyDataSource(const CGraphDataSource*)
{
    return FALSE;
}

BOOL CDepthGraph::CopyDataFilter(const CGraphDataSource*)
{
    return FALSE;
}

BOOL CDepthGraph::CopyDataSourceAndRefit(const CGraphDataSource* other)
{
    // After copying, the data is handled without a question and without a filter reset.
    if (!other || !m_dataSource.CopyDataSets(*other))
        return FALSE;
    OnDataChanged(TRUE, FALSE);
    return TRUE;
}

BOOL CDepthGraph::CopyDataFilterAndRecompute(const CGraphDataSource* other)
{
    if (!other || !m_dataSource.CopyFilter(*other))
        return FALSE;
    // Only the series and box follow a copied filter; the depth range is not refitted.
    ComputeSeries();
    UpdateFilterBox();
    return TRUE;
}

// --- Properties

BOOL CDepthGraph::CheckPropertiesAllowed() const
{
    // Without data, a message box refuses the property sheet.
    if (m_dataReady)
        return TRUE;
    GetUiServices().MessageBox("ﾌﾟﾛﾊﾟﾃｨは開けません。", "ﾌﾟﾛﾊﾟﾃｨ", MB_OK);
    return FALSE;
}

int CDepthGraph::GetLengthLimit() const
{
    if (const ITavixDocView* view = AsDocView(GetView())) {
        SIZE paper{};
        view->GetPaperSize(&paper);
        // The longer paper side is the limit. With no document view or no positive size,
        // kDefaultLengthLimit is used.
        const int longer = std::max(paper.cx, paper.cy);
        if (longer > 0)
            return longer;
    }
    return kDefaultLengthLimit;
}

void CDepthGraph::FillDepthAxisPage(CDepthAxisPage& page) const
{
    // The page works on copies, so Cancel leaves the graph untouched.
    page.m_workAxis = m_firstAxis;
    page.m_workScale = m_depthScale;
    page.m_unit = m_depthUnit;
    page.m_lengthLimit = GetLengthLimit();
    page.m_rangeText = FormatDepthRangeText();
    page.m_waterShown = IsWaterLevelShown();
    page.m_waterDepth = m_waterLevel;
}

void CDepthGraph::ApplyValueAxisWork(const CAxisSet& work)
{
    TakeRangeAndPitches(m_secondAxis, work);
}

void CDepthGraph::ApplyDepthAxisPage(const CDepthAxisPage& page)
{
    // The ratio and the range go in before the scale mode, so SetDepthScaleMode computes the axis
    // length from the new values. A mode request with unit 0 is ignored there.
    m_depthScale.SetRatio(page.m_workScale.GetNumerator(), page.m_workScale.GetDenominator());
    TakeRangeAndPitches(m_firstAxis, page.m_workAxis);
    SetDepthScaleMode(page.m_workScale.IsScaleMode());
    // The mark is shown before the depth is set; a non-finite depth from the page keeps the old
    // level.
    ShowWaterLevel(page.m_waterShown);
    SetWaterLevel(page.m_waterDepth);
}

// --- Record

void CDepthGraph::Serialize(CArchive& ar)
{
    CRectGraph::Serialize(ar);
    if (ar.IsStoring()) {
        // Written after the base: a version number, the four title offsets and gaps, the water
        // level, units and decimals, then the two scales and the mark. Loading reads them in the
        // same order.
        ar << int32_t(kVersion);
        ar << int32_t(m_depthTitleOffset) << int32_t(m_depthTitleGap) << int32_t(m_valueTitleOffset)
           << int32_t(m_valueTitleGap);
        ar << m_waterLevel;
        ar << int32_t(m_depthUnit) << int32_t(m_depthDecimals) << int32_t(m_valueUnit) << int32_t(m_valueDecimals);
        m_depthScale.Serialize(ar);
        m_valueScale.Serialize(ar);
        m_waterMark.Serialize(ar);
        return;
    }

    // The version number is present only when the file version is above 99.
    if (GetFileVersion() > 99) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t depthOffset = 0, depthGap = 0, valueOffset = 0, valueGap = 0;
    double waterLevel = 0.0;
    int32_t depthUnit = 0, depthDecimals = 0, valueUnit = 0, valueDecimals = 0;
    ar >> depthOffset >> depthGap >> valueOffset >> valueGap;
    ar >> waterLevel;
    ar >> depthUnit >> depthDecimals >> valueUnit >> valueDecimals;
    // Bad values throw before any member changes, so a rejected record leaves the graph as it was.
    if (!std::isfinite(waterLevel) || depthUnit < 0 || depthUnit > 6 || valueUnit < 0 || valueUnit > 6 ||
        depthDecimals < 0 || depthDecimals > 8 || valueDecimals < 0 || valueDecimals > 8)
        AfxThrowArchiveException(CArchiveException::genericException);
    // The scales and mark are read into copies of the current ones, so a throw while reading them
    // also leaves the members unchanged.
    CGraphScale depthScale(m_depthScale);
    CGraphScale valueScale(m_valueScale);
    CWaterLevelMark waterMark(m_waterMark);
    depthScale.Serialize(ar);
    valueScale.Serialize(ar);
    waterMark.Serialize(ar);

    m_depthTitleOffset = depthOffset;
    m_depthTitleGap = depthGap;
    m_valueTitleOffset = valueOffset;
    m_valueTitleGap = valueGap;
    m_waterLevel = waterLevel;
    m_depthUnit = depthUnit;
    m_depthDecimals = depthDecimals;
    m_valueUnit = valueUnit;
    m_valueDecimals = valueDecimals;
    m_depthScale = depthScale;
    m_valueScale = valueScale;
    m_waterMark = waterMark;
    // The depth label format is rebuilt from the decimals just read.
    m_firstAxis.SetLabelFormat(GetDecimalsFormat(m_depthDecimals));
}

void CDepthGraph::StoreSubItems(CArchive& ar)
{
    // The order must match LoadSubItems: depth title, value title, filter box, legend.
    m_depthTitle->Serialize(ar);
    m_valueTitle->Serialize(ar);
    m_filterBox->Serialize(ar);
    m_legend->Serialize(ar);
}

CDepthGraph::SubItems CDepthGraph::LoadSubItems(CArchive& ar)
{
    SubItems items;
    // Fresh items are read, each given the graph's file version first. If reading throws, the
    // graph's current sub-items remain untouched.
    items.depthTitle = std::make_unique<CDocItemText>();
    items.valueTitle = std::make_unique<CDocItemText>();
    items.filterBox = std::make_unique<CDocItemText>();
    items.legend = NewLegend();
    CTavixDocItem* parts[] = {items.depthTitle.get(), items.valueTitle.get(), items.filterBox.get(),
                              items.legend.get()};
    for (CTavixDocItem* item : parts) {
        item->SetFileVersion(GetFileVersion());
        item->Serialize(ar);
    }
    return items;
}

void CDepthGraph::TakeSubItems(SubItems&& items)
{
    // The old sub-items are destroyed. The parent pointer and view are set here, while the ids
    // stay as read.
    m_depthTitle = std::move(items.depthTitle);
    m_valueTitle = std::move(items.valueTitle);
    m_filterBox = std::move(items.filterBox);
    m_legend = std::move(items.legend);
    for (CTavixDocItem* item : {static_cast<CTavixDocItem*>(m_depthTitle.get()),
                                static_cast<CTavixDocItem*>(m_valueTitle.get()),
                                static_cast<CTavixDocItem*>(m_filterBox.get()),
                                static_cast<CTavixDocItem*>(m_legend.get())}) {
        item->SetParentItem(this);
        item->SetView(GetView());
    }
    // Neither the titles nor the box opens a sheet of its own, whatever the record says.
    m_depthTitle->EnableProperties(FALSE);
    m_valueTitle->EnableProperties(FALSE);
    m_filterBox->EnableProperties(FALSE);
}
