/*
 * Writes a closed four-vertex LWPOLYLINE over a stored box, with flag 1 and width 0. GetVertices
 * works out the vertices only when the entity is written, so SetBox and SetDiamond can be called
 * in either order.
 */
#include "cadexport/CDxfLwPolyline.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfLwPolyline::SetBox(const CDxfBox& box)
{
    if (!IsFiniteBox(box))
        return FALSE;
    m_box = box;
    return TRUE;
}

void CDxfLwPolyline::GetVertices(CDxfPoint v[kVertexCount]) const
{
    const CDxfBox& b = m_box;
    if (m_diamond) {
        // Example: box (0,0)-(10,4) has its centre at (5,2) and gives diamond vertices (0,2),
        // (5,0), (10,2), (5,4).
        const double cx = b.x1 + (b.x2 - b.x1) / 2;
        const double cy = b.y1 + (b.y2 - b.y1) / 2;
        v[0] = {b.x1, cy};
        v[1] = {cx, b.y1};
        v[2] = {b.x2, cy};
        v[3] = {cx, b.y2};
    } else {
        // The corners run x1y1, x2y1, x2y2, x1y2, which is counter-clockwise when x1 < x2 and y1 <
        // y2.
        v[0] = {b.x1, b.y1};
        v[1] = {b.x2, b.y1};
        v[2] = {b.x2, b.y2};
        v[3] = {b.x1, b.y2};
    }
}

BOOL CDxfLwPolyline::WriteBody(CDxfStream& file)
{
    CDxfPoint v[kVertexCount];
    GetVertices(v);
    if (!DxfWriteInt32(file, 90, kVertexCount) || !DxfWriteInt16(file, 70, m_flags)
        || !DxfWriteReal(file, 43, m_width, 1))
        return FALSE;
    for (const CDxfPoint& p : v)
        if (!DxfWriteReal(file, 10, p.x, 2) || !DxfWriteReal(file, 20, p.y, 2))
            return FALSE;
    return TRUE;
}
