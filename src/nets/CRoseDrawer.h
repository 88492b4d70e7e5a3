// The work of the rose diagram: sorts the shown records into direction classes of the
// grouping angle (strikes over 180 degrees or dip directions over 360 degrees), splits
// each class by dip, finds the smallest display scale that keeps the largest class inside
// the circle, and draws the petals and the scale ticks on a device or into the CAD writer.
//
// Dip bands: band 0 holds dips 0..29, band 1 dips 30..59, band 2 dips 60..90 (a half rose
// uses band 0 for the planes with a negative dip); dip pen and fill i paint band i, so the
// colour chosen for "00～30" paints the gentle dips. The full rose stacks the bands from
// the centre out as 2, 1, 0.
#pragma once

#include "document/CFillAttr.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "nets/CNetProjParams.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CDrawContext;
class CGraphDataSource;
class COrientColumn;

class CRoseDrawer {
public:
    static constexpr int kMaxClasses = 36;
    static constexpr int kDipBands = 3;
    static constexpr int kVersion = 100;
    static constexpr int kMinAngle = 10;
    static constexpr int kMaxAngle = 360;

    CRoseDrawer();
    CRoseDrawer(const CRoseDrawer&) = delete;
    // The attributes, grouping angle, class count, total, maximum, dip-classes flag, tick
    // length, file version and font; not the counts, the scales or the filled flag.
    CRoseDrawer& operator=(const CRoseDrawer& other);
    virtual ~CRoseDrawer() = default;

    // int 100, the tick length, outline pen, petal fill, scale pen, three (dip pen, dip
    // fill) pairs, the label font. The version is read only for a file version of 100 or
    // more. A damaged record (a negative or huge tick length, a colour that is no
    // colour, cut-off data) throws CArchiveException and leaves the drawer unchanged.
    virtual void Serialize(CArchive& ar);

    // --- Counting (the shown records of the column); both end with the maximum and the
    // minimum scale, which also becomes the display scale.
    // Strikes over 180 degrees; a negative dip counts into band 0.
    void CountStrikes(const COrientColumn& orient, const CGraphDataSource& link);
    // Dip directions over 360 degrees, split into the three dip bands.
    void CountDipDirections(const COrientColumn& orient, const CGraphDataSource& link);

    // --- Drawing; params carries the circle's centre (page point) and radius.
    void DrawHalfRose(CDC* dc, CDrawContext* context, const CNetProjParams& params);
    void DrawFullRose(CDC* dc, CDrawContext* context, const CNetProjParams& params);
    void DrawScaleTicks(CDC* dc, CDrawContext* context, const CNetProjParams& params);
    // The petal length of a count for a circle of the radius.
    double ScaleLength(int count, int radius) const;

    // --- Settings
    // Taken only for 10..360.
    void SetGroupingAngle(int angle);
    int GetGroupingAngle() const { return m_groupingAngle; }
    // Taken only when not below the minimum scale.
    void SetDisplayScale(double scale);
    double GetDisplayScale() const { return m_displayScale; }
    void SetDipClasses(BOOL on) { m_dipClasses = on ? TRUE : FALSE; }
    BOOL GetDipClasses() const { return m_dipClasses; }
    void SetFilled(BOOL on) { m_filled = on ? TRUE : FALSE; }
    BOOL IsFilled() const { return m_filled; }
    int GetTickLength() const { return m_tickLength; }
    void SetFileVersion(int version) { m_fileVersion = version; }
    int GetFileVersion() const { return m_fileVersion; }

    // --- Results
    double GetMinScale() const { return m_minScale; }
    int GetTotal() const { return m_total; }
    int GetMaxCount() const { return m_max; }
    int GetClassCount() const { return m_classCount; }
    // Copies the class counts; returns the class count.
    int GetCounts(int* out) const;
    // 0 out of range.
    int GetCount(int cls) const;
    int GetDipCount(int cls, int band) const;
    int GetLengthPer10() const { return m_lengthPer10; }

    // --- Attributes (copies in and out; an index of 3 or more reads entry 0 and writes
    // nothing)
    void SetOutlinePen(const CPenAttr& pen) { m_outlinePen = pen; }
    void GetOutlinePen(CPenAttr& out) const { out = m_outlinePen; }
    void SetFill(const CFillAttr& fill) { m_fill = fill; }
    void GetFill(CFillAttr& out) const { out = m_fill; }
    void SetScalePen(const CPenAttr& pen) { m_scalePen = pen; }
    void GetScalePen(CPenAttr& out) const { out = m_scalePen; }
    void SetDipPen(int i, const CPenAttr& pen);
    void GetDipPen(int i, CPenAttr& out) const;
    void SetDipFill(int i, const CFillAttr& fill);
    void GetDipFill(int i, CFillAttr& out) const;
    void SetFont(const CFontAttr& font) { m_font = font; }
    void GetFont(CFontAttr& out) const { out = m_font; }

private:
    void StartCount(int span);
    void FinishCount();
    // Draws (or fills) the sector of radius r between azimuths a and w about the centre,
    // and with mirror also the sector half a turn on.
    struct Painter;
    void DrawClassJoins(Painter& painter, double previous, double previousEnd, double r1, double a, bool mirror);

    CPenAttr m_outlinePen;
    CFillAttr m_fill;
    CPenAttr m_scalePen;
    CPenAttr m_dipPens[kDipBands];
    CFillAttr m_dipFills[kDipBands];
    CFontAttr m_font;
    int m_counts[kMaxClasses] = {};
    int m_dipCounts[kMaxClasses][kDipBands] = {};
    int m_groupingAngle = kMinAngle;
    int m_classCount = 0;
    double m_displayScale = 0.0;
    BOOL m_dipClasses = FALSE;
    BOOL m_filled = FALSE;
    int m_lengthPer10 = 0;
    int m_total = 0;
    int m_max = 0;
    double m_minScale = 0.0;
    int m_tickLength = 250;
    int m_fileVersion = 10;
};
