/*
 * The body is one group 340 holding the stored handle, which is 0 until SetValue.
 */
#include "cadexport/CDxfXRecord.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfXRecord::WriteBody(CDxfStream& file)
{
    return DxfWriteHandle(file, 340, m_value);
}
