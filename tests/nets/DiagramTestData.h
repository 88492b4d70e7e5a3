// A small registered data set for the diagram tests: a .tvq file in a temporary folder,
// opened through the shell's data-set list and made the current data set, so that a
// diagram placed on a page links to it as the program's would.
#pragma once

#include "data/CCategoryColumn.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/COrientation.h"
#include "data/CRealColumn.h"
#include "data/CTvqFile.h"
#include "data/ShellServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

struct DiagramRec {
    double depth;
    int dipDir;
    int dip;
    int sort;   // category code of the "Sort" column
};

// Codes 0 (empty) and 13 (no such category) are neither drawn nor counted.
inline const std::vector<DiagramRec> kDiagramRecords = {
    {1.0, 30, 40, 1}, {2.0, 120, 60, 2}, {3.0, 200, 20, 3}, {4.0, 300, 80, 1},
    {5.0, 10, 10, 0}, {6.0, 90, 45, 13}, {7.0, 250, 35, 2},
};

inline CDataTable MakeDiagramTable(const std::vector<DiagramRec>& records, bool withSort = true)
{
    CDataTable table;
    table.SetId(77);
    table.SetTitle("孔1");
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{2, 3});
    COrientColumn orient("走向傾斜", 102);
    CCategoryColumn sort("Sort", CCategoryColumn::kCodeSort);
    for (const char* name : {"", "A", "B", "C"})
        sort.AddCategory(name);
    for (const DiagramRec& r : records) {
        depth.AddValue(r.depth);
        COrientation o;
        o.SetDipDirDip(r.dipDir, r.dip);
        orient.AddValue(o);
        sort.AddRecordCode(r.sort);
    }
    table.AddColumn(depth);
    table.AddColumn(orient);
    if (withSort)
        table.AddColumn(sort);
    table.UpdateRanges();
    return table;
}

// Two clusters of 60 poles each around dip direction/dip 120/40 and 300/84.
inline std::vector<DiagramRec> TwoClusters(unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> spread(-6, 6);
    std::vector<DiagramRec> records;
    for (int i = 0; i < 60; ++i) {
        records.push_back(DiagramRec{double(i), (120 + spread(rng) + 360) % 360, std::clamp(40 + spread(rng), 0, 90), 1});
        records.push_back(DiagramRec{double(i), (300 + spread(rng) + 360) % 360, std::clamp(84 + spread(rng), 0, 90), 2});
    }
    return records;
}

class DiagramShell : public CDefaultShellServices {
public:
    DiagramShell() : CDefaultShellServices(5000) {}
    CDataSetList& GetDataSetList() override { return list; }
    CDataSetList list;
};

// Installs the shell, writes the data set and makes it current.
class DiagramDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetShellServices(&m_shell);
        m_dir = std::filesystem::temp_directory_path() /
                ("vrd_net_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        SetShellServices(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    // Saves the table as a .tvq, opens it as the data set list does and makes it current.
    void Register(const CDataTable& table)
    {
        const std::string path = (m_dir / "bh1.tvq").string();
        ASSERT_TRUE(CTvqFile().Save(path.c_str(), &table, nullptr));
        DWORD error = 0;
        const int index = m_shell.list.OpenFile(nullptr, path.c_str(), &error);
        ASSERT_GE(index, 0) << error;
        m_shell.list.SetCurrentTable(m_shell.list.GetTable(index));
    }

    DiagramShell m_shell;
    IShellServices* m_previous = nullptr;
    std::filesystem::path m_dir;
};
