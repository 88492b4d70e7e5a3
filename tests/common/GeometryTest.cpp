/*
 * Tests the plane geometry helpers with worked cases: point-to-segment hit tests, segment clipping
 * to a rectangle, crossings with vertical and horizontal lines, bearings, rotation, and line and
 * circle intersections. Integer helpers take POINT, and the double helpers take GeoPoint,
 * GeoSegment and GeoCircle. Output helpers write through their leading pointer arguments and
 * return a BOOL or a count that says whether the output is valid. Many checks use exact double
 * equality, so the chosen inputs give exactly representable answers.
 */
#include "common/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PlaneGeometry, PointNearSegment)
{
    struct Case { POINT a, b, p; int tolerance; BOOL near; };
    // Distance is measured to the segment, not its line, and a distance equal to the tolerance
    // counts as near: (50,4) is 4 away and hits, while (103,103) is about 4.24 from the end
    // (100,100) and misses.
    const Case cases[] = {
        {{10, 10}, {12, 10}, {11, 10}, 4, TRUE},    // short segment, click on its middle
        {{10, 10}, {12, 10}, {22, 10}, 4, FALSE},   // 10 beyond the end on its line
        {{10, 10}, {12, 10}, {0, 10}, 4, FALSE},
        {{0, 0}, {100, 0}, {50, 4}, 4, TRUE},       // exactly the tolerance away
        {{0, 0}, {100, 0}, {50, 5}, 4, FALSE},
        {{0, 0}, {100, 100}, {103, 103}, 4, FALSE}, // beyond the end, diagonal distance 4.24
        {{5, 5}, {5, 5}, {8, 9}, 5, TRUE},          // a segment that is a point
        {{5, 5}, {5, 5}, {8, 10}, 5, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointNearSegment(&c.a, &c.b, &c.p, c.tolerance), c.near)
            << c.p.x << "," << c.p.y << " tolerance " << c.tolerance;
}

TEST(PlaneGeometry, ClipSegmentToRect)
{
    const GeoRect rect{0, 10, 10, 0};   // y up
    struct Case { GeoSegment in; BOOL ok; GeoSegment out; };
    // Outside ends move onto the rectangle's boundary and inside ends stay; with both ends beyond
    // the corner (10,10), the result is TRUE with a single point there.
    const Case cases[] = {
        {{1, 1, 9, 9}, TRUE, {1, 1, 9, 9}},            // both inside: unchanged
        {{-5, 5, 15, 5}, TRUE, {0, 5, 10, 5}},         // horizontal through both sides
        {{5, -5, 5, 5}, TRUE, {5, 0, 5, 5}},           // vertical, one end inside
        {{-1, -1, 11, 11}, TRUE, {0, 0, 10, 10}},      // through two opposite corners
        {{-2, 12, 12, -2}, TRUE, {0, 10, 10, 0}},      // the other diagonal
        {{20, 20, 30, 30}, TRUE, {10, 10, 10, 10}},    // the line touches a corner
        {{-5, 20, 15, 20}, FALSE, {}},                 // passes above
        // A line through one corner (0, 10) and the right edge: the corner counts once.
        {{-2, 11, 18, 1}, TRUE, {0, 10, 10, 5}},
    };
    for (const Case& c : cases) {
        GeoSegment out{};
        EXPECT_EQ(ClipSegmentToRect(&out, &c.in, &rect), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out.x1, c.out.x1);
            EXPECT_DOUBLE_EQ(out.y1, c.out.y1);
            EXPECT_DOUBLE_EQ(out.x2, c.out.x2);
            EXPECT_DOUBLE_EQ(out.y2, c.out.y2);
        }
    }
    // Output and input may be the same record; the clipped end still comes out right.
    GeoSegment same{-5, 5, 15, 5};
    EXPECT_TRUE(ClipSegmentToRect(&same, &same, &rect));
    EXPECT_DOUBLE_EQ(same.x2, 10);
}

TEST(PlaneGeometry, AxisCrossings)
{
    // p starts at (7,7) so each check shows what a call wrote; a horizontal segment never meets
    // y=5 and returns FALSE, yet writes (0,5), taking x from the first end.
    GeoPoint p{7, 7};
    GeoSegment horizontal{0, 3, 10, 3};
    EXPECT_FALSE(IntersectSegmentWithY(&p, &horizontal, 5));
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 5);
    EXPECT_TRUE(IntersectSegmentWithX(&p, &horizontal, 4));
    EXPECT_DOUBLE_EQ(p.y, 3);
    GeoSegment vertical{2, 0, 2, 10};
    EXPECT_FALSE(IntersectSegmentWithX(&p, &vertical, 1));
    EXPECT_DOUBLE_EQ(p.y, 0);
    // Crossings are with the infinite line, so y=20 on a segment spanning y 0 to 10 still
    // succeeds, as does y=8 on the diagonal.
    EXPECT_TRUE(IntersectSegmentWithY(&p, &vertical, 20));
    EXPECT_DOUBLE_EQ(p.x, 2);
    GeoSegment diagonal{0, 0, 2, 4};
    EXPECT_TRUE(IntersectSegmentWithY(&p, &diagonal, 8));
    EXPECT_DOUBLE_EQ(p.x, 4);
    EXPECT_TRUE(IntersectSegmentWithX(&p, &diagonal, -1));
    EXPECT_DOUBLE_EQ(p.y, -2);
}

TEST(PlaneGeometry, BearingsAndAngles)
{
    const POINT o{0, 0};
    struct Case { POINT b; double degrees; };
    // Bearings run counterclockwise from +x over 0 to 360, so (0,-5) gives 270; a zero vector
    // gives 90.
    const Case cases[] = {{{0, -5}, 270.0}, {{0, 5}, 90.0}, {{-1, 0}, 180.0}, {{1, 0}, 0.0},
                          {{1, 1}, 45.0}, {{1, -1}, 315.0}, {{0, 0}, 90.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(BearingDeg(&o, &c.b), c.degrees, 1e-6) << c.b.x << "," << c.b.y;
        GeoPoint a{0, 0}, b{double(c.b.x), double(c.b.y)};
        EXPECT_NEAR(BearingDegD(&a, &b), c.degrees, 1e-6);
        if (c.b.x || c.b.y) {
            // VectorAngleInt returns radians over the same full turn, converted here with degrees
            // per radian.
            EXPECT_NEAR(VectorAngleInt(&o, &c.b) * 57.29577951, std::fmod(c.degrees, 360.0), 1e-6);
        }
    }
    // VectorAngleInt gives 0 for a zero vector, where BearingDeg gives 90.
    EXPECT_DOUBLE_EQ(VectorAngleInt(&o, &o), 0.0);
    // b minus a is (-√3, 1), whose angle from +x is 150 degrees.
    GeoPoint a{1, 1}, b{1 - std::sqrt(3.0), 2};   // 150 degrees
    EXPECT_NEAR(VectorAngle(&a, &b) * 57.29577951, 150.0, 1e-6);
}

TEST(PlaneGeometry, RotateAndIntersectLines)
{
    GeoPoint p{2, 1}, c{1, 1}, out;
    // Turning (2,1) about (1,1) by about π/2 counterclockwise lands at (1,2).
    RotatePoint(&out, &p, &c, 1.570796327);
    EXPECT_NEAR(out.x, 1, 1e-9);
    EXPECT_NEAR(out.y, 2, 1e-9);

    // s1 and s3 both have slope 1 and never meet, so IntersectLines returns FALSE; s1 and s2 cross
    // at (5,5).
    GeoSegment s1{0, 0, 10, 10}, s2{0, 10, 10, 0}, s3{0, 1, 10, 11};
    ASSERT_TRUE(IntersectLines(&out, &s1, &s2));
    EXPECT_DOUBLE_EQ(out.x, 5);
    EXPECT_DOUBLE_EQ(out.y, 5);
    EXPECT_FALSE(IntersectLines(&out, &s1, &s3));
}

TEST(PlaneGeometry, SegmentAndCircle)
{
    GeoCircle circle{5, 0, 2};
    GeoPoint a, b;
    GeoSegment through{0, 0, 10, 0};
    // a gets the crossing farther along the segment from its start, x=7, and b the nearer, x=3.
    ASSERT_EQ(IntersectSegmentCircle(&a, &b, &through, &circle), 2);
    EXPECT_DOUBLE_EQ(a.x, 7);
    EXPECT_DOUBLE_EQ(b.x, 3);
    GeoSegment offset{1, 2, 11, 2};   // tangent; the point is where it is, not an offset
    ASSERT_EQ(IntersectSegmentCircle(&a, &b, &offset, &circle), 1);
    EXPECT_DOUBLE_EQ(a.x, 5);
    EXPECT_DOUBLE_EQ(a.y, 2);
    GeoSegment missing{0, 3, 10, 3};
    EXPECT_EQ(IntersectSegmentCircle(&a, &b, &missing, &circle), 0);
    GeoSegment point{5, 0, 5, 0};
    // A zero-length segment gives 0 even though its point is the centre.
    EXPECT_EQ(IntersectSegmentCircle(&a, &b, &point, &circle), 0);
}

TEST(PlaneGeometry, TwoCircles)
{
    GeoPoint a, b;
    // Centres 8 apart with radius 5 meet at x=4, y=±3, since 4²+3²=5²; a is the point left of the
    // line from c1's centre to c2's, here y=3.
    GeoCircle c1{0, 0, 5}, c2{8, 0, 5};
    ASSERT_EQ(IntersectCircles(&a, &b, &c1, &c2), 2);
    EXPECT_NEAR(a.x, 4, 1e-6);
    EXPECT_NEAR(a.y, 3, 1e-6);
    EXPECT_NEAR(b.x, 4, 1e-6);
    EXPECT_NEAR(b.y, -3, 1e-6);
    EXPECT_EQ(CountCircleIntersections(&c1, &c2), 2);

    // With c2 above c1, the left-hand point is (-3,4), which keeps the same order rule.
    GeoCircle turned{0, 8, 5};   // the same, turned by 90 degrees
    ASSERT_EQ(IntersectCircles(&a, &b, &c1, &turned), 2);
    EXPECT_NEAR(a.x, -3, 1e-6);
    EXPECT_NEAR(a.y, 4, 1e-6);

    // Centres 10 apart equal the radius sum 5+5, so the circles touch once at (5,0).
    GeoCircle touching{10, 0, 5};
    EXPECT_EQ(IntersectCircles(&a, &b, &c1, &touching), 1);
    EXPECT_NEAR(a.x, 5, 1e-6);
    EXPECT_EQ(CountCircleIntersections(&c1, &touching), 1);
    GeoCircle far{20, 0, 5};
    EXPECT_EQ(IntersectCircles(&a, &b, &c1, &far), 0);
    EXPECT_EQ(CountCircleIntersections(&c1, &far), 0);
    // Concentric circles, and a circle with itself, give 0 points.
    GeoCircle concentric{0, 0, 3};
    EXPECT_EQ(IntersectCircles(&a, &b, &c1, &concentric), 0);
    EXPECT_EQ(CountCircleIntersections(&c1, &c1), 0);
}

TEST(PlaneGeometry, CirclesFromPoints)
{
    GeoCircle c;
    GeoPoint p1{0, 0}, p2{4, 0}, p3{2, 2};
    CircleOnDiameter(&c, &p1, &p2);
    EXPECT_DOUBLE_EQ(c.cx, 2);
    EXPECT_DOUBLE_EQ(c.cy, 0);
    EXPECT_DOUBLE_EQ(c.r, 2);
    // (0,0), (4,0) and (2,2) lie on the circle with centre (2,0) and radius 2.
    ASSERT_TRUE(CircleThroughPoints(&c, &p1, &p2, &p3));
    EXPECT_NEAR(c.cx, 2, 1e-9);
    EXPECT_NEAR(c.cy, 0, 1e-9);
    EXPECT_NEAR(c.r, 2, 1e-9);
    GeoPoint q{8, 0};
    GeoCircle untouched{1, 2, 3};
    // Collinear points have no circle, so FALSE comes back and the output keeps its radius of 3.
    EXPECT_FALSE(CircleThroughPoints(&untouched, &p1, &p2, &q));
    EXPECT_DOUBLE_EQ(untouched.r, 3);
}
