/*
 * Offers three pen widths in a combo box, keeping each width as its entry's item data, showing it
 * as a number and drawing it as a horizontal line of that width, with widths 1, 3 and 5 at list
 * positions 0, 1 and 2.
 */
#include "document/CLineWidthCombo.h"

#include "platform/CDC.h"

namespace {
constexpr int kWidths[] = {1, 3, 5};
}

void CLineWidthCombo::Init(int width)
{
    if (GetCount() == 0)
        for (int w : kWidths)
            AddItem(DWORD(w));
    // SetWidth does nothing until the combo is marked ready, so this must come first.
    SetReady();
    SetWidth(width);
}

void CLineWidthCombo::SetWidth(int width)
{
    if (!m_ready)
        return;
    SetCurSel(width == 3 ? 1 : width == 5 ? 2 : 0);
}

int CLineWidthCombo::GetWidth() const
{
    if (!m_ready)
        return 1;
    int sel = GetCurSel();
    return sel == 1 ? 3 : sel == 2 ? 5 : 1;
}

CString CLineWidthCombo::GetItemText(int index) const
{
    CString s;
    s.Format("%d", int(GetItemData(index)));
    return s;
}

void CLineWidthCombo::DrawEntry(CDC* dc, int, DWORD data, const RECT& rect)
{
    RECT r{rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4};
    dc->SelectObject(CPen(PS_SOLID, int(data), RGB(0, 0, 0)));
    dc->SetBkMode(TRANSPARENT);
    int y = r.top + (r.bottom - r.top) / 2;
    dc->MoveTo(r.left, y);
    dc->LineTo(r.right, y);
}
