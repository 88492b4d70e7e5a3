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
    SetStart(centre);
}

int CSxfCircleFill::WriteBoundary()
{
    for (int direction = 0; direction < 2; ++direction) {
        SxfArcRecord record{};
        FillPen(record);
        record.centreX = m_centre.x;
        record.centreY = m_centre.y;
        record.radius = m_radius;
        record.direction = direction;
        record.startAngle = 0.0;
        record.endAngle = 180.0;
        if (CSxfApiBinding::WriteFeature(SXF_FEATURE_ARC, &record) < 0)
            return -1;
    }
    return 0;
}
