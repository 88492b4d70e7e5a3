// Writes and reads a 100,000-record .tvq file, and walks the same file with the plain text
// reader for comparison. Checked after the clock has stopped: the file written and the
// table read hold every record with the generated values; the walk sees the lines and
// tokens a plain scan of the file counts.
#include "BenchChecks.h"
#include "BenchFile.h"
#include "data/CTvqFile.h"
#include "data/CTextFileReader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

void BM_TvqWrite(benchmark::State& state)
{
    const BenchFile& file = TheBenchFile();
    const std::string path = file.Dir() + "/written.tvq";
    CTvqFile tvq;
    for (auto _ : state) {
        if (!tvq.Save(path.c_str(), &file.Table(), nullptr)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    std::unique_ptr<CDataTable> back(tvq.Read(path.c_str()));
    if (!back || !SameAsGenerated(*back, file.Table())) {
        state.SkipWithError("the file written does not read back as the table");
        return;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.Bytes());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_TvqWrite)->Unit(benchmark::kMillisecond);

void BM_TvqRead(benchmark::State& state)
{
    const BenchFile& file = TheBenchFile();
    CTvqFile tvq;
    // Each table goes at the next read, as it went at the end of its round before; the
    // last one's checksum is taken after the clock has stopped.
    std::unique_ptr<CDataTable> table;
    for (auto _ : state) {
        table.reset(tvq.Read(file.Path().c_str()));
        if (!table || table->GetRecordCount() != kRecords) {
            state.SkipWithError("read failed");
            return;
        }
    }
    if (!table || !SameAsGenerated(*table, file.Table())) {
        state.SkipWithError("the read gave other records");
        return;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.Bytes());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_TvqRead)->Unit(benchmark::kMillisecond);

// The text reader alone on the same file: load, then every line and token.
void BM_TvqTextReaderWalk(benchmark::State& state)
{
    const BenchFile& file = TheBenchFile();
    std::ifstream in(file.Path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TextCounts expected = CountLinesAndTokens(text);
    for (auto _ : state) {
        CTextFileReader reader;
        if (!reader.Open(file.Path().c_str())) {
            state.SkipWithError("load failed");
            return;
        }
        const size_t tokens = WalkTokens(reader);
        if (reader.GetLineCount() != expected.lines || long(tokens) != expected.tokens || tokens == 0) {
            state.SkipWithError(("walked " + std::to_string(reader.GetLineCount()) + " lines and " +
                                 std::to_string(tokens) + " tokens; a plain scan counts " +
                                 std::to_string(expected.lines) + " and " + std::to_string(expected.tokens))
                                    .c_str());
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.Bytes());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_TvqTextReaderWalk)->Unit(benchmark::kMillisecond);

} // namespace
