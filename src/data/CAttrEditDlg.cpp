/*
 * A dialog model that edits the categories of one category column at a time through a value list
 * and buttons. OnInitDialog maps each line of the column list to its table index in m_columnLines.
 * OnColumnChosen sets m_column and refills the value list, whose line n shows category code n + 1.
 * Each change to the categories renumbers them, shifts record codes to match, sets m_changed and
 * refills the list through OnColumnChosen. UpdateButtons enables the buttons according to the
 * selection, the edit state and the per-column limit in m_maxCount.
 */
#include "data/CAttrEditDlg.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"

namespace {

constexpr const char* kAttrEditDlgCaption = "属性編集";
constexpr const char* kAttrEditDlgNewCategory = "名称未設定";
constexpr const char* kCategoryInUse = "ﾃﾞｰﾀで使用されている属性は削除できません。";

} // namespace

CAttrEditDlg::CAttrEditDlg(CDialogModel* parent) : CDialogModel(IDD_ATTR_EDIT, parent)
{
    m_caption = kAttrEditDlgCaption;
    m_controls.Declare(IDC_ATTR_COLUMNS, ControlKind::ListBox);
    m_controls.Declare(IDC_ATTR_VALUES, ControlKind::ListBox);
    m_controls.Declare(IDC_ATTR_DELETE, ControlKind::Button, "削除");
    m_controls.Declare(IDC_ATTR_CHANGE, ControlKind::Button, "変更");
    m_controls.Declare(IDC_ATTR_ADD, ControlKind::Button, "追加");
    m_controls.Declare(IDC_ATTR_INSERT, ControlKind::Button, "挿入");
    m_controls.Declare(IDC_ATTR_AUX, ControlKind::DropList, "補助属性").items = {"", "開口割れ目", "ｸﾞﾗｳﾄ充填"};
    m_controls.Declare(IDOK, ControlKind::Button, "閉じる");
}

BOOL CAttrEditDlg::OnInitDialog()
{
    CDialogModel::OnInitDialog();
    // Without a table the dialog ends at once with IDABORT.
    if (!m_table) {
        EndDialog(IDABORT);
        return TRUE;
    }
    m_values.SubclassDlgItem(IDC_ATTR_VALUES, this);
    m_changed = FALSE;

    m_controls.ResetContent(IDC_ATTR_COLUMNS);
    m_columnLines.clear();
    int initialLine = -1;
    for (int i = 0; i < m_table->GetColumnCount(); ++i) {
        const CDataColumn* column = m_table->GetColumn(i);
        // Only category columns are listed, so a line index differs from the table index when
        // other columns come before them.
        if (!dynamic_cast<const CCategoryColumn*>(column))
            continue;
        CString line;
        line.Format(" %s", column->GetName().c_str());
        m_controls.AddString(IDC_ATTR_COLUMNS, line);
        if (i == m_initialColumn)
            initialLine = int(m_columnLines.size());
        m_columnLines.push_back(i);
    }
    if (!m_columnLines.empty())
        m_controls.SetCurSel(IDC_ATTR_COLUMNS, initialLine >= 0 ? initialLine : 0);
    OnColumnChosen();
    return TRUE;
}

int CAttrEditDlg::ColumnOfLine(int line) const
{
    return line >= 0 && line < int(m_columnLines.size()) ? m_columnLines[size_t(line)] : -1;
}

void CAttrEditDlg::EndEditWithoutStoring()
{
    if (m_values.IsEditing())
        m_values.EndEditCode(m_column, FALSE);
}

void CAttrEditDlg::OnColumnChosen()
{
    EndEditWithoutStoring();
    const int index = ColumnOfLine(m_controls.GetCurSel(IDC_ATTR_COLUMNS));
    m_column = index >= 0 && m_table ? dynamic_cast<CCategoryColumn*>(m_table->GetColumn(index)) : nullptr;
    if (m_column)
        m_maxCount = m_column->GetCode() == CCategoryColumn::kCodeSort ? 12 : 32;
    FillValues();
}

void CAttrEditDlg::FillValues()
{
    m_values.ResetContent();
    // Starts at code 1, so category 0 is never listed.
    for (int code = 1; m_column && code < m_column->GetCategoryCount(); ++code)
        m_values.AddString(CEditListBox::FormatCodeRow(code, m_column->GetCategoryName(code)));
    UpdateButtons();
}

void CAttrEditDlg::UpdateButtons()
{
    const int n = m_values.GetCount();
    const BOOL column = m_column != nullptr;
    const BOOL selected = column && m_values.GetCurSel() >= 0;
    const BOOL editing = selected && m_values.IsEditing();
    const BOOL idle = selected && !editing;
    const BOOL room = column && n < m_maxCount;
    // Change stays enabled during an edit so it can commit that edit. Add needs no selection,
    // since it appends at the end.
    EnableDlgItem(IDC_ATTR_CHANGE, selected);
    EnableDlgItem(IDC_ATTR_DELETE, idle);
    EnableDlgItem(IDC_ATTR_AUX, idle);
    EnableDlgItem(IDC_ATTR_INSERT, idle && room);
    EnableDlgItem(IDC_ATTR_ADD, !editing && room);
}

void CAttrEditDlg::OnValueSelChange()
{
    EndEditWithoutStoring();
    const int line = m_values.GetCurSel();
    // The drop list's index is used as the attribute value directly.
    if (m_column && line >= 0)
        m_controls.SetCurSel(IDC_ATTR_AUX, m_column->GetCategoryAuxAttr(line + 1));
    UpdateButtons();
}

void CAttrEditDlg::Renumber()
{
    // Category code c gets number c - 1, so codes 1, 2 and 3 get 0, 1 and 2.
    for (int code = 1; m_column && code < m_column->GetCategoryCount(); ++code)
        m_column->SetCategoryNumber(code, code - 1);
}

void CAttrEditDlg::ShiftRecordCodes(int from, int delta)
{
    for (int row = 0; m_column && row < m_column->GetCount(); ++row) {
        const int code = m_column->GetRecordCode(row);
        if (code >= from)
            m_column->SetRecordCode(row, code + delta);
    }
}

BOOL CAttrEditDlg::IsCodeUsed(int code) const
{
    for (int row = 0; m_column && row < m_column->GetCount(); ++row)
        if (m_column->GetRecordCode(row) == code)
            return TRUE;
    return FALSE;
}

void CAttrEditDlg::OnDelete()
{
    const int line = m_values.GetCurSel();
    if (!m_column || line < 0 || m_values.IsEditing())
        return;
    const int code = line + 1;
    if (IsCodeUsed(code)) {
        GetUiServices().MessageBox(kCategoryInUse, kAttrEditDlgCaption, MB_OK | MB_ICONEXCLAMATION);
        UpdateButtons();
        return;
    }
    m_column->RemoveCategory(code);
    // Deleting code 3 moves records with codes 4 and 5 to 3 and 4, following the categories that
    // move down.
    ShiftRecordCodes(code + 1, -1);
    Renumber();
    m_changed = TRUE;
    OnColumnChosen();
}

void CAttrEditDlg::OnRename()
{
    if (!m_column)
        return;
    if (m_values.IsEditing()) {
        m_values.EndEditCode(m_column, TRUE);
        m_changed = TRUE;
    } else {
        m_values.BeginEditCode(m_column);
    }
    UpdateButtons();
}

void CAttrEditDlg::OnAppend()
{
    if (!m_column || m_values.IsEditing() || m_values.GetCount() >= m_maxCount)
        return;
    const int code = m_column->AddCategory(kAttrEditDlgNewCategory);
    // A failed append (-1) leaves the column unchanged, but the list is still refilled.
    if (code != -1) {
        m_column->SetCategoryAuxAttr(code, CCategoryColumn::kAttrNone);
        m_column->SetCategoryNumber(code, code);
        Renumber();
        m_changed = TRUE;
    }
    OnColumnChosen();
}

void CAttrEditDlg::OnInsert()
{
    const int line = m_values.GetCurSel();
    if (!m_column || line < 0 || m_values.IsEditing() || m_values.GetCount() >= m_maxCount)
        return;
    const int code = m_column->InsertCategory(line + 1, kAttrEditDlgNewCategory);
    if (code != -1) {
        // Records at or after the returned code move up by one, so they keep their category.
        ShiftRecordCodes(code, +1);
        m_column->SetCategoryAuxAttr(code, CCategoryColumn::kAttrNone);
        m_column->SetCategoryNumber(code, code);
        Renumber();
        m_changed = TRUE;
    }
    OnColumnChosen();
}

void CAttrEditDlg::OnAuxAttrChange()
{
    const int line = m_values.GetCurSel();
    const int attribute = m_controls.GetCurSel(IDC_ATTR_AUX);
    // With no value selected, no attribute chosen or an index beyond kAttrGrout, nothing changes.
    if (!m_column || line < 0 || attribute < 0 || attribute > CCategoryColumn::kAttrGrout)
        return;
    const int code = line + 1;
    if (attribute == CCategoryColumn::kAttrOpenCrack && m_column->GetCode() != CCategoryColumn::kCodeSort) {
        // kAttrOpenCrack on a column other than Sort is refused by restoring the category's
        // current attribute in the drop list.
        m_controls.SetCurSel(IDC_ATTR_AUX, m_column->GetCategoryAuxAttr(code));
        return;
    }
    if (attribute != CCategoryColumn::kAttrNone) {
        // The first holder of the attribute in the listed columns gives it up.
        BOOL found = FALSE;
        for (size_t l = 0; l < m_columnLines.size() && !found; ++l) {
            auto* column = dynamic_cast<CCategoryColumn*>(m_table->GetColumn(m_columnLines[l]));
            for (int c = 1; column && c < column->GetCategoryCount() && !found; ++c) {
                if (column->GetCategoryAuxAttr(c) == attribute) {
                    column->SetCategoryAuxAttr(c, CCategoryColumn::kAttrNone);
                    found = TRUE;
                }
            }
        }
    }
    m_column->SetCategoryAuxAttr(code, attribute);
    m_changed = TRUE;
    UpdateButtons();
}

void CAttrEditDlg::OnOK()
{
    if (m_values.IsEditing()) {
        // Enter during a rename commits the rename instead of closing the dialog.
        OnRename();
        return;
    }
    // Closing reports IDOK only when something was changed.
    EndDialog(m_changed ? IDOK : IDCANCEL);
}

void CAttrEditDlg::OnCancel()
{
    // Escape drops a running rename without storing it and keeps the dialog open.
    EndEditWithoutStoring();
    UpdateButtons();
}

BOOL CAttrEditDlg::OnCommand(int controlId)
{
    switch (controlId) {
    case IDC_ATTR_DELETE: OnDelete(); return TRUE;
    case IDC_ATTR_CHANGE: OnRename(); return TRUE;
    case IDC_ATTR_ADD: OnAppend(); return TRUE;
    case IDC_ATTR_INSERT: OnInsert(); return TRUE;
    default: return CDialogModel::OnCommand(controlId);
    }
}

BOOL CAttrEditDlg::OnNotify(int controlId, int code)
{
    switch (controlId) {
    case IDC_ATTR_COLUMNS:
        if (code == LBN_SELCHANGE)
            OnColumnChosen();
        return TRUE;
    case IDC_ATTR_VALUES:
        if (code == LBN_SELCHANGE) {
            OnValueSelChange();
        } else if (code == LBN_DBLCLK && m_column && !m_values.IsEditing()) {
            m_values.BeginEditCode(m_column);
            UpdateButtons();
        }
        return TRUE;
    case IDC_ATTR_AUX:
        if (code == CBN_SETFOCUS) {
            // Focusing the attribute list ends any rename unstored, so the buttons that need an
            // idle selection are enabled again.
            EndEditWithoutStoring();
            UpdateButtons();
        } else if (code == CBN_SELCHANGE) {
            OnAuxAttrChange();
        }
        return TRUE;
    default:
        return FALSE;
    }
}
