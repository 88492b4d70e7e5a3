/*
 * Declares the display page's five check boxes and five font buttons, exchanges the check boxes
 * with the public flags, and routes each font button to the font dialog on its matching field.
 */
#include "depthgraphs/CApparentDispPage.h"

#include "document/CFontChooser.h"
#include "platform/CDataExchange.h"

#include "DepthGraphResources.h"

CApparentDispPage::CApparentDispPage() : CPropertyPageModel(IDD_APPARENT_DISP, "表示")
{
    m_controls.Declare(IDC_APPARENT_DISP_DEPTH_TITLE, ControlKind::CheckBox, "深度軸表示");
    m_controls.Declare(IDC_APPARENT_DISP_MONITOR, ControlKind::CheckBox, "設定状況");
    m_controls.Declare(IDC_APPARENT_DISP_FILTER, ControlKind::CheckBox, "ﾌｨﾙﾀｰ設定");
    m_controls.Declare(IDC_APPARENT_DISP_LEGEND, ControlKind::CheckBox, "凡例");
    m_controls.Declare(IDC_APPARENT_DISP_SECTION_TITLE, ControlKind::CheckBox, "断面ﾀｲﾄﾙ");
    m_controls.Declare(IDC_APPARENT_DISP_TITLE_FONT, ControlKind::Button, "軸ﾀｲﾄﾙﾌｫﾝﾄ");
    m_controls.Declare(IDC_APPARENT_DISP_SECTION_FONT, ControlKind::Button, "断面ﾀｲﾄﾙﾌｫﾝﾄ");
    m_controls.Declare(IDC_APPARENT_DISP_MONITOR_FONT, ControlKind::Button, "設定状況ﾌｫﾝﾄ");
    m_controls.Declare(IDC_APPARENT_DISP_FILTER_FONT, ControlKind::Button, "ﾌｨﾙﾀｰ設定ﾌｫﾝﾄ");
    m_controls.Declare(IDC_APPARENT_DISP_LEGEND_FONT, ControlKind::Button, "凡例ﾌｫﾝﾄ");
}

void CApparentDispPage::DoDataExchange(CDataExchange* pDX)
{
    // The fonts are not exchanged here; they change only through the font dialog in OnCommand,
    // directly in the public fields.
    DDX_Check(pDX, IDC_APPARENT_DISP_DEPTH_TITLE, m_showDepthTitle);
    DDX_Check(pDX, IDC_APPARENT_DISP_MONITOR, m_showMonitor);
    DDX_Check(pDX, IDC_APPARENT_DISP_FILTER, m_showFilter);
    DDX_Check(pDX, IDC_APPARENT_DISP_LEGEND, m_showLegend);
    DDX_Check(pDX, IDC_APPARENT_DISP_SECTION_TITLE, m_showSectionTitle);
}

BOOL CApparentDispPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    // Uses the name stored at this moment, so SetDepthColumnName has to be called before the
    // page's dialog is created.
    SetDlgItemText(IDC_APPARENT_DISP_DEPTH_TITLE,
                   FormatPrompt(LoadDepthGraphString(IDS_DEPTH_AXIS_SHOWN), m_depthColumnName).c_str());
    return TRUE;
}

CFontAttr* CApparentDispPage::FontOf(int controlId)
{
    switch (controlId) {
    case IDC_APPARENT_DISP_TITLE_FONT: return &m_depthTitleFont;
    case IDC_APPARENT_DISP_SECTION_FONT: return &m_sectionTitleFont;
    case IDC_APPARENT_DISP_MONITOR_FONT: return &m_monitorFont;
    case IDC_APPARENT_DISP_FILTER_FONT: return &m_filterFont;
    case IDC_APPARENT_DISP_LEGEND_FONT: return &m_legendFont;
    default: return nullptr;
    }
}

BOOL CApparentDispPage::OnCommand(int controlId)
{
    // Ids without a font field go to the base handler.
    CFontAttr* font = FontOf(controlId);
    if (!font)
        return CPropertyPageModel::OnCommand(controlId);
    CFontChooser chooser(this);
    // The chooser edits the field in place; its result is not checked and the command counts as
    // handled either way.
    chooser.DoModal(font);
    return TRUE;
}
