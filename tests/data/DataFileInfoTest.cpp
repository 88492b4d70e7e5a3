/*
 * Tests the record that CDataFileInfo keeps for one file: path, auxiliary name, kind, id, size and
 * last write time. SetFromFile reads size and time from a real file in a temporary directory made
 * for each test, and a failed call leaves the record as it was. Serialize writes the record to a
 * CArchive and reads it back, with a fixed byte layout for a cleared record and an exception on
 * cut input. The auxiliary text gives two read options, and Compare reports which fields match as
 * bit flags.
 */
#include "data/CDataFileInfo.h"
#include "data/CDataSetEntry.h"
#include "platform/CArchive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class DataFileInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name joins the run's random seed and the test's name, so tests in one run, and runs
        // side by side, use separate directories.
        m_dir = std::filesystem::temp_directory_path() /
                ("vrd_dfi_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    // remove_all also takes every file that MakeFile wrote there.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string MakeFile(const char* name, const std::string& bytes)
    {
        const std::string path = (m_dir / name).string();
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }

    std::filesystem::path m_dir;
};

TEST_F(DataFileInfoTest, SetFromFileTakesSizeAndTimeAndKeepsOldPathForMissingFile)
{
    const std::string path = MakeFile("bh1.tvq", "12345");
    CDataFileInfo info;
    info.SetKind(2);
    info.SetId(77);
    ASSERT_TRUE(info.SetFromFile(path.c_str()));
    EXPECT_STREQ(info.GetPath(), path.c_str());
    EXPECT_EQ(info.GetSize(), 5u);
    EXPECT_NE(FileTimeToUInt64(info.GetLastWriteTime()), 0u);
    EXPECT_EQ(info.GetKind(), 2);
    EXPECT_EQ(info.GetId(), 77u);

    // The copy shows that the three failing calls below, for a missing file, a null path and a
    // missing auxiliary file, leave path, size and time unchanged and set no auxiliary name.
    const CDataFileInfo before = info;
    EXPECT_FALSE(info.SetFromFile((m_dir / "missing.tvq").string().c_str()));
    EXPECT_FALSE(info.SetFromFile(nullptr));
    EXPECT_FALSE(info.SetAuxFile((m_dir / "missing.atr").string().c_str()));
    EXPECT_TRUE(info.IsSameFile(before));
    EXPECT_STREQ(info.GetAuxName(), "");
}

TEST_F(DataFileInfoTest, ClearedRecordArchivesAs24BytesAndTwoEmptyLines)
{
    CDataFileInfo info;
    CArchive out;
    info.Serialize(out);
    // The expected 24 bytes have only the first set, to 100, and are followed by two CRLF line
    // ends, one for each empty text.
    std::vector<BYTE> expected = {100, 0, 0, 0};
    expected.resize(24, 0);
    expected.insert(expected.end(), {'\r', '\n', '\r', '\n'});
    EXPECT_EQ(out.GetBuffer(), expected);
}

TEST_F(DataFileInfoTest, ArchiveRoundTripAndTruncatedArchiveThrows)
{
    CDataFileInfo info;
    info.SetPath("C:\\データ\\bh1.tvq");
    info.SetAuxName("10");
    info.SetKind(4);
    info.SetId(0xFFFFFFF0u);
    info.SetSize(123456);
    // Values near the top of their ranges, such as an id of 0xFFFFFFF0 and a time above 32 bits,
    // show that nothing loses bits on the trip.
    info.SetLastWriteTime(FileTimeFromUInt64(0x01D9000012345678ull));
    CArchive out;
    info.Serialize(out);
    EXPECT_EQ(out.GetBuffer()[0], 100);

    CArchive in(out.GetBuffer());
    CDataFileInfo back;
    back.Serialize(in);
    EXPECT_TRUE(back.IsSameFile(info));
    EXPECT_STREQ(back.GetAuxName(), "10");
    // Zero remaining bytes means the read took exactly what the write produced.
    EXPECT_EQ(in.Remaining(), 0u);

    // Cut before the auxiliary line: the archive's end-of-data exception.
    std::vector<BYTE> cut(out.GetBuffer().begin(), out.GetBuffer().end() - 4);
    CArchive shortIn(cut);
    CDataFileInfo other;
    EXPECT_THROW(other.Serialize(shortIn), CArchiveException);
}

TEST_F(DataFileInfoTest, ReadOptionsComeFromTwoCharacterAuxText)
{
    struct Case {
        const char* aux;
        int recorded;
        int names;
    };
    // Only a text of exactly two characters sets the options: the first character gives the
    // recorded flag and the second the names flag, each 1 only for '1'. So "x1" gives 0 and 1,
    // while empty or longer text gives 1 for both.
    const Case cases[] = {{"01", 0, 1}, {"10", 1, 0}, {"11", 1, 1}, {"00", 0, 0}, {"", 1, 1}, {"C:\\a.atr", 1, 1}, {"x1", 0, 1}};
    for (const Case& c : cases) {
        CDataFileInfo info;
        info.SetAuxName(c.aux);
        int recorded = -1, names = -1;
        info.GetReadOptions(&recorded, &names);
        EXPECT_EQ(recorded, c.recorded) << c.aux;
        EXPECT_EQ(names, c.names) << c.aux;
        // Null out-pointers are allowed; this call only has to return without touching them.
        info.GetReadOptions(nullptr, nullptr);
    }
}

TEST_F(DataFileInfoTest, CompareAndIsSameFile)
{
    CDataFileInfo a;
    a.SetPath("C:\\Data\\BH1.tvq");
    a.SetKind(2);
    a.SetId(5);
    a.SetSize(1000);
    a.SetLastWriteTime(FileTimeFromUInt64(1000));

    CDataFileInfo b = a;
    b.SetPath("c:\\data\\bh1.TVQ");
    EXPECT_TRUE(a.IsSameFile(b)); // case only
    // Both bit masks come from the expectations: changing only the time turns 1|2|4|8 into 1|2|8,
    // and IsSameFile becomes FALSE with it.
    EXPECT_EQ(a.Compare(b), 1 | 2 | 4 | 8);

    b.SetLastWriteTime(FileTimeFromUInt64(2000));
    EXPECT_FALSE(a.IsSameFile(b));
    EXPECT_EQ(a.Compare(b), 1 | 2 | 8);

    CDataFileInfo moved = a;
    moved.SetPath("D:/other/bh1.tvq");
    moved.SetKind(3);
    moved.SetId(6);
    // A new path with a new kind and id gives a mask without bit 1 but with 16 and 32, while 63,
    // every bit, is what a record gets against itself.
    EXPECT_EQ(a.Compare(moved), 2 | 4 | 8 | 16 | 32);

    EXPECT_EQ(a.Compare(a), 63);
    EXPECT_TRUE(a.IsSameFile(a));
}

TEST_F(DataFileInfoTest, NullTextsAreIgnoredAndClearResets)
{
    CDataFileInfo info;
    info.SetPath("a.tvq");
    info.SetPath(nullptr);
    info.SetAuxName("title");
    info.SetAuxName(nullptr);
    EXPECT_STREQ(info.GetPath(), "a.tvq");
    EXPECT_STREQ(info.GetAuxName(), "title");
    EXPECT_TRUE(info.HasPath());
    // Clear empties both texts and sets the kind back to 0.
    info.Clear();
    EXPECT_FALSE(info.HasPath());
    EXPECT_STREQ(info.GetAuxName(), "");
    EXPECT_EQ(info.GetKind(), 0);

    // A fresh entry has no table and a file record without a path.
    CDataSetEntry entry;
    EXPECT_EQ(entry.table, nullptr);
    EXPECT_FALSE(entry.info.HasPath());
}

} // namespace
