/*
 * Moves a document's printer settings between a device mode and a QPrinter, and feeds the printer
 * setup dialog. SetUpPrinter picks the output and lays out the document's paper: a PDF file, the
 * named printer, the default printer, or PDF when there is none. ReadPrinter reads the printer
 * back into device-mode fields. GetPrinterChoice and TakePrinterChoice compare that reading with
 * the mode read right after set-up, so only what the user changed is kept. LoadPrinterSetup and
 * StorePrinterSetup carry the printer into the dialog's lists and back. Qt works in millimetres,
 * while the device mode uses 0.1 mm and the page uses 0.01 mm.
 */
#include "app/QtPrinterSetup.h"

#include "document/CPageSetupRec.h"
#include "pageview/CPrinterSetupDlg.h"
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
#include <vector>

namespace {

constexpr int kPdfDpi = 600;

// A name cut to end within the 32-byte field, never inside a double-byte character.
void CopyName(char (&field)[32], const std::string& name)
{
    // Zero-filling first keeps the cut name terminated and the unused bytes zero, which the byte
    // compare in TakePrinterChoice relies on. n is at most 31.
    std::memset(field, 0, sizeof field);
    const int n = SafeTruncateLength(name.c_str(), int(name.size()), int(sizeof field) - 1);
    std::memcpy(field, name.data(), size_t(n));
}

CString NameOf(const char (&field)[32])
{
    size_t n = 0;
    // The scan stops at 32 bytes, so a field without a terminating zero still gives a bounded
    // name.
    while (n < sizeof field && field[n])
        ++n;
    return CString(field, int(n));
}

LONG Hundredths(double mm)
{
    // Converts millimetres to 0.01 mm, rounded; for example, 210.0 gives 21000.
    return LONG(std::lround(mm * 100.0));
}

// A page size in its portrait form, 0.1 mm as a device mode holds it.
void PortraitTenths(const QPageSize& size, short& width, short& length)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // The shorter side becomes the width: A4 landscape, 297 by 210 mm, gives width 2100 and length
    // 2970.
    width = short(std::lround(std::min(mm.width(), mm.height()) * 10.0));
    length = short(std::lround(std::max(mm.width(), mm.height()) * 10.0));
}

// The paper and orientation on the printer, drawn from the paper's corner; the margins
// travel with the layout.
void SetPaper(QPrinter& printer, const QPageSize& size, QPageLayout::Orientation orientation, const QMarginsF& margins)
{
    printer.setFullPage(true);
    // If the printer rejects the whole layout, size and orientation are set on their own and the
    // margins are not applied.
    if (!printer.setPageLayout(QPageLayout(size, orientation, margins, QPageLayout::Millimeter, QMarginsF()))) {
        printer.setPageSize(size);
        printer.setPageOrientation(orientation);
    }
    // Full-page mode is set again after either path, so the printer always ends in it.
    printer.setFullPage(true);
}

// The papers offered for PDF output, and for a printer that names none.
std::vector<QPageSize> StandardPapers()
{
    std::vector<QPageSize> papers;
    // These seven fixed sizes, in this order, are what the dialog lists for PDF and for a printer
    // reporting no sizes.
    for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::JisB4, QPageSize::JisB5,
                                     QPageSize::Letter, QPageSize::Legal})
        papers.emplace_back(id);
    return papers;
}

CPrinterSetupDlg::Paper PaperOf(const QPageSize& size)
{
    CPrinterSetupDlg::Paper paper;
    paper.name = CString(FromQString(size.name()));
    PortraitTenths(size, paper.width, paper.length);
    return paper;
}

// The papers of a printer for the dialog, with the paper in use added first when the
// printer does not list it (a size of the document's own).
std::vector<CPrinterSetupDlg::Paper> PaperList(const std::vector<QPageSize>& sizes,
                                               const CPrinterSetupDlg::Paper& inUse)
{
    std::vector<CPrinterSetupDlg::Paper> papers;
    bool listed = false;
    for (const QPageSize& size : sizes) {
        papers.push_back(PaperOf(size));
        // Papers are matched by portrait size in 0.1 mm, not by name, so a size the printer names
        // differently still counts as listed.
        listed = listed || (papers.back().width == inUse.width && papers.back().length == inUse.length);
    }
    // A paper in use without a positive size is never added, so the list may then lack it.
    if (!listed && inUse.width > 0 && inUse.length > 0)
        papers.insert(papers.begin(), inUse);
    return papers;
}

} // namespace

QString ToQtPath(const char* path)
{
    // A null path gives an empty QString.
    return QString::fromStdString(ToNativePath(path ? path : ""));
}

CString GetRequestedPrinterName(const PrinterPageSetup& setup, const CPageSetupRec* record)
{
    // The record's name wins only when it is non-empty. Without a device mode the result is empty,
    // which SetUpPrinter treats as no request and does not mark as substituted.
    if (record && record->GetDeviceName()[0])
        return CString(record->GetDeviceName());
    return setup.hasDevMode ? NameOf(setup.devMode.dmDeviceName) : CString();
}

bool IsPrinterInstalled(const CString& name)
{
    if (name.IsEmpty())
        return false;
    // Needs an exact match against the printers Qt lists at the time of the call.
    return QPrinterInfo::availablePrinterNames().contains(ToQString(name.c_str()));
}

PrinterChoice SetUpPrinter(QPrinter& printer, const CString& requested, SIZE paper, RECT margins, const char* pdfPath)
{
    PrinterChoice choice;
    choice.requested = requested;
    // A PDF path wins over any requested printer, and the job is then never marked substituted.
    if (pdfPath && *pdfPath) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQtPath(pdfPath));
        choice.pdf = true;
    } else if (IsPrinterInstalled(requested)) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(ToQString(requested.c_str()));
        choice.used = requested;
    } else {
        // Only a non-empty request counts as substituted; an empty request falls back silently.
        choice.substituted = !requested.IsEmpty();
        const QString fallback = QPrinterInfo::defaultPrinterName();
        if (!fallback.isEmpty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(fallback);
            choice.used = CString(FromQString(fallback));
        } else {
            // With no default printer the job goes to PDF, and no output file name is set here.
            printer.setOutputFormat(QPrinter::PdfFormat);
            choice.pdf = true;
        }
    }

    // The paper as the document lays it out: a page size in its portrait form, turned
    // when the paper is wider than high.
    double width = paper.cx / 100.0, height = paper.cy / 100.0;
    // A zero or negative side falls back to A4, 210 by 297 mm.
    if (!(width > 0 && height > 0)) {
        width = 210.0;
        height = 297.0;
    }
    // FuzzyMatch lets a size close to a standard paper be taken as that paper. For example, paper
    // 29700 by 21000 gives a 210 by 297 mm size with landscape orientation.
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    const QPageLayout::Orientation orientation = width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Negative margins count as zero; 1500 gives 15 mm.
    auto mm = [](LONG v) { return v > 0 ? v / 100.0 : 0.0; };
    const QMarginsF marginsMm(mm(margins.left), mm(margins.top), mm(margins.right), mm(margins.bottom));
    // A PDF file is drawn at the resolution of an ordinary office printer, so that the
    // one-pixel lines of the page stay visible.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setResolution(kPdfDpi);
    SetPaper(printer, size, orientation, marginsMm);
    return choice;
}

void ReadPrinter(const QPrinter& printer, PrinterDevMode& devMode, SIZE* paper, RECT* margins)
{
    // For PDF output, or a native printer without a name, dmDeviceName is left as the caller had
    // it.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        CopyName(devMode.dmDeviceName, FromQString(printer.printerName()));
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    CopyName(devMode.dmFormName, FromQString(size.name()));
    devMode.dmOrientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    devMode.dmPaperSize = short(size.windowsId());
    PortraitTenths(size, devMode.dmPaperWidth, devMode.dmPaperLength);
    if (paper) {
        // fullRect follows the layout's orientation, so landscape A4 gives 29700 by 21000.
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
    // The text is empty unless the printer was substituted; with PDF output it names PDF instead
    // of a printer.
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
    // The name is cut to 31 bytes through CopyName.
    CopyName(devMode.dmDeviceName, std::string(name.c_str()));
}

PrinterPageSetup GetPrinterChoice(const QPrinter& printer, const PrinterPageSetup& settings,
                                  const PrinterDevMode& before, const PrinterChoice& choice)
{
    PrinterPageSetup out = settings;
    out.hasDevMode = true;
    // The printer is read onto before, so fields ReadPrinter does not write keep their set-up
    // values.
    out.devMode = before;
    ReadPrinter(printer, out.devMode, nullptr, nullptr);
    // After a substitution, before already holds the fallback printer's name. An unchanged name
    // means the user kept the fallback, so the requested name is written back and remains the
    // stored printer.
    if (choice.substituted && NameOf(out.devMode.dmDeviceName) == NameOf(before.dmDeviceName))
        CopyName(out.devMode.dmDeviceName, std::string(choice.requested.c_str()));
    return out;
}

BOOL TakePrinterChoice(const QPrinter& printer, const PrinterPageSetup& settings, const PrinterDevMode& before,
                       const PrinterChoice& choice, PrinterPageSetup& out)
{
    // Starting from before makes any field that ReadPrinter leaves alone compare equal.
    PrinterDevMode after = before;
    ReadPrinter(printer, after, nullptr, nullptr);
    // Names are compared over all 32 bytes, which works because CopyName zero-fills them.
    const bool same = std::memcmp(after.dmDeviceName, before.dmDeviceName, sizeof after.dmDeviceName) == 0
                      && std::memcmp(after.dmFormName, before.dmFormName, sizeof after.dmFormName) == 0
                      && after.dmOrientation == before.dmOrientation && after.dmPaperSize == before.dmPaperSize
                      && after.dmPaperLength == before.dmPaperLength && after.dmPaperWidth == before.dmPaperWidth;
    // When nothing changed, out is left as it was.
    if (same)
        return FALSE;
    out = GetPrinterChoice(printer, settings, before, choice);
    return TRUE;
}

void LoadPrinterSetup(const QPrinter& printer, CPrinterSetupDlg& dlg)
{
    const QPageLayout layout = printer.pageLayout();
    CPrinterSetupDlg::Paper inUse = PaperOf(layout.pageSize());
    // A size Qt does not know gets the dialog's user-defined name instead of Qt's generated one.
    if (layout.pageSize().id() == QPageSize::Custom)
        inUse.name = "ﾕｰｻﾞｰ定義ｻｲｽﾞ";
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;

    std::vector<CPrinterSetupDlg::Printer> printers;
    int chosen = -1;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        CPrinterSetupDlg::Printer entry;
        entry.name = CString(FromQString(name));
        const QList<QPageSize> supported = QPrinterInfo::printerInfo(name).supportedPageSizes();
        entry.papers = PaperList(supported.isEmpty() ? StandardPapers()
                                                     : std::vector<QPageSize>(supported.begin(), supported.end()),
                                 inUse);
        // With PDF output no installed printer is chosen, even one whose name matches.
        if (!pdf && name == printer.printerName())
            chosen = int(printers.size());
        printers.push_back(std::move(entry));
    }
    // PDF output is always there.
    CPrinterSetupDlg::Printer file;
    file.name = kPdfPrinterName;
    file.file = true;
    file.papers = PaperList(StandardPapers(), inUse);
    printers.push_back(std::move(file));
    // PDF output selects the last entry. A native printer that is not listed falls back to index
    // 0: the first installed printer, or the PDF entry when none is installed.
    if (chosen < 0)
        chosen = pdf ? int(printers.size()) - 1 : 0;

    dlg.m_printer = chosen;
    // The list holds the paper in use (PaperList).
    dlg.m_paper = CPrinterSetupDlg::FindPaper(printers[size_t(chosen)].papers, inUse);
    dlg.m_orientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    dlg.SetPrinters(std::move(printers));
}

void StorePrinterSetup(const CPrinterSetupDlg& dlg, QPrinter& printer)
{
    const CPrinterSetupDlg::Printer* chosen = dlg.GetChosenPrinter();
    // With no printer chosen in the dialog, the printer is left unchanged.
    if (!chosen)
        return;
    const QPageLayout before = printer.pageLayout();
    if (chosen->file) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The output file name is not touched here.
        printer.setResolution(kPdfDpi);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(ToQString(chosen->name.c_str()));
    }
    QPageSize size = before.pageSize();
    if (const CPrinterSetupDlg::Paper* paper = dlg.GetChosenPaper()) {
        short width = 0, length = 0;
        // The current size is kept when the dialog's paper has the same portrait size, so its Qt
        // id and name survive; only a different paper builds a new fuzzy-matched size.
        PortraitTenths(size, width, length);
        if (paper->width != width || paper->length != length)
            size = QPageSize(QSizeF(paper->width / 10.0, paper->length / 10.0), QPageSize::Millimeter, QString(),
                             QPageSize::FuzzyMatch);
    }
    // The margins come from the layout as it was before the change, in millimetres.
    SetPaper(printer, size, dlg.IsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
             before.margins(QPageLayout::Millimeter));
}
