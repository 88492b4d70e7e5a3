/*
 * Plane geometry on double points, segments, circles and rectangles, with int-point forms that
 * convert and call the double ones. The larger operations reuse the small ones: the crossings at a
 * fixed x or y feed the rectangle clip, and VectorAngle with RotatePoint places the points where
 * two circles meet. A null pointer argument gives FALSE, 0 or no change.
 */
#include "common/PlaneGeometry.h"

#include <cmath>

namespace {

constexpr double kDegPerRad = 57.29577951;
constexpr double kHalfPi = 1.570796327;

double Square(double v)
{
    return v * v;
}

} // namespace

BOOL PointNearSegment(const POINT* a, const POINT* b, const POINT* p, int tolerance)
{
    if (!a || !b || !p)
        return FALSE;
    GeoSegment s{double(a->x), double(a->y), double(b->x), double(b->y)};
    // The point becomes a circle of radius tolerance, so p is near when its distance to the
    // segment, ends included, is at most tolerance.
    GeoCircle c{double(p->x), double(p->y), double(tolerance)};
    return SegmentMeetsCircle(&s, &c);
}

BOOL SegmentMeetsCircle(const GeoSegment* s, const GeoCircle* c)
{
    if (!s || !c)
        return FALSE;
    double dx = s->x2 - s->x1;
    double dy = s->y2 - s->y1;
    double len2 = dx * dx + dy * dy;
    double t = 0;
    if (len2 > 0) {
        // t is the centre's projection onto the line as a fraction of the segment, clamped to
        // 0..1; segment (0,0)-(10,0) with centre (15,3) gives t = 1.5, clamped to 1, nearest point
        // (10,0), squared distance 34. A zero-length segment keeps t = 0.
        t = ((c->cx - s->x1) * dx + (c->cy - s->y1) * dy) / len2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    double qx = s->x1 + t * dx;
    double qy = s->y1 + t * dy;
    return Square(qx - c->cx) + Square(qy - c->cy) <= Square(c->r) ? TRUE : FALSE;
}

BOOL IntersectSegmentWithY(GeoPoint* out, const GeoSegment* s, double y)
{
    if (!out || !s)
        return FALSE;
    out->y = y;
    // A horizontal segment gives no single crossing with a horizontal line, so x is set to 0 and
    // FALSE returned.
    if (s->y1 == s->y2) {
        out->x = 0;
        return FALSE;
    }
    if (s->x1 != s->x2)
        out->x = s->x1 + (y - s->y1) / ((s->y2 - s->y1) / (s->x2 - s->x1));
    else
        out->x = s->x1;
    return TRUE;
}

BOOL IntersectSegmentWithX(GeoPoint* out, const GeoSegment* s, double x)
{
    if (!out || !s)
        return FALSE;
    out->x = x;
    if (s->x1 == s->x2) {
        out->y = 0;
        return FALSE;
    }
    if (s->y1 != s->y2)
        out->y = s->y1 + (x - s->x1) * ((s->y2 - s->y1) / (s->x2 - s->x1));
    else
        out->y = s->y1;
    return TRUE;
}

BOOL ClipSegmentToRect(GeoSegment* out, const GeoSegment* in, const GeoRect* r)
{
    if (!out || !in || !r)
        return FALSE;
    auto inside = [r](double x, double y) {
        // Edges count as inside, and the test needs bottom <= top.
        return r->left <= x && x <= r->right && r->bottom <= y && y <= r->top;
    };
    const GeoSegment s = *in;   // out may be in
    const bool in1 = inside(s.x1, s.y1);
    const bool in2 = inside(s.x2, s.y2);
    if (in1) {
        out->x1 = s.x1;
        out->y1 = s.y1;
    }
    if (in2) {
        out->x2 = s.x2;
        out->y2 = s.y2;
    }
    if (in1 && in2)
        return TRUE;

    GeoPoint cand[2];
    int count = 0;
    // A line through a corner meets two edges there; the corner counts once.
    auto add = [&](const GeoPoint& p) {
        for (int i = 0; i < count; ++i)
            if (cand[i].x == p.x && cand[i].y == p.y)
                return;
        if (count < 2)
            cand[count++] = p;
    };
    GeoPoint p;
    // Crossings are taken on the segment's whole line and kept only within the edge's span; the
    // vertical edges are tried only while fewer than two points are found.
    if (IntersectSegmentWithY(&p, &s, r->top) && r->left <= p.x && p.x <= r->right)
        add(p);
    if (IntersectSegmentWithY(&p, &s, r->bottom) && r->left <= p.x && p.x <= r->right)
        add(p);
    if (count < 2 && IntersectSegmentWithX(&p, &s, r->left) && r->bottom <= p.y && p.y <= r->top)
        add(p);
    if (count < 2 && IntersectSegmentWithX(&p, &s, r->right) && r->bottom <= p.y && p.y <= r->top)
        add(p);
    if (count == 0)
        return FALSE;

    // Each end outside the rectangle takes the candidate nearer to it; with one candidate, that
    // one is used.
    auto nearer = [&](double x, double y) {
        if (count == 1)
            return cand[0];
        double d0 = Square(cand[0].x - x) + Square(cand[0].y - y);
        double d1 = Square(cand[1].x - x) + Square(cand[1].y - y);
        return d0 < d1 ? cand[0] : cand[1];
    };
    if (!in1) {
        GeoPoint q = nearer(s.x1, s.y1);
        out->x1 = q.x;
        out->y1 = q.y;
    }
    if (!in2) {
        GeoPoint q = nearer(s.x2, s.y2);
        out->x2 = q.x;
        out->y2 = q.y;
    }
    return TRUE;
}

double BearingDeg(const POINT* a, const POINT* b)
{
    if (!a || !b)
        return 0;
    // A vertical pair skips atan2: 270 when b has the smaller y, else 90, which equal points also
    // get.
    if (b->x == a->x)
        return b->y < a->y ? 270.0 : 90.0;
    double deg = std::atan2(double(b->y - a->y), double(b->x - a->x)) * kDegPerRad;
    return deg < 0 ? deg + 360.0 : deg;
}

double BearingDegD(const GeoPoint* a, const GeoPoint* b)
{
    if (!a || !b)
        return 0;
    if (b->x == a->x)
        return b->y >= a->y ? 90.0 : 270.0;
    double deg = std::atan2(b->y - a->y, b->x - a->x) * kDegPerRad;
    return deg < 0 ? deg + 360.0 : deg;
}

double VectorAngle(const GeoPoint* a, const GeoPoint* b)
{
    if (!a || !b)
        return 0;
    const double dx = b->x - a->x;
    const double dy = b->y - a->y;
    if (dx == 0 && dy == 0)
        return 0;
    // Radians counterclockwise from +x in 0..2*pi: q adds right angles, and atan always gets the
    // smaller of u/v and v/u, so no ratio exceeds 1; dx = -1, dy = 1 gives q = 1, u = v = 1 and
    // pi/2 + pi/4 = 3*pi/4.
    int q;
    double u, v;
    if (dx >= 0 && dy >= 0) {
        q = 0; u = dy; v = dx;
    } else if (dx < 0 && dy >= 0) {
        q = 1; u = -dx; v = dy;
    } else if (dx < 0) {
        q = 2; u = -dy; v = -dx;
    } else {
        q = 3; u = dx; v = -dy;
    }
    return q * kHalfPi + (u > v ? kHalfPi - std::atan(v / u) : std::atan(u / v));
}

double VectorAngleInt(const POINT* a, const POINT* b)
{
    if (!a || !b)
        return 0;
    GeoPoint pa{double(a->x), double(a->y)};
    GeoPoint pb{double(b->x), double(b->y)};
    return VectorAngle(&pa, &pb);
}

void RotatePoint(GeoPoint* out, const GeoPoint* p, const GeoPoint* c, double angle)
{
    if (!out || !p || !c)
        return;
    const double dx = p->x - c->x;
    const double dy = p->y - c->y;
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    const GeoPoint centre = *c;   // out may alias c
    out->x = centre.x + dx * cs - dy * sn;
    out->y = centre.y + dx * sn + dy * cs;
}

BOOL IntersectLines(GeoPoint* out, const GeoSegment* s1, const GeoSegment* s2)
{
    if (!out || !s1 || !s2)
        return FALSE;
    // Each segment becomes its whole line a*x + b*y + c = 0, and the pair is solved by Cramer's
    // rule; det is 0 for parallel or coincident lines, and the crossing may lie beyond both
    // segments.
    const double a1 = s1->y1 - s1->y2, b1 = s1->x2 - s1->x1, c1 = s1->x1 * s1->y2 - s1->x2 * s1->y1;
    const double a2 = s2->y1 - s2->y2, b2 = s2->x2 - s2->x1, c2 = s2->x1 * s2->y2 - s2->x2 * s2->y1;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0)
        return FALSE;
    out->x = (b1 * c2 - b2 * c1) / det;
    out->y = (a2 * c1 - a1 * c2) / det;
    return TRUE;
}

int IntersectSegmentCircle(GeoPoint* out1, GeoPoint* out2, const GeoSegment* s, const GeoCircle* c)
{
    if (!out1 || !out2 || !s || !c)
        return 0;
    const double dx = s->x2 - s->x1, dy = s->y2 - s->y1;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0)
        return 0;
    const double wx = c->cx - s->x1, wy = c->cy - s->y1;
    const double cross = dx * wy - dy * wx;
    // cross / sqrt(len2) is the centre's distance from the line, so disc = len2 * (r^2 -
    // distance^2), negative when the line misses the circle.
    const double disc = c->r * c->r * len2 - cross * cross;
    if (disc < 0)
        return 0;
    const double dot = dx * wx + dy * wy;
    // A disc below 1e-6 counts as a tangent and gives one point, the foot of the perpendicular
    // from the centre.
    if (disc >= 1e-6) {
        const double root = std::sqrt(disc);
        // The points lie on the whole line: segment (0,0)-(1,0) with a circle of radius 2 at (0,0)
        // gives disc 4 and the points (2,0) and (-2,0), both beyond the segment.
        out1->x = s->x1 + dx * (dot + root) / len2;
        out1->y = s->y1 + dy * (dot + root) / len2;
        out2->x = s->x1 + dx * (dot - root) / len2;
        out2->y = s->y1 + dy * (dot - root) / len2;
        return 2;
    }
    out1->x = s->x1 + dx * dot / len2;
    out1->y = s->y1 + dy * dot / len2;
    return 1;
}

namespace {

// Steps shared by the circle intersections: the angle of c1 -> c2, the distance and
// the position x0 of the chord along it. FALSE for concentric circles.
bool CircleChord(const GeoCircle* c1, const GeoCircle* c2, double* alpha, double* x0)
{
    GeoPoint p1{c1->cx, c1->cy}, p2{c2->cx, c2->cy};
    const double d = std::sqrt(Square(p2.x - p1.x) + Square(p2.y - p1.y));
    if (d == 0)
        return false;
    *alpha = VectorAngle(&p1, &p2);
    *x0 = (c1->r * c1->r - c2->r * c2->r + d * d) / (2 * d);
    return true;
}

} // namespace

int IntersectCircles(GeoPoint* out1, GeoPoint* out2, const GeoCircle* c1, const GeoCircle* c2)
{
    if (!out1 || !out2 || !c1 || !c2)
        return 0;
    double alpha, x0;
    if (!CircleChord(c1, c2, &alpha, &x0) || std::fabs(x0) > c1->r)
        return 0;
    const double h = std::sqrt(c1->r * c1->r - x0 * x0);
    const GeoPoint centre{c1->cx, c1->cy};
    // The points are built as if c2 lay along +x from c1, at x0 and plus or minus h, then rotated
    // about c1 by alpha; radius 5 at (0,0) and (8,0) gives x0 = 4, h = 3 and the points (4,3) and
    // (4,-3).
    GeoPoint p{c1->cx + x0, c1->cy + h};
    RotatePoint(out1, &p, &centre, alpha);
    // Only fabs(x0) equal to the radius gets here, so touching circles give one point, with h = 0.
    if (std::fabs(x0) >= c1->r)
        return 1;
    p = GeoPoint{c1->cx + x0, c1->cy - h};
    RotatePoint(out2, &p, &centre, alpha);
    return 2;
}

int CountCircleIntersections(const GeoCircle* c1, const GeoCircle* c2)
{
    if (!c1 || !c2)
        return 0;
    double alpha, x0;
    if (!CircleChord(c1, c2, &alpha, &x0))
        return 0;
    const double ax = std::fabs(x0);
    return ax > c1->r ? 0 : (ax == c1->r ? 1 : 2);
}

void CircleOnDiameter(GeoCircle* out, const GeoPoint* p1, const GeoPoint* p2)
{
    if (!out || !p1 || !p2)
        return;
    const double cx = p1->x + (p2->x - p1->x) / 2;
    const double cy = p1->y + (p2->y - p1->y) / 2;
    const double r = std::sqrt(Square(p1->x - cx) + Square(p1->y - cy));
    *out = GeoCircle{cx, cy, r};
}

BOOL CircleThroughPoints(GeoCircle* out, const GeoPoint* p1, const GeoPoint* p2, const GeoPoint* p3)
{
    if (!out || !p1 || !p2 || !p3)
        return FALSE;
    const double ax = p2->x - p1->x, ay = p2->y - p1->y;
    const double bx = p3->x - p2->x, by = p3->y - p2->y;
    // det is 0 when the three points are collinear or two coincide, and no circle is given.
    const double det = ax * by - bx * ay;
    if (det == 0)
        return FALSE;
    const double m1x = (p1->x + p2->x) / 2, m1y = (p1->y + p2->y) / 2;
    const double m2x = (p2->x + p3->x) / 2, m2y = (p2->y + p3->y) / 2;
    const double k1 = ax * m1x + ay * m1y;
    const double k2 = bx * m2x + by * m2y;
    // The centre lies on both perpendicular bisectors, a·(x,y) = k1 and b·(x,y) = k2, solved here
    // by Cramer's rule.
    const double cx = (k1 * by - ay * k2) / det;
    const double cy = (ax * k2 - bx * k1) / det;
    *out = GeoCircle{cx, cy, std::sqrt(Square(p1->x - cx) + Square(p1->y - cy))};
    return TRUE;
}
