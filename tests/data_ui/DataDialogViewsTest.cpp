// The pattern for a dialog view test: install CQtUiServices with the subsystem's
// views, run the model's DoModal under a driver that works the view (RunModal), and check
// the model.
#include "data/CReadOptionDlg.h"
#include "data/ui/CReadOptionDlgView.h"
#include "data/ui/DataDialogViews.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/DialogControls.h"
#include "support/ModalDriver.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar> // completes the status bar CQtUiServices.h declares

#include <memory>

namespace {

// The fixture installs a CQtUiServices for each test and registers the data dialog views with that
// same instance, so DoModal opens a Qt view. TearDown reinstalls whatever services were active
// before, so later tests see the earlier UI layer.
class DataDialogViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUiServices returns the services it replaces; m_previous keeps them so TearDown can
        // put them back.
        m_previous = SetUiServices(&qt);
        RegisterDataDialogViews(qt);
    }
    void TearDown() override { SetUiServices(m_previous); }

    CQtUiServices qt;
    IUiServices* m_previous = nullptr;
};

TEST_F(DataDialogViews, ReadOptionViewTakesTheChoicesAndOnlyOkEndsIt)
{
    CReadOptionDlg dlg;
    // With depth disabled, the view must open with the depth group and its radio button greyed
    // out, though the radio still shows as checked.
    dlg.m_enableDepth = FALSE;
    bool openAfterEscape = false;
    // RunModal calls the second lambda with the modal widget while DoModal is still running, so
    // the checks and clicks below happen inside the dialog's loop. Its return value is DoModal's
    // result.
    const int result = RunModal([&] { return dlg.DoModal(); }, [&](QWidget* modal) {
        auto* view = qobject_cast<CReadOptionDlgView*>(modal);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(FromQString(view->windowTitle()), "読込みｵﾌﾟｼｮﾝ");
        auto* depth = Control<QGroupBox>(view, IDC_GROUP_DEPTH);
        auto* recorded = Control<QRadioButton>(view, IDC_RADIO_RECORDED_DEPTH);
        auto* shortName = Control<QRadioButton>(view, IDC_RADIO_SHORT_NAME);
        auto* ok = Control<QPushButton>(view, IDOK);
        ASSERT_TRUE(depth && recorded && shortName && ok) << "the view lacks a control";
        EXPECT_FALSE(depth->isEnabled());
        EXPECT_FALSE(recorded->isEnabled());
        EXPECT_TRUE(recorded->isChecked());
        EXPECT_EQ(FromQString(shortName->text()), "短縮名");

        shortName->click();
        // Escape goes straight to the view as a key press. openAfterEscape carries the view's
        // visibility out of the lambda, so the test can show that Escape left it open and only the
        // OK click ended it.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view, &escape);
        openAfterEscape = view->isVisible();
        ok->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(openAfterEscape);
    // Recorded depth stays chosen because its radio was never touched. Clicking the short-name
    // radio is what makes UsesDisplayNames false.
    EXPECT_TRUE(dlg.UsesRecordedDepth());
    EXPECT_FALSE(dlg.UsesDisplayNames());
}

} // namespace
