// What a user does first with a dialog or a property sheet: radio groups that take a
// click and the arrow keys, a sheet that shows every tab and page whole and keeps its
// place, Apply after the first change, and the cursor in the first text field.
#include "platform/CPropertySheetModel.h"
#include "platform/qt/CModelDialogView.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

enum {
    // Dialog and control ids shared by the dialog tests below.
    IDD_CHOICE = 610,
    IDC_SIDE_UP = 1201, IDC_SIDE_DOWN = 1202, IDC_SIDE_BOTH = 1203,
    // A group not declared as one: radio buttons with consecutive ids.
    IDC_NET_WULFF = 1301, IDC_NET_SCHMIDT = 1302,
    IDC_LABEL = 1401,
};

// A dialog model with a check box, a radio group declared as one, and two radio buttons declared
// one by one. m_side 2 and m_net 1 mean that "both" and the second net button are checked when the
// dialog opens.
class CChoiceDlg : public CDialogModel {
public:
    CChoiceDlg() : CDialogModel(IDD_CHOICE)
    {
        m_controls.Declare(IDC_LABEL, ControlKind::CheckBox, "ラベル");
        m_controls.DeclareRadioGroup({IDC_SIDE_UP, IDC_SIDE_DOWN, IDC_SIDE_BOTH}, {"上", "下", "両方"});
        m_controls.Declare(IDC_NET_WULFF, ControlKind::RadioButton, "ウルフ");
        m_controls.Declare(IDC_NET_SCHMIDT, ControlKind::RadioButton, "シュミット");
    }
    int m_side = 2;
    int m_net = 1;
    int m_label = 0;
    // DDX_Radio is given each group's first id and exchanges the index of its checked button, or
    // -1 when none is checked.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, IDC_LABEL, m_label);
        DDX_Radio(pDX, IDC_SIDE_UP, m_side);
        DDX_Radio(pDX, IDC_NET_WULFF, m_net);
    }
};

// The views name each control's widget "control<id>"; the lookup returns null when there is no
// such widget.
template <class T>
T* Named(QWidget* root, int id)
{
    return root->findChild<T*>(QStringLiteral("control%1").arg(id));
}

// sendEvent delivers the press and the release at once, so no event loop has to run.
void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// The view as DoModal makes it, without running it.
std::unique_ptr<QDialog> OpenView(CQtUiServices& services, CDialogModel& model)
{
    // The model is started and initialised before the view is built from it, as DoModal would do.
    // The view has no parent, so the returned pointer owns it.
    model.BeginModal();
    model.OnInitDialog();
    return std::unique_ptr<QDialog>(services.CreateView(model, nullptr));
}

TEST(DialogHabits, RadioGroupsOfTheGenericFormTakeClicksAndArrowKeys)
{
    CQtUiServices services;
    CChoiceDlg dlg;
    std::unique_ptr<QDialog> view = OpenView(services, dlg);
    auto* up = Named<QRadioButton>(view.get(), IDC_SIDE_UP);
    auto* down = Named<QRadioButton>(view.get(), IDC_SIDE_DOWN);
    auto* both = Named<QRadioButton>(view.get(), IDC_SIDE_BOTH);
    auto* wulff = Named<QRadioButton>(view.get(), IDC_NET_WULFF);
    auto* schmidt = Named<QRadioButton>(view.get(), IDC_NET_SCHMIDT);
    ASSERT_TRUE(up && down && both && wulff && schmidt);

    // The model's values show when the dialog opens.
    EXPECT_TRUE(both->isChecked());
    EXPECT_FALSE(up->isChecked());
    EXPECT_TRUE(schmidt->isChecked());

    // A click moves the choice, in the declared group and in the undeclared one, and
    // reaches the model through the data exchange.
    up->click();
    wulff->click();
    EXPECT_TRUE(up->isChecked());
    EXPECT_FALSE(both->isChecked());
    EXPECT_TRUE(wulff->isChecked());
    EXPECT_FALSE(schmidt->isChecked());
    // UpdateData(TRUE) copies the widgets into the model; the first button of each group is index
    // 0.
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_side, 0);
    EXPECT_EQ(dlg.m_net, 0);

    // The arrow keys move it too.
    view->show();
    QApplication::setActiveWindow(view.get());
    up->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), up);
    // Down moves the check from the first button of the group to the next.
    PressKey(up, Qt::Key_Down);
    EXPECT_TRUE(down->isChecked());
    EXPECT_FALSE(up->isChecked());
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_side, 1);

    // A value set by the model replaces the user's choice on screen.
    dlg.m_side = 2;
    dlg.UpdateData(FALSE);
    // After UpdateData(FALSE) the test calls Pull to bring the model's values onto the widgets.
    static_cast<CModelDialogView*>(view.get())->Binder().Pull();
    EXPECT_TRUE(both->isChecked());
    EXPECT_FALSE(down->isChecked());
    // And none at all clears the group.
    dlg.m_side = -1;
    dlg.UpdateData(FALSE);
    static_cast<CModelDialogView*>(view.get())->Binder().Pull();
    EXPECT_FALSE(up->isChecked() || down->isChecked() || both->isChecked());
}

enum { IDC_PAGE_TEXT = 1501, IDC_PAGE_FLAG = 1502 };

// A page with a wide text field, or with a tall column of check boxes.
class CWidePage : public CPropertyPageModel {
public:
    // Beyond a check box and a text field, the page gets rows of check boxes with long labels (ids
    // 1600 + i), which make it wide and, with many rows, tall.
    CWidePage(UINT idd, const char* caption, int rows) : CPropertyPageModel(idd, caption), m_rows(rows)
    {
        m_controls.Declare(IDC_PAGE_FLAG, ControlKind::CheckBox, "有効");
        m_controls.Declare(IDC_PAGE_TEXT, ControlKind::Edit, "名称");
        for (int i = 0; i < rows; ++i)
            m_controls.Declare(1600 + i, ControlKind::CheckBox, "表示する項目の名前がとても長い場合でも全部見える");
    }
    int m_flag = 0;
    CString m_text = "孔1";
    // Counts OnApply calls, so the test can see how many times Apply reached the page.
    int m_applies = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, IDC_PAGE_FLAG, m_flag);
        DDX_Text(pDX, IDC_PAGE_TEXT, m_text);
    }
    BOOL OnApply() override
    {
        ++m_applies;
        return CPropertyPageModel::OnApply();
    }

private:
    int m_rows;
};

// Eight pages, the sixth with 14 rows, to test a sheet that must fit both wide and tall pages.
// m_pages owns them and is declared before m_sheet, so the sheet is destroyed first and never
// holds a page that is already gone.
class Sheets : public ::testing::Test {
protected:
    Sheets()
    {
        const char* captions[] = {"ｸﾞﾗﾌの基本設定", "基準方向線", "表示", "ｹﾞｰｼﾞ", "投影法", "大円", "大円ｾﾚｸﾀ", "応力場ｾﾚｸﾀ"};
        for (int i = 0; i < 8; ++i) {
            m_pages.push_back(std::make_unique<CWidePage>(UINT(800 + i), captions[i], i == 5 ? 14 : 1));
            m_sheet.AddPage(m_pages.back().get());
        }
    }
    CQtUiServices m_services;
    std::vector<std::unique_ptr<CWidePage>> m_pages;
    CPropertySheetModel m_sheet{"πﾀﾞｲｱｸﾞﾗﾑのﾌﾟﾛﾊﾟﾃｨ"};
};

TEST_F(Sheets, OpenWithEveryTabAndPageWholeAndKeepTheirPlace)
{
    std::unique_ptr<QDialog> dialog = OpenView(m_services, m_sheet);
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    // The geometry is taken once the sheet is placed and shown, so that tab changes can be
    // compared against it.
    view->move(100, 80);
    view->show();
    const QRect opened = view->geometry();

    QTabBar* bar = view->Tabs()->tabBar();
    // Every tab lies wholly inside the tab bar, and its right edge inside the view.
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(i);
        const QRect tab = bar->tabRect(i);
        EXPECT_GE(tab.left(), 0);
        EXPECT_LE(tab.right(), bar->width() - 1);
        EXPECT_LE(bar->mapTo(view, tab.topRight()).x(), view->width());
    }
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(i);
        // Changing the tab updates the model's active index; each page must be at least its size
        // hint, and the sheet must neither move nor resize.
        view->Tabs()->setCurrentIndex(i);
        ASSERT_EQ(m_sheet.GetActiveIndex(), i);
        CModelPageView* page = view->PageView(i);
        ASSERT_NE(page, nullptr);
        EXPECT_GE(page->width(), page->sizeHint().width());
        EXPECT_GE(page->height(), page->sizeHint().height());
        EXPECT_EQ(view->geometry(), opened);
    }
    view->reject();
}

TEST_F(Sheets, TheFirstChangeEnablesApply)
{
    std::unique_ptr<QDialog> dialog = OpenView(m_services, m_sheet);
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    QPushButton* apply = view->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
    ASSERT_NE(apply, nullptr);
    // Apply is shown but disabled until something changes.
    EXPECT_FALSE(apply->isHidden());
    EXPECT_FALSE(apply->isEnabled());

    Named<QCheckBox>(view->PageView(0), IDC_PAGE_FLAG)->click();
    EXPECT_TRUE(apply->isEnabled());
    // Apply runs OnApply once, exchanges the data (m_flag becomes 1) and disables itself again.
    apply->click();
    EXPECT_EQ(m_pages[0]->m_applies, 1);
    EXPECT_EQ(m_pages[0]->m_flag, 1);
    EXPECT_FALSE(apply->isEnabled());

    // Typing counts as a change as well.
    auto* text = Named<QLineEdit>(view->PageView(0), IDC_PAGE_TEXT);
    ASSERT_NE(text, nullptr);
    // The event carries the text "2", so the line edit receives typed input.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    QApplication::sendEvent(text, &key);
    EXPECT_TRUE(apply->isEnabled());
    view->reject();
}

TEST_F(Sheets, TheCursorGoesIntoTheFirstTextField)
{
    m_pages[0]->Controls().Get(IDC_PAGE_TEXT).kind = ControlKind::Edit;
    std::unique_ptr<QDialog> dialog = OpenView(m_services, m_sheet);
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    view->show();
    QApplication::setActiveWindow(view);
    auto* text = Named<QLineEdit>(view->PageView(0), IDC_PAGE_TEXT);
    ASSERT_NE(text, nullptr);
    // The focus goes past the check box into the text field, with its whole text selected.
    EXPECT_EQ(QApplication::focusWidget(), text);
    EXPECT_EQ(text->selectedText(), ToQString("孔1"));
    view->reject();
}

TEST_F(Sheets, CtrlTabChangesTheTabFromEveryControl)
{
    // A drop-down list takes typed characters for a search; Ctrl+Tab is not one.
    enum { IDC_PAGE_KIND = 1510 };
    // The drop list is added to page 0 before the view is built, so the view includes it.
    m_pages[0]->Controls().Declare(IDC_PAGE_KIND, ControlKind::DropList, "種別");
    m_pages[0]->Controls().AddString(IDC_PAGE_KIND, "節理");
    m_pages[0]->Controls().AddString(IDC_PAGE_KIND, "亀裂");
    std::unique_ptr<QDialog> dialog = OpenView(m_services, m_sheet);
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    view->show();
    QApplication::setActiveWindow(view);
    auto* combo = Named<QComboBox>(view->PageView(0), IDC_PAGE_KIND);
    auto* text = Named<QLineEdit>(view->PageView(1), IDC_PAGE_TEXT);
    auto* flag = Named<QCheckBox>(view->PageView(2), IDC_PAGE_FLAG);
    ASSERT_TRUE(combo && text && flag);
    const int last = view->Tabs()->count() - 1;

    struct Case {
        QWidget* from;
        int key;
        Qt::KeyboardModifiers modifiers;
        int tab; // expected afterwards
    };
    // Each case starts on the page that holds its widget. The last case goes back from the first
    // tab and wraps round to the last one.
    const Case cases[] = {
        {combo, Qt::Key_Tab, Qt::ControlModifier, 1},
        {text, Qt::Key_Tab, Qt::ControlModifier, 2},
        {flag, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {view->Tabs()->tabBar(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {combo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, last}, // round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        c.from->setFocus();
        // The text "\t" travels with the key, so a drop list could take it as a search character;
        // the sheet must handle Ctrl+Tab first.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QStringLiteral("\t"));
        QApplication::sendEvent(c.from, &press);
        EXPECT_EQ(view->Tabs()->currentIndex(), c.tab);
        EXPECT_EQ(m_sheet.GetActiveIndex(), c.tab);
        if (c.tab == last)
            view->Tabs()->setCurrentIndex(0);
    }
    view->reject();
}

TEST(DialogHabits, TheCursorGoesIntoTheFirstTextFieldOfADialog)
{
    CQtUiServices services;
    CDialogModel dlg(IDD_CHOICE);
    // The check box comes first, so the focus must skip it and land on the text field.
    dlg.Controls().Declare(IDC_LABEL, ControlKind::CheckBox, "ラベル");
    dlg.Controls().Declare(IDC_PAGE_TEXT, ControlKind::Edit, "名称");
    std::unique_ptr<QDialog> view = OpenView(services, dlg);
    view->show();
    QApplication::setActiveWindow(view.get());
    EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>(view.get(), IDC_PAGE_TEXT));
}

} // namespace
