/*
 * Exercises the stereonet item through its public calls and checks what it draws, what it stores
 * and what a mouse click does. Drawing tests attach a recording CAD writer to the draw context and
 * parse its text log ("Line x1,y1 x2,y2", "Circle x,y r", "TextInRect ...") into segments, radii
 * and label rectangles. Picking tests aim clicks at poles computed with the net's own projector,
 * so the expected click points follow the net's projection and radius. Serialisation tests find
 * where the stereonet's own fields start by reading the leading round-graph part with a plain
 * CRoundGraph. They then compare, rewrite or damage the bytes from that offset on.
 */
#include "NetTestHelpers.h"

#include "nets/CStereoNet.h"

#include "data/COrientColumn.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "nets/CGaugePage.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Page point used as the net centre; the ladder test's cx and cy repeat these coordinates.
constexpr POINT kCenter{10000, 10000};

// Length of the round-graph part at the front of a stereonet record.
size_t RoundGraphPartLength(const std::vector<BYTE>& bytes)
{
    CRoundGraph plain;
    // Version 100 is the same file version the loading tests give their nets, so the base part is
    // read with the same layout; the archive position after it is the offset of the stereonet's
    // own fields.
    plain.SetFileVersion(100);
    CArchive ar(bytes);
    plain.Serialize(ar);
    return ar.GetPosition();
}

struct Segment {
    POINT a, b;
};

// Collects segments in log order; pen, circle and text entries are skipped because sscanf fills
// fewer than four fields for them.
std::vector<Segment> CadLines(const CRecordCadWriter& cad)
{
    std::vector<Segment> out;
    for (const std::string& e : cad.Log()) {
        int a, b, c, d;
        if (std::sscanf(e.c_str(), "Line %d,%d %d,%d", &a, &b, &c, &d) == 4)
            out.push_back({POINT{a, b}, POINT{c, d}});
    }
    return out;
}

// Keeps only the radius of each logged circle, in the order drawn, so callers can tell outline,
// sub grid and main grid apart by position.
std::vector<int> CadCircleRadii(const CRecordCadWriter& cad)
{
    std::vector<int> out;
    for (const std::string& e : cad.Log()) {
        int x, y, r;
        if (std::sscanf(e.c_str(), "Circle %d,%d %d", &x, &y, &r) == 3)
            out.push_back(r);
    }
    return out;
}

// Reads the current settings into the page first so that any page field not set here keeps the
// net's value when the page is written back.
void SetGauges(CStereoNet& net, int style, BOOL mainShown, int mainInterval, BOOL subShown, int subInterval)
{
    CGaugePage page;
    net.GetGaugeSettings(page);
    page.m_style = style;
    page.m_mainShown = mainShown;
    page.m_mainInterval = mainInterval;
    page.m_subShown = subShown;
    page.m_subInterval = subInterval;
    net.SetGaugeSettings(page);
}

// The page point of the pole of a plane on the net.
POINT PolePoint(const CStereoNet& net, int strike, int dip)
{
    // Copies the net's projection parameters so projection, hemisphere and radius match the net;
    // only azimuth and angle are replaced by the plane.
    CNetProjParams p = net.GetProjParams();
    p.azimuth = strike;
    p.angle = dip;
    const POINT offset = net.GetProjector().PoleToNet(&p);
    // The projector's offset counts y upward, so it is subtracted from the centre's y to give the
    // page point.
    return POINT{net.GetCenter().x + offset.x, net.GetCenter().y - offset.y};
}

} // namespace

// --- Net grid

TEST(StereoNetGrid, GraduationCounts)
{
    // Each count is the number of multiples of the interval strictly between 0 and 90, i.e. 89 /
    // interval: 89 / 30 = 2 (30, 60), 89 / 7 = 12 (7 … 84), 89 / 2 = 44, and 45, 60 and 89 each
    // give 1.
    const struct {
        int interval;
        int count;
    } cases[] = {{30, 2}, {10, 8}, {7, 12}, {45, 1}, {89, 1}, {2, 44}, {60, 1}};
    for (const auto& c : cases) {
        CNetGrid grid;
        grid.SetInterval(c.interval);
        EXPECT_EQ(grid.GetGraduationCount(), c.count) << c.interval;
    }
    // The setters ignore what the grid cannot draw.
    CNetGrid grid;
    grid.SetInterval(1);
    grid.SetLadderLength(-5);
    grid.SetMode(3);
    // Each rejected value leaves the default in place: interval 30, ladder length 500, ladder
    // mode.
    EXPECT_EQ(grid.GetInterval(), 30);
    EXPECT_EQ(grid.GetLadderLength(), 500);
    EXPECT_EQ(grid.GetMode(), CNetGrid::kModeLadder);
}

TEST(StereoNetGrid, DefaultNetDrawsNoGrid)
{
    CStereoNet net;
    net.SetCenter(kCenter);
    CRecordCadWriter cad;
    CRecordDC dc;
    CDrawContext ctx(&dc);
    ctx.AttachCadWriter(&cad);
    // With a CAD writer attached, the drawing is also logged as text entries, which is what the
    // checks below read.
    net.Draw(&dc, ctx);
    // Only the round graph: its outline circle and its four axis lines and ticks.
    EXPECT_EQ(CadCircleRadii(cad), std::vector<int>{6000});
    EXPECT_EQ(CadLines(cad).size(), 8u);
}

TEST(StereoNetGrid, LadderRungsAtThirtyAndSixtyDegrees)
{
    CStereoNet net;
    net.SetCenter(kCenter);
    net.SetAxisOptions(FALSE, 0, 30, 0);   // no azimuth lines: only the grid draws lines
    // Ladder style with the main grid every 30 degrees and the sub grid hidden, so the only rungs
    // are at 30 and 60.
    SetGauges(net, CGaugePage::kLadder, TRUE, 30, FALSE, 10);
    CRecordCadWriter cad;
    CRecordDC dc;
    CDrawContext ctx(&dc);
    ctx.AttachCadWriter(&cad);
    net.Draw(&dc, ctx);

    // Equal-area net of radius 6000: 6000 x 1.41421356 x sin 15 = 2196, x sin 30 = 4243.
    const int cx = 10000, cy = 10000, h = 250;
    std::vector<Segment> expected;
    // For each ring the rungs come north, east, south, west, each drawn in the same turning sense;
    // the comparison is index by index, so this order must match the drawing order.
    for (int d : {2196, 4243}) {
        expected.push_back({{cx - h, cy - d}, {cx + h, cy - d}});
        expected.push_back({{cx + d, cy - h}, {cx + d, cy + h}});
        expected.push_back({{cx + h, cy + d}, {cx - h, cy + d}});
        expected.push_back({{cx - d, cy + h}, {cx - d, cy - h}});
    }
    const std::vector<Segment> lines = CadLines(cad);
    // Asserting the size first keeps the indexed comparison inside both vectors.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].a.x, expected[i].a.x) << i;
        EXPECT_EQ(lines[i].a.y, expected[i].a.y) << i;
        EXPECT_EQ(lines[i].b.x, expected[i].b.x) << i;
        EXPECT_EQ(lines[i].b.y, expected[i].b.y) << i;
    }
    // The main grid's pen: solid black, written before the rungs.
    EXPECT_NE(std::find(cad.Log().begin(), cad.Log().end(), "SetPen 0 #000000"), cad.Log().end());
}

TEST(StereoNetGrid, RadarCirclesInBothHemispheresAndProjections)
{
    const struct {
        BOOL wulff;
        int hemisphere;
        // Equal-area radii are 6000 × √2 × sin(angle / 2) and equal-angle radii 6000 × tan(angle /
        // 2); a 45-degree sub grid gives one circle, the 30-degree main grid two (30 and 60).
        std::vector<int> radii;   // sub grid (interval 45), then main grid (interval 30)
    } cases[] = {
        {FALSE, 1, {3247, 2196, 4243}},    // 6000 x 1.41421356 x sin 22.5
        {FALSE, -1, {3247, 2196, 4243}},
        {TRUE, 1, {2485, 1608, 3464}},     // 6000 x tan 22.5, tan 15, tan 30
        {TRUE, -1, {2485, 1608, 3464}},
    };
    // Both hemispheres expect the same radii, since a circle of equal angle about the centre is
    // unchanged by the hemisphere.
    for (const auto& c : cases) {
        CStereoNet net;
        net.SetCenter(kCenter);
        net.SetProjectionFlag(c.wulff);
        net.SetHemisphere(c.hemisphere);
        SetGauges(net, CGaugePage::kRadar, TRUE, 30, TRUE, 45);
        CRecordCadWriter cad;
        CRecordDC dc;
        CDrawContext ctx(&dc);
        ctx.AttachCadWriter(&cad);
        net.Draw(&dc, ctx);
        std::vector<int> radii = CadCircleRadii(cad);
        ASSERT_EQ(radii.size(), 4u);
        // Circles are logged outline first, then the sub grid, then the main grid, so removing the
        // first entry leaves sub, main 30, main 60.
        EXPECT_EQ(radii[0], 6000);   // the round graph's outline
        radii.erase(radii.begin());
        EXPECT_EQ(radii, c.radii) << c.wulff << " " << c.hemisphere;

        // On a device: hollow ellipses about the centre at 10 page units to the pixel.
        CRecordDC screen;
        CDrawContext device(&screen);
        device.SetResolution(SIZE{254, 254});
        net.Draw(&screen, device);
        std::vector<const CRecordDC::Record*> ellipses;
        for (const CRecordDC::Record& rec : screen.Records())
            if (rec.kind == CRecordDC::Kind::Ellipse && rec.brush.lbStyle == UINT(BS_NULL) &&
                rec.rect.right - rec.rect.left < 1200)
                ellipses.push_back(&rec);
        ASSERT_EQ(ellipses.size(), 3u);
        // ellipses[1] is the main grid's 30-degree circle: the equal-area 2196 becomes about 219
        // pixels about the centre pixel 1000.
        const int r = c.radii[1] / 10;
        EXPECT_NEAR(ellipses[1]->rect.left, 1000 - r, 1);
        EXPECT_NEAR(ellipses[1]->rect.right, 1000 + r, 1);
        EXPECT_EQ(ellipses[2]->pen.lopnWidth.x, 2);   // the main grid's pen
    }
}

// --- Picked planes

TEST(StereoNetPicking, PicksPlanesWithTheMouseInPickMode)
{
    CStereoNet net;
    net.SetCenter(kCenter);
    // The plane's pole in page units, so a click here lands on the plane (30, 40).
    const POINT pole = PolePoint(net, 30, 40);

    // Outside pick mode a click picks nothing.
    net.OnLButtonDown(0, pole);
    EXPECT_EQ(net.GetPickedCount(), 0);

    net.SetPickMode(TRUE);
    EXPECT_TRUE(net.OnSetCursor(nullptr, 0, 0));
    net.OnLButtonDown(0, pole);
    // A second click on the same pole leaves one picked plane.
    net.OnLButtonDown(0, pole);   // the same plane again is not added
    ASSERT_EQ(net.GetPickedCount(), 1);
    const COrientation picked = net.GetPickedPlane(0);
    // The picked plane is worked back from a page point, so strike and dip are checked to within a
    // degree.
    EXPECT_NEAR(picked.strike, 30, 1);
    EXPECT_NEAR(picked.dip, 40, 1);
    EXPECT_EQ(net.GetPickShownFlags()[0], 1);

    // Outside the circle: nothing.
    net.OnLButtonDown(0, POINT{kCenter.x + 6100, kCenter.y});
    EXPECT_EQ(net.GetPickedCount(), 1);

    // 31 different planes keep 30.
    for (int i = 0; i < 31; ++i)
        net.AddPickedPlane(COrientation(-80 + 5 * i, 45));
    EXPECT_EQ(net.GetPickedCount(), CStereoNet::kMaxPicked);
    EXPECT_FALSE(net.AddPickedPlane(COrientation(88, 10)));
}

TEST(StereoNetPicking, RemovesWithinThreeDegrees)
{
    const struct {
        COrientation click;
        bool removed;
    } cases[] = {
        {{32, 40}, true},  {{28, 42}, true},  {{33, 40}, false},
        {{30, 37}, false}, {{30, 40}, true},  {{-30, 40}, false},
    };
    for (const auto& c : cases) {
        CStereoNet net;
        net.AddPickedPlane(COrientation(30, 40));
        net.AddPickedPlane(COrientation(-60, 20));
        // RemovePickedPlane answers with the index of the removed plane, 0 here; a difference of
        // exactly 3 in strike or in dip is not removed, so the bound is strict.
        EXPECT_EQ(net.RemovePickedPlane(c.click) == 0, c.removed) << c.click.strike << "," << c.click.dip;
        EXPECT_EQ(net.GetPickedCount(), c.removed ? 1 : 2);
    }
}

TEST(StereoNetPicking, RemovalKeepsTheAnalysisOnTheSamePlanes)
{
    CStereoNet net;
    for (int i = 0; i < 5; ++i)
        net.AddPickedPlane(COrientation(-60 + 30 * i, 30 + 10 * i));   // (-60,30) (-30,40) (0,50) (30,60) (60,70)
    // Hides plane 3, (30, 60), to follow its flag as it moves down.
    net.GetPickShownFlags()[3] = 0;
    net.SetAnalysisPlane(0, net.GetPickedPlane(2));
    net.SetAnalysisPlane(1, net.GetPickedPlane(4));
    net.SetAnalysisRef(0, 2);
    net.SetAnalysisRef(1, 4);
    net.SetAnalysisValid(TRUE);

    // Removing plane 1 moves the later planes, their flags and both references down.
    EXPECT_EQ(net.RemovePickedPlane(COrientation(-30, 40)), 1);
    ASSERT_EQ(net.GetPickedCount(), 4);
    EXPECT_TRUE(net.IsAnalysisValid());
    EXPECT_EQ(net.GetAnalysisRef(0), 1);
    EXPECT_EQ(net.GetAnalysisRef(1), 3);
    EXPECT_EQ(net.GetPickedPlane(net.GetAnalysisRef(0)), net.GetAnalysisPlane(0));
    EXPECT_EQ(net.GetPickedPlane(net.GetAnalysisRef(1)), net.GetAnalysisPlane(1));
    EXPECT_EQ(net.GetPickShownFlags()[2], 0);
    EXPECT_EQ(net.GetPickShownFlags()[3], 1);

    // A record reference is left alone; removing a referenced plane ends the analysis.
    net.SetAnalysisRef(1, int(kPlaneRefRecordBit | 7u));
    EXPECT_EQ(net.RemovePickedPlane(COrientation(0, 50)), 1);
    EXPECT_FALSE(net.IsAnalysisValid());
    EXPECT_EQ(DWORD(net.GetAnalysisRef(1)), kPlaneRefRecordBit | 7u);
}

TEST(StereoNetPicking, RightClickRemovesAndEndsAnalysisWithTooFewPlanes)
{
    CStereoNet net;
    net.SetCenter(kCenter);
    net.AddPickedPlane(COrientation(20, 50));
    net.SetAnalysisValid(TRUE);
    net.GetResultBox()->SetVisible(TRUE);
    // Not in pick mode: a right click on the pole still removes the plane.
    net.OnRButtonDown(0, PolePoint(net, 20, 50));
    EXPECT_EQ(net.GetPickedCount(), 0);
    EXPECT_FALSE(net.IsAnalysisValid());
    EXPECT_FALSE(net.GetResultBox()->IsVisible());
}

TEST(StereoNetPicking, PickedPlanesDrawPolesAndLabels)
{
    CStereoNet net;
    net.SetCenter(kCenter);
    net.AddPickedPlane(COrientation(0, 60));
    // Pick circles and pole symbols are off, so any circle in the log would come from elsewhere
    // and only the label is expected.
    net.SetPickCircles(FALSE);
    net.SetPickPoles(FALSE);   // labels stay under the poles without the symbols
    CRecordCadWriter cad;
    CRecordDC dc;
    CDrawContext ctx(&dc);
    ctx.AttachCadWriter(&cad);
    net.DrawPickedPlanes(&dc, ctx);

    const POINT pole = PolePoint(net, 0, 60);
    std::vector<std::string> texts;
    for (const std::string& e : cad.Log())
        if (e.rfind("TextInRect", 0) == 0)
            texts.push_back(e);
    ASSERT_EQ(texts.size(), 1u);
    int l, t, r, b, align, points;
    ASSERT_EQ(std::sscanf(texts[0].c_str(), "TextInRect %d,%d,%d,%d %d %d", &l, &t, &r, &b, &align, &points), 6);
    EXPECT_EQ(t, pole.y + 150);   // 1.5 mm under the pole
    // The label rectangle is centred on the pole horizontally.
    EXPECT_EQ((l + r) / 2, pole.x);
    EXPECT_EQ(align, 2);
    EXPECT_EQ(points, 8);
    EXPECT_EQ(CadCircleRadii(cad).size(), 0u);
}

// --- Serialisation

namespace {

void Customise(CStereoNet& net)
{
    // Each value set here differs from the default, so the round trip shows that every field is
    // stored: projection on, lower (-1) hemisphere, interval 15 against 30, ladder length 700
    // against 500.
    net.SetCircle(POINT{20000, 30000}, 5000);
    net.SetProjectionFlag(TRUE);
    net.SetHemisphere(-1);
    net.SetPickMode(TRUE);
    net.SetPickLabels(FALSE);
    net.AddPickedPlane(COrientation(10, 20));
    net.AddPickedPlane(COrientation(-45, -30));
    // The second picked plane is hidden, so its stored flag is 0.
    net.GetPickShownFlags()[1] = 0;
    net.SetAnalysisPlane(0, COrientation(0, 60));
    net.SetAnalysisPlane(1, COrientation(90, 30));
    // The analysis planes refer to picked planes 0 and 1, which the round trip must keep.
    net.SetAnalysisRef(0, 0);
    net.SetAnalysisRef(1, 1);
    net.SetAnalysisValid(TRUE);
    net.Analyze();
    net.UpdateResultBox(FALSE);
    net.GetMainGrid().SetMode(CNetGrid::kModeRadar);
    net.GetMainGrid().SetInterval(15);
    net.GetSubGrid().SetLadderLength(700);
    net.GetPlaneLabelFont().SetPointSize(11);
}

} // namespace

TEST(StereoNetSerialize, RoundTripWithLeadingBytes)
{
    CStereoNet net;
    Customise(net);
    const std::vector<BYTE> bytes = Store(net);
    const size_t base = RoundGraphPartLength(bytes);
    // Each value is one 4-byte int, as the offsets in the damage test count them: each picked
    // plane stores its shown flag, then strike and dip, and each analysis plane stores strike, dip
    // and reference.
    const std::vector<BYTE> own = Le({100, 1, -1, 1, 1, 1, 0,    // version, flags
                                      2, 1, 10, 20, 0, -45, -30,  // picked planes
                                      1, 0, 60, 0, 90, 30, 1,     // analysis
                                      100, 2, 500, 15});          // main grid
    ASSERT_GE(bytes.size(), base + own.size());
    EXPECT_TRUE(std::equal(own.begin(), own.end(), bytes.begin() + base));

    CStereoNet loaded;
    loaded.SetFileVersion(100);
    CArchive in(bytes);
    loaded.Serialize(in);
    // Reading must stop exactly at the end of the record, leaving no unread bytes.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(loaded.GetProjectionFlag());
    EXPECT_EQ(loaded.GetHemisphere(), -1);
    EXPECT_TRUE(loaded.GetPickMode());
    EXPECT_FALSE(loaded.GetPickLabels());
    ASSERT_EQ(loaded.GetPickedCount(), 2);
    EXPECT_EQ(loaded.GetPickedPlane(1), COrientation(-45, -30));
    EXPECT_EQ(loaded.GetPickShownFlags()[0], 1);
    EXPECT_EQ(loaded.GetPickShownFlags()[1], 0);
    EXPECT_TRUE(loaded.IsAnalysisValid());
    EXPECT_EQ(loaded.GetAnalysisPlane(1), COrientation(90, 30));
    EXPECT_EQ(loaded.GetAnalysisRef(1), 1);
    EXPECT_EQ(loaded.GetMainGrid().GetInterval(), 15);
    EXPECT_EQ(loaded.GetSubGrid().GetLadderLength(), 700);
    EXPECT_EQ(loaded.GetPlaneLabelFont().GetPointSize(), 11);
    EXPECT_EQ(loaded.GetResultBox()->GetParentItem(), &loaded);
    // The analysis is computed again on loading: σ1 of (0, 60) and (90, 30) is (60, 20).
    EXPECT_EQ(loaded.GetStressOverlay().GetAxis(0).trend, 60);
    EXPECT_EQ(loaded.GetStressOverlay().GetAxis(0).plunge, 20);
    EXPECT_NE(loaded.GetResultBox()->GetText().Find("解析面１："), -1);
    // Storing the loaded net again must reproduce the original bytes exactly; the mismatch
    // position is reported if not.
    const std::vector<BYTE> again = Store(loaded);
    ASSERT_EQ(again.size(), bytes.size());
    const auto diff = std::mismatch(again.begin(), again.end(), bytes.begin());
    EXPECT_EQ(diff.first, again.end()) << "first difference at " << (diff.first - again.begin());
}

TEST(StereoNetSerialize, RecognisesRecordsWithoutReferences)
{
    CStereoNet net;
    Customise(net);
    net.GetMainGrid().SetMode(CNetGrid::kModeLadder);
    const std::vector<BYTE> bytes = Store(net);
    const size_t base = RoundGraphPartLength(bytes);
    // Version 10; after the analysis flag the planes without references, then the main
    // grid's version and mode, and the grid from its ladder length on.
    const size_t analysis = base + 4 * (1 + 6 + 1 + 2 * 3);
    // The copy keeps everything up to and including the analysis flag, then the version is
    // rewritten as 10.
    std::vector<BYTE> old(bytes.begin(), bytes.begin() + analysis + 4);
    PutIntAt(old, base, 10);
    const std::vector<BYTE> planes = Le({0, 60, 90, 30, 100, CNetGrid::kModeLadder});
    old.insert(old.end(), planes.begin(), planes.end());
    // Skips the new record's two analysis planes (six ints) and the grid's version and mode (8
    // bytes), which the older form replaced with the ints just inserted.
    old.insert(old.end(), bytes.begin() + analysis + 4 + 6 * 4 + 8, bytes.end());

    CStereoNet loaded;
    loaded.SetFileVersion(100);
    CArchive in(old);
    loaded.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetAnalysisPlane(0), COrientation(0, 60));
    EXPECT_EQ(loaded.GetAnalysisPlane(1), COrientation(90, 30));
    EXPECT_EQ(loaded.GetAnalysisRef(0), 0);
    EXPECT_EQ(loaded.GetAnalysisRef(1), 1);
    EXPECT_EQ(loaded.GetMainGrid().GetMode(), CNetGrid::kModeLadder);
    EXPECT_EQ(loaded.GetMainGrid().GetInterval(), 15);
    EXPECT_EQ(loaded.GetSubGrid().GetLadderLength(), 700);
}

TEST(StereoNetSerialize, DamagedRecordsFailCleanly)
{
    CStereoNet source;
    Customise(source);
    const std::vector<BYTE> bytes = Store(source);
    const size_t base = RoundGraphPartLength(bytes);

    // A failed load must leave the target as constructed: no picked planes, no analysis,
    // projection off and interval 30.
    auto untouched = [](const CStereoNet& net) {
        return net.GetPickedCount() == 0 && !net.IsAnalysisValid() && !net.GetProjectionFlag() &&
               net.GetMainGrid().GetInterval() == 30;
    };
    // Every cut inside the stereonet's own part must throw and leave the target untouched.
    for (size_t cut = base; cut < bytes.size(); ++cut) {
        CStereoNet target;
        target.SetFileVersion(100);
        CArchive in(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        EXPECT_THROW(target.Serialize(in), CArchiveException) << cut;
        EXPECT_TRUE(untouched(target)) << cut;
    }
    // Cuts inside the round-graph part are sampled every 7 bytes and only need to throw.
    for (size_t cut = 0; cut < base; cut += 7) {
        CStereoNet target;
        target.SetFileVersion(100);
        CArchive in(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        EXPECT_THROW(target.Serialize(in), CArchiveException) << cut;
    }

    // Counts beyond the 30 planes held, planes outside the quadrant form, a grid
    // interval that cannot be drawn.
    const size_t count = base + 4 * 7;
    // The main grid's interval sits 12 bytes after its version: version, mode, ladder length,
    // interval. mainInterval - 8 is the mode, so 3 is the same mode SetMode rejects.
    const size_t mainInterval = base + 4 * (7 + 1 + 6 + 1 + 6) + 12;
    const struct {
        size_t at;
        int32_t value;
    } bad[] = {{count, 31}, {count, -1}, {count, 0x7FFFFFFF}, {count + 8, 91}, {count + 12, -100},
               {base + 4 * (7 + 1 + 6 + 1) + 4, 500}, {mainInterval, 0}, {mainInterval - 8, 3}};
    for (const auto& b : bad) {
        std::vector<BYTE> damaged = bytes;
        PutIntAt(damaged, b.at, b.value);
        CStereoNet target;
        target.SetFileVersion(100);
        CArchive in(damaged);
        EXPECT_THROW(target.Serialize(in), CArchiveException) << b.at << " " << b.value;
        EXPECT_TRUE(untouched(target)) << b.at;
    }

    // A fixed-seed linear congruential generator keeps the rounds repeatable; each round
    // overwrites eight bytes in the stereonet's own part.
    unsigned seed = 5;
    for (int round = 0; round < 300; ++round) {
        std::vector<BYTE> junk = bytes;
        for (int flips = 0; flips < 8; ++flips) {
            seed = seed * 1103515245u + 12345u;
            // The offset comes from the middle bits of the seed and stays within the stereonet's
            // part; the stored byte comes from the top bits.
            const size_t at = base + (seed >> 8) % (junk.size() - base);
            junk[at] = BYTE(seed >> 24);
        }
        CStereoNet target;
        target.SetFileVersion(100);
        CArchive in(junk);
        try {
            // Random bytes may still load; a load must keep the count within kMaxPicked and leave
            // a net that draws without error.
            target.Serialize(in);
            EXPECT_LE(target.GetPickedCount(), CStereoNet::kMaxPicked);
            CRecordDC dc;
            CDrawContext ctx(&dc);
            target.Draw(&dc, ctx);
            target.DrawPickedPlanes(&dc, ctx);
        } catch (const CArchiveException&) {
        }
    }
}
