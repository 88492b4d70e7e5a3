/*
 * Tests how CHorvAtrFile reads attribute files of name tables and what it reports through its
 * getters. MakeAtr builds files in memory in either of two fixed-size layouts, and the
 * HorvAtrFileTest fixture writes them into a per-test temporary directory before Load reads them
 * back. The tests cover the two layouts, empty and unterminated name slots, line ends inside a
 * slot, the open-crack and grout indices, the fixed seven-column table with its two languages, and
 * the error codes left by GetError. After a failed Load, the tests check that nothing of an
 * earlier successful load remains.
 */
#include "data/CHorvAtrFile.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Tables = std::array<std::vector<std::string>, 4>;

// An attribute file as the borehole image system writes it.
std::string MakeAtr(int version, const Tables& tables, int openCrack = -1, int grout = -1)
{
    // The sizes come from the offsets below: version 1 has four tables of 12 slots of 12 bytes
    // each (144 bytes) from 128, so 560 + 144 = 704; version 2 adds 12 reserved bytes after each
    // table (156 bytes a table), so 740 + 12 = 752.
    std::string b(version == 1 ? 704 : 752, '\0');
    const int v1[] = {128, 272, 416, 560};
    const int v2[] = {128, 284, 440, 596};
    const int* offsets = version == 1 ? v1 : v2;
    std::memcpy(b.data(), version == 1 ? "HORV ver3.1 Atr File" : "HORV ver3.0 Atr File", 20);
    // Only the version 2 layout has the index bytes: 120/121 are the open-crack flag and value,
    // 122/123 the grout flag and value; a negative argument leaves both bytes zero.
    if (version == 2) {
        for (int reserved : {272, 428, 584, 740})
            std::memset(b.data() + reserved, 'X', 12); // never read
        if (openCrack >= 0) {
            b[120] = 1;
            b[121] = char(openCrack);
        }
        if (grout >= 0) {
            b[122] = 1;
            b[123] = char(grout);
        }
    }
    // A name of 12 bytes or more fills its slot with no terminator, and slots with no name stay
    // zero.
    for (int t = 0; t < 4; ++t)
        for (size_t slot = 0; slot < tables[t].size(); ++slot)
            std::memcpy(b.data() + offsets[t] + slot * 12, tables[t][slot].data(), std::min<size_t>(12, tables[t][slot].size()));
    return b;
}

class HorvAtrFileTest : public ::testing::Test {
protected:
    // mkdtemp fills the X characters in place and returns null on failure, so each test gets a
    // fresh directory of its own.
    void SetUp() override
    {
        char tmpl[] = "/tmp/vrd_atrXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Each call with the same name truncates and overwrites the earlier file, so a test can reload
    // one path many times.
    std::string Write(const std::string& bytes, const char* name = "a.atr")
    {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }

    std::string m_dir;
};

// Columns 2, 4, 5, 6 carry the Sort, Form, Condition and Remark tables.
const int kSortColumn = 2, kFormColumn = 4, kConditionColumn = 5, kRemarkColumn = 6;

// The same checks run on one fixture of each layout, since the name tables must read alike in
// both.
TEST_F(HorvAtrFileTest, ReadsBothVersionsFromTheFixtures)
{
    struct Case {
        const char* file;
        int version;
        int openCrack;
        int grout;
    } cases[] = {
        {"sample_v1.atr", 1, -1, -1}, // version 1 files have no indices
        {"sample_v2.atr", 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CHorvAtrFile atr;
        ASSERT_TRUE(atr.Load((std::string(VRD_FIXTURES) + "/horv/" + c.file).c_str()));
        EXPECT_EQ(atr.GetError(), 0u);
        EXPECT_EQ(atr.GetVersion(), c.version);
        EXPECT_EQ(atr.GetNameCount(kSortColumn), 3);
        EXPECT_STREQ(atr.GetName(kSortColumn, 0), "開口亀裂");
        EXPECT_STREQ(atr.GetName(kSortColumn, 2), "ヘアクラック"); // 12 bytes, no terminator in the file
        EXPECT_STREQ(atr.GetName(kSortColumn, 3), "");
        EXPECT_EQ(atr.GetNameCount(kConditionColumn), 2);
        EXPECT_STREQ(atr.GetName(kRemarkColumn, 1), "ｸﾞﾗｳﾄ充填");
        EXPECT_EQ(atr.GetOpenCrackIndex(), c.openCrack);
        EXPECT_EQ(atr.GetGroutIndex(), c.grout);
    }
}

// A zero slot does not end a table: the count reaches the last named slot, and the empty slots
// before it read as empty strings.
TEST_F(HorvAtrFileTest, EmptySlotBetweenNamesKeepsTheNamesAfterIt)
{
    CHorvAtrFile atr;
    ASSERT_TRUE(atr.Load((std::string(VRD_FIXTURES) + "/horv/sample_v1.atr").c_str()));
    // Form: "平面", "曲面", "", "不規則"
    ASSERT_EQ(atr.GetNameCount(kFormColumn), 4);
    EXPECT_STREQ(atr.GetName(kFormColumn, 2), "");
    EXPECT_STREQ(atr.GetName(kFormColumn, 3), "不規則");

    // A table whose only name is in the last slot.
    Tables t;
    // Twelve slots, which is every slot of a table, with only index 11 named, so the count must be
    // 12 and not 0.
    t[3] = std::vector<std::string>(12);
    t[3][11] = "最後";
    ASSERT_TRUE(atr.Load(Write(MakeAtr(2, t)).c_str()));
    EXPECT_EQ(atr.GetNameCount(kRemarkColumn), 12);
    EXPECT_STREQ(atr.GetName(kRemarkColumn, 11), "最後");
    // The Sort column maps to table 0, which MakeAtr left empty here, so its count is 0.
    EXPECT_EQ(atr.GetNameCount(kSortColumn), 0);
}

// The names go into line-based files (templates, .tvq): a CR or LF in a slot ends the
// name as a zero byte does, so it cannot split one name into two lines there.
TEST_F(HorvAtrFileTest, LineEndInASlotEndsTheName)
{
    Tables t;
    // Slot 1 starts with CR, so it reads as empty; slot 2 still counts, which gives 3 names.
    t[0] = {"亀裂\nA", "\r\n", "節理"};
    CHorvAtrFile atr;
    ASSERT_TRUE(atr.Load(Write(MakeAtr(2, t)).c_str()));
    EXPECT_STREQ(atr.GetName(kSortColumn, 0), "亀裂");
    EXPECT_STREQ(atr.GetName(kSortColumn, 1), "");
    EXPECT_STREQ(atr.GetName(kSortColumn, 2), "節理");
    EXPECT_EQ(atr.GetNameCount(kSortColumn), 3);
}

// Only the byte size picks the layout: 704 gives version 1, 752 gives version 2, and every other
// size fails with ERROR_FILE_INVALID.
TEST_F(HorvAtrFileTest, SizeDecidesTheVersionAndOtherSizesAreInvalid)
{
    Tables t;
    t[0] = {"A"};
    std::string v1 = MakeAtr(1, t);
    std::memcpy(v1.data(), "something else", 14); // the signature is not checked
    CHorvAtrFile atr;
    ASSERT_TRUE(atr.Load(Write(v1).c_str()));
    EXPECT_EQ(atr.GetVersion(), 1);
    EXPECT_EQ(std::memcmp(atr.GetHeader(), "something else", 14), 0);

    // Sizes one byte either side of each valid size, plus zero; resize pads with 'A' when it grows
    // the file.
    for (size_t size : {size_t(0), size_t(703), size_t(705), size_t(751), size_t(753)}) {
        SCOPED_TRACE(size);
        std::string bytes = MakeAtr(2, t);
        bytes.resize(size, 'A');
        CHorvAtrFile bad;
        // A valid file is loaded first, so the checks below show that a failed Load clears the
        // earlier tables and version.
        ASSERT_TRUE(bad.Load(Write(v1).c_str()));
        EXPECT_FALSE(bad.Load(Write(bytes, "bad.atr").c_str()));
        EXPECT_EQ(bad.GetError(), DWORD(ERROR_FILE_INVALID));
        // Nothing of the file read before stays.
        EXPECT_EQ(bad.GetVersion(), 0);
        EXPECT_EQ(bad.GetNameCount(kSortColumn), 0);
        EXPECT_STREQ(bad.GetName(kSortColumn, 0), "");
    }
}

// Bad paths give ERROR_INVALID_PARAMETER for null or empty and ERROR_OPEN_FAILED for a missing
// file; bad indices return null and set ERROR_INVALID_INDEX.
TEST_F(HorvAtrFileTest, PathAndIndexErrors)
{
    CHorvAtrFile atr;
    EXPECT_FALSE(atr.Load(nullptr));
    EXPECT_EQ(atr.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(atr.Load(""));
    EXPECT_EQ(atr.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(atr.Load((m_dir + "/missing.atr").c_str()));
    EXPECT_EQ(atr.GetError(), DWORD(ERROR_OPEN_FAILED));

    ASSERT_TRUE(atr.Load((std::string(VRD_FIXTURES) + "/horv/sample_v2.atr").c_str()));
    // A table has 12 slots, so 11 is the last valid index and 12 is out of range.
    EXPECT_EQ(atr.GetName(kSortColumn, 12), nullptr);
    EXPECT_EQ(atr.GetError(), DWORD(ERROR_INVALID_INDEX));
    EXPECT_EQ(atr.GetName(kSortColumn, -1), nullptr);
    // Columns without a name table.
    EXPECT_EQ(atr.GetName(0, 0), nullptr);
    EXPECT_EQ(atr.GetNameCount(0), 0);
    EXPECT_EQ(atr.GetNameCount(3), 0);
    EXPECT_EQ(atr.GetNameCount(7), 0);
}

// An index counts only when its flag byte is 1 and its value names a slot 0..11; otherwise the
// getter returns -1, as for version 1 files.
TEST_F(HorvAtrFileTest, IndicesNeedTheirFlagAndNameASlot)
{
    Tables t;
    t[0] = {"a", "b", "c", "d"};
    struct Case {
        BYTE flag, value;
        int expected;
    } cases[] = {{1, 3, 3}, {0, 3, -1}, {1, 0, 0}, {1, 0xFF, -1}, {1, 12, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.value));
        std::string bytes = MakeAtr(2, t);
        bytes[120] = char(c.flag);
        bytes[121] = char(c.value);
        bytes[122] = char(c.flag);
        bytes[123] = char(c.value);
        CHorvAtrFile atr;
        ASSERT_TRUE(atr.Load(Write(bytes).c_str()));
        EXPECT_EQ(atr.GetOpenCrackIndex(), c.expected);
        EXPECT_EQ(atr.GetGroutIndex(), c.expected);
    }
}

// The column table does not depend on any loaded file, so a default-constructed object already
// reports seven columns.
TEST(HorvAtrColumnsTest, FixedColumnTableInBothLanguages)
{
    CHorvAtrFile atr;
    EXPECT_EQ(atr.GetColumnCount(), 7);
    // Per column, kinds and codes give the kind and the code that GetColumnType returns; the names
    // follow in the two languages.
    const int kinds[] = {1, 2, 4, 3, 4, 4, 4};
    const int codes[] = {100, 101, 104, 105, 106, 107, 108};
    const char* japanese[] = {"深度", "走向傾斜", "区分", "開口量", "形状", "状態", "備考"};
    const char* other[] = {"Depth", "Strike/Dip", "Sort", "Aperture", "Form", "Condition", "Remark"};
    for (int c = 0; c < 7; ++c) {
        int kind = -1, code = -1;
        EXPECT_TRUE(atr.GetColumnType(c, kind, code));
        EXPECT_EQ(kind, kinds[c]);
        EXPECT_EQ(code, codes[c]);
        atr.SetLanguage(17);
        EXPECT_STREQ(atr.GetColumnName(c), japanese[c]);
        // Any value other than 17 is stored as 9, which selects the second name set.
        atr.SetLanguage(1041); // anything but 17 is "other"
        EXPECT_EQ(atr.GetLanguage(), 9);
        EXPECT_STREQ(atr.GetColumnName(c), other[c]);
    }
    int kind = -1, code = -1;
    // A column out of range returns false and sets both outputs to 0; names out of range return
    // null.
    EXPECT_FALSE(atr.GetColumnType(7, kind, code));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(atr.GetColumnName(-1), nullptr);
    EXPECT_EQ(atr.GetColumnName(7), nullptr);
}

TEST(HorvAtrColumnsTest, LanguageFollowsTheLocale)
{
    // setenv may invalidate the pointer getenv returned, so the old value is copied into keep
    // before LC_ALL changes.
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // A new object reads the locale when it is built, so each check constructs its own object
    // after setting LC_ALL.
    EXPECT_EQ(CHorvAtrFile().GetLanguage(), 17);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(CHorvAtrFile().GetLanguage(), 9);
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// Even rounds cut a valid file to a random length, which is invalid unless the length is the full
// 752; odd rounds fill a valid size with random bytes, so Load succeeds on garbage and the names
// must still be bounded.
TEST_F(HorvAtrFileTest, RandomAndCutOffBytesAreHarmless)
{
    std::mt19937 random(7);
    Tables t;
    t[0] = {"開口亀裂", "ヘアクラック"};
    const std::string good = MakeAtr(2, t, 1, 0);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        if (round % 2 == 0) {
            bytes = good.substr(0, random() % (good.size() + 1));
        } else {
            bytes.resize(random() % 2 ? 704 : 752);
            for (char& b : bytes)
                b = char(random() % 256);
        }
        CHorvAtrFile atr;
        if (atr.Load(Write(bytes).c_str())) {
            for (int c = 0; c < 7; ++c)
                for (int i = 0; i < atr.GetNameCount(c); ++i)
                    EXPECT_LE(std::strlen(atr.GetName(c, i)), 12u);
            EXPECT_LT(atr.GetOpenCrackIndex(), 12);
        } else {
            EXPECT_EQ(atr.GetError(), DWORD(ERROR_FILE_INVALID));
        }
    }
}

} // namespace
