/*
 * Drives the data-set dialog through a scripted user interface against a private shell whose
 * data-set list holds three registered documents, and checks what the dialog shows and what it
 * does to a reference list. SetUp installs that shell as the process-wide shell services, saves
 * two tables into a per-test temporary folder and registers them plus an unsaved table; TearDown
 * restores the previous shell and deletes the folder. Each test hands Run a script that selects
 * rows, queues answers or file choices, presses buttons and ends with OK, after which the test
 * checks DoModal's result and m_refs.
 */
#include "DataSetListShell.h"

#include "data/CDataFileInfo.h"
#include "data/CDataSetDlg.h"
#include "data/CDataSetList.h"
#include "data/CDataSetRefList.h"
#include "data/CDataTable.h"
#include "data/CRealColumn.h"
#include "data/CTvqFile.h"
#include "data/ShellServices.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Prompt and failure texts the scripted UI records; the tests compare LastMessage or HasMessage
// with them verbatim, so a change in the dialog's wording has to be made here as well.
constexpr const char* kAddAsk = "ｸﾞﾗﾌからﾃﾞｰﾀを追加します。よろしいですか？";
constexpr const char* kExcludeAsk = "ｸﾞﾗﾌからﾃﾞｰﾀを除外します。よろしいですか？";
constexpr const char* kReloadAsk = "ﾃﾞｰﾀの再読込みを実行します。よろしいですか？";
constexpr const char* kReloadFailed = "ﾃﾞｰﾀの再読込みに失敗しました。";

// Builds a table with one depth column holding 1, 2, … up to records values; records 3 gives 1.0,
// 2.0, 3.0. UpdateRanges runs after the column is added so the ranges match those values before
// the table is saved.
CDataTable MakeDepthTable(DWORD id, const char* title, int records)
{
    CDataTable table;
    table.SetId(id);
    table.SetTitle(title);
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
    for (int i = 0; i < records; ++i)
        depth.AddValue(1.0 + i);
    table.AddColumn(depth);
    table.UpdateRanges();
    return table;
}

// Two saved data documents ("孔A" and one without a title) and a new, unsaved one are
// registered; the item's reference list starts empty.
class DataSetDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installs the private shell first so the dialog, which reaches the data-set list through
        // the shell services, sees m_shell.list; the previous pointer is kept for TearDown.
        m_previous = SetShellServices(&m_shell);
        // Joining the process id and the test name gives each run and each test its own folder;
        // remove_all clears anything left from an earlier run before the folder is made again.
        m_dir = fs::temp_directory_path() / ("vrd_dsdlg_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_pathA = Save("a.tvq", MakeDepthTable(7001, "孔A", 3));
        m_pathB = Save("b.tvq", MakeDepthTable(7002, "", 2));
        // Registration order fixes the available list's rows: 0 is a.tvq, 1 is b.tvq, 2 is the
        // unsaved table, and the tests select rows by these indices.
        ASSERT_EQ(m_shell.list.OpenFile(nullptr, m_pathA.c_str(), nullptr), 0);
        ASSERT_EQ(m_shell.list.OpenFile(nullptr, m_pathB.c_str(), nullptr), 1);
        // The unsaved table lives only in this frame; the fixture relies on Add keeping its own
        // copy, which DataSetListTest checks.
        CDataTable unsaved = MakeDepthTable(7003, "無題", 0);
        CDataSetEntry entry;
        entry.info.SetKind(2);
        entry.table = &unsaved;
        ASSERT_EQ(m_shell.list.Add(entry), 2);
    }
    void TearDown() override
    {
        // The previous shell is restored before the files go, so nothing after this test reaches
        // the fixture's list.
        SetShellServices(m_previous);
        fs::remove_all(m_dir);
    }

    std::string Save(const char* name, const CDataTable& table)
    {
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(CTvqFile().Save(path.c_str(), &table, nullptr));
        return path;
    }

    // Runs the dialog on the item's references with the script as the user.
    int Run(std::function<void(CDataSetDlg&)> script)
    {
        // The queued script runs once DoModal starts; the reference dynamic_cast throws
        // std::bad_cast if the model shown is not a CDataSetDlg.
        m_ui.QueueDialog([script](CDialogModel& d) { script(dynamic_cast<CDataSetDlg&>(d)); });
        CDataSetDlg dlg;
        // The dialog works on m_refs itself, so the script's additions, exclusions and reloads
        // remain visible to the test after DoModal returns.
        dlg.SetRefList(&m_refs);
        return dlg.DoModal();
    }

    // Setting the selection alone does not tell the dialog; the LBN_SELCHANGE notification is what
    // makes it refresh the status text and button states.
    static void Select(CDataSetDlg& d, int list, int row)
    {
        d.Controls().SetCurSel(list, row);
        d.OnNotify(list, LBN_SELCHANGE);
    }
    static std::vector<CString> Rows(CDataSetDlg& d, int list) { return d.Controls().Get(list).items; }

    CScriptedUi m_ui;
    DataSetListShell m_shell{6000};
    IShellServices* m_previous = nullptr;
    fs::path m_dir;
    std::string m_pathA;
    std::string m_pathB;
    CDataSetRefList m_refs;
};

TEST_F(DataSetDlgTest, StatusFollowsTheSelectedDataSet)
{
    // A reference made from a.tvq itself; the dialog matches it to the registered document by
    // path, so retitling the registered copy changes the available row's text but not its
    // registered status.
    CDataFileInfo referenced;
    ASSERT_TRUE(referenced.SetFromFile(m_pathA.c_str()));
    referenced.SetKind(2);
    ASSERT_EQ(m_refs.Add(referenced), 0);
    // The registered copy is retitled: the comparison is by path.
    m_shell.list.GetTable(0)->SetTitle("別名");

    Run([](CDataSetDlg& d) {
        // b.tvq was saved with an empty title and is listed by its file name; the registered list
        // shows the title read from the referenced file, not the retitled copy.
        EXPECT_EQ(Rows(d, IDC_DATASET_AVAILABLE), (std::vector<CString>{"別名", "b.tvq", "無題"}));
        EXPECT_EQ(Rows(d, IDC_DATASET_REGISTERED), (std::vector<CString>{"孔A"}));
        struct Case {
            int row;
            const char* status;
            BOOL canAdd;
        };
        // Row -1 is no selection: empty status and no Add. Only row 1, saved and not yet
        // referenced, can be added; the referenced row and the unsaved one cannot.
        const Case cases[] = {{-1, "", FALSE}, {0, " 登録済", FALSE}, {1, " 利用可", TRUE}, {2, " 未保存", FALSE}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.row);
            Select(d, IDC_DATASET_AVAILABLE, c.row);
            EXPECT_EQ(d.GetDlgItemText(IDC_DATASET_STATUS), c.status);
            EXPECT_EQ(d.Controls().IsEnabled(IDC_DATASET_ADD_TO_GRAPH), c.canAdd);
        }
        // Exclude waits for a selection in the registered list; selecting its only row enables
        // Exclude and Reload.
        EXPECT_FALSE(d.Controls().IsEnabled(IDC_DATASET_EXCLUDE));
        Select(d, IDC_DATASET_REGISTERED, 0);
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_DATASET_EXCLUDE));
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_DATASET_RELOAD));
        d.PressButton(IDOK);
    });
}

TEST_F(DataSetDlgTest, AddingReadsTheFileAndClosingReportsTheChange)
{
    const int result = Run([this](CDataSetDlg& d) {
        Select(d, IDC_DATASET_AVAILABLE, 0);
        // The first confirmation is answered No, so nothing is added and the dialog records no
        // change.
        m_ui.QueueAnswer(IDNO);
        d.PressButton(IDC_DATASET_ADD_TO_GRAPH);
        EXPECT_EQ(m_refs.GetCount(), 0);
        EXPECT_FALSE(d.IsChanged());

        d.PressButton(IDC_DATASET_ADD_TO_GRAPH); // Yes
        EXPECT_EQ(m_ui.LastMessage().text, kAddAsk);
        EXPECT_EQ(m_ui.LastMessage().caption, "不連続面ﾃﾞｰﾀの追加");
        ASSERT_EQ(m_refs.GetCount(), 1);
        // The reference holds a table of its own read from the file, with the three records it was
        // saved with.
        EXPECT_NE(m_refs.GetTable(0), m_shell.list.GetTable(0)); // its own copy
        EXPECT_EQ(m_refs.GetTable(0)->GetRecordCount(), 3);
        EXPECT_EQ(Rows(d, IDC_DATASET_REGISTERED), (std::vector<CString>{"孔A"}));

        // Escape and the close box do nothing.
        d.PressButton(IDCANCEL);
        EXPECT_FALSE(d.IsEnded());
        d.PressButton(IDOK);
    });
    // An added reference counts as a change, so OK makes DoModal return IDOK.
    EXPECT_EQ(result, IDOK);
}

TEST_F(DataSetDlgTest, ClosingWithoutAChangeIsCancel)
{
    // OK with no change still closes but returns IDCANCEL; a dialog given no reference list
    // returns IDABORT without running any script.
    EXPECT_EQ(Run([](CDataSetDlg& d) { d.PressButton(IDOK); }), IDCANCEL);

    CDataSetDlg noRefs;
    EXPECT_EQ(noRefs.DoModal(), IDABORT);
}

TEST_F(DataSetDlgTest, AddFileTakesAnyDataFileAlsoTwice)
{
    const int result = Run([this](CDataSetDlg& d) {
        // The cancelled file request adds nothing; choosing b.tvq twice gives two references of
        // the same file.
        m_ui.QueueFileCancel();
        d.PressButton(IDC_DATASET_ADD_FILE);
        EXPECT_EQ(m_refs.GetCount(), 0);
        for (int i = 0; i < 2; ++i) {
            m_ui.QueueFile(m_pathB.c_str());
            d.PressButton(IDC_DATASET_ADD_FILE);
        }
        EXPECT_EQ(Rows(d, IDC_DATASET_REGISTERED), (std::vector<CString>{"b.tvq", "b.tvq"}));
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_refs.GetCount(), 2);
}

TEST_F(DataSetDlgTest, ExcludeAndReloadActOnTheSelectedReference)
{
    // Both saved files are referenced, giving registered rows a.tvq then b.tvq.
    for (const std::string& path : {m_pathA, m_pathB}) {
        CDataFileInfo record;
        ASSERT_TRUE(record.SetFromFile(path.c_str()));
        record.SetKind(2);
        ASSERT_GE(m_refs.Add(record), 0);
    }

    // No answers Yes: nothing changes.
    int result = Run([this](CDataSetDlg& d) {
        Select(d, IDC_DATASET_REGISTERED, 0);
        // Both prompts are answered No, so both references remain and OK reports IDCANCEL.
        m_ui.QueueAnswer(IDNO);
        d.PressButton(IDC_DATASET_EXCLUDE);
        m_ui.QueueAnswer(IDNO);
        d.PressButton(IDC_DATASET_RELOAD);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_refs.GetCount(), 2);

    // The file changed on disk: reloading takes the new records.
    Save("a.tvq", MakeDepthTable(7001, "孔A", 5));
    result = Run([this](CDataSetDlg& d) {
        Select(d, IDC_DATASET_REGISTERED, 0);
        d.PressButton(IDC_DATASET_RELOAD);
        EXPECT_EQ(m_ui.LastMessage().text, kReloadAsk);
        EXPECT_EQ(m_refs.GetTable(0)->GetRecordCount(), 5);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);

    result = Run([this](CDataSetDlg& d) {
        Select(d, IDC_DATASET_REGISTERED, 0);
        // Excluding row 0 removes a.tvq and leaves b.tvq as the only reference.
        d.PressButton(IDC_DATASET_EXCLUDE);
        EXPECT_EQ(m_ui.LastMessage().text, kExcludeAsk);
        EXPECT_EQ(m_ui.LastMessage().caption, "登録ﾃﾞｰﾀの除外");
        EXPECT_EQ(Rows(d, IDC_DATASET_REGISTERED), (std::vector<CString>{"b.tvq"}));
        EXPECT_FALSE(d.Controls().IsEnabled(IDC_DATASET_EXCLUDE)); // the list was filled again
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(m_refs.GetCount(), 1);

    // A reload that fails keeps the old table and is no change.
    fs::remove(m_pathB);
    result = Run([this](CDataSetDlg& d) {
        Select(d, IDC_DATASET_REGISTERED, 0);
        m_ui.QueueFileCancel(); // where is the file? the user does not know
        d.PressButton(IDC_DATASET_RELOAD);
        // The reload looks for the deleted b.tvq, asks where it is, and on the cancel shows the
        // failure message.
        EXPECT_TRUE(m_ui.HasMessage(kReloadFailed));
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_NE(m_refs.GetTable(0), nullptr);
    EXPECT_EQ(m_refs.GetTable(0)->GetRecordCount(), 2);
}

} // namespace
