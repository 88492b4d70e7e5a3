/*
 * Writes the HEADER section and fixes the handle seed. Each variable is a 9 group holding its
 * name, followed by its value groups. The page size in millimetres sets the model and paper
 * extents and limits, each starting at (0,0). FixHandleSeed has to run after the page's records
 * have taken their handles and before WriteBody; otherwise $HANDSEED is written with the default
 * 1.
 */
#include "cadexport/CDxfHeaderSection.h"

#include "cadexport/CDxfRecord.h"
#include "cadexport/DxfGroups.h"

namespace {

BOOL WriteVariable(CDxfStream& file, const char* name)
{
    return DxfWriteText(file, 9, name);
}

BOOL WritePoint2(CDxfStream& file, double x, double y)
{
    return DxfWriteReal(file, 10, x, 1) && DxfWriteReal(file, 20, y, 1);
}

// Limits are 2D points; the insertion bases and extents also get a 30 coordinate of zero.
BOOL WritePoint3(CDxfStream& file, double x, double y)
{
    return WritePoint2(file, x, y) && DxfWriteReal(file, 30, 0.0, 1);
}

}   // namespace

void CDxfHeaderSection::FixHandleSeed()
{
    // The seed is taken from the counter before the reset, so it reflects the handles this page
    // used.
    m_handleSeed = CDxfRecord::TakeHandle();
    CDxfRecord::ResetHandleCounter();
}

BOOL CDxfHeaderSection::WriteBody(CDxfStream& file)
{
    double w = 0, h = 0;
    GetPageSizeMm(&w, &h);
    // The first failed write ends the section with FALSE, and no later variable is written.
    const BOOL version = DxfWriteText(file, 2, "HEADER")
        && WriteVariable(file, "$ACADVER") && DxfWriteText(file, 1, "AC1014")
        && WriteVariable(file, "$DWGCODEPAGE") && DxfWriteText(file, 3, "dos932");
    if (!version)
        return FALSE;
    // Example: a 210 by 297 page gives $EXTMAX (210, 297, 0) and $LIMMAX (210, 297).
    const BOOL extents = WriteVariable(file, "$INSBASE") && WritePoint3(file, 0.0, 0.0)
        && WriteVariable(file, "$EXTMIN") && WritePoint3(file, 0.0, 0.0)
        && WriteVariable(file, "$EXTMAX") && WritePoint3(file, w, h)
        && WriteVariable(file, "$LIMMIN") && WritePoint2(file, 0.0, 0.0)
        && WriteVariable(file, "$LIMMAX") && WritePoint2(file, w, h);
    if (!extents)
        return FALSE;
    const BOOL text = WriteVariable(file, "$TEXTSIZE") && DxfWriteReal(file, 40, 2.5, 1)
        && WriteVariable(file, "$TRACEWID") && DxfWriteReal(file, 40, 1.0, 1)
        && WriteVariable(file, "$TEXTSTYLE") && DxfWriteText(file, 7, "STANDARD");
    if (!text)
        return FALSE;
    const BOOL handles = WriteVariable(file, "$HANDLING") && DxfWriteInt16(file, 70, 1)
        && WriteVariable(file, "$HANDSEED") && DxfWriteHandle(file, 5, m_handleSeed);
    if (!handles)
        return FALSE;
    return WriteVariable(file, "$PINSBASE") && WritePoint3(file, 0.0, 0.0)
        && WriteVariable(file, "$PLIMCHECK") && DxfWriteInt16(file, 70, 0)
        && WriteVariable(file, "$PEXTMIN") && WritePoint3(file, 0.0, 0.0)
        && WriteVariable(file, "$PEXTMAX") && WritePoint3(file, w, h)
        && WriteVariable(file, "$PLIMMIN") && WritePoint2(file, 0.0, 0.0)
        && WriteVariable(file, "$PLIMMAX") && WritePoint2(file, w, h)
        && WriteVariable(file, "$VISRETAIN") && DxfWriteInt16(file, 70, 1)
        && WriteVariable(file, "$PSLTSCALE") && DxfWriteInt16(file, 70, 1);
}
