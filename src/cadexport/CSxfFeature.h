// The base of everything the SXF writer keeps of a page: features (lines, polylines,
// circles, arcs, texts, placements, fills), the feature lists (sheet, groups), the
// tables and the user symbols. Write hands the object to the SXF library and returns
// the library's result (negative = failure); Prepare runs before any Write of the file
// (the fills write their boundaries there) and returns 1, or 0 on failure.
#pragma once

#include "platform/types.h"

#include "cadexport/CSxfCoordConv.h"

#include "sxflib/SxfRecords.h"

class CSxfFeature {
public:
    enum {
        typeLine = 2,
        typeRectPolyline = 3,
        typeCircle = 4,
        typeArc = 5,
        typeText = 8,
        typeSymbolPlacement = 10,
        typeFill = 18,
    };

    // Any type code other than the ones above is stored as 0.
    explicit CSxfFeature(int type = 0);
    CSxfFeature(const CSxfFeature&) = delete;
    CSxfFeature& operator=(const CSxfFeature&) = delete;

    virtual int Write();
    virtual ~CSxfFeature() = default;
    virtual int Prepare();

    int GetSerial() const { return m_serial; }
    int GetWrittenResult() const { return m_written; }
    int GetType() const { return m_type; }
    int GetLayer() const { return m_layer; }
    int GetColor() const { return m_color; }
    int GetLineType() const { return m_lineType; }
    int GetLineWidth() const { return m_lineWidth; }

    // Each changes its code only when the new value is above 0.
    void SetLayer(int code);
    void SetColor(int code);
    void SetLineType(int code);
    void SetLineWidth(int code);
    // Layer 1 and the active writer's colour, line type and width codes.
    void TakeCurrentPen();

    // The serial numbers start again at 1 (the writer that made the features is gone).
    static void ResetSerials() { s_nextSerial = 1; }

protected:
    // Layer, colour, line type and width into a record that has them.
    template <typename R>
    void FillPen(R& record) const
    {
        record.layer = m_layer;
        record.colour = m_color;
        record.lineType = m_lineType;
        record.lineWidth = m_lineWidth;
    }
    int Written(int result) { return m_written = result; }
    // A POLYLINE record of the points with this feature's layer and pen, through the
    // reusable polyline record.
    int WritePolyline(const CSxfPoint* points, int count) const;

    // The reusable records of the active writer (a spare one when there is none).
    static SxfPolylineRecord& PolylineRecord();
    static SxfFillColourRecord& SolidFillRecord();
    static SxfFillHatchingRecord& HatchFillRecord();

private:
    int m_serial;
    int m_written = 0;
    int m_type;
    int m_layer = 1;
    int m_color = 1;
    int m_lineType = 1;
    int m_lineWidth = 1;

    static int s_nextSerial;
};
