// A window the core refers to without knowing its toolkit: the page view showing a page
// and its items, the main window. The core only stores it and hands it on as the owner
// of dialogs; the Qt shell derives its windows' handles from it.
#pragma once

class CDialogModel;

class CWnd {
public:
    virtual ~CWnd() = default;

    // The dialog model that owns dialogs opened from this window, or null.
    virtual CDialogModel* GetDialogOwner() { return nullptr; }
};
