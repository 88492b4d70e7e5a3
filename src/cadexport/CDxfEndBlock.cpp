/*
 * Writes the ENDBLK record that closes a block: its handles, layer 0, and group 67 when the block
 * is in paper space.
 */
#include "cadexport/CDxfEndBlock.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfEndBlock::Write(CDxfStream& file)
{
    BOOL ok = DxfWriteText(file, 0, "ENDBLK") && WriteHandlePair(file) && DxfWriteText(file, 100, "AcDbEntity");
    if (ok && IsPaperSpace())
        ok = DxfWriteInt16(file, 67, 1);
    return ok && DxfWriteText(file, 8, "0") && DxfWriteText(file, 100, "AcDbBlockEnd");
}
