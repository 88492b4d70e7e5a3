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

    // The angles and direction of the ARC record (0 counter-clockwise, 1 clockwise).
    void GetRecordAngles(double* start, double* end, int* direction) const;
    // The points the written arc runs from and to, in the record's direction.
    CSxfPoint GetRecordStartPoint() const;
    CSxfPoint GetRecordEndPoint() const;

private:
    CSxfPoint PointAt(double degrees) const;

    CSxfPoint m_centre;
    double m_radius = 0;
    double m_start = 0;
    double m_end = 0;
};
