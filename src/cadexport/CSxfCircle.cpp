/*
 * Writes a circle as one SXF circle record of its centre and radius, with the pen's values filled
 * in first.
 */
#include "cadexport/CSxfCircle.h"

#include "cadexport/CSxfApiBinding.h"

CSxfCircle::CSxfCircle() : CSxfFeature(typeCircle)
{
    TakeCurrentPen();
}

int CSxfCircle::Write()
{
    SxfCircleRecord record{};
    FillPen(record);
    record.centreX = m_centre.x;
    record.centreY = m_centre.y;
    record.radius = m_radius;
    return Written(CSxfApiBinding::WriteFeature(SXF_FEATURE_CIRCLE, &record));
}
