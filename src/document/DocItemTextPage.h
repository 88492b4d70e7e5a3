// The text page of a text item's sheet: the text, its alignment and its font.
#pragma once

#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class DocItemTextPage : public CPropertyPageModel {
public:
    DocItemTextPage();

    void SetValues(const CFontAttr& font, const char* text, int alignment);
    void GetValues(CFontAttr& font, CString& text, int& alignment) const;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(int controlId) override;

    // The font dialog on the page's font (button 1111).
    void OnFont();

private:
    CString m_text;
    int m_alignment = -1;
    CFontAttr m_font;
};
