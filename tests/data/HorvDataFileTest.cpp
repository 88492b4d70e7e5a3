/*
 * Tests CHorvDataFile, which reads borehole data files of an older and a newer text layout into
 * records, and the paths that turn those records into data tables. CHorvDataImport::Import copies
 * the records into a seven-column CDataTable built by MakeHorvTable. CDataSetList::OpenHorvData
 * first asks for an attribute file through CScriptedUi, then imports the data and registers it.
 * RecordingList overrides RegisterDataSet to capture what would be registered. The tests check how
 * out-of-range values are corrected, which error each failure leaves, and that a failed read
 * leaves no records behind.
 */
#include "data/CCategoryColumn.h"
#include "data/CDataFileInfo.h"
#include "data/CDataSetList.h"
#include "data/CHorvDataImport.h"
#include "data/CDataTable.h"
#include "data/CHorvDataFile.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextFileReader.h"
#include "platform/CScriptedUi.h"
#include "platform/errors.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(VRD_FIXTURES) / "horv";



// Each instance gets its own directory, named from the process id and a running counter, so
// parallel test processes and several instances in one test never share files; the destructor
// removes it with its contents.
class TempDir {
public:
    TempDir()
    {
        static int counter = 0;
        m_path = fs::temp_directory_path() / ("vrd-horv-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_path);
    }
    ~TempDir() { fs::remove_all(m_path); }
    fs::path File(const std::string& name, const std::string& bytes) const
    {
        WriteBytes(m_path / name, bytes);
        return m_path / name;
    }

private:
    fs::path m_path;
};

using Record = CHorvDataFile::Record;

struct ExpectedRecord {
    double depth;
    int strike, dip, code1;
    double aperture;
    int code2, code3, code4;
};

// The count is asserted first, so a wrong count stops the check before records are indexed.
void ExpectRecords(CHorvDataFile& file, const std::vector<ExpectedRecord>& expected)
{
    ASSERT_EQ(file.GetCount(), int(expected.size()));
    for (int i = 0; i < file.GetCount(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const Record* r = file.GetRecord(i);
        ASSERT_NE(r, nullptr);
        const ExpectedRecord& e = expected[size_t(i)];
        EXPECT_DOUBLE_EQ(r->depth, e.depth);
        EXPECT_EQ(r->strike, e.strike);
        EXPECT_EQ(r->dip, e.dip);
        EXPECT_EQ(r->code1, e.code1);
        EXPECT_DOUBLE_EQ(r->aperture, e.aperture);
        EXPECT_EQ(r->code2, e.code2);
        EXPECT_EQ(r->code3, e.code3);
        EXPECT_EQ(r->code4, e.code4);
    }
}

// The seven borehole-system columns in their fixed order.
std::unique_ptr<CDataTable> MakeHorvTable()
{
    auto table = std::make_unique<CDataTable>();
    table->AddColumn(CRealColumn("depth", 100));
    table->AddColumn(COrientColumn("strike/dip", 101));
    table->AddColumn(CCategoryColumn("Sort", 104));
    table->AddColumn(CPositiveColumn("aperture", 105));
    table->AddColumn(CCategoryColumn("Form", 106));
    table->AddColumn(CCategoryColumn("Condition", 107));
    table->AddColumn(CCategoryColumn("Remark", 108));
    return table;
}

// Assumes the column at that index is a CCategoryColumn; no type check is made.
int Code(const CDataTable& table, int column, int row)
{
    return static_cast<const CCategoryColumn*>(table.GetColumn(column))->GetRecordCode(row);
}

// --- CHorvDataFile ---------------------------------------------------------------------

TEST(HorvDataFile, ReadsNewerLayoutRecordsOnlyFromLinesStartingWithA)
{
    CHorvDataFile file;
    ASSERT_TRUE(file.Load((kFixtures / "vrx-newer.vrx").c_str())) << file.GetError();
    EXPECT_EQ(file.GetVersion(), 2);
    EXPECT_STREQ(file.GetTitle(), "BH-2 ﾎﾞｰﾘﾝｸﾞ");
    // Strike 95 and dip out of range become 0, negative aperture 0.0, codes outside
    // 0..11 (or missing) 12; fields past the eighth are ignored.
    ExpectRecords(file, {
                            {10.5, 30, -45, 0, 1.5, 3, 11, 12},
                            {11.0, 0, 20, 12, 0.0, 12, 12, 12},
                            {12.0, -30, 60, 12, 0.0, 12, 12, 12},
                            {13.25, 0, 90, 11, 0.0, 0, 0, 0},
                        });
}

// In this older-layout fixture a line with no fields adds no record; the second record shows
// missing codes read as 0 here, while in the newer fixture they read as 12.
TEST(HorvDataFile, ReadsOlderLayoutAndSkipsLinesWithoutFields)
{
    CHorvDataFile file;
    ASSERT_TRUE(file.Load((kFixtures / "vrx-older.vrx").c_str())) << file.GetError();
    EXPECT_EQ(file.GetVersion(), 1);
    EXPECT_STREQ(file.GetTitle(), "BH-3 old layout");
    ExpectRecords(file, {
                            {10.5, 30, -45, 0, 1.5, 3, 11, 12},
                            {11.0, 0, 20, 12, 0.0, 0, 0, 0},
                            {12.0, -30, 60, 12, 0.0, 12, 12, 12},
                            {13.0, 0, 0, 1, 0.5, 1, 1, 1},
                        });
}

// The file extension does not pick the reader: .hvt and .csv files go through the same layout
// detection as .vrx files.
TEST(HorvDataFile, ReadsHvtAndCsvFilesAlike)
{
    CHorvDataFile hvt;
    ASSERT_TRUE(hvt.Load((kFixtures / "hvt-newer.hvt").c_str()));
    EXPECT_EQ(hvt.GetVersion(), 2);
    EXPECT_STREQ(hvt.GetTitle(), "BH-4 hvt");
    ExpectRecords(hvt, {{1.0, 10, 20, 1, 0.1, 2, 3, 4}, {2.0, -10, -20, 2, 0.2, 3, 4, 5}});

    CHorvDataFile csv;
    ASSERT_TRUE(csv.Load((kFixtures / "csv-older.csv").c_str()));
    EXPECT_EQ(csv.GetVersion(), 1);
    ExpectRecords(csv, {{5.5, -60, 45, 4, 2.0, 5, 6, 7}, {6.5, 60, -45, 5, 3.0, 6, 7, 8}});
}

// The title keeps at most 99 bytes; when a double-byte character would straddle that limit, the
// whole character is dropped and 98 bytes remain.
TEST(HorvDataFile, CutsTheTitleWithoutSplittingACharacter)
{
    // 98 bytes, then a double-byte character across the 99-byte limit.
    const std::string title = std::string(98, 'x') + "ア" + std::string(50, 'y');
    CTextFileReader reader;
    const std::string text = title + "\r\n1,2,3,4,5,6,7,8\r\n";
    ASSERT_TRUE(reader.SetText(text.data(), int(text.size())));
    CHorvDataFile file;
    // Read parses a prepared CTextFileReader, so these cases need no files on disk.
    ASSERT_TRUE(file.Read(reader));
    EXPECT_EQ(std::string(file.GetTitle()), std::string(98, 'x'));

    const std::string plain = std::string(150, 'z') + "\r\n1,2,3,4,5,6,7,8\r\n";
    ASSERT_TRUE(reader.SetText(plain.data(), int(plain.size())));
    ASSERT_TRUE(file.Read(reader));
    EXPECT_EQ(std::string(file.GetTitle()), std::string(99, 'z'));
}

TEST(HorvDataFile, RefusesFilesOfNeitherLayout)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"older layout with 7 fields on line 2", "title\r\n1,2,3,4,5,6,7\r\n1,2,3,4,5,6,7,8\r\n"},
        {"older layout with 9 fields on line 2", "title\r\n1,2,3,4,5,6,7,8,9\r\n"},
        {"title only", "title\r\n"},
        {"newer layout without @DATA@", "HORV Ver3.1 DATA FILE\r\ntitle\r\nA1,1,2,3,4,5,6,7,8\r\n"},
        {"signature with a trailing space", "HORV Ver3.1 DATA FILE \r\ntitle\r\n@DATA@\r\nA1,1,2,3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextFileReader reader;
        ASSERT_TRUE(reader.SetText(c.text.data(), int(c.text.size())));
        CHorvDataFile file;
        EXPECT_FALSE(file.Read(reader));
        EXPECT_EQ(file.GetError(), DWORD(ERROR_FILE_INVALID));
        // A refused file leaves count and version at 0, as for a fresh object.
        EXPECT_EQ(file.GetCount(), 0);
        EXPECT_EQ(file.GetVersion(), 0);
    }
}

TEST(HorvDataFile, ReportsPathAndFileErrors)
{
    TempDir dir;
    CHorvDataFile file;
    EXPECT_FALSE(file.Load(nullptr));
    EXPECT_EQ(file.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(file.Load(""));
    EXPECT_EQ(file.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(file.Load((kFixtures / "no-such-file.vrx").c_str()));
    EXPECT_EQ(file.GetError(), DWORD(ERROR_OPEN_FAILED));
    // An existing but empty file is an invalid file, not an open failure.
    EXPECT_FALSE(file.Load(dir.File("empty.vrx", "").c_str()));
    EXPECT_EQ(file.GetError(), DWORD(ERROR_FILE_INVALID));

    // A failed reload leaves no records of the file read before.
    ASSERT_TRUE(file.Load((kFixtures / "csv-older.csv").c_str()));
    // Three tokens fit neither layout, so this Load fails after a successful one.
    EXPECT_FALSE(file.Load(dir.File("bad.vrx", "title\r\nonly,three,tokens\r\n").c_str()));
    EXPECT_EQ(file.GetCount(), 0);
    EXPECT_EQ(file.GetRecord(0), nullptr);
    // GetError reports the last call, here the out-of-range GetRecord, not the failed Load.
    EXPECT_EQ(file.GetError(), DWORD(ERROR_INVALID_INDEX));
}

// Traced after the leading "A1": depth 1e400 gives 0.0; strike and dip beyond the int range give
// 0; code1 99999999999 gives 12; aperture nan gives 0.0; code2 -2147483649 gives 12; code3 inf
// gives 0; code4 3.9 truncates to 3.
TEST(HorvDataFile, NumbersBeyondTheirRangeAreCorrectedNotOverflowed)
{
    const std::string text = "HORV Ver3.1 DATA FILE\r\nt\r\n@DATA@\r\n"
                             "A1,1e400,99999999999999,-99999999999999,99999999999,nan,-2147483649,inf,3.9\r\n";
    CTextFileReader reader;
    ASSERT_TRUE(reader.SetText(text.data(), int(text.size())));
    CHorvDataFile file;
    ASSERT_TRUE(file.Read(reader));
    ExpectRecords(file, {{0.0, 0, 0, 12, 0.0, 12, 0, 3}});
}

// Every prefix of both fixtures is read, then 300 copies with 6 random bytes changed, then random
// noise; only a successful read is checked, and a record must then exist for each index.
TEST(HorvDataFile, SurvivesCutOffAndRandomBytes)
{
    std::mt19937 random(12345);
    for (const char* name : {"vrx-newer.vrx", "vrx-older.vrx"}) {
        const std::string bytes = ReadBytes(kFixtures / name);
        ASSERT_FALSE(bytes.empty());
        for (size_t cut = 0; cut <= bytes.size(); ++cut) {
            CTextFileReader reader;
            // The reader takes a byte count, so cut = 0 gives an empty text.
            reader.SetText(bytes.data(), int(cut));
            CHorvDataFile file;
            if (file.Read(reader)) {
                for (int i = 0; i < file.GetCount(); ++i)
                    ASSERT_NE(file.GetRecord(i), nullptr);
            }
        }
        for (int round = 0; round < 300; ++round) {
            std::string damaged = bytes;
            for (int k = 0; k < 6; ++k)
                damaged[random() % damaged.size()] = char(random() % 256);
            CTextFileReader reader;
            reader.SetText(damaged.data(), int(damaged.size()));
            CHorvDataFile file;
            file.Read(reader);
        }
    }
    for (int round = 0; round < 200; ++round) {
        std::string noise(size_t(random() % 400), '\0');
        for (char& c : noise)
            c = char(random() % 256);
        CTextFileReader reader;
        reader.SetText(noise.data(), int(noise.size()));
        CHorvDataFile file;
        file.Read(reader);
    }
}

// --- CHorvDataImport::Import ------------------------------------------------------------

TEST(HorvDataImport, FillsTheSevenColumnsWithCategoryCodesShiftedByOne)
{
    auto table = MakeHorvTable();
    CHorvDataImport list;
    ASSERT_TRUE(list.Import((kFixtures / "vrx-newer.vrx").c_str(), *table)) << list.GetError();
    EXPECT_STREQ(table->GetTitle(), "BH-2 ﾎﾞｰﾘﾝｸﾞ");
    ASSERT_EQ(table->GetRecordCount(), 4);
    for (int c = 0; c < table->GetColumnCount(); ++c)
        EXPECT_EQ(table->GetColumn(c)->GetCount(), 4);

    const auto* depth = static_cast<const CRealColumn*>(table->GetColumn(0));
    const auto* orientation = static_cast<const COrientColumn*>(table->GetColumn(1));
    const auto* aperture = static_cast<const CPositiveColumn*>(table->GetColumn(3));
    EXPECT_DOUBLE_EQ(depth->GetValue(0), 10.5);
    EXPECT_EQ(orientation->GetValue(0), COrientation(30, -45));
    EXPECT_DOUBLE_EQ(aperture->GetValue(0), 1.5);
    // Codes 0, 3 and 11 are categories 1, 4 and 12; 12 is the empty category 0.
    EXPECT_EQ(Code(*table, 2, 0), 1);
    EXPECT_EQ(Code(*table, 4, 0), 4);
    EXPECT_EQ(Code(*table, 5, 0), 12);
    EXPECT_EQ(Code(*table, 6, 0), 0);
    // Strike 95, code -3 and missing codes; a record with only depth and angles.
    EXPECT_EQ(orientation->GetValue(1), COrientation(0, 20));
    EXPECT_DOUBLE_EQ(aperture->GetValue(1), 0.0);
    // Records 1 and 2 hold only codes out of range or missing, so every category column reads 0
    // for them.
    for (int column : {2, 4, 5, 6}) {
        EXPECT_EQ(Code(*table, column, 1), 0);
        EXPECT_EQ(Code(*table, column, 2), 0);
    }
    EXPECT_EQ(Code(*table, 2, 3), 12);
    EXPECT_EQ(orientation->GetValue(3), COrientation(0, 90));
}

// Errors from reading the file reach list.GetError, and the table stays empty with no title.
TEST(HorvDataImport, FailsWithTheFileErrorAndKeepsTheTable)
{
    TempDir dir;
    auto table = MakeHorvTable();
    CHorvDataImport list;
    EXPECT_FALSE(list.Import(dir.File("bad.vrx", "title\r\n1,2,3,4,5,6,7\r\n").c_str(), *table));
    EXPECT_EQ(list.GetError(), DWORD(ERROR_FILE_INVALID));
    EXPECT_FALSE(list.Import((kFixtures / "missing.vrx").c_str(), *table));
    EXPECT_EQ(list.GetError(), DWORD(ERROR_OPEN_FAILED));
    EXPECT_EQ(table->GetRecordCount(), 0);
    EXPECT_STREQ(table->GetTitle(), "");

    // A table without the seven columns is refused before the file is read.
    CDataTable wrong;
    wrong.AddColumn(CRealColumn("depth", 100));
    EXPECT_FALSE(list.Import((kFixtures / "vrx-newer.vrx").c_str(), wrong));
    EXPECT_EQ(list.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(wrong.GetRecordCount(), 0);
}

// --- Opening a data file: attribute-file prompt ----------------------------------------

class RecordingList : public CDataSetList {
public:
    int registered = 0;
    CDataFileInfo record;
    int recordCount = -1;
    DWORD tableId = 0;
    CString title;
    CString firstSortName;

protected:
    // Captures the info and the table as they are registered and returns 0, 1, 2 in order, as
    // indexes for the caller.
    int RegisterDataSet(const CDataFileInfo& info, const CDataTable& table) override
    {
        record = info;
        recordCount = table.GetRecordCount();
        tableId = table.GetId();
        title = table.GetTitle();
        // dynamic_cast leaves firstSortName empty when column 2 is not a category column; category
        // 1 holds the first attribute name, for code 0.
        if (const auto* sort = dynamic_cast<const CCategoryColumn*>(table.GetColumn(2)))
            firstSortName = sort->GetCategoryName(1);
        return registered++;
    }
};

// Before the file prompt, one information message asks for the attribute file; cancelling the
// prompt returns -1 with ERROR_CANCELLED.
TEST(HorvDataOpen, CancellingTheAttributePromptRegistersNothing)
{
    CScriptedUi ui;
    ui.QueueFileCancel();
    RecordingList list;
    EXPECT_EQ(list.OpenHorvData(nullptr, (kFixtures / "vrx-newer.vrx").c_str(), 3), -1);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_CANCELLED));
    EXPECT_EQ(list.registered, 0);
    ASSERT_EQ(ui.MessageCount(), 1);
    EXPECT_EQ(ui.LastMessage().text, "属性ﾌｧｲﾙを指定してください");
    EXPECT_EQ(ui.LastMessage().flags & MB_ICONMASK, MB_ICONINFORMATION);
    ASSERT_EQ(ui.FileRequests().size(), 1u);
    EXPECT_EQ(ui.FileRequests()[0].title, "属性ﾌｧｲﾙ指定");
}

TEST(HorvDataOpen, BuildsTheTableFromTheAttributeFileAndRegistersIt)
{
    CScriptedUi ui;
    const fs::path atr = kFixtures / "sample_v2.atr";
    const fs::path data = kFixtures / "vrx-newer.vrx";
    ui.QueueFile(atr.c_str());
    RecordingList list;
    // The data path, the chosen attribute path and the table id go into the CDataFileInfo given to
    // RegisterDataSet.
    EXPECT_EQ(list.OpenHorvData(nullptr, data.c_str(), 3), 0) << list.GetError();
    ASSERT_EQ(list.registered, 1);
    EXPECT_EQ(list.record.GetKind(), 3);
    EXPECT_STREQ(list.record.GetPath(), data.c_str());
    EXPECT_STREQ(list.record.GetAuxName(), atr.c_str());
    EXPECT_NE(list.tableId, 0u);
    EXPECT_EQ(list.record.GetId(), list.tableId);
    EXPECT_EQ(list.recordCount, 4);
    EXPECT_EQ(list.title, "BH-2 ﾎﾞｰﾘﾝｸﾞ");
    EXPECT_EQ(list.firstSortName, "開口亀裂");

    // The plain list keeps a copy of the table with the record.
    ui.QueueFile(atr.c_str());
    // Without the override, the base list stores the entry and its table, and both carry the same
    // id; kind 5 is accepted like 3.
    CDataSetList plain;
    EXPECT_EQ(plain.OpenHorvData(nullptr, (kFixtures / "hvt-newer.hvt").c_str(), 5), 0) << plain.GetError();
    ASSERT_NE(plain.GetTable(0), nullptr);
    EXPECT_EQ(plain.GetEntry(0)->info.GetKind(), 5);
    EXPECT_EQ(plain.GetEntry(0)->info.GetId(), plain.GetTable(0)->GetId());
}

TEST(HorvDataOpen, ADataFileOfNeitherLayoutRegistersNothing)
{
    TempDir dir;
    CScriptedUi ui;
    ui.QueueFile((kFixtures / "sample_v1.atr").c_str());
    RecordingList list;
    // The attribute file loads, but the data file fits neither layout, so nothing is registered.
    EXPECT_EQ(list.OpenHorvData(nullptr, dir.File("bad.vrx", "title\r\n1,2,3,4,5,6,7\r\n").c_str(), 3), -1);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_FILE_INVALID));
    EXPECT_EQ(list.registered, 0);

    // A missing data file cannot be recorded.
    ui.QueueFile((kFixtures / "sample_v1.atr").c_str());
    EXPECT_EQ(list.OpenHorvData(nullptr, (kFixtures / "missing.vrx").c_str(), 3), -1);
    // A missing data file gives ERROR_READ_FAULT here, not the ERROR_OPEN_FAILED that
    // CHorvDataFile::Load reports.
    EXPECT_EQ(list.GetError(), DWORD(ERROR_READ_FAULT));
    EXPECT_EQ(list.registered, 0);
}

// A file chosen at the prompt that does not load as an attribute file counts as a cancel.
TEST(HorvDataOpen, AFileOfAnotherKindIsACancel)
{
    CScriptedUi ui;
    ui.QueueFile((kFixtures / "csv-older.csv").c_str());
    RecordingList list;
    EXPECT_EQ(list.OpenHorvData(nullptr, (kFixtures / "vrx-newer.vrx").c_str(), 3), -1);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_CANCELLED));
    EXPECT_EQ(list.registered, 0);
}

// Kind 4 is refused with ERROR_FILE_INVALID before any message or prompt.
TEST(HorvDataOpen, OnlyDataFileKindsAreOpened)
{
    CScriptedUi ui;
    RecordingList list;
    EXPECT_EQ(list.OpenHorvData(nullptr, (kFixtures / "vrx-newer.vrx").c_str(), 4), -1);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_FILE_INVALID));
    EXPECT_EQ(ui.MessageCount(), 0);
}

// The prompt starts at the record's current auxiliary name; only a chosen file replaces it, and
// cancelling keeps the old one.
TEST(HorvDataOpen, AskAttrFileSetsTheAuxiliaryTextOnlyWhenChosen)
{
    CScriptedUi ui;
    CDataFileInfo record;
    record.SetAuxName("/old/place/attr.atr");
    ui.QueueFileCancel();
    EXPECT_FALSE(CHorvDataImport::AskAttrFile(nullptr, record));
    EXPECT_STREQ(record.GetAuxName(), "/old/place/attr.atr");
    ASSERT_EQ(ui.FileRequests().size(), 1u);
    EXPECT_EQ(ui.FileRequests()[0].initialPath, "/old/place/attr.atr");

    const fs::path atr = kFixtures / "sample_v1.atr";
    ui.QueueFile(atr.c_str());
    EXPECT_TRUE(CHorvDataImport::AskAttrFile(nullptr, record));
    EXPECT_STREQ(record.GetAuxName(), atr.c_str());
}

} // namespace
