/*
 * Writes one ACAD_GROUP entry per group handle, keyed "*A" plus its 1-based position, so the third
 * group is "*A3" and a removal renumbers later keys.
 */
#include "cadexport/CDxfGroupDictionary.h"

#include "cadexport/DxfGroups.h"

#include <string>

BOOL CDxfGroupDictionary::WriteEntries(CDxfStream& file)
{
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        const std::string key = "*A" + DxfIntText(i + 1, 0);
        if (!WriteEntry(file, key.c_str(), m_groups.GetAt(i)))
            return FALSE;
    }
    return TRUE;
}
