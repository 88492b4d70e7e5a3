/*
 * Draws and stores a reference direction: the base azimuth lines plus a triangular arrowhead whose
 * tip sits where the line ends beyond the rim. ComputeArrowHead works in offsets from the centre
 * with y up, and DrawArrow turns them into page points. The step is held at 180 in the
 * constructor, in SetStep and on loading.
 */
#include "nets/CRimMarker.h"

#include "common/Helpers.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRimMarkerVersion = 100;
constexpr int kRimMarkerMaxLength = 10000000;

} // namespace

CRimMarker::CRimMarker()
{
    m_tickLength = 2000;
    m_step = 180;
}

void CRimMarker::SetStep(int)
{
    m_step = 180;
}

void CRimMarker::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        SerializeLines(ar);
        ar << int32_t(kRimMarkerVersion) << int32_t(m_arrowLength) << int32_t(m_arrowHalfAngle);
        return;
    }
    // Read into a copy so that a record cut off in its own part changes nothing.
    CRimMarker loaded;
    loaded.SerializeLines(ar);
    int32_t version = 0, length = 0, angle = 0;
    ar >> version >> length >> angle;
    // Arrow lengths beyond ±10,000,000 and half-angles beyond ±360 degrees throw before any field
    // of this marker changes.
    if (length < -kRimMarkerMaxLength || length > kRimMarkerMaxLength || angle < -360 || angle > 360)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_mode = loaded.m_mode;
    m_tickLength = loaded.m_tickLength;
    m_step = 180;
    m_startAngle = loaded.m_startAngle;
    m_pen = loaded.m_pen;
    m_arrowLength = length;
    m_arrowHalfAngle = angle;
}

void CRimMarker::Draw(CDC* dc, CDrawContext& ctx, POINT center, int radius)
{
    CAzimuthLines::Draw(dc, ctx, center, radius);
    // With dc null only the base lines are drawn; a hidden pen or kModeNone also leaves out the
    // head.
    if (dc && m_pen.IsVisible() && m_mode != kModeNone)
        DrawArrow(dc, ctx, center, radius);
}

void CRimMarker::ComputeArrowHead(POINT tip, int length, int halfAngle, POINT* corner1, POINT* corner2)
{
    // Each corner lies back from the tip along phi minus or plus h, at distance s = length /
    // cos(h), so each side reaches length back along the axis. Length 1000 and half-angle 18 give
    // s ≈ 1051 and corners about 325 to either side.
    const double phi = std::atan2(double(tip.y), double(tip.x));
    // A right half-angle would make the sides infinitely long.
    const double h = std::clamp(halfAngle, -89, 89) * kLineDegToRad;
    const double s = length / std::cos(h);
    if (corner1)
        *corner1 = POINT{TruncToInt(tip.x - std::trunc(std::cos(phi - h) * s)),
                         TruncToInt(tip.y - std::trunc(std::sin(phi - h) * s))};
    if (corner2)
        *corner2 = POINT{TruncToInt(tip.x - std::trunc(std::cos(phi + h) * s)),
                         TruncToInt(tip.y - std::trunc(std::sin(phi + h) * s))};
}

void CRimMarker::DrawArrow(CDC* dc, CDrawContext& ctx, POINT center, int radius)
{
    // The tip is tickLength beyond the rim at the start angle. Angle 90, radius 5000 and tick 2000
    // give (0, 7000), which toPage turns into (center.x, center.y - 7000).
    const double outer = double(radius) + m_tickLength;
    const double a = m_startAngle * kLineDegToRad;
    const POINT tip{TruncToInt(std::cos(a) * outer), TruncToInt(std::sin(a) * outer)};
    POINT c1, c2;
    ComputeArrowHead(tip, m_arrowLength, m_arrowHalfAngle, &c1, &c2);
    auto toPage = [&](POINT p) {
        return POINT{TruncToInt(double(center.x) + p.x), TruncToInt(double(center.y) - p.y)};
    };
    const POINT pts[3] = {toPage(tip), toPage(c1), toPage(c2)};
    const BOOL color = ctx.IsColorOutput();
    if (ctx.IsCadExport()) {
        CCadWriter* writer = ctx.GetCadWriter();
        writer->SetPen(m_pen.GetStyle(), m_pen.GetDrawColor(color));
        ctx.CheckCadResult(writer->Line(&pts[0], &pts[1]));
        ctx.CheckCadResult(writer->Line(&pts[1], &pts[2]));
        ctx.CheckCadResult(writer->Line(&pts[2], &pts[0]));
        writer->ResetPen();
        return;
    }
    CPen pen;
    if (!m_pen.CreatePen(&pen, color))
        return;
    const CPen previous = dc->SelectObject(pen);
    dc->MoveTo(ctx.PageToDevice(pts[0]));
    dc->LineTo(ctx.PageToDevice(pts[1]));
    dc->LineTo(ctx.PageToDevice(pts[2]));
    dc->LineTo(ctx.PageToDevice(pts[0]));
    dc->SelectObject(previous);
}
