/*
 * Exercises the category and text column types, the cell IO classes that draw, edit, read and
 * write their cells, and CDataTable moving records between tables whose columns differ. A category
 * column holds a list of named categories, each with an aux attribute and a number. Its rows hold
 * record codes, which are indexes into that list. A text cell is saved as a marker of the form
 * <n:row>, where n is the last argument given to the save call. The text itself goes on a line in
 * the [BEGIN_TEXT_LINE] section that starts with that marker. CTextCellIO finds such lines through
 * a line index, which it builds per reader or which the caller can supply.
 */
#include "data/CCategoryCellIO.h"
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextCellIO.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "data/CTextLineIndex.h"
#include "data/ColumnFactory.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "platform/FileAccess.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Three categories: a blank first one with the default attribute and number, then two that carry
// an attribute and a number. The column code is kCodeSort, which the clone test reads back as 104.
CCategoryColumn SortColumn()
{
    CCategoryColumn column("割れ目種別", CCategoryColumn::kCodeSort);
    column.AddCategory("");
    column.AddCategoryEx("開口", CCategoryColumn::kAttrOpenCrack, 11);
    column.AddCategoryEx("充填", CCategoryColumn::kAttrGrout, 12);
    return column;
}

CTextColumn TextWith(const std::vector<const char*>& values)
{
    CTextColumn column("備考");
    for (const char* v : values)
        column.AddValue(v);
    return column;
}

// Passes the string's bytes and byte count; the text needs no terminating NUL.
CTextFileReader ReaderOf(const std::string& text)
{
    return CTextFileReader(text.data(), int(text.size()));
}

}  // namespace

// --- category column ------------------------------------------------------------------

TEST(CategoryColumnTest, DefaultsAndAcceptedCodes)
{
    // Kind 4 creates a category column with code 4 and a default width of 68; a new row's record
    // code is 0.
    std::unique_ptr<CDataColumn> column(CreateColumn(4));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->GetKind(), 4);
    EXPECT_EQ(column->GetCode(), 4);
    EXPECT_EQ(column->GetWidth(), 68);
    EXPECT_EQ(column->AddRow(), 0);
    EXPECT_EQ(static_cast<CCategoryColumn*>(column.get())->GetRecordCode(0), 0);

    for (int code : {4, 104, 106, 107, 108, 111, 7, 5, 105, 0, 110}) {
        // Only 4, 104, 106 to 108 and 111 are accepted. Any other code leaves the 106 given to the
        // constructor, and the range's code always follows the column's code.
        const bool accepted = code == 4 || code == 104 || (code >= 106 && code <= 108) || code == 111;
        CCategoryColumn c("c", 106);
        c.SetCode(code);
        EXPECT_EQ(c.GetCode(), accepted ? code : 106) << code;
        EXPECT_EQ(c.GetRange().GetCode(), c.GetCode());
    }
}

TEST(CategoryColumnTest, CategoriesAndRecordCodes)
{
    CCategoryColumn column = SortColumn();
    ASSERT_EQ(column.GetCategoryCount(), 3);
    EXPECT_STREQ(column.GetCategoryName(0), "");
    EXPECT_STREQ(column.GetCategoryName(2), "充填");
    // Indexes out of range read as attribute 0 and number -1, the same values the blank category
    // has, so the getters cannot tell a missing category from a default one.
    EXPECT_EQ(column.GetCategoryName(3), nullptr);
    EXPECT_EQ(column.GetCategoryAuxAttr(0), 0);
    EXPECT_EQ(column.GetCategoryNumber(0), -1);
    EXPECT_EQ(column.GetCategoryAuxAttr(2), 2);
    EXPECT_EQ(column.GetCategoryNumber(2), 12);
    EXPECT_EQ(column.GetCategoryAuxAttr(9), 0);
    EXPECT_EQ(column.GetCategoryNumber(9), -1);
    // The setters return the index on success and -1 for an index out of range.
    EXPECT_EQ(column.SetCategoryAuxAttr(9, 1), -1);
    EXPECT_EQ(column.SetCategoryNumber(1, 40), 1);
    EXPECT_EQ(column.GetCategoryNumber(1), 40);
    EXPECT_EQ(column.RenameCategory(0, "閉口"), 0);
    EXPECT_EQ(column.RenameCategory(5, "x"), -1);

    column.AddRecordCode(2);
    column.AddRecordCode(1);
    // Record codes are not checked against the category count: 7 is stored although only indexes 0
    // to 2 exist. Row 2 does not exist, so that set returns -1 and the read gives 0.
    EXPECT_EQ(column.SetRecordCode(1, 7), 1);
    EXPECT_EQ(column.SetRecordCode(2, 1), -1);
    EXPECT_EQ(column.GetRecordCode(1), 7);
    EXPECT_EQ(column.GetRecordCode(2), 0);

    // A new category takes neither the attribute nor the number of the one it pushes up,
    // and record codes keep their numbers.
    EXPECT_EQ(column.InsertCategory(2, "新規"), 2);
    EXPECT_EQ(column.GetCategoryAuxAttr(2), 0);
    EXPECT_EQ(column.GetCategoryNumber(2), -1);
    EXPECT_EQ(column.GetCategoryAuxAttr(3), 2);
    // Inserting a category renumbers nothing: row 0 still holds 2, which now names 新規 rather than
    // 充填.
    EXPECT_EQ(column.GetRecordCode(0), 2);
    column.RemoveCategory(0);
    EXPECT_STREQ(column.GetCategoryName(0), "開口");
    // The same holds on removal: names shift down one place, but the stored code stays 2.
    EXPECT_EQ(column.GetRecordCode(0), 2);
}

TEST(CategoryColumnTest, UpdateRangeSetsOneFlagPerCategoryAndKeepsEnabled)
{
    CCategoryColumn column = SortColumn();
    // UpdateRange rebuilds one selected flag per category and keeps the enabled state. In the
    // second round, flag 1 was cleared by hand, yet all four flags come back selected, so hand
    // edits to the flags do not survive a rebuild.
    column.GetRange().SetEnabled(FALSE);
    column.UpdateRange();
    ASSERT_EQ(column.GetRange().GetCount(), 3);
    EXPECT_EQ(column.GetRange().CountSelected(), 3);
    EXPECT_FALSE(column.GetRange().IsEnabled());

    column.GetRange().SetEnabled(TRUE);
    column.GetRange().SetFlag(1, 0);
    column.AddCategory("追加");
    column.UpdateRange();
    EXPECT_EQ(column.GetRange().GetCount(), 4);
    EXPECT_EQ(column.GetRange().CountSelected(), 4);
    EXPECT_TRUE(column.GetRange().IsEnabled());

    CCategoryColumn empty;
    empty.UpdateRange();
    EXPECT_EQ(empty.GetRange().GetCount(), 0);
}

TEST(CategoryColumnTest, CopiesHaveNoColumnId)
{
    CCategoryColumn column = SortColumn();
    column.SetIds(4, 77);
    column.SetWidth(100);
    column.AddRecordCode(2);
    column.UpdateRange();
    // Clone copies the categories, record codes, range, width and table id, but the column id
    // comes back as 0xFFFFFFFF.
    std::unique_ptr<CDataColumn> clone(column.Clone());
    auto* copy = dynamic_cast<CCategoryColumn*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetColumnId(), 0xFFFFFFFFu);
    EXPECT_EQ(copy->GetTableId(), 4u);
    EXPECT_EQ(copy->GetCode(), 104);
    EXPECT_EQ(copy->GetWidth(), 100);
    EXPECT_EQ(copy->GetName(), "割れ目種別");
    ASSERT_EQ(copy->GetCategoryCount(), 3);
    EXPECT_STREQ(copy->GetCategoryName(1), "開口");
    EXPECT_EQ(copy->GetCategoryAuxAttr(2), 2);
    EXPECT_EQ(copy->GetCategoryNumber(2), 12);
    EXPECT_EQ(copy->GetRecordCode(0), 2);
    EXPECT_EQ(copy->GetRange().GetCount(), 3);

    CCategoryColumn assigned;
    assigned.SetIds(1, 2);
    // Assignment resets the column id in the same way, replacing the 2 set before.
    assigned = column;
    EXPECT_EQ(assigned.GetColumnId(), 0xFFFFFFFFu);
    EXPECT_EQ(assigned.GetCategoryCount(), 3);
    // The copy is its own: renaming the original leaves it alone.
    column.RenameCategory(1, "別名");
    EXPECT_STREQ(assigned.GetCategoryName(1), "開口");
}

TEST(CategoryCellIOTest, CellTextIsTheNameOfTheCode)
{
    CCategoryColumn column = SortColumn();
    for (int code : {1, 0, 7, -1, 2})
        column.AddRecordCode(code);
    // The cell text is the name of the category the code indexes. Code 0 names the blank category,
    // while 7 and -1 fall outside 0 to 2 and also give empty text. The code text and the save text
    // are the decimal code itself.
    const char* names[] = {"開口", "", "", "", "充填"};
    const char* codes[] = {"1", "0", "7", "-1", "2"};
    CCategoryCellIO io;
    CRecordDC dc;
    RECT rect{0, 0, 60, 16};
    for (int row = 0; row < 5; ++row) {
        CString text;
        io.GetCellText(text, &column, row);
        EXPECT_EQ(text, names[row]) << row;
        io.GetCodeText(text, &column, row);
        EXPECT_EQ(text, codes[row]);
        io.GetSaveText(text, &column, row);
        EXPECT_EQ(text, codes[row]);
        io.DrawCell(&dc, &rect, DT_LEFT, &column, row);
        EXPECT_EQ(dc.Records().back().text, names[row]);
    }
}

TEST(CategoryCellIOTest, EditedCodeIsBoundedByTheColumnCode)
{
    // The highest code accepted depends on the column code: 104 takes up to 12, 106 up to 32, and
    // 4 takes 0. Negative, empty, comma-separated, non-numeric and overflowing text is refused.
    // "1.5" is stored as 1 and "+3" as 3.
    struct Case {
        int columnCode;
        const char* text;
        bool ok;
        int stored;
    } cases[] = {
        {104, "12", true, 12}, {104, "13", false, 0}, {106, "32", true, 32}, {106, "33", false, 0},
        {4, "0", true, 0},     {111, "-1", false, 0}, {104, "", false, 0},   {104, "1,2", false, 0},
        {104, "1.5", true, 1}, {104, "+3", true, 3},  {108, "a", false, 0},  {107, "99999999999999999999", false, 0},
    };
    CCategoryCellIO io;
    for (const Case& c : cases) {
        CCategoryColumn column("形状", c.columnCode);
        column.AddRecordCode(5);
        // A fresh recorder per case, so MessageCount covers only this SetCellText call.
        CScriptedUi ui;
        EXPECT_EQ(io.SetCellText(&column, 0, c.text), c.ok ? TRUE : FALSE) << c.columnCode << " " << c.text;
        if (c.ok) {
            EXPECT_EQ(column.GetRecordCode(0), c.stored);
            EXPECT_EQ(ui.MessageCount(), 0);
        } else {
            // Refused text leaves the stored 5 and shows exactly one MB_OK box, captioned with the
            // column name.
            EXPECT_EQ(column.GetRecordCode(0), 5);
            ASSERT_EQ(ui.MessageCount(), 1);
            EXPECT_EQ(ui.LastMessage().text, "編集内容が不正です。");
            EXPECT_EQ(ui.LastMessage().caption, "形状");
            EXPECT_EQ(ui.LastMessage().flags, MB_OK);
        }
    }
    // The bound does not depend on the number of categories; a missing row is no bad text.
    CScriptedUi ui;
    CCategoryColumn column = SortColumn();
    column.AddRow();
    // Under code 104, 9 is accepted although the column has only three categories. Row 1 does not
    // exist, so that call returns FALSE without a message box.
    EXPECT_TRUE(io.SetCellText(&column, 0, "9"));
    EXPECT_FALSE(io.SetCellText(&column, 1, "1"));
    EXPECT_EQ(ui.MessageCount(), 0);
}

TEST(CategoryCellIOTest, ReadCellStoresTheCodeWithoutARangeCheck)
{
    struct Case {
        const char* text;
        int stored;
    } cases[] = {{"7", 7}, {"-3", -3}, {"abc", 0}, {"", 0}, {"2.9", 2}, {"99999999999999999999", INT_MAX},
                 {"-99999999999999999999", INT_MIN}};
    CCategoryCellIO io;
    for (const Case& c : cases) {
        CCategoryColumn column = SortColumn();
        column.AddRecordCode(1);
        EXPECT_TRUE(io.ReadCell(c.text, &column, 0)) << c.text;
        EXPECT_EQ(column.GetRecordCode(0), c.stored) << c.text;
    }
    CCategoryColumn column;
    // Reading fails only when the row does not exist (the default column has none) or when the
    // column is not a category column.
    EXPECT_FALSE(io.ReadCell("1", &column, 0));
    CTextColumn text = TextWith({"x"});
    EXPECT_FALSE(io.ReadCell("1", &text, 0));
}

TEST(CategoryCellIOTest, WriteDefinitionLines)
{
    CCategoryColumn column = SortColumn();
    CCategoryCellIO io;
    auto [bytes, count] = WrittenBytes([&](CFile& f) { return io.WriteDefinition(f, &column, TRUE); });
    // After COUNT,n, each category writes its name line and then an "index,number" line. The blank
    // category gives the empty line after COUNT,3. The returned count equals the bytes written.
    EXPECT_EQ(bytes, "COUNT,3\r\n\r\n0,-1\r\n開口\r\n1,11\r\n充填\r\n2,12\r\n");
    EXPECT_EQ(count, int(bytes.size()));

    // A line break in a name must not add lines to the block.
    CCategoryColumn broken;
    broken.AddCategory("上\r\n下");
    std::tie(bytes, count) = WrittenBytes([&](CFile& f) { return io.WriteDefinition(f, &broken, FALSE); });
    // Only the part of the name before the line break is written, so the block keeps exactly two
    // lines per category.
    EXPECT_EQ(bytes, "COUNT,1\r\n上\r\n0,-1\r\n");
    EXPECT_EQ(count, int(bytes.size()));

    CCategoryColumn none;
    std::tie(bytes, count) = WrittenBytes([&](CFile& f) { return io.WriteDefinition(f, &none, TRUE); });
    EXPECT_EQ(bytes, "COUNT,0\r\n");
    // Nine bytes: "COUNT,0" plus CR and LF.
    EXPECT_EQ(count, 9);
}

// --- text column ----------------------------------------------------------------------

TEST(TextColumnTest, ValuesCodesAndCopies)
{
    std::unique_ptr<CDataColumn> created(CreateColumn(5));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetKind(), 5);
    EXPECT_EQ(created->GetCode(), 5);
    // Kind 5 creates a text column with code 5 and a default width of 128.
    EXPECT_EQ(created->GetWidth(), 128);

    CTextColumn column("備考", 109);
    EXPECT_EQ(column.GetCode(), 109);
    column.SetCode(4);
    // Code 4 is refused for a text column, so the constructor's 109 stays; code 5 is accepted and
    // the range follows it.
    EXPECT_EQ(column.GetCode(), 109);
    column.SetCode(5);
    EXPECT_EQ(column.GetCode(), 5);
    EXPECT_EQ(column.GetRange().GetCode(), 5);

    EXPECT_EQ(column.AddRow(), 0);
    EXPECT_STREQ(column.GetValue(0), "");
    EXPECT_EQ(column.GetValue(1), nullptr);
    EXPECT_EQ(column.AddValue("b"), 1);
    EXPECT_EQ(column.InsertValue(0, "a"), 0);
    EXPECT_EQ(column.SetValue(3, "z"), -1);
    std::string local = "c";
    EXPECT_EQ(column.SetValue(1, local.c_str()), 1);
    local = "changed";
    // The cell keeps its own characters: changing the source string afterwards leaves "c".
    EXPECT_STREQ(column.GetValue(1), "c");
    // Rows are "a", "c", "b" here: AddRow gave "", AddValue appended "b", InsertValue put "a" in
    // front, and SetValue(1) replaced the "". The swap gives "b", "c", "a", and ClearCell then
    // empties row 0.
    column.SwapRows(0, 2);
    EXPECT_STREQ(column.GetValue(0), "b");
    EXPECT_EQ(column.ClearCell(0), 0);
    EXPECT_STREQ(column.GetValue(0), "");

    column.SetIds(2, 3);
    std::unique_ptr<CDataColumn> clone(column.Clone());
    auto* copy = dynamic_cast<CTextColumn*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetColumnId(), 0xFFFFFFFFu);
    EXPECT_EQ(copy->GetTableId(), 2u);
    EXPECT_EQ(copy->GetName(), "備考");
    ASSERT_EQ(copy->GetCount(), 3);
    EXPECT_STREQ(copy->GetValue(2), "a");

    CTextColumn assigned;
    assigned = column;
    EXPECT_EQ(assigned.GetColumnId(), 0xFFFFFFFFu);
    EXPECT_EQ(assigned.GetCount(), 3);
}

TEST(TextCellIOTest, CellTextMarkersAndEdits)
{
    CTextColumn column = TextWith({"", "", "", "", "", "abc"});
    CTextCellIO io;
    CString text;
    io.GetSaveText(text, &column, 5, 2);
    // The save text is only the marker built from 2 and row 5; GetTextLine puts the marker in
    // front of the cell's value.
    EXPECT_EQ(text, "<2:5>");
    io.GetTextLine(text, &column, 5, 2);
    EXPECT_EQ(text, "<2:5>abc");
    io.GetCellText(text, &column, 5);
    EXPECT_EQ(text, "abc");
    io.GetCellText(text, &column, 9);
    EXPECT_EQ(text, "");

    CScriptedUi ui;
    // Text is stored exactly as given, including leading and trailing spaces, commas, marker-like
    // text and full-width letters. No message is shown, and row 6, which does not exist, returns
    // FALSE.
    EXPECT_TRUE(io.SetCellText(&column, 0, " any,text <1:1> ＡＢ "));
    EXPECT_STREQ(column.GetValue(0), " any,text <1:1> ＡＢ ");
    EXPECT_FALSE(io.SetCellText(&column, 6, "x"));
    EXPECT_EQ(ui.MessageCount(), 0);

    // A line break would end the text line early and leave a stray line behind.
    io.SetCellText(&column, 1, "one\r\ntwo");
    io.GetTextLine(text, &column, 1, 0);
    // Each of the two break characters comes out as a space, so the text still fits on one line.
    EXPECT_EQ(text, "<0:1>one  two");

    CRecordDC dc;
    RECT rect{0, 0, 128, 16};
    io.DrawCell(&dc, &rect, DT_LEFT, &column, 5);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].text, "abc");

    auto [bytes, count] = WrittenBytes([&](CFile& f) { return io.WriteDefinition(f, &column, TRUE); });
    // A text column's definition is a single empty line of two bytes.
    EXPECT_EQ(bytes, "\r\n");
    EXPECT_EQ(count, 2);
}

TEST(TextCellIOTest, ReadCellTakesTheLineThatStartsWithTheMarker)
{
    const std::string file =
        "[B_DATA]\r\n"
        "1.0,<0:1>\r\n"
        "[BEGIN_TEXT_LINE]\r\n"
        "<0:5>see <0:1>\r\n"
        "note <0:2>elsewhere\r\n"
        "<0:1>first\r\n"
        "<0:3>a>b>c\r\n"
        "<0:1>second\r\n"
        "<0:4>\r\n"
        "<0:6>表示\r\n"
        "[END_TEXT_LINE]\r\n";
    CTextFileReader reader = ReaderOf(file);
    CTextColumn column = TextWith({"old", "old", "old", "old", "old", "old", "old", "old"});
    CTextCellIO io;
    struct Case {
        const char* marker;
        const char* text;
    } cases[] = {{"<0:1>", "first"}, {"<0:5>", "see <0:1>"}, {"<0:3>", "a>b>c"}, {"<0:2>", ""},
                 {"<0:4>", ""},      {"<0:6>", "表示"},     {"<0:7>", ""},      {"", ""}};
    // Only lines inside the text section count, and only where the marker starts the line. The
    // <0:1> in [B_DATA], the one after "see" and the one after "note" are all ignored. The first
    // of two <0:1> lines wins. Text after the marker is kept even when it holds '>'. A marker with
    // no line, and an empty marker, give "" and still return TRUE.
    for (int row = 0; row < 8; ++row) {
        EXPECT_TRUE(io.ReadCell(cases[row].marker, &column, row, reader)) << row;
        EXPECT_STREQ(column.GetValue(row), cases[row].text) << cases[row].marker;
    }
    // Row 8 does not exist, so reading fails.
    EXPECT_FALSE(io.ReadCell("<0:1>", &column, 8, reader));

    // Without a text section every cell is empty.
    CTextFileReader plain = ReaderOf("[B_DATA]\r\n<0:1>x\r\n");
    CTextCellIO fresh;
    // Without a [BEGIN_TEXT_LINE] section, even a line that starts with the marker is not used.
    EXPECT_TRUE(fresh.ReadCell("<0:1>", &column, 0, plain));
    EXPECT_STREQ(column.GetValue(0), "");
}

TEST(TextCellIOTest, ReadCellLeavesTheReaderWhereItWas)
{
    CTextFileReader reader = ReaderOf("HEAD\r\n1.0,<1:0>,3\r\n2.0,<1:1>,4\r\n[BEGIN_TEXT_LINE]\r\n<1:0>x\r\n<1:1>y\r\n");
    CTextColumn column = TextWith({"", ""});
    CTextCellIO io;
    ASSERT_NE(reader.NextLine(), nullptr);
    for (int row = 0; row < 2; ++row) {
        ASSERT_NE(reader.NextLine(), nullptr);
        ASSERT_NE(reader.NextToken(), nullptr);
        const char* marker = reader.NextToken();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(io.ReadCell(marker, &column, row, reader));
        EXPECT_EQ(reader.GetCurrentLineIndex(), row + 1);
        EXPECT_EQ(reader.GetCurrentTokenIndex(), 1);
        EXPECT_STREQ(reader.NextToken(), row == 0 ? "3" : "4");
    }
    EXPECT_STREQ(column.GetValue(0), "x");
    EXPECT_STREQ(column.GetValue(1), "y");
    EXPECT_STREQ(reader.NextLine(), "[BEGIN_TEXT_LINE]");
}

TEST(TextCellIOTest, IndexFollowsANewReaderOrFile)
{
    CTextColumn column = TextWith({""});
    CTextCellIO io;
    CTextFileReader first = ReaderOf("[BEGIN_TEXT_LINE]\r\n<0:0>one\r\n");
    CTextFileReader second = ReaderOf("[BEGIN_TEXT_LINE]\r\n<0:0>two\r\n");
    io.ReadCell("<0:0>", &column, 0, first);
    EXPECT_STREQ(column.GetValue(0), "one");
    // A different reader makes the cell IO use that reader's lines, not the ones indexed from the
    // first reader.
    io.ReadCell("<0:0>", &column, 0, second);
    EXPECT_STREQ(column.GetValue(0), "two");

    // The same reader loaded with another file.
    std::string other = "[BEGIN_TEXT_LINE]\r\n<9:9>\r\n<0:0>three\r\n";
    second.SetText(other.data(), int(other.size()));
    io.ReadCell("<0:0>", &column, 0, second);
    EXPECT_STREQ(column.GetValue(0), "three");
    other = "[BEGIN_TEXT_LINE]\r\n<9:9>\r\n<0:0>four\r\n";
    second.SetText(other.data(), int(other.size()));
    // After ResetIndex the next read builds its index again from the reader's current text.
    io.ResetIndex();
    io.ReadCell("<0:0>", &column, 0, second);
    EXPECT_STREQ(column.GetValue(0), "four");

    // An index built by the caller.
    CTextLineIndex index;
    EXPECT_FALSE(index.IsBuilt());
    // Build indexes the one marker line of "first". Reading through the index gives the same
    // result as reading through that reader.
    ASSERT_TRUE(index.Build(first));
    EXPECT_EQ(index.GetCount(), 1);
    EXPECT_TRUE(io.ReadCell("<0:0>", &column, 0, index));
    EXPECT_STREQ(column.GetValue(0), "one");
    EXPECT_EQ(index.Find("<0:1>"), nullptr);
}

// A whole file's text cells written the way the data file does and read back: one pass,
// even with many records.
TEST(TextCellIOTest, RoundTripOfManyCells)
{
    const int records = 20000;
    CTextColumn source("備考");
    ASSERT_TRUE(source.SetCapacity(records));
    for (int i = 0; i < records; ++i) {
        std::string text;
        // Every seventh record, from the fourth on, is empty and gets no text line, so its marker
        // is missing and reads back as "". Records 5, 12 and so on hold '>' and a marker-like
        // "<1:i+1>" inside the text. For example, i = 5 gives "表示>5 see <1:6>".
        if (i % 7 == 3)
            text = "";
        else if (i % 7 == 5)
            text = "表示>" + std::to_string(i) + " see <1:" + std::to_string(i + 1) + ">";
        else
            text = "t" + std::to_string(i);
        source.AddValue(text.c_str());
    }
    CTextCellIO io;
    std::string data = "[B_DATA]\r\n", texts = "[BEGIN_TEXT_LINE]\r\n";
    // Records and text lines are written from the last to the first, so lookups cannot rely on the
    // text lines coming in record order.
    for (int i = records - 1; i >= 0; --i) {  // the text lines in any order
        CString line;
        io.GetSaveText(line, &source, i, 1);
        data += "1.0," + line.str() + "\r\n";
        if (*source.GetValue(i)) {
            io.GetTextLine(line, &source, i, 1);
            texts += line.str() + "\r\n";
        }
    }
    CTextFileReader reader = ReaderOf(data + texts + "[END_TEXT_LINE]\r\n");
    CTextColumn target("備考");
    ASSERT_TRUE(target.SetCapacity(records));
    for (int i = 0; i < records; ++i)
        target.AddRow();
    reader.NextLine();
    for (int i = records - 1; i >= 0; --i) {
        ASSERT_NE(reader.NextLine(), nullptr);
        // Token 1 of each data line "1.0,<1:i>" is the marker.
        ASSERT_TRUE(io.ReadCell(reader.GetToken(1), &target, i, reader));
    }
    for (int i = 0; i < records; ++i)
        ASSERT_STREQ(target.GetValue(i), source.GetValue(i)) << i;
}

TEST(TextCellIOTest, RandomAndCutOffFilesAreHarmless)
{
    const std::string good = "[B_DATA]\r\n1,<0:0>\r\n[BEGIN_TEXT_LINE]\r\n<0:0>表示\r\n<0:1>ab>c\r\n";
    std::mt19937 random(11);
    CTextColumn column = TextWith({"", ""});
    for (int i = 0; i < 1500; ++i) {
        std::string text;
        // The first pass cuts the good file at every length. The later passes overwrite one to six
        // random bytes. Every third of them also replaces the text with random bytes and inserts a
        // text-section header at a random place.
        if (i < int(good.size())) {
            text = good.substr(0, size_t(i));
        } else {
            text = good;
            for (int k = 0; k < 1 + int(random() % 6); ++k)
                text[random() % text.size()] = char(random() % 256);
            if (i % 3 == 0) {
                text.resize(random() % 200);
                for (char& ch : text)
                    ch = char(random() % 256);
                text.insert(random() % (text.size() + 1), "\r\n[BEGIN_TEXT_LINE]\r\n");
            }
        }
        CTextFileReader reader = ReaderOf(text);
        CTextCellIO io;
        // Malformed markers are included. Every read must succeed and leave a non-null value in
        // row 1.
        for (const char* marker : {"<0:0>", "<0:1>", "", "<", ">", "<0:0"}) {
            EXPECT_TRUE(io.ReadCell(marker, &column, 1, reader));
            ASSERT_NE(column.GetValue(1), nullptr);
        }
    }
}

// --- records between tables with different columns ------------------------------------

TEST(ColumnKindsTableTest, AppendBetweenTablesWithDifferentColumns)
{
    CDataTable target;
    ASSERT_EQ(target.AddColumn(CRealColumn("深度", 100)), 0);
    ASSERT_EQ(target.AddColumn(SortColumn()), 1);
    ASSERT_EQ(target.AddColumn(CTextColumn("備考")), 2);
    ASSERT_EQ(target.AddRecord(), 0);
    static_cast<CRealColumn*>(target.GetColumn(0))->SetValue(0, 50.0);
    static_cast<CCategoryColumn*>(target.GetColumn(1))->SetRecordCode(0, 2);
    static_cast<CTextColumn*>(target.GetColumn(2))->SetValue(0, "kept");

    CDataTable source;
    // The source's columns come in a different order and with different names. The text column 備考
    // still takes its values from メモ. The category column has no counterpart in the source, and
    // the positive column has none in the target.
    source.AddColumn(CTextColumn("メモ"));
    source.AddColumn(CPositiveColumn("開口幅", 105));
    source.AddColumn(CRealColumn("深度", 100));
    const double depths[] = {12.5, 3.25};
    const char* texts[] = {"a", "b"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(source.AddRecord(), i);
        static_cast<CTextColumn*>(source.GetColumn(0))->SetValue(i, texts[i]);
        static_cast<CPositiveColumn*>(source.GetColumn(1))->SetValue(i, 9.0);
        static_cast<CRealColumn*>(source.GetColumn(2))->SetValue(i, depths[i]);
    }

    ASSERT_TRUE(target.AppendTable(source));
    ASSERT_EQ(target.GetRecordCount(), 3);
    auto* depth = static_cast<CRealColumn*>(target.GetColumn(0));
    auto* sort = static_cast<CCategoryColumn*>(target.GetColumn(1));
    auto* text = static_cast<CTextColumn*>(target.GetColumn(2));
    EXPECT_EQ(depth->GetValue(1), 12.5);
    EXPECT_EQ(depth->GetValue(2), 3.25);
    // The unpaired category column gets 0 for each appended record.
    EXPECT_EQ(sort->GetRecordCode(1), 0);  // no partner: the default
    EXPECT_STREQ(text->GetValue(1), "a");
    EXPECT_STREQ(text->GetValue(2), "b");

    // Sorting by the real column moves every column's cells.
    target.SortByDepth();
    EXPECT_EQ(depth->GetValue(0), 3.25);
    EXPECT_STREQ(text->GetValue(0), "b");
    EXPECT_EQ(depth->GetValue(2), 50.0);
    EXPECT_EQ(sort->GetRecordCode(2), 2);
    EXPECT_STREQ(text->GetValue(2), "kept");

    // Copying over an existing record clears the unpaired column.
    EXPECT_EQ(target.SetRecordFrom(2, source, 0), 2);
    EXPECT_EQ(depth->GetValue(2), 12.5);
    EXPECT_EQ(sort->GetRecordCode(2), 0);
    EXPECT_STREQ(text->GetValue(2), "a");

    // Inserts source record 1 (depth 3.25) at the front, so the table grows to four records.
    EXPECT_EQ(target.InsertRecordFrom(0, source, 1), 0);
    EXPECT_EQ(target.GetRecordCount(), 4);
    EXPECT_EQ(depth->GetValue(0), 3.25);

    // A copied table's columns have no column id.
    target.GetColumn(0)->SetIds(1, 5);
    CDataTable copy(target);
    ASSERT_EQ(copy.GetColumnCount(), 3);
    // The table's copy constructor also resets column ids, while category lists and records are
    // copied.
    EXPECT_EQ(copy.GetColumn(0)->GetColumnId(), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<CCategoryColumn*>(copy.GetColumn(1))->GetCategoryCount(), 3);
    EXPECT_EQ(copy.GetRecordCount(), 4);

    // No pair at all: nothing is appended.
    CDataTable unrelated;
    unrelated.AddColumn(CPositiveColumn());
    unrelated.AddRecord();
    // A table with no paired column appends nothing and returns FALSE.
    EXPECT_FALSE(target.AppendTable(unrelated));
    EXPECT_EQ(target.GetRecordCount(), 4);
}
