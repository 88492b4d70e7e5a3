// A window or object that handles commands by id, in the manner of a message map:
//
//   AddCommand(ID_PAGE_NEXT, [this] { OnNextPage(); },
//              [this](CCmdUI& ui) { ui.Enable(CanGoNext()); });
//
// The main frame routes a command along the active view, its frame, the main frame and
// the application; the first target with a handler runs it. The update pass asks the
// first target with an update handler; without one anywhere, a command is enabled when
// some target handles it and disabled when none does.
#pragma once

#include "app/CCmdUI.h"

#include <functional>
#include <map>

class CCmdTarget {
public:
    using Handler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    virtual ~CCmdTarget() = default;

    bool HasCommandHandler(UINT id) const;
    bool HasUpdateHandler(UINT id) const;
    // Runs the handler; FALSE when this target has none for the id.
    virtual BOOL OnCmdMsg(UINT id);
    // Runs the update handler; FALSE when this target has none for the id.
    virtual BOOL OnUpdateCmdUI(CCmdUI& ui);

protected:
    void AddCommand(UINT id, std::function<void()> handler, UpdateHandler update = {});
    // Ids first..last; the handler gets the id.
    void AddCommandRange(UINT first, UINT last, Handler handler, UpdateHandler update = {});
    // An update handler without a command (status-bar panes).
    void AddUpdate(UINT id, UpdateHandler update);
    void RemoveCommand(UINT id);

private:
    struct Entry {
        UINT last;
        Handler handler;
        UpdateHandler update;
    };
    const Entry* Find(UINT id) const;

    std::map<UINT, Entry> m_entries; // by first id
};
