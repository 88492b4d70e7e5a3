/*
 * Keeps an arc's centre, radius and angles, and writes it as one SXF arc record with the pen's
 * values. Write and the start and end points all take the angles and direction from
 * GetRecordAngles, so they always agree.
 */
#include "cadexport/CSxfArc.h"

#include "cadexport/CSxfApiBinding.h"

#include "sxflib/SxfGeometry.h"

CSxfArc::CSxfArc() : CSxfFeature(typeArc)
{
    TakeCurrentPen();
}

void CSxfArc::Set(CSxfPoint centre, double radius, double start, double end)
{
    m_centre = centre;
    m_radius = radius;
    // The reduction happens once only: 370 becomes 10, 720 becomes 360, and 360 becomes 0.
    m_start = start >= 360.0 ? start - 360.0 : start;
    m_end = end >= 360.0 ? end - 360.0 : end;
}

// For example, Set(c, r, 90, 360) stores end 0, so the record runs from 0 to 90 with direction 1;
// an end of 45 keeps 90 to 45 with direction 0.
void CSxfArc::GetRecordAngles(double* start, double* end, int* direction) const
{
    // An arc that ends at 0 degrees runs the other way round, from 0 to its start.
    if (m_end == 0.0) {
        *start = 0.0;
        *end = m_start;
        *direction = 1;
    } else {
        *start = m_start;
        *end = m_end;
        *direction = 0;
    }
}

CSxfPoint CSxfArc::PointAt(double degrees) const
{
    double c = 0, s = 0;
    SxfUnitVector(degrees, &c, &s);
    return CSxfPoint{m_centre.x + m_radius * c, m_centre.y + m_radius * s};
}

CSxfPoint CSxfArc::GetRecordStartPoint() const
{
    double start = 0, end = 0;
    int direction = 0;
    GetRecordAngles(&start, &end, &direction);
    return PointAt(start);
}

CSxfPoint CSxfArc::GetRecordEndPoint() const
{
    double start = 0, end = 0;
    int direction = 0;
    GetRecordAngles(&start, &end, &direction);
    return PointAt(end);
}

int CSxfArc::Write()
{
    SxfArcRecord record{};
    FillPen(record);
    record.centreX = m_centre.x;
    record.centreY = m_centre.y;
    record.radius = m_radius;
    GetRecordAngles(&record.startAngle, &record.endAngle, &record.direction);
    return Written(CSxfApiBinding::WriteFeature(SXF_FEATURE_ARC, &record));
}
