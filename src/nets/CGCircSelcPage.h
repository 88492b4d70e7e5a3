// "大円ｾﾚｸﾀ": lists the planes picked on the net and (in the great-circle diagram's
// sheet) the records of the linked data, each with a check box that says whether its
// great circle is drawn; adds typed planes to the picked planes. The page edits the
// net's values in place through the binding its owner hands it before the sheet opens;
// Cancel puts back what the page changed.
#pragma once

#include "NetsResources.h"
#include "data/COrientColumn.h"
#include "nets/CGCircCheckListBox.h"
#include "nets/CNetPlaneBinding.h"
#include "platform/CPropertyPageModel.h"

#include <vector>

class CGCircSelcPage : public CPropertyPageModel {
public:
    // The end code the sheet is closed with when there is nothing to select from.
    static constexpr int kEndNoPlanes = 3;

    CGCircSelcPage();

    // What the page works on (pointers into the net and the diagram, not owned).
    void SetBinding(const CNetPlaneBinding& binding) { m_binding = binding; }
    CNetPlaneBinding& GetBinding() { return m_binding; }
    const CNetPlaneBinding& GetBinding() const { return m_binding; }

    CGCircCheckListBox& GetList() { return m_list; }
    const CGCircCheckListBox& GetList() const { return m_list; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(int controlId) override;
    // Leaving the page: the entry values are checked and the checks read back.
    BOOL OnKillActive() override;
    // OK on the sheet: the checks are read back and the saved state dropped.
    void OnOK() override;
    // Cancel on the sheet: pick flags, picked planes, record flags and the analysis
    // valid flag are put back as they were when the page opened.
    void OnCancel() override;

    // "ﾘｽﾄに追加": the entered plane is appended to the picked planes unless the net
    // holds 30 already or an equal plane. FALSE when nothing was added.
    BOOL OnAddPlane();
    // "全選択" / "全解除" (the latter also marks the analysis invalid).
    void OnCheckAll();
    void OnUncheckAll();

    // Entry values: strike (strike notation) or dip direction, and dip.
    int m_strike = 0;
    int m_dip = 0;

private:
    void SaveState();
    void RestoreState();
    void DropState();

    CNetPlaneBinding m_binding;
    CGCircCheckListBox m_list;

    bool m_saved = false;
    int m_savedPick[CGCircCheckListBox::kMaxPicked] = {};
    COrientColumn m_savedPlanes;
    std::vector<int> m_savedRecords;
    BOOL m_savedValid = FALSE;
};
