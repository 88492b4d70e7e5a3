// The data list print-out on a recording printer DC: page geometry, rounding of the
// record lines, columns that fit, page count, what a sheet draws, and its settings
// dialog.
#include "DataPrintFixture.h"
#include "data/CNumberFormat.h"
#include "data/CPositiveColumn.h"
#include "pageview/CDataPrintSetDlg.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST_F(DataPrintTest, LineHeightAndHeadFollowTheFont)
{
    ASSERT_EQ(Print().Paginate(), 1);
    const int line = GetTextSizeInFont("走向傾斜", font, 2, 2).cy + 50;
    EXPECT_EQ(print.GetLineHeight(), line);
    const RECT area = print.GetPrintArea();
    EXPECT_EQ(area.left, 2000);
    EXPECT_EQ(area.top, 2000);
    // Caption line and a free line, file name and title, then the two header lines.
    EXPECT_EQ(print.GetFirstTableTop(), 2000 + 2 * line + 2 * line);
    EXPECT_EQ(print.GetLaterTableTop(), print.GetFirstTableTop());
    EXPECT_EQ(area.bottom, print.GetFirstTableTop() + (print.GetFirstPageRows() + 2) * line);
}

// Record lines above 5 are rounded down to a multiple of 5; 57 lines give 55.
TEST_F(DataPrintTest, RecordLinesAreRoundedDownToFives)
{
    struct Case {
        int room, rows;
    };
    for (const Case& c : {Case{57, 55}, Case{4, 4}, Case{5, 5}, Case{6, 5}, Case{10, 10}, Case{1, 1}}) {
        SetRoomForLines(c.room);
        EXPECT_GT(Print().Paginate(), 0);
        EXPECT_EQ(print.GetFirstPageRows(), c.rows) << c.room;
        EXPECT_EQ(print.GetLaterPageRows(), c.rows) << c.room;
    }
    print.m_roundRows = FALSE;
    SetRoomForLines(57);
    Print().Paginate();
    EXPECT_EQ(print.GetFirstPageRows(), 57);
}

// A paper without room for one record line below the head cannot be printed: no page
// count to divide by, and no sheet.
TEST_F(DataPrintTest, NoRoomForARecordLineIsRefused)
{
    SetRoomForLines(0);
    EXPECT_EQ(Print().Paginate(), 0);
    EXPECT_FALSE(print.CanPrint());
    EXPECT_TRUE(Sheet(1).empty());
    setup.paper = SIZE{500, 500};
    EXPECT_EQ(Print().Paginate(), 0);
    EXPECT_FALSE(print.CanPrint());
}

TEST_F(DataPrintTest, PageCountFollowsTheFirstAndLaterPages)
{
    SetRoomForLines(10);
    print.m_headOnEveryPage = FALSE;
    print.m_roundRows = FALSE;
    Print().Paginate();
    const int first = print.GetFirstPageRows();
    const int later = print.GetLaterPageRows();
    ASSERT_EQ(first, 10);
    ASSERT_GT(later, first); // the head is only on the first page
    struct Case {
        int records, pages;
    };
    for (const Case& c : {Case{0, 1}, Case{first, 1}, Case{first + 1, 2}, Case{first + later, 2},
                          Case{first + later + 1, 3}, Case{first + 3 * later, 4}}) {
        MakeTable(c.records);
        EXPECT_EQ(Print().Paginate(), c.pages) << c.records;
    }
    // Each later sheet goes on from the record after the sheet before.
    MakeTable(first + later + 1);
    ASSERT_EQ(Print().Paginate(), 3);
    for (const int page : {2, 3}) {
        const std::vector<std::string> texts = Texts(Sheet(page));
        const auto unit = std::find(texts.begin(), texts.end(), "(m)");
        ASSERT_NE(unit, texts.end());
        ASSERT_NE(unit + 1, texts.end());
        EXPECT_EQ(*(unit + 1), std::to_string(page == 2 ? first + 1 : first + later + 1)) << page;
    }
}

// Three records: one sheet with the caption, the head, the two header lines and three
// record lines; the frame reaches down to the bottom of a full page.
TEST_F(DataPrintTest, ThreeRecordsPrintOnOneSheet)
{
    ASSERT_EQ(Print().Paginate(), 1);
    const auto records = Sheet(1);
    const std::vector<std::string> expected{
        "表．　　　　　不連続面一覧表　( 1 / 1 )", "ファイル名：bh1.tvq", "〔 孔1 〕",
        "番号", "深度", "備考", "(m)",
        "1", "1.50", "r1", "2", "3.00", "r2", "3", "4.50", "r3"};
    EXPECT_EQ(Texts(records), expected);

    const CRecordDC::Record* frame = nullptr;
    for (const auto& r : records)
        if (r.kind == CRecordDC::Kind::Rectangle)
            frame = &r;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rect.top, Device(print.GetFirstTableTop()));
    EXPECT_EQ(frame->rect.bottom, Device(print.GetPrintArea().bottom));
    EXPECT_GT(print.GetFirstPageRows(), 3);
    // Numbers right-aligned in the number column, names centred.
    for (const auto& r : records) {
        if (r.text == "2") {
            EXPECT_NE(r.format & DT_RIGHT, 0u);
        }
        if (r.text == "番号") {
            EXPECT_NE(r.format & DT_CENTER, 0u);
        }
    }
    EXPECT_TRUE(Sheet(2).empty());
    EXPECT_TRUE(Sheet(0).empty());

    // The rule under the two header lines across the table, a rule after every column but
    // the last from the table's top to its bottom; the number cells inset on both sides.
    const int line = print.GetLineHeight();
    const int top = print.GetFirstTableTop();
    const RECT area = print.GetPrintArea();
    std::vector<std::vector<POINT>> rules;
    for (const auto& r : records)
        if (r.kind == CRecordDC::Kind::Polyline)
            rules.push_back(r.points);
    const int x1 = int(area.left) + print.GetColumnWidth(0), x2 = x1 + print.GetColumnWidth(1);
    const LONG tableTop = Device(top), tableBottom = Device(area.bottom);
    const std::vector<std::vector<POINT>> expectedRules{
        {POINT{Device(area.left), Device(top + 2 * line)}, POINT{Device(area.right), Device(top + 2 * line)}},
        {POINT{Device(x1), tableTop}, POINT{Device(x1), tableBottom}},
        {POINT{Device(x2), tableTop}, POINT{Device(x2), tableBottom}},
    };
    EXPECT_EQ(rules, expectedRules);
    for (const auto& r : records) {
        if (r.text == "2") {
            EXPECT_EQ(r.rect.left, Device(area.left + CDiscoDataPrint::kCellInsetX));
            EXPECT_EQ(r.rect.right, Device(x1 - CDiscoDataPrint::kCellInsetX));
        }
    }
}

// A column of positive numbers shows its unit under its name as a real column does.
TEST_F(DataPrintTest, PositiveColumnsShowTheirUnit)
{
    CPositiveColumn aperture("開口幅", CPositiveColumn::kCodeAperture, NumberFormatPair{2, 1});
    aperture.SetWidth(96);
    for (int i = 0; i < 3; ++i)
        aperture.AddValue(0.5 * (i + 1));
    table.AddColumn(aperture);
    ASSERT_EQ(Print().Paginate(), 1);
    ASSERT_EQ(print.GetPrintedColumns(), 4);
    const std::vector<std::string> texts = Texts(Sheet(1));
    const std::string unit = std::string("(") + GetUnitName(aperture.GetUnit()) + ")";
    ASSERT_GT(unit.size(), 2u);
    const std::vector<std::string> expected{"番号", "深度", "備考", "開口幅", "(m)", unit};
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.begin() + 9), expected);
}

TEST_F(DataPrintTest, LaterSheetsStartAfterTheRecordsBefore)
{
    SetRoomForLines(5);
    MakeTable(12);
    ASSERT_EQ(Print().Paginate(), 3);
    const std::vector<std::string> third = Texts(Sheet(3));
    EXPECT_EQ(third.front(), "表．　　　　　不連続面一覧表　( 3 / 3 )");
    // Records 11 and 12, then the sheet ends.
    EXPECT_EQ(std::vector<std::string>(third.end() - 6, third.end()),
              (std::vector<std::string>{"11", "16.50", "r11", "12", "18.00", "r12"}));
}

TEST_F(DataPrintTest, HeadItemsAndMemoMoveTheTable)
{
    Print().Paginate();
    const int line = print.GetLineHeight();
    const int withHead = print.GetFirstTableTop();

    const char* memo = "first line\r\nsecond line";
    ASSERT_TRUE(table.SetMemo(memo));
    Print().Paginate();
    const int memoHeight = GetTextSizeInFont(memo, font, 2, 2).cy;
    EXPECT_EQ(print.GetFirstTableTop(), withHead + memoHeight);
    EXPECT_EQ(print.GetLaterTableTop(), withHead + memoHeight);

    print.m_printFileName = print.m_printTitle = print.m_printComment = FALSE;
    Print().Paginate();
    EXPECT_EQ(print.GetFirstTableTop(), withHead - 2 * line);
    const std::vector<std::string> texts = Texts(Sheet(1));
    EXPECT_EQ(texts[1], "番号");
}

// The number column, then each column while the running width stays inside the area: a
// column whose right edge would reach the area's right edge exactly is left out.
TEST_F(DataPrintTest, ColumnsThatReachTheRightEdgeAreLeftOut)
{
    Print().Paginate();
    const int number = print.GetColumnWidth(0);
    const int column = 2540 + 2 * CDiscoDataPrint::kCellInsetX; // 96 pixels at 96 dpi
    ASSERT_EQ(number, GetTextSizeInFont("88888", font, 4, 2).cx + 400);
    struct Case {
        int areaWidth, printed;
    };
    for (const Case& c : {Case{number + 2 * column, 2}, Case{number + 2 * column + 1, 3}, Case{number + column, 1}}) {
        setup.paper.cx = setup.margins.left + setup.margins.right + c.areaWidth;
        Print().Paginate();
        EXPECT_EQ(print.GetPrintedColumns(), c.printed) << c.areaWidth;
        EXPECT_EQ(print.GetPrintArea().right - print.GetPrintArea().left,
                  number + (c.printed - 1) * column);
    }
}

// --- The settings dialog

TEST_F(DataPrintTest, SettingsDialogTakesTheFlagsOnOk)
{
    setup.hasDevMode = true;
    std::strcpy(setup.devMode.dmFormName, "A4");
    int pageSetups = 0;
    print.SetPageSetupRunner([&] {
        ++pageSetups;
        setup.paper = SIZE{29700, 42000};
        return TRUE;
    });
    ui.OnDialog<CDataPrintSetDlg>([](CDataPrintSetDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "ﾃﾞｰﾀﾘｽﾄ印刷設定");
        EXPECT_EQ(d.GetDlgItemText(IDC_DATAPRINT_PAPER), " A4");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DATAPRINT_TITLE), BST_CHECKED);
        d.CheckDlgButton(IDC_DATAPRINT_TITLE, BST_UNCHECKED);
        d.CheckDlgButton(IDC_DATAPRINT_COMMENT, BST_UNCHECKED);
        d.PressButton(IDC_DATAPRINT_PAGE_SETUP);
        // The paper text is not refreshed.
        EXPECT_EQ(d.GetDlgItemText(IDC_DATAPRINT_PAPER), " A4");
        d.PressButton(IDOK);
    });
    EXPECT_TRUE(Print().DoSettingsDialog(nullptr));
    EXPECT_EQ(pageSetups, 1);
    EXPECT_TRUE(print.m_printFileName);
    EXPECT_FALSE(print.m_printTitle);
    EXPECT_FALSE(print.m_printComment);
    Print().Paginate();
    EXPECT_EQ(print.GetPrintArea().bottom <= 42000 - 1500, true);
    EXPECT_GT(print.GetFirstPageRows(), 55);
}

TEST_F(DataPrintTest, SettingsDialogCancelChangesNothing)
{
    ui.OnDialog<CDataPrintSetDlg>([](CDataPrintSetDlg& d) {
        // Without a printer the resource's paper text stays.
        EXPECT_EQ(d.GetDlgItemText(IDC_DATAPRINT_PAPER), "A4 : 210 × 290 mm");
        d.CheckDlgButton(IDC_DATAPRINT_FILE_NAME, BST_UNCHECKED);
        d.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(Print().DoSettingsDialog(nullptr));
    EXPECT_TRUE(print.m_printFileName);
}

} // namespace
