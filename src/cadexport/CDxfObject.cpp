/*
 * Writes an object's common head, picking its DXF name and subclass from the type, then hands over
 * to the subclass body.
 */
#include "cadexport/CDxfObject.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfObject::Write(CDxfStream& file)
{
    const char* name = "DICTIONARY";
    const char* subclass = "AcDbDictionary";
    switch (m_type) {
    case kXRecord: name = "XRECORD"; subclass = "AcDbXrecord"; break;
    case kGroup: name = "GROUP"; subclass = "AcDbGroup"; break;
    case kMlineStyle: name = "MLINESTYLE"; subclass = "AcDbMlineStyle"; break;
    default: break;
    }
    // The owner appears twice: once inside the ACAD_REACTORS group and once as the plain owner
    // group 330.
    return DxfWriteText(file, 0, name) && DxfWriteHandle(file, 5, GetHandle())
        && DxfWriteText(file, 102, "{ACAD_REACTORS") && DxfWriteHandle(file, 330, GetOwner())
        && DxfWriteText(file, 102, "}") && DxfWriteHandle(file, 330, GetOwner())
        && DxfWriteText(file, 100, subclass) && WriteBody(file);
}
