// The record test of a page item's data link over 100,000 records with three conditions
// in force: a depth range, an aperture range and a category selection.
#include "BenchFile.h"
#include "data/CCategoryCond.h"
#include "data/CDataSetList.h"
#include "data/CGraphDataSource.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealRangeCond.h"
#include "data/ShellServices.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IsRecordShown(benchmark::State& state)
{
    const BenchFile& file = TheBenchFile();
    CDataSetList& list = GetShellServices().GetDataSetList();
    const int index = list.OpenFile(nullptr, file.Path().c_str(), nullptr);
    CGraphDataSource link;
    link.SetEnabled(TRUE);
    if (index < 0 || !link.AttachTable(list.GetTable(index))) {
        state.SkipWithError("link failed");
        return;
    }
    CDataFilter& filter = *link.GetFilter();
    static_cast<CRealRangeCond*>(filter.GetCondition(0))->SetRange(100.0, 9000.0, TRUE);
    static_cast<CPositiveRangeCond*>(filter.GetCondition(2))->SetRange(0.5, 15.0, TRUE);
    auto* sort = static_cast<CCategoryCond*>(filter.GetCondition(3));
    sort->SetFlag(1, 0);
    sort->SetEnabled(TRUE);

    const int records = link.GetRecordCount();
    int shown = 0;
    for (auto _ : state) {
        shown = 0;
        for (int r = 0; r < records; ++r)
            shown += link.IsRecordShown(r) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = shown;
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
}
BENCHMARK(BM_IsRecordShown)->Unit(benchmark::kMillisecond);

} // namespace
