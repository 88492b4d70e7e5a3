#include "platform/CCompoundFile.h"
#include "platform/PathUtil.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<BYTE> Bytes(size_t n, unsigned seed)
{
    std::vector<BYTE> v(n);
    std::mt19937 rng(seed);
    for (BYTE& b : v)
        b = BYTE(rng());
    return v;
}

CCompoundEntry Stream(const char* name, std::vector<BYTE> data)
{
    CCompoundEntry e;
    e.name = name;
    e.data = std::move(data);
    return e;
}

CCompoundEntry Storage(const char* name, std::vector<CCompoundEntry> children, BYTE clsidByte = 0)
{
    CCompoundEntry e;
    e.name = name;
    e.storage = true;
    e.children = std::move(children);
    e.classId.fill(clsidByte);
    return e;
}

// Equal trees, whatever order the file lists the entries in.
void ExpectSameTree(const CCompoundEntry& expected, const CCompoundEntry& actual, const std::string& where)
{
    ASSERT_EQ(expected.storage, actual.storage) << where;
    if (!expected.storage) {
        EXPECT_EQ(expected.data, actual.data) << where;
        return;
    }
    EXPECT_EQ(expected.classId, actual.classId) << where;
    ASSERT_EQ(expected.children.size(), actual.children.size()) << where;
    for (const CCompoundEntry& child : expected.children) {
        const CCompoundEntry* got = actual.Find(child.name.c_str());
        ASSERT_NE(got, nullptr) << where << "/" << child.name;
        EXPECT_EQ(got->name, child.name);
        ExpectSameTree(child, *got, where + "/" + child.name);
    }
}

class CompoundFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vrd_cfb_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // A folder with a Japanese name: program paths are CP932.
        ASSERT_TRUE(fs::create_directory(Native("")));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString Path(const char* name) const { return CString(m_dir + "/") + "資料/" + name; }
    std::string Native(const char* name) const { return ToNativePath(Path(name)); }

    static std::string ReadRaw(const std::string& native)
    {
        std::ifstream in(native, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteRaw(const std::string& native, const std::string& data)
    {
        std::ofstream(native, std::ios::binary) << data;
    }

    // Contents plus an embedded object with a nested storage; streams below and above
    // the small-block limit (4096 bytes), an empty stream and an empty storage.
    static CCompoundEntry SampleTree()
    {
        CCompoundEntry root = Storage("Root Entry", {}, 0);
        root.children.push_back(Stream("Contents", Bytes(5000, 1)));
        root.children.push_back(Storage("Embedding 1", {
            Stream("\001Ole", Bytes(20, 2)),
            Stream("CONTENTS", Bytes(9000, 3)),
            Stream("Empty", {}),
            Storage("Nested", {Stream("Data", Bytes(100, 4)), Storage("Hollow", {}, 0x22)}, 0x11),
        }, 0x7A));
        root.children.push_back(Storage("Embedding 2", {Stream("\003ObjInfo", Bytes(6, 5))}, 0x33));
        return root;
    }

    std::string m_dir;
};

TEST_F(CompoundFileTest, WritesAndReadsTreeByteForByte)
{
    CCompoundFile out;
    out.Root() = SampleTree();
    ASSERT_TRUE(out.Save(Path("doc.tvp"))) << out.GetError();
    EXPECT_TRUE(CCompoundFile::IsCompoundFile(Path("doc.tvp")));

    CCompoundFile in;
    ASSERT_TRUE(in.Open(Path("doc.tvp"))) << in.GetError();
    ExpectSameTree(SampleTree(), in.Root(), "");

    std::vector<BYTE> contents;
    ASSERT_TRUE(in.ReadStream("Contents", contents));
    EXPECT_EQ(contents, Bytes(5000, 1));
    EXPECT_FALSE(in.ReadStream("Missing", contents));
    EXPECT_EQ(in.GetError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(in.ReadStream("Embedding 1", contents)) << "a storage is not a stream";

    const auto storages = in.GetSubStorages();
    ASSERT_EQ(storages.size(), 2u);
}

TEST_F(CompoundFileTest, RewriteKeepsStoragesAndReplacesContents)
{
    CCompoundFile first;
    first.Root() = SampleTree();
    ASSERT_TRUE(first.Save(Path("doc.tvp")));

    // What the document does on save: new Contents, the old file's storages copied.
    CCompoundFile old;
    ASSERT_TRUE(old.Open(Path("doc.tvp")));
    CCompoundFile next;
    next.SetStream("Contents", {1, 2, 3});
    for (const CCompoundEntry* storage : old.GetSubStorages())
        next.Root().children.push_back(*storage);
    ASSERT_TRUE(next.Save(Path("doc.tvp"))) << next.GetError();

    CCompoundFile again;
    ASSERT_TRUE(again.Open(Path("doc.tvp")));
    CCompoundEntry expected = SampleTree();
    expected.Find("Contents")->data = {1, 2, 3};
    ExpectSameTree(expected, again.Root(), "");
    EXPECT_EQ(fs::directory_iterator(Native(""))->path().filename(), "doc.tvp")
        << "no temporary file left behind";
}

TEST_F(CompoundFileTest, FailedSaveKeepsPreviousFile)
{
    CCompoundFile good;
    good.SetStream("Contents", {9, 9});
    ASSERT_TRUE(good.Save(Path("doc.tvp")));
    const std::string before = ReadRaw(Native("doc.tvp"));

    struct Case {
        const char* what;
        CCompoundEntry entry;
    };
    const Case cases[] = {
        {"name too long", Stream("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", {1})},
        {"slash in name", Stream("a/b", {1})},
        {"empty name", Stream("", {1})},
        {"same name twice", Storage("X", {Stream("s", {1}), Stream("S", {2})})},
    };
    for (const Case& c : cases) {
        CCompoundFile bad;
        bad.SetStream("Contents", {1});
        bad.Root().children.push_back(c.entry);
        EXPECT_FALSE(bad.Save(Path("doc.tvp"))) << c.what;
        EXPECT_EQ(bad.GetError(), ERROR_INVALID_PARAMETER) << c.what;
        EXPECT_EQ(ReadRaw(Native("doc.tvp")), before) << c.what;
    }

    CCompoundFile nowhere;
    nowhere.SetStream("Contents", {1});
    EXPECT_FALSE(nowhere.Save(Path("no such folder/doc.tvp")));
    EXPECT_EQ(nowhere.GetError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(CompoundFileTest, OpenReportsWhatIsWrong)
{
    CCompoundFile good;
    good.SetStream("Contents", Bytes(3000, 7));
    std::vector<BYTE> image;
    ASSERT_TRUE(good.SaveMemory(image));
    const std::string valid(image.begin(), image.end());

    struct Case {
        const char* what;
        bool exists;
        std::string content;
        DWORD error;
    };
    const Case cases[] = {
        {"missing file", false, "", ERROR_FILE_NOT_FOUND},
        {"empty file", true, "", ERROR_FILE_INVALID},
        {"text file", true, "Borehole,Depth\r\n", ERROR_FILE_INVALID},
        {"signature only", true, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", ERROR_FILE_CORRUPT},
        {"cut after header", true, valid.substr(0, 600), ERROR_FILE_CORRUPT},
    };
    int n = 0;
    for (const Case& c : cases) {
        const CString path = Path(("case" + std::to_string(n++)).c_str());
        if (c.exists)
            WriteRaw(ToNativePath(path), c.content);
        CCompoundFile f;
        EXPECT_FALSE(f.Open(path)) << c.what;
        EXPECT_EQ(f.GetError(), c.error) << c.what;
        EXPECT_TRUE(f.Root().children.empty()) << c.what;
        // Damaged files still carry the signature; the others are told apart up front.
        EXPECT_EQ(bool(CCompoundFile::IsCompoundFile(path)), c.error == ERROR_FILE_CORRUPT) << c.what;
    }
}

// Cut-off, bit-damaged and random images must fail cleanly (or load, when the damage
// happens to be harmless) without crashing or reading past a buffer.
TEST_F(CompoundFileTest, DamagedImagesNeverCrash)
{
    CCompoundFile good;
    good.Root() = SampleTree();
    std::vector<BYTE> image;
    ASSERT_TRUE(good.SaveMemory(image));

    auto check = [](const std::vector<BYTE>& bytes) {
        CCompoundFile f;
        if (!f.OpenMemory(bytes.data(), bytes.size())) {
            EXPECT_NE(f.GetError(), 0u);
            EXPECT_TRUE(f.Root().children.empty());
        }
    };
    for (size_t cut = 0; cut < image.size(); cut += 97)
        check(std::vector<BYTE>(image.begin(), image.begin() + cut));

    std::mt19937 rng(42);
    for (int round = 0; round < 300; ++round) {
        std::vector<BYTE> damaged = image;
        const int flips = 1 + int(rng() % 8);
        for (int i = 0; i < flips; ++i) {
            // Mostly the header and directory, where the structure lives.
            const size_t limit = (rng() % 2) ? std::min<size_t>(damaged.size(), 2048) : damaged.size();
            damaged[rng() % limit] = BYTE(rng());
        }
        check(damaged);
    }
    for (int round = 0; round < 50; ++round) {
        std::vector<BYTE> random = Bytes(512 * (1 + round % 8), unsigned(100 + round));
        std::copy(image.begin(), image.begin() + 8, random.begin());
        check(random);
    }
}

} // namespace
