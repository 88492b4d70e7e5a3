/*
 * Writes a BLOCK_RECORD: its handle, whatever a subclass adds through WriteExtensionDictionary,
 * the owner, both subclass markers and the name.
 */
#include "cadexport/CDxfBlockRecord.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfBlockRecord::Write(CDxfStream& file)
{
    return DxfWriteText(file, 0, "BLOCK_RECORD") && DxfWriteHandle(file, 5, GetHandle())
        && WriteExtensionDictionary(file) && DxfWriteHandle(file, 330, GetOwner())
        && DxfWriteText(file, 100, "AcDbSymbolTableRecord")
        && DxfWriteText(file, 100, "AcDbBlockTableRecord") && DxfWriteText(file, 2, m_name);
}
