// The scroll bars of one window over QScrollBar: a horizontal and a vertical bar of a
// window, or one scroll-bar control. The controller (CScrollBarCtl) owns the position;
// the bar's own stepping is taken back and reported as a scroll code instead, followed
// at once by SB_ENDSCROLL (a dragged thumb reports SB_THUMBPOSITION when released).
#pragma once

#include "platform/ScrollBarPort.h"

#include <QPointer>
#include <QScrollBar>
#include <functional>

class CQtScrollBarPort : public IScrollBarPort {
public:
    // Receives (bar, scroll code).
    using ScrollHandler = std::function<void(int bar, int code)>;

    CQtScrollBarPort() = default;
    CQtScrollBarPort(const CQtScrollBarPort&) = delete;
    CQtScrollBarPort& operator=(const CQtScrollBarPort&) = delete;

    // Binds a Qt bar to SB_HORZ, SB_VERT or SB_CTL and routes its actions to the handler.
    void Bind(int bar, QScrollBar* scrollBar, ScrollHandler handler);
    QScrollBar* GetBar(int bar) const;

    void SetScrollInfo(int bar, const SCROLLINFO& info, BOOL redraw) override;
    BOOL GetScrollInfo(int bar, SCROLLINFO& info) override;
    void EnableScrollBar(int bar, UINT arrows) override;
    void ShowScrollBar(int bar, BOOL show) override;

    // The scroll code of a QAbstractSlider action; -1 for none.
    static int ScrollCodeOf(int sliderAction);

private:
    QPointer<QScrollBar> m_bars[3];
};
