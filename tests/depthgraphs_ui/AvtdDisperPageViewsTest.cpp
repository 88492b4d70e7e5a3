// The Qt views of the AVTD and dispersion pages, driven by clicks and keys on their
// widgets: every list takes a choice, every edit takes typing, and what the user does
// reaches the page models when the sheet is confirmed.
#include "depthgraphs/CAvtdPropSheet.h"
#include "depthgraphs/CDisperPropSheet.h"
#include "depthgraphs/ui/CAvtdGraphPageView.h"
#include "depthgraphs/ui/CDisperAxisPageView.h"
#include "depthgraphs/ui/CDisperGraphPageView.h"
#include "depthgraphs/ui/DepthGraphDialogViews.h"
#include "document/ui/CAttrComboBox.h"
#include "platform/CScriptedUi.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/QtTestApp.h"

#include "DepthGraphUiHelpers.h"
#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <memory>

namespace {

using namespace depthui;

// Each test builds its own sheet; the fixture only registers the page views with the services.
class AvtdDisperPageViewsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDepthGraphDialogViews(m_services); }

    // Gives the axis page a fixed 0 to 360 range, with ticks every 90 and 30 and labels every 90,
    // and the range text that the axis page view shows.
    static void FillAxis(CDisperAxisPage& page)
    {
        page.m_workAxis.SetRange(0, 360);
        page.m_workAxis.SetTickPitches(90, 30);
        page.m_workAxis.SetLabelPitch(90);
        page.m_rangeText = "0 ～ 360 °";
    }

    CScriptedUi m_ui;
    CQtUiServices m_services;
};

// m_depthMax of 41 is the deepest record. The range label comes from m_rangeText, and the
// interval, start and range labels are expected to read as depth labels.
TEST_F(AvtdDisperPageViewsTest, AvtdGraphPageListsAndEditsReachThePage)
{
    CAvtdPropSheet sheet;
    CAvtdGraphPage& page = sheet.m_graphPage;
    page.m_direction = CAvtdGraphPage::kVertical;
    page.m_depthMax = 41;
    page.m_rangeText = "1.50 ～ 41.00 m";
    page.SetDepthColumnName("深度");
    FillAxis(sheet.m_axisPage);
    sheet.m_depthPage.m_workAxis.SetRange(1, 42);
    sheet.m_depthPage.m_workAxis.SetTickPitches(4.1, 2.05);
    sheet.m_depthPage.m_workAxis.SetLabelPitch(41);
    RunningSheet running(m_services, sheet);
    QWidget* view = running.Page(0);
    ASSERT_NE(qobject_cast<CAvtdGraphPageView*>(view), nullptr);
    EXPECT_EQ(Control<QLabel>(view, IDC_AVTD_INTERVAL_LABEL)->text(), ToQString("深度間隔"));
    EXPECT_EQ(Control<QLabel>(view, IDC_AVTD_START_LABEL)->text(), ToQString("起点深度"));
    EXPECT_EQ(Control<QLabel>(view, IDC_AVTD_RANGE_LABEL)->text(), ToQString("深度範囲"));
    EXPECT_EQ(Control<QLabel>(view, IDC_AVTD_RANGE)->text(), ToQString("1.50 ～ 41.00 m"));

    // Each of the three lists takes a choice; its items are the page's.
    const struct {
        int id;
        const char* second;
    } lists[] = {{IDC_AVTD_DIRECTION, "縦"}, {IDC_AVTD_BASIS, "全体"}, {IDC_AVTD_METHOD, "ｼﾝﾎﾞﾙ"}};
    for (const auto& l : lists) {
        auto* combo = Control<QComboBox>(view, l.id);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(1), ToQString(l.second));
    }
    ChooseWithKeys(Control<QComboBox>(view, IDC_AVTD_DIRECTION), 0);
    ChooseWithKeys(Control<QComboBox>(view, IDC_AVTD_BASIS), 1);
    ChooseWithKeys(Control<QComboBox>(view, IDC_AVTD_METHOD), 1);
    EXPECT_EQ(page.Controls().GetCurSel(IDC_AVTD_BASIS), 1);

    // The azimuth takes digits only.
    auto* azimuth = Control<QLineEdit>(view, IDC_AVTD_AZIMUTH);
    Type(azimuth, "-15");
    EXPECT_EQ(azimuth->text(), QStringLiteral("15"));
    Type(Control<QLineEdit>(view, IDC_AVTD_INTERVAL), "2.5");
    Type(Control<QLineEdit>(view, IDC_AVTD_START), "41");
    Type(Control<QLineEdit>(view, IDC_AVTD_CIRCLE), "6");

    // A start at the deepest record keeps the page.
    running.view->accept();
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_EQ(m_ui.LastMessage().text, "無効な起点深度です。");
    Type(Control<QLineEdit>(view, IDC_AVTD_START), "1");

    // The font button opens the font dialog on the number font.
    LOGFONT font{};
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", "ＭＳ 明朝");
    font.lfHeight = -16;
    m_ui.QueueFont(font, RGB(0, 0, 128));
    Control<QPushButton>(view, IDC_AVTD_FONT)->click();
    EXPECT_EQ(m_ui.FontDialogCount(), 1);

    running.view->accept();
    ASSERT_EQ(sheet.GetResult(), IDOK) << m_ui.LastMessage().text.c_str();
    // Direction index 0 is expected to come back as kHorizontal.
    EXPECT_EQ(page.m_direction, CAvtdGraphPage::kHorizontal);
    EXPECT_EQ(page.m_basis, 1);
    EXPECT_EQ(page.m_method, 1);
    EXPECT_EQ(page.m_azimuthInterval, 15);
    EXPECT_EQ(page.m_depthInterval, 2.5);
    EXPECT_EQ(page.m_startDepth, 1);
    EXPECT_EQ(page.m_circleSize, 6);
    EXPECT_EQ(page.m_numberFont.GetFaceName(), "ＭＳ 明朝");
}

// The three class colours go in as red, blue and RGB(0, 127, 0). Each colour list starts at the
// same index as the page's own combo.
TEST_F(AvtdDisperPageViewsTest, DisperGraphPageColoursAndSizeReachThePage)
{
    CDisperPropSheet sheet;
    CDisperGraphPage& page = sheet.m_graphPage;
    page.m_direction = CDisperGraphPage::kVertical;
    page.m_colors[0] = RGB(255, 0, 0);
    page.m_colors[1] = RGB(0, 0, 255);
    page.m_colors[2] = RGB(0, 127, 0);
    FillAxis(sheet.m_axisPage);
    sheet.m_depthPage.m_workAxis.SetRange(1, 42);
    sheet.m_depthPage.m_workAxis.SetTickPitches(4.1, 2.05);
    sheet.m_depthPage.m_workAxis.SetLabelPitch(41);
    RunningSheet running(m_services, sheet);
    QWidget* view = running.Page(0);
    ASSERT_NE(qobject_cast<CDisperGraphPageView*>(view), nullptr);

    auto* direction = Control<QComboBox>(view, IDC_DISPER_DIRECTION);
    ASSERT_NE(direction, nullptr);
    EXPECT_EQ(direction->currentIndex(), 1);
    ChooseWithKeys(direction, 0);
    for (int k = 0; k < CDisperGraphPage::kClassCount; ++k) {
        auto* color = Control<CAttrComboBox>(view, CDisperGraphPage::ColorId(k));
        ASSERT_NE(color, nullptr);
        EXPECT_EQ(color->currentIndex(), page.ColorCombo(k).GetCurSel()) << k;
    }
    Control<CAttrComboBox>(view, CDisperGraphPage::ColorId(1))
        ->setCurrentIndex(CColorCombo::FindColorIndex(RGB(255, 0, 255)));
    // A symbol size of 0 is refused on accept with a message. The sheet ends only after a valid
    // 2.4 is typed.
    Type(Control<QLineEdit>(view, IDC_DISPER_SIZE), "0");
    running.view->accept();
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_EQ(m_ui.LastMessage().text, "ｼﾝﾎﾞﾙｻｲｽﾞが不正です。");
    Type(Control<QLineEdit>(view, IDC_DISPER_SIZE), "2.4");
    running.view->accept();
    ASSERT_EQ(sheet.GetResult(), IDOK) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(page.m_direction, CDisperGraphPage::kHorizontal);
    EXPECT_EQ(page.m_symbolSize, 2.4);
    EXPECT_EQ(page.m_colors[0], RGB(255, 0, 0));
    EXPECT_EQ(page.m_colors[1], RGB(255, 0, 255));
    // The third colour comes back as RGB(0, 128, 0) rather than the RGB(0, 127, 0) that was set,
    // as the entry its colour list holds.
    EXPECT_EQ(page.m_colors[2], RGB(0, 128, 0));
}

// The dip direction axis keeps its 0 to 360 range, so the minimum and maximum edits are disabled.
TEST_F(AvtdDisperPageViewsTest, DipDirectionAxisPageShowsAFixedRangeAndTakesPitches)
{
    CDisperPropSheet sheet;
    sheet.m_graphPage.m_direction = CDisperGraphPage::kVertical;
    FillAxis(sheet.m_axisPage);
    sheet.m_depthPage.m_workAxis.SetRange(1, 42);
    sheet.m_depthPage.m_workAxis.SetTickPitches(4.1, 2.05);
    sheet.m_depthPage.m_workAxis.SetLabelPitch(41);
    RunningSheet running(m_services, sheet);
    QWidget* view = running.Page(2);
    ASSERT_NE(qobject_cast<CDisperAxisPageView*>(view), nullptr);
    EXPECT_FALSE(Control<QLineEdit>(view, IDC_DISPER_AXIS_MIN)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(view, IDC_DISPER_AXIS_MAX)->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(view, IDC_DISPER_AXIS_MAX)->text(), QStringLiteral("360"));
    EXPECT_EQ(Control<QLabel>(view, IDC_DISPER_AXIS_RANGE)->text(), ToQString("0 ～ 360 °"));
    auto* sub = Control<QLineEdit>(view, IDC_DISPER_AXIS_SUB_TICK);
    // A sub tick pitch of 91 is above the main pitch of 90 and is refused; 45 is accepted,
    // together with a label pitch of 180, and the maximum stays at 360.
    Type(sub, "91");
    running.view->accept();
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_EQ(m_ui.LastMessage().text, "副目盛りﾋﾟｯﾁは主目盛りﾋﾟｯﾁ以下に設定して下さい。");
    Type(sub, "45");
    Type(Control<QLineEdit>(view, IDC_DISPER_AXIS_LABEL_PITCH), "180");
    running.view->accept();
    ASSERT_EQ(sheet.GetResult(), IDOK) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(sheet.m_axisPage.m_workAxis.GetSubTickPitch(), 45);
    EXPECT_EQ(sheet.m_axisPage.m_workAxis.GetLabelPitch(), 180);
    EXPECT_EQ(sheet.m_axisPage.m_workAxis.GetMax(), 360);
}

} // namespace
