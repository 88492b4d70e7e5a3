/*
 * Holds the pens, fonts and arrowhead settings of the stress-field overlay, turns two analysis
 * planes into three stress axes, formats their bearings, and draws great circles, axis arrows and
 * σ labels. Analyze must run before the axis getters and FormatAxis return results.
 * DrawPickedPlane and DrawAnalysisPlanes reach DrawGreatCircle through DrawWithPen, and DrawAxes
 * draws an arrow and a label for each axis. Every drawing step takes one of two branches: CAD
 * export through the context's writer, or screen drawing through the device context and
 * PageToDevice.
 */
#include "nets/CStressOverlay.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "common/Helpers.h"
#include "common/Units.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStressOverlayVersion = 100;
// Arrow lengths beyond this (100 m of paper) only come from a damaged record.
constexpr int kMaxArrowLength = 10000000;

// Page point of a net offset, saturating rather than overflowing.
POINT OffsetToPage(POINT center, long long x, long long y)
{
    // The sum is formed in long long, so a huge offset saturates at the 32-bit limits instead of
    // wrapping. Net y grows northward, so it is subtracted from the page y.
    const long long px = std::clamp<long long>(center.x + x, INT32_MIN, INT32_MAX);
    const long long py = std::clamp<long long>(center.y - y, INT32_MIN, INT32_MAX);
    return POINT{LONG(px), LONG(py)};
}

} // namespace

CStressOverlay::CStressOverlay() = default;

// --- Serialisation

void CStressOverlay::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order is version, arrow length, arrow angle, great-circle pen, two plane pens, three
        // axis pens; loading reads the same order.
        ar << int32_t(kStressOverlayVersion) << int32_t(m_arrowLength) << int32_t(m_arrowAngle);
        m_greatCirclePen.Serialize(ar);
        for (CPenAttr& pen : m_planePens)
            pen.Serialize(ar);
        for (CPenAttr& pen : m_axisPens)
            pen.Serialize(ar);
        return;
    }

    // A record from an archive whose m_fileVersion is below 100 has no version field; 10 is
    // assumed.
    int32_t version = 10, length = 0, angle = 0;
    if (m_fileVersion >= kStressOverlayVersion)
        ar >> version;
    ar >> length >> angle;
    // Length and angle are checked before any pen is read, so a damaged record throws early.
    if (length < -kMaxArrowLength || length > kMaxArrowLength || angle < -360 || angle > 360)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CPenAttr greatCircle, planes[2], axes[3];
    greatCircle.Serialize(ar);
    for (CPenAttr& pen : planes)
        pen.Serialize(ar);
    for (CPenAttr& pen : axes)
        pen.Serialize(ar);

    // Members are assigned only after every read has succeeded, so an exception leaves the overlay
    // as it was.
    m_arrowLength = length;
    m_arrowAngle = angle;
    m_greatCirclePen = greatCircle;
    std::copy(std::begin(planes), std::end(planes), m_planePens);
    std::copy(std::begin(axes), std::end(axes), m_axisPens);
}

// --- Analysis and results

void CStressOverlay::Analyze(const StressPlane planes[2])
{
    // ConjugateStressAxes writes into m_axes, m_netAxes and m_planeAngle, which the getters below
    // read.
    ConjugateStressAxes(planes, m_axes, m_netAxes, &m_planeAngle);
}

StressAxis CStressOverlay::GetAxis(int i) const
{
    // An index outside 0..2 falls back to axis 0 rather than reading past the array.
    return m_axes[(i >= 0 && i < 3) ? i : 0];
}

StressAxis CStressOverlay::GetNetAxis(int i) const
{
    return m_netAxes[(i >= 0 && i < 3) ? i : 0];
}

void CStressOverlay::FormatAxis(BOOL quadrant, int i, CString* out) const
{
    const StressAxis axis = GetAxis(i);
    FormatBearing(quadrant, axis.trend, axis.plunge, out);
}

void CStressOverlay::FormatBearing(BOOL quadrant, int trend, int plunge, CString* out)
{
    if (!out)
        return;
    // This is widened to long long so that negating and adding 180 cannot overflow. For example,
    // trend 30 and plunge -20 become p 20 and t 210, which gives "S30W 20D", or "210 20D" without
    // quadrant notation.
    long long t = trend, p = plunge;
    if (p < 0) {
        p = -p;
        t += 180;
    }
    // A plunge past 180 is folded back and the trend reversed. For example, trend 10 and plunge
    // 200 become p 160 and t 190, which gives "S10W 20U".
    p %= 360;
    if (p > 180) {
        p = 360 - p;
        t += 180;
    }
    // This normalises even negative trends into 0..359.
    t = ((t % 360) + 360) % 360;

    CString text;
    // Boundaries: 90 prints N90E, 180 prints S0E, and 270 prints N90W.
    if (!quadrant)
        text.Format("%u", unsigned(t));
    else if (t <= 90)
        text.Format("N%uE", unsigned(t));
    else if (t <= 180)
        text.Format("S%uE", unsigned(180 - t));
    else if (t < 270)
        text.Format("S%uW", unsigned(t - 180));
    else
        text.Format("N%uW", unsigned(360 - t));
    // Plunges up to 90 are downward (D); above that the complement 180 - p is printed as upward
    // (U).
    if (p <= 90)
        text.AppendFormat(" %uD", unsigned(p));
    else
        text.AppendFormat(" %uU", unsigned(180 - p));
    *out = text;
}

// --- Attributes

void CStressOverlay::SetPlanePen(int i, const CPenAttr& pen)
{
    // An out-of-range index is ignored on set; the matching getter falls back to index 0.
    if (i >= 0 && i < 2)
        m_planePens[i] = pen;
}

const CPenAttr& CStressOverlay::GetPlanePen(int i) const
{
    return m_planePens[(i >= 0 && i < 2) ? i : 0];
}

void CStressOverlay::SetAxisPen(int i, const CPenAttr& pen)
{
    if (i >= 0 && i < 3)
        m_axisPens[i] = pen;
}

const CPenAttr& CStressOverlay::GetAxisPen(int i) const
{
    return m_axisPens[(i >= 0 && i < 3) ? i : 0];
}

void CStressOverlay::SetAxisFont(int i, const CFontAttr& font)
{
    if (i >= 0 && i < 3)
        m_axisFonts[i] = font;
}

const CFontAttr& CStressOverlay::GetAxisFont(int i) const
{
    return m_axisFonts[(i >= 0 && i < 3) ? i : 0];
}

// --- Drawing

void CStressOverlay::DrawPickedPlane(CDC* dc, CDrawContext* ctx, const CNetProjParams* params)
{
    // Null params draws nothing.
    if (params)
        DrawWithPen(dc, ctx, m_greatCirclePen, params);
}

void CStressOverlay::DrawAnalysisPlanes(CDC* dc, CDrawContext* ctx, const CNetProjParams params[2])
{
    if (!params)
        return;
    for (int i = 0; i < 2; ++i)
        DrawWithPen(dc, ctx, m_planePens[i], &params[i]);
}

void CStressOverlay::DrawWithPen(CDC* dc, CDrawContext* ctx, const CPenAttr& pen, const CNetProjParams* params)
{
    if (!ctx)
        return;
    // CAD export needs no device context; the writer's pen is set around the circle and reset
    // afterwards.
    if (ctx->IsCadExport()) {
        CCadWriter* writer = ctx->GetCadWriter();
        writer->SetPen(pen.GetStyle(), pen.GetDrawColor(ctx->IsColorOutput()));
        DrawGreatCircle(dc, ctx, params);
        writer->ResetPen();
        return;
    }
    if (!dc)
        return;
    CPen devicePen;
    if (!pen.CreatePen(&devicePen, ctx->IsColorOutput()))
        return;
    // The previous pen is put back so the caller's device context is left unchanged.
    const CPen previous = dc->SelectObject(devicePen);
    DrawGreatCircle(dc, ctx, params);
    dc->SelectObject(previous);
}

void CStressOverlay::DrawGreatCircle(CDC* dc, CDrawContext* ctx, const CNetProjParams* params)
{
    const double k = kDegToRad;
    const double step = params->step;
    // A step that cannot advance along the half circle would never end the loop.
    if (!(step > 0.0) || !std::isfinite(step))
        return;
    // The 1e-9 keeps an exact division from losing its last point, and the cap bounds tiny steps.
    // For example, step 3 gives 61 points from -90 to +90 degrees.
    const long long count = std::min<long long>(static_cast<long long>(180.0 / step + 1e-9), 180000) + 1;

    // The hemisphere sign flips the dip, which mirrors the circle.
    const int hemisphere = params->hemisphere < 0 ? -1 : 1;
    double b = hemisphere * params->angle * k;
    const double a = params->azimuth * k;
    double sa = std::sin(a), ca = std::cos(a);
    double ax = std::cos(b) * ca, bc = std::cos(b) * sa;
    // A negative angle is made positive and the direction terms negated, so sb stays non-negative.
    // Since cos t ≥ 0 over -90..90, the denominator is then at least 1 and never zero.
    if (b < 0) {
        b = -b;
        ax = -ax;
        sa = -sa;
        bc = -bc;
        ca = -ca;
    }
    const double sb = std::sin(b);
    const double r = params->radius;
    const POINT center = params->center;

    POINT previous{};
    for (long long i = 0; i < count; ++i) {
        const double t = -90.0 + double(i) * step;
        const double c = std::cos(t * k), e = std::sin(t * k);
        const double denominator = 1.0 + sb * c;
        // A set projection flag divides by the denominator; otherwise the code divides by its
        // square root.
        const double f = params->projection ? 1.0 / denominator : 1.0 / std::sqrt(denominator);
        const int x = RoundToInt((ax * c + sa * e) * f * r);
        const int y = RoundToInt((-bc * c + ca * e) * f * r);
        const POINT page = OffsetToPage(center, x, y);
        // CAD export gets segments from the previous page point, starting from the second point.
        // The screen path converts each point to device coordinates and starts with MoveTo.
        if (ctx->IsCadExport()) {
            if (i > 0)
                ctx->CheckCadResult(ctx->GetCadWriter()->Line(&previous, &page));
        } else {
            const POINT device = ctx->PageToDevice(page);
            if (i == 0)
                dc->MoveTo(device);
            else
                dc->LineTo(device);
        }
        previous = page;
    }
}

// The wings lie behind the tip at ±h from the direction to the tip, and w = length / cos h makes
// each wing reach length back along the shaft. For example, tip (1000, 0), length 100 and angle 30
// give w ≈ 115.5 and wings (900, 58) and (900, -58). The coordinates are net offsets with y north.
void CStressOverlay::CalcArrowHead(int x, int y, int length, int halfAngle, POINT* wing1, POINT* wing2)
{
    const double k = kDegToRad;
    // A right half-angle would make the wings infinitely long.
    const double h = std::clamp(halfAngle, -89, 89) * k;
    const double delta = std::atan2(double(y), double(x));
    const double w = length / std::cos(h);
    if (wing1)
        *wing1 = POINT{LONG(x - RoundToInt(std::cos(delta - h) * w)), LONG(y - RoundToInt(std::sin(delta - h) * w))};
    if (wing2)
        *wing2 = POINT{LONG(x - RoundToInt(std::cos(delta + h) * w)), LONG(y - RoundToInt(std::sin(delta + h) * w))};
}

void CStressOverlay::DrawAxes(CDC* dc, CDrawContext* ctx, const CNetProjParams params[3], const POINT offsets[3])
{
    if (!ctx || !params || !offsets)
        return;
    // Each axis uses its own pen. The label is drawn even when the pen cannot be created.
    for (int i = 0; i < 3; ++i) {
        const CPenAttr& pen = m_axisPens[i];
        if (ctx->IsCadExport()) {
            CCadWriter* writer = ctx->GetCadWriter();
            writer->SetPen(pen.GetStyle(), pen.GetDrawColor(ctx->IsColorOutput()));
            DrawAxisArrow(dc, ctx, &params[i], i, offsets[i]);
            writer->ResetPen();
        } else if (dc) {
            CPen devicePen;
            if (pen.CreatePen(&devicePen, ctx->IsColorOutput())) {
                const CPen previous = dc->SelectObject(devicePen);
                DrawAxisArrow(dc, ctx, &params[i], i, offsets[i]);
                dc->SelectObject(previous);
            }
        }
        DrawAxisLabel(dc, ctx, &params[i], i, offsets[i]);
    }
}

void CStressOverlay::DrawAxisArrow(CDC* dc, CDrawContext* ctx, const CNetProjParams* params, int i, POINT offset)
{
    const POINT center = params->center;
    // The shaft runs from the net centre to the offset, and the wings are computed in net offsets
    // before conversion to page points.
    const POINT tip = OffsetToPage(center, offset.x, offset.y);
    POINT w1, w2;
    CalcArrowHead(offset.x, offset.y, m_arrowLength, m_arrowAngle, &w1, &w2);
    const POINT wing1 = OffsetToPage(center, w1.x, w1.y);
    const POINT wing2 = OffsetToPage(center, w2.x, w2.y);
    if (ctx->IsCadExport()) {
        CCadWriter* writer = ctx->GetCadWriter();
        ctx->CheckCadResult(writer->Line(&center, &tip));
        ctx->CheckCadResult(writer->Line(&tip, &wing1));
        ctx->CheckCadResult(writer->Line(&tip, &wing2));
        return;
    }
    // The shaft and first wing form one stroke; the pen returns to the tip for the second wing.
    dc->MoveTo(ctx->PageToDevice(center));
    dc->LineTo(ctx->PageToDevice(tip));
    dc->LineTo(ctx->PageToDevice(wing1));
    dc->MoveTo(ctx->PageToDevice(tip));
    dc->LineTo(ctx->PageToDevice(wing2));
}

void CStressOverlay::DrawAxisLabel(CDC* dc, CDrawContext* ctx, const CNetProjParams* params, int i, POINT offset)
{
    const CFontAttr& font = m_axisFonts[i];
    if (!font.IsVisible())
        return;
    CString text;
    text.Format("σ%d", i + 1);
    const POINT tip = OffsetToPage(params->center, offset.x, offset.y);

    if (ctx->IsCadExport()) {
        // Without a device context the extent stays zero and only the 100-unit padding remains.
        // The label box is pushed away from the centre: upward for a northern tip and leftward for
        // a western one.
        SIZE extent{0, 0};
        if (dc)
            extent = ctx->DeviceToPageSize(dc->GetTextExtent(text));
        extent.cx += 100;
        extent.cy += 100;
        POINT p = tip;
        if (offset.y > 0)
            p.y -= extent.cy;
        if (offset.x < 0)
            p.x -= extent.cx;
        // The box is twice the padded text width.
        const RECT box{p.x, p.y, p.x + 2 * extent.cx, p.y + extent.cy};
        CCadWriter* writer = ctx->GetCadWriter();
        const CString face = font.GetFaceName();
        writer->SetFontFace(face.c_str());
        ctx->CheckCadResult(writer->TextInRect(text.c_str(), font.GetPointSize(),
                                               font.GetDrawColor(ctx->IsColorOutput()), &box, 1));
        writer->ResetFont();
        return;
    }
    if (!dc)
        return;
    CFont deviceFont;
    if (!font.CreateZoomFont(dc, &deviceFont, *ctx))
        return;
    // Font, colour and background changes are undone by RestoreDC, which runs only when SaveDC
    // returned a nonzero state.
    const int saved = dc->SaveDC();
    dc->SelectObject(deviceFont);
    dc->SetTextColor(font.GetDrawColor(ctx->IsColorOutput()));
    dc->SetBkMode(font.GetBkMode());
    dc->SetBkColor(font.GetDrawBkColor(ctx->IsColorOutput()));
    const SIZE extent = dc->GetTextExtent(text);
    POINT p = ctx->PageToDevice(tip);
    // This is the same placement rule as the CAD branch, now in device units and without padding.
    if (offset.y > 0)
        p.y -= extent.cy;
    if (offset.x < 0)
        p.x -= extent.cx;
    dc->TextOut(p.x, p.y, text);
    if (saved)
        dc->RestoreDC(saved);
}
