// A document's printer settings on a QPrinter and back. The printer is the one the
// settings name when this machine has it, else the default printer, else a PDF file:
// PDF output is always there, so printing never depends on an installed printer.
// The printer prints the document's paper in full-page mode, so device point (0, 0) is
// the paper's corner; the margins travel with the page layout.
#pragma once

#include "document/PrinterPage.h"
#include "platform/CString.h"
#include "platform/types.h"

class CPageSetupRec;
class CPrinterSetupDlg;
class QPrinter;
class QString;

// The PDF output's entry in the printer setup.
inline constexpr const char* kPdfPrinterName = "PDF ﾌｧｲﾙ";

struct PrinterChoice {
    CString requested;         // the printer the settings name; empty for none
    CString used;              // the printer the job goes to; empty for PDF
    bool pdf = false;
    bool substituted = false;  // the named printer is not installed here
};

// The printer a document's settings name: the stored record's device name (what the
// file says), else the device mode's.
CString GetRequestedPrinterName(const PrinterPageSetup& setup, const CPageSetupRec* record);
// Whether this machine has a printer of that name.
bool IsPrinterInstalled(const CString& name);

// Sets up the printer for the paper (0.01 mm, width and height as the page shows it)
// and margins on the requested printer; pdfPath (may be empty) is the output file when
// the job goes to PDF.
PrinterChoice SetUpPrinter(QPrinter& printer, const CString& requested, SIZE paper, RECT margins, const char* pdfPath);
// The printer's choice as a device mode: its name (kept as it was for PDF output),
// form name, orientation (1 portrait, 2 landscape), paper id and portrait size in
// 0.1 mm. paper (may be null): the paper as printed, width and height in 0.01 mm.
void ReadPrinter(const QPrinter& printer, PrinterDevMode& devMode, SIZE* paper, RECT* margins);
// "ﾌﾟﾘﾝﾀ \"X\" がないため、Y に印刷します。" for a substituted printer, else empty.
CString GetSubstituteText(const PrinterChoice& choice);

// A program path as a QString file name and back.
QString ToQtPath(const char* path);

// The device name of a device mode (ends within its 32 bytes), and a new one (cut to
// 31 bytes without splitting a character).
CString GetDeviceName(const PrinterDevMode& devMode);
void SetDeviceName(PrinterDevMode& devMode, const CString& name);
// The settings with the printer's choice after a dialog on a printer set up from them
// (before: the device mode read right after the set-up). A substitute printer that was
// left as it was keeps the requested name, so the stored printer is not replaced.
PrinterPageSetup GetPrinterChoice(const QPrinter& printer, const PrinterPageSetup& settings,
                                  const PrinterDevMode& before, const PrinterChoice& choice);
// The same, only when the user changed the printer or its paper: TRUE with out set.
BOOL TakePrinterChoice(const QPrinter& printer, const PrinterPageSetup& settings, const PrinterDevMode& before,
                       const PrinterChoice& choice, PrinterPageSetup& out);

// The printer setup dialog on a printer: this machine's printers and PDF output, each
// with its papers, the printer's own printer, paper and orientation chosen.
void LoadPrinterSetup(const QPrinter& printer, CPrinterSetupDlg& dlg);
// The dialog's printer, paper and orientation on the printer; its margins stay.
void StorePrinterSetup(const CPrinterSetupDlg& dlg, QPrinter& printer);
