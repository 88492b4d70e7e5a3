/*
 * Tests the file-dialog helpers, which fill an OPENFILENAME and pass it to a CScriptedUi. The
 * CScriptedUi records each dialog request and answers with queued paths or a cancel. Each case
 * builds its own CScriptedUi, so queued answers and recorded requests never carry over between
 * cases. OpenFile points lpstrFile at its own 64-byte buffer. The helpers copy the chosen path
 * into that buffer and check its extension against the requested kind. The azimuth and point
 * conversions from Units.h are tested here too.
 */
#include "common/FileDialogs.h"
#include "common/Units.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// An open-file record with its own file buffer.
struct OpenFile {
    // Buffer that receives the chosen path; its size bounds how long an accepted path can be, as
    // the long-path case in OpenAnswers shows.
    char file[64] = {};
    OPENFILENAME ofn;
    OpenFile()
    {
        // InitOpenFileName clears the whole record, so the buffer fields must be set after it.
        InitOpenFileName(&ofn, this);
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
    }
};

TEST(FileDialogsTest, InitClearsAndSetsSizeAndOwner)
{
    OPENFILENAME ofn;
    // Fields set before the call must come back cleared.
    ofn.Flags = 0xFFFF;
    ofn.lpstrTitle = "x";
    int owner = 0;
    InitOpenFileName(&ofn, &owner);
    EXPECT_EQ(ofn.lStructSize, 76u);
    EXPECT_EQ(ofn.hwndOwner, &owner);
    EXPECT_EQ(ofn.Flags, 0u);
    EXPECT_EQ(ofn.lpstrTitle, nullptr);
}

TEST(FileDialogsTest, OpenDocFileAsksForTheKind)
{
    CScriptedUi ui;
    OpenFile f;
    f.ofn.lpstrTitle = "開く";
    std::strcpy(f.file, "/data/old.tvq");
    ui.QueueFile("/data/bh1.tvq");
    // Kind 2 asks for *.tvq files; the answer replaces the old path, and the old path is passed as
    // the dialog's initial path.
    ASSERT_TRUE(AskOpenDocFile(&f.ofn, 2));
    EXPECT_STREQ(f.file, "/data/bh1.tvq");

    ASSERT_EQ(ui.FileRequests().size(), 1u);
    const FileDialogRequest& r = ui.FileRequests()[0];
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.title, "開く");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].name, "不連続面ﾃﾞｰﾀ (*.tvq)");
    EXPECT_EQ(r.filters[0].patterns, "*.tvq");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultExt, "tvq");
    EXPECT_EQ(r.flags, 0x1804u);
    EXPECT_EQ(r.initialPath, "/data/old.tvq");
}

TEST(FileDialogsTest, OpenAnswers)
{
    struct Case {
        const char* answer;   // nullptr: cancelled
        int kind;
        BOOL result;
    };
    // A path is accepted only when its extension, compared without case, gives the requested kind;
    // another kind, no extension or a cancel returns FALSE.
    const Case cases[] = {
        {"/d/BH1.TVQ", 2, TRUE},
        {"/d/doc.tvp", 2, FALSE},    // another known kind
        {"/d/bh.csv", 3, TRUE},
        {"/d/noext", 4, FALSE},
        {nullptr, 1, FALSE},
        // Longer than the 64-byte buffer: refused, not cut.
        {"/a/very/long/folder/name/that/does/not/fit/into/the/buffer/bh1.tvq", 2, FALSE},
    };
    for (const Case& c : cases) {
        CScriptedUi ui;
        OpenFile f;
        if (c.answer)
            ui.QueueFile(c.answer);
        else
            ui.QueueFileCancel();
        EXPECT_EQ(AskOpenDocFile(&f.ofn, c.kind), c.result) << (c.answer ? c.answer : "cancel");
        // A path that does not fit leaves the buffer empty rather than holding a cut-off path.
        if (c.answer && std::strlen(c.answer) >= sizeof f.file) {
            EXPECT_STREQ(f.file, "");
        }
    }
}

// Kinds outside the ranges used here return FALSE or 0 before any dialog is shown.
TEST(FileDialogsTest, KindsOutOfRangeShowNoDialog)
{
    CScriptedUi ui;
    OpenFile f;
    EXPECT_FALSE(AskOpenDocFile(&f.ofn, 0));
    EXPECT_FALSE(AskOpenDocFile(&f.ofn, 6));
    EXPECT_FALSE(AskOpenTemplateFile(&f.ofn, 5));
    EXPECT_EQ(AskSaveDocFile(&f.ofn, 6), 0);
    EXPECT_EQ(AskSaveDocFile(&f.ofn, 0), 0);
    EXPECT_TRUE(ui.FileRequests().empty());

    OPENFILENAME noBuffer;
    InitOpenFileName(&noBuffer, nullptr);
    ui.QueueFile("/d/a.tvp");
    // A record without a file buffer fails even with an answer queued.
    EXPECT_FALSE(AskOpenDocFile(&noBuffer, 1));
}

TEST(FileDialogsTest, OpenTemplateFile)
{
    CScriptedUi ui;
    OpenFile f;
    ui.QueueFile("/t/std.tvm");
    ui.QueueFile("/t/std.tvr");
    EXPECT_TRUE(AskOpenTemplateFile(&f.ofn, 2));
    EXPECT_FALSE(AskOpenTemplateFile(&f.ofn, 2));
    ASSERT_EQ(ui.FileRequests().size(), 2u);
    EXPECT_EQ(ui.FileRequests()[0].filters[0].name, "不連続面ﾃﾞｰﾀﾃﾝﾌﾟﾚｰﾄ (*.tvm)");
    EXPECT_EQ(ui.FileRequests()[0].defaultExt, "tvm");
}

TEST(FileDialogsTest, SaveDocFileGivesTheChosenKind)
{
    struct Case {
        int kind;
        const char* answer;
        int result;
        const char* path;
    };
    // AskSaveDocFile returns the kind of the extension actually saved, 4 for .hvi although kind 1
    // was asked, and 0 for a non-doc extension or when no answer is queued.
    const Case cases[] = {
        {1, "/d/out", 1, "/d/out.tvp"},   // the default extension is added
        {1, "/d/out.hvi", 4, "/d/out.hvi"},
        {2, "/d/out.bmp", 0, "/d/out.bmp"},
        {5, nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        CScriptedUi ui;
        OpenFile f;
        if (c.answer)
            ui.QueueFile(c.answer);
        EXPECT_EQ(AskSaveDocFile(&f.ofn, c.kind), c.result);
        // The path is written even when the result is 0, as the .bmp case shows.
        EXPECT_STREQ(f.file, c.path);
        ASSERT_EQ(ui.FileRequests().size(), 1u);
        EXPECT_FALSE(ui.FileRequests()[0].open);
        EXPECT_EQ(ui.FileRequests()[0].flags, 0x806u);
    }
}

TEST(FileDialogsTest, AngleAndPointConversions)
{
    // Pairs are {azimuth, expected}: the result is 90 minus the azimuth brought into 0 to 359, so
    // 270 gives -180 and then 180, and -300 gives 390 and then 30.
    const int angles[][2] = {{0, 90},    {90, 0},   {180, 270}, {270, 180}, {359, 91},
                             {360, 90},  {-90, 180}, {-300, 30}, {720, 90}, {45, 45}};
    for (const auto& a : angles)
        EXPECT_EQ(AzimuthToMathAngle(a[0]), a[1]) << a[0];

    // Points map to page units at 2540/72 per point, rounded: 12 gives 423.3 and then 423, and
    // 10.5 gives 370.4 and then 370.
    const double points[][2] = {{10, 353}, {0, 0}, {1, 35}, {12, 423}, {72, 2540}, {10.5, 370}};
    for (const auto& p : points)
        EXPECT_EQ(PointsToPageUnits(p[0]), int(p[1])) << p[0];
}

} // namespace
