/*
 * Keeps the settings of a round graph's azimuth axis, stores and loads them, and draws the axis
 * either to a device context or to the CAD writer. Draw uses the mode to choose the parts: radial
 * lines from the centre to the rim in mode 1, and rim ticks from the radius out to radius plus
 * tick length in modes 1 and 2. Both loops add i times the step to the start angle while i times
 * the step stays below 360, so a step of 90 gives four directions. The setters and the loader
 * refuse values that would upset these loops.
 */
#include "nets/CAzimuthLines.h"

#include "common/Helpers.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

// Written as the first int of every stored record; loading reads it into a local.
constexpr int kAzimuthLinesVersion = 100;
// Lengths beyond this (100 m of paper) only come from a damaged record.
constexpr int kAzimuthLinesMaxLength = 10000000;

} // namespace

CAzimuthLines::CAzimuthLines() = default;

// Page y grows downward (the diagram puts its info box at the net's bottom plus 1000), so the sine
// is subtracted to put 90 degrees above the centre. Each offset is truncated before it is added:
// at 45 degrees with length 1000 both offsets are 707, giving (cx+707, cy-707).
POINT CAzimuthLines::PointAt(POINT center, double degrees, int length)
{
    const double a = degrees * kLineDegToRad;
    return POINT{TruncToInt(center.x + std::trunc(length * std::cos(a))),
                 TruncToInt(center.y - std::trunc(length * std::sin(a)))};
}

// A mode outside 0..2 leaves the current mode as it was.
void CAzimuthLines::SetMode(int mode)
{
    if (mode >= kModeNone && mode <= kModeTicks)
        m_mode = mode;
}

void CAzimuthLines::SetTickLength(int length)
{
    if (length >= 0)
        m_tickLength = length;
}

void CAzimuthLines::SetStep(int step)
{
    if (step >= 2)
        m_step = step;
}

void CAzimuthLines::Serialize(CArchive& ar)
{
    SerializeLines(ar);
}

void CAzimuthLines::SerializeLines(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kAzimuthLinesVersion) << int32_t(m_mode) << int32_t(m_tickLength) << int32_t(m_step)
           << int32_t(m_startAngle);
        m_pen.Serialize(ar);
        return;
    }
    // Every field is read into a local first, so a failed read or a failed check leaves the
    // members untouched; the start angle takes any int.
    int32_t version = 0, mode = 0, tick = 0, step = 0, start = 0;
    ar >> version >> mode >> tick >> step >> start;
    // A step below 2 would draw for ever or nearly so; the setters never store one.
    if (mode < kModeNone || mode > kModeTicks || tick < 0 || tick > kAzimuthLinesMaxLength || step < 2)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CPenAttr pen;
    pen.Serialize(ar);
    m_mode = mode;
    m_tickLength = tick;
    m_step = step;
    m_startAngle = start;
    m_pen = pen;
}

void CAzimuthLines::Draw(CDC* dc, CDrawContext& ctx, POINT center, int radius)
{
    // Mode 0 falls through both tests below and draws nothing.
    if (!dc || !m_pen.IsVisible())
        return;
    if (m_mode == kModeRadial)
        DrawRadialLines(dc, ctx, center, radius);
    // Ticks are drawn in modes 1 and 2, and only when they have a positive length.
    if ((m_mode == kModeRadial || m_mode == kModeTicks) && m_tickLength > 0)
        DrawRimTicks(dc, ctx, center, radius);
}

void CAzimuthLines::DrawRadialLines(CDC* dc, CDrawContext& ctx, POINT center, int radius)
{
    // The step is checked again so that a zero step can never reach the endless loop below.
    if (m_step < 2)
        return;
    const BOOL color = ctx.IsColorOutput();
    // CAD output takes page points directly with no PageToDevice, and every Line result goes
    // through CheckCadResult.
    if (ctx.IsCadExport()) {
        CCadWriter* writer = ctx.GetCadWriter();
        writer->SetPen(m_pen.GetStyle(), m_pen.GetDrawColor(color));
        for (int i = 0; i * m_step < 360; ++i) {
            const POINT end = PointAt(center, double(m_startAngle) + i * m_step, radius);
            ctx.CheckCadResult(writer->Line(&center, &end));
        }
        writer->ResetPen();
        return;
    }
    CPen pen;
    if (!m_pen.CreatePen(&pen, color))
        return;
    // The previously selected pen is put back after the loop so the DC is left as it was found.
    const CPen previous = dc->SelectObject(pen);
    const POINT c = ctx.PageToDevice(center);
    for (int i = 0; i * m_step < 360; ++i) {
        dc->MoveTo(c);
        dc->LineTo(ctx.PageToDevice(PointAt(center, double(m_startAngle) + i * m_step, radius)));
    }
    dc->SelectObject(previous);
}

void CAzimuthLines::DrawRimTicks(CDC* dc, CDrawContext& ctx, POINT center, int radius)
{
    if (m_step < 2)
        return;
    const BOOL color = ctx.IsColorOutput();
    // The sum is formed in long long and clamped, so a large tick length cannot overflow int;
    // radius 5000 with ticks of 200 gives 5200.
    const int outer = int(std::min<long long>((long long)radius + m_tickLength, INT32_MAX));
    if (ctx.IsCadExport()) {
        CCadWriter* writer = ctx.GetCadWriter();
        writer->SetPen(m_pen.GetStyle(), m_pen.GetDrawColor(color));
        for (int i = 0; i * m_step < 360; ++i) {
            const double a = double(m_startAngle) + i * m_step;
            const POINT from = PointAt(center, a, radius);
            const POINT to = PointAt(center, a, outer);
            ctx.CheckCadResult(writer->Line(&from, &to));
        }
        writer->ResetPen();
        return;
    }
    // Ticks are always solid, whatever the style of the lines.
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, m_pen.GetWidth(), m_pen.GetDrawColor(color)))
        return;
    const CPen previous = dc->SelectObject(pen);
    for (int i = 0; i * m_step < 360; ++i) {
        const double a = double(m_startAngle) + i * m_step;
        dc->MoveTo(ctx.PageToDevice(PointAt(center, a, radius)));
        dc->LineTo(ctx.PageToDevice(PointAt(center, a, outer)));
    }
    dc->SelectObject(previous);
}
