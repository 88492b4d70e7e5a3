/*
 * Writes one LINE record from the stored end points, with the current pen taken when the line is
 * made.
 */
#include "cadexport/CSxfLine.h"

#include "cadexport/CSxfApiBinding.h"

CSxfLine::CSxfLine() : CSxfFeature(typeLine)
{
    // The pen comes from the writer active at construction, not at write time.
    TakeCurrentPen();
}

int CSxfLine::Write()
{
    SxfLineRecord record{};
    FillPen(record);
    record.startX = m_start.x;
    record.startY = m_start.y;
    record.endX = m_end.x;
    record.endY = m_end.y;
    return Written(CSxfApiBinding::WriteFeature(SXF_FEATURE_LINE, &record));
}
