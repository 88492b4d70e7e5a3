/*
 * Tests for the data grid model, driven through a fake window site, a scripted message UI and a
 * recording device context. The fixture builds a table of five column kinds, optionally fills
 * records, then calls Start, which attaches the site, initializes the grid and sets its client
 * size. The helpers turn a column and row into pixel coordinates and feed mouse and key events to
 * the grid. Each test then checks the cursor, row selection, table values, the site's counters or
 * the recorded draw calls. Separate tests cover the row list and header control on their own.
 */
#include "data/CCategoryColumn.h"
#include "data/CDataGridModel.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextColumn.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the grid asks of its window, recorded.
class FakeSite : public IDataGridSite {
public:
    // Counts repaint requests; the rectangle is ignored.
    void InvalidateRect(const RECT*) override { ++invalidations; }
    // Keeps only the last column reported; CursorMoves expects it to equal the cursor column after
    // every key.
    void ShowIndexColumn(int column) override { indexColumn = column; }
    // Counted so tests can match edits to notifications, e.g. one delete, one insert and one sort
    // give 3.
    void SetModified() override { ++modified; }

    int invalidations = 0;
    // Stays -1 until the grid reports a column.
    int indexColumn = -1;
    int modified = 0;
};

constexpr int kRowHeight = 20;
// Width of the "No." column at the left; the first data column starts at x = 40.
constexpr int kNoWidth = 40;
constexpr int kHeader = 20;
// Column indices, in the order SetUp adds the columns to the table.
constexpr int kDepth = 0, kOrient = 1, kAperture = 2, kSort = 3, kMemo = 4;

// A table of all five column kinds, each column 60 pixels wide, in a grid of five
// visible lines that shows every column.
class GridTest : public ::testing::Test {
protected:
    // Every column gets width 60 before it is added. The category column gets categories "A" and
    // "B", and the tests use codes 0 and 1 for them.
    void SetUp() override
    {
        CRealColumn depth("深度", CRealColumn::kCodeDepth);
        COrientColumn orient("走向傾斜", 101);
        CPositiveColumn aperture("開口幅", 105);
        CCategoryColumn sort("Sort", 104);
        sort.AddCategory("A");
        sort.AddCategory("B");
        CTextColumn memo("備考");
        for (CDataColumn* c : std::vector<CDataColumn*>{&depth, &orient, &aperture, &sort, &memo}) {
            c->SetWidth(60);
            m_table.AddColumn(*c);
        }
    }

    // Record r gets depth 1 + r, so records 0..4 hold depths 1..5, and memo "x". The other columns
    // keep their defaults.
    void Fill(int records)
    {
        for (int i = 0; i < records; ++i) {
            const int r = m_table.AddRecord();
            Real(kDepth)->SetValue(r, 1.0 + r);
            Text()->SetValue(r, "x");
        }
    }

    // With the defaults the client is 40 + 360 = 400 pixels wide, enough for all five 60-pixel
    // columns (300), and 20 + 5 * 20 = 120 high, which gives five row lines. An ASSERT failure
    // here returns only from Start, so the calling test goes on.
    void Start(int clientWidth = kNoWidth + 360, int lines = 5)
    {
        m_grid.SetSite(&m_site);
        ASSERT_TRUE(m_grid.Initialize(&m_table, kRowHeight, kNoWidth, kHeader, 4096));
        m_grid.SetClientSize(clientWidth, kHeader + lines * kRowHeight);
    }

    CNumberColumn* Real(int i) { return dynamic_cast<CNumberColumn*>(m_table.GetColumn(i)); }
    CTextColumn* Text() { return dynamic_cast<CTextColumn*>(m_table.GetColumn(kMemo)); }

    // The +2 keeps the click inside the column, because a click exactly on a column edge hits no
    // column.
    int CellX(int column) { return m_grid.GetHeader().GetColumnLeft(column) + 2; }
    // The y position is relative to the first visible row. For example, row 5 with first visible
    // row 1 gives 20 + 4 * 20 + 2 = 102.
    int RowY(int row) { return kHeader + (row - m_grid.GetFirstVisibleRow()) * kRowHeight + 2; }
    void ClickCell(int column, int row) { m_grid.OnLButtonDown(CellX(column), RowY(row), FALSE, FALSE); }
    // x = 2 falls in the "No." column, where a click selects rows instead of moving the cell
    // cursor.
    void ClickRow(int row, BOOL ctrl = FALSE, BOOL shift = FALSE) { m_grid.OnLButtonDown(2, RowY(row), ctrl, shift); }
    void Key(int key, BOOL shift = FALSE) { m_grid.OnKeyUp(key, shift); }
    // The cell editor, as the grid's window would show it.
    const CCellEdit& Editor() const { return m_grid.GetCellEdit(); }
    // Sets the editor text directly, as if the user had typed it.
    void Type(const char* text) { m_grid.GetCellEdit().OnTextEdited(text); }
    std::pair<int, int> Cursor() const { return {m_grid.GetCursorColumn(), m_grid.GetCursorRow()}; }

    CScriptedUi m_ui;
    CDataTable m_table;
    FakeSite m_site;
    CDataGridModel m_grid;
};

// An empty table still has one row, the new-record row, and it maps to record -1.
TEST_F(GridTest, RowsAreTheRecordsAndOneNewRecordRow)
{
    Start();
    ASSERT_EQ(m_grid.GetRows().GetCount(), 1);
    EXPECT_TRUE(m_grid.GetRows().IsNewRecordRow(0));
    EXPECT_EQ(m_grid.GetRows().GetRecord(0), -1);
}

// Row numbers are the text drawn left of x = 40 and below the header. There are five because Start
// gives five lines, although only one row exists.
TEST_F(GridTest, EmptyTableDrawsNumberedLinesAndNoCells)
{
    Start();
    CRecordDC dc;
    m_grid.Draw(dc);
    std::vector<std::string> numbers;
    for (const auto& r : dc.Records())
        if (r.kind == CRecordDC::Kind::DrawText && r.rect.left < kNoWidth && r.rect.top >= kHeader)
            numbers.push_back(r.text);
    // Every line of the window is numbered, also below the new-record row.
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// Each case clicks its start cell, checks the cursor got there, presses one key and checks the
// result. Row 3 is the new-record row. Up in row 0 and Down in the new-record row both land in
// column 0.
TEST_F(GridTest, CursorMoves)
{
    Fill(3); // rows 0..2 and the new-record row 3
    Start();
    struct Case {
        int column, row, key;
        BOOL shift;
        int toColumn, toRow;
    } cases[] = {
        {0, 0, kGridKeyTab, FALSE, 1, 0},
        {4, 0, kGridKeyTab, FALSE, 0, 1},      // wraps to the next row
        {0, 1, kGridKeyTab, TRUE, 4, 0},       // back to the previous row's last column
        {0, 0, kGridKeyTab, TRUE, 0, 0},       // stops at the first cell
        {4, 3, kGridKeyTab, FALSE, 0, 3},      // stops in the new-record row
        {4, 1, kGridKeyRight, FALSE, 4, 1},    // arrows don't wrap sideways
        {0, 1, kGridKeyLeft, FALSE, 0, 1},
        {2, 1, kGridKeyLeft, FALSE, 1, 1},
        {2, 1, kGridKeyDown, FALSE, 2, 2},
        {2, 1, kGridKeyUp, FALSE, 2, 0},
        {2, 0, kGridKeyUp, FALSE, 0, 0},
        {2, 3, kGridKeyDown, FALSE, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " key " << c.key);
        ClickCell(c.column, c.row);
        ASSERT_EQ(Cursor(), std::make_pair(c.column, c.row));
        Key(c.key, c.shift);
        EXPECT_EQ(Cursor(), std::make_pair(c.toColumn, c.toRow));
        EXPECT_TRUE(m_grid.IsCursorShown());
        EXPECT_EQ(m_site.indexColumn, c.toColumn);
    }
}

// Rows 0..4 fill the five lines. Down from row 4 moves the first visible row to 1. The grid has 11
// rows (10 records plus the new-record row), and End puts row 10 at the top.
TEST_F(GridTest, MovingPastTheWindowScrollsOneStep)
{
    Fill(10);
    Start();
    ClickCell(0, 4); // the last visible line
    Key(kGridKeyDown);
    EXPECT_EQ(Cursor(), std::make_pair(0, 5));
    EXPECT_EQ(m_grid.GetFirstVisibleRow(), 1);
    Key(kGridKeyEnd);
    EXPECT_EQ(m_grid.GetFirstVisibleRow(), 10);
    // The cursor scrolled out of the window is switched off and stays off.
    EXPECT_FALSE(m_grid.IsCursorShown());
    Key(kGridKeyHome);
    EXPECT_FALSE(m_grid.IsCursorShown());
    // Tab then places it on the first visible cell.
    Key(kGridKeyTab);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
}

// The client is 190 wide. Columns 0 and 1 span 40..160; column 2 starts at 160 and is cut off at
// 190, yet it still counts as the last visible column.
TEST_F(GridTest, HorizontalMovesScrollTheColumns)
{
    Fill(2);
    Start(kNoWidth + 150); // columns 0..2 visible, the third cut off
    EXPECT_EQ(m_grid.GetLastVisibleColumn(), 2);
    ClickCell(2, 0);
    Key(kGridKeyRight);
    EXPECT_EQ(Cursor(), std::make_pair(3, 0));
    EXPECT_GE(m_grid.GetFirstVisibleColumn(), 1);
    EXPECT_LE(m_grid.GetCursorColumn(), m_grid.GetLastVisibleColumn());
    // Tab from the last column wraps to column 0 of the next row and scrolls back.
    ClickCell(m_grid.GetLastVisibleColumn(), 0);
    while (m_grid.GetCursorColumn() < 4)
        Key(kGridKeyRight);
    Key(kGridKeyTab);
    EXPECT_EQ(Cursor(), std::make_pair(0, 1));
    EXPECT_EQ(m_grid.GetFirstVisibleColumn(), 0);
}

// Eight lines make all seven rows (six records plus the new-record row) visible, so every row can
// be clicked.
TEST_F(GridTest, RowSelection)
{
    Fill(6);
    Start(kNoWidth + 360, 8);
    const auto selected = [this] {
        std::vector<int> rows;
        for (int r = 0; r < m_grid.GetRows().GetCount(); ++r)
            if (m_grid.GetRows().IsSelected(r))
                rows.push_back(r);
        return rows;
    };
    ClickCell(1, 1);
    ClickRow(1);
    EXPECT_FALSE(m_grid.IsCursorShown());
    EXPECT_EQ(selected(), std::vector<int>{1});
    // Ctrl adds row 3 and keeps row 1. Shift then extends from row 3 to row 5 while row 1 stays
    // selected.
    ClickRow(3, TRUE);
    EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
    ClickRow(5, FALSE, TRUE); // from the anchor 3
    EXPECT_EQ(selected(), (std::vector<int>{1, 3, 4, 5}));
    ClickRow(6); // the new-record row cannot be selected
    EXPECT_EQ(selected(), (std::vector<int>{1, 3, 4, 5}));
    // Delete works with several rows selected. Insert needs exactly one, and sorting is off while
    // a selection is active.
    EXPECT_TRUE(m_grid.CanDelete());
    EXPECT_FALSE(m_grid.CanInsert());
    EXPECT_FALSE(m_grid.CanSort());
    ClickRow(2);
    EXPECT_EQ(selected(), std::vector<int>{2});
    EXPECT_TRUE(m_grid.CanInsert());
    // Keys do nothing with rows selected; a cell click ends the selection.
    Key(kGridKeyTab);
    EXPECT_FALSE(m_grid.IsCursorShown());
    ClickCell(0, 0);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(m_grid.IsSelectionActive());
    EXPECT_TRUE(m_grid.CanSort());
}

// Deleting rows 1 and 3 removes depths 2 and 4, which leaves 3 records plus the new-record row.
// Inserting at row 1 puts a default record (depth 0) before it. After record 0 is set to 9,
// sorting gives ascending depths.
TEST_F(GridTest, DeleteInsertAndSortRecords)
{
    Fill(5); // depths 1..5
    Start();
    const auto depths = [this] {
        std::vector<double> d;
        for (int r = 0; r < m_table.GetRecordCount(); ++r)
            d.push_back(Real(kDepth)->GetValue(r));
        return d;
    };
    ClickRow(1);
    ClickRow(3, TRUE);
    m_grid.OnEditDelete();
    EXPECT_EQ(depths(), (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(m_grid.GetRows().GetCount(), 4);
    EXPECT_EQ(m_grid.GetRows().GetSelectedCount(), 0);
    EXPECT_EQ(m_site.modified, 1);

    ClickRow(1);
    m_grid.OnEditInsert();
    EXPECT_EQ(depths(), (std::vector<double>{1, 0, 3, 5}));
    EXPECT_TRUE(m_grid.GetRows().IsNewRecordRow(4));

    Real(kDepth)->SetValue(0, 9);
    m_grid.OnEditSort();
    EXPECT_EQ(depths(), (std::vector<double>{0, 3, 5, 9}));
    EXPECT_EQ(m_site.modified, 3);
}

// With 12 records, rows 0..4 are selected and End scrolls so that row 12, the new-record row, is
// at the top. Deleting 5 records leaves 7, and the first visible row goes back to 0.
TEST_F(GridTest, DeletingNearTheEndScrollsBackToTheTop)
{
    Fill(12);
    Start();
    ClickRow(0);
    ClickRow(4, FALSE, TRUE);
    Key(kGridKeyEnd);
    ASSERT_EQ(m_grid.GetFirstVisibleRow(), 12);
    m_grid.OnEditDelete();
    EXPECT_EQ(m_table.GetRecordCount(), 7);
    EXPECT_EQ(m_grid.GetFirstVisibleRow(), 0);
}

// Enter on the new-record row opens the editor. Committing 12.5 creates record 1 and a new
// new-record row at 2, and editing goes on in column kOrient of the same row.
TEST_F(GridTest, TypingIntoTheNewRecordRowAppendsARecord)
{
    Fill(1);
    Start();
    ClickCell(kDepth, 1);
    Key(kGridKeyEnter);
    ASSERT_TRUE(m_grid.IsEditing());
    Type("12.5");
    Key(kGridKeyEnter);
    ASSERT_EQ(m_table.GetRecordCount(), 2);
    EXPECT_DOUBLE_EQ(Real(kDepth)->GetValue(1), 12.5);
    EXPECT_EQ(m_grid.GetRows().GetCount(), 3);
    EXPECT_FALSE(m_grid.GetRows().IsNewRecordRow(1));
    EXPECT_TRUE(m_grid.GetRows().IsNewRecordRow(2));
    // The editor is open on the next column of the new record.
    EXPECT_TRUE(m_grid.IsEditing());
    EXPECT_EQ(Cursor(), std::make_pair(kOrient, 1));
    EXPECT_GT(m_site.modified, 0);
}

// The memo case has an empty caption because it expects no message. Every other case must be
// refused with the fixed text and with the column name as caption.
TEST_F(GridTest, AnInvalidValueIsRefusedWithTheColumnNameAndKeepsTheOldValue)
{
    Fill(1);
    Real(kAperture)->SetValue(0, 2.0);
    dynamic_cast<CCategoryColumn*>(m_table.GetColumn(kSort))->SetRecordCode(0, 1);
    Start();
    struct Case {
        int column;
        const char* text;
        const char* caption;
        bool refused;
    } cases[] = {
        {kDepth, "abc", "深度", true},
        {kDepth, "", "深度", true},
        {kOrient, "N30X", "走向傾斜", true},
        {kAperture, "-1", "開口幅", true},
        {kSort, "13", "Sort", true},
        {kSort, "x", "Sort", true},
        {kMemo, "何でも", "", false}, // a text column takes any text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The message log and modified count are reset so each case sees only its own effects.
        m_ui.Reset();
        m_site.modified = 0;
        ClickCell(c.column, 0);
        Key(kGridKeyEnter);
        ASSERT_TRUE(m_grid.IsEditing());
        const CString before = Editor().GetText();
        Type(c.text);
        Key(kGridKeyEnter);
        if (!c.refused) {
            EXPECT_EQ(m_ui.MessageCount(), 0);
            EXPECT_STREQ(Text()->GetValue(0), c.text);
            m_grid.EscAction();
            continue;
        }
        ASSERT_EQ(m_ui.MessageCount(), 1);
        EXPECT_EQ(m_ui.LastMessage().text, "編集内容が不正です。");
        EXPECT_EQ(m_ui.LastMessage().caption, c.caption);
        EXPECT_TRUE(m_grid.IsEditing());
        EXPECT_TRUE(Editor().IsAllSelected());
        EXPECT_EQ(m_site.modified, 0);
        EXPECT_EQ(Cursor(), std::make_pair(c.column, 0));
        // The release of the key that closed the message does not commit again.
        Key(kGridKeyEnter);
        EXPECT_EQ(m_ui.MessageCount(), 1);
        m_grid.EscAction();
        EXPECT_FALSE(m_grid.IsEditing());
        // The old value is still there.
        ClickCell(kMemo, 0);
        ClickCell(c.column, 0);
        Key(kGridKeyEnter);
        EXPECT_EQ(Editor().GetText(), before);
        m_grid.EscAction();
    }
    // Depth keeps its Fill value of 1.0 and aperture keeps the 2.0 set above.
    EXPECT_DOUBLE_EQ(Real(kDepth)->GetValue(0), 1.0);
    EXPECT_DOUBLE_EQ(Real(kAperture)->GetValue(0), 2.0);
}

// Each ending below, whether Esc, a click on another cell, a scroll or a resize, must leave depth
// 0 at 1.0. Tab is the one path that stores the typed 77.
TEST_F(GridTest, AnEditEndsWithoutStoringOnClickEscScrollAndResize)
{
    Fill(10);
    Start();
    // Opens the editor on depth at row 0 and types 77 without committing it.
    const auto edit = [this] {
        ClickCell(kDepth, 0);
        Key(kGridKeyEnter);
        Type("77");
    };
    edit();
    Key(kGridKeyEsc);
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_TRUE(m_grid.IsCursorShown()); // Esc shows the cursor again
    edit();
    ClickCell(kOrient, 1);
    EXPECT_FALSE(m_grid.IsEditing());
    edit();
    m_grid.OnVScroll(SB_LINEDOWN);
    m_grid.OnVScroll(SB_ENDSCROLL);
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_FALSE(Editor().IsVisible());
    m_grid.OnVScroll(SB_TOP);
    m_grid.OnVScroll(SB_ENDSCROLL);
    edit();
    // The resize alone, to four lines, ends the edit.
    m_grid.SetClientSize(kNoWidth + 300, kHeader + 4 * kRowHeight);
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_DOUBLE_EQ(Real(kDepth)->GetValue(0), 1.0);
    // Tab commits and goes on editing the next cell.
    edit();
    Key(kGridKeyTab);
    EXPECT_DOUBLE_EQ(Real(kDepth)->GetValue(0), 77.0);
    EXPECT_TRUE(m_grid.IsEditing());
    EXPECT_EQ(Cursor(), std::make_pair(kOrient, 0));
}

// The grid ignores a code equal to the category count, and it ignores a pick for a column other
// than the cursor's. A valid code is stored, and the cursor then moves on to kMemo.
TEST_F(GridTest, PickedIndexCodeIsEnteredIntoACategoryCell)
{
    Fill(1);
    Start();
    ClickCell(kSort, 0);
    Key(kGridKeyEnter);
    auto* sort = dynamic_cast<CCategoryColumn*>(m_table.GetColumn(kSort));
    m_grid.OnIndexCodePicked(kSort, sort->GetCategoryCount()); // no such category
    m_grid.OnIndexCodePicked(kOrient, 1);                       // not the cursor column
    EXPECT_EQ(sort->GetRecordCode(0), 0);
    EXPECT_TRUE(m_grid.IsEditing());
    m_grid.OnIndexCodePicked(kSort, 1);
    EXPECT_EQ(sort->GetRecordCode(0), 1);
    EXPECT_EQ(Cursor(), std::make_pair(kMemo, 0));
}

// A double-click on the orient column switches code 101 to 102 and renames it in the table, the
// header and the edit buffer. A second double-click switches it back, and each switch marks the
// document modified.
TEST_F(GridTest, HeaderDoubleClickTogglesTheNotation)
{
    Start();
    auto& header = m_grid.GetHeader();
    const int x = header.GetColumnLeft(kOrient) + 10;
    m_grid.OnHeaderDblClk(x);
    EXPECT_EQ(m_table.GetColumn(kOrient)->GetCode(), 102);
    EXPECT_EQ(m_table.GetColumn(kOrient)->GetName(), "方位傾斜");
    EXPECT_EQ(header.GetColumnTitle(kOrient), "方位傾斜");
    EXPECT_EQ(m_grid.GetEditBuffer()->GetColumn(kOrient)->GetCode(), 102);
    m_grid.OnHeaderDblClk(x);
    EXPECT_EQ(m_table.GetColumn(kOrient)->GetName(), "走向傾斜");
    EXPECT_EQ(m_site.modified, 2);
    m_grid.OnHeaderDblClk(header.GetColumnLeft(kDepth) + 10); // marks modified only
    EXPECT_EQ(m_table.GetColumn(kDepth)->GetName(), "深度");
    EXPECT_EQ(m_site.modified, 3);
    m_grid.OnHeaderDblClk(5); // "No."
    EXPECT_EQ(m_site.modified, 3);
}

// Pressing on depth's right edge and moving 30 pixels right makes the width 90. A later move and
// release at width 10 are below the 24-pixel minimum, so 90 stays and the next column's left edge
// moves to 130.
TEST_F(GridTest, HeaderDragChangesTheColumnWidth)
{
    Start();
    auto& header = m_grid.GetHeader();
    const int edge = header.GetColumnLeft(kDepth) + 60;
    m_grid.OnHeaderButtonDown(edge);
    ASSERT_TRUE(m_grid.IsHeaderTracking());
    m_grid.OnHeaderMouseMove(edge + 30);
    m_grid.OnHeaderMouseMove(header.GetColumnLeft(kDepth) + 10); // below 24: refused
    m_grid.OnHeaderButtonUp(header.GetColumnLeft(kDepth) + 10);
    EXPECT_EQ(m_table.GetColumn(kDepth)->GetWidth(), 90);
    EXPECT_EQ(header.GetColumnLeft(kOrient), kNoWidth + 90);
    EXPECT_EQ(m_site.modified, 1);
    // A drag back to the same width changes nothing.
    m_grid.OnHeaderButtonDown(kNoWidth + 90);
    m_grid.OnHeaderButtonUp(kNoWidth + 90);
    EXPECT_EQ(m_site.modified, 1);
}

// The focus cell is a dotted rectangle drawn with R2_NOT at orient's left edge and row 1's top, 20
// + 20 = 40. Once two rows are selected, the cursor is hidden and only the two row rectangles are
// inverted.
TEST_F(GridTest, CursorAndSelectionAreDrawnInverted)
{
    Fill(3);
    Start();
    ClickCell(kOrient, 1);
    CRecordDC dc;
    m_grid.Draw(dc);
    int focus = 0;
    for (const auto& r : dc.Records())
        if (r.kind == CRecordDC::Kind::Rectangle && r.rop2 == R2_NOT && r.pen.lopnStyle == PS_DOT) {
            ++focus;
            EXPECT_EQ(r.rect.left, m_grid.GetHeader().GetColumnLeft(kOrient));
            EXPECT_EQ(r.rect.top, kHeader + kRowHeight);
        }
    EXPECT_EQ(focus, 1);
    ClickRow(0);
    ClickRow(2, TRUE);
    dc.ClearRecords();
    m_grid.Draw(dc);
    int inverted = 0;
    for (const auto& r : dc.Records())
        inverted += r.kind == CRecordDC::Kind::Rectangle && r.rop2 == R2_NOT;
    EXPECT_EQ(inverted, 2);
}

// A column takes the points strictly between its two edges: a click on an edge itself (the
// left edge, or the right edge, which is where the next column starts) hits no column and
// leaves the cursor where it was.
TEST_F(GridTest, ClickOnAColumnEdgeHitsNoColumn)
{
    // Both orient and aperture are 60 wide, so orient's right edge is exactly aperture's left
    // edge.
    Fill(2);
    Start();
    const int left = m_grid.GetHeader().GetColumnLeft(kOrient);
    const int width = m_grid.GetHeader().GetColumnWidth(kOrient);
    ASSERT_EQ(width, 60);
    ASSERT_EQ(m_grid.GetHeader().GetColumnLeft(kAperture), left + width);
    struct Case {
        const char* name;
        int x;
        int column;
    } cases[] = {
        {"left edge", left, -1},
        {"just inside the left edge", left + 1, kOrient},
        {"just inside the right edge", left + width - 1, kOrient},
        {"right edge", left + width, -1},
        {"first column's left edge", m_grid.GetHeader().GetColumnLeft(kDepth), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_grid.ColumnAt(c.x), c.column);
        ClickCell(kSort, 1);
        ASSERT_EQ(Cursor(), std::make_pair(kSort, 1));
        m_grid.OnLButtonDown(c.x, RowY(0), FALSE, FALSE);
        // A miss leaves the cursor at (kSort, 1). A hit moves it to the hit column in row 0.
        EXPECT_EQ(Cursor(), c.column < 0 ? std::make_pair(kSort, 1) : std::make_pair(c.column, 0));
    }
}

// --- Row list and header -------------------------------------------------------------------------

TEST(GridRowList, CapacityAndSelection)
{
    // A negative capacity is refused. Add keeps growing past the capacity and returns consecutive
    // indices.
    CGridRowList rows;
    EXPECT_FALSE(rows.SetCapacity(-1));
    ASSERT_TRUE(rows.SetCapacity(2));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows.Add(), i); // grows past the capacity
    // Selecting row 1 twice counts once, and row 9 is out of range and ignored, so 2 rows are
    // selected.
    rows.SetSelected(1, TRUE);
    rows.SetSelected(1, TRUE);
    rows.SetSelected(3, TRUE);
    rows.SetSelected(9, TRUE);
    EXPECT_EQ(rows.GetSelectedCount(), 2);
    // Setting the capacity again cuts the list to 2 rows. Only row 1's selection is kept, and
    // out-of-range queries give -1 and not selected.
    ASSERT_TRUE(rows.SetCapacity(2)); // drops rows 2 and 3
    EXPECT_EQ(rows.GetCount(), 2);
    EXPECT_EQ(rows.GetSelectedCount(), 1);
    EXPECT_EQ(rows.GetRecord(3), -1);
    EXPECT_FALSE(rows.IsSelected(3));
    // Deselecting rows that are not selected does not lower the count below zero.
    rows.SetSelected(0, FALSE);
    rows.SetSelected(1, FALSE);
    rows.SetSelected(1, FALSE);
    EXPECT_EQ(rows.GetSelectedCount(), 0);
}

// Columns that are not shown are reported at x = 1280, the width given to Create. With no columns,
// column 0 reads as that position with width 0.
TEST(GridHeader, VisibleColumnsAndLimits)
{
    CGridHeaderCtrl header;
    ASSERT_TRUE(header.Create(15, 20, 1280));
    EXPECT_EQ(header.GetHeight(), 20);
    // Without columns: the fixed item only.
    EXPECT_EQ(header.GetItemCount(), 1);
    EXPECT_EQ(header.GetColumnLeft(0), 1280);
    EXPECT_EQ(header.GetColumnWidth(0), 0);

    ASSERT_TRUE(header.SetColumnCount(4));
    // After 4 columns exist, a request for fewer is refused and the count stays at 4.
    EXPECT_FALSE(header.SetColumnCount(2));
    EXPECT_EQ(header.GetColumnCount(), 4);
    header.SetNoColumn("No.", 40);
    for (int i = 0; i < 4; ++i)
        header.SetColumn(i, "c", 50);
    // After the 40-pixel "No." column, 100 pixels fit two 50-pixel columns. Starting at column 0,
    // column 1 sits at 90 and column 2 is pushed to 1280. Starting at column 3, only that column
    // shows, at 40.
    header.SetParentWidth(140); // 100 pixels for data columns
    header.SetFirstVisible(0);
    EXPECT_EQ(header.GetVisibleCount(), 2);
    EXPECT_EQ(header.GetColumnLeft(1), 90);
    EXPECT_EQ(header.GetColumnLeft(2), 1280);
    header.SetFirstVisible(3);
    EXPECT_EQ(header.GetVisibleCount(), 1);
    EXPECT_EQ(header.GetColumnLeft(3), 40);
    header.SetFirstVisible(7); // ignored
    EXPECT_EQ(header.GetFirstVisible(), 3);

    // While column 1 is tracked, OnTrack returns TRUE for 23 and 141 and FALSE for 24. Ending at
    // 50, the unchanged width, reports no width change.
    header.OnBeginTrack(1, 140);
    EXPECT_TRUE(header.OnTrack(23));
    EXPECT_TRUE(header.OnTrack(141));
    EXPECT_FALSE(header.OnTrack(24));
    header.OnEndTrack(50);
    EXPECT_FALSE(header.IsWidthChanged());
    // Item 0 is the fixed "No." item, reported as kFixedColumn.
    header.OnItemDblClick(0);
    EXPECT_TRUE(header.IsDblClicked());
    EXPECT_EQ(header.GetDblClickedColumn(), CGridHeaderCtrl::kFixedColumn);
}

} // namespace
