/*
 * Gives each record its handle from the shared counter at construction and writes its handle and
 * owner groups.
 */
#include "cadexport/CDxfRecord.h"

#include "cadexport/DxfGroups.h"

int CDxfRecord::s_counter = 0;

CDxfRecord::CDxfRecord() : m_handle(TakeHandle())
{
}

BOOL CDxfRecord::WriteString(CDxfStream& file, const char* text)
{
    return DxfWriteString(file, text);
}

BOOL CDxfRecord::WriteHandlePair(CDxfStream& file) const
{
    return DxfWriteHandle(file, 5, m_handle) && DxfWriteHandle(file, 330, m_owner);
}
