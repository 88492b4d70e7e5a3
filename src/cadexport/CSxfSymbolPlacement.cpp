/*
 * Holds a symbol or group name with a point, x and y scales and an angle, and writes them with the
 * feature's layer as one SFIG_LOCATE record.
 */
#include "cadexport/CSxfSymbolPlacement.h"

#include "cadexport/CSxfApiBinding.h"

#include "sxflib/SxfText.h"

CSxfSymbolPlacement::CSxfSymbolPlacement() : CSxfFeature(typeSymbolPlacement)
{
}

BOOL CSxfSymbolPlacement::Set(const char* name, CSxfPoint at, double xScale, double yScale, double angle)
{
    // Checked before any field changes, so a failed call leaves the old placement whole.
    if (!name || !*name)
        return FALSE;
    m_name = name;
    m_at = at;
    m_xScale = xScale;
    m_yScale = yScale;
    m_angle = angle;
    return TRUE;
}

int CSxfSymbolPlacement::Write()
{
    SxfLocateRecord record{};
    record.layer = GetLayer();
    SxfSetRecordText(record.name, m_name);
    record.x = m_at.x;
    record.y = m_at.y;
    record.angle = m_angle;
    record.xScale = m_xScale;
    record.yScale = m_yScale;
    return Written(CSxfApiBinding::WriteFeature(SXF_FEATURE_SFIG_LOCATE, &record));
}
