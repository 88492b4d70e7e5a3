/*
 * Turns a box into five closed outline points, either its corners or the diamond through its side
 * midpoints, and writes them as one POLYLINE.
 */
#include "cadexport/CSxfRectPolyline.h"

CSxfRectPolyline::CSxfRectPolyline() : CSxfFeature(typeRectPolyline)
{
    // Starts with the writer's current pen; an owner such as a fill can set colour, type and width
    // afterwards.
    TakeCurrentPen();
}

void CSxfRectPolyline::GetPoints(CSxfPoint points[5]) const
{
    const CSxfBox& b = m_box;
    if (m_diamond) {
        const double mx = (b.x1 + b.x2) / 2, my = (b.y1 + b.y2) / 2;
        // Example: box (-5,-5,5,5) gives (-5,0), (0,5), (5,0), (0,-5) and (-5,0) again.
        points[0] = {b.x1, my};
        points[1] = {mx, b.y2};
        points[2] = {b.x2, my};
        points[3] = {mx, b.y1};
        points[4] = {b.x1, my};
    } else {
        points[0] = {b.x1, b.y1};
        points[1] = {b.x1, b.y2};
        points[2] = {b.x2, b.y2};
        points[3] = {b.x2, b.y1};
        points[4] = {b.x1, b.y1};
    }
}

int CSxfRectPolyline::Write()
{
    CSxfPoint points[5];
    GetPoints(points);
    return Written(WritePolyline(points, 5));
}
