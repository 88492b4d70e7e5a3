// A filled circle: the boundary is two half circles, 0 to 180 degrees counter-clockwise
// and 0 to 180 degrees clockwise.
#pragma once

#include "cadexport/CSxfFill.h"

class CSxfCircleFill : public CSxfFill {
public:
    CSxfCircleFill();
    int WriteBoundary() override;

    // The circle, and its centre as the hatch start point.
    void Set(CSxfPoint centre, double radius);
    CSxfPoint GetCentre() const { return m_centre; }
    double GetRadius() const { return m_radius; }

private:
    CSxfPoint m_centre;
    double m_radius = 0;
};
