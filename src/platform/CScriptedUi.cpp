/*
 * Answers message boxes, modal dialogs and file, font and colour dialogs from queues that a test
 * fills in advance, and records each request for inspection. The constructor installs the object
 * as the current UI services and the destructor puts back the previous one, so instances must be
 * destroyed in reverse order of creation. Queues are consumed from the front. When a queue is
 * empty, the answer is the default: the first button, or IDCANCEL.
 */
#include "platform/CScriptedUi.h"

CScriptedUi::CScriptedUi()
{
    m_previous = SetUiServices(this);
}

CScriptedUi::~CScriptedUi()
{
    SetUiServices(m_previous);
}

void CScriptedUi::Reset()
{
    m_answers.clear();
    m_messages.clear();
    m_status.clear();
    m_nextDialogs.clear();
    m_idScripts.clear();
    m_typeScripts.clear();
    m_unscriptedOK = false;
    m_dialogs.clear();
    m_files.clear();
    m_fileRequests.clear();
    m_fonts.clear();
    m_fontCount = 0;
    m_colors.clear();
    m_colorCount = 0;
    m_printer.Empty();
    m_desktopOpened.clear();
    // After Reset, opening with the desktop succeeds again.
    m_desktopOpens = true;
}

CScriptedUi::MessageRecord CScriptedUi::LastMessage() const
{
    return m_messages.empty() ? MessageRecord() : m_messages.back();
}

bool CScriptedUi::HasMessage(const char* text) const
{
    for (const MessageRecord& m : m_messages)
        if (m.text == text)
            return true;
    return false;
}

int CScriptedUi::MessageBox(const char* text, const char* caption, UINT flags)
{
    // Without a queued answer the result comes from FirstButtonResult for these flags.
    int result = FirstButtonResult(flags);
    if (!m_answers.empty()) {
        result = m_answers.front();
        m_answers.pop_front();
    }
    // The record holds the result actually returned, whether it came from the queue or the
    // default.
    m_messages.push_back({CString(text), CString(caption), flags, result});
    return result;
}

void CScriptedUi::SetStatusText(const char* text)
{
    m_status.emplace_back(text);
}

void CScriptedUi::OnDialog(UINT id, Script script)
{
    m_idScripts.emplace_back(id, std::move(script));
}

int CScriptedUi::DoModal(CDialogModel& dialog)
{
    // The record is kept by index: a script may open further dialogs.
    const size_t index = m_dialogs.size();
    // The result and flags start empty and are filled in after the dialog ends.
    m_dialogs.push_back({dialog.GetDialogId(), dialog.GetWindowText(), 0, false, false});

    dialog.BeginModal();
    // A dialog that ends itself in OnInitDialog gets no script and is recorded as unscripted.
    dialog.OnInitDialog();

    bool scripted = false;
    if (!dialog.IsEnded()) {
        // One-shot scripts come before id and type scripts and are used in order, whatever the
        // dialog's id.
        if (!m_nextDialogs.empty()) {
            Script script = std::move(m_nextDialogs.front());
            m_nextDialogs.pop_front();
            script(dialog);
            scripted = true;
        } else {
            // The latest script registered for an id wins.
            for (auto it = m_idScripts.rbegin(); it != m_idScripts.rend() && !scripted; ++it) {
                if (it->first == dialog.GetDialogId()) {
                    Script script = it->second; // a copy: the script may register others
                    script(dialog);
                    scripted = true;
                }
            }
            // Type scripts are tried newest first. Each one returns whether it handled the dialog,
            // and the loop stops at the first that did; it does not run at all once an id script
            // has run.
            for (size_t i = m_typeScripts.size(); i-- > 0 && !scripted;) {
                auto script = m_typeScripts[i];
                scripted = script(dialog);
            }
        }
        // An unhandled dialog is closed by pressing OK or Cancel, depending on m_unscriptedOK.
        if (!scripted)
            dialog.OnCommand(m_unscriptedOK ? IDOK : IDCANCEL);
    }

    DialogRecord& record = m_dialogs[index];
    record.scripted = scripted;
    if (!dialog.IsEnded()) {
        // A real dialog would still be open; the test sees leftOpen and gets IDCANCEL.
        record.leftOpen = true;
        dialog.EndDialog(IDCANCEL);
    }
    // The result is read after any forced end, so a dialog left open returns IDCANCEL.
    record.result = dialog.GetResult();
    return record.result;
}

int CScriptedUi::FileDialog(FileDialogRequest& request)
{
    m_fileRequests.push_back(request);
    // The request is recorded even when it is cancelled. A queued null or empty path list cancels
    // and is consumed; an empty queue cancels without consuming anything.
    if (m_files.empty() || !m_files.front() || m_files.front()->empty()) {
        if (!m_files.empty())
            m_files.pop_front();
        return IDCANCEL;
    }
    request.paths = *m_files.front();
    m_files.pop_front();
    // Only save dialogs get the default extension added, to each returned path.
    if (!request.open)
        for (CString& path : request.paths)
            path = AddDefaultExtension(path, request.defaultExt);
    request.path = request.paths.front();
    return IDOK;
}

int CScriptedUi::FontDialog(LOGFONT& font, COLORREF& color, DWORD)
{
    // Counted even when cancelled, so a test can see how many times a font was asked for.
    ++m_fontCount;
    if (m_fonts.empty())
        return IDCANCEL;
    std::optional<FontAnswer> answer = m_fonts.front();
    m_fonts.pop_front();
    // A queued nullopt cancels exactly one call.
    if (!answer)
        return IDCANCEL;
    font = answer->font;
    color = answer->color;
    return IDOK;
}

BOOL CScriptedUi::OpenWithDesktop(const char* path)
{
    // When opening is switched off, the path is not recorded.
    if (!m_desktopOpens)
        return FALSE;
    // A null path is recorded as an empty string.
    m_desktopOpened.push_back(CString(path ? path : ""));
    return TRUE;
}

int CScriptedUi::ColorDialog(COLORREF& color, DWORD)
{
    // Counted before the queue is checked, so a cancelled request still adds to the count.
    ++m_colorCount;
    if (m_colors.empty())
        return IDCANCEL;
    std::optional<COLORREF> answer = m_colors.front();
    m_colors.pop_front();
    if (!answer)
        return IDCANCEL;
    color = *answer;
    return IDOK;
}
