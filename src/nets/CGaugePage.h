// The gauge page ("ｹﾞｰｼﾞ") of the net diagrams' sheets: one style for both net grids,
// their intervals, visibility and ladder lengths.
#pragma once

#include "platform/CPropertyPageModel.h"

class CGaugePage : public CPropertyPageModel {
public:
    enum { kLadder = 0, kRadar = 1 };
    // The grid ignores intervals below this, so the page refuses them too.
    static constexpr int kMinInterval = 2;
    static constexpr int kMaxInterval = 89;

    CGaugePage();
    void DoDataExchange(CDataExchange* pDX) override;

    int m_style = -1;
    int m_mainInterval = 0;
    BOOL m_mainShown = FALSE;
    int m_subInterval = 0;
    BOOL m_subShown = FALSE;
    double m_mainLadder = 0.0;  // mm, 1..30
    double m_subLadder = 0.0;   // mm, 0.5..20
};
