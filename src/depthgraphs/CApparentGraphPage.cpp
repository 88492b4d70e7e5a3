/*
 * Declares the page's controls, moves its fields to and from them, and keeps the user on the page
 * while a value is out of range. Leaving the page runs OnKillActive, which reads the controls and
 * then calls Validate. A click on a notation radio goes through OnCommand to SwitchNotation, which
 * converts the inclination to the new notation and replaces the range label.
 */
#include "depthgraphs/CApparentGraphPage.h"

#include "platform/CDataExchange.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

#include <cmath>

CApparentGraphPage::CApparentGraphPage() : CPropertyPageModel(IDD_APPARENT_GRAPH, kTitle)
{
    ControlState& direction = m_controls.Declare(IDC_APPARENT_DIRECTION, ControlKind::DropList, "ｸﾞﾗﾌ方向");
    direction.items = {CString("横"), CString("縦")};
    m_controls.Declare(IDC_APPARENT_AZIMUTH, ControlKind::Edit, "方位(°)");
    m_controls.Declare(IDC_APPARENT_INCLINATION, ControlKind::Edit, "傾斜(°)");
    // Starts with the signed notation's label; OnSetActive replaces it with the label of the
    // notation actually chosen.
    m_controls.Declare(IDC_APPARENT_RANGE, ControlKind::Static, RangeText(kNotationSigned));
    m_controls.Declare(IDC_APPARENT_SPACING, ControlKind::Edit, "断面間隔");
    m_controls.Declare(IDC_APPARENT_WIDTH, ControlKind::Edit, "断面幅");
    m_controls.Declare(IDC_APPARENT_SECOND, ControlKind::CheckBox, "第２断面表示");
    m_controls.DeclareRadioGroup({IDC_APPARENT_NOTATION_DOWN, IDC_APPARENT_NOTATION_ZERO},
                                 {CString("鉛直下向きが -90°"), CString("鉛直下向きが 0°")});
    m_controls.DeclareRadioGroup({IDC_APPARENT_ORTHOGONAL, IDC_APPARENT_MIRROR},
                                 {CString("直交断面"), CString("鏡映断面")});
}

const char* CApparentGraphPage::RangeText(int notation)
{
    // Any value other than kNotationSigned gets the 0..180 text, including -1, the unset notation.
    return notation != kNotationSigned ? "[ 0 ～ 180 ]" : "[ -90 ～ 90 ]";
}

void CApparentGraphPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_APPARENT_DIRECTION, m_direction);
    DDX_Text(pDX, IDC_APPARENT_AZIMUTH, m_azimuth);
    // Only the azimuth is checked during the exchange; the other values are checked in Validate,
    // so each one gets its own message and focus.
    DDV_MinMaxInt(pDX, m_azimuth, 0, 359);
    DDX_Text(pDX, IDC_APPARENT_INCLINATION, m_inclination);
    DDX_Text(pDX, IDC_APPARENT_SPACING, m_spacing);
    DDX_Text(pDX, IDC_APPARENT_WIDTH, m_width);
    DDX_Check(pDX, IDC_APPARENT_SECOND, m_second);
    DDX_Radio(pDX, IDC_APPARENT_NOTATION_DOWN, m_notation);
    DDX_Radio(pDX, IDC_APPARENT_ORTHOGONAL, m_kind);
}

BOOL CApparentGraphPage::OnSetActive()
{
    SetDlgItemText(IDC_APPARENT_RANGE, RangeText(m_notation));
    return CPropertyPageModel::OnSetActive();
}

BOOL CApparentGraphPage::Validate()
{
    auto refuse = [this](const char* text, int control) {
        GetUiServices().MessageBox(text, kTitle, MB_OK);
        GotoDlgCtrl(control);
        return FALSE;
    };
    // The accepted range is low..low+180: -90..90 for the signed notation and 0..180 for the
    // other.
    const int low = m_notation == kNotationSigned ? -90 : 0;
    if (m_inclination < low || m_inclination > low + 180)
        return refuse("傾斜値が不正です。", IDC_APPARENT_INCLINATION);
    if (m_spacing <= 0 || m_spacing > kMaxMillimetres)
        return refuse("断面間隔が不正です。", IDC_APPARENT_SPACING);
    // Negated comparisons make a NaN width fail and be refused.
    if (!(m_width > 0.0) || !(m_width <= kMaxMillimetres))
        return refuse("断面幅が不正です。", IDC_APPARENT_WIDTH);
    return TRUE;
}

BOOL CApparentGraphPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    return Validate();
}

BOOL CApparentGraphPage::SwitchNotation(int from, int delta)
{
    // A click on the notation already chosen changes nothing.
    if (m_notation != from)
        return TRUE;
    // The read sets m_notation to the newly clicked radio, so the label below shows the new range.
    // Example: signed notation with inclination -90; a click on IDC_APPARENT_NOTATION_ZERO adds
    // 90, giving 0.
    if (UpdateData(TRUE)) {
        m_inclination += delta;
        SetDlgItemText(IDC_APPARENT_RANGE, RangeText(m_notation));
    } else {
        // If the read fails, the previous notation is put back, and the write below resets the
        // radio to match it.
        m_notation = from;
    }
    // Writes the shifted inclination, or the restored notation, back to the controls.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CApparentGraphPage::OnCommand(int controlId)
{
    if (controlId == IDC_APPARENT_NOTATION_DOWN)
        return SwitchNotation(kNotationFromDown, -90);
    if (controlId == IDC_APPARENT_NOTATION_ZERO)
        return SwitchNotation(kNotationSigned, 90);
    return CPropertyPageModel::OnCommand(controlId);
}
