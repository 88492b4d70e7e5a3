// The selection frame of the page view: shows the selected item's handles and lets the
// user move and resize it. Geometry is kept in page units and follows the item's anchor
// mode (the anchor, not the top-left corner, lands on the snap grid); only the handles
// the item permits are offered; a centre-anchored item keeps its proportions when
// resized at a corner.
//
// Tracking is driven by the view's mouse events, not by a loop of its own:
//   BeginTrack(press)  on a handle or the body (the view captures the mouse);
//   TrackTo(point)     each mouse move: the proposed device rectangle is adjusted
//                      (AdjustRect) and the rubber band follows it;
//   EndTrack()         button released: TRUE when position or size changed;
//   CancelTrack()      Escape, right button, lost capture: everything back.
// While tracking, Draw adds the rubber band with an XOR pen.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CDC;
class CDrawContext;
class CPageViewMapping;
class CTavixDocItem;

class CItemTracker {
public:
    // Styles (those of the framework's rectangle tracker).
    enum : UINT {
        kSolidLine = 1,
        kDottedLine = 2,
        kHatchedBorder = 4,
        kResizeInside = 8,
        kResizeOutside = 16,
        kHatchInside = 32,
    };
    static constexpr UINT kSelectedStyle = kDottedLine | kResizeOutside; // 18
    static constexpr UINT kActiveStyle = kHatchedBorder | kResizeOutside; // 20
    // Handles: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right,
    // 6 bottom, 7 left, 8 middle (move); -1 none.
    enum { kHitNothing = -1, kHitMiddle = 8 };
    static constexpr int kHandleSize = 6;

    CItemTracker() = default;

    // The mapping of the view it works for (not owned; null ignored).
    void SetView(const CPageViewMapping* mapping);

    void LoadFromItem(const CTavixDocItem& item);
    BOOL Show(BOOL show);
    BOOL IsShown() const { return m_shown; }
    BOOL EnableHandles(BOOL enable);
    void SetStyle(UINT style) { m_style = style; }
    UINT GetStyle() const { return m_style; }

    BOOL IsMoveHit() const { return m_lastHandle == kHitMiddle; }
    int GetLastHandle() const { return m_lastHandle; }
    POINT GetPosition() const { return m_position; }
    SIZE GetSize() const { return m_size; }
    RECT GetPageRect() const { return m_pageRect; }
    int GetAnchorMode() const { return m_anchorMode; }
    // The mask of the handles offered: 0 with handles disabled.
    DWORD GetHandleMask() const { return m_handlesEnabled ? m_handleMask : 0; }
    // The device rectangle of the last paint (or of the mapping when never painted).
    RECT GetDeviceRect() const { return m_rect; }
    const CString& GetStatusText() const { return m_statusText; }

    // Frame and handles (and the rubber band while tracking) when shown.
    void Draw(CDC* dc, const CDrawContext& context);
    // The device rectangle from the page rectangle through the mapping.
    void UpdateDeviceRect();

    // What a device point hits: a handle offered (0..7), the body (8), or -1.
    int HitTest(POINT device) const;
    // The device rectangle of a handle (outside the frame).
    RECT GetHandleRect(int handle) const;

    // --- Tracking
    BOOL BeginTrack(POINT device);
    void TrackTo(POINT device);
    BOOL EndTrack();
    void CancelTrack();
    BOOL IsTracking() const { return m_tracking; }
    // The rubber band (device) while tracking.
    RECT GetTrackRect() const { return m_trackRect; }

    // The framework adjustment of a proposed device rectangle for a handle.
    void AdjustRect(int handle, RECT* r);

private:
    void AdjustMove(RECT* r);
    void AdjustResize(RECT* r);
    void ResizeFromCorner(const RECT& r);
    void ResizeAboutCentre(RECT r);
    void ShowStatus();
    void DrawFrame(CDC* dc) const;

    const CPageViewMapping* m_view = nullptr;
    UINT m_style = kSelectedStyle;
    RECT m_rect{};            // device
    SIZE m_minSize{kHandleSize * 2, kHandleSize * 2};
    BOOL m_shown = FALSE;
    DWORD m_handleMask = 0xFF;
    BOOL m_handlesEnabled = TRUE;
    RECT m_pageRect{};
    POINT m_position{};
    SIZE m_size{};
    int m_anchorMode = 0;
    int m_lastHandle = kHitNothing;
    SIZE m_initialSize{};
    CString m_statusText;

    // Tracking
    BOOL m_tracking = FALSE;
    BOOL m_moved = FALSE;
    int m_trackHandle = kHitNothing;
    POINT m_trackStart{};
    RECT m_startRect{};
    RECT m_trackRect{};
    RECT m_savedPageRect{};
    POINT m_savedPosition{};
    SIZE m_savedSize{};
};
