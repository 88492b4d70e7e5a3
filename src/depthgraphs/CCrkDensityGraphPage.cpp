/*
 * Builds the crack density graph's "ｸﾞﾗﾌ" page. The three-argument constructor declares the
 * direction drop list and the grout check box only when directionAndGrout is set, and
 * DoDataExchange exchanges only those two. The style and colour combos and the marker colour combo
 * are attached on init and loaded from m_openPen and m_markColor each time the page becomes
 * active. They are copied back only after the base class's OnKillActive succeeds. The font button
 * edits m_numberFont in place.
 */
#include "depthgraphs/CCrkDensityGraphPage.h"

#include "document/CFontChooser.h"
#include "platform/CDataExchange.h"

#include "DepthGraphResources.h"

CCrkDensityGraphPage::CCrkDensityGraphPage() : CCrkDensityGraphPage(IDD_CRK_DENSITY_GRAPH, "ｸﾞﾗﾌ", TRUE) {}

CCrkDensityGraphPage::CCrkDensityGraphPage(UINT idd, const char* caption, BOOL directionAndGrout)
    : CPropertyPageModel(idd, caption), m_directionAndGrout(directionAndGrout)
{
    if (m_directionAndGrout) {
        ControlState& direction = m_controls.Declare(IDC_CRK_DENS_DIRECTION, ControlKind::DropList, "ｸﾞﾗﾌ方向");
        direction.items = {CString("横"), CString("縦")};
    }
    m_controls.Declare(IDC_CRK_DENS_STYLE, ControlKind::DropList, "開口割れ目線");
    m_controls.Declare(IDC_CRK_DENS_COLOR, ControlKind::DropList);
    m_controls.Declare(IDC_CRK_DENS_MARK_COLOR, ControlKind::DropList, "開口割れ目ｼﾝﾎﾞﾙ色");
    m_controls.Declare(IDC_CRK_DENS_FONT, ControlKind::Button, "開口割れ目数値ﾌｫﾝﾄ");
    if (m_directionAndGrout)
        m_controls.Declare(IDC_CRK_DENS_GROUT, ControlKind::CheckBox, "ｸﾞﾗｳﾄ適用");
}

void CCrkDensityGraphPage::DoDataExchange(CDataExchange* pDX)
{
    // Without direction and grout there is nothing for DDX to exchange; the pen, marker colour and
    // font travel through the combos and the chooser instead.
    if (!m_directionAndGrout)
        return;
    DDX_CBIndex(pDX, IDC_CRK_DENS_DIRECTION, m_direction);
    DDX_Check(pDX, IDC_CRK_DENS_GROUT, m_grout);
}

BOOL CCrkDensityGraphPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    m_style.SubclassDlgItem(IDC_CRK_DENS_STYLE, this);
    m_style.Init(PS_SOLID);
    m_color.SubclassDlgItem(IDC_CRK_DENS_COLOR, this);
    m_color.Init(0);
    m_markColorBox.SubclassDlgItem(IDC_CRK_DENS_MARK_COLOR, this);
    m_markColorBox.Init(0);
    return TRUE;
}

BOOL CCrkDensityGraphPage::OnSetActive()
{
    m_style.SetStyle(m_openPen.GetStyle());
    m_color.SetColor(m_openPen.GetColor());
    m_markColorBox.SetColor(m_markColor);
    return CPropertyPageModel::OnSetActive();
}

BOOL CCrkDensityGraphPage::OnKillActive()
{
    // When the base check fails, the page stays active and the pen and marker colour keep their
    // earlier values.
    if (!CPropertyPageModel::OnKillActive())
        return FALSE;
    m_openPen.SetStyle(m_style.GetStyle());
    m_openPen.SetColor(m_color.GetColor());
    m_markColor = m_markColorBox.GetColor();
    return TRUE;
}

BOOL CCrkDensityGraphPage::OnCommand(int controlId)
{
    if (controlId != IDC_CRK_DENS_FONT)
        return CPropertyPageModel::OnCommand(controlId);
    CFontChooser chooser(this);
    // Whatever the dialog returns, the command counts as handled.
    chooser.DoModal(&m_numberFont);
    return TRUE;
}
