/*
 * Writes the two named entries with the handles set during Init.
 */
#include "cadexport/CDxfRootDictionary.h"

BOOL CDxfRootDictionary::WriteEntries(CDxfStream& file)
{
    return WriteEntry(file, "ACAD_GROUP", m_groups) && WriteEntry(file, "ACAD_MLINESTYLE", m_mlineStyles);
}
