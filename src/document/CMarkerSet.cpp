/*
 * Keeps thirteen marker entries of size, shape, pen and fill, checks each index it is given, and
 * saves them as a version number, all size records, then every pen and fill. Draw sends a marker
 * to the context's CAD writer when it has one, otherwise converts size and point to device units
 * and draws through a DeviceMarker, which holds a ready pen, brush, device size and shape.
 * PrepareDevice makes such a marker once for repeated drawing, Reach bounds how far it paints, and
 * Hides tells whether it covers a device rectangle completely. DrawShape turns a shape and
 * half-height into GDI calls.
 */
#include "document/CMarkerSet.h"

#include "platform/IntClamp.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMarkerSetVersion = 100;
constexpr size_t kSizeRecordBytes = 12;   // cx, cy, shape
}

void CMarkerSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kMarkerSetVersion);
        for (const Entry& e : m_entries) {
            ar << int32_t(e.size.cx) << int32_t(e.size.cy);
            ar << uint32_t(e.shape);
        }
        // All thirteen size records come before any pen or fill, the same order the two loading
        // loops read.
        for (Entry& e : m_entries) {
            e.pen.Serialize(ar);
            e.fill.Serialize(ar);
        }
        return;
    }
    // Files older than version 100 have no version number before the sizes; the value read here is
    // not checked.
    if (m_fileVersion >= kMarkerSetVersion) {
        int32_t version = 0;
        ar >> version;
    }
    // Throws before anything is read when thirteen 12-byte size records cannot fit in the rest of
    // the data.
    ar.CheckCount(kCount, kSizeRecordBytes);
    // Loading goes into a copy seeded with the current entries and is copied back only after the
    // last pen and fill are read, so an exception midway leaves m_entries as it was.
    Entry loaded[kCount];
    for (int i = 0; i < kCount; ++i)
        loaded[i] = m_entries[i];
    for (Entry& e : loaded) {
        int32_t cx = 0, cy = 0;
        uint32_t shape = 0;
        ar >> cx >> cy >> shape;
        e.size = SIZE{cx, cy};
        // A shape the program cannot draw stays out of range so that it draws nothing.
        e.shape = shape < uint32_t(kShapeCount) ? int(shape) : -1;
    }
    for (Entry& e : loaded) {
        e.pen.Serialize(ar);
        e.fill.Serialize(ar);
    }
    for (int i = 0; i < kCount; ++i)
        m_entries[i] = loaded[i];
}

void CMarkerSet::SetMarkerSize(int index, SIZE size)
{
    if (IsIndex(index))
        m_entries[index].size = size;
}

SIZE CMarkerSet::GetMarkerSize(int index) const
{
    return IsIndex(index) ? m_entries[index].size : SIZE{0, 0};
}

void CMarkerSet::SetAllSizes(SIZE size)
{
    for (Entry& e : m_entries)
        e.size = size;
}

void CMarkerSet::SetShape(int index, int shape)
{
    if (IsIndex(index) && shape >= 0 && shape < kShapeCount)
        m_entries[index].shape = shape;
}

int CMarkerSet::GetShape(int index) const
{
    // An index out of range reads entry 0 rather than failing; GetPen and GetFill do the same.
    return m_entries[IsIndex(index) ? index : 0].shape;
}

CPenAttr* CMarkerSet::SetPen(int index, const CPenAttr& pen)
{
    if (!IsIndex(index))
        return nullptr;
    m_entries[index].pen = pen;
    // The entries are a fixed member array, so the pointer stays valid as long as this set does.
    return &m_entries[index].pen;
}

void CMarkerSet::GetPen(int index, CPenAttr& pen) const
{
    pen = m_entries[IsIndex(index) ? index : 0].pen;
}

void CMarkerSet::SetAllPens(const CPenAttr& pen)
{
    for (Entry& e : m_entries)
        e.pen = pen;
}

void CMarkerSet::SetFill(int index, const CFillAttr& fill)
{
    if (IsIndex(index))
        m_entries[index].fill = fill;
}

void CMarkerSet::GetFill(int index, CFillAttr& fill) const
{
    fill = m_entries[IsIndex(index) ? index : 0].fill;
}

void CMarkerSet::SetAllFills(const CFillAttr& fill)
{
    for (Entry& e : m_entries)
        e.fill = fill;
}

void CMarkerSet::Draw(CDC* dc, CDrawContext* context, const POINT* page, int index) const
{
    if (!context || !page || !IsIndex(index))
        return;
    const Entry& e = m_entries[index];
    if (CCadWriter* writer = context->GetCadWriter()) {
        // The CAD symbol has a single size, so a marker of 100 by 150 is exported at 150.
        const int size = std::max(e.size.cx, e.size.cy);
        context->CheckCadResult(writer->Symbol(page, size, e.shape, e.pen.GetDrawColor(context->IsColorOutput()),
                                               e.fill.GetStyle(), 0.0));
        return;
    }
    // Device drawing needs a DC; the page size and point are converted to device units before
    // drawing.
    if (!dc)
        return;
    DrawEntry(dc, e, context->PageToDeviceSize(e.size), context->PageToDevice(*page), context->IsColorOutput());
}

void CMarkerSet::DrawSample(CDC* dc, const SIZE* size, const POINT* point, int index) const
{
    if (!dc || !size || !point || !IsIndex(index))
        return;
    DrawEntry(dc, m_entries[index], *size, *point, TRUE);
}

CMarkerSet::DeviceMarker CMarkerSet::MakeDeviceMarker(const Entry& e, const SIZE& size, BOOL color)
{
    DeviceMarker marker;
    // A pen or brush that cannot be made is replaced by the null stock object, so the shape is
    // still drawn with the other, for example an outline with no fill.
    if (!e.pen.CreatePen(&marker.m_pen, color))
        marker.m_pen = GetStockPen(NULL_PEN);
    if (!e.fill.CreateBrush(&marker.m_brush, color))
        marker.m_brush = GetStockBrush(NULL_BRUSH);
    marker.m_size = size;
    marker.m_shape = e.shape;
    return marker;
}

CMarkerSet::DeviceMarker CMarkerSet::PrepareDevice(const CDrawContext& context, int index) const
{
    // A default marker has shape -1, which its Draw and Hides treat as nothing to draw.
    if (!IsIndex(index))
        return DeviceMarker{};
    const Entry& e = m_entries[index];
    return MakeDeviceMarker(e, context.PageToDeviceSize(e.size), context.IsColorOutput());
}

void CMarkerSet::DeviceMarker::Draw(CDC* dc, POINT device) const
{
    if (!dc || m_shape < 0)
        return;
    // The previous pen and brush are selected back afterwards, leaving the DC as it was found.
    const CPen previousPen = dc->SelectObject(m_pen);
    const CBrush previousBrush = dc->SelectObject(m_brush);
    DrawShape(dc, &m_size, &device, m_shape);
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
}

int CMarkerSet::DeviceMarker::Reach() const
{
    // Half the height, never negative, plus the pen width plus one: height 20 and a 3-pixel pen
    // give 10 + 3 + 1 = 14. Summed in long long and clamped so a damaged size cannot overflow int.
    return ClampToInt((long long)std::max(0, m_size.cy / 2) + m_pen.EffectiveWidth() + 1);
}

namespace {

// Whether the convex polygon (its corners in either turning order) holds the point at
// least margin inside each edge.
bool ConvexHolds(const double (*corner)[2], int n, double x, double y, double margin)
{
    // Twice the signed area gives the turning order, so the inside of every edge is taken on the
    // same side whichever order the corners come in.
    double area2 = 0;
    for (int i = 0; i < n; ++i) {
        const double* a = corner[i];
        const double* b = corner[(i + 1) % n];
        area2 += a[0] * b[1] - b[0] * a[1];
    }
    const double turn = area2 < 0 ? -1 : 1;
    for (int i = 0; i < n; ++i) {
        const double* a = corner[i];
        const double* b = corner[(i + 1) % n];
        const double ex = b[0] - a[0], ey = b[1] - a[1];
        const double length = std::hypot(ex, ey);
        // The cross product divided by the edge length is the point's signed distance from the
        // edge line; a zero-length edge, or any edge nearer than margin, fails the test.
        if (length == 0 || turn * (ex * (y - a[1]) - ey * (x - a[0])) / length < margin)
            return false;
    }
    return true;
}

} // namespace

bool CMarkerSet::DeviceMarker::Hides(const CDC& dc, POINT device, const RECT& area) const
{
    // An empty rectangle or a marker with no shape never hides anything.
    if (area.right <= area.left || area.bottom <= area.top || m_shape < 0)
        return false;
    // A point of the outline DrawShape draws (of some length where the half-size is).
    const int half = m_shape == kDot ? m_size.cy / 2 / 2 : m_size.cy / 2;
    const int dy = m_shape == kTriangle ? half : m_shape == kInvertedTriangle || m_shape == kDiagonalCross ? -half : 0;
    // The pen test uses one point on the left of the outline: the lower-left corner of a triangle,
    // the upper-left corner of an inverted triangle or upper-left end of a cross, and for the
    // other shapes a point halfway up their left side; a zero half-size skips it.
    if (half > 0 && dc.PenPaintsDrawable(m_pen, POINT{device.x - half, device.y + dy}))
        return true;
    LOGBRUSH brush;
    // Only a solid brush paints every pixel inside the outline; hatched, hollow or unreadable
    // brushes leave the fill test out.
    if (!m_brush.GetLogBrush(&brush) || brush.lbStyle != BS_SOLID)
        return false;
    // DrawShape's corners, as it draws them; the margin takes the pen and the device's
    // rounding of curves (a small part of their size).
    const double h = m_size.cy / 2;
    const double x = device.x, y = device.y;
    // Example: half-height 100 and a 2-pixel pen give a margin of 2 + 4 + 100/256, about 6.4
    // pixels.
    const double margin = double(m_pen.EffectiveWidth()) + 4 + std::abs(h) / 256;
    // The area's corners are pushed out by one pixel; since every filled shape here is convex,
    // holding all four corners holds the whole rectangle.
    const double corners[4][2] = {{double(area.left) - 1, double(area.top) - 1},
                                  {double(area.right) + 1, double(area.top) - 1},
                                  {double(area.right) + 1, double(area.bottom) + 1},
                                  {double(area.left) - 1, double(area.bottom) + 1}};
    const auto all = [&](auto&& holds) {
        for (const auto& c : corners)
            if (!holds(c[0], c[1]))
                return false;
        return true;
    };
    switch (m_shape) {
    case kCircle:
    case kDot: {
        // A dot's radius is the integer half of h, matching the box DrawShape uses; with h 100 and
        // margin 6.4 a circle must hold every corner within 94.1 pixels of its centre.
        const double r = (m_shape == kDot ? double(int(h) / 2) : h) + 0.5 - margin;
        return r > 0 && all([&](double px, double py) { return std::hypot(px - x, py - y) < r; });
    }
    case kSquare:
        return all([&](double px, double py) { return std::abs(px - x) < h - margin && std::abs(py - y) < h - margin; });
    case kDiamond: {
        const double p[4][2] = {{x - h, y}, {x, y + h}, {x + h, y}, {x, y - h}};
        return all([&](double px, double py) { return ConvexHolds(p, 4, px, py, margin); });
    }
    case kTriangle: {
        const double p[3][2] = {{x - h, y + h}, {x, y - h}, {x + h, y + h}};
        return all([&](double px, double py) { return ConvexHolds(p, 3, px, py, margin); });
    }
    case kInvertedTriangle: {
        const double p[3][2] = {{x - h, y - h}, {x, y + h}, {x + h, y - h}};
        return all([&](double px, double py) { return ConvexHolds(p, 3, px, py, margin); });
    }
    // The cross and plus have no filled inside, so only the pen test can make them hide the area.
    default: return false;
    }
}

void CMarkerSet::DrawEntry(CDC* dc, const Entry& e, const SIZE& size, const POINT& point, BOOL color) const
{
    // Makes the pen and brush afresh on each call; a caller drawing one entry many times can use
    // PrepareDevice to make them once.
    MakeDeviceMarker(e, size, color).Draw(dc, point);
}

void CMarkerSet::DrawShape(CDC* dc, const SIZE* size, const POINT* point, int shape)
{
    if (!dc || !size || !point)
        return;
    // A damaged size or a point far off the page puts corners past the int range: they
    // are worked out wide and held at its ends.
    const long long h = size->cy / 2;
    const long long x = point->x;
    const long long y = point->y;
    const auto at = [](long long px, long long py) { return POINT{ClampToInt(px), ClampToInt(py)}; };
    // The box of a circle or square: 2 half + 1 pixels a side.
    const auto box = [&](long long half) {
        const POINT a = at(x - half, y - half), b = at(x + half + 1, y + half + 1);
        return RECT{a.x, a.y, b.x, b.y};
    };
    auto stroke = [dc](POINT a, POINT b) {
        dc->MoveTo(a);
        dc->LineTo(b);
        dc->LineTo(a);   // back, so both ends are drawn
    };
    switch (shape) {
    case kCircle: {
        const RECT r = box(h);
        dc->Ellipse(&r);
        break;
    }
    case kDiamond: {
        const POINT p[4] = {at(x - h, y), at(x, y + h), at(x + h, y), at(x, y - h)};
        dc->Polygon(p, 4);
        break;
    }
    case kSquare: {
        const RECT r = box(h);
        dc->Rectangle(&r);
        break;
    }
    case kTriangle: {
        const POINT p[3] = {at(x - h, y + h), at(x, y - h), at(x + h, y + h)};
        dc->Polygon(p, 3);
        break;
    }
    case kInvertedTriangle: {
        const POINT p[3] = {at(x - h, y - h), at(x, y + h), at(x + h, y - h)};
        dc->Polygon(p, 3);
        break;
    }
    case kDiagonalCross:
        stroke(at(x - h, y - h), at(x + h, y + h));
        stroke(at(x - h, y + h), at(x + h, y - h));
        break;
    case kPlus:
        stroke(at(x - h, y), at(x + h, y));
        stroke(at(x, y + h), at(x, y - h));
        break;
    case kDot: {
        const RECT r = box(h / 2);
        dc->Ellipse(&r);
        break;
    }
    // Any other shape value draws nothing.
    default: break;
    }
}
