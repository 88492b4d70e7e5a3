// Printing through the program: analysis pages and the data list into PDF files read
// back with poppler-utils, the preview, page and printer setup, the print settings, the
// page bitmap and the shell's print commands. The print dialogs answer from the test.
#include "QtAppEnvironment.h"
#include "PdfTools.h"
#include "support/ModalDriver.h"

#include "app/AppDialogViews.h"

#include "app/CDiscoData.h"
#include "app/CDiscoDatFrame.h"
#include "app/CDiscoDatView.h"
#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CPrintJob.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixDocView.h"
#include "app/CTavixanApp.h"
#include "data/CDataTable.h"
#include "document/CDocItemText.h"
#include "document/CFontAttr.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "pageview/CDataPrintSetDlg.h"
#include "pageview/CDiscoDataPrint.h"
#include "pageview/CDocPrintSetDlg.h"
#include "pageview/ui/CPrinterSetupDlgView.h"
#include "platform/CScriptedUi.h"
#include "platform/MeasureDC.h"
#include "platform/PathUtil.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtMeasureDC.h"
#include "platform/qt/QtText.h"
#include "support/ExamplePage.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Print dialogs that answer as the test says; without an answer they are cancelled.
class ScriptedPrintDialogs : public CPrintDialogs {
public:
    std::function<BOOL(QPrinter&, CPrintInfo&)> print;
    std::function<BOOL(QPrinter&)> printerSetup;
    std::function<BOOL(QPrinter&)> pageSetup;
    int printDialogs = 0;

    BOOL DoPrintDialog(QPrinter& printer, CPrintInfo& info, QWidget*) override
    {
        ++printDialogs;
        return print ? print(printer, info) : FALSE;
    }
    BOOL DoPrinterSetup(QPrinter& printer, QWidget*) override { return printerSetup ? printerSetup(printer) : FALSE; }
    BOOL DoPageSetup(QPrinter& printer, QWidget*) override { return pageSetup ? pageSetup(printer) : FALSE; }
};

// The program's own print dialogs and dialog views for one test, in place of the
// scripted ones, so that a test works them through their widgets.
class QtDialogsOnScreen {
public:
    QtDialogsOnScreen() : m_ui(SetUiServices(&m_qt)), m_dialogs(CPrintDialogs::Install(nullptr))
    {
        RegisterAllDialogViews(m_qt);
    }
    ~QtDialogsOnScreen()
    {
        CPrintDialogs::Install(m_dialogs);
        SetUiServices(m_ui);
    }

private:
    CQtUiServices m_qt;
    IUiServices* m_ui;
    CPrintDialogs* m_dialogs;
};

// Chooses the item of a drop-down list with the arrow keys, as a user does.
void ChooseWithKeys(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setFocus();
    for (int presses = 0; presses < combo->count() && combo->currentIndex() != index; ++presses) {
        const int key = combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(combo, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(combo, &release);
    }
    EXPECT_EQ(combo->currentIndex(), index) << text.toStdString();
}

// One use of "ﾌﾟﾘﾝﾀの設定" on screen: PDF output chosen, then the paper (when given) and
// the orientation; OK or Cancel. expected: the paper afterwards, as it lies.
struct PrinterSetupStep {
    const char* paper;
    int orientation;
    bool ok;
    SIZE expected;
};

std::string Describe(const PrinterSetupStep& step)
{
    const char* orientation = step.orientation == IDC_PRINTSETUP_LANDSCAPE ? " landscape" : " portrait";
    return std::string(step.paper ? step.paper : "-") + orientation + (step.ok ? " OK" : " Cancel");
}

void WorkPrinterSetup(QWidget* modal, const PrinterSetupStep& step)
{
    auto* view = qobject_cast<CPrinterSetupDlgView*>(modal);
    ASSERT_NE(view, nullptr) << "the printer setup is not the program's dialog";
    auto control = [view](int id) { return QStringLiteral("control%1").arg(id); };
    auto* printers = view->findChild<QComboBox*>(control(IDC_PRINTSETUP_PRINTER));
    auto* papers = view->findChild<QComboBox*>(control(IDC_PRINTSETUP_PAPER));
    auto* radio = view->findChild<QRadioButton*>(control(step.orientation));
    auto* button = view->findChild<QPushButton*>(control(step.ok ? IDOK : IDCANCEL));
    ASSERT_TRUE(printers && papers && radio && button);
    ChooseWithKeys(printers, ToQString("PDF ﾌｧｲﾙ"));
    if (step.paper)
        ChooseWithKeys(papers, QString::fromLatin1(step.paper));
    radio->click();
    EXPECT_TRUE(radio->isChecked());
    button->click();
}

// The printer setup command on the main frame (the active document's, when there is one).
void RunPrinterSetup(CMainFrame& frame, const PrinterSetupStep& step)
{
    RunModal([&] { return frame.OnCommand(ID_FILE_PRINT_SETUP); },
             [&](QWidget* modal) { WorkPrinterSetup(modal, step); });
}

std::vector<unsigned char> ReadByteVector(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Dword(const std::vector<unsigned char>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = FromNativePath(m_dir.path().toStdString()) + "/";
        for (const char* name : {"bh-small.tvq", "bh-large.tvq"}) {
            const QString copy = QString::fromStdString((m_folder + name).c_str());
            ASSERT_TRUE(QFile::copy(QStringLiteral(VRD_SOURCE_DIR "/samples/") + QString::fromLatin1(name), copy));
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        m_previousDialogs = CPrintDialogs::Install(&m_dialogs);
        CTavixDocView::Install();
        AppStartOptions options;
        options.programPath = m_folder + "varndel";
        options.showWindow = false;
        options.showSplash = false;
        options.registryFile = m_dir.filePath(QStringLiteral("registry.ini"));
        m_app = std::make_unique<CTavixanApp>();
        ASSERT_TRUE(m_app->InitInstance(options));
        Frame().resize(1200, 900);
        Frame().show();
    }
    void TearDown() override
    {
        if (m_app && m_app->GetMainFrame()) {
            for (CMdiChildFrame* child : Frame().GetChildren())
                if (auto* analysis = dynamic_cast<CTavixDocFrame*>(child))
                    analysis->GetDocument().SetModifiedFlag(FALSE);
            m_ui.QueueAnswer(IDNO);
            m_ui.QueueAnswer(IDNO);
            Frame().CloseAllDocuments();
        }
        m_app.reset();
        CTavixDocFrame::SetViewFactory({});
        CPrintDialogs::Install(m_previousDialogs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CMainFrame& Frame() { return *m_app->GetMainFrame(); }
    CString Path(const char* name) const { return m_folder + name; }
    std::string Native(const char* name) const { return ToNativePath(Path(name)); }

    CMdiChildFrame* OpenThroughMenu(const CString& path)
    {
        m_ui.QueueFile(path);
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_OPEN));
        QApplication::processEvents();
        return Frame().GetActiveChild();
    }
    static CTavixDocView* ViewOf(CMdiChildFrame* child)
    {
        auto* frame = dynamic_cast<CTavixDocFrame*>(child);
        return frame ? dynamic_cast<CTavixDocView*>(frame->widget()) : nullptr;
    }

    // A new analysis document of two pages, each with a line of text naming its page;
    // the first page current.
    CTavixDocView* NewTwoPageDocument()
    {
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
        QApplication::processEvents();
        CTavixDocView* view = ViewOf(Frame().GetActiveChild());
        if (!view)
            return nullptr;
        CTavixDocument& doc = *view->GetDocument();
        if (doc.GetPageCount() < 2) {
            EXPECT_TRUE(Frame().OnCommand(ID_PAGE_ADD));
        }
        for (int i = 0; i < 2; ++i) {
            auto* text = new CDocItemText;
            text->SetRect(RECT{3000, 4000 + 1000 * i, 15000, 5000 + 1000 * i});
            text->SetText(i == 0 ? "FIRST PAGE TEXT" : "SECOND PAGE TEXT");
            EXPECT_GE(doc.GetPage(i)->AddItem(text), 0);
        }
        EXPECT_TRUE(doc.GoToPage(0));
        view->ShowCurrentPage();
        return view;
    }

    // The print dialog answered with PDF output into the file.
    void AnswerPrintToPdf(const std::string& file, UINT from = 0, UINT to = 0)
    {
        m_dialogs.print = [file, from, to](QPrinter& printer, CPrintInfo& info) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(file));
            info.fromPage = from;
            info.toPage = to;
            return TRUE;
        };
    }

    QTemporaryDir m_dir;
    CString m_folder;
    CScriptedUi m_ui;
    ScriptedPrintDialogs m_dialogs;
    CPrintDialogs* m_previousDialogs = nullptr;
    std::unique_ptr<CTavixanApp> m_app;
};

// The footer's "/" of each page: (x centre, top) in mm from the paper's top left.
std::vector<std::pair<double, double>> FooterSlashes(const std::string& pdfPath)
{
    std::vector<std::pair<double, double>> slashes;
    for (const auto& page : pdf::ReadWords(pdfPath))
        for (const pdf::Word& w : page)
            if (w.text == QStringLiteral("/") && w.yMin > 700)
                slashes.emplace_back((w.xMin + w.xMax) / 2 / pdf::kPointsPerMm, w.yMin / pdf::kPointsPerMm);
    return slashes;
}

// --- Analysis documents

TEST_F(PrintTest, TwoPageDocumentPrintsToPdfWithItemsAndFooters)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Frame().QueryCommandUI(ID_FILE_PRINT).IsEnabled());
    const std::string out = Native("two.pdf");
    AnswerPrintToPdf(out);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT));
    EXPECT_EQ(m_dialogs.printDialogs, 1);
    EXPECT_EQ(m_app->GetLendCount(), 0);
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();

    // Two A4 pages.
    const pdf::Info info = pdf::ReadInfo(out);
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.width, 210 * pdf::kPointsPerMm, 0.5);
    EXPECT_NEAR(info.height, 297 * pdf::kPointsPerMm, 0.5);

    const QStringList pages = pdf::ReadPages(out);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("FIRST PAGE TEXT"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("SECOND PAGE TEXT")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("( 1 / 2 )"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("SECOND PAGE TEXT")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("( 2 / 2 )"))) << pages[1].toStdString();

    // The footer is centred between the margins (20 mm and 210 - 15 mm), its top 20 mm
    // above the paper's bottom edge.
    const auto slashes = FooterSlashes(out);
    ASSERT_EQ(slashes.size(), 2u);
    for (const auto& [x, y] : slashes) {
        EXPECT_NEAR(x, (20 + 195) / 2.0, 1.5);
        EXPECT_GT(y, 297 - 20 - 0.5);
        EXPECT_LT(y, 297 - 20 + 5);
    }

    // The text item is where the page has it: 30 mm from the left, 40 mm from the top.
    const auto words = pdf::ReadWords(out);
    ASSERT_EQ(words.size(), 2u);
    for (const pdf::Word& w : words[0])
        if (w.text == QStringLiteral("FIRST")) {
            EXPECT_NEAR(w.xMin / pdf::kPointsPerMm, 30, 3);
            EXPECT_NEAR(w.yMin / pdf::kPointsPerMm, 40, 4);
        }
}

TEST_F(PrintTest, ChosenPageRangeAndCancelledDialog)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    // Cancelled: nothing printed, the printer given back.
    m_dialogs.print = nullptr;
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT));
    EXPECT_EQ(m_app->GetLendCount(), 0);

    const std::string out = Native("second.pdf");
    AnswerPrintToPdf(out, 2, 2);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT));
    const QStringList pages = pdf::ReadPages(out);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("SECOND PAGE TEXT")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("( 2 / 2 )")));
}

TEST_F(PrintTest, DirectPrintNeedsNoDialogAndKeepsAFileOnFailure)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    const std::string out = Native("direct.pdf");
    EXPECT_EQ(view->PrintDirect(Path("direct.pdf")), 2);
    EXPECT_EQ(m_dialogs.printDialogs, 0);
    EXPECT_EQ(pdf::ReadInfo(out).pages, 2);

    // Into a folder that is not there: a failure, no file.
    EXPECT_EQ(view->PrintDirect(Path("missing/direct.pdf")), -1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Native("missing/direct.pdf"))));
}

// The preview renders every page and opens on the page the view shows.
TEST_F(PrintTest, PreviewRendersThePagesAndOpensOnTheCurrentOne)
{
    CPrintDialogs::Install(nullptr); // the real preview window
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetDocument()->GoToPage(1));
    view->ShowCurrentPage();

    int pageCount = -1, current = -1, lent = -1, ink = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no preview window";
            return;
        }
        auto* widget = dialog->findChild<QPrintPreviewWidget*>();
        if (widget) {
            pageCount = widget->pageCount();
            current = widget->currentPage();
            widget->setZoomMode(QPrintPreviewWidget::FitToWidth);
            const QImage image = widget->grab().toImage();
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    ink += qGray(image.pixel(x, y)) < 100;
        }
        lent = m_app->GetLendCount();
        dialog->reject();
    });
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(pageCount, 2);
    EXPECT_EQ(current, 2);
    EXPECT_EQ(lent, 1);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(m_app->GetLendCount(), 0);
}

// A sheet whose drawing runs past the paper (a legend hanging below the page) shows in
// the preview as it prints: cut at the paper's edges, nothing over the grey around it.
TEST_F(PrintTest, PreviewCutsEachSheetAtItsPaper)
{
    class OverhangingSheet : public IPrintableView {
    public:
        BOOL OnPreparePrinting(CPrintInfo&) override { return TRUE; }
        void OnPrint(CDC* dc, CPrintInfo&) override
        {
            const int w = dc->GetDeviceCaps(HORZRES), h = dc->GetDeviceCaps(VERTRES);
            // An item that clips its own drawing first, as the graphs do; the clip it
            // leaves behind is the sheet's again.
            const int saved = dc->SaveDC();
            dc->IntersectClipRect(0, 0, w / 4, h / 4);
            dc->RestoreDC(saved);
            // From the paper's middle to far past its right and bottom edges.
            const RECT r{w / 2, h / 2, 3 * w, 3 * h};
            dc->FillSolidRect(&r, RGB(0, 0, 0));
        }
    } sheet;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    CPrintInfo info;
    info.minPage = info.maxPage = 1;
    QPrintPreviewWidget widget(&printer);
    QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, &widget,
                     [&](QPrinter* p) { PaintPages(sheet, p, info); });
    widget.resize(500, 500);
    widget.setZoomMode(QPrintPreviewWidget::FitInView);
    widget.updatePreview();
    const QImage image = widget.grab().toImage();

    // The page is where the white is; the black must stay inside it.
    QRect page;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                page |= QRect(x, y, 1, 1);
    ASSERT_FALSE(page.isEmpty());
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 40)
                ++(page.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside);
    EXPECT_GT(inside, page.width() * page.height() / 8);
    EXPECT_EQ(outside, 0) << "black pixels past the paper";
}

// A stored printer that this machine lacks: the print goes to the default printer or
// PDF, the status bar says so, and the file keeps the stored printer.
TEST_F(PrintTest, MissingStoredPrinterIsReplacedAndKept)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    CTavixDocument* doc = view->GetDocument();
    doc->GetPrinterRecord().SetDeviceName("Nowhere Printer 9000");
    doc->GetPrinterRecord().SetFormName("A4");
    const CPageSetupRec stored = doc->GetPrinterRecord();
    m_ui.QueueFile(Path("stored.tvp"));
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE_AS));
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_CLOSE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    CTavixDocView* again = ViewOf(OpenThroughMenu(Path("stored.tvp")));
    ASSERT_NE(again, nullptr);
    AnswerPrintToPdf(Native("stored.pdf"));
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT));
    EXPECT_NE(Frame().GetStatusText().Find("Nowhere Printer 9000"), -1) << Frame().GetStatusText().c_str();
    EXPECT_EQ(pdf::ReadInfo(Native("stored.pdf")).pages, 2);

    again->GetDocument()->SetModifiedFlag(TRUE);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE));
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_CLOSE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CTavixDocView* third = ViewOf(OpenThroughMenu(Path("stored.tvp")));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->GetDocument()->GetPrinterRecord() == stored);
}

TEST_F(PrintTest, PrinterSetupToLandscapeTurnsThePaperAndRefits)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    CTavixDocument* doc = view->GetDocument();
    doc->SetModifiedFlag(FALSE);
    m_dialogs.printerSetup = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return TRUE;
    };
    ASSERT_TRUE(Frame().QueryCommandUI(ID_FILE_PRINT_SETUP).IsEnabled());
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(doc->GetPaperSize(), (SIZE{29700, 21000}));
    EXPECT_EQ(doc->GetPageSetup().devMode.dmOrientation, 2);
    EXPECT_TRUE(doc->IsModified());
    // The whole landscape page is shown.
    EXPECT_EQ(view->GetCurrentPage()->GetViewCenter(), (POINT{14850, 10500}));

    // And printed landscape.
    view->PrintDirect(Path("landscape.pdf"));
    const pdf::Info info = pdf::ReadInfo(Native("landscape.pdf"));
    EXPECT_NEAR(info.width, 297 * pdf::kPointsPerMm, 0.5);
    EXPECT_NEAR(info.height, 210 * pdf::kPointsPerMm, 0.5);
}

// The program's printer setup worked through its widgets: the orientation turns the
// document's paper and back, a paper chosen becomes the document's, Cancel changes
// nothing.
TEST_F(PrintTest, PrinterSetupDialogTurnsAndChoosesThePaper)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    CTavixDocument* doc = view->GetDocument();
    QtDialogsOnScreen screen;
    const PrinterSetupStep steps[] = {
        {nullptr, IDC_PRINTSETUP_LANDSCAPE, true, {29700, 21000}},
        {nullptr, IDC_PRINTSETUP_PORTRAIT, true, {21000, 29700}},
        {"A3", IDC_PRINTSETUP_LANDSCAPE, true, {42000, 29700}},
        {"A5", IDC_PRINTSETUP_PORTRAIT, false, {42000, 29700}},
        {"A4", IDC_PRINTSETUP_PORTRAIT, true, {21000, 29700}},
        // Papers of one width and two lengths.
        {"Letter / ANSI A", IDC_PRINTSETUP_PORTRAIT, true, {21590, 27940}},
        {"Legal", IDC_PRINTSETUP_LANDSCAPE, true, {35560, 21590}},
        {"Letter / ANSI A", IDC_PRINTSETUP_PORTRAIT, true, {21590, 27940}},
    };
    for (const PrinterSetupStep& step : steps) {
        SCOPED_TRACE(Describe(step));
        doc->SetModifiedFlag(FALSE);
        RunPrinterSetup(Frame(), step);
        EXPECT_EQ(doc->GetPaperSize(), step.expected);
        const short orientation = step.expected.cx > step.expected.cy ? 2 : 1;
        EXPECT_EQ(doc->GetPageSetup().devMode.dmOrientation, orientation);
        EXPECT_EQ(doc->GetPrinterRecord().GetOrientation(), orientation);
        EXPECT_EQ(doc->IsModified(), step.ok);
        // The view shows the whole paper as it now lies.
        EXPECT_EQ(view->GetCurrentPage()->GetViewCenter(), (POINT{step.expected.cx / 2, step.expected.cy / 2}));
    }
}

// Without a document the main frame's printer setup turns the paper the data lists
// print on.
TEST_F(PrintTest, MainFramePrinterSetupDialogTurnsItsPaper)
{
    QtDialogsOnScreen screen;
    const PrinterSetupStep steps[] = {
        {nullptr, IDC_PRINTSETUP_LANDSCAPE, true, {29700, 21000}},
        {"A3", IDC_PRINTSETUP_PORTRAIT, false, {29700, 21000}},
        {"A3", IDC_PRINTSETUP_PORTRAIT, true, {29700, 42000}},
    };
    for (const PrinterSetupStep& step : steps) {
        SCOPED_TRACE(Describe(step));
        RunPrinterSetup(Frame(), step);
        EXPECT_EQ(Frame().GetPageSetupDialog()->paper, step.expected);
    }
}

// OK on the printer setup as it opened keeps the document's paper as it lies: a turned
// page, a paper of the PDF output's list that shares its width with another, and papers
// the list does not have.
TEST_F(PrintTest, PrinterSetupLeftAsItOpenedKeepsPaperAndOrientation)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    CTavixDocument* doc = view->GetDocument();
    const struct {
        const char* what;
        QSizeF mm;   // portrait
        QPageLayout::Orientation orientation;
        SIZE expected;
    } cases[] = {
        {"A4 landscape", {210, 297}, QPageLayout::Landscape, {29700, 21000}},
        {"Legal", {215.9, 355.6}, QPageLayout::Portrait, {21590, 35560}},
        {"Legal landscape", {215.9, 355.6}, QPageLayout::Landscape, {35560, 21590}},
        {"A4's width, another length", {210, 400}, QPageLayout::Portrait, {21000, 40000}},
        {"a size of its own, landscape", {250, 350}, QPageLayout::Landscape, {35000, 25000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.pageSetup = [&c](QPrinter& printer) {
            return printer.setPageLayout(QPageLayout(QPageSize(c.mm, QPageSize::Millimeter), c.orientation,
                                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter))
                       ? TRUE
                       : FALSE;
        };
        ASSERT_TRUE(Frame().OnCommand(ID_DOC_PROPERTIES));
        ASSERT_EQ(doc->GetPaperSize(), c.expected);
        QtDialogsOnScreen screen;
        // The dialog opens on the paper as it lies: "297 x 210 mm".
        const auto mm = [](LONG hundredths) {
            return hundredths % 100 == 0 ? QString::number(hundredths / 100) : QString::number(hundredths / 100.0);
        };
        const QString shown = mm(c.expected.cx) + QStringLiteral(" x ") + mm(c.expected.cy) + QStringLiteral(" mm");
        RunModal([&] { return Frame().OnCommand(ID_FILE_PRINT_SETUP); },
                 [&shown](QWidget* modal) {
                     auto control = [](int id) { return QStringLiteral("control%1").arg(id); };
                     auto* size = modal->findChild<QLabel*>(control(IDC_PRINTSETUP_PAPER_SIZE));
                     auto* ok = modal->findChild<QPushButton*>(control(IDOK));
                     ASSERT_TRUE(size && ok);
                     EXPECT_EQ(size->text(), shown);
                     ok->click();
                 });
        EXPECT_EQ(doc->GetPaperSize(), c.expected);
        EXPECT_EQ(doc->GetPageSetup().devMode.dmOrientation, c.orientation == QPageLayout::Landscape ? 2 : 1);
    }
}

TEST_F(PrintTest, PageSetupTakesPaperAndMargins)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    CTavixDocument* doc = view->GetDocument();
    doc->SetModifiedFlag(FALSE);
    m_dialogs.pageSetup = [](QPrinter& printer) {
        return printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                                 QMarginsF(10, 11, 12, 13), QPageLayout::Millimeter))
                   ? TRUE
                   : FALSE;
    };
    ASSERT_TRUE(Frame().OnCommand(ID_DOC_PROPERTIES));
    EXPECT_EQ(doc->GetPaperSize(), (SIZE{14800, 21000}));
    EXPECT_EQ(doc->GetMargins(), (RECT{1000, 1100, 1200, 1300}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->GetCurrentPage()->GetViewCenter(), (POINT{7400, 10500}));
}

TEST_F(PrintTest, PrintSettingsChangeMarksTheDocumentModified)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    CTavixDocument* doc = view->GetDocument();
    doc->SetModifiedFlag(FALSE);
    m_ui.OnDialog<CDocPrintSetDlg>([](CDocPrintSetDlg& d) {
        d.Controls().SetCurSel(IDC_DOCPRINT_FORMAT, 1);
        d.PressButton(IDOK);
    });
    ASSERT_TRUE(Frame().OnCommand(ID_DOC_PRINT_SETTINGS));
    EXPECT_EQ(doc->GetPageNumberFormat(), 1);
    EXPECT_TRUE(doc->IsModified());

    view->PrintDirect(Path("format.pdf"));
    const QStringList pages = pdf::ReadPages(Native("format.pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("( 2 )")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("( 2 / 2 )")));
}

// --- Page bitmap

TEST_F(PrintTest, PageBitmapIsTheA4PaperAt96Dpi)
{
    CTavixDocView* view = NewTwoPageDocument();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Frame().QueryCommandUI(ID_PAGE_BITMAP).IsEnabled());
    const CString path = Path("page.bmp");
    m_ui.QueueFile(path);
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_BITMAP));
    EXPECT_EQ(m_ui.LastMessage().text, "ﾍﾟｰｼﾞｲﾒｰｼﾞを保存しました。");
    EXPECT_EQ(m_ui.LastMessage().caption, "ﾋﾞｯﾄﾏｯﾌﾟ出力");
    const FileDialogRequest& request = m_ui.FileRequests().back();
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExt, "bmp");
    EXPECT_EQ(request.initialPath, "*.bmp");

    const std::vector<unsigned char> bytes = ReadByteVector(ToNativePath(path));
    ASSERT_EQ(bytes.size(), 14u + 40u + 2384u * 1123u + 4u);
    EXPECT_EQ(Dword(bytes, 18), 794u);
    EXPECT_EQ(Dword(bytes, 22), 1123u);
    EXPECT_EQ(Dword(bytes, 38), 3779u);
    const QImage image(QString::fromStdString(ToNativePath(path)));
    ASSERT_EQ(image.size(), QSize(794, 1123));
    // The text item's ink lies in its rectangle (30 .. 150 mm, 40 .. 50 mm); the footer is
    // not part of the image.
    int inkInItem = 0, inkElsewhere = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 128)
                continue;
            const bool inItem = x >= 110 && x <= 570 && y >= 148 && y <= 192;
            (inItem ? inkInItem : inkElsewhere)++;
        }
    EXPECT_GT(inkInItem, 50);
    EXPECT_EQ(inkElsewhere, 0);

    // A file that cannot be written: the failure message; a cancelled dialog: none.
    m_ui.QueueFile(Path("missing/page.bmp"));
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_BITMAP));
    EXPECT_EQ(m_ui.LastMessage().text, "ﾍﾟｰｼﾞｲﾒｰｼﾞの保存に失敗しました。");
    const int messages = m_ui.MessageCount();
    m_ui.QueueFileCancel();
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_BITMAP));
    EXPECT_EQ(m_ui.MessageCount(), messages);

    // An empty page has no bitmap command.
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_ADD));
    EXPECT_FALSE(Frame().QueryCommandUI(ID_PAGE_BITMAP).IsEnabled());
}

// --- Data list

CDiscoDatView* DataViewOf(CMdiChildFrame* child)
{
    auto* frame = dynamic_cast<CDiscoDatFrame*>(child);
    return frame ? frame->GetDataView() : nullptr;
}

// The large borehole's list: as many sheets as the pagination gives, which follows the
// rule: the first page's record lines, then the later pages'.
TEST_F(PrintTest, LargeDataListPrintsItsPages)
{
    CDiscoDatView* grid = DataViewOf(OpenThroughMenu(Path("bh-large.tvq")));
    ASSERT_NE(grid, nullptr);
    const std::string out = Native("large.pdf");
    AnswerPrintToPdf(out);
    ASSERT_TRUE(Frame().QueryCommandUI(ID_FILE_PRINT).IsEnabled());
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT));
    EXPECT_EQ(m_app->GetLendCount(), 0);

    const CDiscoDataPrint& print = grid->GetDataPrint();
    const int records = grid->GetDocument().GetTable()->GetRecordCount();
    ASSERT_EQ(records, 2000);
    const int first = print.GetFirstPageRows();
    const int later = print.GetLaterPageRows();
    ASSERT_GT(first, 5);
    EXPECT_EQ(first % 5, 0);
    const int expected = 1 + (records - first + later - 1) / later;
    EXPECT_EQ(print.GetPageCount(), expected);

    const pdf::Info info = pdf::ReadInfo(out);
    EXPECT_EQ(info.pages, expected);
    EXPECT_NEAR(info.width, 210 * pdf::kPointsPerMm, 0.5);
    const QStringList pages = pdf::ReadPages(out);
    ASSERT_EQ(pages.size(), expected);
    const QString caption = ToQString("不連続面一覧表");
    EXPECT_TRUE(pages[0].contains(caption));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("( 1 / %1 )").arg(expected)));
    EXPECT_TRUE(pages[0].contains(ToQString("ファイル名：bh-large.tvq")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("( %1 / %1 )").arg(expected)));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("2000")));
}

TEST_F(PrintTest, DataListSettingsAndAPaperWithoutRoom)
{
    CDiscoDatView* grid = DataViewOf(OpenThroughMenu(Path("bh-small.tvq")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(Frame().QueryCommandUI(ID_DATA_PRINT_SETTINGS).IsEnabled());
    m_ui.OnDialog<CDataPrintSetDlg>([](CDataPrintSetDlg& d) {
        d.CheckDlgButton(IDC_DATAPRINT_FILE_NAME, BST_UNCHECKED);
        d.PressButton(IDOK);
    });
    ASSERT_TRUE(Frame().OnCommand(ID_DATA_PRINT_SETTINGS));
    EXPECT_FALSE(grid->GetDataPrint().m_printFileName);
    const int sheets = grid->PrintDirect(Path("small.pdf"));
    EXPECT_EQ(sheets, grid->GetDataPrint().GetPageCount());
    const QStringList pages = pdf::ReadPages(Native("small.pdf"));
    ASSERT_EQ(pages.size(), sheets);
    EXPECT_TRUE(pages[0].contains(ToQString("不連続面一覧表")));
    EXPECT_FALSE(pages[0].contains(ToQString("ファイル名")));

    // A paper that cannot take one record line: a message, no print dialog, no file.
    Frame().GetPageSetupDialog()->paper = SIZE{6000, 6000};
    AnswerPrintToPdf(Native("none.pdf"));
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT));
    EXPECT_EQ(m_ui.LastMessage().text, CDiscoDataPrint::kNoRoomText);
    EXPECT_EQ(m_dialogs.printDialogs, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Native("none.pdf"))));
    EXPECT_EQ(m_app->GetLendCount(), 0);
}

// The settings name the paper of the printer, here the PDF output: " A4". A page setup
// run from the dialog does not change the text it shows, the next opening names the new
// paper.
TEST_F(PrintTest, DataListSettingsNameThePrintersPaper)
{
    ASSERT_NE(DataViewOf(OpenThroughMenu(Path("bh-small.tvq"))), nullptr);
    m_dialogs.pageSetup = [](QPrinter& printer) {
        return printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait,
                                                 QMarginsF(20, 20, 15, 15), QPageLayout::Millimeter))
                   ? TRUE
                   : FALSE;
    };
    std::vector<CString> shown;
    for (int i = 0; i < 2; ++i) {
        m_ui.OnDialog<CDataPrintSetDlg>([&](CDataPrintSetDlg& d) {
            shown.push_back(d.GetDlgItemText(IDC_DATAPRINT_PAPER));
            d.PressButton(IDC_DATAPRINT_PAGE_SETUP);
            shown.push_back(d.GetDlgItemText(IDC_DATAPRINT_PAPER));
            d.PressButton(IDOK);
        });
        ASSERT_TRUE(Frame().OnCommand(ID_DATA_PRINT_SETTINGS));
    }
    EXPECT_EQ(shown, (std::vector<CString>{" A4", " A4", " A3", " A3"}));
    EXPECT_EQ(Frame().GetPageSetupDialog()->paper, (SIZE{29700, 42000}));
}

TEST_F(PrintTest, MainFramePrinterDefaultsWithoutAPrinter)
{
    EXPECT_TRUE(Frame().HasPrinter());
    EXPECT_TRUE(Frame().QueryCommandUI(ID_FILE_PRINT_SETUP).IsEnabled());
    EXPECT_EQ(Frame().GetPageSetupDialog()->paper, (SIZE{21000, 29700}));
    EXPECT_EQ(Frame().GetPageSetupDialog()->margins, (RECT{2000, 2000, 1500, 1500}));
    CFontAttr* font = Frame().GetDataPrintFontAttr();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetPointSize(), 10);
    EXPECT_EQ(Frame().GetDataPrintFontAttr(), font);

    // The default printer's setup turned to landscape.
    m_dialogs.printerSetup = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return TRUE;
    };
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(Frame().GetPageSetupDialog()->paper, (SIZE{29700, 21000}));
}

// --- The shell's print commands

class ShellPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = FromNativePath(m_dir.path().toStdString()) + "/";
        // A saved document of one page with a text item.
        CTavixDocument doc;
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.AddPage());
        auto* text = new CDocItemText;
        text->SetRect(RECT{3000, 4000, 15000, 5000});
        text->SetText("SHELL PRINT TEXT");
        ASSERT_GE(doc.GetPage(0)->AddItem(text), 0);
        ASSERT_TRUE(doc.OnSaveDocument(m_folder + "shell.tvp"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRD_SOURCE_DIR "/samples/bh-small.tvq"),
                                QString::fromStdString((m_folder + "bh-small.tvq").c_str())));
        CTavixDocView::Install();
    }
    void TearDown() override
    {
        CTavixDocFrame::SetViewFactory({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program started with the arguments; its result, -1 when it did not print.
    int Run(std::vector<CString> arguments)
    {
        CTavixanApp app;
        AppStartOptions options;
        options.programPath = m_folder + "varndel";
        options.arguments = std::move(arguments);
        options.showWindow = false;
        options.showSplash = false;
        options.registryFile = m_dir.filePath(QStringLiteral("registry.ini"));
        const BOOL started = app.InitInstance(options);
        const int result = started && app.IsShellPrintOnly() ? app.GetShellPrintResult() : -1;
        if (app.GetMainFrame()) {
            EXPECT_FALSE(app.GetMainFrame()->isVisible());
        }
        app.ExitInstance();
        return result;
    }

    QTemporaryDir m_dir;
    CString m_folder;
    CScriptedUi m_ui;
};

TEST_F(ShellPrintTest, PrintToPdfFileEndsTheProgram)
{
    const CString pdfPath = m_folder + "out.pdf";
    EXPECT_EQ(Run({"--print-to", pdfPath, m_folder + "shell.tvp"}), 0);
    const QStringList pages = pdf::ReadPages(ToNativePath(pdfPath));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("SHELL PRINT TEXT")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("( 1 / 1 )")));
    EXPECT_NE(m_ui.StatusText().Find("out.pdf"), -1) << m_ui.StatusText().c_str();
}

// Without a printer "--print" writes a PDF file beside the document; a data file prints
// its list.
TEST_F(ShellPrintTest, PrintWithoutPrinterWritesPdfBesideTheFile)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    EXPECT_EQ(Run({"--print", m_folder + "shell.tvp"}), 0);
    EXPECT_EQ(pdf::ReadInfo(ToNativePath(m_folder + "shell.pdf")).pages, 1);
    EXPECT_EQ(Run({"--print", m_folder + "bh-small.tvq"}), 0);
    const QStringList pages = pdf::ReadPages(ToNativePath(m_folder + "bh-small.pdf"));
    ASSERT_GE(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(ToQString("不連続面一覧表")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("( 1 / %1 )").arg(pages.size())));
}

TEST_F(ShellPrintTest, UnknownPrinterOrFileFails)
{
    EXPECT_EQ(Run({"--print-to", "Nowhere Printer 9000", m_folder + "shell.tvp"}), 1);
    EXPECT_NE(m_ui.LastMessage().text.Find("Nowhere Printer 9000"), -1);
    EXPECT_EQ(Run({"--print-to", m_folder + "x.pdf", m_folder + "missing.tvp"}), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ToNativePath(m_folder + "x.pdf"))));
    EXPECT_EQ(Run({"--print"}), 1);
}

} // namespace

// --- The print-out and page bitmap kept in docs/examples

namespace {

const std::string kExamples = VRD_SOURCE_DIR "/docs/examples/";

std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool CopyInto(const std::string& from, const std::string& to)
{
    QFile::remove(QString::fromStdString(to));
    return QFile::copy(QString::fromStdString(from), QString::fromStdString(to));
}

// The program measures text on its 96-dpi Qt screen (installed at start-up); the kept
// page is laid out as the program lays it out, not on the recording DC's fixed metrics.
class ProgramMeasureDC {
public:
    ProgramMeasureDC() : m_previous(SetMeasureDCFactory({})) { InstallQtMeasureDC(); }
    ~ProgramMeasureDC() { SetMeasureDCFactory(m_previous); }

private:
    MeasureDCFactory m_previous;
};

} // namespace

// The example page of the small borehole (support/ExamplePage.h, the page the CAD
// examples export), printed to PDF and saved as a page bitmap, is what docs/examples
// holds: the PDF by its text, page count and size (its bytes carry dates), the bitmap by
// its header and pixels. VRD_UPDATE_EXAMPLES=1 writes the files there instead.
TEST_F(PrintTest, ExamplePrintOutAndBitmapAreRegenerated)
{
    const ProgramMeasureDC measure;
    ASSERT_NE(OpenThroughMenu(Path("bh-small.tvq")), nullptr);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
    QApplication::processEvents();
    CTavixDocView* view = ViewOf(Frame().GetActiveChild());
    ASSERT_NE(view, nullptr);
    CTavixDocPage* page = view->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(examplepage::BuildExamplePage(*page));

    const std::string pdfFile = Native("bh-small-page.pdf");
    const std::string bmpFile = Native("bh-small-page.bmp");
    ASSERT_EQ(view->PrintDirect(Path("bh-small-page.pdf")), 1);
    ASSERT_TRUE(view->WritePageBitmap(Path("bh-small-page.bmp")));

    if (qEnvironmentVariableIsSet("VRD_UPDATE_EXAMPLES")) {
        QDir().mkpath(QString::fromStdString(kExamples));
        ASSERT_TRUE(CopyInto(pdfFile, kExamples + "bh-small-page.pdf"));
        ASSERT_TRUE(CopyInto(bmpFile, kExamples + "bh-small-page.bmp"));
        GTEST_SKIP() << "examples written to " << kExamples;
    }
    ASSERT_TRUE(QFile::exists(QString::fromStdString(kExamples + "bh-small-page.pdf")))
        << "run with VRD_UPDATE_EXAMPLES=1 to write the examples";

    // The PDF: one A4 page with the same text.
    const pdf::Info made = pdf::ReadInfo(pdfFile);
    const pdf::Info kept = pdf::ReadInfo(kExamples + "bh-small-page.pdf");
    EXPECT_EQ(made.pages, 1);
    EXPECT_EQ(made.pages, kept.pages);
    EXPECT_NEAR(made.width, kept.width, 0.01);
    EXPECT_NEAR(made.height, kept.height, 0.01);
    const QStringList text = pdf::ReadPages(pdfFile);
    EXPECT_EQ(text, pdf::ReadPages(kExamples + "bh-small-page.pdf"));
    ASSERT_EQ(text.size(), 1);
    EXPECT_TRUE(text[0].contains(QStringLiteral("( 1 / 1 )")));

    // The bitmap: the same header, and the same pixels but for a few anti-aliased text
    // edges a different font renderer may shade otherwise.
    const std::vector<unsigned char> bmp = ReadFileBytes(bmpFile);
    const std::vector<unsigned char> keptBmp = ReadFileBytes(kExamples + "bh-small-page.bmp");
    ASSERT_EQ(bmp.size(), keptBmp.size());
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_TRUE(std::equal(bmp.begin(), bmp.begin() + 54, keptBmp.begin()));
    const size_t width = Dword(bmp, 18), height = Dword(bmp, 22), stride = (width * 3 + 3) / 4 * 4;
    ASSERT_EQ(bmp.size(), 54 + stride * height + 4);
    size_t differing = 0, inked = 0;
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            const size_t i = 54 + y * stride + 3 * x;
            differing += bmp[i] != keptBmp[i] || bmp[i + 1] != keptBmp[i + 1] || bmp[i + 2] != keptBmp[i + 2];
            inked += bmp[i] < 128 || bmp[i + 1] < 128 || bmp[i + 2] < 128;
        }
    EXPECT_LE(differing, width * height / 2000) << "pixels differ from the kept bitmap";
    EXPECT_GT(inked, 5000u);
}
