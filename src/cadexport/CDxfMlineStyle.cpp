/*
 * Writes the fixed body of the STANDARD multiline style: no flags, colour BYLAYER (256), start and
 * end angles of 90, then two BYLAYER elements at offsets 0.5 and -0.5.
 */
#include "cadexport/CDxfMlineStyle.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfMlineStyle::WriteBody(CDxfStream& file)
{
    return DxfWriteText(file, 2, "STANDARD") && DxfWriteInt16(file, 70, 0) && DxfWriteText(file, 3, "")
        && DxfWriteInt16(file, 62, 256) && DxfWriteReal(file, 51, 90.0, 1)
        && DxfWriteReal(file, 52, 90.0, 1) && DxfWriteInt16(file, 71, 2)
        && DxfWriteReal(file, 49, 0.5, 1) && DxfWriteInt16(file, 62, 256) && DxfWriteText(file, 6, "BYLAYER")
        && DxfWriteReal(file, 49, -0.5, 1) && DxfWriteInt16(file, 62, 256) && DxfWriteText(file, 6, "BYLAYER");
}
