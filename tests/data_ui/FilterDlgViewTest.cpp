// The filter dialog's view opened through the program's UI services: a range applied in
// the edits and a check toggled in the list reach the item's filter on OK.
#include "data/CDataFilter.h"
#include "data/CDataTable.h"
#include "data/CFilterDlg.h"
#include "data/CPositiveColumn.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealColumn.h"
#include "data/CRealRangeCond.h"
#include "data/CTextColumn.h"
#include "data/ui/CFilterDlgView.h"
#include "data/ui/DataDialogViews.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/DialogControls.h"
#include "support/ModalDriver.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar> // completes the status bar CQtUiServices.h declares

#include <memory>

namespace {

TEST(FilterDlgView, AppliesARangeAndACheckAndWritesThemBackOnOk)
{
    // The Qt services are installed for this test only. previous is restored right after the
    // dialog ends, before the assertions on the filter that could return early.
    CQtUiServices qt;
    IUiServices* previous = SetUiServices(&qt);
    RegisterDataDialogViews(qt);

    // The table has three columns: depth from 1.0 to 12.5, a text column, and aperture from 0.5 to
    // 2.0. UpdateRanges computes the data ranges that the list rows and the range label show.
    CDataTable table;
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
    depth.AddValue(1.0);
    depth.AddValue(12.5);
    table.AddColumn(depth);
    table.AddColumn(CTextColumn("備考", 5));
    CPositiveColumn aperture("開口幅", CPositiveColumn::kCodeAperture, NumberFormatPair{1, 1});
    aperture.AddValue(0.5);
    aperture.AddValue(2.0);
    table.AddColumn(aperture);
    table.UpdateRanges();
    CDataFilter filter;
    // BuildFromTable makes one condition per column. Enabling condition 2, the aperture, makes its
    // row start checked. The view lists only two rows for the three columns, so list row 1 stands
    // for condition 2.
    ASSERT_TRUE(filter.BuildFromTable(&table));
    filter.GetCondition(2)->SetEnabled(TRUE);

    CFilterDlg dlg;
    dlg.SetFilter(&filter);
    dlg.SetTable(&table);
    const int result = RunModal([&] { return dlg.DoModal(); }, [&](QWidget* modal) {
        auto* view = qobject_cast<CFilterDlgView*>(modal);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(FromQString(view->windowTitle()), "ﾌｨﾙﾀｰ設定");
        auto* rows = Control<QListWidget>(view, IDC_FILTER_CONDITIONS);
        auto* lower = Control<QLineEdit>(view, IDC_FILTER_LOWER);
        auto* upper = Control<QLineEdit>(view, IDC_FILTER_UPPER);
        auto* apply = Control<QPushButton>(view, IDC_FILTER_APPLY);
        auto* range = Control<QLabel>(view, IDC_FILTER_DATA_RANGE);
        auto* ok = Control<QPushButton>(view, IDOK);
        ASSERT_TRUE(rows && lower && upper && apply && range && ok && rows->count() == 2)
            << "the view lacks a control or a row";
        // The depth row and edits show two decimals, while the aperture edit below shows one, in
        // line with each column's NumberFormatPair.
        EXPECT_EQ(FromQString(rows->item(0)->text()), "[ 深度 ] : 1.00 ～ 12.50 (m)");
        EXPECT_EQ(rows->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(FromQString(lower->text()), "1.00");
        EXPECT_EQ(FromQString(range->text()), "ﾃﾞｰﾀ範囲 : 1.00 ～ 12.50 (m)");
        EXPECT_EQ(FromQString(apply->text()), "変更(&C)");

        // Apply rewrites the depth row's text at once. Whether the condition itself took 2 and 6
        // is checked only after OK.
        lower->setText("2");
        upper->setText("6");
        apply->click();
        EXPECT_EQ(FromQString(rows->item(0)->text()), "[ 深度 ] : 2.00 ～ 6.00 (m)");

        // Unchecking the aperture row also makes it the current row, so the edits switch to that
        // condition's lower bound, "0.0".
        rows->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(rows->currentRow(), 1);
        EXPECT_EQ(FromQString(lower->text()), "0.0");
        ok->click();
    });
    EXPECT_EQ(result, IDOK);
    SetUiServices(previous);

    // After OK, condition 0 holds the applied range and condition 2 is disabled by the unchecked
    // row.
    auto* depthCond = dynamic_cast<CRealRangeCond*>(filter.GetCondition(0));
    auto* apertureCond = dynamic_cast<CPositiveRangeCond*>(filter.GetCondition(2));
    ASSERT_TRUE(depthCond && apertureCond);
    EXPECT_EQ(depthCond->GetMin(), 2.0);
    EXPECT_EQ(depthCond->GetMax(), 6.0);
    EXPECT_FALSE(apertureCond->IsEnabled());
}

} // namespace
