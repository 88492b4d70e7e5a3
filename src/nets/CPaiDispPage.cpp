/*
 * The display page of the pole diagram's sheet. Four check boxes choose which parts are shown, and
 * four buttons each open a font chooser on the matching font member, which the diagram reads back
 * after OK.
 */
#include "nets/CPaiDispPage.h"

#include "document/CFontChooser.h"

CPaiDispPage::CPaiDispPage() : CPropertyPageModel(IDD_PAI_DISP, "表示")
{
    // Each control is declared with its kind and label; the check boxes' values move through
    // DoDataExchange, and the buttons reach OnCommand.
    m_controls.Declare(IDC_PAI_DISP_CAPTION, ControlKind::CheckBox, "ﾌｲﾙﾀｰ設定");
    m_controls.Declare(IDC_PAI_DISP_INFO, ControlKind::CheckBox, "ﾃﾞｰﾀ数");
    m_controls.Declare(IDC_PAI_DISP_LEGEND, ControlKind::CheckBox, "凡例");
    m_controls.Declare(IDC_PAI_DISP_RESULT, ControlKind::CheckBox, "応力場解析");
    m_controls.Declare(IDC_PAI_DISP_CAPTION_FONT, ControlKind::Button, "ﾌｨﾙﾀ設定ﾌｫﾝﾄ");
    m_controls.Declare(IDC_PAI_DISP_INFO_FONT, ControlKind::Button, "ﾃﾞｰﾀ数ﾌｫﾝﾄ");
    m_controls.Declare(IDC_PAI_DISP_LEGEND_FONT, ControlKind::Button, "凡例ﾌｫﾝﾄ");
    m_controls.Declare(IDC_PAI_DISP_RESULT_FONT, ControlKind::Button, "応力場解析ﾌｫﾝﾄ");
}

void CPaiDispPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_PAI_DISP_CAPTION, m_captionShown);
    DDX_Check(pDX, IDC_PAI_DISP_INFO, m_infoShown);
    DDX_Check(pDX, IDC_PAI_DISP_LEGEND, m_legendShown);
    DDX_Check(pDX, IDC_PAI_DISP_RESULT, m_resultShown);
}

BOOL CPaiDispPage::OnCommand(int controlId)
{
    CFontAttr* font = nullptr;
    switch (controlId) {
    case IDC_PAI_DISP_CAPTION_FONT: font = &m_captionFont; break;
    case IDC_PAI_DISP_INFO_FONT: font = &m_infoFont; break;
    case IDC_PAI_DISP_LEGEND_FONT: font = &m_legendFont; break;
    case IDC_PAI_DISP_RESULT_FONT: font = &m_resultFont; break;
    // Any other command goes to the base page unchanged.
    default: return CPropertyPageModel::OnCommand(controlId);
    }
    // The chooser gets a pointer to the chosen member; TRUE marks the command as handled whatever
    // the chooser returns.
    CFontChooser(this).DoModal(font);
    return TRUE;
}
