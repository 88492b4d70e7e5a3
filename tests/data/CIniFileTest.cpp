/*
 * Exercises CIniFile, which reads and writes sectioned key=value settings in one file on disk.
 * Each test gets a fresh temporary directory from the fixture. The tests cover three cases: an
 * object with no path set, a path to a file that does not exist yet, and a write begun while no
 * file descriptor is free. Expected file contents are compared byte for byte, including the CRLF
 * line ends.
 */
#include "data/CIniFile.h"
#include "support/NoFreeDescriptors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class CIniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the six X characters in place, so the template must be a writable array
        // rather than a string literal.
        char tmpl[] = "/tmp/vrd_inifileXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_path = m_dir + "/varndel.opt";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Contents() const
    {
        // Reading in binary mode keeps each CRLF pair intact, so the expected strings can spell
        // out the exact bytes written.
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_dir;
    std::string m_path;
};

}  // namespace

TEST_F(CIniFileTest, WithoutPathNothingHappens)
{
    CIniFile ini;
    // With no path, reads return 0 rather than the given default of 5, and the caller's buffer
    // keeps its contents.
    EXPECT_EQ(ini.GetInt("S", "k", 5), 0);
    char buf[8] = "keep";
    EXPECT_EQ(ini.GetString("S", "k", "default", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "keep");
    EXPECT_FALSE(ini.WriteString("S", "k", "v"));
    EXPECT_FALSE(ini.WriteInt("S", "k", 1));
    ini.Flush();
}

TEST_F(CIniFileTest, MissingFileReadsDefaultsAndFirstWriteCreatesIt)
{
    {
        CIniFile ini;
        ini.SetPath(m_path.c_str());
        // Reading alone never creates the file; it appears only with the first successful write.
        EXPECT_EQ(ini.GetInt("DatTemplate", "Default", 65535), 65535);
        char buf[256] = "x";
        EXPECT_EQ(ini.GetString("SxfOption", "Author", "", buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "");
        EXPECT_FALSE(std::filesystem::exists(m_path));

        EXPECT_TRUE(ini.WriteInt("DatTemplate", "Default", -12));
        EXPECT_TRUE(ini.WriteString("SxfOption", "Author", "山田"));
        EXPECT_EQ(ini.GetInt("DatTemplate", "Default", 0), -12);
        // The returned length counts UTF-8 bytes (what strlen measures), not characters.
        EXPECT_EQ(ini.GetString("SxfOption", "Author", "", buf, sizeof buf), int(std::strlen("山田")));
        EXPECT_STREQ(buf, "山田");
    }  // the destructor flushes
    EXPECT_EQ(Contents(), "[DatTemplate]\r\nDefault=-12\r\n[SxfOption]\r\nAuthor=山田\r\n");
}

// An update begun while the settings file could not be opened saves nothing when flushed,
// even once the file can be opened again: it would have replaced every setting by the
// update's few keys.
TEST_F(CIniFileTest, UpdateOfAFileThatCouldNotBeReadSavesNothing)
{
    const std::string old = "[DatTemplate]\r\nCount=2\r\nFile0=a.tvm\r\n[SxfOption]\r\nAuthor=山田\r\n";
    std::ofstream(m_path, std::ios::binary) << old;
    CIniFile ini;
    ini.SetPath(m_path.c_str());
    {
        // While this guard is in scope no descriptor is free, so BeginUpdate cannot open the file.
        // IsActive confirms the exhaustion really took hold; without it the test would prove
        // nothing.
        ScopedNoFreeDescriptors noFiles;
        ASSERT_TRUE(noFiles.IsActive());
        ini.BeginUpdate();
    }
    // The descriptors are free again here, yet the write and the flush still belong to the update
    // that could not read the file.
    ini.WriteInt("DatTemplate", "Default", 1);
    EXPECT_FALSE(ini.Flush());
    EXPECT_EQ(Contents(), old);
    char buf[32] = "";
    // The old value is still readable, since the file on disk was never replaced.
    EXPECT_EQ(ini.GetString("SxfOption", "Author", "", buf, sizeof buf), int(std::strlen("山田")));
    EXPECT_STREQ(buf, "山田");
}
