// Drawing a pole diagram of the 100,000-record table into an A4 page image at 96 dpi
// through CQtDC, against a bare QPainter loop that draws the same markers (same shapes,
// pens, brushes and device points, computed beforehand) into the same image. Every
// benchmark checks what it drew after its clock has stopped.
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

using DeviceMarker = std::pair<POINT, int>;

// Device point and category index (code - 1) of every record with a code 1..12, where
// the diagram's pole loop puts them; false without the orientation or "Sort" column.
bool DeviceMarkers(CPaiDiagram& diagram, CDrawContext& context, std::vector<DeviceMarker>& out)
{
    const CGraphDataSource& link = diagram.GetDataSource();
    const auto* orient = dynamic_cast<const COrientColumn*>(link.GetOrientColumn());
    const auto* sort = dynamic_cast<const CCategoryColumn*>(link.FindColumn(4, 104));
    if (!orient || !sort)
        return false;
    CNetProjParams params = diagram.GetProjParams();
    for (int r = 0; r < orient->GetCount(); ++r) {
        const int code = sort->GetRecordCode(r);
        if (code < 1 || code > 12)
            continue;
        const COrientation plane = orient->GetValue(r);
        params.azimuth = plane.strike;
        params.angle = plane.dip;
        const POINT pole = diagram.GetProjector().PoleToNet(&params);
        out.emplace_back(context.PageToDevice(POINT{diagram.GetCenter().x + pole.x, diagram.GetCenter().y - pole.y}),
                         code - 1);
    }
    return true;
}

void DrawDiagram(CPaiDiagram& diagram, QImage& image)
{
    image.fill(Qt::white);
    CQtDC dc(&image);
    CDrawContext context(&dc);
    diagram.Draw(&dc, context);
}

// The net circle of the diagram on an A4 image.
QRect CircleOf(const CPaiDiagram& diagram, const QImage& image)
{
    return DeviceRect(A4Context(), diagram.GetCircleRect(), image);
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
    const std::string fault =
        CheckPoleDiagramImage(*diagram, image, [&](QImage& again) { DrawDiagram(*diagram, again); }, &markers);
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
    struct Marker {
        QPoint at;
        int category;
    };
    QImage probe(1, 1, QImage::Format_RGB32);
    CQtDC probeDC(&probe);
    CDrawContext context(&probeDC);
    std::vector<DeviceMarker> devicePoints;
    if (!DeviceMarkers(*diagram, context, devicePoints)) {
        state.SkipWithError("no columns");
        return;
    }
    std::vector<Marker> markers;
    for (const auto& [device, category] : devicePoints)
        markers.push_back(Marker{QPoint(device.x, device.y), category});
    const int h = context.PageToDeviceSize(SIZE{150, 150}).cy / 2;
    // The pens of categories 1..3 (circle, diamond, square; no fill) as the page image
    // gets them: one pixel wide, flat caps and mitred joins as GDI draws thin lines.
    auto pen = [](int r, int g, int b) {
        QPen p{QColor(r, g, b)};
        p.setWidth(1);
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
        return p;
    };
    const QPen pens[3] = {pen(0x00, 0x00, 0x7F), pen(0x00, 0x7F, 0x00), pen(0x00, 0x7F, 0xFF)};

    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(Qt::NoBrush);
        int selected = -1;
        for (const Marker& m : markers) {
            if (m.category != selected) {
                painter.setPen(pens[m.category % 3]);
                selected = m.category;
            }
            const int x = m.at.x(), y = m.at.y();
            // The same outlines the diagram draws: a (2h + 1)-pixel box for circle and
            // square, a diamond through the four axis points.
            const QRectF box(x - h, y - h, 2 * h, 2 * h);
            switch (m.category) {
            case 0: painter.drawEllipse(box); break;
            case 1: {
                const QPoint p[4] = {{x - h, y}, {x, y + h}, {x + h, y}, {x, y - h}};
                painter.drawPolygon(p, 4, Qt::OddEvenFill);
                break;
            }
            default: painter.drawRect(box); break;
            }
        }
    }
    if (const std::string fault = CheckInk("the bare loop's net circle", image, CircleOf(*diagram, image)); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["markers"] = double(markers.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_BareQPainterMarkers)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Without drawing: the record test and the projection of the diagram's pole loop. Checked:
// as many poles as the diagram counts, spread over the net (their mean distance from the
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
    if (poles != CountedPoles(*diagram) || distances < (long long)poles * diagram->GetRadius() / 4) {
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
    QImage probe(1, 1, QImage::Format_RGB32);
    CQtDC probeDC(&probe);
    CDrawContext context(&probeDC);
    std::vector<DeviceMarker> markers;
    if (!DeviceMarkers(*diagram, context, markers)) {
        state.SkipWithError("no columns");
        return;
    }
    const SIZE size = context.PageToDeviceSize(SIZE{150, 150});
    const CPen pens[3] = {CPen(PS_SOLID, 1, 0x7F0000), CPen(PS_SOLID, 1, 0x007F00), CPen(PS_SOLID, 1, 0xFF7F00)};
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        CQtDC dc(&image);
        dc.SelectStockObject(NULL_BRUSH);
        int selected = -1;
        for (const auto& [at, category] : markers) {
            if (category != selected) {
                dc.SelectObject(pens[category % 3]);
                selected = category;
            }
            CMarkerSet::DrawShape(&dc, &size, &at, category);
        }
    }
    if (const std::string fault = CheckInk("the DC's net circle", image, CircleOf(*diagram, image)); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["markers"] = double(markers.size());
}
BENCHMARK(BM_CQtDCMarkersOnly)->Unit(benchmark::kMillisecond);

} // namespace
