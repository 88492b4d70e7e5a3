/*
 * Declares the controls of the graph basic settings page, moves their values to and from the
 * page's fields, limits the sub-axis interval and enables the radial sub-axis type only when the
 * page allows it.
 */
#include "nets/CSGraphPage.h"

#include "NetsResources.h"

CSGraphPage::CSGraphPage() : CPropertyPageModel(IDD_SGRAPH, "ｸﾞﾗﾌ基本設定")
{
    m_controls.Declare(IDC_SGRAPH_MAIN_AXIS, ControlKind::CheckBox, "主軸を表示");
    m_controls.DeclareRadioGroup({IDC_SGRAPH_NORTH_TN, IDC_SGRAPH_NORTH_N}, {"T.N", "N"});
    m_controls.Declare(IDC_SGRAPH_SUB_INTERVAL, ControlKind::Edit, "副軸の間隔(度)");
    m_controls.DeclareRadioGroup({IDC_SGRAPH_SUB_NONE, IDC_SGRAPH_SUB_TICK, IDC_SGRAPH_SUB_RADIAL},
                                 {"非表示", "ﾃｨｯｸﾀｲﾌﾟ", "放射状ﾀｲﾌﾟ"});
}

void CSGraphPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_SGRAPH_MAIN_AXIS, m_mainAxis);
    // DDX_Radio stores the zero-based index of the checked button in its group, so the declared
    // orders give kNorthTN/kNorthN here and kSubNone, kSubTick, kSubRadial below.
    DDX_Radio(pDX, IDC_SGRAPH_NORTH_TN, m_northLabel);
    DDX_Text(pDX, IDC_SGRAPH_SUB_INTERVAL, m_subInterval);
    // The axis lines ignore a step of 1, so the page refuses it.
    DDV_MinMaxInt(pDX, m_subInterval, 2, 89);
    DDX_Radio(pDX, IDC_SGRAPH_SUB_NONE, m_subType);
}

BOOL CSGraphPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    EnableDlgItem(IDC_SGRAPH_SUB_RADIAL, m_radialAllowed);
    return TRUE;
}
