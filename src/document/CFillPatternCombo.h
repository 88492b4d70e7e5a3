// Chooses a fill: none, solid, or one of the six hatches, drawn as samples in the
// fore colour (on the back colour behind hatches).
//
// Entries: 0 none (BS_NULL), 1 solid (BS_SOLID), 2..7 BS_HATCHED with HS_BDIAGONAL,
// HS_FDIAGONAL, HS_DIAGCROSS, HS_CROSS, HS_HORIZONTAL, HS_VERTICAL. The entries without
// a hatch of their own answer the remembered hatch.
#pragma once

#include "document/CAttrCombo.h"
#include "document/CFontAttr.h"

class CFillPatternCombo : public CAttrCombo {
public:
    static constexpr int kItemHeight = 24;
    static constexpr int kEntryCount = 8;

    CFillPatternCombo();

    // Adds the entries when the list is empty, then SetPattern.
    void Init(int brushStyle, int hatch);
    // Remembers the hatch and selects the entry of the style. Nothing before Init.
    void SetPattern(int brushStyle, int hatch);
    // Remembers a hatch of 0..5; anything else remembers HS_BDIAGONAL.
    void SetHatch(int hatch);
    int GetRememberedHatch() const { return m_hatch; }

    int StyleToIndex(int brushStyle) const;
    static int IndexToStyle(int index);
    int IndexToHatch(int index) const;

    // BS_NULL before Init.
    int GetBrushStyle() const;
    // The remembered hatch before Init.
    int GetHatchStyle() const;

    void SetColors(COLORREF fore, COLORREF back);
    void SetForeColor(COLORREF fore);
    void SetBackColor(COLORREF back);
    COLORREF GetForeColor() const { return m_foreColor; }
    COLORREF GetBackColor() const { return m_backColor; }
    // Repaints the selected entry.
    void Redraw();

    int GetItemHeight() const override { return kItemHeight; }
    CString GetItemText(int index) const override;

protected:
    void DrawEntry(CDC* dc, int index, DWORD data, const RECT& rect) override;

private:
    CFontAttr m_font;   // for "無し"
    COLORREF m_foreColor = 0xFFFFFF;
    COLORREF m_backColor = 0x000000;
    int m_hatch = HS_BDIAGONAL;
};
