/*
 * Wraps a section's body in SECTION and ENDSEC groups and asks the page model for the page size,
 * falling back to 210 by 297 mm.
 */
#include "cadexport/CDxfSection.h"

#include "cadexport/CDxfDocument.h"
#include "cadexport/DxfGroups.h"

BOOL CDxfSection::Write(CDxfStream& file)
{
    return DxfWriteText(file, 0, "SECTION") && WriteBody(file) && DxfWriteText(file, 0, "ENDSEC");
}

void CDxfSection::GetPageSizeMm(double* width, double* height) const
{
    if (m_document) {
        m_document->GetPageSizeMm(width, height);
        return;
    }
    if (width)
        *width = 210.0;
    if (height)
        *height = 297.0;
}
