/*
 * Declares the reference-direction page's three controls and exchanges them with its fields. On
 * saving, a direction outside 0..359 or a protrusion outside 0..30 mm fails validation.
 */
#include "nets/CDlinePage.h"

#include "NetsResources.h"

CDlinePage::CDlinePage() : CPropertyPageModel(IDD_DLINE, "評価基準方向")
{
    m_controls.Declare(IDC_DLINE_DIRECTION, ControlKind::Edit, "評価基準方向(度)");
    m_controls.Declare(IDC_DLINE_SHOWN, ControlKind::CheckBox, "評価基準方向を表示");
    m_controls.Declare(IDC_DLINE_PROTRUSION, ControlKind::Edit, "突出長(mm)");
}

void CDlinePage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DLINE_DIRECTION, m_direction);
    DDV_MinMaxInt(pDX, m_direction, 0, 359);
    DDX_Check(pDX, IDC_DLINE_SHOWN, m_shown);
    DDX_Text(pDX, IDC_DLINE_PROTRUSION, m_protrusion);
    DDV_MinMaxDouble(pDX, m_protrusion, 0.0, 30.0);
}
