/*
 * Holds a text style's names and font files and writes its STYLE record, adding ACAD extended data
 * only when an extended-data face is set.
 */
#include "cadexport/CDxfStyle.h"

#include "cadexport/CDxfTable.h"
#include "cadexport/DxfGroups.h"

BOOL CDxfStyle::Set(const char* name, const char* fontFile, const char* bigFontFile,
                    const char* xdataFace, int xdataFlags, const char* windowsFace)
{
    // Any null text rejects the whole call before a field changes.
    if (!name || !fontFile || !bigFontFile || !xdataFace || !windowsFace)
        return FALSE;
    m_name = name;
    m_fontFile = fontFile;
    m_bigFontFile = bigFontFile;
    m_xdataFace = xdataFace;
    m_xdataFlags = xdataFlags;
    m_windowsFace = windowsFace;
    return TRUE;
}

BOOL CDxfStyle::Write(CDxfStream& file)
{
    // Fixed values: no flags, height 0, width factor 1, no oblique angle, no generation flags,
    // last height 2.5.
    const BOOL body = CDxfTable::WriteRecordHead(file, *this, "STYLE", "AcDbTextStyleTableRecord")
        && DxfWriteText(file, 2, m_name) && DxfWriteInt16(file, 70, 0)
        && DxfWriteReal(file, 40, 0.0, 1) && DxfWriteReal(file, 41, 1.0, 1)
        && DxfWriteReal(file, 50, 0.0, 1) && DxfWriteInt16(file, 71, 0)
        && DxfWriteReal(file, 42, 2.5, 1) && DxfWriteText(file, 3, m_fontFile)
        && DxfWriteText(file, 4, m_bigFontFile);
    if (!body)
        return FALSE;
    // An empty face ends the record without extended data.
    if (m_xdataFace.IsEmpty())
        return TRUE;
    return DxfWriteText(file, 1001, "ACAD") && DxfWriteText(file, 1000, m_xdataFace)
        && DxfWriteInt32(file, 1071, m_xdataFlags);
}
