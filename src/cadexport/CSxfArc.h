// An arc counter-clockwise from the start to the end angle (degrees): one ARC record.
// An angle of 360 or more is reduced by 360 once. An arc that ends at 0 degrees is
// written clockwise from 0 to its start angle.
#pragma once

#include "cadexport/CSxfFeature.h"

class CSxfArc : public CSxfFeature {
public:
    CSxfArc();
    int Write() override;

    void Set(CSxfPoint centre, double radius, double start, double end);
    CSxfPoint GetCentre() const { return m_centre; }
    double GetRadius() const { return m_radius; }
    double GetStart() const { return m_start; }
    double GetEnd() const { return m_end; }

private:
    CSxfPoint m_centre;
    double m_radius = 0;
    double m_start = 0;
    double m_end = 0;
};
