/*
 * Stores and writes an INSERT of a named block. Set checks every input before it changes any
 * member, so a rejected call keeps the previous placement.
 */
#include "cadexport/CDxfInsert.h"

#include "cadexport/DxfGroups.h"

#include <cmath>

BOOL CDxfInsert::Set(const char* blockName, const CDxfPoint& at, double xScale, double yScale,
                     double rotation)
{
    if (!blockName || !*blockName || !DxfIsValidString(blockName) || !IsFinitePoint(at) || !std::isfinite(xScale)
        || !std::isfinite(yScale) || !std::isfinite(rotation))
        return FALSE;
    m_blockName = blockName;
    m_at = at;
    m_xScale = xScale;
    m_yScale = yScale;
    m_rotation = rotation;
    return TRUE;
}

BOOL CDxfInsert::WriteBody(CDxfStream& file)
{
    BOOL ok = DxfWriteText(file, 2, m_blockName) && DxfWriteReal(file, 10, m_at.x, 2)
        && DxfWriteReal(file, 20, m_at.y, 2) && DxfWriteReal(file, 30, 0.0, 2);
    // Both scale groups are written, and only when either scale differs from 1; 50 is written only
    // for a nonzero rotation, so a default insert is just the name and the point.
    if (ok && (m_xScale != 1.0 || m_yScale != 1.0))
        ok = DxfWriteReal(file, 41, m_xScale, 2) && DxfWriteReal(file, 42, m_yScale, 2);
    if (ok && m_rotation != 0.0)
        ok = DxfWriteReal(file, 50, m_rotation, 2);
    return ok;
}
