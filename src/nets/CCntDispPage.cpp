/*
 * Declares the display page's controls and links the five show check boxes to their BOOL fields
 * through DoDataExchange. Each of the five font buttons opens a font chooser on the matching font
 * field, and any other command goes to the base page. The count diagram fills these fields before
 * the sheet's DoModal and reads them back after IDOK.
 */
#include "nets/CCntDispPage.h"

#include "NetsResources.h"
#include "document/CFontChooser.h"

CCntDispPage::CCntDispPage() : CPropertyPageModel(IDD_CNT_DISP, "表示")
{
    m_controls.Declare(IDC_CNT_DISP_CAPTION, ControlKind::CheckBox, "ﾌｲﾙﾀｰ設定");
    m_controls.Declare(IDC_CNT_DISP_INFO, ControlKind::CheckBox, "ﾃﾞｰﾀ数");
    m_controls.Declare(IDC_CNT_DISP_COUNT_LEGEND, ControlKind::CheckBox, "ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑ凡例");
    m_controls.Declare(IDC_CNT_DISP_CONTOUR_LEGEND, ControlKind::CheckBox, "ｺﾝﾀｰﾏｯﾌﾟ凡例");
    m_controls.Declare(IDC_CNT_DISP_RESULT, ControlKind::CheckBox, "応力場解析");
    m_controls.Declare(IDC_CNT_DISP_CAPTION_FONT, ControlKind::Button, "ﾌｨﾙﾀｰ設定ﾌｫﾝﾄ");
    m_controls.Declare(IDC_CNT_DISP_INFO_FONT, ControlKind::Button, "ﾃﾞｰﾀ数ﾌｫﾝﾄ");
    m_controls.Declare(IDC_CNT_DISP_COUNT_LEGEND_FONT, ControlKind::Button, "凡例ﾌｫﾝﾄ");
    m_controls.Declare(IDC_CNT_DISP_CONTOUR_LEGEND_FONT, ControlKind::Button, "凡例ﾌｫﾝﾄ");
    m_controls.Declare(IDC_CNT_DISP_RESULT_FONT, ControlKind::Button, "応力場解析ﾌｫﾝﾄ");
}

void CCntDispPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_CNT_DISP_CAPTION, m_captionShown);
    DDX_Check(pDX, IDC_CNT_DISP_INFO, m_infoShown);
    DDX_Check(pDX, IDC_CNT_DISP_COUNT_LEGEND, m_countLegendShown);
    DDX_Check(pDX, IDC_CNT_DISP_CONTOUR_LEGEND, m_contourLegendShown);
    DDX_Check(pDX, IDC_CNT_DISP_RESULT, m_resultShown);
}

// The button ID selects which font field the chooser edits directly. Such commands are reported as
// handled with TRUE, and unknown IDs go to the base class.
BOOL CCntDispPage::OnCommand(int controlId)
{
    CFontAttr* font = nullptr;
    switch (controlId) {
    case IDC_CNT_DISP_CAPTION_FONT: font = &m_captionFont; break;
    case IDC_CNT_DISP_INFO_FONT: font = &m_infoFont; break;
    case IDC_CNT_DISP_COUNT_LEGEND_FONT: font = &m_countLegendFont; break;
    case IDC_CNT_DISP_CONTOUR_LEGEND_FONT: font = &m_contourLegendFont; break;
    case IDC_CNT_DISP_RESULT_FONT: font = &m_resultFont; break;
    default: return CPropertyPageModel::OnCommand(controlId);
    }
    CFontChooser(this).DoModal(font);
    return TRUE;
}
