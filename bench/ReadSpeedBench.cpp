// Reading data files against the speed of the disk:
// - BM_TvqReadVsWcL: the 100,000-record .tvq read into a table and `wc -l` counting the
//   same file's lines, in turn, round by round. `wc -l` runs as the program itself over
//   the file named fifty times, so that its start-up is shared out and the figure is its
//   counting speed; the same read-and-count loop also runs in this process.
// - BM_TvqReadGrowth: the read at 10,000, 100,000 and 1,000,000 records, and how it grows
//   (warm reads: each file has been read in this process before).
// - BM_TvqFirstRead: the first read of a file in a fresh process (the file is in the page
//   cache, but nothing of the process has held a table yet), as the program reads a data
//   file once per open, beside the warm reads of the same file that follow it in that
//   process; at 100,000 and 1,000,000 records.
// Every read is checked (after its clock has stopped): its record count and a checksum of
// its values.
#include "BenchChecks.h"
#include "BenchFile.h"
#include "BenchJobs.h"
#include "Stopwatch.h"
#include "data/CTvqFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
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

// --- The first read in a process

constexpr int kWarmReads = 5;

// The read's time and the minor page faults it took.
struct TimedRead {
    std::unique_ptr<CDataTable> table;
    double ms = 0;
    long faults = 0;
};

TimedRead ReadTimed(const char* path)
{
    TimedRead read;
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    read.table.reset(CTvqFile().Read(path));
    read.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    read.faults = after.ru_minflt - before.ru_minflt;
    return read;
}

// A checksum's low 32 bits: exact in the job's output line.
double LowBits(uint64_t checksum)
{
    return double(checksum & 0xFFFFFFFFu);
}

void BM_TvqFirstRead(benchmark::State& state)
{
    const SizedFile& file = FileOf(int(state.range(0)));
    if (!file.ok) {
        state.SkipWithError("file not read back as written");
        return;
    }
    std::map<std::string, std::vector<double>> rounds;
    std::map<std::string, double> values;
    for (auto _ : state) {
        std::string fault;
        if (!RunSelfJob({std::string(kFirstReadJob) + "=" + file.path}, values, &fault)) {
            state.SkipWithError(fault.c_str());
            return;
        }
        if (values["records"] != file.records || values["checksum_low"] != LowBits(file.checksum)) {
            state.SkipWithError("the first read gave other records");
            return;
        }
        for (const auto& [key, value] : values)
            rounds[key].push_back(value);
        state.SetIterationTime(values["first_ms"] / 1000.0);
    }
    for (const char* key : {"first_ms", "warm_ms", "first_faults", "warm_faults"})
        state.counters[key] = Median(rounds[key]);
    state.counters["first_x_warm"] = Median(rounds["first_ms"]) / std::max(Median(rounds["warm_ms"]), 1e-9);
    state.counters["records"] = file.records;
}
BENCHMARK(BM_TvqFirstRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

// The first read of the process, then warm reads of the same file, each table let go
// before the next read (as a closed data window lets its table go). Every read must give
// the first one's records and checksum.
int FirstReadJob(const char* path)
{
    TimedRead first = ReadTimed(path);
    if (!first.table)
        FailJob("the first read failed");
    const int records = first.table->GetRecordCount();
    const uint64_t checksum = Checksum(*first.table);
    first.table.reset();
    std::vector<double> warmMs, warmFaults;
    for (int k = 0; k < kWarmReads; ++k) {
        TimedRead warm = ReadTimed(path);
        if (!warm.table || warm.table->GetRecordCount() != records || Checksum(*warm.table) != checksum)
            FailJob("a warm read gave other records");
        warmMs.push_back(warm.ms);
        warmFaults.push_back(double(warm.faults));
    }
    std::printf("first_ms %.2f first_faults %ld warm_ms %.2f warm_faults %.0f records %d checksum_low %.0f\n", first.ms,
                first.faults, Median(warmMs), Median(warmFaults), records, LowBits(checksum));
    std::fflush(stdout);
    return 0;
}
