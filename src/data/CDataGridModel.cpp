/*
 * Drives an editable grid over one CDataTable, built from a header control, two scroll bars, a row
 * list and a one-record buffer table, and reaches the window only through m_site. Initialize must
 * succeed first: until then m_ready is FALSE, Draw paints only the header, and the grid's mouse
 * and key handlers return at once. Row r of m_rows maps to a record, and the last row is the
 * new-record row with record -1. Editing copies the cursor row's record into buffer record 0 and
 * parses the editor text into it. It then copies that one cell back, or appends the whole buffer
 * record as a new record.
 */
#include "data/CDataGridModel.h"

#include "data/CCategoryCellIO.h"
#include "data/CCategoryColumn.h"
#include "data/CDataColumn.h"
#include "data/CDataTable.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "data/CTemplateList.h"
#include "data/CTextCellIO.h"
#include "data/ShellServices.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace {

// Message and caption shown when CommitEdit cannot append a record; the two names are the titles
// ToggleNotation gives an orientation column.
const char kAppendFailed[] = "データの追加に失敗しました。";
const char kDataCaption[] = "不連続面ﾃﾞｰﾀ";
const char kDipDirName[] = "方位傾斜";
const char kStrikeName[] = "走向傾斜";
constexpr COLORREF kGridLineColor = 0x7F7F7F;

} // namespace

CDataGridModel::CDataGridModel() = default;
CDataGridModel::~CDataGridModel() = default;

void CDataGridModel::AttachScrollBars(IScrollBarPort* port)
{
    // Without a port the scroll bars stay unattached.
    if (!port)
        return;
    m_vert.Attach(port, SB_VERT);
    m_vert.Show();
    m_horz.Attach(port, SB_HORZ);
    m_horz.Show();
}

// --- Set-up ------------------------------------------------------------------------------

BOOL CDataGridModel::Initialize(CDataTable* table, int rowHeight, int noWidth, int minHeaderHeight, int screenWidth)
{
    // Cleared first so that any failure below leaves the grid unusable rather than half set up.
    m_ready = FALSE;
    if (!table || rowHeight <= 0)
        return FALSE;
    m_table = table;
    m_rowHeight = rowHeight;
    // The header and the cell editor are created once; a later Initialize reuses them.
    if (!m_header.IsCreated() && !m_header.Create(rowHeight, minHeaderHeight, screenWidth))
        return FALSE;
    if (!m_cellEdit.IsCreated() && !m_cellEdit.Create())
        return FALSE;

    const int columns = table->GetColumnCount();
    // The header's column count is set only while it has none, so re-initializing against a table
    // with a different column count fails at the next check.
    if (m_header.GetColumnCount() == 0 && columns > 0) {
        if (!m_header.SetColumnCount(columns))
            return FALSE;
    }
    if (m_header.GetColumnCount() != columns)
        return FALSE;
    m_header.SetNoColumn("No.", noWidth);
    for (int i = 0; i < columns; ++i) {
        const CDataColumn* column = table->GetColumn(i);
        m_header.SetColumn(i, column->GetName(), column->GetWidth());
    }
    m_header.SetFirstVisible(0);

    // The buffer is an empty table shaped like the data table; its single record 0 is the row the
    // editor reads from and writes into.
    m_buffer.reset(GetShellServices().GetTemplateList().CreateTableLike(*table));
    if (!m_buffer || m_buffer->AddRecord() < 0) {
        m_buffer.reset();
        return FALSE;
    }
    // Rows must exist before the metrics, because the total row height is the row count times the
    // row height.
    if (!BuildRows())
        return FALSE;
    UpdateMetrics();
    UpdateScrollBars();
    UpdateGridRect();
    m_ready = TRUE;
    InvalidateAll();
    return TRUE;
}

BOOL CDataGridModel::BuildRows()
{
    const int n = m_table ? m_table->GetRecordCount() : 0;
    // One row per record plus the new-record row. For example, 3 records give rows 0 to 2 mapped
    // to records 0 to 2, and row 3 with record -1.
    if (!m_rows.SetCapacity(n + 1))
        return FALSE;
    m_rows.RemoveAll();
    for (int i = 0; i <= n; ++i) {
        const int row = m_rows.Add();
        // On a failed Add the list keeps the rows made so far and the caller gets FALSE.
        if (row < 0)
            return FALSE;
        m_rows.SetRecord(row, i < n ? i : -1);
        m_rows.SetNewRecordRow(row, i == n);
    }
    // No row is marked after a rebuild; the selection ends with them.
    m_selectionActive = FALSE;
    m_anchor = -1;
    return TRUE;
}

void CDataGridModel::UpdateMetrics()
{
    m_noWidth = m_header.GetNoWidth();
    m_headerHeight = m_header.GetHeight();
    m_totalColumnWidth = m_header.GetTotalWidth(FALSE);
    m_totalRowHeight = m_rows.GetCount() * m_rowHeight;
}

void CDataGridModel::SetClientSize(int width, int height)
{
    // Negative sizes count as 0, so the line count below becomes 0.
    m_clientWidth = std::max(width, 0);
    m_clientHeight = std::max(height, 0);
    m_header.SetParentWidth(m_clientWidth);
    m_header.Relayout();
    if (!m_ready)
        return;
    // The editor rectangle belongs to the old layout, so an open edit is dropped and the cursor is
    // shown again.
    EscAction();
    UpdateScrollBars();
    UpdateGridRect();
}

void CDataGridModel::UpdateScrollBars()
{
    const int w = m_clientWidth - m_noWidth;
    const int h = m_clientHeight - m_headerHeight;
    // Lines are counted rounded up, so a partly visible last row counts. Example: h = 100 and row
    // height 18 give 5 full lines plus 1, so 6.
    m_lineCount = h > 0 ? h / m_rowHeight + (h % m_rowHeight ? 1 : 0) : 0;
    // A scroll range is set only when the rows do not fit; the page step is one line less than the
    // window holds.
    if (h < m_totalRowHeight) {
        m_vert.SetSteps(1, m_lineCount - 1);
        m_vert.SetRange(0, m_rows.GetCount() - 1, TRUE);
    } else {
        m_vert.SetRangeAndPos(0, 0, 0, TRUE);
    }
    m_vert.EnableArrows();

    // The horizontal bar scrolls by whole columns, so its range is column indexes and its position
    // becomes the header's first visible column.
    if (w < m_totalColumnWidth) {
        m_horz.SetSteps(1, m_header.GetVisibleCount() - 1);
        m_horz.SetRange(0, m_header.GetColumnCount() - 1, TRUE);
    } else {
        m_horz.SetRangeAndPos(0, 0, 0, TRUE);
    }
    m_header.SetFirstVisible(m_horz.GetPos());
    m_horz.EnableArrows();
    UpdateVisibleRows();
}

void CDataGridModel::UpdateVisibleRows()
{
    m_firstRow = m_vert.GetPos();
    // The last row is clipped to the last existing row, so a short table gives fewer visible rows
    // than lines.
    m_lastRow = std::min(m_firstRow + m_lineCount - 1, m_rows.GetCount() - 1);
}

void CDataGridModel::UpdateGridRect()
{
    UpdateVisibleRows();
    m_firstCol = m_header.GetFirstVisible();
    const int visible = m_header.GetVisibleCount();
    m_lastCol = m_firstCol + visible - 1;
    m_grid.left = 0;
    m_grid.top = m_headerHeight;
    // The right edge is that of the last visible column, or just the row-number column when none
    // is visible.
    m_grid.right = visible > 0 ? m_header.GetColumnLeft(m_lastCol) + m_header.GetColumnWidth(m_lastCol) : m_noWidth;
    // The bottom covers every line, including a partly visible last one, so it may lie below the
    // client area.
    m_grid.bottom = m_grid.top + m_lineCount * m_rowHeight;
}

void CDataGridModel::InvalidateGrid()
{
    if (!m_site)
        return;
    // The area extends to whichever is larger, the client area or the grid, so a grid that shrank
    // is repainted too.
    RECT r{0, m_headerHeight, std::max(m_clientWidth, m_grid.right), std::max(m_clientHeight, m_grid.bottom)};
    m_site->InvalidateRect(&r);
}

void CDataGridModel::InvalidateAll()
{
    if (m_site)
        m_site->InvalidateRect(nullptr);
}

// --- Geometry ------------------------------------------------------------------------------

int CDataGridModel::RowAt(int y) const
{
    // y is in client coordinates. Example: top 20, row height 18, scroll position 10 and y = 60
    // give 40 / 18 = 2, so row 12.
    if (y < m_grid.top || m_rowHeight <= 0)
        return -1;
    const int row = (y - m_grid.top) / m_rowHeight + m_vert.GetPos();
    return row > m_lastRow ? -1 : row;
}

int CDataGridModel::ColumnAt(int x) const
{
    for (int j = m_firstCol; j <= m_lastCol; ++j) {
        const int left = m_header.GetColumnLeft(j);
        // Both bounds are strict, so a point exactly on a column's left edge or at left plus width
        // gives -1.
        if (left < x && x < left + m_header.GetColumnWidth(j))
            return j;
    }
    return -1;
}

RECT CDataGridModel::GetCellRect(int column, int row) const
{
    const int left = m_header.GetColumnLeft(column);
    const int y = m_headerHeight + (row - m_firstRow) * m_rowHeight;
    // Right and bottom stop one pixel short of the next column's and row's start; SetCursorCell
    // and HideCursor add that pixel back before invalidating.
    return RECT{left, y, left + m_header.GetColumnWidth(column) - 1, y + m_rowHeight - 1};
}

RECT CDataGridModel::GetEditorRect() const
{
    const int left = m_header.GetColumnLeft(m_cursorCol);
    const int y = m_headerHeight + (m_cursorRow - m_firstRow) * m_rowHeight;
    // The editor is the cell grown by one pixel on every side, so it covers the surrounding grid
    // lines.
    return RECT{left - 1, y - 1, left + m_header.GetColumnWidth(m_cursorCol), y + m_rowHeight};
}

// --- Drawing ---------------------------------------------------------------------------------

void CDataGridModel::Draw(CDC& dc)
{
    m_header.Draw(dc);
    // The header is painted even before Initialize; the grid itself needs m_ready.
    if (!m_ready)
        return;
    // SaveDC and RestoreDC undo the background mode, raster operation, pen and brush changed by
    // the helpers.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    DrawGridLines(dc);
    DrawRowNumbers(dc);
    DrawCells(dc);
    // Marks come last because they invert whatever is already drawn beneath them.
    DrawMarks(dc);
    dc.RestoreDC(saved);
}

void CDataGridModel::DrawGridLines(CDC& dc) const
{
    CPen gridPen(PS_SOLID, 1, kGridLineColor);
    const CPen oldPen = dc.SelectObject(gridPen);
    for (int i = 0; i < m_lineCount; ++i) {
        // Each horizontal line sits on the last pixel of a line slot; vertical lines sit on the
        // last pixel of each visible column.
        const int y = m_headerHeight + (i + 1) * m_rowHeight - 1;
        dc.MoveTo(m_grid.left, y);
        dc.LineTo(m_grid.right, y);
    }
    for (int j = m_firstCol; j <= m_lastCol; ++j) {
        const int x = m_header.GetColumnLeft(j) + m_header.GetColumnWidth(j) - 1;
        dc.MoveTo(x, m_grid.top);
        dc.LineTo(x, m_grid.bottom);
    }
    dc.SelectObject(oldPen);
}

void CDataGridModel::DrawRowNumbers(CDC& dc) const
{
    CString number;
    for (int i = 0; i < m_lineCount; ++i) {
        const RECT button{0, m_headerHeight + i * m_rowHeight, m_noWidth, m_headerHeight + (i + 1) * m_rowHeight};
        CGridHeaderCtrl::DrawButtonFrame(dc, button);
        // One number per line slot, counting from m_firstRow + 1, whether or not a row exists in
        // that slot.
        number.Format("%d", m_firstRow + 1 + i);
        RECT text{button.left + 4, button.top, button.right - 4, button.bottom};
        dc.DrawText(number, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
}

void CDataGridModel::DrawCells(CDC& dc) const
{
    for (int r = m_firstRow; r <= m_lastRow; ++r) {
        // The new-record row has no record to show, so it stays blank.
        if (m_rows.IsNewRecordRow(r))
            continue;
        const int record = m_rows.GetRecord(r);
        const int y = m_headerHeight + (r - m_firstRow) * m_rowHeight;
        for (int j = m_firstCol; j <= m_lastCol; ++j) {
            const CDataColumn* column = m_table->GetColumn(j);
            if (!column)
                continue;
            const int left = m_header.GetColumnLeft(j);
            // The text is inset 3 pixels on the left and 5 on the right within the cell.
            RECT cell{left + 3, y - 1, left + m_header.GetColumnWidth(j) - 5, y + m_rowHeight};
            const UINT single = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            // Each column kind has its own cell drawer; a kind not listed draws nothing.
            switch (column->GetKind()) {
            case kColumnReal: CNumberFormat().DrawCell(&dc, &cell, single | DT_RIGHT, column, record); break;
            case kColumnPositive: CNumberFormat().DrawPositiveCell(&dc, &cell, single | DT_RIGHT, column, record); break;
            case kColumnOrient: COrientCellIO().DrawCell(&dc, &cell, single, column, record); break;
            case kColumnCategory: CCategoryCellIO().DrawCell(&dc, &cell, single, column, record); break;
            case kColumnText: CTextCellIO().DrawCell(&dc, &cell, single, column, record); break;
            default: break;
            }
        }
    }
}

// The cell cursor and the selected rows. The marks invert what is under them; drawing one
// again takes it away.
void CDataGridModel::DrawMarks(CDC& dc) const
{
    dc.SetROP2(R2_NOT);
    if (m_cursorShown && IsCursorCellVisible()) {
        CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
        const CPen p = dc.SelectObject(dotted);
        // A null brush draws the cursor as a dotted outline without filling it.
        dc.SelectStockObject(NULL_BRUSH);
        const RECT r = GetCellRect(m_cursorCol, m_cursorRow);
        dc.Rectangle(r.left, r.top, r.right, r.bottom);
        dc.SelectObject(p);
    }
    if (m_selectionActive) {
        dc.SelectStockObject(NULL_PEN);
        // Under R2_NOT a black fill inverts the whole row.
        dc.SelectStockObject(BLACK_BRUSH);
        for (int r = m_firstRow; r <= m_lastRow; ++r) {
            if (!m_rows.IsSelected(r))
                continue;
            const int y = m_headerHeight + (r - m_firstRow) * m_rowHeight;
            // A null pen fills one pixel less: this covers (left, y)-(right - 1, y + height - 1).
            dc.Rectangle(m_grid.left, y, m_grid.right, y + m_rowHeight);
        }
    }
}

void CDataGridModel::InvalidateRowMark(int row)
{
    // Rows scrolled out of view need no repaint.
    if (!m_site || row < m_firstRow || row > m_lastRow)
        return;
    const int y = m_headerHeight + (row - m_firstRow) * m_rowHeight;
    RECT r{m_grid.left, y, m_grid.right, y + m_rowHeight};
    m_site->InvalidateRect(&r);
}

// --- Cursor and selection ----------------------------------------------------------------------

void CDataGridModel::SetCursorCell(int column, int row)
{
    // Hiding first invalidates the old cell so its mark is drawn away.
    if (m_cursorShown)
        HideCursor();
    m_cursorCol = column;
    m_cursorRow = row;
    m_cursorShown = TRUE;
    if (m_site) {
        RECT r = GetCellRect(column, row);
        ++r.right;
        ++r.bottom;
        m_site->InvalidateRect(&r);
        // The site is told which column the cursor is now in.
        m_site->ShowIndexColumn(column);
    }
}

void CDataGridModel::HideCursor()
{
    if (!m_cursorShown)
        return;
    m_cursorShown = FALSE;
    // A cursor cleared to -1 has no cell to invalidate.
    if (m_site && m_cursorCol >= 0 && m_cursorRow >= 0) {
        RECT r = GetCellRect(m_cursorCol, m_cursorRow);
        ++r.right;
        ++r.bottom;
        m_site->InvalidateRect(&r);
    }
}

void CDataGridModel::ClearSelection()
{
    for (int r = 0; r < m_rows.GetCount(); ++r) {
        if (m_rows.IsSelected(r)) {
            m_rows.SetSelected(r, FALSE);
            InvalidateRowMark(r);
        }
    }
    m_anchor = -1;
    m_selectionActive = FALSE;
}

void CDataGridModel::RowClick(int row, BOOL ctrl, BOOL shift)
{
    // Only record rows can be selected: the new-record row, and -1 from RowAt, are rejected.
    if (row < 0 || row >= m_rows.GetCount() - 1)
        return;
    CancelEdit();
    HideCursor();
    // Selecting only adds, so Ctrl+click never deselects a row.
    auto select = [this](int r) {
        if (!m_rows.IsSelected(r)) {
            m_rows.SetSelected(r, TRUE);
            InvalidateRowMark(r);
        }
    };
    if (ctrl) {
        select(row);
    } else if (shift) {
        // Shift adds the whole span between anchor and row. Example: anchor 3 and a click on row 7
        // select rows 3 to 7 on top of any rows already selected.
        if (m_anchor >= 0 && m_anchor != row) {
            const int from = std::min(m_anchor, row);
            const int to = std::max(m_anchor, row);
            for (int r = from; r <= to; ++r)
                select(r);
        } else {
            select(row);
        }
    } else {
        // A plain click deselects every other row and selects only this one.
        for (int r = 0; r < m_rows.GetCount(); ++r) {
            if (r != row && m_rows.IsSelected(r)) {
                m_rows.SetSelected(r, FALSE);
                InvalidateRowMark(r);
            }
        }
        select(row);
    }
    // Every click, including Ctrl and Shift clicks, moves the anchor to the clicked row.
    m_anchor = row;
    m_selectionActive = m_rows.GetSelectedCount() > 0;
}

void CDataGridModel::CellClick(int column, int row)
{
    // A click on the cell that already holds the cursor does nothing, so the first click of a
    // double click is not repeated.
    if (column < 0 || row < 0 || (m_cursorShown && column == m_cursorCol && row == m_cursorRow))
        return;
    CancelEdit();
    ClearSelection();
    SetCursorCell(column, row);
}

void CDataGridModel::CursorToFirstVisibleCell()
{
    // Nothing happens when no column or no row is visible.
    if (m_firstCol <= m_lastCol && m_firstRow <= m_lastRow)
        CellClick(m_firstCol, m_firstRow);
}

void CDataGridModel::OnLButtonDown(int x, int y, BOOL ctrl, BOOL shift)
{
    if (!m_ready || x >= m_grid.right || y < m_grid.top || y >= m_grid.bottom)
        return;
    // Clicks left of m_noWidth fall on the row numbers and select rows; clicks to the right place
    // the cell cursor.
    if (x < m_noWidth)
        RowClick(RowAt(y), ctrl, shift);
    else
        CellClick(ColumnAt(x), RowAt(y));
}

void CDataGridModel::OnLButtonDblClk(int x, int y)
{
    (void)x;
    (void)y;
    // The first click of the double click has already put the cursor on the cell, so the
    // coordinates are not needed.
    if (m_ready && m_cursorShown)
        BeginEdit();
}

// --- Scrolling ---------------------------------------------------------------------------------

BOOL CDataGridModel::IsCursorCellVisible() const
{
    return m_cursorCol >= m_firstCol && m_cursorCol <= m_lastCol && m_cursorRow >= m_firstRow &&
           m_cursorRow <= m_lastRow;
}

// A scroll ends an edit without storing it, and a cursor scrolled out of view stays off
// when it is scrolled back.
void CDataGridModel::EndEditForScroll()
{
    CancelEdit();
    if (m_cursorShown && !IsCursorCellVisible())
        m_cursorShown = FALSE;
}

void CDataGridModel::OnVScroll(int code)
{
    // When OnScroll returns FALSE nothing is updated.
    if (!m_vert.OnScroll(code, 0))
        return;
    UpdateVisibleRows();
    EndEditForScroll();
    InvalidateGrid();
    m_vert.EnableArrows();
}

void CDataGridModel::OnHScroll(int code)
{
    if (!m_horz.OnScroll(code, 0))
        return;
    // The header must know its first visible column before UpdateGridRect reads it.
    m_header.SetFirstVisible(m_horz.GetPos());
    UpdateGridRect();
    EndEditForScroll();
    // The header moves with the columns.
    InvalidateAll();
    m_horz.EnableArrows();
}

void CDataGridModel::ScrollV(int code)
{
    // Each code is followed by SB_ENDSCROLL, as when the scroll bar itself sends a scroll.
    OnVScroll(code);
    OnVScroll(SB_ENDSCROLL);
}

void CDataGridModel::ScrollH(int code)
{
    OnHScroll(code);
    OnHScroll(SB_ENDSCROLL);
}

void CDataGridModel::EnsureCursorVisible()
{
    // Needs a cursor cell; -1 means none.
    if (m_cursorCol < 0 || m_cursorRow < 0)
        return;
    bool changed = false;
    const int y = m_headerHeight + (m_cursorRow - m_firstRow) * m_rowHeight;
    // Each call scrolls at most one line down and one column right. Example: header 20, row height
    // 18 and the cursor 5 rows below the first give y = 110; 110 + 18 > 120 scrolls when the
    // client height is 120.
    if (y + m_rowHeight > m_clientHeight && m_vert.GetPos() < m_vert.GetMax()) {
        m_vert.SetPos(m_vert.GetPos() + 1, TRUE);
        m_vert.EnableArrows();
        UpdateVisibleRows();
        changed = true;
    }
    const int right = m_header.GetColumnLeft(m_cursorCol) + m_header.GetColumnWidth(m_cursorCol);
    if (right > m_clientWidth && m_horz.GetPos() < m_horz.GetMax()) {
        m_horz.SetPos(m_horz.GetPos() + 1, TRUE);
        m_horz.EnableArrows();
        m_header.SetFirstVisible(m_horz.GetPos());
        UpdateGridRect();
        changed = true;
    }
    // UpdateWindow paints at once, so the editor opened next lies over an up-to-date grid.
    if (changed) {
        InvalidateAll();
        if (m_site)
            m_site->UpdateWindow();
    }
}

// --- Moves -------------------------------------------------------------------------------------

void CDataGridModel::MoveLeft(BOOL wrap)
{
    const int row = m_cursorRow;
    if (m_cursorCol > 0) {
        // At the first visible column the view scrolls one column left before the cursor moves
        // there.
        if (m_cursorCol == m_firstCol)
            ScrollH(SB_LINEUP);
        SetCursorCell(m_cursorCol - 1, row);
    } else if (wrap) {
        ScrollH(SB_BOTTOM);
        SetCursorCell(m_header.GetColumnCount() - 1, row);
        MoveUp(TRUE);
    }
}

void CDataGridModel::MoveRight(BOOL wrap)
{
    const int row = m_cursorRow;
    if (m_cursorCol + 1 < m_header.GetColumnCount()) {
        if (m_cursorCol == m_lastCol)
            ScrollH(SB_LINEDOWN);
        SetCursorCell(m_cursorCol + 1, row);
    } else if (wrap) {
        ScrollH(SB_TOP);
        SetCursorCell(0, row);
        MoveDown(TRUE);
        return;
    }
    // This is reached also when the cursor did not move.
    EnsureCursorVisible();
}

void CDataGridModel::MoveUp(BOOL wrap)
{
    const int column = m_cursorCol;
    if (m_cursorRow > 0) {
        if (m_cursorRow == m_firstRow)
            ScrollV(SB_LINEUP);
        SetCursorCell(column, m_cursorRow - 1);
    } else if (wrap) {
        ScrollH(SB_TOP);
        SetCursorCell(0, 0);
    }
}

void CDataGridModel::MoveDown(BOOL wrap)
{
    const int column = m_cursorCol;
    // The new-record row counts as a row, so the cursor can move onto it.
    if (m_cursorRow + 1 < m_rows.GetCount()) {
        if (m_cursorRow == m_lastRow)
            ScrollV(SB_LINEDOWN);
        SetCursorCell(column, m_cursorRow + 1);
        EnsureCursorVisible();
    } else if (wrap) {
        ScrollH(SB_TOP);
        SetCursorCell(0, m_cursorRow);
    }
}

// --- Keyboard ----------------------------------------------------------------------------------

void CDataGridModel::CommitAndMove(BOOL backward)
{
    // When the text cannot be stored, the editor stays open on the same cell.
    if (!CommitEdit())
        return;
    // BeginEdit hid the cursor; it is marked shown so that the moves below treat it as the cursor
    // cell.
    m_cursorShown = TRUE;
    if (backward)
        MoveLeft(TRUE);
    else
        MoveRight(TRUE);
    // CommitEdit leaves the editing state as it is. BeginEdit then reloads the buffer from the new
    // cell's record and reopens the editor there.
    BeginEdit();
}

void CDataGridModel::OnKeyDown()
{
    // Any key press clears the flag, so only a key release with no press before it is skipped.
    m_skipNextKeyUp = FALSE;
}

BOOL CDataGridModel::OnKeyUp(int key, BOOL shift)
{
    if (m_skipNextKeyUp) {
        m_skipNextKeyUp = FALSE;
        return FALSE;
    }
    if (!m_ready)
        return FALSE;
    // TRUE means the grid used the key; FALSE leaves it to the caller.
    switch (key) {
    case kGridKeyTab:
    case kGridKeyEnter:
        // Shift+Tab commits and moves back, Tab and Enter commit and move on; outside an edit, Tab
        // moves, Enter opens the editor, and with no cursor and no selection either key puts the
        // cursor on the first visible cell.
        if (m_editing)
            CommitAndMove(key == kGridKeyTab && shift);
        else if (m_cursorShown && key == kGridKeyTab)
            shift ? MoveLeft(TRUE) : MoveRight(TRUE);
        else if (m_cursorShown)
            BeginEdit();
        else if (!m_selectionActive)
            CursorToFirstVisibleCell();
        return TRUE;
    case kGridKeyEsc:
        if (m_editing)
            EscAction();
        return TRUE;
    // These keys only scroll, and only when no edit is open; the cursor keeps its cell.
    case kGridKeyPageUp:
    case kGridKeyPageDown:
    case kGridKeyHome:
    case kGridKeyEnd:
        if (!m_editing) {
            const int code = key == kGridKeyPageUp ? SB_PAGEUP
                             : key == kGridKeyPageDown ? SB_PAGEDOWN
                             : key == kGridKeyHome ? SB_TOP
                                                   : SB_BOTTOM;
            ScrollV(code);
        }
        return TRUE;
    case kGridKeyLeft:
    case kGridKeyRight:
    case kGridKeyUp:
    case kGridKeyDown:
        // While editing, arrows belong to the editor. Left and Right never wrap, while Up and Down
        // use the wrapping moves.
        if (m_editing)
            return TRUE;
        if (!m_cursorShown) {
            if (!m_selectionActive)
                CursorToFirstVisibleCell();
        } else if (key == kGridKeyLeft) {
            MoveLeft(FALSE);
        } else if (key == kGridKeyRight) {
            MoveRight(FALSE);
        } else if (key == kGridKeyUp) {
            MoveUp(TRUE);
        } else {
            MoveDown(TRUE);
        }
        return TRUE;
    // Taken so the caller does not act on them; the grid itself does nothing for them here.
    case kGridKeyInsert:
    case kGridKeyDelete:
        return TRUE;
    default:
        return FALSE;
    }
}

// --- Editing -----------------------------------------------------------------------------------

void CDataGridModel::BeginEdit()
{
    if (!m_ready || !m_cursorShown || !m_buffer)
        return;
    HideCursor();
    m_editing = TRUE;
    // Scrolling happens before the editor rectangle is computed, so the editor opens over the
    // cell's new position.
    EnsureCursorVisible();

    const int record = m_rows.GetRecord(m_cursorRow); // -1 on the new-record row
    for (int i = 0; i < m_table->GetColumnCount(); ++i) {
        CDataColumn* target = m_buffer->GetColumn(i);
        const CDataColumn* source = m_table->GetColumn(i);
        if (!target || !source)
            continue;
        // The whole record is copied, not just the cursor cell, so an append from the new-record
        // row carries every column; on that row every buffer cell is cleared instead.
        if (record < 0)
            target->ClearCell(0);
        else
            target->CopyCellFrom(0, *source, record);
    }

    // The editor starts with the buffer cell's text, shown in the buffer column's own format.
    m_cellEdit.Open(GetEditorRect(), CCellEdit::CellText(m_buffer->GetColumn(m_cursorCol), 0));
}

BOOL CDataGridModel::StoreBufferCell(int column, int record)
{
    CDataColumn* target = m_table->GetColumn(column);
    const CDataColumn* source = m_buffer->GetColumn(column);
    // FALSE when a column is missing or the copy returns a negative value.
    return target && source && target->CopyCellFrom(record, *source, 0) >= 0;
}

BOOL CDataGridModel::CommitEdit()
{
    if (!m_editing || !m_buffer)
        return FALSE;
    const CString text = m_cellEdit.GetText();
    // The text is parsed into the buffer first, so the table is touched only when parsing
    // succeeds.
    if (!CCellEdit::StoreCellText(m_buffer->GetColumn(m_cursorCol), 0, text)) {
        // The release of the key that closed the message must not act again.
        m_skipNextKeyUp = TRUE;
        m_cellEdit.SetText(text, TRUE);
        m_cellEdit.SetFocus();
        return FALSE;
    }
    m_skipNextKeyUp = FALSE;

    // For an existing record only the cursor column is copied back.
    if (!m_rows.IsNewRecordRow(m_cursorRow)) {
        if (m_site)
            m_site->SetModified();
        StoreBufferCell(m_cursorCol, m_rows.GetRecord(m_cursorRow));
        InvalidateGrid();
        return TRUE;
    }

    // On the new-record row the whole buffer record becomes a new table record.
    const int record = m_table->AppendRecordFrom(*m_buffer, 0);
    if (record < 0) {
        GetUiServices().MessageBox(kAppendFailed, kDataCaption, MB_OK);
        CancelEdit();
        SetCursorCell(m_cursorCol, m_cursorRow);
        InvalidateGrid();
        return FALSE;
    }
    // The edited row now stands for the new record, and a fresh new-record row is added below it.
    m_rows.SetNewRecordRow(m_cursorRow, FALSE);
    m_rows.SetRecord(m_cursorRow, record);
    const int row = m_rows.Add();
    if (row >= 0) {
        m_rows.SetNewRecordRow(row, TRUE);
        m_rows.SetRecord(row, -1);
    }
    // The row count grew, so the total height, the scroll range and the grid rectangle are
    // recomputed.
    UpdateMetrics();
    UpdateScrollBars();
    UpdateGridRect();
    if (m_site)
        m_site->SetModified();
    InvalidateGrid();
    return TRUE;
}

void CDataGridModel::CancelEdit()
{
    if (!m_editing)
        return;
    m_editing = FALSE;
    // The buffer keeps what was parsed into it; BeginEdit overwrites it on the next edit.
    m_cellEdit.Close();
}

void CDataGridModel::EscAction()
{
    if (!m_editing)
        return;
    CancelEdit();
    // Shows the cursor again on the cell the editor covered, since BeginEdit hid it.
    if (m_cursorCol >= 0 && m_cursorRow >= 0)
        SetCursorCell(m_cursorCol, m_cursorRow);
    InvalidateGrid();
}

void CDataGridModel::OnIndexCodePicked(int column, int code)
{
    if (!m_editing || column != m_cursorCol)
        return;
    const auto* category = dynamic_cast<const CCategoryColumn*>(m_table->GetColumn(column));
    // Only category columns take a picked code, and only within 0 to the category count minus 1.
    if (!category || category->GetKind() != kColumnCategory || code < 0 || code >= category->GetCategoryCount())
        return;
    CString text;
    text.Format("%d", code);
    m_cellEdit.SetText(text, FALSE);
    m_cellEdit.SetFocus();
    // The code is written as decimal text and committed as if Enter had been released, so the
    // cursor moves on. Example: code 3 becomes "3".
    OnKeyUp(kGridKeyEnter, FALSE);
}

// --- Header ------------------------------------------------------------------------------------

void CDataGridModel::OnHeaderButtonDown(int x)
{
    const int divider = m_header.HitDivider(x);
    // A press on a column divider starts width tracking, bounded by the client width.
    if (divider >= 0) {
        m_header.OnBeginTrack(divider, m_clientWidth);
        return;
    }
    if (m_header.HitItem(x) >= 0) {
        m_header.OnItemClick();
        AfterHeaderNotify();
    }
}

int CDataGridModel::TrackedItemLeft() const
{
    // Header item 0 is the row-number column, and data column j is item j - firstVisible + 1.
    // Example: first visible column 2 and tracked column 4 give item 3.
    const int item = m_header.GetTrackedColumn() == CGridHeaderCtrl::kFixedColumn
                         ? 0
                         : m_header.GetTrackedColumn() - m_header.GetFirstVisible() + 1;
    return m_header.GetItemRect(item).left;
}

void CDataGridModel::OnHeaderMouseMove(int x)
{
    if (!m_header.IsTracking())
        return;
    // Positions go to the header relative to the tracked item's left edge; when OnTrack returns
    // FALSE everything is repainted.
    if (!m_header.OnTrack(x - TrackedItemLeft()))
        InvalidateAll();
}

void CDataGridModel::OnHeaderButtonUp(int x)
{
    if (!m_header.IsTracking())
        return;
    // The final position gives the new width, which AfterHeaderNotify copies into the table.
    m_header.OnEndTrack(x - TrackedItemLeft());
    InvalidateAll();
    AfterHeaderNotify();
}

void CDataGridModel::OnHeaderDblClk(int x)
{
    const int item = m_header.HitItem(x);
    if (item < 0 || m_header.HitDivider(x) >= 0)
        return;
    // A double click comes after the click on the same item.
    m_header.OnItemClick();
    m_header.OnItemDblClick(item);
    AfterHeaderNotify();
}

void CDataGridModel::AfterHeaderNotify()
{
    // A width change is read from the header after each header action and applied to the table.
    if (m_header.IsWidthChanged())
        OnColumnWidthChanged();
    if (m_header.IsDblClicked()) {
        const int column = m_header.GetDblClickedColumn();
        // The header reports a double click once.
        m_header.OnItemClick();
        ToggleNotation(column);
    }
}

void CDataGridModel::ToggleNotation(int column)
{
    if (!m_table || column < 0 || column >= m_table->GetColumnCount())
        return;
    // Only an orientation column with code 101 or 102 swaps to the other code and the matching
    // name; other columns and codes stay as they are.
    if (auto* orient = dynamic_cast<COrientColumn*>(m_table->GetColumn(column))) {
        if (orient->GetCode() == 101) {
            orient->SetNotation(102);
            orient->SetName(kDipDirName);
        } else if (orient->GetCode() == 102) {
            orient->SetNotation(101);
            orient->SetName(kStrikeName);
        }
    }
    // The document is marked modified and the titles refreshed whatever the column.
    if (m_site)
        m_site->SetModified();
    RefreshColumnTitles();
    InvalidateAll();
}

void CDataGridModel::RefreshColumnTitles()
{
    if (!m_table)
        return;
    for (int i = 0; i < m_table->GetColumnCount() && i < m_header.GetColumnCount(); ++i) {
        const CDataColumn* column = m_table->GetColumn(i);
        m_header.SetColumnTitle(i, column->GetName());
        // The buffer's orientation column takes the table column's code, so editor text is read
        // and shown in the same notation as the table.
        if (column->GetKind() == kColumnOrient && m_buffer)
            if (auto* target = dynamic_cast<COrientColumn*>(m_buffer->GetColumn(i)))
                target->SetNotation(column->GetCode());
    }
    m_header.Relayout();
    InvalidateAll();
}

void CDataGridModel::OnColumnWidthChanged()
{
    // The editor rectangle would be stale after a width change, so an open edit is dropped first.
    EscAction();
    // Widths go into the table's columns, which is why the document is marked modified.
    for (int i = 0; i < m_table->GetColumnCount() && i < m_header.GetColumnCount(); ++i)
        m_table->GetColumn(i)->SetWidth(m_header.GetColumnWidth(i));
    UpdateMetrics();
    UpdateScrollBars();
    UpdateGridRect();
    if (m_site)
        m_site->SetModified();
    InvalidateAll();
}

// --- Commands ----------------------------------------------------------------------------------

void CDataGridModel::AfterRowsRebuilt(BOOL toTop)
{
    // Taken before UpdateScrollBars, which may move the scroll position and so m_firstRow.
    const int oldFirst = m_firstRow;
    UpdateMetrics();
    UpdateScrollBars();
    // Scrolls to the top when asked to, or when there are fewer records than the old first row.
    if (toTop || m_table->GetRecordCount() < oldFirst)
        m_vert.SetPos(0, TRUE);
    UpdateGridRect();
    // A cursor on a row that is gone goes with it.
    if (m_cursorRow >= m_rows.GetCount()) {
        m_cursorShown = FALSE;
        m_cursorRow = -1;
        m_cursorCol = -1;
    }
    InvalidateAll();
    m_vert.EnableArrows();
    if (m_site)
        m_site->SetModified();
}

void CDataGridModel::OnEditDelete()
{
    if (!m_ready || !CanDelete())
        return;
    // Rows map to records in order, so walking backwards deletes higher record indexes first and
    // keeps the lower indexes still to be deleted valid.
    for (int r = m_rows.GetCount() - 1; r >= 0; --r)
        if (m_rows.IsSelected(r) && !m_rows.IsNewRecordRow(r))
            m_table->DeleteRecord(m_rows.GetRecord(r));
    BuildRows();
    AfterRowsRebuilt(FALSE);
}

void CDataGridModel::OnEditInsert()
{
    if (!m_ready || !CanInsert())
        return;
    int record = -1;
    // The insert goes in at the record of the last selected row, searching from the bottom.
    for (int r = m_rows.GetCount() - 1; r >= 0 && record < 0; --r)
        if (m_rows.IsSelected(r))
            record = m_rows.GetRecord(r);
    // Nothing changes when no record row is selected or the insert fails.
    if (record < 0 || m_table->InsertRecord(record) < 0)
        return;
    BuildRows();
    AfterRowsRebuilt(FALSE);
}

void CDataGridModel::OnEditSort()
{
    if (!m_ready || !CanSort())
        return;
    // After sorting, the rows are rebuilt and the view returns to the top.
    m_table->SortByDepth();
    BuildRows();
    AfterRowsRebuilt(TRUE);
}

void CDataGridModel::OnTableChanged()
{
    if (!m_ready)
        return;
    // The table was changed from outside, so an open edit is dropped without storing it; the
    // document is not marked modified.
    CancelEdit();
    BuildRows();
    UpdateMetrics();
    UpdateScrollBars();
    UpdateGridRect();
    // A cursor past the rebuilt rows is removed.
    if (m_cursorRow >= m_rows.GetCount()) {
        m_cursorShown = FALSE;
        m_cursorRow = -1;
        m_cursorCol = -1;
    }
    InvalidateAll();
}
