/*
 * Tests the application shell, each test started in a folder of its own through ProgramTest. The
 * tests cover the main frame's menus, actions and toolbar, the settings file, command-update
 * routing, the questions asked before closing documents, save-as and opening files from the
 * command line. They also cover the recent-file list, printer lending and the splash window.
 * Message boxes, dialogs and file choosers go through m_ui, whose queued answers and recorded
 * messages let a test drive and check every prompt. m_app.reset() ends the running application, so
 * a test can start it again and see what the first run stored.
 */
#include "support/ProgramTest.h"

#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CRecentFileList.h"
#include "app/CSplashScreenWnd.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixanApp.h"
#include "data/CTemplateList.h"
#include "document/CTavixDocument.h"
#include "data/ShellServices.h"
#include "platform/CScriptedUi.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/qt/QtText.h"

#include "DataResources.h"
#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

#include <memory>

namespace {

// Converts a CP932 literal with ToQString so it can be compared with Qt text.
QString Q(const char* cp932) { return ToQString(cp932); }

// A started application in a folder of its own: settings file, templates and the
// recent-file list all stay inside it.
class ShellTest : public ProgramTest {
protected:
    using ProgramTest::Start;
    // The using declaration keeps ProgramTest's option-taking Start visible, since declaring this
    // Start would otherwise hide it.
    void Start() { StartProgram(); }
    // Asks the frame's command-update route about one id, apart from the QAction's own enabled
    // state.
    bool Enabled(UINT id) { return Frame().QueryCommandUI(id).IsEnabled(); }
    // Returns the menu bar's top-level titles in order; they change when an analysis window brings
    // its own menu.
    QStringList MenuTitles()
    {
        QStringList titles;
        for (QAction* action : Frame().menuBar()->actions())
            titles << action->text();
        return titles;
    }

};

TEST_F(ShellTest, StartUpBuildsTheMainWindowAndInstallsItsServices)
{
    Start();
    // Starting installs the main frame as the global shell services and main frame;
    // TemplateListIsSavedWhenTheMainWindowGoes checks that exiting removes both.
    EXPECT_EQ(&GetShellServices(), static_cast<IShellServices*>(&Frame()));
    EXPECT_EQ(GetMainFrame(), &Frame());
    // The settings file lives in the settings folder, while the program folder is the test's own
    // m_folder.
    EXPECT_EQ(m_app->GetSettings().GetPath(), SettingsPath("varndel.opt"));
    EXPECT_EQ(m_app->GetProgramFolder(), m_folder);
    EXPECT_EQ(GetShellServices().GetDefaultNotation(), 101);
    EXPECT_EQ(Frame().GetTemplateList().GetTemplateFolder(), SettingsPath("Template/"));
    EXPECT_EQ(Frame().windowTitle(), Q("Tavixan"));
    // No document without a file on the command line.
    EXPECT_TRUE(Frame().GetChildren().empty());
    EXPECT_EQ(MenuTitles(), (QStringList{Q("ﾌｧｲﾙ(&F)"), Q("表示(&V)"), Q("ﾍﾙﾌﾟ(&H)")}));

    struct Case {
        UINT id;
        const char* text;
        QKeySequence shortcut;
    };
    // Each case gives an id, the expected menu text and the expected shortcut; an empty text means
    // the text is not checked, and an empty QKeySequence means no shortcut.
    const Case cases[] = {
        {ID_FILE_OPEN, "開く(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {ID_FILE_SAVE, "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {ID_FILE_PRINT, "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {ID_DEFAULT_TEMPLATE, "標準ﾃﾝﾌﾟﾚｰﾄ選択(&T)...", QKeySequence()},
        {ID_FILE_NEW_ANALYSIS, "解析ﾄﾞｷｭﾒﾝﾄ", QKeySequence()},
        {ID_ITEM_LOCATION, "位置／ｻｲｽﾞ(&L)...", QKeySequence()},
        {ID_APP_ABOUT, "Varndel のﾊﾞｰｼﾞｮﾝ情報(&A)...", QKeySequence()},
        {ID_HELP, "", QKeySequence(Qt::Key_F1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QAction* action = Frame().GetAction(c.id);
        ASSERT_NE(action, nullptr);
        // ID_HELP has no text here, so only its F1 shortcut is checked.
        if (*c.text) {
            EXPECT_EQ(action->text(), Q(c.text));
        }
        EXPECT_EQ(action->shortcut(), c.shortcut);
    }

    // Toolbar 128 in order, separators as separators.
    QList<QAction*> buttons = Frame().findChild<QToolBar*>()->actions();
    // The toolbar holds exactly one action per kMainToolbar entry. A zero entry must be a
    // separator, and any other entry must be the very QAction the frame returns for that id.
    ASSERT_EQ(buttons.size(), qsizetype(std::size(kMainToolbar)));
    for (size_t i = 0; i < std::size(kMainToolbar); ++i) {
        if (kMainToolbar[i] == 0)
            EXPECT_TRUE(buttons[qsizetype(i)]->isSeparator());
        else
            EXPECT_EQ(buttons[qsizetype(i)], Frame().GetAction(kMainToolbar[i]));
    }

    // Status text set as a CP932 string must read back unchanged.
    Frame().SetStatusText("ﾍﾟｰｼﾞ 1 を描画中");
    EXPECT_EQ(Frame().GetStatusText(), "ﾍﾟｰｼﾞ 1 を描画中");
}

TEST_F(ShellTest, SxfAuthorDataComesFromTheSettingsFileAndIsWrittenAtOnce)
{
    const CString opt = SettingsPath("varndel.opt");
    // The settings folder has to exist before WritePrivateProfileString can create the file the
    // application reads at start.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ToNativePath(m_settingsFolder))));
    ASSERT_TRUE(WritePrivateProfileString("SxfOption", "Author", "山田 太郎", opt));
    ASSERT_TRUE(WritePrivateProfileString("SxfOption", "Organization", "地質調査", opt));
    Start();
    EXPECT_STREQ(m_app->GetSxfAuthor(), "山田 太郎");
    EXPECT_STREQ(m_app->GetSxfOrganization(), "地質調査");

    // A null author is stored as an empty value rather than removing the key, so the read returns
    // "" instead of the default "default".
    EXPECT_TRUE(m_app->SetSxfAuthor(nullptr));
    EXPECT_TRUE(m_app->SetSxfOrganization("測量部"));
    char buffer[256] = "x";
    GetPrivateProfileString("SxfOption", "Author", "default", buffer, sizeof buffer, opt);
    EXPECT_STREQ(buffer, "");
    GetPrivateProfileString("SxfOption", "Organization", "", buffer, sizeof buffer, opt);
    EXPECT_STREQ(buffer, "測量部");
}

TEST_F(ShellTest, FileNewOpensAnAnalysisWindowWithItsMenu)
{
    Start();
    // The new window starts with one unmodified page, and the main window's title takes the
    // document's name.
    EXPECT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    auto* child = dynamic_cast<CTavixDocFrame*>(Frame().GetActiveChild());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), Q("無題 - [ ﾍﾟｰｼﾞ 1 ]"));
    EXPECT_EQ(child->GetTitleText(), "無題 - [ ﾍﾟｰｼﾞ 1 ]");
    EXPECT_EQ(child->GetDocument().GetPageCount(), 1);
    EXPECT_FALSE(child->GetDocument().IsModified());
    EXPECT_EQ(Frame().windowTitle(), Q("Tavixan - 無題"));

    // The analysis menu: the item menu is submenu 4.
    EXPECT_EQ(Frame().GetCurrentMenuId(), UINT(IDR_TAVIXATYPE));
    // With an analysis window active, the menu bar is IDR_TAVIXATYPE and has eight menus.
    ASSERT_EQ(MenuTitles().size(), 8);
    EXPECT_EQ(MenuTitles()[4], Q("操作(&C)"));
    EXPECT_EQ(Frame().GetSubMenu(IDR_TAVIXATYPE, 4)->title(), Q("操作(&C)"));

    // The last window closed gives the main frame's menu back.
    child->close();
    // Runs the posted deferred deletions so the closed window is gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Frame().GetChildren().empty());
    EXPECT_EQ(Frame().GetCurrentMenuId(), UINT(IDR_MAINFRAME));
    EXPECT_EQ(Frame().windowTitle(), Q("Tavixan"));
}

// "ｱｲｺﾝの整列" lines the minimised windows up along the bottom of the client area, in the
// order they were opened, and leaves the other windows where they are (no tiling).
TEST_F(ShellTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom)
{
    Start();
    Frame().show();   // the client area gets its size
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
    const std::vector<CMdiChildFrame*> children = Frame().GetChildren();
    ASSERT_EQ(children.size(), 3u);
    // Window 2 is left normal with a known geometry. Windows 0 and 1 are minimised and moved to
    // scattered places, so the arrangement has to put them back.
    children[2]->showNormal();
    children[2]->setGeometry(40, 30, 300, 200);
    children[0]->showMinimized();
    children[1]->showMinimized();
    children[0]->move(150, 20);
    children[1]->move(10, 60);
    const QRect normal = children[2]->geometry();

    ASSERT_TRUE(Enabled(ID_WINDOW_ARRANGE));
    ASSERT_TRUE(Frame().OnCommand(ID_WINDOW_ARRANGE));
    // bottom is the viewport's height, and the width check ensures both icons fit on one row.
    const int bottom = Frame().GetMdiArea()->viewport()->height();
    ASSERT_GT(Frame().GetMdiArea()->viewport()->width(), children[0]->width() + children[1]->width());
    EXPECT_TRUE(children[0]->isMinimized());
    EXPECT_TRUE(children[1]->isMinimized());
    // Window 0 goes to x 0 and window 1 directly after it at x equal to window 0's width, both
    // with their lower edges on the viewport's bottom.
    EXPECT_EQ(children[0]->geometry().topLeft(), QPoint(0, bottom - children[0]->height()));
    EXPECT_EQ(children[1]->geometry().topLeft(), QPoint(children[0]->width(), bottom - children[1]->height()));
    EXPECT_EQ(children[2]->geometry(), normal);
}

TEST_F(ShellTest, DefaultTemplateCommandRunsTheSelectionDialog)
{
    Start();
    EXPECT_TRUE(Frame().OnCommand(ID_DEFAULT_TEMPLATE));
    // m_ui records each dialog that is run, so the test can check that exactly one ran and which
    // one.
    ASSERT_EQ(m_ui.Dialogs().size(), 1u);
    EXPECT_EQ(m_ui.Dialogs()[0].id, UINT(IDD_TEMPLATE_SELECT));
}

TEST_F(ShellTest, AboutBoxShowsTheVersion)
{
    Start();
    CString version;
    // The handler runs when the About box opens: it reads the version text and closes the box with
    // OK.
    m_ui.OnDialog(IDD_ABOUTBOX, [&](CDialogModel& d) {
        version = d.GetDlgItemText(IDC_ABOUT_VERSION);
        d.PressButton(IDOK);
    });
    EXPECT_TRUE(Frame().OnCommand(ID_APP_ABOUT));
    EXPECT_EQ(version, "Varndel Version 1.3.0.1");
}

// A page view stand-in that handles two commands, the way the real views do.
class CTestView : public QWidget, public CCmdTarget {
public:
    // AddCommand pairs a handler with its update function, while AddUpdate registers only an
    // update.
    CTestView()
    {
        // Next page is enabled only while canGoNext is set, and each run of it is counted.
        AddCommand(ID_PAGE_NEXT, [this] { ++nextCount; }, [this](CCmdUI& ui) { ui.Enable(canGoNext); });
        AddCommand(ID_VIEW_SNAP, [this] { snap = !snap; }, [this](CCmdUI& ui) {
            ui.Enable();
            ui.SetCheck(snap);
        });
        // The view answers before its frame: saving is refused here.
        AddUpdate(ID_FILE_SAVE, [](CCmdUI& ui) { ui.Enable(FALSE); });
        // The zoom indicator pane takes its text from the view's update function.
        AddUpdate(ID_INDICATOR_ZOOM, [](CCmdUI& ui) {
            ui.Enable();
            ui.SetText("75%");
        });
    }
    bool canGoNext = false;
    bool snap = true;
    int nextCount = 0;
};

TEST_F(ShellTest, UpdatePassEnablesAndChecksAlongTheCommandRoute)
{
    CTestView* view = nullptr;
    // Must be set before Start: every new analysis frame gets a CTestView, and the test keeps a
    // pointer to it.
    CTavixDocFrame::SetViewFactory([&](CTavixDocFrame&, CTavixDocument&) { return view = new CTestView; });
    Start();

    // Main frame alone: its own and the application's commands; nothing else.
    struct Case {
        UINT id;
        bool enabled;
    };
    const Case withoutDocument[] = {
        {ID_FILE_NEW_ANALYSIS, true}, {ID_FILE_OPEN, true},    {ID_APP_ABOUT, true},
        {ID_DEFAULT_TEMPLATE, true},  {ID_FILE_NEW_DATA, true},  {ID_FILE_SAVE, false},
        {ID_PAGE_NEXT, false},        {ID_PLACE_LINE, false},   {ID_WINDOW_CASCADE, false},
    };
    // One update pass runs first; the route's answer and the QAction's state must then agree for
    // every id.
    Frame().UpdateCommandUI();
    for (const Case& c : withoutDocument) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Enabled(c.id), c.enabled);
        EXPECT_EQ(Frame().GetAction(c.id)->isEnabled(), c.enabled);
    }

    ASSERT_NE(Frame().OnFileNewAnalysis(), nullptr);
    ASSERT_NE(view, nullptr);
    // ID_FILE_SAVE stays disabled even with a document, because the view's update answers before
    // the frame's.
    const Case withDocument[] = {
        {ID_FILE_CLOSE, true}, {ID_FILE_SAVE_AS, true}, {ID_FILE_SAVE, false},
        {ID_PAGE_NEXT, false}, {ID_VIEW_SNAP, true},    {ID_WINDOW_CASCADE, true},
    };
    for (const Case& c : withDocument) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Frame().GetAction(c.id)->isEnabled(), c.enabled);
    }
    EXPECT_TRUE(Frame().GetAction(ID_VIEW_SNAP)->isChecked());
    EXPECT_EQ(Frame().GetPaneText(ID_INDICATOR_ZOOM), "75%");

    // A disabled command does not run; once enabled it does, and the pass after it
    // shows what the command changed.
    EXPECT_FALSE(Frame().OnCommand(ID_PAGE_NEXT));
    EXPECT_EQ(view->nextCount, 0);
    view->canGoNext = true;
    // After canGoNext changes, another update pass is needed before the QAction shows as enabled.
    Frame().UpdateCommandUI();
    EXPECT_TRUE(Frame().GetAction(ID_PAGE_NEXT)->isEnabled());
    Frame().GetAction(ID_PAGE_NEXT)->trigger();
    EXPECT_EQ(view->nextCount, 1);
    Frame().GetAction(ID_VIEW_SNAP)->trigger();
    EXPECT_FALSE(view->snap);
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_SNAP)->isChecked());
}

TEST_F(ShellTest, ClosingAModifiedDocumentAsksFirst)
{
    Start();
    auto* child = dynamic_cast<CTavixDocFrame*>(Frame().OnFileNewAnalysis());
    ASSERT_NE(child, nullptr);
    child->GetDocument().SetModifiedFlag();

    // The queued Cancel answers the save question: CloseAllDocuments returns false and the window
    // stays open.
    m_ui.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(Frame().CloseAllDocuments());
    EXPECT_EQ(m_ui.LastMessage().text, "無題 への変更を保存しますか？");
    EXPECT_EQ(Frame().GetChildren().size(), 1u);

    // Answering No closes the window without saving.
    m_ui.QueueAnswer(IDNO);
    EXPECT_TRUE(Frame().CloseAllDocuments());
    EXPECT_TRUE(Frame().GetChildren().empty());
}

TEST_F(ShellTest, ExitAsksAboutEveryModifiedDocumentBeforeClosingAny)
{
    Start();
    std::vector<CTavixDocFrame*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(dynamic_cast<CTavixDocFrame*>(Frame().OnFileNewAnalysis()));
        ASSERT_NE(children.back(), nullptr);
    }
    children[0]->GetDocument().SetModifiedFlag();
    children[2]->GetDocument().SetModifiedFlag();

    // Don't save the first, cancel at the second question: every window stays, the first
    // document still modified.
    m_ui.QueueAnswer(IDNO);
    m_ui.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(m_ui.MessageCount(), 2);
    EXPECT_EQ(Frame().GetChildren().size(), 3u);
    EXPECT_TRUE(children[0]->GetDocument().IsModified());

    // Asked again, both answered: all go, and nobody is asked twice.
    m_ui.Reset();
    m_ui.QueueAnswer(IDNO);
    m_ui.QueueAnswer(IDNO);
    EXPECT_TRUE(Frame().close());
    // Exactly two questions again, one per modified document, so the earlier round is not
    // repeated.
    EXPECT_EQ(m_ui.MessageCount(), 2);
    EXPECT_TRUE(Frame().GetChildren().empty());
}

TEST_F(ShellTest, SaveAsWritesTheFileAndItOpensFromTheCommandLine)
{
    Start();
    auto* child = dynamic_cast<CTavixDocFrame*>(Frame().OnFileNewAnalysis());
    ASSERT_NE(child, nullptr);
    const CString path = m_folder + "孔1.tvp";
    // QueueFile supplies the path that the next file chooser returns.
    m_ui.QueueFile(path);
    EXPECT_TRUE(Frame().OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(child->windowTitle(), Q("孔1.tvp - [ ﾍﾟｰｼﾞ 1 ]"));
    // Saving puts the new path at the top of the recent files.
    EXPECT_EQ(m_app->GetRecentFiles().GetPath(0), path);
    m_app.reset(); // writes the recent files

    AppStartOptions options = Options();
    // On the second start, the path after the Qt style option opens as a document, and the recent
    // files read back as one entry.
    options.arguments = {"-style=fusion", path};
    ASSERT_TRUE(Start(options));
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    EXPECT_EQ(m_app->GetRecentFiles().GetCount(), 1);
    EXPECT_EQ(m_app->GetRecentFiles().GetPath(0), path);
    // The recent file is in the File menu.
    Frame().UpdateCommandUI();
    // The first recent-file menu item reads "&1 " followed by the path.
    EXPECT_EQ(Frame().GetAction(ID_FILE_MRU_FILE1)->text(), Q("&1 ") + Q(path));
}

TEST_F(ShellTest, AFileThatCannotBeOpenedEndsTheStart)
{
    struct Case {
        const char* name;
        const char* message; // null: the document's own message
    };
    const Case cases[] = {
        {"missing.tvp", nullptr},
        {"picture.png", "無効なﾌｧｲﾙです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.Reset();
        AppStartOptions options = Options();
        options.arguments = {m_folder + c.name};
        // Start fails, no main frame remains and exactly one message is shown. Only the
        // invalid-file case checks that message's text and caption.
        EXPECT_FALSE(Start(options));
        EXPECT_EQ(m_app->GetMainFrame(), nullptr);
        ASSERT_EQ(m_ui.MessageCount(), 1);
        if (c.message) {
            EXPECT_EQ(m_ui.LastMessage().text, c.message);
            EXPECT_EQ(m_ui.LastMessage().caption, "Tavixan");
        }
        // The failed application is ended before the next case starts its own.
        m_app.reset();
    }
}

TEST_F(ShellTest, FileOpenDispatchesByKind)
{
    Start();
    // A .txt file is refused with the invalid-file message. The single file request offered
    // default extension "tvq" and five filters.
    m_ui.QueueFile(m_folder + "notes.txt");
    EXPECT_TRUE(Frame().OnCommand(ID_FILE_OPEN));
    EXPECT_TRUE(m_ui.HasMessage("無効なﾌｧｲﾙです。"));
    ASSERT_EQ(m_ui.FileRequests().size(), 1u);
    EXPECT_EQ(m_ui.FileRequests()[0].defaultExt, "tvq");
    EXPECT_EQ(m_ui.FileRequests()[0].filters.size(), 5u);

    // A data file goes to the data document kind.
    CString opened;
    // Replaces the data document opener. It receives the chosen path, and a null path stands for a
    // new document, recorded as "(new)"; returning nullptr opens no window.
    Frame().SetDataOpener([&](CMainFrame&, const char* path) -> CMdiChildFrame* {
        opened = path ? path : "(new)";
        return nullptr;
    });
    // An upper-case .CSV extension is still routed to the data opener.
    m_ui.QueueFile(m_folder + "bh1.CSV");
    Frame().OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(opened, m_folder + "bh1.CSV");
    EXPECT_TRUE(Enabled(ID_FILE_NEW_DATA));
}

TEST_F(ShellTest, TemplateListIsSavedWhenTheMainWindowGoes)
{
    Start();
    // ExitInstance writes the template list's version to the settings file and puts the default
    // shell services back.
    m_app->ExitInstance();
    char buffer[16] = "";
    GetPrivateProfileString("DatTemplate", "Version", "", buffer, sizeof buffer, SettingsPath("varndel.opt"));
    EXPECT_STRNE(buffer, "");
    // The core is back on its default services.
    EXPECT_NE(dynamic_cast<CDefaultShellServices*>(&GetShellServices()), nullptr);
    EXPECT_EQ(GetMainFrame(), nullptr);
}

// --- Printer lending ----------------------------------------------------------------------

PrinterPageSetup PrinterNamed(const char* name)
{
    // Builds a setup whose dev mode names the given device; snprintf cuts the name to the size of
    // the field.
    PrinterPageSetup setup;
    setup.hasDevMode = true;
    std::snprintf(setup.devMode.dmDeviceName, sizeof setup.devMode.dmDeviceName, "%s", name);
    return setup;
}

TEST(PrinterLending, NestedLendingGivesTheApplicationItsPrinterBack)
{
    CTavixanApp app;
    app.SetCurrentPrinter(PrinterNamed("app"));
    PrinterPageSetup doc1 = PrinterNamed("doc1");
    PrinterPageSetup doc2 = PrinterNamed("doc2");

    // Popping with nothing lent changes neither the document nor the application.
    app.PopPrinter(&doc1); // nothing lent: nothing changes
    EXPECT_STREQ(doc1.devMode.dmDeviceName, "doc1");
    EXPECT_STREQ(app.GetCurrentPrinter().devMode.dmDeviceName, "app");

    // Pushing null lends nothing and is not counted.
    app.PushPrinter(nullptr);
    EXPECT_EQ(app.GetLendCount(), 0);
    app.PushPrinter(&doc1);
    // Lending nests, and the current printer follows the last document pushed.
    app.PushPrinter(&doc2);
    EXPECT_STREQ(app.GetCurrentPrinter().devMode.dmDeviceName, "doc2");
    // The print dialog chose another printer: it goes to the document.
    app.SetCurrentPrinter(PrinterNamed("chosen"));
    // Pop copies the current printer, here the one the dialog chose, back into that document and
    // lowers the count to 1.
    app.PopPrinter(&doc2);
    EXPECT_STREQ(doc2.devMode.dmDeviceName, "chosen");
    EXPECT_EQ(app.GetLendCount(), 1);
    // RestoreAppPrinter brings the application's own printer back while one lend is still open;
    // the final pop then leaves it as it is.
    app.RestoreAppPrinter();
    EXPECT_STREQ(app.GetCurrentPrinter().devMode.dmDeviceName, "app");
    app.PopPrinter(&doc1);
    EXPECT_EQ(app.GetLendCount(), 0);
    EXPECT_STREQ(app.GetCurrentPrinter().devMode.dmDeviceName, "app");
}

// --- Recent files ---------------------------------------------------------------------------

TEST(RecentFileList, KeepsFourNewestFirstAndSurvivesTheRegistry)
{
    CRecentFileList list;
    // A repeated path moves to the front, the empty string is ignored, and only four entries are
    // kept. After 1 to 4 the list is 4,3,2,1; the second 2 gives 2,4,3,1; then 5 gives 5,2,4,3.
    for (const char* path : {"/a/1.tvp", "/a/2.tvq", "/a/3.tvp", "/a/4.tvp", "/a/2.tvq", "/a/5.tvp", ""})
        list.Add(path);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetPath(0), "/a/5.tvp");
    EXPECT_EQ(list.GetPath(1), "/a/2.tvq");
    EXPECT_EQ(list.GetPath(3), "/a/3.tvp");
    EXPECT_EQ(list.GetDisplayName(1), "&2 /a/2.tvq");

    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("r.ini")), QSettings::IniFormat);
    // The new entry goes to the front, and writing then reading the list gives back four entries
    // with it first.
    list.Add("/ﾃﾞｰﾀ/孔1.tvq");
    list.WriteList(settings);
    CRecentFileList again;
    again.ReadList(settings);
    ASSERT_EQ(again.GetCount(), 4);
    EXPECT_EQ(again.GetPath(0), "/ﾃﾞｰﾀ/孔1.tvq");
}

TEST(RecentFileList, KeepsFullPaths)
{
    const CString current = FromNativePath(QDir::currentPath().toStdString());
    CRecentFileList list;
    // Paths are stored normalised: "/d/./x//y/../a.tvp" becomes "/d/x/a.tvp". A relative name is
    // joined to the current folder, so "sub/../doc.tvp" is the same file as "doc.tvp" and only
    // moves it to the front.
    list.Add("/d/./x//y/../a.tvp");
    list.Add("doc.tvp");
    list.Add("sub/../doc.tvp"); // the same file: one entry
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPath(0), current + "/doc.tvp");
    EXPECT_EQ(list.GetPath(1), "/d/x/a.tvp");
}

// A name typed on the command line goes into the list as a full path, so that the entry
// opens the file from any folder the program is started in later; an entry written
// before as a full path still opens as it is.
TEST_F(ShellTest, RecentFilesFromTheCommandLineOpenFromAnotherFolder)
{
    CopySample("bh-small.tvq", QStringLiteral("孔1.tvq"));
    const QString previous = QDir::currentPath();
    // The program starts inside the test folder so the relative name resolves there. The previous
    // folder is restored before the assertion so a failure cannot leave it changed.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    AppStartOptions options = Options();
    options.arguments = {"孔1.tvq"};
    const BOOL started = Start(options);
    QDir::setCurrent(previous);
    ASSERT_TRUE(started);
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    m_app.reset(); // writes the recent files
    {
        // The inner scope ends the QSettings object, which writes the changed value before the
        // next start reads the file.
        QSettings registry(Options().registryFile, QSettings::IniFormat);
        EXPECT_EQ(registry.value(QStringLiteral("Recent File List/File1")).toString(),
                  m_dir.filePath(QStringLiteral("孔1.tvq")));
        // An entry of an earlier version, a full path with the program's separators.
        registry.setValue(QStringLiteral("Recent File List/File2"), m_dir.filePath(QStringLiteral("孔1.tvq")));
    }

    // Each start reads the stored list, and each recent entry must open the file without a
    // message, as one window titled by the file name.
    for (UINT command : {ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 1}) {
        SCOPED_TRACE(command - ID_FILE_MRU_FILE1);
        StartProgram(); // in the test's own folder
        m_ui.Reset();
        EXPECT_TRUE(Frame().OnCommand(command));
        EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
        ASSERT_EQ(Frame().GetChildren().size(), 1u);
        EXPECT_EQ(Frame().GetChildren()[0]->GetDocumentTitle(), "孔1.tvq");
        Frame().CloseAllDocuments();
        m_app.reset();
    }
}

// The recent-file list that cannot be stored (its folder made a file, which stops root
// as well) is reported as every other setting is.
TEST_F(ShellTest, RecentFilesThatCannotBeStoredAreReported)
{
    // A plain file named "blocked" makes "blocked/registry.ini" unwritable, because its parent is
    // not a folder.
    QFile blocker(m_dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppStartOptions options = Options();
    options.registryFile = m_dir.filePath(QStringLiteral("blocked/registry.ini"));
    ASSERT_TRUE(Start(options));
    // Adds an entry so there is a list to store at exit.
    m_app->AddToRecentFileList(Path("a.tvp"));
    m_ui.Reset();
    m_app->ExitInstance();
    ASSERT_EQ(m_ui.MessageCount(), 1);
    EXPECT_EQ(m_ui.LastMessage().text, CString("設定を保存できませんでした。\n") + Path("blocked/registry.ini"));
    EXPECT_EQ(m_ui.LastMessage().caption, "Tavixan");

    // Stored, it says nothing.
    ASSERT_TRUE(Start(Options()));
    m_app->AddToRecentFileList(Path("a.tvp"));
    m_ui.Reset();
    m_app->ExitInstance();
    EXPECT_EQ(m_ui.MessageCount(), 0);
}

// --- Splash window ----------------------------------------------------------------------------

class PressProbe : public QWidget {
public:
    // Counts key and mouse presses that reach the probe's own handlers.
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(SplashScreen, AKeyOrMousePressClosesItAndIsSwallowed)
{
    PressProbe probe;
    // While the splash is disabled, ShowSplashScreen creates nothing.
    CSplashScreenWnd::EnableSplashScreen(FALSE);
    CSplashScreenWnd::ShowSplashScreen(&probe);
    EXPECT_EQ(CSplashScreenWnd::GetInstance(), nullptr);

    CSplashScreenWnd::EnableSplashScreen(TRUE);
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        CSplashScreenWnd::ShowSplashScreen(&probe);
        ASSERT_NE(CSplashScreenWnd::GetInstance(), nullptr);
        CSplashScreenWnd* first = CSplashScreenWnd::GetInstance();
        // Showing again while a splash is up keeps the same instance.
        CSplashScreenWnd::ShowSplashScreen(&probe); // one at a time
        EXPECT_EQ(CSplashScreenWnd::GetInstance(), first);

        std::unique_ptr<QEvent> press;
        if (kind == 0)
            press = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        else
            press = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The press closes the splash at once and is consumed before the probe's handlers, so
        // presses stays 0.
        QApplication::sendEvent(&probe, press.get());
        EXPECT_EQ(CSplashScreenWnd::GetInstance(), nullptr);
        EXPECT_EQ(probe.presses, 0);
        // Runs the posted deferred deletions so the closed splash window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // With the splash gone, presses arrive again.
        QApplication::sendEvent(&probe, press.get());
        EXPECT_EQ(probe.presses, 1);
        probe.presses = 0;
    }
    // Disables the splash again so that it stays off after this test.
    CSplashScreenWnd::EnableSplashScreen(FALSE);
}

} // namespace
