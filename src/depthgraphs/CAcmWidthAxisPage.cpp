/*
 * Edits the value axis of the cumulative aperture graph: range, tick pitches and drawing scale,
 * with a preview of the graph length they give. The graph fills m_workAxis, m_workScale,
 * m_rangeText, m_unit and m_lengthLimit before the sheet runs. OnSetActive copies the working
 * objects into the fields and controls. OnKillActive checks the range, the pitches, the ratio and
 * the scaled length, in that order, and only then writes the fields back into the working objects,
 * which the graph reads after OK.
 */
#include "depthgraphs/CAcmWidthAxisPage.h"

#include "document/AxisPageChecks.h"
#include "platform/CDataExchange.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

#include <cmath>

namespace {

// Every check on this page reports through this OK box with an exclamation icon.
void Warn(const char* text, const char* title)
{
    GetUiServices().MessageBox(text, title, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CAcmWidthAxisPage::CAcmWidthAxisPage() : CAcmWidthAxisPage(IDD_ACM_WIDTH_AXIS, "累積開口量軸") {}

// The control ids declared here are the same whatever dialog id the caller passes.
CAcmWidthAxisPage::CAcmWidthAxisPage(UINT idd, const char* caption) : CPropertyPageModel(idd, caption)
{
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_MIN, ControlKind::Edit, "軸範囲");
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_MAX, ControlKind::Edit, "～");
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_RANGE, ControlKind::Static);
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_TICK, ControlKind::Edit, "主目盛りﾋﾟｯﾁ");
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_LABEL_PITCH, ControlKind::Edit, "数値ﾋﾟｯﾁ");
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_SUB_TICK, ControlKind::Edit, "副目盛りﾋﾟｯﾁ");
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_SCALING, ControlKind::CheckBox, "ｽｹｰﾘﾝｸﾞ");
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_NUMERATOR, ControlKind::Edit);
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_DENOMINATOR, ControlKind::Edit, "/");
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_SIZE, ControlKind::Static);
    m_controls.Declare(IDC_ACM_WIDTH_AXIS_RECALC, ControlKind::Button, "再計算");
}

void CAcmWidthAxisPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ACM_WIDTH_AXIS_MIN, m_min);
    DDX_Text(pDX, IDC_ACM_WIDTH_AXIS_MAX, m_max);
    DDX_Check(pDX, IDC_ACM_WIDTH_AXIS_SCALING, m_scaling);
    DDX_Text(pDX, IDC_ACM_WIDTH_AXIS_TICK, m_tickPitch);
    DDX_Text(pDX, IDC_ACM_WIDTH_AXIS_SUB_TICK, m_subTickPitch);
    DDX_Text(pDX, IDC_ACM_WIDTH_AXIS_LABEL_PITCH, m_labelPitch);
}

// Clearing the flag makes the first UpdateGraphSize in OnSetActive format the length from the
// working objects instead of reading controls that are not yet filled.
BOOL CAcmWidthAxisPage::OnInitDialog()
{
    m_initialised = FALSE;
    return CPropertyPageModel::OnInitDialog();
}

BOOL CAcmWidthAxisPage::OnSetActive()
{
    if (!CPropertyPageModel::OnSetActive())
        return FALSE;
    // On a later activation m_initialised is already TRUE, so UpdateGraphSize reads back the
    // controls that UpdateData(FALSE) has just filled.
    m_min = m_workAxis.GetMin();
    m_max = m_workAxis.GetMax();
    m_tickPitch = m_workAxis.GetTickPitch();
    m_subTickPitch = m_workAxis.GetSubTickPitch();
    m_labelPitch = m_workAxis.GetLabelPitch();
    SetDlgItemText(IDC_ACM_WIDTH_AXIS_RANGE, m_rangeText.c_str());
    m_scaling = m_workScale.IsScaleMode();
    // The ratio bypasses DoDataExchange and goes into the controls as plain integers.
    SetDlgItemInt(IDC_ACM_WIDTH_AXIS_NUMERATOR, m_workScale.GetNumerator());
    SetDlgItemInt(IDC_ACM_WIDTH_AXIS_DENOMINATOR, m_workScale.GetDenominator());
    UpdateData(FALSE);
    UpdateGraphSize();
    // The aperture axis always starts where the graph set it.
    EnableDlgItem(IDC_ACM_WIDTH_AXIS_MIN, FALSE);
    m_initialised = TRUE;
    return TRUE;
}

// A control that UpdateData cannot read returns FALSE with no message from here. Example: start 0
// and end 0 fails start < end while neither end is negative, so the general "軸範囲が不正です。" is shown;
// an infinite span fails isfinite the same way.
BOOL CAcmWidthAxisPage::CheckRange()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (m_min < m_max && m_min >= 0 && m_max >= 0 && std::isfinite(m_max - m_min))
        return TRUE;
    if (m_min < 0)
        Warn("軸範囲（開始）が不正です。", kAxisRangeTitle);
    else if (m_max < 0)
        Warn("軸範囲（終了）が不正です。", kAxisRangeTitle);
    else
        Warn("軸範囲が不正です。", kAxisRangeTitle);
    // Focus always goes to the end box, because OnSetActive disables the start box.
    GotoDlgCtrl(IDC_ACM_WIDTH_AXIS_MAX);
    return FALSE;
}

BOOL CAcmWidthAxisPage::CheckPitches()
{
    // CheckAxisPitches gets the span and the three pitches; a non-null message means they are
    // rejected.
    if (const char* message = CheckAxisPitches(m_max - m_min, m_tickPitch, m_subTickPitch, m_labelPitch)) {
        Warn(message, kAxisPitchTitle);
        GotoDlgCtrl(IDC_ACM_WIDTH_AXIS_TICK);
        return FALSE;
    }
    return TRUE;
}

// With scaling off the ratio is not length-checked, only checked for being positive in
// OnKillActive.
BOOL CAcmWidthAxisPage::CheckScaling(int numerator, int denominator)
{
    if (!m_scaling)
        return TRUE;
    // ScaleAxisSpan measures from the working axis and scale, so they take the page's range and
    // ratio before the length is checked.
    m_workAxis.SetRange(m_min, m_max);
    m_workScale.SetRatio(numerator, denominator);
    if (const char* message = CheckGraphLength(m_workScale.ScaleAxisSpan(&m_workAxis, m_unit), m_lengthLimit)) {
        Warn(message, kAxisScalingTitle);
        return FALSE;
    }
    return TRUE;
}

BOOL CAcmWidthAxisPage::OnKillActive()
{
    if (!CheckRange() || !CheckPitches())
        return FALSE;
    // The ratio is read straight from the controls. The denominator is checked before the
    // numerator, and both must be positive even with scaling off.
    const int numerator = GetDlgItemInt(IDC_ACM_WIDTH_AXIS_NUMERATOR);
    const int denominator = GetDlgItemInt(IDC_ACM_WIDTH_AXIS_DENOMINATOR);
    if (denominator <= 0) {
        Warn("分母値が不正です。", kAxisScalingTitle);
        GotoDlgCtrl(IDC_ACM_WIDTH_AXIS_DENOMINATOR);
        return FALSE;
    }
    if (numerator <= 0) {
        Warn("分子値が不正です。", kAxisScalingTitle);
        GotoDlgCtrl(IDC_ACM_WIDTH_AXIS_NUMERATOR);
        return FALSE;
    }
    if (!CheckScaling(numerator, denominator))
        return FALSE;
    // These writes happen only after every check has passed; the ratio is stored whether or not
    // scaling is on.
    m_workAxis.SetRange(m_min, m_max);
    m_workAxis.SetTickPitch(m_tickPitch);
    m_workAxis.SetSubTickPitch(m_subTickPitch);
    m_workAxis.SetLabelPitch(m_labelPitch);
    m_workScale.SetScaleMode(m_scaling);
    m_workScale.SetRatio(numerator, denominator);
    return TRUE;
}

// After initialisation the length comes from the controls: a failed CheckRange shows its warning
// and leaves the old size text in place.
void CAcmWidthAxisPage::UpdateGraphSize()
{
    if (!m_initialised) {
        m_sizeText = FormatGraphLength(m_workScale.ScaleAxisSpan(&m_workAxis, m_unit));
    } else {
        if (!CheckRange())
            return;
        // The raw ratio integers go unchecked into ScaledGraphLengthText, which yields the
        // invalid-denominator or invalid-numerator text for bad values.
        m_sizeText = ScaledGraphLengthText(m_workAxis, m_workScale, m_min, m_max, GetDlgItemInt(IDC_ACM_WIDTH_AXIS_NUMERATOR),
                                           GetDlgItemInt(IDC_ACM_WIDTH_AXIS_DENOMINATOR), m_unit);
    }
    SetDlgItemText(IDC_ACM_WIDTH_AXIS_SIZE, m_sizeText.c_str());
}

BOOL CAcmWidthAxisPage::OnCommand(int controlId)
{
    if (controlId == IDC_ACM_WIDTH_AXIS_RECALC) {
        UpdateGraphSize();
        return TRUE;
    }
    return CPropertyPageModel::OnCommand(controlId);
}

// The length follows each edit of either ratio box, so each keystroke runs CheckRange and can
// raise its warning; other notifications are not passed to the base.
BOOL CAcmWidthAxisPage::OnNotify(int controlId, int code)
{
    if (code == EN_CHANGE && (controlId == IDC_ACM_WIDTH_AXIS_NUMERATOR || controlId == IDC_ACM_WIDTH_AXIS_DENOMINATOR)) {
        UpdateGraphSize();
        return TRUE;
    }
    return FALSE;
}
