// The record test of a page item's data link over 100,000 records with three conditions
// in force: a depth range, an aperture range and a category selection. Checked: the link
// holds every record, and its count of shown records (at least one) is a plain loop's over
// the table's values.
#include "BenchChecks.h"
#include "BenchFile.h"
#include "data/CCategoryColumn.h"
#include "data/CCategoryCond.h"
#include "data/CDataSetList.h"
#include "data/CGraphDataSource.h"
#include "data/CNumberColumn.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealRangeCond.h"
#include "data/ShellServices.h"

#include <benchmark/benchmark.h>

#include <string>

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
    // The same three conditions on the values the link read: depth 100..9000, aperture
    // 0.5..15 (both bounds in), any "Sort" code but 1.
    const CDataTable& table = *link.GetTable();
    const auto* depth = static_cast<const CNumberColumn*>(table.GetColumn(0));
    const auto* aperture = static_cast<const CNumberColumn*>(table.GetColumn(2));
    const auto* sortColumn = static_cast<const CCategoryColumn*>(table.GetColumn(3));
    int expected = 0;
    for (int r = 0; r < table.GetRecordCount(); ++r) {
        const double d = depth->GetValue(r), a = aperture->GetValue(r);
        expected += d >= 100.0 && d <= 9000.0 && a >= 0.5 && a <= 15.0 && sortColumn->GetRecordCode(r) != 1;
    }
    if (const std::string fault = CheckRecordCount("the link", records); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    if (records != table.GetRecordCount() || shown <= 0 || shown != expected) {
        state.SkipWithError(("the link showed " + std::to_string(shown) + " records; a plain loop finds " +
                             std::to_string(expected))
                                .c_str());
        return;
    }
    state.counters["shown"] = shown;
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
}
BENCHMARK(BM_IsRecordShown)->Unit(benchmark::kMillisecond);

} // namespace
