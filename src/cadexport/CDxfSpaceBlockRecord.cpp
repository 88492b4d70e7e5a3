/*
 * Writes the ACAD_XDICTIONARY group naming the extension dictionary by handle under group 360.
 */
#include "cadexport/CDxfSpaceBlockRecord.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfSpaceBlockRecord::WriteExtensionDictionary(CDxfStream& file)
{
    return DxfWriteText(file, 102, "{ACAD_XDICTIONARY") && DxfWriteHandle(file, 360, m_xdictionary)
        && DxfWriteText(file, 102, "}");
}
