#include "cadexport/CSxfApiBinding.h"
#include "cadexport/CSxfCoordConv.h"
#include "cadexport/CSxfFeatureList.h"
#include "cadexport/CSxfFill.h"
#include "cadexport/CSxfGroup.h"
#include "cadexport/CSxfSheet.h"
#include "cadexport/CSxfTables.h"
#include "cadexport/CSxfTextContext.h"
#include "cadexport/CSxfWriter.h"
#include "platform/CRecordDC.h"
#include "platform/gdi.h"

#include "SxfWriterFixture.h"
#include "support/FileBytes.h"
#include "support/P21Reader.h"
#include "support/SfcReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

std::string U8(const char8_t* s)
{
    return std::string(reinterpret_cast<const char*>(s));
}

class SxfWriterTest : public SxfWriterFixture {
protected:
    // Saves the page as a feature-comment file and reads it back.
    sfc::File SaveSfc(BOOL* saved = nullptr)
    {
        const BOOL ok = m_writer.Save(Path("page.sfc").c_str());
        if (saved)
            *saved = ok;
        else
            EXPECT_TRUE(ok);
        return sfc::ReadFile(Path("page.sfc"));
    }

    // The features after the tables.
    static std::vector<const sfc::Feature*> Body(const sfc::File& f)
    {
        std::vector<const sfc::Feature*> out;
        for (const sfc::Feature& feature : f.features) {
            static const std::set<std::string> tables = {
                "layer_feature",           "pre_defined_colour_feature", "user_defined_colour_feature",
                "pre_defined_font_feature", "user_defined_font_feature", "width_feature",
                "text_font_feature"};
            if (!tables.count(feature.name))
                out.push_back(&feature);
        }
        return out;
    }

    static std::vector<std::string> Names(const std::vector<const sfc::Feature*>& features)
    {
        std::vector<std::string> out;
        for (const sfc::Feature* f : features)
            out.push_back(f->name);
        return out;
    }

    static std::vector<double> Numbers(const sfc::Feature& f)
    {
        std::vector<double> out;
        for (const sfc::Argument& a : f.args)
            out.push_back(a.Number());
        return out;
    }
};

} // namespace

TEST(SxfWriterStatics, KindFromPathAlignmentAndRectangles)
{
    struct Kind {
        const char* path;
        int kind;
    };
    const Kind kinds[] = {{"out.p21", 0}, {"out.P21", 0}, {"C:\\d\\a.SFC", 1}, {"a.sfc", 1}, {".p21", 2},
                          {"a.dxf", 2},   {"p21", 2},     {nullptr, 2},       {"x.p21 ", 2}};
    for (const Kind& k : kinds)
        EXPECT_EQ(CSxfWriter::GetKindFromPath(k.path), k.kind) << (k.path ? k.path : "null");

    const int mapped[] = {7, 7, 8, 9, 4, 5, 6, 1, 2, 3, 7};
    for (int a = 0; a <= 10; ++a)
        EXPECT_EQ(CSxfWriter::MapAlignment(a), mapped[a]) << a;

    const RECT full{0, 0, 10, 10}, noWidth{5, 0, 5, 10}, noHeight{0, 5, 10, 5}, point{3, 3, 3, 3};
    EXPECT_EQ(CSxfWriter::ClassifyRect(&full), 0);
    EXPECT_EQ(CSxfWriter::ClassifyRect(&noWidth), 1);
    EXPECT_EQ(CSxfWriter::ClassifyRect(&noHeight), 2);
    EXPECT_EQ(CSxfWriter::ClassifyRect(&point), 3);

    EXPECT_EQ(CSxfTables::GetLineTypeCode(1), 17);
    EXPECT_EQ(CSxfTables::GetLineTypeCode(4), 20);
    EXPECT_EQ(CSxfTables::GetLineTypeCode(5), 1);
    EXPECT_EQ(CSxfTables::GetLineWidthCode(3), 3);
    EXPECT_EQ(CSxfTables::GetLineWidthCode(2), 1);
    EXPECT_EQ(CSxfFill::HatchKindFromStyle(HS_CROSS), 5);
    EXPECT_EQ(CSxfFill::HatchKindFromStyle(6), 0);
}

TEST(SxfWriterStatics, CoordinatesFlipToMillimetresFromTheBottom)
{
    CSxfCoordConv conv;
    const POINT p{2100, 500};
    const CSxfPoint mm = conv.ToMmPoint(&p, 29700);
    EXPECT_DOUBLE_EQ(mm.x, 21.0);
    EXPECT_DOUBLE_EQ(mm.y, 292.0);
    const RECT r{1000, 2000, 3000, 2500};
    const CSxfBox box = conv.ToMmRect(&r, 29700);
    EXPECT_DOUBLE_EQ(box.x1, 10.0);
    EXPECT_DOUBLE_EQ(box.y1, 272.0);
    EXPECT_DOUBLE_EQ(box.x2, 30.0);
    EXPECT_DOUBLE_EQ(box.y2, 277.0);
}

TEST(SxfWriterStatics, PaperCodesOfTheSheet)
{
    struct Case {
        int width, height, code, orientation;
    };
    const Case cases[] = {{210, 297, 4, 0}, {297, 210, 4, 1}, {200, 300, 9, 0},
                          {594, 841, 1, 0}, {594, 840, 1, 0}, {1189, 841, 0, 1}};
    for (const Case& c : cases) {
        CSxfSheet sheet;
        sheet.SetPaper(c.width, c.height, TRUE);
        EXPECT_EQ(sheet.GetPaperCode(), c.code) << c.width << " x " << c.height;
        EXPECT_EQ(sheet.GetOrientation(), c.orientation);
    }
    CSxfSheet sheet;
    sheet.SetPaper(210, 297, TRUE);
    sheet.SetPaper(0, 100, FALSE); // ignored
    EXPECT_EQ(sheet.GetWidth(), 210);
    EXPECT_TRUE(sheet.HasFrame());
}

TEST_F(SxfWriterTest, EveryFileStartsWithTheTablesAndEndsWithTheSheet)
{
    ASSERT_TRUE(m_writer.BeginPage(29700, 21000, TRUE));
    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good()) << f.errors[0];
    std::vector<std::string> expected{"layer_feature"};
    expected.insert(expected.end(), 16, "pre_defined_colour_feature");
    expected.insert(expected.end(), 10, "user_defined_colour_feature");
    expected.insert(expected.end(), 15, "pre_defined_font_feature");
    expected.insert(expected.end(), 4, "user_defined_font_feature");
    expected.insert(expected.end(), 9, "width_feature");
    expected.insert(expected.end(), 4, "text_font_feature"); // the platform has all four defaults
    expected.push_back("polyline_feature");                  // the frame
    expected.push_back("drawing_sheet_feature");
    std::vector<std::string> names;
    for (const sfc::Feature& feature : f.features)
        names.push_back(feature.name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(f.features[0].args[0].value, "Varndel");
    EXPECT_EQ(f.features[55].args[0].value, U8(u8"ＭＳ 明朝"));
    EXPECT_EQ(f.features[56].args[0].value, U8(u8"ＭＳ ゴシック"));
    // A4 landscape: code 4, orientation 1.
    const sfc::Feature& sheet = f.features.back();
    EXPECT_EQ(sheet.args[0].value, "VRDL_Paper");
    EXPECT_EQ(Numbers(sheet), (std::vector<double>{0, 4, 1, 297, 210}));
    EXPECT_EQ(f.features[f.features.size() - 2].args[5].Numbers(), (std::vector<double>{0, 0, 297, 297, 0}));
    EXPECT_EQ(f.features[f.features.size() - 2].args[6].Numbers(), (std::vector<double>{0, 210, 210, 0, 0}));
}

TEST_F(SxfWriterTest, SaveChoosesTheFormByExtensionAndRefusesOthers)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const POINT a{0, 0}, b{21000, 29700};
    EXPECT_TRUE(m_writer.Line(&a, &b));
    EXPECT_TRUE(m_writer.Save(Path("out.P21").c_str()));
    const p21::File step = p21::ReadFile(Path("out.P21"));
    ASSERT_TRUE(step.Good()) << step.errors[0];
    EXPECT_EQ(step.HeaderRecord("FILE_NAME")->params[5].text, "Varndel");
    EXPECT_EQ(step.HeaderRecord("FILE_NAME")->params[2].items[0].text, "geologist");
    EXPECT_EQ(step.Count("DRAWING_SHEET_REVISION"), 1u);
    EXPECT_FALSE(m_writer.Save(Path("a.dxf").c_str()));
    EXPECT_FALSE(m_writer.Save(".p21")); // four characters only
    EXPECT_FALSE(m_writer.Save(Path("missing/page.sfc").c_str()));
    EXPECT_FALSE(m_writer.Save(nullptr));
    // A path longer than the library's file-name buffer is refused, not cut.
    EXPECT_FALSE(m_writer.Save((m_folder.Path().string() + "/" + std::string(260, 'x') + ".sfc").c_str()));
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(m_folder.Path()))
        entries.push_back(e.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"out.P21"});
}

TEST_F(SxfWriterTest, PrimitivesInMillimetresFromTheBottomLeft)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const POINT a{0, 0}, b{21000, 29700};
    m_writer.SetPen(PS_DASH, RGB(255, 0, 0), 3);
    EXPECT_TRUE(m_writer.Line(&a, &b));
    m_writer.ResetPen();
    const POINT c{5000, 10000};
    EXPECT_TRUE(m_writer.Circle(&c, 250));
    EXPECT_TRUE(m_writer.Arc(&c, 1000, 90.0, 0.0));
    EXPECT_TRUE(m_writer.Arc(&c, 1000, 30.0, 390.0));
    EXPECT_TRUE(m_writer.Arc(&c, 1000, 90.0, 360.0));
    EXPECT_TRUE(m_writer.Arc(&c, 1000, 360.0, 90.0));
    const RECT r{1000, 2000, 3000, 2500};
    EXPECT_TRUE(m_writer.Rectangle(&r));
    const sfc::File f = SaveSfc();
    const auto body = Body(f);
    ASSERT_EQ(Names(body), (std::vector<std::string>{"line_feature", "circle_feature", "arc_feature", "arc_feature",
                                                     "arc_feature", "arc_feature", "polyline_feature",
                                                     "drawing_sheet_feature"}));
    EXPECT_EQ(Numbers(*body[0]), (std::vector<double>{1, 2, 17, 3, 0, 297, 210, 0}));
    EXPECT_EQ(Numbers(*body[1]), (std::vector<double>{1, 1, 1, 1, 50, 197, 2.5}));
    // 90 -> 0 counter-clockwise is written 0 -> 90 clockwise.
    EXPECT_EQ(Numbers(*body[2]), (std::vector<double>{1, 1, 1, 1, 50, 197, 10, 1, 0, 90}));
    // 30 -> 390 becomes 30 -> 30.
    EXPECT_EQ(Numbers(*body[3]), (std::vector<double>{1, 1, 1, 1, 50, 197, 10, 0, 30, 30}));
    // 360 degrees is 0: 90 -> 360 is written as 90 -> 0, 360 -> 90 as 0 -> 90.
    EXPECT_EQ(Numbers(*body[4]), (std::vector<double>{1, 1, 1, 1, 50, 197, 10, 1, 0, 90}));
    EXPECT_EQ(Numbers(*body[5]), (std::vector<double>{1, 1, 1, 1, 50, 197, 10, 0, 0, 90}));
    EXPECT_EQ(body[6]->args[5].Numbers(), (std::vector<double>{10, 10, 30, 30, 10}));
    EXPECT_EQ(body[6]->args[6].Numbers(), (std::vector<double>{272, 277, 277, 272, 272}));
}

TEST_F(SxfWriterTest, DegenerateShapesWriteNothingOrALine)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const POINT p{100, 100};
    EXPECT_TRUE(m_writer.Line(&p, &p));
    EXPECT_TRUE(m_writer.Arc(&p, 500, 45.0, 45.0));
    EXPECT_TRUE(m_writer.FillSectorSolid(&p, 500, 10.0, 10.0, RGB(0, 0, 0)));
    const RECT flat{100, 100, 100, 900}, box{0, 0, 1000, 1000};
    EXPECT_TRUE(m_writer.FillRectSolid(&flat, RGB(0, 0, 0)));
    EXPECT_TRUE(m_writer.FillRect(&box, BS_NULL, 0, RGB(0, 0, 0)));
    m_writer.SetPen(PS_NULL, RGB(0, 0, 0), 1);
    EXPECT_TRUE(m_writer.Rectangle(&box));
    EXPECT_TRUE(m_writer.Circle(&p, 50));
    m_writer.ResetPen();
    // An outlined rectangle of zero width is a line from (left, top) to (right, bottom).
    EXPECT_TRUE(m_writer.Rectangle(&flat));
    EXPECT_TRUE(m_writer.TextInRect("\n", 10, RGB(0, 0, 0), &box, 1));
    EXPECT_TRUE(m_writer.Text("", &box, 1));
    const sfc::File f = SaveSfc();
    const auto body = Body(f);
    ASSERT_EQ(Names(body), (std::vector<std::string>{"line_feature", "drawing_sheet_feature"}));
    EXPECT_EQ(Numbers(*body[0]), (std::vector<double>{1, 1, 1, 1, 1, 296, 1, 288}));
}

TEST_F(SxfWriterTest, FillsWriteTheirBoundaryFirstAndNameIt)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const POINT c{10000, 10000};
    EXPECT_TRUE(m_writer.FillCircleSolid(&c, 500, RGB(255, 0, 0)));
    const RECT r{1000, 1000, 5000, 3000};
    EXPECT_TRUE(m_writer.FillRect(&r, BS_HATCHED, HS_CROSS, RGB(0, 0, 0)));
    EXPECT_TRUE(m_writer.FillSectorSolid(&c, 1000, 0.0, 90.0, RGB(0, 255, 0)));
    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good());
    const auto body = Body(f);
    ASSERT_EQ(Names(body), (std::vector<std::string>{
                               "arc_feature", "arc_feature", "composite_curve_org_feature",              // circle
                               "polyline_feature", "composite_curve_org_feature",                         // box
                               "arc_feature", "line_feature", "line_feature", "composite_curve_org_feature", // sector
                               "fill_area_style_colour_feature", "fill_area_style_hatching_feature",
                               "fill_area_style_colour_feature", "drawing_sheet_feature"}));
    // The solid red circle: composite curve {colour 2, type 1, width 1, 0}, two half circles.
    EXPECT_EQ(Numbers(*body[2]), (std::vector<double>{2, 1, 1, 0}));
    EXPECT_EQ(Numbers(*body[0]), (std::vector<double>{1, 2, 1, 1, 100, 197, 5, 0, 0, 180}));
    EXPECT_EQ(Numbers(*body[1]), (std::vector<double>{1, 2, 1, 1, 100, 197, 5, 0, 180, 360}));
    // Fills name their boundary by its place among the file's composite curves.
    EXPECT_EQ(body[9]->args[2].Int(), 1);
    // The cross-hatched box: two line sets 0.67 mm apart at 0 and 90 degrees from its
    // centre, one list each, bounded by the second composite curve.
    const sfc::Feature& hatch = *body[10];
    ASSERT_EQ(hatch.args.size(), 7u);
    EXPECT_EQ(hatch.args[1].Int(), 2);
    EXPECT_EQ(hatch.args[2].Numbers(), (std::vector<double>{1, 1, 1, 30, 277, 0.67, 0}));
    EXPECT_EQ(hatch.args[3].Numbers(), (std::vector<double>{1, 1, 1, 30, 277, 0.67, 90}));
    EXPECT_EQ(hatch.args[4].Int(), 2);
    EXPECT_EQ(body[11]->args[2].Int(), 3);
    // The sector's boundary is closed by its radii: arc end (100, 207) to the centre to
    // the arc start (110, 197).
    EXPECT_EQ(Numbers(*body[5]), (std::vector<double>{1, 3, 1, 1, 100, 197, 10, 0, 0, 90}));
    const std::vector<double> first = Numbers(*body[6]), second = Numbers(*body[7]);
    EXPECT_NEAR(first[4], 100.0, 1e-9);
    EXPECT_NEAR(first[5], 207.0, 1e-9);
    EXPECT_EQ(std::vector<double>(first.begin() + 6, first.end()), (std::vector<double>{100, 197}));
    EXPECT_EQ(std::vector<double>(second.begin() + 4, second.end()), (std::vector<double>{100, 197, 110, 197}));
}

// A hatched circle takes the pen's line type for its hatch lines, a solid one for its
// outline; the box fill keeps line type 1 whatever the pen.
TEST_F(SxfWriterTest, HatchLinesTakeTheFillsLineType)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    m_writer.SetPen(PS_DASH, RGB(0, 0, 0), 1);
    const POINT c{10000, 10000};
    EXPECT_TRUE(m_writer.FillCircleHatched(&c, 500, HS_HORIZONTAL, RGB(0, 0, 0)));
    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good());
    const auto body = Body(f);
    ASSERT_EQ(body.size(), 5u);
    const int dashed = CSxfTables::GetLineTypeCode(PS_DASH);
    ASSERT_NE(dashed, 1);
    EXPECT_EQ(Numbers(*body[2]), (std::vector<double>{1, double(dashed), 1, 0}));
    ASSERT_EQ(body[3]->name, "fill_area_style_hatching_feature");
    EXPECT_EQ(body[3]->args[2].Numbers(), (std::vector<double>{1, double(dashed), 1, 100, 197, 0.67, 0}));
}

namespace {

struct Point2 {
    double x, y;
};

bool Near(Point2 a, Point2 b)
{
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

Point2 OnCircle(Point2 c, double r, double degrees)
{
    const double a = degrees * 3.14159265358979323846 / 180.0;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

Point2 CartesianPoint(const p21::File& f, int id)
{
    const p21::Record* p = f.Get(id)->Find("CARTESIAN_POINT");
    return {p->params[1].items[0].Number(), p->params[1].items[1].Number()};
}

// Where a composite curve segment starts and ends, run in its own sense, computed from
// the geometry it names: a polyline's first and last points, or a trimmed circle's
// trimming angles (in degrees).
std::pair<Point2, Point2> SegmentEnds(const p21::File& f, const p21::Record& segment)
{
    const p21::Instance* curve = f.Get(segment.params[2].reference);
    Point2 from{}, to{};
    if (const p21::Record* line = curve->Find("POLYLINE")) {
        const auto& points = line->params[1].items;
        from = CartesianPoint(f, points.front().reference);
        to = CartesianPoint(f, points.back().reference);
    } else {
        const p21::Record* trimmed = curve->Find("TRIMMED_CURVE");
        const p21::Record* circle = f.Get(trimmed->params[1].reference)->Find("CIRCLE");
        const p21::Record* placement = f.Get(circle->params[1].reference)->Find("AXIS2_PLACEMENT_2D");
        const Point2 centre = CartesianPoint(f, placement->params[1].reference);
        const double r = circle->params[2].Number();
        from = OnCircle(centre, r, trimmed->params[2].items[0].items[0].Number());
        to = OnCircle(centre, r, trimmed->params[3].items[0].items[0].Number());
    }
    if (segment.params[1].text == "F")
        std::swap(from, to);
    return {from, to};
}

// Whether a composite curve is one closed outline: every segment joins the next, the
// last the first, each run in its own sense; the segments' count goes to count.
::testing::AssertionResult IsClosedOutline(const p21::File& f, const p21::Instance& curve, size_t* count)
{
    const auto& segments = curve.Find("COMPOSITE_CURVE")->params[1].items;
    std::vector<std::pair<Point2, Point2>> ends;
    for (const p21::Value& ref : segments) {
        const p21::Record& segment = *f.Get(ref.reference)->Find("COMPOSITE_CURVE_SEGMENT");
        if (segment.params[0].text != "CONTINUOUS")
            return ::testing::AssertionFailure() << "segment " << ends.size() << " is " << segment.params[0].text;
        ends.push_back(SegmentEnds(f, segment));
    }
    *count = ends.size();
    for (size_t i = 0; i < ends.size(); ++i)
        if (!Near(ends[i].second, ends[(i + 1) % ends.size()].first))
            return ::testing::AssertionFailure() << "a gap after segment " << i;
    return ::testing::AssertionSuccess();
}

} // namespace

// A petal or dip band whose sector starts or ends on an axis: the boundary is one closed,
// continuous curve in both forms (an arc ending at 0 degrees is written the other way
// round, and the radii must follow it).
TEST_F(SxfWriterTest, SectorBoundariesAreClosedAtEveryQuadrantAngle)
{
    struct Sweep {
        double start, end;
    };
    const Sweep sweeps[] = {{0, 90}, {90, 180}, {180, 270}, {270, 360}, {270, 0}, {90, 0}, {180, 90}, {30, 0}};
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const POINT c{10000, 10000};
    for (const Sweep& s : sweeps)
        EXPECT_TRUE(m_writer.FillSectorSolid(&c, 1000, s.start, s.end, RGB(0, 0, 0)));

    ASSERT_TRUE(m_writer.Save(Path("page.p21").c_str()));
    const p21::File step = p21::ReadFile(Path("page.p21"));
    ASSERT_TRUE(step.Good()) << step.errors[0];
    const auto curves = step.OfType("COMPOSITE_CURVE");
    ASSERT_EQ(curves.size(), std::size(sweeps));
    for (size_t k = 0; k < curves.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << sweeps[k].start << " -> " << sweeps[k].end);
        size_t segments = 0;
        EXPECT_TRUE(IsClosedOutline(step, *curves[k], &segments));
        EXPECT_EQ(segments, 3u);
    }

    // The feature-comment form: arc, then the radius from its end to the centre, then
    // the radius from the centre back to its start.
    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good()) << f.errors[0];
    const auto arcs = f.Named("arc_feature");
    const auto lines = f.Named("line_feature");
    ASSERT_EQ(arcs.size(), std::size(sweeps));
    ASSERT_EQ(lines.size(), 2 * std::size(sweeps));
    const Point2 centre{100, 197};
    for (size_t k = 0; k < arcs.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << sweeps[k].start << " -> " << sweeps[k].end);
        const std::vector<double> arc = Numbers(*arcs[k]);
        const Point2 arcFrom = OnCircle(centre, 10, arc[8]), arcTo = OnCircle(centre, 10, arc[9]);
        const std::vector<double> a = Numbers(*lines[2 * k]), b = Numbers(*lines[2 * k + 1]);
        EXPECT_TRUE(Near(arcTo, {a[4], a[5]}));
        EXPECT_TRUE(Near({a[6], a[7]}, centre));
        EXPECT_TRUE(Near(centre, {b[4], b[5]}));
        EXPECT_TRUE(Near({b[6], b[7]}, arcFrom));
    }
}

// A filled circle's outline, solid or hatched, read in order runs on: the second half
// starts where the first ends and ends where the first starts. The feature-comment form
// writes it 0 -> 180 and 180 -> 360 degrees; the STEP form keeps its trimmed half circles
// (0 -> 180 with the circle, 0 -> 180 against it) and joins them by their sense.
TEST_F(SxfWriterTest, CircleFillOutlinesRunOnInBothForms)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const POINT c{10000, 10000};
    EXPECT_TRUE(m_writer.FillCircleSolid(&c, 500, RGB(255, 0, 0)));
    EXPECT_TRUE(m_writer.FillCircleHatched(&c, 800, HS_CROSS, RGB(0, 0, 0)));

    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good()) << f.errors[0];
    const auto arcs = f.Named("arc_feature");
    ASSERT_EQ(arcs.size(), 4u);
    const Point2 centre{100, 197};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const std::vector<double> first = Numbers(*arcs[2 * k]), second = Numbers(*arcs[2 * k + 1]);
        const double r = first[6];
        EXPECT_EQ(std::vector<double>(first.begin() + 7, first.end()), (std::vector<double>{0, 0, 180}));
        EXPECT_EQ(std::vector<double>(second.begin() + 7, second.end()), (std::vector<double>{0, 180, 360}));
        EXPECT_TRUE(Near(OnCircle(centre, r, first[9]), OnCircle(centre, r, second[8])));
        EXPECT_TRUE(Near(OnCircle(centre, r, second[9]), OnCircle(centre, r, first[8])));
    }

    ASSERT_TRUE(m_writer.Save(Path("page.p21").c_str()));
    const p21::File step = p21::ReadFile(Path("page.p21"));
    ASSERT_TRUE(step.Good()) << step.errors[0];
    const auto trimmed = step.OfType("TRIMMED_CURVE");
    ASSERT_EQ(trimmed.size(), 4u);
    for (size_t i = 0; i < trimmed.size(); ++i) {
        const p21::Record& t = *trimmed[i]->Find("TRIMMED_CURVE");
        EXPECT_EQ(t.params[2].items[0].items[0].Number(), 0.0);
        EXPECT_EQ(t.params[3].items[0].items[0].Number(), 180.0);
        EXPECT_EQ(t.params[4].text, i % 2 == 0 ? "T" : "F");
    }
    const auto curves = step.OfType("COMPOSITE_CURVE");
    ASSERT_EQ(curves.size(), 2u);
    for (const p21::Instance* curve : curves) {
        size_t segments = 0;
        EXPECT_TRUE(IsClosedOutline(step, *curve, &segments));
        EXPECT_EQ(segments, 2u);
    }
}

TEST_F(SxfWriterTest, TextIsWrappedToTheBoxOneRecordPerLine)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    m_writer.SetFontFace("ＭＳ ゴシック");
    // 50 mm wide: 23 characters of 8 pixels at 12 points and 96 dpi fit on a line.
    const RECT box{1000, 1000, 6000, 5000};
    const char* text = "AAAAAAAAAABBBBBBBBBBCCCCCCCCCC\nIt's 表";
    EXPECT_TRUE(m_writer.TextInRect(text, 12, RGB(0, 0, 255), &box, 1));
    const sfc::File f = SaveSfc();
    const auto body = Body(f);
    ASSERT_EQ(Names(body), (std::vector<std::string>{"text_string_feature", "text_string_feature",
                                                     "text_string_feature", "drawing_sheet_feature"}));
    const double pitch = 16 * 25.4 / 96;
    const std::string texts[] = {"AAAAAAAAAABBBBBBBBBBCCC", "CCCCCCC", U8(u8"It's 表")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const sfc::Feature& t = *body[size_t(i)];
        EXPECT_EQ(t.args[1].Int(), 4); // blue
        EXPECT_EQ(t.args[2].Int(), 2); // ＭＳ ゴシック
        EXPECT_EQ(t.args[3].value, texts[i]);
        EXPECT_DOUBLE_EQ(t.args[4].Number(), 10.0);
        EXPECT_NEAR(t.args[5].Number(), 287.0 - i * pitch, 1e-9);
        EXPECT_NEAR(t.args[6].Number(), pitch, 1e-9);
        EXPECT_EQ(t.args[11].Int(), 7);
    }
    EXPECT_NEAR(body[0]->args[7].Number(), 23 * 8 * 25.4 / 96, 1e-9);
}

TEST_F(SxfWriterTest, BlankLinesWriteNoTextAndLongLinesAreCutAtACharacter)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    m_writer.SetFontFace("ＭＳ ゴシック");
    // Blank paragraphs between two lines (empty, spaces alone, a tab and a space): no text
    // feature for them, only their space.
    const RECT box{1000, 1000, 6000, 5000};
    EXPECT_TRUE(m_writer.TextInRect("A\n\n   \n\t \r\nB", 12, RGB(0, 0, 0), &box, 1));
    // One line of 301 bytes in a box wide enough to keep it whole: the record holds 256
    // bytes, and the 128th double-byte character would end at byte 257.
    std::string longLine = "A";
    for (int i = 0; i < 150; ++i)
        longLine += "表";
    const RECT wide{1000, 10000, 200000, 12000};
    EXPECT_TRUE(m_writer.TextInRect(longLine.data(), 10, RGB(0, 0, 0), &wide, 1));
    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good()) << f.errors[0];
    const auto texts = f.Named("text_string_feature");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->args[3].value, "A");
    EXPECT_EQ(texts[1]->args[3].value, "B");
    const double pitch = 16 * 25.4 / 96;
    EXPECT_NEAR(texts[0]->args[5].Number() - texts[1]->args[5].Number(), 4 * pitch, 1e-9);
    for (const sfc::Feature* t : texts)
        EXPECT_GT(t->args[7].Number(), 0.0) << "a text feature has a width";
    std::string cut = "A";
    for (int i = 0; i < 127; ++i)
        cut += U8(u8"表");
    EXPECT_EQ(texts[2]->args[3].value, cut);
    EXPECT_EQ(m_writer.GetCutTextCount(), 1);
}

// A text of spaces and tabs alone writes nothing, as an empty one. A tab in a text is
// written as a space, as the DXF export writes it, never as a control character.
TEST_F(SxfWriterTest, BlankTextsWriteNothingAndTabsBecomeSpaces)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const RECT box{1000, 8000, 6000, 9000};
    for (const char* blank : {"   ", "\t", " \n\t\t"}) {
        EXPECT_TRUE(m_writer.TextInRect(blank, 12, RGB(0, 0, 0), &box, 1)) << blank;
        EXPECT_TRUE(m_writer.Text(blank, &box, 1)) << blank;
    }
    EXPECT_TRUE(m_writer.TextInRect("x\ty\t", 12, RGB(0, 0, 0), &box, 1));
    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good()) << f.errors[0];
    const auto texts = f.Named("text_string_feature");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->args[3].value, "x y ");
    // Neither form holds the tab's escape.
    ASSERT_TRUE(m_writer.Save(Path("page.p21").c_str()));
    for (const char* name : {"page.sfc", "page.p21"}) {
        const std::string bytes = ReadBytes(Path(name));
        EXPECT_EQ(bytes.find("\\X2\\0009"), std::string::npos) << name;
        EXPECT_NE(bytes.find("x y "), std::string::npos) << name;
    }
}

TEST_F(SxfWriterTest, FontCodesFollowTheTable)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    EXPECT_EQ(m_writer.GetFontCode(), 1);
    m_writer.SetFontFace("ＭＳ Ｐゴシック");
    EXPECT_EQ(m_writer.GetFontCode(), 4);
    // A face the platform has no font of is written with the first font.
    m_writer.SetFont("Unknown Face", 9, RGB(255, 0, 0));
    EXPECT_EQ(m_writer.GetFontCode(), 1);
    EXPECT_EQ(m_writer.GetTextColor(), 2);
    EXPECT_DOUBLE_EQ(m_writer.GetTextHeight(), 9.0);
    m_writer.SetFontFace(nullptr);
    EXPECT_EQ(m_writer.GetFontCode(), 1);
    m_writer.ResetFont();
    EXPECT_DOUBLE_EQ(m_writer.GetTextHeight(), 10.0);
}

TEST_F(SxfWriterTest, UserSymbolsAreDefinedOncePerKindColourAndFill)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const POINT p{1000, 1000}, q{2000, 1000};
    EXPECT_TRUE(m_writer.Symbol(&p, 300, 2, RGB(0, 0, 255), 1, 0.0));
    EXPECT_TRUE(m_writer.Symbol(&q, 300, 2, RGB(0, 0, 255), 1, 0.0));
    EXPECT_TRUE(m_writer.Symbol(&p, 500, 0, RGB(0, 0, 0), 0, 30.0));
    EXPECT_TRUE(m_writer.Symbol(&q, 500, 0, RGB(0, 0, 0), 1, 0.0));
    EXPECT_FALSE(m_writer.Symbol(&p, 500, 9, RGB(0, 0, 0), 0, 0.0));
    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good());
    std::vector<std::string> defined, placed;
    for (const sfc::Feature* s : f.Named("sfig_org_feature"))
        defined.push_back(s->args[0].value + "/" + s->args[1].value);
    for (const sfc::Feature* s : f.Named("sfig_locate_feature"))
        placed.push_back(s->args[1].value);
    EXPECT_EQ(defined, (std::vector<std::string>{"SYM_RECTANGLE_H004/4", "SYM_CIRCLE_S001/4", "SYM_CIRCLE_H001/4"}));
    EXPECT_EQ(placed, (std::vector<std::string>{"SYM_RECTANGLE_H004", "SYM_RECTANGLE_H004", "SYM_CIRCLE_S001",
                                                "SYM_CIRCLE_H001"}));
    // 3 mm wide: scale 0.3 of the 10 mm symbol; turned 30 degrees.
    const sfc::Feature& solid = *f.Named("sfig_locate_feature")[2];
    EXPECT_EQ(Numbers(solid), (std::vector<double>{1, 0, 10, 287, 30, 0.5, 0.5}));
    // The hollow blue square: a 5-point polyline in blue, line type and width 1.
    const auto polylines = f.Named("polyline_feature");
    ASSERT_FALSE(polylines.empty());
    EXPECT_EQ(Numbers(*polylines[0])[1], 4);
    EXPECT_EQ(polylines[0]->args[5].Numbers(), (std::vector<double>{-4, -4, 4, 4, -4}));
    // The solid circle's fill names the composite curve written for it, the file's first.
    EXPECT_EQ(f.Named("composite_curve_org_feature").size(), 1u);
    EXPECT_EQ(f.Named("fill_area_style_colour_feature")[0]->args[2].Int(), 1);
}

// Each symbol's outline in the 10 mm frame around its origin, y up, as the features
// before its figure record hold it: a fill's boundary is its outline.
TEST_F(SxfWriterTest, SymbolsDrawTheirShapeInTheirFrame)
{
    const struct {
        int kind;
        BOOL filled;
        std::vector<std::string> shape;
    } cases[] = {
        {0, FALSE, {"C 0,0 r5"}},
        {0, TRUE, {"A 0,0 r5", "A 0,0 r5"}},
        {1, FALSE, {"P -5,0 0,5 5,0 0,-5 -5,0"}},
        {1, TRUE, {"P -5,0 0,5 5,0 0,-5 -5,0"}},
        {2, FALSE, {"P -4,-4 -4,4 4,4 4,-4 -4,-4"}},
        {2, TRUE, {"P -4,-4 -4,4 4,4 4,-4 -4,-4"}},
        {3, FALSE, {"P 0,5 -4.33,-2.5 4.33,-2.5 0,5"}},
        {3, TRUE, {"P 0,5 -4.33,-2.5 4.33,-2.5 0,5"}},
        {4, FALSE, {"P 0,-5 4.33,2.5 -4.33,2.5 0,-5"}},
        {4, TRUE, {"P 0,-5 4.33,2.5 -4.33,2.5 0,-5"}},
        {5, FALSE, {"L 4,-4 -4,4", "L -4,-4 4,4"}},
        {6, FALSE, {"L -4,0 4,0", "L 0,-4 0,4"}},
        {7, FALSE, {"C 0,0 r0.25"}},
        {7, TRUE, {"A 0,0 r0.25", "A 0,0 r0.25"}},
        {8, FALSE, {"L 0,0 -3,4", "L -3,4 3,4", "L 3,4 0,0", "L -5,0 5,0", "L -3,-2 3,-2", "L 0,-6 0,-2"}},
    };
    auto xy = [](double x, double y) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g,%g", x, y);
        return std::string(buffer);
    };
    auto radius = [](double r) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, " r%g", r);
        return std::string(buffer);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.filled ? " filled" : " hollow"));
        ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
        const POINT p{1000, 1000};
        ASSERT_TRUE(m_writer.Symbol(&p, 300, c.kind, RGB(0, 0, 0), c.filled ? BS_SOLID : BS_NULL, 0.0));
        const sfc::File f = SaveSfc();
        ASSERT_TRUE(f.Good());
        std::vector<std::string> shape;
        for (const sfc::Feature* feature : Body(f)) {
            const std::vector<double> n = Numbers(*feature);
            if (feature->name == "line_feature") {
                shape.push_back("L " + xy(n[4], n[5]) + " " + xy(n[6], n[7]));
            } else if (feature->name == "circle_feature") {
                shape.push_back("C " + xy(n[4], n[5]) + radius(n[6]));
            } else if (feature->name == "arc_feature") {
                shape.push_back("A " + xy(n[4], n[5]) + radius(n[6]));
            } else if (feature->name == "polyline_feature") {
                const std::vector<double> xs = feature->args[5].Numbers(), ys = feature->args[6].Numbers();
                ASSERT_EQ(xs.size(), ys.size());
                std::string text = "P";
                for (size_t i = 0; i < xs.size(); ++i)
                    text += " " + xy(xs[i], ys[i]);
                shape.push_back(text);
            } else if (feature->name == "sfig_org_feature") {
                break;
            }
        }
        EXPECT_EQ(shape, c.shape);
    }
}

TEST_F(SxfWriterTest, GroupsBecomeCompositeFiguresPlacedOnTheSheet)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    const POINT a{0, 0}, b{1000, 1000};
    ASSERT_TRUE(m_writer.BeginGroup());
    const CSxfGroup* first = m_writer.GetGroup(0);
    ASSERT_NE(first, nullptr);
    const int number = first->GetNumber();
    EXPECT_TRUE(m_writer.Line(&a, &b));
    // A nested item: pushed, its own group, popped back.
    ASSERT_TRUE(m_writer.PushGroup());
    ASSERT_TRUE(m_writer.BeginGroup());
    EXPECT_TRUE(m_writer.Circle(&b, 100));
    m_writer.EndGroup();
    m_writer.PopGroup();
    EXPECT_TRUE(m_writer.Line(&b, &a));
    m_writer.EndGroup();
    // An item that draws nothing leaves no group; the next one takes the next number all the same.
    ASSERT_TRUE(m_writer.BeginGroup());
    m_writer.EndGroup();
    ASSERT_TRUE(m_writer.BeginGroup());
    EXPECT_TRUE(m_writer.Line(&a, &b));
    m_writer.EndGroup();
    ASSERT_EQ(m_writer.GetGroupCount(), 3);
    EXPECT_EQ(m_writer.GetGroup(2)->GetNumber(), number + 3);

    const sfc::File f = SaveSfc();
    ASSERT_TRUE(f.Good());
    char n0[32], n1[32], n3[32];
    std::snprintf(n0, sizeof n0, "VRDL_GROUP_%03d", number);
    std::snprintf(n1, sizeof n1, "VRDL_GROUP_%03d", number + 1);
    std::snprintf(n3, sizeof n3, "VRDL_GROUP_%03d", number + 3);
    EXPECT_EQ(Names(Body(f)), (std::vector<std::string>{"line_feature", "line_feature", "sfig_org_feature",
                                                        "circle_feature", "sfig_org_feature", "line_feature",
                                                        "sfig_org_feature", "sfig_locate_feature",
                                                        "sfig_locate_feature", "sfig_locate_feature",
                                                        "drawing_sheet_feature"}));
    std::vector<std::string> placed;
    for (const sfc::Feature* s : f.Named("sfig_locate_feature"))
        placed.push_back(s->args[1].value);
    // Placed when each group ended: the nested one first.
    EXPECT_EQ(placed, (std::vector<std::string>{n1, n0, n3}));
    EXPECT_EQ(Numbers(*f.Named("sfig_locate_feature")[0]), (std::vector<double>{1, 0, 0, 0, 0, 1, 1}));
}

TEST_F(SxfWriterTest, GroupStackHoldsEightLevels)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    ASSERT_TRUE(m_writer.BeginGroup());
    const CSxfFeatureList* group = m_writer.GetCurrentList();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(m_writer.PushGroup()) << i;
    EXPECT_FALSE(m_writer.PushGroup());
    EXPECT_EQ(m_writer.GetCurrentList(), static_cast<const CSxfFeatureList*>(m_writer.GetSheet()));
    for (int i = 0; i < 8; ++i)
        m_writer.PopGroup();
    EXPECT_EQ(m_writer.GetCurrentList(), group);
    m_writer.PopGroup(); // nothing saved: no change
    EXPECT_EQ(m_writer.GetCurrentList(), group);
    // Without grouping the group calls succeed and change nothing.
    m_writer.EndGroup();
    m_writer.EnableGrouping(FALSE);
    EXPECT_TRUE(m_writer.BeginGroup());
    EXPECT_TRUE(m_writer.PushGroup());
    EXPECT_EQ(m_writer.GetCurrentList(), static_cast<const CSxfFeatureList*>(m_writer.GetSheet()));
}

TEST_F(SxfWriterTest, TheAp202FileOfAPageIsWholeAndKeepsTheTexts)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, TRUE));
    const POINT c{10000, 10000};
    const RECT box{1000, 1000, 9000, 5000};
    ASSERT_TRUE(m_writer.BeginGroup());
    EXPECT_TRUE(m_writer.FillCircleHatched(&c, 800, HS_DIAGCROSS, RGB(255, 0, 0)));
    EXPECT_TRUE(m_writer.FillSectorHatched(&c, 800, 0.0, 120.0, HS_BDIAGONAL, RGB(0, 0, 0)));
    EXPECT_TRUE(m_writer.TextInRect("深度 'A'\\B", 10, RGB(0, 0, 0), &box, 5));
    EXPECT_TRUE(m_writer.Symbol(&c, 400, 8, RGB(0, 0, 0), 0, 0.0));
    EXPECT_TRUE(m_writer.Symbol(&c, 400, 3, RGB(0, 0, 0), 1, 0.0));
    EXPECT_TRUE(m_writer.Symbol(&c, 400, 4, RGB(0, 0, 0), 0, 0.0));
    m_writer.EndGroup();
    ASSERT_TRUE(m_writer.Save(Path("page.p21").c_str()));
    const p21::File f = p21::ReadFile(Path("page.p21"));
    ASSERT_TRUE(f.Good()) << f.errors[0];
    EXPECT_EQ(f.Count("DRAUGHTING_PRE_DEFINED_COLOUR"), 16u);
    EXPECT_EQ(f.Count("COLOUR_RGB"), 10u);
    EXPECT_EQ(f.Count("DRAUGHTING_PRE_DEFINED_CURVE_FONT"), 15u);
    EXPECT_EQ(f.Count("CURVE_STYLE_FONT"), 4u);
    EXPECT_EQ(f.Count("LENGTH_MEASURE_WITH_UNIT"), 9u);
    EXPECT_GE(f.Count("EXTERNALLY_DEFINED_TEXT_FONT"), 2u);
    EXPECT_EQ(f.Count("FILL_AREA_STYLE_HATCHING"), 3u);
    EXPECT_EQ(f.Count("SYMBOL_REPRESENTATION"), 4u); // three symbols and the group
    // Every fill boundary is closed: circle, sector with its radii, triangle.
    const auto segments = f.OfType("COMPOSITE_CURVE_SEGMENT");
    EXPECT_EQ(segments.size(), 2u + 3u + 1u);
    for (const p21::Instance* segment : segments)
        EXPECT_EQ(segment->Find("COMPOSITE_CURVE_SEGMENT")->params[0].text, "CONTINUOUS") << segment->id;
    const auto texts = f.OfType("TEXT_LITERAL_WITH_EXTENT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Find("TEXT_LITERAL_WITH_EXTENT")->params[1].text, U8(u8"深度 'A'\\B"));
    EXPECT_EQ(texts[0]->Find("TEXT_LITERAL_WITH_EXTENT")->params[3].text, "top centre");
}

TEST_F(SxfWriterTest, SavingTwiceWritesTheSameFeatures)
{
    ASSERT_TRUE(m_writer.BeginPage(21000, 29700, TRUE));
    const POINT c{10000, 10000};
    EXPECT_TRUE(m_writer.FillCircleSolid(&c, 500, RGB(0, 0, 0)));
    EXPECT_TRUE(m_writer.Symbol(&c, 300, 1, RGB(0, 0, 0), 0, 0.0));
    const sfc::File once = SaveSfc();
    const sfc::File twice = SaveSfc();
    ASSERT_TRUE(once.Good() && twice.Good());
    ASSERT_EQ(once.features.size(), twice.features.size());
    for (size_t i = 0; i < once.features.size(); ++i) {
        EXPECT_EQ(once.features[i].name, twice.features[i].name);
        EXPECT_EQ(Numbers(once.features[i]), Numbers(twice.features[i]));
    }
}

// A call the library fails inside a group (a record it refuses, a write the disk refuses)
// fails the whole save: Save says so, the group's write reports it, and the file that was
// there before stays as it was, with nothing left beside it.
TEST_F(SxfWriterTest, AFailedCallInsideAGroupFailsTheSave)
{
    const POINT a{1000, 1000}, b{5000, 5000}, c{10000, 10000};
    // A page whose one group holds the failing call (when failing is set) between two lines.
    auto drawPage = [&](bool failing) {
        ASSERT_TRUE(m_writer.BeginPage(21000, 29700, TRUE));
        ASSERT_TRUE(m_writer.BeginGroup());
        EXPECT_TRUE(m_writer.Line(&a, &b));
        if (failing) {
            EXPECT_TRUE(m_writer.Arc(&c, 500, std::nan(""), 90.0));
        }
        EXPECT_TRUE(m_writer.Line(&b, &c));
        m_writer.EndGroup();
        EXPECT_TRUE(m_writer.Line(&a, &c));
    };
    auto entries = [&] {
        return int(std::distance(std::filesystem::directory_iterator(m_folder.Path()),
                                 std::filesystem::directory_iterator()));
    };
    const std::string previous = "previous drawing";

    for (const char* name : {"page.sfc", "page.p21"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        drawPage(true);
        WriteBytes(path, previous);
        EXPECT_FALSE(m_writer.Save(path.c_str()));
        ASSERT_EQ(m_writer.GetGroupCount(), 1);
        EXPECT_LT(m_writer.GetGroup(0)->GetWrittenResult(), 0);
        EXPECT_GT(CSxfApiBinding::GetFailureCount(), 0);
        EXPECT_EQ(ReadBytes(path), previous);
        EXPECT_EQ(entries(), 1);
        std::filesystem::remove(path);
    }

    // The disk refuses the write of the group's first line: room for what comes before it.
    drawPage(false);
    const std::string reference = Path("reference.sfc");
    ASSERT_TRUE(m_writer.Save(reference.c_str()));
    const std::string whole = ReadBytes(reference);
    const size_t firstLine = whole.find("line_feature");
    ASSERT_NE(firstLine, std::string::npos);
    std::filesystem::remove(reference);
    const std::string path = Path("page.sfc");
    drawPage(false);
    WriteBytes(path, previous);
    SetFileWriteFaults({int64_t(firstLine), false});
    const BOOL saved = m_writer.Save(path.c_str());
    SetFileWriteFaults({});
    EXPECT_FALSE(saved);
    EXPECT_LT(m_writer.GetGroup(0)->GetWrittenResult(), 0);
    EXPECT_GT(CSxfApiBinding::GetFailureCount(), 0);
    EXPECT_EQ(ReadBytes(path), previous);
    EXPECT_EQ(entries(), 1);
    // The same page saves once the disk takes it.
    EXPECT_TRUE(m_writer.Save(path.c_str()));
    EXPECT_TRUE(sfc::ReadFile(path).Good());
}

// A group whose placement cannot be added to the sheet is left out of the page: every
// save of that page fails and keeps the file that was there, until a new page is begun.
TEST_F(SxfWriterTest, AGroupLostWhileDrawingFailsEverySaveOfThePage)
{
    const POINT a{1000, 1000}, b{5000, 5000};
    auto drawPage = [&](bool losing) {
        ASSERT_TRUE(m_writer.BeginPage(21000, 29700, TRUE));
        ASSERT_TRUE(m_writer.BeginGroup());
        EXPECT_TRUE(m_writer.Line(&a, &b));
        if (losing)
            CSxfFeatureList::SetAppendFaults(0);
        m_writer.EndGroup();
        CSxfFeatureList::SetAppendFaults(-1);
    };
    const std::string previous = "previous drawing";
    for (const char* name : {"page.sfc", "page.p21"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        drawPage(true);
        EXPECT_EQ(m_writer.GetGroupCount(), 0);
        WriteBytes(path, previous);
        EXPECT_FALSE(m_writer.Save(path.c_str()));
        EXPECT_FALSE(m_writer.Save(path.c_str())) << "a second save of the same page";
        EXPECT_EQ(ReadBytes(path), previous);
        // A page drawn whole saves again.
        drawPage(false);
        EXPECT_TRUE(m_writer.Save(path.c_str()));
        EXPECT_EQ(m_writer.GetGroupCount(), 1);
        std::filesystem::remove(path);
    }
}

TEST(SxfWriterPage, BeginPageNeedsAMeasuringDevice)
{
    CSxfWriter writer;
    // No DC was ever given to any writer of this test: none to measure texts with.
    if (CSxfTextContext::GetMeasureDC() == nullptr) {
        EXPECT_FALSE(writer.BeginPage(21000, 29700, TRUE));
    }
    CRecordDC dc;
    writer.SetDC(&dc);
    EXPECT_TRUE(writer.BeginPage(0, -5, FALSE));
    EXPECT_EQ(writer.GetPageWidth(), 21000);
    EXPECT_EQ(writer.GetPageHeight(), 29700);
    EXPECT_FALSE(writer.GetSheet()->HasFrame());
}
