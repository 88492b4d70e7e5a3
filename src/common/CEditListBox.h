// A list box whose selected row can be edited in place. The list box only provides
// the editor and the row replacement; the owning dialog decides when an edit starts
// (double click, a change button), is committed (the button again, Enter reaching its
// OK handling) and is cancelled (Escape, focus elsewhere, another selection), and must
// end a running edit before it refills or changes the rows.
//
// Use from a dialog model:
//   CEditListBox m_list;                                 // a member of the model
//   OnInitDialog:  m_list.SubclassDlgItem(IDC_LIST, this);
//                  m_list.AddString(CEditListBox::FormatCodeRow(1, "亀裂"));
//   on "change":   m_list.IsEditing() ? m_list.EndEditCode(&column, TRUE)
//                                     : m_list.BeginEditCode(&column);
//   on Escape / LBN_SELCHANGE:  m_list.EndEditCode(&column, FALSE);
//
// Rows and selection live in the dialog's control store under the list's id, so a
// view bound to that control and a test setting the store's selection both choose the
// row. Item data is kept by the list box beside the rows: fill and change the rows
// through the list box (not the store directly) so each row keeps its item data.
//
// The Qt view is CEditListWidget (common/ui): it shows the rows, lays the editor
// over the edited row and writes what the user types into GetEditor(). Tests "type"
// with GetEditor().SetText(...).
#pragma once

#include "common/CListEdit.h"
#include "common/ICategoryNames.h"
#include "platform/CControlStore.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <functional>
#include <vector>

class CDialogModel;

class CEditListBox {
public:
    // What changed, for the view.
    enum class Change { Rows, EditBegun, EditEnded };

    CEditListBox() = default;
    ~CEditListBox() = default;
    CEditListBox(const CEditListBox&) = delete;
    CEditListBox& operator=(const CEditListBox&) = delete;

    // Attaches to the list box control id of the dialog model (declared as a list box)
    // and creates the editor. With a null dialog the list box keeps its rows itself.
    // TRUE once the editor exists.
    BOOL SubclassDlgItem(int id, CDialogModel* dialog);
    int GetDlgCtrlID() const { return m_id; }

    // --- rows (LB_ERR for an index out of range). Inserting, deleting and resetting
    // cancel a running edit, so the edited row never points at another row.
    void ResetContent();
    int AddString(const char* text);
    // index -1 appends; returns the new row's index.
    int InsertString(int index, const char* text);
    // Returns the number of rows left.
    int DeleteString(int index);
    int GetCount() const;
    CString GetText(int index) const;
    int GetCurSel() const;
    // -1 clears the selection.
    int SetCurSel(int index);
    // DWORD(LB_ERR) out of range.
    DWORD GetItemData(int index) const;
    int SetItemData(int index, DWORD data);

    // --- in-place editing
    // Edits the selected row's text, whole text selected. Nothing without a selection,
    // nor before SubclassDlgItem has made the editor (so a commit never blanks a row).
    int BeginEdit();
    // Ends a running edit; with commit the editor's text replaces the row's text (item
    // data kept, row selected). Nothing happens when no edit runs.
    void EndEdit(BOOL commit);
    // Edits the name of the category whose code is the selected row + 1 (the rows are
    // FormatCodeRow lines, and the " %2d: " prefix is not edited).
    int BeginEditCode(const ICategoryNames* column);
    // Ends a running edit; with commit that category gets the text as typed (also an
    // empty one) and the row becomes FormatCodeRow(code, new name).
    void EndEditCode(ICategoryNames* column, BOOL commit);
    BOOL IsEditing() const { return m_editing; }
    // The edited row, -1 when none.
    int GetEditIndex() const { return m_editRow; }

    CListEdit& GetEditor() { return m_editor; }
    const CListEdit& GetEditor() const { return m_editor; }

    // " %2d: %s", the row of category code in the category lists.
    static CString FormatCodeRow(int code, const char* name);

    // Called after every change of rows, selection or edit state (one view at a time;
    // the view clears it when it goes).
    void SetChangeHandler(std::function<void(Change)> handler) { m_onChange = std::move(handler); }

private:
    CControlStore& Store() const;
    // Item data matching the store's rows in number (rows the store got behind the
    // list box's back get 0).
    std::vector<DWORD>& Data() const;
    void StartEdit(int row, const char* text);
    void ReplaceEditedRow(const CString& text);
    void Finish();
    void Notify(Change change);

    CDialogModel* m_dialog = nullptr;
    int m_id = 0;
    mutable CControlStore m_ownStore;
    mutable std::vector<DWORD> m_data;
    CListEdit m_editor;
    BOOL m_editing = FALSE;
    int m_editRow = -1;
    std::function<void(Change)> m_onChange;
};
