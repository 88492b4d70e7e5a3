/*
 * Tests the filter dialog. The fixture builds a five-column table (depth, orientation, aperture, a
 * Sort category column and a remark column) and a filter with one condition per column. `Run`
 * queues a script through `CScriptedUi` and opens the dialog modally; the script selects rows,
 * toggles checks and applies bounds. Tests check the dialog's controls inside the script and the
 * filter's conditions after `DoModal` returns: edits reach the filter only on OK, and OK with
 * nothing changed returns `IDCANCEL`. A last test covers `CCondIndexList`, which maps list rows to
 * condition indices.
 */
#include "data/CCategoryColumn.h"
#include "data/CCategoryCond.h"
#include "data/CCondIndexList.h"
#include "data/CDataFilter.h"
#include "data/CDataTable.h"
#include "data/CFilterDlg.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealColumn.h"
#include "data/CRealRangeCond.h"
#include "data/CTextColumn.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The conditions list skips the orientation condition (1) and the remark condition (4), so list
// rows and condition indices differ after row 0.
constexpr int kDepthRow = 0;    // condition 0
constexpr int kApertureRow = 1; // condition 2
constexpr int kSortRow = 2;     // condition 3

// Depth, orientation, aperture, "Sort" category (code 0 and three categories), remark.
void FillSortCategoryTable(CDataTable& table)
{
    // The values 5, 1 and 12.5 give a data range of 1 to 12.5, which the expected row texts show
    // with two decimals as "1.00 ～ 12.50".
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
    for (double v : {5.0, 1.0, 12.5})
        depth.AddValue(v);
    table.AddColumn(depth);
    table.AddColumn(COrientColumn("走向傾斜", 101));
    // The expected texts show this range as 0.0 to 2.0, not starting at the smallest value 0.5.
    CPositiveColumn aperture("開口幅", CPositiveColumn::kCodeAperture, NumberFormatPair{1, 1});
    for (double v : {0.5, 2.0, 1.0})
        aperture.AddValue(v);
    table.AddColumn(aperture);
    CCategoryColumn sort("種別", CCategoryColumn::kCodeSort);
    // Index 0 is the empty category, which the dialog lists first under its own label. The three
    // record codes use categories 1 to 3 once each, and the row text counts all four as "4 / 4".
    for (const char* name : {"", "開口", "密着", "粘土"})
        sort.AddCategory(name);
    for (int code : {1, 2, 3})
        sort.AddRecordCode(code);
    table.AddColumn(sort);
    CTextColumn remark("備考", 5);
    for (int i = 0; i < 3; ++i)
        remark.AddRow();
    table.AddColumn(remark);
    // This runs after every column is filled so that the conditions built in `SetUp` take these
    // ranges.
    table.UpdateRanges();
}

class FilterDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillSortCategoryTable(table);
        // An `ASSERT` in `SetUp` stops the test. The count of 5 is one condition per column,
        // including the orientation and text columns.
        ASSERT_TRUE(filter.BuildFromTable(&table));
        ASSERT_EQ(filter.GetCount(), 5);
    }

    // Opens the dialog on the fixture's filter and table and runs the script in it.
    int Run(const std::function<void(CFilterDlg&)>& script)
    {
        // A fresh dialog is made for each run. The script is queued before `DoModal`, so
        // `CScriptedUi` runs it once the dialog is open. The cast assumes the queued dialog is
        // this `CFilterDlg`.
        CFilterDlg dlg;
        dlg.SetFilter(&filter);
        dlg.SetTable(&table);
        ui.QueueDialog([&](CDialogModel& d) { script(static_cast<CFilterDlg&>(d)); });
        return dlg.DoModal();
    }

    // Setting the selection does not notify by itself, so `LBN_SELCHANGE` is sent as the list box
    // would send it.
    static void SelectCondition(CFilterDlg& d, int row)
    {
        d.Controls().SetCurSel(IDC_FILTER_CONDITIONS, row);
        d.OnNotify(IDC_FILTER_CONDITIONS, LBN_SELCHANGE);
    }
    // A click on a row's check box: the check toggles and the row is selected.
    static void ClickCheck(CFilterDlg& d, int list, int row)
    {
        // The check is toggled before the selection notification because the dialog acts on a
        // row's check when its selection changes. Selecting a row whose check did not change
        // leaves the filter as it was.
        d.SetListCheck(list, row, d.GetListCheck(list, row) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        d.Controls().SetCurSel(list, row);
        d.OnNotify(list, LBN_SELCHANGE);
    }
    // Only the Apply button reads the edits. Text typed without pressing it is lost, as
    // `ValuesTypedButNotAppliedAreLost` shows.
    static void Apply(CFilterDlg& d, const char* lower, const char* upper)
    {
        d.SetDlgItemText(IDC_FILTER_LOWER, lower);
        d.SetDlgItemText(IDC_FILTER_UPPER, upper);
        d.PressButton(IDC_FILTER_APPLY);
    }
    static CString RowText(const CFilterDlg& d, int row)
    {
        return d.Controls().GetItemText(IDC_FILTER_CONDITIONS, row);
    }

    // Condition indices follow the table's column order: 0 is depth, 2 is aperture and 3 is Sort.
    CRealRangeCond& Depth() { return *dynamic_cast<CRealRangeCond*>(filter.GetCondition(0)); }
    CPositiveRangeCond& Aperture() { return *dynamic_cast<CPositiveRangeCond*>(filter.GetCondition(2)); }
    CCategoryCond& Sort() { return *dynamic_cast<CCategoryCond*>(filter.GetCondition(3)); }

    CScriptedUi ui;
    CDataTable table;
    CDataFilter filter;
};

TEST_F(FilterDlgTest, ListsOnlyTheEditableConditionsAndShowsTheSelectedOne)
{
    // These settings show that each row's check reflects its condition's enabled flag.
    Depth().SetEnabled(TRUE);
    Aperture().SetEnabled(FALSE);
    const int result = Run([&](CFilterDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "ﾌｨﾙﾀｰ設定");
        // Three rows: the orientation and remark conditions are not listed.
        ASSERT_EQ(d.Controls().GetCount(IDC_FILTER_CONDITIONS), 3);
        EXPECT_EQ(RowText(d, kDepthRow), "[ 深度 ] : 1.00 ～ 12.50 (m)");
        EXPECT_EQ(RowText(d, kApertureRow), "[ 開口幅 ] : 0.0 ～ 2.0 (mm)");
        EXPECT_EQ(RowText(d, kSortRow), "[ 種別 ] : 4 / 4");
        EXPECT_EQ(d.GetCondIndexList().GetAt(kSortRow), 3);
        EXPECT_EQ(d.GetListCheck(IDC_FILTER_CONDITIONS, kDepthRow), BST_CHECKED);
        EXPECT_EQ(d.GetListCheck(IDC_FILTER_CONDITIONS, kApertureRow), BST_UNCHECKED);

        // Row 0 is selected and its range is in the edits.
        EXPECT_EQ(d.Controls().GetCurSel(IDC_FILTER_CONDITIONS), 0);
        EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_LOWER), "1.00");
        EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_UPPER), "12.50");
        EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_DATA_RANGE), "ﾃﾞｰﾀ範囲 : 1.00 ～ 12.50 (m)");
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_FILTER_APPLY));
        // For a range condition, the category list is disabled and empty.
        EXPECT_FALSE(d.Controls().IsEnabled(IDC_FILTER_CATEGORIES));
        EXPECT_EQ(d.Controls().GetCount(IDC_FILTER_CATEGORIES), 0);

        // Selecting the category row disables and clears the range edits and fills the category
        // list with every category checked.
        SelectCondition(d, kSortRow);
        EXPECT_FALSE(d.Controls().IsEnabled(IDC_FILTER_LOWER));
        EXPECT_FALSE(d.Controls().IsEnabled(IDC_FILTER_APPLY));
        EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_LOWER), "");
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_FILTER_CATEGORIES));
        const std::vector<CString> names{"※ 範囲外の項目", "開口", "密着", "粘土"};
        ASSERT_EQ(d.Controls().GetCount(IDC_FILTER_CATEGORIES), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.Controls().GetItemText(IDC_FILTER_CATEGORIES, i), names[size_t(i)]);
            EXPECT_EQ(d.GetListCheck(IDC_FILTER_CATEGORIES, i), BST_CHECKED);
        }

        SelectCondition(d, kApertureRow);
        EXPECT_EQ(d.Controls().GetCount(IDC_FILTER_CATEGORIES), 0);
        EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_LOWER), "0.0");
        EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_DATA_RANGE), "ﾃﾞｰﾀ範囲 : 0.0 ～ 2.0 (mm)");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDCANCEL); // nothing changed
}

TEST_F(FilterDlgTest, AppliedRangesAreWrittenBackOnOk)
{
    // The pointers are kept to prove that OK changes the existing condition objects in place
    // rather than replacing them.
    CFilterCond* const before[] = {filter.GetCondition(0), filter.GetCondition(1), filter.GetCondition(2),
                                   filter.GetCondition(3), filter.GetCondition(4)};
    const BOOL orientEnabled = filter.GetCondition(1)->IsEnabled();
    Depth().SetEnabled(FALSE);
    const int result = Run([&](CFilterDlg& d) {
        // Row 0 (depth) is selected on opening, so these bounds go to the depth condition.
        Apply(d, "10", "20");
        EXPECT_EQ(RowText(d, kDepthRow), "[ 深度 ] : 10.00 ～ 20.00 (m)");
        SelectCondition(d, kApertureRow);
        Apply(d, "0", "1");
        EXPECT_EQ(RowText(d, kApertureRow), "[ 開口幅 ] : 0.0 ～ 1.0 (mm)");
        // Applying again to the same row replaces the bounds applied a moment before.
        Apply(d, "0.5", "1.5");
        EXPECT_EQ(RowText(d, kApertureRow), "[ 開口幅 ] : 0.5 ～ 1.5 (mm)");
        EXPECT_EQ(ui.MessageCount(), 0);
        EXPECT_EQ(d.GetBeepCount(), 0);
        // Not yet written back.
        EXPECT_EQ(Depth().GetMin(), 1.0);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Depth().GetMin(), 10.0);
    EXPECT_EQ(Depth().GetMax(), 20.0);
    EXPECT_FALSE(Depth().IsEnabled()); // applying bounds does not touch the check
    EXPECT_EQ(Aperture().GetMin(), 0.5);
    EXPECT_EQ(Aperture().GetMax(), 1.5);
    // Changed in place; orientation and text conditions are left alone.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(filter.GetCondition(i), before[i]);
    EXPECT_EQ(filter.GetCondition(1)->IsEnabled(), orientEnabled);
}

TEST_F(FilterDlgTest, RefusedBoundsKeepTheDialogOpenAndTheOldBounds)
{
    // Each case names the edit that should get the focus. It also gives the edit texts expected
    // after the refusal: an emptied edit gets back the bound shown before (for example "" becomes
    // "1.00"), and any other text stays as typed.
    struct Case {
        int row;
        const char* lower;
        const char* upper;
        bool message;          // "数字を入力してください。" rather than a beep
        int focus;
        const char* lowerAfter;
        const char* upperAfter;
    } cases[] = {
        {kDepthRow, "20", "10", false, IDC_FILTER_LOWER, "20", "10"},
        {kDepthRow, "", "10", false, IDC_FILTER_LOWER, "1.00", "10"},
        {kDepthRow, "2", "", false, IDC_FILTER_UPPER, "2", "12.50"},
        {kDepthRow, "abc", "10", true, IDC_FILTER_LOWER, "abc", "10"},
        {kDepthRow, "1", "1,5", true, IDC_FILTER_UPPER, "1", "1,5"},
        {kDepthRow, "1.2.3", "5", true, IDC_FILTER_LOWER, "1.2.3", "5"},
        {kDepthRow, "-", "5", true, IDC_FILTER_LOWER, "-", "5"},
        {kApertureRow, "-1", "1", false, IDC_FILTER_LOWER, "-1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << " / " << c.upper);
        // The reset makes `MessageCount` count only this case's messages.
        ui.Reset();
        const int result = Run([&](CFilterDlg& d) {
            SelectCondition(d, c.row);
            const CString rowBefore = RowText(d, c.row);
            // The baseline lets the test require exactly one new focus request per refusal.
            const int focusRequests = d.GetFocusRequests();
            Apply(d, c.lower, c.upper);
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(ui.MessageCount(), c.message ? 1 : 0);
            if (c.message) {
                EXPECT_EQ(ui.LastMessage().text, "数字を入力してください。");
            }
            EXPECT_EQ(d.GetBeepCount(), c.message ? 0 : 1);
            EXPECT_EQ(d.GetFocusControl(), c.focus);
            EXPECT_EQ(d.GetFocusRequests(), focusRequests + 1);
            EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_LOWER), c.lowerAfter);
            EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_UPPER), c.upperAfter);
            EXPECT_EQ(RowText(d, c.row), rowBefore);
            d.PressButton(IDOK);
        });
        // A refused Apply changes nothing, so OK reports `IDCANCEL`.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Depth().GetMin(), 1.0);
        EXPECT_EQ(Depth().GetMax(), 12.5);
        EXPECT_EQ(Aperture().GetMin(), 0.0);
    }
}

TEST_F(FilterDlgTest, AnEmptiedEditGetsTheLastAppliedBoundBack)
{
    Run([&](CFilterDlg& d) {
        Apply(d, "3", "4");
        // The emptied lower edit is refilled with the bound applied just before (3, shown as
        // "3.00"), not with the data's 1.00.
        Apply(d, "", "4");
        EXPECT_EQ(d.GetDlgItemText(IDC_FILTER_LOWER), "3.00");
        d.PressButton(IDCANCEL);
    });
}

TEST_F(FilterDlgTest, CategorySelectionsAndChecksAreWrittenBack)
{
    const int result = Run([&](CFilterDlg& d) {
        SelectCondition(d, kSortRow);
        // Unchecking categories 1 and 3 leaves 2 of the 4 categories checked, as the row text
        // shows.
        ClickCheck(d, IDC_FILTER_CATEGORIES, 1);
        ClickCheck(d, IDC_FILTER_CATEGORIES, 3);
        EXPECT_EQ(RowText(d, kSortRow), "[ 種別 ] : 2 / 4");
        EXPECT_EQ(d.Controls().GetCurSel(IDC_FILTER_CONDITIONS), kSortRow);
        // Selecting a category whose check did not change changes nothing.
        d.Controls().SetCurSel(IDC_FILTER_CATEGORIES, 0);
        d.OnNotify(IDC_FILTER_CATEGORIES, LBN_SELCHANGE);
        EXPECT_EQ(RowText(d, kSortRow), "[ 種別 ] : 2 / 4");
        // The Sort condition starts disabled; this click checks its row, enabling it.
        ClickCheck(d, IDC_FILTER_CONDITIONS, kSortRow);
        EXPECT_EQ(d.GetListCheck(IDC_FILTER_CONDITIONS, kSortRow), BST_CHECKED);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(Sort().IsEnabled());
    ASSERT_EQ(Sort().GetCount(), 4);
    // The flags follow the category rows: only rows 0 and 2 stayed checked.
    EXPECT_EQ(Sort().GetFlag(0), 1);
    EXPECT_EQ(Sort().GetFlag(1), 0);
    EXPECT_EQ(Sort().GetFlag(2), 1);
    EXPECT_EQ(Sort().GetFlag(3), 0);
}

TEST_F(FilterDlgTest, UncheckingAConditionDisablesItAndCheckingRestoresItsBounds)
{
    // Unchecking disables the condition but keeps its bounds; the second run checks the row again
    // and the same bounds of 2 to 6 come back.
    Depth().SetRange(2.0, 6.0, TRUE);
    EXPECT_EQ(Run([&](CFilterDlg& d) {
                  ClickCheck(d, IDC_FILTER_CONDITIONS, kDepthRow);
                  d.PressButton(IDOK);
              }),
              IDOK);
    EXPECT_FALSE(Depth().IsEnabled());
    EXPECT_EQ(Depth().GetMin(), 2.0);

    EXPECT_EQ(Run([&](CFilterDlg& d) {
                  EXPECT_EQ(d.GetListCheck(IDC_FILTER_CONDITIONS, kDepthRow), BST_UNCHECKED);
                  ClickCheck(d, IDC_FILTER_CONDITIONS, kDepthRow);
                  d.PressButton(IDOK);
              }),
              IDOK);
    EXPECT_TRUE(Depth().IsEnabled());
    EXPECT_EQ(Depth().GetMin(), 2.0);
    EXPECT_EQ(Depth().GetMax(), 6.0);
}

TEST_F(FilterDlgTest, CancelLeavesTheFilterUnchanged)
{
    Aperture().SetEnabled(FALSE);
    const int result = Run([&](CFilterDlg& d) {
        Apply(d, "3", "4");
        ClickCheck(d, IDC_FILTER_CONDITIONS, kApertureRow); // was unchecked
        SelectCondition(d, kSortRow);
        ClickCheck(d, IDC_FILTER_CATEGORIES, 2);
        // Cancel discards the applied bounds, the changed check and the category change alike.
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Depth().GetMin(), 1.0);
    EXPECT_EQ(Depth().GetMax(), 12.5);
    EXPECT_FALSE(Aperture().IsEnabled());
    EXPECT_EQ(Sort().CountSelected(), 4);
}

TEST_F(FilterDlgTest, ValuesTypedButNotAppliedAreLost)
{
    // The typed value was never applied, so OK finds no change and returns `IDCANCEL`.
    EXPECT_EQ(Run([&](CFilterDlg& d) {
                  d.SetDlgItemText(IDC_FILTER_LOWER, "3");
                  d.PressButton(IDOK);
              }),
              IDCANCEL);
    EXPECT_EQ(Depth().GetMin(), 1.0);
}

TEST_F(FilterDlgTest, AbortsWithoutSomethingToEdit)
{
    // A table with only orientation and text columns gives a filter with nothing the dialog can
    // edit.
    CDataTable fixed;
    fixed.AddColumn(COrientColumn("走向傾斜", 101));
    fixed.AddColumn(CTextColumn("備考", 5));
    CDataFilter fixedFilter;
    ASSERT_TRUE(fixedFilter.BuildFromTable(&fixed));

    // The filter does not fit the table: column 0 is text where condition 0 is a range.
    CDataTable other;
    other.AddColumn(CTextColumn("備考", 5));
    CDataFilter depthOnly;
    CDataTable depthTable;
    depthTable.AddColumn(CRealColumn("深度", CRealColumn::kCodeDepth));
    ASSERT_TRUE(depthOnly.BuildFromTable(&depthTable));

    struct Case {
        CDataFilter* filter;
        const CDataTable* table;
    } cases[] = {
        {nullptr, &table}, {&filter, nullptr}, {&fixedFilter, &fixed}, {&depthOnly, &other},
    };
    for (const Case& c : cases) {
        CFilterDlg dlg;
        dlg.SetFilter(c.filter);
        dlg.SetTable(c.table);
        // Each case gets `IDABORT`: a null filter, a null table, a filter with no editable
        // condition, or a filter whose conditions do not fit the table's columns.
        EXPECT_EQ(dlg.DoModal(), IDABORT);
    }
    // No script was queued in this test, so the dialogs recorded here ran none.
    EXPECT_FALSE(ui.Dialogs().empty());
    for (const auto& record : ui.Dialogs())
        EXPECT_FALSE(record.scripted);
}

TEST(CondIndexListTest, SkipsOrientationAndTextConditions)
{
    CDataTable table;
    FillSortCategoryTable(table);
    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));
    CCondIndexList list;
    ASSERT_TRUE(list.Build(&filter));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0), 0);
    EXPECT_EQ(list.GetAt(1), 2);
    EXPECT_EQ(list.GetAt(2), 3);
    // Indices past either end give -1 instead of failing.
    EXPECT_EQ(list.GetAt(3), -1);
    EXPECT_EQ(list.GetAt(-1), -1);
    // A null filter fails the build and leaves the list empty.
    EXPECT_FALSE(list.Build(nullptr));
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
