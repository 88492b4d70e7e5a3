// Writes and reads a 100,000-record .tvq file, and walks the same file with the plain text
// reader for comparison.
#include "data/CCategoryColumn.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kRecords = 100000;

CDataTable MakeTable()
{
    CDataTable table;
    table.SetId(12345);
    table.SetTitle("BH-bench");
    table.AddColumn(CRealColumn("深度", 100, NumberFormatPair{3, 2}));
    table.AddColumn(COrientColumn("走向傾斜", 102));
    table.AddColumn(CPositiveColumn("開口幅", 105, NumberFormatPair{1, 1}));
    for (int code : {104, 106, 107}) {
        CCategoryColumn column("区分", code);
        for (const char* name : {"a", "b", "c", "d"})
            column.AddCategory(name);
        table.AddColumn(column);
    }
    table.AddColumn(CTextColumn("備考", 5));
    table.SetRecordCapacity(kRecords);
    std::mt19937 rng(7);
    double depth = 1.0;
    for (int i = 0; i < kRecords; ++i) {
        const int row = table.AddRecord();
        depth += double(rng() % 300) / 1000.0 + 0.01;
        static_cast<CRealColumn*>(table.GetColumn(0))->SetValue(row, depth);
        COrientation o;
        o.SetDipDirDip(int(rng() % 360), int(rng() % 90));
        static_cast<COrientColumn*>(table.GetColumn(1))->SetValue(row, o);
        static_cast<CPositiveColumn*>(table.GetColumn(2))->SetValue(row, double(rng() % 200) / 10.0);
        for (int c = 3; c < 6; ++c)
            static_cast<CCategoryColumn*>(table.GetColumn(c))->SetRecordCode(row, int(rng() % 4));
        if (rng() % 50 == 0)
            static_cast<CTextColumn*>(table.GetColumn(6))->SetValue(row, "粘土挟在");
    }
    return table;
}

class BenchFile {
public:
    BenchFile() : m_table(MakeTable())
    {
        char tmpl[] = "/tmp/vrd_tvqbench_XXXXXX";
        if (mkdtemp(tmpl))
            m_dir = tmpl;
        m_path = m_dir + "/bench.tvq";
        CDataSetList list;
        list.SaveTvq(m_path.c_str(), &m_table, nullptr);
        m_bytes = std::filesystem::file_size(m_path);
    }
    ~BenchFile() { std::filesystem::remove_all(m_dir); }

    const CDataTable& Table() const { return m_table; }
    const std::string& Path() const { return m_path; }
    std::string Dir() const { return m_dir; }
    int64_t Bytes() const { return int64_t(m_bytes); }

private:
    CDataTable m_table;
    std::string m_dir;
    std::string m_path;
    uintmax_t m_bytes = 0;
};

const BenchFile& TheBenchFile()
{
    static BenchFile file;
    return file;
}

void BM_TvqWrite(benchmark::State& state)
{
    const BenchFile& file = TheBenchFile();
    const std::string path = file.Dir() + "/written.tvq";
    CDataSetList list;
    for (auto _ : state) {
        if (!list.SaveTvq(path.c_str(), &file.Table(), nullptr)) {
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
    CDataSetList list;
    for (auto _ : state) {
        std::unique_ptr<CDataTable> table(list.ReadTvq(file.Path().c_str()));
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
        size_t tokens = 0;
        while (reader.NextLine())
            while (const char* token = reader.NextToken()) {
                benchmark::DoNotOptimize(token);
                ++tokens;
            }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.Bytes());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_TvqTextReaderWalk)->Unit(benchmark::kMillisecond);

} // namespace
