// An ARC: a circle's part from the start to the end angle, degrees counter-clockwise
// from the x axis.
#pragma once

#include "cadexport/CDxfEntity.h"
#include "cadexport/DxfTypes.h"

class CDxfArc : public CDxfEntity {
public:
    CDxfArc() : CDxfEntity(kArc) {}

    // FALSE (nothing changed) for a value that is not finite.
    BOOL Set(const CDxfPoint& centre, double radius, double startAngle, double endAngle);
    BOOL WriteBody(CDxfStream& file) override;

private:
    CDxfPoint m_centre;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
