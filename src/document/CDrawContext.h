// What travels with the device context into every item's Draw: the mapping between
// page units (0.01 mm, 2540 per inch) and device pixels for a resolution, zoom,
// scroll position and printer margin; colour or monochrome output; and during a CAD
// export the writer the items send their primitives to, with the count of failed
// writer calls.
#pragma once

#include "platform/IntClamp.h"
#include "common/QuickTrunc.h"
#include "platform/types.h"

class CCadWriter;
class CDC;

class CDrawContext {
public:
    CDrawContext() = default;
    explicit CDrawContext(CDC* dc);
    // Copies the mapping, the colour mode and the CAD link with its failure count;
    // the scratch values (cell rectangle, current position and colour) are not copied.
    CDrawContext(const CDrawContext& other);
    CDrawContext& operator=(const CDrawContext& other);
    virtual ~CDrawContext() = default;

    // Conversions: each value is truncated toward zero after adding 0.5; the physical
    // offset is subtracted in the page-to-device direction only.
    POINT DeviceToPage(POINT device) const;
    POINT PageToDevice(POINT page) const { return POINT{PageToDeviceX(page.x), PageToDeviceY(page.y)}; }
    // One axis of PageToDevice (it converts each axis on its own), and device pixels per
    // page unit along it.
    int PageToDeviceX(int x) const
    {
        return PageToDeviceAxis(x, m_pageOffset.x, m_resolutionX, m_scaleX, m_deviceOrigin.x, m_physicalOffset.x);
    }
    int PageToDeviceY(int y) const
    {
        return PageToDeviceAxis(y, m_pageOffset.y, m_resolutionY, m_scaleY, m_deviceOrigin.y, m_physicalOffset.y);
    }
    double GetDeviceScaleX() const { return m_scaleX; }
    double GetDeviceScaleY() const { return m_scaleY; }
    RECT DeviceToPageRect(const RECT& device) const;
    RECT PageToDeviceRect(const RECT& page) const;
    void DeviceToPageBox(int* x, int* y, int* width, int* height) const;
    void PageToDeviceBox(int* x, int* y, int* width, int* height) const;
    SIZE DeviceToPageSize(SIZE device) const;
    SIZE PageToDeviceSize(SIZE page) const;
    // Points (1/72 inch) to page units, truncated.
    static int PointsToPage(int points);

    // Resolution and physical offset from the device; nothing for null.
    void InitFromDC(CDC* dc);
    // Each component only when > 0.
    void SetResolution(SIZE resolution);
    SIZE GetResolution() const;
    void SetPhysicalOffset(POINT offset) { m_physicalOffset = offset; }
    POINT GetPhysicalOffset() const { return m_physicalOffset; }
    void SetDeviceOrigin(POINT origin) { m_deviceOrigin = origin; }
    POINT GetDeviceOrigin() const { return m_deviceOrigin; }
    void SetPageOffset(POINT offset) { m_pageOffset = offset; }
    POINT GetPageOffset() const { return m_pageOffset; }
    // Ignored when percent <= 0.
    void SetZoomPercent(int percent);
    int GetZoomPercent() const;
    double GetZoom() const { return m_zoom; }
    void SetColorOutput(BOOL color) { m_colorOutput = color; }
    BOOL IsColorOutput() const { return m_colorOutput; }
    // White: RGB(255, 255, 255) and the palette's white (index 19).
    static BOOL IsWhite(COLORREF color);

    // Scratch values for the Draw code; set before reading.
    void SetCellRect(const RECT& rect) { m_cellRect = rect; }
    RECT GetCellRect() const { return m_cellRect; }
    void SetCurrentPosition(POINT p) { m_currentPosition = p; }
    POINT GetCurrentPosition() const { return m_currentPosition; }
    void SetCurrentColor(COLORREF color) { m_currentColor = color; }
    COLORREF GetCurrentColor() const { return m_currentColor; }
    // The pixels the drawing under way may still probe on scratch images to leave out
    // what it paints over (depthgraphs/OverdrawCuller.h); null outside such a drawing.
    // Not copied with the context.
    void SetProbeBudget(long long* pixels) { m_probeBudget = pixels; }
    long long* GetProbeBudget() const { return m_probeBudget; }

    // CAD export. Attaching links the writer and clears the failure count, but only
    // when no writer is linked; detaching keeps the count.
    void AttachCadWriter(CCadWriter* writer);
    void DetachCadWriter() { m_cadWriter = nullptr; }
    BOOL IsCadExport() const { return m_cadWriter != nullptr; }
    CCadWriter* GetCadWriter() const { return m_cadWriter; }
    // Counts a writer result of 0 as a failure.
    void CheckCadResult(int result);
    BOOL HasCadErrors() const { return m_cadFailures > 0; }
    int GetCadFailureCount() const { return m_cadFailures; }
    void ClearCadErrors() { m_cadFailures = 0; }
    // Forwarded to the writer's group operations; nothing without a writer. A group
    // that cannot be begun or kept (a ninth nested one) counts as a failure, as a
    // failed primitive does.
    void BeginCadGroup();
    void EndCadGroup();
    void PushCadGroup();
    void PopCadGroup();

private:
    double Trunc(double value) const;
    void CopyFrom(const CDrawContext& other);
    // One page coordinate to the device along an axis of the resolution. Drawing calls
    // this for every point, so it multiplies by the whole scale at once and takes the
    // three steps of the exact conversion only where that could differ (QuickTrunc).
    int PageToDeviceAxis(int page, int pageOffset, double resolution, double scale, int origin, int physical) const
    {
        const double units = page - double(pageOffset);
        long long whole;
        if (QuickTrunc(units * scale + m_roundingAddend, &whole))
            return ClampToInt(whole + origin - (long long)physical);
        return ExactPageToDeviceAxis(units, resolution, origin, physical);
    }
    int ExactPageToDeviceAxis(double units, double resolution, int origin, int physical) const;
    void UpdateScale();

    double m_unitsPerInch = 2540.0;
    double m_roundingAddend = 0.5;
    double m_resolutionX = 72.0;
    double m_resolutionY = 72.0;
    double m_zoom = 1.0;
    // Resolution / units per inch * zoom, for the quick path of PageToDevice.
    double m_scaleX = 72.0 / 2540.0;
    double m_scaleY = 72.0 / 2540.0;
    POINT m_deviceOrigin;
    POINT m_pageOffset;
    POINT m_physicalOffset;
    BOOL m_colorOutput = TRUE;
    CCadWriter* m_cadWriter = nullptr;   // not owned
    int m_cadFailures = 0;
    RECT m_cellRect;
    POINT m_currentPosition;
    COLORREF m_currentColor = 0;
    long long* m_probeBudget = nullptr;   // not owned
};
