/*
 * Edits the pitches of a working copy of the dip-direction axis. OnSetActive truncates the copy's
 * range and pitches into int fields and shows them, along with the range text, with the two range
 * edits disabled. OnKillActive checks the range, then the pitches, and writes to m_workAxis only
 * after both pass. A refused page therefore leaves the working axis unchanged, and the user stays
 * on the control the message points to.
 */
#include "depthgraphs/CDisperAxisPage.h"

#include "common/Helpers.h"
#include "document/AxisPageChecks.h"
#include "platform/CDataExchange.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

CDisperAxisPage::CDisperAxisPage() : CPropertyPageModel(IDD_DISPER_AXIS, "傾斜方位軸")
{
    m_controls.Declare(IDC_DISPER_AXIS_MIN, ControlKind::Edit, "軸範囲");
    m_controls.Declare(IDC_DISPER_AXIS_MAX, ControlKind::Edit, "～");
    m_controls.Declare(IDC_DISPER_AXIS_RANGE, ControlKind::Static);
    m_controls.Declare(IDC_DISPER_AXIS_TICK, ControlKind::Edit, "主目盛りﾋﾟｯﾁ");
    m_controls.Declare(IDC_DISPER_AXIS_LABEL_PITCH, ControlKind::Edit, "数値ﾋﾟｯﾁ");
    m_controls.Declare(IDC_DISPER_AXIS_SUB_TICK, ControlKind::Edit, "副目盛りﾋﾟｯﾁ");
}

void CDisperAxisPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DISPER_AXIS_LABEL_PITCH, m_labelPitch);
    DDX_Text(pDX, IDC_DISPER_AXIS_MIN, m_from);
    DDX_Text(pDX, IDC_DISPER_AXIS_MAX, m_to);
    DDX_Text(pDX, IDC_DISPER_AXIS_TICK, m_tickPitch);
    DDX_Text(pDX, IDC_DISPER_AXIS_SUB_TICK, m_subTickPitch);
}

BOOL CDisperAxisPage::OnSetActive()
{
    // Values are truncated toward zero. Whole-degree settings such as 0, 360, 90 and 30 show
    // exactly, but a pitch of 22.5 shows as 22 and becomes 22 if the page is left.
    m_from = TruncToInt(m_workAxis.GetMin());
    m_to = TruncToInt(m_workAxis.GetMax());
    m_tickPitch = TruncToInt(m_workAxis.GetTickPitch());
    m_subTickPitch = TruncToInt(m_workAxis.GetSubTickPitch());
    m_labelPitch = TruncToInt(m_workAxis.GetLabelPitch());
    SetDlgItemText(IDC_DISPER_AXIS_RANGE, m_rangeText.c_str());
    UpdateData(FALSE);
    // The range edits are disabled but still exchanged, so CheckRange reads back exactly the
    // values set here.
    EnableDlgItem(IDC_DISPER_AXIS_MIN, FALSE);
    EnableDlgItem(IDC_DISPER_AXIS_MAX, FALSE);
    return CPropertyPageModel::OnSetActive();
}

BOOL CDisperAxisPage::CheckRange()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Both an equal pair and a reversed pair are refused.
    if (m_from < m_to)
        return TRUE;
    GetUiServices().MessageBox("軸範囲が不正です。", kAxisRangeTitle, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(IDC_DISPER_AXIS_MAX);
    return FALSE;
}

BOOL CDisperAxisPage::CheckPitches()
{
    // The span is taken in double so the int subtraction cannot overflow; 0 to 360 gives 360. A
    // null message from CheckAxisPitches means the pitches fit.
    const double span = double(m_to) - double(m_from);
    if (const char* message = CheckAxisPitches(span, m_tickPitch, m_subTickPitch, m_labelPitch)) {
        GetUiServices().MessageBox(message, kAxisPitchTitle, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_DISPER_AXIS_TICK);
        return FALSE;
    }
    return TRUE;
}

BOOL CDisperAxisPage::OnKillActive()
{
    if (!CheckRange() || !CheckPitches())
        return FALSE;
    // Reached only after both checks pass; any setter may still ignore a value outside its own
    // limits.
    m_workAxis.SetRange(m_from, m_to);
    m_workAxis.SetTickPitch(m_tickPitch);
    m_workAxis.SetSubTickPitch(m_subTickPitch);
    m_workAxis.SetLabelPitch(m_labelPitch);
    return TRUE;
}
