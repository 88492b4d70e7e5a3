#include "app/CPrintJob.h"

#include "app/QtPrinterSetup.h"
#include "pageview/CPrinterSetupDlg.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

CPrintDialogs g_qtDialogs;
CPrintDialogs* g_dialogs = nullptr;

// The paper in the painter's coordinates.
QRect PaperRect(const QPrinter& printer)
{
    QRect paper = printer.paperRect(QPrinter::DevicePixel).toAlignedRect();
    if (!printer.fullPage())
        paper.translate(-printer.pageRect(QPrinter::DevicePixel).toAlignedRect().topLeft());
    return paper;
}

// The sheets of the range on an active painter; the number drawn. A printer cuts a
// sheet at its paper's edges; a preview draws whatever it is given, so there each sheet
// is clipped to its paper (clipToPaper).
int DrawSheets(IPrintableView& view, QPainter& painter, QPrinter& printer, CPrintInfo& info, UINT first, UINT last,
               bool clipToPaper = false)
{
    {
        CQtDC dc(&painter);
        view.OnBeginPrinting(&dc, info);
    }
    int sheets = 0;
    for (UINT page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        info.curPage = page;
        if (clipToPaper)
            painter.setClipRect(PaperRect(printer));
        CQtDC dc(&painter);
        view.OnPrint(&dc, info);
        ++sheets;
    }
    CQtDC dc(&painter);
    view.OnEndPrinting(&dc, info);
    return sheets;
}

// Whether the file holds a whole PDF: it ends with "%%EOF" after a "startxref" whose
// offset finds the cross-reference table. Qt's PDF engine reports no write errors but
// stops writing at the first one, so a disk that fills part way, or a file-size limit,
// leaves a file without this end.
bool IsWholePdf(CFile& file)
{
    const int64_t size = file.GetLength();
    if (size <= 0)
        return false;
    const int64_t tailSize = std::min<int64_t>(size, 1024);
    std::string tail(size_t(tailSize), '\0');
    if (file.Seek(size - tailSize, CFile::begin) < 0 || file.Read(tail.data(), tailSize) != tailSize)
        return false;
    const size_t end = tail.find_last_not_of("\r\n \t");
    if (end == std::string::npos || end < 4 || tail.compare(end - 4, 5, "%%EOF") != 0)
        return false;
    const size_t startxref = tail.rfind("startxref");
    if (startxref == std::string::npos)
        return false;
    const long long offset = std::strtoll(tail.c_str() + startxref + 9, nullptr, 10);
    char xref[4];
    return offset > 0 && offset <= size - 4 && file.Seek(offset, CFile::begin) == offset
           && file.Read(xref, 4) == 4 && std::memcmp(xref, "xref", 4) == 0;
}

} // namespace

CPrintDialogs& CPrintDialogs::Get()
{
    return g_dialogs ? *g_dialogs : g_qtDialogs;
}

CPrintDialogs* CPrintDialogs::Install(CPrintDialogs* dialogs)
{
    CPrintDialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}

BOOL CPrintDialogs::DoPrintDialog(QPrinter& printer, CPrintInfo& info, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, info.curPage >= info.minPage && info.curPage <= info.maxPage);
    if (info.maxPage >= info.minPage)
        dialog.setMinMax(int(info.minPage), int(info.maxPage));
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        info.fromPage = UINT(printer.fromPage());
        info.toPage = UINT(printer.toPage());
        break;
    case QPrinter::CurrentPage:
        info.fromPage = info.toPage = info.curPage;
        break;
    default:
        info.fromPage = info.toPage = 0;
        break;
    }
    return TRUE;
}

BOOL CPrintDialogs::DoPrinterSetup(QPrinter& printer, QWidget*)
{
    // The dialog opens over the active window, as every dialog of the program does.
    CPrinterSetupDlg dlg;
    LoadPrinterSetup(printer, dlg);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    StorePrinterSetup(dlg, printer);
    return TRUE;
}

BOOL CPrintDialogs::DoPageSetup(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}

void CPrintDialogs::DoPreview(QPrinter& printer, int openOnPage, const std::function<void(QPrinter*)>& paint,
                              QWidget* parent)
{
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(ToQString("印刷ﾌﾟﾚﾋﾞｭｰ"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(p); });
    if (auto* widget = dialog.findChild<QPrintPreviewWidget*>()) {
        // Once the pages exist, the preview shows the page the view showed.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(widget, &QPrintPreviewWidget::previewChanged, widget, [widget, openOnPage, connection] {
            QObject::disconnect(*connection);
            if (openOnPage >= 1 && openOnPage <= widget->pageCount())
                widget->setCurrentPage(openOnPage);
        });
    }
    if (parent)
        dialog.resize(parent->window()->size() * 9 / 10);
    dialog.exec();
}

int PrintPages(IPrintableView& view, QPrinter& printer, CPrintInfo& info)
{
    const UINT first = info.GetFirstPage();
    const UINT last = info.GetLastPage();
    if (last < first || first < 1)
        return 0;
    const CString title = view.GetDocumentTitle();
    if (!title.IsEmpty())
        printer.setDocName(ToQString(title));

    // A PDF file is written to a temporary file beside its target (the safe writer's,
    // with its rules for read-only targets and links) and renamed over it once complete.
    const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    CSafeFileWriter file;
    if (!target.isEmpty()) {
        if (!file.Open(FromNativePath(QFile::encodeName(target).toStdString())))
            return -1;
        printer.setOutputFileName(QFile::decodeName(ToNativePath(file.GetTemporaryPath()).c_str()));
    }

    int sheets = 0;
    bool ok = false;
    {
        QPainter painter;
        if (painter.begin(&printer)) {
            sheets = DrawSheets(view, painter, printer, info, first, last);
            ok = painter.end();
        }
    }
    if (!target.isEmpty()) {
        printer.setOutputFileName(target);
        ok = ok && IsWholePdf(file.File()) && file.Commit();
    }
    return ok ? sheets : -1;
}

void PaintPages(IPrintableView& view, QPrinter* printer, CPrintInfo info)
{
    if (!printer || info.maxPage < info.minPage)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    DrawSheets(view, painter, *printer, info, info.minPage, info.maxPage, true);
    painter.end();
}
