/*
 * A hatch bounded by one arc edge running from 0 to 360 degrees. The pattern and colour go to the
 * hatch base only once the geometry is known to be finite.
 */
#include "cadexport/CDxfCircleHatch.h"

#include <cmath>

BOOL CDxfCircleHatch::Set(const CDxfPoint& centre, double radius, int pattern, int color)
{
    if (!IsFinitePoint(centre) || !std::isfinite(radius))
        return FALSE;
    m_centre = centre;
    m_radius = radius;
    SetPattern(pattern);
    SetColor(color);
    return TRUE;
}

BOOL CDxfCircleHatch::WriteBoundary(CDxfStream& file)
{
    return WriteArcEdge(file, m_centre.x, m_centre.y, m_radius, 0.0, 360.0);
}
