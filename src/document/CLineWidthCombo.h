// Chooses a pen width: 1, 3 or 5 pixels, drawn as lines of that width.
#pragma once

#include "document/CAttrCombo.h"

class CLineWidthCombo : public CAttrCombo {
public:
    static constexpr int kItemHeight = 16;

    // Adds the entries when the list is empty, then selects the width.
    void Init(int width);
    // 1, 3, 5 select their entry; anything else the first. Nothing before Init.
    void SetWidth(int width);
    // 1 without a selection or before Init.
    int GetWidth() const;

    int GetItemHeight() const override { return kItemHeight; }
    CString GetItemText(int index) const override;

protected:
    void DrawEntry(CDC* dc, int index, DWORD data, const RECT& rect) override;
};
