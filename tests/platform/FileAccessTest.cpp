/*
 * Tests the platform file layer with system errors given as Windows error numbers. It covers CFile
 * reads, writes and seeks, and the conversion of program paths (CP932 with backslash separators)
 * into native paths. It also covers CFileFinder with its wildcard matcher, and CSafeFileWriter,
 * which writes a temporary file and replaces the target only on Commit. The fixture makes a fresh
 * folder per test with mkdtemp and removes it afterwards. Its helpers read and write bytes by
 * native path, so the checks do not go through the layer under test, and EntryCount shows that no
 * temporary file is left. The fault tests set a file-size limit or the SetFileWriteFaults seam and
 * restore it before any assertion can return early.
 */
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/cp932.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so tmpl then names the folder it created;
        // ASSERT_NE stops the test if creation failed.
        char tmpl[] = "/tmp/vrd_fileaccess_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A program path (CP932) inside the test folder.
    CString Path(const char* name) const { return CString(m_dir + "/") + name; }
    // Writes through the standard library by native path, so test files exist without using the
    // code under test.
    void WriteRaw(const std::string& native, const std::string& data) const
    {
        std::ofstream(native, std::ios::binary) << data;
    }
    std::string ReadRaw(const std::string& native) const
    {
        std::ifstream in(native, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    size_t EntryCount() const
    {
        // Used after saves to show that the folder holds only the expected files and no temporary
        // is left.
        return size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    std::string m_dir;
};

TEST_F(FileAccessTest, WriteReadSeekAndSize)
{
    const CString path = Path("a.bin");
    {
        CFile f;
        ASSERT_TRUE(f.Create(path));
        EXPECT_EQ(f.Write("hello, world", 12), 12);
        EXPECT_EQ(f.GetPosition(), 12);
        EXPECT_TRUE(f.Close());
    }
    CFile f;
    ASSERT_TRUE(f.OpenRead(path));
    EXPECT_EQ(f.GetLength(), 12);
    // The zeroed buffer ends the five bytes read with a NUL, so EXPECT_STREQ can compare them.
    char buf[32] = {};
    // Offset 7 in "hello, world" is the 'w', so reading from there returns the 5 bytes of "world".
    EXPECT_EQ(f.Seek(7, CFile::begin), 7);
    EXPECT_EQ(f.Read(buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(f.Read(buf, sizeof buf), 0);
    // 12 bytes long, 5 back from the end gives position 7.
    EXPECT_EQ(f.Seek(-5, CFile::end), 7);
    // 7 minus 100 would be negative, so Seek returns -1 and sets ERROR_NEGATIVE_SEEK.
    EXPECT_EQ(f.Seek(-100, CFile::current), -1);
    EXPECT_EQ(f.GetError(), DWORD(ERROR_NEGATIVE_SEEK));
    // Writing to a file opened for reading fails with a count below the request.
    EXPECT_LT(f.Write("x", 1), 1);
    EXPECT_NE(f.GetError(), 0u);

    uint64_t size = 0;
    FILETIME t;
    ASSERT_TRUE(GetFileSizeAndTime(path, &size, &t));
    EXPECT_EQ(size, 12u);
    // 100-ns ticks since 1601: within a day of now.
    const uint64_t now = (uint64_t(std::time(nullptr)) + 11644473600ull) * 10000000ull;
    // Takes the absolute difference without letting the unsigned subtraction wrap.
    EXPECT_LT(FileTimeToUInt64(t) > now ? FileTimeToUInt64(t) - now : now - FileTimeToUInt64(t),
              86400ull * 10000000ull);
    FILETIME t2;
    EXPECT_TRUE(f.GetLastWriteTime(&t2));
    // The time read through the open handle must equal the one read by path.
    EXPECT_EQ(t, t2);
}

TEST_F(FileAccessTest, ErrorNumbers)
{
    fs::create_directory(m_dir + "/sub");
    struct Case {
        CString path;
        DWORD error;
    };
    // Opening a folder for reading gives access denied, and an empty path gives a bad pathname.
    const Case cases[] = {
        {Path("missing.txt"), ERROR_FILE_NOT_FOUND},
        {Path("nofolder/missing.txt"), ERROR_PATH_NOT_FOUND},
        {Path("sub"), ERROR_ACCESS_DENIED},
        {CString(), ERROR_BAD_PATHNAME},
    };
    for (const Case& c : cases) {
        CFile f;
        EXPECT_FALSE(f.OpenRead(c.path)) << c.path.c_str();
        EXPECT_EQ(f.GetError(), c.error) << c.path.c_str();
        EXPECT_FALSE(f.IsOpen());
    }
    CFile f;
    EXPECT_FALSE(f.Create(Path("nofolder/new.txt")));
    EXPECT_EQ(f.GetError(), DWORD(ERROR_PATH_NOT_FOUND));
    // Reading from a CFile that never opened returns -1 with ERROR_INVALID_HANDLE.
    EXPECT_EQ(f.Read(nullptr, 0), -1);
    EXPECT_EQ(f.GetError(), DWORD(ERROR_INVALID_HANDLE));

    // DoesFileExist and RemoveFile leave their error in GetLastError. DoesFileExist is true for a
    // folder.
    EXPECT_FALSE(DoesFileExist(Path("missing.txt")));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DoesFileExist(nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_PATHNAME));
    EXPECT_TRUE(DoesFileExist(Path("sub")));
    EXPECT_FALSE(RemoveFile(Path("missing.txt")));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(GetFileSizeAndTime(Path("missing.txt"), nullptr, nullptr));
}

TEST_F(FileAccessTest, ProgramPathsAreConvertedForTheSystem)
{
    // "表" is 0x95 0x5C: its trail byte must not become a '/'. The program's
    // backslash separators must.
    fs::create_directory(m_dir + "/sub");
    // The path mixes the native folder with the program's backslash separators.
    const CString path = CString(m_dir.c_str()) + "\\sub\\表.tvq";
    CFile f;
    ASSERT_TRUE(f.Create(path));
    ASSERT_EQ(f.Write("1", 1), 1);
    f.Close();
    // On disk, the name is stored in UTF-8.
    EXPECT_TRUE(fs::exists(m_dir + "/sub/" + Cp932ToUtf8("表") + ".tvq"));
    EXPECT_TRUE(DoesFileExist(path));
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(DoesFileExist(path));
}

TEST_F(FileAccessTest, FinderMatchesPatternWithoutCase)
{
    // c.tvq has another extension, and d.tvmx shows that the pattern must match the whole name,
    // not a prefix.
    for (const char* name : {"b.tvm", "A.TVM", "c.tvq", "d.tvmx"})
        WriteRaw(m_dir + "/" + name, "x");
    WriteRaw(m_dir + "/" + Cp932ToUtf8("表.tvm"), "xyz");

    CFileFinder finder;
    ASSERT_TRUE(finder.FindFirst(Path("*.tvm")));
    std::vector<CString> names;
    do {
        names.push_back(finder.GetFileName());
        EXPECT_FALSE(finder.IsDirectory());
    } while (finder.FindNext());
    EXPECT_EQ(finder.GetError(), DWORD(ERROR_NO_MORE_FILES));
    // The three .tvm names match whatever the case of their extension.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "A.TVM");
    EXPECT_EQ(names[1], "b.tvm");
    EXPECT_EQ(names[2], "表.tvm");

    // A '?' stands for one character, so it matches "A", "b" and the double-byte "表".
    ASSERT_TRUE(finder.FindFirst(CString(m_dir.c_str()) + "\\?.tvm"));
    EXPECT_EQ(finder.GetFilePath(), CString(m_dir.c_str()) + "\\A.TVM");
    ASSERT_TRUE(finder.FindNext());
    ASSERT_TRUE(finder.FindNext()); // '?' takes the double-byte character whole
    EXPECT_EQ(finder.GetFileName(), "表.tvm");
    // GetSize gives the size of the current match, "xyz".
    EXPECT_EQ(finder.GetSize(), 3u);

    // No match in an existing folder gives file-not-found; a missing folder gives path-not-found.
    EXPECT_FALSE(finder.FindFirst(Path("*.dxf")));
    EXPECT_EQ(finder.GetError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(finder.FindFirst(Path("nofolder/*.tvm")));
    EXPECT_EQ(finder.GetError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST(FileNamePattern, Cases)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*", "", true},          {"*.*", "abc", true},  {"*.tvq", "x.TVQ", true},
        {"a*b*c", "aXbYc", true}, {"a*b*c", "aXbY", false}, {"??", "表", false},
        {"?", "表", true},        {"表*", "表a", true},    {"*x", "表", false},     {"a.*", "a", true},
        {"a.*", "ab", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchFileNamePattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(FileAccessTest, SafeWriterReplacesOnlyOnCommit)
{
    const CString path = Path("doc.tvp");
    const std::string native = m_dir + "/doc.tvp";
    WriteRaw(native, "old");
    // A mode other than the default, so the test can check that the replacement keeps it.
    chmod(native.c_str(), 0640);

    {
        CSafeFileWriter w;
        ASSERT_TRUE(w.Open(path));
        EXPECT_TRUE(w.Write(CString("new data")));
        // Until Commit, the target keeps its old bytes.
        EXPECT_EQ(ReadRaw(native), "old");
        // Abandoned: the destructor removes the temporary file.
    }
    EXPECT_EQ(ReadRaw(native), "old");
    EXPECT_EQ(EntryCount(), 1u);

    CSafeFileWriter w;
    ASSERT_TRUE(w.Open(path));
    EXPECT_TRUE(w.Write(CString("new data")));
    ASSERT_TRUE(w.Commit());
    EXPECT_EQ(ReadRaw(native), "new data");
    EXPECT_EQ(EntryCount(), 1u);
    struct stat st;
    ASSERT_EQ(stat(native.c_str(), &st), 0);
    // The committed file keeps the old file's 0640 mode.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Committing without writing creates an empty file when no target exists.
    CSafeFileWriter fresh;
    ASSERT_TRUE(fresh.Open(Path("fresh.txt")));
    ASSERT_TRUE(fresh.Commit());
    EXPECT_TRUE(fs::exists(m_dir + "/fresh.txt"));

    CSafeFileWriter missing;
    // A missing folder makes Open itself fail.
    EXPECT_FALSE(missing.Open(Path("nofolder/x.txt")));
    EXPECT_EQ(missing.GetError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileAccessTest, SafeWriterShortWriteKeepsOldFile)
{
    const std::string native = m_dir + "/doc.tvq";
    WriteRaw(native, "previous contents");

    // A file-size limit makes the system accept only part of the data.
    struct rlimit old;
    // An 8-byte file-size limit with SIGXFSZ ignored makes writes past 8 bytes come back short
    // instead of killing the process.
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);

    CSafeFileWriter w;
    const bool opened = w.Open(Path("doc.tvq"));
    const std::string data(100, 'x');
    // The writer calls are guarded, so the limit and the handler are restored before any ASSERT
    // can leave the test.
    const int64_t written = opened ? w.Write(data.data(), int64_t(data.size())) : -1;
    const BOOL committed = opened ? w.Commit() : TRUE;

    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(opened);
    EXPECT_LT(written, 100);
    // After a short write, Commit fails, the old file stays, and the temporary file is gone, since
    // the folder holds one entry.
    EXPECT_FALSE(committed);
    EXPECT_NE(w.GetError(), 0u);
    EXPECT_EQ(ReadRaw(native), "previous contents");
    EXPECT_EQ(EntryCount(), 1u);
}

// Every save goes through the safe writer, so its rules are every writer's rules. A
// read-only file (no write bit, which stops root too) and a folder are refused and kept.
TEST_F(FileAccessTest, SafeWriterRefusesReadOnlyAndOtherTargets)
{
    WriteRaw(m_dir + "/ro.dxf", "read-only");
    chmod((m_dir + "/ro.dxf").c_str(), 0444);
    fs::create_directory(m_dir + "/folder.dxf");
    WriteRaw(m_dir + "/target.dxf", "linked read-only");
    chmod((m_dir + "/target.dxf").c_str(), 0440);
    // A link to a 0440 file is refused like the file itself, while the next test shows a link to a
    // writable file being saved through.
    fs::create_symlink("target.dxf", m_dir + "/link.dxf");
    for (const char* name : {"ro.dxf", "folder.dxf", "link.dxf"}) {
        SCOPED_TRACE(name);
        CSafeFileWriter w;
        EXPECT_FALSE(w.Open(Path(name)));
        EXPECT_EQ(w.GetError(), DWORD(ERROR_ACCESS_DENIED));
        EXPECT_FALSE(w.Commit());
    }
    EXPECT_EQ(ReadRaw(m_dir + "/ro.dxf"), "read-only");
    EXPECT_EQ(fs::status(m_dir + "/ro.dxf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(fs::is_directory(m_dir + "/folder.dxf"));
    EXPECT_EQ(ReadRaw(m_dir + "/target.dxf"), "linked read-only");
    // ro.dxf, folder.dxf, target.dxf and link.dxf: four entries, no temporaries.
    EXPECT_EQ(EntryCount(), 4u);
}

// A save through a symbolic link (relative, absolute, a chain, one to a file not yet
// there) writes the file the link ends at; the links stay links.
TEST_F(FileAccessTest, SafeWriterSavesThroughLinksIntoTheLinkedFile)
{
    fs::create_directory(m_dir + "/real");
    WriteRaw(m_dir + "/real/doc.tvp", "old");
    chmod((m_dir + "/real/doc.tvp").c_str(), 0640);
    fs::create_symlink("real/doc.tvp", m_dir + "/relative.tvp");
    // The chain is an absolute link to the relative link.
    fs::create_symlink(m_dir + "/relative.tvp", m_dir + "/chain.tvp");
    // The dangling link points to a file that does not exist yet, so its save creates
    // real/new.tvp.
    fs::create_symlink("real/new.tvp", m_dir + "/dangling.tvp");
    struct Case {
        const char* link;
        const char* real;
    };
    for (const Case& c : {Case{"relative.tvp", "real/doc.tvp"}, Case{"chain.tvp", "real/doc.tvp"},
                          Case{"dangling.tvp", "real/new.tvp"}}) {
        SCOPED_TRACE(c.link);
        CSafeFileWriter w;
        ASSERT_TRUE(w.Open(Path(c.link)));
        // The temporary file is beside the real file, so the rename stays on its disk.
        EXPECT_EQ(fs::path(ToNativePath(w.GetTemporaryPath())).parent_path(), fs::path(m_dir + "/real"));
        EXPECT_TRUE(w.Write(CString(c.link)));
        ASSERT_TRUE(w.Commit());
        EXPECT_TRUE(fs::is_symlink(m_dir + "/" + c.link));
        EXPECT_EQ(ReadRaw(m_dir + "/" + c.real), c.link);
    }
    // doc.tvp keeps its 0640 mode through two saves by different links.
    EXPECT_EQ(fs::status(m_dir + "/real/doc.tvp").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only doc.tvp and new.tvp are in real, so no temporary stayed there.
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(m_dir + "/real"), {})), 2u);

    // A link to itself cannot be resolved, so Open fails and leaves the link in place.
    fs::create_symlink("loop.tvp", m_dir + "/loop.tvp");
    CSafeFileWriter loop;
    EXPECT_FALSE(loop.Open(Path("loop.tvp")));
    EXPECT_TRUE(fs::is_symlink(m_dir + "/loop.tvp"));
}

// The temporary files of saves to the same target that were killed part way go with the
// next save to it, once older than ten minutes; nothing else does.
TEST_F(FileAccessTest, SafeWriterRemovesStaleTemporariesOfItsTarget)
{
    struct Case {
        const char* name;
        bool old;
        bool legacy; // only removed by a save that asks for the settings file's old names
        bool removed;
    };
    // The names that are removed have the form: a dot, the target name, a dot, then six letters or
    // digits, or a dot, the target name, a dot, digits, then ".part". The legacy form has no
    // leading dot. Any other suffix, another target or a file younger than ten minutes stays.
    const Case cases[] = {
        {".bh1.dxf.a1B2c3", true, false, true},
        {".bh1.dxf.12345.part", true, false, true},
        {"bh1.dxf.Zz09aa", true, true, true},
        {".bh1.dxf.a1B2c3x", true, false, false},  // not of the pattern
        {".bh1.dxf.a1-2c3", true, false, false},
        {".bh1.dxf.12a45.part", true, false, false},
        {".bh1.dxf..part", true, false, false},
        {".bh2.dxf.a1B2c3", true, false, false},   // another target's
        {"bh1.dxf.bak", true, false, false},       // a user's file
        {".bh1.dxf.q1w2e3", false, false, false},  // a save that may still be running
        {".bh1.dxf.777.part", false, false, false},
    };
    const time_t now = std::time(nullptr);
    for (const Case& c : cases) {
        const std::string native = m_dir + "/" + c.name;
        WriteRaw(native, "left over");
        // 11 and 9 minutes lie on each side of the ten-minute age.
        const time_t when = c.old ? now - 11 * 60 : now - 9 * 60;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        // Sets both access and modification times to the chosen age.
        ASSERT_EQ(utimensat(AT_FDCWD, native.c_str(), times, 0), 0);
    }
    // A folder whose name fits the pattern must survive both saves.
    fs::create_directory(m_dir + "/.bh1.dxf.f0lder");
    for (bool legacy : {false, true}) {
        CSafeFileWriter w;
        ASSERT_TRUE(w.Open(Path("bh1.dxf"), legacy));
        ASSERT_TRUE(w.Commit());
        for (const Case& c : cases)
            EXPECT_EQ(fs::exists(m_dir + "/" + c.name), !(c.removed && (legacy || !c.legacy)))
                << c.name << (legacy ? " (legacy names)" : "");
    }
    EXPECT_TRUE(fs::is_directory(m_dir + "/.bh1.dxf.f0lder"));
}

// A full disk, one with only half the room a save needs, and a disk whose flush fails
// (the platform's write seam): the save fails and the old file stays, with no temporary.
TEST_F(FileAccessTest, SafeWriterFailsOnAFullOrFailingDisk)
{
    const std::string native = m_dir + "/doc.tvq";
    const std::string data(1000, 'x');
    struct Case {
        const char* what;
        FileWriteFaults faults;
        DWORD error;
    };
    // The room value is how many bytes the disk accepts: 0 takes nothing, 500 takes half, and -1
    // sets no limit while the flush fails.
    const Case cases[] = {
        {"full", {0, false}, ERROR_DISK_FULL},
        {"half the room", {int64_t(data.size() / 2), false}, ERROR_DISK_FULL},
        {"flush fails", {-1, true}, ERROR_WRITE_FAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(native, "previous contents");
        CSafeFileWriter w;
        ASSERT_TRUE(w.Open(Path("doc.tvq")));
        // The faults are set after Open, so they hit only the writes and the commit.
        SetFileWriteFaults(c.faults);
        const int64_t written = w.Write(data.data(), int64_t(data.size()));
        const BOOL committed = w.Commit();
        SetFileWriteFaults({});
        // Write returns the room when it is limited, or all 1000 bytes when only the flush fails.
        EXPECT_EQ(written, c.faults.room < 0 ? int64_t(data.size()) : c.faults.room);
        EXPECT_FALSE(committed);
        EXPECT_EQ(w.GetError(), c.error);
        EXPECT_EQ(ReadRaw(native), "previous contents");
        EXPECT_EQ(EntryCount(), 1u);
    }
    // With the faults cleared, the same save writes all 1000 bytes.
    CSafeFileWriter w;
    ASSERT_TRUE(w.Open(Path("doc.tvq")));
    EXPECT_EQ(w.Write(data.data(), int64_t(data.size())), int64_t(data.size()));
    EXPECT_TRUE(w.Commit());
    EXPECT_EQ(ReadRaw(native), data);
}

} // namespace
