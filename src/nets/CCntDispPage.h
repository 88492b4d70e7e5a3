// The display page ("表示") of the count diagram's sheet: which of the filter caption,
// the information box, the count legend, the contour legend and the stress-field result
// box are shown, and a font button for each working on a copy of its font.
#pragma once

#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"

class CCntDispPage : public CPropertyPageModel {
public:
    CCntDispPage();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(int controlId) override;

    BOOL m_captionShown = FALSE;
    BOOL m_infoShown = FALSE;
    BOOL m_countLegendShown = FALSE;
    BOOL m_contourLegendShown = FALSE;
    BOOL m_resultShown = FALSE;
    CFontAttr m_captionFont;
    CFontAttr m_infoFont;
    CFontAttr m_countLegendFont;
    CFontAttr m_contourLegendFont;
    CFontAttr m_resultFont;
};
