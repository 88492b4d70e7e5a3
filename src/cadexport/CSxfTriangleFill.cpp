/*
 * Keeps a triangle's vertices, starts the hatch at the first, and writes the closed boundary as
 * one four-point polyline.
 */
#include "cadexport/CSxfTriangleFill.h"

CSxfTriangleFill::CSxfTriangleFill()
{
    TakeCurrentPen();
}

void CSxfTriangleFill::Set(CSxfPoint a, CSxfPoint b, CSxfPoint c)
{
    m_vertex[0] = a;
    m_vertex[1] = b;
    m_vertex[2] = c;
    SetStart(a);
}

int CSxfTriangleFill::WriteBoundary()
{
    const CSxfPoint points[4] = {m_vertex[0], m_vertex[1], m_vertex[2], m_vertex[0]};
    // Any negative polyline result becomes -1, anything else 0.
    return WritePolyline(points, 4) < 0 ? -1 : 0;
}
