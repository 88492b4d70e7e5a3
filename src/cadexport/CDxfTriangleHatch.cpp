/*
 * Keeps three corners and writes them as a closed boundary of three line edges.
 */
#include "cadexport/CDxfTriangleHatch.h"

BOOL CDxfTriangleHatch::Set(const CDxfPoint& p1, const CDxfPoint& p2, const CDxfPoint& p3, int pattern,
                            int color)
{
    if (!IsFinitePoint(p1) || !IsFinitePoint(p2) || !IsFinitePoint(p3))
        return FALSE;
    m_points[0] = p1;
    m_points[1] = p2;
    m_points[2] = p3;
    SetPattern(pattern);
    SetColor(color);
    return TRUE;
}

BOOL CDxfTriangleHatch::WriteBoundary(CDxfStream& file)
{
    for (int i = 0; i < 3; ++i) {
        const CDxfPoint& a = m_points[i];
        // (i + 1) % 3 wraps the last edge back to the first corner, giving edges 0→1, 1→2 and 2→0.
        const CDxfPoint& b = m_points[(i + 1) % 3];
        if (!WriteLineEdge(file, a.x, a.y, b.x, b.y))
            return FALSE;
    }
    return TRUE;
}
