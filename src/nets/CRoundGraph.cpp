/*
 * Base of the round graphs. It keeps a circle in page coordinates, with the item's anchor at its
 * centre and its width and height both 2 × radius. Around the circle it draws the background,
 * azimuth lines, reference marker, outline and compass labels, in that order. Two text sub-items,
 * the filter caption and an info box, follow the graph. Every geometry slot ends in SetCircle, so
 * centre, anchor and size stay consistent. Hit testing tries the visible sub-items first and the
 * circle last. Loading reads the whole record into locals and replaces the members only once all
 * of it has been read.
 */
#include "nets/CRoundGraph.h"

#include "document/CCadWriter.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "common/Units.h"
#include "common/Helpers.h"
#include "data/COrientColumn.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>

namespace {

// Larger circles (or centres further out) than 100 m of paper only come from a damaged
// record; the bound keeps every page coordinate computed from them inside an int.
constexpr int kMaxRadius = 10000000;
constexpr int kMaxCoord = 100000000;

} // namespace

// Both text items are created hidden and parented to this graph.
CRoundGraph::CRoundGraph() : m_caption(std::make_unique<CDocItemText>()), m_infoBox(std::make_unique<CDocItemText>())
{
    SetCategory(kCategoryRound);
    SetAnchorMode(kAnchorCenter);
    SetHandleMask(kHandlesCorners);

    m_subLines.SetMode(CAzimuthLines::kModeNone);
    m_subLines.SetTickLength(150);
    m_subLines.SetStep(30);
    m_reference.SetMode(CAzimuthLines::kModeNone);
    m_reference.SetStartAngle(45);
    m_labelFont.SetPointSize(14);

    m_caption->SetParentItem(this);
    m_caption->SetVisible(FALSE);
    m_infoBox->SetParentItem(this);
    m_infoBox->SetVisible(FALSE);
    // Brings anchor, width and height in line with the default centre and radius.
    SetCircle(m_center, m_radius);
}

CRoundGraph::~CRoundGraph() = default;

// --- Circle

void CRoundGraph::SetCircle(POINT center, int radius)
{
    // A rejected radius leaves everything unchanged; the bound keeps 2 * radius inside an int.
    if (radius < 0 || radius > kMaxRadius)
        return;
    m_center = center;
    m_radius = radius;
    m_anchor = center;
    m_width = 2 * radius;
    m_height = 2 * radius;
    // Runs after the anchor and size are set, so it sees the new circle.
    UpdateParentOffset();
}

void CRoundGraph::GetCircle(POINT* center, int* radius) const
{
    if (center)
        *center = m_center;
    if (radius)
        *radius = m_radius;
}

RECT CRoundGraph::GetCircleRect() const
{
    return RECT{m_center.x - m_radius, m_center.y - m_radius, m_center.x + m_radius, m_center.y + m_radius};
}

BOOL CRoundGraph::IsInCircle(POINT point) const
{
    const double dx = double(point.x) - m_center.x;
    const double dy = double(point.y) - m_center.y;
    // The distance is truncated before the compare, so a point 100.9 units out still lies in a
    // circle of radius 100.
    return std::trunc(std::sqrt(dx * dx + dy * dy)) <= m_radius ? TRUE : FALSE;
}

// --- Sub-items

void CRoundGraph::CSubItems::Add(CTavixDocItem* item, BOOL hitTestable)
{
    // Null items, and items past kCapacity, are dropped without notice.
    if (item && m_count < kCapacity) {
        m_items[m_count] = item;
        m_hitTestable[m_count] = hitTestable ? TRUE : FALSE;
        ++m_count;
    }
}

void CRoundGraph::GetSubItems(CSubItems& items)
{
    // Only the info box is listed; each caller below handles the caption on its own.
    items.Add(m_infoBox.get());
}

void CRoundGraph::SubItemsFollow()
{
    CSubItems items;
    GetSubItems(items);
    for (int i = 0; i < items.GetCount(); ++i)
        items.Get(i)->FollowParent();
    if (m_caption)
        m_caption->FollowParent();
}

void CRoundGraph::LinkSubItem(CTavixDocItem& item)
{
    // A fresh id, and the graph as parent both by pointer and by id, so the item moves with the
    // graph.
    item.SetUniqueId(NewUniqueId());
    item.SetParentItem(this);
    item.SetParentId(GetUniqueId());
    item.SetView(GetView());
    item.SetFollowParent(TRUE);
}

void CRoundGraph::InitTextBox(CDocItemText& box)
{
    LinkSubItem(box);
    box.SetAlignment(CDocItemText::kAlignLeft);
    box.GetFont().SetPointSize(10);
    box.SetVisible(FALSE);
    // The box starts hidden, with its property dialog turned off.
    box.EnableProperties(FALSE);
}

void CRoundGraph::SetBoxText(CDocItemText& box, const CString& text)
{
    box.SetText(text.c_str());
    // The box is sized from the text in its own font, so set the font before the text.
    box.SetSize(GetTextSizeInFont(text.c_str(), box.GetFont(), 2, 2));
}

void CRoundGraph::AdoptSubItem(CTavixDocItem& item)
{
    // Unlike LinkSubItem, the item keeps its id and follow setting.
    item.SetParentItem(this);
    item.SetView(GetView());
}

void CRoundGraph::InitInfoBox()
{
    InitTextBox(*m_infoBox);
}

void CRoundGraph::SetInfoText(const CString& text, BOOL place)
{
    SetBoxText(*m_infoBox, text);
    if (place) {
        const RECT r = GetCircleRect();
        m_infoBox->SetVisible(TRUE);
        // Centred under the circle, 1000 page units below its bottom edge.
        m_infoBox->SetPosition(POINT{RectCenter(r).x, r.bottom + 1000});
    }
}

void CRoundGraph::DrawInfoAndLegends(CDC* dc, CDrawContext& context, std::initializer_list<CTavixDocItem*> legends)
{
    // Everything goes into one pushed CAD group, with each legend in a group of its own inside it.
    context.PushCadGroup();
    if (m_infoBox->IsVisible())
        m_infoBox->Draw(dc, context);
    for (CTavixDocItem* legend : legends) {
        // Null and hidden legends are skipped.
        if (!legend || !legend->IsVisible())
            continue;
        context.BeginCadGroup();
        legend->Draw(dc, context);
        context.EndCadGroup();
    }
    context.PopCadGroup();
}

void CRoundGraph::AskResetFilter(const char* caption)
{
    // Only Yes resets the filter; the caption text is then renewed but not moved.
    if (GetUiServices().MessageBox("ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？", caption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_dataSource.ResetFilter();
        UpdateFilterCaption(FALSE);
    }
}

const COrientColumn* CRoundGraph::GetOrientRecords() const
{
    const auto* column = dynamic_cast<const COrientColumn*>(m_dataSource.GetOrientColumn());
    // An empty column is treated as none, so callers need only test for null.
    return (column && column->GetCount() > 0) ? column : nullptr;
}

void CRoundGraph::GetDataCount(int* shown, int* total) const
{
    int s = 0, t = 0;
    // The total counts all records and the shown count only those IsRecordShown passes; without a
    // column both are 0.
    if (const CDataColumn* orient = m_dataSource.GetOrientColumn()) {
        t = orient->GetCount();
        for (int r = 0; r < t; ++r)
            if (m_dataSource.IsRecordShown(r))
                ++s;
    }
    if (shown)
        *shown = s;
    if (total)
        *total = t;
}

// --- Geometry slots

POINT CRoundGraph::SetPosition(POINT point)
{
    const POINT previous = CTavixDocItem::SetPosition(point);
    // The anchor is the centre (kAnchorCenter), so the centre follows the moved anchor.
    m_center = m_anchor;
    SubItemsFollow();
    return previous;
}

SIZE CRoundGraph::SetSize(SIZE size)
{
    // A negative size is ignored whole, so width = height = 2 * radius still holds.
    if (size.cx < 0 || size.cy < 0 || size.cx / 2 > kMaxRadius)
        return GetSize();
    // The circle is rebuilt from half the width, so height follows width, e.g. 3000 × 2000 gives
    // radius 1500 and a 3000 × 3000 item.
    const SIZE previous = CTavixDocItem::SetSize(size);
    SetCircle(m_anchor, m_width / 2);
    SubItemsFollow();
    return previous;
}

RECT CRoundGraph::SetRect(const RECT& rect)
{
    // Normalised so rectangles given with swapped corners work.
    const RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                 std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    // Half sides are taken in 64 bits so right - left cannot overflow.
    const long long halfWidth = ((long long)r.right - r.left) / 2;
    const long long halfHeight = ((long long)r.bottom - r.top) / 2;
    // Too thin a rectangle is ignored whole rather than leaving a size that is no circle.
    if (halfWidth < 1 || halfHeight < 1 || std::min(halfWidth, halfHeight) > kMaxRadius)
        return GetRect();
    // The circle takes half the shorter side, e.g. (0,0)-(4000,2000) gives centre (2000,1000),
    // radius 1000 and a size of 2000 × 2000.
    const RECT previous = CTavixDocItem::SetRect(r);
    FitCircleToRect(r);
    SubItemsFollow();
    return previous;
}

void CRoundGraph::FitCircleToRect(const RECT& rect)
{
    const RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                 std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    const long long halfWidth = ((long long)r.right - r.left) / 2;
    const long long halfHeight = ((long long)r.bottom - r.top) / 2;
    // Rectangles under 2 units on a side leave the circle unchanged.
    if (halfWidth < 1 || halfHeight < 1)
        return;
    const POINT center{LONG(r.left + halfWidth), LONG(r.top + halfHeight)};
    SetCircle(center, int(std::min(halfWidth, halfHeight)));
}

void CRoundGraph::SetView(CWnd* view)
{
    // The listed sub-items and the caption share the graph's view.
    CTavixDocItem::SetView(view);
    CSubItems items;
    GetSubItems(items);
    for (int i = 0; i < items.GetCount(); ++i)
        items.Get(i)->SetView(view);
    if (m_caption)
        m_caption->SetView(view);
}

// --- Hit testing

BOOL CRoundGraph::HitTest(POINT point) const
{
    // Points in the corners of the bounding square outside the circle miss.
    return CTavixDocItem::HitTest(point) && IsInCircle(point);
}

CTavixDocItem* CRoundGraph::HitTestItem(POINT point)
{
    CSubItems items;
    GetSubItems(items);
    for (int i = 0; i < items.GetCount(); ++i) {
        CTavixDocItem* item = items.Get(i);
        // Hidden and non-hit-testable sub-items are skipped; the first hit wins over the caption
        // and the graph.
        if (!item->IsVisible() || !items.IsHitTestable(i))
            continue;
        if (CTavixDocItem* hit = item->HitTestItem(point))
            return hit;
    }
    if (m_caption && m_caption->IsVisible()) {
        if (CTavixDocItem* hit = m_caption->HitTestItem(point))
            return hit;
    }
    CTavixDocItem* hit = CTavixDocItem::HitTestItem(point);
    // The graph itself is hit only inside the circle.
    return (hit && IsInCircle(point)) ? hit : nullptr;
}

// --- Placement and caption

BOOL CRoundGraph::OnPlaced(int reserved)
{
    // The caption is set up only after a successful placement, but its text and place are renewed
    // either way.
    const BOOL placed = CTavixDocItem::OnPlaced(reserved);
    if (placed)
        InitFilterCaption();
    UpdateFilterCaption(TRUE);
    return placed;
}

void CRoundGraph::InitFilterCaption()
{
    if (m_caption)
        InitTextBox(*m_caption);
}

void CRoundGraph::SetFilterCaptionText()
{
    if (!m_caption)
        return;
    CString text;
    // A positive result shows the caption with the text; otherwise it is hidden.
    if (GetDataSource().DescribeFilter(text) > 0) {
        m_caption->SetText(text.c_str());
        m_caption->SetSize(GetTextSizeInFont(text.c_str(), m_caption->GetFont(), 2, 2));
        m_caption->SetVisible(TRUE);
    } else {
        m_caption->SetVisible(FALSE);
    }
}

void CRoundGraph::UpdateFilterCaption(BOOL place)
{
    SetFilterCaptionText();
    if (place && m_caption) {
        const RECT r = GetRect();
        // The caption sits at the item rectangle's left edge, 1000 page units below its bottom.
        m_caption->SetPosition(POINT{r.left, r.bottom + 1000});
    }
}

BOOL CRoundGraph::DoFilterDialog(CWnd* parent)
{
    const BOOL changed = CTavixDocItem::DoFilterDialog(parent);
    // Only on a change are the caption renewed, without moving it, and the data reported; this
    // dialog passes FALSE and the data set dialog TRUE.
    if (changed) {
        UpdateFilterCaption(FALSE);
        OnDataChanged(FALSE);
    }
    return changed;
}

BOOL CRoundGraph::DoDataSetDialog(CWnd* parent)
{
    const BOOL changed = CTavixDocItem::DoDataSetDialog(parent);
    if (changed) {
        UpdateFilterCaption(FALSE);
        OnDataChanged(TRUE);
    }
    return changed;
}

BOOL CRoundGraph::RefreshData()
{
    // When the base refresh fails nothing is reported.
    if (!CTavixDocItem::RefreshData())
        return FALSE;
    OnDataChanged(TRUE);
    return TRUE;
}

// --- Settings pages

void CRoundGraph::SetAxisOptions(BOOL mainAxis, int subAxisType, int subAxisStep, int northLabel)
{
    m_mainLines.SetMode(mainAxis ? CAzimuthLines::kModeRadial : CAzimuthLines::kModeNone);
    // An unknown sub-axis type keeps the current mode, but the step is still set.
    switch (subAxisType) {
    case 0: m_subLines.SetMode(CAzimuthLines::kModeNone); break;
    case 1: m_subLines.SetMode(CAzimuthLines::kModeTicks); break;
    case 2: m_subLines.SetMode(CAzimuthLines::kModeRadial); break;
    default: break;
    }
    m_subLines.SetStep(subAxisStep);
    // A northLabel of 0 makes the labels show "T.N"; any other value shows "N".
    m_northLabelFlag = northLabel == 0 ? TRUE : FALSE;
}

void CRoundGraph::GetAxisOptions(BOOL* mainAxis, int* subAxisType, int* subAxisStep, int* northLabel) const
{
    if (mainAxis)
        *mainAxis = m_mainLines.GetMode() == CAzimuthLines::kModeRadial ? TRUE : FALSE;
    if (subAxisType) {
        // A mode other than these three leaves *subAxisType unwritten.
        switch (m_subLines.GetMode()) {
        case CAzimuthLines::kModeNone: *subAxisType = 0; break;
        case CAzimuthLines::kModeTicks: *subAxisType = 1; break;
        case CAzimuthLines::kModeRadial: *subAxisType = 2; break;
        default: break;
        }
    }
    if (subAxisStep)
        *subAxisStep = m_subLines.GetStep();
    if (northLabel)
        *northLabel = m_northLabelFlag ? 0 : 1;
}

void CRoundGraph::SetReferenceDirection(int azimuth, BOOL shown, double protrusionMm)
{
    m_reference.SetStartAngle(AzimuthToMathAngle(azimuth));
    m_reference.SetMode(shown ? 1 : 0);
    // GetReferenceDirection divides the tick length by 100, so a tick length of 150 reads back as
    // 1.5 mm.
    m_reference.SetTickLength(RoundToScale(protrusionMm, 100));
}

void CRoundGraph::GetReferenceDirection(int* azimuth, BOOL* shown, double* protrusionMm) const
{
    if (azimuth)
        *azimuth = AzimuthToMathAngle(m_reference.GetStartAngle());
    if (shown)
        *shown = m_reference.GetMode() != 0 ? TRUE : FALSE;
    if (protrusionMm)
        *protrusionMm = m_reference.GetTickLength() / 100.0;
}

// --- Drawing

void CRoundGraph::Draw(CDC* dc, CDrawContext& context)
{
    // The background comes first so the lines, outline and labels draw over it.
    DrawBackground(dc, context);
    m_subLines.Draw(dc, context, m_center, m_radius);
    m_mainLines.Draw(dc, context, m_center, m_radius);
    m_reference.Draw(dc, context, m_center, m_radius);
    DrawOutline(dc, context);
    DrawDirectionLabels(dc, context);
    if (m_caption && m_caption->IsVisible()) {
        context.PushCadGroup();
        m_caption->Draw(dc, context);
        context.PopCadGroup();
    }
}

void CRoundGraph::DrawBackground(CDC* dc, CDrawContext& ctx)
{
    // The background is drawn only to a device, never to CAD, and not when it is hidden, has a
    // null style or is white.
    if (!dc || ctx.IsCadExport() || !m_background.IsVisible() || m_background.GetStyle() == BS_NULL)
        return;
    if (CDrawContext::IsWhite(m_background.GetDrawColor(ctx.IsColorOutput())))
        return;
    CBrush brush;
    if (!m_background.CreateBrush(&brush, ctx))
        return;
    const RECT device = ctx.PageToDeviceRect(GetCircleRect());
    const CBrush oldBrush = dc->SelectObject(brush);
    // A null pen so only the fill shows.
    const CPen oldPen = dc->SelectObject(CPen(PS_NULL, 0, 0));
    dc->Ellipse(&device);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CRoundGraph::DrawOutline(CDC* dc, CDrawContext& ctx)
{
    if (!m_outlinePen.IsVisible() || m_outlinePen.GetStyle() == PS_NULL)
        return;
    if (ctx.IsCadExport()) {
        CCadWriter* writer = ctx.GetCadWriter();
        writer->SetPen(m_outlinePen.GetStyle(), m_outlinePen.GetDrawColor(ctx.IsColorOutput()));
        // A failed circle goes to CheckCadResult; the pen is reset either way.
        ctx.CheckCadResult(writer->Circle(&m_center, m_radius));
        writer->ResetPen();
        return;
    }
    if (!dc)
        return;
    CPen pen;
    if (!m_outlinePen.CreatePen(&pen, ctx.IsColorOutput()))
        return;
    const RECT device = ctx.PageToDeviceRect(GetCircleRect());
    const CPen oldPen = dc->SelectObject(pen);
    // A hollow brush so the outline leaves the background visible.
    const CBrush oldBrush = dc->SelectObject(GetStockBrush(HOLLOW_BRUSH));
    dc->Ellipse(&device);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CRoundGraph::DrawDirectionLabels(CDC* dc, CDrawContext& ctx)
{
    if (!m_labelFont.IsVisible())
        return;
    const char* north = m_northLabelFlag ? "T.N" : "N";
    // The labels keep their place whether or not the main axis is shown.
    const int g = m_radius + m_mainLines.GetTickLength();
    const int cx = m_center.x, cy = m_center.y;
    const COLORREF color = m_labelFont.GetDrawColor(ctx.IsColorOutput());

    if (ctx.IsCadExport()) {
        CCadWriter* writer = ctx.GetCadWriter();
        const CString face = m_labelFont.GetFaceName();
        writer->SetFontFace(face.c_str());
        const int points = m_labelFont.GetPointSize();
        // Each CAD label box is one font height tall and 4h wide (north and south) or 2h wide
        // (west and east), set 100 units beyond g.
        const int h = CDrawContext::PointsToPage(points);
        RECT box;
        box.left = cx - 2 * h;
        box.right = cx + 2 * h;
        box.bottom = cy - (g + 100);
        box.top = box.bottom - h;
        ctx.CheckCadResult(writer->TextInRect(north, points, color, &box, 8));
        box.top = cy + g + 100;
        box.bottom = box.top + h;
        ctx.CheckCadResult(writer->TextInRect("S", points, color, &box, 2));
        box.top = cy - h;
        box.bottom = cy + h;
        box.right = cx - (g + 100);
        box.left = box.right - 2 * h;
        ctx.CheckCadResult(writer->TextInRect("W", points, color, &box, 6));
        box.left = cx + g + 100;
        box.right = box.left + 2 * h;
        ctx.CheckCadResult(writer->TextInRect("E", points, color, &box, 4));
        writer->ResetFont();
        return;
    }
    if (!dc)
        return;
    CFont font;
    if (!m_labelFont.CreateZoomFont(dc, &font, ctx))
        return;
    // SaveDC lets font, colours and background mode be restored at once; restore happens only when
    // the save worked.
    const int saved = dc->SaveDC();
    dc->SelectObject(font);
    dc->SetTextColor(color);
    dc->SetBkMode(m_labelFont.GetBkMode());
    dc->SetBkColor(m_labelFont.GetDrawBkColor(ctx.IsColorOutput()));
    struct Label {
        const char* text;
        POINT at;
        int dxNum, dxDen, dyNum, dyDen;   // the move as a fraction of (-w, -h)
    };
    // North is centred above its point and south centred below; west sits left of its point and
    // east right, both centred vertically; e.g. an extent of 200 × 100 moves north by (-100,
    // -100).
    const Label labels[4] = {
        {north, POINT{cx, cy - g}, 1, 2, 1, 1},
        {"S", POINT{cx, cy + g}, 1, 2, 0, 1},
        {"W", POINT{cx - g, cy}, 1, 1, 1, 2},
        {"E", POINT{cx + g, cy}, 0, 1, 1, 2},
    };
    for (const Label& label : labels) {
        const SIZE extent = dc->GetTextExtent(label.text);
        POINT p = ctx.PageToDevice(label.at);
        p.x -= extent.cx * label.dxNum / label.dxDen;
        p.y -= extent.cy * label.dyNum / label.dyDen;
        dc->TextOut(p.x, p.y, label.text);
    }
    if (saved)
        dc->RestoreDC(saved);
}

// --- Serialisation

void CRoundGraph::Serialize(CArchive& ar)
{
    // The base item's part is read or written first.
    CTavixDocItem::Serialize(ar);
    if (ar.IsStoring()) {
        // The fields and attributes are stored in the order the loading branch reads them.
        ar << int32_t(kVersion) << int32_t(m_northLabelFlag ? 1 : 0) << int32_t(m_center.x)
           << int32_t(m_center.y) << int32_t(m_radius);
        m_outlinePen.Serialize(ar);
        m_background.Serialize(ar);
        m_mainLines.Serialize(ar);
        m_subLines.Serialize(ar);
        m_reference.Serialize(ar);
        m_labelFont.Serialize(ar);
        m_caption->Serialize(ar);
        return;
    }

    // Everything is read into copies and taken only when the whole record was read.
    auto caption = std::make_unique<CDocItemText>();
    // The new caption gets the graph's file version before it reads its record.
    caption->SetFileVersion(GetFileVersion());
    // The version int exists only in files of version kVersion or later; its value is not used.
    if (GetFileVersion() >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t flag = 0, cx = 0, cy = 0, radius = 0;
    ar >> flag >> cx >> cy >> radius;
    // Bad circle values throw before any member is touched, so the graph stays as it was.
    if (radius < 0 || radius > kMaxRadius || cx < -kMaxCoord || cx > kMaxCoord || cy < -kMaxCoord ||
        cy > kMaxCoord)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CPenAttr outline;
    CFillAttr background;
    CAzimuthLines mainLines, subLines;
    CRimMarker reference;
    CFontAttr labelFont;
    outline.Serialize(ar);
    background.Serialize(ar);
    mainLines.Serialize(ar);
    subLines.Serialize(ar);
    reference.Serialize(ar);
    labelFont.Serialize(ar);
    caption->Serialize(ar);

    m_northLabelFlag = flag ? TRUE : FALSE;
    m_center = POINT{cx, cy};
    m_radius = radius;
    m_outlinePen = outline;
    m_background = background;
    m_mainLines = mainLines;
    m_subLines = subLines;
    m_reference = reference;
    m_labelFont = labelFont;
    // The loaded caption replaces the old one and is linked to this graph and its view.
    m_caption = std::move(caption);
    m_caption->SetParentItem(this);
    m_caption->SetView(GetView());
}
