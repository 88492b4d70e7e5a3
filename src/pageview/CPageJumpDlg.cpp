/*
 * Builds the jump dialog's page list and keeps the index from SetPages until OK ends the dialog
 * with a list selection inside the page range.
 */
#include "pageview/CPageJumpDlg.h"

CPageJumpDlg::CPageJumpDlg(CDialogModel* parent) : CDialogModel(IDD_PAGE_JUMP, parent)
{
    SetWindowText("指定ﾍﾟｰｼﾞ");
    m_controls.Declare(IDC_PAGE_LIST, ControlKind::ListBox);
    m_controls.Declare(IDOK, ControlKind::Button, "ｼﾞｬﾝﾌﾟ");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "閉じる");
}

void CPageJumpDlg::SetPages(int current, int count)
{
    // Rejected arguments leave both fields at 0, so the list stays empty.
    if (count <= 0 || current < 0 || current >= count)
        return;
    m_selection = current;
    m_count = count;
}

BOOL CPageJumpDlg::OnInitDialog()
{
    CDialogModel::OnInitDialog();
    m_controls.ResetContent(IDC_PAGE_LIST);
    for (int i = 0; i < m_count; ++i) {
        CString entry;
        // Entries number from 1, and %2d pads single digits to two characters.
        entry.Format("ﾍﾟｰｼﾞ%2d", i + 1);
        m_controls.AddString(IDC_PAGE_LIST, entry.c_str());
    }
    // With no pages nothing is selected.
    m_controls.SetCurSel(IDC_PAGE_LIST, m_count > 0 ? m_selection : -1);
    return TRUE;
}

void CPageJumpDlg::OnOK()
{
    const int selection = m_controls.GetCurSel(IDC_PAGE_LIST);
    // A missing or out-of-range selection leaves m_selection unchanged.
    if (selection < 0 || selection >= m_count) {
        EndDialog(IDCANCEL);
        return;
    }
    m_selection = selection;
    EndDialog(IDOK);
}
