/*
 * Keeps each control's state in a map keyed by id, with a side list of ids in first-use order that
 * radio groups are scanned in. Writers go through Get, which creates a default state on first use.
 * Readers go through Find and return defaults (empty text, unchecked, enabled, visible, CB_ERR)
 * for an id never used, so reading never adds a control. A radio group is either declared, with
 * group holding its first id, or implied by a run of consecutive ids of undeclared radio buttons.
 * The list functions keep selection as an index into items and shift it as items are inserted or
 * deleted.
 */
#include "platform/CControlStore.h"

#include "platform/cp932.h"

#include <climits>

ControlState& CControlStore::Get(int id)
{
    auto it = m_controls.find(id);
    if (it != m_controls.end())
        return it->second;
    // The id is recorded before the map creates the entry, so m_order holds each id once, in
    // first-use order, which is the order RadioGroup lists a declared group in.
    m_order.push_back(id);
    return m_controls[id];
}

const ControlState* CControlStore::Find(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : &it->second;
}

ControlState& CControlStore::Declare(int id, ControlKind kind, const char* label)
{
    ControlState& c = Get(id);
    c.kind = kind;
    // A null label keeps any label set earlier, so declaring a control again can change only its
    // kind.
    if (label)
        c.label = label;
    return c;
}

void CControlStore::DeclareRadioGroup(const std::vector<int>& ids, const std::vector<CString>& labels)
{
    if (ids.empty())
        return;
    for (size_t i = 0; i < ids.size(); ++i) {
        // When labels is shorter than ids, the remaining buttons keep whatever labels they had.
        ControlState& c = Declare(ids[i], ControlKind::RadioButton, i < labels.size() ? labels[i].c_str() : nullptr);
        // Every member points at the first id: ids {10, 11, 12} all get group 10, the key that
        // RadioGroup and RadioGroupOf look up.
        c.group = ids.front();
    }
}

void CControlStore::Clear()
{
    // Both are cleared together so m_order never names an id missing from the map; RadioGroup
    // reads the map with at() for each id in m_order.
    m_controls.clear();
    m_order.clear();
}

CString CControlStore::GetText(int id) const
{
    const ControlState* c = Find(id);
    return c ? c->text : CString();
}

void CControlStore::SetText(int id, const char* text)
{
    Get(id).text = text;
}

int CControlStore::GetCheck(int id) const
{
    const ControlState* c = Find(id);
    return c ? c->check : BST_UNCHECKED;
}

void CControlStore::SetCheck(int id, int check)
{
    ControlState& c = Get(id);
    c.check = check;
    // A checked radio button clears the others of its group.
    if (c.kind == ControlKind::RadioButton && check == BST_CHECKED && c.group != 0) {
        // Only declared groups are cleared here; buttons in an implied run of consecutive ids keep
        // their checks.
        for (int other : RadioGroup(c.group))
            if (other != id)
                Get(other).check = BST_UNCHECKED;
    }
}

BOOL CControlStore::IsEnabled(int id) const
{
    const ControlState* c = Find(id);
    return c ? c->enabled : TRUE;
}

BOOL CControlStore::IsVisible(int id) const
{
    const ControlState* c = Find(id);
    return c ? c->visible : TRUE;
}

std::vector<int> CControlStore::RadioGroup(int firstId) const
{
    std::vector<int> ids;
    const ControlState* first = Find(firstId);
    if (first && first->group != 0) {
        for (int id : m_order) {
            const ControlState& c = m_controls.at(id);
            if (c.kind == ControlKind::RadioButton && c.group == first->group)
                ids.push_back(id);
        }
        return ids;
    }
    // Not declared as a group: the radio buttons with consecutive ids from firstId.
    for (long long id = firstId; id <= INT_MAX; ++id) {
        // The counter is long long so that reaching INT_MAX ends the loop instead of overflowing.
        // The run stops at the first missing id, non-radio control or declared member: undeclared
        // radios 5, 6, 7 followed by an edit 8 give {5, 6, 7} from 5, or {6, 7} from 6.
        const ControlState* c = Find(int(id));
        if (!c || c->kind != ControlKind::RadioButton || c->group != 0)
            break;
        ids.push_back(int(id));
    }
    return ids;
}

int CControlStore::RadioGroupOf(int id) const
{
    const ControlState* c = Find(id);
    if (!c || c->kind != ControlKind::RadioButton)
        return 0;
    if (c->group != 0)
        return c->group;
    // Walks down while id - 1 is an undeclared radio button; the INT_MIN check keeps first - 1
    // from overflowing. With undeclared radios 5, 6, 7, RadioGroupOf(7) returns 5.
    int first = id;
    for (const ControlState* prev = first > INT_MIN ? Find(first - 1) : nullptr;
         prev && prev->kind == ControlKind::RadioButton && prev->group == 0;
         prev = first > INT_MIN ? Find(first - 1) : nullptr)
        --first;
    return first;
}

void CControlStore::ResetContent(int id)
{
    ControlState& c = Get(id);
    c.items.clear();
    c.selection = -1;
    // Only a drop list empties its text; a combo box with an edit keeps what was typed.
    if (c.kind == ControlKind::DropList)
        c.text.Empty();
}

int CControlStore::AddString(int id, const char* item)
{
    ControlState& c = Get(id);
    c.items.emplace_back(item);
    return int(c.items.size()) - 1;
}

int CControlStore::InsertString(int id, int index, const char* item)
{
    ControlState& c = Get(id);
    // Any index out of range, -1 included, appends at the end.
    if (index < 0 || index > int(c.items.size()))
        index = int(c.items.size());
    c.items.insert(c.items.begin() + index, CString(item));
    // Shifts the selection so it stays on the same item: inserting at 2 while item 2 is selected
    // moves the selection to 3.
    if (c.selection >= index)
        ++c.selection;
    return index;
}

int CControlStore::DeleteString(int id, int index)
{
    ControlState& c = Get(id);
    if (index < 0 || index >= int(c.items.size()))
        return CB_ERR;
    c.items.erase(c.items.begin() + index);
    // Deleting the selected item leaves no selection, and deleting one before it moves it down by
    // one; the count that remains is returned.
    if (c.selection == index)
        c.selection = -1;
    else if (c.selection > index)
        --c.selection;
    return int(c.items.size());
}

int CControlStore::GetCount(int id) const
{
    const ControlState* c = Find(id);
    return c ? int(c->items.size()) : 0;
}

CString CControlStore::GetItemText(int id, int index) const
{
    const ControlState* c = Find(id);
    if (!c || index < 0 || index >= int(c->items.size()))
        return CString();
    return c->items[size_t(index)];
}

int CControlStore::GetCurSel(int id) const
{
    const ControlState* c = Find(id);
    // A selection left outside the items, or none, reports CB_ERR.
    if (!c || c->selection < 0 || c->selection >= int(c->items.size()))
        return CB_ERR;
    return c->selection;
}

int CControlStore::SetCurSel(int id, int index)
{
    ControlState& c = Get(id);
    // An invalid index clears the selection; a drop list also loses its text, while a combo box
    // with an edit keeps it.
    if (index < 0 || index >= int(c.items.size())) {
        c.selection = -1;
        if (c.kind == ControlKind::DropList)
            c.text.Empty();
        return CB_ERR;
    }
    c.selection = index;
    // Only the combo kinds copy the item into text; a list box's text is left as it is.
    if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::DropList)
        c.text = c.items[size_t(index)];
    return index;
}

int CControlStore::FindStringExact(int id, const char* text) const
{
    const ControlState* c = Find(id);
    if (!c)
        return CB_ERR;
    for (size_t i = 0; i < c->items.size(); ++i)
        if (CompareNoCaseCp932(c->items[i], text ? text : "") == 0)
            return int(i);
    return CB_ERR;
}

int CControlStore::SelectString(int id, const char* text)
{
    const int index = FindStringExact(id, text);
    if (index >= 0)
        return SetCurSel(id, index);
    // No item matched: the selection is dropped, and only a combo box with an edit takes the
    // unmatched text.
    ControlState& c = Get(id);
    c.selection = -1;
    if (c.kind == ControlKind::ComboBox)
        c.text = text;
    return CB_ERR;
}
