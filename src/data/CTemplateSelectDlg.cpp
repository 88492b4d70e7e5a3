/*
 * Drives the template selection dialog over a CTemplateList. OnInitDialog sets the caption and the
 * edit button's visibility from m_mode, then FillList loads the titles, clamps m_defaultIndex and
 * selects a row. OnSelChange keeps the default button's caption in step with the selected row.
 * Commands and list notifications are routed to OnSetDefault and OnEditTemplate, and OnOK checks
 * the selection before closing. m_selectedIndex and m_defaultIndex are the state the caller reads
 * back after IDOK.
 */
#include "data/CTemplateSelectDlg.h"

#include "data/CDataTable.h"
#include "data/CTemplateEditDlg.h"
#include "data/CTemplateList.h"

#include <memory>

namespace {

// The two captions of the default button; OnSelChange swaps between them.
constexpr const char* kSetDefault = "標準に指定(&D)";
constexpr const char* kClearDefault = "指定の解除(&R)";
// The %s receives the template folder when OnOK formats this text.
constexpr const char* kNoTemplates =
    "ﾃﾝﾌﾟﾚｰﾄが登録されていません。\n"
    "ﾃﾝﾌﾟﾚｰﾄ ﾌｫﾙﾀﾞ %s に列ﾃﾝﾌﾟﾚｰﾄ (*.tvm, *.atr) を置いてから、もう一度作成してください。";
constexpr const char* kNoSelection = "ﾃﾝﾌﾟﾚｰﾄを選択してください。";

} // namespace

CTemplateSelectDlg::CTemplateSelectDlg(CDialogModel* parent)
    : CDialogModel(IDD_TEMPLATE_SELECT, parent), m_defaultIndex(CTemplateList::kNoDefault)
{
    m_controls.Declare(IDC_TEMPLATE_LIST, ControlKind::ListBox);
    m_controls.Declare(IDC_TEMPLATE_SET_DEFAULT, ControlKind::Button, kSetDefault);
    m_controls.Declare(IDC_TEMPLATE_EDIT, ControlKind::Button, "編集(&E)...");
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
}

// A row is checked only when it is the default and still inside the list, so a default beyond the
// rows shows no check.
BOOL CTemplateSelectDlg::IsRowChecked(int row) const
{
    return row >= 0 && row == m_defaultIndex && row < m_controls.GetCount(IDC_TEMPLATE_LIST);
}

BOOL CTemplateSelectDlg::OnInitDialog()
{
    // The mode is applied before the list is filled, so the caption and edit button are set once
    // per run.
    const bool standard = m_mode == CTemplateList::kStandardMode;
    m_caption = standard ? "標準ﾃﾝﾌﾟﾚｰﾄ選択" : "不連続面ﾃﾞｰﾀﾃﾝﾌﾟﾚｰﾄ選択";
    ShowDlgItem(IDC_TEMPLATE_EDIT, standard);
    FillList();
    return CDialogModel::OnInitDialog();
}

void CTemplateSelectDlg::FillList()
{
    // Also used as the refresh after a saved edit, so the list is rebuilt from scratch each time.
    m_controls.ResetContent(IDC_TEMPLATE_LIST);
    const int count = m_list ? m_list->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        m_controls.AddString(IDC_TEMPLATE_LIST, m_list->GetTitle(i));
    // A default outside the rows becomes kNoDefault, e.g. a default of 5 with 3 titles.
    if (m_defaultIndex < 0 || m_defaultIndex >= count)
        m_defaultIndex = CTemplateList::kNoDefault;
    // The selection starts at the default row, else row 0; with an empty list 0 is not below the
    // count, so -1 is selected and OnSelChange reads -1.
    m_selectedIndex = m_defaultIndex == CTemplateList::kNoDefault ? 0 : m_defaultIndex;
    m_controls.SetCurSel(IDC_TEMPLATE_LIST, m_selectedIndex < count ? m_selectedIndex : -1);
    OnSelChange();
}

void CTemplateSelectDlg::OnSelChange()
{
    m_selectedIndex = m_controls.GetCurSel(IDC_TEMPLATE_LIST);
    m_controls.Get(IDC_TEMPLATE_SET_DEFAULT).text =
        (m_selectedIndex >= 0 && m_selectedIndex == m_defaultIndex) ? kClearDefault : kSetDefault;
}

void CTemplateSelectDlg::OnSetDefault()
{
    // Toggles the default: with default 2, choosing row 2 clears it, while choosing row 4 makes 4
    // the default.
    const int row = m_controls.GetCurSel(IDC_TEMPLATE_LIST);
    if (row < 0)
        return;
    m_defaultIndex = row == m_defaultIndex ? CTemplateList::kNoDefault : row;
    OnSelChange();
}

void CTemplateSelectDlg::OnEditTemplate()
{
    const int row = m_controls.GetCurSel(IDC_TEMPLATE_LIST);
    // The unique_ptr keeps the table alive while the modal editor holds the raw pointer, and frees
    // it afterwards. No list, no selection and a failed load all give the same message.
    std::unique_ptr<CDataTable> table(m_list && row >= 0 ? m_list->LoadTemplateAt(row) : nullptr);
    if (!table) {
        GetUiServices().MessageBox("ﾃﾝﾌﾟﾚｰﾄの読込みに失敗しました。", "ﾃﾝﾌﾟﾚｰﾄ編集", MB_OK);
        return;
    }
    CTemplateEditDlg editor(this);
    editor.m_list = m_list;
    editor.m_templateIndex = row;
    editor.m_table = table.get();
    editor.m_modified = FALSE;
    editor.m_saved = FALSE;
    editor.DoModal();
    // Only a saved edit refreshes the list; FillList then moves the selection back to the default
    // row.
    if (editor.m_saved)
        FillList();
}

void CTemplateSelectDlg::OnOK()
{
    // In standard mode OnOK closes even when no row is selected.
    m_selectedIndex = m_controls.GetCurSel(IDC_TEMPLATE_LIST);
    // A new table needs a template: say what is missing instead of doing nothing.
    if (m_mode == CTemplateList::kSelectMode && m_selectedIndex < 0) {
        CString text;
        // For an empty list the message names the folder where templates belong, or "Template"
        // when there is no list.
        if (m_controls.GetCount(IDC_TEMPLATE_LIST) == 0)
            text.Format(kNoTemplates, m_list ? m_list->GetTemplateFolder().c_str() : "Template");
        else
            text = kNoSelection;
        GetUiServices().MessageBox(text, m_caption, MB_OK | MB_ICONEXCLAMATION);
        // Focus returns to the list and the dialog stays open.
        GotoDlgCtrl(IDC_TEMPLATE_LIST);
        return;
    }
    EndDialog(IDOK);
}

BOOL CTemplateSelectDlg::OnCommand(int controlId)
{
    switch (controlId) {
    case IDC_TEMPLATE_SET_DEFAULT:
        OnSetDefault();
        return TRUE;
    case IDC_TEMPLATE_EDIT:
        // The edit button is ignored outside standard mode, where OnInitDialog also hides it.
        if (m_mode == CTemplateList::kStandardMode)
            OnEditTemplate();
        return TRUE;
    default:
        return CDialogModel::OnCommand(controlId);
    }
}

BOOL CTemplateSelectDlg::OnNotify(int controlId, int code)
{
    // Only the list's selection change is handled; other notifications return FALSE without
    // reaching the base class.
    if (controlId == IDC_TEMPLATE_LIST && code == LBN_SELCHANGE) {
        OnSelChange();
        return TRUE;
    }
    return FALSE;
}
