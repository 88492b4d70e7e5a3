// How the page view maps a page to its client area: the screen drawing context
// (resolution, zoom, client centre as device origin, the page's view centre as page
// offset), the client size in page units at 100 %, the snap grid, and the zoom steps
// and page fitting of the view's commands. No window is needed; the view feeds it its
// client size and the page's zoom and centre.
#pragma once

#include "document/CDrawContext.h"
#include "platform/types.h"

class CPageViewMapping {
public:
    static constexpr int kMinZoom = 5;
    static constexpr int kMaxZoom = 1000;
    // Page units the fitted page keeps free around the paper (shadow and border).
    static constexpr int kFitMargin = 400;

    // 96 dpi, zoom 100, colour output, snap on.
    CPageViewMapping();

    CDrawContext& GetContext() { return m_context; }
    const CDrawContext& GetContext() const { return m_context; }

    void SetResolution(SIZE dpi);
    // Client centre (integer halves) becomes the device origin; the client size is
    // converted to page units at 100 %.
    void UpdateClientMetrics(int cx, int cy);
    POINT GetClientCenter() const { return m_clientCenter; }
    SIZE GetClientPageSize() const { return m_clientPageSize; }

    // Zoom := percent / 100 (a percent outside 5..1000 is not taken), page offset :=
    // the view centre, then the snap step for the new zoom.
    void ApplyPageView(int zoomPercent, POINT viewCenter);
    void SetPageOffset(POINT viewCenter) { m_context.SetPageOffset(viewCenter); }

    // --- Snap grid
    BOOL IsSnapOn() const { return m_snap; }
    void SetSnap(BOOL on) { m_snap = on ? TRUE : FALSE; }
    int GetSnapStep() const { return m_snapStep; }
    // From the page width of 4 device pixels at the current zoom.
    void UpdateSnapStep();
    // The grid step for a width a (page units) of 4 device pixels: 10, 20, 50, 100,
    // 200, 500, 1000 or a multiple of 500 above.
    static int SnapStepFor(int a);

    POINT DeviceToPageSnapped(POINT device) const;
    SIZE DeviceToPageSizeSnapped(SIZE device) const;
    RECT DeviceToPageRectSnapped(const RECT& device) const;
    RECT PageToDeviceRect(const RECT& page) const { return m_context.PageToDeviceRect(page); }
    SIZE SnapPageSize(SIZE page) const;

    // --- Zoom steps
    // Twice the zoom, at most 1000; halved (integer), at least 5.
    static int ZoomInStep(int zoom);
    static int ZoomOutStep(int zoom);
    static BOOL IsValidZoom(int zoom) { return zoom >= kMinZoom && zoom <= kMaxZoom; }
    // The zoom that shows the whole paper in a client of this page size at 100 %, at
    // least 5 (and at most 1000); paper sides of 0 or less give 100.
    static int FitZoom(SIZE clientPageSize, SIZE paper);

private:
    int Snap(int v) const { return m_snap && m_snapStep > 0 ? v / m_snapStep * m_snapStep : v; }

    CDrawContext m_context;
    POINT m_clientCenter{};
    SIZE m_clientPageSize{};
    BOOL m_snap = TRUE;
    int m_snapStep = 100;
};
