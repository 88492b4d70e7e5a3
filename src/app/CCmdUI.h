// What the update pass asks about one command (a menu item, toolbar button or
// status-bar pane): enabled, checked, and for panes the text.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_id(id) {}

    UINT GetId() const { return m_id; }
    void Enable(BOOL on = TRUE) { m_enabled = on ? TRUE : FALSE; m_enableChanged = true; }
    // 0 unchecked, 1 checked.
    void SetCheck(int check = 1) { m_check = check; }
    void SetText(const char* text) { m_text = text ? text : ""; m_hasText = true; }

    BOOL IsEnabled() const { return m_enabled; }
    bool IsEnableChanged() const { return m_enableChanged; }
    int GetCheck() const { return m_check; }
    bool HasText() const { return m_hasText; }
    const CString& GetText() const { return m_text; }

private:
    UINT m_id;
    BOOL m_enabled = FALSE;
    bool m_enableChanged = false;
    int m_check = 0;
    bool m_hasText = false;
    CString m_text;
};
