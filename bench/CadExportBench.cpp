// Exporting an A4 page that holds a pole diagram of the 100,000-record table to a DXF
// file - the export's whole road for one page: a job with a fresh writer, every item's
// Draw into the CAD writer, the end of the page and the save through a temporary file -
// against drawing the same page into an A4 page image at 96 dpi through CQtDC, as the
// page bitmap does. The figure is BM_PageToDxfFile / BM_PageToA4Image (target: at most 2);
// BM_PageToDxfVsA4Image runs the two side by side, iteration by iteration, and reports
// both times and their ratio (wall clock and CPU) in one line. Every written file is
// read back and checked against the page's items (its entities by kind, each one whole,
// its texts' characters, its INSERTs at the poles worked out from the records, counted
// per distinct point in insert_points); every image against the same page on a plain image device, the
// bare marker loop and what the pole diagram drew.
#include "BenchChecks.h"
#include "BenchDxf.h"
#include "BenchFile.h"
#include "BenchPage.h"
#include "Stopwatch.h"
#include "cadexport/CCadExportJob.h"
#include "data/CDataSetList.h"
#include "data/ShellServices.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "nets/CPaiDiagram.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtMeasureDC.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A4 in hundredths of a millimetre: the document's paper and the export job's page.
constexpr SIZE kPaper{21000, 29700};

// An A4 document whose one page holds a pole diagram linked to the bench table; text is
// measured with the real fonts, as in the program.
std::unique_ptr<CTavixDocument> MakeDocument()
{
    EnsureGuiApp();
    InstallQtMeasureDC();
    const BenchFile& file = TheBenchFile();
    CDataSetList& list = GetShellServices().GetDataSetList();
    const int index = list.OpenFile(nullptr, file.Path().c_str(), nullptr);
    auto doc = std::make_unique<CTavixDocument>();
    if (index < 0 || !doc->OnNewDocument() || !doc->AddPage())
        return nullptr;
    doc->SetPaperSize(kPaper);
    auto* diagram = new CPaiDiagram;
    if (!diagram->GetDataSource().AttachTable(list.GetTable(index))) {
        delete diagram;
        return nullptr;
    }
    diagram->SetCircle(POINT{10500, 14850}, 8000);
    diagram->CountCategories();
    if (doc->GetPage(0)->AddItem(diagram) < 0) {
        delete diagram;
        return nullptr;
    }
    return doc;
}

void DrawPage(CTavixDocPage& page, CDC* dc, CDrawContext& context)
{
    for (int i = 0; i < page.GetItemCount(); ++i)
        page.GetItem(i)->Draw(dc, context);
}

// The export of one page to a DXF file; false when any step fails.
bool ExportPage(CTavixDocPage& page, const std::string& path)
{
    CCadExportJob job;
    job.SetKind(0);
    if (!job.Open(nullptr, kPaper.cx, kPaper.cy, TRUE, TRUE))
        return false;
    DrawPage(page, job.GetDC(), *job.GetDrawContext());
    job.EndPage();
    return !job.GetDrawContext()->HasCadErrors() && job.Save(path.c_str());
}

CPaiDiagram* DiagramOf(CTavixDocPage& page)
{
    return dynamic_cast<CPaiDiagram*>(page.GetItem(0));
}

// "" when the page's pole diagram links every record of its table.
std::string CheckDiagramLink(CTavixDocPage& page)
{
    CPaiDiagram* diagram = DiagramOf(page);
    if (!diagram)
        return "no pole diagram on the page";
    return CheckRecordCount("the pole diagram's link", diagram->GetDataSource().GetRecordCount());
}

// "" when the file holds the entities the page's items draw, by kind (drawn once more
// on a tally with the export's drawing context; the paper frame adds an LWPOLYLINE),
// with an INSERT for every pole the diagram counts (all its table's records linked), each
// entity whole (an INSERT names its block and has its point), the INSERTs standing at the
// poles worked out from the records, one at each, and the texts' characters those drawn.
// The file's entities go to *entities, its INSERTs to *inserts and their distinct points
// to *insertPoints.
std::string CheckDxfFile(CTavixDocPage& page, const std::string& path, int* entities = nullptr, int* inserts = nullptr,
                         int* insertPoints = nullptr)
{
    DxfContents contents;
    if (!ReadDxfContents(path, contents))
        return "the file has no ENTITIES section";
    const DxfEntityCounts& file = contents.counts;
    CCadExportJob job;
    job.SetKind(0);
    if (!job.Open(nullptr, kPaper.cx, kPaper.cy, TRUE, TRUE))
        return "no export job for the tally";
    DxfEntityTally tally;
    CDrawContext context(*job.GetDrawContext());
    context.DetachCadWriter();
    context.AttachCadWriter(&tally);
    DrawPage(page, job.GetDC(), context);
    if (std::string fault = CheckDiagramLink(page); !fault.empty())
        return fault;
    CPaiDiagram* diagram = DiagramOf(page);
    const auto drawn = tally.Counts().find("INSERT");
    const int poles = CountedPoles(*diagram);
    if (poles <= 0 || drawn == tally.Counts().end() || drawn->second != poles)
        return "the tally saw " + std::to_string(drawn == tally.Counts().end() ? 0 : drawn->second) + " symbols for " +
               std::to_string(poles) + " poles";
    if (entities) {
        *entities = 0;
        for (const auto& [kind, count] : file)
            *entities += count;
    }
    if (inserts)
        *inserts = file.count("INSERT") ? file.at("INSERT") : 0;
    if (std::string fault = tally.Compare(contents, 1); !fault.empty())
        return fault;
    std::vector<PagePole> poleList;
    if (!PolesOnPage(*diagram, poleList))
        return "no orientation or \"Sort\" column for the poles";
    std::vector<POINT> points;
    points.reserve(poleList.size());
    for (const PagePole& pole : poleList)
        points.push_back(pole.at);
    return CompareInsertPoints(contents, points, kPaper.cy, "the poles", insertPoints);
}

// The pole diagram's check of an A4 image of the page (its records are hidden after it).
std::string CheckPageImage(CTavixDocPage& page, const QImage& image)
{
    if (std::string fault = CheckDiagramLink(page); !fault.empty())
        return fault;
    CPaiDiagram* diagram = DiagramOf(page);
    return CheckPoleDiagramImage(*diagram, image, PageDrawing(page));
}

void BM_PageToDxfFile(benchmark::State& state)
{
    std::unique_ptr<CTavixDocument> doc = MakeDocument();
    if (!doc) {
        state.SkipWithError("no document");
        return;
    }
    const std::string path = TheBenchFile().Dir() + "/page_01.dxf";
    CTavixDocPage& page = *doc->GetPage(0);
    for (auto _ : state) {
        if (!ExportPage(page, path)) {
            state.SkipWithError("export failed");
            return;
        }
    }
    int entities = 0, inserts = 0, insertPoints = 0;
    if (const std::string fault = CheckDxfFile(page, path, &entities, &inserts, &insertPoints); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
    state.counters["entities"] = entities;
    state.counters["inserts"] = inserts;
    state.counters["insert_points"] = insertPoints;
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_PageToDxfFile)->Unit(benchmark::kMillisecond);

// The first part of the export alone, to see where its time goes: the page drawn into
// the DXF model, without writing the file.
void BM_PageToDxfModel(benchmark::State& state)
{
    std::unique_ptr<CTavixDocument> doc = MakeDocument();
    if (!doc) {
        state.SkipWithError("no document");
        return;
    }
    CTavixDocPage& page = *doc->GetPage(0);
    // The last model is written after the clock has stopped and checked as the file is.
    std::unique_ptr<CCadExportJob> job;
    for (auto _ : state) {
        job = std::make_unique<CCadExportJob>();
        job->SetKind(0);
        if (!job->Open(nullptr, kPaper.cx, kPaper.cy, TRUE, TRUE)) {
            state.SkipWithError("job");
            return;
        }
        DrawPage(page, job->GetDC(), *job->GetDrawContext());
        job->EndPage();
    }
    const std::string path = TheBenchFile().Dir() + "/page_model.dxf";
    if (!job || !job->Save(path.c_str())) {
        state.SkipWithError("the model could not be written");
        return;
    }
    int entities = 0;
    if (const std::string fault = CheckDxfFile(page, path, &entities); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["entities"] = entities;
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_PageToDxfModel)->Unit(benchmark::kMillisecond);

void BM_PageToA4Image(benchmark::State& state)
{
    std::unique_ptr<CTavixDocument> doc = MakeDocument();
    if (!doc) {
        state.SkipWithError("no document");
        return;
    }
    CTavixDocPage& page = *doc->GetPage(0);
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    for (auto _ : state)
        DrawPageToImage(page, image);
    if (const std::string fault = CheckPageImage(page, image); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_PageToA4Image)->Unit(benchmark::kMillisecond);

// The export and the A4 image of the same page in turn, so that both figures come from
// the same run under the same load. The counters are the mean times per page in
// milliseconds and their ratios (export / image; the target is at most 2).
void BM_PageToDxfVsA4Image(benchmark::State& state)
{
    std::unique_ptr<CTavixDocument> doc = MakeDocument();
    if (!doc) {
        state.SkipWithError("no document");
        return;
    }
    const std::string path = TheBenchFile().Dir() + "/page_01.dxf";
    CTavixDocPage& page = *doc->GetPage(0);
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    Stopwatch dxf, a4;
    for (auto _ : state) {
        if (!dxf.Time([&] { return ExportPage(page, path); })) {
            state.SkipWithError("export failed");
            return;
        }
        a4.Time([&] {
            DrawPageToImage(page, image);
            return true;
        });
    }
    // The file first: the image's check hides the diagram's records.
    std::string fault = CheckDxfFile(page, path);
    if (fault.empty())
        fault = CheckPageImage(page, image);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const double n = double(state.iterations());
    state.counters["dxf_ms"] = dxf.wallMs / n;
    state.counters["a4_ms"] = a4.wallMs / n;
    state.counters["ratio"] = a4.wallMs > 0 ? dxf.wallMs / a4.wallMs : 0.0;
    state.counters["dxf_cpu_ms"] = dxf.cpuMs / n;
    state.counters["a4_cpu_ms"] = a4.cpuMs / n;
    state.counters["cpu_ratio"] = a4.cpuMs > 0 ? dxf.cpuMs / a4.cpuMs : 0.0;
}
BENCHMARK(BM_PageToDxfVsA4Image)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
