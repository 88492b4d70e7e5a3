/*
 * Keeps one drawing context and the view metrics derived from it in step. Changes of resolution or
 * of the page view update the context and recompute the snap step from the page width of 4 device
 * pixels. Resizing the client moves the device origin and recomputes the client size in page
 * units. The snapped conversions round page values toward zero to multiples of that step while
 * snapping is on. The static helpers for zoom steps and page fitting keep no state.
 */
#include "pageview/CPageViewMapping.h"

CPageViewMapping::CPageViewMapping()
{
    m_context.SetResolution(SIZE{96, 96});
    m_context.SetZoomPercent(100);
    m_context.SetColorOutput(TRUE);
    // The snap step depends on both resolution and zoom, so it is derived only once both are set.
    UpdateSnapStep();
}

void CPageViewMapping::SetResolution(SIZE dpi)
{
    m_context.SetResolution(dpi);
    UpdateSnapStep();
}

void CPageViewMapping::UpdateClientMetrics(int cx, int cy)
{
    m_clientCenter = POINT{cx / 2, cy / 2};
    m_context.SetDeviceOrigin(m_clientCenter);
    // A copy at zoom 100 keeps the client page size independent of the current zoom, which is the
    // size FitZoom works from.
    CDrawContext at100(m_context);
    at100.SetZoomPercent(100);
    m_clientPageSize = at100.DeviceToPageSize(SIZE{cx, cy});
}

void CPageViewMapping::ApplyPageView(int zoomPercent, POINT viewCenter)
{
    if (IsValidZoom(zoomPercent))
        m_context.SetZoomPercent(zoomPercent);
    m_context.SetPageOffset(viewCenter);
    UpdateSnapStep();
}

// Traced examples: a = 1234 gives 1000; 250 gives 200; 350 gives 300, then 500; 850 gives 800,
// then 1000; 35 gives 30, then 50; 5 or any negative a gives 0, then 10.
int CPageViewMapping::SnapStepFor(int a)
{
    if (a >= 1000)
        return a / 500 * 500;
    if (a >= 100) {
        const int step = a / 100 * 100;
        switch (step) {
        case 300: case 400: case 600: case 700: return 500;
        case 800: case 900: return 1000;
        default: return step;
        }
    }
    const int step = a < 0 ? 0 : a / 10 * 10;
    switch (step) {
    case 0: return 10;
    case 30: case 40: case 60: case 70: return 50;
    case 80: case 90: return 100;
    default: return step;
    }
}

void CPageViewMapping::UpdateSnapStep()
{
    // Only the width is used; the square device size just gives a single page length.
    m_snapStep = SnapStepFor(m_context.DeviceToPageSize(SIZE{4, 4}).cx);
}

POINT CPageViewMapping::DeviceToPageSnapped(POINT device) const
{
    const POINT p = m_context.DeviceToPage(device);
    // Snap truncates toward zero, so with step 100 a point at -150 snaps to -100 and one at 150 to
    // 100.
    return POINT{Snap(p.x), Snap(p.y)};
}

SIZE CPageViewMapping::DeviceToPageSizeSnapped(SIZE device) const
{
    const SIZE s = m_context.DeviceToPageSize(device);
    return SIZE{Snap(s.cx), Snap(s.cy)};
}

RECT CPageViewMapping::DeviceToPageRectSnapped(const RECT& device) const
{
    if (!m_snap)
        return m_context.DeviceToPageRect(device);
    // Corner and size are snapped separately, so the right and bottom edges are the corner plus a
    // snapped size, not snapped edges of their own.
    const POINT corner = DeviceToPageSnapped(POINT{device.left, device.top});
    const SIZE size = DeviceToPageSizeSnapped(SIZE{device.right - device.left, device.bottom - device.top});
    return RECT{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}

SIZE CPageViewMapping::SnapPageSize(SIZE page) const
{
    return SIZE{Snap(page.cx), Snap(page.cy)};
}

int CPageViewMapping::ZoomInStep(int zoom)
{
    // Example: 400 gives 800, while 600 reaches 500 or more and gives 1000.
    return zoom >= kMaxZoom / 2 ? kMaxZoom : zoom * 2;
}

int CPageViewMapping::ZoomOutStep(int zoom)
{
    const int half = zoom / 2;
    // Example: 9 halves to 4, which is below 5, so 5 is returned.
    return half < kMinZoom ? kMinZoom : half;
}

int CPageViewMapping::FitZoom(SIZE clientPageSize, SIZE paper)
{
    if (paper.cx <= 0 || paper.cy <= 0)
        return 100;
    auto fit = [](int client, int side) {
        // Example: client 21000 and paper 20600 give (21000 - 400) / 20600 * 100 = 100, so zoom
        // 100; the int conversion truncates any fraction.
        const double z = double(client - kFitMargin) / side * 100.0;
        if (z < kMinZoom)
            return kMinZoom;
        if (z > kMaxZoom)
            return kMaxZoom;
        return int(z);
    };
    const int zx = fit(clientPageSize.cx, paper.cx);
    const int zy = fit(clientPageSize.cy, paper.cy);
    // The smaller zoom is taken so that both sides of the paper fit.
    return zx < zy ? zx : zy;
}
