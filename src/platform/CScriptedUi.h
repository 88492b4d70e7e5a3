// UI services for tests: every message box and status text is recorded, answers come
// from queues, and modal dialogs run a script instead of a user.
//
//   CScriptedUi ui;                       // installs itself until destroyed
//   ui.QueueAnswer(IDNO);                 // the next message box answers "No"
//   ui.OnDialog<CFilterDlg>([](CFilterDlg& d) {
//       d.SetDlgItemText(IDC_EDIT1, "12");
//       d.PressButton(IDOK);
//   });
//   ... code under test ...
//   EXPECT_EQ(ui.LastMessage().text, "...");
#pragma once

#include "platform/CDialogModel.h"
#include "platform/UiServices.h"

#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

class CScriptedUi : public IUiServices {
public:
    using Script = std::function<void(CDialogModel&)>;

    struct MessageRecord {
        CString text;
        CString caption;
        UINT flags = 0;
        int result = 0;
    };
    struct DialogRecord {
        UINT id = 0;
        CString caption;
        int result = 0;
        bool scripted = false;   // a script ran for it
        bool leftOpen = false;   // the script returned without the dialog ending
    };
    struct FontAnswer {
        LOGFONT font;
        COLORREF color = 0;
    };

    // Installs itself as the UI services; the destructor puts the previous ones back.
    CScriptedUi();
    ~CScriptedUi() override;
    CScriptedUi(const CScriptedUi&) = delete;
    CScriptedUi& operator=(const CScriptedUi&) = delete;

    // --- message boxes
    // Answers for the next boxes, in order. Without one a box answers its first
    // button (IDOK, IDYES, IDABORT, IDRETRY).
    void QueueAnswer(int result) { m_answers.push_back(result); }
    const std::vector<MessageRecord>& Messages() const { return m_messages; }
    // The last box; an empty record when there was none.
    MessageRecord LastMessage() const;
    // Whether a box with exactly this text was shown.
    bool HasMessage(const char* text) const;
    int MessageCount() const { return int(m_messages.size()); }

    // --- status bar
    const std::vector<CString>& StatusTexts() const { return m_status; }
    CString StatusText() const { return m_status.empty() ? CString() : m_status.back(); }

    // --- modal dialogs
    // A script for every dialog with this resource id.
    void OnDialog(UINT id, Script script);
    // A script for every dialog of model class T (or derived from it).
    template <class T>
    void OnDialog(std::function<void(T&)> script)
    {
        m_typeScripts.push_back([script](CDialogModel& d) {
            if (T* t = dynamic_cast<T*>(&d)) {
                script(*t);
                return true;
            }
            return false;
        });
    }
    // A script for the next dialog only, whatever it is; taken before the others.
    void QueueDialog(Script script) { m_nextDialogs.push_back(std::move(script)); }
    // What a dialog without a script does: its OnCancel (default), or IDOK pressed.
    void SetUnscriptedPressesOK(bool pressOK) { m_unscriptedOK = pressOK; }
    const std::vector<DialogRecord>& Dialogs() const { return m_dialogs; }

    // --- common dialogs: answers from queues; an empty queue cancels.
    void QueueFile(const char* path) { m_files.push_back(std::vector<CString>{CString(path)}); }
    void QueueFiles(std::vector<CString> paths) { m_files.push_back(std::move(paths)); }
    void QueueFileCancel() { m_files.push_back(std::nullopt); }
    const std::vector<FileDialogRequest>& FileRequests() const { return m_fileRequests; }

    void QueueFont(const LOGFONT& font, COLORREF color = 0) { m_fonts.push_back(FontAnswer{font, color}); }
    void QueueFontCancel() { m_fonts.push_back(std::nullopt); }
    int FontDialogCount() const { return m_fontCount; }

    void QueueColor(COLORREF color) { m_colors.push_back(color); }
    void QueueColorCancel() { m_colors.push_back(std::nullopt); }
    int ColorDialogCount() const { return m_colorCount; }

    void SetDefaultPrinter(const char* name) { m_printer = name; }

    // --- documents handed to the desktop (recorded, never opened)
    const std::vector<CString>& DesktopOpened() const { return m_desktopOpened; }
    // Whether the desktop takes them (default); without, OpenWithDesktop fails, as on a
    // machine without a desktop file opener.
    void SetDesktopOpens(bool opens) { m_desktopOpens = opens; }

    // Forgets everything recorded and queued.
    void Reset();

    // IUiServices
    int MessageBox(const char* text, const char* caption, UINT flags) override;
    void SetStatusText(const char* text) override;
    int DoModal(CDialogModel& dialog) override;
    int FileDialog(FileDialogRequest& request) override;
    int FontDialog(LOGFONT& font, COLORREF& color, DWORD flags) override;
    int ColorDialog(COLORREF& color, DWORD flags) override;
    CString GetDefaultPrinterName() override { return m_printer; }
    BOOL OpenWithDesktop(const char* path) override;

private:
    IUiServices* m_previous = nullptr;

    std::deque<int> m_answers;
    std::vector<MessageRecord> m_messages;
    std::vector<CString> m_status;

    std::deque<Script> m_nextDialogs;
    std::vector<std::pair<UINT, Script>> m_idScripts;
    std::vector<std::function<bool(CDialogModel&)>> m_typeScripts;
    bool m_unscriptedOK = false;
    std::vector<DialogRecord> m_dialogs;

    std::deque<std::optional<std::vector<CString>>> m_files;
    std::vector<FileDialogRequest> m_fileRequests;
    std::deque<std::optional<FontAnswer>> m_fonts;
    int m_fontCount = 0;
    std::deque<std::optional<COLORREF>> m_colors;
    int m_colorCount = 0;
    CString m_printer;
    std::vector<CString> m_desktopOpened;
    bool m_desktopOpens = true;
};
