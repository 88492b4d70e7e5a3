// The logical state of one scroll bar (range, position, line and page steps) kept in
// step with the platform bar. Scroll codes move the bar at once, but the owner hears of
// a new position only once, at the SB_ENDSCROLL that closes the scroll action, so it
// repaints once per action. Owners that scroll by keyboard send the code and then
// SB_ENDSCROLL themselves.
#pragma once

#include "platform/ScrollBarPort.h"
#include "platform/types.h"

class CScrollBarCtl {
public:
    static constexpr int kUnbound = 3;

    CScrollBarCtl() { Reset(); }

    // Unbound, steps 1 and 1, range, position and applied position 0.
    void Reset();
    // FALSE for no window or a bar other than SB_HORZ, SB_VERT, SB_CTL; otherwise reset
    // and bound to the window's bar. The window is not owned.
    BOOL Attach(IScrollBarPort* window, int bar);

    // Taken only when both are > 0.
    void SetSteps(int line, int page);
    // The position is clamped into the range.
    void SetRangeAndPos(int position, int minimum, int maximum, BOOL redraw);
    void SetRange(int minimum, int maximum, BOOL redraw);
    // Ignored for a position outside the range.
    void SetPos(int position, BOOL redraw);
    int GetPos() const { return m_pos; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetLineStep() const { return m_line; }
    int GetPageStep() const { return m_page; }
    int GetBar() const { return m_bar; }

    // Handles a scroll code; TRUE exactly once per completed scroll action that moved
    // the position (at its SB_ENDSCROLL). The thumb argument is not used: SB_THUMBPOSITION
    // reads the tracking position from the bar.
    BOOL OnScroll(int code, int thumb);
    // Disables the arrows that lead nowhere: both with an empty range, else the one at
    // the end the position is at.
    void EnableArrows();
    void Show();
    void Hide();

private:
    void Clamp();

    IScrollBarPort* m_window = nullptr;
    int m_bar = kUnbound;
    SCROLLINFO m_info;
    int m_line = 1;
    int m_page = 1;
    int m_max = 0;
    int m_min = 0;
    int m_pos = 0;
    int m_applied = 0;
    BOOL m_moved = FALSE;
};
