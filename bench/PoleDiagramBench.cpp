// Drawing a pole diagram of the 100,000-record table into an A4 page image at 96 dpi
// through CQtDC, against a bare QPainter loop that draws the same markers (same shapes,
// pens, brushes and device points, computed beforehand) into the same image. Every
// benchmark checks what it drew after its clock has stopped: an image drawn through CQtDC
// must be the same drawing on a plain image device (PlainImageDC) pixel for pixel, and
// every image of markers must differ from the bare loop's (or, the bare loop's own, from
// the diagram's) no more than usual in the net circle (differing_px).
#include "BenchChecks.h"
#include "BenchFile.h"
#include "BenchPage.h"
#include "data/CCategoryColumn.h"
#include "data/CDataSetList.h"
#include "data/COrientColumn.h"
#include "document/CDrawContext.h"
#include "data/ShellServices.h"
#include "nets/CPaiDiagram.h"
#include "platform/qt/CQtDC.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A pole diagram in the middle of an A4 page, linked to the bench table.
std::unique_ptr<CPaiDiagram> MakeDiagram()
{
    const BenchFile& file = TheBenchFile();
    CDataSetList& list = GetShellServices().GetDataSetList();
    const int index = list.OpenFile(nullptr, file.Path().c_str(), nullptr);
    auto diagram = std::make_unique<CPaiDiagram>();
    if (index < 0 || !diagram->GetDataSource().AttachTable(list.GetTable(index)))
        return nullptr;
    diagram->SetCircle(POINT{10500, 14850}, 8000);
    diagram->CountCategories();
    return diagram;
}

void DrawDiagram(CPaiDiagram& diagram, QImage& image)
{
    image.fill(Qt::white);
    CQtDC dc(&image);
    CDrawContext context(&dc);
    diagram.Draw(&dc, context);
}

// The diagram drawn on any DC, for the checks.
DrawOn DiagramDrawing(CPaiDiagram& diagram)
{
    return [&diagram](CDC& dc, CDrawContext& context) { diagram.Draw(&dc, context); };
}

// The counter "markers" is what a recording DC saw the diagram draw.
void BM_PoleDiagramToImage(benchmark::State& state)
{
    EnsureGuiApp();
    std::unique_ptr<CPaiDiagram> diagram = MakeDiagram();
    if (!diagram) {
        state.SkipWithError("link failed");
        return;
    }
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    for (auto _ : state)
        DrawDiagram(*diagram, image);
    int markers = 0;
    const std::string fault = CheckPoleDiagramImage(*diagram, image, DiagramDrawing(*diagram), &markers);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["markers"] = markers;
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_PoleDiagramToImage)->Unit(benchmark::kMillisecond);

void BM_BareQPainterMarkers(benchmark::State& state)
{
    EnsureGuiApp();
    std::unique_ptr<CPaiDiagram> diagram = MakeDiagram();
    if (!diagram) {
        state.SkipWithError("link failed");
        return;
    }
    // The markers the diagram draws, worked out beforehand.
    BareMarkers markers;
    if (!BareMarkersOf(*diagram, markers)) {
        state.SkipWithError("no columns");
        return;
    }
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    for (auto _ : state)
        DrawBareMarkers(markers, image);
    // The loop stands for the diagram's markers: its image must be the diagram's (drawn on
    // a plain image device) but for the usual few pixels.
    QImage diagramImage(kA4Width, kA4Height, QImage::Format_RGB32);
    DrawOnPlainDevice(DiagramDrawing(*diagram), diagramImage);
    int differing = 0;
    if (const std::string fault = CheckNearBareLoop("the bare loop's image", *diagram, diagramImage, image, &differing);
        !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["markers"] = double(markers.markers.size());
    state.counters["differing_px"] = differing;
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_BareQPainterMarkers)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Without drawing: the record test and the projection of the diagram's pole loop. Checked:
// every record of the table linked, as many poles as the diagram counts and at least one,
// spread over the net (their mean distance from the
// centre, along x plus along y, at least a quarter of the radius).
void BM_PoleDiagramRecordLoop(benchmark::State& state)
{
    std::unique_ptr<CPaiDiagram> diagram = MakeDiagram();
    if (!diagram) {
        state.SkipWithError("link failed");
        return;
    }
    const CGraphDataSource& link = diagram->GetDataSource();
    const auto* orient = dynamic_cast<const COrientColumn*>(link.GetOrientColumn());
    const auto* sort = dynamic_cast<const CCategoryColumn*>(link.FindColumn(4, 104));
    int poles = 0;
    long long distances = 0;
    for (auto _ : state) {
        CNetProjParams params = diagram->GetProjParams();
        poles = 0;
        distances = 0;
        for (int r = 0; r < orient->GetCount(); ++r) {
            const int code = sort->GetRecordCode(r);
            if (code < 1 || code > 12 || !link.IsRecordShown(r))
                continue;
            const COrientation plane = orient->GetValue(r);
            params.azimuth = plane.strike;
            params.angle = plane.dip;
            const POINT p = diagram->GetProjector().PoleToNet(&params);
            ++poles;
            distances += std::abs(p.x) + std::abs(p.y);
        }
        benchmark::DoNotOptimize(distances);
    }
    if (const std::string fault = CheckRecordCount("the diagram's orientation column", orient->GetCount());
        !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    if (poles <= 0 || poles != CountedPoles(*diagram) || distances < (long long)poles * diagram->GetRadius() / 4) {
        state.SkipWithError(("the loop projected " + std::to_string(poles) + " poles for " +
                             std::to_string(CountedPoles(*diagram)) + " counted, mean distance " +
                             std::to_string(poles ? distances / poles : 0))
                                .c_str());
        return;
    }
    state.counters["poles"] = poles;
}
BENCHMARK(BM_PoleDiagramRecordLoop)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The same markers drawn through CQtDC without the diagram: what the device layer
// itself costs against the bare loop.
void BM_CQtDCMarkersOnly(benchmark::State& state)
{
    EnsureGuiApp();
    std::unique_ptr<CPaiDiagram> diagram = MakeDiagram();
    if (!diagram) {
        state.SkipWithError("link failed");
        return;
    }
    BareMarkers markers;
    if (!BareMarkersOf(*diagram, markers)) {
        state.SkipWithError("no columns");
        return;
    }
    const SIZE size = A4Context().PageToDeviceSize(SIZE{150, 150});
    const CPen pens[3] = {CPen(PS_SOLID, 1, 0x7F0000), CPen(PS_SOLID, 1, 0x007F00), CPen(PS_SOLID, 1, 0xFF7F00)};
    auto drawMarkers = [&](CDC& dc) {
        dc.SelectStockObject(NULL_BRUSH);
        int selected = -1;
        for (const BareMarker& m : markers.markers) {
            if (m.category != selected) {
                dc.SelectObject(pens[m.category % 3]);
                selected = m.category;
            }
            const POINT at{m.at.x(), m.at.y()};
            CMarkerSet::DrawShape(&dc, &size, &at, m.category);
        }
    };
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        CQtDC dc(&image);
        drawMarkers(dc);
    }
    int differing = 0;
    std::string fault =
        CheckSameAsPlainDevice("the DC's markers", image, [&](CDC& dc, CDrawContext&) { drawMarkers(dc); });
    if (fault.empty())
        fault = CheckAsBareLoop("the DC's markers", *diagram, image, &differing);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["markers"] = double(markers.markers.size());
    state.counters["differing_px"] = differing;
}
BENCHMARK(BM_CQtDCMarkersOnly)->Unit(benchmark::kMillisecond);

} // namespace
