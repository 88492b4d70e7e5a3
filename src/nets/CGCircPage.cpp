/*
 * Declares the in-net settings page's four check boxes and its symbol size edit, and exchanges
 * them with the page's fields. On saving, a symbol size outside 0.3..5.0 mm fails validation.
 */
#include "nets/CGCircPage.h"

#include "NetsResources.h"

CGCircPage::CGCircPage() : CPropertyPageModel(IDD_GCIRC, "ﾈｯﾄ内設定")
{
    m_controls.Declare(IDC_GCIRC_CIRCLES, ControlKind::CheckBox, "大円を表示");
    m_controls.Declare(IDC_GCIRC_PICK_MODE, ControlKind::CheckBox, "極を指定して大円を取得");
    m_controls.Declare(IDC_GCIRC_LABELS, ControlKind::CheckBox, "面ﾃﾞｰﾀを表示");
    m_controls.Declare(IDC_GCIRC_POLES, ControlKind::CheckBox, "極をｼﾝﾎﾞﾙ表示");
    m_controls.Declare(IDC_GCIRC_SYMBOL_SIZE, ControlKind::Edit, "ﾈｯﾄ内ｼﾝﾎﾞﾙｻｲｽﾞ(mm)");
}

void CGCircPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_GCIRC_CIRCLES, m_circlesShown);
    DDX_Check(pDX, IDC_GCIRC_PICK_MODE, m_pickMode);
    DDX_Check(pDX, IDC_GCIRC_LABELS, m_planeLabels);
    DDX_Check(pDX, IDC_GCIRC_POLES, m_polesAsSymbols);
    DDX_Text(pDX, IDC_GCIRC_SYMBOL_SIZE, m_symbolSize);
    DDV_MinMaxDouble(pDX, m_symbolSize, 0.3, 5.0);
}
