// The rock-mass chart's own page ("岩盤状態総合図", dialog 186): the layout direction, the
// grout option of all four member graphs and which member graphs are drawn. No checks.
#pragma once

#include "platform/CPropertyPageModel.h"

class CRockmassGraphPage : public CPropertyPageModel {
public:
    // List 1017: 0 "横" (direction 3), 1 "縦" (direction 0).
    enum { kHorizontal = 0, kVertical = 1 };

    CRockmassGraphPage();

    void DoDataExchange(CDataExchange* pDX) override;

    int m_direction = -1;
    BOOL m_grout = FALSE;
    BOOL m_countShown = FALSE;
    BOOL m_apertureShown = FALSE;
    BOOL m_densityShown = FALSE;
    BOOL m_freqShown = FALSE;
};
