/*
 * Fills and drives a combo box of eight fill samples. Each entry maps to a brush style, and
 * entries 2 to 7 also map to a fixed hatch; the combo remembers one more hatch for the entries
 * that have none. Init must run first, because until the combo is ready SetPattern does nothing
 * and the getters answer defaults. SetPattern stores the hatch before it picks the entry, because
 * StyleToIndex looks that hatch up. Colour changes repaint through Redraw, and DrawEntry paints
 * each sample in the current fore and back colours.
 */
#include "document/CFillPatternCombo.h"

#include "platform/CDC.h"

namespace {

// Hatch of the entries 2..7.
constexpr int kEntryHatch[CFillPatternCombo::kEntryCount] = {
    -1, -1, HS_BDIAGONAL, HS_FDIAGONAL, HS_DIAGCROSS, HS_CROSS, HS_HORIZONTAL, HS_VERTICAL,
};

} // namespace

CFillPatternCombo::CFillPatternCombo()
{
    m_font.SetPointSize(10);
}

void CFillPatternCombo::Init(int brushStyle, int hatch)
{
    // Entries are added only once, so a second Init only reselects. Each entry's data packs the
    // style into the low word and the hatch into the high word, with 0 as the hatch for entries 0
    // and 1; entry 5, for example, gets BS_HATCHED | HS_CROSS << 16.
    if (GetCount() == 0)
        for (int i = 0; i < kEntryCount; ++i) {
            int style = IndexToStyle(i);
            int h = kEntryHatch[i] < 0 ? 0 : kEntryHatch[i];
            AddItem(DWORD(style) | (DWORD(h) << 16));
        }
    SetReady();
    SetPattern(brushStyle, hatch);
}

void CFillPatternCombo::SetPattern(int brushStyle, int hatch)
{
    if (!m_ready)
        return;
    // Must come before SetCurSel, because StyleToIndex matches the remembered hatch. For example,
    // (BS_HATCHED, HS_CROSS) selects entry 5, while (BS_HATCHED, 9) falls back to HS_BDIAGONAL and
    // selects entry 2.
    SetHatch(hatch);
    SetCurSel(StyleToIndex(brushStyle));
}

void CFillPatternCombo::SetHatch(int hatch)
{
    m_hatch = hatch >= HS_HORIZONTAL && hatch <= HS_DIAGCROSS ? hatch : HS_BDIAGONAL;
}

int CFillPatternCombo::StyleToIndex(int brushStyle) const
{
    if (brushStyle == BS_NULL)
        return 0;
    // BS_SOLID, and any style other than BS_NULL and BS_HATCHED, selects the solid entry.
    if (brushStyle != BS_HATCHED)
        return 1;
    for (int i = 2; i < kEntryCount; ++i)
        if (kEntryHatch[i] == m_hatch)
            return i;
    return 2;
}

int CFillPatternCombo::IndexToStyle(int index)
{
    if (index == 1)
        return BS_SOLID;
    if (index >= 2 && index < kEntryCount)
        return BS_HATCHED;
    return BS_NULL;
}

int CFillPatternCombo::IndexToHatch(int index) const
{
    if (index >= 2 && index < kEntryCount)
        return kEntryHatch[index];
    // Entries 0 and 1, and any index outside the list, answer the remembered hatch.
    return m_hatch;
}

int CFillPatternCombo::GetBrushStyle() const
{
    return m_ready ? IndexToStyle(GetCurSel()) : BS_NULL;
}

int CFillPatternCombo::GetHatchStyle() const
{
    return m_ready ? IndexToHatch(GetCurSel()) : m_hatch;
}

void CFillPatternCombo::SetColors(COLORREF fore, COLORREF back)
{
    m_foreColor = fore;
    m_backColor = back;
    Redraw();
}

void CFillPatternCombo::SetForeColor(COLORREF fore)
{
    m_foreColor = fore;
    Redraw();
}

void CFillPatternCombo::SetBackColor(COLORREF back)
{
    m_backColor = back;
    Redraw();
}

void CFillPatternCombo::Redraw()
{
    // Nothing is repainted before Init or while no entry is selected.
    if (m_ready && GetCurSel() >= 0)
        NotifyChanged();
}

CString CFillPatternCombo::GetItemText(int index) const
{
    static const char* const kNames[kEntryCount] = {
        "無し", "塗りつぶし", "斜線 /", "斜線 \\", "斜め格子", "格子", "横線", "縦線",
    };
    return index >= 0 && index < kEntryCount ? CString(kNames[index]) : CString();
}

void CFillPatternCombo::DrawEntry(CDC* dc, int index, DWORD, const RECT& rect)
{
    RECT r{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    if (index == 0) {
        // Entry 0 shows text instead of a sample; its text box reaches 4 units above and below the
        // inset sample rectangle.
        RECT text{r.left, r.top - 4, r.right, r.bottom + 4};
        DrawNoneText(dc, text, m_font);
        return;
    }
    dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    if (index == 1) {
        dc->SelectObject(CBrush(m_foreColor));
    } else {
        dc->SelectObject(CBrush(kEntryHatch[index], m_foreColor));
        // Opaque background mode fills the gaps between the hatch lines with the back colour; the
        // solid entry needs neither call.
        dc->SetBkColor(m_backColor);
        dc->SetBkMode(OPAQUE);
    }
    dc->Rectangle(&r);
}
