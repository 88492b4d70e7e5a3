// The Qt views of the apparent-dip diagram's pages, driven by clicks and keys: both radio
// groups take clicks, the notation click shifts the inclination, and what is typed,
// chosen and ticked reaches the page models.
#include "depthgraphs/CApparentPropSheet.h"
#include "depthgraphs/ui/CApparentPageViews.h"
#include "depthgraphs/ui/DepthGraphDialogViews.h"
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
#include <QStatusBar>
#include <QTabWidget>

#include <memory>

namespace {

using namespace depthui;

// Fills the graph, display and depth page models before BeginModal and OnInitDialog, and only then
// creates the sheet's Qt view, so the widgets start from these values. Notation 0 with inclination
// -90 shows the lower radio button of the notation group as checked.
class ApparentPageViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDepthGraphDialogViews(m_services);
        CApparentGraphPage& graph = m_sheet.m_graphPage;
        graph.m_direction = CApparentGraphPage::kVertical;
        graph.m_azimuth = 30;
        graph.m_inclination = -90;
        graph.m_spacing = 40;
        graph.m_width = 30.0;
        graph.m_notation = 0;
        graph.m_kind = 0;
        m_sheet.m_dispPage.m_showMonitor = TRUE;
        m_sheet.m_depthPage.m_workAxis.SetRange(2, 13);
        m_sheet.m_depthPage.m_workAxis.SetTickPitches(1.1, 0.55);
        m_sheet.m_depthPage.m_workAxis.SetLabelPitch(11);
        m_sheet.m_depthPage.m_unit = 3;
        m_sheet.BeginModal();
        m_sheet.OnInitDialog();
        m_dialog.reset(m_services.CreateView(m_sheet, nullptr));
        m_view = qobject_cast<CPropertySheetView*>(m_dialog.get());
        ASSERT_NE(m_view, nullptr);
    }
    // Makes the tab current before returning its page view, so the page being driven is the
    // sheet's active page.
    QWidget* Page(int index)
    {
        m_view->Tabs()->setCurrentIndex(index);
        return m_view->PageView(index);
    }

    // The messages raised by page validation are read back from here through LastMessage.
    CScriptedUi m_ui;
    CQtUiServices m_services;
    CApparentPropSheet m_sheet;
    std::unique_ptr<QDialog> m_dialog;
    CPropertySheetView* m_view = nullptr;
};

// The notation and section-kind groups are independent: a click in one leaves the other's choice
// alone. The notation click moves the inclination by 90 degrees, from -90 in [-90, 90] to 0 in [0,
// 180], and back again. The test ends on the zero notation, so the typed 135 lies within its
// range.
TEST_F(ApparentPageViewsTest, GraphPageRadioGroupsTakeClicksAndValuesReachThePage)
{
    QWidget* view = Page(0);
    ASSERT_NE(qobject_cast<CApparentGraphPageView*>(view), nullptr);
    CApparentGraphPage& page = m_sheet.m_graphPage;
    auto* down = Control<QAbstractButton>(view, IDC_APPARENT_NOTATION_DOWN);
    auto* zero = Control<QAbstractButton>(view, IDC_APPARENT_NOTATION_ZERO);
    auto* orthogonal = Control<QAbstractButton>(view, IDC_APPARENT_ORTHOGONAL);
    auto* mirror = Control<QAbstractButton>(view, IDC_APPARENT_MIRROR);
    auto* inclination = Control<QLineEdit>(view, IDC_APPARENT_INCLINATION);
    auto* range = Control<QLabel>(view, IDC_APPARENT_RANGE);
    ASSERT_TRUE(down && zero && orthogonal && mirror && inclination && range);
    EXPECT_TRUE(down->isChecked());
    EXPECT_TRUE(orthogonal->isChecked());
    EXPECT_EQ(inclination->text(), "-90");

    // The notation: a click shifts the inclination and the range; the groups are apart.
    zero->click();
    EXPECT_TRUE(zero->isChecked());
    EXPECT_FALSE(down->isChecked());
    EXPECT_TRUE(orthogonal->isChecked());
    EXPECT_EQ(inclination->text(), "0");
    EXPECT_EQ(range->text(), ToQString("[ 0 ～ 180 ]"));
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_APPARENT_NOTATION_ZERO), BST_CHECKED);
    down->click();
    EXPECT_EQ(inclination->text(), "-90");
    EXPECT_EQ(range->text(), ToQString("[ -90 ～ 90 ]"));
    // Leaves the zero notation chosen, so that m_notation is expected to be 1 at the end.
    zero->click();

    // The section kind.
    mirror->click();
    EXPECT_TRUE(mirror->isChecked());
    EXPECT_FALSE(orthogonal->isChecked());
    EXPECT_TRUE(zero->isChecked());
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_APPARENT_MIRROR), BST_CHECKED);

    auto* second = Control<QAbstractButton>(view, IDC_APPARENT_SECOND);
    auto* direction = Control<QComboBox>(view, IDC_APPARENT_DIRECTION);
    ASSERT_TRUE(second && direction);
    // Ticking the second option is expected to set the direction list to index 1. Index 0, chosen
    // next, is expected to come back as kHorizontal.
    second->click();
    EXPECT_EQ(direction->currentIndex(), 1);
    direction->setCurrentIndex(0);
    Type(Control<QLineEdit>(view, IDC_APPARENT_AZIMUTH), "250");
    Type(inclination, "135");
    Type(Control<QLineEdit>(view, IDC_APPARENT_WIDTH), "22.5");
    Type(Control<QLineEdit>(view, IDC_APPARENT_SPACING), "35");

    // Binder().Push() copies the widget values into the page model, and OnKillActive then
    // validates them. Its message, if it refuses, is shown in the assertion.
    static_cast<CModelPageView*>(view)->Binder().Push();
    ASSERT_TRUE(page.OnKillActive()) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(page.m_notation, 1);
    EXPECT_EQ(page.m_kind, 1);
    EXPECT_EQ(page.m_inclination, 135);
    EXPECT_EQ(page.m_azimuth, 250);
    EXPECT_EQ(page.m_width, 22.5);
    EXPECT_EQ(page.m_spacing, 35);
    EXPECT_TRUE(page.m_second);
    EXPECT_EQ(page.m_direction, CApparentGraphPage::kHorizontal);
}

// The monitor box starts checked from m_showMonitor. One click clears it and one click ticks the
// legend, and the page model reports both.
TEST_F(ApparentPageViewsTest, DisplayPageChecksReachThePage)
{
    QWidget* view = Page(1);
    ASSERT_NE(qobject_cast<CApparentDispPageView*>(view), nullptr);
    CApparentDispPage& page = m_sheet.m_dispPage;
    auto* monitor = Control<QAbstractButton>(view, IDC_APPARENT_DISP_MONITOR);
    auto* legend = Control<QAbstractButton>(view, IDC_APPARENT_DISP_LEGEND);
    auto* depth = Control<QAbstractButton>(view, IDC_APPARENT_DISP_DEPTH_TITLE);
    ASSERT_TRUE(monitor && legend && depth);
    EXPECT_TRUE(monitor->isChecked());
    EXPECT_EQ(depth->text(), ToQString("軸表示"));
    monitor->click();
    legend->click();
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_APPARENT_DISP_MONITOR), BST_UNCHECKED);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_APPARENT_DISP_LEGEND), BST_CHECKED);
    ASSERT_NE(Control<QAbstractButton>(view, IDC_APPARENT_DISP_SECTION_FONT), nullptr);
    // The third tab is expected to be the depth axis page, labelled 軸.
    EXPECT_EQ(m_view->Tabs()->tabText(2), ToQString("軸"));
}

} // namespace
