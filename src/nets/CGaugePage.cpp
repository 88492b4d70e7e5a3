/*
 * Gauge page for the net diagrams' sheets. The constructor declares its controls, and
 * DoDataExchange moves the grid style, intervals, visibility flags and ladder lengths between
 * those controls and the public members, range-checking each value as it is read.
 */
#include "nets/CGaugePage.h"

#include "NetsResources.h"

CGaugePage::CGaugePage() : CPropertyPageModel(IDD_GAUGE, "ｹﾞｰｼﾞ")
{
    ControlState& style = m_controls.Declare(IDC_GAUGE_STYLE, ControlKind::DropList, "ｹﾞｰｼﾞｽﾀｲﾙ");
    // The item order gives the combo indices, so 0 is the ladder gauge and 1 the radar gauge,
    // matching kLadder and kRadar that DDX_CBIndex stores in m_style.
    style.items = {CString("ﾗﾀﾞｰｹﾞｰｼﾞ"), CString("ﾚｰﾀﾞｰｹﾞｰｼﾞ")};
    m_controls.Declare(IDC_GAUGE_MAIN_SHOWN, ControlKind::CheckBox, "主ｹﾞｰｼﾞを表示");
    m_controls.Declare(IDC_GAUGE_MAIN_INTERVAL, ControlKind::Edit, "ｹﾞｰｼﾞ間隔(度)");
    m_controls.Declare(IDC_GAUGE_MAIN_LADDER, ControlKind::Edit, "ﾗﾀﾞｰ長(mm)");
    m_controls.Declare(IDC_GAUGE_SUB_SHOWN, ControlKind::CheckBox, "副ｹﾞｰｼﾞを表示");
    m_controls.Declare(IDC_GAUGE_SUB_INTERVAL, ControlKind::Edit, "ｹﾞｰｼﾞ間隔(度)");
    m_controls.Declare(IDC_GAUGE_SUB_LADDER, ControlKind::Edit, "ﾗﾀﾞｰ長(mm)");
}

void CGaugePage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_GAUGE_STYLE, m_style);
    // Each DDV check directly follows the DDX of its own control, so a refused value is reported
    // against that field. Intervals run from kMinInterval to kMaxInterval; at 89 the grid draws
    // one graduation.
    DDX_Text(pDX, IDC_GAUGE_MAIN_INTERVAL, m_mainInterval);
    DDV_MinMaxInt(pDX, m_mainInterval, kMinInterval, kMaxInterval);
    DDX_Check(pDX, IDC_GAUGE_MAIN_SHOWN, m_mainShown);
    DDX_Text(pDX, IDC_GAUGE_SUB_INTERVAL, m_subInterval);
    DDV_MinMaxInt(pDX, m_subInterval, kMinInterval, kMaxInterval);
    DDX_Check(pDX, IDC_GAUGE_SUB_SHOWN, m_subShown);
    DDX_Text(pDX, IDC_GAUGE_MAIN_LADDER, m_mainLadder);
    // Ladder lengths are taken in millimetres: 1 to 30 for the main gauge and 0.5 to 20 for the
    // sub gauge.
    DDV_MinMaxDouble(pDX, m_mainLadder, 1.0, 30.0);
    DDX_Text(pDX, IDC_GAUGE_SUB_LADDER, m_subLadder);
    DDV_MinMaxDouble(pDX, m_subLadder, 0.5, 20.0);
}
