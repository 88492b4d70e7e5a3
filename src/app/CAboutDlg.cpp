/*
 * Declares the About box's caption, its static version control and its OK button, and exchanges
 * m_version with control 1185.
 */
#include "app/CAboutDlg.h"

#include "ShellResources.h"

CAboutDlg::CAboutDlg() : CDialogModel(IDD_ABOUTBOX)
{
    m_caption = "Varndelのﾊﾞｰｼﾞｮﾝ情報";
    m_controls.Declare(IDC_ABOUT_VERSION, ControlKind::Static);
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ABOUT_VERSION, m_version);
}
