/*
 * Console versions of the UI services: message boxes and status texts become UTF-8 lines on
 * standard error, any modal dialog is ended at once with IDCANCEL, and the default printer name
 * comes from Qt's printer information.
 */
#include "app/CConsoleUi.h"

#include "platform/CDialogModel.h"
#include "platform/qt/QtText.h"

#include <QPrinterInfo>

#include <cstdio>

namespace {

void WriteLine(const char* prefix, const char* text)
{
    const QByteArray utf8 = ToQString(text ? text : "").toUtf8();
    std::fprintf(stderr, "%s%s\n", prefix, utf8.constData());
    std::fflush(stderr);
}

} // namespace

int CConsoleUi::MessageBox(const char* text, const char* caption, UINT flags)
{
    const QByteArray title = ToQString(caption ? caption : "").toUtf8();
    // The prefix is "varndel: " alone for an empty caption and "varndel: caption: " otherwise.
    const std::string prefix = "varndel: " + (title.isEmpty() ? std::string() : title.toStdString() + ": ");
    WriteLine(prefix.c_str(), text);
    return DefaultCloseResult(flags);
}

void CConsoleUi::SetStatusText(const char* text)
{
    if (text && *text)
        WriteLine("varndel: ", text);
}

int CConsoleUi::DoModal(CDialogModel& dialog)
{
    dialog.EndDialog(IDCANCEL);
    return IDCANCEL;
}

CString CConsoleUi::GetDefaultPrinterName()
{
    return CString(FromQString(QPrinterInfo::defaultPrinterName()));
}
