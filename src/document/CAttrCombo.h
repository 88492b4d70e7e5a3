// Common part of the owner-drawn combo boxes that choose a drawing attribute (colour,
// line style, line width, fill pattern): the entries (each one's item data is its
// value), the selection and the drawing of an entry through a CDC. The entries keep
// their insertion order. A Qt view (CAttrComboBox) shows and draws it.
//
// Without SubclassDlgItem the combo keeps its own selection; attached to a control of
// a dialog model, the entries are mirrored into the control store (with a short text
// each) and the selection is the store's, so a view bound to that control or a test
// setting the store's selection chooses the value.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <functional>
#include <vector>

class CControlStore;
class CDC;
class CDialogModel;
class CFontAttr;
struct RECT;

#ifndef ODS_SELECTED
#define ODS_SELECTED 0x0001
#define ODS_DISABLED 0x0004
#define ODS_FOCUS 0x0010
#endif

class CAttrCombo {
public:
    CAttrCombo() = default;
    virtual ~CAttrCombo() = default;
    CAttrCombo(const CAttrCombo&) = delete;
    CAttrCombo& operator=(const CAttrCombo&) = delete;

    // Attaches to the combo control id of the dialog model (declared as a drop list).
    void SubclassDlgItem(int id, CDialogModel* parent);
    int GetDlgCtrlID() const { return m_id; }

    // FALSE until Init: the setters do nothing and the getters give their default.
    BOOL IsReady() const { return m_ready; }

    int GetCount() const { return int(m_items.size()); }
    // CB_ERR (as a DWORD) out of range.
    DWORD GetItemData(int index) const;
    int GetCurSel() const;
    // -1 clears the selection; an index out of range clears it and gives CB_ERR.
    int SetCurSel(int index);
    // Removes every entry.
    void ResetContent();

    virtual int GetItemHeight() const = 0;
    // Every pair compares as -1, so the entries stay in insertion order.
    int CompareItem(DWORD, DWORD) const { return -1; }
    // Draws the entry itemId (-1: none, e.g. an empty edit part) into rect, and the
    // focus rectangle around rect when itemState has ODS_FOCUS.
    void DrawItem(CDC* dc, int itemId, const RECT& rect, UINT itemState);
    // The short text of an entry (the store's item text; a view without owner drawing
    // shows it).
    virtual CString GetItemText(int index) const = 0;

    // Called after the entries or the selection changed and when the entries must be
    // repainted (a view updates itself there).
    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

protected:
    int AddItem(DWORD data);
    void SetReady() { m_ready = TRUE; }
    void NotifyChanged();
    // Draws one entry; the DC's state is saved around the call.
    virtual void DrawEntry(CDC* dc, int index, DWORD data, const RECT& rect) = 0;
    // "無し" on one line, vertically centred and left-aligned, in the font.
    static void DrawNoneText(CDC* dc, const RECT& rect, const CFontAttr& font);

    BOOL m_ready = FALSE;

private:
    CControlStore* Store() const;

    std::vector<DWORD> m_items;
    int m_curSel = -1;
    CDialogModel* m_parent = nullptr;
    int m_id = 0;
    std::function<void()> m_onChange;
};
