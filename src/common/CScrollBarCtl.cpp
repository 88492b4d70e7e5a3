/*
 * Models a scroll bar's range, position and line and page steps, and mirrors them to an
 * IScrollBarPort once one is attached. m_applied is the position last pushed. OnScroll turns
 * scroll codes into a clamped position and returns TRUE only for the SB_ENDSCROLL that ends a
 * sequence which moved. Without a port, only the model changes.
 */
#include "common/CScrollBarCtl.h"

void CScrollBarCtl::Reset()
{
    m_window = nullptr;
    m_bar = kUnbound;
    m_info = SCROLLINFO();
    m_line = 1;
    m_page = 1;
    m_max = 0;
    m_min = 0;
    m_pos = 0;
    m_applied = 0;
    m_moved = FALSE;
}

BOOL CScrollBarCtl::Attach(IScrollBarPort* window, int bar)
{
    // SB_HORZ through SB_CTL only, so SB_BOTH is refused. Success resets every setting.
    if (!window || bar < SB_HORZ || bar > SB_CTL)
        return FALSE;
    Reset();
    m_window = window;
    m_bar = bar;
    return TRUE;
}

void CScrollBarCtl::SetSteps(int line, int page)
{
    // If either step is not positive, both keep their previous values.
    if (line > 0 && page > 0) {
        m_line = line;
        m_page = page;
    }
}

void CScrollBarCtl::Clamp()
{
    if (m_pos < m_min)
        m_pos = m_min;
    else if (m_pos > m_max)
        m_pos = m_max;
}

void CScrollBarCtl::SetRangeAndPos(int position, int minimum, int maximum, BOOL redraw)
{
    m_min = minimum;
    m_max = maximum;
    // A reversed range would make the clamp below undefined; it collapses to its minimum.
    if (m_max < m_min)
        m_max = m_min;
    m_pos = position;
    Clamp();
    m_applied = m_pos;
    if (!m_window)
        return;
    // SIF_DISABLENOSCROLL makes a range that cannot scroll show the bar disabled rather than
    // hidden.
    m_info.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
    m_info.nMin = m_min;
    m_info.nMax = m_max;
    m_info.nPos = m_pos;
    m_window->SetScrollInfo(m_bar, m_info, redraw);
}

void CScrollBarCtl::SetRange(int minimum, int maximum, BOOL redraw)
{
    // The current position is clamped into the new range: position 50 with range 0..20 becomes 20.
    SetRangeAndPos(m_pos, minimum, maximum, redraw);
}

void CScrollBarCtl::SetPos(int position, BOOL redraw)
{
    // A position outside the range is ignored, not clamped.
    if (position < m_min || position > m_max)
        return;
    m_pos = position;
    m_applied = position;
    if (!m_window)
        return;
    m_info.fMask = SIF_POS;
    m_info.nPos = position;
    m_window->SetScrollInfo(m_bar, m_info, redraw);
}

BOOL CScrollBarCtl::OnScroll(int code, int /*thumb*/)
{
    // Wide arithmetic: a step from a position near the int limits must not overflow.
    long long pos = m_pos;
    switch (code) {
    case SB_LINEUP: pos -= m_line; break;
    case SB_LINEDOWN: pos += m_line; break;
    case SB_PAGEUP: pos -= m_page; break;
    case SB_PAGEDOWN: pos += m_page; break;
    // The thumb argument is unused. If the port cannot report the track position, the position
    // stays put. SB_THUMBTRACK falls to the default case and does not move.
    case SB_THUMBPOSITION:
        if (m_window) {
            m_info.fMask = SIF_TRACKPOS;
            if (m_window->GetScrollInfo(m_bar, m_info))
                pos = m_info.nTrackPos;
        }
        break;
    case SB_TOP: pos = m_min; break;
    case SB_BOTTOM: pos = m_max; break;
    default: break;
    }
    // With range 0..100, position 95 and page 10, SB_PAGEDOWN gives 105, which is clamped to 100.
    m_pos = int(pos < m_min ? m_min : pos > m_max ? m_max : pos);
    if (m_pos != m_applied) {
        SetPos(m_pos, TRUE);
        m_moved = TRUE;
        return FALSE;
    }
    // An SB_ENDSCROLL after no movement returns FALSE, and m_moved keeps TRUE from being returned
    // twice.
    if (m_moved && code == SB_ENDSCROLL) {
        m_moved = FALSE;
        return TRUE;
    }
    return FALSE;
}

void CScrollBarCtl::EnableArrows()
{
    UINT arrows = ESB_ENABLE_BOTH;
    // An empty range disables both arrows. At the minimum only the up or left arrow is disabled,
    // and at the maximum only the down or right one.
    if (m_max == m_min)
        arrows = ESB_DISABLE_BOTH;
    else if (m_pos == m_min)
        arrows = ESB_DISABLE_LTUP;
    else if (m_pos == m_max)
        arrows = ESB_DISABLE_RTDN;
    if (!m_window)
        return;
    // Both arrows are enabled first, so an arrow disabled before does not stay disabled under the
    // new state.
    m_window->EnableScrollBar(m_bar, ESB_ENABLE_BOTH);
    m_window->EnableScrollBar(m_bar, arrows);
}

void CScrollBarCtl::Show()
{
    if (m_window)
        m_window->ShowScrollBar(m_bar, TRUE);
}

void CScrollBarCtl::Hide()
{
    if (m_window)
        m_window->ShowScrollBar(m_bar, FALSE);
}
