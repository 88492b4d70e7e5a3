// The export dialog and the file-exists prompt, driven through their models: what they
// show for each kind, the page range they work out, and the file names they ask for.
#include "cadexport/CCadExportDlg.h"
#include "cadexport/CFileExistsDlg.h"
#include "platform/CScriptedUi.h"
#include "support/FileBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnv.h"
#include "support/ScopedFileDialogFolder.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks one radio button of the range group (the paper frame check box sits between
// its ids, so CheckRadioButton over the id range would clear it too).
void ChooseRange(CCadExportDlg& d, int radio)
{
    // Each radio is set on its own, so that only the four range buttons are touched.
    for (int id : {IDC_CAD_RANGE_ALL, IDC_CAD_RANGE_CURRENT, IDC_CAD_RANGE_PAGES, IDC_CAD_RANGE_GRAPH})
        d.CheckDlgButton(id, id == radio ? BST_CHECKED : BST_UNCHECKED);
}

// The dialog as the export command fills it.
struct ExportDialog {
    // The fields must be set before BeginModal and OnInitDialog, which read them. Both names end
    // in ".tvp", and the dialog replaces that with its kind's extension (kind 0 gives "plan.dxf").
    explicit ExportDialog(int kind, int pages = 4, BOOL graph = FALSE)
    {
        dlg.m_kind = kind;
        dlg.m_fileName = "C:\\d\\plan.tvp";
        dlg.m_graphFileName = "C:\\d\\plan.tvp";
        dlg.m_pageCount = pages;
        dlg.m_graphAvailable = graph;
        dlg.m_author = "author";
        dlg.m_organization = "org";
        // Range 0 makes OnInitDialog check the "all" radio. A graph flag of FALSE leaves the graph
        // radio disabled.
        dlg.m_range = 0;
        dlg.BeginModal();
        dlg.OnInitDialog();
    }
    CCadExportDlg dlg;
};

TEST(CadExportDlg, TheDxfDialogLeavesOutTheSxfGroup)
{
    CScriptedUi ui;
    struct Case {
        int kind;
        const char* title;
        const char* fileName;
        BOOL sxf;
    };
    // Each row gives kind, expected title, file name after init, and whether the SXF group shows:
    // kind 0 ".dxf", kind 1 ".p21", kind 2 ".sfc".
    const Case cases[] = {
        {0, "DXFﾌｧｲﾙ作成", "C:\\d\\plan.dxf", FALSE},
        {1, "SXFﾌｧｲﾙ作成", "C:\\d\\plan.p21", TRUE},
        {2, "SXFﾌｧｲﾙ作成", "C:\\d\\plan.sfc", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ExportDialog d(c.kind);
        CCadExportDlg& dlg = d.dlg;
        EXPECT_EQ(dlg.GetWindowText(), c.title);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CAD_FILE_NAME), c.fileName);
        // Init rewrites the graph file name with the kind's extension as well.
        EXPECT_EQ(dlg.m_graphFileName, c.fileName);
        EXPECT_EQ(dlg.Controls().IsVisible(IDC_CAD_SXF_GROUP), c.sxf);
        EXPECT_EQ(dlg.Controls().IsEnabled(IDC_CAD_AUTHOR), c.sxf);
        EXPECT_EQ(dlg.Controls().IsEnabled(IDC_CAD_ORGANIZATION), c.sxf);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CAD_AUTHOR), "author");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CAD_PAGE_FROM), "1");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CAD_PAGE_TO), "");
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CAD_RANGE_ALL), BST_CHECKED);
        EXPECT_FALSE(dlg.Controls().IsEnabled(IDC_CAD_RANGE_GRAPH));
    }
}

TEST(CadExportDlg, TheRangeGivesTheFirstAndLastPage)
{
    CScriptedUi ui;
    struct Case {
        int radio;
        const char* from;
        const char* to;
        int pages;
        int first, last;
    };
    // Each row gives radio, typed from and to, page count, and the first and last pages OK must
    // store. "All" ignores typed pages (4 pages gives 1..4). An empty field means the first or
    // last page. "7" with 4 pages gives 4..4. "x".."0" gives 1..4. "-2" is kept as it is. With 100
    // pages, "3".."9" stays 3..9.
    const Case cases[] = {
        {IDC_CAD_RANGE_ALL, "3", "3", 4, 1, 4},
        {IDC_CAD_RANGE_PAGES, "5", "2", 4, 2, 4},
        {IDC_CAD_RANGE_PAGES, "", "", 4, 1, 4},
        {IDC_CAD_RANGE_PAGES, "2", "3", 4, 2, 3},
        {IDC_CAD_RANGE_PAGES, "7", "", 4, 4, 4},
        {IDC_CAD_RANGE_PAGES, "x", "0", 4, 1, 4},
        {IDC_CAD_RANGE_PAGES, "-2", "1", 4, -2, 1},
        {IDC_CAD_RANGE_PAGES, "3", "9", 100, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        ExportDialog d(0, c.pages);
        CCadExportDlg& dlg = d.dlg;
        ChooseRange(dlg, c.radio);
        dlg.SetDlgItemText(IDC_CAD_PAGE_FROM, c.from);
        dlg.SetDlgItemText(IDC_CAD_PAGE_TO, c.to);
        // The paper frame stays set because ChooseRange never touches its check box.
        dlg.PressButton(IDOK);
        ASSERT_TRUE(dlg.IsEnded());
        EXPECT_EQ(dlg.GetResult(), IDOK);
        EXPECT_EQ(dlg.m_firstPage, c.first);
        EXPECT_EQ(dlg.m_lastPage, c.last);
        EXPECT_EQ(dlg.m_fileName, "C:\\d\\plan.dxf");
        EXPECT_TRUE(dlg.m_paperFrame);
    }
}

TEST(CadExportDlg, TypedNamesGetTheKindsExtensionAndLongSxfTextsAreRefused)
{
    CScriptedUi ui;
    ExportDialog d(1);
    CCadExportDlg& dlg = d.dlg;
    ChooseRange(dlg, IDC_CAD_RANGE_CURRENT);
    dlg.SetDlgItemText(IDC_CAD_FILE_NAME, "D:\\out\\sheet");
    // 257 characters are refused with one message and the focus on the author field; the 256
    // characters below are accepted.
    dlg.SetDlgItemText(IDC_CAD_AUTHOR, std::string(257, 'a').c_str());
    dlg.PressButton(IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetFocusControl(), IDC_CAD_AUTHOR);
    EXPECT_EQ(ui.MessageCount(), 1);

    dlg.SetDlgItemText(IDC_CAD_AUTHOR, std::string(256, 'a').c_str());
    dlg.SetDlgItemText(IDC_CAD_ORGANIZATION, "地質調査部");
    dlg.PressButton(IDOK);
    ASSERT_TRUE(dlg.IsEnded());
    // A typed name without an extension gets the kind's extension, ".p21" for kind 1.
    EXPECT_EQ(dlg.m_fileName, "D:\\out\\sheet.p21");
    EXPECT_EQ(dlg.m_author.GetLength(), 256);
    EXPECT_EQ(dlg.m_organization, "地質調査部");
    EXPECT_EQ(dlg.m_range, CCadExportDlg::kRangeCurrent);
}

TEST(CadExportDlg, BrowseAndAnEmptyNameUseTheSaveDialogOfTheKind)
{
    CScriptedUi ui;
    ExportDialog d(2);
    CCadExportDlg& dlg = d.dlg;
    // The queued answer is returned by the scripted save dialog; its ".txt" is replaced with
    // ".sfc".
    ui.QueueFile("E:\\x\\chosen.txt");
    dlg.PressButton(IDC_CAD_FILE_REF);
    ASSERT_EQ(ui.FileRequests().size(), 1u);
    const FileDialogRequest& request = ui.FileRequests()[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExt, "sfc");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].patterns, "*.sfc");
    // The save dialog starts from the current name with the kind's extension.
    EXPECT_EQ(request.initialPath, "C:\\d\\plan.sfc");
    EXPECT_TRUE(request.flags & OFN_OVERWRITEPROMPT);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CAD_FILE_NAME), "E:\\x\\chosen.sfc");

    // Cancelled, the name stays.
    ui.QueueFileCancel();
    dlg.PressButton(IDC_CAD_FILE_REF);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CAD_FILE_NAME), "E:\\x\\chosen.sfc");

    // Without a name the pages would have nowhere sensible to go: the dialog asks, and
    // stays open when the question is cancelled.
    dlg.SetDlgItemText(IDC_CAD_FILE_NAME, "  ");
    ui.QueueFileCancel();
    dlg.PressButton(IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetFocusControl(), IDC_CAD_FILE_NAME);
    ui.QueueFile("E:\\x\\given");
    dlg.PressButton(IDOK);
    ASSERT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.m_fileName, "E:\\x\\given.sfc");
}

TEST(CadExportDlg, TheSelectedGraphAsksForItsFileOnOK)
{
    CScriptedUi ui;
    {
        // CheckDlgButton only sets the state, so each choice is followed by PressButton to deliver
        // the click that the dialog reacts to. The graph radio disables the file name, and "pages"
        // enables it again.
        ExportDialog d(0, 4, TRUE);
        CCadExportDlg& dlg = d.dlg;
        EXPECT_TRUE(dlg.Controls().IsEnabled(IDC_CAD_RANGE_GRAPH));
        ChooseRange(dlg, IDC_CAD_RANGE_GRAPH);
        dlg.PressButton(IDC_CAD_RANGE_GRAPH);
        EXPECT_FALSE(dlg.Controls().IsEnabled(IDC_CAD_FILE_NAME));
        ChooseRange(dlg, IDC_CAD_RANGE_PAGES);
        dlg.PressButton(IDC_CAD_RANGE_PAGES);
        EXPECT_TRUE(dlg.Controls().IsEnabled(IDC_CAD_FILE_NAME));
        ChooseRange(dlg, IDC_CAD_RANGE_GRAPH);
        dlg.PressButton(IDC_CAD_RANGE_GRAPH);
        ui.QueueFile("C:\\d\\graph");
        dlg.PressButton(IDOK);
        ASSERT_TRUE(dlg.IsEnded());
        EXPECT_EQ(dlg.GetResult(), IDOK);
        EXPECT_EQ(dlg.m_graphFileName, "C:\\d\\graph.dxf");
        // The graph's save dialog starts from the page file name, and the typed "graph" gets
        // ".dxf".
        EXPECT_EQ(ui.FileRequests().back().initialPath, "C:\\d\\plan.dxf");
    }
    {
        ExportDialog d(0, 4, TRUE);
        ChooseRange(d.dlg, IDC_CAD_RANGE_GRAPH);
        ui.QueueFileCancel();
        // A cancelled graph question ends the dialog with IDCANCEL, while a cancelled empty-name
        // question keeps it open.
        d.dlg.PressButton(IDOK);
        ASSERT_TRUE(d.dlg.IsEnded());
        EXPECT_EQ(d.dlg.GetResult(), IDCANCEL);
    }
}

TEST(CadExportDlg, ANameWithoutAFolderIsTakenFromTheFolderTheFileDialogsStartIn)
{
    CScriptedUi ui;
    TestFolder current("vrd_cwd");
    ScopedCurrentFolder inside(current.Path());
    // HOME is fixed so the last fallback folder is known.
    ScopedEnv home("HOME", "/home/geo");
    // Rows trace the lookup order. The file dialogs' folder is used first, then the document's
    // folder, and then HOME ("plan" becomes "/home/geo/plan.p21"). A relative subfolder is
    // appended, absolute and drive paths are kept, and the extension becomes the kind's (".tvp"
    // becomes ".sfc").
    const struct {
        int kind;
        const char* folder;    // the file dialogs' folder ("" none yet)
        const char* document;  // the document's folder ("" a new document)
        const char* typed;
        const char* fileName;
    } cases[] = {
        {0, "/site/", "/doc/", "plan.dxf", "/site/plan.dxf"},
        {0, "/site/", "/doc/", "plan", "/site/plan.dxf"},
        {1, "/site/", "", "plan", "/site/plan.p21"},
        {2, "/site/", "", "plan.tvp", "/site/plan.sfc"},
        {0, "/site/", "", "out/plan", "/site/out/plan.dxf"},
        {0, "", "/doc/", "plan", "/doc/plan.dxf"},
        {1, "", "", "plan", "/home/geo/plan.p21"},
        {0, "/site/", "/doc/", "/data/plan", "/data/plan.dxf"},
        {0, "/site/", "", "D:\\out\\plan", "D:\\out\\plan.dxf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.document + " " + c.typed);
        ScopedFileDialogFolder folder(c.folder);
        ExportDialog d(c.kind);
        // Set after init; OK reads it when the typed name has no folder.
        d.dlg.m_documentFolder = c.document;
        d.dlg.SetDlgItemText(IDC_CAD_FILE_NAME, c.typed);
        d.dlg.PressButton(IDOK);
        ASSERT_TRUE(d.dlg.IsEnded());
        EXPECT_EQ(d.dlg.m_fileName, c.fileName);
    }

    // The selected graph's file as well.
    ScopedFileDialogFolder folder("/site/");
    ExportDialog d(2, 4, TRUE);
    ChooseRange(d.dlg, IDC_CAD_RANGE_GRAPH);
    // The graph's typed name is resolved against the same folder.
    ui.QueueFile("pole");
    d.dlg.PressButton(IDOK);
    ASSERT_TRUE(d.dlg.IsEnded());
    EXPECT_EQ(d.dlg.m_graphFileName, "/site/pole.sfc");
}

class FileExistsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vrd_cadexistsXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // "plan_01.p21" is the file the prompt is about, and "other.p21" makes the name "other"
        // clash on rename.
        WriteBytes(m_dir / "plan_01.p21", "x");
        WriteBytes(m_dir / "other.p21", "x");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }

    // Same order as ExportDialog: the fields are set before BeginModal and OnInitDialog.
    void Open(CFileExistsDlg& dlg, const std::string& path, int answer)
    {
        dlg.m_fileName = path.c_str();
        dlg.m_answer = answer;
        dlg.BeginModal();
        dlg.OnInitDialog();
    }

    CScriptedUi m_ui;
    fs::path m_dir;
};

TEST_F(FileExistsDlgTest, ShowsTheFileNameWithTheTitleOfItsKind)
{
    const struct {
        const char* name;
        const char* title;
        int kind;
    } cases[] = {{"plan_01.p21", "SXFﾌｧｲﾙ作成", 1}, {"plan_01.SFC", "SXFﾌｧｲﾙ作成", 2}, {"plan_01.dxf", "DXFﾌｧｲﾙ作成", 0}};
    for (const auto& c : cases) {
        CFileExistsDlg dlg;
        // Answer 2 preselects the skip radio, matching answer = radio id minus the overwrite id.
        Open(dlg, Path(c.name), 2);
        EXPECT_EQ(dlg.GetWindowText(), c.title);
        EXPECT_EQ(dlg.m_kind, c.kind);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FILE_EXISTS_NAME), c.name);
        // The name control shows only the file name, while m_fullPath keeps the whole path.
        EXPECT_EQ(dlg.m_fullPath, Path(c.name).c_str());
        // The previous answer is preselected.
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FILE_EXISTS_SKIP), BST_CHECKED);
    }
}

TEST_F(FileExistsDlgTest, EndsOnlyThroughOkWithAUsableAnswer)
{
    {
        CFileExistsDlg dlg;
        Open(dlg, Path("plan_01.p21"), 0);
        dlg.PressButton(IDCANCEL);
        EXPECT_FALSE(dlg.IsEnded()) << "Esc and the close box do nothing";
        dlg.PressButton(IDOK);
        ASSERT_TRUE(dlg.IsEnded());
        // Answer 0 with OK gives kOverwrite and keeps the file name.
        EXPECT_EQ(dlg.m_answer, CFileExistsDlg::kOverwrite);
        EXPECT_EQ(dlg.m_fileName, Path("plan_01.p21").c_str());
    }
    {
        CFileExistsDlg dlg;
        Open(dlg, Path("plan_01.p21"), 0);
        dlg.CheckRadioButton(IDC_FILE_EXISTS_OVERWRITE, IDC_FILE_EXISTS_ABORT, IDC_FILE_EXISTS_RENAME);
        // A name that exists is refused, and so is a cancelled question.
        m_ui.QueueFile(Path("other").c_str());
        dlg.PressButton(IDOK);
        EXPECT_FALSE(dlg.IsEnded());
        m_ui.QueueFileCancel();
        dlg.PressButton(IDOK);
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(m_ui.MessageCount(), 0);
        m_ui.QueueFile(Path("new.txt").c_str());
        dlg.PressButton(IDOK);
        ASSERT_TRUE(dlg.IsEnded());
        EXPECT_EQ(dlg.m_answer, CFileExistsDlg::kRename);
        // "new.txt" becomes "new.p21": the rename takes the kind's extension.
        EXPECT_EQ(dlg.m_fileName, Path("new.p21").c_str());
        EXPECT_EQ(m_ui.FileRequests().back().defaultExt, "p21");
        EXPECT_EQ(m_ui.FileRequests().back().initialPath, Path("plan_01.p21").c_str());
    }
    for (int radio : {IDC_FILE_EXISTS_SKIP, IDC_FILE_EXISTS_ABORT}) {
        CFileExistsDlg dlg;
        Open(dlg, Path("plan_01.p21"), 0);
        dlg.CheckRadioButton(IDC_FILE_EXISTS_OVERWRITE, IDC_FILE_EXISTS_ABORT, radio);
        dlg.PressButton(IDOK);
        ASSERT_TRUE(dlg.IsEnded());
        // Answers are offsets from the overwrite radio id, so skip is 2, as the preselection test
        // shows.
        EXPECT_EQ(dlg.m_answer, radio - IDC_FILE_EXISTS_OVERWRITE);
    }
}

} // namespace
