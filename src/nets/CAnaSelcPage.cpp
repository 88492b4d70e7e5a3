/*
 * A property page that lists picked planes and lets the user choose two of them as the pair to
 * analyse. Its state lives outside the page, behind the pointers of m_binding: Apply writes the
 * two checked planes and their references through them and sets the valid flag, Clear resets that
 * flag, and the two static texts are refreshed from the shared state. OnInitDialog takes a
 * snapshot of the shared pair when every pointer is set and otherwise ends the sheet; OnReset
 * restores that snapshot.
 */
#include "nets/CAnaSelcPage.h"

#include "NetsResources.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "platform/CPropertySheetModel.h"
#include "platform/UiServices.h"

namespace {

constexpr int kMaxPicked = 30;

} // namespace

CAnaSelcPage::CAnaSelcPage() : CPropertyPageModel(IDD_ANA_SELC, "応力場ｾﾚｸﾀ")
{
    m_controls.Declare(IDC_ANA_SELC_LIST, ControlKind::ListBox, "");
    m_controls.Declare(IDC_ANA_SELC_PLANE1, ControlKind::Static);
    m_controls.Declare(IDC_ANA_SELC_PLANE2, ControlKind::Static);
    m_controls.Declare(IDC_ANA_SELC_APPLY, ControlKind::Button, "適用");
    m_controls.Declare(IDC_ANA_SELC_CLEAR, ControlKind::Button, "選択解除");
}

void CAnaSelcPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ANA_SELC_PLANE1, m_plane1Text);
    DDX_Text(pDX, IDC_ANA_SELC_PLANE2, m_plane2Text);
}

BOOL CAnaSelcPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    const CNetPlaneBinding& b = m_binding;
    // All five pointers are needed; without them the page closes its sheet with kNoPlanesResult
    // instead of being shown.
    if (b.pickedPlanes && b.pickShown && b.analysisValid && b.analysisPlanes && b.planeRefs) {
        SaveState();
    } else if (CPropertySheetModel* sheet = GetSheet()) {
        sheet->EndDialog(kNoPlanesResult);
    }
    return TRUE;
}

BOOL CAnaSelcPage::OnSetActive()
{
    const CNetPlaneBinding& b = m_binding;
    const BOOL valid = b.analysisValid && *b.analysisValid;
    // A capacity of 0 or less shows kMaxPicked entries.
    const int shownCount = b.capacity > 0 ? b.capacity : kMaxPicked;
    m_list.Fill(b.pickShown, shownCount, b.pickedPlanes, b.recordFlags, b.recordCount, b.dataSource, b.planeRefs,
                valid);
    if (!valid) {
        m_plane1Text.Empty();
        m_plane2Text.Empty();
    }
    UpdatePlaneTexts();
    return CPropertyPageModel::OnSetActive();
}

void CAnaSelcPage::UpdatePlaneTexts()
{
    const CNetPlaneBinding& b = m_binding;
    if (b.analysisValid && *b.analysisValid && b.analysisPlanes) {
        const int notation = b.strikeNotation ? 101 : 102;
        COrientCellIO::Format(m_plane1Text, notation, b.analysisPlanes[0]);
        COrientCellIO::Format(m_plane2Text, notation, b.analysisPlanes[1]);
    } else {
        m_plane1Text.Empty();
        m_plane2Text.Empty();
    }
    SetDlgItemText(IDC_ANA_SELC_PLANE1, m_plane1Text.c_str());
    SetDlgItemText(IDC_ANA_SELC_PLANE2, m_plane2Text.c_str());
}

BOOL CAnaSelcPage::OnCommand(int controlId)
{
    switch (controlId) {
    case IDC_ANA_SELC_APPLY: OnApplyPlanes(); return TRUE;
    case IDC_ANA_SELC_CLEAR: OnClearSelection(); return TRUE;
    default: return CPropertyPageModel::OnCommand(controlId);
    }
}

void CAnaSelcPage::OnClearSelection()
{
    m_list.ClearChecks();
    // Only the flag is cleared; the stored planes and references stay as they are, and texts
    // appear again only after a new Apply.
    if (m_binding.analysisValid)
        *m_binding.analysisValid = FALSE;
    UpdatePlaneTexts();
}

// Rejects the same plane twice, two planes of dip 0, strikes that are each other's negatives with
// equal dips, and equal strikes with opposite dips.
BOOL CAnaSelcPage::IsAnalysablePair(const COrientation& a, const COrientation& b)
{
    if (a.strike == b.strike && a.dip == b.dip)
        return FALSE;
    if (a.dip == 0 && b.dip == 0)
        return FALSE;
    if (a.strike + b.strike == 0 && a.dip == b.dip)
        return FALSE;
    if (a.strike == b.strike && a.dip + b.dip == 0)
        return FALSE;
    return TRUE;
}

void CAnaSelcPage::OnApplyPlanes()
{
    COrientation planes[2];
    int refs[2] = {0, 0};
    // Exactly two checked planes are needed; any other number gives the message and changes
    // nothing.
    if (m_list.GetCheckedPlanes(m_binding.pickedPlanes, m_binding.dataSource, planes, refs) != 2) {
        AfxMessageBox("解析面は２面指定してください", MB_OK);
        return;
    }
    if (!IsAnalysablePair(planes[0], planes[1])) {
        AfxMessageBox("解析できません", MB_OK);
        return;
    }
    // The pair is checked before the binding, so a page with missing pointers still shows the
    // messages but stores nothing.
    if (!m_binding.analysisPlanes || !m_binding.planeRefs || !m_binding.analysisValid)
        return;
    for (int k = 0; k < 2; ++k) {
        m_binding.analysisPlanes[k] = planes[k];
        m_binding.planeRefs[k] = refs[k];
    }
    *m_binding.analysisValid = TRUE;
    UpdatePlaneTexts();
}

void CAnaSelcPage::SaveState()
{
    const CNetPlaneBinding& b = m_binding;
    if (!b.analysisValid || !b.analysisPlanes || !b.planeRefs)
        return;
    m_savedValid = *b.analysisValid;
    for (int k = 0; k < 2; ++k) {
        m_savedPlanes[k] = b.analysisPlanes[k];
        m_savedRefs[k] = b.planeRefs[k];
    }
    m_saved = true;
}

// Does nothing unless SaveState has run, so a page ended in OnInitDialog leaves the shared state
// as it was.
void CAnaSelcPage::RestoreState()
{
    const CNetPlaneBinding& b = m_binding;
    if (!m_saved || !b.analysisValid || !b.analysisPlanes || !b.planeRefs)
        return;
    *b.analysisValid = m_savedValid;
    for (int k = 0; k < 2; ++k) {
        b.analysisPlanes[k] = m_savedPlanes[k];
        b.planeRefs[k] = m_savedRefs[k];
    }
}

void CAnaSelcPage::OnReset()
{
    RestoreState();
    CPropertyPageModel::OnReset();
}
