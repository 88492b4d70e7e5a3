// Reading data files against the speed of the disk, and opening a large document:
// - BM_TvqReadVsWcL: the 100,000-record .tvq read into a table and `wc -l` counting the
//   same file's lines, in turn, round by round; `wc -l` is run as the program itself, on
//   the file and on the file named fifty times (its start-up shared out), and the same
//   read-and-count loop runs in this process.
// - BM_TvqReadGrowth: the read at 10,000, 100,000 and 1,000,000 records, and how it grows.
// - BM_OpenDocument1M: a .tvp of 12 diagrams on three pages, every one linked to one
//   1,000,000-record file, opened and every page drawn into an A4 image, in a process of
//   its own, so that its peak memory is the open's; shown_ms is the open and the first
//   page, all_pages_ms the open and every page.
// Every read is checked (after its clock has stopped): its record count and a checksum of
// its values; the document's items must hold every record and its pole diagrams must have
// drawn their markers.
#include "BenchChecks.h"
#include "BenchFile.h"
#include "BenchPage.h"
#include "Stopwatch.h"
#include "data/CCategoryColumn.h"
#include "data/CDataSetList.h"
#include "data/CDataSetRefList.h"
#include "data/CGraphDataSource.h"
#include "data/CNumberColumn.h"
#include "data/COrientColumn.h"
#include "data/CTextColumn.h"
#include "data/CTvqFile.h"
#include "data/ShellServices.h"
#include "depthgraphs/DepthGraphItemKinds.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "nets/CPaiDiagram.h"
#include "nets/NetItemKinds.h"
#include "platform/qt/QtMeasureDC.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A .tvq file of the generated table of that many records, written once per run; its
// checksum as read, after the read was checked against the table.
struct SizedFile {
    std::string path;
    int records = 0;
    int64_t bytes = 0;
    uint64_t checksum = 0;
    bool ok = false;
};

// The generated table of that many records, its condition categories "b" open and "c"
// grout-filled as the rock-mass chart needs them, and its depths brought into a
// borehole's length (at most 2,000 m: a million records lie a few millimetres apart);
// the last one made is kept.
const CDataTable& MadeTable(int records)
{
    static std::unique_ptr<CDataTable> table;
    if (!table || table->GetRecordCount() != records) {
        table.reset();
        table = std::make_unique<CDataTable>(MakeBenchTable(records));
        if (auto* condition = dynamic_cast<CCategoryColumn*>(
                table->FindColumnByKindCode(CCategoryColumn::kCodeCategory, CCategoryColumn::kCodeCondition))) {
            condition->SetCategoryAuxAttr(1, CCategoryColumn::kAttrOpenCrack);
            condition->SetCategoryAuxAttr(2, CCategoryColumn::kAttrGrout);
        }
        auto* depth = static_cast<CNumberColumn*>(table->GetColumn(0));
        const double last = depth->GetValue(records - 1);
        if (last > 2000.0)
            for (int r = 0; r < records; ++r)
                depth->SetValue(r, depth->GetValue(r) * 2000.0 / last);
        table->UpdateRanges();
    }
    return *table;
}

const SizedFile& FileOf(int records)
{
    static std::map<int, SizedFile> files;
    SizedFile& file = files[records];
    if (file.records == records)
        return file;
    file.records = records;
    if (records == kRecords) {
        file.path = TheBenchFile().Path();
    } else {
        file.path = TheBenchFile().Dir() + "/bench" + std::to_string(records) + ".tvq";
        if (!CTvqFile().Save(file.path.c_str(), &MadeTable(records), nullptr))
            return file;
    }
    file.bytes = int64_t(std::filesystem::file_size(file.path));
    std::unique_ptr<CDataTable> read(CTvqFile().Read(file.path.c_str()));
    const CDataTable& made = records == kRecords ? TheBenchFile().Table() : MadeTable(records);
    file.ok = read && SameAsGenerated(*read, made);
    file.checksum = read ? Checksum(*read) : 0;
    return file;
}

// Reads the file, timing the read alone, and checks what was read after the clock has
// stopped; false unless every record is there with the expected checksum.
bool ReadAndCheck(const SizedFile& file, Stopwatch& readTime)
{
    std::unique_ptr<CDataTable> table(readTime.Time([&] { return CTvqFile().Read(file.path.c_str()); }));
    return table && table->GetRecordCount() == file.records && Checksum(*table) == file.checksum;
}

// Runs the program (looked up on PATH) with the arguments and environment; what it wrote
// to its standard output, or nothing with false when it could not run or failed.
bool RunProgram(const char* program, char* const argv[], char* const env[], std::string& output)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, env);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output.clear();
    char buffer[512];
    for (ssize_t n; rc == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    Stopwatch readTime, wcTime, wcEachTime, countTime;
    for (auto _ : state) {
        if (!ReadAndCheck(file, readTime)) {
            state.SkipWithError("read gave other records");
            return;
        }
        if (wcTime.Time([&] { return RunWcL(file.path); }) != lines ||
            wcEachTime.Time([&] { return RunWcL(file.path, kCopies); }) != lines * kCopies ||
            countTime.Time([&] { return CountLines(file.path); }) != lines) {
            state.SkipWithError("wrong line count");
            return;
        }
    }
    const double read = readTime.MedianWallMs();
    state.counters["read_ms"] = read;
    state.counters["wc_ms"] = wcTime.MedianWallMs();
    state.counters["count_ms"] = countTime.MedianWallMs();
    const double wcEach = wcEachTime.MedianWallMs() / kCopies;
    state.counters["wc_each_ms"] = wcEach;
    // The read's speed as a share of wc -l's (100: as fast): with its start-up, and without.
    state.counters["vs_wc_pct"] = 100.0 * wcTime.MedianWallMs() / read;
    state.counters["vs_wc_each_pct"] = 100.0 * wcEach / read;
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

// --- The document of 12 diagrams

constexpr int kDocRecords = 1000000;
constexpr const char* kOpenJobVariable = "VRD_BENCH_OPEN_DOCUMENT";

void RegisterItems()
{
    EnsureGuiApp();
    InstallQtMeasureDC();
    RegisterNetItems();
    RegisterDepthGraphItems();
}

// Why WriteDocument failed.
std::string g_writeFailure;

// Writes the document: three A4 pages of four items each, every one placed as a click
// places it with the 1,000,000-record data set current. Its path, or "" on failure.
std::string WriteDocument(const SizedFile& file)
{
    auto fail = [](const char* why) {
        g_writeFailure = why;
        return std::string();
    };
    RegisterItems();
    const std::string path = TheBenchFile().Dir() + "/twelve.tvp";
    CDataSetList& list = GetShellServices().GetDataSetList();
    const int index = list.OpenFile(nullptr, file.path.c_str(), nullptr);
    if (index < 0)
        return fail("data set not opened");
    CDataTable* table = list.GetTable(index);
    CTavixDocument doc;
    if (!doc.OnNewDocument())
        return fail("no new document");
    doc.SetPaperSize(SIZE{21000, 29700});
    list.SetCurrentTable(table);
    const int pages[3][4] = {
        {CTavixDocItem::kTypePaiDiagram, CTavixDocItem::kTypeCntDiagram, CTavixDocItem::kTypeRoseDiagram,
         CTavixDocItem::kTypeGcDiagram},
        {CTavixDocItem::kTypeAcmWidthGraph, CTavixDocItem::kTypeAcmCountGraph, CTavixDocItem::kTypeRoseDiagram,
         CTavixDocItem::kTypeCrkDensityGraph},
        {CTavixDocItem::kTypeRockmassGraph, CTavixDocItem::kTypeDisperGraph, CTavixDocItem::kTypeApparentGraph,
         CTavixDocItem::kTypePaiDiagram}};
    const POINT at[4] = {{1500, 2000}, {11000, 2000}, {1500, 15500}, {11000, 15500}};
    bool ok = true;
    for (const auto& types : pages) {
        ok = ok && doc.AddPage();
        for (int i = 0; ok && i < 4; ++i)
            if (!(ok = doc.GetCurrentPage()->CreateItemAt(types[i], 0, at[i], SIZE{8500, 12000}) >= 0))
                g_writeFailure = "item of type " + std::to_string(types[i]) + " not placed";
    }
    list.SetCurrentTable(nullptr);
    if (!ok)
        return {};
    if (!doc.OnSaveDocument(path.c_str()))
        return fail("document not saved");
    list.RemoveAt(index);
    return path;
}

// The peak memory of this process so far.
double PeakMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return double(std::strtol(line.c_str() + 6, nullptr, 10)) / 1024.0;
    return 0;
}

// In the process of its own: opens the document and draws its pages; prints the times,
// the peak memory and what was drawn.
int OpenDocumentJob(const char* path)
{
    RegisterItems();
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    const auto start = std::chrono::steady_clock::now();
    CTavixDocument doc;
    if (!doc.OnOpenDocument(path)) {
        std::printf("error open failed\n");
        return 1;
    }
    const auto opened = std::chrono::steady_clock::now();
    const double openPeakMb = PeakMb();
    int items = 0, linked = 0, markers = 0;
    long ink = 0;
    double firstPageMs = 0, firstPagePeakMb = 0;
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        CTavixDocPage& page = *doc.GetPage(p);
        DrawPageToImage(page, image);
        if (p == 0) {
            firstPageMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
            firstPagePeakMb = PeakMb();
        }
        for (int i = 0; i < page.GetItemCount(); ++i) {
            CTavixDocItem* item = page.GetItem(i);
            if (!item->GetDataSource().IsEnabled())
                continue;
            ++items;
            linked += item->GetDataSource().GetRecordCount() == kDocRecords;
            if (auto* pai = dynamic_cast<CPaiDiagram*>(item)) {
                for (int k = 0; k < CPaiDiagram::kCategories; ++k)
                    markers += int(pai->GetCategoryCount(k));
                const POINT c = pai->GetCenter();
                CQtDC probe(&image);
                CDrawContext context(&probe);
                const POINT d = context.PageToDevice(c);
                for (int y = d.y - 40; y <= d.y + 40; ++y)
                    for (int x = d.x - 40; x <= d.x + 40; ++x)
                        ink += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        }
    }
    const auto drawn = std::chrono::steady_clock::now();
    std::printf("open_ms %.1f first_page_ms %.1f draw_ms %.1f open_peak_mb %.1f shown_peak_mb %.1f peak_mb %.1f items %d linked %d markers %d ink %ld\n",
                std::chrono::duration<double, std::milli>(opened - start).count(), firstPageMs,
                std::chrono::duration<double, std::milli>(drawn - opened).count(), openPeakMb, firstPagePeakMb, PeakMb(), items,
                linked, markers, ink);
    std::fflush(stdout);
    return 0;
}

// Runs this program as the open job; its output line.
std::string RunOpenJob(const std::string& document)
{
    std::string variable = std::string(kOpenJobVariable) + "=" + document;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(variable.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    std::string output;
    return RunProgram(self, argv, env.data(), output) ? output : std::string();
}

void BM_OpenDocument1M(benchmark::State& state)
{
    const SizedFile& file = FileOf(kDocRecords);
    static const std::string document = file.ok ? WriteDocument(file) : std::string();
    if (document.empty()) {
        state.SkipWithError(("document not written: " + g_writeFailure).c_str());
        return;
    }
    std::vector<double> open, first, draw, openPeak, shownPeak, peak;
    for (auto _ : state) {
        std::istringstream line(RunOpenJob(document));
        std::map<std::string, double> values;
        for (std::string key; line >> key;)
            line >> values[key];
        // Twelve diagrams, all linked to every record.
        if (values["items"] != 12 || values["linked"] != 12 || values["markers"] <= 0 || values["ink"] < 1000) {
            state.SkipWithError("the document did not show its data");
            return;
        }
        open.push_back(values["open_ms"]);
        first.push_back(values["first_page_ms"]);
        draw.push_back(values["draw_ms"]);
        openPeak.push_back(values["open_peak_mb"]);
        shownPeak.push_back(values["shown_peak_mb"]);
        peak.push_back(values["peak_mb"]);
        state.counters["markers"] = values["markers"];
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["open_ms"] = median(open);
    state.counters["draw_ms"] = median(draw);
    // The window shows the document's first page.
    state.counters["shown_ms"] = median(open) + median(first);
    state.counters["all_pages_ms"] = median(open) + median(draw);
    state.counters["open_peak_mb"] = median(openPeak);
    state.counters["shown_peak_mb"] = median(shownPeak);
    state.counters["peak_mb"] = median(peak);
}
BENCHMARK(BM_OpenDocument1M)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int RunBenchChildJob()
{
    const char* document = std::getenv(kOpenJobVariable);
    return document ? OpenDocumentJob(document) : -1;
}
