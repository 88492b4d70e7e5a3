/*
 * Declares the read-option dialog's controls and their captions, and exchanges the two radio
 * groups with m_depthChoice and m_nameChoice. OnInitDialog greys the depth group and its buttons
 * when m_enableDepth is FALSE.
 */
#include "data/CReadOptionDlg.h"

CReadOptionDlg::CReadOptionDlg(CDialogModel* parent) : CDialogModel(IDD_READ_OPTION, parent)
{
    m_caption = "読込みｵﾌﾟｼｮﾝ";
    m_controls.Declare(IDC_GROUP_DEPTH, ControlKind::Static, "深度");
    m_controls.DeclareRadioGroup({IDC_RADIO_RECORDED_DEPTH, IDC_RADIO_CORRECTED_DEPTH}, {"記録深度", "補正深度"});
    m_controls.DeclareRadioGroup({IDC_RADIO_DISPLAY_NAME, IDC_RADIO_SHORT_NAME}, {"表示名", "短縮名"});
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
}

BOOL CReadOptionDlg::OnInitDialog()
{
    CDialogModel::OnInitDialog();
    // The group box and both depth buttons are enabled or disabled together.
    for (int id : {IDC_GROUP_DEPTH, IDC_RADIO_RECORDED_DEPTH, IDC_RADIO_CORRECTED_DEPTH})
        EnableDlgItem(id, m_enableDepth);
    return TRUE;
}

void CReadOptionDlg::OnCancel()
{
    // Only OK ends the dialog.
}

void CReadOptionDlg::DoDataExchange(CDataExchange* pDX)
{
    // DDX_Radio is given the first button of each group; index 0 is the first button declared in
    // that group.
    DDX_Radio(pDX, IDC_RADIO_RECORDED_DEPTH, m_depthChoice);
    DDX_Radio(pDX, IDC_RADIO_DISPLAY_NAME, m_nameChoice);
}
