// The in-net settings page ("ﾈｯﾄ内設定"): picked planes' great circles, pick mode,
// plane labels, poles as symbols, and the symbol size of the net.
#pragma once

#include "platform/CPropertyPageModel.h"

class CGCircPage : public CPropertyPageModel {
public:
    CGCircPage();
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL m_circlesShown = FALSE;
    BOOL m_pickMode = FALSE;
    BOOL m_planeLabels = FALSE;
    BOOL m_polesAsSymbols = FALSE;
    double m_symbolSize = 0.0;  // mm, 0.3..5
};
