// A page view for the page and item command tests: it keeps the selection the way the
// page view does and counts what the commands ask of it.
#pragma once

#include "document/CTavixDocItem.h"
#include "document/CTavixDocument.h"
#include "pageview/IDocCommandView.h"
#include "platform/CString.h"
#include "platform/CWnd.h"

#include <string>
#include <vector>

// Stands in for the page view in command tests: selection lives in two public fields, and each
// command callback appends a name to calls, so a test can check both the resulting selection and
// how often each callback ran.
class FakeCommandView : public IDocCommandView, public CWnd {
public:
    explicit FakeCommandView(CTavixDocument& doc) : m_doc(doc) {}

    // State 1 means selected and 2 means active; a null item always forces state 0, so no state is
    // left over without an item.
    void Select(CTavixDocItem* item, int state = 1)
    {
        selected = item;
        this->state = item ? state : 0;
    }

    CTavixDocument* GetCommandDocument() override { return &m_doc; }
    CWnd* GetCommandWnd() override { return this; }
    // Returns the item whether it is only selected or active; IsItemSelected and IsItemActive tell
    // those two states apart.
    CTavixDocItem* GetSelectedItem() override { return state ? selected : nullptr; }
    BOOL IsItemSelected() override { return selected && state == 1; }
    BOOL IsItemActive() override { return selected && state == 2; }
    BOOL DeselectItem() override
    {
        calls.push_back("deselect");
        // Reports TRUE only when something was selected beforehand, though the selection is
        // cleared either way.
        const BOOL had = selected != nullptr;
        Select(nullptr);
        return had;
    }
    BOOL DeactivateActive() override
    {
        calls.push_back("deactivate");
        // Only an active item is dropped; a merely selected item stays selected and the call
        // returns FALSE.
        if (state != 2)
            return FALSE;
        Select(nullptr);
        return TRUE;
    }
    void RefreshTracker() override { calls.push_back("tracker"); }
    void ShowCurrentPage() override
    {
        calls.push_back("show");
        Select(nullptr);
        // A page change drops the selection and keeps the frame title so tests can check which
        // page is shown.
        title = m_doc.GetFrameTitle().c_str();
    }
    void AddNewPage() override
    {
        calls.push_back("add");
        // The title is refreshed only when the document really added a page.
        if (m_doc.AddPage())
            title = m_doc.GetFrameTitle().c_str();
    }
    void InvalidateView() override { calls.push_back("invalidate"); }

    int Count(const char* what) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == what;
        return n;
    }

    CTavixDocItem* selected = nullptr;
    int state = 0;
    std::vector<std::string> calls;
    // What the frame shows after the last page change.
    std::string title;

private:
    CTavixDocument& m_doc;
};
