// Drawing the rock-mass condition summary chart of the 100,000-record table into an A4
// page image at 96 dpi through CQtDC, against drawing a pole diagram of the same records
// into the same image. The target: the chart costs no more than the pole diagram.
// BM_RockmassVsPoleDiagramToA4Image draws the two in turn, iteration by iteration, and
// reports both times and their ratio (wall clock and CPU) in one line; the two single
// benchmarks are there to profile either on its own.
//
// The chart's members read the depth, the aperture and the condition column, whose
// categories must carry the open and grout-filled attributes: the data set is the bench
// table with its condition categories given those attributes, saved and opened through
// the data-set list, and both items link to that one entry.
//
// The chart's benchmarks check after their clocks stop what it drew: the timed image the
// same pixels as the page drawn on a plain image device (PlainImageDC), that device given
// every text a recording DC is given (image_texts), the density graph's
// bars, marks and labels and the frequency graph's bars and labels counted on a tally of
// one more drawing against what the records call for (density_*, freq_*), every text
// line reaching a page image (text_lines), and the chart's own ink.
#include "BenchChecks.h"
#include "BenchFile.h"
#include "BenchPage.h"
#include "RockmassChecks.h"
#include "Stopwatch.h"
#include "data/CCategoryColumn.h"
#include "data/CDataSetList.h"
#include "data/CDataSetRefList.h"
#include "data/CGraphDataSource.h"
#include "data/CDataTable.h"
#include "data/CTvqFile.h"
#include "data/ShellServices.h"
#include "depthgraphs/CRockmassGraph.h"
#include "depthgraphs/CRockmassMemberGraph.h"
#include "depthgraphs/DepthGraphItemKinds.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "nets/CPaiDiagram.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtMeasureDC.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

// The bench table with its condition column's categories "b" (code 1) open and "c"
// (code 2) grout-filled, opened through the data-set list once per run; null when it
// cannot be saved or opened.
CDataTable* RockmassTable()
{
    static CDataTable* registered = [] () -> CDataTable* {
        CDataTable table = TheBenchFile().Table();
        table.SetId(12346);
        auto* condition = dynamic_cast<CCategoryColumn*>(
            table.FindColumnByKindCode(CCategoryColumn::kCodeCategory, CCategoryColumn::kCodeCondition));
        if (!condition)
            return nullptr;
        condition->SetCategoryAuxAttr(1, CCategoryColumn::kAttrOpenCrack);
        condition->SetCategoryAuxAttr(2, CCategoryColumn::kAttrGrout);
        table.UpdateRanges();
        const std::string path = TheBenchFile().Dir() + "/rockmass.tvq";
        if (!CTvqFile().Save(path.c_str(), &table, nullptr))
            return nullptr;
        CDataSetList& list = GetShellServices().GetDataSetList();
        const int index = list.OpenFile(nullptr, path.c_str(), nullptr);
        return index < 0 ? nullptr : list.GetTable(index);
    }();
    return registered;
}

// How long the last placement of the chart took (linking and setting up its members).
double g_placeMs = 0;

// An A4 document: page 0 holds the rock-mass chart placed as a click places it (linked to
// the current data set), page 1 a pole diagram in the middle of the page; both linked to
// the same registered table. Text is measured with the real fonts, as in the program.
std::unique_ptr<CTavixDocument> MakeDocument()
{
    EnsureGuiApp();
    InstallQtMeasureDC();
    RegisterDepthGraphItems();
    CDataTable* table = RockmassTable();
    if (!table)
        return nullptr;
    auto doc = std::make_unique<CTavixDocument>();
    if (!doc->OnNewDocument() || !doc->AddPage() || !doc->AddPage())
        return nullptr;
    doc->SetPaperSize(SIZE{21000, 29700});

    CDataSetList& list = GetShellServices().GetDataSetList();
    list.SetCurrentTable(table);
    // 140 by 180 mm from (30, 40) mm, the legend below it: all on the page.
    const auto place0 = std::chrono::steady_clock::now();
    const int chart = doc->GetPage(0)->CreateItemAt(CTavixDocItem::kTypeRockmassGraph, 0, POINT{3000, 4000}, SIZE{});
    g_placeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - place0).count();
    list.SetCurrentTable(nullptr);
    if (chart < 0)
        return nullptr;

    auto* diagram = new CPaiDiagram;
    if (!diagram->GetDataSource().AttachTable(table)) {
        delete diagram;
        return nullptr;
    }
    diagram->SetCircle(POINT{10500, 14850}, 8000);
    diagram->CountCategories();
    if (doc->GetPage(1)->AddItem(diagram) < 0) {
        delete diagram;
        return nullptr;
    }
    return doc;
}

CRockmassGraph* ChartOf(CTavixDocument& doc)
{
    return dynamic_cast<CRockmassGraph*>(doc.GetPage(0)->GetItem(0));
}

CPaiDiagram* DiagramOf(CTavixDocument& doc)
{
    return dynamic_cast<CPaiDiagram*>(doc.GetPage(1)->GetItem(0));
}

// Whether both items hold every record of the table: every member of the chart and the
// diagram, one reference, to the same file, all records in. Empty when all is well, else
// what is missing.
std::string CheckLinks(CTavixDocument& doc)
{
    CRockmassGraph* chart = ChartOf(doc);
    CPaiDiagram* diagram = DiagramOf(doc);
    if (!chart || !diagram)
        return "items missing";
    const std::string path = diagram->GetDataSource().GetDataSetRefs()->GetEntry(0)->GetPath();
    for (const CTavixDocItem* item : {static_cast<const CTavixDocItem*>(chart->GetDensityGraph()),
                                      static_cast<const CTavixDocItem*>(chart->GetFreqGraph()),
                                      static_cast<const CTavixDocItem*>(chart->GetCountGraph()),
                                      static_cast<const CTavixDocItem*>(chart->GetApertureGraph()),
                                      static_cast<const CTavixDocItem*>(diagram)}) {
        const CGraphDataSource& link = item->GetDataSource();
        if (link.GetDataSetRefs()->GetCount() != 1 || path != link.GetDataSetRefs()->GetEntry(0)->GetPath())
            return "different data";
        if (link.GetRecordCount() != kRecords || link.GetTable()->GetRecordCount() != kRecords)
            return "not every record linked";
    }
    return {};
}

// The chart's page drawn as the benchmarks draw it, on any DC.
void DrawChartPage(CTavixDocument& doc, CDC& dc, CDrawContext& context)
{
    CTavixDocPage& page = *doc.GetPage(0);
    for (int i = 0; i < page.GetItemCount(); ++i)
        page.GetItem(i)->Draw(&dc, context);
}

// What the chart's checks counted, shown as the benchmark's counters.
struct ChartCounts {
    DrawnCounts density, freq;
    int textLines = 0;
    int imageTexts = 0;
};

void ReportChartCounts(benchmark::State& state, const ChartCounts& counts)
{
    state.counters["density_bars"] = counts.density.bars;
    state.counters["density_labels"] = counts.density.labels;
    state.counters["density_marks"] = counts.density.marks;
    state.counters["freq_bars"] = counts.freq.bars;
    state.counters["freq_labels"] = counts.freq.labels;
    state.counters["text_lines"] = counts.textLines;
    state.counters["image_texts"] = counts.imageTexts;
}

// Whether the chart's page image shows its data: the image what the page gives on a plain
// image device, which was given every text a recorder is given, the density graph's bars
// and labels, the frequency graph's bars and labels and the cumulative graphs' curves
// counted where they are drawn against the records, the text reaching a page image, the
// cumulative curves inside their band, the red density lines, and the chart's own ink
// (what changes when its records are hidden; they stay hidden). Empty when all is well,
// else what is missing.
std::string CheckChartImage(CTavixDocument& doc, const QImage& image, ChartCounts* counts = nullptr)
{
    CRockmassGraph* chart = ChartOf(doc);
    if (!chart)
        return "no chart";
    const DrawOn drawPage = [&doc](CDC& dc, CDrawContext& context) { DrawChartPage(doc, dc, context); };
    ChartCounts counted;
    if (std::string fault = CheckSameAsPlainDevice("the chart's page image", image, drawPage, &counted.imageTexts);
        !fault.empty())
        return fault;
    const std::string drawn =
        CheckRockmassDrawing(*chart, drawPage, &counted.density, &counted.freq, &counted.textLines);
    if (counts)
        *counts = counted;
    if (!drawn.empty())
        return drawn;
    const CDrawContext context = A4Context();
    // The cumulative curves run across the band's inside (their marks cover the
    // colours); 3 mm in from its edges keeps the frame and the axes out.
    const RECT band = chart->GetApertureGraph()->GetRect();
    const RECT inside{band.left + 300, band.top + 300, band.right - 300, band.bottom - 300};
    if (InkPixels(image, DeviceRect(context, inside, image)) <= 300)
        return "no cumulative curves";
    if (InkPixels(image, DeviceRect(context, chart->GetDensityGraph()->GetRect(), image), {qRgb(255, 0, 0)}) <= 20)
        return "no density bars";
    CTavixDocPage& page = *doc.GetPage(0);
    return CheckRecordInk("the rock-mass chart", *chart, image, DeviceRect(context, chart->GetRect(), image),
                          [&page](QImage& again) { DrawPageToImage(page, again); });
}

// Whether the pole diagram's page image shows every pole (its records stay hidden).
std::string CheckPoleImage(CTavixDocument& doc, const QImage& image)
{
    CPaiDiagram* diagram = DiagramOf(doc);
    if (!diagram)
        return "no pole diagram";
    return CheckPoleDiagramImage(*diagram, image, PageDrawing(*doc.GetPage(1)));
}

// One page of the document (0 the chart, 1 the pole diagram) drawn again and again
// through CQtDC as the page images are drawn, or on the plain image device the checks
// compare against (PlainImageDC: every shape and character drawn, nothing left out as
// painted over); drawn on the plain device, the page image must give the same image.
void DrawOnePage(benchmark::State& state, int index, bool plainDevice)
{
    std::unique_ptr<CTavixDocument> doc = MakeDocument();
    if (!doc) {
        state.SkipWithError("no document");
        return;
    }
    CTavixDocPage& page = *doc->GetPage(index);
    const DrawOn drawPage = PageDrawing(page);
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    for (auto _ : state) {
        if (plainDevice)
            DrawOnPlainDevice(drawPage, image);
        else
            DrawPageToImage(page, image);
    }
    if (plainDevice) {
        QImage fast(kA4Width, kA4Height, QImage::Format_RGB32);
        DrawPageToImage(page, fast);
        if (fast != image) {
            state.SkipWithError("the page image drew other pixels than the plain image device");
            return;
        }
    }
    ChartCounts counts;
    std::string fault = CheckLinks(*doc);
    if (fault.empty())
        fault = index == 0 ? CheckChartImage(*doc, image, &counts) : CheckPoleImage(*doc, image);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    if (index == 0)
        ReportChartCounts(state, counts);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

void BM_RockmassChartToA4Image(benchmark::State& state)
{
    DrawOnePage(state, 0, false);
}
BENCHMARK(BM_RockmassChartToA4Image)->Unit(benchmark::kMillisecond);

// The plain comparison: the chart on the device every chart image is checked against,
// nothing of the image device's own ways.
void BM_RockmassChartToA4ImagePlainDC(benchmark::State& state)
{
    DrawOnePage(state, 0, true);
}
BENCHMARK(BM_RockmassChartToA4ImagePlainDC)->Unit(benchmark::kMillisecond);

void BM_RockmassPoleDiagramToA4Image(benchmark::State& state)
{
    DrawOnePage(state, 1, false);
}
BENCHMARK(BM_RockmassPoleDiagramToA4Image)->Unit(benchmark::kMillisecond);

// Where the chart's time goes: each member graph drawn on its own into the page image
// as the chart draws it (without its legend), the counters the mean milliseconds each.
// Checked: every record linked, the image what the members give on a plain image device
// (given every text a recorder is given), the density and frequency members' bars, marks
// and labels counted where drawn against their records, the cumulative members' curves,
// their text reaching a page image, and each member's rectangle holding the ink of its
// records.
void BM_RockmassChartMembers(benchmark::State& state)
{
    std::unique_ptr<CTavixDocument> doc = MakeDocument();
    if (!doc) {
        state.SkipWithError("no document");
        return;
    }
    CRockmassGraph& chart = *ChartOf(*doc);
    CRockmassMemberGraph* const members[] = {chart.GetDensityGraph(), chart.GetFreqGraph(), chart.GetCountGraph(),
                                             chart.GetApertureGraph()};
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    Stopwatch times[4];
    for (auto _ : state) {
        image.fill(Qt::white);
        CQtDC dc(&image);
        CDrawContext context(&dc);
        for (int i = 0; i < 4; ++i)
            times[i].Time([&] { members[i]->DrawWithoutLegend(&dc, &context); });
    }
    if (const std::string fault = CheckLinks(*doc); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    // The image as a plain image device draws it; the members' bars, labels and text
    // counted where they are drawn.
    const DrawOn drawMembers = [&members](CDC& dc, CDrawContext& context) {
        for (CRockmassMemberGraph* member : members)
            member->DrawWithoutLegend(&dc, &context);
    };
    ChartCounts counts;
    std::string drawn = CheckSameAsPlainDevice("the members' image", image, drawMembers, &counts.imageTexts);
    if (drawn.empty())
        drawn = CheckRockmassDrawing(chart, drawMembers, &counts.density, &counts.freq, &counts.textLines);
    if (!drawn.empty()) {
        state.SkipWithError(drawn.c_str());
        return;
    }
    // Every member's records hidden at once (the chart hands its filter to them), the
    // members drawn again: each one's rectangle must change.
    if (!HideEveryRecord(chart)) {
        state.SkipWithError("the chart's records could not be hidden");
        return;
    }
    QImage hidden(kA4Width, kA4Height, QImage::Format_RGB32);
    hidden.fill(Qt::white);
    {
        CQtDC dc(&hidden);
        CDrawContext context(&dc);
        for (CRockmassMemberGraph* member : members)
            member->DrawWithoutLegend(&dc, &context);
    }
    const char* const names[] = {"the density member", "the frequency member", "the count member",
                                 "the aperture member"};
    for (int i = 0; i < 4; ++i) {
        const QRect area = DeviceRect(A4Context(), members[i]->GetRect(), image);
        if (const std::string fault = CheckChangedInk(names[i], image, hidden, area); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }
    const char* const keys[] = {"density_ms", "freq_ms", "count_ms", "aperture_ms"};
    for (int i = 0; i < 4; ++i)
        state.counters[keys[i]] = times[i].wallMs / double(state.iterations());
    ReportChartCounts(state, counts);
}
BENCHMARK(BM_RockmassChartMembers)->Unit(benchmark::kMillisecond);

// The chart page and the pole-diagram page in turn, so that both figures come from the
// same run under the same load. The counters are the mean times per page in milliseconds
// and their ratios (chart / pole diagram; the target is at most 1), the median times and
// their ratio (a stall of the machine during one page moves the means, not these), and
// the time the chart's placement took (not part of the figure).
void BM_RockmassVsPoleDiagramToA4Image(benchmark::State& state)
{
    std::unique_ptr<CTavixDocument> doc = MakeDocument();
    if (!doc) {
        state.SkipWithError("no document");
        return;
    }
    CTavixDocPage& chartPage = *doc->GetPage(0);
    CTavixDocPage& polePage = *doc->GetPage(1);
    QImage chartImage(kA4Width, kA4Height, QImage::Format_RGB32);
    QImage poleImage(kA4Width, kA4Height, QImage::Format_RGB32);
    Stopwatch chart, pole;
    for (auto _ : state) {
        chart.Time([&] { DrawPageToImage(chartPage, chartImage); });
        pole.Time([&] { DrawPageToImage(polePage, poleImage); });
    }
    if (const std::string fault = CheckLinks(*doc); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    // VRD_BENCH_IMAGES=<folder>: both images saved there, to compare between builds.
    if (const char* dir = std::getenv("VRD_BENCH_IMAGES")) {
        chartImage.save(QString::fromLocal8Bit(dir) + "/rockmass-chart.png");
        poleImage.save(QString::fromLocal8Bit(dir) + "/rockmass-pole.png");
    }
    // Last: these hide the items' records. Each compares its image with the page drawn on
    // a plain image device first: not a pixel may differ.
    ChartCounts counts;
    std::string fault = CheckChartImage(*doc, chartImage, &counts);
    if (fault.empty())
        fault = CheckPoleImage(*doc, poleImage);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const double n = double(state.iterations());
    state.counters["chart_ms"] = chart.wallMs / n;
    state.counters["pole_ms"] = pole.wallMs / n;
    state.counters["ratio"] = pole.wallMs > 0 ? chart.wallMs / pole.wallMs : 0.0;
    state.counters["chart_cpu_ms"] = chart.cpuMs / n;
    state.counters["pole_cpu_ms"] = pole.cpuMs / n;
    state.counters["cpu_ratio"] = pole.cpuMs > 0 ? chart.cpuMs / pole.cpuMs : 0.0;
    state.counters["chart_median_ms"] = chart.MedianWallMs();
    state.counters["pole_median_ms"] = pole.MedianWallMs();
    state.counters["median_ratio"] = pole.MedianWallMs() > 0 ? chart.MedianWallMs() / pole.MedianWallMs() : 0.0;
    state.counters["place_ms"] = g_placeMs;
    ReportChartCounts(state, counts);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_RockmassVsPoleDiagramToA4Image)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
