// Counting the poles of the 100,000-record table on the count diagram's 856 counting
// points, against projecting the same poles onto the net as the pole diagram does: the
// same record loop (record test, orientation, plane to pole), once counting, once
// projecting. The counting should cost no more than four times the projecting. Both check
// that the diagram links every record of the table; the count is checked against a plain
// loop over the poles, the projection against the shown records (at least one).
#include "BenchChecks.h"
#include "BenchFile.h"
#include "data/CDataSetList.h"
#include "data/COrientColumn.h"
#include "data/ShellServices.h"
#include "nets/CCntDiagram.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// "" when the diagram's link and orientation column hold every record of the table.
std::string CheckLinkedRecords(const CCntDiagram& diagram, const COrientColumn& orient)
{
    std::string fault = CheckRecordCount("the count diagram's link", diagram.GetDataSource().GetRecordCount());
    return fault.empty() ? CheckRecordCount("the count diagram's orientation column", orient.GetCount()) : fault;
}

// The counts of the 856 counting points as a plain loop gets them: every shown record's
// pole against every point, the points worked out from their definition (the centre;
// ring k = 1..18 at 5k degrees from it with 5k points 360 / 5k degrees apart clockwise
// from north), a point counting a pole when the cosine of the angle between them, taken
// absolute, is at least 0.99.
std::vector<int> ReferenceCounts(const CCntDiagram& diagram, const COrientColumn& orient, int* poles)
{
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    auto unit = [kDegree](double azimuth, double angle) {
        return std::vector<double>{std::sin(angle * kDegree) * std::cos(azimuth * kDegree),
                                   std::sin(angle * kDegree) * std::sin(azimuth * kDegree), std::cos(angle * kDegree)};
    };
    std::vector<std::vector<double>> points = {unit(0, 0)};
    for (int ring = 1; ring <= 18; ++ring)
        for (int j = 0; j < 5 * ring; ++j)
            points.push_back(unit(j * 360.0 / (5 * ring), 5 * ring));
    std::vector<int> counts(points.size(), 0);
    *poles = 0;
    CNetProjParams params = diagram.GetProjParams();
    for (int r = 0; r < orient.GetCount(); ++r) {
        if (!diagram.GetDataSource().IsRecordShown(r))
            continue;
        ++*poles;
        const COrientation plane = orient.GetValue(r);
        params.azimuth = plane.strike;
        params.angle = plane.dip;
        CNetProjection::PlaneToPole(&params);
        const std::vector<double> q = unit(params.azimuth, params.angle);
        for (size_t i = 0; i < points.size(); ++i) {
            const std::vector<double>& p = points[i];
            counts[i] += std::fabs(p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) >= 0.99;
        }
    }
    return counts;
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
    int poles = 0;
    const std::vector<int> expected = ReferenceCounts(*diagram, *orient, &poles);
    int differing = 0, first = -1;
    for (int i = 0; i < CCountGrid::kPointCount; ++i) {
        if (grid.GetCount(i) != expected[size_t(i)]) {
            ++differing;
            first = first < 0 ? i : first;
        }
    }
    if (const std::string fault = CheckLinkedRecords(*diagram, *orient); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    if (poles <= 0 || grid.GetPoleCount() != poles || differing > 0) {
        const std::string fault =
            "the grid counted " + std::to_string(grid.GetPoleCount()) + " poles for " + std::to_string(poles) + "; " +
            std::to_string(differing) + " of 856 points differ from a plain count" +
            (first >= 0 ? " (point " + std::to_string(first) + ": " + std::to_string(grid.GetCount(first)) +
                              " for " + std::to_string(expected[size_t(first)]) + ")"
                        : std::string());
        state.SkipWithError(fault.c_str());
        return;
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
    long long sum = 0;
    for (auto _ : state) {
        CNetProjParams params = diagram->GetProjParams();
        sum = 0;
        poles = 0;
        for (int r = 0; r < records; ++r) {
            if (!link.IsRecordShown(r))
                continue;
            ++poles;
            const COrientation plane = orient->GetValue(r);
            params.azimuth = plane.strike;
            params.angle = plane.dip;
            const POINT p = projection.PoleToNet(&params);
            sum += std::abs(p.x) + std::abs(p.y);
        }
        benchmark::DoNotOptimize(sum);
    }
    int shown = 0;
    for (int r = 0; r < records; ++r)
        shown += link.IsRecordShown(r) ? 1 : 0;
    // Spread over the net: their mean distance from the centre (along x plus along y) at
    // least a quarter of the radius.
    if (const std::string fault = CheckLinkedRecords(*diagram, *orient); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    if (poles <= 0 || poles != shown || sum < (long long)poles * diagram->GetRadius() / 4) {
        state.SkipWithError(("projected " + std::to_string(poles) + " poles of " + std::to_string(shown) +
                             " shown records, mean distance " + std::to_string(poles ? sum / poles : 0))
                                .c_str());
        return;
    }
    state.counters["poles"] = poles;
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
}
BENCHMARK(BM_ProjectPolesOnNet)->Unit(benchmark::kMillisecond);

} // namespace
