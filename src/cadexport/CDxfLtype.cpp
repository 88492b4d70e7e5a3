/*
 * Holds and writes one LTYPE table record with up to seven dash lengths, each written as a 49
 * length followed by a 74 flag of 0.
 */
#include "cadexport/CDxfLtype.h"

#include "cadexport/CDxfTable.h"
#include "cadexport/DxfGroups.h"

BOOL CDxfLtype::Set(const char* name, const char* description, int dashCount, double patternLength,
                    const double* dashes)
{
    // Every check comes before any assignment, so a rejected call changes nothing; a negative
    // count passes and is treated as no dashes.
    if (!name || !description || (dashCount > 0 && !dashes) || dashCount > kMaxDashes)
        return FALSE;
    m_name = name;
    m_description = description;
    // Without dashes, patternLength is ignored, so the record writes a pattern length of 0.0 and
    // no 49 groups.
    if (dashCount <= 0) {
        m_dashCount = 0;
        m_patternLength = 0.0;
        return TRUE;
    }
    m_dashCount = dashCount;
    m_patternLength = patternLength;
    for (int i = 0; i < dashCount; ++i)
        m_dashes[i] = dashes[i];
    return TRUE;
}

BOOL CDxfLtype::Write(CDxfStream& file)
{
    const BOOL head = CDxfTable::WriteRecordHead(file, *this, "LTYPE", "AcDbLinetypeTableRecord")
        && DxfWriteText(file, 2, m_name) && DxfWriteInt16(file, 70, 0)
        && DxfWriteText(file, 3, m_description) && DxfWriteInt16(file, 72, 65)
        && DxfWriteInt16(file, 73, m_dashCount) && DxfWriteReal(file, 40, m_patternLength, 1);
    if (!head)
        return FALSE;
    for (int i = 0; i < m_dashCount; ++i)
        if (!DxfWriteReal(file, 49, m_dashes[i], 1) || !DxfWriteInt16(file, 74, 0))
            return FALSE;
    return TRUE;
}
