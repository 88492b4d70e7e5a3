// The evaluation reference direction page ("評価基準方向") of the circular diagrams.
#pragma once

#include "platform/CPropertyPageModel.h"

class CDlinePage : public CPropertyPageModel {
public:
    CDlinePage();
    void DoDataExchange(CDataExchange* pDX) override;

    int m_direction = 0;        // azimuth, 0..359
    BOOL m_shown = FALSE;
    double m_protrusion = 0.0;  // mm beyond the rim, 0..30
};
