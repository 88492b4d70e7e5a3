/*
 * Tests the Qt user-interface services by driving real modal windows. Each test passes RunModal a
 * call that opens a window and waits, plus a callback that acts on the window once it is open,
 * then checks what the call returned and what the model holds afterwards. The QtUi fixture
 * installs a CQtUiServices as the current services, so DoModal, AfxMessageBox and GetUiServices
 * reach Qt, and it restores the previous services afterwards. CSmallDlg and CDepthPage carry range
 * checks in their data exchange, so the tests can show that a bad value keeps a window open behind
 * a message box.
 */
#include "platform/CPropertySheetModel.h"
#include "platform/qt/CModelDialogView.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/ModalDriver.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <memory>

namespace {

// The generic view names each control "control<id>", so these ids become control1001 to
// control1003, the names the tests look up.
enum { IDD_SMALL = 600, IDC_COUNT = 1001, IDC_NAME = 1002, IDC_FLAG = 1003 };

// A small dialog model whose caption and declared labels are what the generic view must show.
class CSmallDlg : public CDialogModel {
public:
    CSmallDlg() : CDialogModel(IDD_SMALL)
    {
        m_caption = "小さなダイアログ";
        m_controls.Declare(IDC_COUNT, ControlKind::Edit, "個数");
        m_controls.Declare(IDC_FLAG, ControlKind::CheckBox, "表示する");
    }
    int m_count = 5;
    CString m_name = "孔1";
    int m_flag = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_COUNT, m_count);
        // The check runs right after the count is read back, so a count outside 1..99 (500, say)
        // stops the exchange; the test expects a message box and the dialog to stay open.
        DDV_MinMaxInt(pDX, m_count, 1, 99);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Check(pDX, IDC_FLAG, m_flag);
    }
};

// Installs services for one test.
class QtUi : public ::testing::Test {
protected:
    // SetUiServices hands back the services it replaces; TearDown puts them back so later tests do
    // not reach this fixture's qt after it is destroyed.
    void SetUp() override { m_previous = SetUiServices(&qt); }
    void TearDown() override { SetUiServices(m_previous); }
    CQtUiServices qt;
    IUiServices* m_previous = nullptr;
};

// Presses the default button of the message box that open() shows, keeping its text.
template <class Open>
void AnswerMessageBox(std::string* text, Open open)
{
    // The callback is nested inside a RunModal that is already running, and it answers the box
    // that open() raises. A failed ASSERT only leaves the lambda.
    RunModal(open, [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        *text = FromQString(box->text());
        // Clicking the default button closes the box, which lets open() return.
        box->defaultButton()->click();
    });
}

TEST_F(QtUi, GenericViewEditsTheModel)
{
    CSmallDlg dlg;
    std::string message;
    bool openAfterBadOk = false;
    const int result = RunModal([&] { return dlg.DoModal(); }, [&](QWidget* modal) {
        auto* view = qobject_cast<CModelDialogView*>(modal);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(FromQString(view->windowTitle()), "小さなダイアログ");
        auto* count = view->findChild<QLineEdit*>(QStringLiteral("control1001"));
        auto* name = view->findChild<QLineEdit*>(QStringLiteral("control1002"));
        auto* flag = view->findChild<QCheckBox*>(QStringLiteral("control1003"));
        // The OK button carries id 1, the value of IDOK, so its object name is "control1".
        auto* ok = view->findChild<QPushButton*>(QStringLiteral("control1"));
        ASSERT_TRUE(count && name && flag && ok) << "generic view lacks a control";
        EXPECT_EQ(FromQString(count->text()), "5");
        EXPECT_EQ(FromQString(name->text()), "孔1");
        EXPECT_EQ(FromQString(flag->text()), "表示する");

        // An out-of-range count makes OK raise the validation message. After the message is
        // answered, the view must still be visible.
        count->setText(QStringLiteral("500"));
        AnswerMessageBox(&message, [&] { ok->click(); });
        openAfterBadOk = view->isVisible();

        count->setText(QStringLiteral("42"));
        name->setText(ToQString("孔2"));
        // The flag starts at 0, so one click should store 1.
        flag->click();
        ok->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(message, "1 から 99 までの整数を入力してください。");
    EXPECT_TRUE(openAfterBadOk);
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_EQ(dlg.m_name, "孔2");
    EXPECT_EQ(dlg.m_flag, 1);
}

TEST_F(QtUi, EscapeCancels)
{
    CSmallDlg dlg;
    const int result = RunModal([&] { return dlg.DoModal(); }, [](QWidget* modal) {
        ASSERT_NE(modal, nullptr);
        // Escape closes the dialog without exchanging data, so m_count keeps its initial 5.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_count, 5);
}

TEST_F(QtUi, MessageBoxDefaultButtonsAndResults)
{
    // Each case pairs flags with the answer of the default button. With no MB_DEFBUTTON flag the
    // first button is the default (OK, Retry). MB_DEFBUTTON2 on Yes/No picks No, and on
    // Abort/Retry/Ignore picks Retry.
    const struct { UINT flags; int result; } cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONSTOP, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const auto& c : cases) {
        QString caption, text;
        const int result = RunModal([&] { return qt.MessageBox("削除しますか?", "確認", c.flags); }, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            box->defaultButton()->click();
        });
        // Streaming the flags names the failing case in the test output.
        EXPECT_EQ(result, c.result) << c.flags;
        EXPECT_EQ(caption, ToQString("確認"));
        EXPECT_EQ(text, ToQString("削除しますか?"));
    }
}

TEST_F(QtUi, MessageBoxEscapeGivesTheCloseAnswer)
{
    // Escape gives Cancel where the box has it, No for a Yes/No box, and OK for a box with only
    // OK.
    const struct { UINT flags; int result; } cases[] = {
        {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL}, {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}};
    for (const auto& c : cases) {
        const int result = RunModal([&] { return AfxMessageBox("?", c.flags); }, [](QWidget* modal) {
            ASSERT_NE(modal, nullptr);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(modal, &escape);
        });
        EXPECT_EQ(result, c.result) << c.flags;
    }
}

TEST_F(QtUi, StatusTextGoesToTheRegisteredBar)
{
    QStatusBar bar;
    // No bar is registered yet, so this text is dropped; the call just has to return.
    GetUiServices().SetStatusText("ignored without a bar");
    qt.SetStatusBar(&bar);
    GetUiServices().SetStatusText("レディ");
    EXPECT_EQ(bar.currentMessage(), ToQString("レディ"));
}

// The initial name goes into the name box, unless it is a pattern ("*.bmp"), which Qt
// would save under as it stands.
TEST_F(QtUi, FileDialogStartsWithTheInitialNameButNotAPattern)
{
    const std::string folder = ::testing::TempDir();
    struct Case {
        const char* name;
        const char* shown;
    };
    // A plain name appears in the name box. A name containing * or ? appears as empty.
    for (const Case& c : {Case{"page.bmp", "page.bmp"}, Case{"*.bmp", ""}, Case{"page?.bmp", ""}}) {
        FileDialogRequest request;
        request.open = FALSE;
        request.defaultExt = "bmp";
        request.filters = {{"ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)", "*.bmp"}};
        request.initialPath = CString((folder + c.name).c_str());
        // The value starts as something neither case expects, so a callback that never ran makes
        // the test fail.
        std::string shown = "?";
        const int result = RunModal([&] { return GetUiServices().FileDialog(request); }, [&](QWidget* modal) {
            // The test relies on the file dialog being Qt's own widget, which carries a line edit
            // of this object name.
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            shown = FromQString(edit->text());
            // Rejecting the dialog closes it without saving, so the request reports IDCANCEL.
            QMetaObject::invokeMethod(modal, "reject");
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST(QtFilters, WindowsFilterToQtNameFilters)
{
    // The Windows form alternates description and pattern with '|' and ends with "||", so this
    // string holds three pairs.
    const auto filters = ParseFileFilter("ポイント (*.pnt)|*.pnt|Data|*.tvq;*.tvp|All files (*.*)|*.*||");
    const QStringList qt = ToQtNameFilters(filters);
    ASSERT_EQ(qt.size(), 3);
    EXPECT_EQ(qt[0], ToQString("ポイント (*.pnt)"));
    // A description without its patterns in parentheses gets them appended, with ';' turned into
    // spaces. A description that already shows them is kept as it stands.
    EXPECT_EQ(qt[1], QStringLiteral("Data (*.tvq *.tvp)"));
    EXPECT_EQ(qt[2], QStringLiteral("All files (*.*)"));
}

// Adds nothing; only its type matters, so that the test can tell it apart with dynamic_cast.
class CCustomView : public CModelDialogView {
public:
    CCustomView(CSmallDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent) {}
};

TEST_F(QtUi, RegisteredViewsComeFirst)
{
    CSmallDlg dlg;
    // Registers the view by dialog id together with the model class, so both must match for it to
    // be chosen.
    qt.RegisterDialogView<CCustomView, CSmallDlg>(IDD_SMALL);
    std::unique_ptr<QDialog> view(qt.CreateView(dlg, nullptr));
    EXPECT_NE(dynamic_cast<CCustomView*>(view.get()), nullptr);
    CDialogModel other(IDD_SMALL); // same id, other class: generic view
    std::unique_ptr<QDialog> generic(qt.CreateView(other, nullptr));
    EXPECT_EQ(dynamic_cast<CCustomView*>(generic.get()), nullptr);
}

enum { IDC_DEPTH = 1101 };

class CDepthPage : public CPropertyPageModel {
public:
    CDepthPage(UINT idd, const char* caption) : CPropertyPageModel(idd, caption) {}
    int m_depth = 10;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_DEPTH, m_depth);
        DDV_MinMaxInt(pDX, m_depth, 0, 100);
    }
};

TEST_F(QtUi, SheetViewRefusesToLeaveAnInvalidPage)
{
    // Both pages share the depth range 0..100, and only page a's value is changed.
    CDepthPage a(701, "一般"), b(702, "表示");
    CPropertySheetModel sheet("設定");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    std::string message;
    int tabAfterRefusal = -1;
    const int result = RunModal([&] { return sheet.DoModal(); }, [&](QWidget* modal) {
        auto* view = qobject_cast<CPropertySheetView*>(modal);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Tabs()->tabText(1), ToQString("表示"));
        auto* depth = view->PageView(0)->findChild<QLineEdit*>(QStringLiteral("control1101"));
        ASSERT_NE(depth, nullptr) << "no depth edit";
        depth->setText(QStringLiteral("101"));
        // Leaving a page validates it first. With 101 the switch is refused behind a message box,
        // and tab 0 stays current.
        AnswerMessageBox(&message, [&] { view->Tabs()->setCurrentIndex(1); });
        tabAfterRefusal = view->Tabs()->currentIndex();

        depth->setText(QStringLiteral("55"));
        view->Tabs()->setCurrentIndex(1);
        // The second page must have a view once its tab is shown.
        EXPECT_NE(view->PageView(1), nullptr);
        view->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(message, "0 から 100 までの整数を入力してください。");
    EXPECT_EQ(tabAfterRefusal, 0);
    // OK stores the corrected value of 55 into the first page's model.
    EXPECT_EQ(a.m_depth, 55);
}

} // namespace
