/*
 * Binds the display page's four check boxes to its public flags and sends its three font buttons
 * to the shared font chooser. The constructor declares each control with its kind and label,
 * DoDataExchange moves the check states both ways, and OnInitDialog relabels the depth-axis box
 * with the depth column's name after the base page's setup.
 */
#include "depthgraphs/CRockmassDispPage.h"

#include "depthgraphs/CAcmWidthDispPage.h"
#include "platform/CDataExchange.h"

#include "DepthGraphResources.h"

CRockmassDispPage::CRockmassDispPage() : CPropertyPageModel(IDD_ROCKMASS_DISP, "表示")
{
    m_controls.Declare(IDC_DEPTH_DISP_DEPTH_AXIS, ControlKind::CheckBox, "深度軸表示");
    m_controls.Declare(IDC_DEPTH_DISP_FILTER, ControlKind::CheckBox, "ﾌｨﾙﾀｰ設定");
    m_controls.Declare(IDC_DEPTH_DISP_LEGEND, ControlKind::CheckBox, "凡例");
    m_controls.Declare(IDC_DEPTH_DISP_LEGEND_TITLE, ControlKind::CheckBox, "凡例ﾀｲﾄﾙ");
    m_controls.Declare(IDC_DEPTH_DISP_TITLE_FONT, ControlKind::Button, "ｸﾞﾗﾌ軸ﾀｲﾄﾙﾌｫﾝﾄ");
    m_controls.Declare(IDC_DEPTH_DISP_FILTER_FONT, ControlKind::Button, "ﾌｨﾙﾀｰ設定ﾌｫﾝﾄ");
    m_controls.Declare(IDC_DEPTH_DISP_LEGEND_FONT, ControlKind::Button, "凡例ﾌｫﾝﾄ");
}

void CRockmassDispPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_DEPTH_DISP_DEPTH_AXIS, m_showDepthAxis);
    DDX_Check(pDX, IDC_DEPTH_DISP_FILTER, m_showFilter);
    DDX_Check(pDX, IDC_DEPTH_DISP_LEGEND, m_showLegend);
    DDX_Check(pDX, IDC_DEPTH_DISP_LEGEND_TITLE, m_showLegendTitle);
}

BOOL CRockmassDispPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    SetDlgItemText(IDC_DEPTH_DISP_DEPTH_AXIS,
                   FormatPrompt(LoadDepthGraphString(IDS_DEPTH_AXIS_SHOWN), m_depthColumnName).c_str());
    return TRUE;
}

BOOL CRockmassDispPage::OnCommand(int controlId)
{
    // A button that ChooseDisplayFont handles ends the command there; any other id falls through
    // to the base page.
    return ChooseDisplayFont(this, controlId, m_axisTitleFont, m_filterFont, m_legendFont) ||
           CPropertyPageModel::OnCommand(controlId);
}
