// What the page and item commands (CPageCommands, CItemCommands) ask of the page view
// that runs them: its document, its selection and the steps it takes after a change.
// The Qt page view answers through an adapter; tests use a fake.
#pragma once

#include "platform/types.h"

class CTavixDocItem;
class CTavixDocument;
class CWnd;

class IDocCommandView {
public:
    virtual ~IDocCommandView() = default;

    // The view's document; null only while the view is being torn down.
    virtual CTavixDocument* GetCommandDocument() = 0;
    // The view as the parent of the items' dialogs (may be null).
    virtual CWnd* GetCommandWnd() = 0;

    // --- Selection
    // The selected (or active) item; null when nothing is selected.
    virtual CTavixDocItem* GetSelectedItem() = 0;
    // An item is selected and not active.
    virtual BOOL IsItemSelected() = 0;
    // An item is active in place.
    virtual BOOL IsItemActive() = 0;
    virtual BOOL DeselectItem() = 0;
    virtual BOOL DeactivateActive() = 0;
    // Reloads the tracker from the selected item's geometry.
    virtual void RefreshTracker() = 0;

    // --- Pages and painting
    // After a change of the current page: title, selection, zoom.
    virtual void ShowCurrentPage() = 0;
    virtual void AddNewPage() = 0;
    virtual void InvalidateView() = 0;
};
