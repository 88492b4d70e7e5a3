// A HATCH: one boundary path (polygon, circle, triangle or sector) filled solid or with
// one of six line patterns that stand for the brush hatch styles.
#pragma once

#include "cadexport/CDxfEntity.h"

class CDxfHatch : public CDxfEntity {
public:
    enum { kSolid = 0, kHorizontal = 1, kVertical = 2, kForwardDiagonal = 3, kBackwardDiagonal = 4,
           kCross = 5, kDiagonalCross = 6 };
    enum { kPolygon = 1, kCircle = 2, kTriangle = 3, kSector = 4 };

    CDxfHatch(int boundaryKind, int edgeCount)
        : CDxfEntity(kHatch), m_boundaryKind(boundaryKind), m_edgeCount(edgeCount) {}

    // Head, boundary, tail.
    BOOL WriteBody(CDxfStream& file) override;
    // The edges of the boundary path.
    virtual BOOL WriteBoundary(CDxfStream& file) = 0;

    // 1-6 a line pattern; anything else a solid fill.
    void SetPattern(int pattern) { m_pattern = pattern >= 1 && pattern <= 6 ? pattern : kSolid; }
    int GetPattern() const { return m_pattern; }
    int GetBoundaryKind() const { return m_boundaryKind; }
    int GetEdgeCount() const { return m_edgeCount; }

    // The pattern of a brush hatch style (0-5 give 1-6); 0 (solid) for anything else.
    static int PatternFromHatchStyle(int hatchStyle);
    static const char* GetPatternName(int pattern);

protected:
    static BOOL WriteLineEdge(CDxfStream& file, double x1, double y1, double x2, double y2);
    // Counter-clockwise, angles in degrees.
    static BOOL WriteArcEdge(CDxfStream& file, double cx, double cy, double radius, double start,
                             double end);

private:
    BOOL WritePatternData(CDxfStream& file) const;

    int m_pattern = kSolid;
    int m_boundaryKind;
    int m_edgeCount;
};
