/*
 * Tests the location and size page and its one-page sheet, and the item commands that act on the
 * view's selection: location, data set, filter, properties, stacking order, delete, refresh and
 * net diameter alignment. The page tests drive DocItemLocPage directly. The command tests run
 * CItemCommands against FakeCommandView and a one-page document, and CScriptedUi answers each
 * dialog through a registered handler. Each command's effect is read from the item's rectangle or
 * recorded dialog calls, from the document's modified flag, and from the names of the view calls,
 * such as "tracker", "invalidate" and "deselect", in the order they were made.
 */
#include "FakeCommandView.h"

#include "NetsResources.h"
#include "document/CDocItemLine.h"
#include "pageview/CItemCommands.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "pageview/DocItemLocPage.h"
#include "pageview/DocItemLocSheet.h"
#include "nets/CNetSizeDlg.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An item whose own dialogs answer as told.
class ScriptedItem : public CTavixDocItem {
public:
    // Round items get the rose diagram type code and all others the width graph one, so net and
    // non-net items come from one class; usesData switches the data source that decides whether
    // data set, filter and refresh are enabled.
    ScriptedItem(int category, BOOL usesData)
    {
        SetCategory(category);
        SetTypeCode(category == kCategoryRound ? kTypeRoseDiagram : kTypeAcmWidthGraph);
        m_dataSource.SetEnabled(usesData);
    }
    // Each dialog override records its name and returns answer, so a test picks confirm or cancel
    // by setting answer and can check which dialogs ran and in what order.
    BOOL DoDataSetDialog(CWnd*) override { calls.push_back("dataset"); return answer; }
    BOOL DoFilterDialog(CWnd*) override { calls.push_back("filter"); return answer; }
    BOOL OnProperties(CWnd*) override { calls.push_back("properties"); return answer; }
    // Refresh always succeeds, so a refresh test checks only that it ran and what the view was
    // asked to do.
    BOOL RefreshData() override { calls.push_back("refresh"); return TRUE; }

    // FALSE by default: an item's dialogs count as cancelled unless a test says otherwise.
    BOOL answer = FALSE;
    std::vector<std::string> calls;
};

// A document with one page; items added to the page are owned by it.
class ItemCommandsTest : public ::testing::Test {
protected:
    // The modified flag is cleared after the page is added, so each test sees only the changes its
    // own commands make.
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.AddPage());
        page = doc.GetCurrentPage();
        doc.SetModifiedFlag(FALSE);
    }
    template <class T>
    T* Add(T* item)
    {
        // AddItem must return a valid index; the page then owns the item, and the test keeps only
        // the typed pointer returned here.
        EXPECT_GE(page->AddItem(item), 0);
        return item;
    }
    // The default rectangle is 10 by 10 mm in the document's 0.01 mm units.
    ScriptedItem* AddItem(int category, BOOL usesData, RECT rect = RECT{0, 0, 1000, 1000})
    {
        ScriptedItem* item = Add(new ScriptedItem(category, usesData));
        item->SetRect(rect);
        return item;
    }

    // Members are built in declaration order and destroyed in reverse, so the scripted UI exists
    // before and outlives the rest; doc must be built before view, which takes it, and view before
    // commands.
    CScriptedUi ui;
    CTavixDocument doc;
    CTavixDocPage* page = nullptr;
    FakeCommandView view{doc};
    CItemCommands commands{view};
};

// --- The location page

TEST(DocItemLocPage, LoadsTheItemInMillimetres)
{
    // Position 1234, -500 and size 8000 by 4005 are in 0.01 mm units and read back as 12.34, -5.0,
    // 80.0 and 40.05 mm.
    CTavixDocItem item;
    item.SetAnchorMode(CTavixDocItem::kAnchorBottomRight);
    item.SetHandleMask(0xA0);
    item.SetPosition(POINT{1234, -500});
    item.SetSize(SIZE{8000, 4005});

    DocItemLocPage page;
    // Before any load the page holds defaults of 105 by 99 mm and a full handle mask; loading from
    // null comes first and must be harmless, so the real load after it still fills every field.
    EXPECT_EQ(page.m_size.cx, 10500);
    EXPECT_EQ(page.m_size.cy, 9900);
    EXPECT_EQ(page.m_handleMask, 0xFFu);
    page.LoadFromItem(nullptr);
    page.LoadFromItem(&item);
    EXPECT_EQ(page.m_anchorMode, CTavixDocItem::kAnchorBottomRight);
    EXPECT_EQ(page.m_handleMask, 0xA0u);
    EXPECT_DOUBLE_EQ(page.m_x, 12.34);
    EXPECT_DOUBLE_EQ(page.m_y, -5.0);
    EXPECT_DOUBLE_EQ(page.m_width, 80.0);
    EXPECT_DOUBLE_EQ(page.m_height, 40.05);
}

TEST(DocItemLocPage, StoresTruncatedHundredths)
{
    struct Case {
        const char* text;
        int stored;
    };
    // The stored value is the typed millimetres times 100, truncated toward zero: "1.15" is
    // 1.1499... as a double, so 114.99... becomes 114, and "-3.999" gives -399.9, which becomes
    // -399.
    const Case cases[] = {{"1.15", 114}, {"12.34", 1234}, {"-3.999", -399}, {"0.1", 10}, {"1200", 120000}};
    CScriptedUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTavixDocItem item;
        DocItemLocPage page;
        page.LoadFromItem(&item);
        // The page is put in the modal, initialised state of a shown dialog before its edits take
        // text and UpdateData reads them.
        page.BeginModal();
        page.OnInitDialog();
        page.SetDlgItemText(IDC_DOCITEM_LOC_X, c.text);
        page.SetDlgItemText(IDC_DOCITEM_LOC_Y, c.text);
        // Sizes must lie from 0.1 to 1200 mm, so the negative cases enter a width and height of 1
        // and check only the position.
        page.SetDlgItemText(IDC_DOCITEM_LOC_WIDTH, c.text[0] == '-' ? "1" : c.text);
        page.SetDlgItemText(IDC_DOCITEM_LOC_HEIGHT, c.text[0] == '-' ? "1" : c.text);
        ASSERT_TRUE(page.UpdateData(TRUE));
        page.StoreToItem(&item);
        EXPECT_EQ(item.GetPosition().x, c.stored);
        EXPECT_EQ(item.GetPosition().y, c.stored);
        if (c.text[0] != '-') {
            EXPECT_EQ(item.GetSize().cx, c.stored);
        }
    }
    // Every value here is in range, so no case shows a message box.
    EXPECT_EQ(ui.MessageCount(), 0);
}

TEST(DocItemLocPage, SizeEditsFollowTheHandleMask)
{
    struct Case {
        DWORD mask;
        BOOL width, height;
    };
    // 0xA0 alone enables only the width edit and 0x50 alone only the height edit, while 0x0F
    // enables both and 0 enables neither; the mask takes effect when the page becomes active.
    for (Case c : {Case{0xFF, TRUE, TRUE}, Case{0xA0, TRUE, FALSE}, Case{0x50, FALSE, TRUE},
                   Case{0x0F, TRUE, TRUE}, Case{0x00, FALSE, FALSE}}) {
        SCOPED_TRACE(c.mask);
        DocItemLocPage page;
        page.m_handleMask = c.mask;
        page.OnSetActive();
        EXPECT_EQ(page.Controls().IsEnabled(IDC_DOCITEM_LOC_WIDTH), c.width);
        EXPECT_EQ(page.Controls().IsEnabled(IDC_DOCITEM_LOC_HEIGHT), c.height);
    }
}

TEST(DocItemLocPage, PickerShowsTheAnchorInRed)
{
    DocItemLocPage page;
    // The 120 by 100 frame gives an inner rectangle inset 18 on each side. Each anchor square runs
    // from 4 before to 5 after an inner corner or the inner centre (60, 50), in the order
    // top-left, top-right, bottom-right, bottom-left, centre.
    page.SetPickerFrame(RECT{0, 0, 120, 100});
    page.m_anchorMode = CTavixDocItem::kAnchorTopRight;
    page.OnSetActive();
    EXPECT_EQ(page.GetPickerInner(), (RECT{18, 18, 102, 82}));
    const RECT squares[5] = {{14, 14, 23, 23}, {97, 14, 106, 23}, {97, 77, 106, 86}, {14, 77, 23, 86}, {56, 46, 65, 55}};
    for (int mode = 0; mode < 5; ++mode)
        EXPECT_EQ(page.GetAnchorSquare(mode), squares[mode]) << mode;
    // A mode past the five anchors gives an empty rectangle.
    EXPECT_EQ(page.GetAnchorSquare(5), RECT{});

    CRecordDC dc;
    page.DrawAnchorPicker(dc);
    std::vector<CRecordDC::Record> ellipses, rects;
    for (const auto& r : dc.Records()) {
        if (r.kind == CRecordDC::Kind::Ellipse)
            ellipses.push_back(r);
        if (r.kind == CRecordDC::Kind::Rectangle)
            rects.push_back(r);
    }
    // The drawing order is the frame, then the white inner rectangle, then five green circles,
    // then the chosen anchor's circle again on top in red; COLORREF keeps red in the low byte, so
    // 0x0000FF is red and 0x00FF00 is green.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].rect, (RECT{0, 0, 120, 100}));
    EXPECT_EQ(rects[1].rect, (RECT{18, 18, 102, 82}));
    EXPECT_EQ(rects[1].brush.lbColor, RGB(255, 255, 255));
    ASSERT_EQ(ellipses.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ellipses[size_t(i)].rect, squares[i]);
        EXPECT_EQ(ellipses[size_t(i)].brush.lbColor, COLORREF(0x00FF00));
    }
    EXPECT_EQ(ellipses[5].rect, squares[CTavixDocItem::kAnchorTopRight]);
    EXPECT_EQ(ellipses[5].brush.lbColor, COLORREF(0x0000FF));
}

TEST(DocItemLocSheet, OnePageWithoutApply)
{
    // The sheet's caption and its only page's caption differ, the page uses the location dialog
    // template, and the sheet has no Apply button.
    DocItemLocSheet sheet("位置／ｻｲｽﾞ");
    EXPECT_EQ(sheet.GetWindowText(), "位置／ｻｲｽﾞ");
    ASSERT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0), &sheet.LocPage());
    EXPECT_EQ(sheet.LocPage().GetWindowText(), "位置とｻｲｽﾞ");
    EXPECT_EQ(sheet.LocPage().GetDialogId(), UINT(IDD_DOCITEM_LOC));
    EXPECT_FALSE(sheet.HasApplyButton());
}

// --- The location command

TEST_F(ItemCommandsTest, LocationAppliesForEveryAnchorMode)
{
    // X 10, Y 20, width 30, height 40 mm.
    const RECT expected[5] = {
        {1000, 2000, 4000, 6000},   // top-left
        {-2000, 2000, 1000, 6000},  // top-right
        {-2000, -2000, 1000, 2000}, // bottom-right
        {1000, -2000, 4000, 2000},  // bottom-left
        {-500, 0, 2500, 4000},      // centre
    };
    // One handler answers every sheet opened in the loop below, typing the same four values each
    // time.
    ui.OnDialog<DocItemLocSheet>([](DocItemLocSheet& s) {
        DocItemLocPage& p = s.LocPage();
        p.SetDlgItemText(IDC_DOCITEM_LOC_X, "10");
        p.SetDlgItemText(IDC_DOCITEM_LOC_Y, "20");
        p.SetDlgItemText(IDC_DOCITEM_LOC_WIDTH, "30");
        p.SetDlgItemText(IDC_DOCITEM_LOC_HEIGHT, "40");
        s.PressButton(IDOK);
    });
    // The anchor mode decides which point of the rectangle X and Y place. Top-right puts the right
    // edge at 1000, so left is 1000 - 3000 = -2000. Centre puts the middle at (1000, 2000), so
    // left is 1000 - 1500 = -500 and top is 2000 - 2000 = 0.
    for (int mode = 0; mode < 5; ++mode) {
        SCOPED_TRACE(mode);
        ScriptedItem* item = AddItem(CTavixDocItem::kCategoryRect, FALSE);
        item->SetAnchorMode(mode);
        view.Select(item);
        // Selecting records view calls of its own, so they and the modified flag are cleared
        // before the command runs.
        view.calls.clear();
        doc.SetModifiedFlag(FALSE);
        ASSERT_TRUE(commands.CanEditItem());
        commands.OnLocation();
        EXPECT_EQ(item->GetRect(), expected[mode]);
        EXPECT_TRUE(doc.IsModified());
        // A confirmed change updates the selection tracker before it repaints.
        EXPECT_EQ(view.calls, (std::vector<std::string>{"tracker", "invalidate"}));
    }
    EXPECT_EQ(ui.Dialogs().back().caption, "位置／ｻｲｽﾞ");
}

TEST_F(ItemCommandsTest, LocationRefusesValuesOutOfRange)
{
    struct Case {
        int control;
        const char* text;
        const char* message;
    };
    // Width and height must lie from 0.1 to 1200 mm and X and Y from -1200 to 1200 mm; text that
    // is not a number gets a message of its own.
    const Case cases[] = {
        {IDC_DOCITEM_LOC_WIDTH, "0.05", "0.1 から 1200 までの数字を入力してください。"},
        {IDC_DOCITEM_LOC_HEIGHT, "1200.01", "0.1 から 1200 までの数字を入力してください。"},
        {IDC_DOCITEM_LOC_X, "-1200.5", "-1200 から 1200 までの数字を入力してください。"},
        {IDC_DOCITEM_LOC_Y, "abc", "数字を入力してください。"},
    };
    ScriptedItem* item = AddItem(CTavixDocItem::kCategoryRect, FALSE, RECT{100, 200, 300, 400});
    view.Select(item);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Reset drops the previous case's handler and messages, so each handler and LastMessage
        // belong to the current case only.
        ui.Reset();
        view.calls.clear();
        bool stayedOpen = false;
        ui.OnDialog<DocItemLocSheet>([&](DocItemLocSheet& s) {
            s.LocPage().SetDlgItemText(c.control, c.text);
            s.PressButton(IDOK);
            // A refused value keeps the sheet open with focus on the offending edit; Cancel then
            // ends it, leaving the item, the view and the modified flag untouched.
            stayedOpen = !s.IsEnded();
            EXPECT_EQ(s.LocPage().GetFocusControl(), c.control);
            s.PressButton(IDCANCEL);
        });
        commands.OnLocation();
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(ui.LastMessage().text, c.message);
        EXPECT_EQ(item->GetRect(), (RECT{100, 200, 300, 400}));
        EXPECT_TRUE(view.calls.empty());
    }
    EXPECT_FALSE(doc.IsModified());
}

// --- Enabling

TEST_F(ItemCommandsTest, EnablingFollowsTheSelection)
{
    ScriptedItem* graph = AddItem(CTavixDocItem::kCategoryRect, TRUE);
    CDocItemLine* line = Add(new CDocItemLine);
    // Only its parent link makes this a sub-item.
    ScriptedItem title(CTavixDocItem::kCategoryRect, FALSE); // a graph's title, not on the page
    title.SetParentItem(graph);

    struct Case {
        const char* name;
        CTavixDocItem* item;
        int state;
        BOOL data, filter, edit, del, refresh;
    };
    // State 0 means nothing selected, 1 a selected item and 2 an active one. An active item
    // disables every command, a sub-item can be edited but not deleted, and data set, filter and
    // refresh also need an item with its data source on.
    const Case cases[] = {
        {"nothing", nullptr, 0, FALSE, FALSE, FALSE, FALSE, FALSE},
        {"graph", graph, 1, TRUE, TRUE, TRUE, TRUE, TRUE},
        {"active graph", graph, 2, FALSE, FALSE, FALSE, FALSE, FALSE},
        {"line", line, 1, FALSE, FALSE, TRUE, TRUE, FALSE},
        {"sub-item", &title, 1, FALSE, FALSE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.Select(c.item, c.state);
        EXPECT_EQ(commands.CanDataSet(), c.data);
        EXPECT_EQ(commands.CanFilter(), c.filter);
        EXPECT_EQ(commands.CanEditItem(), c.edit);
        EXPECT_EQ(commands.CanDeleteItem(), c.del);
        EXPECT_EQ(commands.CanRefresh(), c.refresh);
    }
}

TEST_F(ItemCommandsTest, NetAlignmentNeedsARoundNetAndNoActiveItem)
{
    ScriptedItem* graph = AddItem(CTavixDocItem::kCategoryRect, TRUE);
    // Only a round item on the page enables alignment, whichever item is selected, and an active
    // item disables it.
    EXPECT_FALSE(commands.CanAlignNetSize());
    ScriptedItem* net = AddItem(CTavixDocItem::kCategoryRound, TRUE);
    EXPECT_TRUE(commands.CanAlignNetSize());
    view.Select(net, 1);
    EXPECT_TRUE(commands.CanAlignNetSize());
    view.Select(graph, 2);
    EXPECT_FALSE(commands.CanAlignNetSize());
}

// --- Item dialogs, order, delete, refresh

TEST_F(ItemCommandsTest, DialogsChangeTheDocumentOnlyWhenConfirmed)
{
    ScriptedItem* graph = AddItem(CTavixDocItem::kCategoryRect, TRUE);
    view.Select(graph);
    using Run = void (CItemCommands::*)();
    // Each dialog command runs twice. Cancelled, it leaves the document and view alone; confirmed,
    // it marks the document modified and updates the tracker and the view.
    for (Run run : {&CItemCommands::OnDataSet, &CItemCommands::OnFilter, &CItemCommands::OnProperties}) {
        graph->answer = FALSE;
        (commands.*run)();
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(view.calls.empty());
        graph->answer = TRUE;
        (commands.*run)();
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(view.calls, (std::vector<std::string>{"tracker", "invalidate"}));
        doc.SetModifiedFlag(FALSE);
        view.calls.clear();
    }
    EXPECT_EQ(graph->calls, (std::vector<std::string>{"dataset", "dataset", "filter", "filter", "properties", "properties"}));

    // Refresh repaints without marking the document modified.
    commands.OnRefresh();
    EXPECT_EQ(graph->calls.back(), "refresh");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"invalidate"}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ItemCommandsTest, DisabledCommandsDoNotRun)
{
    ScriptedItem* plain = AddItem(CTavixDocItem::kCategoryRect, FALSE);
    // The plain item has no data source, so data set, filter and refresh are off; once it is
    // active, properties and delete are blocked too, and none of these commands runs.
    view.Select(plain);
    commands.OnDataSet();
    commands.OnFilter();
    commands.OnRefresh();
    view.Select(plain, 2);
    commands.OnProperties();
    commands.OnDeleteItem();
    EXPECT_TRUE(plain->calls.empty());
    EXPECT_EQ(page->GetItemCount(), 1);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ItemCommandsTest, StackingMovesTheParentOfASubItem)
{
    ScriptedItem* a = AddItem(CTavixDocItem::kCategoryRect, FALSE);
    ScriptedItem* b = AddItem(CTavixDocItem::kCategoryRect, FALSE);
    ScriptedItem legend(CTavixDocItem::kCategoryRect, FALSE);
    legend.SetParentItem(a);

    // Topmost item forward: no change, yet the document counts as modified.
    view.Select(b);
    // b is already last on the page at index 1, so it stays there.
    commands.OnBringForward();
    EXPECT_EQ(page->IndexOf(b), 1);
    EXPECT_TRUE(doc.IsModified());

    // A sub-item's stacking commands move its parent: a goes from index 0 to 1 and back. Each of
    // the three commands repaints, including the one that moved nothing.
    view.Select(&legend);
    commands.OnBringForward();
    EXPECT_EQ(page->IndexOf(a), 1);
    commands.OnSendBackward();
    EXPECT_EQ(page->IndexOf(a), 0);
    EXPECT_EQ(view.Count("invalidate"), 3);
}

TEST_F(ItemCommandsTest, DeleteDeselectsFirst)
{
    AddItem(CTavixDocItem::kCategoryRect, FALSE);
    ScriptedItem* b = AddItem(CTavixDocItem::kCategoryRect, FALSE);
    view.Select(b);
    // The view is told to deselect before the item leaves the page, then repaints; the other item
    // stays.
    commands.OnDeleteItem();
    EXPECT_EQ(page->GetItemCount(), 1);
    EXPECT_EQ(page->IndexOf(b), -1);
    EXPECT_EQ(view.selected, nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"deselect", "invalidate"}));
}

// --- Net diameter alignment

TEST_F(ItemCommandsTest, NetAlignmentSeedsAndResizesEveryNetAboutItsCentre)
{
    doc.SetPaperSize(SIZE{21000, 29700});
    // The rose is 80 mm wide with centre (6000, 7000); the net's width of 5001 gives centre 2500
    // by integer halving.
    ScriptedItem* rose = AddItem(CTavixDocItem::kCategoryRound, TRUE, RECT{2000, 3000, 10000, 11000});
    ScriptedItem* net = AddItem(CTavixDocItem::kCategoryRound, TRUE, RECT{0, 0, 5001, 5001});
    ScriptedItem* graph = AddItem(CTavixDocItem::kCategoryRect, TRUE, RECT{0, 0, 3000, 2000});

    double seeded = 0;
    int limit = 0;
    ui.OnDialog<CNetSizeDlg>([&](CNetSizeDlg& d) {
        seeded = d.m_diameter;
        limit = d.m_upperLimit;
        d.SetDlgItemText(IDC_NET_SIZE_DIAMETER, "60.01");
        d.PressButton(IDOK);
    });
    view.Select(rose);
    // The dialog is seeded from the selected round item's width, 8000 = 80.0 mm, and its upper
    // limit equals the paper's height of 29700 here.
    commands.OnAlignNetSize();
    EXPECT_DOUBLE_EQ(seeded, 80.0);
    EXPECT_EQ(limit, 29700);
    // d = 6001: from the centre - 3000 to the centre + 3001.
    EXPECT_EQ(rose->GetRect(), (RECT{6000 - 3000, 7000 - 3000, 6000 + 3001, 7000 + 3001}));
    // Every round item on the page is resized, not only the selected one, while the rectangular
    // graph keeps its rectangle.
    EXPECT_EQ(net->GetRect(), (RECT{2500 - 3000, 2500 - 3000, 2500 + 3001, 2500 + 3001}));
    EXPECT_EQ(graph->GetRect(), (RECT{0, 0, 3000, 2000}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"tracker", "invalidate"}));

    // With a non-round item selected, the seed is 60.0 mm.
    view.Select(graph);
    commands.OnAlignNetSize();
    EXPECT_DOUBLE_EQ(seeded, 60.0);
}

TEST_F(ItemCommandsTest, NetAlignmentCancelledChangesNothing)
{
    ScriptedItem* net = AddItem(CTavixDocItem::kCategoryRound, TRUE, RECT{0, 0, 5000, 5000});
    commands.OnAlignNetSize(); // unscripted: cancelled
    EXPECT_EQ(net->GetRect(), (RECT{0, 0, 5000, 5000}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.calls.empty());
}

} // namespace
