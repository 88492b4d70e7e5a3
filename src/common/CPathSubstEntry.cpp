/*
 * Setters ignore null. Serialize writes version 100 and the fields, and on loading reads the
 * version without using it. Any nonzero skip loads as TRUE.
 */
#include "common/CPathSubstEntry.h"

#include "platform/CArchive.h"

void CPathSubstEntry::SetOldPath(const char* path)
{
    if (path)
        m_oldPath = path;
}

void CPathSubstEntry::SetNewPath(const char* path)
{
    if (path)
        m_newPath = path;
}

void CPathSubstEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(100) << m_oldPath << m_newPath << int32_t(m_skip);
        return;
    }
    int32_t version = 0;
    int32_t skip = 0;
    ar >> version >> m_oldPath >> m_newPath >> skip;
    m_skip = skip != 0 ? TRUE : FALSE;
}
