/*
 * Keeps a list box's rows and selection in a control store, either the dialog model's or the
 * list's own, with item data in a vector that runs parallel to the rows. A single edit state (row,
 * flag and the windowless editor) runs from StartEdit to Finish. Every row, selection or edit
 * change ends in Notify, which calls the view's handler if one is set.
 */
#include "common/CEditListBox.h"

#include "platform/CDialogModel.h"

// Starts with no item data and no running edit, and notifies nothing. Rows already in the store
// get item data 0 the next time Data() is called.
BOOL CEditListBox::SubclassDlgItem(int id, CDialogModel* dialog)
{
    m_dialog = dialog;
    m_id = id;
    Store().Declare(id, ControlKind::ListBox);
    m_data.clear();
    m_editing = FALSE;
    m_editRow = -1;
    return m_editor.Create();
}

CControlStore& CEditListBox::Store() const
{
    // With a null dialog, the member store holds the rows.
    return m_dialog ? m_dialog->Controls() : m_ownStore;
}

std::vector<DWORD>& CEditListBox::Data() const
{
    // Brings the vector to the store's row count: if the store has 3 rows and the vector 1, two
    // zeros are appended; a longer vector is cut.
    m_data.resize(size_t(GetCount()), 0);
    return m_data;
}

void CEditListBox::Notify(Change change)
{
    if (m_onChange)
        m_onChange(change);
}

void CEditListBox::ResetContent()
{
    EndEdit(FALSE);
    Store().ResetContent(m_id);
    m_data.clear();
    Notify(Change::Rows);
}

int CEditListBox::AddString(const char* text)
{
    return InsertString(-1, text);
}

int CEditListBox::InsertString(int index, const char* text)
{
    EndEdit(FALSE);
    // Taken before the store inserts, so the sizes match. Inserting at the returned index keeps
    // them in step: data [a,b] with a row inserted at 1 becomes [a,0,b].
    std::vector<DWORD>& data = Data();
    const int at = Store().InsertString(m_id, index, text ? text : "");
    if (at < 0)
        return LB_ERR;
    data.insert(data.begin() + at, 0);
    Notify(Change::Rows);
    return at;
}

int CEditListBox::DeleteString(int index)
{
    // Checked before EndEdit, so a bad index leaves a running edit alone.
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    EndEdit(FALSE);
    // The data entry is erased while the vector still matches the store, and before the store
    // loses the row.
    std::vector<DWORD>& data = Data();
    data.erase(data.begin() + index);
    const int left = Store().DeleteString(m_id, index);
    Notify(Change::Rows);
    return left;
}

int CEditListBox::GetCount() const
{
    return Store().GetCount(m_id);
}

CString CEditListBox::GetText(int index) const
{
    return Store().GetItemText(m_id, index);
}

int CEditListBox::GetCurSel() const
{
    const int sel = Store().GetCurSel(m_id);
    // A selection the store still holds past the last row is reported as LB_ERR.
    return sel >= 0 && sel < GetCount() ? sel : LB_ERR;
}

int CEditListBox::SetCurSel(int index)
{
    const int result = Store().SetCurSel(m_id, index);
    // A selection change is notified as Change::Rows and does not end a running edit.
    Notify(Change::Rows);
    return result;
}

DWORD CEditListBox::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return DWORD(LB_ERR);
    return Data()[size_t(index)];
}

int CEditListBox::SetItemData(int index, DWORD data)
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    Data()[size_t(index)] = data;
    return 0;
}

void CEditListBox::StartEdit(int row, const char* text)
{
    m_editing = TRUE;
    m_editRow = row;
    m_editor.SetText(text ? text : "", TRUE);
    m_editor.Enable(TRUE);
    m_editor.Show(TRUE);
    Notify(Change::EditBegun);
}

int CEditListBox::BeginEdit()
{
    const int row = GetCurSel();
    // Without a selection or an editor no edit starts, and the return value is 0 in every case.
    if (row < 0 || !m_editor.IsCreated())
        return 0;
    StartEdit(row, GetText(row));
    return 0;
}

int CEditListBox::BeginEditCode(const ICategoryNames* column)
{
    const int row = GetCurSel();
    if (row < 0 || !column || !m_editor.IsCreated())
        return 0;
    // Row 0 is category code 1. A null name reaches StartEdit and becomes "".
    StartEdit(row, column->GetCategoryName(row + 1));
    return 0;
}

void CEditListBox::ReplaceEditedRow(const CString& text)
{
    // The owning dialog should have ended the edit before changing the rows; a row
    // that has gone is not brought back.
    if (m_editRow < 0 || m_editRow >= GetCount())
        return;
    // The data is read before the delete and insert, and written back afterwards. These store
    // calls send no Notify; Finish sends EditEnded.
    const DWORD data = GetItemData(m_editRow);
    Store().DeleteString(m_id, m_editRow);
    Store().InsertString(m_id, m_editRow, text);
    Data()[size_t(m_editRow)] = data;
    Store().SetCurSel(m_id, m_editRow);
}

void CEditListBox::Finish()
{
    // The editor is hidden and disabled, and the edit state is cleared before the view is told.
    m_editor.Show(FALSE);
    m_editor.Enable(FALSE);
    m_editRow = -1;
    m_editing = FALSE;
    Notify(Change::EditEnded);
}

void CEditListBox::EndEdit(BOOL commit)
{
    if (!m_editing)
        return;
    // Without commit the row keeps its old text.
    if (commit)
        ReplaceEditedRow(m_editor.GetText());
    Finish();
}

void CEditListBox::EndEditCode(ICategoryNames* column, BOOL commit)
{
    if (!m_editing)
        return;
    if (commit && column) {
        const int code = m_editRow + 1;
        // A code without a category keeps its row as it was.
        if (column->RenameCategory(code, m_editor.GetText()) >= 0) {
            // The row shows the name as the column now holds it, not the editor's text.
            const char* name = column->GetCategoryName(code);
            ReplaceEditedRow(FormatCodeRow(code, name ? name : ""));
        }
    }
    Finish();
}

CString CEditListBox::FormatCodeRow(int code, const char* name)
{
    CString row;
    // Code 3 with name "abc" gives "  3: abc"; code 12 gives " 12: abc".
    row.Format(" %2d: %s", code, name ? name : "");
    return row;
}
