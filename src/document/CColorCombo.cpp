/*
 * Maps between COLORREF values and the entries of a fixed twenty-colour list. FindColorIndex tries
 * the palette-index flag first, then an exact table match, then a second table that points further
 * colours at existing entries, and falls back to entry 0. SetColor and GetColor have no effect
 * until Init has filled the list and set the ready state.
 */
#include "document/CColorCombo.h"

#include "platform/CDC.h"

namespace {

constexpr COLORREF kStatic[CColorCombo::kColorCount] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
    0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

struct HalfTone {
    COLORREF color;
    int index;
};
constexpr HalfTone kHalfTones[] = {
    {0x7F7F7F, 12}, {0xC0C0C0, 7}, {0xFF7F00, 6}, {0x7F007F, 5},
    {0x7F0000, 4},  {0x007F7F, 3}, {0x007F00, 2}, {0x00007F, 1},
};

} // namespace

COLORREF CColorCombo::TableColor(int index)
{
    return index >= 0 && index < kColorCount ? kStatic[index] : 0;
}

int CColorCombo::FindColorIndex(COLORREF color)
{
    int index = 0;
    // PALETTEINDEX values carry this flag and keep the index in the low byte, so PALETTEINDEX(5)
    // selects entry 5.
    if (color & 0x01000000u) {
        index = int(color & 0xFF);
    } else {
        bool found = false;
        // The loop stops at the first match, so a colour listed twice takes the lower index.
        for (int i = 0; i < kColorCount && !found; ++i)
            if (kStatic[i] == color) {
                index = i;
                found = true;
            }
        for (const HalfTone& h : kHalfTones)
            if (!found && h.color == color) {
                index = h.index;
                found = true;
            }
    }
    // A palette index past the table, such as 30, falls back to entry 0.
    return index < kColorCount ? index : 0;
}

void CColorCombo::Init(COLORREF color)
{
    if (GetCount() == 0) {
        for (int i = 0; i < kColorCount; ++i)
            m_colors[i] = kStatic[i];
        m_colorCount = kColorCount;
        for (int i = 0; i < kColorCount; ++i)
            AddItem(m_colors[i]);
    }
    SetReady();
    SetColor(color);
}

void CColorCombo::SetColor(COLORREF color)
{
    if (m_ready)
        SetCurSel(FindColorIndex(color));
}

COLORREF CColorCombo::GetColor() const
{
    if (!m_ready)
        return 0;
    int sel = GetCurSel();
    if (sel < 0 || sel >= m_colorCount)
        return 0;
    return m_colors[sel];
}

CString CColorCombo::GetItemText(int index) const
{
    DWORD c = GetItemData(index);
    CString s;
    // The text is #RRGGBB built from the item data: red, stored as 0x0000FF in a COLORREF, reads
    // #FF0000.
    s.Format("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return s;
}

void CColorCombo::DrawEntry(CDC* dc, int, DWORD data, const RECT& rect)
{
    RECT r{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    CBrush brush{COLORREF(data)};
    dc->FillRect(&r, &brush);
}
