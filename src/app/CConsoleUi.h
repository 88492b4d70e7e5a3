// The UI services of the shell's print commands, which run without a window: message
// boxes and status texts go to the standard error stream (UTF-8), every dialog is
// cancelled, and boxes answer as if closed.
#pragma once

#include "platform/UiServices.h"

class CConsoleUi : public IUiServices {
public:
    int MessageBox(const char* text, const char* caption, UINT flags) override;
    void SetStatusText(const char* text) override;
    int DoModal(CDialogModel& dialog) override;
    int FileDialog(FileDialogRequest& request) override { return IDCANCEL; }
    int FontDialog(LOGFONT& font, COLORREF& color, DWORD flags) override { return IDCANCEL; }
    int ColorDialog(COLORREF& color, DWORD flags) override { return IDCANCEL; }
    CString GetDefaultPrinterName() override;
};
