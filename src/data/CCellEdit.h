// The cell editor of the data grid: a one-line edit over the cell being edited, without a
// window. It keeps what an edit control shows (text, whether all of it is selected, where
// it lies, whether it is shown); a window attached with SetWindow mirrors every change and
// hands back what the user types (OnTextEdited). It also decides the keys the edit keeps
// to itself, and turns a cell into text and back by the column kind's cell handler.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CDataColumn;

// What shows the cell editor on the screen.
class ICellEditWindow {
public:
    virtual ~ICellEditWindow() = default;
    virtual void MoveWindow(const RECT& rect) = 0;
    // Shown: visible with the focus. Hidden: the focus goes back to the grid if it had it.
    virtual void ShowWindow(BOOL show) = 0;
    virtual void SetWindowText(const char* text, BOOL selectAll) = 0;
    virtual void SetFocus() = 0;
};

class CCellEdit {
public:
    // The editor's control id, inside the grid.
    static constexpr int kControlId = 106;

    // Makes the editor exist: empty text, hidden, over (0, 0, 24, 48). TRUE.
    BOOL Create();
    BOOL IsCreated() const { return m_created; }
    // The window that mirrors the editor (null: none); it gets the current state at once.
    void SetWindow(ICellEditWindow* window);

    // Sets the text when the editor exists and text is not null; with selectAll the whole
    // text is selected (what the user types replaces it).
    void SetText(const char* text, BOOL selectAll = FALSE);
    // The text; "" when the editor does not exist.
    CString GetText() const { return m_created ? m_text : CString(); }
    BOOL IsAllSelected() const { return m_selectAll; }
    // What the user typed in the window (not echoed back to it).
    void OnTextEdited(const char* text);

    void MoveTo(const RECT& rect);
    RECT GetRect() const { return m_rect; }
    void Show(BOOL show);
    BOOL IsVisible() const { return m_visible; }
    void SetFocus();
    // Moves onto the rectangle, shows the text all selected, and shows the editor with the
    // focus. Nothing before Create.
    void Open(const RECT& rect, const char* text);
    // Hides the editor; its text is dropped with the next Open.
    void Close() { Show(FALSE); }

    // Tab, Enter and Esc are the grid's (on release it commits, moves or cancels): the
    // editor takes no character and no focus move from them. Keys are GridKey codes.
    static BOOL PassesKeyToGrid(int key);

    // The editor's text for record row of the column by its kind's cell handler (a
    // category as its code); "" for a null column or another kind.
    static CString CellText(const CDataColumn* column, int row);
    // Parses text into record row of the column by its kind's cell handler: FALSE when the
    // handler refused it (and has told the user), TRUE when stored. A null column or one of
    // another kind accepts it without storing anything.
    static BOOL StoreCellText(CDataColumn* column, int row, const char* text);

private:
    ICellEditWindow* m_window = nullptr;
    BOOL m_created = FALSE;
    CString m_text;
    BOOL m_selectAll = FALSE;
    BOOL m_visible = FALSE;
    RECT m_rect{0, 0, 24, 48};
};
