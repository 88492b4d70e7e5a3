/*
 * Tests CScriptedUi, which for its lifetime is what GetUiServices and AfxMessageBox reach. It
 * answers message boxes, modal dialogs, and file, font and colour requests from answers queued in
 * advance. It keeps a record of every request for the test to inspect. When nothing is queued it
 * falls back to a fixed answer: the first button, cancel, or OK once asked to. The file also tests
 * ParseFileFilter and AddDefaultExtension on Shift-JIS text.
 */
#include "platform/CDialogModel.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ScriptedUi, MessageBoxesAnswerFromTheQueueThenTheFirstButton)
{
    CScriptedUi ui;
    // Queued answers are used in order, one per message box.
    ui.QueueAnswer(IDNO);
    ui.QueueAnswer(IDCANCEL);
    EXPECT_EQ(GetUiServices().MessageBox("上書きしますか?", "保存", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNOCANCEL), IDCANCEL);
    // With the queue empty, each box answers with the first button of its set; MB_DEFBUTTON2 does
    // not change that.
    const struct { UINT flags; int result; } firsts[] = {
        {MB_OK, IDOK},         {MB_OKCANCEL | MB_DEFBUTTON2, IDOK}, {MB_YESNO, IDYES},
        {MB_YESNOCANCEL, IDYES}, {MB_ABORTRETRYIGNORE, IDABORT},      {MB_RETRYCANCEL, IDRETRY},
    };
    for (const auto& f : firsts)
        EXPECT_EQ(AfxMessageBox("q", f.flags), f.result) << f.flags;

    // Two queued answers plus six fallbacks make 8 recorded boxes.
    ASSERT_EQ(ui.MessageCount(), 8);
    const auto& first = ui.Messages()[0];
    EXPECT_EQ(first.text, "上書きしますか?");
    EXPECT_EQ(first.caption, "保存");
    EXPECT_EQ(first.flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(first.result, IDNO);
    // AfxMessageBox, given no caption, records the application title.
    EXPECT_EQ(ui.Messages()[1].caption, GetAppTitle());
}

TEST(ScriptedUi, InstallsItselfAndRestoresThePrevious)
{
    CScriptedUi outer;
    {
        // The inner instance replaces the outer one while it exists; destroying it puts the outer
        // one back.
        CScriptedUi inner;
        AfxMessageBox("inner");
        EXPECT_EQ(inner.MessageCount(), 1);
    }
    AfxMessageBox("outer");
    // The outer instance saw only its own box, so the inner box never reached it.
    EXPECT_EQ(outer.MessageCount(), 1);
    EXPECT_EQ(outer.LastMessage().text, "outer");
}

TEST(ScriptedUi, StatusTexts)
{
    CScriptedUi ui;
    // Before any call the status text is empty; StatusTexts keeps every text and StatusText the
    // latest.
    EXPECT_EQ(ui.StatusText(), "");
    GetUiServices().SetStatusText("読み込み中");
    GetUiServices().SetStatusText("レディ");
    ASSERT_EQ(ui.StatusTexts().size(), 2u);
    EXPECT_EQ(ui.StatusText(), "レディ");
}

TEST(ScriptedUi, DialogScriptsByQueueThenIdThenType)
{
    CScriptedUi ui;
    CDialogModel first(500), second(501), third(502);
    std::vector<int> order;
    // A script bound to dialog id 500.
    ui.OnDialog(500, [&](CDialogModel& d) { order.push_back(1); d.EndDialog(IDOK); });
    // A script for any dialog of type CDialogModel.
    ui.OnDialog<CDialogModel>([&](CDialogModel& d) { order.push_back(2); d.EndDialog(IDYES); });
    // A queued script runs before the id and type scripts and is used only once.
    ui.QueueDialog([&](CDialogModel& d) {
        order.push_back(0);
        // A dialog opened from inside a script runs its own script.
        EXPECT_EQ(second.DoModal(), IDYES);
        d.EndDialog(IDRETRY);
    });
    // The first DoModal takes the queued script (0). The nested dialog 501 finds no queue entry
    // and no id match, so the type script runs (2). The second DoModal finds the queue empty and
    // uses the id script (1).
    EXPECT_EQ(first.DoModal(), IDRETRY);
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
    ASSERT_EQ(ui.Dialogs().size(), 3u);
    // Entries follow the order the dialogs opened: 500 comes before the nested 501, although 500
    // ended later.
    EXPECT_EQ(ui.Dialogs()[0].id, 500u);
    EXPECT_EQ(ui.Dialogs()[0].result, IDRETRY);
    EXPECT_EQ(ui.Dialogs()[1].id, 501u);

    // Reset drops the scripts and the recorded dialogs.
    ui.Reset();
    EXPECT_EQ(third.DoModal(), IDCANCEL); // nothing scripted: cancelled
    EXPECT_FALSE(ui.Dialogs()[0].scripted);
    ui.SetUnscriptedPressesOK(true);
    EXPECT_EQ(third.DoModal(), IDOK);
}

TEST(ScriptedUi, FileDialogs)
{
    CScriptedUi ui;
    // A save request with a default extension, which is appended to a chosen path that has none.
    FileDialogRequest save;
    save.open = FALSE;
    save.defaultExt = "tvp";
    save.filters = ParseFileFilter("ページ (*.tvp)|*.tvp||");
    // One chosen path, then one cancel, answered in that order.
    ui.QueueFile("/data/坑井1");
    ui.QueueFileCancel();
    EXPECT_EQ(GetUiServices().FileDialog(save), IDOK);
    EXPECT_EQ(save.path, "/data/坑井1.tvp");
    EXPECT_EQ(GetUiServices().FileDialog(save), IDCANCEL);
    EXPECT_EQ(GetUiServices().FileDialog(save), IDCANCEL); // empty queue
    // Each request is recorded, cancelled ones included.
    ASSERT_EQ(ui.FileRequests().size(), 3u);
    EXPECT_EQ(ui.FileRequests()[0].defaultExt, "tvp");

    FileDialogRequest open;
    // With multiple selection, path holds the first of the queued paths.
    open.flags |= OFN_ALLOWMULTISELECT;
    ui.QueueFiles({"a.tvq", "b.tvq"});
    EXPECT_EQ(GetUiServices().FileDialog(open), IDOK);
    EXPECT_EQ(open.path, "a.tvq");
    EXPECT_EQ(open.paths.size(), 2u);
}

TEST(ScriptedUi, FontColourAndPrinter)
{
    CScriptedUi ui;
    LOGFONT chosen;
    chosen.lfHeight = -16;
    chosen.lfWeight = FW_BOLD;
    chosen.lfCharSet = SHIFTJIS_CHARSET;
    std::strcpy(chosen.lfFaceName, "ＭＳ ゴシック");
    // The font is queued together with the colour the dialog returns.
    ui.QueueFont(chosen, RGB(255, 0, 0));
    ui.QueueFontCancel();

    LOGFONT font;
    COLORREF color = 0;
    EXPECT_EQ(GetUiServices().FontDialog(font, color, CF_SCREENFONTS | CF_EFFECTS), IDOK);
    EXPECT_STREQ(font.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(color, RGB(255, 0, 0));
    font.lfHeight = -99;
    EXPECT_EQ(GetUiServices().FontDialog(font, color, 0), IDCANCEL);
    EXPECT_EQ(font.lfHeight, -99); // cancel leaves the values alone
    // Both font requests are counted, the cancelled one too.
    EXPECT_EQ(ui.FontDialogCount(), 2);

    COLORREF c = RGB(1, 2, 3);
    // With no colour queued the dialog cancels and leaves c as it was.
    EXPECT_EQ(GetUiServices().ColorDialog(c, CC_RGBINIT), IDCANCEL);
    EXPECT_EQ(c, RGB(1, 2, 3));
    ui.QueueColor(RGB(0, 128, 255));
    EXPECT_EQ(GetUiServices().ColorDialog(c, CC_RGBINIT), IDOK);
    EXPECT_EQ(c, RGB(0, 128, 255));

    // The default printer name is empty until one is set.
    EXPECT_EQ(GetUiServices().GetDefaultPrinterName(), "");
    ui.SetDefaultPrinter("PDF");
    EXPECT_EQ(GetUiServices().GetDefaultPrinterName(), "PDF");
}

TEST(FileFilter, ParsesTheWindowsForm)
{
    // "ポ" is 0x83 0x7C: its trail byte is the bar and must not split the entry.
    const auto filters = ParseFileFilter("ポイント (*.pnt)|*.pnt|テキスト (*.txt;*.csv)|*.txt;*.csv|すべて (*.*)|*.*||");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0], (FileFilter{"ポイント (*.pnt)", "*.pnt"}));
    EXPECT_EQ(filters[1].patterns, "*.txt;*.csv");
    EXPECT_EQ(filters[2].name, "すべて (*.*)");

    // Empty or null input, or a name with no pattern after it, yields no filters.
    EXPECT_TRUE(ParseFileFilter("").empty());
    EXPECT_TRUE(ParseFileFilter(nullptr).empty());
    EXPECT_TRUE(ParseFileFilter("名前だけ").empty());
    EXPECT_EQ(ParseFileFilter("A|*.a").size(), 1u); // without the closing bars
    // A lead byte at the very end does not read past the text.
    EXPECT_EQ(ParseFileFilter("A|*.a|\x83").size(), 1u);
}

TEST(FileFilter, DefaultExtension)
{
    // The extension is added only when the last path component has no dot; a dot in a directory,
    // as in "a.d/b", does not count.
    EXPECT_EQ(AddDefaultExtension("a/b", "tvp"), "a/b.tvp");
    EXPECT_EQ(AddDefaultExtension("a/b.txt", "tvp"), "a/b.txt");
    EXPECT_EQ(AddDefaultExtension("a.d/b", "tvp"), "a.d/b.tvp");
    EXPECT_EQ(AddDefaultExtension("C:\\data\\表", "tvp"), "C:\\data\\表.tvp"); // 表 ends in 0x5C
    // An empty extension leaves the path unchanged.
    EXPECT_EQ(AddDefaultExtension("a/b", ""), "a/b");
}

} // namespace
