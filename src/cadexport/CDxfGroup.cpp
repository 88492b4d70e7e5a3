/*
 * Writes a GROUP body: an empty description, the unnamed and selectable flags, then one 340 handle
 * per member in the order the members were added.
 */
#include "cadexport/CDxfGroup.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfGroup::WriteBody(CDxfStream& file)
{
    if (!DxfWriteText(file, 300, "") || !DxfWriteInt16(file, 70, 1) || !DxfWriteInt16(file, 71, 1))
        return FALSE;
    for (int i = 0; i < m_members.GetCount(); ++i)
        if (!DxfWriteHandle(file, 340, m_members.GetAt(i)))
            return FALSE;
    return TRUE;
}
