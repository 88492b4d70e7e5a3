// The display page ("表示") of the great-circle diagram's sheet: which of the filter
// caption, the information box and the stress-field result box are shown, and a font
// button for each of them working on a copy of its font.
#pragma once

#include "NetsResources.h"
#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"

class CGcDispPage : public CPropertyPageModel {
public:
    CGcDispPage();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(int controlId) override;

    BOOL m_captionShown = FALSE;
    BOOL m_infoShown = FALSE;
    BOOL m_resultShown = FALSE;
    CFontAttr m_captionFont;
    CFontAttr m_infoFont;
    CFontAttr m_resultFont;
};
