#include "document/DevicePointCache.h"

#include "document/CDrawContext.h"

#include <climits>
#include <cmath>

DevicePointCache::DevicePointCache(const CDrawContext& context) : m_x(context, false), m_y(context, true) {}

DevicePointCache::Axis::Axis(const CDrawContext& context, bool y) : m_context(context), m_y(y)
{
    const double scale = y ? context.GetDeviceScaleY() : context.GetDeviceScaleX();
    // Runs are kept only where a device pixel spans whole page units.
    m_step = std::isfinite(scale) && scale > 0 && scale < 1 ? (long long)(1.0 / scale) : 0;
}

int DevicePointCache::Axis::Exact(int page) const
{
    return m_y ? m_context.PageToDeviceY(page) : m_context.PageToDeviceX(page);
}

int DevicePointCache::Axis::Miss(int page)
{
    const int device = Exact(page);
    // Runs pay only where values come in order: a value far from the last run (values in
    // no order along this axis) keeps just itself.
    const bool near = m_known && page >= (long long)m_low - 4 * m_step && page <= (long long)m_high + 4 * m_step;
    if (m_step <= 0 || !near || !m_paid) {
        m_low = m_high = page;
        m_device = device;
        m_known = true;
        return device;
    }
    // The last page value at or above page, and the first at or below it, that still give
    // device: a jump of about a pixel's worth of page units, then halving.
    auto edge = [&](int direction) {
        long long inside = page;
        long long jump = m_step;
        while (jump > 0) {
            const long long next = inside + direction * jump;
            if (next < INT_MIN || next > INT_MAX || Exact(int(next)) != device)
                jump /= 2;
            else
                inside = next;
        }
        return int(inside);
    };
    m_high = edge(+1);
    m_low = edge(-1);
    m_device = device;
    m_known = true;
    m_paid = false;
    return device;
}
