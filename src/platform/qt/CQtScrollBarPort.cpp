/*
 * Connects up to three QScrollBars, indexed by SB_HORZ, SB_VERT and SB_CTL, to one window's scroll
 * handler and answers the scroll-info calls on them. Bind turns each user action into a scroll
 * code for the handler and restores the bar, so the position changes only when the controller
 * writes it back through SetScrollInfo. A QPointer entry becomes null when its bar is destroyed;
 * calls on that bar then do nothing or return FALSE.
 */
#include "platform/qt/CQtScrollBarPort.h"

#include <QSignalBlocker>

void CQtScrollBarPort::Bind(int bar, QScrollBar* scrollBar, ScrollHandler handler)
{
    // Bar numbers outside SB_HORZ to SB_CTL, or a null bar, are ignored, and any earlier binding
    // stays in place.
    if (bar < SB_HORZ || bar > SB_CTL || !scrollBar)
        return;
    m_bars[bar] = scrollBar;
    // The thumb moves the position only when released.
    scrollBar->setTracking(false);
    QObject::connect(scrollBar, &QAbstractSlider::actionTriggered, scrollBar,
                     [scrollBar, bar, handler](int action) {
                         // Qt emits actionTriggered after moving the slider position but before
                         // the value follows it, so resetting the position to the value cancels
                         // the move.
                         const int code = ScrollCodeOf(action);
                         // Drag steps are dropped here; a drag is reported once, as
                         // SB_THUMBPOSITION on release.
                         if (code < 0 || code == SB_THUMBTRACK)
                             return;
                         // Undo the bar's own step; the controller sets the position.
                         scrollBar->setSliderPosition(scrollBar->value());
                         if (handler) {
                             handler(bar, code);
                             handler(bar, SB_ENDSCROLL);
                         }
                     });
    QObject::connect(scrollBar, &QAbstractSlider::sliderReleased, scrollBar, [bar, handler]() {
        if (handler) {
            handler(bar, SB_THUMBPOSITION);
            handler(bar, SB_ENDSCROLL);
        }
    });
}

QScrollBar* CQtScrollBarPort::GetBar(int bar) const
{
    // Out-of-range numbers and destroyed bars both give null.
    return bar >= SB_HORZ && bar <= SB_CTL ? m_bars[bar].data() : nullptr;
}

int CQtScrollBarPort::ScrollCodeOf(int sliderAction)
{
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return -1;
    }
}

void CQtScrollBarPort::SetScrollInfo(int bar, const SCROLLINFO& info, BOOL redraw)
{
    QScrollBar* sb = GetBar(bar);
    if (!sb)
        return;
    // Signals are blocked while the fields are written, so listeners hear nothing of this update.
    // The position is set after the range so Qt clamps it to the new range; for example, range
    // 0–50 with nPos 80 leaves 50.
    const QSignalBlocker block(sb);
    if (info.fMask & SIF_RANGE) {
        sb->setRange(info.nMin, info.nMax);
        // Applies only together with SIF_RANGE: a range of 0–0 then disables the bar, while 0–10
        // enables it.
        if (info.fMask & SIF_DISABLENOSCROLL)
            sb->setEnabled(info.nMax > info.nMin);
    }
    if (info.fMask & SIF_PAGE)
        sb->setPageStep(int(info.nPage));
    if (info.fMask & SIF_POS)
        sb->setValue(info.nPos);
    if (redraw)
        sb->update();
}

BOOL CQtScrollBarPort::GetScrollInfo(int bar, SCROLLINFO& info)
{
    QScrollBar* sb = GetBar(bar);
    if (!sb)
        return FALSE;
    if (info.fMask & SIF_RANGE) {
        info.nMin = sb->minimum();
        info.nMax = sb->maximum();
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = UINT(sb->pageStep());
    if (info.fMask & SIF_POS)
        info.nPos = sb->value();
    // With tracking off, the slider position differs from the value during a drag, so this gives
    // where the thumb is now.
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = sb->sliderPosition();
    return TRUE;
}

// For example, ESB_DISABLE_LTUP leaves the bar enabled.
void CQtScrollBarPort::EnableScrollBar(int bar, UINT arrows)
{
    // A QScrollBar cannot disable one arrow; it is disabled only when both lead nowhere.
    if (QScrollBar* sb = GetBar(bar))
        sb->setEnabled(arrows != ESB_DISABLE_BOTH);
}

void CQtScrollBarPort::ShowScrollBar(int bar, BOOL show)
{
    if (QScrollBar* sb = GetBar(bar))
        sb->setVisible(show != FALSE);
}
