// A page view for item tests, without a window: a screen context of 254 dots per inch
// (one device pixel is 10 page units), an optional snap grid, and counts of the
// repaints and selection refreshes the items ask for.
#pragma once

#include "document/CDrawContext.h"
#include "document/ITavixDocView.h"

class FakeDocView : public ITavixDocView {
public:
    FakeDocView() { context.SetResolution(SIZE{254, 254}); }
    const CDrawContext& GetScreenContext() const override { return context; }
    // Truncated to the grid when one is set.
    POINT DeviceToPageSnapped(POINT device) const override
    {
        POINT p = context.DeviceToPage(device);
        if (grid > 0) {
            p.x = p.x / grid * grid;
            p.y = p.y / grid * grid;
        }
        return p;
    }
    void InvalidateView() override { ++invalidated; }
    void RefreshSelection() override { ++refreshed; }

    CDrawContext context;
    int grid = 0;
    int invalidated = 0;
    int refreshed = 0;
};
