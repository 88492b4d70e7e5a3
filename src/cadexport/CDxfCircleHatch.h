// A HATCH over a disc: one full-circle arc edge.
#pragma once

#include "cadexport/CDxfHatch.h"
#include "cadexport/DxfTypes.h"

class CDxfCircleHatch : public CDxfHatch {
public:
    CDxfCircleHatch() : CDxfHatch(kCircle, 1) {}

    // FALSE (nothing changed) for a value that is not finite.
    BOOL Set(const CDxfPoint& centre, double radius, int pattern, int color);
    BOOL WriteBoundary(CDxfStream& file) override;

private:
    CDxfPoint m_centre;
    double m_radius = 0.0;
};
