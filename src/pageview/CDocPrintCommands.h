// The document's side of the page view's print commands: the print settings dialog
// (32836), and what the page setup (32780) and printer setup (57606) change in the
// document once their dialogs, which the Qt view runs, were confirmed.
#pragma once

#include "document/PrinterPage.h"
#include "platform/types.h"

class CPageSetupRec;
class CTavixDocument;
class IDocCommandView;

class CDocPrintCommands {
public:
    explicit CDocPrintCommands(IDocCommandView& view) : m_view(view) {}

    // 32836: CDocPrintSetDlg on the document. On OK the settings go back; when any of
    // them changed, the document is marked modified and the view repainted. TRUE on OK.
    BOOL OnDocPrintSettings();

    // After the page setup's OK: the document's paper and margins (and those of its
    // page setup) are the dialog's. TRUE (and the document marked modified) when they
    // changed; the view then shows the whole page again.
    static BOOL ApplyPageSetup(CTavixDocument& document, SIZE paper, RECT margins);
    // After the printer setup's OK: the chosen printer (device mode) becomes the
    // document's and its stored printer record; the paper takes the chosen paper size,
    // turned to the chosen orientation. The document is marked modified.
    static void ApplyPrinterSetup(CTavixDocument& document, const PrinterPageSetup& chosen);
    // The same for a page setup of its own (the main frame's, shared by the data
    // documents); the record may be null.
    static void ApplyPrinterSetup(PrinterPageSetup& setup, CPageSetupRec* record, const PrinterPageSetup& chosen);
    // Portrait (orientation 1) with a paper wider than high, or landscape with a paper
    // higher than wide: width and height change places.
    static void MatchPaperToOrientation(PrinterPageSetup& setup);

private:
    IDocCommandView& m_view;
};
