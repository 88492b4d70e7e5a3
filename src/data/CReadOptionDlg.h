// The read-options dialog: before a borehole-system file is read, the user chooses
// recorded or corrected depth and display or short category names. The caller sets
// the fields, runs DoModal and takes the options from UsesRecordedDepth and
// UsesDisplayNames. Only OK ends the dialog; Escape and the close box do nothing.
#pragma once

#include "DataResources.h"
#include "platform/CDialogModel.h"

class CReadOptionDlg : public CDialogModel {
public:
    explicit CReadOptionDlg(CDialogModel* parent = nullptr);

    // Radio indices: depth 0 recorded, 1 corrected; names 0 display, 1 short.
    int m_depthChoice = 0;
    int m_nameChoice = 0;
    // FALSE greys the depth group; the depth choice then stays as it was set.
    BOOL m_enableDepth = TRUE;

    BOOL UsesRecordedDepth() const { return m_depthChoice == 0; }
    BOOL UsesDisplayNames() const { return m_nameChoice == 0; }

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
