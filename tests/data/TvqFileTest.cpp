/*
 * Exercises the .tvq reader and writer (CTvqFile), the field-definition block writer, the template
 * reader and the per-kind cell handlers. MakeSmallTable builds a five-column, three-record table
 * that must save to exactly the bytes of kSmallFile. Most tests build their inputs by editing
 * those bytes or that table. Every file lives in a per-fixture TestFolder, and ReadText rewrites
 * one scratch file for each read. Failures are checked by return value and error code:
 * ERROR_FILE_INVALID for malformed content, and ERROR_OPEN_FAILED or ERROR_WRITE_FAULT for file
 * trouble. SampleBorehole regenerates seeded tables that must match committed sample files byte
 * for byte.
 */
#include "DataTestHelpers.h"

#include "data/CCategoryCellIO.h"
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTemplateList.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "data/CTvqFile.h"
#include "platform/FileAccess.h"
#include "platform/errors.h"
#include "support/FileBytes.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One column of each kind, three records; see kSmallFile for its bytes.
CDataTable MakeSmallTable()
{
    // Columns are added in the order real, orientation, positive, category, text, so indices 0 to
    // 4 below and TYPE kinds 1 to 5 in the file follow that order.
    CDataTable table;
    // The id lies above the signed 32-bit range and still appears unchanged as
    // FIELD_CODE,3000000000 in the file.
    table.SetId(3000000000u);
    table.SetTitle("BH-1 試験孔");
    // The CRLF inside the memo becomes a line break between the [B_MEMO] and [E_MEMO] lines of the
    // file.
    table.SetMemo("1行目\r\n2行目");

    // NumberFormatPair{3, 2} is written as UNIT,2,3 and gives two decimals, so 2.346 is written
    // 2.35; the aperture pair {1, 1} likewise turns 2.26 into 2.3.
    table.AddColumn(CRealColumn("深度", 100, NumberFormatPair{3, 2}));
    table.AddColumn(COrientColumn("走向傾斜", 102));
    table.AddColumn(CPositiveColumn("開口幅", 105, NumberFormatPair{1, 1}));
    // Each category is written as its name on one line, followed by an attribute,number line in
    // the order passed here, e.g. 0,1 for the first.
    CCategoryColumn sort("種別", 104);
    sort.AddCategoryEx("節理", 0, 1);
    sort.AddCategoryEx("断層", 0, 2);
    sort.AddCategoryEx("開口亀裂", 1, 3);
    table.AddColumn(sort);
    // The comma in this name is written raw on the line after TITLE; the width set next replaces
    // the 128 that an unsized text column gets in the file.
    CTextColumn remark("備考, 他", 5);
    remark.SetWidth(100);
    table.AddColumn(remark);

    // These casts rely on the add order above; values set through these pointers are what the
    // saved file later shows.
    auto* depth = static_cast<CRealColumn*>(table.GetColumn(0));
    auto* orient = static_cast<COrientColumn*>(table.GetColumn(1));
    auto* aperture = static_cast<CPositiveColumn*>(table.GetColumn(2));
    auto* category = static_cast<CCategoryColumn*>(table.GetColumn(3));
    auto* text = static_cast<CTextColumn*>(table.GetColumn(4));
    const double depths[] = {1.5, 2.346, 10.0};
    const COrientation orients[] = {DipDir(120, 45), DipDir(300, 70), DipDir(120, 90)};
    const double apertures[] = {0.0, 2.26, 12.0};
    // Code 7 matches no category number defined above and is still written as 7, so record codes
    // are stored as given.
    const int codes[] = {0, 2, 7};
    // The empty text still gets its <4:1> reference in its data line but no entry in the text
    // section; the comma and '>' of the last text survive because texts are written in that
    // separate section.
    const char* texts[] = {"粘土挟在", "", "a>b,c"};
    for (int i = 0; i < 3; ++i) {
        // AddRecord returns the new row index, which every column's setter then uses.
        const int row = table.AddRecord();
        depth->SetValue(row, depths[i]);
        orient->SetValue(row, orients[i]);
        aperture->SetValue(row, apertures[i]);
        category->SetRecordCode(row, codes[i]);
        text->SetValue(row, texts[i]);
    }
    return table;
}

// MakeSmallTable as a .tvq file, written out line by line from the file layout.
const std::string kSmallFile =
    "[BEGIN_FIELD_DEFINE]\r\n"
    "VER,100\r\n"
    "FIELD_CODE,3000000000\r\n"
    "FIELD_COUNT,5\r\n"
    "[B_FIELD]\r\n"
    "TYPE,1,100\r\n"
    "CODE,4294967295\r\n"
    "WIDTH,72\r\n"
    "TITLE\r\n"
    "深度\r\n"
    "UNIT,2,3\r\n"
    "[E_FIELD]\r\n"
    "[B_FIELD]\r\n"
    "TYPE,2,102\r\n"
    "CODE,4294967295\r\n"
    "WIDTH,86\r\n"
    "TITLE\r\n"
    "走向傾斜\r\n"
    "\r\n"
    "[E_FIELD]\r\n"
    "[B_FIELD]\r\n"
    "TYPE,3,105\r\n"
    "CODE,4294967295\r\n"
    "WIDTH,58\r\n"
    "TITLE\r\n"
    "開口幅\r\n"
    "UNIT,1,1\r\n"
    "[E_FIELD]\r\n"
    "[B_FIELD]\r\n"
    "TYPE,4,104\r\n"
    "CODE,4294967295\r\n"
    "WIDTH,68\r\n"
    "TITLE\r\n"
    "種別\r\n"
    "COUNT,3\r\n"
    "節理\r\n"
    "0,1\r\n"
    "断層\r\n"
    "0,2\r\n"
    "開口亀裂\r\n"
    "1,3\r\n"
    "[E_FIELD]\r\n"
    "[B_FIELD]\r\n"
    "TYPE,5,5\r\n"
    "CODE,4294967295\r\n"
    "WIDTH,100\r\n"
    "TITLE\r\n"
    "備考, 他\r\n"
    "\r\n"
    "[E_FIELD]\r\n"
    "[B_TITLE]\r\n"
    "BH-1 試験孔\r\n"
    "[E_TITLE]\r\n"
    "[B_MEMO]\r\n"
    "1行目\r\n"
    "2行目\r\n"
    "[E_MEMO]\r\n"
    "LINE_COUNT,3\r\n"
    "[END_FIELD_DEFINE]\r\n"
    "[BEGIN_DATA_LINE]\r\n"
    "1.50,30/45,0.0,0,<4:0>\r\n"
    "2.35,30/-70,2.3,2,<4:1>\r\n"
    "10.00,30/-90,12.0,7,<4:2>\r\n"
    "[END_DATA_LINE]\r\n"
    "[BEGIN_TEXT_LINE]\r\n"
    "<4:0>粘土挟在\r\n"
    "<4:2>a>b,c\r\n"
    "[END_TEXT_LINE]\r\n";

// Column definitions and cells compared kind by kind (cells as the file writes them).
void ExpectSameTable(const CDataTable& a, const CDataTable& b)
{
    // Id, title and memo are compared first; the count checks are assertions so the loops below
    // never index past the shorter table.
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_STREQ(a.GetTitle(), b.GetTitle());
    EXPECT_STREQ(a.GetMemo(), b.GetMemo());
    ASSERT_EQ(a.GetColumnCount(), b.GetColumnCount());
    ASSERT_EQ(a.GetRecordCount(), b.GetRecordCount());
    for (int c = 0; c < a.GetColumnCount(); ++c) {
        const CDataColumn* x = a.GetColumn(c);
        const CDataColumn* y = b.GetColumn(c);
        ASSERT_EQ(x->GetKind(), y->GetKind()) << c;
        EXPECT_EQ(x->GetCode(), y->GetCode()) << c;
        EXPECT_EQ(x->GetName(), y->GetName()) << c;
        EXPECT_EQ(x->GetWidth(), y->GetWidth()) << c;
        // Cells are compared by kind, following the casts: 1 real, 2 orientation, 3 positive, 4
        // category, 5 text.
        for (int r = 0; r < a.GetRecordCount(); ++r) {
            switch (x->GetKind()) {
            case 1: {
                auto* p = static_cast<const CRealColumn*>(x);
                auto* q = static_cast<const CRealColumn*>(y);
                EXPECT_TRUE(p->GetFormat() == q->GetFormat());
                // Numbers may differ by half a unit of the last written decimal: with two decimals
                // step is 0.01, so 2.346 written as 2.35 differs by 0.004, inside 0.005 + 1e-9.
                const double step = std::pow(10.0, -p->GetDecimals());
                EXPECT_NEAR(p->GetValue(r), q->GetValue(r), step * 0.5 + 1e-9) << c << ":" << r;
                break;
            }
            case 3: {
                auto* p = static_cast<const CPositiveColumn*>(x);
                auto* q = static_cast<const CPositiveColumn*>(y);
                EXPECT_TRUE(p->GetFormat() == q->GetFormat());
                const double step = std::pow(10.0, -p->GetDecimals());
                EXPECT_NEAR(p->GetValue(r), q->GetValue(r), step * 0.5 + 1e-9) << c << ":" << r;
                break;
            }
            case 2:
                EXPECT_EQ(static_cast<const COrientColumn*>(x)->GetValue(r),
                          static_cast<const COrientColumn*>(y)->GetValue(r)) << c << ":" << r;
                break;
            case 4:
                EXPECT_EQ(static_cast<const CCategoryColumn*>(x)->GetRecordCode(r),
                          static_cast<const CCategoryColumn*>(y)->GetRecordCode(r)) << c << ":" << r;
                break;
            case 5:
                EXPECT_STREQ(static_cast<const CTextColumn*>(x)->GetValue(r),
                             static_cast<const CTextColumn*>(y)->GetValue(r)) << c << ":" << r;
                break;
            }
        }
        // Category definitions are compared after the cells: names, auxiliary attributes and
        // numbers, in list order.
        if (x->GetKind() == 4) {
            auto* p = static_cast<const CCategoryColumn*>(x);
            auto* q = static_cast<const CCategoryColumn*>(y);
            ASSERT_EQ(p->GetCategoryCount(), q->GetCategoryCount());
            for (int k = 0; k < p->GetCategoryCount(); ++k) {
                EXPECT_STREQ(p->GetCategoryName(k), q->GetCategoryName(k));
                EXPECT_EQ(p->GetCategoryAuxAttr(k), q->GetCategoryAuxAttr(k));
                EXPECT_EQ(p->GetCategoryNumber(k), q->GetCategoryNumber(k));
            }
        }
    }
}

// Adds a column with a default cell for every record the table has.
void AddFilledColumn(CDataTable& table, const CDataColumn& column)
{
    // AddColumn returns the new column's index or a negative value; the assertion returns from
    // this helper early on a negative one.
    const int index = table.AddColumn(column);
    ASSERT_GE(index, 0);
    // One default row is appended per existing record so the new column matches the table's record
    // count.
    for (int r = 0; r < table.GetRecordCount(); ++r)
        table.GetColumn(index)->AddRow();
}

// Each test gets its own TestFolder named vrd_tvq, and PathOf resolves file names inside it.
class TvqFileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return m_folder.PathOf(name); }

    // Reads bytes as a .tvq file; the table (or null) and the list's error.
    std::unique_ptr<CDataTable> ReadText(const std::string& bytes, DWORD* error = nullptr)
    {
        // Every call reuses in.tvq and overwrites the previous input, so the returned table is all
        // that carries over between reads.
        const std::string path = PathOf("in.tvq");
        WriteBytes(path, bytes);
        CTvqFile tvq;
        // Read returns an owned table or null; the error is taken from the same CTvqFile right
        // after the call.
        std::unique_ptr<CDataTable> table(tvq.Read(path.c_str()));
        if (error)
            *error = tvq.GetError();
        return table;
    }

    TestFolder m_folder{"vrd_tvq"};
};

TEST_F(TvqFileTest, WritesTheFileLayoutByteForByteAndReadsItBack)
{
    const CDataTable table = MakeSmallTable();
    const std::string path = PathOf("small.tvq");
    CTvqFile tvq;
    // Preset to 99 so the check below proves Save writes zero on success.
    DWORD error = 99;
    ASSERT_TRUE(tvq.Save(path.c_str(), &table, &error));
    EXPECT_EQ(error, 0u);
    // The whole file is compared, so any change in order, separators, line ends or number
    // formatting in the writer fails here.
    EXPECT_EQ(ReadBytes(path), kSmallFile);

    std::unique_ptr<CDataTable> back(tvq.Read(path.c_str()));
    ASSERT_TRUE(back);
    ExpectSameTable(table, *back);
    // Tables read from a file carry no column ids.
    for (int c = 0; c < back->GetColumnCount(); ++c)
        EXPECT_EQ(back->GetColumn(c)->GetColumnId(), CDataColumn::kNoColumnId);

    // Saved again: the same bytes.
    const std::string again = PathOf("again.tvq");
    // A null error pointer is accepted, and resaving the read table must give identical bytes.
    ASSERT_TRUE(tvq.Save(again.c_str(), back.get(), nullptr));
    EXPECT_EQ(ReadBytes(again), kSmallFile);
}

TEST_F(TvqFileTest, RoundTripEdgeCases)
{
    // Each case edits a fresh small table, checks fragments of the saved bytes, then compares the
    // full read-back.
    struct Case {
        const char* name;
        void (*edit)(CDataTable&);
        std::vector<const char*> expectInFile;
        double depth0 = -1.0; // the first depth as it reads back, when rounded
    };
    const Case cases[] = {
        {"no records", [](CDataTable& t) { t.RemoveAllRecords(); },
         {"LINE_COUNT,0\r\n[END_FIELD_DEFINE]\r\n[BEGIN_DATA_LINE]\r\n[END_DATA_LINE]\r\n[BEGIN_TEXT_LINE]\r\n[END_TEXT_LINE]\r\n"}},
        {"empty memo and title", [](CDataTable& t) { t.SetMemo(nullptr); t.SetTitle(nullptr); },
         {"[B_TITLE]\r\n\r\n[E_TITLE]\r\n[B_MEMO]\r\n\r\n[E_MEMO]\r\n"}},
        {"memo mentioning its end marker", [](CDataTable& t) { t.SetMemo("a\r\nx[E_MEMO]y\r\nb"); },
         {"[B_MEMO]\r\na\r\nx[E_MEMO]y\r\nb\r\n[E_MEMO]\r\n"}},
        {"title and memo that look like data markers",
         [](CDataTable& t) { t.SetTitle("[BEGIN_DATA_LINE]"); t.SetMemo("[END_DATA_LINE]"); }, {"[B_TITLE]\r\n[BEGIN_DATA_LINE]\r\n"}},
        // The text section is the one after the data lines: texts of a memo that looks like
        // one never stand in for the record's own.
        {"memo and column title that look like the text section", [](CDataTable& t) {
             t.SetMemo("[BEGIN_TEXT_LINE]\r\n<4:0>偽の本文\r\n<4:1>");
             // Column 2's title is set to the text-section marker too, so it stands on its own
             // line after TITLE.
             t.GetColumn(2)->SetName("[BEGIN_TEXT_LINE]");
         }, {"[B_MEMO]\r\n[BEGIN_TEXT_LINE]\r\n<4:0>偽の本文\r\n<4:1>\r\n[E_MEMO]", "TITLE\r\n[BEGIN_TEXT_LINE]\r\n"}},
        {"three decimals in metres", [](CDataTable& t) {
             // With three decimals 12.3456 is written 12.346, and depth0 makes the expected table
             // hold that written value before comparing.
             auto* depth = static_cast<CRealColumn*>(t.GetColumn(0));
             depth->SetFormat(NumberFormatPair{3, 3});
             depth->SetValue(0, 12.3456);
         }, {"UNIT,3,3\r\n", "[BEGIN_DATA_LINE]\r\n12.346,30/45,"}, 12.346},
        {"negative aperture read without a sign check",
         [](CDataTable& t) { static_cast<CPositiveColumn*>(t.GetColumn(2))->SetValue(1, -0.5); }, {",-0.5,"}},
        {"two text columns", [](CDataTable& t) {
             // AddFilledColumn pads the new text column with one cell per existing record; it
             // lands at index 5.
             AddFilledColumn(t, CTextColumn("第二", 109));
             auto* second = static_cast<CTextColumn*>(t.GetColumn(5));
             second->SetValue(0, "二つ目");
             // A value that starts with a reference is written after its own <5:1> prefix and read
             // back whole, while column 4's record 1 stays empty.
             second->SetValue(1, "<4:1>偽の目印");
         }, {"<4:0>粘土挟在\r\n<4:2>a>b,c\r\n<5:0>二つ目\r\n<5:1><4:1>偽の目印\r\n[END_TEXT_LINE]"}},
        {"table id zero", [](CDataTable& t) { t.SetId(0); }, {"FIELD_CODE,0\r\n"}},
        {"column name with a comma and code 109", [](CDataTable& t) { AddFilledColumn(t, CTextColumn("a,b", 109)); },
         {"TYPE,5,109\r\nCODE,4294967295\r\nWIDTH,128\r\nTITLE\r\na,b\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table per case keeps one case's edits out of the next.
        CDataTable table = MakeSmallTable();
        c.edit(table);
        const std::string path = PathOf("case.tvq");
        CTvqFile tvq;
        ASSERT_TRUE(tvq.Save(path.c_str(), &table, nullptr));
        const std::string bytes = ReadBytes(path);
        // Each fragment may occur anywhere in the saved bytes.
        for (const char* expect : c.expectInFile)
            EXPECT_NE(bytes.find(expect), std::string::npos) << expect;
        std::unique_ptr<CDataTable> back(tvq.Read(path.c_str()));
        ASSERT_TRUE(back) << tvq.GetError();
        // The expected table is a copy of the edited one, so cases without depth0 compare against
        // exactly what was saved.
        CDataTable expected = table;
        // The default depth0 of -1 means no override.
        if (c.depth0 >= 0.0)
            static_cast<CRealColumn*>(expected.GetColumn(0))->SetValue(0, c.depth0);
        ExpectSameTable(expected, *back);
    }
}

TEST_F(TvqFileTest, ReadsWhatHandWrittenFilesSay)
{
    struct Case {
        const char* name;
        std::string text;
        int columns;
        int records;
    };
    // Replaces only the first occurrence; every case below names a string present in kSmallFile.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // A data line whose field count differs from the column count is dropped (3 records become 2),
    // a blank data line is ignored, LINE_COUNT neither limits nor fails the read, and blanks
    // around section markers are tolerated.
    const Case cases[] = {
        {"no field-definition block", "[BEGIN_DATA_LINE]\r\n[END_DATA_LINE]\r\n[BEGIN_TEXT_LINE]\r\n[END_TEXT_LINE]\r\n", 0, 0},
        {"line with a missing field is skipped",
         replace(kSmallFile, "2.35,30/-70,2.3,2,<4:1>", "2.35,,2.3,2,<4:1>"), 5, 2},
        {"line with an extra field is skipped", replace(kSmallFile, "1.50,30/45,0.0,0,<4:0>", "1.50,30/45,0.0,0,<4:0>,9"), 5, 2},
        {"empty line in the data is skipped", replace(kSmallFile, "[BEGIN_DATA_LINE]\r\n", "[BEGIN_DATA_LINE]\r\n\r\n"), 5, 3},
        {"absurd record count is only a hint", replace(kSmallFile, "LINE_COUNT,3", "LINE_COUNT,2147483647"), 5, 3},
        {"negative record count", replace(kSmallFile, "LINE_COUNT,3", "LINE_COUNT,-7"), 5, 3},
        {"markers with blanks around them",
         replace(replace(kSmallFile, "[BEGIN_DATA_LINE]", " [BEGIN_DATA_LINE]\t"), "[END_DATA_LINE]", "[END_DATA_LINE] "), 5, 3},
        {"end line indented by a space", replace(kSmallFile, "[END_DATA_LINE]", " [END_DATA_LINE]"), 5, 3},
        {"end line indented by a tab", replace(kSmallFile, "[END_DATA_LINE]", "\t[END_DATA_LINE]"), 5, 3},
        {"bad unit keeps the default format", replace(kSmallFile, "UNIT,2,3", "UNIT,9,3"), 5, 3},
        {"text section missing", replace(kSmallFile, "[BEGIN_TEXT_LINE]", "[OTHER]"), 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD error = 0;
        auto table = ReadText(c.text, &error);
        // Every case must read; the error code is printed if one does not.
        ASSERT_TRUE(table) << error;
        EXPECT_EQ(table->GetColumnCount(), c.columns);
        EXPECT_EQ(table->GetRecordCount(), c.records);
    }

    // After an indented end line the text section is found as after a plain one.
    auto table = ReadText(replace(kSmallFile, "[END_DATA_LINE]", " [END_DATA_LINE]"));
    ASSERT_TRUE(table);
    // Texts of records 0 and 2 still come from the text section, and the last data line before the
    // indented end line is still read.
    EXPECT_STREQ(static_cast<CTextColumn*>(table->GetColumn(4))->GetValue(0), "粘土挟在");
    EXPECT_STREQ(static_cast<CTextColumn*>(table->GetColumn(4))->GetValue(2), "a>b,c");
    EXPECT_EQ(static_cast<CRealColumn*>(table->GetColumn(0))->GetValue(2), 10.0);

    // The rejected unit line leaves the depth column with three decimals instead of the two that
    // UNIT,2,3 gave.
    table = ReadText(replace(kSmallFile, "UNIT,2,3", "UNIT,9,3"));
    ASSERT_TRUE(table);
    EXPECT_EQ(static_cast<CRealColumn*>(table->GetColumn(0))->GetDecimals(), 3);
    // Without a text section the references stay unresolved and the text cells read as empty.
    table = ReadText(replace(kSmallFile, "[BEGIN_TEXT_LINE]", "[OTHER]"));
    ASSERT_TRUE(table);
    EXPECT_STREQ(static_cast<CTextColumn*>(table->GetColumn(4))->GetValue(0), "");
    // Unparsable number and orientation cells do not drop the line: they read as 0.0 and
    // COrientation(0, 0).
    table = ReadText(replace(kSmallFile, "1.50,30/45,", "abc,xyz,"));
    ASSERT_TRUE(table);
    EXPECT_EQ(static_cast<CRealColumn*>(table->GetColumn(0))->GetValue(0), 0.0);
    EXPECT_EQ(static_cast<COrientColumn*>(table->GetColumn(1))->GetValue(0), COrientation(0, 0));
}

TEST_F(TvqFileTest, MalformedFilesFailWith1006)
{
    // Unlike the lambda in the previous test, a missing target string counts as a test failure,
    // and the text is then left unchanged.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            s.replace(at, from.size(), to);
        return s;
    };
    // The category-count pattern carries its CRLFs so it cannot match inside LINE_COUNT,3, which
    // also contains COUNT,3. FIELD_COUNT,6 promises one more block than the five present. After
    // [E_MEMO]x no line ends the memo.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"huge column count", replace(kSmallFile, "FIELD_COUNT,5", "FIELD_COUNT,2147483647")},
        {"negative column count", replace(kSmallFile, "FIELD_COUNT,5", "FIELD_COUNT,-1")},
        {"one column too many", replace(kSmallFile, "FIELD_COUNT,5", "FIELD_COUNT,6")},
        {"huge category count", replace(kSmallFile, "\r\nCOUNT,3\r\n", "\r\nCOUNT,1000000000\r\n")},
        {"category count past the file", replace(kSmallFile, "\r\nCOUNT,3\r\n", "\r\nCOUNT,40\r\n")},
        {"negative category count", replace(kSmallFile, "\r\nCOUNT,3\r\n", "\r\nCOUNT,-2\r\n")},
        {"unknown kind", replace(kSmallFile, "TYPE,4,104", "TYPE,9,104")},
        {"kind zero", replace(kSmallFile, "TYPE,1,100", "TYPE,0,100")},
        {"missing code token", replace(kSmallFile, "TYPE,1,100", "TYPE,1")},
        {"missing unit token", replace(kSmallFile, "UNIT,2,3", "UNIT,2")},
        {"missing version token", replace(kSmallFile, "VER,100", "VER")},
        {"missing record count", replace(kSmallFile, "LINE_COUNT,3", "LINE_COUNT")},
        {"unterminated memo", replace(kSmallFile, "[E_MEMO]", "[E_MEMO]x")},
        {"no end of data", replace(kSmallFile, "[END_DATA_LINE]", "[END_DATA]")},
        {"no data section", replace(kSmallFile, "[BEGIN_DATA_LINE]", "[BEGIN_DATA]")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        DWORD error = 0;
        // Each input must fail with no table and ERROR_FILE_INVALID, never a partial table.
        EXPECT_FALSE(ReadText(text, &error));
        EXPECT_EQ(error, DWORD(ERROR_FILE_INVALID));
    }

    CTvqFile tvq;
    // A file that cannot be opened gives ERROR_OPEN_FAILED and an empty path gives
    // ERROR_INVALID_PARAMETER; each Read overwrites the previous error.
    EXPECT_EQ(tvq.Read(PathOf("missing.tvq").c_str()), nullptr);
    EXPECT_EQ(tvq.GetError(), DWORD(ERROR_OPEN_FAILED));
    EXPECT_EQ(tvq.Read(""), nullptr);
    EXPECT_EQ(tvq.GetError(), DWORD(ERROR_INVALID_PARAMETER));
}

// A column count no file could hold is refused from the count alone. The read runs in a
// child whose address space may grow by a few hundred megabytes only: the pointer array
// such a count asks for (16 GB) fails there at once, and reports running out of memory,
// so only the check itself gives "file invalid".
TEST_F(TvqFileTest, AbsurdColumnCountIsRefusedBeforeAnythingIsAllocated)
{
    std::string text = kSmallFile;
    // 13 is the length of FIELD_COUNT,5.
    text.replace(text.find("FIELD_COUNT,5"), 13, "FIELD_COUNT,2147483647");
    auto readUnderLimit = [&] {
        // The first field of /proc/self/statm is the process's total size in pages; if it cannot
        // be read, the child exits with 2.
        long pages = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        if (pages <= 0)
            _exit(2);
        struct rlimit limit;
        getrlimit(RLIMIT_AS, &limit);
        // The soft limit becomes the current size plus 512 MiB (512 << 20 bytes); the hard limit
        // stays as read, and a failing setrlimit gives exit 3.
        limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        DWORD error = 0;
        const bool read = ReadText(text, &error) != nullptr;
        // Exit 0 only for a refused read with ERROR_FILE_INVALID; any other error or a returned
        // table gives 1. _exit skips destructors and test teardown in the child.
        _exit(!read && error == DWORD(ERROR_FILE_INVALID) ? 0 : 1);
    };
    // EXPECT_EXIT runs the lambda in a child process, so the lowered limit never reaches the
    // parent test.
    EXPECT_EXIT(readUnderLimit(), testing::ExitedWithCode(0), "");
}

TEST_F(TvqFileTest, EveryCutOfASmallFileFailsCleanlyOrReadsWhatIsThere)
{
    // This offset lies just past [END_DATA_LINE]; every shorter prefix lacks the end of the data
    // section.
    const size_t endOfData = kSmallFile.find("[END_DATA_LINE]") + std::string("[END_DATA_LINE]").size();
    // n runs from the empty string to the whole file, one byte at a time.
    for (size_t n = 0; n <= kSmallFile.size(); ++n) {
        DWORD error = 0;
        auto table = ReadText(kSmallFile.substr(0, n), &error);
        if (n < endOfData) {
            EXPECT_FALSE(table) << n;
            EXPECT_EQ(error, DWORD(ERROR_FILE_INVALID)) << n;
        } else {
            // From that offset on, a cut-off or missing text section still yields all three
            // records.
            ASSERT_TRUE(table) << n;
            EXPECT_EQ(table->GetRecordCount(), 3) << n;
        }
    }
}

TEST_F(TvqFileTest, RandomlyDamagedFilesNeverCrash)
{
    // A fixed seed makes the 600 damaged inputs the same on every run.
    std::mt19937 rng(20240611);
    const char specials[] = {'\0', '\r', '\n', ',', '\t', '<', '>', '[', ']', '-', '9', char(0x82), char(0xFF)};
    int read = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = kSmallFile;
        // One to four bytes are overwritten per round.
        const int flips = 1 + int(rng() % 4);
        for (int k = 0; k < flips; ++k) {
            const size_t at = rng() % text.size();
            // Half the replacements come from the specials list, which includes the format's
            // separators and marker brackets; the rest are arbitrary byte values.
            text[at] = (rng() % 2) ? specials[rng() % sizeof specials] : char(rng() & 0xFF);
        }
        DWORD error = 0;
        auto table = ReadText(text, &error);
        // A refusal must report ERROR_FILE_INVALID and no other code.
        if (!table) {
            EXPECT_EQ(error, DWORD(ERROR_FILE_INVALID)) << round;
            continue;
        }
        ++read;
        // Whatever was read can be written and read again.
        CTvqFile tvq;
        const std::string path = PathOf("resaved.tvq");
        // Any table the reader accepts must save, and read again with the same column count.
        ASSERT_TRUE(tvq.Save(path.c_str(), table.get(), nullptr)) << round;
        std::unique_ptr<CDataTable> again(tvq.Read(path.c_str()));
        ASSERT_TRUE(again) << round;
        EXPECT_EQ(again->GetColumnCount(), table->GetColumnCount()) << round;
    }
    // At least one damaged file must still read, so the resave path is exercised.
    EXPECT_GT(read, 0);
}

TEST_F(TvqFileTest, FailedSaveKeepsTheOldFile)
{
    const CDataTable table = MakeSmallTable();
    const std::string old = "old contents\r\n";
    CTvqFile tvq;
    DWORD error = 0;

    // Cannot be created: a missing folder, a read-only file.
    EXPECT_FALSE(tvq.Save(PathOf("nofolder/x.tvq").c_str(), &table, &error));
    // The out parameter and GetError both carry the failure code.
    EXPECT_EQ(error, DWORD(ERROR_OPEN_FAILED));
    EXPECT_EQ(tvq.GetError(), DWORD(ERROR_OPEN_FAILED));
    const std::string readOnly = PathOf("readonly.tvq");
    WriteBytes(readOnly, old);
    // Read permission only, for everyone; the save must fail and leave the old bytes.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(tvq.Save(readOnly.c_str(), &table, &error));
    EXPECT_EQ(error, DWORD(ERROR_OPEN_FAILED));
    EXPECT_EQ(ReadBytes(readOnly), old);
    // A null table is refused with the same ERROR_OPEN_FAILED code.
    EXPECT_FALSE(tvq.Save(PathOf("x.tvq").c_str(), nullptr, &error));
    EXPECT_EQ(error, DWORD(ERROR_OPEN_FAILED));

    // The disk fills up in each section in turn: the file-size limit stands for it.
    const std::string target = PathOf("full.tvq");
    const size_t dataAt = kSmallFile.find("[BEGIN_DATA_LINE]");
    const size_t textAt = kSmallFile.find("[BEGIN_TEXT_LINE]");
    // The limits are: nothing may be written, 100 bytes that fall in the field definitions, points
    // inside the data and text sections, and one byte short of the full file.
    for (size_t limit : {size_t(0), size_t(100), dataAt + 10, textAt + 5, kSmallFile.size() - 1}) {
        SCOPED_TRACE(limit);
        WriteBytes(target, old);
        struct rlimit saved;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending
        // the process.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const BOOL saved_ok = tvq.Save(target.c_str(), &table, &error);
        // Limit and handler are restored before any check, so the later reads and saves run
        // unrestricted.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(saved_ok);
        EXPECT_EQ(error, DWORD(ERROR_WRITE_FAULT));
        // Each failed save must leave the previous contents byte for byte.
        EXPECT_EQ(ReadBytes(target), old);
    }
    // No temporary file is left behind.
    int files = 0;
    // Only readonly.tvq and full.tvq were ever created as files, so any leftover temporary would
    // raise the count above two.
    for (const auto& entry : fs::directory_iterator(m_folder.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2); // readonly.tvq and full.tvq

    // After the failures a normal save replaces the old file with exactly kSmallFile.
    ASSERT_TRUE(tvq.Save(target.c_str(), &table, &error));
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(ReadBytes(target), kSmallFile);
}

TEST_F(TvqFileTest, FieldDefinitionBlockOnItsOwnAndTableForms)
{
    CDataTable table = MakeSmallTable();
    // Without a memo or records, the block holds only the fixed definitions.
    table.SetMemo(nullptr);
    table.RemoveAllRecords();
    const std::string path = PathOf("block.tvm");
    CTemplateList templates;
    CFieldDefineBlock block;
    {
        // The file object lives only in this scope, so it is gone before its bytes are read below.
        CFile file;
        ASSERT_TRUE(file.Create(path.c_str()));
        DWORD error = 99;
        EXPECT_TRUE(block.Write(file, table, &error));
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(block.GetError(), 0u);
    }
    const std::string bytes = ReadBytes(path);
    const size_t endOfBlock = kSmallFile.find("[BEGIN_DATA_LINE]");
    // The expected block is kSmallFile up to the data section, with the memo lines replaced by one
    // empty line and LINE_COUNT,0 for no records.
    std::string expected = kSmallFile.substr(0, endOfBlock);
    expected.replace(expected.find("1行目\r\n2行目\r\n"), std::string("1行目\r\n2行目\r\n").size(), "\r\n");
    expected.replace(expected.find("LINE_COUNT,3"), std::string("LINE_COUNT,3").size(), "LINE_COUNT,0");
    EXPECT_EQ(bytes, expected);

    // Forms 1 and 2 both read the block into a table equal to the one written, with a record count
    // of 0.
    for (int form : {1, 2}) {
        CTextFileReader reader;
        ASSERT_TRUE(reader.Open(path.c_str()));
        // Preset to -1 so the check proves ReadTable writes the count.
        int count = -1;
        std::unique_ptr<CDataTable> read(templates.ReadTable(reader, form, &count));
        ASSERT_TRUE(read);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(templates.GetError(), 0u);
        ExpectSameTable(table, *read);
    }
    struct Case {
        int form;
        DWORD error;
    };
    // Forms 0, 3, 4 and 5 return null with error 1006 and still set the count to 0.
    for (Case c : {Case{3, 1006}, Case{4, 1006}, Case{0, 1006}, Case{5, 1006}}) {
        CTextFileReader reader;
        ASSERT_TRUE(reader.Open(path.c_str()));
        int count = -1;
        EXPECT_EQ(templates.ReadTable(reader, c.form, &count), nullptr);
        EXPECT_EQ(templates.GetError(), c.error);
        EXPECT_EQ(count, 0);
    }

    // A block that fails to reach the file sets 29.
    CFile closed;
    DWORD error = 0;
    // A CFile that was never created or opened cannot take the block.
    EXPECT_FALSE(block.Write(closed, table, &error));
    EXPECT_EQ(error, DWORD(ERROR_WRITE_FAULT));
    EXPECT_EQ(block.GetError(), DWORD(ERROR_WRITE_FAULT));
}

// The reader stores plain cells itself; whatever it stores must be what the kind's
// handler stores for the same text.
TEST_F(TvqFileTest, DataCellsReadAsTheHandlersReadThem)
{
    // No token holds a comma, so each data line has exactly four fields and none is dropped; the
    // record-count assertion below confirms it.
    const char* tokens[] = {"1.5", "-2.25", "+5", "1e3", "0x1A", "inf", "-inf", "nan", "1.5abc", "abc", "007", ".5",
                            "5.", "-0", "99999999999", "-99999999999", "2147483647", "-2147483648", "1e400", "30/-70",
                            "-90/90", "91/10", "10/91", "+30/45", "30/+45", "030/045", "1000/5", "N30E 45SE", "30/45/1",
                            "/45", "30/", "-/-", "0/0", "12.5/3", "-0/-0", " 7", "EW 20N"};
    // Four columns of kinds 1 to 4 and no text column; the category column defines no categories.
    std::string text = "[BEGIN_FIELD_DEFINE]\r\nVER,100\r\nFIELD_CODE,1\r\nFIELD_COUNT,4\r\n"
                       "[B_FIELD]\r\nTYPE,1,1\r\nCODE,1\r\nWIDTH,72\r\nTITLE\r\nr\r\nUNIT,3,0\r\n[E_FIELD]\r\n"
                       "[B_FIELD]\r\nTYPE,2,102\r\nCODE,2\r\nWIDTH,86\r\nTITLE\r\no\r\n\r\n[E_FIELD]\r\n"
                       "[B_FIELD]\r\nTYPE,3,3\r\nCODE,3\r\nWIDTH,58\r\nTITLE\r\np\r\nUNIT,2,0\r\n[E_FIELD]\r\n"
                       "[B_FIELD]\r\nTYPE,4,4\r\nCODE,4\r\nWIDTH,68\r\nTITLE\r\nc\r\nCOUNT,0\r\n[E_FIELD]\r\n"
                       "[B_TITLE]\r\n\r\n[E_TITLE]\r\n[B_MEMO]\r\n\r\n[E_MEMO]\r\nLINE_COUNT,0\r\n[END_FIELD_DEFINE]\r\n"
                       "[BEGIN_DATA_LINE]\r\n";
    for (const char* t : tokens)
        text += std::string(t) + "," + t + "," + t + "," + t + "\r\n";
    text += "[END_DATA_LINE]\r\n";
    auto table = ReadText(text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetRecordCount(), int(std::size(tokens)));

    // Standalone columns read the same tokens through the kind handlers, for comparison with what
    // the table reader stored.
    CRealColumn real;
    COrientColumn orient;
    CPositiveColumn positive;
    CCategoryColumn category;
    CNumberFormat numberIO;
    COrientCellIO orientIO;
    CCategoryCellIO categoryIO;
    for (int row = 0; row < int(std::size(tokens)); ++row) {
        const char* t = tokens[row];
        SCOPED_TRACE(t);
        // Each standalone column gets its row before the handler writes to it, keeping row indices
        // equal to the table's.
        real.AddRow();
        orient.AddRow();
        positive.AddRow();
        category.AddRow();
        // Every handler must accept every token, unparsable ones included.
        ASSERT_TRUE(numberIO.ReadCell(t, &real, row));
        ASSERT_TRUE(orientIO.ReadCell(t, &orient, row));
        ASSERT_TRUE(numberIO.ReadPositiveCell(t, &positive, row));
        ASSERT_TRUE(categoryIO.ReadCell(t, &category, row));
        EXPECT_EQ(static_cast<CRealColumn*>(table->GetColumn(0))->GetValue(row), real.GetValue(row));
        EXPECT_EQ(static_cast<COrientColumn*>(table->GetColumn(1))->GetValue(row), orient.GetValue(row));
        EXPECT_EQ(static_cast<CPositiveColumn*>(table->GetColumn(2))->GetValue(row), positive.GetValue(row));
        EXPECT_EQ(static_cast<CCategoryColumn*>(table->GetColumn(3))->GetRecordCode(row), category.GetRecordCode(row));
    }
}

// --- sample data sets ------------------------------------------------------------------

// A borehole with three joint sets and scatter. Only the raw output of the seeded engine
// is used, so the data are the same with every standard library.
class SampleBorehole {
public:
    explicit SampleBorehole(uint32_t seed) : m_rng(seed) {}

    // Builds a seven-column table: depth, orientation, aperture, three category columns and a text
    // column, with the given number of records.
    CDataTable Make(int records, const char* title, const char* memo)
    {
        CDataTable table;
        // The id carries the record count: 150 records give 0x56520096.
        table.SetId(0x56520000u + uint32_t(records));
        table.SetTitle(title);
        table.SetMemo(memo);
        table.AddColumn(CRealColumn("深度", 100, NumberFormatPair{3, 2}));
        table.AddColumn(COrientColumn("方位傾斜", 102));
        table.AddColumn(CPositiveColumn("開口幅", 105, NumberFormatPair{1, 1}));
        table.AddColumn(Categories("種別", 104, {"節理", "亀裂", "断層", "層理"}, {0, 1, 0, 0}));
        table.AddColumn(Categories("形状", 106, {"平面", "波状", "不規則"}, {0, 0, 0}));
        table.AddColumn(Categories("状態", 107, {"密着", "開口", "充填"}, {0, 0, 0}));
        table.AddColumn(CTextColumn("備考", 5));

        auto* depth = static_cast<CRealColumn*>(table.GetColumn(0));
        auto* orient = static_cast<COrientColumn*>(table.GetColumn(1));
        auto* aperture = static_cast<CPositiveColumn*>(table.GetColumn(2));
        auto* sort = static_cast<CCategoryColumn*>(table.GetColumn(3));
        auto* form = static_cast<CCategoryColumn*>(table.GetColumn(4));
        auto* state = static_cast<CCategoryColumn*>(table.GetColumn(5));
        auto* remark = static_cast<CTextColumn*>(table.GetColumn(6));
        const char* remarks[] = {"粘土挟在", "鏡肌あり", "酸化褐色", "破砕帯 幅5cm", "方解石脈", "コア割れの可能性"};

        // Depth starts between 2.0 and 3.5 and grows per record by 0.01 plus an exponential gap,
        // with mean 0.28, or 0.14 above 1000 records.
        double z = 2.0 + Uniform() * 1.5;
        table.SetRecordCapacity(records);
        for (int i = 0; i < records; ++i) {
            const int row = table.AddRecord();
            z += 0.01 + Exponential(records > 1000 ? 0.14 : 0.28);
            // Depths are stored rounded to hundredths, matching the column's two decimals.
            depth->SetValue(row, std::round(z * 100.0) / 100.0);

            // Sets: dd 125/dip 50, dd 305/dip 72, bedding dd 210/dip 12; 12 % scatter.
            const double pick = Uniform();
            // pick splits records 40 %, 28 %, 20 % and 12 % between the two joint sets, the
            // bedding set (sortCode 3) and uniform scatter.
            int dd = 0, dip = 0, sortCode = 0;
            if (pick < 0.40) {
                dd = int(std::lround(125 + Normal() * 12));
                dip = int(std::lround(50 + Normal() * 7));
            } else if (pick < 0.68) {
                dd = int(std::lround(305 + Normal() * 10));
                dip = int(std::lround(72 + Normal() * 6));
            } else if (pick < 0.88) {
                dd = int(std::lround(210 + Normal() * 25));
                dip = int(std::lround(12 + Normal() * 4));
                sortCode = 3;
            } else {
                dd = int(Uniform() * 360);
                dip = int(Uniform() * 90);
            }
            // Wraps any integer into 0 to 359: -5 gives ((-5 % 360) + 360) % 360 = 355.
            dd = ((dd % 360) + 360) % 360;
            // Dips are made non-negative and capped at 89: -3 becomes 3, 95 becomes 89.
            dip = std::clamp(std::abs(dip), 0, 89);
            // Records outside the bedding set get code 1 one time in four, otherwise code 2 about
            // one time in 25, otherwise 0.
            if (sortCode == 0)
                sortCode = Uniform() < 0.25 ? 1 : (Uniform() < 0.04 ? 2 : 0);
            COrientation o;
            o.SetDipDirDip(dd, dip);
            orient->SetValue(row, o);

            // 55 % of records are closed with width 0; open ones take a log-normal width times
            // 0.8, capped at 40 and stored to one decimal.
            const bool closed = Uniform() < 0.55;
            const double open = closed ? 0.0 : std::min(std::exp(Normal() * 1.0) * 0.8, 40.0);
            aperture->SetValue(row, std::round(open * 10.0) / 10.0);
            // Category 0 is the empty "none" entry; the named categories start at 1.
            sort->SetRecordCode(row, sortCode + 1);
            // Bedding always takes the first named shape; other records pick one of the three.
            form->SetRecordCode(row, (sortCode == 3 ? 0 : int(Uniform() * 3)) + 1);
            // State uses the unrounded width: closed records take the first named state, open ones
            // the third 30 % of the time and the second otherwise, even when their width rounds to
            // 0.0.
            state->SetRecordCode(row, (open == 0.0 ? 0 : (Uniform() < 0.3 ? 2 : 1)) + 1);
            // Code 2 records always carry remarks[3]; others get a random remark 3 % of the time,
            // otherwise the text stays empty.
            if (sortCode == 2 || Uniform() < 0.03)
                remark->SetValue(row, remarks[sortCode == 2 ? 3 : int(Uniform() * 6) % 6]);
        }
        return table;
    }

private:
    // Puts an empty category first, then the names numbered from 1, each paired with the attribute
    // at the same position in attributes.
    static CCategoryColumn Categories(const char* name, int code, std::initializer_list<const char*> names,
                                      std::initializer_list<int> attributes)
    {
        CCategoryColumn column(name, code);
        column.AddCategory("");
        int number = 1;
        auto attribute = attributes.begin();
        for (const char* n : names)
            column.AddCategoryEx(n, *attribute++, number++);
        return column;
    }

    // Raw 32-bit engine output divided by 2^32 gives a value in [0, 1).
    double Uniform() { return double(m_rng()) / 4294967296.0; }
    // Inverse-transform sampling; 1 - Uniform() lies in (0, 1], so the logarithm stays finite.
    double Exponential(double mean) { return -mean * std::log(1.0 - Uniform()); }
    // Box-Muller transform with u in (0, 1], giving one standard normal value per two draws.
    double Normal()
    {
        const double u = 1.0 - Uniform();
        const double v = Uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

    std::mt19937 m_rng;
};

struct SampleFile {
    const char* file;
    uint32_t seed;
    int records;
    const char* title;
    const char* memo;
};
// Two seeds and sizes; the 2000-record sample exceeds 1000 records and so uses the smaller depth
// gap.
const SampleFile kSamples[] = {
    {"bh-small.tvq", 101, 150, "BH-1 不連続面観察", "調査地: 試験サイトA\r\n孔口標高 125.40 m、鉛直孔、BTV観察"},
    {"bh-large.tvq", 202, 2000, "BH-7 不連続面観察", "調査地: 試験サイトB\r\n孔口標高 88.15 m、鉛直孔、BTV観察\r\n深部は亀裂多し"},
};

// The committed samples are what the writer makes of the generator's tables. Set
// VRD_WRITE_SAMPLES=1 to write them anew into samples/.
TEST_F(TvqFileTest, SamplesAreTheGeneratorsTables)
{
    // Any value of the variable, not only 1, turns on regeneration, since only its presence is
    // tested.
    const bool regenerate = std::getenv("VRD_WRITE_SAMPLES") != nullptr;
    for (const SampleFile& sample : kSamples) {
        SCOPED_TRACE(sample.file);
        const CDataTable table = SampleBorehole(sample.seed).Make(sample.records, sample.title, sample.memo);
        // VRD_SOURCE_DIR locates the committed samples in the source tree.
        const fs::path committed = fs::path(VRD_SOURCE_DIR) / "samples" / sample.file;
        CTvqFile tvq;
        if (regenerate) {
            fs::create_directories(committed.parent_path());
            ASSERT_TRUE(tvq.Save(committed.string().c_str(), &table, nullptr));
        }
        const std::string fresh = PathOf(sample.file);
        // A fresh save in the test folder must match the committed bytes, which checks the writer
        // and the generator together.
        ASSERT_TRUE(tvq.Save(fresh.c_str(), &table, nullptr));
        EXPECT_EQ(ReadBytes(fresh), ReadBytes(committed));

        // The committed file itself is read back and compared with the generated table.
        std::unique_ptr<CDataTable> back(tvq.Read(committed.string().c_str()));
        ASSERT_TRUE(back) << tvq.GetError();
        ExpectSameTable(table, *back);
        // The orientation column is named for the notation it holds.
        for (int c = 0; c < back->GetColumnCount(); ++c) {
            const CDataColumn* column = back->GetColumn(c);
            if (column->GetKind() == 2) {
                // Code 101 expects one name and any other code the other; both samples use code
                // 102.
                EXPECT_EQ(column->GetName(), column->GetCode() == 101 ? "走向傾斜" : "方位傾斜") << c;
            }
        }
        // Depths must rise strictly from each record to the next.
        const auto* depth = static_cast<const CRealColumn*>(back->GetColumn(0));
        for (int r = 1; r < back->GetRecordCount(); ++r)
            EXPECT_GT(depth->GetValue(r), depth->GetValue(r - 1));
    }
}

} // namespace
