/*
 * Gives each feature its serial, type code, layer and pen codes. It also shares one reusable
 * polyline, solid fill and hatch fill record. These come from the active CSxfWriter, or from a
 * static spare when no writer is active, and WritePolyline fills the polyline record before
 * handing it to the library.
 */
#include "cadexport/CSxfFeature.h"

#include "cadexport/CSxfApiBinding.h"
#include "cadexport/CSxfWriter.h"

#include <new>

// One counter serves every CSxfFeature, including lists and tables, until ResetSerials sets it
// back to 1.
int CSxfFeature::s_nextSerial = 1;

// The serial is taken at construction, so it follows creation order, not write order.
CSxfFeature::CSxfFeature(int type) : m_serial(s_nextSerial++)
{
    switch (type) {
    case typeLine:
    case typeRectPolyline:
    case typeCircle:
    case typeArc:
    case typeText:
    case typeSymbolPlacement:
    case typeFill:
        m_type = type;
        break;
    default:
        m_type = 0;
        break;
    }
}

int CSxfFeature::Write()
{
    // The base Write writes nothing and records 0 as its result.
    return Written(0);
}

int CSxfFeature::Prepare()
{
    return 1;
}

void CSxfFeature::SetLayer(int code)
{
    if (code > 0)
        m_layer = code;
}

void CSxfFeature::SetColor(int code)
{
    if (code > 0)
        m_color = code;
}

void CSxfFeature::SetLineType(int code)
{
    if (code > 0)
        m_lineType = code;
}

void CSxfFeature::SetLineWidth(int code)
{
    if (code > 0)
        m_lineWidth = code;
}

void CSxfFeature::TakeCurrentPen()
{
    // The layer is set to 1 even without a writer; the pen codes then keep their defaults of 1. A
    // writer code of 0 or less also leaves the current code, because the setters skip it.
    m_layer = 1;
    if (const CSxfWriter* writer = CSxfWriter::GetActive()) {
        SetColor(writer->GetColor());
        SetLineType(writer->GetLineType());
        SetLineWidth(writer->GetLineWidth());
    }
}

SxfPolylineRecord& CSxfFeature::PolylineRecord()
{
    // The spare is shared by every caller while no writer is active, and its contents carry over
    // from one call to the next.
    static SxfPolylineRecord spare{};
    CSxfWriter* writer = CSxfWriter::GetActive();
    return writer ? writer->GetPolylineRecord() : spare;
}

SxfFillColourRecord& CSxfFeature::SolidFillRecord()
{
    static SxfFillColourRecord spare{};
    CSxfWriter* writer = CSxfWriter::GetActive();
    return writer ? writer->GetSolidFillRecord() : spare;
}

SxfFillHatchingRecord& CSxfFeature::HatchFillRecord()
{
    static SxfFillHatchingRecord spare{};
    CSxfWriter* writer = CSxfWriter::GetActive();
    return writer ? writer->GetHatchFillRecord() : spare;
}

int CSxfFeature::WritePolyline(const CSxfPoint* points, int count) const
{
    SxfPolylineRecord& record = PolylineRecord();
    FillPen(record);
    record.pointCount = count;
    try {
        // The record is reused between features, so the previous feature's points must be dropped
        // first.
        record.x.clear();
        record.y.clear();
        // points must hold count entries; a count of 0 or less writes an empty point list.
        for (int i = 0; i < count; ++i) {
            record.x.push_back(points[i].x);
            record.y.push_back(points[i].y);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return CSxfApiBinding::WriteFeature(SXF_FEATURE_POLYLINE, &record);
}
