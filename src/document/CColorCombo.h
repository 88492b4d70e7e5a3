// Chooses one of the twenty static colours of the system palette, in palette order,
// so that a palette-index colour selects the entry of the same number.
#pragma once

#include "document/CAttrCombo.h"

class CColorCombo : public CAttrCombo {
public:
    static constexpr int kColorCount = 20;
    static constexpr int kItemHeight = 16;

    // Fills the colour table and adds the entries when the list is empty, then
    // selects the colour.
    void Init(COLORREF color);
    // Selects FindColorIndex(color); nothing before Init.
    void SetColor(COLORREF color);
    // The selected colour; 0 (black) without a selection or before Init.
    COLORREF GetColor() const;

    // A palette index: its number; a colour of the table: its entry; the program's
    // half-intensity colours: the nearest dark entry; anything else: 0 (black).
    static int FindColorIndex(COLORREF color);
    static COLORREF TableColor(int index);

    int GetItemHeight() const override { return kItemHeight; }
    CString GetItemText(int index) const override;

protected:
    void DrawEntry(CDC* dc, int index, DWORD data, const RECT& rect) override;

private:
    COLORREF m_colors[kColorCount] = {};
    int m_colorCount = 0;
};
