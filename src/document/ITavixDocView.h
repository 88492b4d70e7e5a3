// What an item asks of the page view that shows it (the item's view, CTavixDocItem::
// GetView, is one of these when it is a page view): the screen drawing context, grid
// snapping, repainting. The Qt page view implements it; tests use a fake.
#pragma once

#include "platform/CWnd.h"
#include "platform/types.h"

class CDrawContext;

class ITavixDocView : public CWnd {
public:
    // The view's screen context: page units to the client area at the current zoom and
    // scroll position. Valid while the view exists.
    virtual const CDrawContext& GetScreenContext() const = 0;
    // A client point as a page point; on the page grid when snapping is on.
    virtual POINT DeviceToPageSnapped(POINT device) const = 0;
    // Repaints the whole view.
    virtual void InvalidateView() = 0;
    // Reloads the selection tracker from the active selected item's rectangle, then
    // repaints the whole view.
    virtual void RefreshSelection() = 0;
    // The paper size of the document shown (0.01 mm); an empty size when unknown.
    virtual void GetPaperSize(SIZE* out) const
    {
        if (out)
            *out = SIZE{};
    }
};

// The item's view as a page view, or null.
inline ITavixDocView* AsDocView(CWnd* view)
{
    return dynamic_cast<ITavixDocView*>(view);
}
