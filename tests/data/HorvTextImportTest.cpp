/*
 * Tests CHorvTextImport, which reads a text file with a template block and a data block into a
 * CDataTable, and CDataSetList::OpenHorvText, which asks for read options and registers the
 * result. Most cases start from one fixture file; Edited changes one piece of its text and
 * TempFile writes the result for Import. Import takes two options, one choosing recorded or
 * corrected depth and one choosing display or short category names. OpenHorvText stores those
 * options as two digits in the auxiliary text and reports lines it refused. The last test checks
 * that damaged input gives either a consistent table or a nonzero error.
 */
#include "DataTestHelpers.h"

#include "data/CCategoryColumn.h"
#include "data/CDataFileInfo.h"
#include "data/CDataSetList.h"
#include "data/CHorvTextImport.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CReadOptionDlg.h"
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

const fs::path kHvi = fs::path(VRD_FIXTURES) / "horv" / "hvi-borehole.hvi";


// Each instance has its own file name, from the process id and a counter; the destructor removes
// the file.
class TempFile {
public:
    TempFile()
    {
        static int counter = 0;
        m_path = fs::temp_directory_path() /
                 ("vrd-horv-text-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".hvi");
    }
    ~TempFile() { fs::remove(m_path); }
    // ios::trunc lets one TempFile be rewritten many times; the returned pointer stays valid while
    // the object lives and until the next Write.
    const char* Write(const std::string& bytes)
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return m_path.c_str();
    }

private:
    fs::path m_path;
};

// The fixture with one text replaced (which must be there).
std::string Edited(const std::string& from, const std::string& to)
{
    // Only the first match is replaced; when the text is missing the test fails but the unchanged
    // bytes are still returned.
    std::string bytes = ReadBytes(kHvi);
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        bytes.replace(at, from.size(), to);
    return bytes;
}

// Category columns are found by kind 4 and their code, so a missing column gives null.
const CCategoryColumn* Category(const CDataTable& table, int code)
{
    return dynamic_cast<const CCategoryColumn*>(table.FindColumnByKindCode(4, code));
}

// An empty vector means the column is absent, since Category returned null.
std::vector<int> Codes(const CDataTable& table, int code)
{
    std::vector<int> codes;
    const CCategoryColumn* column = Category(table, code);
    for (int row = 0; column && row < column->GetCount(); ++row)
        codes.push_back(column->GetRecordCode(row));
    return codes;
}

std::vector<double> Depths(const CDataTable& table)
{
    std::vector<double> values;
    const auto* column = dynamic_cast<const CRealColumn*>(table.FindColumnByKindCode(1, 100));
    for (int row = 0; column && row < column->GetCount(); ++row)
        values.push_back(column->GetValue(row));
    return values;
}

// Options 1, 1 select the recorded depth and the display names.
TEST(HorvTextImport, ReadsTheFixtureWithRecordedDepthAndDisplayNames)
{
    CHorvTextImport list;
    std::unique_ptr<CDataTable> table(list.Import(kHvi.c_str(), 1, 1));
    ASSERT_TRUE(table) << list.GetError();
    EXPECT_EQ(list.GetError(), 0u);
    EXPECT_STREQ(table->GetTitle(), "BH-1 ｺｱ");
    EXPECT_STREQ(table->GetMemo(), "Dam site");
    EXPECT_NE(table->GetId(), 0u);

    // The fixed order of the borehole-system columns; this template has no code 107.
    ASSERT_EQ(table->GetColumnCount(), 6);
    EXPECT_EQ(table->GetColumn(0)->GetCode(), 100);
    EXPECT_EQ(table->GetColumn(1)->GetKind(), 2);
    EXPECT_EQ(table->GetColumn(2)->GetCode(), 104);
    EXPECT_EQ(table->GetColumn(3)->GetCode(), 105);
    EXPECT_EQ(table->GetColumn(4)->GetCode(), 106);
    EXPECT_STREQ(table->GetColumn(0)->GetName(), "記録深度");
    EXPECT_STREQ(Category(*table, 104)->GetCategoryName(1), "開口割れ目");

    // Lines 63 (dip direction 400) and 65 (dip 95) are refused, line 64 (an empty
    // field) does not count, and the line after "End" is not read.
    EXPECT_EQ(Depths(*table), (std::vector<double>{10.50, 11.00, 14.00}));
    EXPECT_EQ(list.GetRefusedLines(), (std::vector<int>{63, 65}));
    const auto* orientation = static_cast<const COrientColumn*>(table->GetColumn(1));
    EXPECT_EQ(orientation->GetValue(0), DipDir(120, 35)); // 120.7 / 35.2 truncated
    EXPECT_EQ(orientation->GetValue(1), DipDir(359, 90));
    EXPECT_EQ(orientation->GetValue(2), DipDir(10, 20));
    const auto* aperture = static_cast<const CPositiveColumn*>(table->GetColumn(3));
    EXPECT_DOUBLE_EQ(aperture->GetValue(0), 2.5);
    EXPECT_DOUBLE_EQ(aperture->GetValue(1), 0.0);
    EXPECT_DOUBLE_EQ(aperture->GetValue(2), 0.25);
    // Category codes are stored as read, in the template's column order.
    EXPECT_EQ(Codes(*table, 104), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(Codes(*table, 106), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Codes(*table, 108), (std::vector<int>{1, 2, 0}));
}

TEST(HorvTextImport, CorrectedDepthAndShortNames)
{
    CHorvTextImport list;
    // Options 0, 0 select the corrected depth, which also renames the depth column, and the short
    // category names.
    std::unique_ptr<CDataTable> table(list.Import(kHvi.c_str(), 0, 0));
    ASSERT_TRUE(table) << list.GetError();
    EXPECT_STREQ(table->GetColumn(0)->GetName(), "補正深度");
    EXPECT_EQ(Depths(*table), (std::vector<double>{10.45, 10.95, 13.90}));
    EXPECT_STREQ(Category(*table, 104)->GetCategoryName(1), "Op");
    EXPECT_STREQ(Category(*table, 108)->GetCategoryName(2), "Cy");
}

// Each case damages the data or template block in one way; every one must give a null table and
// ERROR_FILE_INVALID.
TEST(HorvTextImport, DamagedDataBlocksAreInvalidFiles)
{
    struct Case {
        const char* name;
        std::string from, to;
    };
    const Case cases[] = {
        {"version 0 last", "Version,3", "Version,0"},
        {"no version", "Version,2\r\nVersion,3", "Versio,2"},
        {"negative aperture", "0,0,0,0.25,0,0,0,0,0,3,0,0\r\nEnd", "0,0,0,-0.25,0,0,0,0,0,3,0,0\r\nEnd"},
        {"no data block end", "@END_HORV_DATA@", "@END_DATA@"},
        {"no [Boring]", "[Boring]", "[Bore]"},
        {"[Header] before the block", "@BEGIN_HORV_DATA@\r\n[Header]", "[Header]\r\n@BEGIN_HORV_DATA@"},
        {"end before begin", "@BEGIN_HORV_DATA@", "@END_HORV_DATA@\r\n@BEGIN_HORV_DATA@"},
        {"template fails its check", "Type,5", "Type,9"},
        {"no template block", "@BEGIN_TEMPLATE@", "@BEGIN_TEMPLATES@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file;
        CHorvTextImport list;
        CDataTable* table = list.Import(file.Write(Edited(c.from, c.to)), 1, 1);
        EXPECT_EQ(table, nullptr);
        // Deleting null is harmless, and the delete frees a table should the import wrongly
        // succeed.
        delete table;
        EXPECT_EQ(list.GetError(), DWORD(ERROR_FILE_INVALID));
    }
}

// Errors from opening the file pass through unchanged: an empty path gives
// ERROR_INVALID_PARAMETER, a missing file ERROR_OPEN_FAILED.
TEST(HorvTextImport, ReaderErrorsReachTheCaller)
{
    CHorvTextImport list;
    EXPECT_EQ(list.Import("", 1, 1), nullptr);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(list.Import((kHvi.string() + ".missing").c_str(), 1, 1), nullptr);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_OPEN_FAILED));
}

TEST(HorvTextImport, AnEmptyDiscontinuitySectionGivesColumnsWithoutRecords)
{
    std::string bytes = ReadBytes(kHvi);
    // Erases every record between the section header and its End line, leaving the section empty.
    const size_t first = bytes.find("[Discontinuity]\r\n") + std::string("[Discontinuity]\r\n").size();
    const size_t end = bytes.find("End\r\n7,");
    ASSERT_LT(first, end);
    bytes.erase(first, end - first);
    TempFile file;
    CHorvTextImport list;
    std::unique_ptr<CDataTable> table(list.Import(file.Write(bytes), 1, 1));
    ASSERT_TRUE(table) << list.GetError();
    EXPECT_EQ(table->GetColumnCount(), 6);
    EXPECT_EQ(table->GetRecordCount(), 0);
    EXPECT_TRUE(list.GetRefusedLines().empty());
}

// ReadDataBlock fills a table the caller built, so the column set decides how many tokens a record
// line must have.
TEST(HorvTextImport, AllCategoryColumnsCountInTheTokensOfALine)
{
    // Two category columns: a line has 16 tokens; the 17-token lines do not count.
    CDataTable table;
    table.AddColumn(CRealColumn("depth", 100));
    table.AddColumn(COrientColumn("dip", 101));
    table.AddColumn(CPositiveColumn("aperture", 105));
    table.AddColumn(CCategoryColumn("Sort", 104));
    table.AddColumn(CCategoryColumn("Form", 106));
    const std::string text = "@BEGIN_HORV_DATA@\n[Header]\nVersion,1\nEnd\n[Boring]\nTitle\nEnd\n[Discontinuity]\n"
                             "1,5,6,90,45,0,0,0,1,0,0,0,0,0,7,8\n"
                             "1,5,6,90,45,0,0,0,1,0,0,0,0,0,7,8,9\n"
                             "@END_HORV_DATA@\n";
    CTextFileReader reader;
    ASSERT_TRUE(reader.SetText(text.data(), int(text.size())));
    CHorvTextImport list;
    // The Boring section has a bare Title line, which leaves the title empty.
    ASSERT_TRUE(list.ReadDataBlock(table, reader));
    EXPECT_STREQ(table.GetTitle(), "");
    ASSERT_EQ(table.GetRecordCount(), 1);
    EXPECT_EQ(Codes(table, 104), std::vector<int>{7});
    EXPECT_EQ(Codes(table, 106), std::vector<int>{8});

    // Without an aperture column the block cannot be read.
    CDataTable noAperture;
    noAperture.AddColumn(CRealColumn("depth", 100));
    noAperture.AddColumn(COrientColumn("dip", 101));
    EXPECT_FALSE(list.ReadDataBlock(noAperture, reader));
    EXPECT_EQ(list.GetError(), DWORD(ERROR_FILE_INVALID));
}

// --- Opening: the read options and the refused lines ------------------------------------

class TextOpenRecordingList : public CDataSetList {
public:
    int registered = 0;
    CDataFileInfo record;
    int recordCount = -1;

protected:
    // Records only what would be registered and returns 0, 1, ... as indexes.
    int RegisterDataSet(const CDataFileInfo& info, const CDataTable& table) override
    {
        record = info;
        recordCount = table.GetRecordCount();
        return registered++;
    }
};

TEST(HorvTextOpen, TheChosenOptionsBecomeTheAuxiliaryText)
{
    CScriptedUi ui;
    bool depthEnabled = false;
    // The handler checks that corrected depth can be chosen, picks corrected depth and short
    // names, then confirms.
    ui.OnDialog<CReadOptionDlg>([&](CReadOptionDlg& d) {
        depthEnabled = d.Controls().IsEnabled(IDC_RADIO_CORRECTED_DEPTH);
        d.CheckRadioButton(IDC_RADIO_RECORDED_DEPTH, IDC_RADIO_CORRECTED_DEPTH, IDC_RADIO_CORRECTED_DEPTH);
        d.CheckRadioButton(IDC_RADIO_DISPLAY_NAME, IDC_RADIO_SHORT_NAME, IDC_RADIO_SHORT_NAME);
        d.PressButton(IDOK);
    });
    TextOpenRecordingList list;
    EXPECT_EQ(list.OpenHorvText(nullptr, kHvi.c_str()), 0) << list.GetError();
    EXPECT_TRUE(depthEnabled);
    ASSERT_EQ(list.registered, 1);
    EXPECT_EQ(list.record.GetKind(), 4);
    EXPECT_STREQ(list.record.GetPath(), kHvi.c_str());
    // Corrected depth and short names are stored as "00"; GetReadOptions reads the same two values
    // back.
    EXPECT_STREQ(list.record.GetAuxName(), "00");
    EXPECT_EQ(list.recordCount, 3);
    int first = -1, second = -1;
    list.record.GetReadOptions(&first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST(HorvTextOpen, TheUserLearnsWhichLinesWereLeftOut)
{
    CScriptedUi ui;
    ui.OnDialog<CReadOptionDlg>([](CReadOptionDlg& d) { d.PressButton(IDOK); });
    TextOpenRecordingList list;
    EXPECT_EQ(list.OpenHorvText(nullptr, kHvi.c_str()), 0) << list.GetError();
    // Confirming the defaults gives "11"; the refused line numbers then appear in one warning
    // message.
    EXPECT_STREQ(list.record.GetAuxName(), "11");
    ASSERT_EQ(ui.MessageCount(), 1);
    const CString text = ui.LastMessage().text;
    EXPECT_GE(text.Find("63, 65"), 0) << text.c_str();
    EXPECT_EQ(ui.LastMessage().flags & MB_ICONMASK, MB_ICONEXCLAMATION);

    // A file without such lines opens quietly.
    TempFile file;
    // Setting the dip direction to 40 and dropping the record starting "5,13.00" leaves no line to
    // refuse, and the fixed line adds a fourth record.
    const std::string bytes = Edited("3,12.00,11.90,400,30", "3,12.00,11.90,40,30");
    const std::string clean = bytes.substr(0, bytes.find("5,13.00")) + bytes.substr(bytes.find("6,14.00"));
    ui.Reset();
    ui.OnDialog<CReadOptionDlg>([](CReadOptionDlg& d) { d.PressButton(IDOK); });
    // The second registration on the same list returns index 1.
    EXPECT_EQ(list.OpenHorvText(nullptr, file.Write(clean)), 1);
    EXPECT_EQ(list.recordCount, 4);
    EXPECT_EQ(ui.MessageCount(), 0);
}

TEST(HorvTextOpen, AFailedImportRegistersNothing)
{
    CScriptedUi ui;
    ui.OnDialog<CReadOptionDlg>([](CReadOptionDlg& d) { d.PressButton(IDOK); });
    TempFile file;
    TextOpenRecordingList list;
    // A version of -1 makes the import fail, so nothing is registered.
    EXPECT_EQ(list.OpenHorvText(nullptr, file.Write(Edited("Version,3", "Version,-1"))), -1);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_FILE_INVALID));
    EXPECT_EQ(list.registered, 0);
}

// A successful import must give every column as many values as the table has records; a failed one
// must set an error.
TEST(HorvTextImport, SurvivesCutOffAndDamagedFiles)
{
    const std::string bytes = ReadBytes(kHvi);
    ASSERT_FALSE(bytes.empty());
    TempFile file;
    CHorvTextImport list;
    auto attempt = [&](const std::string& data) {
        std::unique_ptr<CDataTable> table(list.Import(file.Write(data), 1, 1));
        if (table) {
            for (int c = 0; c < table->GetColumnCount(); ++c)
                ASSERT_EQ(table->GetColumn(c)->GetCount(), table->GetRecordCount());
        } else {
            ASSERT_NE(list.GetError(), 0u);
        }
    };
    // Prefixes are taken every 7 bytes to keep the run short while still cutting inside most lines
    // and markers.
    for (size_t cut = 0; cut <= bytes.size(); cut += 7)
        attempt(bytes.substr(0, cut));
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = bytes;
        for (int k = 0; k < 4; ++k)
            damaged[random() % damaged.size()] = "0123456789,-.\r\nE@[]"[random() % 19];
        attempt(damaged);
    }
    for (int round = 0; round < 50; ++round) {
        std::string noise(size_t(random() % 600), '\0');
        for (char& c : noise)
            c = char(random() % 256);
        attempt(noise);
    }
}

} // namespace
