/*
 * A selection frame for a page item, kept in two coordinate systems: page units in m_pageRect,
 * m_position and m_size, and device pixels in m_rect, derived through the view mapping.
 * LoadFromItem copies the item's geometry. A drag runs BeginTrack, then TrackTo per mouse move,
 * then EndTrack or CancelTrack. TrackTo shifts the dragged edges in pixels, and AdjustRect turns
 * them into snapped page values by anchor mode and writes the snapped device rectangle back. The
 * page values saved at BeginTrack are what Draw shows during the drag and what CancelTrack
 * restores.
 */
#include "pageview/CItemTracker.h"

#include "document/CDrawContext.h"
#include "pageview/CPageViewMapping.h"
#include "document/CTavixDocItem.h"
#include "platform/CDC.h"
#include "platform/gdi.h"

#include <cstdint>

namespace {

// A drag can invert a device rectangle; each axis is swapped so left ≤ right and top ≤ bottom.
RECT Normalized(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

bool InRect(const RECT& r, POINT p)
{
    // Half-open: a point on the right or bottom edge is outside.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

void CItemTracker::SetView(const CPageViewMapping* mapping)
{
    // A null mapping keeps the previous one.
    if (mapping)
        m_view = mapping;
}

void CItemTracker::LoadFromItem(const CTavixDocItem& item)
{
    m_anchorMode = item.GetAnchorMode();
    m_position = item.GetPosition();
    m_size = item.GetSize();
    m_pageRect = item.GetRect();
    // Only the low eight bits are kept, one per handle 0 to 7.
    m_handleMask = item.GetHandleMask() & 0xFF;
    // The size at load is the aspect-ratio reference for corner resizing about the centre.
    m_initialSize = m_size;
    m_handlesEnabled = TRUE;
    UpdateDeviceRect();
}

BOOL CItemTracker::Show(BOOL show)
{
    const BOOL old = m_shown;
    m_shown = show ? TRUE : FALSE;
    return old;
}

BOOL CItemTracker::EnableHandles(BOOL enable)
{
    const BOOL old = m_handlesEnabled;
    m_handlesEnabled = enable ? TRUE : FALSE;
    return old;
}

void CItemTracker::UpdateDeviceRect()
{
    if (m_view)
        m_rect = m_view->PageToDeviceRect(m_pageRect);
}

// --- Drawing and hit testing

RECT CItemTracker::GetHandleRect(int handle) const
{
    const RECT r = Normalized(m_rect);
    const int s = kHandleSize;
    // Left and top handles lie just outside the frame, right and bottom ones start on its edge,
    // and mid handles are centred on the edge. Example with handle size s, left 100, right 200:
    // xLeft 100 − s, xRight 200, xMid 150 − s/2.
    const int xLeft = r.left - s, xRight = r.right, xMid = (r.left + r.right) / 2 - s / 2;
    const int yTop = r.top - s, yBottom = r.bottom, yMid = (r.top + r.bottom) / 2 - s / 2;
    int x = 0, y = 0;
    // Handles 0 to 3 are the corners clockwise from top-left, 4 to 7 the edge midpoints top,
    // right, bottom, left.
    switch (handle) {
    case 0: x = xLeft; y = yTop; break;
    case 1: x = xRight; y = yTop; break;
    case 2: x = xRight; y = yBottom; break;
    case 3: x = xLeft; y = yBottom; break;
    case 4: x = xMid; y = yTop; break;
    case 5: x = xRight; y = yMid; break;
    case 6: x = xMid; y = yBottom; break;
    case 7: x = xLeft; y = yMid; break;
    default: return RECT{};
    }
    return RECT{x, y, x + s, y + s};
}

int CItemTracker::HitTest(POINT device) const
{
    const DWORD mask = GetHandleMask();
    // Handles are tested before the body, so a handle overlapping the frame wins; a handle masked
    // off is never hit.
    for (int handle = 0; handle < 8; ++handle)
        if ((mask & (1u << handle)) && InRect(GetHandleRect(handle), device))
            return handle;
    RECT body = Normalized(m_rect);
    // With a hatched border, the body's hit area grows by one handle size on each side, so a click
    // on the hatch counts as middle.
    if (m_style & kHatchedBorder) {
        body.left -= kHandleSize;
        body.top -= kHandleSize;
        body.right += kHandleSize;
        body.bottom += kHandleSize;
    }
    return InRect(body, device) ? kHitMiddle : kHitNothing;
}

void CItemTracker::DrawFrame(CDC* dc) const
{
    const RECT r = Normalized(m_rect);
    dc->SaveDC();
    dc->SelectStockObject(NULL_BRUSH);
    // Dotted wins when both line bits are set.
    if (m_style & kDottedLine) {
        CPen pen;
        pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        dc->SelectObject(pen);
        // GDI's Rectangle stops short of the right and bottom coordinates, so + 1 puts the outline
        // on them.
        dc->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    } else if (m_style & kSolidLine) {
        dc->SelectStockObject(BLACK_PEN);
        dc->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    }
    if (m_style & kHatchedBorder) {
        CBrush hatch;
        hatch.CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
        dc->SelectStockObject(NULL_PEN);
        dc->SelectObject(hatch);
        dc->SetBkMode(TRANSPARENT);
        const int s = kHandleSize;
        // The four strips around the rectangle (a null pen's shapes are one pixel larger).
        dc->Rectangle(r.left - s, r.top - s, r.right + s + 1, r.top + 1);
        dc->Rectangle(r.left - s, r.bottom, r.right + s + 1, r.bottom + s + 1);
        dc->Rectangle(r.left - s, r.top, r.left + 1, r.bottom + 1);
        dc->Rectangle(r.right, r.top, r.right + s + 1, r.bottom + 1);
    }
    const DWORD mask = GetHandleMask();
    for (int handle = 0; handle < 8; ++handle) {
        if (!(mask & (1u << handle)))
            continue;
        const RECT h = GetHandleRect(handle);
        dc->FillSolidRect(&h, RGB(0, 0, 0));
    }
    // Undoes the SaveDC above, restoring pen, brush, background mode and selected objects.
    dc->RestoreDC(-1);
}

void CItemTracker::Draw(CDC* dc, const CDrawContext& context)
{
    if (!m_shown || !dc)
        return;
    if (m_tracking) {
        // The frame stays where the item is until the drag ends; the band follows the mouse.
        m_rect = context.PageToDeviceRect(m_savedPageRect);
        DrawFrame(dc);
        if (m_moved) {
            dc->SaveDC();
            // R2_NOT inverts whatever lies under the band, so it shows on any background.
            dc->SetROP2(R2_NOT);
            dc->SelectStockObject(NULL_BRUSH);
            dc->SelectStockObject(BLACK_PEN);
            const RECT band = Normalized(m_trackRect);
            dc->Rectangle(band.left, band.top, band.right + 1, band.bottom + 1);
            dc->RestoreDC(-1);
        }
        return;
    }
    // m_rect is recomputed from page units on each Draw, so it follows the context's current
    // mapping.
    m_rect = context.PageToDeviceRect(m_pageRect);
    DrawFrame(dc);
}

// --- Tracking

BOOL CItemTracker::BeginTrack(POINT device)
{
    // Only one drag at a time, and a mapping is needed because every adjustment converts through
    // it.
    if (m_tracking || !m_view)
        return FALSE;
    const int handle = HitTest(device);
    if (handle == kHitNothing)
        return FALSE;
    m_tracking = TRUE;
    m_moved = FALSE;
    m_trackHandle = handle;
    m_trackStart = device;
    // TrackTo always applies the total offset from this start rectangle, not step by step.
    m_startRect = m_rect;
    m_trackRect = m_rect;
    m_savedPageRect = m_pageRect;
    m_savedPosition = m_position;
    m_savedSize = m_size;
    return TRUE;
}

void CItemTracker::TrackTo(POINT device)
{
    if (!m_tracking)
        return;
    const int dx = device.x - m_trackStart.x;
    const int dy = device.y - m_trackStart.y;
    // Until the mouse actually moves, the press is no drag, and EndTrack then reports no change.
    if (!m_moved && dx == 0 && dy == 0)
        return;
    m_moved = TRUE;
    RECT r = m_startRect;
    switch (m_trackHandle) {
    case kHitMiddle: r.left += dx; r.right += dx; r.top += dy; r.bottom += dy; break;
    case 0: r.left += dx; r.top += dy; break;
    case 1: r.right += dx; r.top += dy; break;
    case 2: r.right += dx; r.bottom += dy; break;
    case 3: r.left += dx; r.bottom += dy; break;
    case 4: r.top += dy; break;
    case 5: r.right += dx; break;
    case 6: r.bottom += dy; break;
    case 7: r.left += dx; break;
    default: break;
    }
    // AdjustRect rewrites r to the snapped device rectangle, so the band shows the snapped result.
    AdjustRect(m_trackHandle, &r);
    m_trackRect = r;
}

BOOL CItemTracker::EndTrack()
{
    if (!m_tracking)
        return FALSE;
    m_tracking = FALSE;
    // A change needs a moved drag whose page rect or anchor position differs from the saved ones.
    // A drag that snaps back to the start gives FALSE and is undone.
    const BOOL changed = m_moved &&
        (!SameRect(m_pageRect, m_savedPageRect) || m_position.x != m_savedPosition.x ||
         m_position.y != m_savedPosition.y);
    if (!changed)
        CancelTrack();
    UpdateDeviceRect();
    return changed;
}

void CItemTracker::CancelTrack()
{
    // Values are restored only if a drag ran or moved; the flags are cleared either way.
    if (m_tracking || m_moved) {
        m_pageRect = m_savedPageRect;
        m_position = m_savedPosition;
        m_size = m_savedSize;
    }
    m_tracking = FALSE;
    m_moved = FALSE;
    UpdateDeviceRect();
}

// --- Adjustment

void CItemTracker::AdjustRect(int handle, RECT* r)
{
    // m_lastHandle is set before the guards; ResizeFromCorner and ResizeAboutCentre read it.
    m_lastHandle = handle;
    if (handle == kHitNothing || !r || !m_view)
        return;
    if (handle == kHitMiddle)
        AdjustMove(r);
    else
        AdjustResize(r);
}

void CItemTracker::AdjustMove(RECT* r)
{
    POINT corner;
    // Anchor modes: 1 top-right, 2 bottom-right, 3 bottom-left, 4 centre, any other top-left. The
    // anchor point of the moved device rectangle, snapped to page units, becomes the position.
    switch (m_anchorMode) {
    case 1: corner = POINT{r->right, r->top}; break;
    case 2: corner = POINT{r->right, r->bottom}; break;
    case 3: corner = POINT{r->left, r->bottom}; break;
    case 4: corner = POINT{(r->left + r->right) / 2, (r->top + r->bottom) / 2}; break;
    default: corner = POINT{r->left, r->top}; break;
    }
    m_position = m_view->DeviceToPageSnapped(corner);
    const int x = m_position.x, y = m_position.y, w = m_size.cx, h = m_size.cy;
    switch (m_anchorMode) {
    case 1: m_pageRect.left = x - w; m_pageRect.top = y; break;
    case 2: m_pageRect.left = x - w; m_pageRect.top = y - h; break;
    case 3: m_pageRect.left = x; m_pageRect.top = y - h; break;
    case 4: m_pageRect.left = x - w / 2; m_pageRect.top = y - h / 2; break;
    default: m_pageRect.left = x; m_pageRect.top = y; break;
    }
    // The page rect is rebuilt from the position and the unchanged size. Example: anchor 2,
    // position (5000, 4000), size 2000 × 1000 gives left 3000, top 3000, right 5000, bottom 4000.
    m_pageRect.right = m_pageRect.left + w;
    m_pageRect.bottom = m_pageRect.top + h;
    ShowStatus();
    *r = m_view->PageToDeviceRect(m_pageRect);
}

void CItemTracker::AdjustResize(RECT* r)
{
    const RECT savedRect = m_pageRect;
    const POINT savedPosition = m_position;
    const SIZE savedSize = m_size;
    // The centre anchor resizes symmetrically about the position. The others resize from the
    // dragged side, then take the anchor corner of the new rectangle as the position.
    if (m_anchorMode == 4) {
        ResizeAboutCentre(*r);
    } else {
        ResizeFromCorner(*r);
        switch (m_anchorMode) {
        case 1: m_position = POINT{m_pageRect.right, m_pageRect.top}; break;
        case 2: m_position = POINT{m_pageRect.right, m_pageRect.bottom}; break;
        case 3: m_position = POINT{m_pageRect.left, m_pageRect.bottom}; break;
        default: m_position = POINT{m_pageRect.left, m_pageRect.top}; break;
        }
    }
    // A negative size undoes this step, so the item keeps its last valid geometry.
    if (m_size.cx < 0 || m_size.cy < 0) {
        m_pageRect = savedRect;
        m_position = savedPosition;
        m_size = savedSize;
    }
    ShowStatus();
    *r = m_view->PageToDeviceRect(m_pageRect);
}

void CItemTracker::ResizeFromCorner(const RECT& r)
{
    // The device size is snapped to page units and the edge opposite the dragged handle stays
    // fixed; e.g. handle 0 keeps right and bottom.
    const SIZE s = m_view->DeviceToPageSizeSnapped(SIZE{r.right - r.left, r.bottom - r.top});
    RECT& p = m_pageRect;
    switch (m_lastHandle) {
    case 0: m_size = s; p.left = p.right - s.cx; p.top = p.bottom - s.cy; break;
    case 1: m_size = s; p.right = p.left + s.cx; p.top = p.bottom - s.cy; break;
    case 2: m_size = s; p.right = p.left + s.cx; p.bottom = p.top + s.cy; break;
    case 3: m_size = s; p.left = p.right - s.cx; p.bottom = p.top + s.cy; break;
    // Edge handles change only one dimension of the size.
    case 4: m_size.cy = s.cy; p.top = p.bottom - s.cy; break;
    case 5: m_size.cx = s.cx; p.right = p.left + s.cx; break;
    case 6: m_size.cy = s.cy; p.bottom = p.top + s.cy; break;
    case 7: m_size.cx = s.cx; p.left = p.right - s.cx; break;
    default: break;
    }
}

void CItemTracker::ResizeAboutCentre(RECT r)
{
    // The device rectangle is first widened to m_minSize, in pixels, before conversion.
    if (r.right - r.left < m_minSize.cx)
        r.right = r.left + m_minSize.cx;
    if (r.bottom - r.top < m_minSize.cy)
        r.bottom = r.top + m_minSize.cy;
    const SIZE s = m_view->DeviceToPageSizeSnapped(SIZE{r.right - r.left, r.bottom - r.top});
    const int x = m_position.x, y = m_position.y;
    switch (m_lastHandle) {
    case 4:
    case 6:
        m_size.cy = s.cy;
        break;
    case 5:
    case 7:
        m_size.cx = s.cx;
        break;
    case 0: case 1: case 2: case 3: {
        // 64-bit values keep the product of initial side and new side from overflowing int.
        const std::int64_t iw = m_initialSize.cx, ih = m_initialSize.cy;
        // A zero initial side gives no ratio, so the size and rectangle are left unchanged.
        if (iw == 0 || ih == 0)
            return;
        SIZE n;
        // The smaller snapped side leads and the other follows the initial aspect. Example:
        // initial 4000 × 2000, snapped 3000 × 5000: cx 3000 leads, cy = 2000 × 3000 / 4000 = 1500,
        // then snapped again.
        if (s.cx < s.cy) {
            n.cx = s.cx;
            n.cy = int(ih * s.cx / iw);
        } else {
            n.cy = s.cy;
            n.cx = int(iw * s.cy / ih);
        }
        m_size = m_view->SnapPageSize(n);
        break;
    }
    default:
        return;
    }
    // Handles 4 and 6 change only the height, so the horizontal extent stays; 5 and 7 keep the
    // vertical one. Corners rebuild both halves about the position.
    if (m_lastHandle != 4 && m_lastHandle != 6) {
        m_pageRect.left = x - m_size.cx / 2;
        m_pageRect.right = x + m_size.cx / 2;
    }
    if (m_lastHandle != 5 && m_lastHandle != 7) {
        m_pageRect.top = y - m_size.cy / 2;
        m_pageRect.bottom = y + m_size.cy / 2;
    }
}

void CItemTracker::ShowStatus()
{
    // Page units are 0.01 mm, so dividing by 100 gives mm; e.g. x 12345 shows as 123.45mm.
    m_statusText.Format(" X:%.2fmm Y:%.2fmm  W:%.2fmm H:%.2fmm", m_position.x / 100.0,
                        m_position.y / 100.0, m_size.cx / 100.0, m_size.cy / 100.0);
}
