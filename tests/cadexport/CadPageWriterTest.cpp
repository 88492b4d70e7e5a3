// The CAD writer of an export page: the primitives as DXF entities (page units to
// millimetres from the bottom left, null pen and brush, empty texts, text styles,
// symbols, groups), beginning and saving pages, and SXF mode passing every call on.
#include "DxfTestPages.h"

#include "cadexport/CCadPageWriter.h"
#include "cadexport/CDxfObjectsSection.h"
#include "cadexport/CSxfWriter.h"
#include "platform/CRecordDC.h"
#include "support/FileBytes.h"
#include "support/SfcReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace dxftest;

// One entity of the parsed file: its type is the value of the group 0 that opens it, and groups
// holds every later group up to the next group 0. Value looks one code up among those groups
// through ValueOf.
struct Entity {
    std::string type;
    std::vector<Group> groups;
    std::string Value(int code) const { return ValueOf(groups, code); }
};

// The entities of the ENTITIES section in file order.
std::vector<Entity> EntitiesOf(const std::string& bytes)
{
    // The written bytes become code and value pairs first, so the loop below only has to track
    // which section it is in.
    const std::vector<Group> groups = ParseGroups(bytes);
    std::vector<Entity> entities;
    bool inside = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        // A section name is a group 2 straight after "0 SECTION". Checking the group before it
        // keeps an entity's own group 2, such as an INSERT's block name, from switching the
        // section.
        if (g.code == 2 && i > 0 && groups[i - 1].code == 0 && groups[i - 1].value == "SECTION") {
            inside = g.value == "ENTITIES";
            continue;
        }
        if (!inside)
            continue;
        // Inside ENTITIES each group 0 opens an entity, and ENDSEC stops the scan so that later
        // sections add nothing.
        if (g.code == 0) {
            if (g.value == "ENDSEC")
                break;
            entities.push_back(Entity{g.value, {}});
        } else if (!entities.empty()) {
            entities.back().groups.push_back(g);
        }
    }
    return entities;
}

// Only the type names, in order, so that a test can compare the whole sequence in one assertion.
std::vector<std::string> Types(const std::vector<Entity>& entities)
{
    std::vector<std::string> types;
    for (const Entity& e : entities)
        types.push_back(e.type);
    return types;
}

// Every test draws on a fresh 21000 x 29700 page without a frame. Page units are hundredths of a
// millimetre, so the page is 210 x 297 mm.
class CadPageWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The DC is set before BeginPage. The SXF tests below set it on the SXF writer instead.
        m_writer.SetDC(&m_dc);
        ASSERT_TRUE(m_writer.BeginPage(21000, 29700, FALSE));
    }
    std::vector<Entity> Entities()
    {
        // EndPage closes the page before its bytes are read, so the parsed ENTITIES section is
        // complete.
        m_writer.EndPage();
        return EntitiesOf(WrittenBytes(m_writer.GetDxf()));
    }

    CRecordDC m_dc;
    CCadPageWriter m_writer;
};

TEST_F(CadPageWriterTest, PagePointsBecomeMillimetresFromTheBottomLeft)
{
    // The page's origin is its top left and its y grows downwards: (0, 0) becomes (0, 297) mm and
    // (21000, 29700) becomes (210, 0) mm.
    const POINT from{0, 0}, to{21000, 29700};
    EXPECT_EQ(m_writer.Line(&from, &to), 1);
    const POINT centre{10500, 14850};
    // The centre (10500, 14850) becomes (105, 297 - 148.5 = 148.5) mm, and the radius of 2000
    // units becomes 20 mm.
    EXPECT_EQ(m_writer.Circle(&centre, 2000), 1);
    // Arc angles are in degrees and pass through unchanged.
    EXPECT_EQ(m_writer.Arc(&centre, 1500, 30.0, 120.0), 1);
    const RECT box{2000, 3000, 6000, 5000};
    // A rectangle becomes an LWPOLYLINE with four vertices.
    EXPECT_EQ(m_writer.Rectangle(&box), 1);

    const std::vector<Entity> e = Entities();
    ASSERT_EQ(Types(e), (std::vector<std::string>{"LINE", "CIRCLE", "ARC", "LWPOLYLINE"}));
    EXPECT_EQ(std::atof(e[0].Value(10).c_str()), 0.0);
    EXPECT_EQ(std::atof(e[0].Value(20).c_str()), 297.0);
    EXPECT_EQ(std::atof(e[0].Value(11).c_str()), 210.0);
    EXPECT_EQ(std::atof(e[0].Value(21).c_str()), 0.0);
    EXPECT_EQ(std::atof(e[1].Value(10).c_str()), 105.0);
    EXPECT_EQ(std::atof(e[1].Value(20).c_str()), 148.5);
    EXPECT_EQ(std::atof(e[1].Value(40).c_str()), 20.0);
    EXPECT_EQ(std::atof(e[2].Value(50).c_str()), 30.0);
    EXPECT_EQ(std::atof(e[2].Value(51).c_str()), 120.0);
    // The rectangle's corners: x 20..60 mm, y (297 - 50)..(297 - 30) mm.
    std::vector<double> xs, ys;
    // The order of the vertices is not checked, only the extremes of their x and y values.
    for (const Group& g : e[3].groups) {
        if (g.code == 10)
            xs.push_back(std::atof(g.value.c_str()));
        if (g.code == 20)
            ys.push_back(std::atof(g.value.c_str()));
    }
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 20.0);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 60.0);
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 247.0);
    EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), 267.0);
}

TEST_F(CadPageWriterTest, PenColourAndLinetypeFollowTheCurrentPen)
{
    const POINT a{0, 0}, b{100, 100};
    // A dashed pen gives the entity the VRDL_DASH linetype and the colour index that CCadColorMap
    // gives for pure red, written right-aligned in six characters.
    m_writer.SetPen(PS_DASH, RGB(255, 0, 0));
    EXPECT_EQ(m_writer.Line(&a, &b), 1);
    m_writer.ResetPen();
    EXPECT_EQ(m_writer.Line(&a, &b), 1);

    const std::vector<Entity> e = Entities();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Value(6), "VRDL_DASH");
    EXPECT_EQ(e[0].Value(62), DxfIntText(CCadColorMap().GetCode(RGB(255, 0, 0), 0), 6));
    // The default pen is the layer's: no linetype and no colour of its own.
    EXPECT_EQ(e[1].Value(6), "(none)");
    // 256 is the DXF colour index for "by layer".
    EXPECT_EQ(m_writer.GetPenColor(), 256);
}

TEST_F(CadPageWriterTest, NullPenAndNullBrushWriteNothingAndSucceed)
{
    const POINT a{0, 0}, b{100, 100};
    const RECT r{100, 100, 2000, 2000};
    // With the null pen each outline primitive still returns 1 but adds no entity.
    m_writer.SetPen(PS_NULL, RGB(0, 0, 0));
    EXPECT_EQ(m_writer.Line(&a, &b), 1);
    EXPECT_EQ(m_writer.Circle(&a, 100), 1);
    EXPECT_EQ(m_writer.Arc(&a, 100, 0.0, 90.0), 1);
    EXPECT_EQ(m_writer.Rectangle(&r), 1);
    // A null brush likewise fills nothing and still succeeds.
    EXPECT_EQ(m_writer.FillRect(&r, BS_NULL, 0, RGB(0, 0, 255)), 1);
    EXPECT_EQ(m_writer.FillCircle(&a, 100, BS_NULL, 0, RGB(0, 0, 255)), 1);
    // Fills do not use the pen.
    EXPECT_EQ(m_writer.FillRectSolid(&r, RGB(0, 0, 255)), 1);
    EXPECT_EQ(m_writer.FillRect(&r, BS_HATCHED, HS_CROSS, RGB(0, 0, 255)), 1);
    EXPECT_EQ(m_writer.FillCircle(&a, 100, BS_SOLID, 0, RGB(0, 0, 255)), 1);
    EXPECT_EQ(m_writer.FillSectorHatched(&a, 100, 0.0, 45.0, HS_BDIAGONAL, RGB(0, 0, 255)), 1);

    const std::vector<Entity> e = Entities();
    // Only the four fills drawn after the null-brush calls remain, in call order: the solid
    // rectangle, the cross-hatched rectangle, the solid circle and the hatched sector.
    ASSERT_EQ(Types(e), (std::vector<std::string>{"HATCH", "HATCH", "HATCH", "HATCH"}));
    EXPECT_EQ(e[0].Value(2), "SOLID");
    // A hatched brush writes a pattern name other than SOLID.
    EXPECT_NE(e[1].Value(2), "SOLID");
    EXPECT_EQ(e[2].Value(2), "SOLID");
}

TEST_F(CadPageWriterTest, EmptyTextsWriteNothingAndSucceed)
{
    const RECT box{1000, 1000, 9000, 3000};
    // A null pointer, an empty string and texts made only of line feeds are each refused quietly
    // by both text calls.
    for (const char* text : {static_cast<const char*>(nullptr), "", "\n", "\r\n\n"}) {
        EXPECT_EQ(m_writer.TextInRect(text, 10, RGB(0, 0, 0), &box, 1), 1);
        EXPECT_EQ(m_writer.Text(text, &box, 5), 1);
    }
    EXPECT_EQ(m_writer.Text("AB", &box, 5), 1);
    const std::vector<Entity> e = Entities();
    // Only "AB" produces an entity.
    ASSERT_EQ(Types(e), std::vector<std::string>{"MTEXT"});
}

TEST_F(CadPageWriterTest, FontFacesChooseTextStylesWithMinchoForUnknownFaces)
{
    const RECT box{1000, 1000, 9000, 3000};
    // Each face maps to a text style, and the gothic face keeps a style of its own.
    m_writer.SetFont("ＭＳ ゴシック", 12, RGB(0, 0, 255));
    const std::string gothic = m_writer.GetTextStyle();
    // The text height is the point size as given.
    EXPECT_EQ(m_writer.GetTextHeight(), 12.0);
    EXPECT_EQ(m_writer.Text("A", &box, 1), 1);
    m_writer.SetFont("No Such Face", 10, RGB(0, 0, 0));
    const std::string unknown = m_writer.GetTextStyle();
    m_writer.SetFontFace("ＭＳ 明朝");
    // Switching from the unknown face to the Mincho face leaves the style as it was, so an unknown
    // face falls back to the Mincho style.
    EXPECT_EQ(unknown, m_writer.GetTextStyle());
    EXPECT_NE(unknown, "STANDARD");
    EXPECT_NE(gothic, unknown);
    // With a null argument, GetStyleFaceName reports the face of the current style.
    EXPECT_STREQ(m_writer.GetStyleFaceName(nullptr), "ＭＳ 明朝");
    // A null face changes nothing.
    m_writer.SetFontFace(nullptr);
    EXPECT_EQ(unknown, m_writer.GetTextStyle());
    m_writer.ResetFont();
    EXPECT_STREQ(m_writer.GetTextStyle(), "STANDARD");

    const std::vector<Entity> e = Entities();
    ASSERT_EQ(e.size(), 1u);
    // The one text was written while the gothic style was current and carries that style as group
    // 7. The later font calls wrote nothing.
    EXPECT_EQ(e[0].Value(7), gothic);
}

// A text takes the font's colour and size, not the pen's; after a reset it is 10 points
// in the layer's colour. MTEXT height: point size x 5 / 19.5.
TEST_F(CadPageWriterTest, TextsTakeTheFontsColourAndSize)
{
    const RECT box{1000, 1000, 9000, 3000};
    // The red pen is set to show that texts ignore it.
    m_writer.SetPen(PS_SOLID, RGB(255, 0, 0));
    m_writer.SetFont("ＭＳ 明朝", 20, RGB(0, 0, 255));
    EXPECT_EQ(m_writer.Text("A", &box, 1), 1);
    m_writer.ResetFont();
    EXPECT_EQ(m_writer.Text("B", &box, 1), 1);
    const std::vector<Entity> e = Entities();
    ASSERT_EQ(Types(e), (std::vector<std::string>{"MTEXT", "MTEXT"}));
    // Two decimals, as the writer formats its groups: 20 points give 100 / 19.5 = 5.128...,
    // written "5.13", and 10 points give "2.56".
    auto height = [](double points) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", points * 5 / 19.5);
        return std::string(text);
    };
    EXPECT_EQ(e[0].Value(40), height(20));
    EXPECT_EQ(std::atoi(e[0].Value(62).c_str()), 5); // blue
    EXPECT_EQ(e[1].Value(40), height(10));
    // No group 62 means the text written after the reset is by layer.
    EXPECT_EQ(CountCode(e[1].groups, 62), 0);
}

TEST_F(CadPageWriterTest, SymbolsInsertTheirBlocksAndUnknownKindsFail)
{
    const POINT at{5000, 8000};
    // 500 units are 5 mm.
    EXPECT_EQ(m_writer.Symbol(&at, 500, 0, RGB(255, 0, 0), BS_SOLID, 0.0), 1);
    EXPECT_EQ(m_writer.Symbol(&at, 1000, 8, RGB(0, 0, 0), BS_NULL, 30.0), 1);
    // Kinds 9 and -1 return 0 and add nothing, so these five calls leave three INSERTs.
    EXPECT_EQ(m_writer.Symbol(&at, 500, 9, RGB(0, 0, 0), BS_SOLID, 0.0), 0);
    EXPECT_EQ(m_writer.Symbol(&at, 500, -1, RGB(0, 0, 0), BS_SOLID, 0.0), 0);
    // Only a solid brush fills a symbol: a hatched one draws it hollow.
    EXPECT_EQ(m_writer.Symbol(&at, 1000, 8, RGB(0, 0, 0), BS_HATCHED, 0.0), 1);

    const std::vector<Entity> e = Entities();
    ASSERT_EQ(Types(e), (std::vector<std::string>{"INSERT", "INSERT", "INSERT"}));
    // The hatched kind 8 symbol inserts the same block as the hollow one.
    EXPECT_EQ(e[2].Value(2), e[1].Value(2));
    // 5 mm wide symbol from a 10-unit block: scale 0.5.
    EXPECT_EQ(std::atof(e[0].Value(41).c_str()), 0.5);
    // 1000 units are 10 mm, the block's own width, so this insert needs no scale. Its rotation of
    // 30 degrees goes into group 50.
    EXPECT_EQ(std::atof(e[1].Value(50).c_str()), 30.0);
    // A solid red kind 0 symbol and a hollow black kind 8 symbol use different blocks.
    EXPECT_NE(e[0].Value(2), e[1].Value(2));
}

TEST_F(CadPageWriterTest, GroupsFollowTheItemsAndCanBeSwitchedOff)
{
    const POINT a{0, 0}, b{100, 100};
    // The objects section is fetched once, and its group count is read after each phase.
    CDxfObjectsSection* objects = m_writer.GetObjects();
    EXPECT_EQ(m_writer.BeginGroup(), 1);
    EXPECT_EQ(m_writer.Line(&a, &b), 1);
    // PushGroup keeps the open group while BeginGroup opens a nested one. EndGroup and PopGroup
    // then close them, inner first.
    EXPECT_EQ(m_writer.PushGroup(), 1);
    EXPECT_EQ(m_writer.BeginGroup(), 1);
    EXPECT_EQ(m_writer.Line(&a, &b), 1);
    m_writer.EndGroup();
    m_writer.PopGroup();
    m_writer.EndGroup();
    // The outer group and the nested group make two.
    EXPECT_EQ(objects->GetGroupCount(), 2);

    // With grouping off, the group calls still return 1 but open no group.
    m_writer.EnableGrouping(FALSE);
    EXPECT_EQ(m_writer.BeginGroup(), 1);
    EXPECT_EQ(m_writer.PushGroup(), 1);
    EXPECT_EQ(m_writer.Line(&a, &b), 1);
    EXPECT_EQ(objects->GetGroupCount(), 2);
    EXPECT_EQ(objects->GetCurrentGroup(), nullptr);
}

TEST(CadPageWriter, BeginPageKeepsTheLastGoodSizeAndDrawsTheFrameOnRequest)
{
    CRecordDC dc;
    CCadPageWriter writer;
    writer.SetDC(&dc);
    // A zero width and a negative height do not make BeginPage fail: the first page of a fresh
    // writer then gets 210 x 297 mm.
    ASSERT_TRUE(writer.BeginPage(0, -5, FALSE));
    double w = 0, h = 0;
    writer.GetPageSizeMm(&w, &h);
    EXPECT_EQ(w, 210.0);
    EXPECT_EQ(h, 297.0);
    writer.EndPage();
    // Without a frame, an empty page has no entities.
    EXPECT_TRUE(EntitiesOf(WrittenBytes(writer.GetDxf())).empty());

    // With the frame flag set, a 297 x 210 mm page gets one LWPOLYLINE, which is its frame.
    ASSERT_TRUE(writer.BeginPage(29700, 21000, TRUE));
    writer.GetPageSizeMm(&w, &h);
    EXPECT_EQ(w, 297.0);
    writer.EndPage();
    EXPECT_EQ(Types(EntitiesOf(WrittenBytes(writer.GetDxf()))), std::vector<std::string>{"LWPOLYLINE"});
}

TEST(CadPageWriter, WithoutAPagePrimitivesFailAndNothingIsSaved)
{
    CCadPageWriter writer;
    const POINT a{0, 0}, b{100, 100};
    const RECT r{0, 0, 100, 100};
    // Before BeginPage, every primitive and BeginGroup returns 0.
    EXPECT_EQ(writer.Line(&a, &b), 0);
    EXPECT_EQ(writer.FillRectSolid(&r, 0), 0);
    EXPECT_EQ(writer.Text("A", &r, 1), 0);
    EXPECT_EQ(writer.Symbol(&a, 100, 0, 0, 0, 0.0), 0);
    EXPECT_EQ(writer.BeginGroup(), 0);
    const std::string path = (std::filesystem::temp_directory_path() / "vrd_cad_nopage.dxf").string();
    // Removing any old file first lets the exists check below test this Save alone.
    std::filesystem::remove(path);
    // Save fails both for a path and for a null name, and it creates no file.
    EXPECT_FALSE(writer.Save(path.c_str()));
    EXPECT_FALSE(writer.Save(nullptr));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CadPageWriter, SxfModeNeedsAnSxfWriterAndHandsEveryCallOn)
{
    CRecordDC dc;
    CCadPageWriter writer;
    writer.SetSxfMode(TRUE);
    // Without an SXF writer, SetSxfMode(TRUE) leaves the mode off.
    EXPECT_FALSE(writer.IsSxfMode());
    ASSERT_TRUE(writer.CreateSxfWriter());
    // The DC goes to the SXF writer, and the mode is switched on only after that writer exists.
    writer.GetSxfWriter()->SetDC(&dc);
    writer.SetSxfMode(TRUE);
    ASSERT_TRUE(writer.IsSxfMode());
    ASSERT_TRUE(writer.BeginPage(21000, 29700, FALSE));
    EXPECT_EQ(writer.GetTables(), nullptr) << "SXF mode keeps no DXF sections";

    // The pen goes on with the thinnest width whatever the item asks.
    writer.SetPen(PS_DOT, RGB(255, 0, 0));
    EXPECT_EQ(writer.GetSxfWriter()->GetLineWidth(), 1);
    EXPECT_EQ(writer.GetSxfWriter()->GetLineType(), 18);
    const POINT a{0, 0}, b{21000, 29700};
    // Groups, texts of line feeds alone and unknown symbol kinds give the same results as in DXF
    // mode: 1, 1 and 0.
    EXPECT_EQ(writer.BeginGroup(), 1);
    EXPECT_EQ(writer.Line(&a, &b), 1);
    writer.EndGroup();
    const RECT box{1000, 1000, 9000, 3000};
    EXPECT_EQ(writer.Text("\n", &box, 1), 1);
    EXPECT_EQ(writer.Symbol(&a, 500, 9, 0, 0, 0.0), 0);
    writer.EndPage();

    const std::string path = (std::filesystem::temp_directory_path() / "vrd_cad_sxfmode.sfc").string();
    // A .sfc name is accepted.
    ASSERT_TRUE(writer.Save(path.c_str()));
    const sfc::File file = sfc::ReadFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(file.Good());
    const auto lines = file.Named("line_feature");
    ASSERT_EQ(lines.size(), 1u);
    // The line's seventh and eighth arguments hold 210 and 0, the values the end point (21000,
    // 29700) converts to, just as in DXF.
    EXPECT_EQ(lines[0]->args[6].Number(), 210.0);
    EXPECT_EQ(lines[0]->args[7].Number(), 0.0);
    // A name that is no SXF form is refused.
    EXPECT_FALSE(writer.Save((std::filesystem::temp_directory_path() / "vrd_cad_sxfmode.dxf").string().c_str()));
}

// The items hand their texts in the lines the page shows; the writer does not wrap them
// again to the box, in DXF or in SXF (line feeds still part lines).
TEST(CadPageWriter, TextsKeepTheLinesTheyAreGivenWhateverTheBox)
{
    const RECT narrow{1000, 1000, 2000, 3000}; // 10 mm: "ABCDEFGHIJ KLMNOP" is far wider
    // Each of the two calls gives two lines, split at "\n" and at "\r\n", and each line comes out
    // whole.
    const std::vector<std::string> expected{"ABCDEFGHIJ KLMNOP", "QR", "ABCDEFGHIJ KLMNOP", "QR"};
    for (BOOL sxf : {FALSE, TRUE}) {
        SCOPED_TRACE(sxf ? "SXF" : "DXF");
        CRecordDC dc;
        CCadPageWriter writer;
        // SXF needs the SXF writer created and given the DC before the mode is switched on. DXF
        // takes the DC directly.
        if (sxf) {
            ASSERT_TRUE(writer.CreateSxfWriter());
            writer.GetSxfWriter()->SetDC(&dc);
            writer.SetSxfMode(TRUE);
        } else {
            writer.SetDC(&dc);
        }
        ASSERT_TRUE(writer.BeginPage(21000, 29700, FALSE));
        writer.SetFont("ＭＳ ゴシック", 10, RGB(0, 0, 0));
        EXPECT_EQ(writer.Text("ABCDEFGHIJ KLMNOP\nQR", &narrow, 1), 1);
        EXPECT_EQ(writer.TextInRect("ABCDEFGHIJ KLMNOP\r\nQR", 12, RGB(0, 0, 0), &narrow, 5), 1);
        writer.EndPage();
        std::vector<std::string> lines;
        if (sxf) {
            const std::string path = (std::filesystem::temp_directory_path() / "vrd_cad_whole_lines.sfc").string();
            ASSERT_TRUE(writer.Save(path.c_str()));
            const sfc::File file = sfc::ReadFile(path);
            std::filesystem::remove(path);
            // The fourth argument of each text_string_feature holds its text.
            for (const sfc::Feature* text : file.Named("text_string_feature"))
                lines.push_back(text->args.at(3).value);
        } else {
            // Each MTEXT's group 1 holds its line, since these lines fit in one group.
            for (const Entity& e : EntitiesOf(WrittenBytes(writer.GetDxf())))
                if (e.type == "MTEXT")
                    lines.push_back(e.Value(1));
        }
        EXPECT_EQ(lines, expected);
    }
}

TEST(CadPageWriter, SavedPageIsReadByTheIndependentReader)
{
    CRecordDC dc;
    CCadPageWriter writer;
    writer.SetDC(&dc);
    // The page has a frame, a group, a dash-dot pen, a two-line text, a symbol and a solid sector,
    // so the reader sees every kind of entity and object.
    ASSERT_TRUE(writer.BeginPage(21000, 29700, TRUE));
    const POINT a{1000, 1000}, b{20000, 28000};
    writer.BeginGroup();
    writer.SetPen(PS_DASHDOT, RGB(0, 128, 0));
    writer.Line(&a, &b);
    writer.ResetPen();
    const RECT box{2000, 2000, 12000, 6000};
    writer.SetFont("ＭＳ ゴシック", 10, RGB(0, 0, 0));
    writer.Text("表示 1\n2", &box, 5);
    writer.Symbol(&a, 300, 3, RGB(255, 0, 0), BS_SOLID, 0.0);
    writer.FillSectorSolid(&b, 500, 10.0, 80.0, RGB(0, 0, 255));
    writer.EndGroup();
    writer.EndPage();
    const std::string path = (std::filesystem::temp_directory_path() / "vrd_cad_reader.dxf").string();
    ASSERT_TRUE(writer.Save(path.c_str()));
    std::string output;
    // RunEzdxf runs the ezdxf reader on the saved file and collects its output. Status 3 means the
    // library is not installed, and any status other than 0 fails with that output shown.
    const int status = RunEzdxf({path}, &output);
    std::filesystem::remove(path);
    ASSERT_NE(status, 3) << "python3-ezdxf is missing (apt-get install python3-ezdxf)";
    EXPECT_EQ(status, 0) << output;
}

} // namespace
