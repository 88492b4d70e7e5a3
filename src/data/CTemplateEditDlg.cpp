/*
 * Runs the template editor over a table loaded from one template list entry. OnInitDialog finds
 * the depth and orientation columns, fills the column list and selects its first row. Picking a
 * category column loads its categories into the in-place editing list, where row r shows category
 * code r + 1 because code 0 is the column's empty category. Edits change the table's columns
 * directly and mark the dialog modified. Saving goes back through the template list, either over
 * the entry's file or as a newly registered entry, while most handlers first cancel a running name
 * edit so it never lands in another column.
 */
#include "data/CTemplateEditDlg.h"

#include "data/CCategoryColumn.h"
#include "data/COrientColumn.h"
#include "data/CDataTable.h"
#include "data/CTemplateList.h"
#include "data/CTemplateSaveAsDlg.h"
#include "common/FileKinds.h"
#include "platform/PathUtil.h"

#include <sys/stat.h>

namespace {

constexpr const char* kTemplateEditDlgCaption = "ﾃﾝﾌﾟﾚｰﾄ編集";
constexpr const char* kTemplateEditDlgNewCategory = "名称未設定";
constexpr const char* kSaveFailed = "ﾃﾝﾌﾟﾚｰﾄの保存に失敗しました。";

// EnableCategoryControls turns off these four buttons together; turning them back on is left to
// UpdateCategoryButtons, which weighs the selection and the edit state.
constexpr int kCategoryButtons[] = {IDC_TEMPLATE_CATEGORY_ADD, IDC_TEMPLATE_CATEGORY_CHANGE,
                                    IDC_TEMPLATE_CATEGORY_INSERT, IDC_TEMPLATE_CATEGORY_DELETE};

void Message(const char* text)
{
    GetUiServices().MessageBox(text, kTemplateEditDlgCaption, MB_OK);
}

} // namespace

CTemplateEditDlg::CTemplateEditDlg(CDialogModel* parent) : CDialogModel(IDD_TEMPLATE_EDIT, parent)
{
    m_caption = kTemplateEditDlgCaption;
    m_controls.Declare(IDC_TEMPLATE_TITLE, ControlKind::Edit, "ﾀｲﾄﾙ");
    ControlState& notation = m_controls.Declare(IDC_TEMPLATE_NOTATION, ControlKind::DropList, "不連続面表記形式");
    notation.items = {"走向傾斜", "方位傾斜"};
    ControlState& position = m_controls.Declare(IDC_TEMPLATE_POSITION, ControlKind::DropList, "位置表記形式");
    position.items = {"深度", "距離"};
    m_controls.Declare(IDC_TEMPLATE_COLUMNS, ControlKind::ListBox);
    m_controls.Declare(IDC_TEMPLATE_CATEGORIES, ControlKind::ListBox);
    m_controls.Declare(IDC_TEMPLATE_CATEGORY_GROUP, ControlKind::Static, "属性編集");
    m_controls.Declare(IDC_TEMPLATE_CATEGORY_ADD, ControlKind::Button, "追加");
    m_controls.Declare(IDC_TEMPLATE_CATEGORY_CHANGE, ControlKind::Button, "変更");
    m_controls.Declare(IDC_TEMPLATE_CATEGORY_INSERT, ControlKind::Button, "挿入");
    m_controls.Declare(IDC_TEMPLATE_CATEGORY_DELETE, ControlKind::Button, "削除");
    m_controls.Declare(IDC_TEMPLATE_AUX_LABEL, ControlKind::Static, "補助属性");
    ControlState& aux = m_controls.Declare(IDC_TEMPLATE_AUX_ATTR, ControlKind::DropList);
    aux.items = {"", "開口割れ目", "ｸﾞﾗｳﾄ充填"};
    m_controls.Declare(IDC_TEMPLATE_SAVE, ControlKind::Button, "上書き保存(&S)");
    m_controls.Declare(IDC_TEMPLATE_SAVE_AS, ControlKind::Button, "名前を付けて保存(&A)...");
    m_controls.Declare(IDC_TEMPLATE_CLOSE, ControlKind::Button, "終了(&X)");
    // IDOK exists only hidden; OnOK below commits a running name edit instead of closing.
    ControlState& dummy = m_controls.Declare(IDOK, ControlKind::Button, "dummy");
    dummy.visible = FALSE;
}

// --- Opening ------------------------------------------------------------------------------

BOOL CTemplateEditDlg::OnInitDialog()
{
    // The depth column is the real column FindColumnEx returns for these arguments, and the
    // orientation column is the first column of orientation kind; if either is missing, or there
    // is no list, the dialog ends at once with IDABORT.
    m_depthColumn = m_table ? m_table->FindColumnEx(kColumnReal, 100, TRUE) : nullptr;
    m_orientColumn = nullptr;
    for (int i = 0; m_table && i < m_table->GetColumnCount() && !m_orientColumn; ++i)
        if (m_table->GetColumn(i)->GetKind() == kColumnOrient)
            m_orientColumn = dynamic_cast<COrientColumn*>(m_table->GetColumn(i));
    if (!m_list || !m_depthColumn || !m_orientColumn) {
        EndDialog(IDABORT);
        return TRUE;
    }
    m_categoryList.SubclassDlgItem(IDC_TEMPLATE_CATEGORIES, this);

    // The column list is filled before row 0 is selected, and OnColumnSelChange then sets up the
    // category controls as if the user had picked that row.
    FillColumnList();
    m_controls.SetCurSel(IDC_TEMPLATE_COLUMNS, 0);
    OnColumnSelChange();

    UpdateCaption();
    m_title = m_table->GetTitle();
    // Codes 101 and 102 select the two notation items; any code not listed gives -1, and the combo
    // shows no selection.
    switch (m_orientColumn->GetCode()) {
    case 101: m_orientIndex = 0; break;
    case 102: m_orientIndex = 1; break;
    case 103: m_orientIndex = 2; break; // the combo has no item for it and shows none
    default: m_orientIndex = -1; break;
    }
    const CString& depthName = m_depthColumn->GetName();
    // The position item is found by comparing the depth column's current name with the two item
    // texts; any other name shows no selection.
    m_positionIndex = depthName == "深度" ? 0 : depthName == "距離" ? 1 : -1;
    // The notation and position handlers use these starting indices to skip marking the dialog
    // modified when a choice goes back to them.
    m_initialOrient = m_orientIndex;
    m_initialPosition = m_positionIndex;
    UpdateSaveButton();
    return CDialogModel::OnInitDialog();
}

void CTemplateEditDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TEMPLATE_TITLE, m_title);
    DDX_CBIndex(pDX, IDC_TEMPLATE_NOTATION, m_orientIndex);
    DDX_CBIndex(pDX, IDC_TEMPLATE_POSITION, m_positionIndex);
}

void CTemplateEditDlg::UpdateCaption()
{
    CString caption;
    caption.Format("%s ( %s )", kTemplateEditDlgCaption, GetPathFileTitle(m_list->GetPath(m_templateIndex)).c_str());
    SetWindowText(caption);
}

void CTemplateEditDlg::UpdateSaveButton()
{
    // Saving over is allowed only when the entry's path has the field-define extension; for any
    // other kind only Save As can write the table.
    const BOOL tvm = m_list && TemplateKindFromExt(m_list->GetPath(m_templateIndex)) == CTemplateList::kKindFieldDefine;
    EnableDlgItem(IDC_TEMPLATE_SAVE, tvm);
}

void CTemplateEditDlg::SetModified()
{
    // The Save button depends only on the entry's file kind, not on m_modified; it is re-evaluated
    // here anyway.
    m_modified = TRUE;
    UpdateSaveButton();
}

// --- Columns ------------------------------------------------------------------------------

CDataColumn* CTemplateEditDlg::ColumnOfRow(int row) const
{
    if (!m_table || row < 0 || row >= int(m_columnRows.size()))
        return nullptr;
    // Rows map through m_columnRows, which FillColumnList builds, so a row past the last fill
    // gives nullptr.
    return m_table->GetColumn(m_columnRows[size_t(row)]);
}

void CTemplateEditDlg::FillColumnList()
{
    // The selection is kept across the refill, which the notation and position handlers rely on
    // after renaming a column.
    const int selected = m_controls.GetCurSel(IDC_TEMPLATE_COLUMNS);
    m_controls.ResetContent(IDC_TEMPLATE_COLUMNS);
    m_columnRows.clear();
    for (int i = 0; i < m_table->GetColumnCount(); ++i) {
        CString row;
        row.Format(" %s", m_table->GetColumn(i)->GetName().c_str());
        m_controls.AddString(IDC_TEMPLATE_COLUMNS, row);
        m_columnRows.push_back(i);
    }
    m_controls.SetCurSel(IDC_TEMPLATE_COLUMNS, selected);
}

void CTemplateEditDlg::EnableCategoryControls(BOOL enable)
{
    EnableDlgItem(IDC_TEMPLATE_CATEGORIES, enable);
    EnableDlgItem(IDC_TEMPLATE_AUX_ATTR, enable);
    EnableDlgItem(IDC_TEMPLATE_AUX_LABEL, enable);
    EnableDlgItem(IDC_TEMPLATE_CATEGORY_GROUP, enable);
    if (!enable)
        for (int id : kCategoryButtons)
            EnableDlgItem(id, FALSE);
}

void CTemplateEditDlg::OnColumnSelChange()
{
    CancelEdit();
    // Only category columns are editable; the dynamic_cast gives nullptr for every other kind and
    // for no selection.
    auto* column = dynamic_cast<CCategoryColumn*>(ColumnOfRow(m_controls.GetCurSel(IDC_TEMPLATE_COLUMNS)));
    m_categoryColumn = column;
    if (!column) {
        m_categoryList.ResetContent();
        m_controls.SetCurSel(IDC_TEMPLATE_AUX_ATTR, 0);
        EnableCategoryControls(FALSE);
        m_editingCategories = FALSE;
        return;
    }
    // A Sort column allows at most 12 categories and any other category column 32; the empty
    // category at code 0 has no row and is not counted.
    m_maxCategories = column->GetCode() == CCategoryColumn::kCodeSort ? 12 : 32;
    m_editingCategories = TRUE;
    EnableCategoryControls(TRUE);
    FillCategoryList();
}

// --- Categories ---------------------------------------------------------------------------

void CTemplateEditDlg::FillCategoryList()
{
    m_categoryList.ResetContent();
    if (m_categoryColumn)
        for (int code = 1; code < m_categoryColumn->GetCategoryCount(); ++code)
            m_categoryList.AddString(CEditListBox::FormatCodeRow(code, m_categoryColumn->GetCategoryName(code)));
    UpdateCategoryButtons();
}

void CTemplateEditDlg::UpdateCategoryButtons()
{
    if (!m_editingCategories)
        return;
    const int rows = m_categoryList.GetCount();
    // An empty list always has room; otherwise the row count must be below the limit, so at 12
    // rows of a Sort column Add and Insert turn off.
    const BOOL room = rows < m_maxCategories || rows == 0;
    const BOOL selected = m_categoryList.GetCurSel() >= 0;
    const BOOL editing = selected && m_categoryList.IsEditing();
    const BOOL idle = selected && !editing;
    EnableDlgItem(IDC_TEMPLATE_CATEGORY_ADD, !editing && room);
    EnableDlgItem(IDC_TEMPLATE_CATEGORY_INSERT, idle && room);
    EnableDlgItem(IDC_TEMPLATE_CATEGORY_DELETE, idle);
    // Change stays on during an edit because the same button commits it; Delete, Insert and the
    // attribute combo wait until the edit ends.
    EnableDlgItem(IDC_TEMPLATE_CATEGORY_CHANGE, selected);
    EnableDlgItem(IDC_TEMPLATE_AUX_ATTR, idle);
}

void CTemplateEditDlg::CancelEdit()
{
    if (m_categoryList.IsEditing()) {
        // FALSE discards the typed text, and the category keeps its previous name.
        m_categoryList.EndEditCode(m_categoryColumn, FALSE);
        UpdateCategoryButtons();
    }
}

void CTemplateEditDlg::OnCategorySelChange()
{
    CancelEdit();
    const int row = m_categoryList.GetCurSel();
    if (m_categoryColumn && row >= 0)
        m_controls.SetCurSel(IDC_TEMPLATE_AUX_ATTR, m_categoryColumn->GetCategoryAuxAttr(row + 1));
    UpdateCategoryButtons();
}

void CTemplateEditDlg::OnChangeCategory()
{
    if (!m_categoryColumn)
        return;
    // The button toggles: pressing it during an edit commits the name and marks the template
    // modified; otherwise it starts an edit.
    if (m_categoryList.IsEditing()) {
        m_categoryList.EndEditCode(m_categoryColumn, TRUE);
        SetModified();
    } else {
        m_categoryList.BeginEditCode(m_categoryColumn);
    }
    UpdateCategoryButtons();
}

void CTemplateEditDlg::Renumber()
{
    // Codes 1 to n get the numbers 0 to n-1; for example, three categories at codes 1, 2 and 3
    // carry 0, 1 and 2.
    for (int code = 1; code < m_categoryColumn->GetCategoryCount(); ++code)
        m_categoryColumn->SetCategoryNumber(code, code - 1);
}

void CTemplateEditDlg::OnAddCategory()
{
    if (!m_categoryColumn)
        return;
    CancelEdit();
    // The new category is appended under the new-category name with no attribute, then every
    // category is renumbered.
    const int code = m_categoryColumn->AddCategory(kTemplateEditDlgNewCategory);
    if (code >= 0) {
        m_categoryColumn->SetCategoryAuxAttr(code, CCategoryColumn::kAttrNone);
        Renumber();
    }
    SetModified();
    FillCategoryList();
}

void CTemplateEditDlg::OnInsertCategory()
{
    const int row = m_categoryList.GetCurSel();
    if (!m_categoryColumn || row < 0)
        return;
    CancelEdit();
    // The selected row's code, row + 1, is passed as the insertion position.
    const int code = m_categoryColumn->InsertCategory(row + 1, kTemplateEditDlgNewCategory);
    if (code >= 0) {
        m_categoryColumn->SetCategoryAuxAttr(code, CCategoryColumn::kAttrNone);
        Renumber();
    }
    SetModified();
    FillCategoryList();
}

void CTemplateEditDlg::OnDeleteCategory()
{
    const int row = m_categoryList.GetCurSel();
    if (!m_categoryColumn || row < 0)
        return;
    CancelEdit();
    // The selected row's code is row + 1; renumbering afterwards closes the gap in the numbers.
    m_categoryColumn->RemoveCategory(row + 1);
    Renumber();
    SetModified();
    FillCategoryList();
}

void CTemplateEditDlg::OnAuxAttrChange()
{
    const int row = m_categoryList.GetCurSel();
    const int attribute = m_controls.GetCurSel(IDC_TEMPLATE_AUX_ATTR);
    if (!m_categoryColumn || row < 0 || attribute < 0)
        return;
    const int code = row + 1;
    // Open crack is allowed only on Sort columns; anywhere else the combo goes back to the
    // category's current attribute and nothing changes.
    if (attribute == CCategoryColumn::kAttrOpenCrack && m_categoryColumn->GetCode() != CCategoryColumn::kCodeSort) {
        m_controls.SetCurSel(IDC_TEMPLATE_AUX_ATTR, m_categoryColumn->GetCategoryAuxAttr(code));
        return;
    }
    if (attribute != CCategoryColumn::kAttrNone) {
        // Each attribute marks one category of the whole template at most.
        for (size_t r = 0; r < m_columnRows.size(); ++r) {
            auto* column = dynamic_cast<CCategoryColumn*>(ColumnOfRow(int(r)));
            for (int c = 1; column && c < column->GetCategoryCount(); ++c)
                if (column->GetCategoryAuxAttr(c) == attribute && !(column == m_categoryColumn && c == code))
                    column->SetCategoryAuxAttr(c, CCategoryColumn::kAttrNone);
        }
    }
    m_categoryColumn->SetCategoryAuxAttr(code, attribute);
    SetModified();
}

// --- Notation and position name -----------------------------------------------------------

void CTemplateEditDlg::OnNotationChange()
{
    CancelEdit();
    const int index = m_controls.GetCurSel(IDC_TEMPLATE_NOTATION);
    if (index < 0 || !m_orientColumn)
        return;
    m_orientIndex = index;
    // Index 1 sets notation 102, index 2 sets 103 and any other index sets 101; the column name
    // follows the first two choices.
    m_orientColumn->SetNotation(index == 1 ? 102 : index == 2 ? 103 : 101);
    m_orientColumn->SetName(index == 1 ? "方位傾斜" : "走向傾斜");
    // Going back to the starting choice does not clear m_modified; it only avoids setting it. The
    // column list is refilled so the new name shows there.
    if (index != m_initialOrient)
        SetModified();
    FillColumnList();
}

void CTemplateEditDlg::OnPositionChange()
{
    CancelEdit();
    const int index = m_controls.GetCurSel(IDC_TEMPLATE_POSITION);
    if (index < 0 || !m_depthColumn)
        return;
    m_positionIndex = index;
    // Only the depth column's name changes: index 1 gives the second item's text and any other
    // index the first.
    m_depthColumn->SetName(index == 1 ? "距離" : "深度");
    if (index != m_initialPosition)
        SetModified();
    FillColumnList();
}

// --- Saving -------------------------------------------------------------------------------

BOOL CTemplateEditDlg::TakeValues()
{
    CancelEdit();
    // UpdateData(TRUE) pulls the title and both combo indices into the members; only the title
    // goes into the table here, since the combo handlers have already changed the columns.
    if (!UpdateData(TRUE))
        return FALSE;
    m_table->SetTitle(m_title);
    return TRUE;
}

BOOL CTemplateEditDlg::SaveOver()
{
    // The enabled check keeps an entry of another kind from being overwritten, even when this is
    // called directly.
    if (!m_controls.IsEnabled(IDC_TEMPLATE_SAVE) || !TakeValues())
        return FALSE;
    if (!m_list->SaveTemplateFile(m_templateIndex, m_table)) {
        Message(kSaveFailed);
        return FALSE;
    }
    // The list entry's title follows the table's title, so the list shows the new title without
    // reloading.
    m_list->SetTitle(m_templateIndex, m_table->GetTitle());
    m_modified = FALSE;
    m_saved = TRUE;
    UpdateSaveButton();
    return TRUE;
}

BOOL CTemplateEditDlg::SaveAs()
{
    if (!TakeValues())
        return FALSE;
    CTemplateSaveAsDlg dialog(this);
    dialog.m_list = m_list;
    BOOL saved = FALSE;
    if (dialog.DoModal() == IDOK && !dialog.m_fileName.IsEmpty()) {
        const CString path = m_list->MakeTemplatePath(dialog.m_fileName);
        CDataSetEntry entry;
        entry.info.SetPath(path);
        // If the table title is empty, the new entry is titled with the chosen file name.
        entry.info.SetAuxName(*m_table->GetTitle() ? m_table->GetTitle() : dialog.m_fileName.c_str());
        // A registered file is never registered twice nor replaced behind its entry.
        const int index = m_list->FindPath(path) >= 0 ? -1 : m_list->Add(entry);
        // Add also returns -1 when memory runs out, which shows this same message.
        if (index < 0) {
            Message("ﾃﾝﾌﾟﾚｰﾄの登録に失敗しました。");
        } else {
            // The folder may not be there yet on a first save.
            ::mkdir(ToNativePath(m_list->GetTemplateFolder()).c_str(), 0755);
            if (m_list->SaveTemplateFile(index, m_table)) {
                // From here on the dialog edits the new entry, so later saves over go to the new
                // file, and the caption and Save button follow it.
                m_templateIndex = index;
                m_modified = FALSE;
                m_saved = TRUE;
                saved = TRUE;
                UpdateCaption();
            } else {
                Message(kSaveFailed);
                // The entry added above is removed again, so the list keeps no entry for a file
                // that was not written.
                m_list->RemoveAt(index);
            }
        }
    }
    UpdateSaveButton();
    return saved;
}

void CTemplateEditDlg::OnClose()
{
    CancelEdit();
    // A title typed into the edit is a change as well.
    if (!m_modified && GetDlgItemText(IDC_TEMPLATE_TITLE) != CString(m_table->GetTitle()))
        m_modified = TRUE;
    // An unchanged template closes with IDCANCEL without asking.
    if (!m_modified) {
        EndDialog(IDCANCEL);
        return;
    }
    switch (GetUiServices().MessageBox("変更内容を保存しますか？", kTemplateEditDlgCaption, MB_YESNOCANCEL)) {
    case IDYES:
        // Yes saves over when that is allowed and otherwise uses Save As; the dialog closes with
        // IDOK only after a successful save, so a failed or cancelled save leaves it open, as
        // Cancel does.
        if (m_controls.IsEnabled(IDC_TEMPLATE_SAVE) ? SaveOver() : SaveAs())
            EndDialog(IDOK);
        break;
    case IDNO:
        EndDialog(IDCANCEL);
        break;
    default:
        break;
    }
}

// --- Dispatch -----------------------------------------------------------------------------

void CTemplateEditDlg::OnOK()
{
    // Enter commits a running name edit and marks the template modified; with no edit running it
    // does nothing.
    if (m_categoryList.IsEditing()) {
        m_categoryList.EndEditCode(m_categoryColumn, TRUE);
        SetModified();
        UpdateCategoryButtons();
    }
}

void CTemplateEditDlg::OnCancel()
{
    CancelEdit();
}

BOOL CTemplateEditDlg::OnCommand(int controlId)
{
    // A script may press a button the dialog shows disabled; it does what a click does.
    switch (controlId) {
    case IDC_TEMPLATE_CATEGORY_ADD:
    case IDC_TEMPLATE_CATEGORY_CHANGE:
    case IDC_TEMPLATE_CATEGORY_INSERT:
    case IDC_TEMPLATE_CATEGORY_DELETE:
    case IDC_TEMPLATE_SAVE:
        // Only the buttons this dialog enables and disables are checked here; Save As and Close
        // always act.
        if (!m_controls.IsEnabled(controlId))
            return TRUE;
        break;
    default:
        break;
    }
    switch (controlId) {
    case IDC_TEMPLATE_CATEGORY_ADD: OnAddCategory(); return TRUE;
    case IDC_TEMPLATE_CATEGORY_CHANGE: OnChangeCategory(); return TRUE;
    case IDC_TEMPLATE_CATEGORY_INSERT: OnInsertCategory(); return TRUE;
    case IDC_TEMPLATE_CATEGORY_DELETE: OnDeleteCategory(); return TRUE;
    case IDC_TEMPLATE_SAVE: SaveOver(); return TRUE;
    case IDC_TEMPLATE_SAVE_AS: SaveAs(); return TRUE;
    case IDC_TEMPLATE_CLOSE: OnClose(); return TRUE;
    default: return CDialogModel::OnCommand(controlId);
    }
}

BOOL CTemplateEditDlg::OnNotify(int controlId, int code)
{
    switch (controlId) {
    case IDC_TEMPLATE_COLUMNS:
        if (code == LBN_SELCHANGE)
            OnColumnSelChange();
        return TRUE;
    case IDC_TEMPLATE_CATEGORIES:
        if (code == LBN_SELCHANGE)
            OnCategorySelChange();
        else if (code == LBN_DBLCLK && m_categoryColumn && !m_categoryList.IsEditing()) {
            m_categoryList.BeginEditCode(m_categoryColumn);
            UpdateCategoryButtons();
        }
        return TRUE;
    case IDC_TEMPLATE_AUX_ATTR:
        // Focusing the attribute combo discards a running name edit before any attribute is
        // chosen.
        if (code == CBN_SETFOCUS)
            CancelEdit();
        else if (code == CBN_SELCHANGE)
            OnAuxAttrChange();
        return TRUE;
    case IDC_TEMPLATE_NOTATION:
    case IDC_TEMPLATE_POSITION:
        if (code == CBN_DROPDOWN)
            CancelEdit();
        else if (code == CBN_SELCHANGE)
            controlId == IDC_TEMPLATE_NOTATION ? OnNotationChange() : OnPositionChange();
        return TRUE;
    case IDC_TEMPLATE_TITLE:
        // Every change to the title text marks the template modified.
        if (code == EN_CHANGE)
            SetModified();
        return TRUE;
    default:
        return FALSE;
    }
}
