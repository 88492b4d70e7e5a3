// The page and item commands of the page view: the command ids mapped onto
// CPageCommands and CItemCommands, which do the work without a window.
#include "app/CTavixDocView.h"

#include "ShellResources.h"
#include "pageview/CItemCommands.h"
#include "pageview/CPageCommands.h"
#include "pageview/CPageViewCommandAdapter.h"

#include <memory>

namespace {

// Member order matters here: pages and items are built from port in the initializer list, so port
// has to be declared first to exist before them.
struct PageItemCommands {
    // The adapter wraps the view given here, and both command sets work through that one adapter.
    explicit PageItemCommands(CPageViewCore& view) : port(view), pages(port), items(port) {}
    CPageViewCommandAdapter port;
    CPageCommands pages;
    CItemCommands items;
};

} // namespace

// Each page and item command id gets a run handler and an enable test. All of them share one
// PageItemCommands through a shared_ptr, so the bundle stays alive while the command table holds
// any copy of a handler.
void CTavixDocView::RegisterPageItemCommands()
{
    // The handlers share the commands; they go with the view's command table.
    auto c = std::make_shared<PageItemCommands>(*this);
    // on turns a captureless lambda into a handler that takes no arguments. Such a lambda converts
    // to the function pointer, and each handler keeps its own copy of c.
    auto on = [c](void (*run)(PageItemCommands&)) { return [c, run] { run(*c); }; };
    // when does the same for enable tests. The BOOL from the test goes straight to ui.Enable, so
    // ID_PAGE_PREV is disabled exactly when CanGoToPrevPage returns FALSE.
    auto when = [c](BOOL (*test)(PageItemCommands&)) {
        return [c, test](CCmdUI& ui) { ui.Enable(test(*c)); };
    };

    // Pages
    AddCommand(ID_PAGE_ADD, on([](PageItemCommands& x) { x.pages.OnAddPage(); }),
               [](CCmdUI& ui) { ui.Enable(TRUE); });
    // Previous and next get separate tests, so on the first page only next stays enabled.
    AddCommand(ID_PAGE_PREV, on([](PageItemCommands& x) { x.pages.OnPrevPage(); }),
               when([](PageItemCommands& x) { return x.pages.CanGoToPrevPage(); }));
    AddCommand(ID_PAGE_NEXT, on([](PageItemCommands& x) { x.pages.OnNextPage(); }),
               when([](PageItemCommands& x) { return x.pages.CanGoToNextPage(); }));
    // Jump, delete and order all use HasSeveralPages, so on a one-page document all three are
    // disabled while add stays enabled.
    AddCommand(ID_PAGE_JUMP, on([](PageItemCommands& x) { x.pages.OnJumpPage(); }),
               when([](PageItemCommands& x) { return x.pages.HasSeveralPages(); }));
    AddCommand(ID_PAGE_DELETE, on([](PageItemCommands& x) { x.pages.OnDeletePage(); }),
               when([](PageItemCommands& x) { return x.pages.HasSeveralPages(); }));
    AddCommand(ID_PAGE_ORDER, on([](PageItemCommands& x) { x.pages.OnSortPages(); }),
               when([](PageItemCommands& x) { return x.pages.HasSeveralPages(); }));

    // Items
    AddCommand(ID_ITEM_DATASET, on([](PageItemCommands& x) { x.items.OnDataSet(); }),
               when([](PageItemCommands& x) { return x.items.CanDataSet(); }));
    AddCommand(ID_ITEM_FILTER, on([](PageItemCommands& x) { x.items.OnFilter(); }),
               when([](PageItemCommands& x) { return x.items.CanFilter(); }));
    // Properties, location, bring forward and send backward share CanEditItem; data set, filter,
    // size align, delete and refresh each have their own test.
    AddCommand(ID_ITEM_PROPERTIES, on([](PageItemCommands& x) { x.items.OnProperties(); }),
               when([](PageItemCommands& x) { return x.items.CanEditItem(); }));
    AddCommand(ID_ITEM_LOCATION, on([](PageItemCommands& x) { x.items.OnLocation(); }),
               when([](PageItemCommands& x) { return x.items.CanEditItem(); }));
    AddCommand(ID_NET_SIZE_ALIGN, on([](PageItemCommands& x) { x.items.OnAlignNetSize(); }),
               when([](PageItemCommands& x) { return x.items.CanAlignNetSize(); }));
    AddCommand(ID_ITEM_FORWARD, on([](PageItemCommands& x) { x.items.OnBringForward(); }),
               when([](PageItemCommands& x) { return x.items.CanEditItem(); }));
    AddCommand(ID_ITEM_BACKWARD, on([](PageItemCommands& x) { x.items.OnSendBackward(); }),
               when([](PageItemCommands& x) { return x.items.CanEditItem(); }));
    AddCommand(ID_ITEM_DELETE, on([](PageItemCommands& x) { x.items.OnDeleteItem(); }),
               when([](PageItemCommands& x) { return x.items.CanDeleteItem(); }));
    AddCommand(ID_ITEM_REFRESH, on([](PageItemCommands& x) { x.items.OnRefresh(); }),
               when([](PageItemCommands& x) { return x.items.CanRefresh(); }));
}
