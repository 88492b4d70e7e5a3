// The display page ("表示") of the rose diagram's sheet: which of the filter caption, the
// information box and the frequency table are shown, and a font button for each working
// on a copy of its font.
#pragma once

#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"

class CRoseDispPage : public CPropertyPageModel {
public:
    CRoseDispPage();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(int controlId) override;

    BOOL m_captionShown = FALSE;
    BOOL m_infoShown = FALSE;
    BOOL m_legendShown = FALSE;
    CFontAttr m_captionFont;
    CFontAttr m_infoFont;
    CFontAttr m_legendFont;
};
