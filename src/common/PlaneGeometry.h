// Two-dimensional geometry on plain coordinates. Angles in degrees use 57.29577951
// degrees per radian. Nothing is allocated; all functions are pure.
#pragma once

#include "platform/types.h"

struct GeoPoint {
    double x = 0;
    double y = 0;
};

struct GeoSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// y up: top >= bottom.
struct GeoRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct GeoCircle {
    double cx = 0, cy = 0, r = 0;
};

// TRUE when p lies within tolerance of the segment a-b (the distance equal counts).
BOOL PointNearSegment(const POINT* a, const POINT* b, const POINT* p, int tolerance);
// TRUE when the closed segment and the closed disc share a point.
BOOL SegmentMeetsCircle(const GeoSegment* segment, const GeoCircle* circle);
// The part of the segment's line inside the rectangle (edges included); end points
// inside stay. FALSE when the line misses the rectangle.
BOOL ClipSegmentToRect(GeoSegment* out, const GeoSegment* in, const GeoRect* rect);
// Crossing of the segment's line with the line y (x for the other); FALSE when the
// segment's line is parallel to it (out gets 0 for the other coordinate).
BOOL IntersectSegmentWithY(GeoPoint* out, const GeoSegment* segment, double y);
BOOL IntersectSegmentWithX(GeoPoint* out, const GeoSegment* segment, double x);

// Direction from a to b in degrees counter-clockwise from +x, [0, 360).
double BearingDeg(const POINT* a, const POINT* b);
double BearingDegD(const GeoPoint* a, const GeoPoint* b);
// Direction from a to b in radians, [0, 2 pi); 0 when a = b.
double VectorAngle(const GeoPoint* a, const GeoPoint* b);
double VectorAngleInt(const POINT* a, const POINT* b);
// p turned about centre by angle radians, counter-clockwise in a y-up frame.
void RotatePoint(GeoPoint* out, const GeoPoint* p, const GeoPoint* centre, double angle);

// Crossing of the two segments' lines; FALSE when they are parallel.
BOOL IntersectLines(GeoPoint* out, const GeoSegment* s1, const GeoSegment* s2);
// Crossings of the segment's line with the circle: 0, 1 (tangent) or 2 points.
int IntersectSegmentCircle(GeoPoint* out1, GeoPoint* out2, const GeoSegment* segment, const GeoCircle* circle);
// Crossings of two circles: 0, 1 (touching) or 2 points; concentric circles give 0.
int IntersectCircles(GeoPoint* out1, GeoPoint* out2, const GeoCircle* c1, const GeoCircle* c2);
int CountCircleIntersections(const GeoCircle* c1, const GeoCircle* c2);
void CircleOnDiameter(GeoCircle* out, const GeoPoint* p1, const GeoPoint* p2);
// FALSE (out untouched) for collinear points.
BOOL CircleThroughPoints(GeoCircle* out, const GeoPoint* p1, const GeoPoint* p2, const GeoPoint* p3);
