/*
 * Implements the apparent-dip diagram item: two depth sections (m_first, m_second), each with a
 * band rectangle, a depth axis, a scale and two title sub-items, plus a filter box, a legend and a
 * settings monitor that follow the item. Geometry changes go through Relayout, which computes the
 * section rectangles, then the axes from the rectangles, then the titles from the axis origins and
 * the stored per-section offsets, so that order must be kept. Data comes from the link through
 * BindData and CalcDepthScale into the axes, and ClearData drops it again. LoadSheet and
 * ApplySheet copy state to and from the property sheet, and Serialize reads everything into
 * temporaries before the diagram takes any of it.
 */
#include "depthgraphs/CApparentGraph.h"

#include "depthgraphs/PagePoint.h"

#include "common/Helpers.h"
#include "data/CDataTable.h"
#include "data/CNumberFormat.h"
#include "data/COrientColumn.h"
#include "data/CRealColumn.h"
#include "depthgraphs/ApparentDipMath.h"
#include "depthgraphs/CApparentPropSheet.h"
#include "document/ITavixDocView.h"
#include "document/TextMeasure.h"
#include "platform/CArchive.h"
#include "platform/CWnd.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <utility>

namespace {

constexpr const char* kGraphName = "見掛け傾斜図";
constexpr const char* kDepthTitle = "深度 (m)";
constexpr int kWaterMarkSize = 400;
constexpr int kAxisLength = 10000;
constexpr int kLabelGap = 100;
constexpr int kDefaultPaperSide = 29700;

// Widens the rectangle by the same amount on every side. The sums are done in long long and
// clamped, so extreme coordinates saturate instead of wrapping.
RECT Grow(const RECT& r, int by)
{
    return RECT{ClampToInt((long long)r.left - by), ClampToInt((long long)r.top - by), ClampToInt((long long)r.right + by),
                ClampToInt((long long)r.bottom + by)};
}

// Returned as long long so that right - left cannot overflow int; callers clamp or range-check the
// result.
long long Width(const RECT& r)
{
    return (long long)r.right - r.left;
}

long long Height(const RECT& r)
{
    return (long long)r.bottom - r.top;
}

// Both bounds are inclusive.
BOOL InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

} // namespace

// InitAxes sets the axis lengths and the section title texts. InitSubItems measures those texts
// and SetDefaultSize reads the axis length, so the order of these three calls matters.
CApparentGraph::CApparentGraph()
    : m_filterBox(std::make_unique<CDocItemText>()),
      m_legend(std::make_unique<CApparentLegend>()),
      m_monitor(std::make_unique<CApprDipMonitor>())
{
    SetCategory(kCategoryRect);
    SetTypeCode(kTypeApparentGraph);
    SetAnchorMode(kAnchorBottomLeft);
    SetHandleMask(kHandlesLeftRight);
    SetCanActivate(FALSE);
    m_dataSource.SetEnabled(TRUE);
    m_holeAxisPen.Set(PS_SOLID, 3, RGB(0, 0, 0));
    m_framePen.Set(PS_SOLID, 1, RGB(0, 0, 0));
    m_tracePen.Set(PS_SOLID, 1, RGB(0, 0, 0));
    // The mark starts hidden; InitSubItems copies this state into the legend.
    m_waterMark.SetSize(kWaterMarkSize);
    m_waterMark.SetVisible(FALSE);
    InitAxes();
    InitSubItems();
    SetDefaultSize();
}

CApparentGraph::~CApparentGraph() = default;

// --- Construction

void CApparentGraph::InitAxes()
{
    // Both sections get identical defaults: axis on the top side, labels hidden, scale mode off at
    // a 1:400 ratio.
    for (CApparentSection* section : {&m_first, &m_second}) {
        CAxisSet& axis = section->axis;
        axis.SetReversed(0);
        axis.SetOrigin(m_anchor);
        axis.SetSide(CAxisScale::kSideTop);
        axis.SetLength(kAxisLength);
        axis.SetLabelPointSize(8);
        axis.ShowLabels(FALSE);
        axis.SetLabelGap(kLabelGap);
        section->scale.SetScaleMode(FALSE);
        section->scale.SetRatio(1, 400);
        section->depthTitle->SetText(kDepthTitle);
        section->sectionTitle->GetFont().SetPointSize(9);
    }
    // Titles start as the orthogonal pair (ＡＢ/ＣＤ).
    SetSectionTitles(kKindOrthogonal);
}

// Each call gives the sub-item a fresh unique id, parented to this item's current id.
void CApparentGraph::LinkSubItem(CTavixDocItem& item)
{
    item.SetParentItem(this);
    item.SetParentId(GetUniqueId());
    item.SetUniqueId(NewUniqueId());
    item.SetView(GetView());
}

void CApparentGraph::InitSubItems()
{
    for (CApparentSection* section : {&m_first, &m_second}) {
        for (CDocItemText* title : {section->depthTitle.get(), section->sectionTitle.get()}) {
            LinkSubItem(*title);
            title->SetAlignment(CDocItemText::kAlignCenter);
            title->EnableProperties(FALSE);
        }
        section->depthTitle->SetVisible(FALSE);
        section->sectionTitle->SetVisible(TRUE);
        SizeToText(*section->depthTitle);
    }
    LinkSubItem(*m_filterBox);
    m_filterBox->SetFollowParent(TRUE);
    m_filterBox->SetAlignment(CDocItemText::kAlignLeft);
    m_filterBox->GetFont().SetPointSize(10);
    m_filterBox->SetVisible(FALSE);
    m_filterBox->EnableProperties(FALSE);

    LinkSubItem(*m_legend);
    m_legend->SetFollowParent(TRUE);
    m_legend->GetFont().SetPointSize(10);
    m_legend->SetVisible(FALSE);
    m_legend->ShowWaterLevel(m_waterMark.IsVisible());
    m_legend->SetSpareValue(0);
    m_legend->InitCells();

    LinkSubItem(*m_monitor);
    m_monitor->SetFollowParent(TRUE);
    m_monitor->SetVisible(FALSE);
    UpdateMonitor();
    m_monitor->SetSpareValue(0);
    m_monitor->InitCells();
}

// Keeps any nonzero id the sub-item already has and fills only zeros. The parent id is always
// refreshed because this item's own id may have changed since the sub-items were linked.
void CApparentGraph::AssignSubItemIds()
{
    for (CTavixDocItem* item :
         {static_cast<CTavixDocItem*>(m_first.depthTitle.get()), static_cast<CTavixDocItem*>(m_first.sectionTitle.get()),
          static_cast<CTavixDocItem*>(m_second.depthTitle.get()), static_cast<CTavixDocItem*>(m_second.sectionTitle.get()),
          static_cast<CTavixDocItem*>(m_filterBox.get()), static_cast<CTavixDocItem*>(m_legend.get()),
          static_cast<CTavixDocItem*>(m_monitor.get())}) {
        item->SetParentId(GetUniqueId());
        if (item->GetUniqueId() == 0)
            item->SetUniqueId(NewUniqueId());
    }
}

void CApparentGraph::SetDefaultSize()
{
    // Width is the axis's total length; height is the spacing plus both band widths. For example,
    // spacing 1000 and width 2000 give a height of 5000.
    CTavixDocItem::SetSize(SIZE{m_first.axis.GetTotalLength(), ClampToInt((long long)m_sectionSpacing + 2LL * m_sectionWidth)});
}

void CApparentGraph::SizeToText(CDocItemText& title)
{
    // A zero or negative measured size, as from an empty text, leaves the title's size unchanged.
    const SIZE size = GetTextSizeInFont(title.GetText().c_str(), title.GetFont(), 2, 2);
    if (size.cx > 0 && size.cy > 0)
        title.SetSize(size);
}

void CApparentGraph::SetSectionTitles(int kind)
{
    m_first.sectionTitle->SetText(kind == kKindMirror ? "視点１断面" : "ＡＢ断面");
    m_second.sectionTitle->SetText(kind == kKindMirror ? "視点２断面" : "ＣＤ断面");
    SizeToText(*m_first.sectionTitle);
    SizeToText(*m_second.sectionTitle);
}

void CApparentGraph::SetView(CWnd* view)
{
    CTavixDocItem::SetView(view);
    for (CApparentSection* section : {&m_first, &m_second}) {
        section->depthTitle->SetView(view);
        section->sectionTitle->SetView(view);
    }
    m_filterBox->SetView(view);
    m_legend->SetView(view);
    m_monitor->SetView(view);
}

void CApparentGraph::SubItemsFollow()
{
    m_monitor->FollowParent();
    m_legend->FollowParent();
    m_filterBox->FollowParent();
}

// --- State

BOOL CApparentGraph::IsSecondSectionShown() const
{
    // In the mirror kind the second section shows whenever it is enabled. In the orthogonal kind
    // it shows only at an inclination of exactly -90.
    return m_secondSection && (m_sectionKind == kKindMirror || m_inclination == -90.0);
}

BOOL CApparentGraph::HasCdSection() const
{
    return m_secondSection && m_sectionKind == kKindOrthogonal && m_inclination == -90.0;
}

double CApparentGraph::SectionAngle(double strike, double signedDip, double azimuth, double tilt)
{
    return ApparentDipMath::SectionAngle(strike, signedDip, azimuth, tilt);
}

double CApparentGraph::ApparentDip(const COrientation& orientation) const
{
    return ApparentDipMath::ApparentDip(orientation.strike, orientation.dip, m_azimuth, m_inclination);
}

BOOL CApparentGraph::SetSections(double azimuth, double inclination, BOOL second, int kind)
{
    // The negated comparisons also reject NaN. The azimuth may be 360 here, while ApplySheet
    // accepts only values below 360.
    if (!(azimuth >= 0 && azimuth <= 360) || !(inclination >= -90 && inclination <= 90) ||
        (kind != kKindOrthogonal && kind != kKindMirror))
        return FALSE;
    // Taken before m_sectionKind is overwritten, so LayOutSections knows whether to rename and
    // fully re-lay the sections.
    const BOOL kindChanged = kind != m_sectionKind;
    m_azimuth = azimuth;
    m_inclination = inclination;
    m_secondSection = second ? TRUE : FALSE;
    m_sectionKind = kind;
    LayOutSections(kind, kindChanged);
    UpdateMonitor();
    m_monitor->Relayout();
    return TRUE;
}

// --- Geometry

POINT CApparentGraph::SetPosition(POINT point)
{
    // The base moves the item, then the sections, axes and titles are rebuilt at the new place and
    // the sub-items follow.
    const POINT previous = CTavixDocItem::SetPosition(point);
    Relayout();
    SubItemsFollow();
    return previous;
}

SIZE CApparentGraph::SetSize(SIZE size)
{
    const SIZE current = GetSize();
    // Non-positive sizes are refused and the current size is returned unchanged.
    if (size.cx <= 0 || size.cy <= 0)
        return current;
    SIZE wanted = size;
    // In scale mode the length along the axis is fixed by the scale, so only the extent across the
    // axis may change. In the horizontal direction the axis runs along x.
    if (m_first.scale.IsScaleMode()) {
        if (m_direction == kDirectionHorizontal)
            wanted.cx = current.cx;
        else
            wanted.cy = current.cy;
    }
    // Offsets are scaled from the old size before the base applies the new one.
    ScaleTitleOffsets(current, wanted);
    const SIZE previous = CTavixDocItem::SetSize(wanted);
    Relayout();
    SubItemsFollow();
    return previous;
}

RECT CApparentGraph::SetRect(const RECT& rect)
{
    const RECT current = GetRect();
    // Normalizes a flipped rectangle so that left <= right and top <= bottom.
    RECT wanted{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    // Rejects empty rectangles and ones too large to keep as an int size.
    if (Width(wanted) <= 0 || Height(wanted) <= 0 || Width(wanted) > INT_MAX || Height(wanted) > INT_MAX)
        return current;
    if (m_first.scale.IsScaleMode()) {
        if (m_direction == kDirectionHorizontal) {
            wanted.left = current.left;
            wanted.right = current.right;
        } else {
            wanted.top = current.top;
            wanted.bottom = current.bottom;
        }
    }
    ScaleTitleOffsets(SIZE{ClampToInt(Width(current)), ClampToInt(Height(current))},
                      SIZE{ClampToInt(Width(wanted)), ClampToInt(Height(wanted))});
    const RECT previous = CTavixDocItem::SetRect(wanted);
    Relayout();
    SubItemsFollow();
    return previous;
}

void CApparentGraph::SetDirection(int direction)
{
    // An invalid direction, or the current one, changes nothing.
    if ((direction != kDirectionVertical && direction != kDirectionHorizontal) || direction == m_direction)
        return;
    const RECT r = GetRect();
    const POINT c = RectCenter(r);
    const long long cx = Width(r), cy = Height(r);
    // Rotates the rectangle a quarter turn about its center by swapping width and height. Example:
    // 0,0,4000,1000 has center 2000,500 and becomes 1500,-1500,2500,2500.
    const long long left = c.x - cy / 2, top = c.y - cx / 2;
    m_direction = direction;
    SetAnchorMode(direction == kDirectionVertical ? kAnchorTopLeft : kAnchorBottomLeft);
    CTavixDocItem::SetRect(RECT{ClampToInt(left), ClampToInt(top), ClampToInt(left + cy), ClampToInt(top + cx)});
    Relayout();
    // The handles depend on the direction, so they are reset after the turn.
    UpdateHandleMask();
    SubItemsFollow();
}

void CApparentGraph::UpdateHandleMask()
{
    // A scaled diagram gets no resize handles; otherwise only the two handles along the axis are
    // shown.
    if (m_first.scale.IsScaleMode())
        SetHandleMask(0);
    else
        SetHandleMask(m_direction == kDirectionHorizontal ? kHandlesLeftRight : kHandlesTopBottom);
}

void CApparentGraph::Relayout()
{
    // Axes are placed from the section rectangles and titles from the axis origins, so this order
    // is required.
    CalcSectionRects();
    PlaceAxes();
    PlaceTitles();
}

void CApparentGraph::CalcSectionRects()
{
    const RECT R = GetRect();
    const long long W = m_sectionWidth;
    // Horizontal: the first band lies along the top edge and the second along the bottom edge.
    // Vertical: the bands lie at the left and right edges, and the mirror kind makes the right
    // band the first.
    if (m_direction == kDirectionHorizontal) {
        m_first.sectionRect = RECT{R.left, R.top, R.right, ClampToInt(R.top + W)};
        m_second.sectionRect = RECT{R.left, ClampToInt(R.bottom - W), R.right, R.bottom};
    } else {
        const RECT left{R.left, R.top, ClampToInt(R.left + W), R.bottom};
        const RECT right{ClampToInt(R.right - W), R.top, R.right, R.bottom};
        m_first.sectionRect = m_sectionKind == kKindMirror ? right : left;
        m_second.sectionRect = m_sectionKind == kKindMirror ? left : right;
    }
    // Each frame surrounds its band by m_frameMargin on every side.
    m_first.frameRect = Grow(m_first.sectionRect, m_frameMargin);
    m_second.frameRect = Grow(m_second.sectionRect, m_frameMargin);
}

void CApparentGraph::PlaceAxes()
{
    // Each axis lies outside its frame by the axis gap.
    const long long g = (long long)m_frameMargin + m_axisGap;
    const RECT& f = m_first.sectionRect;
    const RECT& s = m_second.sectionRect;
    CAxisSet& a1 = m_first.axis;
    CAxisSet& a2 = m_second.axis;
    a1.SetReversed(0);
    a2.SetReversed(0);
    // Horizontal: both axes sit above their bands, pointing the same way. The mirror kind reverses
    // the second axis.
    if (m_direction == kDirectionHorizontal) {
        const int length = ClampToInt(Width(f));
        a1.SetSide(CAxisScale::kSideTop);
        a1.SetOrigin(POINT{f.left, ClampToInt(f.top - g)});
        a1.SetLength(length);
        a2.SetSide(CAxisScale::kSideTop);
        a2.SetOrigin(POINT{s.left, ClampToInt(s.top - g)});
        a2.SetLength(length);
        if (m_sectionKind == kKindMirror)
            a2.Reverse();
        return;
    }
    const int length = ClampToInt(Height(f));
    const bool mirror = m_sectionKind == kKindMirror;
    // Vertical: each axis sits on the outer side of its band. The mirror kind swaps the sides
    // because it also swaps the bands.
    a1.SetSide(mirror ? CAxisScale::kSideRight : CAxisScale::kSideLeft);
    a1.SetOrigin(mirror ? POINT{ClampToInt(f.right + g), f.top} : POINT{ClampToInt(f.left - g), f.top});
    a1.SetLength(length);
    a2.SetSide(mirror ? CAxisScale::kSideLeft : CAxisScale::kSideRight);
    a2.SetOrigin(mirror ? POINT{ClampToInt(s.left - g), s.top} : POINT{ClampToInt(s.right + g), s.top});
    a2.SetLength(length);
}

SIZE CApparentGraph::GetLabelExtent()
{
    // Until the diagram is bound, labels are measured with 3 decimals.
    int decimals = 3;
    if (m_binding.IsValid()) {
        RefreshDepthFormat();
        decimals = m_depthDecimals;
    }
    const char* format = GetDecimalsFormat(decimals);
    const CFontAttr& font = *m_first.axis.GetLabelFont();
    const SIZE lo = GetTextSizeInFont(FormatText(format, m_first.axis.GetMin()).c_str(), font, 2, 2);
    const SIZE hi = GetTextSizeInFont(FormatText(format, m_first.axis.GetMax()).c_str(), font, 2, 2);
    // Returns the wider of the labels for the axis minimum and maximum.
    return hi.cx > lo.cx ? hi : lo;
}

// Recomputes the title offsets for both directions, measured from each section's axis origin;
// PlaceTitles uses only the pair for the current direction. E is the item's extent along the axis.
// The title sizes are taken from the second section's titles and serve both sections.
void CApparentGraph::CalcTitleOffsets()
{
    for (CApparentSection* section : {&m_first, &m_second}) {
        SizeToText(*section->depthTitle);
        SizeToText(*section->sectionTitle);
    }
    const RECT R = GetRect();
    const long long E = m_direction == kDirectionHorizontal ? Width(R) : Height(R);
    const SIZE L = GetLabelExtent();
    const long long t = m_first.axis.GetTickLength();
    const long long m = m_waterMark.GetSize();
    const SIZE d = m_second.depthTitle->GetSize();
    const SIZE s = m_second.sectionTitle->GetSize();
    const bool mirror = m_sectionKind == kKindMirror;
    int* o1 = m_first.offsets;
    int* o2 = m_second.offsets;
    using S = CApparentSection;

    // Horizontal layout: both titles above the labels of the axis over the band.
    long long b = L.cy + t + m + 200;
    const long long depthY = -(b + d.cy / 2);
    const long long sectionY = -(b + d.cy + s.cy / 2 + 100);
    o1[S::kDepthHorz] = ClampToInt(E / 2);
    o1[S::kDepthHorz + 1] = ClampToInt(depthY);
    // In the mirror kind the second axis is reversed by PlaceAxes, so its along-axis offset runs
    // the other way.
    o2[S::kDepthHorz] = ClampToInt(mirror ? -(E / 2) : E / 2);
    o2[S::kDepthHorz + 1] = ClampToInt(depthY);
    o1[S::kSectionHorz] = ClampToInt(E / 2);
    o1[S::kSectionHorz + 1] = ClampToInt(sectionY);
    o2[S::kSectionHorz] = ClampToInt(mirror ? -(E / 2) : E / 2);
    o2[S::kSectionHorz + 1] = ClampToInt(sectionY);

    // Vertical layout: the depth titles beyond the labels, the section titles over the bands.
    b = L.cx + t + m + 200;
    const long long x1 = b + d.cx / 2;
    o1[S::kDepthVert] = ClampToInt(mirror ? x1 : -x1);
    o1[S::kDepthVert + 1] = ClampToInt(E / 2);
    o2[S::kDepthVert] = ClampToInt(mirror ? -x1 : x1);
    o2[S::kDepthVert + 1] = ClampToInt(E / 2);
    // x2 is the distance from the axis to the center of its band: half the band, plus the margin,
    // plus the gap.
    const long long x2 = (long long)m_sectionWidth / 2 + m_frameMargin + m_axisGap;
    o1[S::kSectionVert] = ClampToInt(mirror ? -x2 : x2);
    o1[S::kSectionVert + 1] = -1000;
    o2[S::kSectionVert] = ClampToInt(mirror ? x2 : -x2);
    o2[S::kSectionVert + 1] = -1000;
}

void CApparentGraph::PlaceTitles()
{
    const bool horizontal = m_direction == kDirectionHorizontal;
    for (CApparentSection* section : {&m_first, &m_second}) {
        const POINT origin = section->axis.GetOrigin();
        // Centers the title on the axis origin plus the slot's offset and keeps the title's
        // current size.
        auto place = [&](CDocItemText& title, int slot) {
            const SIZE size = title.GetSize();
            const long long cx = (long long)origin.x + section->offsets[slot];
            const long long cy = (long long)origin.y + section->offsets[slot + 1];
            const long long left = cx - size.cx / 2, top = cy - size.cy / 2;
            title.SetRect(RECT{ClampToInt(left), ClampToInt(top), ClampToInt(left + size.cx), ClampToInt(top + size.cy)});
        };
        place(*section->depthTitle, horizontal ? CApparentSection::kDepthHorz : CApparentSection::kDepthVert);
        place(*section->sectionTitle, horizontal ? CApparentSection::kSectionHorz : CApparentSection::kSectionVert);
    }
}

void CApparentGraph::StoreTitleOffsets()
{
    const bool horizontal = m_direction == kDirectionHorizontal;
    for (CApparentSection* section : {&m_first, &m_second}) {
        const POINT origin = section->axis.GetOrigin();
        // The inverse of PlaceTitles: reads each title's present center back into the offset slots
        // of the current direction only.
        auto store = [&](const CDocItemText& title, int slot) {
            const POINT c = RectCenter(title.GetRect());
            section->offsets[slot] = ClampToInt((long long)c.x - origin.x);
            section->offsets[slot + 1] = ClampToInt((long long)c.y - origin.y);
        };
        store(*section->depthTitle, horizontal ? CApparentSection::kDepthHorz : CApparentSection::kDepthVert);
        store(*section->sectionTitle, horizontal ? CApparentSection::kSectionHorz : CApparentSection::kSectionVert);
    }
}

void CApparentGraph::ScaleTitleOffsets(SIZE oldSize, SIZE newSize)
{
    // Scales an offset in proportion to the size change; for example, 2000 becomes 3000 when 4000
    // grows to 6000. A zero old size or an unchanged size leaves the offset as it is.
    auto scale = [](int offset, long long before, long long now) {
        return before == now || before == 0 ? offset : ClampToInt((long long)offset * now / before);
    };
    for (CApparentSection* section : {&m_first, &m_second}) {
        // Only the depth title's along-axis offset follows a resize; the section title offsets
        // stay as they are.
        if (m_direction == kDirectionHorizontal)
            section->offsets[CApparentSection::kDepthHorz] =
                scale(section->offsets[CApparentSection::kDepthHorz], oldSize.cx, newSize.cx);
        else
            section->offsets[CApparentSection::kDepthVert + 1] =
                scale(section->offsets[CApparentSection::kDepthVert + 1], oldSize.cy, newSize.cy);
    }
}

// A title was moved or resized by hand: its new place is stored as offsets, then re-applied from
// them.
void CApparentGraph::OnSubItemChanged()
{
    StoreTitleOffsets();
    PlaceTitles();
}

void CApparentGraph::ApplyScaleMode(BOOL on)
{
    if (!on) {
        m_first.scale.SetScaleMode(FALSE);
        m_second.scale.SetScaleMode(FALSE);
    } else if (m_depthUnit != 0) {
        const int length = m_first.scale.ScaleAxisSpan(&m_first.axis, m_depthUnit);
        if (length > 0) {
            m_first.axis.SetLength(length);
            m_second.axis.SetLength(length);
            m_first.scale.SetScaleMode(TRUE);
            m_second.scale.SetScaleMode(TRUE);
            FitToScaledAxis();
        }
    }
    UpdateHandleMask();
}

void CApparentGraph::FitToScaledAxis()
{
    // Sets the along-axis extent to the axis's total length. It goes through the base SetSize
    // because this class's SetSize keeps the along-axis size in scale mode.
    const SIZE old = GetSize();
    SIZE now = old;
    (m_direction == kDirectionHorizontal ? now.cx : now.cy) = m_first.axis.GetTotalLength();
    if (now.cx <= 0 || now.cy <= 0)
        return;
    ScaleTitleOffsets(old, now);
    CTavixDocItem::SetSize(now);
    Relayout();
    SubItemsFollow();
}

void CApparentGraph::FitToSections()
{
    SIZE size = GetSize();
    // Sets only the extent across the axis, through this class's SetSize, so offsets scale and
    // scale mode is respected.
    const LONG across = ClampToInt((long long)m_sectionSpacing + 2LL * m_sectionWidth);
    (m_direction == kDirectionHorizontal ? size.cy : size.cx) = across;
    SetSize(size);
}

void CApparentGraph::ShowWaterLevel(BOOL on)
{
    // While the mark is shown, the label gap grows by the mark size so that the labels stay clear
    // of it.
    const int gap = (on ? m_waterMark.GetSize() : 0) + kLabelGap;
    m_first.axis.SetLabelGap(gap);
    m_second.axis.SetLabelGap(gap);
    m_waterMark.SetVisible(on ? TRUE : FALSE);
    // The legend explains the mark only while it is shown.
    m_legend->ShowWaterLevel(m_waterMark.IsVisible());
    m_legend->Relayout();
}

// --- Sub-items

void CApparentGraph::UpdateMonitor()
{
    // Azimuth and inclination are truncated to whole degrees for the settings box.
    m_monitor->SetValues(int(m_azimuth), int(m_inclination), m_secondSection, m_sectionKind, m_notation);
}

void CApparentGraph::UpdateFilterText()
{
    CString text;
    // The text is always replaced; the box is resized only for a positive count and a measurable
    // text.
    const int n = m_dataSource.DescribeFilter(text);
    m_filterBox->SetText(text.c_str());
    if (n > 0) {
        const SIZE size = GetTextSizeInFont(text.c_str(), m_filterBox->GetFont(), 2, 2);
        if (size.cx > 0 && size.cy > 0)
            m_filterBox->SetSize(size);
    }
}

// Puts the filter box to the left of the item, centered on its top edge, and the monitor to the
// left, centered on its bottom edge. The legend goes just below the monitor, aligned on its left
// edge. fill also refreshes the filter text and legend and shows the filter box; the monitor and
// legend are always shown.
void CApparentGraph::ArrangeSubItems(BOOL fill)
{
    const RECT R = GetRect();
    if (fill) {
        UpdateFilterText();
        m_filterBox->SetVisible(TRUE);
    }
    const SIZE S = m_filterBox->GetSize();
    m_filterBox->SetPosition(POINT{ClampToInt((long long)R.left - S.cx - kSubItemGap), ClampToInt((long long)R.top - S.cy / 2)});
    UpdateMonitor();
    m_monitor->Relayout();
    const SIZE M = m_monitor->GetSize();
    m_monitor->SetPosition(POINT{ClampToInt((long long)R.left - M.cx - kSubItemGap), ClampToInt((long long)R.bottom - M.cy / 2)});
    m_monitor->SetVisible(TRUE);
    if (fill) {
        m_legend->ShowWaterLevel(m_waterMark.IsVisible());
        m_legend->Relayout();
    }
    const SIZE Lg = m_legend->GetSize();
    const RECT mr = m_monitor->GetRect();
    m_legend->SetPosition(POINT{mr.left, ClampToInt((long long)mr.bottom + Lg.cy / 2)});
    m_legend->SetVisible(TRUE);
}

// --- Data

const CRealColumn* CApparentGraph::DepthColumn() const
{
    // Prefers the binding's depth column, and falls back to a lookup in the link's table.
    if (const CRealColumn* column = dynamic_cast<const CRealColumn*>(m_binding.GetDepthColumn()))
        return column;
    const CDataTable* table = m_dataSource.GetTable();
    return table ? dynamic_cast<const CRealColumn*>(table->FindColumnEx(1, CRealColumn::kCodeDepth, TRUE)) : nullptr;
}

BOOL CApparentGraph::DepthRange(double* min, double* max) const
{
    // Non-finite values are skipped. With a column but no finite value, the result is TRUE with
    // both ends 0.
    const CRealColumn* column = DepthColumn();
    if (!column)
        return FALSE;
    double lo = 0.0, hi = 0.0;
    bool any = false;
    const int n = column->GetCount();
    for (int r = 0; r < n; ++r) {
        const double v = column->GetValue(r);
        if (!std::isfinite(v))
            continue;
        if (!any || v < lo)
            lo = v;
        if (!any || v > hi)
            hi = v;
        any = true;
    }
    *min = lo;
    *max = hi;
    return TRUE;
}

void CApparentGraph::RefreshDepthFormat()
{
    if (const CRealColumn* column = DepthColumn()) {
        // A unit or decimal count out of range on the column is ignored and the previous value
        // kept.
        if (InRange(column->GetUnit(), 0, 6))
            m_depthUnit = column->GetUnit();
        if (InRange(column->GetDecimals(), 0, 8))
            m_depthDecimals = column->GetDecimals();
    }
}

BOOL CApparentGraph::BindData()
{
    // Binding counts only when the binding succeeds and a depth column is found.
    m_bound = FALSE;
    m_binding.Clear();
    m_bound = m_binding.Bind(&m_dataSource) && DepthColumn() ? TRUE : FALSE;
    return m_bound;
}

BOOL CApparentGraph::CalcDepthScale()
{
    double min = 0.0, max = 0.0;
    if (!DepthRange(&min, &max))
        return FALSE;
    RefreshDepthFormat();
    m_first.scale.SetScaleMode(FALSE);
    m_second.scale.SetScaleMode(FALSE);
    // Rounds the data range outward to whole numbers. Example: 2.3 to 47.8 gives 2 to 48, a span
    // of 46, ticks every 4.6 and sub-ticks every 2.3. A minimum of -1.5 truncates to -1 and
    // becomes -2. A maximum of 0 becomes 1.
    double lo = std::trunc(min);
    if (lo < 0)
        lo -= 1;
    double hi = std::trunc(max);
    if (hi >= 0)
        hi += 1;
    const double span = hi - lo;
    // Rejects a non-finite span, as from infinite depths.
    if (!std::isfinite(span) || !(span > 0))
        return FALSE;
    const double tick = span / 10;
    for (CAxisSet* axis : {&m_first.axis, &m_second.axis}) {
        axis->SetScale(lo, hi, tick, tick / 2);
        // The label pitch is the whole span.
        axis->SetLabelPitch(span);
        axis->SetLabelFormat(GetDecimalsFormat(m_depthDecimals));
        axis->ShowLabels(TRUE);
    }
    // Marks the axes as scaled from data; ExtendDepthRange reports this flag.
    m_scaled = TRUE;
    return TRUE;
}

void CApparentGraph::SetDepthTitleText(CDocItemText& title)
{
    const CRealColumn* column = DepthColumn();
    if (!column)
        return;
    CString text;
    // Builds "name (unit)" from the depth column.
    text.Format("%s (%s)", column->GetName().c_str(), GetUnitName(column->GetUnit()));
    title.SetText(text.c_str());
}

void CApparentGraph::InitFromData()
{
    RefreshDepthFormat();
    SetDepthTitleText(*m_first.depthTitle);
    m_second.depthTitle->SetText(m_first.depthTitle->GetText().c_str());
    // The water level starts at the first record's depth when that value is finite.
    if (const CRealColumn* column = DepthColumn())
        if (column->GetCount() > 0 && std::isfinite(column->GetValue(0)))
            m_waterLevel = column->GetValue(0);
    // Lays out step by step instead of calling Relayout, because the title offsets have to be
    // recomputed for the new title texts.
    CalcSectionRects();
    PlaceAxes();
    CalcTitleOffsets();
    PlaceTitles();
    m_first.depthTitle->SetVisible(TRUE);
    m_second.depthTitle->SetVisible(TRUE);
}

BOOL CApparentGraph::SetupFromData()
{
    // On failure the layout is still rebuilt, and ClearData then hides the parts that need data.
    if (BindData() && CalcDepthScale()) {
        InitFromData();
        ArrangeSubItems(TRUE);
        return TRUE;
    }
    CalcSectionRects();
    PlaceAxes();
    CalcTitleOffsets();
    PlaceTitles();
    ClearData();
    return FALSE;
}

BOOL CApparentGraph::InitialSetup()
{
    // Fills missing sub-item ids before any layout or data setup.
    AssignSubItemIds();
    BOOL result = TRUE;
    if (m_dataSource.GetTable()) {
        result = SetupFromData();
    } else {
        CalcSectionRects();
        PlaceAxes();
        CalcTitleOffsets();
        PlaceTitles();
    }
    const POINT p = GetPosition();
    // SetDirection turns the rectangle about its center, so the position is restored afterwards.
    // If the diagram is already vertical, the call does nothing.
    SetDirection(kDirectionVertical);
    SetPosition(p);
    ArrangeSubItems(FALSE);
    return result;
}

BOOL CApparentGraph::ExtendDepthRange()
{
    double min = 0.0, max = 0.0;
    if (!DepthRange(&min, &max))
        return FALSE;
    const double amin = m_first.axis.GetMin(), amax = m_first.axis.GetMax();
    // Only when the data range lies entirely outside the axis range is the axis moved to start at
    // the data minimum, keeping its span. Example: axis 0..50 and data 120..180 give an axis of
    // 120..170.
    if (min > amax || max < amin) {
        m_first.axis.SetRange(min, min + (amax - amin));
        m_second.axis.SetRange(min, min + (amax - amin));
    }
    // FALSE unless the scale was ever computed from data or loaded, which makes RebindData clear
    // the data.
    return m_scaled;
}

void CApparentGraph::RebindData()
{
    if (BindData() && ExtendDepthRange())
        UpdateFilterText();
    else
        ClearData();
}

void CApparentGraph::ClearData()
{
    // Resets m_scaled too, so a later RebindData clears again until SetupFromData succeeds.
    m_bound = FALSE;
    m_binding.Clear();
    for (CApparentSection* section : {&m_first, &m_second}) {
        section->depthTitle->SetVisible(FALSE);
        section->depthTitle->SetText("");
        section->axis.ShowLabels(FALSE);
    }
    m_scaled = FALSE;
    m_filterBox->SetVisible(FALSE);
    m_filterBox->SetText("");
    m_legend->SetVisible(FALSE);
    m_monitor->SetVisible(FALSE);
}

BOOL CApparentGraph::OnDataChanged(BOOL quiet)
{
    if (m_bound) {
        // A bound diagram whose table is gone drops its data and reports FALSE.
        if (!m_dataSource.GetTable()) {
            ClearData();
            return FALSE;
        }
        if (!quiet) {
            // The diagram is not drawn as bound while the question is open.
            m_bound = FALSE;
            const int answer =
                GetUiServices().MessageBox("ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？", kGraphName, MB_YESNO | MB_ICONQUESTION);
            m_bound = TRUE;
            if (answer == IDYES) {
                m_dataSource.ResetFilter();
                UpdateFilterText();
            }
        }
        RebindData();
        SetDepthTitleText(*m_first.depthTitle);
        SetDepthTitleText(*m_second.depthTitle);
        return TRUE;
    }
    // An unbound diagram with a table is set up afresh; the result of that setup is not passed on.
    if (m_dataSource.GetTable())
        SetupFromData();
    return TRUE;
}

// A new section kind renames the sections and lays everything out afresh; otherwise the
// sections keep their titles and only follow the new settings.
void CApparentGraph::LayOutSections(int kind, BOOL kindChanged)
{
    // Without a kind change, Relayout keeps the present title offsets.
    if (!kindChanged) {
        Relayout();
        return;
    }
    SetSectionTitles(kind);
    CalcSectionRects();
    PlaceAxes();
    CalcTitleOffsets();
    PlaceTitles();
}

void CApparentGraph::SortByDepth()
{
    m_dataSource.SortByDepth();
}

BOOL CApparentGraph::DoFilterDialog(CWnd* parent)
{
    const BOOL result = CTavixDocItem::DoFilterDialog(parent);
    if (result) {
        // The filter lives in the link; the binding keeps a pointer to the one in force.
        if (m_bound)
            BindData();
        UpdateFilterText();
    }
    return result;
}

BOOL CApparentGraph::DoDataSetDialog(CWnd* parent)
{
    // Data changes are handled only when the dialog succeeds.
    return CTavixDocItem::DoDataSetDialog(parent) ? OnDataChanged(FALSE) : FALSE;
}

BOOL CApparentGraph::RefreshData()
{
    return CTavixDocItem::RefreshData() ? OnDataChanged(FALSE) : FALSE;
}

// --- Hit tests

CTavixDocItem* CApparentGraph::HitTestTitles(POINT point)
{
    // The visibility of each first title decides whether its pair is tested. The second title is
    // tested only while the second section is shown.
    const BOOL second = IsSecondSectionShown();
    if (m_first.depthTitle->IsVisible()) {
        if (CTavixDocItem* hit = m_first.depthTitle->HitTestItem(point))
            return hit;
        if (second)
            if (CTavixDocItem* hit = m_second.depthTitle->HitTestItem(point))
                return hit;
    }
    if (m_first.sectionTitle->IsVisible()) {
        if (CTavixDocItem* hit = m_first.sectionTitle->HitTestItem(point))
            return hit;
        if (second)
            if (CTavixDocItem* hit = m_second.sectionTitle->HitTestItem(point))
                return hit;
    }
    return nullptr;
}

CTavixDocItem* CApparentGraph::HitTestSections(POINT point)
{
    auto inside = [&](const RECT& r) {
        // Half-open rectangle: the right and bottom edges are outside.
        return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    };
    if (inside(m_first.sectionRect) || (IsSecondSectionShown() && inside(m_second.sectionRect)))
        return this;
    return nullptr;
}

CTavixDocItem* CApparentGraph::HitTestItem(POINT point)
{
    // Sub-items are tested before titles and bands, so a sub-item over a band wins the hit.
    for (CTavixDocItem* item : {static_cast<CTavixDocItem*>(m_monitor.get()),
                                static_cast<CTavixDocItem*>(m_legend.get()),
                                static_cast<CTavixDocItem*>(m_filterBox.get())}) {
        if (item->IsVisible())
            if (CTavixDocItem* hit = item->HitTestItem(point))
                return hit;
    }
    if (CTavixDocItem* hit = HitTestTitles(point))
        return hit;
    // A hit on either band returns the diagram itself.
    return HitTestSections(point);
}

// --- Properties

CString CApparentGraph::DescribeDepthRange()
{
    RefreshDepthFormat();
    double min = 0.0, max = 0.0;
    // The result is not checked; without a depth column the range reads as 0 to 0.
    DepthRange(&min, &max);
    const char* format = GetDecimalsFormat(m_depthDecimals);
    CString text;
    text.Format("%s ～ %s %s", FormatText(format, min).c_str(), FormatText(format, max).c_str(),
                GetUnitName(m_depthUnit));
    return text;
}

void CApparentGraph::LoadSheet(CApparentPropSheet& sheet) const
{
    CApparentGraphPage& graph = sheet.m_graphPage;
    graph.m_direction = m_direction == kDirectionHorizontal ? CApparentGraphPage::kHorizontal : CApparentGraphPage::kVertical;
    graph.m_azimuth = int(m_azimuth);
    // Notation 1 shows the inclination shifted by +90, so -30 appears as 60. ApplySheet undoes the
    // shift.
    graph.m_inclination = int(m_inclination) + (m_notation == 1 ? 90 : 0);
    // Spacing is shown as a whole number in units of 100, so the integer division drops any
    // remainder. Width is shown as a fraction, so 2550 appears as 25.5.
    graph.m_spacing = m_sectionSpacing / 100;
    graph.m_width = m_sectionWidth / 100.0;
    graph.m_second = m_secondSection;
    graph.m_kind = m_sectionKind;
    graph.m_notation = m_notation;

    CApparentDispPage& disp = sheet.m_dispPage;
    disp.m_showDepthTitle = m_first.depthTitle->IsVisible();
    disp.m_showMonitor = m_monitor->IsVisible();
    disp.m_showFilter = m_filterBox->IsVisible();
    disp.m_showLegend = m_legend->IsVisible();
    disp.m_showSectionTitle = m_first.sectionTitle->IsVisible();
    disp.m_depthTitleFont = m_first.depthTitle->GetFont();
    disp.m_sectionTitleFont = m_first.sectionTitle->GetFont();
    disp.m_monitorFont = m_monitor->GetFont();
    disp.m_filterFont = m_filterBox->GetFont();
    disp.m_legendFont = m_legend->GetFont();

    CDepthAxisPage& depth = sheet.m_depthPage;
    depth.m_workAxis = m_first.axis;
    depth.m_workScale = m_first.scale;
    depth.m_unit = m_depthUnit;
    // The axis length is limited by the paper's longer side, or by kDefaultPaperSide when there is
    // no document view or the paper size is not positive.
    int limit = kDefaultPaperSide;
    if (const ITavixDocView* view = AsDocView(GetView())) {
        SIZE paper{};
        view->GetPaperSize(&paper);
        if (std::max(paper.cx, paper.cy) > 0)
            limit = std::max(paper.cx, paper.cy);
    }
    depth.m_lengthLimit = limit;
    depth.m_waterShown = m_waterMark.IsVisible();
    depth.m_waterDepth = m_waterLevel;
    // The const_cast is needed because DescribeDepthRange refreshes the depth unit and decimals
    // first.
    depth.m_rangeText = const_cast<CApparentGraph*>(this)->DescribeDepthRange();
}

void CApparentGraph::ApplySheet(const CApparentPropSheet& sheet)
{
    // 1. Depth axis and scale.
    const CDepthAxisPage& depth = sheet.m_depthPage;
    // The range and pitches are applied before ApplyScaleMode, so that a scaled axis length is
    // computed from the new range.
    for (CApparentSection* section : {&m_first, &m_second}) {
        section->scale.SetRatio(depth.m_workScale.GetNumerator(), depth.m_workScale.GetDenominator());
        CAxisSet& axis = section->axis;
        axis.SetRange(depth.m_workAxis.GetMin(), depth.m_workAxis.GetMax());
        axis.SetTickPitch(depth.m_workAxis.GetTickPitch());
        axis.SetSubTickPitch(depth.m_workAxis.GetSubTickPitch());
        axis.SetLabelPitch(depth.m_workAxis.GetLabelPitch());
    }
    ApplyScaleMode(depth.m_workScale.IsScaleMode());
    // 2. Water level.
    if (std::isfinite(depth.m_waterDepth))
        m_waterLevel = depth.m_waterDepth;
    ShowWaterLevel(depth.m_waterShown);

    // 3. What is shown, and the fonts.
    const CApparentDispPage& disp = sheet.m_dispPage;
    m_monitor->GetFont() = disp.m_monitorFont;
    m_monitor->SetVisible(disp.m_showMonitor);
    m_legend->GetFont() = disp.m_legendFont;
    m_legend->SetVisible(disp.m_showLegend);
    m_filterBox->GetFont() = disp.m_filterFont;
    m_filterBox->SetVisible(disp.m_showFilter);
    // An empty filter text is not measured, so the box keeps its size.
    if (!m_filterBox->GetText().IsEmpty())
        SizeToText(*m_filterBox);
    for (CApparentSection* section : {&m_first, &m_second}) {
        section->depthTitle->GetFont() = disp.m_depthTitleFont;
        section->depthTitle->SetVisible(disp.m_showDepthTitle);
        section->axis.SetVisible(disp.m_showDepthTitle);
        section->sectionTitle->GetFont() = disp.m_sectionTitleFont;
        section->sectionTitle->SetVisible(disp.m_showSectionTitle);
        SizeToText(*section->depthTitle);
        SizeToText(*section->sectionTitle);
    }

    // 4. Band width and spacing (the page checked them).
    const CApparentGraphPage& graph = sheet.m_graphPage;
    const int width = RoundToScale(graph.m_width, 100);
    const int spacing = ClampToInt((long long)graph.m_spacing * 100);
    // Computed before the range checks below.
    const BOOL resized = (width > 0 && width != m_sectionWidth) || (spacing >= 0 && spacing != m_sectionSpacing);
    if (width > 0 && width <= kMaxExtent)
        m_sectionWidth = width;
    if (spacing >= 0 && spacing <= kMaxExtent)
        m_sectionSpacing = spacing;

    // 5. Sections.
    const int kind = graph.m_kind == kKindMirror ? kKindMirror : kKindOrthogonal;
    const BOOL kindChanged = kind != m_sectionKind;
    m_notation = graph.m_notation == 1 ? 1 : 0;
    // An azimuth of 360 or more, or a negative one, keeps the previous value.
    if (graph.m_azimuth >= 0 && graph.m_azimuth < 360)
        m_azimuth = graph.m_azimuth;
    // With notation 1 the page value is shifted back by -90, so 60 becomes -30.
    const double inclination = m_notation == 0 ? graph.m_inclination : graph.m_inclination - 90.0;
    if (inclination >= -90 && inclination <= 90)
        m_inclination = inclination;
    m_secondSection = graph.m_second ? TRUE : FALSE;
    m_sectionKind = kind;

    // 6, 7. Layout and the first section's name.
    LayOutSections(kind, kindChanged);
    if (kind == kKindOrthogonal) {
        // An orthogonal first section is named ＡＢ only at an inclination of exactly -90, where
        // HasCdSection can hold; otherwise it is named ＵＤ.
        m_first.sectionTitle->SetText(m_inclination == -90.0 ? "ＡＢ断面" : "ＵＤ断面");
        SizeToText(*m_first.sectionTitle);
        PlaceTitles();
    }
    // 8, 9. Size and direction.
    if (resized)
        FitToSections();
    const int direction = graph.m_direction == CApparentGraphPage::kVertical ? kDirectionVertical : kDirectionHorizontal;
    SetDirection(direction);
    // 10, 11. Legend and settings box.
    m_legend->ShowWaterLevel(depth.m_waterShown);
    m_legend->Relayout();
    UpdateMonitor();
    m_monitor->Relayout();
    SubItemsFollow();
}

BOOL CApparentGraph::OnProperties(CWnd* parent)
{
    // Properties need bound data; an unbound diagram only shows a message.
    if (!m_bound) {
        GetUiServices().MessageBox("ﾌﾟﾛﾊﾟﾃｨは開けません。", "ﾌﾟﾛﾊﾟﾃｨ", MB_OK);
        return FALSE;
    }
    std::unique_ptr<CApparentPropSheet> sheet(
        new (std::nothrow) CApparentPropSheet("見掛け傾斜図 ﾌﾟﾛﾊﾟﾃｨ", parent ? parent->GetDialogOwner() : nullptr));
    // If allocation fails, nothing is opened.
    if (!sheet)
        return FALSE;
    LoadSheet(*sheet);
    // Cancelling leaves the diagram untouched, because the sheet holds copies until ApplySheet.
    if (sheet->DoModal(m_dataSource) != IDOK)
        return FALSE;
    ApplySheet(*sheet);
    return TRUE;
}

// --- Record

void CApparentGraph::OnLoaded()
{
    // Only the label format, section rectangles and sub-item cells are rebuilt; the loaded axes,
    // title offsets and title rectangles are kept.
    for (CApparentSection* section : {&m_first, &m_second})
        section->axis.SetLabelFormat(GetDecimalsFormat(m_depthDecimals));
    CalcSectionRects();
    // A loaded diagram counts as scaled, so RebindData keeps its axes.
    m_scaled = TRUE;
    m_legend->InitCells();
    m_legend->ShowWaterLevel(m_waterMark.IsVisible());
    m_legend->Relayout();
    UpdateMonitor();
    m_monitor->InitCells();
    m_monitor->Relayout();
}

void CApparentGraph::Serialize(CArchive& ar)
{
    // The base item comes first in both directions. The storing order below must match the loading
    // order field for field.
    CTavixDocItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int32_t(kVersion);
        ar << int32_t(m_reserved1 ? 1 : 0) << int32_t(m_reserved2 ? 1 : 0);
        ar << int32_t(m_direction) << int32_t(m_sectionWidth) << int32_t(m_frameMargin) << int32_t(m_axisGap)
           << int32_t(m_sectionSpacing);
        ar << m_azimuth << m_inclination;
        ar << int32_t(m_secondSection ? 1 : 0);
        ar << m_waterLevel;
        ar << int32_t(m_depthUnit) << int32_t(m_depthDecimals);
        for (const CApparentSection* section : {&m_first, &m_second})
            for (int offset : section->offsets)
                ar << int32_t(offset);
        ar << int32_t(m_sectionKind) << int32_t(m_notation);
        for (CApparentSection* section : {&m_first, &m_second}) {
            section->axis.Serialize(ar);
            section->scale.Serialize(ar);
            section->depthTitle->Serialize(ar);
            section->sectionTitle->Serialize(ar);
        }
        m_framePen.Serialize(ar);
        m_tracePen.Serialize(ar);
        m_holeAxisPen.Serialize(ar);
        m_waterMark.Serialize(ar);
        m_filterBox->Serialize(ar);
        m_legend->Serialize(ar);
        m_monitor->Serialize(ar);
        return;
    }

    // Files older than 100 carry no version and are read as version 10. Before 110 there is no
    // kind or notation, so both stay 0.
    int32_t version = 10;
    if (GetFileVersion() >= 100)
        ar >> version;
    int32_t reserved1 = 0, reserved2 = 0, direction = 0, width = 0, margin = 0, gap = 0, spacing = 0;
    double azimuth = 0.0, inclination = 0.0, waterLevel = 0.0;
    int32_t second = 0, unit = 0, decimals = 0, kind = 0, notation = 0;
    int32_t offsets[2][CApparentSection::kOffsetCount]{};
    ar >> reserved1 >> reserved2 >> direction >> width >> margin >> gap >> spacing;
    ar >> azimuth >> inclination;
    ar >> second;
    ar >> waterLevel;
    ar >> unit >> decimals;
    for (auto& slots : offsets)
        for (int32_t& offset : slots)
            ar >> offset;
    if (version >= 110)
        ar >> kind >> notation;
    // Every scalar is checked before anything is taken, so a bad file throws with the diagram
    // unchanged.
    const bool bad = (direction != kDirectionVertical && direction != kDirectionHorizontal) ||
                     !InRange(width, 1, kMaxExtent) || !InRange(margin, 0, kMaxExtent) ||
                     !InRange(gap, 0, kMaxExtent) || !InRange(spacing, 0, kMaxExtent) ||
                     !(azimuth >= 0.0 && azimuth <= 360.0) || !(inclination >= -90.0 && inclination <= 90.0) ||
                     !std::isfinite(waterLevel) || !InRange(unit, 0, 6) || !InRange(decimals, 0, 8) ||
                     !InRange(kind, 0, 1) || !InRange(notation, 0, 1);
    if (bad)
        AfxThrowArchiveException(CArchiveException::genericException);

    // Reads into temporary sections, pens, mark and sub-items, so an exception during reading
    // leaves the diagram's own objects as they were.
    CApparentSection sections[2];
    for (CApparentSection& section : sections) {
        section.axis.Serialize(ar);
        section.scale.Serialize(ar);
        section.depthTitle->SetFileVersion(GetFileVersion());
        section.depthTitle->Serialize(ar);
        section.sectionTitle->SetFileVersion(GetFileVersion());
        section.sectionTitle->Serialize(ar);
    }
    // The pen and mark copies start from the current values before their own data is read.
    CPenAttr framePen(m_framePen), tracePen(m_tracePen), holeAxisPen(m_holeAxisPen);
    CWaterLevelMark waterMark(m_waterMark);
    framePen.Serialize(ar);
    tracePen.Serialize(ar);
    holeAxisPen.Serialize(ar);
    waterMark.Serialize(ar);
    auto filterBox = std::make_unique<CDocItemText>();
    auto legend = std::make_unique<CApparentLegend>();
    auto monitor = std::make_unique<CApprDipMonitor>();
    for (CTavixDocItem* item : {static_cast<CTavixDocItem*>(filterBox.get()), static_cast<CTavixDocItem*>(legend.get()),
                                static_cast<CTavixDocItem*>(monitor.get())}) {
        item->SetFileVersion(GetFileVersion());
        item->Serialize(ar);
    }

    // Everything read: the diagram takes it.
    m_reserved1 = reserved1 ? TRUE : FALSE;
    m_reserved2 = reserved2 ? TRUE : FALSE;
    m_direction = direction;
    m_sectionWidth = width;
    m_frameMargin = margin;
    m_axisGap = gap;
    m_sectionSpacing = spacing;
    m_azimuth = azimuth;
    m_inclination = inclination;
    m_secondSection = second ? TRUE : FALSE;
    m_waterLevel = waterLevel;
    m_depthUnit = unit;
    m_depthDecimals = decimals;
    m_sectionKind = kind;
    m_notation = notation;
    for (int i = 0; i < 2; ++i) {
        CApparentSection& section = i == 0 ? m_first : m_second;
        std::copy(std::begin(offsets[i]), std::end(offsets[i]), section.offsets);
        section.axis = sections[i].axis;
        section.scale = sections[i].scale;
        // Ownership of the loaded titles moves into the diagram, and the old titles are released.
        section.depthTitle = std::move(sections[i].depthTitle);
        section.sectionTitle = std::move(sections[i].sectionTitle);
    }
    m_framePen = framePen;
    m_tracePen = tracePen;
    m_holeAxisPen = holeAxisPen;
    m_waterMark = waterMark;
    m_filterBox = std::move(filterBox);
    m_legend = std::move(legend);
    m_monitor = std::move(monitor);
    // The loaded sub-items are reattached to this item and its view. Their unique ids are left as
    // read.
    for (CApparentSection* section : {&m_first, &m_second}) {
        for (CDocItemText* title : {section->depthTitle.get(), section->sectionTitle.get()}) {
            title->SetParentItem(this);
            title->SetView(GetView());
            title->EnableProperties(FALSE);
        }
    }
    for (CTavixDocItem* item : {static_cast<CTavixDocItem*>(m_filterBox.get()), static_cast<CTavixDocItem*>(m_legend.get()),
                                static_cast<CTavixDocItem*>(m_monitor.get())}) {
        item->SetParentItem(this);
        item->SetView(GetView());
    }
    m_filterBox->EnableProperties(FALSE);
    SetCanActivate(FALSE);
    // Binds to the link's current data before OnLoaded rebuilds the label format and the
    // sub-items.
    BindData();
    OnLoaded();
}
