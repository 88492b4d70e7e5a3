/*
 * Writes one page through each of the library's two forms, the feature-comment form and the AP202
 * form, and reads the files back with two readers that share no code with the writer. WriteSample
 * makes the whole calling order once (tables, the composite curves of fills, user symbols, a
 * group, the sheet last) and keeps the ids the calls return, so later checks can match them
 * against references found in the file. The AP202 files go through the grammar reader, the
 * feature-comment files through both the grammar reader and the feature reader. The failure tests
 * make the library refuse opens, calls with no open file, bad arguments, misplaced calls and a
 * disk that takes no more bytes, and check each time that a failed file is never put in place and
 * an earlier file at the target keeps its bytes.
 */
#include "SxfTestSupport.h"

#include "support/P21Reader.h"
#include "support/SfcReader.h"

#include "platform/errors.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <functional>
#include <sys/resource.h>

using namespace sxftest;

namespace {

// A text that would break a careless writer: an apostrophe, a backslash, the end of a
// comment, double-byte characters with the trail byte 0x5C, half-width katakana.
const char kTrickyText[] = "It's C:\\tmp */ 表ソ日本語 ｱｲ";
// The same text as both readers should hand it back, in UTF-8, after the writer's escapes are
// decoded.
const std::string kTrickyUtf8 = U8(u8"It's C:\\tmp */ 表ソ日本語 ｱｲ");

// What a page export hands over, in the writer's order: tables; the boundaries of the
// fills (preparation pass); user symbols, a group, the sheet (write pass).
struct Sample {
    // Each negative result counts once; WriteStandardTables adds its own count of failed table
    // calls.
    int failures = 0;
    std::vector<int> tableCodes;
    // Ids the composite-curve assemblies returned; the fills below name them as boundaries, and
    // the tests compare them with the references found in the file.
    int circleCurve = 0, squareCurve = 0, hatchCurve = 0;
    // The sheet assembly's result; in the AP202 file it is the instance holding the drawing sheet
    // revision.
    int sheet = 0;
    // The group line's feature result, which both tests find again as the number of that line's
    // record.
    int groupLine = 0;
};

Sample WriteSample(const Api& api)
{
    Sample s;
    // Counts a negative result and passes every result through, so one call can both be checked
    // and give an id to keep.
    auto check = [&](int r) {
        if (r < 0)
            ++s.failures;
        return r;
    };
    s.failures += WriteStandardTables(api, &s.tableCodes);

    // Preparation pass: composite curves of the fills.
    SxfCompositeCurveRecord curve{1, 1, 1, 0};
    // The features that follow an assembly call become its members: here the two half circles,
    // which the AP202 test finds as the curve's two segments.
    s.circleCurve = check(api.assembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &curve));
    SxfArcRecord upper{1, 1, 1, 1, 0.0, 0.0, 5.0, 0, 0.0, 180.0};
    // The same circle as above, differing from the upper half only in one field; the AP202 test
    // reads this second half as running clockwise, against the circle's sense.
    SxfArcRecord lower{1, 1, 1, 1, 0.0, 0.0, 5.0, 1, 0.0, 180.0};
    check(api.feature(SXF_FEATURE_ARC, &upper));
    check(api.feature(SXF_FEATURE_ARC, &lower));
    // Each boundary curve takes the colour of the fill that names it later: 1 for the solid
    // circle, 4 for the square, 2 for the hatch.
    curve.colour = 4;
    s.squareCurve = check(api.assembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &curve));
    SxfPolylineRecord square = Polyline({-4, -4, 4, 4, -4}, {-4, 4, 4, -4, -4}, 4);
    check(api.feature(SXF_FEATURE_POLYLINE, &square));
    curve.colour = 2;
    s.hatchCurve = check(api.assembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &curve));
    SxfPolylineRecord box = Polyline({20, 20, 60, 60, 20}, {20, 50, 50, 20, 20}, 2);
    check(api.feature(SXF_FEATURE_POLYLINE, &box));

    // Write pass: user symbols.
    SxfCompositeFigureRecord figure = Figure("SYM_CIRCLE_S001", SXF_FIGURE_SYMBOL);
    check(api.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &figure));
    // A fill refers back to a curve made in the preparation pass, so its boundary must exist
    // before the fill is written.
    SxfFillColourRecord solid{1, 1, s.circleCurve, 0, {}};
    check(api.feature(SXF_FEATURE_FILL_COLOUR, &solid));
    figure = Figure("SYM_CIRCLE_H001", SXF_FIGURE_SYMBOL);
    check(api.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &figure));
    SxfCircleRecord circle{1, 1, 1, 1, 0.0, 0.0, 5.0};
    check(api.feature(SXF_FEATURE_CIRCLE, &circle));
    figure = Figure("SYM_RECTANGLE_S004", SXF_FIGURE_SYMBOL);
    check(api.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &figure));
    SxfFillColourRecord squareFill{1, 4, s.squareCurve, 0, {}};
    check(api.feature(SXF_FEATURE_FILL_COLOUR, &squareFill));

    // A group with a line, an arc, a text and two symbol placements.
    figure = Figure("VRDL_GROUP_001", SXF_FIGURE_GROUP);
    check(api.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &figure));
    // Layer 1 by default, then colour 2, line type 17 (the first user line type of the tables,
    // codes 17 to 20) and width code 3, which the AP202 test reads as dashed_vrdl at 0.25 mm.
    SxfLineRecord line = Line(10, 20, 110.5, 20, 2, 17, 3);
    s.groupLine = check(api.feature(SXF_FEATURE_LINE, &line));
    SxfArcRecord arc{1, 3, 1, 1, 50.0, 60.0, 12.5, 1, 0.0, 90.0};
    check(api.feature(SXF_FEATURE_ARC, &arc));
    SxfTextRecord text = Text(kTrickyText, 15.0, 280.0, 2, 17);
    check(api.feature(SXF_FEATURE_TEXT, &text));
    // A placement may name only a figure defined earlier in the file; an undefined name and the
    // figure still being defined are both refused.
    SxfLocateRecord symbol = Locate("SYM_CIRCLE_S001", 30.0, 40.0, 0.3);
    check(api.feature(SXF_FEATURE_SFIG_LOCATE, &symbol));
    // Turned 45 degrees with unequal scales, 0.3 across and 0.4 up; the AP202 test finds these as
    // the target's scales and a direction whose x is cos 45.
    symbol = Locate("SYM_CIRCLE_H001", 35.0, 40.0, 0.3, 45.0);
    symbol.yScale = 0.4;
    check(api.feature(SXF_FEATURE_SFIG_LOCATE, &symbol));

    // The sheet: frame, the group's placement, a cross-hatched rectangle.
    SxfSheetRecord sheet = Sheet(210, 297, 4);
    // Paper code 4 at 210 by 297 is read back as A4 portrait; any assembly after the sheet is
    // refused, so the sheet's features close the page.
    s.sheet = check(api.assembly(SXF_ASSEMBLY_SHEET, &sheet));
    SxfPolylineRecord frame = Polyline({0, 0, 210, 210, 0}, {0, 297, 297, 0, 0});
    check(api.feature(SXF_FEATURE_POLYLINE, &frame));
    SxfLocateRecord group = Locate("VRDL_GROUP_001", 0.0, 0.0, 1.0);
    check(api.feature(SXF_FEATURE_SFIG_LOCATE, &group));
    // Zero-initialised, so every line-set slot past the two used and the inner boundary count stay
    // 0; the feature-comment form writes the empty inner list as "()".
    SxfFillHatchingRecord hatch{};
    hatch.layer = 1;
    hatch.lineSetCount = 2;
    for (int i = 0; i < 2; ++i) {
        hatch.colour[i] = 2;
        hatch.lineType[i] = 1;
        hatch.lineWidth[i] = 1;
        hatch.startX[i] = 40.0;
        hatch.startY[i] = 35.0;
        hatch.spacing[i] = 0.67;
    }
    hatch.angle[0] = 0.0;
    hatch.angle[1] = 90.0;
    // The third composite curve of the file, which the feature-comment form writes as 3.
    hatch.boundaryId = s.hatchCurve;
    check(api.feature(SXF_FEATURE_FILL_HATCHING, &hatch));
    return s;
}

class SxfBothForms : public ::testing::TestWithParam<Api> {
protected:
    // A file named page plus the form's own extension, in the folder of this one test.
    std::string Target() const { return m_dir.File(std::string("page") + GetParam().extension); }
    TempDir m_dir;
};

// Each instance is named after its form's label, so a failure names the form it came from.
INSTANTIATE_TEST_SUITE_P(Forms, SxfBothForms, ::testing::Values(kFeatureComment, kAp202),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace

TEST_P(SxfBothForms, WritesTheWholeCallingOrderAndPutsTheFileInPlace)
{
    const Api& api = GetParam();
    ASSERT_EQ(api.Open(Target()), 0);
    const Sample s = WriteSample(api);
    EXPECT_EQ(s.failures, 0);
    EXPECT_GT(s.sheet, 0); // the writer adds the frame only after a positive sheet result
    EXPECT_GT(s.circleCurve, 0);
    // Two curves of one file must never get the same id, or a fill could name the wrong boundary.
    EXPECT_NE(s.circleCurve, s.squareCurve);
    EXPECT_EQ(api.close(), 0);
    // The page is the folder's only entry after close: no scratch file is left beside it.
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{std::string("page") + api.extension});
    const std::string bytes = ReadBytes(Target());
    // Both forms are exchange structures with CRLF line ends, from the first byte to the last.
    EXPECT_EQ(bytes.rfind("ISO-10303-21;\r\n", 0), 0u);
    EXPECT_TRUE(bytes.ends_with("END-ISO-10303-21;\r\n"));
}

TEST_P(SxfBothForms, TableCallsGiveTheCodesFeaturesUse)
{
    const Api& api = GetParam();
    ASSERT_EQ(api.Open(Target()), 0);
    std::vector<int> codes;
    EXPECT_EQ(WriteStandardTables(api, &codes), 0);
    // Expected codes in table order: layer 1, predefined colours 1 to 16, user colours 17 to 26,
    // predefined line types 1 to 15, user line types 17 to 20, widths 1 to 9 and text fonts 1 and
    // 2; 57 in all, as many as the table features the feature-comment test finds at the start of
    // its file.
    std::vector<int> expected{1};
    for (int i = 1; i <= 16; ++i)
        expected.push_back(i);
    for (int i = 17; i <= 26; ++i)
        expected.push_back(i);
    for (int i = 1; i <= 15; ++i)
        expected.push_back(i);
    for (int i = 17; i <= 20; ++i)
        expected.push_back(i);
    for (int i = 1; i <= 9; ++i)
        expected.push_back(i);
    expected.push_back(1);
    expected.push_back(2);
    EXPECT_EQ(codes, expected);
    // A landscape sheet after the tables alone is enough for close to keep the file.
    SxfSheetRecord sheet = Sheet(297, 210, 4);
    EXPECT_GT(api.assembly(SXF_ASSEMBLY_SHEET, &sheet), 0);
    EXPECT_EQ(api.close(), 0);
}

// --- STEP AP202 form, read by the grammar reader -------------------------------------

class SxfAp202File : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test writes the whole sample anew into its own folder and reads it with the grammar
        // reader, so no test depends on another's file.
        ASSERT_EQ(kAp202.Open(m_dir.File("page.p21")), 0);
        m_sample = WriteSample(kAp202);
        ASSERT_EQ(m_sample.failures, 0);
        ASSERT_EQ(kAp202.close(), 0);
        m_file = p21::ReadFile(m_dir.File("page.p21"));
    }

    std::string Name(const p21::Instance* inst, const char* type) const
    {
        // The first parameter of the named record, the text by which the tests identify a
        // representation.
        return inst->Find(type)->params[0].text;
    }

    TempDir m_dir;
    Sample m_sample;
    p21::File m_file;
};

TEST_F(SxfAp202File, IsAWholeExchangeStructureWhoseReferencesAllResolve)
{
    ASSERT_TRUE(m_file.Good()) << m_file.errors[0];
    EXPECT_GT(m_file.instances.size(), 100u);
    const p21::Record* description = m_file.HeaderRecord("FILE_DESCRIPTION");
    ASSERT_NE(description, nullptr);
    // The description names the form written, and FILE_NAME carries the file's name without its
    // folder.
    EXPECT_EQ(description->params[0].items[0].text, "SCADEC level2 AP202_mode");
    const p21::Record* name = m_file.HeaderRecord("FILE_NAME");
    EXPECT_EQ(name->params[0].text, "page.p21");
    EXPECT_EQ(name->params[2].items[0].text, "author");
    EXPECT_EQ(name->params[3].items[0].text, "organisation");
    EXPECT_EQ(name->params[5].text, "Varndel");
    EXPECT_EQ(m_file.HeaderRecord("FILE_SCHEMA")->params[0].items[0].text, "ASSOCIATIVE_DRAUGHTING");
}

TEST_F(SxfAp202File, HoldsEveryTableEntry)
{
    ASSERT_TRUE(m_file.Good());
    EXPECT_EQ(m_file.Count("PRESENTATION_LAYER_ASSIGNMENT"), 1u);
    EXPECT_EQ(m_file.Count("DRAUGHTING_PRE_DEFINED_COLOUR"), 16u);
    EXPECT_EQ(m_file.Count("COLOUR_RGB"), 10u);
    EXPECT_EQ(m_file.Count("DRAUGHTING_PRE_DEFINED_CURVE_FONT"), 15u);
    EXPECT_EQ(m_file.Count("CURVE_STYLE_FONT"), 4u);
    EXPECT_EQ(m_file.Count("LENGTH_MEASURE_WITH_UNIT"), 9u);
    EXPECT_EQ(m_file.Count("EXTERNALLY_DEFINED_TEXT_FONT"), 2u);
    // Index 15 is the sixteenth and last predefined colour of the table.
    EXPECT_EQ(Name(m_file.OfType("DRAUGHTING_PRE_DEFINED_COLOUR")[15], "DRAUGHTING_PRE_DEFINED_COLOUR"), "darkgray");
    // The seventh user colour; components are written as fractions of 255, so 192 becomes 192/255.
    const p21::Record* rgb = m_file.OfType("COLOUR_RGB")[6]->Find("COLOUR_RGB");
    EXPECT_NEAR(rgb->params[1].real, 192 / 255.0, 1e-12);
    EXPECT_NEAR(rgb->params[2].real, 220 / 255.0, 1e-12);
    // chain_vrdl: 3 drawn, 2 blank, 1 drawn, 2 blank.
    const p21::Record* chain = m_file.OfType("CURVE_STYLE_FONT")[2]->Find("CURVE_STYLE_FONT");
    EXPECT_EQ(chain->params[0].text, "chain_vrdl");
    ASSERT_EQ(chain->params[1].items.size(), 2u);
    // The second pattern of chain_vrdl holds its second drawn and blank lengths, 1 and 2.
    const p21::Record* second = m_file.Get(chain->params[1].items[1].reference)->Find("CURVE_STYLE_FONT_PATTERN");
    EXPECT_DOUBLE_EQ(second->params[0].real, 1.0);
    EXPECT_DOUBLE_EQ(second->params[1].real, 2.0);
    const p21::Record* font = m_file.OfType("EXTERNALLY_DEFINED_TEXT_FONT")[0]->Find("EXTERNALLY_DEFINED_TEXT_FONT");
    EXPECT_EQ(font->params[0].text, "IDENTIFIER");
    EXPECT_EQ(font->params[0].items[0].text, U8(u8"ＭＳ 明朝"));
}

TEST_F(SxfAp202File, DefinesTheUserSymbolsAndPlacesThem)
{
    ASSERT_TRUE(m_file.Good());
    std::vector<std::string> names;
    for (const p21::Instance* inst : m_file.OfType("SYMBOL_REPRESENTATION"))
        names.push_back(Name(inst, "SYMBOL_REPRESENTATION"));
    // Symbol representations come in definition order, and the group is one of them.
    EXPECT_EQ(names, (std::vector<std::string>{"SYM_CIRCLE_S001", "SYM_CIRCLE_H001", "SYM_RECTANGLE_S004",
                                               "VRDL_GROUP_001"}));
    // Each placement names a map of a defined symbol, scaled and turned as asked.
    const auto symbols = m_file.OfType("ANNOTATION_SYMBOL");
    // Three placements: the two inside the group and the group's own placement on the sheet; the
    // second is SYM_CIRCLE_H001.
    ASSERT_EQ(symbols.size(), 3u);
    const p21::Record* placed = symbols[1]->Find("ANNOTATION_SYMBOL");
    // The chain from a placement to the symbol's name: placement, representation map,
    // representation.
    const p21::Record* map = m_file.Get(placed->params[1].reference)->Find("SYMBOL_REPRESENTATION_MAP");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Name(m_file.Get(map->params[1].reference), "SYMBOL_REPRESENTATION"), "SYM_CIRCLE_H001");
    const p21::Record* target = m_file.Get(placed->params[2].reference)->Find("SYMBOL_TARGET");
    EXPECT_DOUBLE_EQ(target->params[2].real, 0.3);
    EXPECT_DOUBLE_EQ(target->params[3].real, 0.4);
    const p21::Record* axis = m_file.Get(target->params[1].reference)->Find("AXIS2_PLACEMENT_2D");
    const p21::Record* dir = m_file.Get(axis->params[2].reference)->Find("DIRECTION");
    // A turn of 45 degrees gives the direction (cos 45, sin 45), whose x is sqrt(0.5).
    EXPECT_NEAR(dir->params[1].items[0].real, std::sqrt(0.5), 1e-12);
}

TEST_F(SxfAp202File, FillsNameTheCompositeCurveTheLibraryReturned)
{
    ASSERT_TRUE(m_file.Good());
    // The id the curve assembly returned is the instance number the file gives the composite
    // curve.
    const p21::Instance* curve = m_file.Get(m_sample.circleCurve);
    ASSERT_NE(curve, nullptr);
    const p21::Record* composite = curve->Find("COMPOSITE_CURVE");
    ASSERT_NE(composite, nullptr);
    ASSERT_EQ(composite->params[1].items.size(), 2u);
    // The second half circle runs clockwise: against the circle's sense.
    const p21::Record* segment = m_file.Get(composite->params[1].items[1].reference)->Find("COMPOSITE_CURVE_SEGMENT");
    // It starts where the first ends only when run backwards: the segment turns it.
    EXPECT_EQ(segment->params[0].text, "CONTINUOUS");
    // F: the segment runs its half circle backwards, so it starts where the first half ended.
    EXPECT_EQ(segment->params[1].text, "F");
    const p21::Record* trimmed = m_file.Get(segment->params[2].reference)->Find("TRIMMED_CURVE");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->params[4].text, "F");
    // The second half circle is trimmed at 180 degrees, its end as written.
    EXPECT_DOUBLE_EQ(trimmed->params[3].items[0].items[0].real, 180.0);

    const auto areas = m_file.OfType("ANNOTATION_FILL_AREA");
    ASSERT_EQ(areas.size(), 3u);
    // Fill areas come in write order: circle, square, hatch; the first and third name the curve
    // ids the sample kept.
    EXPECT_EQ(areas[0]->Find("ANNOTATION_FILL_AREA")->params[1].items[0].reference, m_sample.circleCurve);
    EXPECT_EQ(areas[2]->Find("ANNOTATION_FILL_AREA")->params[1].items[0].reference, m_sample.hatchCurve);
    // The cross hatch: two line sets 0.67 mm apart at 0 and 90 degrees.
    const auto hatchings = m_file.OfType("FILL_AREA_STYLE_HATCHING");
    ASSERT_EQ(hatchings.size(), 2u);
    // Each hatch line set becomes a hatching of its own; the second lies at 90 degrees.
    EXPECT_DOUBLE_EQ(hatchings[1]->Find("FILL_AREA_STYLE_HATCHING")->params[5].real, 90.0);
    const p21::Record* repeat =
        m_file.Get(hatchings[0]->Find("FILL_AREA_STYLE_HATCHING")->params[2].reference)->Find("ONE_DIRECTION_REPEAT_FACTOR");
    const p21::Record* vector = m_file.Get(repeat->params[1].reference)->Find("VECTOR");
    // The 0.67 mm spacing is the magnitude of the repeat factor's vector.
    EXPECT_DOUBLE_EQ(vector->params[2].real, 0.67);
}

namespace {

// Ends the file with an empty drawing sheet and closes it.
void FinishWithSheet(const Api& api)
{
    // A file is kept only when it has a drawing sheet, so every short test needs one before close.
    SxfSheetRecord sheet = Sheet(210, 297, 4);
    ASSERT_GT(api.assembly(SXF_ASSEMBLY_SHEET, &sheet), 0);
    ASSERT_EQ(api.close(), 0);
}

} // namespace

// Each segment of a composite curve runs in the sense that starts it where the one before
// ended, a member of no length keeps its own; it is continuous only where the next one
// starts where it ends.
TEST(SxfAp202Curve, SegmentsTellTheirSenseAndWhereTheyJoin)
{
    TempDir dir;
    const std::string path = dir.File("curve.p21");
    ASSERT_EQ(kAp202.Open(path), 0);
    ASSERT_EQ(WriteStandardTables(kAp202, nullptr), 0);
    SxfCompositeCurveRecord curve{1, 1, 1, 0};
    const int id = kAp202.assembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &curve);
    ASSERT_GT(id, 0);
    // A to B, B to B, C to B (backwards), a gap, D to A.
    const SxfLineRecord lines[] = {Line(0, 0, 10, 0), Line(10, 0, 10, 0), Line(10, 10, 10, 0), Line(0, 20, 0, 0)};
    for (const SxfLineRecord& line : lines)
        ASSERT_GE(kAp202.feature(SXF_FEATURE_LINE, &line), 0);
    FinishWithSheet(kAp202);
    const p21::File file = p21::ReadFile(path);
    ASSERT_TRUE(file.Good());
    const p21::Record* composite = file.Get(id)->Find("COMPOSITE_CURVE");
    ASSERT_NE(composite, nullptr);
    std::vector<std::string> segments;
    for (const p21::Value& item : composite->params[1].items) {
        const p21::Record* segment = file.Get(item.reference)->Find("COMPOSITE_CURVE_SEGMENT");
        ASSERT_NE(segment, nullptr);
        segments.push_back(segment->params[0].text + " " + segment->params[1].text);
    }
    EXPECT_EQ(segments, (std::vector<std::string>{"CONTINUOUS T", "CONTINUOUS T", "DISCONTINUOUS F", "CONTINUOUS T"}));
}

// A user line type of an odd count of pitches ends with a blank of 0, whatever the
// record holds after its count.
TEST(SxfAp202Curve, OddPitchCountEndsWithANoughtBlank)
{
    TempDir dir;
    const std::string path = dir.File("type.p21");
    ASSERT_EQ(kAp202.Open(path), 0);
    SxfUserLineTypeRecord type{};
    SetName(type.name, "odd");
    // Three pitches make pairs (2,1) and (4, blank); the blank of the odd pitch is written as 0,
    // while pitch[3], 9, lies past the count and must not appear.
    type.segmentCount = 3;
    type.pitch[0] = 2.0;
    type.pitch[1] = 1.0;
    type.pitch[2] = 4.0;
    type.pitch[3] = 9.0;
    ASSERT_GT(kAp202.table(SXF_TABLE_USER_LINE_TYPE, &type), 0);
    FinishWithSheet(kAp202);
    const p21::File file = p21::ReadFile(path);
    ASSERT_TRUE(file.Good());
    const auto fonts = file.OfType("CURVE_STYLE_FONT");
    ASSERT_EQ(fonts.size(), 1u);
    std::vector<double> pitches;
    for (const p21::Value& item : fonts[0]->Find("CURVE_STYLE_FONT")->params[1].items) {
        const p21::Record* pattern = file.Get(item.reference)->Find("CURVE_STYLE_FONT_PATTERN");
        ASSERT_NE(pattern, nullptr);
        pitches.push_back(pattern->params[0].Number());
        pitches.push_back(pattern->params[1].Number());
    }
    // Each pattern gives one drawn and one blank length, in that order.
    EXPECT_EQ(pitches, (std::vector<double>{2, 1, 4, 0}));
}

// A fill with a hole names its outer boundary and then the inner one.
TEST(SxfFillHoles, InnerBoundariesFollowTheOuterOne)
{
    // Both forms in one test, each with a folder of its own.
    for (const Api& api : {kAp202, kFeatureComment}) {
        SCOPED_TRACE(api.label);
        TempDir dir;
        const std::string path = dir.File(std::string("holes") + api.extension);
        ASSERT_EQ(api.Open(path), 0);
        ASSERT_EQ(WriteStandardTables(api, nullptr), 0);
        SxfCompositeCurveRecord curve{1, 1, 1, 0};
        const int outer = api.assembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &curve);
        SxfPolylineRecord square = Polyline({0, 0, 40, 40, 0}, {0, 40, 40, 0, 0});
        ASSERT_GE(api.feature(SXF_FEATURE_POLYLINE, &square), 0);
        // The same record once more makes a second curve with an id of its own, larger than the
        // first.
        const int inner = api.assembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &curve);
        SxfPolylineRecord hole = Polyline({10, 10, 20, 20, 10}, {10, 20, 20, 10, 10});
        ASSERT_GE(api.feature(SXF_FEATURE_POLYLINE, &hole), 0);
        ASSERT_GT(outer, 0);
        ASSERT_GT(inner, outer);
        SxfSheetRecord sheet = Sheet(210, 297, 4);
        ASSERT_GT(api.assembly(SXF_ASSEMBLY_SHEET, &sheet), 0);
        // Colour 2, the outer curve, an inner boundary count of 1 and the array holding the inner
        // curve's id.
        SxfFillColourRecord fill{1, 2, outer, 1, {inner}};
        ASSERT_GE(api.feature(SXF_FEATURE_FILL_COLOUR, &fill), 0);
        ASSERT_EQ(api.close(), 0);
        // Each form is checked with its own reader: AP202 with the grammar reader, the
        // feature-comment form with the feature reader.
        if (api.mode == kAp202.mode) {
            const p21::File file = p21::ReadFile(path);
            ASSERT_TRUE(file.Good());
            const auto areas = file.OfType("ANNOTATION_FILL_AREA");
            ASSERT_EQ(areas.size(), 1u);
            std::vector<int> boundaries;
            for (const p21::Value& item : areas[0]->Find("ANNOTATION_FILL_AREA")->params[1].items)
                boundaries.push_back(item.reference);
            EXPECT_EQ(boundaries, (std::vector<int>{outer, inner}));
        } else {
            const sfc::File file = sfc::ReadFile(path);
            ASSERT_TRUE(file.Good());
            const auto fills = file.Named("fill_area_style_colour_feature");
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0]->args[2].Int(), outer);
            EXPECT_EQ(fills[0]->args[3].Int(), 1);
            // The feature-comment form writes the inner ids as one list argument after their
            // count.
            EXPECT_EQ(fills[0]->args[4].Numbers(), (std::vector<double>{double(inner)}));
        }
    }
}

// Every number of a text record keeps its own place in the feature comment.
TEST(SxfFeatureCommentText, EachFieldInItsPlace)
{
    TempDir dir;
    const std::string path = dir.File("text.sfc");
    ASSERT_EQ(kFeatureComment.Open(path), 0);
    ASSERT_EQ(WriteStandardTables(kFeatureComment, nullptr), 0);
    SxfSheetRecord sheet = Sheet(210, 297, 4);
    ASSERT_GT(kFeatureComment.assembly(SXF_ASSEMBLY_SHEET, &sheet), 0);
    SxfTextRecord text = Text("abc", 15.0, 280.0, 2, 3);
    text.height = 3.5;
    text.width = 20.0;
    text.spacing = 0.5;
    text.angle = 30.0;
    text.slant = 15.0;
    text.basePoint = 9;
    text.direction = 2;
    ASSERT_GE(kFeatureComment.feature(SXF_FEATURE_TEXT, &text), 0);
    ASSERT_EQ(kFeatureComment.close(), 0);
    const sfc::File file = sfc::ReadFile(path);
    ASSERT_TRUE(file.Good());
    const auto texts = file.Named("text_string_feature");
    ASSERT_EQ(texts.size(), 1u);
    const sfc::Feature& f = *texts[0];
    // Thirteen arguments: args[3] is the text itself, and the other twelve must read back as the
    // numbers set above, in record order.
    ASSERT_EQ(f.args.size(), 13u);
    std::vector<double> numbers;
    for (size_t i = 0; i < f.args.size(); ++i)
        if (i != 3)
            numbers.push_back(f.args[i].Number());
    EXPECT_EQ(numbers, (std::vector<double>{1, 3, 2, 15, 280, 3.5, 20, 0.5, 30, 15, 9, 2}));
}

TEST_F(SxfAp202File, KeepsTextsWhateverTheyHold)
{
    ASSERT_TRUE(m_file.Good());
    const auto texts = m_file.OfType("TEXT_LITERAL_WITH_EXTENT");
    ASSERT_EQ(texts.size(), 1u);
    const p21::Record* text = texts[0]->Find("TEXT_LITERAL_WITH_EXTENT");
    // The tricky text comes back whole through the apostrophe, the backslash, the comment end and
    // the non-ASCII characters.
    EXPECT_EQ(text->params[1].text, kTrickyUtf8);
    EXPECT_EQ(text->params[3].text, "top left");
    EXPECT_EQ(text->params[4].text, "RIGHT");
    // The second font of the table.
    EXPECT_EQ(text->params[5].reference, m_file.OfType("EXTERNALLY_DEFINED_TEXT_FONT")[1]->id);
}

TEST_F(SxfAp202File, TheSheetListsItsItemsAndTheLayerAllOfThem)
{
    ASSERT_TRUE(m_file.Good());
    const p21::Instance* sheet = m_file.Get(m_sample.sheet);
    ASSERT_NE(sheet, nullptr);
    const p21::Record* revision = sheet->Find("DRAWING_SHEET_REVISION");
    ASSERT_NE(revision, nullptr);
    EXPECT_EQ(revision->params[0].text, "VRDL_Paper");
    std::vector<std::string> types;
    for (const p21::Value& item : revision->params[1].items)
        types.push_back(m_file.Get(item.reference)->records[0].name);
    // The sheet's items in order: the planar box of its size, the paper name and the orientation,
    // then the frame's curve, the group's placement and the hatch's fill area.
    EXPECT_EQ(types, (std::vector<std::string>{"PLANAR_BOX", "DESCRIPTIVE_REPRESENTATION_ITEM",
                                               "DESCRIPTIVE_REPRESENTATION_ITEM", "ANNOTATION_CURVE_OCCURRENCE",
                                               "ANNOTATION_SYMBOL_OCCURRENCE", "ANNOTATION_FILL_AREA_OCCURRENCE"}));
    const p21::Record* box = m_file.Get(revision->params[1].items[0].reference)->Find("PLANAR_BOX");
    EXPECT_DOUBLE_EQ(box->params[1].real, 210.0);
    EXPECT_DOUBLE_EQ(box->params[2].real, 297.0);
    EXPECT_EQ(m_file.Get(revision->params[1].items[1].reference)->records[0].params[1].text, "A4");
    EXPECT_EQ(m_file.Get(revision->params[1].items[2].reference)->records[0].params[1].text, "portrait");

    // Every annotation occurrence, in the sheet or in a symbol, is on the layer.
    const p21::Record* layer = m_file.OfType("PRESENTATION_LAYER_ASSIGNMENT")[0]->Find("PRESENTATION_LAYER_ASSIGNMENT");
    EXPECT_EQ(layer->params[0].text, "Varndel");
    size_t occurrences = 0;
    for (const char* type : {"ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_TEXT_OCCURRENCE",
                             "ANNOTATION_SYMBOL_OCCURRENCE", "ANNOTATION_FILL_AREA_OCCURRENCE"})
        occurrences += m_file.Count(type);
    // The layer assignment lists every annotation occurrence once, those inside symbols as well as
    // those on the sheet.
    EXPECT_EQ(layer->params[2].items.size(), occurrences);
    EXPECT_EQ(occurrences, 11u);
    // The group's line has the dashed user line type and width code 3, 0.25 mm.
    const p21::Record* occurrence = m_file.Get(m_sample.groupLine)->Find("ANNOTATION_CURVE_OCCURRENCE");
    const p21::Record* assignment =
        m_file.Get(occurrence->params[1].items[0].reference)->Find("PRESENTATION_STYLE_ASSIGNMENT");
    const p21::Record* style = m_file.Get(assignment->params[0].items[0].reference)->Find("CURVE_STYLE");
    EXPECT_EQ(m_file.Get(style->params[1].reference)->records[0].params[0].text, "dashed_vrdl");
    // Width code 3 is the third width of the table; in the feature-comment file the widths start
    // at feature 46, so the same 0.25 sits at f[48].
    EXPECT_DOUBLE_EQ(m_file.Get(style->params[2].reference)->records[0].params[0].items[0].real, 0.25);
    EXPECT_EQ(m_file.Get(style->params[3].reference)->records[0].name, "DRAUGHTING_PRE_DEFINED_COLOUR");
}

// --- Feature-comment form, read back by the feature reader -----------------------------

class SxfFeatureCommentFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(kFeatureComment.Open(m_dir.File("page.sfc")), 0);
        m_sample = WriteSample(kFeatureComment);
        ASSERT_EQ(m_sample.failures, 0);
        ASSERT_EQ(kFeatureComment.close(), 0);
        // The raw bytes are kept for the grammar reader and parsed once more as feature comments.
        m_bytes = ReadBytes(m_dir.File("page.sfc"));
        m_file = sfc::Read(m_bytes);
    }

    std::vector<std::string> Names(size_t from, size_t to) const
    {
        std::vector<std::string> out;
        // Stops at the end of the features, so a short file gives fewer names and the comparison
        // fails, instead of an index running past the end.
        for (size_t i = from; i < to && i < m_file.features.size(); ++i)
            out.push_back(m_file.features[i].name);
        return out;
    }

    TempDir m_dir;
    Sample m_sample;
    std::string m_bytes;
    sfc::File m_file;
};

TEST_F(SxfFeatureCommentFile, IsAnExchangeStructureWithTheFeaturesInComments)
{
    const p21::File structure = p21::Read(m_bytes);
    ASSERT_TRUE(structure.Good()) << structure.errors[0];
    // No instances: in this form every feature lives in a comment, so the grammar reader sees only
    // header and an empty data section.
    EXPECT_TRUE(structure.instances.empty());
    EXPECT_EQ(structure.HeaderRecord("FILE_DESCRIPTION")->params[0].items[0].text, "SCADEC level2 feature_mode");
    ASSERT_TRUE(m_file.Good()) << m_file.errors[0];
}

TEST_F(SxfFeatureCommentFile, TablesComeFirstInTheOrderTheyWereWritten)
{
    ASSERT_TRUE(m_file.Good());
    std::vector<std::string> expected{"layer_feature"};
    expected.insert(expected.end(), 16, "pre_defined_colour_feature");
    expected.insert(expected.end(), 10, "user_defined_colour_feature");
    expected.insert(expected.end(), 15, "pre_defined_font_feature");
    expected.insert(expected.end(), 4, "user_defined_font_feature");
    expected.insert(expected.end(), 9, "width_feature");
    expected.insert(expected.end(), 2, "text_font_feature");
    // 57 = 1 + 16 + 10 + 15 + 4 + 9 + 2, the table calls of WriteStandardTables in order.
    EXPECT_EQ(Names(0, 57), expected);
    const auto& f = m_file.features;
    // Feature indices: layer 0, predefined colours 1 to 16, user colours 17 to 26, predefined line
    // types 27 to 41, user line types 42 to 45, widths 46 to 54, text fonts 55 and 56; so f[23] is
    // the seventh user colour and f[45] the last user line type.
    EXPECT_EQ(f[0].args[0].value, "Varndel");
    EXPECT_TRUE(f[0].args[0].text);
    EXPECT_EQ(f[1].args[0].value, "black");
    EXPECT_EQ(f[23].args[0].Int(), 192);
    EXPECT_EQ(f[45].args[0].value, "chain double dash_vrdl");
    EXPECT_EQ(f[45].args[1].Int(), 6);
    // Its six pitches, three drawn and one blank then two more pairs of one, written as one list.
    EXPECT_EQ(f[45].args[2].Numbers(), (std::vector<double>{3, 1, 1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(f[48].args[0].Number(), 0.25);
    EXPECT_EQ(f[56].args[0].value, U8(u8"ＭＳ ゴシック"));
}

TEST_F(SxfFeatureCommentFile, AssemblyRecordsFollowTheirFeaturesAndTheSheetIsLast)
{
    ASSERT_TRUE(m_file.Good());
    // For example, the circle curve's record follows its two arcs, and the drawing sheet's record
    // ends the file after the frame, the group placement and the hatch.
    EXPECT_EQ(Names(57, m_file.features.size()),
              (std::vector<std::string>{"arc_feature", "arc_feature", "composite_curve_org_feature",
                                        "polyline_feature", "composite_curve_org_feature", "polyline_feature",
                                        "composite_curve_org_feature", "fill_area_style_colour_feature",
                                        "sfig_org_feature", "circle_feature", "sfig_org_feature",
                                        "fill_area_style_colour_feature", "sfig_org_feature", "line_feature",
                                        "arc_feature", "text_string_feature", "sfig_locate_feature",
                                        "sfig_locate_feature", "sfig_org_feature", "polyline_feature",
                                        "sfig_locate_feature", "fill_area_style_hatching_feature",
                                        "drawing_sheet_feature"}));
    // Numbers rise in file order, an assembly's record after its members included.
    for (size_t i = 1; i < m_file.features.size(); ++i)
        EXPECT_LT(m_file.features[i - 1].number, m_file.features[i].number) << i;
    // A composite curve's id is its place among the file's composite curves, as readers
    // of this form count them.
    EXPECT_EQ(m_sample.circleCurve, 1);
    EXPECT_EQ(m_sample.squareCurve, 2);
    EXPECT_EQ(m_sample.hatchCurve, 3);
    // The sheet's arguments: its name, paper code 4, then 0, width 210 and height 297.
    const auto sheet = m_file.features.back().args;
    EXPECT_EQ(sheet[0].value, "VRDL_Paper");
    EXPECT_EQ(sheet[1].Int(), 4);
    EXPECT_EQ(sheet[2].Int(), 0);
    EXPECT_EQ(sheet[3].Int(), 210);
    EXPECT_EQ(sheet[4].Int(), 297);
}

TEST_F(SxfFeatureCommentFile, FeaturesReadBackAsTheyWereHandedOver)
{
    ASSERT_TRUE(m_file.Good());
    const sfc::Feature& line = *m_file.Named("line_feature")[0];
    // The line's record number is exactly what the feature call returned.
    EXPECT_EQ(line.number, m_sample.groupLine);
    std::vector<double> values;
    for (const sfc::Argument& a : line.args)
        values.push_back(a.Number());
    // Layer 1 and the codes 2, 17 and 3 lead, then the two end points in the order handed over.
    EXPECT_EQ(values, (std::vector<double>{1, 2, 17, 3, 10, 20, 110.5, 20}));

    const sfc::Feature& text = *m_file.Named("text_string_feature")[0];
    ASSERT_EQ(text.args.size(), 13u);
    EXPECT_EQ(text.args[2].Int(), 2);
    EXPECT_TRUE(text.args[3].text);
    EXPECT_EQ(text.args[3].value, kTrickyUtf8);
    EXPECT_DOUBLE_EQ(text.args[5].Number(), 280.0);
    EXPECT_EQ(text.args[11].Int(), 7);

    // The third polyline in file order: the square, the hatch box, then the frame.
    const sfc::Feature& frame = *m_file.Named("polyline_feature")[2];
    EXPECT_EQ(frame.args[4].Int(), 5);
    EXPECT_EQ(frame.args[5].Numbers(), (std::vector<double>{0, 0, 210, 210, 0}));
    // The five points of the frame, x values then y values, each as one list.
    EXPECT_EQ(frame.args[6].Numbers(), (std::vector<double>{0, 297, 297, 0, 0}));

    const sfc::Feature& fill = *m_file.Named("fill_area_style_colour_feature")[0];
    EXPECT_EQ(fill.args[2].Int(), 1); // the first composite curve of the file
    // No inner boundaries: the list argument is empty.
    EXPECT_EQ(fill.args[4].value, "()");

    // One list per hatch line set: (colour,type,width,start x,start y,spacing,angle).
    const sfc::Feature& hatch = *m_file.Named("fill_area_style_hatching_feature")[0];
    // Two leading arguments, one list per line set, then the boundary, the inner count and the
    // inner list.
    ASSERT_EQ(hatch.args.size(), 2u + 2 + 3);
    EXPECT_EQ(hatch.args[1].Int(), 2);
    EXPECT_EQ(hatch.args[2].Numbers(), (std::vector<double>{2, 1, 1, 40, 35, 0.67, 0}));
    EXPECT_EQ(hatch.args[3].Numbers(), (std::vector<double>{2, 1, 1, 40, 35, 0.67, 90}));
    EXPECT_EQ(hatch.args[4].Int(), 3); // the third composite curve of the file
    EXPECT_EQ(hatch.args[5].Int(), 0);
    EXPECT_EQ(hatch.args[6].value, "()");

    const sfc::Feature& locate = *m_file.Named("sfig_locate_feature")[1];
    EXPECT_EQ(locate.args[1].value, "SYM_CIRCLE_H001");
    EXPECT_DOUBLE_EQ(locate.args[4].Number(), 45.0);
    EXPECT_DOUBLE_EQ(locate.args[5].Number(), 0.3);
    // The second placement: SYM_CIRCLE_H001 turned 45 degrees with scales 0.3 and 0.4.
    EXPECT_DOUBLE_EQ(locate.args[6].Number(), 0.4);

    std::vector<std::string> symbols;
    for (const sfc::Feature* f : m_file.Named("sfig_org_feature"))
        symbols.push_back(f->args[0].value + "/" + f->args[1].value);
    EXPECT_EQ(symbols, (std::vector<std::string>{"SYM_CIRCLE_S001/4", "SYM_CIRCLE_H001/4", "SYM_RECTANGLE_S004/4",
                                                 "VRDL_GROUP_001/3"}));
}

// --- Failures ------------------------------------------------------------------------

TEST_P(SxfBothForms, OpenFailsWhereNoFileCanBeMade)
{
    const Api& api = GetParam();
    // A plain file, so a path through "plain" cannot reach a folder.
    WriteBytes(m_dir.Path() / "plain", "x");
    // Four paths at which no file can be made: under /proc, in a missing folder, under a plain
    // file, and the empty path.
    const std::string paths[] = {"/proc/vrd_sxf_test" + std::string(api.extension),
                                 m_dir.File("missing/page.p21"), m_dir.File("plain/page.p21"), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Cleared first, so the check sees the error this Open sets and not an older one.
        SetLastError(0);
        EXPECT_LT(api.Open(path), 0);
        EXPECT_NE(GetLastError(), 0u);
        // Nothing is open: writes fail.
        SxfNameRecord colour{};
        SetName(colour.name, "black");
        EXPECT_LT(api.table(SXF_TABLE_PREDEFINED_COLOUR, &colour), 0);
    }
    // A missing folder gives its own error code.
    EXPECT_LT(api.Open(m_dir.File("missing/page.p21")), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    // No failed open leaves anything in the folder.
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"plain"});
}

TEST_P(SxfBothForms, CallsWithoutAnOpenFileFail)
{
    const Api& api = GetParam();
    SxfLayerRecord layer{};
    SetName(layer.name, "Varndel");
    layer.flag = 1;
    SxfSheetRecord sheet = Sheet(210, 297, 4);
    SxfLineRecord line = Line(0, 0, 1, 1);
    // Nothing was opened in this test, so table and close both report an invalid handle.
    EXPECT_LT(api.table(SXF_TABLE_LAYER, &layer), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_LT(api.assembly(SXF_ASSEMBLY_SHEET, &sheet), 0);
    EXPECT_LT(api.feature(SXF_FEATURE_LINE, &line), 0);
    EXPECT_LT(api.close(), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_P(SxfBothForms, OpenRefusesArgumentsItDoesNotWrite)
{
    const Api& api = GetParam();
    const std::string path = Target();
    // Each refused call changes one argument of the accepted call below: the second, the sixth,
    // the mode, two of the numbers (0 and NaN), or the path.
    EXPECT_LT(api.open(path.c_str(), 0, 0.001, 0.001, 0.001, 2, api.mode, "", "", "", ""), 0);
    EXPECT_LT(api.open(path.c_str(), 1, 0.001, 0.001, 0.001, 1, api.mode, "", "", "", ""), 0);
    EXPECT_LT(api.open(path.c_str(), 1, 0.001, 0.001, 0.001, 2, 3 - api.mode, "", "", "", ""), 0);
    EXPECT_LT(api.open(path.c_str(), 1, 0.0, 0.001, NAN, 2, api.mode, "", "", "", ""), 0);
    EXPECT_LT(api.open(nullptr, 1, 0.001, 0.001, 0.001, 2, api.mode, "", "", "", ""), 0);
    // A refused open creates nothing.
    EXPECT_TRUE(m_dir.Entries().empty());
    // Null texts are empty texts.
    ASSERT_EQ(api.open(path.c_str(), 1, 0.001, 0.001, 0.001, 2, api.mode, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(WriteStandardTables(api), 0);
    SxfSheetRecord sheet = Sheet(210, 297, 4);
    EXPECT_GT(api.assembly(SXF_ASSEMBLY_SHEET, &sheet), 0);
    EXPECT_EQ(api.close(), 0);
}

TEST_P(SxfBothForms, ASecondOpenIsRefusedAndTheFirstFileGoesOn)
{
    const Api& api = GetParam();
    ASSERT_EQ(api.Open(Target()), 0);
    // The second open fails, and the sample that follows still goes to the first file.
    EXPECT_LT(api.Open(m_dir.File("other.p21")), 0);
    EXPECT_EQ(WriteSample(api).failures, 0);
    EXPECT_EQ(api.close(), 0);
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{std::string("page") + api.extension});
}

// Each case makes one call that must fail after valid tables and a composite figure;
// the file then is not put in place and the previous file stays.
TEST_P(SxfBothForms, ARefusedCallFailsTheWholeFile)
{
    const Api& api = GetParam();
    struct Case {
        const char* label;
        std::function<int(const Api&)> call;
    };
    // A case whose set-up call fails returns 0, so the expectation of a negative result fails and
    // names the case.
    const Case cases[] = {
        {"table after an assembly",
         [](const Api& a) {
             SxfLineWidthRecord w{0.5};
             return a.table(SXF_TABLE_LINE_WIDTH, &w);
         }},
        {"unknown table code",
         [](const Api& a) {
             SxfLineWidthRecord w{0.5};
             // Table code 8 is known to neither form.
             return a.table(8, &w);
         }},
        {"unknown assembly code",
         [](const Api& a) {
             SxfCompositeFigureRecord f = Figure("X", 3);
             return a.assembly(4, &f);
         }},
        {"unknown feature name",
         [](const Api& a) {
             SxfLineRecord l = Line(0, 0, 1, 1);
             return a.feature("SPLINE", &l);
         }},
        {"null record", [](const Api& a) { return a.feature(SXF_FEATURE_LINE, nullptr); }},
        {"colour code not in the tables",
         [](const Api& a) {
             // Colour 27, one past the user colours 17 to 26.
             SxfLineRecord l = Line(0, 0, 1, 1, 27);
             return a.feature(SXF_FEATURE_LINE, &l);
         }},
        {"line type code 16 is not defined",
         [](const Api& a) {
             // Code 16 lies in the gap between the predefined line types 1 to 15 and the user ones
             // 17 to 20.
             SxfLineRecord l = Line(0, 0, 1, 1, 1, 16);
             return a.feature(SXF_FEATURE_LINE, &l);
         }},
        {"line width code 10",
         [](const Api& a) {
             // Width codes run from 1 to 9.
             SxfLineRecord l = Line(0, 0, 1, 1, 1, 1, 10);
             return a.feature(SXF_FEATURE_LINE, &l);
         }},
        {"not a number",
         [](const Api& a) {
             SxfLineRecord l = Line(0, NAN, 1, 1);
             return a.feature(SXF_FEATURE_LINE, &l);
         }},
        {"more points than the arrays hold",
         [](const Api& a) {
             SxfPolylineRecord p = Polyline({0, 1, 2}, {0, 1, 2});
             // A count of 4 with only three points in the arrays.
             p.pointCount = 4;
             return a.feature(SXF_FEATURE_POLYLINE, &p);
         }},
        {"font 3 of 2",
         [](const Api& a) {
             // The tables define text fonts 1 and 2 only.
             SxfTextRecord t = Text("x", 0, 0, 3);
             return a.feature(SXF_FEATURE_TEXT, &t);
         }},
        {"placement of a figure never defined",
         [](const Api& a) {
             SxfLocateRecord l = Locate("SYM_NONE", 0, 0, 1);
             return a.feature(SXF_FEATURE_SFIG_LOCATE, &l);
         }},
        {"placement of the figure being defined",
         [](const Api& a) {
             // The group opened before each case is still being defined.
             SxfLocateRecord l = Locate("VRDL_GROUP_001", 0, 0, 1);
             return a.feature(SXF_FEATURE_SFIG_LOCATE, &l);
         }},
        {"fill without a composite curve",
         [](const Api& a) {
             // 12345 is no composite curve id of the file.
             SxfFillColourRecord f{1, 1, 12345, 0, {}};
             return a.feature(SXF_FEATURE_FILL_COLOUR, &f);
         }},
        {"inner boundary count beyond its array",
         [](const Api& a) {
             SxfCompositeCurveRecord c{1, 1, 1, 0};
             const int curve = a.assembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &c);
             SxfPolylineRecord p = Polyline({0, 1, 1, 0}, {0, 0, 1, 0});
             // A new figure follows the curve and its polyline, so the fill below is the call
             // expected to fail.
             SxfCompositeFigureRecord f = Figure("F2", 4);
             if (curve < 0 || a.feature(SXF_FEATURE_POLYLINE, &p) < 0 ||
                 a.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &f) < 0)
                 return 0;
             SxfFillColourRecord fill{1, 1, curve, 1, {}};
             return a.feature(SXF_FEATURE_FILL_COLOUR, &fill);
         }},
        {"a figure name used twice",
         [](const Api& a) {
             // The same name as the group opened before each case.
             SxfCompositeFigureRecord f = Figure("VRDL_GROUP_001", 3);
             return a.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &f);
         }},
        {"sheet with paper code 5",
         [](const Api& a) {
             SxfSheetRecord s = Sheet(210, 297, 5);
             return a.assembly(SXF_ASSEMBLY_SHEET, &s);
         }},
        {"an assembly after the sheet",
         [](const Api& a) {
             SxfSheetRecord s = Sheet(210, 297, 4);
             if (a.assembly(SXF_ASSEMBLY_SHEET, &s) < 0)
                 return 0;
             SxfCompositeFigureRecord f = Figure("LATE", 3);
             return a.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &f);
         }},
        {"a text inside a composite curve",
         [](const Api& a) {
             SxfCompositeCurveRecord c{1, 1, 1, 0};
             if (a.assembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &c) < 0)
                 return 0;
             SxfTextRecord t = Text("x", 0, 0);
             return a.feature(SXF_FEATURE_TEXT, &t);
         }},
    };
    const std::string previous = "previous drawing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Before each case the target holds earlier bytes, which must outlast the failed file.
        WriteBytes(Target(), previous);
        ASSERT_EQ(api.Open(Target()), 0);
        ASSERT_EQ(WriteStandardTables(api), 0);
        SxfCompositeFigureRecord group = Figure("VRDL_GROUP_001", SXF_FIGURE_GROUP);
        ASSERT_GT(api.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &group), 0);
        SetLastError(0);
        EXPECT_LT(c.call(api), 0);
        // Every refused call here reports an invalid parameter.
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
        // Later calls still work, but the file is not kept.
        SxfLineRecord line = Line(0, 0, 5, 5);
        SxfSheetRecord sheet = Sheet(210, 297, 4);
        // Their results are ignored: they may succeed, but close must still fail after the
        // refusal.
        api.assembly(SXF_ASSEMBLY_SHEET, &sheet);
        api.feature(SXF_FEATURE_LINE, &line);
        EXPECT_LT(api.close(), 0);
        EXPECT_EQ(ReadBytes(Target()), previous);
        // The failed file leaves no scratch file beside the target.
        EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{std::string("page") + api.extension});
    }
}

TEST_P(SxfBothForms, AFileWithoutADrawingSheetIsNotKept)
{
    const Api& api = GetParam();
    ASSERT_EQ(api.Open(Target()), 0);
    EXPECT_EQ(WriteStandardTables(api), 0);
    SxfCompositeFigureRecord group = Figure("VRDL_GROUP_001", SXF_FIGURE_GROUP);
    EXPECT_GT(api.assembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &group), 0);
    // Without a sheet, close fails and nothing is made at the target.
    EXPECT_LT(api.close(), 0);
    EXPECT_TRUE(m_dir.Entries().empty());
}

TEST_P(SxfBothForms, AWriteTheDiskRefusesFailsAndKeepsThePreviousFile)
{
    const Api& api = GetParam();
    const std::string previous = "previous drawing";
    WriteBytes(Target(), previous);
    // Files of this process may not grow beyond 3000 bytes for a while: a write past
    // that fails (EFBIG) instead of raising SIGXFSZ.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the saved limit can be set back.
    small.rlim_cur = 3000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    int open = api.Open(Target());
    Sample s;
    int closed = 0;
    // The results are only checked after the limit and the handler are back, so a failed check
    // cannot leave the process limited for later tests.
    if (open == 0) {
        s = WriteSample(api);
        closed = api.close();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(open, 0);
    // The sample needs more than 3000 bytes, so at least one call fails.
    EXPECT_GT(s.failures, 0);
    EXPECT_LT(closed, 0);
    EXPECT_EQ(ReadBytes(Target()), previous);
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{std::string("page") + api.extension});
    // The library is ready for the next file.
    ASSERT_EQ(api.Open(Target()), 0);
    EXPECT_EQ(WriteSample(api).failures, 0);
    EXPECT_EQ(api.close(), 0);
    EXPECT_NE(ReadBytes(Target()), previous);
}
