/*
 * Draws an orientation symbol: a circle at the anchor, a line of length m_size with ticks, and an
 * arrow with two barbs. Reset builds the outline in local coordinates along +x. Rotate turns the
 * line and ticks, RotateArrow turns the arrow, and Mirror and MirrorY flip both. Each transform
 * acts on the current points, so transforms accumulate until Reset rebuilds the outline. Draw
 * converts local points to page points, subtracting local y from the anchor. Serialize keeps only
 * the size and the pen.
 */
#include "depthgraphs/COrientSymbol.h"

#include "depthgraphs/ApparentDrawing.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kRadPerDeg = 0.017453292;
constexpr double kOrientSymbolBarbAngle = 2.6179938;   // 150 degrees
constexpr double kTickAngle = 4.18879008;  // 240 degrees

LONG Trunc(double v)
{
    if (!(v > INT_MIN))
        return INT_MIN;
    if (!(v < INT_MAX))
        return v >= INT_MAX ? INT_MAX : 0;
    return LONG(v);
}

// The sum is formed in long long and clamped. For example, anchor (1000, 1000) and local (200, 50)
// give (1200, 950).
POINT ToPage(POINT anchor, POINT local)
{
    return POINT{LONG(std::clamp<long long>((long long)anchor.x + local.x, INT_MIN, INT_MAX)),
                 LONG(std::clamp<long long>((long long)anchor.y - local.y, INT_MIN, INT_MAX))};
}

// There is no clamping here, unlike ToPage.
POINT Add(POINT a, POINT b)
{
    return POINT{a.x + b.x, a.y + b.y};
}

} // namespace

COrientSymbol::COrientSymbol()
{
    m_pen.SetColor(RGB(0, 0, 0));
    Reset();
}

POINT COrientSymbol::RotatePoint(POINT p, double degrees)
{
    // This is the usual rotation about the origin, with both results truncated toward zero.
    const double t = degrees * kRadPerDeg;
    const double c = std::cos(t), s = std::sin(t);
    return POINT{Trunc(p.x * c - p.y * s), Trunc(p.y * c + p.x * s)};
}

void COrientSymbol::Reset()
{
    const int s = m_size;
    // Integer division, with s = 500 as an example: circle 80, barb and tick 100, tip (400, 0),
    // line end (500, 0), tick i starting at (100 × (i + 1), 0).
    m_circleRadius = s * 80 / 500;
    m_barbLength = s * 100 / 500;
    m_tickLength = s * 100 / 500;
    m_tip = POINT{(s / 5) * 4, 0};
    // The barbs lie 150° back from +x. With length 100 this gives (-86, 50) and (-86, -50),
    // relative to the tip.
    const LONG bx = Trunc(std::cos(kOrientSymbolBarbAngle) * m_barbLength);
    const LONG by = Trunc(std::sin(kOrientSymbolBarbAngle) * m_barbLength);
    m_barb[0] = POINT{bx, by};
    m_barb[1] = POINT{bx, -by};
    m_lineEnd = POINT{s, 0};
    // A tick at 240° with length 100 comes to (-50, -86), and that offset is added to each tick
    // start.
    const POINT tick{Trunc(std::cos(kTickAngle) * m_tickLength), Trunc(std::sin(kTickAngle) * m_tickLength)};
    for (int i = 0; i < kTickCount; ++i) {
        m_tickStart[i] = POINT{(s / 5) * (i + 1), 0};
        m_tickEnd[i] = Add(m_tickStart[i], tick);
    }
}

void COrientSymbol::Rotate(double degrees)
{
    // The circle, tip and barbs are left alone; RotateArrow turns the arrow on its own.
    m_lineEnd = RotatePoint(m_lineEnd, degrees);
    for (int i = 0; i < kTickCount; ++i) {
        m_tickStart[i] = RotatePoint(m_tickStart[i], degrees);
        m_tickEnd[i] = RotatePoint(m_tickEnd[i], degrees);
    }
}

void COrientSymbol::RotateArrow(double degrees)
{
    m_tip = RotatePoint(m_tip, degrees);
    m_barb[0] = RotatePoint(m_barb[0], degrees);
    m_barb[1] = RotatePoint(m_barb[1], degrees);
}

void COrientSymbol::Mirror()
{
    // Only x is negated. The circle is centred on the anchor and is unaffected.
    for (POINT* p : {&m_tip, &m_barb[0], &m_barb[1], &m_lineEnd})
        p->x = -p->x;
    for (int i = 0; i < kTickCount; ++i) {
        m_tickStart[i].x = -m_tickStart[i].x;
        m_tickEnd[i].x = -m_tickEnd[i].x;
    }
}

void COrientSymbol::MirrorY()
{
    for (POINT* p : {&m_tip, &m_barb[0], &m_barb[1], &m_lineEnd})
        p->y = -p->y;
    for (int i = 0; i < kTickCount; ++i) {
        m_tickStart[i].y = -m_tickStart[i].y;
        m_tickEnd[i].y = -m_tickEnd[i].y;
    }
}

void COrientSymbol::SetSize(int size)
{
    // Sizes far beyond a page would overflow the outline's arithmetic.
    if (size <= 0 || size == m_size || size > 1000000)
        return;
    // An unchanged size returns early and keeps any rotations. A new size calls Reset, which drops
    // them.
    m_size = size;
    Reset();
}

void COrientSymbol::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only the version, size and pen are stored; the outline is rebuilt from the size.
        ar << int32_t(kVersion) << int32_t(m_size);
        m_pen.Serialize(ar);
        return;
    }
    int32_t version = 0, size = 0;
    ar >> version >> size;
    // The size is checked, and the pen read into a copy, so a throw leaves m_size and m_pen
    // unchanged.
    if (size <= 0 || size > 1000000)
        AfxThrowArchiveException(CArchiveException::genericException);
    CPenAttr pen(m_pen);
    pen.Serialize(ar);
    m_size = size;
    m_pen = pen;
    // The outline is rebuilt from the loaded size, and any earlier rotation or mirroring is
    // discarded.
    Reset();
}

void COrientSymbol::Draw(CDC* dc, CDrawContext& context, POINT anchor) const
{
    // An invisible pen, or a pen that cannot be made, draws nothing.
    if (!m_pen.IsVisible())
        return;
    const CPenScope pen(dc, context, m_pen);
    if (!pen.IsMade())
        return;
    DrawPageCircle(dc, context, anchor, m_circleRadius);
    DrawPageLine(dc, context, anchor, ToPage(anchor, m_lineEnd));
    for (int i = 0; i < kTickCount; ++i)
        DrawPageLine(dc, context, ToPage(anchor, m_tickStart[i]), ToPage(anchor, m_tickEnd[i]));
    const POINT tip = ToPage(anchor, m_tip);
    // The shaft runs from the anchor to the tip, and both barbs start at the tip.
    DrawPageLine(dc, context, anchor, tip);
    DrawPageLine(dc, context, tip, ToPage(anchor, Add(m_tip, m_barb[0])));
    DrawPageLine(dc, context, tip, ToPage(anchor, Add(m_tip, m_barb[1])));
}
