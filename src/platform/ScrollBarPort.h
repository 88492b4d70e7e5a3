// A window's scroll bars as the platform offers them: SetScrollInfo, GetScrollInfo,
// EnableScrollBar and ShowScrollBar on one window. The Qt shell implements it over
// QScrollBar; CScrollBarCtl drives it.
#pragma once

#include "platform/types.h"

// Bars
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2

// Scroll codes of WM_HSCROLL / WM_VSCROLL
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

// SCROLLINFO fields
#define SIF_RANGE 0x0001u
#define SIF_PAGE 0x0002u
#define SIF_POS 0x0004u
#define SIF_DISABLENOSCROLL 0x0008u
#define SIF_TRACKPOS 0x0010u

// Arrow states
#define ESB_ENABLE_BOTH 0x0000u
#define ESB_DISABLE_LTUP 0x0001u
#define ESB_DISABLE_RTDN 0x0002u
#define ESB_DISABLE_BOTH 0x0003u

struct SCROLLINFO {
    UINT cbSize = 28;
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

class IScrollBarPort {
public:
    virtual ~IScrollBarPort() = default;
    // Takes the fields named by info.fMask.
    virtual void SetScrollInfo(int bar, const SCROLLINFO& info, BOOL redraw) = 0;
    // Fills the fields named by info.fMask; FALSE when the bar does not exist.
    virtual BOOL GetScrollInfo(int bar, SCROLLINFO& info) = 0;
    virtual void EnableScrollBar(int bar, UINT arrows) = 0;
    // A window bar is shown or hidden; for SB_CTL the scroll-bar control window itself.
    virtual void ShowScrollBar(int bar, BOOL show) = 0;
};
