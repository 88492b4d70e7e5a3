// A full circle: one CIRCLE record.
#pragma once

#include "cadexport/CSxfFeature.h"

// Stores a centre and radius for the CIRCLE record; the radius is 0 until Set is called.
class CSxfCircle : public CSxfFeature {
public:
    CSxfCircle();
    int Write() override;

    // The comma operator assigns both members; neither the centre nor the radius is checked.
    void Set(CSxfPoint centre, double radius) { m_centre = centre, m_radius = radius; }
    CSxfPoint GetCentre() const { return m_centre; }
    double GetRadius() const { return m_radius; }

private:
    CSxfPoint m_centre;
    double m_radius = 0;
};
