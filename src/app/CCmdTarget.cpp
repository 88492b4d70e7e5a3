/*
 * Keeps handlers in a map keyed by the first id of each range. Each entry holds its last id, a
 * command handler and an update handler. Find resolves an id to the entry that covers it. OnCmdMsg
 * and OnUpdateCmdUI return FALSE when that entry lacks the handler they need.
 */
#include "app/CCmdTarget.h"

const CCmdTarget::Entry* CCmdTarget::Find(UINT id) const
{
    // Finds the entry with the greatest first id not above id. With an entry for 57616..57631, id
    // 57620 lands just after it, one step back finds it, and since 57620 <= 57631 it is returned.
    auto it = m_entries.upper_bound(id);
    if (it == m_entries.begin())
        return nullptr;
    --it;
    return id <= it->second.last ? &it->second : nullptr;
}

bool CCmdTarget::HasCommandHandler(UINT id) const
{
    const Entry* entry = Find(id);
    return entry && entry->handler;
}

bool CCmdTarget::HasUpdateHandler(UINT id) const
{
    const Entry* entry = Find(id);
    return entry && entry->update;
}

BOOL CCmdTarget::OnCmdMsg(UINT id)
{
    const Entry* entry = Find(id);
    if (!entry || !entry->handler)
        return FALSE;
    // A copy: the handler may remove its own entry or destroy its target's commands.
    Handler handler = entry->handler;
    handler(id);
    return TRUE;
}

BOOL CCmdTarget::OnUpdateCmdUI(CCmdUI& ui)
{
    const Entry* entry = Find(ui.GetId());
    if (!entry || !entry->update)
        return FALSE;
    entry->update(ui);
    return TRUE;
}

void CCmdTarget::AddCommand(UINT id, std::function<void()> handler, UpdateHandler update)
{
    Handler wrapped;
    if (handler)
        wrapped = [handler = std::move(handler)](UINT) { handler(); };
    AddCommandRange(id, id, std::move(wrapped), std::move(update));
}

void CCmdTarget::AddCommandRange(UINT first, UINT last, Handler handler, UpdateHandler update)
{
    // A last below first makes a single-id entry; adding the same first id again replaces the old
    // entry.
    m_entries[first] = Entry{last < first ? first : last, std::move(handler), std::move(update)};
}

void CCmdTarget::AddUpdate(UINT id, UpdateHandler update)
{
    AddCommandRange(id, id, {}, std::move(update));
}

void CCmdTarget::RemoveCommand(UINT id)
{
    // Only an entry whose first id is id is removed; an id inside a range removes nothing.
    m_entries.erase(id);
}
