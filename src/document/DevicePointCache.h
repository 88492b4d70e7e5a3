// Page-to-device conversion for points that come in order, such as the records of a
// borehole down its depth axis: thousands of them fall on one device pixel. Each axis of
// CDrawContext::PageToDevice is a step function that never falls as the page value rises,
// so when two page values give one device value every value between them gives it too.
// Each axis keeps the run of page values around the last one that give its device value
// (found with a few conversions when a value leaves the run near it, as long as runs get
// used again); a value inside needs none.
// The results are PageToDevice's, exactly.
#pragma once

#include "platform/types.h"

class CDrawContext;

class DevicePointCache {
public:
    explicit DevicePointCache(const CDrawContext& context);
    POINT operator()(POINT page) { return POINT{m_x.Convert(page.x), m_y.Convert(page.y)}; }
    int X(int page) { return m_x.Convert(page); }
    int Y(int page) { return m_y.Convert(page); }

private:
    class Axis {
    public:
        Axis(const CDrawContext& context, bool y);
        int Convert(int page)
        {
            if (m_known && page >= m_low && page <= m_high) {
                m_paid = true;
                return m_device;
            }
            return Miss(page);
        }

    private:
        int Exact(int page) const;
        int Miss(int page);
        const CDrawContext& m_context;
        bool m_y;
        long long m_step;   // page units per device pixel, roughly; 0: no runs kept
        bool m_known = false;
        bool m_paid = true;   // the last run found was used again: finding runs pays
        int m_low = 0, m_high = 0, m_device = 0;
    };
    Axis m_x;
    Axis m_y;
};
