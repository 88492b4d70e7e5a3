// The analysis-plane selector page ("応力場ｾﾚｸﾀ"): the user checks two of the planes
// picked on the net (and, in the great-circle sheet, of the selected data records) and
// applies them as the planes of the stress-field analysis. The page edits the net's
// values in place through its binding; Cancel restores what it found when first shown.
#pragma once

#include "data/COrientation.h"
#include "nets/CNetPlaneBinding.h"
#include "nets/CPlaneCheckListBox.h"
#include "platform/CPropertyPageModel.h"

class CAnaSelcPage : public CPropertyPageModel {
public:
    // Sheet end code when the page has nothing to work on.
    static constexpr int kNoPlanesResult = 3;

    CAnaSelcPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(int controlId) override;
    // Cancel on the sheet: restores the saved state (only when the page was shown).
    void OnReset() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnApplyPlanes();
    void OnClearSelection();
    void UpdatePlaneTexts();
    void SaveState();
    void RestoreState();

    CPlaneCheckListBox& List() { return m_list; }
    const CPlaneCheckListBox& List() const { return m_list; }

    // Set by CStereoNet::GetAnalysisPlanes; the diagram may add record flags and link.
    CNetPlaneBinding m_binding;
    CString m_plane1Text;
    CString m_plane2Text;

    // Whether two planes can be analysed (quadrant form).
    static BOOL IsAnalysablePair(const COrientation& a, const COrientation& b);

private:
    CPlaneCheckListBox m_list;
    bool m_saved = false;
    BOOL m_savedValid = FALSE;
    COrientation m_savedPlanes[2];
    int m_savedRefs[2] = {0, 0};
};
