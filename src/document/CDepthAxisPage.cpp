/*
 * Edits a depth axis's range, pitches, scaling ratio and water-level fields, working on the copies
 * m_workAxis and m_workScale. OnSetActive loads the fields from the copies and shows the graph
 * length. OnKillActive checks the range, then the pitches, then the ratio; it stops at the first
 * failure with a warning and focus on that field, and writes back only when all three pass. The
 * size readout is recomputed by the recalculate button and by edits to the numerator or
 * denominator. m_activated makes the first size of each dialog come from the stored axis and later
 * ones from the fields.
 */
#include "document/CDepthAxisPage.h"

#include "data/CNumberFormat.h"
#include "document/AxisPageChecks.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

#include <cmath>

namespace {

// Every validation failure on the page goes through this OK-only exclamation box.
void Warn(const char* text, const char* title)
{
    GetUiServices().MessageBox(text, title, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CDepthAxisPage::CDepthAxisPage() : CPropertyPageModel(IDD_DEPTH_AXIS, "深度軸")
{
    m_controls.Declare(IDC_DEPTH_AXIS_MIN, ControlKind::Edit, "軸範囲");
    m_controls.Declare(IDC_DEPTH_AXIS_MAX, ControlKind::Edit, "～");
    m_controls.Declare(IDC_DEPTH_AXIS_UNIT, ControlKind::Static, "(m)");
    m_controls.Declare(IDC_DEPTH_AXIS_RANGE, ControlKind::Static, "8888.888 ～ 8888.888 m");
    m_controls.Declare(IDC_DEPTH_AXIS_TICK, ControlKind::Edit, "主目盛りﾋﾟｯﾁ");
    m_controls.Declare(IDC_DEPTH_AXIS_LABEL_PITCH, ControlKind::Edit, "数値ﾋﾟｯﾁ");
    m_controls.Declare(IDC_DEPTH_AXIS_SUB_TICK, ControlKind::Edit, "副目盛りﾋﾟｯﾁ");
    m_controls.Declare(IDC_DEPTH_AXIS_SCALING, ControlKind::CheckBox, "ｽｹｰﾘﾝｸﾞ");
    m_controls.Declare(IDC_DEPTH_AXIS_NUMERATOR, ControlKind::Edit);
    m_controls.Declare(IDC_DEPTH_AXIS_DENOMINATOR, ControlKind::Edit, "/");
    m_controls.Declare(IDC_DEPTH_AXIS_SIZE, ControlKind::Static, "8888.88 mm");
    m_controls.Declare(IDC_DEPTH_AXIS_RECALC, ControlKind::Button, "再計算");
    m_controls.Declare(IDC_DEPTH_AXIS_WATER, ControlKind::CheckBox, "孔内水位");
    m_controls.Declare(IDC_DEPTH_AXIS_WATER_DEPTH, ControlKind::Edit, "位置");
}

void CDepthAxisPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DEPTH_AXIS_MIN, m_min);
    DDX_Text(pDX, IDC_DEPTH_AXIS_MAX, m_max);
    DDX_Text(pDX, IDC_DEPTH_AXIS_TICK, m_tickPitch);
    DDX_Text(pDX, IDC_DEPTH_AXIS_LABEL_PITCH, m_labelPitch);
    DDX_Text(pDX, IDC_DEPTH_AXIS_SUB_TICK, m_subTickPitch);
    DDX_Check(pDX, IDC_DEPTH_AXIS_SCALING, m_scaling);
    DDX_Check(pDX, IDC_DEPTH_AXIS_WATER, m_waterShown);
    DDX_Text(pDX, IDC_DEPTH_AXIS_WATER_DEPTH, m_waterDepth);
}

BOOL CDepthAxisPage::OnSetActive()
{
    m_min = m_workAxis.GetMin();
    m_max = m_workAxis.GetMax();
    m_tickPitch = m_workAxis.GetTickPitch();
    m_subTickPitch = m_workAxis.GetSubTickPitch();
    m_labelPitch = m_workAxis.GetLabelPitch();
    SetDlgItemText(IDC_DEPTH_AXIS_RANGE, m_rangeText.c_str());
    // With unit 0 the label keeps the text declared in the constructor.
    if (m_unit != 0) {
        CString unit;
        unit.Format("(%s)", GetUnitName(m_unit));
        SetDlgItemText(IDC_DEPTH_AXIS_UNIT, unit.c_str());
    }
    SetDlgItemInt(IDC_DEPTH_AXIS_NUMERATOR, m_workScale.GetNumerator());
    SetDlgItemInt(IDC_DEPTH_AXIS_DENOMINATOR, m_workScale.GetDenominator());
    m_scaling = m_workScale.IsScaleMode();
    // Pushes the members into the controls first, because the size update that follows reads them
    // back once the page has been activated.
    UpdateData(FALSE);
    UpdateGraphSize();
    // Set after the size update, so the first activation measures the stored axis rather than the
    // fields.
    m_activated = TRUE;
    return CPropertyPageModel::OnSetActive();
}

BOOL CDepthAxisPage::OnInitDialog()
{
    // Cleared each time the dialog is created, so the next activation starts from the stored
    // values.
    m_activated = FALSE;
    return CPropertyPageModel::OnInitDialog();
}

BOOL CDepthAxisPage::ReadRange()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The negated comparison also rejects NaN; isfinite rejects spans that overflow, such as
    // -1e308 to 1e308.
    if (!(m_min < m_max) || !std::isfinite(m_max - m_min)) {
        Warn("軸範囲が不正です。", kAxisRangeTitle);
        GotoDlgCtrl(IDC_DEPTH_AXIS_MIN);
        return FALSE;
    }
    return TRUE;
}

BOOL CDepthAxisPage::CheckPitches()
{
    if (const char* message = CheckAxisPitches(m_max - m_min, m_tickPitch, m_subTickPitch, m_labelPitch)) {
        Warn(message, kAxisPitchTitle);
        GotoDlgCtrl(IDC_DEPTH_AXIS_TICK);
        return FALSE;
    }
    return TRUE;
}

BOOL CDepthAxisPage::ReadRatio(int* numerator, int* denominator)
{
    const int n = GetDlgItemInt(IDC_DEPTH_AXIS_NUMERATOR);
    const int d = GetDlgItemInt(IDC_DEPTH_AXIS_DENOMINATOR);
    // The denominator is checked first, so with both fields at zero the denominator warning and
    // focus win.
    if (d <= 0) {
        Warn("分母値が不正です。", kAxisScalingTitle);
        GotoDlgCtrl(IDC_DEPTH_AXIS_DENOMINATOR);
        return FALSE;
    }
    if (n <= 0) {
        Warn("分子値が不正です。", kAxisScalingTitle);
        GotoDlgCtrl(IDC_DEPTH_AXIS_NUMERATOR);
        return FALSE;
    }
    *numerator = n;
    *denominator = d;
    return TRUE;
}

BOOL CDepthAxisPage::OnKillActive()
{
    if (!ReadRange() || !CheckPitches())
        return FALSE;
    int numerator = 0, denominator = 0;
    if (!ReadRatio(&numerator, &denominator))
        return FALSE;
    if (m_scaling) {
        m_workAxis.SetRange(m_min, m_max);
        m_workScale.SetRatio(numerator, denominator);
        // The new range and ratio go onto the copies first because ScaleAxisSpan measures from
        // them; the length limit applies only with scaling on.
        if (const char* message = CheckGraphLength(m_workScale.ScaleAxisSpan(&m_workAxis, m_unit), m_lengthLimit)) {
            Warn(message, kAxisScalingTitle);
            return FALSE;
        }
    }
    // The range exactly as entered, also when it lies wholly beyond the previous one.
    m_workAxis.SetRange(m_min, m_max);
    m_workAxis.SetTickPitch(m_tickPitch);
    m_workAxis.SetSubTickPitch(m_subTickPitch);
    m_workAxis.SetLabelPitch(m_labelPitch);
    // The mode and ratio are stored even with scaling off, so the ratio survives for later.
    m_workScale.SetScaleMode(m_scaling);
    m_workScale.SetRatio(numerator, denominator);
    return TRUE;
}

void CDepthAxisPage::UpdateGraphSize()
{
    // Before activation the size comes from the stored copies. Afterwards it comes from the
    // fields, and an invalid range leaves the old text in place after ReadRange's warning.
    if (!m_activated) {
        m_sizeText = FormatGraphLength(m_workScale.ScaleAxisSpan(&m_workAxis, m_unit));
    } else {
        if (!ReadRange())
            return;
        m_sizeText = ScaledGraphLengthText(m_workAxis, m_workScale, m_min, m_max, GetDlgItemInt(IDC_DEPTH_AXIS_NUMERATOR),
                                           GetDlgItemInt(IDC_DEPTH_AXIS_DENOMINATOR), m_unit);
    }
    SetDlgItemText(IDC_DEPTH_AXIS_SIZE, m_sizeText.c_str());
}

BOOL CDepthAxisPage::OnCommand(int controlId)
{
    if (controlId == IDC_DEPTH_AXIS_RECALC) {
        UpdateGraphSize();
        return TRUE;
    }
    return CPropertyPageModel::OnCommand(controlId);
}

BOOL CDepthAxisPage::OnNotify(int controlId, int code)
{
    // Only text changes in the two ratio fields recompute the size; other notifications return
    // FALSE.
    if (code == EN_CHANGE && (controlId == IDC_DEPTH_AXIS_NUMERATOR || controlId == IDC_DEPTH_AXIS_DENOMINATOR)) {
        UpdateGraphSize();
        return TRUE;
    }
    return FALSE;
}
