// Writes and reads a 100,000-record .tvq file, and walks the same file with the plain text
// reader for comparison.
#include "BenchFile.h"
#include "data/CTvqFile.h"
#include "data/CTextFileReader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_TvqWrite(benchmark::State& state)
{
    const BenchFile& file = TheBenchFile();
    const std::string path = file.Dir() + "/written.tvq";
    CTvqFile tvq;
    for (auto _ : state) {
        if (!tvq.Save(path.c_str(), &file.Table(), nullptr)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.Bytes());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_TvqWrite)->Unit(benchmark::kMillisecond);

void BM_TvqRead(benchmark::State& state)
{
    const BenchFile& file = TheBenchFile();
    CTvqFile tvq;
    for (auto _ : state) {
        std::unique_ptr<CDataTable> table(tvq.Read(file.Path().c_str()));
        if (!table || table->GetRecordCount() != kRecords) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(table.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.Bytes());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_TvqRead)->Unit(benchmark::kMillisecond);

// The text reader alone on the same file: load, then every line and token.
void BM_TvqTextReaderWalk(benchmark::State& state)
{
    const BenchFile& file = TheBenchFile();
    for (auto _ : state) {
        CTextFileReader reader;
        if (!reader.Open(file.Path().c_str())) {
            state.SkipWithError("load failed");
            break;
        }
        const size_t tokens = WalkTokens(reader);
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.Bytes());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_TvqTextReaderWalk)->Unit(benchmark::kMillisecond);

} // namespace
