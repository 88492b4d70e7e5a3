// What a new user meets: a standard template on the first start, help that opens the
// user guide, an About box without a Cancel button, the window menu's list and Ctrl+F6,
// open dialogs that start where the documents are, and a data grid that follows the
// mouse wheel.
#include "support/ProgramTest.h"

#include "app/AppDialogViews.h"
#include "app/CAboutDlg.h"
#include "app/CAboutDlgView.h"
#include "app/CDiscoDatView.h"
#include "app/CGuideViewer.h"
#include "app/CMdiChildFrame.h"
#include "data/CDataColumn.h"
#include "data/CDataTable.h"
#include "data/CTemplateList.h"
#include "platform/PathUtil.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QUrl>
#include <QWheelEvent>

#include <memory>

namespace {

// Adds nothing to ProgramTest; each test calls StartProgram itself, after it has put into the
// program's folder any files it needs, such as docs/guide.html.
class FirstUseTest : public ProgramTest {};

TEST_F(FirstUseTest, AFreshStartMakesDataTablesFromTheStandardTemplate)
{
    StartProgram();
    CTemplateList& templates = Frame().GetTemplateList();
    // A fresh start has exactly one template, the standard one from the settings folder, and it is
    // the default at index 0.
    ASSERT_EQ(templates.GetCount(), 1);
    EXPECT_EQ(templates.GetDefaultIndex(), 0);
    EXPECT_EQ(CString(templates.GetPath(0)), SettingsPath("Template/Standard.tvm"));

    // 新規作成 -> 不連続面ﾃﾞｰﾀ opens a table without asking.
    CMdiChildFrame* data = Frame().OnFileNewData();
    ASSERT_NE(data, nullptr);
    // The scripted UI's dialog list stays empty, so no choice of template was put to the user.
    EXPECT_TRUE(m_ui.Dialogs().empty());
    auto* view = data->findChild<CDiscoDatView*>();
    ASSERT_NE(view, nullptr);
    const CDataTable* table = view->GetModel().GetTable();
    ASSERT_NE(table, nullptr);
    // The table's shape comes from Standard.tvm: seven columns, of which index 1 and the last, 6,
    // are checked by name.
    ASSERT_EQ(table->GetColumnCount(), 7);
    EXPECT_EQ(table->GetColumn(1)->GetName(), "走向傾斜");
    EXPECT_EQ(table->GetColumn(6)->GetName(), "備考");
}

TEST_F(FirstUseTest, HelpCommandsAndF1OpenTheUserGuide)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("docs"))));
    QFile guide(m_dir.filePath(QStringLiteral("docs/guide.html")));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.close();
    StartProgram();
    // The guide is looked for under the program's folder; m_folder ends in a slash, as this
    // concatenation needs.
    const CString expected = m_folder + "docs/guide.html";

    // Each of the five help commands must add exactly one opening of the guide, counted from the
    // size before that command.
    for (UINT id : {UINT(ID_HELP_INDEX), UINT(ID_HELP_FINDER), UINT(ID_HELP), UINT(ID_CONTEXT_HELP), UINT(ID_DEFAULT_HELP)}) {
        SCOPED_TRACE(id);
        const size_t before = m_ui.DesktopOpened().size();
        EXPECT_TRUE(Frame().OnCommand(id));
        ASSERT_EQ(m_ui.DesktopOpened().size(), before + 1);
        EXPECT_EQ(m_ui.DesktopOpened().back(), expected);
    }
    // The keys reach the commands.
    Frame().UpdateCommandUI();
    // Command UI is updated first so the actions carry their shortcuts and enabled state before
    // they are read and triggered.
    QAction* f1 = Frame().GetAction(ID_HELP);
    QAction* shiftF1 = Frame().GetAction(ID_CONTEXT_HELP);
    ASSERT_TRUE(f1 && shiftF1);
    EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(shiftF1->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_TRUE(f1->isEnabled());
    EXPECT_TRUE(shiftF1->isEnabled());
    f1->trigger();
    // Six openings in all: five from the loop and one from F1.
    EXPECT_EQ(m_ui.DesktopOpened().size(), 6u);
    EXPECT_EQ(m_ui.MessageCount(), 0);
}

TEST_F(FirstUseTest, HelpOpensInItsOwnWindowWhereTheDesktopCannotOpenIt)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("docs"))));
    QFile guide(m_dir.filePath(QStringLiteral("docs/guide.html")));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.write("<html><body><h1 id=\"top\">Varndel</h1><p>\xe8\xaa\xac\xe6\x98\x8e</p></body></html>");
    guide.close();
    StartProgram();
    m_ui.SetDesktopOpens(false); // no desktop file opener

    // With the desktop unable to open files, the guide shows in a CGuideViewer, a separate window
    // owned by the frame, and no message is put up.
    EXPECT_TRUE(Frame().OnCommand(ID_HELP_INDEX));
    EXPECT_EQ(m_ui.MessageCount(), 0);
    QList<CGuideViewer*> viewers = Frame().findChildren<CGuideViewer*>();
    ASSERT_EQ(viewers.size(), 1);
    CGuideViewer* viewer = viewers[0];
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_TRUE(viewer->Browser()->isReadOnly());
    // The browser loads the guide file itself, so its source is that file's local URL.
    EXPECT_EQ(viewer->Browser()->source(), QUrl::fromLocalFile(guide.fileName()));
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(ToQString("説明")));

    // F1 again: the same window.
    Frame().UpdateCommandUI();
    Frame().GetAction(ID_HELP)->trigger();
    // Still one viewer: F1 shows the window already open and does not make a second.
    EXPECT_EQ(Frame().findChildren<CGuideViewer*>().size(), 1);
    EXPECT_EQ(m_ui.MessageCount(), 0);
}

TEST_F(FirstUseTest, HelpWithoutTheGuideSaysSo)
{
    StartProgram();
    // No docs/guide.html exists here, so nothing reaches the desktop and the one message names the
    // missing path.
    Frame().OnCommand(ID_HELP_INDEX);
    EXPECT_TRUE(m_ui.DesktopOpened().empty());
    ASSERT_EQ(m_ui.MessageCount(), 1);
    EXPECT_NE(m_ui.LastMessage().text.Find("docs/guide.html"), -1);
}

TEST_F(FirstUseTest, AboutBoxShowsItsWholeTitleAndOnlyOk)
{
    // The About box is built from its model through the registered views alone, without starting
    // the program.
    CQtUiServices services;
    RegisterAllDialogViews(services);
    CAboutDlg about;
    about.m_version = "Varndel Version 1.3.0.1";
    about.BeginModal();
    about.OnInitDialog();
    std::unique_ptr<QDialog> view(services.CreateView(about, nullptr));
    ASSERT_NE(qobject_cast<CAboutDlgView*>(view.get()), nullptr);
    view->show();
    const QString title = ToQString("Varndelのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(view->windowTitle(), title);
    // The window is at least 120 pixels wider than its title text, so the whole title shows.
    EXPECT_GE(view->width(), view->fontMetrics().horizontalAdvance(title) + 120);
    QList<QPushButton*> buttons = view->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    // The only button is OK; the views name each widget "control" followed by its resource id.
    EXPECT_EQ(buttons[0]->objectName(), QStringLiteral("control%1").arg(IDOK));
    auto* version = view->findChild<QLabel*>(QStringLiteral("control%1").arg(IDC_ABOUT_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Varndel Version 1.3.0.1"));
    buttons[0]->click();
    // Clicking OK ends the model with IDOK as its result.
    EXPECT_EQ(about.GetResult(), IDOK);
}

// The window menu of the analysis document's menus.
QMenu* WindowMenu(CMainFrame& frame)
{
    // Walks the submenus of the analysis document's menu bar in order until GetSubMenu returns
    // null, and returns the first that holds the Cascade action; null when none does.
    QAction* cascade = frame.GetAction(ID_WINDOW_CASCADE);
    for (int i = 0; QMenu* menu = frame.GetSubMenu(IDR_TAVIXATYPE, i); ++i)
        if (menu->actions().contains(cascade))
            return menu;
    return nullptr;
}

TEST_F(FirstUseTest, WindowMenuListsTheWindowsAndCtrlF6MovesOn)
{
    StartProgram();
    CMdiChildFrame* first = Frame().OnFileNewAnalysis();
    CMdiChildFrame* second = Frame().OnFileNewAnalysis();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(Frame().GetActiveChild(), second);

    QMenu* menu = WindowMenu(Frame());
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow builds the window list as opening the menu would; its entries are the
    // actions marked with the property "windowList".
    emit menu->aboutToShow();
    QList<QAction*> listed;
    for (QAction* action : menu->actions())
        if (action->property("windowList").toBool() && !action->isSeparator())
            listed << action;
    ASSERT_EQ(listed.size(), 2);
    // Entries are numbered from &1 in the order the windows were made, so the first window comes
    // first; only the active second window is checked.
    EXPECT_TRUE(listed[0]->text().startsWith(QStringLiteral("&1 ")));
    EXPECT_TRUE(listed[0]->text().endsWith(first->windowTitle()));
    EXPECT_FALSE(listed[0]->isChecked());
    EXPECT_TRUE(listed[1]->isChecked());
    // Triggering an entry makes its window the active one.
    listed[0]->trigger();
    EXPECT_EQ(Frame().GetActiveChild(), first);

    // Opened again, the list is the same length.
    emit menu->aboutToShow();
    int count = 0;
    for (QAction* action : menu->actions())
        count += action->property("windowList").toBool() && !action->isSeparator();
    // Still two: showing the menu again rebuilds the list instead of adding to it.
    EXPECT_EQ(count, 2);

    QAction* next = nullptr;
    // The Ctrl+F6 action is found by its shortcut among the frame's actions; if several matched,
    // the last would win.
    for (QAction* action : Frame().actions())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F6))
            next = action;
    ASSERT_NE(next, nullptr);
    // With the first window active, Ctrl+F6 moves on to the second.
    next->trigger();
    EXPECT_EQ(Frame().GetActiveChild(), second);
}

TEST_F(FirstUseTest, OpenDialogsStartInTheFolderOfTheDocuments)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("site"))));
    const CString sample = CopySample("bh-small.tvq", QStringLiteral("site/bh-small.tvq"));
    StartProgram();
    // The folder is cleared so that the value read after opening can only come from the opened
    // document.
    SetFileDialogFolder("");
    // Opening the sample records its folder, with a trailing slash.
    ASSERT_NE(Frame().OpenDocumentFile(sample), nullptr);
    EXPECT_EQ(GetFileDialogFolder(), m_folder + "site/");

    // A dialog given no folder starts there; one given a folder keeps it.
    FileDialogRequest request;
    EXPECT_EQ(GetFileDialogStartPath(request), m_folder + "site/");
    // A bare file name is joined to the recorded folder; an absolute path is kept as given.
    request.initialPath = "無題.tvp";
    EXPECT_EQ(GetFileDialogStartPath(request), m_folder + "site/無題.tvp");
    request.initialPath = "/data/x.tvp";
    EXPECT_EQ(GetFileDialogStartPath(request), "/data/x.tvp");

    // The current document's folder wins when another window becomes active.
    SetFileDialogFolder("/elsewhere/");
    // The active child is the sample's data window; a new analysis window takes over, and making
    // the data window active again brings its document's folder back.
    CMdiChildFrame* data = Frame().GetActiveChild();
    Frame().OnFileNewAnalysis();
    Frame().GetMdiArea()->setActiveSubWindow(data);
    EXPECT_EQ(GetFileDialogFolder(), m_folder + "site/");
    // The folder outlives this test, so it is cleared to keep it out of the tests that follow.
    SetFileDialogFolder("");
}

TEST_F(FirstUseTest, TheMouseWheelScrollsTheDataGrid)
{
    // The large sample has enough rows for the grid to scroll.
    const CString sample = CopySample("bh-large.tvq");
    StartProgram();
    CMdiChildFrame* data = Frame().OpenDocumentFile(sample);
    ASSERT_NE(data, nullptr);
    auto* view = data->findChild<CDiscoDatView*>();
    ASSERT_NE(view, nullptr);
    // A fixed size gives the grid a known number of visible rows, so the wheel has room to move.
    view->resize(600, 300);
    ASSERT_EQ(view->GetModel().GetFirstVisibleRow(), 0);

    const QPointF at(100, 100);
    // An angle delta of -120 is one notch down, and each notch moves the first visible row by
    // wheelScrollLines; with 3 lines, two notches down give row 6 and one notch up returns to row
    // 3.
    QWheelEvent down(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &down);
    const int lines = QApplication::wheelScrollLines();
    EXPECT_EQ(view->GetModel().GetFirstVisibleRow(), lines);
    QApplication::sendEvent(view, &down);
    EXPECT_EQ(view->GetModel().GetFirstVisibleRow(), 2 * lines);
    QWheelEvent up(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(view->GetModel().GetFirstVisibleRow(), lines);
}

} // namespace
