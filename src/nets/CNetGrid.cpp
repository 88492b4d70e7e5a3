/*
 * Stereonet gauge grid. Setters and loading keep the mode, ladder length and interval within
 * range, and Draw turns each graduation's polar angle into a radius through the net projection. It
 * then draws four ladder rungs or a circle either to the device context or to the CAD writer,
 * depending on the context.
 */
#include "nets/CNetGrid.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "nets/CNetProjection.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <cstdlib>

namespace {

constexpr int kNetGridVersion = 100;
// Ladders longer than 100 m of paper only come from a damaged record.
constexpr int kMaxLadder = 10000000;

} // namespace

void CNetGrid::SetMode(int mode)
{
    if (mode >= kModeNone && mode <= kModeRadar)
        m_mode = mode;
}

// 0.01 mm units, so the default of 500 is 5 mm.
void CNetGrid::SetLadderLength(int length)
{
    if (length >= 0)
        m_ladderLength = length;
}

void CNetGrid::SetInterval(int degrees)
{
    if (degrees >= 2)
        m_interval = degrees;
}

int CNetGrid::GetGraduationCount() const
{
    // An interval of 30 gives 90/30 = 3, less one because 30 divides 90, so 2 graduations at 30
    // and 60, and the rim is skipped. An interval of 20 gives 4, at 20, 40, 60 and 80.
    if (m_interval < 1)
        return 0;
    int n = 90 / m_interval;
    if (90 % m_interval == 0)
        --n;
    return n;
}

void CNetGrid::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Storing writes the version first; loading reads it back together with the mode.
        ar << int32_t(kNetGridVersion) << int32_t(m_mode) << int32_t(m_ladderLength) << int32_t(m_interval);
        m_pen.Serialize(ar);
        return;
    }
    int32_t version = 0, mode = 0;
    ar >> version >> mode;
    SerializeRest(ar, mode);
}

void CNetGrid::SerializeRest(CArchive& ar, int mode)
{
    int32_t ladder = 0, interval = 0;
    // All values are checked before the pen is read, and the members are assigned only after the
    // pen has loaded, so a throw leaves the grid unchanged.
    ar >> ladder >> interval;
    // Out-of-range values would draw nothing sensible or loop far too often.
    if (mode < kModeNone || mode > kModeRadar || ladder < 0 || ladder > kMaxLadder || interval < 1 || interval > 90)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CPenAttr pen;
    pen.Serialize(ar);
    m_mode = mode;
    m_ladderLength = ladder;
    m_interval = interval;
    m_pen = pen;
}

void CNetGrid::Draw(CDC* dc, CDrawContext& ctx, POINT center, int radius, BOOL projection, int hemisphere) const
{
    if (!dc || !m_pen.IsVisible())
        return;
    // With no mode, or a ladder of zero length, there is nothing to draw.
    if (m_mode == kModeNone || (m_mode == kModeLadder && m_ladderLength <= 0))
        return;
    const int n = GetGraduationCount();
    if (n <= 0)
        return;

    CNetProjection projector;
    CNetProjParams params;
    params.projection = projection ? 1 : 0;
    params.hemisphere = hemisphere;
    params.center = center;
    params.radius = radius;

    const BOOL color = ctx.IsColorOutput();
    CCadWriter* writer = ctx.IsCadExport() ? ctx.GetCadWriter() : nullptr;
    CPen pen;
    CPen oldPen;
    CBrush oldBrush;
    // CAD export takes pen style and colour from the writer. Screen and print output select a
    // created pen instead, and in radar mode also a hollow brush so that the circles are not
    // filled.
    if (writer) {
        writer->SetPen(m_pen.GetStyle(), m_pen.GetDrawColor(color));
    } else {
        if (!m_pen.CreatePen(&pen, color))
            return;
        oldPen = dc->SelectObject(pen);
        if (m_mode == kModeRadar)
            oldBrush = dc->SelectObject(GetStockBrush(HOLLOW_BRUSH));
    }

    const int cx = center.x, cy = center.y;
    const int half = m_ladderLength / 2;
    for (int i = 1; i <= n; ++i) {
        params.azimuth = 0;
        // A negative angle makes PoleToNet use the pole at azimuth strike+90, so the graduation
        // lies on the east axis and .x is its radius. In the upper hemisphere it flips to the west
        // and d turns negative.
        params.angle = -(m_interval * i);
        const int d = projector.PoleToNet(&params).x;
        if (m_mode == kModeRadar) {
            // abs removes the upper hemisphere's negative sign; the ladder rungs do not need it
            // because their four-fold set is symmetric.
            const int r = std::abs(d);
            if (writer) {
                ctx.CheckCadResult(writer->Circle(&center, r));
            } else {
                const RECT device = ctx.PageToDeviceRect(RECT{cx - r, cy - r, cx + r, cy + r});
                dc->Ellipse(&device);
            }
            continue;
        }
        // One rung on each axis at distance d from the centre, each extending half a ladder length
        // either side; a length of 500 spans from -250 to +250.
        const POINT rungs[4][2] = {
            {{cx - half, cy - d}, {cx + half, cy - d}},
            {{cx + d, cy - half}, {cx + d, cy + half}},
            {{cx + half, cy + d}, {cx - half, cy + d}},
            {{cx - d, cy + half}, {cx - d, cy - half}},
        };
        for (const auto& rung : rungs) {
            if (writer) {
                ctx.CheckCadResult(writer->Line(&rung[0], &rung[1]));
            } else {
                dc->MoveTo(ctx.PageToDevice(rung[0]));
                dc->LineTo(ctx.PageToDevice(rung[1]));
            }
        }
    }

    if (writer) {
        writer->ResetPen();
    } else {
        // The old objects are restored in reverse order of selection.
        if (m_mode == kModeRadar)
            dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
}
