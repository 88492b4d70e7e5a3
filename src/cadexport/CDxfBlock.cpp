/*
 * Writes a BLOCK head, the subclass's geometry and the block's ENDBLK as one unit. The owner and
 * the paper-space flag are passed on to the ENDBLK so both records agree.
 */
#include "cadexport/CDxfBlock.h"

#include "cadexport/DxfGroups.h"

void CDxfBlock::SetOwner(int handle)
{
    CDxfRecord::SetOwner(handle);
    m_end.SetOwner(handle);
}

void CDxfBlock::SetPaperSpace(int flag)
{
    CDxfRecord::SetPaperSpace(flag);
    m_end.SetPaperSpace(flag);
}

BOOL CDxfBlock::Write(CDxfStream& file)
{
    // Group 67 appears only for paper-space blocks; the layer is always "0" and the base point is
    // always the origin.
    BOOL ok = DxfWriteText(file, 0, "BLOCK") && WriteHandlePair(file) && DxfWriteText(file, 100, "AcDbEntity");
    if (ok && IsPaperSpace())
        ok = DxfWriteInt16(file, 67, 1);
    return ok && DxfWriteText(file, 8, "0") && DxfWriteText(file, 100, "AcDbBlockBegin")
        && DxfWriteText(file, 2, m_name) && DxfWriteInt16(file, 70, 0)
        && DxfWriteReal(file, 10, 0.0, 1) && DxfWriteReal(file, 20, 0.0, 1) && DxfWriteReal(file, 30, 0.0, 1)
        && DxfWriteText(file, 3, m_name) && DxfWriteText(file, 1, "")
        && WriteGeometry(file) && m_end.Write(file);
}
