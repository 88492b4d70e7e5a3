/*
 * Writes the APPID table record: the shared record head, then the name under group 2 and the flags
 * as 0 under group 70.
 */
#include "cadexport/CDxfAppId.h"

#include "cadexport/CDxfTable.h"
#include "cadexport/DxfGroups.h"

BOOL CDxfAppId::Set(const char* name)
{
    if (!name)
        return FALSE;
    m_name = name;
    return TRUE;
}

BOOL CDxfAppId::Write(CDxfStream& file)
{
    return CDxfTable::WriteRecordHead(file, *this, "APPID", "AcDbRegAppTableRecord")
        && DxfWriteText(file, 2, m_name) && DxfWriteInt16(file, 70, 0);
}
