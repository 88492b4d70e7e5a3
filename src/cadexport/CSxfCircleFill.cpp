/*
 * Writes a filled circle's boundary as two ARC records with the fill's pen. They go under the
 * composite curve that CSxfFill::Prepare opened. With the feature-comment binding, the second half
 * runs on from 180 to 360 degrees; otherwise it repeats 0 to 180 with direction 1.
 */
#include "cadexport/CSxfCircleFill.h"

#include "cadexport/CSxfApiBinding.h"

CSxfCircleFill::CSxfCircleFill()
{
    TakeCurrentPen();
}

void CSxfCircleFill::Set(CSxfPoint centre, double radius)
{
    m_centre = centre;
    m_radius = radius;
    // The circle's centre is also the start point of the hatch lines.
    SetStart(centre);
}

int CSxfCircleFill::WriteBoundary()
{
    const bool runsOn = CSxfApiBinding::GetKind() == CSxfApiBinding::kindFeatureComment;
    for (int half = 0; half < 2; ++half) {
        SxfArcRecord record{};
        FillPen(record);
        record.centreX = m_centre.x;
        record.centreY = m_centre.y;
        record.radius = m_radius;
        // Half 0 is always direction 0 over 0 to 180. Half 1 becomes direction 1 over 0 to 180
        // unless runsOn is set.
        if (half == 0 || !runsOn) {
            record.direction = half;
            record.startAngle = 0.0;
            record.endAngle = 180.0;
        } else {
            record.direction = 0;
            record.startAngle = 180.0;
            record.endAngle = 360.0;
        }
        // A failed first half returns -1 at once, so the second half is never written.
        if (CSxfApiBinding::WriteFeature(SXF_FEATURE_ARC, &record) < 0)
            return -1;
    }
    return 0;
}
