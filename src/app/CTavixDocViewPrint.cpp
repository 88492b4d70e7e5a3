// Printing, print preview, page and printer setup, the print settings and the page
// bitmap of the page view. The document lends its printer to the application for
// each print and preview; the pages are drawn by CPagePrinter through CQtDC on a
// QPrinter made from the document's settings.
#include "app/CTavixDocView.h"

#include "app/CMainFrame.h"
#include "app/CPrintJob.h"
#include "app/CTavixanApp.h"
#include "app/QtPrinterSetup.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocument.h"
#include "pageview/CDocPrintCommands.h"
#include "imagelib/CImageBuffer.h"
#include "pageview/CPagePrinter.h"
#include "pageview/CPageViewCommandAdapter.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/qt/CQtDC.h"

#include "ShellResources.h"

#include <QApplication>
#include <QImage>
#include <QPrinter>

#include <memory>

namespace {

// These are the caption and the two result messages for SavePageBitmap, which picks kBitmapSaved
// or kBitmapFailed from the result of WritePageBitmap.
constexpr const char* kBitmapCaption = "ﾋﾞｯﾄﾏｯﾌﾟ出力";
constexpr const char* kBitmapFailed = "ﾍﾟｰｼﾞｲﾒｰｼﾞの保存に失敗しました。";
constexpr const char* kBitmapSaved = "ﾍﾟｰｼﾞｲﾒｰｼﾞを保存しました。";
// The page bitmap is drawn at the reference screen's resolution.
constexpr int kBitmapDpi = 96;

// The document's sheets for the print job.
class DocPrintable : public IPrintableView {
public:
    // A reference to the view is kept, so the view must outlive the printable. The title is copied
    // at construction.
    DocPrintable(CTavixDocView& view, CTavixDocument& document)
        : m_view(view), m_printer(&document), m_title(document.GetTitle())
    {
    }
    CString GetDocumentTitle() const override { return m_title; }
    BOOL OnPreparePrinting(CPrintInfo& info) override
    {
        // CPagePrinter fills the page range in info, starting from the view's current page.
        m_printer.OnPreparePrinting(info, m_view.GetCurrentPage());
        // A range whose maximum is below its minimum has no page in it. That returns FALSE, so the
        // callers skip the dialog, the preview or the printing.
        return info.maxPage >= info.minPage ? TRUE : FALSE;
    }
    void OnPrint(CDC* dc, CPrintInfo& info) override { m_printer.OnPrint(dc, info); }

private:
    CTavixDocView& m_view;
    CPagePrinter m_printer;
    CString m_title;
};

// A printer for the document on the settings; the substitute is reported in the
// status bar.
std::unique_ptr<QPrinter> MakeDocPrinter(const CTavixDocument& doc, const PrinterPageSetup& settings,
                                         const char* pdfPath, PrinterChoice* choice)
{
    // A high-resolution printer is built. SetUpPrinter is given the name from the settings or the
    // document's printer record, plus the paper and margins, and it fills choice, including
    // whether output goes to PDF.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    *choice = SetUpPrinter(*printer, GetRequestedPrinterName(settings, &doc.GetPrinterRecord()), doc.GetPaperSize(),
                           doc.GetMargins(), pdfPath);
    // For PDF output with no file name yet, the file goes beside the saved document with its
    // extension replaced; /data/plan.abc gives /data/plan.pdf. An unsaved document leaves the name
    // empty.
    if (choice->pdf && printer->outputFileName().isEmpty() && !doc.GetPathName().IsEmpty())
        printer->setOutputFileName(ToQtPath(ReplacePathExtension(doc.GetPathName(), ".pdf")));
    // Only a non-empty substitute text is shown, and only while a main frame exists.
    const CString text = GetSubstituteText(*choice);
    if (!text.IsEmpty())
        if (CMainFrame* main = GetMainFrame())
            main->SetStatusText(text);
    return printer;
}

// This records the printer's state right after setup, starting from the settings' dev mode.
// Callers pass it as the "before" state to TakePrinterChoice or GetPrinterChoice after a dialog.
PrinterDevMode ReadStart(const QPrinter& printer, const PrinterPageSetup& settings)
{
    PrinterDevMode devMode = settings.devMode;
    ReadPrinter(printer, devMode, nullptr, nullptr);
    return devMode;
}

// The bitmap of the paper at the context's resolution and the buffer for its pixels;
// a bitmap deeper than 24 bits is written with 24.
BOOL CreatePageBitmap(const CDrawContext& context, SIZE paper, CImageBuffer* buffer, QImage& image)
{
    // The context converts the paper size to device pixels. A side below 1 or above kImageMaxSide
    // is rejected before anything is allocated.
    const SIZE size = context.PageToDeviceSize(paper);
    if (size.cx < 1 || size.cy < 1 || size.cx > kImageMaxSide || size.cy > kImageMaxSide)
        return FALSE;
    image = QImage(int(size.cx), int(size.cy), QImage::Format_RGB32);
    const int bits = image.depth();
    // A null image means the allocation failed, and depths of 7 or less are refused.
    if (image.isNull() || bits <= 7)
        return FALSE;
    // 96 / 0.0254 = 3779.53, and adding 0.5 before the int conversion gives 3780, so the image
    // records 96 dpi on both axes.
    const int dotsPerMeter = int(kBitmapDpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // Format_RGB32 has depth 32, so the buffer is created with 24 bits per pixel.
    return ImageBufferCreate(buffer, int(size.cx), int(size.cy), bits > 24 ? 24 : bits, kBitmapDpi, nullptr);
}

// The page's items in page order on white.
BOOL RenderPageBitmap(CTavixDocPage& page, CDrawContext& context, QImage& image)
{
    // The fill comes first because a newly built QImage holds undefined pixels, and items paint
    // only their own shapes.
    image.fill(Qt::white);
    CQtDC dc(&image);
    if (!dc.IsValid())
        return FALSE;
    // Items draw in index order, so a later item covers an earlier one. Null items are skipped.
    for (int i = 0; i < page.GetItemCount(); ++i)
        if (CTavixDocItem* item = page.GetItem(i))
            item->Draw(&dc, context);
    return TRUE;
}

// The pixels as the bitmap holds them: blue, green, red per pixel.
BOOL CopyPageBitmap(const QImage& image, CImageBuffer* buffer)
{
    // Every row is checked first. A missing row, or a stride under 3 bytes per pixel, ends the
    // copy with FALSE; a 1000-pixel-wide image needs at least 3000 bytes per row.
    for (int y = 0; y < image.height(); ++y) {
        BYTE* row = ImageBufferGetRow(buffer, y);
        if (!row || buffer->stride < 3 * image.width())
            return FALSE;
        // An RGB32 scan line holds one 32-bit QRgb per pixel; only its blue, green and red bytes
        // are copied, and alpha is dropped.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = BYTE(qBlue(line[x]));
            row[3 * x + 1] = BYTE(qGreen(line[x]));
            row[3 * x + 2] = BYTE(qRed(line[x]));
        }
    }
    return TRUE;
}

// With no main frame the printer-dependent commands count as having a printer and stay enabled.
BOOL HasPrinterNow()
{
    CMainFrame* main = GetMainFrame();
    return main ? main->HasPrinter() : TRUE;
}

} // namespace

void CTavixDocView::RegisterPrintCommands()
{
    // Print, preview and printer setup follow the main frame's printer state. Direct print,
    // properties and print settings are always enabled.
    auto hasPrinter = [](CCmdUI& ui) { ui.Enable(HasPrinterNow()); };
    auto always = [](CCmdUI& ui) { ui.Enable(TRUE); };
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); }, hasPrinter);
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { PrintDirect(); }, always);
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); }, hasPrinter);
    AddCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); }, hasPrinter);
    AddCommand(ID_DOC_PROPERTIES, [this] { OnDocProperties(); }, always);
    AddCommand(ID_DOC_PRINT_SETTINGS, [this] { OnDocPrintSettings(); }, always);
    // Saving the bitmap needs a current page that holds at least one item.
    AddCommand(ID_PAGE_BITMAP, [this] { SavePageBitmap(); },
               [this](CCmdUI& ui) { ui.Enable(GetCurrentPage() && GetCurrentPage()->GetItemCount() > 0); });
}

// --- Print and preview ------------------------------------------------------------------------

void CTavixDocView::OnFilePrint()
{
    CTavixDocument* doc = GetDocument();
    if (!doc)
        return;
    // The document's page setup is lent to the application for the whole command. After the lend,
    // settings copies the application's current printer; with no application, the document's own
    // setup is used directly.
    CTavixanApp* app = AfxGetTavixanApp();
    PrinterPageSetup& own = doc->GetPageSetup();
    if (app)
        app->PushPrinter(&own);
    const PrinterPageSetup settings = app ? app->GetCurrentPrinter() : own;

    PrinterChoice choice;
    std::unique_ptr<QPrinter> printer = MakeDocPrinter(*doc, settings, nullptr, &choice);
    const PrinterDevMode before = ReadStart(*printer, settings);
    DocPrintable printable(*this, *doc);
    CPrintInfo info;
    // The print dialog opens only when a page range was prepared. A cancelled dialog skips
    // printing but still reaches the pop at the end.
    if (printable.OnPreparePrinting(info) && CPrintDialogs::Get().DoPrintDialog(*printer, info, this)) {
        PrinterPageSetup chosen;
        // Only when TakePrinterChoice returns TRUE is the chosen printer stored, either in the
        // application or in the document's own setup.
        if (TakePrinterChoice(*printer, settings, before, choice, chosen)) {
            // The printer chosen in the dialog becomes the document's.
            if (app)
                app->SetCurrentPrinter(chosen);
            else
                own = chosen;
            // The printer record also receives the dev mode, and MakeDocPrinter reads that record
            // when it picks the printer next time.
            doc->GetPrinterRecord().CopyFromDevMode(&chosen.devMode);
        }
        // PrintPages returns the sheet count. Only a negative count is reported to the user.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int sheets = PrintPages(printable, *printer, info);
        QApplication::restoreOverrideCursor();
        if (sheets < 0)
            GetUiServices().MessageBox("印刷できませんでした。", LoadShellString(AFX_IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
    }
    // PopPrinter copies the application's printer, including any SetCurrentPrinter above, back
    // into the document's setup. When the last lend ends, the application's own printer is
    // restored.
    if (app)
        app->PopPrinter(&own);
}

// Returns -1 with no document, or for PDF output with no file name on a document that was never
// saved. Returns 0 when no page range was prepared; otherwise it returns what PrintPages returns.
int CTavixDocView::PrintDirect(const char* pdfPath)
{
    CTavixDocument* doc = GetDocument();
    if (!doc)
        return -1;
    // The application's printer, without lending the document's.
    CTavixanApp* app = AfxGetTavixanApp();
    const PrinterPageSetup settings = app ? app->GetCurrentPrinter() : PrinterPageSetup();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Only settings with a dev mode name a device; an empty name leaves the choice to
    // SetUpPrinter.
    PrinterChoice choice = SetUpPrinter(*printer, settings.hasDevMode ? GetDeviceName(settings.devMode) : CString(),
                                        doc->GetPaperSize(), doc->GetMargins(), pdfPath);
    if (choice.pdf && printer->outputFileName().isEmpty()) {
        if (doc->GetPathName().IsEmpty())
            return -1;
        printer->setOutputFileName(ToQtPath(ReplacePathExtension(doc->GetPathName(), ".pdf")));
    }
    DocPrintable printable(*this, *doc);
    CPrintInfo info;
    info.direct = TRUE;
    if (!printable.OnPreparePrinting(info))
        return 0;
    return PrintPages(printable, *printer, info);
}

void CTavixDocView::OnFilePrintPreview()
{
    CTavixDocument* doc = GetDocument();
    if (!doc)
        return;
    CTavixanApp* app = AfxGetTavixanApp();
    PrinterPageSetup& own = doc->GetPageSetup();
    if (app)
        app->PushPrinter(&own);
    const PrinterPageSetup settings = app ? app->GetCurrentPrinter() : own;

    PrinterChoice choice;
    std::unique_ptr<QPrinter> printer = MakeDocPrinter(*doc, settings, nullptr, &choice);
    const PrinterDevMode before = ReadStart(*printer, settings);
    DocPrintable printable(*this, *doc);
    CPrintInfo info;
    info.preview = TRUE;
    if (printable.OnPreparePrinting(info)) {
        // The preview opens at the current page. The callback paints through the printer the
        // preview hands it, and reads printable and info by reference.
        CPrintDialogs::Get().DoPreview(*printer, int(info.curPage),
                                       [&printable, &info](QPrinter* p) { PaintPages(printable, p, info); }, this);
        PrinterPageSetup chosen;
        // A printer picked in the preview is kept the same way as in OnFilePrint.
        if (TakePrinterChoice(*printer, settings, before, choice, chosen)) {
            if (app)
                app->SetCurrentPrinter(chosen);
            else
                own = chosen;
            doc->GetPrinterRecord().CopyFromDevMode(&chosen.devMode);
        }
    }
    // The end of the preview gives the application its printer back.
    if (app)
        app->PopPrinter(&own);
}

void CTavixDocView::DrawPageFooter(CDC* dc, CDrawContext* context, UINT page, UINT count)
{
    // A new CPagePrinter is built for each call, on the view's document.
    CPagePrinter(GetDocument()).DrawPageFooter(dc, context, page, count);
}

// --- Printer setup, page setup, print settings -------------------------------------------------

void CTavixDocView::OnFilePrintSetup()
{
    CTavixDocument* doc = GetDocument();
    if (!doc)
        return;
    // This works on a copy of the document's own setup, without a lend. Cancelling the dialog
    // leaves the document and the view unchanged.
    const PrinterPageSetup settings = doc->GetPageSetup();
    PrinterChoice choice;
    std::unique_ptr<QPrinter> printer = MakeDocPrinter(*doc, settings, nullptr, &choice);
    const PrinterDevMode before = ReadStart(*printer, settings);
    if (!CPrintDialogs::Get().DoPrinterSetup(*printer, this))
        return;
    const PrinterPageSetup chosen = GetPrinterChoice(*printer, settings, before, choice);
    CDocPrintCommands::ApplyPrinterSetup(*doc, chosen);
    if (CTavixDocPage* page = GetCurrentPage()) {
        // The zoom is reset to 0 and FitPage is called, so the page follows the new paper. The
        // view is repainted even with no current page.
        page->SetZoom(0);
        FitPage();
    }
    InvalidateView();
}

void CTavixDocView::OnDocProperties()
{
    CTavixDocument* doc = GetDocument();
    if (!doc)
        return;
    const PrinterPageSetup settings = doc->GetPageSetup();
    PrinterChoice choice;
    std::unique_ptr<QPrinter> printer = MakeDocPrinter(*doc, settings, nullptr, &choice);
    if (!CPrintDialogs::Get().DoPageSetup(*printer, this))
        return;
    PrinterDevMode devMode = settings.devMode;
    SIZE paper;
    RECT margins;
    // ReadPrinter reads the paper size and margins left by the page setup dialog, and
    // ApplyPageSetup stores them in the document.
    ReadPrinter(*printer, devMode, &paper, &margins);
    CDocPrintCommands::ApplyPageSetup(*doc, paper, margins);
    if (CTavixDocPage* page = GetCurrentPage()) {
        page->SetZoom(0);
        FitPage();
    }
    InvalidateView();
}

void CTavixDocView::OnDocPrintSettings()
{
    // The adapter only has to live for this call, because the command object is a temporary too.
    CPageViewCommandAdapter adapter(*this);
    CDocPrintCommands(adapter).OnDocPrintSettings();
}

// --- Page bitmap -----------------------------------------------------------------------------

BOOL CTavixDocView::AskBitmapPath(CString& path)
{
    FileDialogRequest request;
    request.open = FALSE;
    request.defaultExt = "bmp";
    request.initialPath = "*.bmp";
    request.filters = {{"ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)", "*.bmp"}};
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    // A cancelled dialog or an empty path returns FALSE and leaves path untouched. Overwriting an
    // existing file is confirmed inside the dialog.
    if (GetUiServices().FileDialog(request) != IDOK || request.path.IsEmpty())
        return FALSE;
    path = request.path;
    return TRUE;
}

void CTavixDocView::SavePageBitmap()
{
    CString path;
    if (!AskBitmapPath(path))
        return;
    // The wait cursor covers only the writing. The result message is shown after the cursor is
    // restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const BOOL saved = WritePageBitmap(path);
    QApplication::restoreOverrideCursor();
    GetUiServices().MessageBox(saved ? kBitmapSaved : kBitmapFailed, kBitmapCaption, MB_OK);
}

BOOL CTavixDocView::WritePageBitmap(const char* path)
{
    CTavixDocument* doc = GetDocument();
    CTavixDocPage* page = GetCurrentPage();
    if (!doc || !page)
        return FALSE;
    // The buffer is freed on every path after this allocation.
    CImageBuffer* buffer = ImageBufferAlloc(nullptr, nullptr);
    if (!buffer)
        return FALSE;
    // Page (0, 0) is pixel (0, 0): origin and offset stay 0.
    CDrawContext context;
    // At 96 dpi and 100 percent zoom, the bitmap's pixel size is what CreatePageBitmap gets from
    // PageToDeviceSize.
    context.SetResolution(SIZE{kBitmapDpi, kBitmapDpi});
    context.SetZoomPercent(100);
    context.SetColorOutput(TRUE);
    QImage image;
    // The steps run in order and && stops at the first failure: size and allocate, draw on white,
    // copy the pixels as BGR, then write the BMP file.
    const BOOL ok = CreatePageBitmap(context, doc->GetPaperSize(), buffer, image) && RenderPageBitmap(*page, context, image)
                    && CopyPageBitmap(image, buffer) && ImageBufferWriteBmp(buffer, path, nullptr);
    ImageBufferFree(buffer);
    return ok;
}
