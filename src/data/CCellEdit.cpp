/*
 * Holds the state of the edit field and passes each change on to the attached window. Create marks
 * the editor as existing and resends its whole state. SetText, MoveTo and Show update their field,
 * then the window. OnTextEdited records what the user typed without echoing it back. Open moves,
 * fills and shows the editor, in that order. CellText and StoreCellText choose the cell handler by
 * column kind and call it on a temporary object.
 */
#include "data/CCellEdit.h"

#include "data/CCategoryCellIO.h"
#include "data/CDataColumn.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/CTextCellIO.h"
#include "data/GridKeys.h"

BOOL CCellEdit::Create()
{
    m_created = TRUE;
    m_text.Empty();
    m_selectAll = FALSE;
    m_visible = FALSE;
    m_rect = RECT{0, 0, 24, 48};
    // Re-attaching the current window sends it the state that was just reset.
    SetWindow(m_window);
    return TRUE;
}

void CCellEdit::SetWindow(ICellEditWindow* window)
{
    m_window = window;
    if (!m_window)
        return;
    m_window->MoveWindow(m_rect);
    m_window->SetWindowText(GetText(), m_selectAll);
    m_window->ShowWindow(m_visible);
}

void CCellEdit::SetText(const char* text, BOOL selectAll)
{
    if (!m_created || !text)
        return;
    m_text = text;
    // This keeps IsAllSelected exactly TRUE or FALSE whatever nonzero value the caller passed.
    m_selectAll = selectAll ? TRUE : FALSE;
    if (m_window)
        m_window->SetWindowText(m_text, m_selectAll);
}

void CCellEdit::OnTextEdited(const char* text)
{
    if (!m_created)
        return;
    // Typing ends any select-all, so a later SetWindow does not select the text again.
    m_text = text ? text : "";
    m_selectAll = FALSE;
}

void CCellEdit::MoveTo(const RECT& rect)
{
    m_rect = rect;
    if (m_window)
        m_window->MoveWindow(m_rect);
}

void CCellEdit::Show(BOOL show)
{
    m_visible = show ? TRUE : FALSE;
    if (m_window)
        m_window->ShowWindow(m_visible);
}

void CCellEdit::SetFocus()
{
    if (m_window)
        m_window->SetFocus();
}

void CCellEdit::Open(const RECT& rect, const char* text)
{
    if (!m_created)
        return;
    MoveTo(rect);
    // The text is selected in full, so the first key the user types replaces the cell's old value.
    SetText(text ? text : "", TRUE);
    Show(TRUE);
}

BOOL CCellEdit::PassesKeyToGrid(int key)
{
    return key == kGridKeyTab || key == kGridKeyEnter || key == kGridKeyEsc;
}

CString CCellEdit::CellText(const CDataColumn* column, int row)
{
    CString text;
    // A null column counts as kind 0, which no case matches, so the result is an empty string.
    switch (column ? column->GetKind() : 0) {
    case kColumnReal: CNumberFormat().GetCellText(text, column, row); break;
    case kColumnOrient: COrientCellIO().GetCellText(text, column, row); break;
    case kColumnPositive: CNumberFormat().GetPositiveCellText(text, column, row); break;
    case kColumnCategory: CCategoryCellIO().GetCodeText(text, column, row); break;
    case kColumnText: CTextCellIO().GetCellText(text, column, row); break;
    default: break;
    }
    return text;
}

BOOL CCellEdit::StoreCellText(CDataColumn* column, int row, const char* text)
{
    switch (column ? column->GetKind() : 0) {
    case kColumnReal: return CNumberFormat().SetCellText(column, row, text);
    case kColumnOrient: return COrientCellIO().SetCellText(column, row, text);
    case kColumnPositive: return CNumberFormat().SetPositiveCellText(column, row, text);
    case kColumnCategory: return CCategoryCellIO().SetCellText(column, row, text);
    case kColumnText: return CTextCellIO().SetCellText(column, row, text);
    // An unhandled kind reports TRUE, the same as a stored value, even though nothing is written.
    default: return TRUE;
    }
}
