#include "NetTestHelpers.h"

#include "nets/CNetProjection.h"
#include "common/Helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRadius = 10000;

struct Vec {
    double n, e, d;   // north, east, down
};

// Radial distance on the net of a line turned theta degrees from the vertical.
double NetDistance(bool equalAngle, double thetaDeg, double radius)
{
    return equalAngle ? radius * std::tan(Rad(thetaDeg) / 2.0)
                      : radius * std::sqrt(2.0) * std::sin(Rad(thetaDeg) / 2.0);
}

// The downward normal of a plane given as dip direction and dip.
Vec DownPole(double dipDirection, double dip)
{
    const double trend = dipDirection + 180.0, plunge = 90.0 - dip;
    return {std::cos(Rad(plunge)) * std::cos(Rad(trend)), std::cos(Rad(plunge)) * std::sin(Rad(trend)),
            std::sin(Rad(plunge))};
}

// Where a unit vector lands on the net when the net looks at the hemisphere whose
// vertical is `vertical` (+1 down for the lower net, -1 up for the upper one).
void Project(const Vec& v, int vertical, bool equalAngle, double* x, double* y)
{
    const double cosTheta = std::clamp(v.d * vertical, -1.0, 1.0);
    const double theta = Deg(std::acos(cosTheta));
    const double h = std::hypot(v.n, v.e);
    const double r = NetDistance(equalAngle, theta, kRadius);
    *x = h > 0 ? r * v.e / h : 0.0;
    *y = h > 0 ? r * v.n / h : 0.0;
}

struct PlaneCase {
    int strike;   // quadrant form
    int dip;
};

// Planes of every quadrant, steep and shallow, both dip signs.
const PlaneCase kPlanes[] = {
    {0, 30}, {0, -30}, {30, 40}, {-30, -40}, {45, 10}, {-45, 80}, {60, -65}, {-75, 55},
    {89, 20}, {-89, -20}, {10, 89}, {-20, -88}, {15, 5}, {-60, 45}, {80, -35},
};

CNetProjParams Params(int projection, int hemisphere)
{
    CNetProjParams p;
    p.projection = projection;
    p.hemisphere = hemisphere;
    p.center = POINT{50000, 40000};
    p.radius = kRadius;
    return p;
}

void DipDirectionOf(int strike, int dip, double* direction, double* amount)
{
    *direction = dip >= 0 ? strike + 90.0 : strike - 90.0;
    *amount = std::abs(dip);
}

// Same plane, whatever quadrant form: dip direction modulo 360 and dip within 1 degree,
// or (for dip near 90) the opposite dip direction.
::testing::AssertionResult SamePlane(int s1, int d1, double dir2, double dip2)
{
    double dir1, dip1;
    DipDirectionOf(s1, d1, &dir1, &dip1);
    double delta = std::fmod(std::fabs(dir1 - dir2), 360.0);
    delta = std::min(delta, 360.0 - delta);
    if (std::fabs(dip1 - dip2) <= 1.0 && (delta <= 1.5 || dip2 < 1.0))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got strike " << s1 << " dip " << d1 << " (dip direction " << dir1
                                         << "), expected dip direction " << dir2 << " dip " << dip2;
}

} // namespace

TEST(NetProjection, PoleMatchesIndependentProjectionBothNetsBothHemispheres)
{
    CNetProjection projection;
    for (int equalAngle : {1, 0}) {
        for (int hemisphere : {1, -1}) {
            for (const PlaneCase& c : kPlanes) {
                SCOPED_TRACE(testing::Message() << "net " << equalAngle << " hemisphere " << hemisphere
                                                << " plane " << c.strike << "/" << c.dip);
                double direction, dip;
                DipDirectionOf(c.strike, c.dip, &direction, &dip);
                Vec pole = DownPole(direction, dip);
                if (hemisphere < 0)   // the upper net shows the upward normal
                    pole = Vec{-pole.n, -pole.e, -pole.d};
                double ex, ey;
                Project(pole, hemisphere > 0 ? 1 : -1, equalAngle != 0, &ex, &ey);

                CNetProjParams p = Params(equalAngle, hemisphere);
                p.azimuth = c.strike;
                p.angle = c.dip;
                const POINT got = projection.PoleToNet(&p);
                EXPECT_NEAR(got.x, ex, 1.0);
                EXPECT_NEAR(got.y, ey, 1.0);
                // The distance alone against the textbook formulas.
                EXPECT_NEAR(std::hypot(got.x, got.y), NetDistance(equalAngle != 0, dip, kRadius), 1.5);
            }
        }
    }
}

TEST(NetProjection, NetToPlaneReturnsTheDrawnPlane)
{
    CNetProjection projection;
    for (int equalAngle : {1, 0}) {
        for (int hemisphere : {1, -1}) {
            for (const PlaneCase& c : kPlanes) {
                SCOPED_TRACE(testing::Message() << "net " << equalAngle << " hemisphere " << hemisphere
                                                << " plane " << c.strike << "/" << c.dip);
                CNetProjParams p = Params(equalAngle, hemisphere);
                p.azimuth = c.strike;
                p.angle = c.dip;
                const POINT at = projection.PoleToNet(&p);
                int strike = 999, dip = 999;
                projection.NetToPlane(at, &p, &strike, &dip);
                EXPECT_EQ(strike, c.strike);
                EXPECT_EQ(dip, c.dip);
            }
        }
    }
}

// Any offset inside the net, inverted independently: the polar angle from the net
// distance, the pole's azimuth from the offset's direction.
TEST(NetProjection, NetToPlaneMatchesIndependentInverseOverTheNet)
{
    CNetProjection projection;
    for (int equalAngle : {1, 0}) {
        for (int hemisphere : {1, -1}) {
            const CNetProjParams p = Params(equalAngle, hemisphere);
            for (int x = -9000; x <= 9000; x += 1500) {
                for (int y = -9000; y <= 9000; y += 1500) {
                    const double r = std::hypot(x, y);
                    if (r > kRadius || r < 200)
                        continue;
                    SCOPED_TRACE(testing::Message() << "net " << equalAngle << " hemisphere " << hemisphere
                                                    << " offset " << x << "," << y);
                    const double theta = equalAngle ? 2.0 * Deg(std::atan(r / kRadius))
                                                    : 2.0 * Deg(std::asin(r / kRadius / std::sqrt(2.0)));
                    const double azimuth = Deg(std::atan2(x, y));
                    // Lower net: the pole plunges towards the offset, the plane dips away
                    // from it. Upper net: the upward pole points at the offset, the plane
                    // dips towards it.
                    const double dipDirection = hemisphere > 0 ? azimuth + 180.0 : azimuth;
                    int strike = 0, dip = 0;
                    projection.NetToPlane(POINT{x, y}, &p, &strike, &dip);
                    EXPECT_GE(strike, -180);
                    EXPECT_LE(strike, 180);
                    EXPECT_TRUE(SamePlane(strike, dip, dipDirection, theta));
                }
            }
        }
    }
}

TEST(NetProjection, LineToNetCentreAndRim)
{
    CNetProjection projection;
    for (int equalAngle : {1, 0}) {
        for (int azimuth : {0, 37, 90, 180, 270, 333}) {
            CNetProjParams p = Params(equalAngle, 1);
            p.azimuth = azimuth;
            p.angle = 0;
            POINT pt = projection.LineToNet(&p);
            EXPECT_EQ(pt.x, 0);
            EXPECT_EQ(pt.y, 0);
            p.angle = 90;
            pt = projection.LineToNet(&p);
            EXPECT_NEAR(std::hypot(pt.x, pt.y), kRadius, 1.0);
            EXPECT_NEAR(pt.x, kRadius * std::sin(Rad(azimuth)), 1.0);
            EXPECT_NEAR(pt.y, kRadius * std::cos(Rad(azimuth)), 1.0);
            // The upper net shows the same line through the centre.
            p.hemisphere = -1;
            p.angle = 40;
            const POINT up = projection.LineToNet(&p);
            p.hemisphere = 1;
            const POINT down = projection.LineToNet(&p);
            EXPECT_EQ(up.x, -down.x);
            EXPECT_EQ(up.y, -down.y);
        }
    }
    // Rounded half away from zero in page units: 1000 * tan(30 deg) = 577.35.
    CNetProjParams p = Params(1, 1);
    p.radius = 1000;
    p.azimuth = 90;
    p.angle = 60;
    EXPECT_EQ(projection.LineToNet(&p).x, 577);
    p.azimuth = 270;
    EXPECT_EQ(projection.LineToNet(&p).x, -577);
}

TEST(NetProjection, EdgeCasesOfTheInverse)
{
    CNetProjection projection;
    for (int equalAngle : {1, 0}) {
        CNetProjParams p = Params(equalAngle, 1);
        int strike = 5, dip = 5;
        projection.NetToPlane(POINT{0, 0}, &p, &strike, &dip);
        EXPECT_EQ(strike, 0);
        EXPECT_EQ(dip, 0);

        // Strike -90 with a positive dip: pole at the south point, read back as the same
        // plane in its other quadrant form.
        p.azimuth = -90;
        p.angle = 40;
        const POINT at = projection.PoleToNet(&p);
        EXPECT_EQ(at.x, 0);
        EXPECT_LT(at.y, 0);
        EXPECT_EQ(p.azimuth, -180);   // the record was rewritten to the pole's line
        EXPECT_EQ(p.angle, 40);
        projection.NetToPlane(at, &p, &strike, &dip);
        EXPECT_EQ(strike, 90);
        EXPECT_EQ(dip, -40);

        // Vertical plane: pole on the rim.
        p.azimuth = 20;
        p.angle = 90;
        const POINT rim = projection.PoleToNet(&p);
        EXPECT_NEAR(std::hypot(rim.x, rim.y), kRadius, 1.0);

        // Outside the circle and a net without radius: no crash, sane answers.
        projection.NetToPlane(POINT{2 * kRadius, 2 * kRadius}, &p, &strike, &dip);
        EXPECT_GE(dip, -90);
        EXPECT_LE(dip, 90);
        p.radius = 0;
        projection.NetToPlane(POINT{100, 100}, &p, &strike, &dip);
        EXPECT_EQ(strike, 0);
        EXPECT_EQ(dip, 0);
    }
}

// Whole degrees come from a table of sines; each point must be the one the plain
// formula gives, inside the table's range, at its ends and beyond them.
TEST(NetProjection, LineToNetIsThePlainFormulaForEveryWholeDegree)
{
    CNetProjection projection;
    const double k = CNetProjection::kDegToRad;
    int mismatches = 0;
    for (int equalAngle : {1, 0}) {
        for (int hemisphere : {1, -1}) {
            for (int azimuth = -400; azimuth <= 580; ++azimuth) {
                for (int angle = -190; angle <= 190; angle += 7) {
                    CNetProjParams p = Params(equalAngle, hemisphere);
                    p.radius = 1000000;
                    p.azimuth = azimuth;
                    p.angle = angle;
                    int a = azimuth, t = angle * hemisphere;
                    if (t < 0)
                        a += 180, t = -t;
                    const double r = p.radius, sa = std::sin(a * k), ca = std::cos(a * k);
                    POINT expected;
                    if (equalAngle) {
                        const double f = std::tan(t * k / 2.0);
                        expected = POINT{LONG(RoundToInt(r * f * sa)), LONG(RoundToInt(r * f * ca))};
                    } else {
                        const double s = std::sin(t * k / 2.0);
                        expected = POINT{LONG(RoundToInt(sa * CNetProjection::kSqrt2 * s * r)),
                                         LONG(RoundToInt(ca * CNetProjection::kSqrt2 * s * r))};
                    }
                    const POINT got = projection.LineToNet(&p);
                    mismatches += got.x != expected.x || got.y != expected.y;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}
