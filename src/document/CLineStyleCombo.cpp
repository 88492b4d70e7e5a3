/*
 * Fills the pen style list in the order of kStyles and maps between GDI pen styles and list
 * positions with an offset of one, putting "無し" at position 0. DrawEntry draws each entry as a
 * horizontal line in its own style.
 */
#include "document/CLineStyleCombo.h"

#include "platform/CDC.h"

namespace {
constexpr int kStyles[] = {PS_NULL, PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
}

CLineStyleCombo::CLineStyleCombo()
{
    m_font.SetPointSize(10);
}

void CLineStyleCombo::Init(int style)
{
    // Entries are added only when the list is empty, so repeated Init calls do not duplicate them.
    if (GetCount() == 0)
        for (int s : kStyles)
            AddItem(DWORD(s));
    SetReady();
    SetStyle(style);
}

void CLineStyleCombo::SetStyle(int style)
{
    if (!m_ready)
        return;
    // Example: PS_DASH (1) selects entry 2, while PS_NULL (5) or any other value selects entry 0.
    SetCurSel(style >= PS_SOLID && style <= PS_DASHDOTDOT ? style + 1 : 0);
}

int CLineStyleCombo::GetStyle() const
{
    if (!m_ready)
        return PS_NULL;
    int sel = GetCurSel();
    // Entry 3 gives PS_DOT (2); entry 0 or no selection (-1) gives PS_NULL.
    return sel >= 1 && sel <= 5 ? sel - 1 : PS_NULL;
}

CString CLineStyleCombo::GetItemText(int index) const
{
    static const char* const kNames[] = {"無し", "実線", "破線", "点線", "一点鎖線", "二点鎖線"};
    return index >= 0 && index < 6 ? CString(kNames[index]) : CString();
}

void CLineStyleCombo::DrawEntry(CDC* dc, int, DWORD data, const RECT& rect)
{
    // Inset 4 on each side; the "無し" text gets the full height back.
    RECT r{rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4};
    if (int(data) == PS_NULL) {
        RECT text{r.left, r.top - 4, r.right, r.bottom + 4};
        DrawNoneText(dc, text, m_font);
        return;
    }
    dc->SelectObject(CPen(int(data), 1, RGB(0, 0, 0)));
    dc->SetBkMode(TRANSPARENT);
    // The line runs through the vertical middle of the inset rectangle.
    int y = r.top + (r.bottom - r.top) / 2;
    dc->MoveTo(r.left, y);
    dc->LineTo(r.right, y);
}
