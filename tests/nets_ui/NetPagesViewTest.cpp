/*
 * Builds the six net pages by hand on a generic sheet model, fills them from a stereonet with two
 * planes, and edits them through the Qt view. The page order given to the sheet decides the tab
 * indexes the test uses: 0 is the basic settings, 2 the gauge, 5 the stress-field selector. Gauge
 * edits stay in the page until the test copies them back after OK. The analysis selector, by
 * contrast, changes the net as soon as its buttons are pressed. After accept the gauge and
 * analysis pages are written back by hand, and the net's grid and stress overlay are checked.
 */
#include "NetsResources.h"
#include "nets/CAnaSelcPage.h"
#include "nets/CDlinePage.h"
#include "nets/CGCircPage.h"
#include "nets/CGaugePage.h"
#include "nets/CProjPage.h"
#include "nets/CSGraphPage.h"
#include "nets/CStereoNet.h"
#include "nets/ui/CAnaSelcPageView.h"
#include "nets/ui/CGaugePageView.h"
#include "nets/ui/CSGraphPageView.h"
#include "nets/ui/NetsDialogViews.h"
#include "platform/CPropertySheetModel.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/DialogControls.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include <memory>

namespace {

TEST(NetPagesView, SheetOfTheNetPagesEditsTheNet)
{
    CQtUiServices services;
    RegisterNetsDialogViews(services);

    CStereoNet net;
    net.AddPickedPlane(COrientation(0, 60));
    net.AddPickedPlane(COrientation(90, 30));

    CSGraphPage sgraph;
    CDlinePage dline;
    CGaugePage gauge;
    CProjPage proj;
    CGCircPage circ;
    CAnaSelcPage ana;
    // Set before the sheet opens, so the basic settings page view reads it when it is built.
    sgraph.m_radialAllowed = FALSE;
    net.GetAxisOptions(&sgraph.m_mainAxis, &sgraph.m_subType, &sgraph.m_subInterval, &sgraph.m_northLabel);
    net.GetReferenceDirection(&dline.m_direction, &dline.m_shown, &dline.m_protrusion);
    net.GetGaugeSettings(gauge);
    net.GetProjection(proj);
    net.GetNetOptions(circ);
    net.GetAnalysisPlanes(ana);
    // A plain sheet model with a caption, not a diagram's own sheet; nothing writes its pages back
    // by itself.
    CPropertySheetModel sheet("πﾀﾞｲｱｸﾞﾗﾑ");
    // Insertion order becomes tab order, which is why the gauge is tab 2 and the selector tab 5.
    for (CPropertyPageModel* p : std::initializer_list<CPropertyPageModel*>{&sgraph, &dline, &gauge, &proj, &circ, &ana})
        sheet.AddPage(p);
    sheet.BeginModal();
    sheet.OnInitDialog();
    std::unique_ptr<QDialog> dialog(services.CreateView(sheet, nullptr));
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Tabs()->count(), 6);
    EXPECT_EQ(view->Tabs()->tabText(2), ToQString("ｹﾞｰｼﾞ"));
    EXPECT_EQ(view->Tabs()->tabText(5), ToQString("応力場ｾﾚｸﾀ"));

    // The basic settings page of a rose-like sheet greys the radial type.
    auto* sgraphView = qobject_cast<CSGraphPageView*>(view->PageView(0));
    ASSERT_NE(sgraphView, nullptr);
    auto* radial = Control<QRadioButton>(sgraphView, IDC_SGRAPH_SUB_RADIAL);
    ASSERT_NE(radial, nullptr);
    EXPECT_FALSE(radial->isEnabled());

    // Every page opens with its own view.
    for (int i = 1; i < 5; ++i) {
        view->Tabs()->setCurrentIndex(i);
        ASSERT_NE(view->PageView(i), nullptr) << i;
        EXPECT_EQ(sheet.GetActiveIndex(), i);
    }

    view->Tabs()->setCurrentIndex(2);
    auto* gaugeView = qobject_cast<CGaugePageView*>(view->PageView(2));
    ASSERT_NE(gaugeView, nullptr);
    auto* style = Control<QComboBox>(gaugeView, IDC_GAUGE_STYLE);
    auto* interval = Control<QLineEdit>(gaugeView, IDC_GAUGE_MAIN_INTERVAL);
    ASSERT_NE(style, nullptr);
    ASSERT_NE(interval, nullptr);
    // Two gauge styles are offered, and the interval shows the net's current value of 30.
    EXPECT_EQ(style->count(), 2);
    EXPECT_EQ(interval->text(), QStringLiteral("30"));
    // The page's style constant is used directly as the combo index, so the combo order must match
    // those constants.
    style->setCurrentIndex(CGaugePage::kRadar);
    interval->setText(QStringLiteral("45"));
    Control<QAbstractButton>(gaugeView, IDC_GAUGE_MAIN_SHOWN)->setChecked(true);

    // The selector lists both planes; checking them and pressing "適用" sets the pair.
    view->Tabs()->setCurrentIndex(5);
    auto* anaView = qobject_cast<CAnaSelcPageView*>(view->PageView(5));
    ASSERT_NE(anaView, nullptr);
    QListWidget* list = anaView->List();
    ASSERT_EQ(list->count(), 2);
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    Control<QPushButton>(anaView, IDC_ANA_SELC_APPLY)->click();
    // Applying reaches the net at once, while the sheet is still open.
    EXPECT_TRUE(net.IsAnalysisValid());
    auto* plane1 = Control<QLabel>(anaView, IDC_ANA_SELC_PLANE1);
    ASSERT_NE(plane1, nullptr);
    EXPECT_FALSE(plane1->text().isEmpty());
    // Clear undoes the pair on the net and resets the selector: the first row is unchecked and the
    // plane label is emptied.
    Control<QPushButton>(anaView, IDC_ANA_SELC_CLEAR)->click();
    EXPECT_FALSE(net.IsAnalysisValid());
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(plane1->text().isEmpty());
    // Both planes are checked and applied again, so the pair is set when the sheet is accepted.
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    Control<QPushButton>(anaView, IDC_ANA_SELC_APPLY)->click();

    view->accept();
    // Accepting the view finishes the modal run with IDOK.
    ASSERT_EQ(sheet.GetResult(), IDOK);
    // Only the gauge and analysis pages are copied back, because only those carry edits the
    // assertions below check.
    net.SetGaugeSettings(gauge);
    net.SetAnalysisPlanes(ana);
    EXPECT_EQ(net.GetMainGrid().GetMode(), CNetGrid::kModeRadar);
    // The 45 typed into the gauge page reaches the net's main grid only through SetGaugeSettings.
    EXPECT_EQ(net.GetMainGrid().GetInterval(), 45);
    ASSERT_TRUE(net.IsAnalysisValid());
    EXPECT_EQ(net.GetStressOverlay().GetAxis(0).trend, 60);
}

} // namespace
