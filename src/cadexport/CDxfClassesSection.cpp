/*
 * Writes group 2 "CLASSES", then one CLASS record for each row of the table. Each record gives the
 * record name under group 1 and the class name under group 2, with the same application name and
 * flag values for all nine rows. Writing stops at the first failed write.
 */
#include "cadexport/CDxfClassesSection.h"

#include "cadexport/DxfGroups.h"

namespace {

struct ClassRow {
    const char* record;
    const char* name;
};

constexpr ClassRow kClasses[] = {
    {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
    {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
    {"LAYOUT", "AcDbLayout"},
    {"PLOTSETTINGS", "AcDbPlotSettings"},
    {"DICTIONARYVAR", "AcDbDictionaryVar"},
    {"LONG_TRANSACTION", "AcDbLongTransaction"},
    {"LWPOLYLINE", "AcDbPolyline"},
    {"HATCH", "AcDbHatch"},
    {"XRECORD", "AcDbXrecord"},
};

}   // namespace

BOOL CDxfClassesSection::WriteBody(CDxfStream& file)
{
    if (!DxfWriteText(file, 2, "CLASSES"))
        return FALSE;
    for (const ClassRow& c : kClasses) {
        const BOOL ok = DxfWriteText(file, 0, "CLASS") && DxfWriteText(file, 1, c.record)
            && DxfWriteText(file, 2, c.name) && DxfWriteText(file, 3, "Varndel")
            && DxfWriteInt32(file, 90, 32768) && DxfWriteInt16(file, 280, 0)
            && DxfWriteInt16(file, 281, 0);
        if (!ok)
            return FALSE;
    }
    return TRUE;
}
