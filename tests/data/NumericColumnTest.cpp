/*
 * Exercises the numeric columns and the CNumberFormat cell handler that turns their values into
 * text and back. CRealColumn holds signed values and CPositiveColumn non-negative ones. Each
 * carries a NumberFormatPair of unit and decimals that CNumberFormat reads when it writes save
 * text, cell text, definition lines and drawn text. Edits go through SetCellText or
 * SetPositiveCellText, which validate strictly and report a refusal through the scripted UI.
 * ReadCell and ReadPositiveCell load file text leniently and store 0 for anything unreadable. The
 * tests also pin row operations, range updates, code checks and how copies drop the column id.
 */
#include "data/CNumberFormat.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/ColumnFactory.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "platform/FileAccess.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

namespace {

// Builds a depth-coded real column with unit 3 and the given decimals, appending each value as a
// row in order; the default of 3 decimals matches CRealColumn's own default.
CRealColumn RealWith(std::initializer_list<double> values, int decimals = 3)
{
    CRealColumn column("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, decimals});
    for (double v : values)
        column.AddValue(v);
    return column;
}

}  // namespace

TEST(NumberFormatTest, DecimalsFormatsAndUnitNames)
{
    // Index d holds the printf format for d decimals; 0 through 8 are the supported counts, and
    // anything above or below falls back to the zero-decimal format.
    const char* formats[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%.6f", "%.7f", "%.8f"};
    for (int d = 0; d <= 8; ++d)
        EXPECT_STREQ(GetDecimalsFormat(d), formats[d]) << d;
    EXPECT_STREQ(GetDecimalsFormat(9), "%.0f");
    EXPECT_STREQ(GetDecimalsFormat(-1), "%.0f");

    // Unit codes 0 through 6 map to these suffixes, code 0 having none; out-of-range codes give an
    // empty name rather than failing.
    const char* units[] = {"", "mm", "cm", "m", "in", "ft", "yd"};
    for (int u = 0; u <= 6; ++u)
        EXPECT_STREQ(GetUnitName(u), units[u]) << u;
    EXPECT_STREQ(GetUnitName(7), "");
    EXPECT_STREQ(GetUnitName(-1), "");
    // The static member is expected to agree with the free function.
    EXPECT_STREQ(CNumberFormat::GetUnitName(3), "m");
}

TEST(NumberFormatTest, WrittenValuesAreRoundedToTheColumnDecimals)
{
    // The cases show rounding rather than truncation (1.6 at 0 decimals gives 2), a small negative
    // keeping its sign (-0.06 at one decimal gives -0.1) and trailing zeros padded out.
    struct Case {
        int decimals;
        double value;
        const char* text;
    } cases[] = {
        {3, 12.3456, "12.346"}, {0, 12.3456, "12"},      {0, 1.6, "2"},
        {1, -0.06, "-0.1"},     {2, 7.0, "7.00"},        {8, 1.0 / 3.0, "0.33333333"},
        {4, 1234567.0, "1234567.0000"},
    };
    CNumberFormat format;
    for (const Case& c : cases) {
        CRealColumn real = RealWith({c.value}, c.decimals);
        CString text;
        // Save text and cell text must be identical for real columns.
        format.GetSaveText(text, &real, 0);
        EXPECT_EQ(text, c.text) << c.decimals << " " << c.value;
        format.GetCellText(text, &real, 0);
        EXPECT_EQ(text, c.text);

        // The same value through a positive column with unit 1 must print the same way, so the
        // text depends on the decimals and not on the column kind or unit.
        CPositiveColumn positive("開口幅", CPositiveColumn::kCodeAperture, NumberFormatPair{1, c.decimals});
        // SetValue is used instead of AddValue because it skips the sign check, which the -0.06
        // case needs; AddRow supplies the index of the new row.
        positive.SetValue(positive.AddRow(), c.value);
        format.GetPositiveSaveText(text, &positive, 0);
        EXPECT_EQ(text, c.text);
    }
}

TEST(NumberFormatTest, FormatSettersIgnoreValuesOutOfRange)
{
    CRealColumn real;
    // A default real column starts at unit 0 with 3 decimals.
    EXPECT_EQ(real.GetFormat(), (NumberFormatPair{0, 3}));
    // SetUnit returns the previous unit and ignores codes outside 0..6, so both out-of-range calls
    // still return 0 and only the call with 6 changes the unit.
    EXPECT_EQ(real.SetUnit(7), 0);
    EXPECT_EQ(real.SetUnit(-1), 0);
    EXPECT_EQ(real.SetUnit(6), 0);
    EXPECT_EQ(real.GetUnit(), 6);
    // SetDecimals likewise returns the old count and accepts only 0..8.
    EXPECT_EQ(real.SetDecimals(9), 3);
    EXPECT_EQ(real.SetDecimals(8), 3);
    EXPECT_EQ(real.GetDecimals(), 8);

    // Both or neither.
    EXPECT_EQ(real.SetFormat({7, 2}), (NumberFormatPair{6, 8}));
    // SetFormat returns the previous pair either way: {7, 2} and {3, 9} each have one bad part and
    // leave {6, 8}, while {3, 0} replaces it.
    EXPECT_EQ(real.GetFormat(), (NumberFormatPair{6, 8}));
    EXPECT_EQ(real.SetFormat({3, 9}), (NumberFormatPair{6, 8}));
    EXPECT_EQ(real.SetFormat({3, 0}), (NumberFormatPair{6, 8}));
    EXPECT_EQ(real.GetFormat(), (NumberFormatPair{3, 0}));

    CPositiveColumn positive;
    // A positive column defaults to 2 decimals, and a negative decimals count is refused like any
    // other out-of-range value.
    EXPECT_EQ(positive.GetFormat(), (NumberFormatPair{0, 2}));
    EXPECT_EQ(positive.SetFormat({1, -1}), (NumberFormatPair{0, 2}));
    EXPECT_EQ(positive.GetFormat(), (NumberFormatPair{0, 2}));

    // A constructor given a bad format keeps the default.
    EXPECT_EQ(CRealColumn("x", 1, NumberFormatPair{9, 9}).GetFormat(), (NumberFormatPair{0, 3}));
}

TEST(NumericColumnTest, DefaultsAndAcceptedCodes)
{
    // CreateColumn builds a column from a kind number: kind 1 gives a real column and kind 3 a
    // positive one, each with its code equal to the kind and its own default width.
    std::unique_ptr<CDataColumn> real(CreateColumn(1)), positive(CreateColumn(3));
    ASSERT_TRUE(real && positive);
    EXPECT_EQ(real->GetKind(), 1);
    EXPECT_EQ(real->GetCode(), 1);
    EXPECT_EQ(real->GetWidth(), 72);
    EXPECT_EQ(positive->GetKind(), 3);
    EXPECT_EQ(positive->GetCode(), 3);
    EXPECT_EQ(positive->GetWidth(), 58);

    // SetCode keeps a code only if it belongs to the column's kind (1 or 100 for real, 3 or 105
    // for positive here); otherwise the column reads 100 or 105 afterwards, and the range object
    // follows the column code in every case.
    struct Case {
        int code;
        bool real;
        bool positive;
    } cases[] = {{1, true, false}, {100, true, false}, {3, false, true}, {105, false, true},
                 {2, false, false}, {0, false, false}, {104, false, false}};
    for (const Case& c : cases) {
        CRealColumn r("r", CRealColumn::kCodeDepth);
        r.SetCode(c.code);
        EXPECT_EQ(r.GetCode(), c.real ? c.code : 100) << c.code;
        EXPECT_EQ(r.GetRange().GetCode(), r.GetCode());

        CPositiveColumn p("p", CPositiveColumn::kCodeAperture);
        p.SetCode(c.code);
        EXPECT_EQ(p.GetCode(), c.positive ? c.code : 105) << c.code;
        EXPECT_EQ(p.GetRange().GetCode(), p.GetCode());
    }
}

TEST(NumericColumnTest, PositiveColumnRefusesNegativeValuesOnlyWhenAdding)
{
    CPositiveColumn column;
    // AddValue and InsertValue refuse negatives and NaN by returning -1 and adding no row; 0.0 is
    // allowed.
    EXPECT_EQ(column.AddValue(-0.5), -1);
    EXPECT_EQ(column.AddValue(std::nan("")), -1);
    EXPECT_EQ(column.InsertValue(0, -1.0), -1);
    EXPECT_EQ(column.GetCount(), 0);
    EXPECT_EQ(column.AddValue(0.0), 0);
    EXPECT_EQ(column.InsertValue(0, 2.5), 0);
    // SetValue writes an existing row with no sign check, so -0.5 is stored; it returns the row
    // index, or -1 for row 2, which is past the end.
    EXPECT_EQ(column.SetValue(1, -0.5), 1);
    EXPECT_EQ(column.GetValue(1), -0.5);
    EXPECT_EQ(column.GetValue(0), 2.5);
    // Reading a row past the end yields 0 rather than failing.
    EXPECT_EQ(column.GetValue(2), 0.0);
    EXPECT_EQ(column.SetValue(2, 1.0), -1);
}

TEST(NumericColumnTest, RowOperations)
{
    CRealColumn column = RealWith({1, 2, 3});
    // InsertRow returns the index used: an index past the end appends (here at 4), and a negative
    // index is refused.
    EXPECT_EQ(column.InsertRow(1), 1);
    EXPECT_EQ(column.InsertRow(99), 4);
    EXPECT_EQ(column.InsertRow(-1), -1);
    // Trace: {1,2,3} becomes {1,0,2,3,0} after the inserts, {2,0,1,3,0} after the swap, and
    // {2,0,1,0} after deleting row 3; deleting row 17 is ignored.
    column.SwapRows(0, 2);
    column.DeleteRow(3);
    column.DeleteRow(17);
    EXPECT_EQ(column.ClearCell(9), -1);
    ASSERT_EQ(column.GetCount(), 4);
    const double expected[] = {2, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(column.GetSortKey(i), expected[i]) << i;
    // ClearCell zeroes the value and returns the row, or -1 when the row does not exist.
    EXPECT_EQ(column.ClearCell(0), 0);
    EXPECT_EQ(column.GetValue(0), 0.0);
    column.RemoveAll();
    EXPECT_EQ(column.GetCount(), 0);
}

TEST(NumericColumnTest, UpdateRange)
{
    CRealColumn real = RealWith({5, -2, 3});
    // UpdateRange recomputes min and max from the stored values and re-enables a range that was
    // disabled.
    real.GetRange().SetEnabled(FALSE);
    real.UpdateRange();
    EXPECT_EQ(real.GetRange().GetMin(), -2);
    EXPECT_EQ(real.GetRange().GetMax(), 5);
    EXPECT_TRUE(real.GetRange().IsEnabled());

    // A real range starts from the first value, not from 0.
    CRealColumn deep = RealWith({12.5, 30});
    deep.UpdateRange();
    EXPECT_EQ(deep.GetRange().GetMin(), 12.5);
    // A NaN value is skipped when scanning, so after replacing 12.5 the range is 30..30.
    deep.SetValue(0, std::nan(""));
    deep.UpdateRange();
    EXPECT_EQ(deep.GetRange().GetMin(), 30);
    EXPECT_EQ(deep.GetRange().GetMax(), 30);

    // With no rows the range falls back to 0..0.
    CRealColumn empty = RealWith({});
    empty.UpdateRange();
    EXPECT_EQ(empty.GetRange().GetMin(), 0);
    EXPECT_EQ(empty.GetRange().GetMax(), 0);

    // A non-negative range starts from 0.
    CPositiveColumn positive;
    positive.AddValue(2.0);
    positive.AddValue(5.0);
    positive.UpdateRange();
    // The minimum stays at 0 even though every stored value is larger.
    EXPECT_EQ(positive.GetRange().GetMin(), 0);
    EXPECT_EQ(positive.GetRange().GetMax(), 5);
    EXPECT_TRUE(positive.GetRange().IsEnabled());
}

TEST(NumberFormatTest, EditedTextIsValidatedPerKind)
{
    const std::string tooLong(400, '9');  // overflows a double
    // Each case gives the column kind (1 real, 3 positive), its decimals, the edited text, whether
    // it must be accepted and the value then stored.
    struct Case {
        int kind;
        int decimals;
        const char* text;
        bool ok;
        double stored;
    } cases[] = {
        {1, 3, "1.23456", true, 1.235},
        {1, 0, "1.23456", true, 1},
        {1, 2, "-5", true, -5},
        {1, 2, "-0.001", true, 0},
        {1, 2, "+7.5", true, 7.5},
        {1, 2, "1,5", false, 0},
        {1, 2, "abc", false, 0},
        {1, 2, "1e3", false, 0},
        {1, 2, "", false, 0},
        {1, 2, " 1", false, 0},
        {1, 2, tooLong.c_str(), false, 0},
        {3, 2, "-5", false, 0},
        {3, 2, "+5", true, 5},
        {3, 2, "0.004", true, 0},
        {3, 1, "0.06", true, 0.1},
        {3, 2, "１", false, 0},  // a double-byte digit is not a digit
    };
    // Accepted text is rounded to the column decimals, e.g. 1.23456 at 3 decimals becomes 1.235
    // and -0.001 at 2 becomes 0. Only plain signed decimals pass: commas, exponents, leading
    // spaces, empty text and overflow all fail.
    CNumberFormat format;
    for (const Case& c : cases) {
        CRealColumn real("深度", 100, NumberFormatPair{3, c.decimals});
        CPositiveColumn positive("開口幅", 105, NumberFormatPair{1, c.decimals});
        // Each column starts with 99 in row 0 so a refused edit can be seen to leave the old
        // value.
        real.AddValue(99);
        positive.AddValue(99);
        CDataColumn* column = c.kind == 1 ? static_cast<CDataColumn*>(&real) : &positive;

        // Created per case, so the message count starts at 0 for each edit.
        CScriptedUi ui;
        // Real columns go through SetCellText and positive ones through SetPositiveCellText, which
        // also refuses a leading minus but accepts a plus.
        const BOOL ok = c.kind == 1 ? format.SetCellText(column, 0, c.text)
                                    : format.SetPositiveCellText(column, 0, c.text);
        EXPECT_EQ(ok, c.ok ? TRUE : FALSE) << c.kind << " '" << c.text << "'";
        const double value = c.kind == 1 ? real.GetValue(0) : positive.GetValue(0);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.stored) << c.text;
            if (value == 0) {
                EXPECT_FALSE(std::signbit(value)) << c.text;  // never shown as -0.00
            }
            EXPECT_EQ(ui.MessageCount(), 0);
        } else {
            EXPECT_EQ(value, 99) << c.text;
            // A refusal raises exactly one OK-only message box captioned with the column name.
            ASSERT_EQ(ui.MessageCount(), 1) << c.text;
            EXPECT_EQ(ui.LastMessage().text, "編集内容が不正です。");
            EXPECT_EQ(ui.LastMessage().caption, column->GetName());
            EXPECT_EQ(ui.LastMessage().flags, MB_OK);
        }
    }
}

// Editing a row that does not exist, or a null column, fails silently: no message and no new row.
TEST(NumberFormatTest, EditOfAMissingRowFailsWithoutAMessage)
{
    CScriptedUi ui;
    CRealColumn real = RealWith({1});
    CNumberFormat format;
    EXPECT_FALSE(format.SetCellText(&real, 1, "5"));
    EXPECT_FALSE(format.SetCellText(nullptr, 0, "5"));
    EXPECT_EQ(ui.MessageCount(), 0);
    EXPECT_EQ(real.GetCount(), 1);
}

TEST(NumberFormatTest, ReadCellStoresAnyNumberAndZeroForTheRest)
{
    struct Case {
        const char* text;
        double stored;
    } cases[] = {{"12.5", 12.5}, {"-3", -3},    {"abc", 0},  {"", 0},     {"nan", 0},
                 {"inf", 0},     {"1e400", 0}, {"7abc", 7}, {" 4.25", 4.25}};
    CNumberFormat format;
    for (const Case& c : cases) {
        CRealColumn real = RealWith({99});
        CPositiveColumn positive;
        positive.AddRow();
        // Both readers report success for every text when the row exists.
        EXPECT_TRUE(format.ReadCell(c.text, &real, 0)) << c.text;
        EXPECT_TRUE(format.ReadPositiveCell(c.text, &positive, 0)) << c.text;
        // The comparison is exact, so each stored value must be the parsed number itself, not a
        // rounded one.
        EXPECT_EQ(real.GetValue(0), c.stored) << c.text;
        // No sign check on this path.
        EXPECT_EQ(positive.GetValue(0), c.stored) << c.text;
    }
    CRealColumn real = RealWith({1});
    // ReadCell fails only for rows outside the column; a null text on an existing row succeeds and
    // stores 0.
    EXPECT_FALSE(format.ReadCell("5", &real, 1));
    EXPECT_FALSE(format.ReadCell("5", &real, -1));
    EXPECT_FALSE(format.ReadCell(nullptr, &real, 3));
    EXPECT_TRUE(format.ReadCell(nullptr, &real, 0));
    EXPECT_EQ(real.GetValue(0), 0.0);
}

TEST(NumberFormatTest, SaveTextReadsBackAsTheShownValue)
{
    CNumberFormat format;
    // For each decimals count, text written by GetSaveText and read back by ReadCell must print
    // again exactly as the source cell shows, and the read value may differ from the source by at
    // most half a unit in the last shown place plus a small slack, e.g. 0.005 at 2 decimals.
    for (int decimals = 0; decimals <= 8; ++decimals) {
        CRealColumn source = RealWith({-1234.56789012, 0.000123456, 98765.4321}, decimals);
        CRealColumn target = RealWith({0, 0, 0}, decimals);
        for (int row = 0; row < 3; ++row) {
            CString saved, shown, again;
            format.GetSaveText(saved, &source, row);
            ASSERT_TRUE(format.ReadCell(saved, &target, row));
            format.GetCellText(shown, &source, row);
            format.GetSaveText(again, &target, row);
            EXPECT_EQ(again, shown) << decimals;
            EXPECT_NEAR(target.GetValue(row), source.GetValue(row), 0.5 * std::pow(10.0, -decimals) + 1e-9);
        }
    }
}

TEST(NumberFormatTest, WriteDefinitionLine)
{
    CNumberFormat format;
    CRealColumn depth("深度", 100, NumberFormatPair{3, 2});
    // WrittenBytes runs the writer on a file and returns the bytes written together with the count
    // the writer returned. The line is UNIT, then the decimals, then the unit code, ending in
    // CRLF.
    auto [bytes, count] = WrittenBytes([&](CFile& f) { return format.WriteFormat(f, &depth, TRUE); });
    EXPECT_EQ(bytes, "UNIT,2,3\r\n");
    EXPECT_EQ(count, 10);

    CPositiveColumn aperture("開口幅", 105, NumberFormatPair{1, 8});
    // The boolean argument does not change the line, and WriteDefinition on a real column writes
    // what WriteFormat writes; the returned counts add up to the total bytes.
    std::tie(bytes, count) = WrittenBytes([&](CFile& f) {
        return format.WritePositiveFormat(f, &aperture, FALSE) + format.WriteDefinition(f, &depth, TRUE);
    });
    EXPECT_EQ(bytes, "UNIT,8,1\r\nUNIT,2,3\r\n");
    EXPECT_EQ(count, 20);
}

TEST(NumberFormatTest, DrawCellDrawsTheShownText)
{
    // CRecordDC records each DrawText call so the drawn text and format flags can be checked.
    CRecordDC dc;
    CNumberFormat format;
    CRealColumn real = RealWith({12.3456});
    CPositiveColumn positive;
    positive.AddValue(0.5);
    RECT rect{0, 0, 100, 20};
    format.DrawCell(&dc, &rect, DT_RIGHT | DT_SINGLELINE, &real, 0);
    format.DrawPositiveCell(&dc, &rect, DT_LEFT, &positive, 0);
    // DrawValue formats a bare value with the given pair; the positive column above uses its
    // default 2 decimals, giving 0.50, and the exact tie 2.25 at one decimal is expected to draw
    // as 2.2.
    format.DrawValue(&dc, &rect, DT_LEFT, NumberFormatPair{0, 1}, 2.25);
    ASSERT_EQ(dc.Records().size(), 3u);
    EXPECT_EQ(dc.Records()[0].text, "12.346");
    EXPECT_EQ(dc.Records()[0].format, UINT(DT_RIGHT | DT_SINGLELINE));
    EXPECT_EQ(dc.Records()[1].text, "0.50");
    EXPECT_EQ(dc.Records()[2].text, "2.2");
}

TEST(NumericColumnTest, CopiesHaveNoColumnId)
{
    CRealColumn real = RealWith({1.5, 2.5}, 5);
    // SetIds takes the table id first, then the column id.
    real.SetIds(7, 42);
    real.SetWidth(90);
    real.UpdateRange();
    // Clone copies name, code, width, format, range and values and keeps the table id, but the
    // copy's column id reads 0xFFFFFFFF.
    std::unique_ptr<CDataColumn> clone(real.Clone());
    ASSERT_TRUE(clone);
    auto* copy = dynamic_cast<CRealColumn*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetColumnId(), 0xFFFFFFFFu);
    EXPECT_EQ(copy->GetTableId(), 7u);
    EXPECT_EQ(copy->GetName(), "深度");
    EXPECT_EQ(copy->GetCode(), 100);
    EXPECT_EQ(copy->GetWidth(), 90);
    EXPECT_EQ(copy->GetFormat(), (NumberFormatPair{3, 5}));
    EXPECT_EQ(copy->GetRange().GetMax(), 2.5);
    ASSERT_EQ(copy->GetCount(), 2);
    EXPECT_EQ(copy->GetValue(1), 2.5);

    CPositiveColumn positive("開口幅", 105, NumberFormatPair{2, 1});
    positive.SetIds(3, 9);
    positive.AddValue(4);
    CPositiveColumn assigned;
    assigned.SetIds(1, 1);
    // Assignment behaves the same way: the target ends up with no column id, taking neither its
    // own nor the source's.
    assigned = positive;
    EXPECT_EQ(assigned.GetColumnId(), 0xFFFFFFFFu);
    EXPECT_EQ(assigned.GetTableId(), 3u);
    EXPECT_EQ(assigned.GetCode(), 105);
    EXPECT_EQ(assigned.GetFormat(), (NumberFormatPair{2, 1}));
    EXPECT_EQ(assigned.GetValue(0), 4);
    std::unique_ptr<CDataColumn> positiveClone(positive.Clone());
    ASSERT_TRUE(positiveClone);
    EXPECT_EQ(positiveClone->GetColumnId(), 0xFFFFFFFFu);
    EXPECT_EQ(positiveClone->GetKind(), 3);
}

TEST(NumericColumnTest, CopyCellFromTakesOnlyItsOwnKind)
{
    CRealColumn target = RealWith({0, 0});
    CRealColumn source = RealWith({8.5});
    CPositiveColumn other;
    other.AddValue(3);
    // CopyCellFrom copies one value between columns of the same kind and returns the target row;
    // it returns -1 when the kinds differ or the target row is missing, leaving the target
    // unchanged.
    EXPECT_EQ(target.CopyCellFrom(1, source, 0), 1);
    EXPECT_EQ(target.GetValue(1), 8.5);
    EXPECT_EQ(target.CopyCellFrom(0, other, 0), -1);
    EXPECT_EQ(target.CopyCellFrom(5, source, 0), -1);
    EXPECT_EQ(target.GetValue(0), 0);
    EXPECT_EQ(other.CopyCellFrom(0, source, 0), -1);
}

TEST(NumberFormatTest, RandomCellTextsAreHarmless)
{
    // A fixed seed keeps the 2000 random texts the same on every run; characters are drawn from
    // 1..255, so no embedded zero cuts the text short.
    std::mt19937 random(7);
    CNumberFormat format;
    CScriptedUi ui;
    for (int i = 0; i < 2000; ++i) {
        std::string text(size_t(random() % 40), '\0');
        for (char& ch : text)
            ch = char(1 + random() % 255);
        CRealColumn real = RealWith({1});
        CPositiveColumn positive;
        positive.AddRow();
        // The requirement is only that no input crashes or leaves a non-finite value in the real
        // column, through either the lenient read path or the strict edit path.
        format.ReadCell(text.c_str(), &real, 0);
        format.ReadPositiveCell(text.c_str(), &positive, 0);
        EXPECT_TRUE(std::isfinite(real.GetValue(0)));
        format.SetCellText(&real, 0, text.c_str());
        format.SetPositiveCellText(&positive, 0, text.c_str());
        EXPECT_TRUE(std::isfinite(real.GetValue(0)));
    }
}
