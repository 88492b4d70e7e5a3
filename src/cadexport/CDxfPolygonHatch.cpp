/*
 * Stores a finite box and writes it as a closed four-edge hatch boundary, either the box outline
 * or a diamond.
 */
#include "cadexport/CDxfPolygonHatch.h"

BOOL CDxfPolygonHatch::Set(const CDxfBox& box, int pattern, int color)
{
    if (!IsFiniteBox(box))
        return FALSE;
    m_box = box;
    SetPattern(pattern);
    SetColor(color);
    return TRUE;
}

BOOL CDxfPolygonHatch::WriteBoundary(CDxfStream& file)
{
    const CDxfBox& b = m_box;
    if (m_diamond) {
        // Side midpoints: for box (0,0)-(8,4), cx = 4 and cy = 2, so the diamond runs (0,2),
        // (4,0), (8,2), (4,4).
        const double cx = b.x1 + (b.x2 - b.x1) / 2;
        const double cy = b.y1 + (b.y2 - b.y1) / 2;
        return WriteLineEdge(file, b.x1, cy, cx, b.y1) && WriteLineEdge(file, cx, b.y1, b.x2, cy)
            && WriteLineEdge(file, b.x2, cy, cx, b.y2) && WriteLineEdge(file, cx, b.y2, b.x1, cy);
    }
    return WriteLineEdge(file, b.x1, b.y2, b.x2, b.y2) && WriteLineEdge(file, b.x2, b.y2, b.x2, b.y1)
        && WriteLineEdge(file, b.x2, b.y1, b.x1, b.y1) && WriteLineEdge(file, b.x1, b.y1, b.x1, b.y2);
}
