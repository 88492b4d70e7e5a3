// The pole diagram's property sheet as a user meets it: every tab's label and every
// page whole, a sheet that keeps its size and place, and the projection choices that
// reach the diagram by mouse and by keyboard.
#include "NetsResources.h"
#include "nets/CPaiDiagram.h"
#include "nets/ui/NetsDialogViews.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/DialogControls.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

class PoleSheetOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterNetsDialogViews(m_qt);
        m_previous = SetUiServices(&m_qt);
        m_diagram.AddPickedPlane(COrientation(10, 50));
        m_diagram.AddPickedPlane(COrientation(120, 30));
    }
    void TearDown() override { SetUiServices(m_previous); }

    // Runs the diagram's own properties command with the user's part in between.
    BOOL RunProperties(std::function<void(CPropertySheetView&)> user)
    {
        QTimer::singleShot(0, [user] {
            auto* view = qobject_cast<CPropertySheetView*>(QApplication::activeModalWidget());
            if (!view) {
                ADD_FAILURE() << "no sheet";
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            user(*view);
        });
        return m_diagram.OnProperties(nullptr);
    }

    CQtUiServices m_qt;
    IUiServices* m_previous = nullptr;
    CPaiDiagram m_diagram;
};

TEST_F(PoleSheetOnScreen, ShowsEveryTabAndPageWholeAndKeepsItsPlace)
{
    RunProperties([](CPropertySheetView& view) {
        QTabBar* bar = view.Tabs()->tabBar();
        EXPECT_EQ(bar->count(), 8);
        const QRect opened = view.geometry();
        for (int i = 0; i < bar->count(); ++i) {
            SCOPED_TRACE(FromQString(bar->tabText(i)));
            EXPECT_LE(bar->tabRect(i).right(), bar->width() - 1);
            view.Tabs()->setCurrentIndex(i);
            CModelPageView* page = view.PageView(i);
            ASSERT_NE(page, nullptr);
            EXPECT_GE(page->width(), page->sizeHint().width());
            EXPECT_GE(page->height(), page->sizeHint().height());
            EXPECT_EQ(view.geometry(), opened);
        }
        // The diagram takes the pages back after OK only: no Apply.
        EXPECT_TRUE(view.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->isHidden());
        view.reject();
    });
}

TEST_F(PoleSheetOnScreen, ProjectionChoicesReachTheDiagram)
{
    ASSERT_FALSE(m_diagram.GetProjectionFlag()); // equal-area
    ASSERT_EQ(m_diagram.GetHemisphere(), 1);     // lower
    bool shownAtOpen = false;
    EXPECT_TRUE(RunProperties([&](CPropertySheetView& view) {
        view.Tabs()->setCurrentIndex(4);
        QWidget* page = view.PageView(4);
        ASSERT_NE(page, nullptr);
        auto* schmidt = Control<QRadioButton>(page, IDC_PROJ_SCHMIDT);
        auto* wulff = Control<QRadioButton>(page, IDC_PROJ_WULFF);
        auto* lower = Control<QRadioButton>(page, IDC_PROJ_LOWER);
        auto* upper = Control<QRadioButton>(page, IDC_PROJ_UPPER);
        ASSERT_TRUE(schmidt && wulff && lower && upper);
        shownAtOpen = schmidt->isChecked() && lower->isChecked() && !wulff->isChecked() && !upper->isChecked();
        wulff->click(); // by mouse
        // by keyboard: from 下半球 up to 上半球
        QApplication::setActiveWindow(&view);
        lower->setFocus();
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(lower, &up);
        EXPECT_TRUE(upper->isChecked());
        view.accept();
    }));
    EXPECT_TRUE(shownAtOpen);
    EXPECT_TRUE(m_diagram.GetProjectionFlag());
    EXPECT_EQ(m_diagram.GetHemisphere(), -1);

    // The next time the sheet opens on the diagram's choice.
    bool shownAgain = false;
    RunProperties([&](CPropertySheetView& view) {
        view.Tabs()->setCurrentIndex(4);
        QWidget* page = view.PageView(4);
        shownAgain = Control<QRadioButton>(page, IDC_PROJ_WULFF)->isChecked() &&
                     Control<QRadioButton>(page, IDC_PROJ_UPPER)->isChecked();
        view.reject();
    });
    EXPECT_TRUE(shownAgain);
}

} // namespace
