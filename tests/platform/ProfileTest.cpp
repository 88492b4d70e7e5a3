#include "platform/CProfileFile.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "support/NoFreeDescriptors.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vrd_profileXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_file = m_dir + "/test.opt";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void Put(const std::string& bytes)
    {
        std::ofstream(m_file, std::ios::binary) << bytes;
    }
    std::string Contents() const
    {
        std::ifstream in(m_file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Get(const char* section, const char* key, const char* def = "<def>", DWORD size = 256)
    {
        char buf[256] = "untouched";
        const DWORD n = GetPrivateProfileStringA(section, key, def, buf, size, m_file.c_str());
        EXPECT_EQ(n, std::strlen(buf));
        return buf;
    }
    size_t FilesInDir() const
    {
        return size_t(std::distance(std::filesystem::directory_iterator(m_dir), {}));
    }

    std::string m_dir;
    std::string m_file;
};

const char kSample[] =
    "; settings\r\n"
    "top=ignored\r\n"
    "[SxfOption]\r\n"
    "Author = 山田 太郎 \r\n"
    "Organization=\"  quoted  \"\n"
    "Empty=\n"
    "\n"
    "[  DatTemplate ]\n"
    "Count=12abc\n"
    "Neg=-3\n"
    "Word=abc\n"
    "Spaced=  7\n"
    "Plus=+5\n"
    "File0=C:\\表\\a.dat\n"
    // ゾ is 0x83 0x5D and ー 0x81 0x5B: trail bytes ']' and '['.
    "[ゾーン]\n"
    "Key=whole\n";

}  // namespace

TEST_F(ProfileTest, ReadsValuesWithWindowsRules)
{
    Put(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"SxfOption", "Author", "山田 太郎"},
        {"sxfoption", "AUTHOR", "山田 太郎"},
        {"SxfOption", "Organization", "  quoted  "},
        {"SxfOption", "Empty", ""},
        {"SxfOption", "Missing", "<def>"},
        {"DatTemplate", "File0", "C:\\表\\a.dat"},
        {"ゾーン", "Key", "whole"},
        {"DatTemplate", "Author", "<def>"},  // keys belong to their section
        {"NoSection", "Count", "<def>"},
        {"", "top", "<def>"},  // lines before the first section belong to none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(Get(c.section, c.key), c.expected);
    }
    EXPECT_EQ(Get("SxfOption", "Missing", nullptr), "");
    std::filesystem::remove(m_file);
    EXPECT_EQ(Get("SxfOption", "Author"), "<def>");
}

// The writer never puts a CR inside a value (it would end the line), so a CR alone ends
// a line on reading too: what is read from a file is what a write of it keeps.
TEST_F(ProfileTest, CrAloneEndsALine)
{
    Put("[DatTemplate]\rTitle0=a.tvm\rAuthor=x\n[SxfOption]\r\nAuthor=y\r\n");
    EXPECT_EQ(Get("DatTemplate", "Title0"), "a.tvm");
    EXPECT_EQ(Get("DatTemplate", "Author"), "x");
    EXPECT_EQ(Get("SxfOption", "Author"), "y");
    ASSERT_TRUE(WritePrivateProfileStringA("DatTemplate", "Title0", Get("DatTemplate", "Title0").c_str(), m_file.c_str()));
    EXPECT_EQ(Get("DatTemplate", "Title0"), "a.tvm");
    EXPECT_EQ(Get("DatTemplate", "Author"), "x");
    EXPECT_EQ(Contents(), "[DatTemplate]\r\nTitle0=a.tvm\r\nAuthor=x\r\n[SxfOption]\r\nAuthor=y\r\n");
}

TEST_F(ProfileTest, TruncatesWithoutCuttingCharacters)
{
    Put("[s]\nascii=abcdef\nkanji=あいう\n");
    struct Case {
        const char* key;
        DWORD size;
        const char* expected;
    } cases[] = {
        {"ascii", 4, "abc"}, {"ascii", 1, ""}, {"ascii", 7, "abcdef"},
        {"kanji", 4, "あ"}, {"kanji", 5, "あい"}, {"missing", 3, "<d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Get("s", c.key, "<def>", c.size), c.expected);
    }
    char buf[4] = "xyz";
    EXPECT_EQ(GetPrivateProfileStringA("s", "ascii", "", buf, 0, m_file.c_str()), 0u);
    EXPECT_STREQ(buf, "xyz");
}

TEST_F(ProfileTest, ReadsIntegers)
{
    Put(kSample);
    struct Case {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"DatTemplate", "Count", 12}, {"DatTemplate", "Neg", -3}, {"DatTemplate", "Word", 0},
        {"DatTemplate", "Spaced", 7}, {"DatTemplate", "Plus", 5}, {"SxfOption", "Empty", 99},
        {"DatTemplate", "Missing", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(int(GetPrivateProfileIntA(c.section, c.key, 99, m_file.c_str())), c.expected);
    }
}

TEST_F(ProfileTest, WritesCreateAndEditInPlace)
{
    const char* f = m_file.c_str();
    EXPECT_TRUE(WritePrivateProfileStringA("A", "k", "v", f));
    EXPECT_TRUE(WritePrivateProfileStringA("B", "x", "1", f));
    EXPECT_EQ(Contents(), "[A]\r\nk=v\r\n[B]\r\nx=1\r\n");

    Put("; head\n[A]\nK = old\n\n; about B\n[B]\nx=1\n");
    struct Step {
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } steps[] = {
        // The key keeps its place and its spelling; comments and blank lines stay.
        {"a", "k", "new", "; head\r\n[A]\r\nK=new\r\n\r\n; about B\r\n[B]\r\nx=1\r\n"},
        // A new key goes after the last key of its section.
        {"A", "k2", "表", "; head\r\n[A]\r\nK=new\r\nk2=表\r\n\r\n; about B\r\n[B]\r\nx=1\r\n"},
        {"A", "K", nullptr, "; head\r\n[A]\r\nk2=表\r\n\r\n; about B\r\n[B]\r\nx=1\r\n"},
        {"A", "gone", nullptr, "; head\r\n[A]\r\nk2=表\r\n\r\n; about B\r\n[B]\r\nx=1\r\n"},
        {"b", nullptr, nullptr, "; head\r\n[A]\r\nk2=表\r\n\r\n; about B\r\n"},
        // A line end in the value would start a line of its own.
        {"A", "k2", "one\r\n[B]", "; head\r\n[A]\r\nk2=one\r\n\r\n; about B\r\n"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.after);
        EXPECT_TRUE(WritePrivateProfileStringA(s.section, s.key, s.value, f));
        EXPECT_EQ(Contents(), s.after);
    }
    EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, f));
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", f));
    EXPECT_EQ(FilesInDir(), 1u);  // no temporary files left behind
}

TEST_F(ProfileTest, UsesProgramPathsWithBackslashesAndKanji)
{
    // "表" ends with the byte 0x5C; the folder must be found all the same.
    std::filesystem::create_directory(m_dir + "/" + ToNativePath("表"));
    const CString path = FromNativePath(m_dir) + "\\表\\設定.opt";
    EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "1", path));
    EXPECT_TRUE(std::filesystem::exists(ToNativePath(path)));
    EXPECT_EQ(GetPrivateProfileIntA("S", "k", 0, path), 1u);
}

TEST_F(ProfileTest, FailedWriteKeepsTheOldFile)
{
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", (m_dir + "/no/such/dir.opt").c_str()));

    const std::string old = "[S]\r\nk=old\r\n";
    Put(old);
    // Let the file system refuse a file bigger than the old one.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = old.size() + 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL ok = WritePrivateProfileStringA("S", "k", std::string(100, 'x').c_str(), m_file.c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(Contents(), old);
    EXPECT_EQ(FilesInDir(), 1u);
}

// A settings file that is there but cannot be read is not taken for an empty one: the
// load says so, reads give the defaults and a write is refused, so that nothing saves an
// empty file with one key over the settings.
TEST_F(ProfileTest, FileThatCannotBeReadIsNotReadAsEmpty)
{
    // A folder where the file should be: it opens, but reading it fails.
    const std::string folder = m_dir + "/folder.opt";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    {
        SCOPED_TRACE("a folder");
        CProfileFile file;
        EXPECT_FALSE(file.Load(folder.c_str()));
        char buf[32] = "untouched";
        EXPECT_EQ(GetPrivateProfileStringA("S", "k", "<def>", buf, sizeof buf, folder.c_str()), 5u);
        EXPECT_STREQ(buf, "<def>");
        EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", folder.c_str()));
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }

    // A file that cannot be opened at the moment.
    const std::string old = "[S]\r\nk=old\r\nother=1\r\n";
    Put(old);
    {
        SCOPED_TRACE("no descriptor left");
        BOOL loaded = TRUE, written = TRUE;
        std::string value = "untouched";
        char buf[32] = "untouched";
        {
            CProfileFile file;
            ScopedNoFreeDescriptors noFiles;
            ASSERT_TRUE(noFiles.IsActive());
            loaded = file.Load(m_file.c_str());
            file.GetString("S", "k", &value);
            GetPrivateProfileStringA("S", "k", "<def>", buf, sizeof buf, m_file.c_str());
            written = WritePrivateProfileStringA("S", "k", "new", m_file.c_str());
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(value, "untouched");
        EXPECT_STREQ(buf, "<def>");
        EXPECT_FALSE(written);
        EXPECT_EQ(Contents(), old);
        EXPECT_EQ(Get("S", "other"), "1");
    }
}

// A quote is taken off only as one of a matching pair around the value; a value that is a
// quote alone, or has one at one end only, reads back as it was written.
TEST_F(ProfileTest, LoneQuotesReadBackAsWritten)
{
    const char* const values[] = {"'", "\"", "'a", "a'", "\"a", "a\"", "'\"", "\"'", "'a\"", "x'y"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(WritePrivateProfileStringA("S", "k", value, m_file.c_str()));
        EXPECT_EQ(Get("S", "k"), value);
    }
    // A matching pair is taken off.
    Put("[S]\r\nsingle=''\r\ndouble=\"\"\r\nquoted='x'\r\n");
    EXPECT_EQ(Get("S", "single"), "");
    EXPECT_EQ(Get("S", "double"), "");
    EXPECT_EQ(Get("S", "quoted"), "x");
}
