/*
 * Three check boxes for the caption, the information box and the legend are exchanged by DDX.
 * Three font buttons each open CFontChooser on the page's own CFontAttr member, so a change
 * reaches the item only if its owner copies that member back. Other commands go to the base page.
 */
#include "nets/CRoseDispPage.h"

#include "NetsResources.h"
#include "document/CFontChooser.h"

CRoseDispPage::CRoseDispPage() : CPropertyPageModel(IDD_ROSE_DISP, "表示")
{
    m_controls.Declare(IDC_ROSE_DISP_CAPTION, ControlKind::CheckBox, "ﾌｲﾙﾀｰ設定");
    m_controls.Declare(IDC_ROSE_DISP_INFO, ControlKind::CheckBox, "ﾃﾞｰﾀ数");
    m_controls.Declare(IDC_ROSE_DISP_LEGEND, ControlKind::CheckBox, "凡例");
    m_controls.Declare(IDC_ROSE_DISP_CAPTION_FONT, ControlKind::Button, "ﾌｨﾙﾀ設定ﾌｫﾝﾄ");
    m_controls.Declare(IDC_ROSE_DISP_INFO_FONT, ControlKind::Button, "ﾃﾞｰﾀ数ﾌｫﾝﾄ");
    m_controls.Declare(IDC_ROSE_DISP_LEGEND_FONT, ControlKind::Button, "凡例ﾌｫﾝﾄ");
}

void CRoseDispPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_ROSE_DISP_CAPTION, m_captionShown);
    DDX_Check(pDX, IDC_ROSE_DISP_INFO, m_infoShown);
    DDX_Check(pDX, IDC_ROSE_DISP_LEGEND, m_legendShown);
}

BOOL CRoseDispPage::OnCommand(int controlId)
{
    CFontAttr* font = nullptr;
    switch (controlId) {
    case IDC_ROSE_DISP_CAPTION_FONT: font = &m_captionFont; break;
    case IDC_ROSE_DISP_INFO_FONT: font = &m_infoFont; break;
    case IDC_ROSE_DISP_LEGEND_FONT: font = &m_legendFont; break;
    default: return CPropertyPageModel::OnCommand(controlId);
    }
    // The command counts as handled whether the chooser was confirmed or cancelled.
    CFontChooser(this).DoModal(font);
    return TRUE;
}
