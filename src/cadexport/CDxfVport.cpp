/*
 * Writes the single *ACTIVE VPORT record after the common record head, with its view centred on
 * the page given to Set.
 */
#include "cadexport/CDxfVport.h"

#include "cadexport/CDxfTable.h"
#include "cadexport/DxfGroups.h"

BOOL CDxfVport::Write(CDxfStream& file)
{
    auto real = [&file](int code, double value) { return DxfWriteReal(file, code, value, 1); };
    auto int16 = [&file](int code, int value) { return DxfWriteInt16(file, code, value); };
    // Groups 12 and 22 are the page's centre, so the default 210 by 297 page gives 105 and 148.5;
    // the other values are fixed. The chain stops at the first failed write.
    return CDxfTable::WriteRecordHead(file, *this, "VPORT", "AcDbViewportTableRecord")
        && DxfWriteText(file, 2, "*ACTIVE") && int16(70, 64)
        && real(10, 0.0) && real(20, 0.0)
        && real(11, 1.0) && real(21, 1.0)
        && real(12, m_width / 2) && real(22, m_height / 2)
        && real(13, 0.0) && real(23, 0.0)
        && real(14, 10.0) && real(24, 10.0)
        && real(15, 10.0) && real(25, 10.0)
        && real(16, 0.0) && real(26, 0.0) && real(36, 1.0)
        && real(17, 0.0) && real(27, 0.0) && real(37, 0.0)
        && real(40, 300.0) && real(41, 1.8) && real(42, 50.0) && real(43, 0.0) && real(44, 0.0)
        && int16(71, 0) && int16(72, 100) && int16(73, 1) && int16(74, 1)
        && int16(75, 0) && int16(76, 0) && int16(77, 0) && int16(78, 0);
}
