// Page rectangles to the device, as CDrawContext::PageToDeviceRect gives them, for
// rectangles that come in order along an axis (the bins of a depth graph): each corner
// keeps its own DevicePointCache.
#pragma once

#include "document/DevicePointCache.h"
#include "platform/types.h"

class DeviceRectCache {
public:
    explicit DeviceRectCache(const CDrawContext& context) : m_low(context), m_high(context) {}
    RECT operator()(const RECT& page)
    {
        const POINT a = m_low(POINT{page.left, page.top});
        const POINT b = m_high(POINT{page.right, page.bottom});
        return RECT{a.x, a.y, b.x, b.y};
    }

private:
    DevicePointCache m_low, m_high;
};
