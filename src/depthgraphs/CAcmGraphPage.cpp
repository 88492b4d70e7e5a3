/*
 * Implements the page shared by the cumulative graphs for curve pens, marks and, on the full form,
 * direction and the grout flag. The constructor declares its controls, skipping direction and
 * grout on the reduced form. DoDataExchange carries the flags and the mark size with a range
 * check. The style and colour combos are filled from the pen fields on activation and read back on
 * leaving.
 */
#include "depthgraphs/CAcmGraphPage.h"

#include "platform/CDataExchange.h"

#include "DepthGraphResources.h"

CAcmGraphPage::CAcmGraphPage(UINT idd, const char* curveLabel, const char* caption, BOOL directionAndGrout)
    : CPropertyPageModel(idd, caption), m_directionAndGrout(directionAndGrout)
{
    // The reduced form never declares these controls, and DoDataExchange skips them too.
    if (m_directionAndGrout) {
        ControlState& direction = m_controls.Declare(IDC_ACM_GRAPH_DIRECTION, ControlKind::DropList, "ｸﾞﾗﾌ方向");
        direction.items = {CString("横"), CString("縦")};
    }
    m_controls.Declare(IDC_ACM_GRAPH_MAIN_STYLE, ControlKind::DropList, curveLabel);
    m_controls.Declare(IDC_ACM_GRAPH_MAIN_COLOR, ControlKind::DropList);
    if (m_directionAndGrout)
        m_controls.Declare(IDC_ACM_GRAPH_GROUT, ControlKind::CheckBox, "ｸﾞﾗｳﾄ適用");
    m_controls.Declare(IDC_ACM_GRAPH_GROUT_STYLE, ControlKind::DropList);
    m_controls.Declare(IDC_ACM_GRAPH_GROUT_COLOR, ControlKind::DropList);
    m_controls.Declare(IDC_ACM_GRAPH_MARKS, ControlKind::CheckBox, "ﾃﾞｰﾀﾏｰｸ");
    m_controls.Declare(IDC_ACM_GRAPH_MARK_SIZE, ControlKind::Edit, "ｻｲｽﾞ ");
    m_controls.Declare(IDC_ACM_GRAPH_MARK_COLOR, ControlKind::DropList);
}

void CAcmGraphPage::DoDataExchange(CDataExchange* pDX)
{
    if (m_directionAndGrout) {
        DDX_CBIndex(pDX, IDC_ACM_GRAPH_DIRECTION, m_direction);
        DDX_Check(pDX, IDC_ACM_GRAPH_GROUT, m_groutCurve);
    }
    DDX_Check(pDX, IDC_ACM_GRAPH_MARKS, m_marks);
    DDX_Text(pDX, IDC_ACM_GRAPH_MARK_SIZE, m_markSize);
    // A size outside kMinMarkSize to kMaxMarkSize fails the exchange, and the page stays open.
    DDV_MinMaxDouble(pDX, m_markSize, kMinMarkSize, kMaxMarkSize);
}

BOOL CAcmGraphPage::OnInitDialog()
{
    // The combos are subclassed after the base set-up; these Init values are replaced from the
    // pens on each activation.
    CPropertyPageModel::OnInitDialog();
    m_mainStyle.SubclassDlgItem(IDC_ACM_GRAPH_MAIN_STYLE, this);
    m_mainStyle.Init(PS_SOLID);
    m_mainColor.SubclassDlgItem(IDC_ACM_GRAPH_MAIN_COLOR, this);
    m_mainColor.Init(0);
    m_groutStyle.SubclassDlgItem(IDC_ACM_GRAPH_GROUT_STYLE, this);
    m_groutStyle.Init(PS_SOLID);
    m_groutColor.SubclassDlgItem(IDC_ACM_GRAPH_GROUT_COLOR, this);
    m_groutColor.Init(0);
    m_markColorBox.SubclassDlgItem(IDC_ACM_GRAPH_MARK_COLOR, this);
    m_markColorBox.Init(0);
    return TRUE;
}

BOOL CAcmGraphPage::OnSetActive()
{
    m_mainStyle.SetStyle(m_mainPen.GetStyle());
    m_mainColor.SetColor(m_mainPen.GetColor());
    m_groutStyle.SetStyle(m_groutPen.GetStyle());
    m_groutColor.SetColor(m_groutPen.GetColor());
    m_markColorBox.SetColor(m_markColor);
    // The combos are set before the base activation runs.
    return CPropertyPageModel::OnSetActive();
}

BOOL CAcmGraphPage::OnKillActive()
{
    // When the base exchange fails, the pens and the mark colour keep their earlier values.
    if (!CPropertyPageModel::OnKillActive())
        return FALSE;
    m_mainPen.SetStyle(m_mainStyle.GetStyle());
    m_mainPen.SetColor(m_mainColor.GetColor());
    m_groutPen.SetStyle(m_groutStyle.GetStyle());
    m_groutPen.SetColor(m_groutColor.GetColor());
    m_markColor = m_markColorBox.GetColor();
    return TRUE;
}
