// Opening a large document as the program opens it: a .tvp of 12 diagrams on three pages,
// every one linked to one 1,000,000-record file, saved on its third page (rock-mass chart,
// dispersion, apparent dip and a pole diagram). Each round runs in a process of its own,
// so that the open is the process's first and its peak memory the open's: the program is
// started as main starts it, its window shown, then the document is opened as File Open
// opens it (the main window's OpenDocumentFile: the document read, its window and page
// view made) and the page the view shows is drawn as the view paints it.
//
// open_ms is the open, shown_ms (the time reported) the open and the first drawing of the
// shown page;
// base_mb the program's peak memory before the open, open_peak_mb and shown_peak_mb after
// each step; the page is shown as a new window shows it, fitted into the view (zoom_pct,
// view_width by view_height pixels). Checked after the clocks have stopped: the view shows
// the page the document was saved on, the shown view has the same pixels as the view drawn
// on a plain image device (PlainImageDC) and that device was given every text a recording
// DC is given by the same drawing (view_texts), every item there holds every record, the
// rock-mass chart draws the bars and labels its records call for (counted where drawn),
// the page's text reaches a page image, and each item's rectangle in the drawn view, and
// each member's of the rock-mass chart, holds its own ink (what changes when its records
// are hidden).
#include "BenchChecks.h"
#include "BenchFile.h"
#include "BenchJobs.h"
#include "BenchPage.h"
#include "RockmassChecks.h"
#include "TextInkDC.h"
#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CTavixDocView.h"
#include "app/CTavixanApp.h"
#include "data/CDataSetList.h"
#include "data/ShellServices.h"
#include "depthgraphs/CRockmassGraph.h"
#include "depthgraphs/CRockmassMemberGraph.h"
#include "depthgraphs/DepthGraphItemKinds.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "nets/NetItemKinds.h"
#include "platform/CScriptedUi.h"
#include "platform/qt/QtMeasureDC.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kDocRecords = 1000000;

// Why WriteDocument failed.
std::string g_writeFailure;
// The page (0-based) the document was saved on.
int g_savedPage = -1;

// Writes the document: three A4 pages of four items each, every one placed as a click
// places it with the 1,000,000-record data set current; the last page added is the
// current one when it is saved. Its path, or "" on failure.
std::string WriteDocument(const SizedFile& file)
{
    auto fail = [](const char* why) {
        g_writeFailure = why;
        return std::string();
    };
    EnsureGuiApp();
    InstallQtMeasureDC();
    RegisterNetItems();
    RegisterDepthGraphItems();
    const std::string path = TheBenchFile().Dir() + "/twelve.tvp";
    CDataSetList& list = GetShellServices().GetDataSetList();
    const int index = list.OpenFile(nullptr, file.path.c_str(), nullptr);
    if (index < 0)
        return fail("data set not opened");
    CDataTable* table = list.GetTable(index);
    CTavixDocument doc;
    if (!doc.OnNewDocument())
        return fail("no new document");
    doc.SetPaperSize(SIZE{21000, 29700});
    list.SetCurrentTable(table);
    const int pages[3][4] = {
        {CTavixDocItem::kTypePaiDiagram, CTavixDocItem::kTypeCntDiagram, CTavixDocItem::kTypeRoseDiagram,
         CTavixDocItem::kTypeGcDiagram},
        {CTavixDocItem::kTypeAcmWidthGraph, CTavixDocItem::kTypeAcmCountGraph, CTavixDocItem::kTypeRoseDiagram,
         CTavixDocItem::kTypeCrkDensityGraph},
        {CTavixDocItem::kTypeRockmassGraph, CTavixDocItem::kTypeDisperGraph, CTavixDocItem::kTypeApparentGraph,
         CTavixDocItem::kTypePaiDiagram}};
    const POINT at[4] = {{1500, 2000}, {11000, 2000}, {1500, 15500}, {11000, 15500}};
    bool ok = true;
    for (const auto& types : pages) {
        ok = ok && doc.AddPage();
        for (int i = 0; ok && i < 4; ++i)
            if (!(ok = doc.GetCurrentPage()->CreateItemAt(types[i], 0, at[i], SIZE{8500, 12000}) >= 0))
                g_writeFailure = "item of type " + std::to_string(types[i]) + " not placed";
    }
    list.SetCurrentTable(nullptr);
    if (!ok)
        return {};
    g_savedPage = doc.GetCurrentPageIndex();
    if (!doc.OnSaveDocument(path.c_str()))
        return fail("document not saved");
    list.RemoveAt(index);
    return path;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int OpenDocumentJob(const char* document)
{
    // As main starts the program: a widget application, the item kinds, text measured
    // with the real fonts, the page view; messages are answered and recorded instead of
    // waiting for a user. The job ends with _Exit, so nothing here is torn down.
    EnsureGuiApp(true);
    std::setlocale(LC_NUMERIC, "C");
    auto* ui = new CScriptedUi;
    RegisterNetItems();
    RegisterDepthGraphItems();
    InstallQtMeasureDC();
    CTavixDocView::Install();
    auto* program = new CTavixanApp;
    const std::string folder = std::filesystem::path(document).parent_path().string();
    AppStartOptions options;
    options.programPath = (folder + "/varndel").c_str();
    options.showSplash = false;
    options.registryFile = QString::fromStdString(folder + "/registry.ini");
    if (!program->InitInstance(options) || !program->GetMainFrame())
        FailJob("the program did not start");
    CMainFrame* frame = program->GetMainFrame();
    QCoreApplication::processEvents();
    const double baseMb = PeakMb();
    const int messages = ui->MessageCount();

    const auto start = std::chrono::steady_clock::now();
    CMdiChildFrame* child = frame->OpenDocumentFile(document);
    const double openMs = MsSince(start);
    const double openPeakMb = PeakMb();
    auto* view = child ? dynamic_cast<CTavixDocView*>(child->widget()) : nullptr;
    if (!view)
        FailJob("the document did not open");
    const QImage shown = view->viewport()->grab().toImage();
    const double shownMs = MsSince(start);
    const double shownPeakMb = PeakMb();

    // What the window shows.
    if (ui->MessageCount() > messages)
        FailJob("the program said: " + std::string(ui->LastMessage().text.c_str()));
    CTavixDocument* doc = view->GetDocument();
    CTavixDocPage* page = view->GetCurrentPage();
    if (!doc || !page || page != doc->GetCurrentPage())
        FailJob("the view does not show the document's current page");
    std::string line;
    // The view drawn again as its paint event draws it, on a plain image device.
    const DrawOn drawView = [view](CDC& dc, CDrawContext&) {
        const RECT client{0, 0, view->viewport()->width(), view->viewport()->height()};
        view->EraseBackground(&dc, client);
        view->OnDraw(&dc, client);
    };
    int viewTexts = 0;
    if (const std::string fault = CheckSameAsPlainDevice("the shown view", shown, drawView, &viewTexts);
        !fault.empty())
        FailJob(fault);
    line += " view_texts " + std::to_string(viewTexts);
    // The page's items drawn again as the view draws them: the rock-mass chart's bars and
    // labels counted against its records, and every text line reaching a page image.
    const DrawOn drawPage = [page](CDC& dc, CDrawContext& context) {
        for (int i = 0; i < page->GetItemCount(); ++i)
            page->GetItem(i)->Draw(&dc, context);
    };
    for (int i = 0; i < page->GetItemCount(); ++i) {
        auto* chart = dynamic_cast<CRockmassGraph*>(page->GetItem(i));
        if (!chart)
            continue;
        DrawnCounts density, freq;
        const std::string fault = CheckRockmassDrawing(*chart, drawPage, &density, &freq);
        if (!fault.empty())
            FailJob(fault);
        line += " density_bars " + std::to_string(density.bars) + " density_labels " +
                std::to_string(density.labels) + " density_marks " + std::to_string(density.marks) + " freq_bars " +
                std::to_string(freq.bars) + " freq_labels " + std::to_string(freq.labels);
    }
    int textLines = 0;
    if (const std::string fault = CheckTextInk("the shown page", drawPage, &textLines); !fault.empty())
        FailJob(fault);
    line += " text_lines " + std::to_string(textLines);
    int items = 0, linked = 0;
    double minInk = 100;
    // Each item's records hidden in turn, the view drawn again each time: the item's
    // rectangle must change.
    QImage before = shown;
    for (int i = 0; i < page->GetItemCount(); ++i) {
        CTavixDocItem* item = page->GetItem(i);
        if (!item || !item->GetDataSource().IsEnabled())
            continue;
        ++items;
        linked += item->GetDataSource().GetRecordCount() == kDocRecords;
        const QRect area = DeviceRect(view->GetScreenContext(), item->GetRect(), before);
        QImage hidden;
        RecordInk ink;
        const std::string fault = CheckRecordInk(item->GetClassName(), *item, before, area,
                                                 [&](QImage& again) {
                                                     again = view->viewport()->grab().toImage();
                                                     hidden = again;
                                                 },
                                                 &ink);
        if (!fault.empty())
            FailJob(fault);
        auto addInk = [&](const char* name, const RecordInk& ink) {
            const double percent = 100.0 * ink.pixels / std::max(ink.area, 1);
            minInk = std::min(minInk, percent);
            line += " ink_pct_" + std::string(name) + " " + std::to_string(percent);
        };
        addInk(item->GetClassName(), ink);
        // A compound item: each member's rectangle must change as well.
        if (auto* chart = dynamic_cast<CRockmassGraph*>(item)) {
            const std::initializer_list<CTavixDocItem*> members{chart->GetDensityGraph(), chart->GetFreqGraph(),
                                                                chart->GetCountGraph(), chart->GetApertureGraph()};
            for (CTavixDocItem* member : members) {
                RecordInk memberInk;
                const QRect memberArea = DeviceRect(view->GetScreenContext(), member->GetRect(), before);
                if (const std::string memberFault =
                        CheckChangedInk(member->GetClassName(), before, hidden, memberArea, &memberInk);
                    !memberFault.empty())
                    FailJob(memberFault);
                addInk(member->GetClassName(), memberInk);
            }
        }
        before = hidden;
    }
    std::printf("open_ms %.1f shown_ms %.1f base_mb %.1f open_peak_mb %.1f shown_peak_mb %.1f shown_page %d items %d "
                "linked %d min_item_ink_pct %.1f zoom_pct %d view_width %d view_height %d%s\n",
                openMs, shownMs, baseMb, openPeakMb, shownPeakMb, doc->GetCurrentPageIndex() + 1, items, linked, minInk,
                page->GetZoom(), shown.width(), shown.height(), line.c_str());
    std::fflush(stdout);
    // Nothing is closed: the items' hidden records must never be offered for saving.
    std::_Exit(0);
}

namespace {

void BM_OpenDocument1M(benchmark::State& state)
{
    const SizedFile& file = FileOf(kDocRecords);
    static const std::string document = file.ok ? WriteDocument(file) : std::string();
    if (document.empty()) {
        state.SkipWithError(
            ("document not written: " + (file.ok ? g_writeFailure : "the data file does not read back as written"))
                .c_str());
        return;
    }
    // The program's settings go to a folder of the run's own.
    const std::string config = TheBenchFile().Dir() + "/config";
    std::filesystem::create_directories(config);
    std::map<std::string, std::vector<double>> rounds;
    std::map<std::string, double> values;
    for (auto _ : state) {
        std::string fault;
        if (!RunSelfJob({std::string(kOpenDocumentJob) + "=" + document, "XDG_CONFIG_HOME=" + config}, values, &fault)) {
            state.SkipWithError(fault.c_str());
            return;
        }
        if (values["shown_page"] != g_savedPage + 1 || values["items"] != 4 || values["linked"] != 4) {
            state.SkipWithError(("the window showed page " + std::to_string(int(values["shown_page"])) + " with " +
                                 std::to_string(int(values["linked"])) + " of " + std::to_string(int(values["items"])) +
                                 " items linked to every record; saved on page " + std::to_string(g_savedPage + 1))
                                    .c_str());
            return;
        }
        for (const auto& [key, value] : values)
            rounds[key].push_back(value);
        state.SetIterationTime(values["shown_ms"] / 1000.0);
    }
    // The figures, and each item's own ink in its rectangle (ink_pct_<class>).
    for (const auto& [key, samples] : rounds)
        if (key != "shown_page" && key != "items" && key != "linked")
            state.counters[key] = Median(samples);
    state.counters["shown_page"] = g_savedPage + 1;
}
BENCHMARK(BM_OpenDocument1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace
