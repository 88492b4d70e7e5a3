/*
 * Stores a LINE's two endpoints after checking that they are finite, and writes them as 10/20/30
 * and 11/21/31 groups with z set to 0.
 */
#include "cadexport/CDxfLine.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfLine::Set(const CDxfPoint& from, const CDxfPoint& to)
{
    if (!IsFinitePoint(from) || !IsFinitePoint(to))
        return FALSE;
    m_start = from;
    m_end = to;
    return TRUE;
}

BOOL CDxfLine::WriteBody(CDxfStream& file)
{
    return DxfWriteReal(file, 10, m_start.x, 2) && DxfWriteReal(file, 20, m_start.y, 2)
        && DxfWriteReal(file, 30, 0.0, 2) && DxfWriteReal(file, 11, m_end.x, 2)
        && DxfWriteReal(file, 21, m_end.y, 2) && DxfWriteReal(file, 31, 0.0, 2);
}
