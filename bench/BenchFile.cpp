/*
 * Builds a borehole table from a fixed-seed generator, writes it to a .tvq file in a fresh
 * temporary directory, and makes .tvq files of other sizes in that same directory. Each sized file
 * is read back and compared with the table it was written from. The directory, and every file in
 * it, lasts until the shared BenchFile is destroyed at exit. MadeTable keeps only one table at a
 * time, so FileOf asks it for the same size both when saving and when comparing.
 */
#include "BenchFile.h"

#include "BenchChecks.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CNumberColumn.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "data/CTvqFile.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

CDataTable MakeBenchTable(int records)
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
    table.SetRecordCapacity(records);
    // The fixed seed makes every table the same from run to run. Each record draws the same values
    // in the same order, so a smaller table's records, as generated, are the first records of a
    // larger one.
    std::mt19937 rng(7);
    double depth = 1.0;
    for (int i = 0; i < records; ++i) {
        const int row = table.AddRecord();
        // Each step adds 0.01 to 0.309, so depths strictly increase. For example, rng() % 300 ==
        // 150 adds 0.16.
        depth += double(rng() % 300) / 1000.0 + 0.01;
        static_cast<CRealColumn*>(table.GetColumn(0))->SetValue(row, depth);
        COrientation o;
        o.SetDipDirDip(int(rng() % 360), int(rng() % 90));
        static_cast<COrientColumn*>(table.GetColumn(1))->SetValue(row, o);
        static_cast<CPositiveColumn*>(table.GetColumn(2))->SetValue(row, double(rng() % 200) / 10.0);
        // Columns 3 to 5 are the three category columns; codes 0 to 3 index their four categories.
        for (int c = 3; c < 6; ++c)
            static_cast<CCategoryColumn*>(table.GetColumn(c))->SetRecordCode(row, int(rng() % 4));
        if (rng() % 50 == 0)
            static_cast<CTextColumn*>(table.GetColumn(6))->SetValue(row, "粘土挟在");
    }
    return table;
}

BenchFile::BenchFile() : m_table(MakeBenchTable(kRecords))
{
    char tmpl[] = "/tmp/vrd_bench_XXXXXX";
    if (mkdtemp(tmpl))
        m_dir = tmpl;
    m_path = m_dir + "/bench.tvq";
    CTvqFile().Save(m_path.c_str(), &m_table, nullptr);
    m_bytes = std::filesystem::file_size(m_path);
}

BenchFile::~BenchFile()
{
    // Also removes the sized files that FileOf writes into this directory.
    std::filesystem::remove_all(m_dir);
}

const BenchFile& TheBenchFile()
{
    // Built on the first call, so the file is written only when a benchmark first needs it.
    static BenchFile file;
    return file;
}

const CDataTable& MadeTable(int records)
{
    static std::unique_ptr<CDataTable> table;
    // Only the last size is kept: asking for another size destroys the earlier table, and any
    // reference returned for it.
    if (!table || table->GetRecordCount() != records) {
        // Frees the old table before the new one is built, so the two are never held at once.
        table.reset();
        table = std::make_unique<CDataTable>(MakeBenchTable(records));
        if (auto* condition = dynamic_cast<CCategoryColumn*>(
                table->FindColumnByKindCode(CCategoryColumn::kCodeCategory, CCategoryColumn::kCodeCondition))) {
            condition->SetCategoryAuxAttr(1, CCategoryColumn::kAttrOpenCrack);
            condition->SetCategoryAuxAttr(2, CCategoryColumn::kAttrGrout);
        }
        auto* depth = static_cast<CNumberColumn*>(table->GetColumn(0));
        const double last = depth->GetValue(records - 1);
        // For example, a last depth of 16,000 scales every depth by 0.125, keeping their order.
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
    // operator[] inserts a default entry whose records is 0, so a size not yet seen fails the
    // check below.
    SizedFile& file = files[records];
    if (file.records == records)
        return file;
    // Set before the save, so a failed save is cached too and returns with ok false on later
    // calls, without retrying.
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
