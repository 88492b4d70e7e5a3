// The graph basic settings page ("ｸﾞﾗﾌ基本設定") of the circular diagrams: main axis,
// north label, sub-axis interval and type.
#pragma once

#include "platform/CPropertyPageModel.h"

class CSGraphPage : public CPropertyPageModel {
public:
    enum { kNorthTN = 0, kNorthN = 1 };
    enum { kSubNone = 0, kSubTick = 1, kSubRadial = 2 };

    CSGraphPage();
    void DoDataExchange(CDataExchange* pDX) override;
    // Enables the radial type according to m_radialAllowed.
    BOOL OnInitDialog() override;

    BOOL m_mainAxis = FALSE;
    int m_northLabel = -1;
    int m_subInterval = 0;    // 1..89
    int m_subType = -1;
    BOOL m_radialAllowed = TRUE;  // not exchanged; the rose diagram clears it
};
