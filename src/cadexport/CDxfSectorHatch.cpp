/*
 * Stores a finite sector and writes its hatch boundary as three edges: centre to arc start, the
 * arc, then arc end back to centre.
 */
#include "cadexport/CDxfSectorHatch.h"

#include <cmath>

namespace {

// Converts degrees to radians for cos and sin; the arc edge itself takes the angles in degrees.
constexpr double kRadiansPerDegree = 0.017453292;

}   // namespace

BOOL CDxfSectorHatch::Set(const CDxfPoint& centre, double radius, double startAngle, double endAngle,
                          int pattern, int color)
{
    if (!IsFinitePoint(centre) || !std::isfinite(radius) || !std::isfinite(startAngle)
        || !std::isfinite(endAngle))
        return FALSE;
    m_centre = centre;
    m_radius = radius;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    SetPattern(pattern);
    SetColor(color);
    return TRUE;
}

BOOL CDxfSectorHatch::WriteBoundary(CDxfStream& file)
{
    const double cx = m_centre.x;
    const double cy = m_centre.y;
    const double r = m_radius;
    const double start = m_startAngle * kRadiansPerDegree;
    const double end = m_endAngle * kRadiansPerDegree;
    // Example: centre (0,0), radius 10 and angles 0 to 90 give edges (0,0)-(10,0), the arc, then
    // about (0,10)-(0,0).
    return WriteLineEdge(file, cx, cy, cx + r * std::cos(start), cy + r * std::sin(start))
        && WriteArcEdge(file, cx, cy, r, m_startAngle, m_endAngle)
        && WriteLineEdge(file, cx + r * std::cos(end), cy + r * std::sin(end), cx, cy);
}
