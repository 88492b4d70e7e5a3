/*
 * Holds and writes a CIRCLE. Set assigns nothing unless the centre and radius are finite, and
 * WriteBody puts the centre at z 0, with all values to two decimals.
 */
#include "cadexport/CDxfCircle.h"

#include "cadexport/DxfGroups.h"

#include <cmath>

BOOL CDxfCircle::Set(const CDxfPoint& centre, double radius)
{
    if (!IsFinitePoint(centre) || !std::isfinite(radius))
        return FALSE;
    m_centre = centre;
    m_radius = radius;
    return TRUE;
}

BOOL CDxfCircle::WriteBody(CDxfStream& file)
{
    return DxfWriteReal(file, 10, m_centre.x, 2) && DxfWriteReal(file, 20, m_centre.y, 2)
        && DxfWriteReal(file, 30, 0.0, 2) && DxfWriteReal(file, 40, m_radius, 2);
}
