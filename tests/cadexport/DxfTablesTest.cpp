// The TABLES section's lookups and block records.
#include "DxfTestPages.h"

#include "cadexport/CDxfBlockRecordTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace dxftest;

// Pen styles 1 to 4 give linetype names; style 0, styles above 4 and negative styles all give an
// empty name.
TEST(DxfTables, PenStylesGiveLinetypeNames)
{
    const struct {
        int style;
        const char* name;
    } cases[] = {{0, ""}, {1, "VRDL_DASH"}, {2, "VRDL_DOT"}, {3, "VRDL_DASHDOT"}, {4, "VRDL_DASHDOTDOT"},
                 {5, ""}, {6, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(CDxfTablesSection::GetLinetypeName(c.style), c.name) << c.style;
}

TEST(DxfTables, FacesAndStylesLookUpEachOther)
{
    CDxfDocument dxf;
    ASSERT_TRUE(dxf.BeginPage(21000, 29700, FALSE));
    const CDxfTablesSection* tables = dxf.GetTables();
    // The full-width face names map to their styles; an unknown face and a null face both fall
    // back to "STANDARD".
    EXPECT_STREQ(tables->GetStyleForFace("ＭＳ ゴシック"), "MS_GOTHIC");
    EXPECT_STREQ(tables->GetStyleForFace("ＭＳ Ｐ明朝"), "MS_PMINCHO");
    EXPECT_STREQ(tables->GetStyleForFace("Arial"), "STANDARD");
    EXPECT_STREQ(tables->GetStyleForFace(nullptr), "STANDARD");
    EXPECT_STREQ(tables->GetFaceForStyle("MS_PGOTHIC"), "ＭＳ Ｐゴシック");
    // "STANDARD", an unknown style and a null style all give the same face.
    EXPECT_STREQ(tables->GetFaceForStyle("STANDARD"), "ＭＳ 明朝");
    EXPECT_STREQ(tables->GetFaceForStyle("NO_SUCH"), "ＭＳ 明朝");
    EXPECT_STREQ(tables->GetFaceForStyle(nullptr), "ＭＳ 明朝");
    // The document's own lookup gives the same answer as the tables section's.
    EXPECT_STREQ(dxf.GetStyleFaceName("MS_GOTHIC"), "ＭＳ ゴシック");
    EXPECT_EQ(tables->GetStandardStyleHandle(), 0x21);
}

TEST(DxfTables, SymbolBlocksGetOneRecordEachAndTheCountLeavesOutTheSpaces)
{
    CDxfDocument dxf;
    ASSERT_TRUE(dxf.BeginPage(21000, 29700, FALSE));
    CDxfTablesSection* tables = dxf.GetTables();
    // A new name gets a nonzero handle, a repeated name gets its first handle back, and an empty
    // or null name gets 0.
    const int first = tables->FindOrAddBlockRecord("SYM_DOT_S001");
    const int second = tables->FindOrAddBlockRecord("SYM_DOT_H001");
    EXPECT_NE(first, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(tables->FindOrAddBlockRecord("SYM_DOT_S001"), first);
    EXPECT_EQ(tables->FindOrAddBlockRecord(""), 0);
    EXPECT_EQ(tables->FindOrAddBlockRecord(nullptr), 0);
    // The space records are not symbol records.
    EXPECT_NE(tables->FindOrAddBlockRecord("*MODEL_SPACE"), 2);

    // RecordGroups writes the table to a memory stream and splits the bytes into code/value pairs.
    const std::vector<Group> groups = RecordGroups(*tables->GetBlockRecordTable());
    // Five BLOCK_RECORD groups are written: the two space records plus the three names added above
    // (both symbols and "*MODEL_SPACE"). The padded group 70 value counts only those three added
    // records.
    EXPECT_EQ(ValueOf(groups, 70), "     3");
    EXPECT_EQ(CountCode(groups, 360), 2);   // only the space records name a dictionary
    EXPECT_EQ(std::count(groups.begin(), groups.end(), Group{0, "BLOCK_RECORD"}), 5);

    // A page with no added records still writes the two space records, and its count is 0.
    CDxfDocument plain;
    ASSERT_TRUE(plain.BeginPage(21000, 29700, FALSE));
    const std::vector<Group> none = RecordGroups(*plain.GetTables()->GetBlockRecordTable());
    EXPECT_EQ(ValueOf(none, 70), "     0");
    EXPECT_EQ(std::count(none.begin(), none.end(), Group{0, "BLOCK_RECORD"}), 2);
}

}   // namespace
