/*
 * Builds a pole diagram and a great-circle diagram with picked planes and opens each one's
 * property sheet through the registered nets dialog views. FillPages copies the diagram's settings
 * into the sheet's pages. OpenEveryPage then starts the sheet, creates its Qt view and visits
 * every tab, so it must run after FillPages. The great-circle test works the selector page in both
 * directions: list checks reach the page's list model, and a plane typed on the page reaches the
 * diagram at once. Cancelling the sheet takes that plane back out.
 */
#include "NetsResources.h"
#include "nets/CGcDiagram.h"
#include "nets/CPaiDiagram.h"
#include "nets/ui/CGCircSelcPageView.h"
#include "nets/ui/NetsDialogViews.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/DialogControls.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <memory>

namespace {

// The pages filled as the diagram's OnProperties fills them.
template <class Diagram, class Sheet>
void FillPages(Diagram& diagram, Sheet& sheet)
{
    // A template because both sheet types name their page members alike, so one body fills either
    // one. Each Get call writes into the page fields that the view will show later.
    diagram.GetAxisOptions(&sheet.m_graphPage.m_mainAxis, &sheet.m_graphPage.m_subType,
                           &sheet.m_graphPage.m_subInterval, &sheet.m_graphPage.m_northLabel);
    diagram.GetReferenceDirection(&sheet.m_dlinePage.m_direction, &sheet.m_dlinePage.m_shown,
                                  &sheet.m_dlinePage.m_protrusion);
    diagram.GetGaugeSettings(sheet.m_gaugePage);
    diagram.GetProjection(sheet.m_projPage);
    diagram.GetNetOptions(sheet.m_gcircPage);
    // The circle selection goes through a separate binding object that is then handed to the page,
    // not written into the page directly.
    CNetPlaneBinding selection;
    diagram.GetCircleSelection(selection);
    sheet.m_selcPage.SetBinding(selection);
    diagram.GetAnalysisPlanes(sheet.m_anaPage);
}

// Opens the sheet's view and every one of its pages; the view of the sheet is returned
// with the sheet running.
std::unique_ptr<QDialog> OpenEveryPage(CQtUiServices& services, CPropertySheetModel& sheet)
{
    // The model is made modal and initialised before a view exists, so the view is built over a
    // sheet that is already running.
    sheet.BeginModal();
    sheet.OnInitDialog();
    std::unique_ptr<QDialog> dialog(services.CreateView(sheet, nullptr));
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    EXPECT_NE(view, nullptr);
    // A failed cast has already been recorded above; the dialog is still returned so the caller's
    // own assertion stops the test.
    if (!view)
        return dialog;
    // Both diagram sheets hold eight pages, so the loop below visits eight tabs.
    EXPECT_EQ(view->Tabs()->count(), 8);
    for (int i = 0; i < view->Tabs()->count(); ++i) {
        view->Tabs()->setCurrentIndex(i);
        EXPECT_NE(view->PageView(i), nullptr) << i;
        // Switching the tab in the view must move the model's active page to the same index.
        EXPECT_EQ(sheet.GetActiveIndex(), i);
    }
    return dialog;
}

TEST(DiagramSheetsView, PoleDiagramSheetOpensEveryPage)
{
    CQtUiServices services;
    RegisterNetsDialogViews(services);
    CPaiDiagram diagram;
    diagram.AddPickedPlane(COrientation(10, 50));
    CPaiSheet& sheet = diagram.GetSheet();
    FillPages(diagram, sheet);
    std::unique_ptr<QDialog> dialog = OpenEveryPage(services, sheet);
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Tabs()->tabText(2), ToQString("表示"));
    EXPECT_NE(Control<QWidget>(view->PageView(2), IDC_PAI_DISP_LEGEND), nullptr);
    // Ends the modal run that OpenEveryPage began.
    sheet.OnCancel();
}

TEST(DiagramSheetsView, SelectorViewShowsAndEditsTheChecks)
{
    CQtUiServices services;
    RegisterNetsDialogViews(services);
    CGcDiagram diagram;
    diagram.AddPickedPlane(COrientation(10, 50));
    diagram.AddPickedPlane(COrientation(-40, 30));
    CGCircSheet& sheet = diagram.GetSheet();
    FillPages(diagram, sheet);
    std::unique_ptr<QDialog> dialog = OpenEveryPage(services, sheet);
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Tabs()->tabText(6), ToQString("大円ｾﾚｸﾀ"));

    view->Tabs()->setCurrentIndex(6);
    auto* selc = qobject_cast<CGCircSelcPageView*>(view->PageView(6));
    ASSERT_NE(selc, nullptr);
    QListWidget* list = selc->List();
    // One row for each picked plane; the plane from construction starts checked.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    list->item(1)->setCheckState(Qt::Unchecked);
    // Unchecking a row in the widget reaches the page's list model at once, before any OK or
    // Apply.
    EXPECT_EQ(sheet.m_selcPage.GetList().GetCheck(1), BST_UNCHECKED);

    // Check-all sets the rows back to checked in the widget.
    Control<QPushButton>(selc, IDC_GCIRC_SELC_CHECK_ALL)->click();
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

    // A typed plane is added to the list at once.
    Control<QLineEdit>(selc, IDC_GCIRC_SELC_STRIKE)->setText(QStringLiteral("20"));
    Control<QLineEdit>(selc, IDC_GCIRC_SELC_DIP)->setText(QStringLiteral("20"));
    Control<QPushButton>(selc, IDC_GCIRC_SELC_ADD)->click();
    EXPECT_EQ(list->count(), 3);
    // The diagram's picked count rises from 2 to 3 while the sheet is still open.
    EXPECT_EQ(diagram.GetPickedCount(), 3);

    // Cancel takes it away again.
    sheet.OnCancel();
    // Cancelling returns the count to the two planes that were picked before the sheet opened.
    EXPECT_EQ(diagram.GetPickedCount(), 2);
}

} // namespace
