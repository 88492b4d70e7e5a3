// The page and item commands' view of the page view: forwards IDocCommandView to the
// page view core.
#pragma once

#include "pageview/IDocCommandView.h"

class CPageViewCore;

class CPageViewCommandAdapter : public IDocCommandView {
public:
    explicit CPageViewCommandAdapter(CPageViewCore& view) : m_view(view) {}

    CTavixDocument* GetCommandDocument() override;
    CWnd* GetCommandWnd() override;
    CTavixDocItem* GetSelectedItem() override;
    BOOL IsItemSelected() override;
    BOOL IsItemActive() override;
    BOOL DeselectItem() override;
    BOOL DeactivateActive() override;
    void RefreshTracker() override;
    void ShowCurrentPage() override;
    void AddNewPage() override;
    void InvalidateView() override;

private:
    CPageViewCore& m_view;
};
