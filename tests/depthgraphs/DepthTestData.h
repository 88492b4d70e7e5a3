// Data sets for the depth-graph tests: tables with a depth, an aperture and a state
// column whose categories mark open (attribute 1) and grout-filled (attribute 2)
// discontinuities, saved as a .tvq in a temporary folder and registered through the
// shell's data-set list as the current data set, so that a graph placed on a page links
// to it as the program's would.
#pragma once

#include "data/CCategoryColumn.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTvqFile.h"
#include "data/ShellServices.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CCompoundFile.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

struct DepthRec {
    double depth;
    double aperture;
    int state;   // 0 none, 1 密着, 2 開口 (open), 3 充填 (grout-filled)
};

enum DepthColumns { kDepthColumn = 1, kApertureColumn = 2, kStateColumn = 4, kAllColumns = 7 };

// Depths in m with 2 decimals, apertures in mm with 1 decimal.
inline CDataTable MakeDepthTable(const std::vector<DepthRec>& records, int columns = kAllColumns)
{
    CDataTable table;
    table.SetId(88);
    table.SetTitle("孔2");
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
    CPositiveColumn aperture("開口幅", CPositiveColumn::kCodeAperture, NumberFormatPair{1, 1});
    CCategoryColumn state("状態", CCategoryColumn::kCodeCondition);
    state.AddCategoryEx("", CCategoryColumn::kAttrNone, -1);
    state.AddCategoryEx("密着", CCategoryColumn::kAttrNone, 1);
    state.AddCategoryEx("開口", CCategoryColumn::kAttrOpenCrack, 2);
    state.AddCategoryEx("充填", CCategoryColumn::kAttrGrout, 3);
    for (const DepthRec& r : records) {
        depth.AddValue(r.depth);
        aperture.AddValue(r.aperture);
        state.AddRecordCode(r.state);
    }
    if (columns & kDepthColumn)
        table.AddColumn(depth);
    if (columns & kApertureColumn)
        table.AddColumn(aperture);
    if (columns & kStateColumn)
        table.AddColumn(state);
    table.UpdateRanges();
    return table;
}

// Eight records out of depth order; two grout-filled (3), one open (2).
inline const std::vector<DepthRec> kDepthRecords = {
    {12.5, 1.0, 1}, {3.2, 0.5, 2}, {27.0, 2.0, 3}, {8.75, 0.0, 1},
    {19.1, 1.5, 1}, {33.4, 4.0, 3}, {5.0, 0.3, 1}, {41.6, 0.7, 1},
};

class DepthShell : public CDefaultShellServices {
public:
    DepthShell() : CDefaultShellServices(7000) {}
    CDataSetList& GetDataSetList() override { return list; }
    CDataSetList list;
};

// Installs the shell and a temporary folder; Register writes a data set and makes it
// current.
class DepthDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetShellServices(&m_shell);
        m_dir = std::filesystem::temp_directory_path() /
                ("vrd_depth_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        SetShellServices(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    std::string DataPath(const char* name = "bh2.tvq") const { return (m_dir / name).string(); }

    // Saves the table as a .tvq, opens it through the data-set list and makes it current.
    void Register(const CDataTable& table, const char* name = "bh2.tvq")
    {
        const std::string path = DataPath(name);
        ASSERT_TRUE(CTvqFile().Save(path.c_str(), &table, nullptr));
        RegisterFile(path);
    }
    void RegisterFile(const std::string& path)
    {
        DWORD error = 0;
        const int index = m_shell.list.OpenFile(nullptr, path.c_str(), &error);
        ASSERT_GE(index, 0) << error;
        m_shell.list.SetCurrentTable(m_shell.list.GetTable(index));
    }

    DepthShell m_shell;
    IShellServices* m_previous = nullptr;
    std::filesystem::path m_dir;
};

// Replaces the first occurrence of the pattern; false when there is none.
inline bool Patch(ByteVector& bytes, const ByteVector& pattern, const ByteVector& with)
{
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (at == bytes.end())
        return false;
    std::copy(with.begin(), with.end(), at);
    return true;
}

// The document's "Contents" stream as it would be saved.
inline ByteVector Contents(CTavixDocument& doc)
{
    CCompoundFile file;
    EXPECT_TRUE(doc.StoreCompound(file));
    ByteVector data;
    EXPECT_TRUE(file.ReadStream("Contents", data));
    return data;
}

// A new document with one page, scripted dialogs; Place puts an item of the type on the
// page through its factory.
class DepthPageTest : public DepthDataTest {
protected:
    void SetUp() override
    {
        DepthDataTest::SetUp();
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_doc.AddPage());
        m_page = m_doc.GetPage(0);
    }

    template <class Graph>
    Graph* Place(int type, POINT at = POINT{6000, 4000})
    {
        const int index = m_page->CreateItemAt(type, 0, at, SIZE{0, 0});
        return index < 0 ? nullptr : dynamic_cast<Graph*>(m_page->GetItem(index));
    }

    CScriptedUi m_ui;
    CTavixDocument m_doc;
    CTavixDocPage* m_page = nullptr;
};
