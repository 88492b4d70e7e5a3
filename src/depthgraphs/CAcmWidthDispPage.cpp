/*
 * Fills and reads the show/hide check boxes of the display page and routes its three font buttons
 * to the font dialog. The graph sets the fields and the value-axis caption before the sheet opens.
 * OnInitDialog captions the axis boxes and hides the legend-title box when the option is off.
 * ChooseDisplayFont is shared so other display pages can handle the same buttons.
 */
#include "depthgraphs/CAcmWidthDispPage.h"

#include "document/CFontChooser.h"
#include "platform/CDataExchange.h"

#include "DepthGraphResources.h"

CAcmWidthDispPage::CAcmWidthDispPage() : CPropertyPageModel(IDD_DEPTH_DISP, "表示")
{
    m_controls.Declare(IDC_DEPTH_DISP_DEPTH_AXIS, ControlKind::CheckBox, "深度軸表示");
    m_controls.Declare(IDC_DEPTH_DISP_VALUE_AXIS, ControlKind::CheckBox, "開口量軸表示");
    m_controls.Declare(IDC_DEPTH_DISP_FILTER, ControlKind::CheckBox, "ﾌｨﾙﾀｰ設定");
    m_controls.Declare(IDC_DEPTH_DISP_LEGEND, ControlKind::CheckBox, "凡例");
    m_controls.Declare(IDC_DEPTH_DISP_LEGEND_TITLE, ControlKind::CheckBox, "凡例ﾀｲﾄﾙ");
    m_controls.Declare(IDC_DEPTH_DISP_TITLE_FONT, ControlKind::Button, "ｸﾞﾗﾌ軸ﾀｲﾄﾙﾌｫﾝﾄ");
    m_controls.Declare(IDC_DEPTH_DISP_FILTER_FONT, ControlKind::Button, "ﾌｨﾙﾀｰ設定ﾌｫﾝﾄ");
    m_controls.Declare(IDC_DEPTH_DISP_LEGEND_FONT, ControlKind::Button, "凡例ﾌｫﾝﾄ");
}

void CAcmWidthDispPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_DEPTH_DISP_DEPTH_AXIS, m_showDepthAxis);
    DDX_Check(pDX, IDC_DEPTH_DISP_VALUE_AXIS, m_showValueAxis);
    DDX_Check(pDX, IDC_DEPTH_DISP_FILTER, m_showFilter);
    DDX_Check(pDX, IDC_DEPTH_DISP_LEGEND, m_showLegend);
    DDX_Check(pDX, IDC_DEPTH_DISP_LEGEND_TITLE, m_showLegendTitle);
}

// The base result is ignored and TRUE returned. A null depth column name becomes an empty string
// before FormatPrompt inserts it.
BOOL CAcmWidthDispPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    const CString name(m_depthColumnName ? m_depthColumnName : "");
    SetDlgItemText(IDC_DEPTH_DISP_DEPTH_AXIS, FormatPrompt(LoadDepthGraphString(IDS_DEPTH_AXIS_SHOWN), name).c_str());
    SetDlgItemText(IDC_DEPTH_DISP_VALUE_AXIS, m_valueAxisCaption.c_str());
    ShowDlgItem(IDC_DEPTH_DISP_LEGEND_TITLE, m_legendTitleOption);
    return TRUE;
}

// The base handler runs only when the control is not one of the three font buttons.
BOOL CAcmWidthDispPage::OnCommand(int controlId)
{
    return ChooseDisplayFont(this, controlId, m_axisTitleFont, m_filterFont, m_legendFont) ||
           CPropertyPageModel::OnCommand(controlId);
}

// Maps the button id to one of the three fonts. TRUE is returned once the dialog has run, whatever
// the user chose in it.
BOOL ChooseDisplayFont(CPropertyPageModel* page, int controlId, CFontAttr& axisTitleFont, CFontAttr& filterFont,
                       CFontAttr& legendFont)
{
    CFontAttr* font = nullptr;
    switch (controlId) {
    case IDC_DEPTH_DISP_TITLE_FONT: font = &axisTitleFont; break;
    case IDC_DEPTH_DISP_FILTER_FONT: font = &filterFont; break;
    case IDC_DEPTH_DISP_LEGEND_FONT: font = &legendFont; break;
    default: return FALSE;
    }
    CFontChooser chooser(page);
    chooser.DoModal(font);
    return TRUE;
}
