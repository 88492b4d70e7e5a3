#include "app/QtPrinterSetup.h"

#include "document/CPageSetupRec.h"
#include "platform/PathUtil.h"
#include "platform/cp932.h"
#include "platform/qt/QtText.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPdfDpi = 600;

// A name cut to end within the 32-byte field, never inside a double-byte character.
void CopyName(char (&field)[32], const std::string& name)
{
    std::memset(field, 0, sizeof field);
    const int n = SafeTruncateLength(name.c_str(), int(name.size()), int(sizeof field) - 1);
    std::memcpy(field, name.data(), size_t(n));
}

CString NameOf(const char (&field)[32])
{
    size_t n = 0;
    while (n < sizeof field && field[n])
        ++n;
    return CString(field, int(n));
}

LONG Hundredths(double mm)
{
    return LONG(std::lround(mm * 100.0));
}

} // namespace

QString ToQtPath(const char* path)
{
    return QString::fromStdString(ToNativePath(path ? path : ""));
}

CString GetRequestedPrinterName(const PrinterPageSetup& setup, const CPageSetupRec* record)
{
    if (record && record->GetDeviceName()[0])
        return CString(record->GetDeviceName());
    return setup.hasDevMode ? NameOf(setup.devMode.dmDeviceName) : CString();
}

bool IsPrinterInstalled(const CString& name)
{
    if (name.IsEmpty())
        return false;
    return QPrinterInfo::availablePrinterNames().contains(ToQString(name.c_str()));
}

PrinterChoice SetUpPrinter(QPrinter& printer, const CString& requested, SIZE paper, RECT margins, const char* pdfPath)
{
    PrinterChoice choice;
    choice.requested = requested;
    if (pdfPath && *pdfPath) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQtPath(pdfPath));
        choice.pdf = true;
    } else if (IsPrinterInstalled(requested)) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(ToQString(requested.c_str()));
        choice.used = requested;
    } else {
        choice.substituted = !requested.IsEmpty();
        const QString fallback = QPrinterInfo::defaultPrinterName();
        if (!fallback.isEmpty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(fallback);
            choice.used = CString(FromQString(fallback));
        } else {
            printer.setOutputFormat(QPrinter::PdfFormat);
            choice.pdf = true;
        }
    }

    // The paper as the document lays it out: a page size in its portrait form, turned
    // when the paper is wider than high.
    double width = paper.cx / 100.0, height = paper.cy / 100.0;
    if (!(width > 0 && height > 0)) {
        width = 210.0;
        height = 297.0;
    }
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    const QPageLayout::Orientation orientation = width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
    auto mm = [](LONG v) { return v > 0 ? v / 100.0 : 0.0; };
    const QMarginsF marginsMm(mm(margins.left), mm(margins.top), mm(margins.right), mm(margins.bottom));
    // A PDF file is drawn at the resolution of an ordinary office printer, so that the
    // one-pixel lines of the page stay visible.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setResolution(kPdfDpi);
    printer.setFullPage(true);
    if (!printer.setPageLayout(QPageLayout(size, orientation, marginsMm, QPageLayout::Millimeter, QMarginsF()))) {
        printer.setPageSize(size);
        printer.setPageOrientation(orientation);
    }
    printer.setFullPage(true);
    return choice;
}

void ReadPrinter(const QPrinter& printer, PrinterDevMode& devMode, SIZE* paper, RECT* margins)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        CopyName(devMode.dmDeviceName, FromQString(printer.printerName()));
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    CopyName(devMode.dmFormName, FromQString(size.name()));
    devMode.dmOrientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    devMode.dmPaperSize = short(size.windowsId());
    const QSizeF portrait = size.size(QPageSize::Millimeter);
    devMode.dmPaperWidth = short(std::lround(std::min(portrait.width(), portrait.height()) * 10.0));
    devMode.dmPaperLength = short(std::lround(std::max(portrait.width(), portrait.height()) * 10.0));
    if (paper) {
        const QRectF full = layout.fullRect(QPageLayout::Millimeter);
        *paper = SIZE{Hundredths(full.width()), Hundredths(full.height())};
    }
    if (margins) {
        const QMarginsF m = layout.margins(QPageLayout::Millimeter);
        *margins = RECT{Hundredths(m.left()), Hundredths(m.top()), Hundredths(m.right()), Hundredths(m.bottom())};
    }
}

CString GetSubstituteText(const PrinterChoice& choice)
{
    CString text;
    if (choice.substituted)
        text.Format("ﾌﾟﾘﾝﾀ \"%s\" が見つからないため、%s で印刷します。", choice.requested.c_str(),
                    choice.pdf ? "PDF" : choice.used.c_str());
    return text;
}

CString GetDeviceName(const PrinterDevMode& devMode)
{
    return NameOf(devMode.dmDeviceName);
}

void SetDeviceName(PrinterDevMode& devMode, const CString& name)
{
    CopyName(devMode.dmDeviceName, std::string(name.c_str()));
}

PrinterPageSetup GetPrinterChoice(const QPrinter& printer, const PrinterPageSetup& settings,
                                  const PrinterDevMode& before, const PrinterChoice& choice)
{
    PrinterPageSetup out = settings;
    out.hasDevMode = true;
    out.devMode = before;
    ReadPrinter(printer, out.devMode, nullptr, nullptr);
    if (choice.substituted && NameOf(out.devMode.dmDeviceName) == NameOf(before.dmDeviceName))
        CopyName(out.devMode.dmDeviceName, std::string(choice.requested.c_str()));
    return out;
}

BOOL TakePrinterChoice(const QPrinter& printer, const PrinterPageSetup& settings, const PrinterDevMode& before,
                       const PrinterChoice& choice, PrinterPageSetup& out)
{
    PrinterDevMode after = before;
    ReadPrinter(printer, after, nullptr, nullptr);
    const bool same = std::memcmp(after.dmDeviceName, before.dmDeviceName, sizeof after.dmDeviceName) == 0
                      && std::memcmp(after.dmFormName, before.dmFormName, sizeof after.dmFormName) == 0
                      && after.dmOrientation == before.dmOrientation && after.dmPaperSize == before.dmPaperSize
                      && after.dmPaperLength == before.dmPaperLength && after.dmPaperWidth == before.dmPaperWidth;
    if (same)
        return FALSE;
    out = GetPrinterChoice(printer, settings, before, choice);
    return TRUE;
}
