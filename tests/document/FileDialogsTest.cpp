/*
 * Checks the document layer's file-dialog wrappers and its small helpers for angles, point sizes,
 * text extents, path strings and file existence. Each dialog test creates a CScriptedUi on the
 * stack, queues the answers the dialog will give, calls the wrapper, and then checks both the
 * return value and the FileDialogRequest the UI recorded. The order is always queue, call, check.
 * Text is measured on a screen supplied by the measuring factory. The installed-screen test swaps
 * that factory and puts it back, so later measurements see 96 dpi again.
 */
#include "document/CFontAttr.h"
#include "document/FileKinds.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "platform/MeasureDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// An open-file record with its own file buffer.
struct OpenFile {
    // The 64-byte buffer is the limit the wrappers must respect. An answer of 64 characters or
    // more is refused rather than cut.
    char file[64] = {};
    OPENFILENAME ofn;
    OpenFile()
    {
        // The record's own address serves as the owner. lpstrFile and nMaxFile are set only after
        // InitOpenFileName, because that call clears values set before it, as the next test shows.
        InitOpenFileName(&ofn, this);
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
    }
};

TEST(FileDialogsTest, InitClearsAndSetsSizeAndOwner)
{
    // Flags and title are filled with junk first, so the expectations show that InitOpenFileName
    // resets earlier values instead of relying on a zeroed structure.
    OPENFILENAME ofn;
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
    // The buffer's old content reaches the dialog as its initial path, and is then overwritten
    // with the chosen file.
    std::strcpy(f.file, "/data/old.tvq");
    ui.QueueFile("/data/bh1.tvq");
    ASSERT_TRUE(AskOpenDocFile(&f.ofn, 2));
    EXPECT_STREQ(f.file, "/data/bh1.tvq");

    // One call makes exactly one request. For kind 2 it offers a single filter whose pattern and
    // default extension come from the kind, selected as filter 1.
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
    // An upper-case "/d/BH1.TVQ" is accepted for kind 2, so extensions are compared without regard
    // to case. A file of another known kind, or one with no extension, is refused even though the
    // dialog returned it. A cancel gives FALSE.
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
        // For an answer that does not fit, the buffer is left empty rather than holding a
        // truncated path.
        if (c.answer && std::strlen(c.answer) >= sizeof f.file)
            EXPECT_STREQ(f.file, "");
    }
}

TEST(FileDialogsTest, KindsOutOfRangeShowNoDialog)
{
    CScriptedUi ui;
    OpenFile f;
    // Kinds 0 and 6 are refused for opening and saving, and kind 5 for templates. None of these
    // calls makes a request to the UI.
    EXPECT_FALSE(AskOpenDocFile(&f.ofn, 0));
    EXPECT_FALSE(AskOpenDocFile(&f.ofn, 6));
    EXPECT_FALSE(AskOpenTemplateFile(&f.ofn, 5));
    EXPECT_EQ(AskSaveDocFile(&f.ofn, 6), 0);
    EXPECT_EQ(AskSaveDocFile(&f.ofn, 0), 0);
    EXPECT_TRUE(ui.FileRequests().empty());

    // A record without a file buffer fails even with an answer queued, since there is nowhere to
    // put the answer.
    OPENFILENAME noBuffer;
    InitOpenFileName(&noBuffer, nullptr);
    ui.QueueFile("/d/a.tvp");
    EXPECT_FALSE(AskOpenDocFile(&noBuffer, 1));
}

TEST(FileDialogsTest, OpenTemplateFile)
{
    CScriptedUi ui;
    OpenFile f;
    // Two answers are queued for the two calls. The second, a .tvr file, does not match template
    // kind 2 and is refused.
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
    // A bare name gets the kind's default extension. The return value is the kind of the saved
    // file's extension, not the kind asked for: .hvi gives 4 under kind 1. An extension no kind
    // claims gives 0, though the path is still written. Kind 5 with nothing queued still shows a
    // dialog but returns 0 and leaves the buffer empty.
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
        EXPECT_STREQ(f.file, c.path);
        ASSERT_EQ(ui.FileRequests().size(), 1u);
        EXPECT_FALSE(ui.FileRequests()[0].open);
        EXPECT_EQ(ui.FileRequests()[0].flags, 0x806u);
    }
}

TEST(FileDialogsTest, AngleAndPointConversions)
{
    // AzimuthToMathAngle gives 90 − a reduced into 0..359. For example, 359 gives −269 + 360 = 91,
    // −300 gives 390 − 360 = 30, and 720 gives −630 + 720 = 90.
    const int angles[][2] = {{0, 90},    {90, 0},   {180, 270}, {270, 180}, {359, 91},
                             {360, 90},  {-90, 180}, {-300, 30}, {720, 90}, {45, 45}};
    for (const auto& a : angles)
        EXPECT_EQ(AzimuthToMathAngle(a[0]), a[1]) << a[0];

    // Points at 72 per inch become 0.01 mm page units, rounded. For example, 10 pt is 10 × 2540 /
    // 72 = 352.8, which becomes 353. 10.5 pt is 370.4, which becomes 370.
    const double points[][2] = {{10, 353}, {0, 0}, {1, 35}, {12, 423}, {72, 2540}, {10.5, 370}};
    for (const auto& p : points)
        EXPECT_EQ(PointsToPageUnits(p[0]), int(p[1])) << p[0];
}

TEST(FileDialogsTest, TextSizeOnTheRecordingScreen)
{
    // 10 points at 96 dpi: -MulDiv(10, 96, 72) = -13, so characters 13 high, single-byte
    // characters 6 wide, double-byte 13. Pixels to 0.01 mm: x * 2540 / 96 + 0.5, truncated.
    LOGFONT lf;
    std::strcpy(lf.lfFaceName, "ＭＳ 明朝");
    lf.lfWidth = 40;   // ignored
    struct Case {
        const char* text;
        int marginX, marginY;
        SIZE size;
    };
    // "ABC" is 3 × 6 = 18 px wide, and 18 × 2540 / 96 + 0.5 = 476.75 truncates to 476. In the
    // two-line text, the widest line is the three double-byte characters, 3 × 13 = 39 px. An empty
    // string still counts one line of height.
    const Case cases[] = {
        {"ABC", 0, 0, {476, 344}},        // 18 x 13 px
        {"ABC", 2, 3, {529, 423}},        // 20 x 16 px
        {"AB\r\nあいう", 0, 0, {1032, 688}},   // 39 x 26 px
        {"", 0, 0, {0, 344}},             // one empty line
    };
    for (const Case& c : cases) {
        const SIZE size = GetTextSizeInLogFont(c.text, lf, 10, c.marginX, c.marginY);
        EXPECT_EQ(size.cx, c.size.cx) << c.text;
        EXPECT_EQ(size.cy, c.size.cy) << c.text;
    }
    // A point size of 0 gives an empty size even with margins.
    EXPECT_EQ(GetTextSizeInLogFont("ABC", lf, 0, 5, 5), SIZE{});

    // A CFontAttr built from the same LOGFONT at 10 points must measure exactly as the LOGFONT
    // path does.
    CFontAttr font(lf);
    font.SetPointSize(10);
    EXPECT_EQ(GetTextSizeInFont("ABC", font, 0, 0), (SIZE{476, 344}));
}

TEST(FileDialogsTest, TextIsMeasuredOnTheInstalledScreen)
{
    // A 192-dpi measuring screen doubles the pixels; the page size stays about the same.
    MeasureDCFactory previous = SetMeasureDCFactory([] {
        // Each call of the factory makes a fresh 192-dpi CRecordDC. SetMeasureDCFactory returns
        // the previous factory, which is restored right after the one measurement.
        CRecordDC::Caps caps;
        caps.dpiX = caps.dpiY = 192;
        return std::unique_ptr<CDC>(new CRecordDC(caps));
    });
    LOGFONT lf;
    const SIZE size = GetTextSizeInLogFont("ABC", lf, 10, 0, 0);   // 27 px: 39 x 27 -> ...
    SetMeasureDCFactory(previous);
    // 39 × 2540 / 192 + 0.5 = 516.4 gives 516, and 27 × 2540 / 192 + 0.5 = 357.7 gives 357. The
    // following line shows the 96-dpi factory is back in place.
    EXPECT_EQ(size, (SIZE{516, 357}));
    EXPECT_EQ(GetTextSizeInLogFont("ABC", lf, 10, 0, 0), (SIZE{476, 344}));
}

TEST(FileDialogsTest, PathParts)
{
    // Paths split at backslashes. The base name drops the directory and the extension, and the
    // directory keeps its trailing separator. ChangePathExt takes the extension with or without a
    // leading dot, and a dot inside a directory name is not taken for an extension.
    const char* path = "C:\\data\\bh1.tvp";
    EXPECT_EQ(GetPathBaseName(path), "bh1");
    CString s;
    GetPathBaseNameStr(path, s);
    EXPECT_EQ(s, "bh1");
    GetPathDirStr(path, s);
    EXPECT_EQ(s, "C:\\data\\");
    GetPathFileNameStr(path, s);
    EXPECT_EQ(s, "bh1.tvp");
    GetPathNoExtStr(path, s);
    EXPECT_EQ(s, "C:\\data\\bh1");
    ChangePathExt(path, "bmp", s);
    EXPECT_EQ(s, "C:\\data\\bh1.bmp");
    ChangePathExt("/d/a.b/noext", ".opt", s);
    EXPECT_EQ(s, "/d/a.b/noext.opt");

    // The trail byte of 表 is 0x5C and is no separator.
    GetPathDirStr("C:\\表\\bh.tvq", s);
    EXPECT_EQ(s, "C:\\表\\");
    EXPECT_EQ(GetPathBaseName("表.tvq"), "表");

    // A null path or a null extension leaves the output string as it was.
    s = "kept";
    GetPathNoExtStr(nullptr, s);
    ChangePathExt(nullptr, "bmp", s);
    ChangePathExt(path, nullptr, s);
    EXPECT_EQ(s, "kept");
}

TEST(FileDialogsTest, FileExistsAndPump)
{
    // Null and empty paths report no file. The real file is created under the temporary directory
    // and removed again before the pump check.
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_FALSE(FileExists(""));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vrd_file_dialogs_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "here.tvq";
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file.string().c_str()));
    EXPECT_FALSE(FileExists((dir / "missing.tvq").string().c_str()));
    std::filesystem::remove_all(dir);

    CScriptedUi ui;
    // With a scripted UI in place, PumpWaitingMessage returns 0.
    EXPECT_EQ(PumpWaitingMessage(), 0);
}

} // namespace
