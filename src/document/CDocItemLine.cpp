/*
 * A polyline document item whose vertices are stored relative to the item's position and drawn
 * with a pen, either on a device context or as lines to a CAD writer. While active, the item's
 * rectangle grows by an edit margin on every side and the vertices shift by the same amount, so
 * the line stays where it is on the page. A click selects the segment under it and puts two grips
 * on its end vertices. Dropping a dragged grip moves that vertex, and the rectangle is rebuilt
 * around the new vertices. Size and rectangle changes scale the vertices to the new size.
 */
#include "document/CDocItemLine.h"

#include "platform/IntClamp.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/CLineDlg.h"
#include "document/ITavixDocView.h"
#include "common/PlaneGeometry.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CWnd.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Damaged records may hold an origin and vertices whose sums are no page coordinates:
// these stop at the ends.
POINT Add(POINT a, POINT b)
{
    return POINT{ClampToInt((long long)a.x + b.x), ClampToInt((long long)a.y + b.y)};
}

POINT Sub(POINT a, POINT b)
{
    return POINT{ClampToInt((long long)a.x - b.x), ClampToInt((long long)a.y - b.y)};
}

bool Same(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Inflate(const RECT& r, SIZE by)
{
    return RECT{ClampToInt((long long)r.left - by.cx), ClampToInt((long long)r.top - by.cy),
                ClampToInt((long long)r.right + by.cx), ClampToInt((long long)r.bottom + by.cy)};
}

// x * to / from, truncated toward zero, without overflowing on the way.
LONG Scale(LONG x, LONG to, LONG from)
{
    // Example: x 7, to 3, from 2 gives 21 / 2 = 10; x -7 gives -10.
    return ClampToInt(int64_t(x) * to / from);
}

} // namespace

CDocItemLine::CDocItemLine()
{
    // Solid pen of width 1 in colour 0; the fill is white with a cross hatch but starts hidden.
    SetCategory(kCategoryDrawing);
    SetTypeCode(kTypeLine);
    SetCanActivate(TRUE);
    m_pen.Set(PS_SOLID, 1, 0);
    m_fill.Set(BS_SOLID, 0xFFFFFF, HS_CROSS);
    m_fill.SetVisible(FALSE);
}

// --- Serialisation

void CDocItemLine::Serialize(CArchive& ar)
{
    CTavixDocItem::Serialize(ar);
    if (ar.IsStoring()) {
        // Stores version 100, then pen, fill and vertices; loading reads the version only from
        // files of version 100 or later and does not use it.
        ar << int32_t(100);
        m_pen.Serialize(ar);
        m_fill.Serialize(ar);
        m_points.Serialize(ar);
        return;
    }
    if (GetFileVersion() >= 100) {
        int32_t version = 0;
        ar >> version;
    }
    // Reads into locals first, so a read that throws leaves the line's pen, fill and vertices as
    // they were.
    CPenAttr pen;
    CFillAttr fill;
    CPointArray points;
    pen.Serialize(ar);
    fill.Serialize(ar);
    points.Serialize(ar);
    m_points = points;
    // A copy that came out shorter than the loaded array is treated as a damaged record.
    if (m_points.GetCount() != points.GetCount())
        throw CArchiveException(CArchiveException::badIndex);
    m_pen = pen;
    m_fill = fill;
    // Old grip indexes could point past the new vertex list, so the selection is reset.
    m_segmentSelected = FALSE;
    m_firstGrip = m_secondGrip = 0;
}

// --- Geometry

RECT CDocItemLine::GetBoundingRect(const CPointArray* points)
{
    // Null or empty input gives an all-zero rectangle. Example: (5,3) and (1,8) give {1,3,5,8}.
    RECT r{};
    if (!points || points->GetCount() == 0)
        return r;
    const POINT* p = points->GetData();
    r = RECT{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < points->GetCount(); ++i) {
        r.left = std::min(r.left, p[i].x);
        r.top = std::min(r.top, p[i].y);
        r.right = std::max(r.right, p[i].x);
        r.bottom = std::max(r.bottom, p[i].y);
    }
    return r;
}

void CDocItemLine::SetPoints(const CPointArray* points, BOOL move)
{
    // A line needs at least two vertices; fewer is ignored.
    if (!points || points->GetCount() <= 1)
        return;
    CPointArray copy;
    copy = *points;   // the caller may hand us our own vertices
    const int n = copy.GetCount();
    // A copy of a different length means it failed, and the line is left unchanged.
    if (n != points->GetCount())
        return;
    CPointArray relative;
    if (!relative.SetCapacity(n))
        return;
    const RECT b = GetBoundingRect(&copy);
    POINT origin = GetPosition();
    // With move, the position becomes the bounding top-left, so the smallest relative coordinates
    // are 0. Example: (10,20) and (30,50) give position (10,20), vertices (0,0) and (20,30), and
    // size (20,30).
    if (move) {
        origin = POINT{b.left, b.top};
        SetPosition(origin);
    }
    for (int i = 0; i < n; ++i)
        relative.Add(Sub(copy.GetData()[i], origin));
    // The base SetSize is called so that the override does not scale the vertices that were just
    // set.
    CTavixDocItem::SetSize(SIZE{ClampToInt((long long)b.right - b.left), ClampToInt((long long)b.bottom - b.top)});
    m_points = relative;
    m_segmentSelected = FALSE;
    m_firstGrip = m_secondGrip = 0;
}

void CDocItemLine::ScalePoints(SIZE newSize)
{
    // A zero old extent counts as 1 to avoid dividing by zero. Example: old width 100, new 250,
    // vertex x 40 becomes 100.
    SIZE old = GetSize();
    if (old.cx == 0)
        old.cx = 1;
    if (old.cy == 0)
        old.cy = 1;
    POINT* p = m_points.GetData();
    for (int i = 0; i < m_points.GetCount(); ++i) {
        // An axis whose size is unchanged is left alone, so it picks up no rounding.
        if (newSize.cx != old.cx)
            p[i].x = Scale(p[i].x, newSize.cx, old.cx);
        if (newSize.cy != old.cy)
            p[i].y = Scale(p[i].y, newSize.cy, old.cy);
    }
}

void CDocItemLine::OffsetPoints(int dx, int dy)
{
    POINT* p = m_points.GetData();
    for (int i = 0; i < m_points.GetCount(); ++i) {
        p[i].x += dx;
        p[i].y += dy;
    }
}

SIZE CDocItemLine::SetSize(SIZE size)
{
    // ScalePoints reads the current size as the old size, so it must run before the base call
    // changes it.
    ScalePoints(size);
    return CTavixDocItem::SetSize(size);
}

RECT CDocItemLine::SetRect(const RECT& rect)
{
    // Uses absolute differences, so a rectangle with swapped edges still scales by a positive
    // size.
    ScalePoints(SIZE{ClampToInt(std::llabs((long long)rect.right - rect.left)),
                     ClampToInt(std::llabs((long long)rect.bottom - rect.top))});
    return CTavixDocItem::SetRect(rect);
}

// --- The view

ITavixDocView* CDocItemLine::DocView() const
{
    return AsDocView(GetView());
}

const CDrawContext& CDocItemLine::ScreenContext() const
{
    // Without a view, hit tests and grips use a default-constructed context.
    static const CDrawContext plain;
    if (ITavixDocView* view = DocView())
        return view->GetScreenContext();
    return plain;
}

void CDocItemLine::InvalidateView()
{
    if (ITavixDocView* view = DocView())
        view->InvalidateView();
}

void CDocItemLine::AttachGrips(const CDrawContext& context)
{
    if (ITavixDocView* view = DocView()) {
        m_grip1.Attach(view);
        m_grip2.Attach(view);
    } else {
        m_grip1.Attach(context, {});
        m_grip2.Attach(context, {});
    }
}

void CDocItemLine::PlaceGrips(const CDrawContext& context)
{
    const POINT origin = GetPosition();
    const int n = m_points.GetCount();
    // A grip that is being dragged is not moved back onto its vertex, so it keeps following the
    // mouse; indexes outside the vertex list are skipped.
    if (!m_grip1.IsDragging() && m_firstGrip >= 0 && m_firstGrip < n)
        m_grip1.SetPoint(context.PageToDevice(Add(origin, *m_points.GetAt(m_firstGrip))));
    if (!m_grip2.IsDragging() && m_secondGrip >= 0 && m_secondGrip < n)
        m_grip2.SetPoint(context.PageToDevice(Add(origin, *m_points.GetAt(m_secondGrip))));
}

// --- Hit tests

BOOL CDocItemLine::HitTestSegments(POINT point) const
{
    const int n = m_points.GetCount();
    if (n < 2)
        return FALSE;
    const CDrawContext& ctx = ScreenContext();
    // Both the point and the vertices go to device units, so kHitTolerance is measured on the
    // screen; segments of zero length there are skipped.
    const POINT q = ctx.PageToDevice(Sub(point, GetPosition()));
    const POINT* v = m_points.GetData();
    for (int i = 1; i < n; ++i) {
        const POINT a = ctx.PageToDevice(v[i - 1]);
        const POINT b = ctx.PageToDevice(v[i]);
        if (Same(a, b))
            continue;
        if (PointNearSegment(&a, &b, &q, kHitTolerance))
            return TRUE;
    }
    return FALSE;
}

BOOL CDocItemLine::HitTest(POINT point) const
{
    // While active, the base item's hit test is used instead of the segments.
    if (IsActive())
        return CTavixDocItem::HitTest(point);
    return HitTestSegments(point);
}

CTavixDocItem* CDocItemLine::HitTestItem(POINT point)
{
    return HitTestSegments(point) ? this : nullptr;
}

// The first segment near the point wins. Returns TRUE only when the selection or its vertex pair
// changed, so the caller repaints only then. A miss deselects and sets both indexes to 0.
BOOL CDocItemLine::SelectSegmentAt(POINT point, const CDrawContext* context)
{
    const CDrawContext& ctx = context ? *context : ScreenContext();
    BOOL hit = FALSE;
    int i1 = 0, i2 = 0;
    const int n = m_points.GetCount();
    if (n >= 2) {
        const POINT q = ctx.PageToDevice(Sub(point, GetPosition()));
        const POINT* v = m_points.GetData();
        for (int i = 1; i < n; ++i) {
            const POINT a = ctx.PageToDevice(v[i - 1]);
            const POINT b = ctx.PageToDevice(v[i]);
            if (Same(a, b) || !PointNearSegment(&a, &b, &q, kHitTolerance))
                continue;
            AttachGrips(ctx);
            i1 = i - 1;
            i2 = i;
            hit = TRUE;
            break;
        }
    }
    if (hit == m_segmentSelected && i1 == m_firstGrip && i2 == m_secondGrip)
        return FALSE;
    m_segmentSelected = hit;
    m_firstGrip = i1;
    m_secondGrip = i2;
    return TRUE;
}

void CDocItemLine::MoveVertex(POINT device, const CDrawContext* context, int index)
{
    if (index < 0 || index >= m_points.GetCount())
        return;
    const CDrawContext& ctx = context ? *context : ScreenContext();
    // The drop point becomes page coordinates relative to the current rectangle's top-left.
    const POINT g = ctx.DeviceToPage(device);
    const RECT r = GetRect();
    const POINT corner{r.left, r.top};
    m_points.SetAt(index, Sub(g, corner));

    // The vertices' own bounds are compared with the rectangle less the edit margin. If they
    // match, the move stayed inside and only a repaint is needed.
    const RECT inner = Inflate(r, SIZE{-m_editMargin.cx, -m_editMargin.cy});
    CPointArray absolute;
    absolute = m_points;
    if (absolute.GetCount() != m_points.GetCount())
        return;
    for (int i = 0; i < absolute.GetCount(); ++i)
        absolute.SetAt(i, Add(*absolute.GetAt(i), corner));
    RECT b = GetBoundingRect(&absolute);
    if (SameRect(b, inner)) {
        InvalidateView();
        return;
    }
    // Otherwise the vertices are re-based on their new bounds plus the margin. Example: margin 10,
    // rectangle (0,0,120,120), vertices (10,10) and (110,110); dropping the second at (150,60)
    // gives vertices (10,10) and (150,60) and rectangle (0,0,160,70).
    for (int i = 0; i < m_points.GetCount(); ++i) {
        POINT p = Sub(*absolute.GetAt(i), POINT{b.left, b.top});
        m_points.SetAt(i, POINT{p.x + m_editMargin.cx, p.y + m_editMargin.cy});
    }
    b = Inflate(b, m_editMargin);
    CTavixDocItem::SetRect(b);
    if (ITavixDocView* view = DocView())
        view->RefreshSelection();
}

// --- Activation

BOOL CDocItemLine::Activate(BOOL activate)
{
    // Fewer than two vertices refuses activation either way.
    if (m_points.GetCount() < 2)
        return FALSE;
    if (!activate) {
        // The margin comes off while the line still knows it is active.
        Deactivate();
        return TRUE;
    }
    // A second activation returns at once, so the margin is never added twice.
    if (IsActive())
        return TRUE;
    const BOOL result = CTavixDocItem::Activate(TRUE);
    if (!result)
        return result;
    // The margin is a fixed pixel count turned into page units at the screen zoom; the vertices
    // shift by it so they keep their page place while the rectangle grows.
    m_editMargin = ScreenContext().DeviceToPageSize(SIZE{kEditMarginPixels, kEditMarginPixels});
    OffsetPoints(m_editMargin.cx, m_editMargin.cy);
    CTavixDocItem::SetRect(Inflate(GetRect(), m_editMargin));
    return result;
}

void CDocItemLine::Deactivate()
{
    // A running drag is cancelled and the margin taken off before the base call clears the active
    // state that this test relies on.
    if (IsActive()) {
        if (CLineTracker* grip = DraggedGrip())
            grip->CancelDrag();
        m_dragGrip = 0;
        m_segmentSelected = FALSE;
        OffsetPoints(-m_editMargin.cx, -m_editMargin.cy);
        CTavixDocItem::SetRect(Inflate(GetRect(), SIZE{-m_editMargin.cx, -m_editMargin.cy}));
    }
    CTavixDocItem::Deactivate();
}

// --- Mouse and keys

CLineTracker* CDocItemLine::DraggedGrip()
{
    // A grip counts only when it is the recorded one and its tracker still reports a drag.
    if (m_dragGrip == 1 && m_grip1.IsDragging())
        return &m_grip1;
    if (m_dragGrip == 2 && m_grip2.IsDragging())
        return &m_grip2;
    return nullptr;
}

BOOL CDocItemLine::IsDragging() const
{
    return (m_dragGrip == 1 && m_grip1.IsDragging()) || (m_dragGrip == 2 && m_grip2.IsDragging());
}

BOOL CDocItemLine::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    // Cursor shapes come only from the grips of a selected segment, placed first so the test uses
    // their current positions.
    if (!m_segmentSelected)
        return FALSE;
    PlaceGrips(ScreenContext());
    return m_grip1.SetCursor(m_lastCursor, hitTest) || m_grip2.SetCursor(m_lastCursor, hitTest);
}

void CDocItemLine::OnLButtonDown(UINT, POINT point)
{
    // The screen context is copied so it stays fixed for the whole handler.
    const CDrawContext ctx = ScreenContext();
    const POINT d = ctx.PageToDevice(point);
    m_lastCursor = d;
    if (m_segmentSelected && !IsDragging()) {
        PlaceGrips(ctx);
        // A click on a grip starts its drag and keeps the page click, so an aborted drag can
        // select the segment again.
        if (m_grip1.BeginGripDrag(d)) {
            m_dragGrip = 1;
            m_dragClick = point;
            return;
        }
        if (m_grip2.BeginGripDrag(d)) {
            m_dragGrip = 2;
            m_dragClick = point;
            return;
        }
    }
    if (SelectSegmentAt(point, &ctx))
        InvalidateView();
}

void CDocItemLine::OnMouseMove(UINT, POINT point)
{
    const POINT d = ScreenContext().PageToDevice(point);
    m_lastCursor = d;
    if (CLineTracker* grip = DraggedGrip())
        if (grip->OnMouseMove(d))
            InvalidateView();
}

void CDocItemLine::OnLButtonUp(UINT, POINT point)
{
    CLineTracker* grip = DraggedGrip();
    if (!grip)
        return;
    const CDrawContext ctx = ScreenContext();
    const POINT d = ctx.PageToDevice(point);
    m_lastCursor = d;
    // The vertex index is taken before m_dragGrip is cleared. A completed drop moves the vertex to
    // the grip's point; otherwise the selection is made again at the original click.
    const int index = m_dragGrip == 1 ? m_firstGrip : m_secondGrip;
    m_dragGrip = 0;
    if (grip->OnLButtonUp(d))
        MoveVertex(grip->GetPoint(), &ctx, index);
    else
        EndDragWithoutMove();
}

void CDocItemLine::OnRButtonDown(UINT flags, POINT point)
{
    // The right button cancels a running drag instead of reaching the base item.
    if (CLineTracker* grip = DraggedGrip()) {
        grip->OnRButtonDown();
        m_dragGrip = 0;
        EndDragWithoutMove();
        return;
    }
    CTavixDocItem::OnRButtonDown(flags, point);
}

BOOL CDocItemLine::OnKeyDown(UINT key)
{
    CLineTracker* grip = DraggedGrip();
    if (!grip)
        return FALSE;
    // While a grip is dragging, every key goes to it and counts as handled; if the key ended the
    // drag, the selection is restored.
    grip->OnKeyDown(key);
    if (!grip->IsDragging()) {
        m_dragGrip = 0;
        EndDragWithoutMove();
    }
    return TRUE;
}

void CDocItemLine::OnCaptureLost()
{
    if (CLineTracker* grip = DraggedGrip()) {
        grip->OnCaptureLost();
        m_dragGrip = 0;
        EndDragWithoutMove();
    }
}

void CDocItemLine::EndDragWithoutMove()
{
    // Uses the screen context, since the drag's context is gone.
    SelectSegmentAt(m_dragClick, nullptr);
    // Also takes the drag feedback away.
    InvalidateView();
}

// --- Drawing

void CDocItemLine::Draw(CDC* dc, CDrawContext& context)
{
    const int n = m_points.GetCount();
    if (n < 2)
        return;
    const POINT origin = GetPosition();
    const POINT* v = m_points.GetData();
    if (context.IsCadExport()) {
        CCadWriter* writer = context.GetCadWriter();
        // Only a line with no parent item opens its own CAD group; a line inside a parent is
        // written into the parent's group.
        const BOOL group = GetParentItem() == nullptr;
        if (group)
            context.BeginCadGroup();
        writer->SetPen(m_pen.GetStyle(), m_pen.GetDrawColor(context.IsColorOutput()));
        for (int i = 1; i < n; ++i) {
            const POINT a = Add(origin, v[i - 1]);
            const POINT b = Add(origin, v[i]);
            context.CheckCadResult(writer->Line(&a, &b));
        }
        writer->ResetPen();
        if (group)
            context.EndCadGroup();
        return;
    }
    if (!dc)
        return;
    CPen pen;
    // Background colour and mode come from the pen and are put back after drawing.
    if (m_pen.CreateZoomPen(&pen, context)) {
        const CPen oldPen = dc->SelectObject(pen);
        const COLORREF oldBk = dc->SetBkColor(m_pen.GetBkColor());
        const int oldMode = dc->SetBkMode(m_pen.GetBkMode());
        dc->MoveTo(context.PageToDevice(Add(origin, v[0])));
        for (int i = 1; i < n; ++i)
            dc->LineTo(context.PageToDevice(Add(origin, v[i])));
        dc->SetBkMode(oldMode);
        dc->SetBkColor(oldBk);
        dc->SelectObject(oldPen);
    }
    // Grips appear only on screen and only for a selected segment.
    if (!m_segmentSelected || dc->IsPrinting())
        return;
    PlaceGrips(context);
    const int indexes[2] = {m_firstGrip, m_secondGrip};
    const CLineTracker* grips[2] = {&m_grip1, &m_grip2};
    for (int g = 0; g < 2; ++g) {
        if (indexes[g] < 0 || indexes[g] >= n)
            continue;
        if (grips[g]->IsDragging()) {
            // The handle stays on its vertex; the outline follows the mouse.
            CGripTracker still = *grips[g];
            still.SetPoint(context.PageToDevice(Add(origin, v[indexes[g]])));
            still.Draw(dc);
            grips[g]->DrawDragFeedback(dc);
        } else {
            grips[g]->Draw(dc);
        }
    }
}

// --- Properties

BOOL CDocItemLine::OnProperties(CWnd* parent)
{
    // With properties not allowed, a message is shown instead of the dialog.
    if (!m_propertiesAllowed) {
        GetUiServices().MessageBox("ﾌﾟﾛﾊﾟﾃｨは開けません。", "ﾌﾟﾛﾊﾟﾃｨ", MB_OK);
        return FALSE;
    }
    CLineDlg dlg(parent ? parent->GetDialogOwner() : nullptr);
    dlg.SetPen(m_pen);
    // The pen is copied back only on OK.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.GetPen(m_pen);
    return TRUE;
}
