/*
 * Models the data list print settings dialog. The constructor declares its buttons, the paper text
 * and three check boxes. OnInitDialog replaces the paper text with the page setup's form name when
 * a device mode is present. DoDataExchange moves the three check states to and from the public
 * fields. The page setup button is routed to m_runPageSetup, a callback the caller supplies.
 */
#include "pageview/CDataPrintSetDlg.h"

#include "platform/CString.h"

CDataPrintSetDlg::CDataPrintSetDlg(CDialogModel* parent) : CDialogModel(IDD_DATA_PRINT_SET, parent)
{
    SetWindowText(kCaption);
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
    m_controls.Declare(IDC_DATAPRINT_PAPER, ControlKind::Static);
    // The paper text starts as kPaperText and keeps it when no page setup with a device mode is
    // set.
    m_controls.SetText(IDC_DATAPRINT_PAPER, kPaperText);
    m_controls.Declare(IDC_DATAPRINT_FILE_NAME, ControlKind::CheckBox, "ﾌｧｲﾙ名");
    m_controls.Declare(IDC_DATAPRINT_TITLE, ControlKind::CheckBox, "ﾀｲﾄﾙ");
    m_controls.Declare(IDC_DATAPRINT_COMMENT, ControlKind::CheckBox, "ｺﾒﾝﾄ");
    m_controls.Declare(IDC_DATAPRINT_PAGE_SETUP, ControlKind::Button, "ﾍﾟｰｼﾞ設定");
}

BOOL CDataPrintSetDlg::OnInitDialog()
{
    CDialogModel::OnInitDialog();
    if (m_pageSetup && m_pageSetup->hasDevMode) {
        // The form name ends within its 32 bytes even when the device mode's does not.
        const char* form = m_pageSetup->devMode.dmFormName;
        size_t length = 0;
        // Counts at most the field's size, so an unterminated name stops at the field's end;
        // CString(form, length) then copies just those bytes.
        while (length < sizeof m_pageSetup->devMode.dmFormName && form[length])
            ++length;
        // The name is shown after one leading space.
        CString text(" ");
        text += CString(form, int(length));
        SetDlgItemText(IDC_DATAPRINT_PAPER, text.c_str());
    }
    return TRUE;
}

void CDataPrintSetDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_DATAPRINT_FILE_NAME, m_printFileName);
    DDX_Check(pDX, IDC_DATAPRINT_TITLE, m_printTitle);
    DDX_Check(pDX, IDC_DATAPRINT_COMMENT, m_printComment);
}

BOOL CDataPrintSetDlg::OnCommand(int controlId)
{
    if (controlId == IDC_DATAPRINT_PAGE_SETUP) {
        OnPageSetup();
        return TRUE;
    }
    // Other ids, OK and Cancel among them, go to CDialogModel.
    return CDialogModel::OnCommand(controlId);
}

void CDataPrintSetDlg::OnPageSetup()
{
    // Without a callback the button does nothing.
    if (m_runPageSetup)
        m_runPageSetup();
}
