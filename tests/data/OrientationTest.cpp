/*
 * Tests the COrientation value type, the COrientColumn that stores orientations as quadrant pairs
 * (strike and dip, each -90..90) and the COrientCellIO cell handler. Set* methods convert
 * dip-direction, strike-azimuth or quadrant input into the stored pair and leave the value
 * unchanged on bad input, and Get* methods convert back. The column's code serves as its notation,
 * which COrientCellIO uses to choose the cell text, while save text is the signed strike/dip form
 * for every notation. Table-driven fixtures cover conversions and rendering; plain tests cover
 * rows, ranges, copies and the handler's UI messages.
 */
#include "DataTestColumn.h"
#include "data/CDataTable.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "data/COrientation.h"
#include "data/ColumnFactory.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "platform/FileAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// --- conversions --------------------------------------------------------------------

enum class Form { DipDir, Strike, Quadrant };

// One setter call: which form, the two inputs, whether it should succeed and the stored pair if
// so.
struct SetCase {
    Form form;
    int first, second;
    bool ok;
    int strike = 0, dip = 0;  // stored quadrant pair when ok
};

class SetConversion : public testing::TestWithParam<SetCase> {};

TEST_P(SetConversion, StoresQuadrantPairOrLeavesValue)
{
    const SetCase& c = GetParam();
    // The start value (7, -8) is no case's result, so a value left unchanged by a refusal can be
    // detected.
    COrientation v(7, -8);
    BOOL ok = FALSE;
    switch (c.form) {
    // The expected pairs follow strike = direction - 90, brought into -90..90 by subtracting 180
    // and negating the dip: 120/45 gives (30, 45) and 0/30 gives (-90, 30), while 360/30 gives
    // 270, folded to (90, -30), and 181/10 gives 91, folded to (-89, -10).
    case Form::DipDir: ok = v.SetDipDirDip(c.first, c.second); break;
    // For strike azimuth, values above 90 and below 270 lose 180 and flip the dip sign, e.g.
    // 120/40 gives (-60, -40); 270 and above lose 360 and keep it, e.g. 300/40 gives (-60, 40); 90
    // itself stays 90.
    case Form::Strike: ok = v.SetStrikeDip(c.first, c.second); break;
    case Form::Quadrant: ok = v.SetQuadrant(c.first, c.second); break;
    }
    ASSERT_EQ(ok != FALSE, c.ok) << c.first << " " << c.second;
    EXPECT_EQ(v, c.ok ? COrientation(c.strike, c.dip) : COrientation(7, -8));
}

// Directions above 360, dips above 90 and negative inputs are refused, and SetQuadrant accepts
// exactly the -90..90 square.
INSTANTIATE_TEST_SUITE_P(Orientation, SetConversion, testing::Values(
    SetCase{Form::DipDir, 0, 30, true, -90, 30},
    SetCase{Form::DipDir, 360, 30, true, 90, -30},
    SetCase{Form::DipDir, 120, 90, true, 30, -90},
    SetCase{Form::DipDir, 90, 45, true, 0, 45},
    SetCase{Form::DipDir, 180, 10, true, 90, 10},
    SetCase{Form::DipDir, 181, 10, true, -89, -10},
    SetCase{Form::DipDir, 270, 60, true, 0, -60},
    SetCase{Form::DipDir, 200, 90, true, -70, -90},
    SetCase{Form::DipDir, 361, 10, false},
    SetCase{Form::DipDir, 10, 91, false},
    SetCase{Form::DipDir, -1, 10, false},
    SetCase{Form::DipDir, 10, -1, false},
    SetCase{Form::Strike, 0, 40, true, 0, 40},
    SetCase{Form::Strike, 45, 40, true, 45, 40},
    SetCase{Form::Strike, 90, 90, true, 90, 90},
    SetCase{Form::Strike, 120, 40, true, -60, -40},
    SetCase{Form::Strike, 180, 40, true, 0, -40},
    SetCase{Form::Strike, 200, 40, true, 20, -40},
    SetCase{Form::Strike, 270, 40, true, -90, 40},
    SetCase{Form::Strike, 300, 40, true, -60, 40},
    SetCase{Form::Strike, 360, 40, true, 0, 40},
    SetCase{Form::Strike, 361, 0, false},
    SetCase{Form::Strike, 0, 91, false},
    SetCase{Form::Quadrant, -90, 90, true, -90, 90},
    SetCase{Form::Quadrant, 91, 0, false},
    SetCase{Form::Quadrant, 0, -91, false}));

// One stored pair with the dip-direction reading and the strike-azimuth reading it should give.
struct GetCase {
    int strike, dip;
    int dipDir, dipOfDipDir;
    int azimuth, dipOfAzimuth;
};

class GetConversion : public testing::TestWithParam<GetCase> {};

TEST_P(GetConversion, ReadsBothForms)
{
    const GetCase& c = GetParam();
    const COrientation v(c.strike, c.dip);
    COrientation out;
    v.GetDipDirDip(out);
    EXPECT_EQ(out, COrientation(c.dipDir, c.dipOfDipDir)) << "dip direction";
    v.GetStrikeDip(out);
    EXPECT_EQ(out, COrientation(c.azimuth, c.dipOfAzimuth)) << "strike azimuth";
    // GetQuadrant hands back the stored pair unchanged.
    v.GetQuadrant(out);
    EXPECT_EQ(out, v);
}

// The rows invert the setters with the dip reported unsigned, e.g. (90, -30) reads as direction 0
// with dip 30 and as azimuth 270 with dip 30.
INSTANTIATE_TEST_SUITE_P(Orientation, GetConversion, testing::Values(
    GetCase{-90, 30, 0, 30, 270, 30},
    GetCase{90, -30, 0, 30, 270, 30},
    GetCase{30, -90, 120, 90, 210, 90},
    GetCase{0, -40, 270, 40, 180, 40},
    GetCase{-20, 0, 70, 0, 0, 0},
    GetCase{-60, 40, 30, 40, 300, 40},
    GetCase{30, 45, 120, 45, 30, 45},
    GetCase{20, -40, 290, 40, 200, 40},
    GetCase{90, 10, 180, 10, 90, 10},
    GetCase{0, 30, 90, 30, 0, 30}));   // strike north shows as 0, never 360

// --- rendering ----------------------------------------------------------------------

struct FormatCase {
    int notation;
    int strike, dip;
    const char* text;
};

class FormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, RendersInNotation)
{
    const FormatCase& c = GetParam();
    CString text;
    COrientCellIO::Format(text, c.notation, COrientation(c.strike, c.dip));
    EXPECT_EQ(text, c.text);
}

// Notation 101 writes the quadrant strike and the dip with direction letters, V for vertical and
// LEVEL for zero dip; the letters shrink to one near the axes, as strike 59 gives SE but 60 gives
// S. Notations 102 and 103 write the dip-direction and strike-azimuth forms with unsigned dip, and
// other codes fall back to the raw pair separated by a space.
INSTANTIATE_TEST_SUITE_P(Orientation, FormatTable, testing::Values(
    FormatCase{101, 30, 45, "N30E 45SE"},
    FormatCase{101, -70, 45, "N70W 45N"},
    FormatCase{101, 10, -60, "N10E 60W"},
    FormatCase{101, 0, 0, "NS LEVEL"},
    FormatCase{101, 45, -90, "N45E V"},
    FormatCase{101, 30, -90, "N30E V"},
    FormatCase{101, -90, 20, "EW 20N"},
    FormatCase{101, 90, 20, "EW 20S"},
    FormatCase{101, -40, -30, "N40W 30SW"},
    FormatCase{101, -40, 30, "N40W 30NE"},
    FormatCase{101, 40, -30, "N40E 30NW"},
    FormatCase{101, 59, 30, "N59E 30SE"},
    FormatCase{101, 60, 30, "N60E 30S"},
    FormatCase{101, -29, -10, "N29W 10W"},
    FormatCase{102, 30, 45, "120/45"},
    FormatCase{102, -90, 30, "0/30"},
    FormatCase{102, 90, -30, "0/30"},
    FormatCase{103, 0, -40, "180/40"},
    FormatCase{103, -20, 0, "0/0"},
    FormatCase{104, -30, -90, "-30 -90"},
    FormatCase{0, 5, 6, "5 6"}));

// --- column -------------------------------------------------------------------------

std::vector<COrientation> ColumnOrientations(const COrientColumn& c)
{
    // Collects every row's value in order so whole columns can be compared in one expectation.
    std::vector<COrientation> out;
    for (int i = 0; i < c.GetCount(); ++i)
        out.push_back(c.GetValue(i));
    return out;
}

TEST(OrientColumn, NewColumnDefaults)
{
    // A new column is kind 2 with code 102, its range on the same code, width 86, and GetRangeCond
    // returns the column's own range object.
    COrientColumn c("走向傾斜");
    EXPECT_EQ(c.GetKind(), 2);
    EXPECT_EQ(c.GetCode(), 102);
    EXPECT_EQ(c.GetRange().GetCode(), 102);
    EXPECT_EQ(c.GetWidth(), 86);
    EXPECT_EQ(c.GetName(), "走向傾斜");
    EXPECT_EQ(c.GetRangeCond(), &c.GetRange());

    // A code that is not a notation, here 2, yields 101.
    COrientColumn quadrant("a", 2);
    EXPECT_EQ(quadrant.GetCode(), 101);

    // CreateColumn returns a heap column that the caller must delete.
    CDataColumn* made = CreateColumn(2);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<COrientColumn*>(made), nullptr);
    EXPECT_EQ(made->GetCode(), 102);
    delete made;
}

TEST(OrientColumn, SetNotationAcceptsOnlyKnownCodes)
{
    COrientColumn c;
    // SetNotation maps 2 to 101 and accepts 101..103; any other value leaves both the column code
    // and the range code as they were.
    c.SetNotation(2);
    EXPECT_EQ(c.GetCode(), 101);
    EXPECT_EQ(c.GetRange().GetCode(), 101);
    c.SetNotation(103);
    EXPECT_EQ(c.GetCode(), 103);
    for (int bad : {104, 100, 1, 0, -1}) {
        c.SetNotation(bad);
        EXPECT_EQ(c.GetCode(), 103) << bad;
        EXPECT_EQ(c.GetRange().GetCode(), 103) << bad;
    }
}

TEST(OrientColumn, RowOperations)
{
    COrientColumn c;
    // AddValue, AddRow and InsertValue return the row index used; InsertRow at 0 pushes every row
    // down one.
    EXPECT_EQ(c.AddValue({10, 20}), 0);
    EXPECT_EQ(c.AddValue({30, 40}), 1);
    EXPECT_EQ(c.AddRow(), 2);
    EXPECT_EQ(c.InsertValue(1, {-5, -6}), 1);
    EXPECT_EQ(c.InsertRow(0), 0);
    EXPECT_EQ(c.InsertRow(99), 5);  // past the end appends
    EXPECT_EQ(ColumnOrientations(c), (std::vector<COrientation>{{0, 0}, {10, 20}, {-5, -6}, {30, 40}, {0, 0}, {0, 0}}));

    // SetValue and ClearCell return the row, or -1 outside 0..count-1.
    EXPECT_EQ(c.SetValue(4, {1, 2}), 4);
    EXPECT_EQ(c.SetValue(6, {1, 2}), -1);
    EXPECT_EQ(c.SetValue(-1, {1, 2}), -1);
    EXPECT_EQ(c.ClearCell(1), 1);
    EXPECT_EQ(c.ClearCell(6), -1);
    // SwapRows and DeleteRow ignore an out-of-range index. Trace: after SetValue and ClearCell the
    // rows are {0,0},{0,0},{-5,-6},{30,40},{1,2},{0,0}; the swap exchanges the middle pair and
    // deleting row 0 leaves the five expected rows.
    c.SwapRows(2, 3);
    c.SwapRows(2, 9);
    c.DeleteRow(0);
    c.DeleteRow(42);
    EXPECT_EQ(ColumnOrientations(c), (std::vector<COrientation>{{0, 0}, {30, 40}, {-5, -6}, {1, 2}, {0, 0}}));

    COrientation out(9, 9);
    // The out-parameter GetValue writes (0, 0) for a missing row instead of leaving the old value.
    c.GetValue(out, 5);
    EXPECT_EQ(out, COrientation(0, 0));
    c.GetValue(out, -1);
    EXPECT_EQ(out, COrientation(0, 0));

    c.RemoveAll();
    EXPECT_EQ(c.GetCount(), 0);
}

TEST(OrientColumn, UpdateRangeSpansValuesAndZeroAndStaysDisabled)
{
    COrientColumn c;
    // Unlike the numeric columns, UpdateRange leaves the orientation range disabled even if it was
    // enabled; with no rows min and max are (0, 0).
    c.GetRange().SetEnabled(TRUE);
    c.UpdateRange();
    EXPECT_EQ(c.GetRange().GetMin(), COrientation(0, 0));
    EXPECT_EQ(c.GetRange().GetMax(), COrientation(0, 0));
    EXPECT_FALSE(c.GetRange().IsEnabled());

    c.AddValue({30, 45});
    c.AddValue({-70, -20});
    c.AddValue({10, 60});
    // Min and max are taken per component, so a bound need not be a stored pair: (-70, -20) and
    // (30, 60) mix values from different rows.
    c.UpdateRange();
    EXPECT_EQ(c.GetRange().GetMin(), COrientation(-70, -20));
    EXPECT_EQ(c.GetRange().GetMax(), COrientation(30, 60));

    COrientColumn positive;
    positive.AddValue({10, 20});
    positive.AddValue({30, 40});
    // Zero takes part in the span, so all-positive values still give a minimum of (0, 0).
    positive.UpdateRange();
    EXPECT_EQ(positive.GetRange().GetMin(), COrientation(0, 0));
    EXPECT_EQ(positive.GetRange().GetMax(), COrientation(30, 40));
}

TEST(OrientColumn, CopiesCarryEverythingButTheColumnId)
{
    COrientColumn c("dip", 103);
    c.SetIds(5, 77);
    c.SetWidth(120);
    c.AddValue({30, 45});
    c.AddValue({-10, -20});
    c.UpdateRange();

    // The copy constructor keeps everything but the column id, which becomes kNoColumnId.
    COrientColumn copy(c);
    EXPECT_EQ(copy.GetColumnId(), CDataColumn::kNoColumnId);
    EXPECT_EQ(copy.GetTableId(), 5u);
    EXPECT_EQ(copy.GetName(), "dip");
    EXPECT_EQ(copy.GetCode(), 103);
    EXPECT_EQ(copy.GetWidth(), 120);
    EXPECT_EQ(ColumnOrientations(copy), ColumnOrientations(c));
    EXPECT_EQ(copy.GetRange().GetMin(), c.GetRange().GetMin());

    COrientColumn assigned;
    assigned.SetIds(1, 2);
    // Assignment also leaves the target without a column id, replacing the one it was given.
    assigned = c;
    EXPECT_EQ(assigned.GetColumnId(), CDataColumn::kNoColumnId);
    EXPECT_EQ(ColumnOrientations(assigned), ColumnOrientations(c));

    // Clone returns a heap COrientColumn with the same notation and values.
    CDataColumn* clone = c.Clone();
    ASSERT_NE(clone, nullptr);
    auto* orient = dynamic_cast<COrientColumn*>(clone);
    ASSERT_NE(orient, nullptr);
    EXPECT_EQ(orient->GetColumnId(), CDataColumn::kNoColumnId);
    EXPECT_EQ(orient->GetCode(), 103);
    EXPECT_EQ(ColumnOrientations(*orient), ColumnOrientations(c));
    delete clone;
}

TEST(OrientColumn, CopyCellFromOnlyFromOrientationColumns)
{
    COrientColumn source, target;
    source.AddValue({30, 45});
    target.AddRow();
    // CopyCellFrom reads the source row with the (0, 0) default, so a missing source row clears
    // the target; only a missing target row fails.
    EXPECT_EQ(target.CopyCellFrom(0, source, 0), 0);
    EXPECT_EQ(target.GetValue(0), COrientation(30, 45));
    EXPECT_EQ(target.CopyCellFrom(0, source, 5), 0);  // missing source row reads (0, 0)
    EXPECT_EQ(target.GetValue(0), COrientation(0, 0));
    EXPECT_EQ(target.CopyCellFrom(1, source, 0), -1);

    // A kind-2 test column that is not a COrientColumn is refused, and the target keeps its value.
    CDataTestColumn other(2);
    other.AddRow();
    target.SetValue(0, {1, 2});
    EXPECT_EQ(target.CopyCellFrom(0, other, 0), -1);
    EXPECT_EQ(target.GetValue(0), COrientation(1, 2));
}

TEST(OrientColumn, TableRecordsCopyBetweenTables)
{
    CDataTable source, target;
    // AddColumn takes the column by value and returns its index; the two columns have different
    // notations, so the copied pair must not depend on notation.
    ASSERT_EQ(source.AddColumn(COrientColumn("a", 101)), 0);
    ASSERT_EQ(target.AddColumn(COrientColumn("b")), 0);
    ASSERT_EQ(source.AddRecord(), 0);
    static_cast<COrientColumn*>(source.GetColumn(0))->SetValue(0, {-30, -90});
    // AppendTable appends the source records after the target's, here into an empty table.
    EXPECT_TRUE(target.AppendTable(source));
    ASSERT_EQ(target.GetRecordCount(), 1);
    EXPECT_EQ(static_cast<COrientColumn*>(target.GetColumn(0))->GetValue(0), COrientation(-30, -90));
}

// --- cell handler -------------------------------------------------------------------

class OrientCellIOTest : public testing::Test {
protected:
    // Each test starts with a named column of two rows: (30, 45) and the vertical (-30, -90).
    void SetUp() override
    {
        column.SetName("傾斜");
        column.AddValue({30, 45});
        column.AddValue({-30, -90});
    }

    COrientColumn column;
    COrientCellIO io;
    CScriptedUi ui;
};

TEST_F(OrientCellIOTest, CellTextFollowsTheColumnNotation)
{
    CString text;
    const std::pair<int, const char*> expected[] = {{101, "N30E 45SE"}, {102, "120/45"}, {103, "30/45"}};
    // GetCellText renders the row in the column's current notation.
    for (auto [notation, shown] : expected) {
        column.SetNotation(notation);
        io.GetCellText(text, &column, 0);
        EXPECT_EQ(text, shown) << notation;
    }
    io.GetCellText(text, &column, 9);
    EXPECT_EQ(text, "0/0");  // a missing row shows (0, 0)
}

struct EditCase {
    int notation;
    const char* text;
    bool ok;
    int strike = 0, dip = 0;
};

TEST_F(OrientCellIOTest, SetCellTextStoresOrRefusesWithMessage)
{
    // Edits parse in the column's notation, so 210 30 in notation 102 is direction 210, which
    // becomes (-60, -30).
    const EditCase cases[] = {
        {102, "120/45", true, 30, 45},
        {102, "210 30", true, -60, -30},
        {101, "-30/-90", true, -30, -90},
        {101, "N70W 45N", true, -70, 45},
        {103, "180/40", true, 0, -40},
        {102, "120.5/45", false},
        {102, "1234 5", false},
        {101, "N30E 45NE", false},
        {103, "30.5 45", false},
        {102, "", false},
    };
    for (const EditCase& c : cases) {
        column.SetNotation(c.notation);
        // Row 0 is reset to (11, 12) before each edit so a refusal can be seen to keep it; message
        // counts are compared with the count before the call because the UI object lives for the
        // whole test.
        column.SetValue(0, {11, 12});
        const int messages = ui.MessageCount();
        const BOOL ok = io.SetCellText(&column, 0, c.text);
        EXPECT_EQ(ok != FALSE, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(column.GetValue(0), COrientation(c.strike, c.dip)) << c.text;
            EXPECT_EQ(ui.MessageCount(), messages) << c.text;
        } else {
            EXPECT_EQ(column.GetValue(0), COrientation(11, 12)) << c.text;
            ASSERT_EQ(ui.MessageCount(), messages + 1) << c.text;
            EXPECT_EQ(ui.LastMessage().text, "編集内容が不正です。");
            EXPECT_EQ(ui.LastMessage().caption, "傾斜");
            EXPECT_EQ(ui.LastMessage().flags, UINT(MB_OK));
        }
    }
    // Editing a missing row fails without adding one.
    EXPECT_FALSE(io.SetCellText(&column, 5, "120/45"));
    EXPECT_EQ(column.GetCount(), 2);
}

TEST_F(OrientCellIOTest, SaveTextAndReadCell)
{
    CString text;
    // Save text is the signed strike/dip pair whatever the notation.
    io.GetSaveText(text, &column, 1);
    EXPECT_EQ(text, "-30/-90");
    column.SetValue(1, {0, 0});
    io.GetSaveText(text, &column, 1);
    EXPECT_EQ(text, "0/0");

    // ReadCell accepts the saved form and quadrant text, and stores (0, 0) rather than failing for
    // unreadable or out-of-range text.
    struct {
        const char* cell;
        COrientation stored;
    } reads[] = {
        {"0/0", {0, 0}},
        {"-30/-90", {-30, -90}},
        {"90/-5", {90, -5}},
        {"N30E 45SE", {30, 45}},
        {"abc", {0, 0}},
        {"", {0, 0}},
        {"91/10", {0, 0}},
        {"30.5/45", {0, 0}},
    };
    for (const auto& r : reads) {
        column.SetNotation(102);  // the file form does not depend on the notation
        column.SetValue(0, {11, 12});
        EXPECT_TRUE(io.ReadCell(r.cell, &column, 0)) << r.cell;
        EXPECT_EQ(column.GetValue(0), r.stored) << r.cell;
    }
    // It fails only for a missing row, adds no row and raises no message.
    EXPECT_FALSE(io.ReadCell("30/45", &column, 2));
    EXPECT_EQ(column.GetCount(), 2);
    EXPECT_EQ(ui.MessageCount(), 0);

    COrientColumn back;
    back.AddRow();
    // Every multiple of 15 in -90..90 must survive a save and read round trip exactly, unlike the
    // rendered notations, which may change the pair.
    for (int s = -90; s <= 90; s += 15) {
        for (int d = -90; d <= 90; d += 15) {
            column.SetValue(0, {s, d});
            io.GetSaveText(text, &column, 0);
            ASSERT_TRUE(io.ReadCell(text, &back, 0));
            ASSERT_EQ(back.GetValue(0), COrientation(s, d)) << text.c_str();
        }
    }
}

TEST_F(OrientCellIOTest, WriteDefinitionWritesOneEmptyLine)
{
    // mkstemp replaces the XXXXXX with a unique name and returns an open descriptor, which the
    // CFile takes over; unlink removes the file afterwards.
    char path[] = "/tmp/vrd_orientXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    {
        CFile file;
        file.Attach(fd);
        // WriteDefinition writes a lone CRLF and returns 2 whatever the flag, so two calls leave
        // four bytes.
        EXPECT_EQ(io.WriteDefinition(file, &column, TRUE), 2);
        EXPECT_EQ(io.WriteDefinition(file, &column, FALSE), 2);
        EXPECT_EQ(file.GetLength(), 4);
        // Seeks back to the start so the written bytes can be read.
        file.Seek(0, CFile::begin);
        char bytes[8] = {};
        EXPECT_EQ(file.Read(bytes, sizeof bytes), 4);
        EXPECT_EQ(std::string(bytes, 4), "\r\n\r\n");
    }
    unlink(path);
}

TEST_F(OrientCellIOTest, DrawCellDrawsTheCellText)
{
    // The recorded call must carry the quadrant text, the caller's flags and the rectangle's
    // horizontal bounds unchanged.
    CRecordDC dc;
    RECT rect{2, 3, 90, 20};
    column.SetNotation(101);
    io.DrawCell(&dc, &rect, DT_RIGHT | DT_SINGLELINE, &column, 0);
    ASSERT_EQ(dc.Records().size(), 1u);
    const CRecordDC::Record& r = dc.Records()[0];
    EXPECT_EQ(r.kind, CRecordDC::Kind::DrawText);
    EXPECT_EQ(r.text, "N30E 45SE");
    EXPECT_EQ(r.format, UINT(DT_RIGHT | DT_SINGLELINE));
    EXPECT_EQ(r.rect.left, 2);
    EXPECT_EQ(r.rect.right, 90);
}

} // namespace
