/*
 * Looks up styles in the STYLE table by Windows face or by name, treating the first record as
 * STANDARD and the second as the default face.
 */
#include "cadexport/CDxfStyleTable.h"

#include "cadexport/CDxfStyle.h"

#include <cstring>

CDxfStyle* CDxfStyleTable::GetStyle(int index) const
{
    return static_cast<CDxfStyle*>(GetRecord(index));
}

const char* CDxfStyleTable::GetStyleForFace(const char* face) const
{
    if (face) {
        for (int i = 0; i < GetRecordCount(); ++i) {
            const CDxfStyle* style = GetStyle(i);
            if (style->GetWindowsFace() == face)
                return style->GetName();
        }
    }
    return "STANDARD";
}

const char* CDxfStyleTable::GetFaceForStyle(const char* name) const
{
    // Record 1 is read below, so the table needs at least two records.
    if (GetRecordCount() < 2)
        return "";
    // A STANDARD or null name skips the search and gets the default face.
    if (name && std::strcmp(name, "STANDARD") != 0) {
        for (int i = 1; i < GetRecordCount(); ++i) {
            const CDxfStyle* style = GetStyle(i);
            if (style->GetName() == name)
                return style->GetWindowsFace();
        }
    }
    return GetStyle(1)->GetWindowsFace();
}
