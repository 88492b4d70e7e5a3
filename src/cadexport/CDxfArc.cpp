/*
 * Holds and writes an ARC entity. Set rejects any value that is not finite before assigning, so a
 * refused call leaves the previous arc as it was. WriteBody writes the centre at z 0, the radius
 * and both angles, all to two decimals.
 */
#include "cadexport/CDxfArc.h"

#include "cadexport/DxfGroups.h"

#include <cmath>

BOOL CDxfArc::Set(const CDxfPoint& centre, double radius, double startAngle, double endAngle)
{
    if (!IsFinitePoint(centre) || !std::isfinite(radius) || !std::isfinite(startAngle)
        || !std::isfinite(endAngle))
        return FALSE;
    m_centre = centre;
    m_radius = radius;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    return TRUE;
}

BOOL CDxfArc::WriteBody(CDxfStream& file)
{
    return DxfWriteReal(file, 10, m_centre.x, 2) && DxfWriteReal(file, 20, m_centre.y, 2)
        && DxfWriteReal(file, 30, 0.0, 2) && DxfWriteReal(file, 40, m_radius, 2)
        && DxfWriteText(file, 100, "AcDbArc") && DxfWriteReal(file, 50, m_startAngle, 2)
        && DxfWriteReal(file, 51, m_endAngle, 2);
}
