// Template files into tables: the "@BEGIN_TEMPLATE@" form (.tpl and the block of a
// borehole-system data file), .tvm and .atr templates, and the column builders.
#include "DataTestHelpers.h"

#include "data/CCategoryColumn.h"
#include "data/CFieldDefineBlock.h"
#include "data/COrientColumn.h"
#include "data/CDataTable.h"
#include "data/CPositiveColumn.h"
#include "data/CReadOptionDlg.h"
#include "data/CRealColumn.h"
#include "data/CTemplateBlock.h"
#include "data/CTemplateList.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "data/HorvColumns.h"
#include "data/ShellServices.h"
#include "platform/CScriptedUi.h"
#include "platform/FileAccess.h"
#include "platform/errors.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kTemplates = std::string(VRD_FIXTURES) + "/templates";



// Column codes in column order, so a whole layout compares in one assertion.
std::vector<int> Codes(const CDataTable& table)
{
    std::vector<int> codes;
    for (int i = 0; i < table.GetColumnCount(); ++i)
        codes.push_back(table.GetColumn(i)->GetCode());
    return codes;
}

// c_str() turns whatever string type GetName returns into a std::string for comparison.
std::vector<std::string> Names(const CDataTable& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.GetColumnCount(); ++i)
        names.push_back(table.GetColumn(i)->GetName().c_str());
    return names;
}

// A null column or a non-category column gives an empty vector, since dynamic_cast yields null for
// both. An empty result therefore cannot tell those apart from a category column with no entries.
std::vector<CategoryEntry> Categories(const CDataColumn* column)
{
    std::vector<CategoryEntry> result;
    const auto* c = dynamic_cast<const CCategoryColumn*>(column);
    if (!c)
        return result;
    for (int i = 0; i < c->GetCategoryCount(); ++i)
        result.push_back({c->GetCategoryName(i), c->GetCategoryAuxAttr(i), c->GetCategoryNumber(i)});
    return result;
}

// Column entry of the template form.
std::string Entry(const char* name, const char* tag, int type, const std::string& items = "")
{
    // For example, Entry("a", "APT", 2) gives
    // "[COLUMN]\r\nName,a\r\nTag,APT\r\nType,2\r\nEnd\r\n". Any item lines are placed just before
    // End and must carry their own line breaks.
    return std::string("[COLUMN]\r\nName,") + name + "\r\nTag," + tag + "\r\nType," + std::to_string(type) +
           "\r\n" + items + "End\r\n";
}

// Header with Version 1 and Column 6; the malformed cases replace it to test each key.
const std::string kHeader = "[HEADER]\r\nVersion,1\r\nColumn,6\r\nEnd\r\n";

// The columns every complete template has, then the given further entries.
std::string Block(const std::string& more, const std::string& header = kHeader)
{
    // The four base columns are depth, orientation, a sort column with one Item line, and
    // aperture. Passing "" as header drops the [HEADER] section entirely.
    return "@BEGIN_TEMPLATE@\r\n" + header + Entry("深度", "REC_DEPTH", 1) + Entry("走向傾斜", "DIR", 5) +
           Entry("区分", "ATR_SORT", 3, "Item,a,a,0,0\r\n") + Entry("開口量", "APT", 2) + more +
           "@END_TEMPLATE@\r\n";
}

class TemplateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the name must be a writable array. A null
        // return stops the test before m_dir is set.
        char tmpl[] = "/tmp/vrd_tplfileXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // SetShellServices returns the services it replaces, which TearDown restores.
        m_previous = SetShellServices(&m_shell);
    }
    void TearDown() override
    {
        SetShellServices(m_previous);
        // Removes the temp directory with every file a test wrote into it.
        std::filesystem::remove_all(m_dir);
    }
    std::string PathOf(const char* name) const { return m_dir + "/" + name; }

    // Reads text through ReadTable in the template form.
    std::unique_ptr<CDataTable> ReadText(const std::string& text, int recordedDepth, int displayNames, int form = 3)
    {
        CTextFileReader reader(text.data(), int(text.size()));
        reader.SetReadOptions(recordedDepth, displayNames);
        // Starts at -1 so the expectation below fails if ReadTable leaves it untouched. Every
        // read, including failing ones, is expected to report 0.
        int count = -1;
        std::unique_ptr<CDataTable> table(m_list.ReadTable(reader, form, &count));
        EXPECT_EQ(count, 0);
        return table;
    }

    // An attribute file of version 2 with the given names per table.
    std::string MakeAtr(const std::array<std::vector<std::string>, 4>& tables, int openCrack, int grout)
    {
        // A 752-byte image of zeros. BuildFromAtr rejects a 753-byte file and ReadTemplateFile
        // rejects a 700-byte cut, so the size must stay exact.
        std::string b(752, '\0');
        std::memcpy(b.data(), "HORV ver3.0 Atr File", 20);
        // A negative argument leaves its flag byte and value byte zero. For example, openCrack 2
        // sets byte 120 to 1 and byte 121 to 2.
        if (openCrack >= 0) {
            b[120] = 1;
            b[121] = char(openCrack);
        }
        if (grout >= 0) {
            b[122] = 1;
            b[123] = char(grout);
        }
        // Each table starts at its offset with 12-byte slots, slot n at offset + 12 * n. A name
        // longer than 12 bytes is cut, and one of exactly 12 bytes has no terminator inside its
        // slot.
        const int offsets[4] = {128, 284, 440, 596};
        for (int t = 0; t < 4; ++t)
            for (size_t slot = 0; slot < tables[t].size(); ++slot)
                std::memcpy(b.data() + offsets[t] + 12 * slot, tables[t][slot].data(),
                            std::min<size_t>(12, tables[t][slot].size()));
        return b;
    }

    // Ids handed out during a test start from this value, which is why the id checks use 5000 as
    // the lower bound.
    CDefaultShellServices m_shell{5000};
    IShellServices* m_previous = nullptr;
    // One list serves every read in a test, so GetError reflects only the most recent call.
    CTemplateList m_list;
    std::string m_dir;
};

} // namespace

TEST_F(TemplateFileTest, TemplateFormFollowsBothReadOptions)
{
    const std::string text = ReadBytes(kTemplates + "/standard.tpl");
    ASSERT_FALSE(text.empty());
    struct Case {
        int recordedDepth;
        int displayNames;
        const char* depthName;
        std::vector<std::string> sortNames;
        std::vector<std::string> formNames;
    };
    // The two cases cover both option settings. recordedDepth chooses the depth column's name, and
    // displayNames chooses the long or the short category names.
    const Case cases[] = {
        {1, 1, "記録深度", {"", "開口割れ目", "閉じた割れ目", "粘土充填", "片理面"}, {"", "平面", "不規則"}},
        {0, 0, "補正深度", {"", "開口", "閉口", "粘土", "片理"}, {"", "平", "不"}},
    };
    for (const Case& c : cases) {
        // Each case runs through both the stand-alone template form 3 and the embedded form 4.
        for (int form : {3, 4}) {
            SCOPED_TRACE(c.depthName + std::string(" form ") + std::to_string(form));
            // Form 4 is the block inside a borehole-system data file, after other lines.
            const std::string input = form == 4 ? "HVT,1\r\nEnd\r\n" + text + "1.0,N30E/40S\r\n" : text;
            auto table = ReadText(input, c.recordedDepth, c.displayNames, form);
            ASSERT_TRUE(table);
            EXPECT_EQ(m_list.GetError(), 0u);
            // In the order of the file: ReadTable does not arrange.
            EXPECT_EQ(Codes(*table), (std::vector<int>{100, 105, 104, 101, 106, 108}));
            EXPECT_EQ(Names(*table), (std::vector<std::string>{c.depthName, "開口幅", "区分", "走向傾斜", "形状", "備考"}));

            // The number formats come from the template file: depth unit 3 with 3 decimals,
            // aperture unit 1 with 2 decimals.
            const auto* depth = dynamic_cast<const CRealColumn*>(table->GetColumn(0));
            ASSERT_TRUE(depth);
            EXPECT_EQ(depth->GetFormat(), (NumberFormatPair{.unit = 3, .decimals = 3}));
            const auto* aperture = dynamic_cast<const CPositiveColumn*>(table->GetColumn(1));
            ASSERT_TRUE(aperture);
            EXPECT_EQ(aperture->GetFormat(), (NumberFormatPair{.unit = 1, .decimals = 2}));
            EXPECT_EQ(table->GetColumn(3)->GetKind(), 2);

            const auto sort = Categories(table->GetColumn(2));
            ASSERT_EQ(sort.size(), c.sortNames.size());
            for (size_t i = 0; i < sort.size(); ++i)
                EXPECT_EQ(sort[i].name, c.sortNames[i]);
            // Open crack and grout flags; numbers count the items taken, the empty one keeps -1.
            EXPECT_EQ(sort[1].attribute, 1);
            EXPECT_EQ(sort[3].attribute, 2);
            for (size_t i = 0; i < sort.size(); ++i)
                EXPECT_EQ(sort[i].number, int(i) - 1);

            // The item line with three tokens is not taken; both flags set give open crack.
            const auto form4 = Categories(table->GetColumn(4));
            ASSERT_EQ(form4.size(), c.formNames.size());
            for (size_t i = 0; i < form4.size(); ++i) {
                EXPECT_EQ(form4[i].name, c.formNames[i]);
                EXPECT_EQ(form4[i].number, -1);
            }
            EXPECT_EQ(form4[2].attribute, 1);
            // The remark column's second entry has attribute 2 and its name follows displayNames.
            EXPECT_EQ(Categories(table->GetColumn(5))[1], (CategoryEntry{c.displayNames ? "ｸﾞﾗｳﾄ" : "G", 2, -1}));

            // Fresh ids from the application's generator.
            std::set<DWORD> ids{table->GetId()};
            for (int i = 0; i < table->GetColumnCount(); ++i) {
                EXPECT_EQ(table->GetColumn(i)->GetTableId(), table->GetId());
                ids.insert(table->GetColumn(i)->GetColumnId());
            }
            EXPECT_EQ(ids.size(), 7u);
            EXPECT_GE(*ids.begin(), 5000u);
        }
    }
}

TEST_F(TemplateFileTest, TplFileAsksForNamesAndArrangesColumns)
{
    // The scripted dialog handler records whether the depth choice was enabled, selects short
    // names and presses OK.
    CScriptedUi ui;
    bool depthEnabled = true;
    ui.OnDialog<CReadOptionDlg>([&](CReadOptionDlg& d) {
        depthEnabled = d.m_enableDepth;
        d.CheckRadioButton(IDC_RADIO_DISPLAY_NAME, IDC_RADIO_SHORT_NAME, IDC_RADIO_SHORT_NAME);
        d.PressButton(IDOK);
    });
    CDataTable table;
    ASSERT_TRUE(m_list.ReadTemplateFile((kTemplates + "/standard.tpl").c_str(), table));
    // The depth choice is disabled for a .tpl file, yet the recorded-depth option still reads back
    // as 1.
    EXPECT_FALSE(depthEnabled);
    int recorded = -1, display = -1;
    table.GetReadOptions(&recorded, &display);
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(display, 0);
    // Unlike the ReadTable result above, which kept the file order 100, 105, 104, 101,
    // ReadTemplateFile returns the fixed arranged order.
    EXPECT_EQ(Codes(table), (std::vector<int>{100, 101, 104, 105, 106, 108}));
    EXPECT_EQ(Names(table)[0], "記録深度");
    EXPECT_EQ(Categories(table.GetColumn(2))[1].name, "開口");
    EXPECT_GE(table.GetId(), 5000u);

    // A missing file reports the file's error, not success.
    CDataTable missing;
    // Calls ReadTextTemplate directly on a path that was never created.
    EXPECT_FALSE(m_list.ReadTextTemplate(PathOf("none.tpl").c_str(), missing));
    EXPECT_NE(m_list.GetError(), 0u);
}

TEST_F(TemplateFileTest, MalformedBlocksAndTheColumnCheckFailWith1006)
{
    const std::string form = Entry("形状", "ATR_FORM", 4);
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    // Block already supplies four base columns. The accepted cases add one to three further
    // columns, while zero or four further columns fail. Repeating a base tag, using only the other
    // depth tag, a column entry without Tag, or a damaged header or marker also fail.
    const Case cases[] = {
        {"complete", Block(form), true},
        {"three further columns", Block(form + Entry("b", "ATR_CONDITION", 4) + Entry("c", "ATR_REMARK", 4)), true},
        {"code 111 counts as a further column", Block(Entry("x", "OTHER", 4)), true},
        {"unknown type makes no column", Block(form + Entry("x", "X", 9)), true},
        {"other keys are ignored", Block("[COLUMN]\r\nName,f\r\nWidth,3\r\nTag,ATR_FORM\r\nType,4\r\nEnd\r\n"), true},
        {"no further column", Block(""), false},
        {"four further columns",
         Block(form + Entry("b", "ATR_CONDITION", 4) + Entry("c", "ATR_REMARK", 4) + Entry("d", "X", 4)), false},
        {"second Sort column", Block(form + Entry("s", "ATR_SORT", 3)), false},
        {"second aperture", Block(form + Entry("a", "APT", 2)), false},
        {"second depth of the same tag", Block(form + Entry("d", "REC_DEPTH", 1)), false},
        {"depth of the other tag only",
         "@BEGIN_TEMPLATE@\r\n" + kHeader + Entry("d", "ADJ_DEPTH", 1) + Entry("o", "D", 5) + Entry("s", "S", 3) +
             Entry("a", "A", 2) + form + "@END_TEMPLATE@\r\n",
         false},
        {"two keys only", Block("[COLUMN]\r\nName,f\r\nType,4\r\nEnd\r\n"), false},
        {"entry without End", Block("[COLUMN]\r\nName,f\r\nTag,ATR_FORM\r\nType,4\r\n"), false},
        {"Version 0", Block(form, "[HEADER]\r\nVersion,0\r\nColumn,6\r\nEnd\r\n"), false},
        {"no Column key", Block(form, "[HEADER]\r\nVersion,1\r\nEnd\r\n"), false},
        {"no header", Block(form, ""), false},
        {"header without End", "@BEGIN_TEMPLATE@\r\n[HEADER]\r\nVersion,1\r\nColumn,6\r\n@END_TEMPLATE@\r\nEnd\r\n", false},
        {"no end line", Block(form).substr(0, Block(form).find("@END_TEMPLATE@")), false},
        {"no begin line", Block(form).substr(Block(form).find("[HEADER]")), false},
        {"end before begin", "@END_TEMPLATE@\r\n" + Block(form).substr(0, Block(form).find("@END_TEMPLATE@")), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataTable table;
        CTextFileReader reader(c.text.data(), int(c.text.size()));
        CTemplateBlock block;
        // Read returns the Win32-style TRUE or FALSE and sets its error to 0 on success, or to
        // ERROR_FILE_INVALID on failure.
        EXPECT_EQ(block.Read(table, reader), c.ok ? TRUE : FALSE);
        EXPECT_EQ(block.GetError(), c.ok ? 0u : DWORD(ERROR_FILE_INVALID));
    }
}

TEST_F(TemplateFileTest, ArrangeColumnsGivesTheFixedOrder)
{
    CDataTable table;
    // Columns are added out of the fixed order so the arrangement has something to move.
    table.AddColumn(CPositiveColumn("aperture", 105));
    table.AddColumn(CRealColumn("depth", 100));
    table.AddColumn(CCategoryColumn("sort", 104));
    table.AddColumn(COrientColumn("dip", 101));
    table.AddColumn(CCategoryColumn("remark", 108));
    table.AddColumn(CCategoryColumn("form", 106));
    ArrangeHorvColumns(table);
    // Without a 107 column the remark stays at position 5.
    EXPECT_EQ(Names(table), (std::vector<std::string>{"depth", "dip", "sort", "aperture", "form", "remark"}));

    table.AddColumn(CCategoryColumn("other", 111));
    table.AddColumn(CCategoryColumn("condition", 107));
    // The 111 column and the code-less text column do not survive the arrangement: only the seven
    // fixed codes remain.
    table.AddColumn(CTextColumn("note"));
    ArrangeHorvColumns(table);
    EXPECT_EQ(Codes(table), (std::vector<int>{100, 101, 104, 105, 106, 107, 108}));
    // After arranging, the seven fixed codes satisfy the column check.
    EXPECT_TRUE(CheckHorvColumns(table));
}

TEST_F(TemplateFileTest, AttributeFileGivesSevenColumnsWithItsNames)
{
    const std::string path = PathOf("bh.atr");
    // The first table has five sort names, the second one form name, the third none, and the
    // fourth three slots including an empty middle one. Both flag values are 2.
    WriteBytes(path, MakeAtr({{{"開口", "密着", "充填", "破砕", "鏡肌"}, {"平面"}, {}, {"A", "", "グラウト"}}}, 2, 2));
    CDataTable table;
    ASSERT_TRUE(m_list.BuildFromAtr(path.c_str(), table));
    EXPECT_EQ(m_list.GetError(), 0u);
    EXPECT_EQ(Codes(table), (std::vector<int>{100, 101, 104, 105, 106, 107, 108}));
    EXPECT_EQ(Names(table), (std::vector<std::string>{"深度", "走向傾斜", "区分", "開口量", "形状", "状態", "備考"}));
    EXPECT_EQ(dynamic_cast<const CRealColumn*>(table.GetColumn(0))->GetFormat(), (NumberFormatPair{3, 3}));
    EXPECT_EQ(dynamic_cast<const CPositiveColumn*>(table.GetColumn(3))->GetFormat(), (NumberFormatPair{1, 2}));

    const auto sort = Categories(table.GetColumn(2));
    // Six entries: the leading empty entry plus the five names.
    ASSERT_EQ(sort.size(), 6u);
    EXPECT_EQ(sort[0], (CategoryEntry{"", 0, -1}));
    EXPECT_EQ(sort[3], (CategoryEntry{"充填", 1, 2})); // open-crack index 2 is category 3
    // The number is the name's slot index, so the fifth slot gives 4.
    EXPECT_EQ(sort[5], (CategoryEntry{"鏡肌", 0, 4}));
    EXPECT_EQ(Categories(table.GetColumn(4)), (std::vector<CategoryEntry>{{"", 0, -1}, {"平面", 0, -1}}));
    // A table with no names yields only the leading empty entry.
    EXPECT_EQ(Categories(table.GetColumn(5)).size(), 1u);
    // The empty slot keeps the name after it in its place.
    EXPECT_EQ(Categories(table.GetColumn(6)),
              (std::vector<CategoryEntry>{{"", 0, -1}, {"A", 0, -1}, {"", 0, -1}, {"グラウト", 2, -1}}));

    struct Bad {
        const char* what;
        std::string path;
        DWORD error;
    };
    // One byte more than the 752 that MakeAtr produces.
    WriteBytes(PathOf("short.atr"), std::string(753, '\0'));
    // A missing file reports ERROR_OPEN_FAILED, a wrong size reports ERROR_FILE_INVALID, and an
    // empty path reports 87.
    for (const Bad& b : {Bad{"missing", PathOf("none.atr"), ERROR_OPEN_FAILED},
                         Bad{"wrong size", PathOf("short.atr"), ERROR_FILE_INVALID}, Bad{"empty path", "", 87}}) {
        SCOPED_TRACE(b.what);
        CDataTable empty;
        EXPECT_FALSE(m_list.BuildFromAtr(b.path.c_str(), empty));
        EXPECT_EQ(m_list.GetError(), b.error);
    }
}

TEST_F(TemplateFileTest, DefaultBoreholeTableHasNoNamesAndNoIds)
{
    std::unique_ptr<CDataTable> table(m_list.CreateHorvTable());
    ASSERT_TRUE(table);
    EXPECT_EQ(m_list.GetError(), 0u);
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"深度", "走向傾斜", "区分", "開口量", "形状", "状態", "備考"}));
    EXPECT_EQ(Codes(*table), (std::vector<int>{100, 101, 104, 105, 106, 107, 108}));
    // The category columns carry no entries at all, not even the leading empty one that the file
    // readers add.
    for (int i : {2, 4, 5, 6})
        EXPECT_TRUE(Categories(table->GetColumn(i)).empty());
    // An id of 0 means no id was taken from the generator, in contrast with the file readers.
    EXPECT_EQ(table->GetId(), 0u);
}

TEST_F(TemplateFileTest, ColumnDefinitionsAreCopiedWithoutValuesOrIds)
{
    CDataTable source;
    // The source gets an id, a title, a column width, a record and column ids. The checks below
    // show which of these the copy leaves behind.
    source.SetId(77);
    source.SetTitle("title");
    CRealColumn depth("depth", 100, NumberFormatPair{2, 4});
    depth.SetWidth(120);
    source.AddColumn(depth);
    source.AddColumn(COrientColumn("dd", 102));
    source.AddColumn(CPositiveColumn("ap", 105, NumberFormatPair{1, 0}));
    CCategoryColumn sort("sort", 104);
    sort.AddCategoryEx("", 0, -1);
    sort.AddCategoryEx("open", 1, 0);
    sort.AddCategoryEx("grout", 2, 7);
    source.AddColumn(sort);
    source.AddColumn(CTextColumn("note", 109));
    source.AddRecord();
    for (int i = 0; i < source.GetColumnCount(); ++i)
        source.GetColumn(i)->SetIds(77, 100 + i);

    std::unique_ptr<CDataTable> copy(m_list.CreateTableLike(source));
    ASSERT_TRUE(copy);
    EXPECT_EQ(m_list.GetError(), 0u);
    EXPECT_EQ(Codes(*copy), Codes(source));
    EXPECT_EQ(Names(*copy), Names(source));
    EXPECT_EQ(copy->GetRecordCount(), 0);
    EXPECT_STREQ(copy->GetTitle(), "");
    EXPECT_NE(copy->GetId(), 77u);
    for (int i = 0; i < copy->GetColumnCount(); ++i) {
        EXPECT_EQ(copy->GetColumn(i)->GetKind(), source.GetColumn(i)->GetKind());
        EXPECT_EQ(copy->GetColumn(i)->GetTableId(), copy->GetId());
        EXPECT_GE(copy->GetColumn(i)->GetColumnId(), 5000u);
    }
    // The width is not carried over, though the number formats and categories are.
    EXPECT_NE(copy->GetColumn(0)->GetWidth(), 120);
    EXPECT_EQ(dynamic_cast<const CRealColumn*>(copy->GetColumn(0))->GetFormat(), (NumberFormatPair{2, 4}));
    EXPECT_EQ(dynamic_cast<const CPositiveColumn*>(copy->GetColumn(2))->GetFormat(), (NumberFormatPair{1, 0}));
    EXPECT_EQ(Categories(copy->GetColumn(3)), Categories(source.GetColumn(3)));

    CDataTable target;
    // The source has five columns, indexes 0 to 4. Both 5 and -1 are out of range and return -1.
    EXPECT_EQ(m_list.AddColumnLike(target, source, 5), -1);
    EXPECT_EQ(m_list.AddColumnLike(target, source, -1), -1);
}

TEST_F(TemplateFileTest, FieldDefineTemplateKeepsItsIds)
{
    CDataTable table;
    table.SetId(42);
    table.SetTitle("標準");
    table.AddColumn(CRealColumn("深度", 100));
    table.GetColumn(0)->SetIds(42, 43);
    const std::string path = PathOf("std.tvm");
    {
        CFile file;
        ASSERT_TRUE(file.Create(path.c_str()));
        ASSERT_TRUE(CFieldDefineBlock().Write(file, table, nullptr));
    }
    CDataTable read;
    ASSERT_TRUE(m_list.ReadTemplateFile(path.c_str(), read));
    // Unlike CreateTableLike, a .tvm read keeps the stored table id, column id and title.
    EXPECT_EQ(read.GetId(), 42u);
    EXPECT_EQ(read.GetColumn(0)->GetColumnId(), 43u);
    EXPECT_STREQ(read.GetTitle(), "標準");

    CDataTable other;
    // No std.txt was written, yet the expected error is ERROR_FILE_INVALID rather than an open
    // failure.
    EXPECT_FALSE(m_list.ReadTemplateFile(PathOf("std.txt").c_str(), other));
    EXPECT_EQ(m_list.GetError(), DWORD(ERROR_FILE_INVALID));
    EXPECT_FALSE(m_list.ReadFieldDefineTemplate(PathOf("none.tvm").c_str(), other));
    EXPECT_NE(m_list.GetError(), 0u);
}

TEST_F(TemplateFileTest, DamagedTemplatesFailWithoutCrashing)
{
    const std::string text = ReadBytes(kTemplates + "/standard.tpl");
    // Every cut-off loses the end line.
    for (size_t n = 0; n + 2 < text.size(); n += 3) {
        auto table = ReadText(text.substr(0, n), 1, 1);
        EXPECT_FALSE(table) << n;
        EXPECT_EQ(m_list.GetError(), DWORD(ERROR_FILE_INVALID)) << n;
    }
    // The fixed seed makes every damaged input the same on each run.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = text;
        // Each round overwrites one to eight random bytes with random values.
        const int changes = 1 + int(rng() % 8);
        for (int i = 0; i < changes; ++i)
            damaged[rng() % damaged.size()] = char(rng() % 256);
        auto table = ReadText(damaged, int(rng() % 2), int(rng() % 2));
        // Damage may still leave a readable template. In that case the result must pass the column
        // check; otherwise it must fail with ERROR_FILE_INVALID.
        if (!table)
            EXPECT_EQ(m_list.GetError(), DWORD(ERROR_FILE_INVALID));
        else
            EXPECT_TRUE(CheckHorvColumns(*table));
    }
    for (int round = 0; round < 50; ++round) {
        std::string noise(1 + rng() % 400, '\0');
        for (char& c : noise)
            c = char(rng() % 256);
        // Odd rounds wrap the noise in the begin marker, a header tag and the end marker, so
        // parsing gets past the markers.
        if (round % 2)
            noise = "@BEGIN_TEMPLATE@\r\n[HEADER]\r\n" + noise + "\r\n@END_TEMPLATE@";
        EXPECT_FALSE(ReadText(noise, 1, 1));
    }

    // Damaged .tvm and .atr templates through the list.
    CDataTable table;
    table.SetTitle("t");
    table.AddColumn(CCategoryColumn("区分", 104));
    const std::string tvm = PathOf("cut.tvm");
    {
        CFile file;
        ASSERT_TRUE(file.Create(tvm.c_str()));
        ASSERT_TRUE(CFieldDefineBlock().Write(file, table, nullptr));
    }
    const std::string whole = ReadBytes(tvm);
    // Every fifth prefix length from 1 up to one byte short of the whole. A cut may still read, so
    // only failures have their error checked.
    for (size_t n = 1; n < whole.size(); n += 5) {
        WriteBytes(tvm, whole.substr(0, n));
        CDataTable read;
        if (!m_list.ReadTemplateFile(tvm.c_str(), read)) {
            EXPECT_EQ(m_list.GetError(), DWORD(ERROR_FILE_INVALID)) << n;
        }
    }
    const std::string atr = PathOf("cut.atr");
    // An image with empty tables and no flags, cut to 700 bytes, so only its size is wrong.
    WriteBytes(atr, MakeAtr({}, -1, -1).substr(0, 700));
    CDataTable read;
    EXPECT_FALSE(m_list.ReadTemplateFile(atr.c_str(), read));
    EXPECT_EQ(m_list.GetError(), DWORD(ERROR_FILE_INVALID));
}
