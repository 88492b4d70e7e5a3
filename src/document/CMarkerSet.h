// Thirteen plot-marker styles (shape, size, pen, fill), drawn centred on a page point on
// a device or as a CAD symbol. Indices outside 0..12 are ignored: setters do nothing,
// getters give entry 0's value (an empty size for GetMarkerSize), drawing draws nothing.
#pragma once

#include "document/CFillAttr.h"
#include "document/CPenAttr.h"
#include "platform/CDC.h"
#include "platform/types.h"

class CArchive;
class CDrawContext;

class CMarkerSet {
public:
    static constexpr int kCount = 13;
    // Shapes; the CAD symbol kind of a marker is its shape.
    enum { kCircle = 0, kDiamond, kSquare, kTriangle, kInvertedTriangle, kDiagonalCross, kPlus, kDot, kShapeCount };

    CMarkerSet() = default;
    CMarkerSet(const CMarkerSet&) = default;
    CMarkerSet& operator=(const CMarkerSet&) = default;
    virtual ~CMarkerSet() = default;

    // int version 100 (on loading read only when the file version is 100 or more); 13 ×
    // (cx, cy, shape as 32-bit values); then each entry's pen and fill in turn. A cut-off
    // record throws CArchiveException and leaves the set as it was.
    virtual void Serialize(CArchive& ar);

    void SetMarkerSize(int index, SIZE size);
    SIZE GetMarkerSize(int index) const;
    void SetAllSizes(SIZE size);
    // Only shapes 0..7.
    void SetShape(int index, int shape);
    int GetShape(int index) const;
    // Null for an index out of range.
    CPenAttr* SetPen(int index, const CPenAttr& pen);
    void GetPen(int index, CPenAttr& pen) const;
    void SetAllPens(const CPenAttr& pen);
    void SetFill(int index, const CFillAttr& fill);
    void GetFill(int index, CFillAttr& fill) const;
    void SetAllFills(const CFillAttr& fill);
    // The version of the document being loaded; set by the owner before Serialize.
    void SetFileVersion(int version) { m_fileVersion = version; }
    int GetFileVersion() const { return m_fileVersion; }

    // CAD export: one symbol of the entry's larger side. Device: the shape from the
    // entry's height with its pen and brush.
    void Draw(CDC* dc, CDrawContext* context, const POINT* page, int index) const;
    // One entry made ready for drawing many markers on a device: its pen, brush and
    // device size made once, each Draw at an already converted device point giving the
    // pixels Draw gives at the page point that converts to it.
    class DeviceMarker {
    public:
        void Draw(CDC* dc, POINT device) const;
        // How many device pixels its paint may lie beyond its point.
        int Reach() const;
        // Whether drawn at the point on the DC it paints every pixel of the device
        // rectangle: with its solid brush, its outline well clear of it, or with a pen
        // wider than it (CDC::PenPaintsDrawable). Whatever was drawn there before no longer
        // shows (a mark of a damaged size, pages wide).
        bool Hides(const CDC& dc, POINT device, const RECT& area) const;

    private:
        friend class CMarkerSet;
        CPen m_pen;
        CBrush m_brush;
        SIZE m_size{};
        int m_shape = -1;
    };
    // Draws nothing for an index out of range.
    DeviceMarker PrepareDevice(const CDrawContext& context, int index) const;
    // Device units, full colour (samples in property pages).
    void DrawSample(CDC* dc, const SIZE* size, const POINT* point, int index) const;
    // The shape from the size's height, with the selected pen and brush.
    static void DrawShape(CDC* dc, const SIZE* size, const POINT* point, int shape);

private:
    struct Entry {
        SIZE size{150, 150};
        int shape = kCircle;
        CPenAttr pen;
        CFillAttr fill;
    };
    static bool IsIndex(int index) { return index >= 0 && index < kCount; }
    static DeviceMarker MakeDeviceMarker(const Entry& e, const SIZE& size, BOOL color);
    void DrawEntry(CDC* dc, const Entry& entry, const SIZE& size, const POINT& point, BOOL color) const;

    Entry m_entries[kCount];
    int m_fileVersion = 10;
};
