// Everything the data grid does, without a window: the display rows, the header, the
// metrics, the two scroll bars, the cell cursor and the row selection, the edit of one
// cell through a one-record edit buffer, the key and mouse actions and the record
// commands. The window (the grid view) hands it sizes, clicks and key releases, and gets
// back what to repaint through IDataGridSite; the cell editor (CCellEdit) shows itself
// through the window attached to it.
//
// Drawing (Draw) goes through the drawing layer: grid lines, numbered row buttons, the
// cells by their column kind's cell handler, then the cursor (a dotted focus rectangle)
// and the selected rows (inverted), both with XOR raster operations.
#pragma once

#include "data/CCellEdit.h"
#include "data/CGridHeaderCtrl.h"
#include "data/CGridRowList.h"
#include "data/GridKeys.h"
#include "common/CScrollBarCtl.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <memory>

class CDC;
class CDataTable;

class IDataGridSite {
public:
    virtual ~IDataGridSite() = default;
    // Repaint the rectangle (client pixels) once events are handled; null: everything.
    virtual void InvalidateRect(const RECT* rect) = 0;
    // Repaint what is invalid now.
    virtual void UpdateWindow() {}
    // The index pane shows the column's codes (-1: none).
    virtual void ShowIndexColumn(int column) {}
    // The document's modified flag.
    virtual void SetModified() = 0;
};

class CDataGridModel {
public:
    CDataGridModel();
    ~CDataGridModel();
    CDataGridModel(const CDataGridModel&) = delete;
    CDataGridModel& operator=(const CDataGridModel&) = delete;

    // --- Set-up
    void SetSite(IDataGridSite* site) { m_site = site; }
    // Binds the scroll bars (before Initialize; null: no platform bars).
    void AttachScrollBars(IScrollBarPort* port);
    // The initial update: header (row height, at least minHeaderHeight; the "No."
    // column noWidth wide), edit buffer like the table, rows, metrics and scroll bars.
    // FALSE (not ready: draws nothing, ignores sizes) when a part can't be made.
    BOOL Initialize(CDataTable* table, int rowHeight, int noWidth, int minHeaderHeight, int screenWidth);
    BOOL IsReady() const { return m_ready; }
    // The client size without the scroll bars; once ready ends an edit and lays out.
    void SetClientSize(int width, int height);

    // --- Drawing
    void Draw(CDC& dc);
    void DrawHeader(CDC& dc) const { m_header.Draw(dc); }

    // --- Input
    void OnLButtonDown(int x, int y, BOOL ctrl, BOOL shift);
    void OnLButtonDblClk(int x, int y);
    // A key release; FALSE for a key the grid does not take (default handling).
    BOOL OnKeyUp(int key, BOOL shift);
    // A key press in the grid or its editor. The release of the key that closed a
    // refused edit's message (see CommitEdit) is then no longer awaited: where the
    // message's window kept it, the next key must not be lost in its place.
    void OnKeyDown();
    void OnVScroll(int code);
    void OnHScroll(int code);
    // The header band (y < header height): press, drag and release of a column edge,
    // clicks and double clicks on items.
    void OnHeaderButtonDown(int x);
    void OnHeaderMouseMove(int x);
    void OnHeaderButtonUp(int x);
    void OnHeaderDblClk(int x);
    BOOL IsHeaderTracking() const { return m_header.IsTracking(); }
    // x over a column edge of the header (a resize cursor).
    BOOL IsOverHeaderDivider(int x) const { return m_header.HitDivider(x) >= 0; }

    // --- Editing
    void BeginEdit();
    // Checks the editor text into the buffer and stores it; FALSE when refused (the
    // editor stays open) or a new record could not be added.
    BOOL CommitEdit();
    // Drops the edit; the cursor stays hidden.
    void CancelEdit();
    // Esc: drops the edit and shows the cursor again.
    void EscAction();
    void OnIndexCodePicked(int column, int code);
    BOOL IsEditing() const { return m_editing; }

    // --- Header notifications
    void ToggleNotation(int column);
    void RefreshColumnTitles();
    void OnColumnWidthChanged();

    // --- Commands
    BOOL CanDelete() const { return m_rows.GetSelectedCount() >= 1; }
    BOOL CanInsert() const { return m_rows.GetSelectedCount() == 1; }
    BOOL CanSort() const { return !m_editing && m_rows.GetSelectedCount() == 0; }
    void OnEditDelete();
    void OnEditInsert();
    // Sorts the table by depth.
    void OnEditSort();
    // The table's records changed from outside (append, attribute edit).
    void OnTableChanged();

    // --- State (tests and the view)
    CDataTable* GetTable() const { return m_table; }
    CDataTable* GetEditBuffer() const { return m_buffer.get(); }
    const CGridRowList& GetRows() const { return m_rows; }
    CGridHeaderCtrl& GetHeader() { return m_header; }
    CCellEdit& GetCellEdit() { return m_cellEdit; }
    const CCellEdit& GetCellEdit() const { return m_cellEdit; }
    const CScrollBarCtl& GetVertBar() const { return m_vert; }
    const CScrollBarCtl& GetHorzBar() const { return m_horz; }
    BOOL IsCursorShown() const { return m_cursorShown; }
    int GetCursorColumn() const { return m_cursorCol; }
    int GetCursorRow() const { return m_cursorRow; }
    BOOL IsSelectionActive() const { return m_selectionActive; }
    int GetAnchorRow() const { return m_anchor; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetHeaderHeight() const { return m_headerHeight; }
    int GetNoWidth() const { return m_noWidth; }
    int GetLineCount() const { return m_lineCount; }
    const RECT& GetGridRect() const { return m_grid; }
    int GetFirstVisibleRow() const { return m_firstRow; }
    int GetLastVisibleRow() const { return m_lastRow; }
    int GetFirstVisibleColumn() const { return m_firstCol; }
    int GetLastVisibleColumn() const { return m_lastCol; }
    // Hit tests (-1: none).
    int RowAt(int y) const;
    int ColumnAt(int x) const;
    // The cursor cell's rectangle as the focus rectangle covers it.
    RECT GetCellRect(int column, int row) const;
    RECT GetEditorRect() const;

private:
    // The steps of Draw, in order (the ROP and objects they set are undone by Draw's
    // RestoreDC).
    void DrawGridLines(CDC& dc) const;
    void DrawRowNumbers(CDC& dc) const;
    void DrawCells(CDC& dc) const;
    void DrawMarks(CDC& dc) const;
    BOOL BuildRows();
    void UpdateMetrics();
    void UpdateScrollBars();
    void UpdateVisibleRows();
    void UpdateGridRect();
    void InvalidateGrid();
    void InvalidateAll();
    void InvalidateRowMark(int row);
    void AfterHeaderNotify();
    // Left edge of the header item whose divider is being dragged.
    int TrackedItemLeft() const;
    // The cursor cell lies within the visible rows and columns.
    BOOL IsCursorCellVisible() const;
    void AfterRowsRebuilt(BOOL toTop);
    void EndEditForScroll();

    void SetCursorCell(int column, int row);
    void HideCursor();
    void ClearSelection();
    void RowClick(int row, BOOL ctrl, BOOL shift);
    void CellClick(int column, int row);
    void CursorToFirstVisibleCell();
    void EnsureCursorVisible();
    void ScrollV(int code);
    void ScrollH(int code);
    void MoveLeft(BOOL wrap);
    void MoveRight(BOOL wrap);
    void MoveUp(BOOL wrap);
    void MoveDown(BOOL wrap);
    // Enter and Tab while editing: commit, then edit the next cell.
    void CommitAndMove(BOOL backward);
    BOOL StoreBufferCell(int column, int record);

    IDataGridSite* m_site = nullptr;
    CDataTable* m_table = nullptr;
    std::unique_ptr<CDataTable> m_buffer;
    BOOL m_ready = FALSE;

    int m_rowHeight = 1;
    int m_lineCount = 0;
    int m_noWidth = 0;
    int m_headerHeight = 0;
    int m_totalColumnWidth = 0;
    int m_totalRowHeight = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    RECT m_grid{0, 0, 0, 0};
    int m_firstCol = 0;
    int m_lastCol = -1;
    int m_firstRow = 0;
    int m_lastRow = -1;

    BOOL m_selectionActive = FALSE;
    int m_anchor = -1;
    BOOL m_cursorShown = FALSE;
    int m_cursorCol = -1;
    int m_cursorRow = -1;
    BOOL m_editing = FALSE;
    BOOL m_skipNextKeyUp = FALSE;

    CGridRowList m_rows;
    CGridHeaderCtrl m_header;
    CCellEdit m_cellEdit;
    CScrollBarCtl m_vert;
    CScrollBarCtl m_horz;
};
