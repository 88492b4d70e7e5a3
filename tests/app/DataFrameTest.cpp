#include "support/ProgramTest.h"

#include "app/CDataSplitterWnd.h"
#include "app/CDiscoDatFrame.h"
#include "app/CDiscoDatView.h"
#include "app/CDiscoData.h"
#include "app/CDiscoIdxView.h"
#include "app/CMainFrame.h"
#include "app/CTavixanApp.h"
#include "data/CAttrEditDlg.h"
#include "data/CCategoryColumn.h"
#include "data/CCodeIndexPane.h"
#include "data/CDataPropDlg.h"
#include "data/CDataSetDlg.h"
#include "data/CDataSetList.h"
#include "data/CDataSetRefList.h"
#include "data/CDataTable.h"
#include "data/CRealColumn.h"
#include "data/CTvqFile.h"
#include "data/ui/CAttrEditDlgView.h"
#include "data/ui/CDataPropDlgView.h"
#include "data/ui/CDataSetDlgView.h"
#include "data/ShellServices.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "support/FileBytes.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// A depth column and a Sort column with the "none" entry and categories A..J (11 codes).
CDataTable MakeTable(int records = 3)
{
    CDataTable table;
    table.SetTitle("孔1");
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
    CCategoryColumn sort("Sort", CCategoryColumn::kCodeSort);
    sort.AddCategory("");
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})
        sort.AddCategory(name);
    for (int i = 0; i < records; ++i) {
        depth.AddValue(1.0 + i);
        sort.AddRecordCode(i + 1);
    }
    table.AddColumn(depth);
    table.AddColumn(sort);
    return table;
}

LOGFONT PaneFont()
{
    LOGFONT font;
    font.lfHeight = -12;
    return font;
}

// The recording DC measures 6 pixels a single-byte and 12 a double-byte character of a
// 12-pixel font: rows are 16 high and a cell " n: ｸﾞﾗｳﾄ充填" + 8 is 86 wide. 200 x 40
// pixels give two cells per line and three visible lines (the last cut off), six lines
// in all.
class IndexPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRecordDC measure;
        ASSERT_TRUE(m_pane.Initialize(&m_table, PaneFont(), measure));
        m_pane.SetPickHandler([this](int column, int code) { m_picked.push_back({column, code}); });
        m_pane.OnSize(200, 40);
    }
    std::vector<std::string> DrawnTexts()
    {
        CRecordDC dc;
        m_pane.Draw(dc);
        std::vector<std::string> texts;
        for (const CRecordDC::Record& r : dc.Records())
            if (r.kind == CRecordDC::Kind::DrawText)
                texts.push_back(r.text);
        return texts;
    }

    CDataTable m_table = MakeTable();
    CCodeIndexPane m_pane;
    std::vector<std::pair<int, int>> m_picked;
};

TEST_F(IndexPaneTest, FollowsTheCategoryColumnOfTheCursor)
{
    EXPECT_EQ(m_pane.GetShownColumn(), -1);
    EXPECT_TRUE(DrawnTexts().empty());

    m_pane.ShowColumn(1);
    EXPECT_EQ(m_pane.GetShownColumn(), 1);
    EXPECT_EQ(m_pane.GetRowHeight(), 16);
    EXPECT_EQ(m_pane.GetCellWidth(), 86);
    EXPECT_EQ(m_pane.GetCodeCount(), 11);
    EXPECT_EQ(m_pane.GetCellsPerLine(), 2);
    EXPECT_EQ(m_pane.GetTotalLines(), 6);
    EXPECT_EQ(m_pane.GetVisibleLines(), 3);
    EXPECT_EQ(m_pane.GetLastVisibleLine(), 2);
    EXPECT_EQ(m_pane.GetGridRect().right, 172);
    EXPECT_EQ(m_pane.GetGridRect().bottom, 48);
    EXPECT_EQ(m_pane.ScrollBar().GetMax(), 5);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{" 0: 無し", " 1: A", " 2: B", " 3: C", " 4: D", " 5: E"}));

    // Within the column the selection and position stay; elsewhere the pane empties and
    // the column starts again at its first line.
    m_pane.OnKeyUp(VK_NEXT);
    m_pane.SelectCode(5);
    m_pane.ShowColumn(1);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 2);
    EXPECT_TRUE(m_pane.IsSelectionShown());
    for (int other : {0, -1, 7}) {
        m_pane.ShowColumn(other);
        EXPECT_EQ(m_pane.GetShownColumn(), -1);
        EXPECT_TRUE(DrawnTexts().empty());
    }
    m_pane.ShowColumn(1);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 0);
    EXPECT_FALSE(m_pane.IsSelectionShown());

    // The last line holds code 10 alone.
    m_pane.OnKeyUp(VK_END);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 5);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"10: J"}));

    // Narrower than a cell: still one cell per line.
    m_pane.OnSize(50, 40);
    EXPECT_EQ(m_pane.GetCellsPerLine(), 1);
    EXPECT_EQ(m_pane.GetTotalLines(), 11);
}

TEST_F(IndexPaneTest, MousePicksAndTheSelectionIsInverted)
{
    m_pane.ShowColumn(1);
    m_pane.OnLButtonDblClk();
    EXPECT_TRUE(m_picked.empty());

    m_pane.OnLButtonDown(90, 20); // cell 1 of line 1
    EXPECT_EQ(m_pane.GetSelectedCode(), 3);
    m_pane.OnLButtonDown(180, 20); // right of the grid
    EXPECT_EQ(m_pane.GetSelectedCode(), 3);

    CRecordDC dc;
    m_pane.Draw(dc);
    bool inverted = false;
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::Rectangle && r.rop2 == R2_NOT) {
            inverted = true;
            EXPECT_EQ(r.rect.left, 87);
            EXPECT_EQ(r.rect.top, 17);
            EXPECT_EQ(r.rect.right, 173);
            EXPECT_EQ(r.rect.bottom, 33);
        }
    EXPECT_TRUE(inverted);

    m_pane.OnLButtonDblClk();
    EXPECT_EQ(m_picked, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST_F(IndexPaneTest, KeysMoveTheSelectionAndScrollAtTheEdges)
{
    m_pane.ShowColumn(1);
    m_pane.OnKeyUp(VK_RETURN); // no selection: the first visible cell
    EXPECT_EQ(m_pane.GetSelectedCode(), 0);
    EXPECT_TRUE(m_picked.empty());

    struct Step {
        UINT key;
        int code;
        int first;
    };
    const Step steps[] = {
        {VK_LEFT, 0, 0},  {VK_UP, 0, 0},    {VK_DOWN, 2, 0}, {VK_DOWN, 4, 0},
        {VK_DOWN, 6, 1},  // the last visible line: one line down first
        {VK_RIGHT, 7, 1}, {VK_RIGHT, 8, 2}, // the last cell of the last visible line
        {VK_UP, 6, 2},    {VK_UP, 4, 2},    {VK_UP, 2, 1}, // the first visible line: one line up first
        {VK_LEFT, 1, 0},  // the first cell of the first visible line
        {VK_LEFT, 0, 0},  {VK_LEFT, 0, 0},  // nothing before code 0
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        EXPECT_TRUE(m_pane.OnKeyUp(s.key));
        EXPECT_EQ(m_pane.GetSelectedCode(), s.code);
        EXPECT_EQ(m_pane.GetFirstVisibleLine(), s.first);
    }
    m_pane.OnKeyUp(VK_RETURN);
    EXPECT_EQ(m_picked, (std::vector<std::pair<int, int>>{{1, 0}}));

    // A page away the selection's line is gone: the selection with it.
    m_pane.OnKeyUp(VK_NEXT);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 2);
    EXPECT_FALSE(m_pane.IsSelectionShown());
    EXPECT_FALSE(m_pane.OnKeyUp('A'));
}

// The program started in a folder of its own, with a data file holding the Sort column.
class DataFrameTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartProgram();
        m_path = m_folder + "bh1.tvq";
        CDataTable table = MakeTable();
        ASSERT_TRUE(CTvqFile().Save(m_path, &table, nullptr));
    }
    void TearDown() override
    {
        if (m_app && m_app->GetMainFrame())
            m_app->GetMainFrame()->CloseAllDocuments();
        ProgramTest::TearDown();
    }

    CString m_path;
};

TEST_F(DataFrameTest, OpensADataFileWithTheIndexPaneAndPicksCodesIntoTheGrid)
{
    auto* frame = dynamic_cast<CDiscoDatFrame*>(Frame().OpenDocumentFile(m_path));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetMenuId(), UINT(IDR_DISCODATTYPE));
    EXPECT_EQ(frame->GetDocumentTitle(), "bh1.tvq");
    CDiscoDatView* view = frame->GetDataView();
    CDiscoIdxView* index = frame->GetIndexView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(index, nullptr);
    ASSERT_EQ(frame->GetSplitter()->count(), 2);
    EXPECT_EQ(frame->GetSplitter()->widget(0), view);
    EXPECT_EQ(frame->GetSplitter()->widget(1), index);
    EXPECT_GE(index->minimumHeight(), 32);
    ASSERT_TRUE(index->Pane().IsReady());

    // The cursor on the Sort column shows its codes; the depth column empties the pane.
    CDataTable* table = frame->GetDocument().GetTable();
    ASSERT_NE(table, nullptr);
    CDataGridModel& grid = view->GetModel();
    grid.OnKeyUp(kGridKeyRight, FALSE); // the cursor appears on the first cell
    ASSERT_EQ(grid.GetCursorColumn(), 0);
    ASSERT_EQ(grid.GetCursorRow(), 0);
    EXPECT_EQ(index->Pane().GetShownColumn(), -1);
    grid.OnKeyUp(kGridKeyRight, FALSE);
    EXPECT_EQ(index->Pane().GetShownColumn(), 1);
    grid.OnKeyUp(kGridKeyLeft, FALSE);
    EXPECT_EQ(index->Pane().GetShownColumn(), -1);
    grid.OnKeyUp(kGridKeyRight, FALSE);

    // Editing the Sort cell of record 0: Enter on the pane's selected code puts it in.
    grid.BeginEdit();
    ASSERT_TRUE(view->IsEditing());
    index->Pane().SelectCode(5);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(index, &release);
    auto* sort = dynamic_cast<CCategoryColumn*>(table->GetColumn(1));
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->GetRecordCode(0), 5);
    EXPECT_TRUE(frame->GetDocument().IsModified());
    if (view->IsEditing())
        view->CancelEdit();

    // Attribute edit through the frame's command: a category inserted before code 2
    // moves the records with it, and the pane shows the new count.
    grid.OnKeyUp(kGridKeyLeft, FALSE); // the cursor shows again
    while (grid.GetCursorColumn() > 1 && grid.OnKeyUp(kGridKeyLeft, FALSE)) {
    }
    if (grid.GetCursorColumn() < 1)
        grid.OnKeyUp(kGridKeyRight, FALSE);
    ASSERT_EQ(grid.GetCursorColumn(), 1);
    m_ui.OnDialog<CAttrEditDlg>([](CAttrEditDlg& d) {
        d.ValueList().SetCurSel(1);
        d.OnNotify(IDC_ATTR_VALUES, LBN_SELCHANGE);
        d.PressButton(IDC_ATTR_INSERT);
        d.PressButton(IDOK);
    });
    EXPECT_TRUE(Frame().OnCommand(ID_ATTRIBUTE_EDIT));
    EXPECT_EQ(sort->GetRecordCode(0), 6);
    EXPECT_EQ(sort->GetRecordCode(1), 3);
    EXPECT_EQ(sort->GetRecordCode(2), 4);
    EXPECT_EQ(index->Pane().GetCodeCount(), 12);

    // Data properties: the title goes into the table.
    m_ui.OnDialog<CDataPropDlg>([](CDataPropDlg& d) {
        d.SetDlgItemText(IDC_DATAPROP_TITLE, "孔2");
        d.PressButton(IDOK);
    });
    EXPECT_TRUE(Frame().QueryCommandUI(ID_DATA_PROPERTIES).IsEnabled());
    EXPECT_TRUE(Frame().OnCommand(ID_DATA_PROPERTIES));
    EXPECT_STREQ(table->GetTitle(), "孔2");

    // The shell's data-set dialog offers the open document's data set.
    CDataSetRefList refs;
    bool offered = false;
    m_ui.OnDialog<CDataSetDlg>([&](CDataSetDlg& d) {
        offered = d.Controls().GetCount(IDC_DATASET_AVAILABLE) == 1;
        d.PressButton(IDOK);
    });
    EXPECT_EQ(GetShellServices().DoDataSetDialog(nullptr, refs), IDCANCEL);
    EXPECT_TRUE(offered);

    // Closing without saving releases the data set.
    m_ui.QueueAnswer(IDNO);
    EXPECT_TRUE(Frame().CloseAllDocuments());
    EXPECT_EQ(Frame().GetDataSetList().GetCount(), 0);
}

// A data file that cannot be saved: the message says that the previous file is kept
// only when there was one.
TEST_F(DataFrameTest, AFailedSaveMentionsThePreviousFileOnlyWhenThereWasOne)
{
    auto* frame = dynamic_cast<CDiscoDatFrame*>(Frame().OpenDocumentFile(m_path));
    ASSERT_NE(frame, nullptr);
    WriteBytes(ToNativePath(Path("blocked")), "a file, not a folder");
    WriteBytes(ToNativePath(Path("old.tvq")), "previous contents");
    const struct {
        const char* name;
        bool fullDisk;
        bool previous;
    } cases[] = {
        {"blocked/new.tvq", false, false}, // a folder that cannot be written
        {"new.tvq", true, false},
        {"old.tvq", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.Reset();
        m_ui.QueueFile(Path(c.name));
        if (c.fullDisk)
            SetFileWriteFaults({0, true});
        EXPECT_FALSE(frame->GetDocument().OnFileSaveAs());
        SetFileWriteFaults({});
        CString text = Path(c.name) + " を保存できません。";
        if (c.previous)
            text += "\n\n以前のﾌｧｲﾙはそのまま残っています。";
        ASSERT_EQ(m_ui.MessageCount(), 1);
        EXPECT_EQ(m_ui.LastMessage().text, text);
        EXPECT_EQ(DoesFileExist(Path(c.name)), c.previous);
    }
    EXPECT_EQ(ReadBytes(ToNativePath(Path("old.tvq"))), "previous contents");
}

TEST(DataDialogViewTest, ViewsShowTheModelsAndOnlyTheCloseButtonEndsThem)
{
    CScriptedUi ui;
    CDataSetRefList refs;
    CDataSetDlg setDlg;
    setDlg.SetRefList(&refs);
    setDlg.BeginModal();
    setDlg.OnInitDialog();
    {
        CDataSetDlgView view(setDlg);
        EXPECT_NE(view.findChild<QListWidget*>(QStringLiteral("control%1").arg(IDC_DATASET_AVAILABLE)), nullptr);
        view.reject(); // Escape, the close box
        EXPECT_FALSE(setDlg.IsEnded());
        view.accept();
        EXPECT_EQ(setDlg.GetResult(), IDCANCEL);
    }

    CDataTable table = MakeTable();
    CAttrEditDlg attrDlg;
    attrDlg.SetTable(&table);
    attrDlg.BeginModal();
    attrDlg.OnInitDialog();
    {
        CAttrEditDlgView view(attrDlg);
        auto* values = view.findChild<QListWidget*>(QStringLiteral("control%1").arg(IDC_ATTR_VALUES));
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->count(), 10);
        view.reject();
        EXPECT_FALSE(attrDlg.IsEnded());
    }

    CDataPropDlg propDlg;
    table.SetMemo("a\r\nb");
    propDlg.LoadFrom(table);
    propDlg.BeginModal();
    propDlg.OnInitDialog();
    {
        CDataPropDlgView view(propDlg);
        auto* comment = view.findChild<QPlainTextEdit*>();
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->toPlainText(), QStringLiteral("a\nb"));
        comment->setPlainText(QStringLiteral("c\nd"));
        view.accept();
        EXPECT_EQ(propDlg.GetResult(), IDOK);
        EXPECT_EQ(propDlg.m_comment, "c\r\nd");
    }
}

} // namespace
