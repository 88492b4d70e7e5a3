/*
 * Tests the page commands that move between, add, jump to, delete and reorder the pages of a
 * document, along with the jump and sort dialogs themselves. The fixture builds a fresh document
 * titled "bh1" with a chosen page count and current page. It keeps each page's pointer in its
 * first order, so a test can read back a new order as first indices. Commands run through
 * FakeCommandView, whose recorded calls and window title show what the view was asked to do, and
 * CScriptedUi scripts each dialog and message box.
 */
#include "FakeCommandView.h"

#include "pageview/CPageCommands.h"
#include "pageview/CPageJumpDlg.h"
#include "pageview/CPageSortDlg.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A document named "bh1" with the pages, the given one current.
class PageCommandsTest : public ::testing::Test {
protected:
    // Each call restarts the document but appends to pages, so a caller reusing the fixture clears
    // pages first; the modified flag is cleared after setup.
    void MakePages(int count, int current)
    {
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetTitle("bh1");
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(doc.AddPage());
        // GoToPage runs only when the wanted page is not already current.
        if (count > 0 && current != doc.GetCurrentPageIndex()) {
            ASSERT_TRUE(doc.GoToPage(current));
        }
        doc.SetModifiedFlag(FALSE);
        for (int i = 0; i < count; ++i)
            pages.push_back(doc.GetPage(i));
    }

    // Maps the document's present order to first indices: after deleting the middle of three pages
    // it gives {0, 2}.
    std::vector<int> Order() const
    {
        std::vector<int> order;
        for (int i = 0; i < doc.GetPageCount(); ++i)
            for (size_t j = 0; j < pages.size(); ++j)
                if (doc.GetPage(i) == pages[j])
                    order.push_back(int(j));
        return order;
    }

    CScriptedUi ui;
    CTavixDocument doc;
    std::vector<CTavixDocPage*> pages; // in their first order
    FakeCommandView view{doc};
    CPageCommands commands{view};
};

// Returns an empty list when the dialog has no page list control.
std::vector<CString> ListEntries(const CDialogModel& dlg)
{
    const ControlState* list = dlg.Controls().Find(IDC_PAGE_LIST);
    return list ? list->items : std::vector<CString>{};
}

// --- Enabling

TEST_F(PageCommandsTest, EnablingFollowsThePagePosition)
{
    struct Case {
        int count, current;
        BOOL prev, next, several;
    };
    // Previous needs a page before the current one, next needs a page after it, and "several"
    // needs at least two pages, so zero or one page enables none.
    const Case cases[] = {
        {0, 0, FALSE, FALSE, FALSE},
        {1, 0, FALSE, FALSE, FALSE},
        {3, 0, FALSE, TRUE, TRUE},
        {3, 1, TRUE, TRUE, TRUE},
        {3, 2, TRUE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pages at " << c.current);
        pages.clear();
        MakePages(c.count, c.current);
        EXPECT_EQ(commands.CanGoToPrevPage(), c.prev);
        EXPECT_EQ(commands.CanGoToNextPage(), c.next);
        EXPECT_EQ(commands.HasSeveralPages(), c.several);
    }
}

TEST_F(PageCommandsTest, CommandsWithoutCurrentPageDoNothing)
{
    // With no pages there is no current page, so every command returns without calling the view,
    // showing a message or opening a dialog.
    MakePages(0, 0);
    commands.OnPrevPage();
    commands.OnNextPage();
    commands.OnJumpPage();
    commands.OnDeletePage();
    commands.OnSortPages();
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(ui.MessageCount(), 0);
    EXPECT_TRUE(ui.Dialogs().empty());
}

// --- Previous, next, add

TEST_F(PageCommandsTest, PrevAndNextMoveAndRetitle)
{
    // Titles number pages from 1, so index 2 shows as page 3.
    MakePages(3, 1);
    commands.OnNextPage();
    EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 3 ]");
    // Next at the last page shows nothing, and so does the third previous at the first page,
    // leaving three shows in all; navigation never marks the document modified.
    commands.OnNextPage(); // at the last page
    EXPECT_EQ(view.Count("show"), 1);
    commands.OnPrevPage();
    commands.OnPrevPage();
    commands.OnPrevPage(); // at the first page
    EXPECT_EQ(doc.GetCurrentPageIndex(), 0);
    EXPECT_EQ(view.Count("show"), 3);
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 1 ]");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageCommandsTest, AddGoesThroughTheView)
{
    MakePages(1, 0);
    // Adding goes through the view, and the new second page is the one the title names.
    commands.OnAddPage();
    EXPECT_EQ(view.Count("add"), 1);
    EXPECT_EQ(doc.GetPageCount(), 2);
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 2 ]");
}

// --- Jump

TEST_F(PageCommandsTest, JumpDialogListsPagesWithTheCurrentSelected)
{
    MakePages(3, 1);
    // The list holds one entry per page, numbered from 1, with the current page selected; choosing
    // index 2 and OK moves there and shows it once.
    ui.OnDialog<CPageJumpDlg>([](CPageJumpDlg& d) {
        EXPECT_EQ(d.GetDialogId(), UINT(IDD_PAGE_JUMP));
        EXPECT_EQ(d.GetWindowText(), "指定ﾍﾟｰｼﾞ");
        EXPECT_EQ(ListEntries(d), (std::vector<CString>{"ﾍﾟｰｼﾞ 1", "ﾍﾟｰｼﾞ 2", "ﾍﾟｰｼﾞ 3"}));
        EXPECT_EQ(d.Controls().GetCurSel(IDC_PAGE_LIST), 1);
        d.Controls().SetCurSel(IDC_PAGE_LIST, 2);
        d.PressButton(IDOK);
    });
    commands.OnJumpPage();
    EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
    EXPECT_EQ(view.Count("show"), 1);
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 3 ]");
}

TEST_F(PageCommandsTest, JumpToCurrentOrClosingChangesNothing)
{
    MakePages(3, 1);
    struct Case {
        int selection;
        int button;
    };
    // Jump to the current page; "閉じる" after picking another page; no selection.
    for (Case c : {Case{1, IDOK}, Case{2, IDCANCEL}, Case{-1, IDOK}}) {
        SCOPED_TRACE(c.selection);
        // Picking the current page with OK, picking another and closing, or picking nothing with
        // OK each leaves index 1 current and shows nothing; the last run, with no selection, ends
        // as IDCANCEL.
        ui.QueueDialog([c](CDialogModel& d) {
            d.Controls().SetCurSel(IDC_PAGE_LIST, c.selection);
            d.PressButton(c.button);
        });
        commands.OnJumpPage();
        EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
    }
    EXPECT_EQ(view.Count("show"), 0);
    EXPECT_EQ(ui.Dialogs().back().result, IDCANCEL);
}

TEST(PageJumpDlg, SetPagesTakesOnlyAValidPair)
{
    CPageJumpDlg dlg;
    // A selection equal to the count, a negative selection or a zero count is refused, leaving 0
    // and 0; only (2, 3) is taken.
    dlg.SetPages(3, 3);
    dlg.SetPages(-1, 3);
    dlg.SetPages(0, 0);
    EXPECT_EQ(dlg.GetSelection(), 0);
    EXPECT_EQ(dlg.GetPageCount(), 0);
    dlg.SetPages(2, 3);
    EXPECT_EQ(dlg.GetSelection(), 2);
    EXPECT_EQ(dlg.GetPageCount(), 3);
}

// --- Delete

TEST_F(PageCommandsTest, DeleteAsksFirst)
{
    MakePages(3, 1);
    // Answering No to the Yes/No question leaves the pages, the modified flag and the view
    // unchanged.
    ui.QueueAnswer(IDNO);
    commands.OnDeletePage();
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(ui.LastMessage().text, "このページを削除します。よろしいですか？");
    EXPECT_EQ(ui.LastMessage().caption, "ﾍﾟｰｼﾞ削除");
    EXPECT_EQ(ui.LastMessage().flags & MB_TYPEMASK, MB_YESNO);
}

TEST_F(PageCommandsTest, DeleteMakesTheFollowingPageCurrent)
{
    MakePages(3, 1);
    // The active item is on no page; it only makes the delete deactivate it before it deselects
    // and shows the page that is now current.
    CTavixDocItem active;
    view.Select(&active, 2);
    ui.QueueAnswer(IDYES);
    commands.OnDeletePage();
    // Deleting index 1 of three makes the page that followed it current, now at index 1 and titled
    // page 2.
    EXPECT_EQ(Order(), (std::vector<int>{0, 2}));
    EXPECT_EQ(doc.GetCurrentPage(), pages[2]);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"deactivate", "deselect", "show"}));
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 2 ]");
}

TEST_F(PageCommandsTest, DeletingTheLastPageMakesTheNewLastCurrent)
{
    MakePages(3, 2);
    ui.QueueAnswer(IDYES);
    // With no following page, the new last page, first index 1, becomes current.
    commands.OnDeletePage();
    EXPECT_EQ(doc.GetPageCount(), 2);
    EXPECT_EQ(doc.GetCurrentPage(), pages[1]);
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 2 ]");
}

// --- Order

TEST_F(PageCommandsTest, MovingAPageUpTwiceKeepsTheCurrentPage)
{
    MakePages(3, 1);
    ui.OnDialog<CPageSortDlg>([](CPageSortDlg& d) {
        d.Controls().SetCurSel(IDC_PAGE_LIST, 2);
        // The selection-change notice updates the buttons as a click would, and two moves up take
        // the third page to the top. The item data keeps first index 2, the selection follows the
        // moved entry, and at the top only down is enabled.
        d.OnNotify(IDC_PAGE_LIST, LBN_SELCHANGE);
        d.PressButton(IDC_PAGE_UP);
        d.PressButton(IDC_PAGE_UP);
        EXPECT_EQ(ListEntries(d), (std::vector<CString>{"ﾍﾟｰｼﾞ 3", "ﾍﾟｰｼﾞ 1", "ﾍﾟｰｼﾞ 2"}));
        EXPECT_EQ(d.GetItemData(0), 2);
        EXPECT_EQ(d.Controls().GetCurSel(IDC_PAGE_LIST), 0);
        EXPECT_FALSE(d.Controls().IsEnabled(IDC_PAGE_UP));
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_PAGE_DOWN));
        d.PressButton(IDOK);
    });
    commands.OnSortPages();
    EXPECT_EQ(ui.Dialogs().back().result, IDOK);
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1}));
    // Page 2 was current: it still is, now as the third page.
    EXPECT_EQ(doc.GetCurrentPage(), pages[1]);
    // The current page is tracked by identity, so it stays current at its new index 2 and is shown
    // once under the new title.
    EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
    EXPECT_EQ(view.Count("show"), 1);
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 3 ]");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PageCommandsTest, UpAndBackDownCountsAsNoChange)
{
    MakePages(3, 0);
    ui.OnDialog<CPageSortDlg>([](CPageSortDlg& d) {
        d.Controls().SetCurSel(IDC_PAGE_LIST, 1);
        d.PressButton(IDC_PAGE_UP);
        d.PressButton(IDC_PAGE_DOWN);
        // Moving up and back down restores the first order, so the dialog reports no change and
        // ends as IDCANCEL even though OK was pressed.
        EXPECT_FALSE(d.IsOrderChanged());
        d.PressButton(IDOK);
    });
    commands.OnSortPages();
    EXPECT_EQ(ui.Dialogs().back().result, IDCANCEL);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(doc.GetCurrentPage(), pages[0]);
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 1 ]");
}

TEST_F(PageCommandsTest, EscapeKeepsMovesAndTheShownPage)
{
    MakePages(3, 0);
    ui.OnDialog<CPageSortDlg>([](CPageSortDlg& d) {
        // The current page goes down twice, then Esc.
        d.PressButton(IDC_PAGE_DOWN);
        // After two moves down Esc ends the dialog as IDCANCEL, yet the order {1, 2, 0} it made
        // stays in the document.
        d.PressButton(IDC_PAGE_DOWN);
        d.OnCancel();
    });
    commands.OnSortPages();
    EXPECT_EQ(ui.Dialogs().back().result, IDCANCEL);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0}));
    // The page on screen is still current, and the title shows its new number.
    EXPECT_EQ(doc.GetCurrentPage(), pages[0]);
    EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
    EXPECT_EQ(view.title, "bh1 - [ ﾍﾟｰｼﾞ 3 ]");
    // The next page command starts from the right place.
    EXPECT_FALSE(commands.CanGoToNextPage());
    commands.OnPrevPage();
    EXPECT_EQ(doc.GetCurrentPage(), pages[2]);
}

TEST(PageSortDlg, ButtonsFollowTheSelection)
{
    CScriptedUi ui;
    CTavixDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(doc.AddPage());
    CPageSortDlg dlg;
    // Index 0 is the current page; BeginModal and OnInitDialog fill the list as a shown dialog
    // would.
    dlg.SetDocument(0, &doc);
    dlg.BeginModal();
    dlg.OnInitDialog();
    struct Case {
        int selection;
        BOOL up, down;
    };
    // No selection disables both buttons, the first entry disables up, and the last entry disables
    // down.
    for (Case c : {Case{-1, FALSE, FALSE}, Case{0, FALSE, TRUE}, Case{1, TRUE, TRUE}, Case{2, TRUE, FALSE}}) {
        SCOPED_TRACE(c.selection);
        dlg.Controls().SetCurSel(IDC_PAGE_LIST, c.selection);
        dlg.OnNotify(IDC_PAGE_LIST, LBN_SELCHANGE);
        EXPECT_EQ(dlg.Controls().IsEnabled(IDC_PAGE_UP), c.up);
        EXPECT_EQ(dlg.Controls().IsEnabled(IDC_PAGE_DOWN), c.down);
    }
    // Presses the buttons would refuse change nothing.
    dlg.Controls().SetCurSel(IDC_PAGE_LIST, 2);
    dlg.PressButton(IDC_PAGE_DOWN);
    dlg.Controls().SetCurSel(IDC_PAGE_LIST, 0);
    dlg.PressButton(IDC_PAGE_UP);
    EXPECT_FALSE(dlg.HasSwapped());
}

TEST(PageSortDlg, WithoutAValidPageClosesAtOnce)
{
    CScriptedUi ui;
    CTavixDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.AddPage());
    ASSERT_TRUE(doc.AddPage());
    doc.SetModifiedFlag(FALSE);
    // A current index of -1, an index of 2 with only two pages, or no document makes DoModal
    // return kResultNoDocument at once. No script is queued, so every recorded dialog is
    // unscripted and the document stays unmodified.
    for (int current : {-1, 2}) {
        CPageSortDlg dlg;
        dlg.SetDocument(current, &doc);
        EXPECT_EQ(dlg.DoModal(), CPageSortDlg::kResultNoDocument);
    }
    CPageSortDlg none;
    none.SetDocument(0, nullptr);
    EXPECT_EQ(none.DoModal(), CPageSortDlg::kResultNoDocument);
    EXPECT_FALSE(doc.IsModified());
    for (const auto& d : ui.Dialogs())
        EXPECT_FALSE(d.scripted);
}

} // namespace
