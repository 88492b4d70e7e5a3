// The in-place editor of a CEditListBox: the state of an edit control without a
// window (text, whether the whole text is selected, shown, enabled). The Qt widget of
// the list (CEditListWidget) shows it over the edited row and writes typed text back
// with SetText; tests type with SetText directly.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CListEdit {
public:
    // The editor's control id, inside the list box.
    static constexpr int kControlId = 0x7FFF;

    // Makes the editor exist: empty text, hidden, disabled. TRUE.
    BOOL Create();
    BOOL IsCreated() const { return m_created; }

    // Sets the text when the editor exists and text is not null; with selectAll the
    // whole text is selected (what the user types replaces it).
    void SetText(const char* text, BOOL selectAll = FALSE);
    // The text; "" when the editor does not exist.
    CString GetText() const { return m_created ? m_text : CString(); }
    int GetTextLength() const { return GetText().GetLength(); }
    BOOL IsAllSelected() const { return m_selectAll; }

    void Show(BOOL show) { m_visible = show; }
    BOOL IsVisible() const { return m_visible; }
    void Enable(BOOL enable) { m_enabled = enable; }
    BOOL IsEnabled() const { return m_enabled; }

private:
    BOOL m_created = FALSE;
    CString m_text;
    BOOL m_selectAll = FALSE;
    BOOL m_visible = FALSE;
    BOOL m_enabled = FALSE;
};
