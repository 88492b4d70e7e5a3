// A generated 100,000-record borehole table and its .tvq file, shared by the benchmarks.
#pragma once

#include "data/CDataTable.h"

#include <cstdint>
#include <string>

constexpr int kRecords = 100000;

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
