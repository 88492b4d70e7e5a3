// Chooses a pen style: none, solid, dash, dot, dash-dot, dash-dot-dot (item data: the
// GDI pen style), drawn as lines of that style.
#pragma once

#include "document/CAttrCombo.h"
#include "document/CFontAttr.h"

class CLineStyleCombo : public CAttrCombo {
public:
    static constexpr int kItemHeight = 16;

    CLineStyleCombo();

    // Adds the entries when the list is empty, then selects the style.
    void Init(int style);
    // PS_SOLID .. PS_DASHDOTDOT select their entry, anything else "無し". Nothing
    // before Init.
    void SetStyle(int style);
    // PS_NULL for "無し", without a selection or before Init.
    int GetStyle() const;

    int GetItemHeight() const override { return kItemHeight; }
    CString GetItemText(int index) const override;

protected:
    void DrawEntry(CDC* dc, int index, DWORD data, const RECT& rect) override;

private:
    CFontAttr m_font;   // for "無し"
};
