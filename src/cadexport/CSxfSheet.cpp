/*
 * Stores the paper size, code and orientation, then writes them as the sheet assembly record,
 * optionally followed by a frame polyline around the paper.
 */
#include "cadexport/CSxfSheet.h"

#include "cadexport/CSxfApiBinding.h"

#include "sxflib/SxfPaper.h"
#include "sxflib/SxfText.h"

void CSxfSheet::SetPaper(int width, int height, BOOL frame)
{
    // A rejected size keeps every earlier value, the frame flag included.
    if (width <= 0 || height <= 0)
        return;
    m_width = width;
    m_height = height;
    m_frame = frame;
    m_paperCode = SxfPaperCode(width, height);
    m_orientation = SxfPaperOrientation(width, height);
}

int CSxfSheet::WriteAssembly()
{
    SxfSheetRecord record{};
    SxfSetRecordText(record.name, "VRDL_Paper");
    record.paperCode = m_paperCode;
    record.orientation = m_orientation;
    record.width = m_width;
    record.height = m_height;
    const int result = CSxfApiBinding::WriteAssembly(SXF_ASSEMBLY_SHEET, &record);
    // Only a positive record result goes on to the frame.
    if (result <= 0)
        return result;
    if (!m_frame)
        return 0;
    TakeCurrentPen();
    const double w = m_width, h = m_height;
    // Example: 297 x 210 gives (0,0), (0,210), (297,210), (297,0) and back to (0,0).
    const CSxfPoint frame[5] = {{0, 0}, {0, h}, {w, h}, {w, 0}, {0, 0}};
    return WritePolyline(frame, 5);
}
