/*
 * Checks the net diameter typed into the dialog. OnOK reads the field and refuses values below the
 * minimum or above twice the upper limit in millimetres. It ends the dialog with IDOK only when
 * both checks pass.
 */
#include "nets/CNetSizeDlg.h"

#include "platform/UiServices.h"

namespace {
const char* const kCaption = "ﾈｯﾄ図ｻｲｽﾞ揃え";
}

CNetSizeDlg::CNetSizeDlg(CDialogModel* parent) : CDialogModel(IDD_NET_SIZE, parent)
{
    SetWindowText(kCaption);
}

void CNetSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    // Binds the diameter edit box to m_diameter; UpdateData(TRUE) in OnOK runs it in the reading
    // direction.
    DDX_Text(pDX, IDC_NET_SIZE_DIAMETER, m_diameter);
}

void CNetSizeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Written as "not >=" so that a value that is no number is refused as well.
    if (!(m_diameter >= kMinDiameter)) {
        GetUiServices().MessageBox("ｻｲｽﾞが小さすぎます。", kCaption, MB_OK);
        // Puts the focus back on the field so the value can be corrected; the dialog stays open.
        GotoDlgCtrl(IDC_NET_SIZE_DIAMETER);
        return;
    }
    // m_upperLimit is in 0.01 mm, so the default 29700 gives 297 mm and a largest accepted
    // diameter of 594 mm.
    if (m_diameter > (m_upperLimit / 100.0) * 2) {
        GetUiServices().MessageBox("ｻｲｽﾞが大きすぎます。", kCaption, MB_OK);
        GotoDlgCtrl(IDC_NET_SIZE_DIAMETER);
        return;
    }
    EndDialog(IDOK);
}
