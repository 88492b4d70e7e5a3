/*
 * Runs the great-circle selector over a CNetPlaneBinding. OnInitDialog fills the check list and
 * snapshots the picked planes, their pick flags, the record flags and the analysis-valid flag.
 * While the page is open, OnAddPlane appends a typed plane, and the two buttons check or uncheck
 * every entry. Leaving the page or pressing OK writes the checks back into the binding, while
 * Cancel restores the snapshot. RestoreState needs a prior SaveState, and DropState discards the
 * snapshot.
 */
#include "nets/CGCircSelcPage.h"

#include "data/COrientation.h"
#include "platform/CPropertySheetModel.h"

#include <algorithm>

namespace {

// Same rule as CGCircCheckListBox::PlaneCount: a capacity of 0 or less, or one above 30, gives 30
// flags.
int PickFlagCount(const CNetPlaneBinding& binding)
{
    return binding.capacity > 0 ? std::min(binding.capacity, CGCircCheckListBox::kMaxPicked)
                                : CGCircCheckListBox::kMaxPicked;
}

} // namespace

CGCircSelcPage::CGCircSelcPage() : CPropertyPageModel(IDD_GCIRC_SELC, "大円ｾﾚｸﾀ")
{
    m_controls.Declare(IDC_GCIRC_SELC_LIST, ControlKind::ListBox);
    m_controls.Declare(IDC_GCIRC_SELC_STRIKE_LABEL, ControlKind::Static, "走向");
    m_controls.Declare(IDC_GCIRC_SELC_STRIKE, ControlKind::Edit);
    m_controls.Declare(IDC_GCIRC_SELC_DIP, ControlKind::Edit, "傾斜");
    m_controls.Declare(IDC_GCIRC_SELC_ADD, ControlKind::Button, "ﾘｽﾄに追加");
    m_controls.Declare(IDC_GCIRC_SELC_CHECK_ALL, ControlKind::Button, "全選択");
    m_controls.Declare(IDC_GCIRC_SELC_UNCHECK_ALL, ControlKind::Button, "全解除");
}

BOOL CGCircSelcPage::OnInitDialog()
{
    // Without picked planes or pick flags, neither the list nor the snapshot can be built.
    if (!m_binding.pickedPlanes || !m_binding.pickShown) {
        // Nothing to select from: the whole sheet closes as cancelled.
        if (CPropertySheetModel* sheet = GetSheet())
            sheet->EndDialog(kEndNoPlanes);
        return FALSE;
    }
    // Attaching before Fill lets Fill's Mirror reach the control.
    m_list.Attach(&m_controls, IDC_GCIRC_SELC_LIST);
    const char* label = m_binding.strikeNotation ? "走向" : "方位";
    // Declared again so the label matches the notation: strike for quadrant notation, azimuth
    // otherwise.
    m_controls.Declare(IDC_GCIRC_SELC_STRIKE_LABEL, ControlKind::Static, label);
    SetDlgItemText(IDC_GCIRC_SELC_STRIKE_LABEL, label);
    m_list.Fill(m_binding);
    // The snapshot is taken after Fill and before any change the user makes.
    SaveState();
    return CPropertyPageModel::OnInitDialog();
}

void CGCircSelcPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_GCIRC_SELC_STRIKE, m_strike);
    // Quadrant notation accepts a signed strike and dip in -90..90; the other notation accepts a
    // direction of 0..360 and a dip of 0..90.
    if (m_binding.strikeNotation)
        DDV_MinMaxInt(pDX, m_strike, -90, 90);
    else
        DDV_MinMaxInt(pDX, m_strike, 0, 360);
    DDX_Text(pDX, IDC_GCIRC_SELC_DIP, m_dip);
    if (m_binding.strikeNotation)
        DDV_MinMaxInt(pDX, m_dip, -90, 90);
    else
        DDV_MinMaxInt(pDX, m_dip, 0, 90);
}

BOOL CGCircSelcPage::OnCommand(int controlId)
{
    switch (controlId) {
    case IDC_GCIRC_SELC_ADD: OnAddPlane(); return TRUE;
    case IDC_GCIRC_SELC_CHECK_ALL: OnCheckAll(); return TRUE;
    case IDC_GCIRC_SELC_UNCHECK_ALL: OnUncheckAll(); return TRUE;
    default: return CPropertyPageModel::OnCommand(controlId);
    }
}

BOOL CGCircSelcPage::OnKillActive()
{
    // When the base validation fails, the page stays open and the flags are left as they were.
    if (!CPropertyPageModel::OnKillActive())
        return FALSE;
    m_list.ReadChecks(m_binding);
    return TRUE;
}

void CGCircSelcPage::OnOK()
{
    // Checks are written back only while a snapshot exists, that is, after OnInitDialog got past
    // its early return.
    if (m_saved)
        m_list.ReadChecks(m_binding);
    DropState();
}

void CGCircSelcPage::OnCancel()
{
    // RestoreState does nothing when there is no snapshot.
    RestoreState();
    DropState();
}

BOOL CGCircSelcPage::OnAddPlane()
{
    if (!m_binding.pickedPlanes || !m_binding.pickShown)
        return FALSE;
    if (!UpdateData(TRUE))
        return FALSE;
    COrientation plane;
    const BOOL set = m_binding.strikeNotation ? plane.SetQuadrant(m_strike, m_dip) : plane.SetDipDirDip(m_strike, m_dip);
    // An orientation the setter rejects adds nothing.
    if (!set)
        return FALSE;
    COrientColumn& planes = *m_binding.pickedPlanes;
    const int count = planes.GetCount();
    // The list is full once count reaches the number of flags; with capacity 0, the 31st plane is
    // refused.
    if (count < 0 || count >= PickFlagCount(m_binding))
        return FALSE;
    // A plane already in the list is refused.
    for (int i = 0; i < count; ++i)
        if (planes.GetValue(i) == plane)
            return FALSE;
    // Checks made so far survive the refill.
    m_list.ReadChecks(m_binding);
    if (planes.AddValue(plane) < 0)
        return FALSE;
    // The new plane's index is the old count, and it starts shown.
    m_binding.pickShown[count] = 1;
    m_list.Fill(m_binding);
    return TRUE;
}

void CGCircSelcPage::OnCheckAll()
{
    m_list.CheckAll();
}

void CGCircSelcPage::OnUncheckAll()
{
    m_list.UncheckAll();
    // This marks the analysis invalid at once, whereas ReadChecks does so only when an analysis
    // plane's entry is unchecked.
    if (m_binding.analysisValid)
        *m_binding.analysisValid = FALSE;
}

void CGCircSelcPage::SaveState()
{
    const int flags = PickFlagCount(m_binding);
    // Flags beyond the flag count are saved as 0.
    std::fill(std::begin(m_savedPick), std::end(m_savedPick), 0);
    std::copy(m_binding.pickShown, m_binding.pickShown + flags, m_savedPick);
    m_savedPlanes.RemoveAll();
    m_savedPlanes.SetNotation(m_binding.pickedPlanes->GetCode());
    for (int i = 0; i < m_binding.pickedPlanes->GetCount(); ++i)
        m_savedPlanes.AddValue(m_binding.pickedPlanes->GetValue(i));
    m_savedRecords.clear();
    if (m_binding.recordFlags && m_binding.recordCount > 0)
        m_savedRecords.assign(m_binding.recordFlags, m_binding.recordFlags + m_binding.recordCount);
    // A null analysis-valid pointer saves FALSE.
    m_savedValid = m_binding.analysisValid ? *m_binding.analysisValid : FALSE;
    m_saved = true;
}

void CGCircSelcPage::RestoreState()
{
    if (!m_saved || !m_binding.pickedPlanes || !m_binding.pickShown)
        return;
    // The planes are rebuilt from the saved copy in their saved order.
    std::copy(m_savedPick, m_savedPick + PickFlagCount(m_binding), m_binding.pickShown);
    COrientColumn& planes = *m_binding.pickedPlanes;
    planes.RemoveAll();
    for (int i = 0; i < m_savedPlanes.GetCount(); ++i)
        planes.AddValue(m_savedPlanes.GetValue(i));
    // Record flags are restored only when the record count still equals the saved one; otherwise
    // they are left as they are.
    if (m_binding.recordFlags && m_binding.recordCount == int(m_savedRecords.size()))
        std::copy(m_savedRecords.begin(), m_savedRecords.end(), m_binding.recordFlags);
    if (m_binding.analysisValid)
        *m_binding.analysisValid = m_savedValid;
}

void CGCircSelcPage::DropState()
{
    // After this, OnOK and RestoreState no longer act on the old snapshot.
    m_saved = false;
    m_savedPlanes.RemoveAll();
    m_savedRecords.clear();
}
