// The grip of a line item's vertex: a CGripTracker whose drag point jumps from page grid
// point to page grid point (through the page view's snapping) and whose page position
// is shown in the status bar.
#pragma once

#include "document/CDrawContext.h"
#include "document/CGripTracker.h"
#include "platform/CString.h"

#include <functional>

class ITavixDocView;

class CLineTracker : public CGripTracker {
public:
    // A client point to a page point (the page view's DeviceToPageSnapped).
    using SnapFunction = std::function<POINT(POINT device)>;

    CLineTracker() = default;

    // Copies the view's screen context and snaps through the view. Null for a null view
    // (nothing changes then).
    const CDrawContext* Attach(ITavixDocView* view);
    // The same without a page view: snap may be empty (plain DeviceToPage).
    const CDrawContext* Attach(const CDrawContext& screenContext, SnapFunction snap);

    // page := snapped point; the status text shows it; point := page back on the device.
    void OnChangedPoint(POINT* point) override;
    // " X:%.2fmm Y:%.2fmm" of the last page position, to the status bar.
    void ShowPosition();

    POINT GetPagePosition() const { return m_pagePosition; }
    const CString& GetStatusText() const { return m_statusText; }
    const CDrawContext& GetContext() const { return m_context; }

private:
    CDrawContext m_context;
    SnapFunction m_snap;
    CString m_statusText;
    POINT m_pagePosition{};
};
