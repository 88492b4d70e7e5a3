/*
 * Runs the rose settings page. The constructor declares the controls, and DoDataExchange moves the
 * check boxes and the two numbers. OnInitDialog attaches the colour choosers and, for a half rose,
 * shows one dip colour only. OnSetActive loads the chooser colours from the members. OnKillActive
 * checks the grouping angle first and then the display scale against ComputeMinScale, which counts
 * the linked diagram's records with the page's own drawer. Only when both checks pass does it copy
 * the chooser colours back into the members.
 */
#include "nets/CRosePage.h"

#include "NetsResources.h"
#include "data/CGraphDataSource.h"
#include "data/COrientColumn.h"
#include "platform/UiServices.h"

namespace {

// Chooser i matches the drawer's dip band i, so the first paints the gentle dips.
constexpr int kDipComboIds[CRoseDrawer::kDipBands] = {IDC_ROSE_DIP_COLOR1, IDC_ROSE_DIP_COLOR2, IDC_ROSE_DIP_COLOR3};

} // namespace

CRosePage::CRosePage() : CPropertyPageModel(IDD_ROSE, "ﾛｰｽﾞﾀﾞｲｱｸﾞﾗﾑ")
{
    m_controls.Declare(IDC_ROSE_FILLED, ControlKind::CheckBox, "塗り潰しﾀｲﾌﾟ");
    m_controls.Declare(IDC_ROSE_DIP_CLASSES, ControlKind::CheckBox, "傾斜区分を表示");
    m_controls.Declare(IDC_ROSE_ANGLE, ControlKind::Edit, "ｸﾞﾙｰﾋﾟﾝｸﾞ角度");
    m_controls.Declare(IDC_ROSE_SCALE, ControlKind::Edit, "表示ｽｹｰﾙ");
    m_controls.Declare(IDC_ROSE_FILL_COLOR, ControlKind::DropList, "塗り潰しｶﾗｰ");
    m_controls.Declare(IDC_ROSE_DIP_LABEL1, ControlKind::Static).text = "00～30 傾斜ｶﾗｰ";
    m_controls.Declare(IDC_ROSE_DIP_LABEL2, ControlKind::Static).text = "30～60 傾斜ｶﾗｰ";
    m_controls.Declare(IDC_ROSE_DIP_LABEL3, ControlKind::Static).text = "60～90 傾斜ｶﾗｰ";
    // The three dip choosers are declared with no caption.
    for (int id : kDipComboIds)
        m_controls.Declare(id, ControlKind::DropList);
}

void CRosePage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_ROSE_FILLED, m_filled);
    DDX_Check(pDX, IDC_ROSE_DIP_CLASSES, m_dipClasses);
    // DDX only moves the values; the range checks run in OnKillActive.
    DDX_Text(pDX, IDC_ROSE_ANGLE, m_groupingAngle);
    DDX_Text(pDX, IDC_ROSE_SCALE, m_displayScale);
}

BOOL CRosePage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    m_fillCombo.SubclassDlgItem(IDC_ROSE_FILL_COLOR, this);
    m_fillCombo.Init(m_fillColor);
    for (int i = 0; i < CRoseDrawer::kDipBands; ++i) {
        m_dipCombos[i].SubclassDlgItem(kDipComboIds[i], this);
        m_dipCombos[i].Init(m_dipColors[i]);
    }
    // A half rose tells the planes of negative dip apart only.
    const BOOL full = m_halfRose ? FALSE : TRUE;
    // On a half rose only band 0 is used, so its label names no dip range.
    SetDlgItemText(IDC_ROSE_DIP_LABEL1, m_halfRose ? "傾斜ｶﾗｰ" : "00～30 傾斜ｶﾗｰ");
    ShowDlgItem(IDC_ROSE_DIP_LABEL2, full);
    ShowDlgItem(IDC_ROSE_DIP_COLOR2, full);
    ShowDlgItem(IDC_ROSE_DIP_LABEL3, full);
    ShowDlgItem(IDC_ROSE_DIP_COLOR3, full);
    return TRUE;
}

BOOL CRosePage::OnSetActive()
{
    CPropertyPageModel::OnSetActive();
    // The colours are reapplied on each activation, so members changed while another page was
    // shown appear here.
    m_fillCombo.SetColor(m_fillColor);
    for (int i = 0; i < CRoseDrawer::kDipBands; ++i)
        m_dipCombos[i].SetColor(m_dipColors[i]);
    return TRUE;
}

double CRosePage::ComputeMinScale()
{
    // Without a link or an orientation column with records the minimum is 0, so any scale passes.
    const auto* orient = m_link ? dynamic_cast<const COrientColumn*>(m_link->GetOrientColumn()) : nullptr;
    if (!orient || orient->GetCount() <= 0)
        return 0.0;
    // The angle is in range here because OnKillActive checks it first, and the drawer ignores
    // angles outside 10..360.
    m_drawer.SetGroupingAngle(m_groupingAngle);
    // The count matches the rose that is drawn: strikes for a half rose, dip directions for a full
    // rose.
    if (m_halfRose)
        m_drawer.CountStrikes(*orient, *m_link);
    else
        m_drawer.CountDipDirections(*orient, *m_link);
    return m_drawer.GetMinScale();
}

BOOL CRosePage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // A half rose allows at most 180 degrees, a full rose kMaxAngle.
    const int top = m_halfRose ? 180 : CRoseDrawer::kMaxAngle;
    if (m_groupingAngle < CRoseDrawer::kMinAngle || m_groupingAngle > top) {
        AfxMessageBox(m_halfRose ? "ｸﾞﾙｰﾋﾟﾝｸﾞ角度は10度以上180度以下です" : "ｸﾞﾙｰﾋﾟﾝｸﾞ角度は10度以上360度以下です",
                      MB_OK);
        GotoDlgCtrl(IDC_ROSE_ANGLE);
        return FALSE;
    }
    const double minimum = ComputeMinScale();
    if (m_displayScale < minimum) {
        CString text;
        // The message gives the angle and the minimum to one decimal.
        text.Format("ｸﾞﾙｰﾋﾟﾝｸﾞ角度%d度での表示ｽｹｰﾙは%.1f度以上です", m_groupingAngle, minimum);
        AfxMessageBox(text.c_str(), MB_OK);
        GotoDlgCtrl(IDC_ROSE_SCALE);
        return FALSE;
    }
    // The colours are taken only after both checks pass; a failed check leaves the colour members
    // as they were.
    m_fillColor = m_fillCombo.GetColor();
    for (int i = 0; i < CRoseDrawer::kDipBands; ++i)
        m_dipColors[i] = m_dipCombos[i].GetColor();
    return TRUE;
}
