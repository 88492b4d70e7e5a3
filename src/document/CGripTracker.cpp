/*
 * Implements the dragged square handle, keeping the point, its cached square and the drag state in
 * step. SetPoint and SetHandleSize recompute the cached square, which hit tests and drawing read.
 * MoveTo passes every drag point through the virtual OnChangedPoint before storing it. The start
 * point saved by BeginGripDrag is what OnLButtonUp compares against and what CancelDrag restores.
 */
#include "document/CGripTracker.h"

#include "platform/CDC.h"

CGripTracker::CGripTracker()
{
    // Builds the square for the default point (0, 0) and size 5, so hit tests work before any
    // SetPoint: (-2, -2) to (3, 3).
    CalcHandleRect(&m_handleRect);
}

void CGripTracker::OnChangedPoint(POINT*)
{
}

void CGripTracker::CalcHandleRect(RECT* out) const
{
    if (!out)
        return;
    // Size 5 at (10, 10): left = top = 8 and right = bottom = 13, so with the right edge excluded
    // x 8 to 12 hit.
    out->left = m_point.x - m_handleSize / 2;
    out->top = m_point.y - m_handleSize / 2;
    out->right = out->left + m_handleSize;
    out->bottom = out->top + m_handleSize;
}

void CGripTracker::SetPoint(POINT point)
{
    m_point = point;
    CalcHandleRect(&m_handleRect);
}

void CGripTracker::SetHandleSize(int size)
{
    if (size < 1)
        return;
    m_handleSize = size;
    CalcHandleRect(&m_handleRect);
}

void CGripTracker::SetColors(COLORREF pen, COLORREF brush)
{
    m_penColor = pen;
    m_brushColor = brush;
}

void CGripTracker::Draw(CDC* dc) const
{
    if (!dc)
        return;
    // When the device state cannot be saved, nothing is drawn.
    const int saved = dc->SaveDC();
    if (saved == 0)
        return;
    dc->SelectObject(CPen(PS_SOLID, 1, m_penColor));
    dc->SelectObject(CBrush(m_brushColor));
    dc->SetROP2(R2_COPYPEN);
    dc->Rectangle(&m_handleRect);
    dc->RestoreDC(saved);
}

void CGripTracker::DrawDragFeedback(CDC* dc) const
{
    if (!dc || !HasMoved())
        return;
    const int saved = dc->SaveDC();
    if (saved == 0)
        return;
    dc->SelectObject(CPen(PS_SOLID, 1, m_brushColor));
    // Hollow brush: only the outline is drawn, so what lies under the square stays visible.
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&m_handleRect);
    dc->RestoreDC(saved);
}

BOOL CGripTracker::HitTest(POINT client) const
{
    return client.x >= m_handleRect.left && client.x < m_handleRect.right && client.y >= m_handleRect.top &&
           client.y < m_handleRect.bottom;
}

BOOL CGripTracker::SetCursor(POINT cursorClient, UINT hitTest) const
{
    return hitTest == HTCLIENT && HitTest(cursorClient);
}

BOOL CGripTracker::BeginGripDrag(POINT click)
{
    // A second click during a drag does not restart it or move its start point.
    if (m_dragging || !HitTest(click))
        return FALSE;
    m_startPoint = m_point;
    m_dragging = TRUE;
    // Cleared so the feedback stays hidden until the first move that actually changes the point.
    m_moved = FALSE;
    return TRUE;
}

BOOL CGripTracker::MoveTo(POINT client)
{
    const POINT old = m_point;
    POINT p = client;
    // Derived trackers may adjust p, for example by snapping. The change test uses the adjusted
    // point, so a move that snaps back onto the same point returns FALSE.
    OnChangedPoint(&p);
    SetPoint(p);
    return p.x != old.x || p.y != old.y;
}

BOOL CGripTracker::OnMouseMove(POINT client)
{
    if (!m_dragging)
        return FALSE;
    if (!MoveTo(client))
        return FALSE;
    m_moved = TRUE;
    return TRUE;
}

BOOL CGripTracker::OnLButtonUp(POINT client)
{
    if (!m_dragging)
        return FALSE;
    // The release point also passes through OnChangedPoint. The result compares against the drag's
    // start, not the last move, so a drag that ends where it began commits nothing.
    MoveTo(client);
    m_dragging = FALSE;
    m_moved = FALSE;
    return m_point.x != m_startPoint.x || m_point.y != m_startPoint.y;
}

BOOL CGripTracker::OnKeyDown(UINT key)
{
    if (!m_dragging)
        return FALSE;
    if (key == VK_ESCAPE)
        CancelDrag();
    // Every key returns TRUE during a drag, so the window does not also act on it.
    return TRUE;
}

void CGripTracker::CancelDrag()
{
    if (!m_dragging)
        return;
    m_dragging = FALSE;
    m_moved = FALSE;
    // The start point is restored through SetPoint directly, without passing through
    // OnChangedPoint.
    SetPoint(m_startPoint);
}
