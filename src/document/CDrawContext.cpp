/*
 * Converts between device pixels and page units using the resolution, zoom, device origin and page
 * offset, and carries the output state: colour or monochrome, plus the CAD writer and a count of
 * its failed calls. Copies take every field, including the writer pointer, so a copied context
 * writes to the same writer but counts its own failures from then on. Changing the resolution or
 * zoom recomputes the cached scale factors.
 */
#include "document/CDrawContext.h"

#include "document/CCadWriter.h"
#include "common/Helpers.h"
#include "platform/CDC.h"

#include <climits>
#include <cmath>

CDrawContext::CDrawContext(CDC* dc)
{
    InitFromDC(dc);
}

CDrawContext::CDrawContext(const CDrawContext& other)
{
    CopyFrom(other);
}

CDrawContext& CDrawContext::operator=(const CDrawContext& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void CDrawContext::CopyFrom(const CDrawContext& other)
{
    m_unitsPerInch = other.m_unitsPerInch;
    m_roundingAddend = other.m_roundingAddend;
    m_resolutionX = other.m_resolutionX;
    m_resolutionY = other.m_resolutionY;
    m_zoom = other.m_zoom;
    m_scaleX = other.m_scaleX;
    m_scaleY = other.m_scaleY;
    m_deviceOrigin = other.m_deviceOrigin;
    m_pageOffset = other.m_pageOffset;
    m_physicalOffset = other.m_physicalOffset;
    m_colorOutput = other.m_colorOutput;
    // Only the pointer is copied; copies share one writer.
    m_cadWriter = other.m_cadWriter;
    m_cadFailures = other.m_cadFailures;
}

// Truncation toward zero of value + 0.5.
double CDrawContext::Trunc(double value) const
{
    // With an addend of 0.5, 1.7 becomes 2 but -1.7 becomes -1, because truncation goes toward
    // zero.
    return std::trunc(value + m_roundingAddend);
}

POINT CDrawContext::DeviceToPage(POINT d) const
{
    POINT p;
    // The device origin is subtracted, the zoom divided out, and pixels scaled to page units
    // before the page offset is added. For example, with 2540 units per inch, 96 dpi and zoom 1, a
    // point 96 pixels right of the origin maps to 2540 plus the offset.
    p.x = TruncToInt(Trunc((d.x - double(m_deviceOrigin.x)) / m_zoom * m_unitsPerInch / m_resolutionX) + m_pageOffset.x);
    p.y = TruncToInt(Trunc((d.y - double(m_deviceOrigin.y)) / m_zoom * m_unitsPerInch / m_resolutionY) + m_pageOffset.y);
    return p;
}

void CDrawContext::UpdateScale()
{
    m_scaleX = m_resolutionX / m_unitsPerInch * m_zoom;
    m_scaleY = m_resolutionY / m_unitsPerInch * m_zoom;
}

int CDrawContext::ExactPageToDeviceAxis(double units, double resolution, int origin, int physical) const
{
    // The physical offset is subtracted after rounding, so device coordinates are relative to the
    // printable area's corner.
    return TruncToInt(Trunc(units * resolution / m_unitsPerInch * m_zoom) + origin - double(physical));
}

RECT CDrawContext::DeviceToPageRect(const RECT& d) const
{
    POINT a = DeviceToPage(POINT{d.left, d.top});
    POINT b = DeviceToPage(POINT{d.right, d.bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

RECT CDrawContext::PageToDeviceRect(const RECT& p) const
{
    // Each corner is converted separately, so the device width can differ by one from what
    // PageToDeviceSize gives for the same width.
    POINT a = PageToDevice(POINT{p.left, p.top});
    POINT b = PageToDevice(POINT{p.right, p.bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

SIZE CDrawContext::DeviceToPageSize(SIZE d) const
{
    return SIZE{TruncToInt(Trunc(d.cx / m_zoom * m_unitsPerInch / m_resolutionX)),
                TruncToInt(Trunc(d.cy / m_zoom * m_unitsPerInch / m_resolutionY))};
}

SIZE CDrawContext::PageToDeviceSize(SIZE p) const
{
    return SIZE{TruncToInt(Trunc(p.cx * m_resolutionX / m_unitsPerInch * m_zoom)),
                TruncToInt(Trunc(p.cy * m_resolutionY / m_unitsPerInch * m_zoom))};
}

void CDrawContext::DeviceToPageBox(int* x, int* y, int* width, int* height) const
{
    // If any pointer is null, all four values are left unchanged.
    if (!x || !y || !width || !height)
        return;
    POINT p = DeviceToPage(POINT{*x, *y});
    SIZE s = DeviceToPageSize(SIZE{*width, *height});
    *x = p.x;
    *y = p.y;
    *width = s.cx;
    *height = s.cy;
}

void CDrawContext::PageToDeviceBox(int* x, int* y, int* width, int* height) const
{
    if (!x || !y || !width || !height)
        return;
    POINT p = PageToDevice(POINT{*x, *y});
    SIZE s = PageToDeviceSize(SIZE{*width, *height});
    *x = p.x;
    *y = p.y;
    *width = s.cx;
    *height = s.cy;
}

int CDrawContext::PointsToPage(int points)
{
    // One point is 1/72 inch, or 35.28 page units of 0.01 mm. For example, 10 points gives 352.
    return TruncToInt(std::trunc(points * 35.27777777777778));
}

void CDrawContext::InitFromDC(CDC* dc)
{
    if (!dc)
        return;
    // A device without a resolution keeps the previous one rather than divide by 0.
    SetResolution(SIZE{dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY)});
    // The physical offset is taken from the device every time, even when its resolution was
    // rejected.
    m_physicalOffset = POINT{dc->GetDeviceCaps(PHYSICALOFFSETX), dc->GetDeviceCaps(PHYSICALOFFSETY)};
}

void CDrawContext::SetResolution(SIZE resolution)
{
    if (resolution.cx > 0)
        m_resolutionX = resolution.cx;
    if (resolution.cy > 0)
        m_resolutionY = resolution.cy;
    UpdateScale();
}

SIZE CDrawContext::GetResolution() const
{
    return SIZE{LONG(m_resolutionX), LONG(m_resolutionY)};
}

void CDrawContext::SetZoomPercent(int percent)
{
    // A zoom of zero or less keeps the previous zoom, but the scale is still recomputed.
    if (percent > 0)
        m_zoom = percent / 100.0;
    UpdateScale();
}

int CDrawContext::GetZoomPercent() const
{
    return RoundToScale(m_zoom, 100);
}

BOOL CDrawContext::IsWhite(COLORREF color)
{
    if (color == 0x00FFFFFFu)
        return TRUE;
    return (color & 0x01000000u) && (color & 0xFFu) == 19 ? TRUE : FALSE;
}

void CDrawContext::AttachCadWriter(CCadWriter* writer)
{
    // The first writer attached stays; later calls are ignored and do not reset the failure count.
    if (!writer || m_cadWriter)
        return;
    m_cadWriter = writer;
    m_cadFailures = 0;
}

void CDrawContext::CheckCadResult(int result)
{
    // A zero result from the writer counts as one failure.
    if (result == 0)
        ++m_cadFailures;
}

void CDrawContext::BeginCadGroup()
{
    if (m_cadWriter)
        CheckCadResult(m_cadWriter->BeginGroup());
}

void CDrawContext::EndCadGroup()
{
    // The EndGroup and PopGroup results are not counted.
    if (m_cadWriter)
        m_cadWriter->EndGroup();
}

void CDrawContext::PushCadGroup()
{
    if (m_cadWriter)
        CheckCadResult(m_cadWriter->PushGroup());
}

void CDrawContext::PopCadGroup()
{
    if (m_cadWriter)
        m_cadWriter->PopGroup();
}
