// Counting the poles of the 100,000-record table on the count diagram's 856 counting
// points, against projecting the same poles onto the net as the pole diagram does: the
// same record loop (record test, orientation, plane to pole), once counting, once
// projecting. The counting should cost no more than four times the projecting.
#include "BenchFile.h"
#include "data/CDataSetList.h"
#include "data/COrientColumn.h"
#include "data/ShellServices.h"
#include "nets/CCntDiagram.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A count diagram linked to the bench table (nothing counted yet).
std::unique_ptr<CCntDiagram> MakeCountDiagram()
{
    const BenchFile& file = TheBenchFile();
    CDataSetList& list = GetShellServices().GetDataSetList();
    const int index = list.OpenFile(nullptr, file.Path().c_str(), nullptr);
    auto diagram = std::make_unique<CCntDiagram>();
    if (index < 0 || !diagram->GetDataSource().AttachTable(list.GetTable(index)))
        return nullptr;
    diagram->SetCircle(POINT{10500, 14850}, 8000);
    return diagram;
}

const COrientColumn* OrientOf(const CCntDiagram& diagram)
{
    return dynamic_cast<const COrientColumn*>(diagram.GetDataSource().GetOrientColumn());
}

void BM_CountPolesOnGrid(benchmark::State& state)
{
    std::unique_ptr<CCntDiagram> diagram = MakeCountDiagram();
    const COrientColumn* orient = diagram ? OrientOf(*diagram) : nullptr;
    if (!orient) {
        state.SkipWithError("link failed");
        return;
    }
    CCountGrid grid;
    const CNetProjParams params = diagram->GetProjParams();
    for (auto _ : state) {
        const int poles = grid.CountPoles(*orient, diagram->GetDataSource(), params, diagram->GetProjector());
        benchmark::DoNotOptimize(poles);
    }
    state.counters["poles"] = grid.GetPoleCount();
    state.counters["max"] = grid.GetMaxCount();
    state.SetItemsProcessed(int64_t(state.iterations()) * orient->GetCount());
}
BENCHMARK(BM_CountPolesOnGrid)->Unit(benchmark::kMillisecond);

void BM_ProjectPolesOnNet(benchmark::State& state)
{
    std::unique_ptr<CCntDiagram> diagram = MakeCountDiagram();
    const COrientColumn* orient = diagram ? OrientOf(*diagram) : nullptr;
    if (!orient) {
        state.SkipWithError("link failed");
        return;
    }
    const CGraphDataSource& link = diagram->GetDataSource();
    const CNetProjection& projection = diagram->GetProjector();
    const int records = orient->GetCount();
    int poles = 0;
    for (auto _ : state) {
        CNetProjParams params = diagram->GetProjParams();
        long long sum = 0;
        poles = 0;
        for (int r = 0; r < records; ++r) {
            if (!link.IsRecordShown(r))
                continue;
            ++poles;
            const COrientation plane = orient->GetValue(r);
            params.azimuth = plane.strike;
            params.angle = plane.dip;
            const POINT p = projection.PoleToNet(&params);
            sum += p.x + p.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["poles"] = poles;
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
}
BENCHMARK(BM_ProjectPolesOnNet)->Unit(benchmark::kMillisecond);

} // namespace
