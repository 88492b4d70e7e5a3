// Reading data files against the speed of the disk:
// - BM_TvqReadVsWcL: the 100,000-record .tvq read into a table and `wc -l` counting the
//   same file's lines, in turn, round by round. `wc -l` runs as the program itself over
//   the file named fifty times, so that its start-up is shared out and the figure is its
//   counting speed; the same read-and-count loop also runs in this process.
// - BM_TvqReadGrowth: the read at 10,000, 100,000 and 1,000,000 records, and how it grows.
// Every read is checked (after its clock has stopped): its record count and a checksum of
// its values.
#include "BenchChecks.h"
#include "BenchFile.h"
#include "BenchJobs.h"
#include "Stopwatch.h"
#include "data/CTvqFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern char** environ;

namespace {

// Reads the file, timing the read alone, and checks what was read after the clock has
// stopped; false unless every record is there with the expected checksum.
bool ReadAndCheck(const SizedFile& file, Stopwatch& readTime)
{
    std::unique_ptr<CDataTable> table(readTime.Time([&] { return CTvqFile().Read(file.path.c_str()); }));
    return table && table->GetRecordCount() == file.records && Checksum(*table) == file.checksum;
}

// `wc -l` run as a program over the file named `copies` times: the lines it counted in all
// (its one line, or its total line), or -1.
long RunWcL(const std::string& path, int copies = 1)
{
    std::vector<std::string> args = {"wc", "-l"};
    args.insert(args.end(), size_t(copies), path);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string output;
    if (!RunProgram("wc", argv.data(), environ, output) || output.size() < 2)
        return -1;
    const size_t last = output.find_last_of('\n', output.size() - 2);
    return std::strtol(output.c_str() + (last == std::string::npos ? 0 : last + 1), nullptr, 10);
}

// What `wc -l` does, in this process: the file read in large pieces, its LFs counted.
long CountLines(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return -1;
    static char buffer[256 * 1024];
    long lines = 0;
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        lines += long(std::count(buffer, buffer + n, '\n'));
    close(fd);
    return lines;
}

void BM_TvqReadVsWcL(benchmark::State& state)
{
    const SizedFile& file = FileOf(kRecords);
    const long lines = CountLines(file.path);
    if (!file.ok || RunWcL(file.path) != lines) {
        state.SkipWithError("file not read back as written, or wc -l not run");
        return;
    }
    // wc -l over the file this many times over: its start-up shared out, its own speed.
    constexpr int kCopies = 50;
    Stopwatch readTime, wcTime, countTime;
    for (auto _ : state) {
        if (!ReadAndCheck(file, readTime)) {
            state.SkipWithError("read gave other records");
            return;
        }
        if (wcTime.Time([&] { return RunWcL(file.path, kCopies); }) != lines * kCopies ||
            countTime.Time([&] { return CountLines(file.path); }) != lines) {
            state.SkipWithError("wrong line count");
            return;
        }
    }
    const double read = readTime.MedianWallMs();
    const double wc = wcTime.MedianWallMs() / kCopies;
    state.counters["read_ms"] = read;
    // wc -l's time for one file, its start-up shared out over fifty, and the same count
    // in this process.
    state.counters["wc_ms"] = wc;
    state.counters["count_ms"] = countTime.MedianWallMs();
    // The read's speed as a share of theirs (100: as fast).
    state.counters["vs_wc_pct"] = 100.0 * wc / read;
    state.counters["vs_count_pct"] = 100.0 * countTime.MedianWallMs() / read;
    state.counters["records"] = file.records;
    state.SetBytesProcessed(int64_t(state.iterations()) * file.bytes);
}
BENCHMARK(BM_TvqReadVsWcL)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TvqReadGrowth(benchmark::State& state)
{
    const int sizes[] = {10000, 100000, 1000000};
    for (int records : sizes) {
        if (!FileOf(records).ok) {
            state.SkipWithError("file not read back as written");
            return;
        }
    }
    Stopwatch times[3];
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            // As many rounds of each size as make about the same bytes.
            const int rounds = 1000000 / sizes[i];
            for (int k = 0; k < rounds; ++k) {
                if (!ReadAndCheck(FileOf(sizes[i]), times[i])) {
                    state.SkipWithError("read gave other records");
                    return;
                }
            }
        }
    }
    state.counters["ms_10k"] = times[0].MedianWallMs();
    state.counters["ms_100k"] = times[1].MedianWallMs();
    state.counters["ms_1M"] = times[2].MedianWallMs();
    state.counters["x_10k_100k"] = times[1].MedianWallMs() / times[0].MedianWallMs();
    state.counters["x_100k_1M"] = times[2].MedianWallMs() / times[1].MedianWallMs();
}
BENCHMARK(BM_TvqReadGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
