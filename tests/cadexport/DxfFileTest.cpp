// Whole DXF files: the pages against the fixtures written out by hand, an independent
// reader (ezdxf) on fixtures and written files, saving through a temporary file, and
// writes that fail part way.
#include "DxfTestPages.h"

#include "cadexport/CDxfHeaderSection.h"
#include "cadexport/CDxfTablesSection.h"
#include "platform/CRecordDC.h"
#include "platform/cp932.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>

namespace {

using namespace dxftest;

struct PageCase {
    const char* fixture;
    std::function<BOOL(CDxfDocument&, CDC*)> build;
};

const PageCase kPages[] = {
    {"empty_a4.dxf", [](CDxfDocument& d, CDC*) { return d.BeginPage(21000, 29700, FALSE); }},
    {"frame_a4.dxf", [](CDxfDocument& d, CDC*) { return d.BeginPage(21000, 29700, TRUE); }},
    {"full_a4.dxf", [](CDxfDocument& d, CDC* dc) { return BuildFullPage(d, dc); }},
};

// The first line where two DXF texts differ, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    const size_t lineStart = expected.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    const size_t line = size_t(std::count(expected.begin(), expected.begin() + long(from), '\n')) + 1;
    return "line " + std::to_string(line) + ": expected \"" + expected.substr(from, 40) + "\" got \""
        + actual.substr(from, 40) + "\"";
}

class TempFolder {
public:
    TempFolder()
    {
        char tmpl[] = "/tmp/vrd_dxfXXXXXX";
        m_path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempFolder()
    {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    std::string operator/(const char* name) const { return m_path + "/" + name; }
    int CountEntries() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_path))
            ++n;
        return n;
    }

private:
    std::string m_path;
};

// Runs the reader on the files; fails the test with its messages unless every file
// reads and audits cleanly (and plainly when python3 or ezdxf is not installed).
void RunReader(const std::vector<std::string>& paths, const char* option, std::string* output)
{
    const int status = RunEzdxf(paths, output, option);
    ASSERT_NE(status, 127) << "python3 is missing: the DXF files cannot be checked with ezdxf";
    ASSERT_NE(status, 3) << "python3-ezdxf is missing (apt-get install python3-ezdxf): " << *output;
    ASSERT_EQ(status, 0) << *output;
}

TEST(DxfFile, PagesMatchTheFixturesByteForByte)
{
    for (const PageCase& page : kPages) {
        SCOPED_TRACE(page.fixture);
        CRecordDC dc;
        CDxfDocument dxf;
        ASSERT_TRUE(page.build(dxf, &dc));
        dxf.EndPage();
        const std::string expected = ReadBytes(Fixture(page.fixture));
        ASSERT_FALSE(expected.empty()) << "missing fixture";
        const std::string actual = WrittenBytes(dxf);
        EXPECT_TRUE(actual == expected) << FirstDifference(expected, actual);
    }
}

TEST(DxfFile, IndependentReaderAcceptsFixturesAndSavedFiles)
{
    TempFolder folder;
    std::vector<std::string> paths;
    for (const PageCase& page : kPages) {
        paths.push_back(Fixture(page.fixture));
        CRecordDC dc;
        CDxfDocument dxf;
        ASSERT_TRUE(page.build(dxf, &dc));
        dxf.EndPage();
        const std::string path = folder / page.fixture;
        ASSERT_TRUE(dxf.Save(path.c_str())) << path;
        paths.push_back(path);
    }
    // A landscape page of odd size with every hatch pattern, refused input and a
    // hundred markers of one symbol.
    CDxfDocument odd;
    ASSERT_TRUE(odd.BeginPage(42000, 12345, TRUE));
    CDxfEntitiesSection* entities = odd.GetEntities();
    for (int pattern = 0; pattern <= 6; ++pattern) {
        const CDxfBox box = {10.0 * pattern, 10.0, 10.0 * pattern + 8.0, 18.0};
        EXPECT_TRUE(entities->AddFilledRect(&box, pattern, pattern + 1));
        const CDxfPoint centre = {10.0 * pattern + 4.0, 40.0};
        EXPECT_TRUE(entities->AddFilledCircle(&centre, 3.0, pattern, 256));
        EXPECT_TRUE(entities->AddFilledSector(&centre, 3.0, 45.0 * pattern, 45.0 * pattern + 200.0, pattern, 7));
    }
    // Degenerate but finite shapes are written as they are.
    const CDxfPoint dot = {100.0, 100.0};
    const CDxfBox flat = {100.0, 100.0, 100.0, 100.0};
    EXPECT_TRUE(entities->AddRectangle(&flat, "", 256));
    EXPECT_TRUE(entities->AddFilledRect(&flat, 0, 1));
    EXPECT_TRUE(entities->AddCircle(&dot, 0.0, "", 256));
    EXPECT_TRUE(entities->AddFilledCircle(&dot, 0.0, 2, 1));
    EXPECT_TRUE(entities->AddArc(&dot, 0.0, 10.0, 10.0, "VRDL_DOT", 3));
    EXPECT_TRUE(entities->AddFilledSector(&dot, -3.0, 350.0, 10.0, 0, 1));
    EXPECT_TRUE(AddSymbol(odd, POINT{100, 100}, 0, 3, RGB(0, 0, 0), BS_SOLID, -720.0));
    const CDxfPoint nan = {std::nan(""), 0.0};
    EXPECT_FALSE(entities->AddLine(&nan, &nan, "", 1));
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(AddSymbol(odd, POINT{1000 + 100 * i, 5000}, 300, i % 9, RGB(0, 0, 255), i % 2, 0.0));
    odd.EndPage();
    const std::string oddPath = folder / "odd.dxf";
    ASSERT_TRUE(odd.Save(oddPath.c_str()));
    paths.push_back(oddPath);

    std::string output;
    RunReader(paths, nullptr, &output);
}

TEST(DxfFile, ReaderSeesTheUsersBackslashesAndBracesAsText)
{
    std::string output;
    ASSERT_NO_FATAL_FAILURE(RunReader({Fixture("full_a4.dxf")}, "--mtext", &output));
    const std::string expected = Cp932ToUtf8("表\\計 {1}\nC:\\data\\bh1\nABCDEFGHIJKLMNOPQR\nSTUVWXYZ\n");
    EXPECT_EQ(output, expected);
}

// A 600-byte line of Japanese (with trail bytes 0x5C) and a line of characters that are
// codes in MTEXT or DXF read back from the file exactly as the page shows them.
TEST(DxfFile, ReaderSeesLongLinesWholeAndSpecialCharactersAsText)
{
    std::string japanese;
    for (int i = 0; i < 75; ++i)
        japanese += "表示ソ能";
    ASSERT_EQ(japanese.size(), 600u);
    CRecordDC dc;
    CDxfDocument dxf;
    dxf.SetDC(&dc);
    ASSERT_TRUE(dxf.BeginPage(21000, 29700, FALSE));
    const CDxfBox wide = {0, 0, 2000, 50};
    ASSERT_TRUE(dxf.GetEntities()->AddText("MS_GOTHIC", 10.0, 256, japanese.c_str(), &wide, 1));
    ASSERT_TRUE(dxf.GetEntities()->AddText("STANDARD", 10.0, 256, "50%%d %%c %%p ^J ^I a\tb \\P {x}", &wide, 1));
    dxf.EndPage();
    TempFolder folder;
    const std::string path = folder / "long.dxf";
    ASSERT_TRUE(dxf.Save(path.c_str()));
    std::string output;
    ASSERT_NO_FATAL_FAILURE(RunReader({path}, "--mtext", &output));
    EXPECT_EQ(output, Cp932ToUtf8(japanese.c_str()) + "\n" + "50%%d %%c %%p ^J ^I a b \\P {x}\n");
}

TEST(DxfFile, SaveReplacesAnExistingFileOnlyWhenEveryWriteSucceeded)
{
    TempFolder folder;
    const std::string path = folder / "page.dxf";
    WriteBytes(path, "old contents");

    CDxfDocument dxf;
    ASSERT_TRUE(dxf.BeginPage(21000, 29700, TRUE));
    dxf.EndPage();

    // A file size limit makes the system refuse the write part way, as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL saved = dxf.Save(path.c_str());
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_NE(dxf.GetError(), 0u);
    EXPECT_EQ(ReadBytes(path), "old contents");
    EXPECT_EQ(folder.CountEntries(), 1) << "the temporary file was left behind";

    ASSERT_TRUE(dxf.Save(path.c_str()));
    EXPECT_EQ(ReadBytes(path), ReadBytes(Fixture("frame_a4.dxf")));
    EXPECT_EQ(folder.CountEntries(), 1);

    EXPECT_FALSE(dxf.Save(nullptr));
    EXPECT_FALSE(dxf.Save((folder / "no such folder/page.dxf").c_str()));
    CDxfDocument noPage;
    EXPECT_FALSE(noPage.Save((folder / "other.dxf").c_str()));
    EXPECT_EQ(folder.CountEntries(), 1);
}

TEST(DxfFile, AWriteThatFailsStopsTheWholeFileAtOnce)
{
    CRecordDC dc;
    CDxfDocument dxf;
    ASSERT_TRUE(BuildFullPage(dxf, &dc));
    const std::string whole = WrittenBytes(dxf);
    ASSERT_FALSE(whole.empty());
    // Room for nothing, a few groups, and places in every section up to the last byte.
    for (size_t capacity : {size_t(0), size_t(20), whole.size() / 7, whole.size() / 3, whole.size() / 2,
                            whole.size() * 3 / 4, whole.size() - 1}) {
        SCOPED_TRACE(capacity);
        CDxfMemoryStream full(capacity);
        EXPECT_FALSE(dxf.Write(full));
        EXPECT_EQ(full.GetWritesAfterFailure(), 0);
        EXPECT_EQ(full.Bytes(), whole.substr(0, capacity));
    }
    CDxfMemoryStream enough(whole.size());
    EXPECT_TRUE(dxf.Write(enough));
}

TEST(DxfFile, EveryPageNumbersItsRecordsFromOne)
{
    CRecordDC dc;
    {
        // A page whose model is dropped without being ended.
        CDxfDocument discarded;
        ASSERT_TRUE(BuildFullPage(discarded, &dc));
        ASSERT_TRUE(discarded.BeginPage(21000, 29700, TRUE));
    }
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        CDxfDocument dxf;
        ASSERT_TRUE(dxf.BeginPage(21000, 29700, FALSE));
        const std::vector<Group> groups = ParseGroups(WrittenBytes(dxf));
        // The first record of the file is the BLOCK_RECORD table, written last of the
        // tables; its records follow.
        EXPECT_EQ(dxf.GetTables()->GetModelSpaceRecord(), 2);
        EXPECT_EQ(dxf.GetTables()->GetPaperSpaceRecord(), 3);
        const auto table = std::find(groups.begin(), groups.end(), Group{2, "BLOCK_RECORD"});
        ASSERT_NE(table, groups.end());
        EXPECT_EQ((table + 1)->value, "1");
        // An empty page without frame: the seed follows the 39 fixed records.
        EXPECT_EQ(dxf.GetHeader()->GetHandleSeed(), 0x28);
    }
}

TEST(DxfFile, PageSizeInTheHeaderAndViewport)
{
    struct Case {
        int width, height;
        const char* w;
        const char* h;
        const char* halfW;
        const char* halfH;
    };
    const Case cases[] = {
        {21000, 29700, "210.0", "297.0", "105.0", "148.5"},
        {29700, 21000, "297.0", "210.0", "148.5", "105.0"},
        {12345, 29700, "123.5", "297.0", "61.7", "148.5"},
        {0, -5, "210.0", "297.0", "105.0", "148.5"},   // keeps the size it had
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        CDxfDocument dxf;
        ASSERT_TRUE(dxf.BeginPage(c.width, c.height, FALSE));
        const std::vector<Group> groups = ParseGroups(WrittenBytes(dxf));
        for (const char* variable : {"$EXTMAX", "$LIMMAX", "$PEXTMAX", "$PLIMMAX"}) {
            const auto at = std::find(groups.begin(), groups.end(), Group{9, variable});
            ASSERT_NE(at, groups.end());
            EXPECT_EQ(*(at + 1), (Group{10, c.w})) << variable;
            EXPECT_EQ(*(at + 2), (Group{20, c.h})) << variable;
        }
        const auto vport = std::find(groups.begin(), groups.end(), Group{2, "*ACTIVE"});
        ASSERT_NE(vport, groups.end());
        EXPECT_EQ(ValueOf(std::vector<Group>(vport, groups.end()), 12), c.halfW);
        EXPECT_EQ(ValueOf(std::vector<Group>(vport, groups.end()), 22), c.halfH);
    }
}

}   // namespace
