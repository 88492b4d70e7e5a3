// A generated 100,000-record borehole table and its .tvq file, shared by the benchmarks,
// .tvq files of other sizes, and the walk over a text file that the reader benchmarks
// time.
#pragma once

#include "data/CDataTable.h"
#include "data/CTextFileReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

constexpr int kRecords = 100000;

// A borehole table of that many records: depth, orientation, aperture, three category
// columns and a text column with a text in about one record of fifty.
CDataTable MakeBenchTable(int records);

class BenchFile {
public:
    BenchFile();
    ~BenchFile();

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

// Made once per run.
const BenchFile& TheBenchFile();

// A .tvq file of the generated table of that many records, written once per run (the
// 100,000-record one is TheBenchFile's); its checksum as read, after the read was checked
// against the table.
struct SizedFile {
    std::string path;
    int records = 0;
    int64_t bytes = 0;
    uint64_t checksum = 0;
    bool ok = false;
};
const SizedFile& FileOf(int records);

// The generated table of that many records, its condition categories "b" open and "c"
// grout-filled as the rock-mass chart needs them, and its depths brought into a
// borehole's length (at most 2,000 m: a million records lie a few millimetres apart);
// the last one made is kept.
const CDataTable& MadeTable(int records);

// Steps through every line and token of an opened reader (each token kept from being
// optimised away); the number of tokens.
inline size_t WalkTokens(CTextFileReader& reader)
{
    size_t tokens = 0;
    while (reader.NextLine()) {
        while (const char* token = reader.NextToken()) {
            benchmark::DoNotOptimize(token);
            ++tokens;
        }
    }
    return tokens;
}
