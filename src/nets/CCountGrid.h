// The pole density of a count diagram: how many poles lie within the 1 % counting circle
// (8.11 degrees) of each of the 856 counting points of the hemisphere, the contour levels
// derived from the counts, and their drawing as class symbols or numbers and as contour
// lines.
//
// Counting points: point 0 is the centre; ring k (k = 1..18) lies 5k degrees from the
// centre (ring 18 is the rim) and holds 5k points, 360 / 5k degrees apart clockwise from
// north, numbered on from RingBase(k) = 2.5 k (k - 1) + 1. A point's six neighbours
// N1..N6 run round it in a fixed order (next on the ring, two on the inner ring, previous
// on the ring, two on the outer ring); the contour tracer turns through them.
//
// The counting and the tracing are static functions over plain arrays; the object adds
// the settings the count diagram stores (levels, classes, pens, font) and the drawing.
#pragma once

#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "nets/CNetProjParams.h"
#include "platform/types.h"

#include <array>
#include <vector>

class CArchive;
class CDC;
class CDrawContext;
class CGraphDataSource;
class CMarkerSet;
class CNetProjection;
class COrientColumn;

class CCountGrid {
public:
    static constexpr int kPointCount = 856;
    static constexpr int kArraySize = 1000;
    static constexpr int kRingCount = 18;
    static constexpr int kMaxLevels = 10;
    static constexpr int kSymbolLevels = 6;
    static constexpr int kClassCount = 6;
    static constexpr int kVersion = 100;
    // A point counts a pole when the cosine of the angle between them, taken absolute so
    // that the pole's antipode counts too, is at least this (acos 0.99 = 8.1096 degrees,
    // the circle covering 1 % of the hemisphere).
    static constexpr double kCountingCosine = 0.99;
    // Minimum count while no point counted a pole.
    static constexpr int kNoMinimum = 65535;

    // Receives the crossings of the contour lines of one level: each is the edge from an
    // inside point to an outside point; penUp starts a new polyline.
    class ISink {
    public:
        virtual ~ISink() = default;
        virtual void Crossing(int inside, int outside, BOOL penUp) = 0;
        // After the last crossing of a line.
        virtual void LineEnd() {}
    };

    CCountGrid();
    CCountGrid(const CCountGrid&) = default;
    // Every field: settings, counts, marks, the ten pens and the font.
    CCountGrid& operator=(const CCountGrid&) = default;
    virtual ~CCountGrid() = default;

    // --- Counting points (plain functions)
    // First index of ring k (1..18); 0 for k = 0.
    static int RingBase(int ring);
    // Ring of a point index (0 for the centre), -1 out of range.
    static int RingOf(int index);
    // Angle from the centre (5 x ring) and azimuth (degrees clockwise from north) of a point.
    static int PointAngle(int index);
    static double PointAzimuth(int index);
    // The neighbour of a that follows b in the order N1..N6, N1; -1 when b is no neighbour
    // of a or the next one lies beyond the rim.
    static int NextNeighbour(int a, int b);

    // Adds 1 to every counting point within the counting circle of the pole at azimuth T
    // (degrees, any sign) and angle D from the centre (0..90; others add nothing). The
    // points of every whole-degree pole are worked out once, at the first call.
    static void AddPoleTo(int* counts, int azimuth, int angle);

    // Traces every contour line of one level through the sink; a point is inside when its
    // count is at least the threshold. marks (kPointCount entries) is working space.
    static void TraceLevel(const int* counts, double threshold, int* marks, ISink& sink);
    // The crossing between an inside point a and an outside point b as whole degrees:
    // angle from the centre and azimuth, interpolated in polar coordinates.
    static void CrossingPoint(int a, int b, int countA, int countB, double threshold, int* angle, int* azimuth);

    // --- Counting
    // Counts the poles of every record the data link shows and returns their number.
    int CountPoles(const COrientColumn& orient, const CGraphDataSource& link, const CNetProjParams& params,
                   const CNetProjection& projection);
    // One pole: params carries the plane (strike, signed dip).
    void AddPole(const CNetProjParams& params, const CNetProjection& projection);
    // Automatic levels and symbol classes from the counts; FALSE (nothing changed)
    // without counted poles.
    BOOL ComputeLevels();

    // --- Drawing
    void DrawCounts(CDC* dc, CDrawContext* context, const CNetProjParams& params, const CNetProjection& projection,
                    const CMarkerSet& markers) const;
    void DrawContours(CDC* dc, CDrawContext* context, const CNetProjParams& params, const CNetProjection& projection);
    // The contour threshold of level i (0 .. level count - 1).
    double GetThreshold(int level) const;

    // int 100, 10 levels and 6 classes as doubles, 10 pens, the count font. On loading the
    // version is read only for a file version of 100 or more, the doubles only for a
    // version of 100 or more. A damaged record (a level or class that is no count or
    // percentage, a colour that is no colour, cut-off data) throws CArchiveException and
    // leaves the grid unchanged.
    virtual void Serialize(CArchive& ar);

    // --- Accessors
    int GetPoleCount() const { return m_poles; }
    int GetMinCount() const { return m_min; }
    int GetMaxCount() const { return m_max; }
    // 0 out of range.
    int GetCount(int index) const;
    const int* GetCounts() const { return m_counts.data(); }
    // Taken only for 0 < n <= 10.
    void SetLevelCount(int n);
    int GetLevelCount() const { return m_levelCount; }
    void SetSymbolMode(BOOL on) { m_symbolMode = on ? TRUE : FALSE; }
    BOOL IsSymbolMode() const { return m_symbolMode; }
    void SetByCount(BOOL on) { m_byCount = on ? TRUE : FALSE; }
    BOOL IsByCount() const { return m_byCount; }
    // n <= 10 values; the level count becomes n (n = 0 changes nothing).
    void SetLevels(int n, const double* values);
    // Copies all ten levels; returns the level count.
    int GetLevels(double* out) const;
    double GetLevel(int i) const { return (i >= 0 && i < kMaxLevels) ? m_levels[i] : 0.0; }
    // Copies the six classes; returns 6.
    int GetSymbolClasses(double* out) const;
    double GetSymbolClass(int i) const { return (i >= 0 && i < kClassCount) ? m_classes[i] : 0.0; }
    // i < 10; reading beyond gives pen 0.
    void SetPen(int i, const CPenAttr& pen);
    void GetPen(int i, CPenAttr& out) const;
    void SetFont(const CFontAttr& font) { m_font = font; }
    void GetFont(CFontAttr& out) const { out = m_font; }
    CFontAttr& GetFont() { return m_font; }
    void SetFileVersion(int version) { m_fileVersion = version; }
    int GetFileVersion() const { return m_fileVersion; }

private:
    // Count class 0..5 of a count above 0.
    int ClassOf(int count) const;
    void DrawCountText(CDC* dc, CDrawContext* context, POINT page, int count, const CMarkerSet& markers) const;
    // The grid point from which the marks show on the device (0 where that cannot be told);
    // pages: each counted point on the page.
    int FirstShownMark(CDC* dc, const CDrawContext& context, const CMarkerSet& markers,
                       const std::vector<POINT>& pages) const;

    double m_levels[kMaxLevels] = {};
    double m_classes[kClassCount] = {};
    int m_poles = 0;
    BOOL m_symbolMode = FALSE;
    BOOL m_byCount = FALSE;
    int m_min = 0;
    int m_max = 0;
    int m_levelCount = kMaxLevels;
    std::array<int, kArraySize> m_counts{};
    std::array<int, kArraySize> m_marks{};
    CPenAttr m_pens[kMaxLevels];
    CFontAttr m_font;
    int m_fileVersion = 10;
};
