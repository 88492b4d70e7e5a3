// Loads a 100,000-line discontinuity data file and walks every line and token.
// Set VRD_BENCH_FILE to keep the generated file at that path (to compare with wc -l).
#include "BenchFile.h"
#include "BenchJobs.h"
#include "data/CTextFileReader.h"

#include "platform/HeapTuning.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int kLines = 100000;

// depth, strike/dip, aperture and three category codes, as in a .tvq data block.
std::string MakeDataFile()
{
    std::mt19937 rng(42);
    auto next = [&rng](unsigned range) { return unsigned(rng() % range); };
    std::string text = "深度,走向/傾斜,開口幅,区分1,区分2,区分3\r\n";
    text.reserve(size_t(kLines) * 28);
    char line[96];
    double depth = 0.0;
    for (int i = 1; i < kLines; ++i) {
        depth += double(next(2000)) / 1000.0;
        std::snprintf(line, sizeof line, "%.3f,%u/%u,%.1f,%u,%u,%u\r\n", depth, next(360), next(91),
                      double(next(100)) / 10.0, next(5), next(5), next(5));
        text += line;
    }
    return text;
}

class DataFile {
public:
    DataFile()
    {
        if (const char* keep = std::getenv("VRD_BENCH_FILE"); keep && *keep) {
            m_path = keep;
        } else {
            char tmpl[] = "/tmp/vrd_bench_XXXXXX";
            if (mkdtemp(tmpl))
                m_dir = tmpl;
            m_path = m_dir + "/data.tvq";
        }
        const std::string text = MakeDataFile();
        m_bytes = text.size();
        if (FILE* f = std::fopen(m_path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
    ~DataFile()
    {
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    const std::string& Path() const { return m_path; }
    size_t Bytes() const { return m_bytes; }

private:
    std::string m_dir;
    std::string m_path;
    size_t m_bytes = 0;
};

const DataFile& TheFile()
{
    static DataFile file;
    return file;
}

void BM_LoadAndWalk(benchmark::State& state)
{
    const DataFile& file = TheFile();
    for (auto _ : state) {
        CTextFileReader reader;
        if (!reader.Open(file.Path().c_str())) {
            state.SkipWithError("load failed");
            break;
        }
        const size_t tokens = WalkTokens(reader);
        if (reader.GetLineCount() != kLines || tokens != size_t(kLines) * 6)
            state.SkipWithError("wrong line or token count");
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.Bytes()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}
BENCHMARK(BM_LoadAndWalk)->Unit(benchmark::kMillisecond);

} // namespace

// The program's own start-up keeps freed memory for reuse (see HeapTuning.h); so does
// the benchmark, so that the figures are the program's.
int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    if (const int rc = RunBenchChildJob(); rc >= 0)
        return rc;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
