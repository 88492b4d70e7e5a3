/*
 * Edits the cumulative count axis in whole numbers. OnSetActive copies the working axis's range
 * and pitches, truncated to unsigned, into the members and the controls. OnKillActive reads the
 * controls back, checks the range and then the pitches, and writes them into m_workAxis only after
 * both checks pass, so a refused page leaves the working axis unchanged.
 */
#include "depthgraphs/CAcmCountAxisPage.h"

#include "document/AxisPageChecks.h"
#include "platform/CDataExchange.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

#include <cmath>

namespace {

// Toward zero into the unsigned range (negative or not a number: 0).
UINT ToUInt(double v)
{
    // NaN fails every comparison, so it lands here with negatives and zero; for example -3.5 gives
    // 0 and 12.9 gives 12.
    if (!(v > 0))
        return 0;
    // Values at or above the largest UINT are held there instead of being converted out of range.
    if (v >= 4294967295.0)
        return 0xFFFFFFFFu;
    return UINT(std::trunc(v));
}

} // namespace

CAcmCountAxisPage::CAcmCountAxisPage() : CAcmCountAxisPage(IDD_ACM_COUNT_AXIS, "累積割れ目本数軸") {}

CAcmCountAxisPage::CAcmCountAxisPage(UINT idd, const char* caption) : CPropertyPageModel(idd, caption)
{
    m_controls.Declare(IDC_ACM_COUNT_AXIS_MIN, ControlKind::Edit, "軸範囲");
    m_controls.Declare(IDC_ACM_COUNT_AXIS_MAX, ControlKind::Edit, "～");
    m_controls.Declare(IDC_ACM_COUNT_AXIS_RANGE, ControlKind::Static);
    m_controls.Declare(IDC_ACM_COUNT_AXIS_TICK, ControlKind::Edit, "主目盛りﾋﾟｯﾁ");
    m_controls.Declare(IDC_ACM_COUNT_AXIS_LABEL_PITCH, ControlKind::Edit, "数値ﾋﾟｯﾁ");
    m_controls.Declare(IDC_ACM_COUNT_AXIS_SUB_TICK, ControlKind::Edit, "副目盛りﾋﾟｯﾁ");
}

void CAcmCountAxisPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ACM_COUNT_AXIS_LABEL_PITCH, m_labelPitch);
    DDX_Text(pDX, IDC_ACM_COUNT_AXIS_MIN, m_min);
    DDX_Text(pDX, IDC_ACM_COUNT_AXIS_MAX, m_max);
    DDX_Text(pDX, IDC_ACM_COUNT_AXIS_TICK, m_tickPitch);
    DDX_Text(pDX, IDC_ACM_COUNT_AXIS_SUB_TICK, m_subTickPitch);
}

BOOL CAcmCountAxisPage::OnSetActive()
{
    m_min = ToUInt(m_workAxis.GetMin());
    m_max = ToUInt(m_workAxis.GetMax());
    m_tickPitch = ToUInt(m_workAxis.GetTickPitch());
    m_subTickPitch = ToUInt(m_workAxis.GetSubTickPitch());
    m_labelPitch = ToUInt(m_workAxis.GetLabelPitch());
    SetDlgItemText(IDC_ACM_COUNT_AXIS_RANGE, m_rangeText.c_str());
    UpdateData(FALSE);
    // The start is shown but disabled; DoDataExchange still reads it back, so m_min keeps the
    // value set here.
    EnableDlgItem(IDC_ACM_COUNT_AXIS_MIN, FALSE);
    return CPropertyPageModel::OnSetActive();
}

BOOL CAcmCountAxisPage::CheckRange()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The comparison is strict: a start equal to the end, such as 0 and 0, is refused.
    if (m_min < m_max)
        return TRUE;
    GetUiServices().MessageBox("軸範囲が不正です。", kAxisRangeTitle, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(IDC_ACM_COUNT_AXIS_MAX);
    return FALSE;
}

BOOL CAcmCountAxisPage::CheckPitches()
{
    // The span is taken in double, so it stays signed; OnKillActive only calls this after
    // CheckRange has passed, so it is positive there.
    const double span = double(m_max) - double(m_min);
    if (const char* message = CheckAxisPitches(span, m_tickPitch, m_subTickPitch, m_labelPitch)) {
        GetUiServices().MessageBox(message, kAxisPitchTitle, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_ACM_COUNT_AXIS_TICK);
        return FALSE;
    }
    return TRUE;
}

BOOL CAcmCountAxisPage::OnKillActive()
{
    // Short-circuit: the pitches are checked only once the range is valid, and nothing is written
    // to the working axis on either failure.
    if (!CheckRange() || !CheckPitches())
        return FALSE;
    m_workAxis.SetRange(m_min, m_max);
    m_workAxis.SetTickPitch(m_tickPitch);
    m_workAxis.SetSubTickPitch(m_subTickPitch);
    m_workAxis.SetLabelPitch(m_labelPitch);
    return TRUE;
}
