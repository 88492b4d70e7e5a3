// The Qt views of the depth graphs' pages, driven by clicks and keys on their widgets:
// what a click or a keystroke does must reach the page model.
#include "depthgraphs/CAcmCountPropSheet.h"
#include "depthgraphs/CAcmWidthPropSheet.h"
#include "depthgraphs/ui/CAcmAxisPageViews.h"
#include "depthgraphs/ui/CAcmGraphPageView.h"
#include "depthgraphs/ui/CAcmWidthDispPageView.h"
#include "depthgraphs/ui/DepthGraphDialogViews.h"
#include "document/ui/CAttrComboBox.h"
#include "document/ui/CDepthAxisPageView.h"
#include "platform/CScriptedUi.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/QtTestApp.h"

#include "DepthGraphUiHelpers.h"
#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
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

// Fixture with no document: each test fills a sheet by hand, runs it with its view and drives the
// widgets.
class DepthGraphPageViewsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDepthGraphDialogViews(m_services); }

    // The sheet as a graph of the small sample fills it.
    static void Fill(CAcmWidthPropSheet& sheet)
    {
        CAcmWidthGraphPage& graph = sheet.m_graphPage;
        // kVertical shows as entry 1 of the direction combo.
        graph.m_direction = CAcmGraphPage::kVertical;
        graph.m_marks = TRUE;
        // Inside the mark-size range 0.1 to 16 that the graph page enforces.
        graph.m_markSize = 0.5;
        graph.m_mainPen.Set(PS_SOLID, 1, RGB(255, 0, 255));
        graph.m_groutPen.Set(PS_SOLID, 1, RGB(0, 0, 255));
        sheet.m_dispPage.m_showDepthAxis = TRUE;
        sheet.m_dispPage.m_showValueAxis = TRUE;
        sheet.m_dispPage.m_showLegendTitle = TRUE;
        sheet.m_dispPage.m_valueAxisCaption = "開口量軸表示";
        // A 45 mm aperture axis; at the page's default scale of 1:50 its drawn length is 0.90 mm.
        sheet.m_axisPage.m_workAxis.SetRange(0, 45);
        sheet.m_axisPage.m_workAxis.SetTickPitches(4.5, 2.25);
        sheet.m_axisPage.m_workAxis.SetLabelPitch(45);
        sheet.m_axisPage.m_unit = 1;
        // A 55 m depth range (3 to 58); at 1:50 this draws 1100 mm long.
        sheet.m_depthPage.m_workAxis.SetRange(3, 58);
        sheet.m_depthPage.m_workAxis.SetTickPitches(5.5, 2.75);
        sheet.m_depthPage.m_workAxis.SetLabelPitch(55);
        sheet.m_depthPage.m_unit = 3;
    }

    // Records each message shown and hands out queued font-dialog answers.
    CScriptedUi m_ui;
    CQtUiServices m_services;
};

TEST_F(DepthGraphPageViewsTest, GraphPageChecksCombosAndEditsReachThePage)
{
    CAcmWidthPropSheet sheet;
    Fill(sheet);
    // Starts the sheet modally, runs OnInitDialog and builds its view; Page(i) switches to tab i
    // before returning that page's view.
    RunningSheet running(m_services, sheet);
    QWidget* view = running.Page(0);
    ASSERT_NE(qobject_cast<CAcmGraphPageView*>(view), nullptr);
    CAcmWidthGraphPage& page = sheet.m_graphPage;

    auto* marks = Control<QAbstractButton>(view, IDC_ACM_GRAPH_MARKS);
    auto* grout = Control<QAbstractButton>(view, IDC_ACM_GRAPH_GROUT);
    ASSERT_TRUE(marks && grout);
    // The checks start from the page values set by Fill: marks on, grout curve off.
    EXPECT_TRUE(marks->isChecked());
    EXPECT_FALSE(grout->isChecked());
    marks->click();
    grout->click();
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_ACM_GRAPH_MARKS), BST_UNCHECKED);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_ACM_GRAPH_GROUT), BST_CHECKED);
    // Clicking twice more checks that a click toggles both ways; the grout curve ends checked.
    grout->click();
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_ACM_GRAPH_GROUT), BST_UNCHECKED);
    grout->click();

    auto* direction = Control<QComboBox>(view, IDC_ACM_GRAPH_DIRECTION);
    ASSERT_NE(direction, nullptr);
    ASSERT_EQ(direction->count(), 2);
    EXPECT_EQ(direction->itemText(0), ToQString("横"));
    // kVertical from Fill is entry 1; choosing 0 is read back as kHorizontal after OK.
    EXPECT_EQ(direction->currentIndex(), 1);
    direction->setCurrentIndex(0);

    // The colour and style combos are drawn from the page's attribute combos.
    auto* color = Control<CAttrComboBox>(view, IDC_ACM_GRAPH_MAIN_COLOR);
    ASSERT_NE(color, nullptr);
    // The view's combo mirrors the page's own attribute combo, so both agree on the index.
    EXPECT_EQ(color->currentIndex(), page.MainColorCombo().GetCurSel());
    color->setCurrentIndex(CColorCombo::FindColorIndex(RGB(0, 128, 0)));
    auto* style = Control<CAttrComboBox>(view, IDC_ACM_GRAPH_GROUT_STYLE);
    ASSERT_NE(style, nullptr);
    // Entry 2 is a style other than solid, as the last check shows.
    style->setCurrentIndex(2);

    // Type replaces the edit's text by keystrokes, so the edit's input rules apply as if a user
    // typed.
    Type(Control<QLineEdit>(view, IDC_ACM_GRAPH_MARK_SIZE), "2.5");
    // OK checks every page; a page that fails leaves the sheet open with a message.
    running.view->accept();
    ASSERT_EQ(sheet.GetResult(), IDOK) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(page.m_direction, CAcmGraphPage::kHorizontal);
    EXPECT_FALSE(page.m_marks);
    EXPECT_TRUE(page.m_groutCurve);
    EXPECT_EQ(page.m_markSize, 2.5);
    EXPECT_EQ(page.m_mainPen.GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(page.m_groutPen.GetStyle(), page.GroutStyleCombo().GetStyle());
    EXPECT_NE(page.m_groutPen.GetStyle(), PS_SOLID);
}

TEST_F(DepthGraphPageViewsTest, ATooLargeMarkKeepsTheSheetOpen)
{
    CAcmWidthPropSheet sheet;
    Fill(sheet);
    RunningSheet running(m_services, sheet);
    QWidget* view = running.Page(0);
    // 17 is above the allowed maximum of 16.
    Type(Control<QLineEdit>(view, IDC_ACM_GRAPH_MARK_SIZE), "17");
    running.view->accept();
    // Validation failed, so the sheet did not end and no result is set.
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_EQ(m_ui.LastMessage().text, "0.1 から 16 までの数字を入力してください。");
    // Nor can the user leave the page for another tab.
    running.view->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(running.view->Tabs()->currentIndex(), 0);
    // 16 is the upper bound itself and is accepted.
    Type(Control<QLineEdit>(view, IDC_ACM_GRAPH_MARK_SIZE), "16");
    running.view->accept();
    EXPECT_EQ(sheet.GetResult(), IDOK);
}

TEST_F(DepthGraphPageViewsTest, DisplayPageChecksAndFontButtons)
{
    CAcmWidthPropSheet sheet;
    Fill(sheet);
    // Set before the sheet runs; the depth check's caption is expected to begin with this name.
    sheet.m_dispPage.SetDepthColumnName("深度");
    RunningSheet running(m_services, sheet);
    QWidget* view = running.Page(1);
    ASSERT_NE(qobject_cast<CAcmWidthDispPageView*>(view), nullptr);
    CAcmWidthDispPage& page = sheet.m_dispPage;

    auto* depth = Control<QAbstractButton>(view, IDC_DEPTH_DISP_DEPTH_AXIS);
    auto* value = Control<QAbstractButton>(view, IDC_DEPTH_DISP_VALUE_AXIS);
    ASSERT_TRUE(depth && value);
    EXPECT_EQ(depth->text(), ToQString("深度軸表示"));
    // The value-axis caption comes from m_valueAxisCaption set in Fill.
    EXPECT_EQ(value->text(), ToQString("開口量軸表示"));
    for (int id : {IDC_DEPTH_DISP_DEPTH_AXIS, IDC_DEPTH_DISP_FILTER, IDC_DEPTH_DISP_LEGEND, IDC_DEPTH_DISP_LEGEND_TITLE}) {
        auto* check = Control<QAbstractButton>(view, id);
        ASSERT_NE(check, nullptr);
        // The state is read before each click, so the loop works whatever each check starts as;
        // each click must flip it.
        const int before = page.IsDlgButtonChecked(id);
        check->click();
        EXPECT_NE(page.IsDlgButtonChecked(id), before) << id;
    }

    // The font buttons open the font dialog on their own font; Cancel keeps it.
    LOGFONT font{};
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", "ＭＳ 明朝");
    font.lfHeight = -16;
    // Two answers are queued in order: a font the legend button receives, then a Cancel for the
    // filter button.
    m_ui.QueueFont(font, RGB(0, 0, 128));
    m_ui.QueueFontCancel();
    // Copy taken before the Cancel, to show the filter font is left as it was.
    const CFontAttr filterBefore = page.m_filterFont;
    Control<QPushButton>(view, IDC_DEPTH_DISP_LEGEND_FONT)->click();
    Control<QPushButton>(view, IDC_DEPTH_DISP_FILTER_FONT)->click();
    EXPECT_EQ(m_ui.FontDialogCount(), 2);
    EXPECT_EQ(page.m_legendFont.GetFaceName(), "ＭＳ 明朝");
    EXPECT_EQ(page.m_legendFont.GetColor(), RGB(0, 0, 128));
    EXPECT_EQ(page.m_filterFont.GetFaceName(), filterBefore.GetFaceName());

    running.view->accept();
    ASSERT_EQ(sheet.GetResult(), IDOK);
    // Fill turned depth axis and legend title on, so one click each leaves them off; filter and
    // legend started off and end on.
    EXPECT_FALSE(page.m_showDepthAxis);
    EXPECT_TRUE(page.m_showValueAxis);
    EXPECT_TRUE(page.m_showFilter);
    EXPECT_TRUE(page.m_showLegend);
    EXPECT_FALSE(page.m_showLegendTitle);

    // Without the legend-title option its check box is not shown.
    CAcmWidthPropSheet other;
    Fill(other);
    other.m_dispPage.ShowLegendTitleOption(FALSE);
    RunningSheet second(m_services, other);
    // isVisibleTo the sheet view tests the check's own visibility, whatever the tab shown.
    EXPECT_FALSE(Control<QAbstractButton>(second.Page(1), IDC_DEPTH_DISP_LEGEND_TITLE)->isVisibleTo(second.view));
}

TEST_F(DepthGraphPageViewsTest, AxisPagesShowTheLengthWhileTyping)
{
    CAcmWidthPropSheet sheet;
    Fill(sheet);
    RunningSheet running(m_services, sheet);
    QWidget* view = running.Page(2);
    ASSERT_NE(qobject_cast<CAcmWidthAxisPageView*>(view), nullptr);
    // The minimum stays disabled: the aperture axis always starts at 0.
    EXPECT_FALSE(Control<QLineEdit>(view, IDC_ACM_WIDTH_AXIS_MIN)->isEnabled());
    auto* size = Control<QLabel>(view, IDC_ACM_WIDTH_AXIS_SIZE);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->text(), QStringLiteral("0.90 mm"));   // 45 mm at 1:50

    auto* numerator = Control<QLineEdit>(view, IDC_ACM_WIDTH_AXIS_NUMERATOR);
    auto* denominator = Control<QLineEdit>(view, IDC_ACM_WIDTH_AXIS_DENOMINATOR);
    // A zero denominator shows an error text in place of a length.
    Type(denominator, "0");
    EXPECT_EQ(size->text(), ToQString("無効な分母値"));
    // 45 mm divided by 5 gives 9.00 mm.
    Type(denominator, "5");
    EXPECT_EQ(size->text(), QStringLiteral("9.00 mm"));
    // The edit accepts digits only; 2 × 45 / 5 = 18.00 mm.
    Type(numerator, "-2");   // digits only: the sign does not get in
    EXPECT_EQ(numerator->text(), QStringLiteral("2"));
    EXPECT_EQ(size->text(), QStringLiteral("18.00 mm"));
    Type(Control<QLineEdit>(view, IDC_ACM_WIDTH_AXIS_MAX), "90");
    // The length follows the new maximum only after Recalc: 2 × 90 / 5 = 36.00 mm.
    Control<QPushButton>(view, IDC_ACM_WIDTH_AXIS_RECALC)->click();
    EXPECT_EQ(size->text(), QStringLiteral("36.00 mm"));
    auto* scaling = Control<QAbstractButton>(view, IDC_ACM_WIDTH_AXIS_SCALING);
    scaling->click();
    EXPECT_EQ(sheet.m_axisPage.IsDlgButtonChecked(IDC_ACM_WIDTH_AXIS_SCALING), BST_CHECKED);

    // The depth-axis page of the same sheet.
    QWidget* depth = running.Page(3);
    ASSERT_NE(qobject_cast<CDepthAxisPageView*>(depth), nullptr);
    EXPECT_EQ(sheet.GetActiveIndex(), 3);
    EXPECT_TRUE(sheet.m_axisPage.m_workScale.IsScaleMode());
    EXPECT_EQ(sheet.m_axisPage.m_workAxis.GetMax(), 90);
    auto* water = Control<QAbstractButton>(depth, IDC_DEPTH_AXIS_WATER);
    water->click();
    EXPECT_EQ(sheet.m_depthPage.IsDlgButtonChecked(IDC_DEPTH_AXIS_WATER), BST_CHECKED);
    Type(Control<QLineEdit>(depth, IDC_DEPTH_AXIS_WATER_DEPTH), "12.5");
    auto* depthSize = Control<QLabel>(depth, IDC_DEPTH_AXIS_SIZE);
    // 55 m is 55000 mm, which at 1:50 gives 1100.00 mm.
    EXPECT_EQ(depthSize->text(), QStringLiteral("1100.00 mm"));   // 55 m at 1:50
    Type(Control<QLineEdit>(depth, IDC_DEPTH_AXIS_NUMERATOR), "0");
    EXPECT_EQ(depthSize->text(), ToQString("無効な分子値"));
    // OK is refused while the depth numerator is 0.
    running.view->accept();
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_EQ(m_ui.LastMessage().text, "分子値が不正です。");
    Type(Control<QLineEdit>(depth, IDC_DEPTH_AXIS_NUMERATOR), "1");
    running.view->accept();
    ASSERT_EQ(sheet.GetResult(), IDOK);
    EXPECT_TRUE(sheet.m_depthPage.m_waterShown);
    EXPECT_EQ(sheet.m_depthPage.m_waterDepth, 12.5);
}

// A count sheet filled by hand: data ending at 58.4 m and a count axis from 0 to 150.
TEST_F(DepthGraphPageViewsTest, CountPagesOfTheCrackCountSheet)
{
    CAcmCountPropSheet sheet;
    sheet.m_graphPage.m_direction = CAcmGraphPage::kVertical;
    sheet.m_graphPage.m_markSize = 0.5;
    sheet.m_graphPage.m_dataMax = 58.4;
    sheet.m_graphPage.m_rangeText = "3.01 ～ 58.40 m";
    sheet.m_axisPage.m_workAxis.SetRange(0, 150);
    sheet.m_axisPage.m_workAxis.SetTickPitches(10, 5);
    sheet.m_axisPage.m_workAxis.SetLabelPitch(150);
    sheet.m_axisPage.m_rangeText = "0 ～ 150 (本)";
    sheet.m_graphPage.SetDepthColumnName("深度");
    RunningSheet running(m_services, sheet);
    QWidget* graph = running.Page(0);
    ASSERT_NE(qobject_cast<CAcmCountGraphPageView*>(graph), nullptr);
    EXPECT_EQ(Control<QLabel>(graph, IDC_ACM_GRAPH_START_LABEL)->text(), ToQString("収集起点深度"));
    EXPECT_EQ(Control<QLabel>(graph, IDC_ACM_GRAPH_RANGE)->text(), ToQString("3.01 ～ 58.40 m"));
    Type(Control<QLineEdit>(graph, IDC_ACM_GRAPH_INTERVAL), "5");
    // 60 lies beyond the data maximum of 58.4, so the start is rejected.
    Type(Control<QLineEdit>(graph, IDC_ACM_GRAPH_START), "60");
    // The switch to tab 2 is refused with a message, and the sheet stays on page 0.
    running.view->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_ui.LastMessage().text, "無効な起点深度です。");
    // 0 is within the data range, so the page can now be left.
    Type(Control<QLineEdit>(graph, IDC_ACM_GRAPH_START), "0");

    QWidget* axis = running.Page(2);
    ASSERT_NE(qobject_cast<CAcmCountAxisPageView*>(axis), nullptr);
    // The maximum edit shows the count axis range set above.
    EXPECT_EQ(Control<QLineEdit>(axis, IDC_ACM_COUNT_AXIS_MAX)->text(), QStringLiteral("150"));
    Type(Control<QLineEdit>(axis, IDC_ACM_COUNT_AXIS_MAX), "200");
    Type(Control<QLineEdit>(axis, IDC_ACM_COUNT_AXIS_LABEL_PITCH), "50");
    running.view->accept();
    ASSERT_EQ(sheet.GetResult(), IDOK) << m_ui.LastMessage().text.c_str();
    // OK stores both pages: the collection interval and start, then the new axis maximum and label
    // pitch.
    EXPECT_EQ(sheet.m_graphPage.m_interval, 5);
    EXPECT_EQ(sheet.m_graphPage.m_start, 0);
    EXPECT_EQ(sheet.m_axisPage.m_workAxis.GetMax(), 200);
    EXPECT_EQ(sheet.m_axisPage.m_workAxis.GetLabelPitch(), 50);
}

} // namespace
