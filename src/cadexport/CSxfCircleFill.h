// A filled circle: the boundary is two half circles, first 0 to 180 degrees
// counter-clockwise. The feature-comment form, read in order, goes on from 180 to 360
// degrees counter-clockwise; the STEP form, whose composite curve joins its segments by
// their sense, has 0 to 180 degrees clockwise.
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
