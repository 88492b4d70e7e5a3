/*
 * Writes a dictionary head, then hands the entries to the subclass. The head holds the handle, an
 * optional reactor group naming the owner, the owner itself and the marker. WriteEntries follows,
 * and each entry is a key under group 3 and a handle under group 350.
 */
#include "cadexport/CDxfDictionary.h"

#include "cadexport/DxfGroups.h"

BOOL CDxfDictionary::Write(CDxfStream& file)
{
    BOOL ok = DxfWriteText(file, 0, "DICTIONARY") && DxfWriteHandle(file, 5, GetHandle());
    if (ok && m_reactor)
        ok = DxfWriteText(file, 102, "{ACAD_REACTORS") && DxfWriteHandle(file, 330, GetOwner())
            && DxfWriteText(file, 102, "}");
    return ok && DxfWriteHandle(file, 330, GetOwner()) && DxfWriteText(file, 100, "AcDbDictionary")
        && WriteEntries(file);
}

BOOL CDxfDictionary::WriteEntry(CDxfStream& file, const char* key, int handle)
{
    return DxfWriteText(file, 3, key) && DxfWriteHandle(file, 350, handle);
}
