// A square handle around a point (device pixels, client coordinates of the window it is
// drawn in) that the user drags with the mouse. The drag is driven by the window's
// events, not by a loop of its own:
//
//   BeginGripDrag(click)  starts when the click is on the square (the window then
//                         captures the mouse);
//   OnMouseMove(p)        moves the point (OnChangedPoint may change it, e.g. snap);
//   OnLButtonUp(p)        commits: TRUE when the point ends away from where it started;
//   OnKeyDown(Escape), OnRButtonDown, OnCaptureLost
//                         cancel: the point goes back to the start, nothing is committed.
//   Every other key is swallowed while dragging.
//
// While a drag has moved, DrawDragFeedback outlines the square at the current point.
#pragma once

#include "platform/types.h"

class CDC;

#ifndef HTCLIENT
#define HTCLIENT 1
#endif
#ifndef VK_ESCAPE
#define VK_ESCAPE 0x1B
#endif

class CGripTracker {
public:
    static constexpr int kDefaultHandleSize = 5;

    CGripTracker();
    virtual ~CGripTracker() = default;
    CGripTracker(const CGripTracker&) = default;
    CGripTracker& operator=(const CGripTracker&) = default;

    // Called with each new point of a drag; may change it. The base does nothing.
    virtual void OnChangedPoint(POINT* point);

    // The handle: a square outlined in the pen colour and filled in the brush colour,
    // always in device pixels.
    void Draw(CDC* dc) const;
    // The outline of the square at the drag point, in the brush colour; nothing unless
    // a drag is running and has moved.
    void DrawDragFeedback(CDC* dc) const;

    // left = x - size / 2, top = y - size / 2 (halves truncated), size wide and high.
    void CalcHandleRect(RECT* out) const;
    RECT GetHandleRect() const { return m_handleRect; }
    POINT GetPoint() const { return m_point; }
    void SetPoint(POINT point);
    void SetPoint(int x, int y) { SetPoint(POINT{x, y}); }
    int GetHandleSize() const { return m_handleSize; }
    // Sizes below 1 are ignored.
    void SetHandleSize(int size);
    void SetColors(COLORREF pen, COLORREF brush);
    COLORREF GetPenColor() const { return m_penColor; }
    COLORREF GetBrushColor() const { return m_brushColor; }

    // The point (client coordinates) lies on the square, right and bottom excluded.
    BOOL HitTest(POINT client) const;
    // TRUE when the window should show the grip cursor (IDC_CURSOR_GRIP): the hit-test
    // code is HTCLIENT and the cursor is on the square.
    BOOL SetCursor(POINT cursorClient, UINT hitTest) const;

    // --- Drag
    // Starts a drag when the click is on the square and no drag is running.
    BOOL BeginGripDrag(POINT click);
    BOOL IsDragging() const { return m_dragging; }
    // A drag is running and its point has changed at least once.
    BOOL HasMoved() const { return m_dragging && m_moved; }
    POINT GetStartPoint() const { return m_startPoint; }
    // TRUE when the point changed (the feedback must be redrawn). Nothing without a drag.
    BOOL OnMouseMove(POINT client);
    // Ends the drag at the release point; TRUE when the point differs from the start.
    // FALSE without a drag.
    BOOL OnLButtonUp(POINT client);
    // TRUE when the key was taken by the drag (every key while dragging); Escape cancels.
    BOOL OnKeyDown(UINT key);
    void OnRButtonDown() { CancelDrag(); }
    void OnCaptureLost() { CancelDrag(); }
    // Puts the point back where the drag started and ends the drag.
    void CancelDrag();

private:
    BOOL MoveTo(POINT client);

    int m_handleSize = kDefaultHandleSize;
    POINT m_point{};
    RECT m_handleRect{};
    COLORREF m_penColor = 0x000000;
    COLORREF m_brushColor = 0x00FF00;
    POINT m_startPoint{};
    BOOL m_dragging = FALSE;
    BOOL m_moved = FALSE;
};
