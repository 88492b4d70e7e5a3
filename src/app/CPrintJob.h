// The framework's printing for the views: the print, printer-setup, page-setup and
// preview dialogs (CPrintDialogs; tests install answers of their own), and the page
// loop that draws a view's sheets through CQtDC on a QPrinter (PrintPages).
#pragma once

#include "pageview/CPrintInfo.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <functional>

class CDC;
class QPrinter;
class QWidget;

// What a view does for printing, as the framework asks it.
class IPrintableView {
public:
    virtual ~IPrintableView() = default;
    // Sets the document's pages (and the page a preview opens on); FALSE cancels.
    virtual BOOL OnPreparePrinting(CPrintInfo& info) = 0;
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo& info) {}
    // Draws sheet info.curPage.
    virtual void OnPrint(CDC* dc, CPrintInfo& info) = 0;
    virtual void OnEndPrinting(CDC* dc, CPrintInfo& info) {}
    // The document's file title: the print job's name, and a PDF file's title.
    virtual CString GetDocumentTitle() const { return CString(); }
};

class CPrintDialogs {
public:
    virtual ~CPrintDialogs() = default;

    // The print dialog: printer, paper, the page range within info's pages (written to
    // info.fromPage and info.toPage). TRUE when confirmed. PDF output is offered.
    virtual BOOL DoPrintDialog(QPrinter& printer, CPrintInfo& info, QWidget* parent);
    // The printer setup ("ﾌﾟﾘﾝﾀの設定"): the printer, its paper and the orientation,
    // nothing printed.
    virtual BOOL DoPrinterSetup(QPrinter& printer, QWidget* parent);
    // The page setup: paper, orientation and margins.
    virtual BOOL DoPageSetup(QPrinter& printer, QWidget* parent);
    // The preview window of the sheets paint draws on the preview's printer, opened on
    // page openOnPage; returns when it is closed.
    virtual void DoPreview(QPrinter& printer, int openOnPage, const std::function<void(QPrinter*)>& paint,
                           QWidget* parent);

    // The dialogs in use: the Qt ones unless others were installed.
    static CPrintDialogs& Get();
    // Installs dialogs (not owned); null goes back to the Qt ones. Returns the previous.
    static CPrintDialogs* Install(CPrintDialogs* dialogs);
};

// Prints info's pages (GetFirstPage .. GetLastPage) on the printer. A PDF file is
// written as every file the program saves (CSafeFileWriter): to a temporary file beside
// it, renamed into place once the whole file is on the disk, so a failed print keeps an
// earlier file, and a read-only file is not replaced. Returns the number of sheets, or -1
// when the printer could not be started or the file not be written.
int PrintPages(IPrintableView& view, QPrinter& printer, CPrintInfo& info);
// Draws every page of info on a preview's printer.
void PaintPages(IPrintableView& view, QPrinter* printer, CPrintInfo info);
