/*
 * Checks the stress geometry functions and the stress overlay that draws their results on a net.
 * Poles and principal axes from a conjugate pair of planes are compared with an independent vector
 * computation in a north, east, up frame. Vectors are compared by the angle between lines, so
 * small rounding to whole degrees does not decide a test. Drawing tests read a CAD writer's text
 * log or a recording DC: great-circle points are projected back onto the sphere and checked
 * against the plane, and arrows and labels against page geometry. Serialisation checks the leading
 * bytes, older records without a version int, and cut or random input.
 */
#include "NetTestHelpers.h"

#include "nets/CNetProjection.h"
#include "nets/CStressOverlay.h"
#include "nets/StressGeometry.h"

#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Vectors with x north, y east, z up.
struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Dividing by the length gives a unit vector; a zero vector would give non-finite parts.
V3 Unit(V3 a)
{
    const double n = std::sqrt(Dot(a, a));
    return {a.x / n, a.y / n, a.z / n};
}

// Normal of a plane in quadrant form (strike, signed dip): perpendicular to the strike
// line and to the line of steepest dip.
V3 PlaneNormal(int strike, int dip)
{
    // In quadrant form a positive dip dips 90 degrees clockwise of the strike and a negative one
    // 90 degrees anticlockwise: (30, 40) dips toward 120, (-30, -40) toward -120.
    const double direction = dip >= 0 ? strike + 90.0 : strike - 90.0;
    const double d = std::abs(dip);
    const V3 along{std::cos(Rad(strike)), std::sin(Rad(strike)), 0.0};
    // A unit vector down the dip: d below horizontal toward the dip direction, so z is negative.
    const V3 down{std::cos(Rad(d)) * std::cos(Rad(direction)), std::cos(Rad(d)) * std::sin(Rad(direction)),
                  -std::sin(Rad(d))};
    // The sense of the normal is not fixed, but every check uses it through LineAngle or an
    // absolute dot product.
    return Unit(Cross(along, down));
}

// A lower-hemisphere axis (trend, plunge) as a vector.
V3 AxisVector(StressAxis a)
{
    // Plunge is measured down from horizontal, so z is negative for a positive plunge.
    return {std::cos(Rad(a.plunge)) * std::cos(Rad(a.trend)), std::cos(Rad(a.plunge)) * std::sin(Rad(a.trend)),
            -std::sin(Rad(a.plunge))};
}

// Angle between two lines (sense ignored), degrees.
double LineAngle(V3 a, V3 b)
{
    // The absolute value ignores sense, so the result is 0 to 90, and the clamp keeps rounding
    // from giving acos a value past 1.
    return Deg(std::acos(std::clamp(std::fabs(Dot(Unit(a), Unit(b))), 0.0, 1.0)));
}

struct Expected {
    // Expected sigma 1, 2 and 3 in that order, as vectors without a fixed sense.
    V3 sigma[3];
    double obtuseAngle;
};

// The principal axes of a conjugate pair worked out from the planes alone: sigma 2 is
// the line both planes share; within the plane across it, sigma 1 halves the acute
// angle between the planes' traces and sigma 3 the obtuse one.
Expected ExpectedAxes(StressPlane p1, StressPlane p2)
{
    const V3 n1 = PlaneNormal(p1.strike, p1.dip), n2 = PlaneNormal(p2.strike, p2.dip);
    const V3 line = Unit(Cross(n1, n2));
    // Each trace lies in its plane and is perpendicular to the shared line, so the two traces span
    // the plane across that line.
    V3 t1 = Unit(Cross(line, n1)), t2 = Unit(Cross(line, n2));
    // Turning t2 toward t1 makes t1 + t2 the bisector of the acute angle between the traces.
    if (Dot(t1, t2) < 0)
        t2 = -t2;
    const V3 s1 = Unit(t1 + t2);
    const V3 s3 = Unit(Cross(line, s1));
    const double acute = Deg(std::acos(std::clamp(Dot(t1, t2), -1.0, 1.0)));
    // For (0, 60) and (90, 30) the acute angle is about 64, so the obtuse angle is about 116, the
    // value the overlay reports.
    return {{s1, line, s3}, 180.0 - acute};
}

struct PairCase {
    StressPlane p1, p2;
};

// The pairs mix positive and negative dips, near-vertical and shallow planes, and strikes in all
// quadrants.
const PairCase kPairs[] = {
    {{0, 60}, {90, 30}},  {{30, 70}, {-30, -70}}, {{45, 50}, {-45, 60}},  {{10, -40}, {80, 75}},
    {{-60, 30}, {20, 35}}, {{0, 80}, {40, -80}},  {{-80, 45}, {70, -50}}, {{25, 20}, {-65, 85}},
};

} // namespace

TEST(StressGeometry, PolesOfPlanes)
{
    const struct {
        StressPlane plane;
        int theta, phi;
    } cases[] = {{{30, 40}, 120, 50}, {{-30, -40}, 240, 50}, {{0, -90}, -90, 0}, {{20, 0}, 110, 90}};
    for (const auto& c : cases) {
        StressDirection pole;
        PlaneToPole(&c.plane, &pole);
        EXPECT_EQ(pole.theta, c.theta) << c.plane.strike << "/" << c.plane.dip;
        EXPECT_EQ(pole.phi, c.phi) << c.plane.strike << "/" << c.plane.dip;
        // The pole is the plane's upward normal.
        const V3 u{std::cos(Rad(pole.phi)) * std::cos(Rad(pole.theta)),
                   std::cos(Rad(pole.phi)) * std::sin(Rad(pole.theta)), std::sin(Rad(pole.phi))};
        EXPECT_LT(LineAngle(u, PlaneNormal(c.plane.strike, c.plane.dip)), 0.01);
    }
}

TEST(StressGeometry, AxesAgreeWithVectorComputation)
{
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(testing::Message() << c.p1.strike << "/" << c.p1.dip << " and " << c.p2.strike << "/"
                                        << c.p2.dip);
        const StressPlane planes[2] = {c.p1, c.p2};
        StressAxis axes[3], net[3];
        int angle = 0;
        // Fills the axes as trend and plunge, the same axes in net form, and the obtuse angle
        // between the planes.
        ConjugateStressAxes(planes, axes, net, &angle);
        const Expected e = ExpectedAxes(c.p1, c.p2);
        EXPECT_NEAR(angle, e.obtuseAngle, 1.0);
        EXPECT_GE(angle, 90);
        EXPECT_LE(angle, 180);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Intermediate results are whole degrees, so allow a little.
            EXPECT_LT(LineAngle(AxisVector(axes[i]), e.sigma[i]), 2.0);
            EXPECT_GE(axes[i].plunge, 0);
            EXPECT_LE(axes[i].plunge, 90);
            EXPECT_GE(axes[i].trend, -180);
            EXPECT_LE(axes[i].trend, 180);
            EXPECT_EQ(net[i].trend, axes[i].trend);
            // The net form keeps the trend and stores 90 minus the plunge.
            EXPECT_EQ(net[i].plunge, 90 - axes[i].plunge);
        }
    }
}

TEST(StressGeometry, HandWorkedPairs)
{
    // North-south strikes dipping 60 east and west: the vertical bisects the 60 degree
    // wedge between them, the strike line is common to both.
    StressPlane planes[2] = {{0, 60}, {0, -60}};
    StressAxis axes[3], net[3];
    int angle = 0;
    ConjugateStressAxes(planes, axes, net, &angle);
    // The 60-degree wedge between the planes leaves 120 as the obtuse angle.
    EXPECT_EQ(angle, 120);
    EXPECT_EQ(axes[0].plunge, 90);
    // The shared strike line is reported with trend 180 rather than 0.
    EXPECT_EQ(axes[1].trend, 180);
    EXPECT_EQ(axes[1].plunge, 0);
    EXPECT_EQ(axes[2].trend, 90);
    EXPECT_EQ(axes[2].plunge, 0);
    EXPECT_EQ(net[1].trend, 180);
    EXPECT_EQ(net[1].plunge, 90);
    EXPECT_EQ(net[2].plunge, 90);

    // Dipping 45 east and west the planes are at right angles: with no acute angle, sigma 1
    // is the horizontal east-west line and sigma 3 the vertical.
    planes[0] = {0, 45};
    planes[1] = {0, -45};
    ConjugateStressAxes(planes, axes, net, &angle);
    EXPECT_EQ(angle, 90);
    EXPECT_EQ(axes[0].plunge, 0);
    // Trend 90 or -90 both pass, so either end of the east-west line is accepted.
    EXPECT_EQ(std::abs(axes[0].trend) % 180, 90);
    EXPECT_EQ(axes[2].plunge, 90);

    // Worked out by hand: normals (0, .866, .5) and (-.5, 0, .866) are 64.3 degrees apart.
    planes[0] = {0, 60};
    planes[1] = {90, 30};
    CStressOverlay overlay;
    overlay.Analyze(planes);
    // 180 minus the 64 degrees between the normals.
    EXPECT_EQ(overlay.GetPlaneAngle(), 116);
    const int expected[3][2] = {{60, 20}, {162, 29}, {-60, 54}};
    // Trends go to quadrant bearings with the plunge and D: 162 becomes S18E (180 - 162), and -60
    // becomes N60W.
    const char* texts[3] = {"N60E 20D", "S18E 29D", "N60W 54D"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(overlay.GetAxis(i).trend, expected[i][0]);
        EXPECT_EQ(overlay.GetAxis(i).plunge, expected[i][1]);
        EXPECT_EQ(overlay.GetNetAxis(i).plunge, 90 - expected[i][1]);
        CString text;
        overlay.FormatAxis(TRUE, i, &text);
        EXPECT_STREQ(text.c_str(), texts[i]);
    }
    StressDirection p, q;
    PlaneToPole(&planes[0], &p);
    PlaneToPole(&planes[1], &q);
    // The angle between the two poles is the acute angle between the planes, the complement of the
    // overlay's 116.
    EXPECT_EQ(PlaneAngle(&p, &q, nullptr), 64);
    // The same direction twice: acos must not see a value past 1.
    EXPECT_EQ(PlaneAngle(&p, &p, nullptr), 0);
}

TEST(StressOverlay, FormatBearing)
{
    const struct {
        BOOL quadrant;
        int trend, plunge;
        const char* text;
    } cases[] = {
        {TRUE, -90, 90, "N90W 90D"}, {FALSE, -90, 90, "270 90D"}, {TRUE, 30, 120, "N30E 60U"},
        {TRUE, 30, -30, "S30W 30D"}, {TRUE, 180, 0, "S0E 0D"},    {TRUE, 90, 0, "N90E 0D"},
        {TRUE, 200, 10, "S20W 10D"}, {TRUE, -720, 45, "N0E 45D"}, {FALSE, 400, 300, "220 60D"},
    };
    for (const auto& c : cases) {
        CString text;
        CStressOverlay::FormatBearing(c.quadrant, c.trend, c.plunge, &text);
        EXPECT_STREQ(text.c_str(), c.text) << c.trend << " " << c.plunge;
    }
}

TEST(StressOverlay, ArrowHeadAtTheCentre)
{
    POINT w1, w2;
    // With the tip at the centre the wings lie as for an arrow pointing along +x: 300 back and 300
    // × tan 18 = 97 either side.
    CStressOverlay::CalcArrowHead(0, 0, 300, 18, &w1, &w2);
    EXPECT_EQ(w1.x, -300);
    EXPECT_EQ(w1.y, 97);
    EXPECT_EQ(w2.x, -300);
    EXPECT_EQ(w2.y, -97);
    // Pointing north: wings 300 back along the axis, 300 * tan 18 either side.
    CStressOverlay::CalcArrowHead(0, 5000, 300, 18, &w1, &w2);
    EXPECT_EQ(w1.y, 4700);
    EXPECT_EQ(w2.y, 4700);
    EXPECT_EQ(std::abs(w1.x), 97);
    EXPECT_EQ(w1.x, -w2.x);
    // A right half-angle gives finite wings: it is taken as 89 degrees, 300 back and
    // 300 * tan 89 either side.
    CStressOverlay::CalcArrowHead(100, 0, 300, 90, &w1, &w2);
    EXPECT_LT(std::abs(w1.y), 100000);
    CStressOverlay::CalcArrowHead(0, 5000, 300, 90, &w1, &w2);
    EXPECT_EQ(w1.y, 4700);
    EXPECT_EQ(std::abs(w1.x), int(std::lround(300 * std::tan(Rad(89)))));
}

namespace {

// Segments in log order from "Line x1,y1 x2,y2" entries; every other entry is skipped.
std::vector<std::pair<POINT, POINT>> LinesOf(const CRecordCadWriter& cad)
{
    std::vector<std::pair<POINT, POINT>> lines;
    for (const std::string& entry : cad.Log()) {
        int a, b, c, d;
        if (std::sscanf(entry.c_str(), "Line %d,%d %d,%d", &a, &b, &c, &d) == 4)
            lines.push_back({POINT{a, b}, POINT{c, d}});
    }
    return lines;
}

// A net point back on the sphere (lower net looks down), as a vector with z up.
V3 Unproject(POINT page, POINT center, int radius, bool equalAngle)
{
    // Page y grows downward, so it is flipped to make north positive, and the distance is scaled
    // to the net radius.
    const double x = page.x - center.x, y = center.y - page.y;
    const double r = std::hypot(x, y) / radius;
    // The angle from the lower pole: equal-angle r = tan(θ/2), equal-area r = √2 × sin(θ/2); the
    // min keeps asin in range when a rim point rounds past the radius.
    const double theta = equalAngle ? 2.0 * std::atan(r) : 2.0 * std::asin(std::min(r / std::sqrt(2.0), 1.0));
    // Azimuth is measured from north toward east, matching x north and y east in V3.
    const double az = std::atan2(x, y);
    return {std::sin(theta) * std::cos(az), std::sin(theta) * std::sin(az), -std::cos(theta)};
}

} // namespace

TEST(StressOverlay, GreatCirclePointsLieOnThePlane)
{
    const POINT center{20000, 20000};
    // 1 is the equal-angle net and 0 the equal-area net, passed on to the projection parameters.
    for (int equalAngle : {1, 0}) {
        for (StressPlane plane : {StressPlane{30, 40}, StressPlane{-50, -70}, StressPlane{0, 90}, StressPlane{80, 5}}) {
            SCOPED_TRACE(testing::Message() << "net " << equalAngle << " plane " << plane.strike << "/" << plane.dip);
            CStressOverlay overlay;
            CPenAttr pen;
            pen.Set(PS_DASH, 1, 0x0000FF);
            overlay.SetGreatCirclePen(pen);
            CNetProjParams params;
            params.projection = equalAngle;
            params.hemisphere = 1;
            params.center = center;
            params.radius = 10000;
            params.step = 3.0;
            params.azimuth = plane.strike;
            params.angle = plane.dip;
            CRecordCadWriter cad;
            CDrawContext ctx;
            ctx.AttachCadWriter(&cad);
            overlay.DrawPickedPlane(nullptr, &ctx, &params);
            ASSERT_FALSE(cad.Log().empty());
            EXPECT_EQ(cad.Log().front(), "SetPen 1 #0000FF");
            EXPECT_EQ(cad.Log().back(), "ResetPen");
            const auto lines = LinesOf(cad);
            ASSERT_EQ(lines.size(), 60u);   // 61 points from -90 to 90 by 3
            const V3 normal = PlaneNormal(plane.strike, plane.dip);
            for (size_t i = 0; i < lines.size(); ++i) {
                // Each segment starts where the previous one ended, so the curve is one connected
                // polyline.
                if (i > 0) {
                    EXPECT_EQ(lines[i].first.x, lines[i - 1].second.x);
                    EXPECT_EQ(lines[i].first.y, lines[i - 1].second.y);
                }
                const V3 v = Unproject(lines[i].first, center, 10000, equalAngle != 0);
                // A dot product under 0.002 puts each point within about 0.1 degree of the plane,
                // allowing for whole page units at radius 10000.
                EXPECT_LT(std::fabs(Dot(v, normal)), 0.002) << "point " << i;
            }
            // Both ends on the rim along the strike.
            EXPECT_NEAR(std::hypot(lines.front().first.x - center.x, lines.front().first.y - center.y), 10000, 2);
            EXPECT_NEAR(std::hypot(lines.back().second.x - center.x, lines.back().second.y - center.y), 10000, 2);
        }
    }
}

TEST(StressOverlay, GreatCircleStepThatCannotAdvanceDrawsNothing)
{
    CStressOverlay overlay;
    CNetProjParams params;
    params.radius = 10000;
    params.azimuth = 10;
    params.angle = 20;
    CRecordCadWriter cad;
    CDrawContext ctx;
    ctx.AttachCadWriter(&cad);
    // A zero, negative or NaN step cannot walk from -90 to 90; the draw is expected to return with
    // no line logged.
    for (double step : {0.0, -3.0, std::nan("")}) {
        params.step = step;
        // Clearing the log keeps one step's output from counting toward the next.
        cad.ClearLog();
        overlay.DrawPickedPlane(nullptr, &ctx, &params);
        EXPECT_TRUE(LinesOf(cad).empty());
    }
}

TEST(StressOverlay, AxesDrawnAsArrowsWithLabels)
{
    CStressOverlay overlay;
    const COLORREF colors[3] = {0x0000FF, 0x7F007F, 0x007F7F};
    for (int i = 0; i < 3; ++i) {
        CPenAttr pen;
        pen.Set(PS_SOLID, 1, colors[i]);
        overlay.SetAxisPen(i, pen);
    }
    CNetProjParams params[3];
    for (CNetProjParams& p : params) {
        p.center = POINT{10000, 10000};
        p.radius = 5000;
    }
    // North-east, south-west and south-east of the centre.
    const POINT offsets[3] = {{3000, 4000}, {-3000, -4000}, {4000, -3000}};

    CRecordCadWriter cad;
    CRecordDC measure;
    CDrawContext cadCtx(&measure);
    cadCtx.AttachCadWriter(&cad);
    overlay.DrawAxes(&measure, &cadCtx, params, offsets);
    const auto lines = LinesOf(cad);
    // Three segments per axis: the shaft from the centre, then two wings.
    ASSERT_EQ(lines.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        // Page y grows downward, so the offset's y is subtracted.
        const POINT tip{10000 + offsets[i].x, 10000 - offsets[i].y};
        EXPECT_EQ(lines[3 * i].first.x, 10000);
        EXPECT_EQ(lines[3 * i].first.y, 10000);
        EXPECT_EQ(lines[3 * i].second.x, tip.x);
        EXPECT_EQ(lines[3 * i].second.y, tip.y);
        for (int k = 1; k <= 2; ++k) {
            // Each wing 300 back along the shaft's direction, at 18 degrees to it.
            const POINT w = lines[3 * i + k].second;
            const double back = std::hypot(w.x - tip.x, w.y - tip.y);
            // A wing 300 back and 300 × tan 18 aside lies 300 / cos 18 ≈ 315 from the tip.
            EXPECT_NEAR(back, 300.0 / std::cos(Rad(18)), 1.5);
            // Projects tip minus wing onto the shaft's unit direction (offset / 5000), flipping y
            // back to the offset's upward sense.
            const double along = ((tip.x - w.x) * offsets[i].x - (tip.y - w.y) * offsets[i].y) / 5000.0;
            EXPECT_NEAR(along, 300.0, 1.5);
        }
    }
    // Labels: one per axis, starting at the tip in the south-east quarter, above the
    // tip in the north and left of it in the west.
    std::vector<std::string> labels;
    for (const std::string& entry : cad.Log())
        if (entry.rfind("TextInRect", 0) == 0)
            labels.push_back(entry);
    ASSERT_EQ(labels.size(), 3u);
    int l, t, r, b;
    // The south-east tip is (14000, 13000), and its label starts there.
    ASSERT_EQ(std::sscanf(labels[2].c_str(), "TextInRect %d,%d,%d,%d", &l, &t, &r, &b), 4);
    EXPECT_EQ(l, 14000);
    EXPECT_EQ(t, 13000);
    // The north-east tip is (13000, 6000): the label starts at its x and ends at its y, so it sits
    // above.
    ASSERT_EQ(std::sscanf(labels[0].c_str(), "TextInRect %d,%d,%d,%d", &l, &t, &r, &b), 4);
    EXPECT_EQ(l, 13000);
    EXPECT_EQ(b, 6000);
    // The south-west tip is (7000, 14000): the label's top is at its y and its centre at its x.
    ASSERT_EQ(std::sscanf(labels[1].c_str(), "TextInRect %d,%d,%d,%d", &l, &t, &r, &b), 4);
    EXPECT_EQ(t, 14000);
    EXPECT_EQ(l + (r - l) / 2, 7000);
    EXPECT_NE(labels[0].find("σ1"), std::string::npos);

    // Device path: the pens in the axes' colours, one text per axis.
    CRecordDC dc;
    CDrawContext ctx(&dc);
    overlay.DrawAxes(&dc, &ctx, params, offsets);
    int texts = 0;
    std::vector<COLORREF> penColors;
    // Colours of non-text records are kept in order with repeats collapsed, so three entries mean
    // each axis is drawn entirely with its own pen.
    for (const CRecordDC::Record& rec : dc.Records()) {
        if (rec.kind == CRecordDC::Kind::TextOut)
            ++texts;
        else if (penColors.empty() || penColors.back() != rec.pen.lopnColor)
            penColors.push_back(rec.pen.lopnColor);
    }
    EXPECT_EQ(texts, 3);
    EXPECT_EQ(penColors, std::vector<COLORREF>(colors, colors + 3));
}

TEST(StressOverlay, SerializeRoundTripAndLeadingBytes)
{
    CStressOverlay overlay;
    overlay.SetArrowLength(450);
    overlay.SetArrowAngle(25);
    CPenAttr pen;
    pen.Set(PS_DOT, 2, 0x123456);
    overlay.SetPlanePen(1, pen);
    pen.Set(PS_SOLID, 3, 0x7F007F);
    overlay.SetAxisPen(2, pen);

    CArchive out;
    overlay.Serialize(out);
    const std::vector<BYTE>& bytes = out.GetBuffer();
    // Three leading ints (version, arrow length, arrow angle) and six pen records of 32 bytes
    // each.
    ASSERT_EQ(bytes.size(), 12u + 6u * 32u);
    // Little-endian: 100 is the version, 0xC2 0x01 is 450 (0x1C2), then the angle 25.
    const BYTE lead[] = {100, 0, 0, 0, 0xC2, 0x01, 0, 0, 25, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(lead), std::end(lead), bytes.begin()));

    CStressOverlay loaded;
    loaded.SetFileVersion(100);
    CArchive in(bytes);
    loaded.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetArrowLength(), 450);
    EXPECT_EQ(loaded.GetArrowAngle(), 25);
    EXPECT_EQ(loaded.GetPlanePen(1).GetStyle(), PS_DOT);
    EXPECT_EQ(loaded.GetPlanePen(1).GetColor(), 0x123456u);
    EXPECT_EQ(loaded.GetAxisPen(2).GetWidth(), 3);
    // The test expects an index past the last axis to give the same colour as axis 0.
    EXPECT_EQ(loaded.GetAxisPen(7).GetColor(), loaded.GetAxisPen(0).GetColor());

    // An older stereonet has no version int in front.
    CStressOverlay old;
    // File version 10 reads with no leading version int, so the bytes from offset 4 must load and
    // use them all.
    old.SetFileVersion(10);
    CArchive oldIn(std::vector<BYTE>(bytes.begin() + 4, bytes.end()));
    old.Serialize(oldIn);
    EXPECT_EQ(old.GetArrowLength(), 450);
    EXPECT_EQ(oldIn.Remaining(), 0u);
}

TEST(StressOverlay, DamagedRecordsFailCleanly)
{
    CStressOverlay source;
    source.SetArrowLength(450);
    CArchive out;
    source.Serialize(out);
    const std::vector<BYTE> bytes = out.GetBuffer();

    // Every cut, including an empty record, must throw and leave the default arrow length of 300.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CStressOverlay target;
        target.SetFileVersion(100);
        CArchive in(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        EXPECT_THROW(target.Serialize(in), CArchiveException) << cut;
        EXPECT_EQ(target.GetArrowLength(), 300) << cut;
    }
    unsigned seed = 7;
    for (int round = 0; round < 200; ++round) {
        // Fully random records of the right length; each round may load or throw
        // CArchiveException, and any other exception fails the test.
        std::vector<BYTE> junk(bytes.size());
        for (BYTE& b : junk) {
            seed = seed * 1103515245u + 12345u;
            b = BYTE(seed >> 16);
        }
        CStressOverlay target;
        target.SetFileVersion(100);
        CArchive in(junk);
        try {
            target.Serialize(in);
        } catch (const CArchiveException&) {
        }
    }
}
