// The code index pane of a data window, without its window: lists the category codes of
// one column of the table as a grid of cells "code: name" below the data grid, keeps
// the selected code and the vertical scroll position, and reports a picked code (double
// click or Enter on the selection) to its host. The window (CDiscoIdxView) passes its
// size, mouse, key releases and scroll codes on and paints with Draw.
//
// The selection is drawn inverted as part of Draw; every change asks the host to
// repaint.
#pragma once

#include "common/CScrollBarCtl.h"
#include "platform/gdi.h"
#include "platform/types.h"

#include <functional>
#include <vector>

// Virtual keys the pane handles (key releases).
#ifndef VK_RETURN
#define VK_RETURN 0x0D
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#endif

class CCategoryColumn;
class CDC;
class CDataTable;

class CCodeIndexPane {
public:
    using InvalidateHandler = std::function<void()>;
    using PickHandler = std::function<void(int column, int code)>;

    CCodeIndexPane();

    void SetInvalidateHandler(InvalidateHandler handler) { m_invalidate = std::move(handler); }
    void SetPickHandler(PickHandler handler) { m_pick = std::move(handler); }
    // Binds the vertical bar of the window (not owned) and shows it.
    BOOL AttachScrollBar(IScrollBarPort* port);

    // The initial update: the font's row height and one cell width per table column
    // (measured on dc with the font selected). FALSE without a table.
    BOOL Initialize(CDataTable* table, const LOGFONT& font, CDC& dc);
    BOOL IsReady() const { return m_ready; }

    // The client area changed (SIZE_RESTORED, SIZE_MAXIMIZED).
    void OnSize(int cx, int cy);
    // A kind-4 column shows its codes from the first line without a selection (nothing
    // happens when it is shown already); any other column or index empties the pane.
    void ShowColumn(int column);
    void Draw(CDC& dc);

    void OnLButtonDown(int x, int y);
    void OnLButtonDblClk();
    // TRUE when the key was one of the pane's.
    BOOL OnKeyUp(UINT key);
    void OnVScroll(int code);
    void SelectCode(int code);

    // --- state
    int GetShownColumn() const { return m_shownColumn; }
    int GetCodeCount() const { return m_codeCount; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellsPerLine() const { return m_cellsPerLine; }
    int GetTotalLines() const { return m_totalLines; }
    int GetVisibleLines() const { return m_visibleLines; }
    int GetFirstVisibleLine() const { return m_firstLine; }
    int GetLastVisibleLine() const { return m_lastLine; }
    int GetRowHeight() const { return m_rowHeight; }
    BOOL IsSelectionShown() const { return m_selectionShown; }
    int GetSelectedCode() const { return m_selectedCode; }
    const RECT& GetGridRect() const { return m_gridRect; }
    CScrollBarCtl& ScrollBar() { return m_scroll; }
    const LOGFONT& GetFont() const { return m_font; }

private:
    const CCategoryColumn* ShownColumn() const;
    void Layout();
    void ComputeVisibleRange();
    void ClearSelection();
    void SelectFirstVisible();
    void ScrollLines(int code);
    void Invalidate();

    CDataTable* m_table = nullptr;
    BOOL m_ready = FALSE;
    CScrollBarCtl m_scroll;
    LOGFONT m_font;
    int m_rowHeight = 0;
    int m_textHeight = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_visibleLines = 0;
    int m_gridWidth = 0;
    int m_gridHeight = 0;
    RECT m_gridRect;
    int m_firstLine = 0;
    int m_lastLine = -1;
    std::vector<int> m_cellWidths;
    int m_shownColumn = -1;
    int m_codeCount = 0;
    int m_cellWidth = 0;
    int m_cellsPerLine = 1;
    int m_totalLines = 0;
    BOOL m_selectionShown = FALSE;
    int m_selectedCode = -1;

    InvalidateHandler m_invalidate;
    PickHandler m_pick;
};
