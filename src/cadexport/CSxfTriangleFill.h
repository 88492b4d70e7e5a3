// A filled triangle: the boundary is a POLYLINE of the three vertices and the first
// again.
#pragma once

#include "cadexport/CSxfFill.h"

class CSxfTriangleFill : public CSxfFill {
public:
    CSxfTriangleFill();
    int WriteBoundary() override;

    // The vertices, and the first as the hatch start point.
    void Set(CSxfPoint a, CSxfPoint b, CSxfPoint c);
    CSxfPoint GetVertex(int i) const { return m_vertex[i]; }

private:
    CSxfPoint m_vertex[3];
};
