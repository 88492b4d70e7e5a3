// A HATCH over a sector (a pie or rose petal): a line edge from the centre out along
// the start angle, the arc, and a line edge back from the end of the arc.
#pragma once

#include "cadexport/CDxfHatch.h"
#include "cadexport/DxfTypes.h"

class CDxfSectorHatch : public CDxfHatch {
public:
    CDxfSectorHatch() : CDxfHatch(kSector, 3) {}

    // Angles in degrees counter-clockwise. FALSE (nothing changed) for a value that is
    // not finite.
    BOOL Set(const CDxfPoint& centre, double radius, double startAngle, double endAngle, int pattern,
             int color);
    BOOL WriteBoundary(CDxfStream& file) override;

private:
    CDxfPoint m_centre;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
