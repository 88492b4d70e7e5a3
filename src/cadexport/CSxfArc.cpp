#include "cadexport/CSxfArc.h"

#include "cadexport/CSxfApiBinding.h"

CSxfArc::CSxfArc() : CSxfFeature(typeArc)
{
    TakeCurrentPen();
}

void CSxfArc::Set(CSxfPoint centre, double radius, double start, double end)
{
    m_centre = centre;
    m_radius = radius;
    m_start = start >= 360.0 ? start - 360.0 : start;
    m_end = end >= 360.0 ? end - 360.0 : end;
}

int CSxfArc::Write()
{
    SxfArcRecord record{};
    FillPen(record);
    record.centreX = m_centre.x;
    record.centreY = m_centre.y;
    record.radius = m_radius;
    if (m_end == 0.0) {
        record.startAngle = 0.0;
        record.endAngle = m_start;
        record.direction = 1;
    } else {
        record.startAngle = m_start;
        record.endAngle = m_end;
        record.direction = 0;
    }
    return Written(CSxfApiBinding::WriteFeature(SXF_FEATURE_ARC, &record));
}
