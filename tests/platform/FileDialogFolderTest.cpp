// Where the file dialogs start and where a name typed without a folder lands: the folder
// of the files last opened or saved, else the document's, else the user's home folder;
// never the program's current folder.
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnv.h"
#include "support/ScopedFileDialogFolder.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFolder, ARelativeNameIsTakenFromTheFolderTheDialogsStartIn)
{
    // Run from a folder of its own, as the desktop would start the program in the home
    // folder: nothing may be taken from it.
    TestFolder current("vrd_cwd");
    ScopedCurrentFolder inside(current.Path());
    ScopedEnv home("HOME", "/home/geo");
    const struct {
        const char* folder;    // the dialogs' folder ("" none yet)
        const char* fallback;  // the document's folder
        const char* path;
        const char* resolved;
    } cases[] = {
        {"/site/", "/doc/", "plan.dxf", "/site/plan.dxf"},
        {"/site", "", "plan.dxf", "/site/plan.dxf"},
        {"/site/", "", "out/plan.dxf", "/site/out/plan.dxf"},
        {"/site/", "", "out\\plan.dxf", "/site/out/plan.dxf"},
        {"/site/", "", "./plan.dxf", "/site/plan.dxf"},
        {"/site/a/", "", "../plan.dxf", "/site/plan.dxf"},
        // The trail byte 0x5C of "表" is no separator.
        {"/現場/", "", "表.dxf", "/現場/表.dxf"},
        {"/表", "", "plan.dxf", "/表/plan.dxf"},
        {"", "/doc/", "plan.dxf", "/doc/plan.dxf"},
        {"", "", "plan.dxf", "/home/geo/plan.dxf"},
        {"", nullptr, "out/plan.dxf", "/home/geo/out/plan.dxf"},
        // A path from the root, here or from Windows, stays as it is.
        {"/site/", "/doc/", "/data/plan.dxf", "/data/plan.dxf"},
        {"/site/", "", "C:\\d\\plan.dxf", "C:\\d\\plan.dxf"},
        {"", "", "/data/./plan.dxf", "/data/./plan.dxf"},
        {"/site/", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " | " + c.path);
        ScopedFileDialogFolder folder(c.folder);
        EXPECT_EQ(ResolveFileDialogPath(c.path, c.fallback), c.resolved);
    }
    EXPECT_EQ(ResolveFileDialogPath(nullptr), "");
}

TEST(FileDialogFolder, TheDialogsStartWhereATypedNameWouldLand)
{
    TestFolder current("vrd_cwd");
    ScopedCurrentFolder inside(current.Path());
    ScopedEnv home("HOME", "/home/geo");
    FileDialogRequest request;
    {
        ScopedFileDialogFolder none("");
        EXPECT_EQ(GetFileDialogStartFolder(), "/home/geo/");
        EXPECT_EQ(GetFileDialogStartFolder("/doc/"), "/doc/");
        EXPECT_EQ(GetFileDialogStartPath(request), "/home/geo/");
        request.initialPath = "plan.dxf";
        EXPECT_EQ(GetFileDialogStartPath(request), "/home/geo/plan.dxf");
    }
    ScopedFileDialogFolder site("/site/");
    EXPECT_EQ(GetFileDialogStartFolder("/doc/"), "/site/");
    request.initialPath = "out/plan.dxf";
    EXPECT_EQ(GetFileDialogStartPath(request), "/site/out/plan.dxf");
    request.initialPath = "/data/plan.dxf";
    EXPECT_EQ(GetFileDialogStartPath(request), "/data/plan.dxf");
}

} // namespace
