/*
 * Holds and writes one LAYER table record: the shared record head, then the name, flags 0, colour
 * and linetype. Set accepts colours 0-256 and rejects the whole call otherwise.
 */
#include "cadexport/CDxfLayer.h"

#include "cadexport/CDxfTable.h"
#include "cadexport/DxfGroups.h"

BOOL CDxfLayer::Set(const char* name, int color, const char* linetype)
{
    if (!name || !linetype || color < 0 || color > 256)
        return FALSE;
    m_name = name;
    m_color = color;
    m_linetype = linetype;
    return TRUE;
}

BOOL CDxfLayer::Write(CDxfStream& file)
{
    return CDxfTable::WriteRecordHead(file, *this, "LAYER", "AcDbLayerTableRecord")
        && DxfWriteText(file, 2, m_name) && DxfWriteInt16(file, 70, 0)
        && DxfWriteInt16(file, 62, m_color) && DxfWriteText(file, 6, m_linetype);
}
