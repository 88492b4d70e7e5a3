// A HATCH over a triangle: three line edges.
#pragma once

#include "cadexport/CDxfHatch.h"
#include "cadexport/DxfTypes.h"

class CDxfTriangleHatch : public CDxfHatch {
public:
    CDxfTriangleHatch() : CDxfHatch(kTriangle, 3) {}

    // FALSE (nothing changed) for a coordinate that is not finite.
    BOOL Set(const CDxfPoint& p1, const CDxfPoint& p2, const CDxfPoint& p3, int pattern, int color);
    BOOL WriteBoundary(CDxfStream& file) override;

private:
    CDxfPoint m_points[3];
};
