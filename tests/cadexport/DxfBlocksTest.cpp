// Symbol blocks: one per kind, colour and fill, named after them, with their record.
#include "DxfTestPages.h"

#include "cadexport/CDxfEntity.h"
#include "cadexport/CDxfInsert.h"
#include "cadexport/CDxfSpaceBlock.h"
#include "cadexport/CDxfSymbolBlock.h"

#include <gtest/gtest.h>

namespace {

using namespace dxftest;

// Symbols need no DC; BeginPage alone sets up the blocks section and the tables used here.
class DxfSymbols : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dxf.BeginPage(21000, 29700, FALSE)); }
    CDxfBlocksSection* Blocks() const { return m_dxf.GetBlocks(); }
    // A fresh page already holds two block records, since this count is 0 before any symbol is
    // added, so the result counts symbol records only.
    int SymbolRecords() const { return m_dxf.GetTables()->GetBlockRecordTable()->GetRecordCount() - 2; }

    CDxfDocument m_dxf;
};

TEST_F(DxfSymbols, NamesTellKindFillAndColour)
{
    // A name is SYM_, then the kind's name, then S for filled or H for hollow, then the colour
    // index in three digits: kind 2, colour 5, filled gives SYM_RECTANGLE_S005. The counts show a
    // hollow triangle drawn as three lines and a filled one as one hatch, while the cross and the
    // plus keep their two lines.
    const struct {
        int kind;
        int color;
        BOOL filled;
        const char* name;
        int entities;
    } cases[] = {
        {0, 1, TRUE, "SYM_CIRCLE_S001", 1},          {1, 256, FALSE, "SYM_HISHI_H256", 1},
        {2, 5, TRUE, "SYM_RECTANGLE_S005", 1},       {3, 3, FALSE, "SYM_TRIANGLE_H003", 3},
        {3, 3, TRUE, "SYM_TRIANGLE_S003", 1},        {4, 6, TRUE, "SYM_INVTRIANGLE_S006", 1},
        {5, 16, FALSE, "SYM_CROSS_H016", 2},         {6, 176, TRUE, "SYM_PLUS_S176", 2},
        {7, 0, FALSE, "SYM_DOT_H000", 1},            {8, 2, TRUE, "SYM_WATERLEVEL_S002", 6},
    };
    for (const auto& c : cases) {
        const char* name = Blocks()->FindOrAddSymbol(c.kind, c.color, c.filled);
        ASSERT_NE(name, nullptr) << c.name;
        EXPECT_STREQ(name, c.name);
        // A new block is appended, so the last symbol is the one just added.
        const CDxfSymbolBlock* block = Blocks()->GetSymbol(Blocks()->GetSymbolCount() - 1);
        EXPECT_EQ(block->GetEntityCount(), c.entities) << c.name;
        // The record was added together with the block, so this call finds it rather than adding
        // another. The count of 10 checked below confirms that.
        const int record = m_dxf.GetTables()->FindOrAddBlockRecord(c.name);
        // The BLOCK, its ENDBLK and every entity inside are owned by that record.
        EXPECT_EQ(block->GetOwner(), record);
        EXPECT_EQ(block->GetEndBlock().GetOwner(), record);
        for (int i = 0; i < block->GetEntityCount(); ++i) {
            EXPECT_EQ(block->GetEntity(i)->GetOwner(), record) << c.name;
            // The entities carry the block's colour and no linetype, so an INSERT draws them as
            // they are.
            EXPECT_EQ(block->GetEntity(i)->GetColor(), c.color);
            EXPECT_TRUE(block->GetEntity(i)->GetLinetype().IsEmpty());
        }
    }
    EXPECT_EQ(SymbolRecords(), 10);
}

// Each symbol's entities in block units (10 across, y up), hollow and filled: the type
// and the points of each, in the order written.
TEST_F(DxfSymbols, BlocksDrawTheirShapeInTenUnits)
{
    // Block units are 10 across and centred on (0, 0). The triangle's corners lie on a radius of 5
    // at 90, 210 and 330 degrees, so x = ±5 × cos 30 = ±4.33 and y = -2.50.
    const struct {
        int kind;
        BOOL filled;
        std::vector<std::string> shape;
    } cases[] = {
        {0, FALSE, {"CIRCLE 0.00,0.00 r5.00"}},
        {0, TRUE, {"HATCH arc 0.00,0.00 r5.00"}},
        {1, FALSE, {"LWPOLYLINE -5.00,0.00 0.00,-5.00 5.00,0.00 0.00,5.00"}},
        {1, TRUE, {"HATCH -5.00,0.00>0.00,-5.00 0.00,-5.00>5.00,0.00 5.00,0.00>0.00,5.00 0.00,5.00>-5.00,0.00"}},
        {2, FALSE, {"LWPOLYLINE -4.00,-4.00 4.00,-4.00 4.00,4.00 -4.00,4.00"}},
        {2, TRUE, {"HATCH -4.00,4.00>4.00,4.00 4.00,4.00>4.00,-4.00 4.00,-4.00>-4.00,-4.00 -4.00,-4.00>-4.00,4.00"}},
        {3, FALSE, {"LINE 0.00,5.00>-4.33,-2.50", "LINE -4.33,-2.50>4.33,-2.50", "LINE 4.33,-2.50>0.00,5.00"}},
        {3, TRUE, {"HATCH 0.00,5.00>-4.33,-2.50 -4.33,-2.50>4.33,-2.50 4.33,-2.50>0.00,5.00"}},
        {4, FALSE, {"LINE 0.00,-5.00>4.33,2.50", "LINE 4.33,2.50>-4.33,2.50", "LINE -4.33,2.50>0.00,-5.00"}},
        {4, TRUE, {"HATCH 0.00,-5.00>4.33,2.50 4.33,2.50>-4.33,2.50 -4.33,2.50>0.00,-5.00"}},
        {5, FALSE, {"LINE 4.00,-4.00>-4.00,4.00", "LINE -4.00,-4.00>4.00,4.00"}},
        {6, TRUE, {"LINE -4.00,0.00>4.00,0.00", "LINE 0.00,-4.00>0.00,4.00"}},
        {7, FALSE, {"CIRCLE 0.00,0.00 r0.25"}},
        {8, FALSE, {"LINE 0.00,0.00>-3.00,4.00", "LINE -3.00,4.00>3.00,4.00", "LINE 3.00,4.00>0.00,0.00",
                    "LINE -5.00,0.00>5.00,0.00", "LINE -3.00,-2.00>3.00,-2.00", "LINE 0.00,-6.00>0.00,-2.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.filled ? " filled" : " hollow"));
        ASSERT_NE(Blocks()->FindOrAddSymbol(c.kind, 1, c.filled), nullptr);
        const CDxfSymbolBlock* block = Blocks()->GetSymbol(Blocks()->GetSymbolCount() - 1);
        std::vector<std::string> shape;
        for (int i = 0; i < block->GetEntityCount(); ++i) {
            const std::vector<Group> groups = RecordGroups(*block->GetEntity(i));
            std::string text = groups.front().value;
            // Points (10, 20), line ends (11, 21) and radii (40) after the entity head;
            // a line or a hatch edge reads "from>to".
            std::string x;
            // A HATCH's elevation point and extrusion come before its boundary, so everything up
            // to group 93, the edge count, is passed over.
            bool skip = text == "HATCH";   // the hatch's elevation point and extrusion
            for (const Group& g : groups) {
                if (skip) {
                    if (g.code == 93)
                        skip = false;
                    continue;
                }
                // Group 98, the seed point count, ends the boundary, so the seed point after it is
                // not read as shape.
                if (g.code == 98)
                    break;
                // Edge type 2 marks a circular arc edge, and its value is written right-aligned in
                // six characters.
                if (g.code == 72 && g.value == "     2")
                    text += " arc";
                // Groups 10 and 11 only store x. The following 20 then makes a point and 21 a line
                // end, so a line or a hatch edge reads "from>to".
                if (g.code == 10 || g.code == 11)
                    x = g.value;
                else if (g.code == 20)
                    text += " " + x + "," + g.value;
                else if (g.code == 21)
                    text += ">" + x + "," + g.value;
                else if (g.code == 40)
                    text += " r" + g.value;
            }
            shape.push_back(text);
        }
        EXPECT_EQ(shape, c.shape);
    }
}

TEST_F(DxfSymbols, OneBlockServesEveryMarkerOfItsKind)
{
    // Each marker is a solid red kind 0 symbol at its own place.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(AddSymbol(m_dxf, POINT{100 * i, 100}, 300, 0, RGB(255, 0, 0), BS_SOLID, 0.0));
    // All 100 markers share one block and one record.
    EXPECT_EQ(Blocks()->GetSymbolCount(), 1);
    EXPECT_EQ(SymbolRecords(), 1);
    const CDxfEntityList& entities = m_dxf.GetEntities()->GetEntityList();
    ASSERT_EQ(entities.GetCount(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(static_cast<CDxfInsert*>(entities.GetAt(i))->GetBlockName(), "SYM_CIRCLE_S001");

    // Filled and hollow are two blocks, also where they look the same.
    EXPECT_STREQ(Blocks()->FindOrAddSymbol(5, 1, TRUE), "SYM_CROSS_S001");
    EXPECT_STREQ(Blocks()->FindOrAddSymbol(5, 1, FALSE), "SYM_CROSS_H001");
    // The two cross blocks join the circle's block, making three.
    EXPECT_EQ(Blocks()->GetSymbolCount(), 3);
    EXPECT_EQ(SymbolRecords(), 3);
    // Index 1 is the filled cross and index 2 the hollow one, in the order they were added.
    std::string filled = RecordBytes(*Blocks()->GetSymbol(1));
    std::string hollow = RecordBytes(*Blocks()->GetSymbol(2));
    const std::vector<Group> a = ParseGroups(filled), b = ParseGroups(hollow);
    // Codes 10 to 31 are the coordinates. Comparing only these shows the same lines, while the
    // names and other groups differ.
    auto geometry = [](const std::vector<Group>& g) {
        std::vector<Group> lines;
        for (const Group& x : g)
            if (x.code >= 10 && x.code <= 31)
                lines.push_back(x);
        return lines;
    };
    EXPECT_EQ(geometry(a), geometry(b));
}

TEST_F(DxfSymbols, UnknownKindOrColourAddsNothing)
{
    // Kinds outside 0 to 8 and colours outside 0 to 256 return null.
    EXPECT_EQ(Blocks()->FindOrAddSymbol(9, 1, TRUE), nullptr);
    EXPECT_EQ(Blocks()->FindOrAddSymbol(-1, 1, TRUE), nullptr);
    EXPECT_EQ(Blocks()->FindOrAddSymbol(0, 257, TRUE), nullptr);
    EXPECT_EQ(Blocks()->FindOrAddSymbol(0, -1, TRUE), nullptr);
    EXPECT_EQ(Blocks()->GetSymbolCount(), 0);
    EXPECT_EQ(SymbolRecords(), 0);
    // AddSymbol with an unknown kind fails and writes no INSERT.
    EXPECT_FALSE(AddSymbol(m_dxf, POINT{0, 0}, 300, 9, RGB(0, 0, 0), BS_SOLID, 0.0));
    EXPECT_EQ(m_dxf.GetEntities()->GetEntityList().GetCount(), 0);
}

TEST_F(DxfSymbols, OnlyThePaperSpaceBlockIsInPaperSpace)
{
    ASSERT_NE(Blocks()->FindOrAddSymbol(2, 1, TRUE), nullptr);
    const std::vector<Group> model = RecordGroups(*Blocks()->GetModelSpaceBlock());
    const std::vector<Group> paper = RecordGroups(*Blocks()->GetPaperSpaceBlock());
    const std::vector<Group> symbol = RecordGroups(*Blocks()->GetSymbol(0));
    // Group 67 marks paper space. The paper space block writes it on its BLOCK and its ENDBLK, and
    // no other block writes it at all.
    EXPECT_EQ(CountCode(model, 67), 0);
    EXPECT_EQ(CountCode(paper, 67), 2);   // BLOCK and ENDBLK
    EXPECT_EQ(CountCode(symbol, 67), 0);
    // The model space and paper space blocks give different owners in group 330.
    EXPECT_EQ(ValueOf(model, 330), "2");
    EXPECT_EQ(ValueOf(paper, 330), "3");
}

}   // namespace
