// Printing the data list of the grid view: the print-out (CDiscoDataPrint) paginates
// the table on the main frame's page setup and draws each sheet; the view runs the
// print and preview jobs, lending the main frame's printer to the application.
#include "app/CDiscoDatView.h"

#include "app/CDiscoData.h"
#include "app/CMainFrame.h"
#include "app/CPrintJob.h"
#include "app/CTavixanApp.h"
#include "app/QtPrinterSetup.h"
#include "data/CDataSetEntry.h"
#include "document/CDrawContext.h"
#include "document/CFontAttr.h"
#include "pageview/CDiscoDataPrint.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"

#include "ShellResources.h"

#include <QApplication>
#include <QPrinter>

#include <memory>

namespace {

// The page setup and font of a view without a main frame: A4, the default margins.
struct FallbackPrinter {
    FallbackPrinter()
    {
        // Width then height of A4; the margins below use the same unit as the paper size.
        setup.paper = SIZE{21000, 29700};
        setup.margins = RECT{2000, 2000, 1500, 1500};
        font.SetPointSize(10);
    }
    PrinterPageSetup setup;
    CPageSetupRec record;
    CFontAttr font;
};

// One instance for the whole program, built on first use. CDiscoDataPrint keeps pointers into it,
// so it has to outlive every view, which a function-local static does.
FallbackPrinter& Fallback()
{
    static FallbackPrinter fallback;
    return fallback;
}

// The list's sheets for the print job.
class DataPrintable : public IPrintableView {
public:
    // Holds the print-out by reference, so it lives only as a local inside one print or preview
    // call.
    DataPrintable(CDiscoDataPrint& print, const CString& title) : m_print(print), m_title(title) {}
    CString GetDocumentTitle() const override { return m_title; }
    BOOL OnPreparePrinting(CPrintInfo& info) override
    {
        // A paper without room for one record line is refused, never divided by.
        if (m_print.Paginate() <= 0) {
            GetUiServices().MessageBox(CDiscoDataPrint::kNoRoomText, CDiscoDataPrint::kPrintCaption,
                                       MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        // Pages are numbered from 1; the dialog and preview may offer 1 up to the count that
        // Paginate just computed.
        info.minPage = 1;
        info.maxPage = UINT(m_print.GetPageCount());
        return TRUE;
    }
    void OnPrint(CDC* dc, CPrintInfo& info) override
    {
        // A fresh context for each sheet, fixed at 100 percent so no zoom is applied to the
        // printed list.
        CDrawContext context;
        context.InitFromDC(dc);
        context.SetZoomPercent(100);
        // curPage is passed as it is, 1-based like the range set in OnPreparePrinting.
        m_print.PrintPage(dc, context, int(info.curPage));
    }

private:
    CDiscoDataPrint& m_print;
    CString m_title;
};

// Builds the printer for the dialog and the preview: the printer named in settings, with the paper
// and margins of paper. PDF output without a file name gets the document's path with .pdf instead,
// so a.tvq becomes a.pdf; an unsaved document leaves the name empty.
std::unique_ptr<QPrinter> MakeListPrinter(const PrinterPageSetup& settings, const PrinterPageSetup& paper,
                                          const char* pdfPath, const CString& documentPath, PrinterChoice* choice)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    *choice = SetUpPrinter(*printer, GetRequestedPrinterName(settings, nullptr), paper.paper, paper.margins, pdfPath);
    if (choice->pdf && printer->outputFileName().isEmpty() && !documentPath.IsEmpty())
        printer->setOutputFileName(ToQtPath(ReplacePathExtension(documentPath, ".pdf")));
    // A non-empty text from GetSubstituteText for this choice is shown in the main frame's status
    // bar.
    const CString text = GetSubstituteText(*choice);
    if (!text.IsEmpty())
        if (CMainFrame* main = GetMainFrame())
            main->SetStatusText(text);
    return printer;
}

} // namespace

// Builds the print-out on the main frame's setup, or on the shared fallback, then registers the
// four print commands with their enable rules.
void CDiscoDatView::RegisterPrintCommands()
{
    // The print-out on the main frame's page setup and data print font.
    if (CMainFrame* main = GetMainFrame())
        m_print = std::make_unique<CDiscoDataPrint>(main->GetPageSetupDialog(), main->GetPrinterRecord(),
                                                    main->GetDataPrintFontAttr());
    else
        m_print = std::make_unique<CDiscoDataPrint>(&Fallback().setup, &Fallback().record, &Fallback().font);
    m_print->SetTable(m_document.GetTable());
    m_print->SetFileInfo(&m_document.GetFileInfo());
    // Without a main frame, the page setup counts as not run (FALSE).
    m_print->SetPageSetupRunner([] {
        CMainFrame* main = GetMainFrame();
        return main ? main->RunPageSetup(QApplication::activeModalWidget()) : FALSE;
    });

    // Print and preview are enabled only when the main frame has a printer; with no main frame
    // they stay enabled.
    auto hasPrinter = [](CCmdUI& ui) {
        CMainFrame* main = GetMainFrame();
        ui.Enable(main ? main->HasPrinter() : TRUE);
    };
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); }, hasPrinter);
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { PrintDirect(); }, [](CCmdUI& ui) { ui.Enable(TRUE); });
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); }, hasPrinter);
    // Settings are disabled while the grid is editing; OnDataPrintSettings checks this again.
    AddCommand(ID_DATA_PRINT_SETTINGS, [this] { OnDataPrintSettings(); },
               [this](CCmdUI& ui) { ui.Enable(!m_model.IsEditing()); });
}

// Prints through the dialog. The view's own page setup is pushed as the application's current
// printer for the whole call and popped at the end on every path, cancel included. The dialog
// therefore starts from it, and any choice is stored in the application's setup, or in the view's
// own when there is no application.
void CDiscoDatView::OnFilePrint()
{
    PrinterPageSetup* own = m_print->GetPageSetup();
    CTavixanApp* app = AfxGetTavixanApp();
    if (app)
        app->PushPrinter(own);
    const PrinterPageSetup settings = app ? app->GetCurrentPrinter() : *own;

    PrinterChoice choice;
    std::unique_ptr<QPrinter> printer = MakeListPrinter(settings, *own, nullptr, m_document.GetPathName(), &choice);
    // The printer's state right after setup is read into before, so TakePrinterChoice can tell
    // what the dialog changed; a choice is stored only when it returns TRUE.
    PrinterDevMode before = settings.devMode;
    ReadPrinter(*printer, before, nullptr, nullptr);
    DataPrintable printable(*m_print, m_document.GetTitle());
    CPrintInfo info;
    if (printable.OnPreparePrinting(info) && CPrintDialogs::Get().DoPrintDialog(*printer, info, this)) {
        PrinterPageSetup chosen;
        if (TakePrinterChoice(*printer, settings, before, choice, chosen)) {
            if (app)
                app->SetCurrentPrinter(chosen);
            else
                *own = chosen;
        }
        // A wait cursor covers the page loop; a negative sheet count from PrintPages means the job
        // failed.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int sheets = PrintPages(printable, *printer, info);
        QApplication::restoreOverrideCursor();
        if (sheets < 0)
            GetUiServices().MessageBox("印刷できませんでした。", LoadShellString(AFX_IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
    }
    if (app)
        app->PopPrinter(own);
}

// Prints without a dialog to the application's current printer, using the view's own paper and
// margins. Returns the sheet count from PrintPages, 0 when the list does not paginate, and -1 when
// output goes to PDF with no file name and the document has no path to name it after.
int CDiscoDatView::PrintDirect(const char* pdfPath)
{
    CTavixanApp* app = AfxGetTavixanApp();
    const PrinterPageSetup settings = app ? app->GetCurrentPrinter() : PrinterPageSetup();
    PrinterChoice choice;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The device name comes from the dev mode only when settings carry one; otherwise an empty
    // name is passed.
    choice = SetUpPrinter(*printer, settings.hasDevMode ? GetDeviceName(settings.devMode) : CString(),
                          m_print->GetPageSetup()->paper, m_print->GetPageSetup()->margins, pdfPath);
    if (choice.pdf && printer->outputFileName().isEmpty()) {
        if (m_document.GetPathName().IsEmpty())
            return -1;
        printer->setOutputFileName(ToQtPath(ReplacePathExtension(m_document.GetPathName(), ".pdf")));
    }
    DataPrintable printable(*m_print, m_document.GetTitle());
    CPrintInfo info;
    // Marks the job as a direct print.
    info.direct = TRUE;
    if (!printable.OnPreparePrinting(info))
        return 0;
    return PrintPages(printable, *printer, info);
}

// Print preview with the same push and pop of the printer as OnFilePrint. Any printer chosen in
// the preview is taken afterwards in the same way.
void CDiscoDatView::OnFilePrintPreview()
{
    PrinterPageSetup* own = m_print->GetPageSetup();
    CTavixanApp* app = AfxGetTavixanApp();
    if (app)
        app->PushPrinter(own);
    const PrinterPageSetup settings = app ? app->GetCurrentPrinter() : *own;

    PrinterChoice choice;
    std::unique_ptr<QPrinter> printer = MakeListPrinter(settings, *own, nullptr, m_document.GetPathName(), &choice);
    PrinterDevMode before = settings.devMode;
    ReadPrinter(*printer, before, nullptr, nullptr);
    DataPrintable printable(*m_print, m_document.GetTitle());
    CPrintInfo info;
    info.preview = TRUE;
    if (printable.OnPreparePrinting(info)) {
        // The paint callback captures printable and info by reference, so it is valid only while
        // this call runs.
        CPrintDialogs::Get().DoPreview(*printer, 1, [&printable, &info](QPrinter* p) { PaintPages(printable, p, info); },
                                       this);
        PrinterPageSetup chosen;
        if (TakePrinterChoice(*printer, settings, before, choice, chosen)) {
            if (app)
                app->SetCurrentPrinter(chosen);
            else
                *own = chosen;
        }
    }
    // The end of the preview gives the application its printer back.
    if (app)
        app->PopPrinter(own);
}

// The guard repeats the command's enable rule, so the settings dialog never opens during an edit,
// even if the command arrives without its enable check.
void CDiscoDatView::OnDataPrintSettings()
{
    if (m_model.IsEditing())
        return;
    m_print->DoSettingsDialog(GetDialogOwner());
}
