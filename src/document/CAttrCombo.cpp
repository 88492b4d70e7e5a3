/*
 * Keeps a combo's entries and selection locally. Once attached to a dialog model, it mirrors each
 * change into the model's control store and calls the change handler so a view can follow. Derived
 * combos add entries through AddItem and draw them in DrawEntry. DrawItem saves and restores the
 * DC around that call and adds the focus frame.
 */
#include "document/CAttrCombo.h"

#include "document/CFontAttr.h"
#include "platform/CDC.h"
#include "platform/CDialogModel.h"

void CAttrCombo::SubclassDlgItem(int id, CDialogModel* parent)
{
    m_parent = parent;
    // Both are set before the null check, so an unattached combo still reports its id.
    m_id = id;
    CControlStore* store = Store();
    if (!store)
        return;
    store->Declare(id, ControlKind::DropList);
    // The store's content is replaced by the entries added so far, and then by the selection held
    // so far.
    store->ResetContent(id);
    for (int i = 0; i < GetCount(); ++i)
        store->AddString(id, GetItemText(i));
    store->SetCurSel(id, m_curSel);
    NotifyChanged();
}

CControlStore* CAttrCombo::Store() const
{
    return m_parent ? &m_parent->Controls() : nullptr;
}

DWORD CAttrCombo::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return DWORD(CB_ERR);
    return m_items[size_t(index)];
}

int CAttrCombo::GetCurSel() const
{
    if (CControlStore* store = Store()) {
        int sel = store->GetCurSel(m_id);
        // The store may hold an index set from outside. One that fits no entry reads as -1.
        return sel >= 0 && sel < GetCount() ? sel : -1;
    }
    return m_curSel;
}

int CAttrCombo::SetCurSel(int index)
{
    bool valid = index >= 0 && index < GetCount();
    m_curSel = valid ? index : -1;
    if (CControlStore* store = Store())
        store->SetCurSel(m_id, m_curSel);
    NotifyChanged();
    return valid ? index : CB_ERR;
}

void CAttrCombo::ResetContent()
{
    m_items.clear();
    m_curSel = -1;
    if (CControlStore* store = Store())
        store->ResetContent(m_id);
    NotifyChanged();
}

int CAttrCombo::AddItem(DWORD data)
{
    // Unlike ResetContent and SetCurSel, this does not call the change handler.
    m_items.push_back(data);
    int index = GetCount() - 1;
    if (CControlStore* store = Store())
        store->AddString(m_id, GetItemText(index));
    return index;
}

void CAttrCombo::NotifyChanged()
{
    if (m_onChange)
        m_onChange();
}

void CAttrCombo::DrawItem(CDC* dc, int itemId, const RECT& rect, UINT itemState)
{
    if (!dc)
        return;
    // -1, or any index outside the entries, draws no entry but still gets the focus frame.
    if (itemId >= 0 && itemId < GetCount()) {
        int saved = dc->SaveDC();
        DrawEntry(dc, itemId, m_items[size_t(itemId)], rect);
        dc->RestoreDC(saved);
    }
    if (itemState & ODS_FOCUS) {
        // The focus rectangle: a dotted frame that inverts what lies below.
        int saved = dc->SaveDC();
        dc->SelectObject(CPen(PS_DOT, 1, RGB(0, 0, 0)));
        dc->SelectStockObject(NULL_BRUSH);
        // R2_NOT with a null brush inverts only the frame's pixels, so drawing it twice restores
        // them.
        dc->SetROP2(R2_NOT);
        dc->Rectangle(&rect);
        dc->RestoreDC(saved);
    }
}

void CAttrCombo::DrawNoneText(CDC* dc, const RECT& rect, const CFontAttr& fontAttr)
{
    CFont font;
    // When the font cannot be made, the text uses the DC's current font.
    if (fontAttr.CreatePointFont(dc, &font))
        dc->SelectObject(font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    RECT r = rect;
    dc->DrawText("無し", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}
