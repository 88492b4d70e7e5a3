/*
 * Converts each drag point from the device to a snapped page point and back, so the grip stands
 * only on points the page allows. The page position is reported in the status bar. Attach must run
 * before a drag, since it copies the context used for both conversions.
 */
#include "document/CLineTracker.h"

#include "document/ITavixDocView.h"
#include "platform/UiServices.h"

const CDrawContext* CLineTracker::Attach(ITavixDocView* view)
{
    if (!view)
        return nullptr;
    // The lambda keeps the view pointer, so the view must outlive the drags that use this snap.
    return Attach(view->GetScreenContext(), [view](POINT device) { return view->DeviceToPageSnapped(device); });
}

const CDrawContext* CLineTracker::Attach(const CDrawContext& screenContext, SnapFunction snap)
{
    m_context = screenContext;
    m_snap = std::move(snap);
    return &m_context;
}

void CLineTracker::OnChangedPoint(POINT* point)
{
    if (!point)
        return;
    // Without a snap function, the plain, unsnapped conversion of the copied context is used.
    m_pagePosition = m_snap ? m_snap(*point) : m_context.DeviceToPage(*point);
    ShowPosition();
    *point = m_context.PageToDevice(m_pagePosition);
}

void CLineTracker::ShowPosition()
{
    // Page units are 0.01 mm, so a page x of 12345 shows as X:123.45mm.
    m_statusText.Format(" X:%.2fmm Y:%.2fmm", m_pagePosition.x / 100.0, m_pagePosition.y / 100.0);
    GetUiServices().SetStatusText(m_statusText.c_str());
}
