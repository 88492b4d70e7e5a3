/*
 * Checks the path helpers: splitting a path into folder, name, title and extension with either
 * separator, replacing extensions and joining, telling absolute paths from relative ones, and
 * making full paths from the current folder. It also checks conversion to and from the system's
 * UTF-8 form, and where the home, program and settings folders are found. Several cases use
 * multibyte names whose second byte equals a separator byte, which must not split the path.
 */
#include "platform/PathUtil.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(PathUtilTest, SplitsPaths)
{
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* title;
        const char* ext;
    } cases[] = {
        {"C:\\data\\bh1.tvq", "C:\\data\\", "bh1.tvq", "bh1", ".tvq"},
        {"/home/u/a.b/c", "/home/u/a.b/", "c", "c", ""},
        {"mixed/dir\\x.tar.gz", "mixed/dir\\", "x.tar.gz", "x.tar", ".gz"},
        {"name.", "", "name.", "name", "."},
        {"dir/", "dir/", "", "", ""},
        {"", "", "", "", ""},
        // The trail byte of "表" (0x95 0x5C) is not a separator.
        {"C:\\表\\表.txt", "C:\\表\\", "表.txt", "表", ".txt"},
        {"表", "", "表", "表", ""},
        {"a/ソ表", "a/", "ソ表", "ソ表", ""},
    };
    // The folder keeps its trailing separator, the title is the name up to its last dot and the
    // extension keeps that dot: "x.tar.gz" gives title "x.tar" and extension ".gz", and "name."
    // gives extension ".".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetPathDirectory(c.path), c.dir);
        EXPECT_EQ(GetPathFileName(c.path), c.name);
        EXPECT_EQ(GetPathFileTitle(c.path), c.title);
        EXPECT_EQ(GetPathExtension(c.path), c.ext);
    }
}

TEST(PathUtilTest, ReplacesExtensionAndJoins)
{
    // A name without a dot gains the extension; a dot in a folder name such as "a.b" is not taken
    // as the start of one.
    EXPECT_EQ(ReplacePathExtension("/opt/varndel/varndel", ".opt"), "/opt/varndel/varndel.opt");
    EXPECT_EQ(ReplacePathExtension("C:\\a.b\\prog.exe", ".opt"), "C:\\a.b\\prog.opt");
    // An empty extension removes the old one together with its dot.
    EXPECT_EQ(ReplacePathExtension("表.dat", ""), "表");
    // The dot is added when the extension comes without it.
    EXPECT_EQ(ReplacePathExtension("C:\\data\\bh1.tvp", "bmp"), "C:\\data\\bh1.bmp");
    EXPECT_EQ(ReplacePathExtension("/d/a.b/noext", ".opt"), "/d/a.b/noext.opt");
    // A "/" is added only when the folder does not already end in a separator of either kind, and
    // an empty folder leaves the name as it is.
    EXPECT_EQ(JoinPath("/a", "b.txt"), "/a/b.txt");
    EXPECT_EQ(JoinPath("/a/", "b.txt"), "/a/b.txt");
    EXPECT_EQ(JoinPath("C:\\a\\", "b"), "C:\\a\\b");
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(JoinPath("表", "b"), "表/b");  // ends with a trail byte 0x5C, not a separator
}

TEST(PathUtilTest, AbsolutePathsStartAtTheRootOrADrive)
{
    const struct {
        const char* path;
        bool absolute;
    } cases[] = {
        {"/d/plan.dxf", true},   {"\\d\\plan.dxf", true},  {"C:\\d\\plan.dxf", true}, {"c:/d/plan.dxf", true},
        {"plan.dxf", false},     {"out/plan.dxf", false},  {"out\\plan.dxf", false},  {"./plan.dxf", false},
        {"../plan.dxf", false},  {"C:plan.dxf", false},    {"表/plan.dxf", false},   {"", false},
    };
    // Only a leading "/" or "\", or a drive letter followed by a separator, makes a path absolute;
    // "C:plan.dxf" has no separator after the drive, so it counts as relative.
    for (const auto& c : cases)
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
    EXPECT_FALSE(IsAbsolutePath(nullptr));
}

TEST(PathUtilTest, FullPathIsTakenFromTheCurrentFolderAndCleaned)
{
    // The expected values are built from the process's own current folder, so the cases hold
    // wherever the test runs.
    const CString current = FromNativePath(std::filesystem::current_path().string());
    const struct {
        const char* path;
        CString full;
    } cases[] = {
        {"doc.tvp", current + "/doc.tvp"},
        {"./sub/../孔1.tvq", current + "/孔1.tvq"},
        {"sub\\表.tvp", current + "/sub/表.tvp"},
        {"/d/./x//y/../a.tvp", "/d/x/a.tvp"},
        {"/d/a.tvp", "/d/a.tvp"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFullPath(c.path), c.full);
    }
    EXPECT_EQ(GetFullPath(nullptr), "");
}

TEST(PathUtilTest, NativePathConversion)
{
    // Backslashes become "/" on the way to the system form; the name bytes are re-encoded each
    // way.
    EXPECT_EQ(ToNativePath("C:\\data\\bh1.tvq"), "C:/data/bh1.tvq");
    EXPECT_EQ(ToNativePath("\\表\\x"), "/\xE8\xA1\xA8/x");  // 表 in UTF-8
    EXPECT_EQ(FromNativePath("/\xE8\xA1\xA8/x"), "/表/x");
}

TEST(PathUtilTest, HomeFolderIsTheUsersOwn)
{
    {
        // HOME is set in the system form, and GetHomeFolder returns it in the program's form with
        // a trailing "/".
        ScopedEnv home("HOME", ToNativePath("/home/地質").c_str());
        EXPECT_EQ(GetHomeFolder(), "/home/地質/");
    }
    {
        ScopedEnv home("HOME", "/home/geo/");
        // A trailing "/" that is already there is not doubled.
        EXPECT_EQ(GetHomeFolder(), "/home/geo/");
    }
    // Without a usable $HOME the user's entry in the system answers.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // Joining an empty name gives the passwd home folder with exactly one trailing separator, the
    // form GetHomeFolder returns.
    const CString own = JoinPath(FromNativePath(user->pw_dir), "");
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative"}) {
        SCOPED_TRACE(value ? value : "(unset)");
        ScopedEnv home("HOME", value);
        EXPECT_EQ(GetHomeFolder(), own);
    }
}

TEST(PathUtilTest, ProgramFolderHoldsThisExecutable)
{
    const CString folder = GetProgramFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[folder.GetLength() - 1], '/');
    // The test binary is named test_platform, so finding it in the folder shows the folder is the
    // running executable's own.
    EXPECT_TRUE(std::filesystem::exists(ToNativePath(folder + "test_platform")));
}

TEST(PathUtilTest, SettingsFolderIsTheUsersConfigFolder)
{
    // mkdtemp fills in the XXXXXX and creates the folder, so each run works in a fresh root.
    char tmpl[] = "/tmp/vrd_pathXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    const CString folder(tmpl);
    {
        // $XDG_CONFIG_HOME/varndel, created; the program's own folder plays no part.
        ScopedEnv home("HOME", (root + "/home").c_str());
        ScopedEnv config("XDG_CONFIG_HOME", (root + "/cfg").c_str());
        EXPECT_EQ(GetSettingsFolder(), folder + "/cfg/varndel/");
        // GetSettingsFolder also creates the folder, which is why its existence is checked after
        // the call.
        EXPECT_TRUE(std::filesystem::is_directory(root + "/cfg/varndel"));
    }
    // Without it, or with a relative one (which the XDG rules ignore): ~/.config/varndel.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        SCOPED_TRACE(xdg ? xdg : "(unset)");
        ScopedEnv home("HOME", (root + "/home").c_str());
        ScopedEnv config("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(GetSettingsFolder(), folder + "/home/.config/varndel/");
        EXPECT_TRUE(std::filesystem::is_directory(root + "/home/.config/varndel"));
    }
    // Removes the temporary root and everything GetSettingsFolder created under it.
    std::filesystem::remove_all(root);
}
