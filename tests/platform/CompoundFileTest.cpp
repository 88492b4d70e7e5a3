#include "platform/CCompoundFile.h"
#include "platform/PathUtil.h"
#include "platform/errors.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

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
    // The valid file with one little-endian 16-bit header field changed.
    auto with16 = [&valid](size_t at, unsigned value) {
        std::string changed = valid;
        changed[at] = char(value & 0xFF);
        changed[at + 1] = char(value >> 8);
        return changed;
    };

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
        // Sectors are 512 or 4096 bytes, mini sectors 64: any other size is damage.
        {"mini sectors of 128 bytes", true, with16(0x20, 7), ERROR_FILE_CORRUPT},
        {"mini sectors of 32 bytes", true, with16(0x20, 5), ERROR_FILE_CORRUPT},
        {"sectors of 1024 bytes", true, with16(0x1E, 10), ERROR_FILE_CORRUPT},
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

// A compound file laid out by hand, with 512-byte sectors: sector 0 holds the allocation
// table, sector 1 the directory (four entries, the root first), the rest is data filled
// with its sector number. Chains, entries and the mini stream are set by each case, so
// that a case can make two entries share sectors, which no writer does.
class HandImage {
public:
    static constexpr uint32_t kEnd = 0xFFFFFFFE;
    static constexpr uint32_t kNone = 0xFFFFFFFF;

    explicit HandImage(uint32_t sectors) : m_bytes(512 + 512 * size_t(sectors), 0)
    {
        const BYTE signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::copy(signature, signature + 8, m_bytes.begin());
        Put16(0x18, 0x3E);
        Put16(0x1A, 3);
        Put16(0x1C, 0xFFFE);
        Put16(0x1E, 9);
        Put16(0x20, 6);
        Put32(0x2C, 1);      // one allocation-table sector
        Put32(0x30, 1);      // the directory
        Put32(0x38, 4096);   // streams below this size are small
        Put32(0x3C, kEnd);   // no mini table
        Put32(0x44, kEnd);   // no continuation of the table list
        for (int i = 0; i < 109; ++i)
            Put32(0x4C + 4 * i, kNone);
        Put32(0x4C, 0);
        for (uint32_t s = 0; s < 128; ++s)
            SetNext(s, kNone);
        SetNext(0, 0xFFFFFFFD);
        SetNext(1, kEnd);
        for (uint32_t s = 2; s < sectors; ++s)
            std::fill_n(m_bytes.begin() + 512 + 512 * s, 512, BYTE(s));
        for (int e = 0; e < 4; ++e) {
            Put32(EntryAt(e) + 0x44, kNone);
            Put32(EntryAt(e) + 0x48, kNone);
            Put32(EntryAt(e) + 0x4C, kNone);
        }
        SetEntry(0, "Root Entry", 5, kEnd, 0);
    }

    void SetNext(uint32_t sector, uint32_t next) { Put32(512 + 4 * sector, next); }
    // next[i] follows sectors[i]; the last one ends the chain.
    void Chain(std::initializer_list<uint32_t> sectors)
    {
        const std::vector<uint32_t> list(sectors);
        for (size_t i = 0; i < list.size(); ++i)
            SetNext(list[i], i + 1 < list.size() ? list[i + 1] : kEnd);
    }
    void SetEntry(int index, const char* name, BYTE type, uint32_t start, uint32_t size)
    {
        const size_t at = EntryAt(index);
        std::fill_n(m_bytes.begin() + std::ptrdiff_t(at), 64, BYTE(0));
        size_t i = 0;
        for (; name[i]; ++i)
            Put16(at + 2 * i, BYTE(name[i]));
        Put16(0x40 + at, uint16_t(2 * (i + 1)));
        m_bytes[at + 0x42] = type;
        m_bytes[at + 0x43] = 1;
        Put32(at + 0x74, start);
        Put32(at + 0x78, size);
    }
    void SetLinks(int index, uint32_t left, uint32_t right, uint32_t child)
    {
        Put32(EntryAt(index) + 0x44, left);
        Put32(EntryAt(index) + 0x48, right);
        Put32(EntryAt(index) + 0x4C, child);
    }
    void SetMiniTable(uint32_t sector) { Put32(0x3C, sector); Put32(0x40, 1); }
    void SetThreshold(uint32_t size) { Put32(0x38, size); }
    void SetMiniNext(uint32_t tableSector, uint32_t mini, uint32_t next) { Put32(512 + 512 * tableSector + 4 * mini, next); }

    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    static size_t EntryAt(int index) { return 512 + 512 + 128 * size_t(index); }
    void Put16(size_t at, uint16_t v)
    {
        m_bytes[at] = BYTE(v);
        m_bytes[at + 1] = BYTE(v >> 8);
    }
    void Put32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + size_t(i)] = BYTE(v >> (8 * i));
    }

    std::vector<BYTE> m_bytes;
};

// Two big streams under the root: "A" of 4096 bytes on sectors 2 to 9, and "B" of
// bSize bytes from bStart, whose chain the case sets. Streams from 512 bytes are big.
HandImage TwoBigStreams(uint32_t bStart, uint32_t bSize = 4096)
{
    HandImage image(20);
    image.SetThreshold(512);
    image.SetEntry(1, "A", 2, 2, 4096);
    image.SetEntry(2, "B", 2, bStart, bSize);
    image.SetLinks(0, HandImage::kNone, HandImage::kNone, 1);
    image.SetLinks(1, HandImage::kNone, 2, HandImage::kNone);
    image.Chain({2, 3, 4, 5, 6, 7, 8, 9});
    return image;
}

// Two small streams in a mini stream of one sector (sector 3, mini table in sector 2):
// "A" of 100 bytes on mini sectors 0 and 1, "B" of bSize bytes from bStart; the mini
// chain 2 -> 3 is there for B.
HandImage TwoSmallStreams(uint32_t bStart, uint32_t bSize = 100)
{
    HandImage image(4);
    image.SetEntry(0, "Root Entry", 5, 3, 512);
    image.SetEntry(1, "A", 2, 0, 100);
    image.SetEntry(2, "B", 2, bStart, bSize);
    image.SetLinks(0, HandImage::kNone, HandImage::kNone, 1);
    image.SetLinks(1, HandImage::kNone, 2, HandImage::kNone);
    image.SetMiniTable(2);
    image.Chain({2});
    image.Chain({3});
    for (uint32_t m = 0; m < 128; ++m)
        image.SetMiniNext(2, m, HandImage::kNone);
    image.SetMiniNext(2, 0, 1);
    image.SetMiniNext(2, 1, HandImage::kEnd);
    image.SetMiniNext(2, 2, 3);
    image.SetMiniNext(2, 3, HandImage::kEnd);
    return image;
}

// Streams that share sectors, or chains that run into themselves, would have the same
// bytes copied once per entry: a small file could claim any amount of memory. The sound
// twins of the layouts open, so the hand-made images are known to be read.
TEST_F(CompoundFileTest, SharedOrLoopingChainsAreDamage)
{
    auto open = [](const HandImage& image, DWORD& error) {
        CCompoundFile f;
        const BOOL ok = f.OpenMemory(image.Bytes().data(), image.Bytes().size());
        error = f.GetError();
        if (!ok) {
            EXPECT_TRUE(f.Root().children.empty());
        }
        return ok;
    };

    DWORD error = 0;
    HandImage soundBig = TwoBigStreams(10);
    soundBig.Chain({10, 11, 12, 13, 14, 15, 16, 17});
    ASSERT_TRUE(open(soundBig, error)) << error;
    ASSERT_TRUE(open(TwoSmallStreams(2), error)) << error;

    HandImage bigLoop = TwoBigStreams(10);
    bigLoop.Chain({10, 11, 12, 13});
    bigLoop.SetNext(13, 10);
    HandImage smallLoop = TwoSmallStreams(2, 256);
    smallLoop.SetMiniNext(2, 3, 2);
    struct Case {
        const char* what;
        HandImage image;
    };
    const Case cases[] = {
        {"two streams on one chain", TwoBigStreams(2)},
        {"a stream on the second half of another's chain", TwoBigStreams(6, 2048)},
        {"a stream on the directory", TwoBigStreams(1, 512)},
        {"a stream on the allocation table", TwoBigStreams(0, 512)},
        {"a chain that runs into itself", bigLoop},
        {"two small streams on one mini chain", TwoSmallStreams(0)},
        {"a small stream on another's second mini sector", TwoSmallStreams(1, 64)},
        {"a mini chain that runs into itself", smallLoop},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(open(c.image, error)) << c.what;
        EXPECT_EQ(error, ERROR_FILE_CORRUPT) << c.what;
    }
}

// What opens must save again: a name the writer refuses (see FailedSaveKeepsPreviousFile)
// makes the file damaged on reading too.
TEST_F(CompoundFileTest, NamesTheWriterRefusesAreDamage)
{
    auto image = [](const char* second) {
        HandImage i = TwoBigStreams(10);
        i.Chain({10, 11, 12, 13, 14, 15, 16, 17});
        i.SetEntry(2, second, 2, 10, 4096);
        return i;
    };
    for (const char* name : {"B", "", "a", "x:y", "p!q", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"}) {
        const HandImage i = image(name);
        CCompoundFile f;
        const bool valid = std::string(name) == "B" || std::string(name).size() == 31;
        EXPECT_EQ(bool(f.OpenMemory(i.Bytes().data(), i.Bytes().size())), valid) << name;
        if (!valid) {
            EXPECT_EQ(f.GetError(), ERROR_FILE_CORRUPT) << name;
        }
    }
}

// Files with 4096-byte sectors (what newer writers make) open as the 512-byte ones do.
TEST_F(CompoundFileTest, LargeSectorFilesOpen)
{
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* root = gsf_outfile_msole_new_full(sink, 4096, 64);
    ASSERT_NE(root, nullptr);
    const std::vector<BYTE> big = Bytes(20000, 8), small = Bytes(300, 9);
    for (const auto& [name, data] : {std::pair<const char*, const std::vector<BYTE>*>{"Contents", &big}, {"Small", &small}}) {
        GsfOutput* stream = gsf_outfile_new_child(root, name, FALSE);
        ASSERT_TRUE(gsf_output_write(stream, data->size(), data->data()));
        ASSERT_TRUE(gsf_output_close(stream));
        g_object_unref(stream);
    }
    ASSERT_TRUE(gsf_output_close(GSF_OUTPUT(root)));
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
    const std::vector<BYTE> image(bytes, bytes + gsf_output_size(sink));
    g_object_unref(root);
    g_object_unref(sink);

    CCompoundFile f;
    ASSERT_TRUE(f.OpenMemory(image.data(), image.size())) << f.GetError();
    std::vector<BYTE> data;
    ASSERT_TRUE(f.ReadStream("Contents", data));
    EXPECT_EQ(data, big);
    ASSERT_TRUE(f.ReadStream("Small", data));
    EXPECT_EQ(data, small);
}

// The file the fuzzer found: 2,000 directory entries on one chain of 1 MiB.
TEST_F(CompoundFileTest, ManyEntriesOnOneChainAreRefusedBeforeTheyAreCopied)
{
    CCompoundFile f;
    EXPECT_FALSE(f.Open(VRD_SOURCE_DIR "/fuzz/reproducers/tvp/tvp-shared-chain.tvp"));
    EXPECT_EQ(f.GetError(), ERROR_FILE_CORRUPT);
    EXPECT_TRUE(f.Root().children.empty());
}

// A file larger than any document is refused before it is read (a sparse file here).
TEST_F(CompoundFileTest, FileOverTheSizeLimitIsRefusedUnread)
{
    const std::string native = Native("huge.tvp");
    WriteRaw(native, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    fs::resize_file(native, (uintmax_t(256) << 20) + 512);
    CCompoundFile f;
    EXPECT_FALSE(f.Open(Path("huge.tvp")));
    EXPECT_EQ(f.GetError(), ERROR_NOT_ENOUGH_MEMORY);
}

// Windows does not replace a read-only file; neither does a save here.
TEST_F(CompoundFileTest, ReadOnlyFileIsNotReplaced)
{
    CCompoundFile first;
    first.SetStream("Contents", {1, 2, 3});
    ASSERT_TRUE(first.Save(Path("doc.tvp")));
    const std::string before = ReadRaw(Native("doc.tvp"));
    ASSERT_EQ(::chmod(Native("doc.tvp").c_str(), 0444), 0);

    CCompoundFile next;
    next.SetStream("Contents", {4, 5, 6, 7});
    EXPECT_FALSE(next.Save(Path("doc.tvp")));
    EXPECT_EQ(next.GetError(), ERROR_OPEN_FAILED);
    EXPECT_EQ(ReadRaw(Native("doc.tvp")), before);
    struct stat st;
    ASSERT_EQ(::stat(Native("doc.tvp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(std::distance(fs::directory_iterator(Native("")), fs::directory_iterator()), 1)
        << "no temporary file left behind";

    // Writable again, the same save goes through.
    ASSERT_EQ(::chmod(Native("doc.tvp").c_str(), 0644), 0);
    EXPECT_TRUE(next.Save(Path("doc.tvp"))) << next.GetError();
}

} // namespace
