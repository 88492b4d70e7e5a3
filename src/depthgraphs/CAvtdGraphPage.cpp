/*
 * Holds the AVTD diagram's graph settings as a property page. The constructor declares each
 * control with its label and combo items, and DoDataExchange moves the combos and edits to and
 * from the public fields. OnKillActive checks the fields before the page may be left. The depth
 * column's name must be set beforehand and goes into the labels and messages; the range text and
 * the deepest depth come from the diagram's FillPropSheet.
 */
#include "depthgraphs/CAvtdGraphPage.h"

#include "depthgraphs/CAvtdGraph.h"
#include "depthgraphs/CAvtdGrid.h"
#include "document/CFontChooser.h"
#include "platform/CDataExchange.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

#include <cmath>

CAvtdGraphPage::CAvtdGraphPage() : CPropertyPageModel(IDD_AVTD_GRAPH, kTitle)
{
    ControlState& direction = m_controls.Declare(IDC_AVTD_DIRECTION, ControlKind::DropList, "ｸﾞﾗﾌ方向");
    direction.items = {CString("横"), CString("縦")};
    m_controls.Declare(IDC_AVTD_AZIMUTH, ControlKind::Edit, "方位間隔");
    m_controls.Declare(IDC_AVTD_INTERVAL_LABEL, ControlKind::Static, "間隔");
    m_controls.Declare(IDC_AVTD_INTERVAL, ControlKind::Edit);
    m_controls.Declare(IDC_AVTD_START_LABEL, ControlKind::Static, "起点");
    m_controls.Declare(IDC_AVTD_START, ControlKind::Edit);
    m_controls.Declare(IDC_AVTD_RANGE_LABEL, ControlKind::Static, "範囲");
    m_controls.Declare(IDC_AVTD_RANGE, ControlKind::Static);
    ControlState& basis = m_controls.Declare(IDC_AVTD_BASIS, ControlKind::DropList, "表示基準");
    basis.items = {CString("特定"), CString("全体")};
    ControlState& method = m_controls.Declare(IDC_AVTD_METHOD, ControlKind::DropList, "表示方法");
    method.items = {CString("数値"), CString("ｼﾝﾎﾞﾙ")};
    m_controls.Declare(IDC_AVTD_CIRCLE, ControlKind::Edit, "基準円ｻｲｽﾞ");
    m_controls.Declare(IDC_AVTD_FONT, ControlKind::Button, "数値ﾌｫﾝﾄ(&F)");
    // Matches the 6-point number font of a new diagram.
    m_numberFont.SetPointSize(6);
}

void CAvtdGraphPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_AVTD_DIRECTION, m_direction);
    DDX_CBIndex(pDX, IDC_AVTD_METHOD, m_method);
    DDX_CBIndex(pDX, IDC_AVTD_BASIS, m_basis);
    DDX_Text(pDX, IDC_AVTD_AZIMUTH, m_azimuthInterval);
    // Only the azimuth interval is range-checked during the exchange; the depth fields and the
    // circle size are checked in OnKillActive after reading.
    DDV_MinMaxInt(pDX, m_azimuthInterval, kMinAzimuth, kMaxAzimuth);
    DDX_Text(pDX, IDC_AVTD_INTERVAL, m_depthInterval);
    DDX_Text(pDX, IDC_AVTD_START, m_startDepth);
    DDX_Text(pDX, IDC_AVTD_CIRCLE, m_circleSize);
}

BOOL CAvtdGraphPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    CString text;
    text.Format("%s間隔", m_depthColumnName.c_str());
    SetDlgItemText(IDC_AVTD_INTERVAL_LABEL, text.c_str());
    text.Format("起点%s", m_depthColumnName.c_str());
    SetDlgItemText(IDC_AVTD_START_LABEL, text.c_str());
    SetDlgItemText(IDC_AVTD_RANGE_LABEL, FormatPrompt(LoadDepthGraphString(IDS_COLLECT_RANGE), m_depthColumnName).c_str());
    return TRUE;
}

BOOL CAvtdGraphPage::OnSetActive()
{
    // Written on each activation, so the field shows the sheet's current range text.
    SetDlgItemText(IDC_AVTD_RANGE, m_rangeText.c_str());
    return CPropertyPageModel::OnSetActive();
}

BOOL CAvtdGraphPage::Refuse(const CString& text, int control)
{
    GetUiServices().MessageBox(text.c_str(), kTitle, MB_OK | MB_ICONEXCLAMATION);
    // Focus moves to the offending field, and returning FALSE keeps the page active.
    GotoDlgCtrl(control);
    return FALSE;
}

BOOL CAvtdGraphPage::CheckDepthGrid()
{
    CString interval;
    interval.Format("%s間隔が不正です。", m_depthColumnName.c_str());
    // Written as !(x > 0) so that a NaN interval is refused too.
    if (!(m_depthInterval > 0) || !std::isfinite(m_depthInterval))
        return Refuse(interval, IDC_AVTD_INTERVAL);
    // The start must lie above the deepest record (m_depthMax); a start equal to or below it is
    // refused.
    if (!(m_startDepth < m_depthMax) || !std::isfinite(m_startDepth))
        return Refuse(FormatPrompt(LoadDepthGraphString(IDS_INVALID_START), m_depthColumnName), IDC_AVTD_START);
    // So fine a grid that the diagram could not hold (or draw) its cells.
    if (CAvtdGrid::CountCells(m_depthMax, m_startDepth, m_depthInterval, m_azimuthInterval) < 0)
        return Refuse(interval, IDC_AVTD_INTERVAL);
    return TRUE;
}

BOOL CAvtdGraphPage::CheckCircleSize()
{
    // The radius the diagram keeps is half the size in 0.01 mm.
    if (!(m_circleSize > 0) || !(m_circleSize <= CAvtdGraph::kMaxRefRadius * 2 / 100.0))
        return Refuse("基準円ｻｲｽﾞが不正です。", IDC_AVTD_CIRCLE);
    return TRUE;
}

BOOL CAvtdGraphPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The fields are read first, and the checks short-circuit, so only the first failure is
    // reported.
    return CheckDepthGrid() && CheckCircleSize();
}

BOOL CAvtdGraphPage::OnCommand(int controlId)
{
    if (controlId != IDC_AVTD_FONT)
        return CPropertyPageModel::OnCommand(controlId);
    CFontChooser chooser(this);
    // The chooser edits m_numberFont in place; the diagram takes it in ApplyPropSheet.
    chooser.DoModal(&m_numberFont);
    return TRUE;
}
