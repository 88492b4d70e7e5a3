// The apparent-dip computation against an independent vector computation: the trace of
// the plane in the section is the cross product of the plane's normal and the section's
// normal, turned so that the hole axis runs along the depth axis.
#include "depthgraphs/ApparentDipMath.h"
#include "depthgraphs/CApparentGraph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ApparentDipMath;

struct Vec {
    double x, y, z;   // east, north, up
};

Vec Cross(const Vec& a, const Vec& b)
{
    return Vec{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double Rad(double degrees)
{
    return degrees * M_PI / 180.0;
}

// Degrees to radians with the diagram's own constant, so that the comparison measures the
// formula and not the constant (near a plane along the section the trace turns fast).
double PartRad(double degrees)
{
    return degrees * kRadPerDeg;
}

// The expected trace angle (radians, modulo pi) in the depth-downward picture of the
// section of the azimuth, or NaN when the plane is (within rounding) the section plane
// itself and has no trace.
double VectorTrace(double strike, double signedDip, double azimuth, double inclination)
{
    const double dipDirection = PartRad(signedDip >= 0 ? strike + 90 : strike - 90);
    const double dip = PartRad(std::fabs(signedDip));
    const Vec normal{std::sin(dip) * std::sin(dipDirection), std::sin(dip) * std::cos(dipDirection), std::cos(dip)};
    const Vec along{std::sin(PartRad(azimuth)), std::cos(PartRad(azimuth)), 0};
    const Vec up{0, 0, 1};
    const Vec sectionNormal = Cross(along, up);
    const Vec trace = Cross(normal, sectionNormal);
    if (std::hypot(trace.x, trace.y, trace.z) < 1e-6)
        return std::nan("");
    const double alpha = std::atan2(Dot(trace, up), Dot(trace, along));
    // The hole (at the inclination in the section) is turned onto the downward depth axis.
    return alpha - PartRad(inclination) - M_PI / 2;
}

// Difference of two line angles modulo pi.
double LineDifference(double a, double b)
{
    return std::fabs(std::remainder(a - b, M_PI));
}

TEST(ApparentDipMathTest, AgreesWithTheVectorTraceOnATableOfPlanesHolesAndSections)
{
    const double strikes[] = {-90, -60, -45, -10, 0, 30, 45, 89, 90};
    const double dips[] = {-90, -75, -30, -1, 0, 1, 30, 60, 90};
    const double azimuths[] = {0, 30, 90, 135, 180, 270, 359};
    const double inclinations[] = {-90, -60, -45, -1, 0, 1, 45, 90};
    int compared = 0;
    for (double strike : strikes)
        for (double dip : dips)
            for (double azimuth : azimuths)
                for (double inclination : inclinations) {
                    const double r = ApparentDip(strike, dip, azimuth, inclination);
                    SCOPED_TRACE(testing::Message() << strike << " " << dip << " " << azimuth << " " << inclination);
                    ASSERT_TRUE(std::isfinite(r));
                    EXPECT_LE(std::fabs(r), kPi) << r;
                    // 90 × 0.017453292 falls short of a right angle, so a "vertical" plane
                    // of the computation leans by 5e-8 rad, which a section almost along
                    // it magnifies; vertical planes are checked on their own below.
                    if (std::fabs(dip) == 90)
                        continue;
                    const double expected = VectorTrace(strike, dip, azimuth, inclination);
                    if (std::isnan(expected))
                        continue;
                    ++compared;
                    EXPECT_LT(LineDifference(r, expected), 1e-6) << r << " vs " << expected;
                }
    EXPECT_GT(compared, 3000);
}

TEST(ApparentDipMathTest, TheSpecialCasesHold)
{
    // A horizontal plane and a plane striking along the section: the pole lies in the
    // section's vertical.
    EXPECT_EQ(SectionAngle(30, 0, 120, 0), 1.57079628);
    EXPECT_EQ(SectionAngle(40, 55, 40, 0), 1.57079628);
    // ... which a vertically downward hole turns into a trace across the depth axis.
    EXPECT_EQ(ApparentDip(30, 0, 120, -90), 0.0);
    // A horizontal hole takes no shift and no wrap.
    for (double dip : {-70.0, -20.0, 15.0, 80.0})
        EXPECT_EQ(ApparentDip(-20, dip, 65, 0), SectionAngle(-20, dip, 65, 0)) << dip;
    EXPECT_EQ(CApparentGraph::SectionAngle(-20, 15, 65, 0), SectionAngle(-20, 15, 65, 0));
    // Dipping 30 degrees toward the section's azimuth: a 30-degree trace, descending
    // toward the azimuth's side.
    for (double azimuth : {0.0, 90.0, 200.0}) {
        const double strike = azimuth - 90 > 90 ? azimuth - 270 : azimuth - 90;
        const double dip = azimuth - 90 > 90 ? -30 : 30;
        EXPECT_NEAR(ApparentDip(strike, dip, azimuth, -90), -Rad(30), 1e-6) << azimuth;
    }
    // Vertically downward: tan r = -tan(dip) sin(c - strike).
    for (double strike : {-80.0, -30.0, 0.0, 50.0})
        for (double dip : {-60.0, -10.0, 25.0, 70.0})
            for (double azimuth : {10.0, 100.0, 250.0}) {
                const double r = ApparentDip(strike, dip, azimuth, -90);
                EXPECT_NEAR(std::atan(-std::tan(Rad(dip)) * std::sin(Rad(azimuth - strike))), r, 1e-6)
                    << strike << " " << dip << " " << azimuth;
            }
}

TEST(ApparentDipMathTest, VerticalPlanesNeverGiveNaN)
{
    // A vertical plane across the section (its pole along the section's normal) and one
    // in the section itself, for every hole.
    for (double inclination : {-90.0, -30.0, 0.0, 30.0, 90.0})
        for (double azimuth : {0.0, 45.0, 90.0, 180.0, 359.0})
            for (double dip : {-90.0, 90.0})
                for (double strike : {-90.0, -45.0, 0.0, 45.0, 90.0}) {
                    EXPECT_TRUE(std::isfinite(ApparentDip(strike, dip, azimuth, inclination)));
                    EXPECT_TRUE(std::isfinite(SectionAngle(strike, dip, azimuth, 0)));
                    EXPECT_TRUE(std::isfinite(SectionAngle(strike, dip, azimuth, 30)));
                }
    // A vertical plane at an angle to the section: its trace runs along the hole, turned
    // with the inclination.
    for (double inclination : {-90.0, -45.0, 0.0, 60.0})
        for (double azimuth : {0.0, 20.0, 135.0})
            for (double strike : {-60.0, 0.0, 75.0}) {
                if (std::fabs(std::remainder(azimuth - strike, 180.0)) < 10)
                    continue;
                const double expected = -inclination * kRadPerDeg;
                EXPECT_LT(LineDifference(ApparentDip(strike, 90, azimuth, inclination), expected), 1e-5)
                    << strike << " " << azimuth << " " << inclination;
            }
}

} // namespace
