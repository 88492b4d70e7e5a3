/*
 * Tests the document page: its item array and z-order, hit testing, view propagation, the item
 * factory, placing and binding new items, and the page's stored record. A scripted shell installed
 * by the fixture hands out unique ids starting at 5000 and supplies a data-set list, so binding
 * can link the current data set. Two test-only subclasses extend the factory: TestGraph carries an
 * extra stored field, an enabled data link and an optional title sub-item, and TestPage can create
 * it. The record tests store pages into bytes, patch chosen offsets, and check that loading either
 * fully succeeds or throws CArchiveException with the target page left as it was.
 */
#include "data/CDataSetList.h"
#include "data/CDataSetRefList.h"
#include "data/CDataTable.h"
#include "data/CFilterDlg.h"
#include "data/CRealColumn.h"
#include "data/CTvqFile.h"
#include "document/CPointArray.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocPage.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CScriptedUi.h"
#include "platform/CWnd.h"
#include "support/ArchiveBytes.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Shell services for the tests: a private data-set list, and a data-set dialog that records how it
// was called instead of showing anything.
class TestShell : public CDefaultShellServices {
public:
    // The base takes 5000 as its first id; BindNewItem below hands out 5000 to the first new item.
    TestShell() : CDefaultShellServices(5000) {}
    CDataSetList& GetDataSetList() override { return list; }
    // Counts calls and keeps the owner window so the Ctrl-click test can check both; returning
    // IDCANCEL means the dialog never links a data set.
    int DoDataSetDialog(CWnd* parent, CDataSetRefList&) override
    {
        ++dialogs;
        dialogParent = parent;
        return IDCANCEL;
    }
    CDataSetList list;
    int dialogs = 0;
    CWnd* dialogParent = nullptr;
};

// A graph-like item: identity of its own, an enabled data link, an extra stored field, and
// optionally one visible sub-item (a title) that it asks first in HitTestItem.
class TestGraph : public CTavixDocItem {
public:
    // TestPage's factory creates a TestGraph for this type code, so records naming it load back as
    // this class.
    static constexpr int kType = kTypeAcmWidthGraph;
    TestGraph()
    {
        SetCategory(kCategoryRect);
        SetTypeCode(kType);
        // An enabled data source is what lets BindNewItem attach the current data set; the plain
        // item in the same test ends up with no data.
        m_dataSource.SetEnabled(TRUE);
        // s_alive counts live instances, so the cut-record test can check that no half-read graph
        // is left alive after a failed load.
        ++s_alive;
    }
    ~TestGraph() override { --s_alive; }
    const char* GetClassName() const override { return "TestGraph"; }
    // The extra field is written as a 32-bit int straight after the base record and read back into
    // the same place, so a record for this type needs those four bytes.
    void Serialize(CArchive& ar) override
    {
        CTavixDocItem::Serialize(ar);
        if (ar.IsStoring())
            ar << int32_t(extra);
        else
            ar >> extra;
    }
    // The title is not in the page's array, so it only gets the view if the graph passes it on.
    void SetView(CWnd* view) override
    {
        CTavixDocItem::SetView(view);
        if (title)
            title->SetView(view);
    }
    // The visible title is asked first, so a point inside both resolves to the title; when hidden,
    // the graph's own rectangle decides.
    CTavixDocItem* HitTestItem(POINT point) override
    {
        if (title && title->IsVisible())
            if (CTavixDocItem* hit = title->HitTestItem(point))
                return hit;
        return CTavixDocItem::HitTestItem(point);
    }
    BOOL OnPlaced(int) override { return placedAnswer; }

    int32_t extra = 0;
    CTavixDocItem* title = nullptr; // not owned in the test
    BOOL placedAnswer = TRUE;
    static int s_alive;
};
int TestGraph::s_alive = 0;

// A page whose factory also makes the test graph.
class TestPage : public CTavixDocPage {
public:
    // Extends the page factory by one type code; every other code falls through to the base
    // factory.
    CTavixDocItem* CreateItem(int typeCode) override
    {
        if (typeCode == TestGraph::kType)
            return new TestGraph;
        return CTavixDocPage::CreateItem(typeCode);
    }
};

// Returns a new heap item with the given rectangle; once added, the page holds it and the tests
// never delete it themselves.
CTavixDocItem* Box(RECT r)
{
    auto* item = new CTavixDocItem;
    item->SetRect(r);
    return item;
}

// Snapshot of the page's items in array order, which is also bottom-to-top z-order.
std::vector<CTavixDocItem*> Order(const CTavixDocPage& page)
{
    std::vector<CTavixDocItem*> items;
    for (int i = 0; i < page.GetItemCount(); ++i)
        items.push_back(page.GetItem(i));
    return items;
}

class DocPageTest : public ::testing::Test {
protected:
    // Installs the test shell and keeps the one it replaced; TearDown puts that back so the swap
    // does not outlive the test.
    void SetUp() override { m_previous = SetShellServices(&m_shell); }
    void TearDown() override { SetShellServices(m_previous); }

    // Registers a small data set and makes it current.
    CDataTable* RegisterCurrentDataSet()
    {
        // The table is built locally, saved as a .tvq file and opened again through the list, so
        // the returned pointer is the list's table, not this local one.
        CDataTable table;
        table.SetId(7001);
        table.SetTitle("孔1");
        CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 3});
        for (double d : {1.0, 2.5, 4.0})
            depth.AddValue(d);
        table.AddColumn(depth);
        table.UpdateRanges();
        const std::string path = m_folder.PathOf("a.tvq");
        EXPECT_TRUE(CTvqFile().Save(path.c_str(), &table, nullptr));
        DWORD error = 0;
        // On failure the error code from OpenFile is shown with the assertion.
        const int index = m_shell.list.OpenFile(nullptr, path.c_str(), &error);
        EXPECT_GE(index, 0) << error;
        CDataTable* registered = m_shell.list.GetTable(index);
        m_shell.list.SetCurrentTable(registered);
        return registered;
    }

    CScriptedUi m_ui;
    TestShell m_shell;
    IShellServices* m_previous = nullptr;
    // Temporary folder that holds the saved data-set file.
    TestFolder m_folder{"vrd_page"};
};

// --- Array and z-order

TEST(DocPageItems, AddInsertRemoveAndZOrder)
{
    CTavixDocPage page;
    CTavixDocItem* a = Box(RECT{0, 0, 10, 10});
    CTavixDocItem* b = Box(RECT{0, 0, 10, 10});
    CTavixDocItem* c = Box(RECT{0, 0, 10, 10});
    CTavixDocItem* d = Box(RECT{0, 0, 10, 10});
    // AddItem returns the new index; InsertItem(99) on a three-item array clamps to the end and
    // returns 3.
    EXPECT_EQ(page.AddItem(a), 0);
    EXPECT_EQ(page.AddItem(c), 1);
    EXPECT_EQ(page.InsertItem(1, b), 1);
    EXPECT_EQ(page.InsertItem(99, d), 3);
    // A null item or a negative index is refused with -1 and nothing is added.
    EXPECT_EQ(page.AddItem(nullptr), -1);
    EXPECT_EQ(page.InsertItem(-1, a), -1);
    EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{a, b, c, d}));
    EXPECT_EQ(page.GetItem(4), nullptr);
    EXPECT_EQ(page.GetItem(-1), nullptr);

    // BringForward moves an item one step toward the end of the array (the top): b goes from index
    // 1 to 2. SendBackward moves one step toward the start: d goes from 3 to 2.
    page.BringForward(b);
    EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{a, c, b, d}));
    page.SendBackward(d);
    EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{a, c, d, b}));

    // Nothing moves past the ends, and strangers are ignored.
    CTavixDocItem stranger;
    // b is already last and a already first, so these do nothing; an item not on the page and a
    // null pointer are ignored.
    page.BringForward(b);
    page.SendBackward(a);
    page.BringForward(&stranger);
    page.SendBackward(nullptr);
    page.DeleteItem(&stranger);
    EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{a, c, d, b}));

    page.DeleteItem(d);
    EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{a, c, b}));
    // With three items, index 3 is out of range and RemoveAt returns false.
    EXPECT_FALSE(page.RemoveAt(3));
    EXPECT_TRUE(page.RemoveAt(0));
    EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{c, b}));
}

TEST(DocPageItems, SetCapacityFollowsTheContainerRules)
{
    CTavixDocPage page;
    // A negative capacity is refused; shrinking below the item count deletes the items past the
    // new capacity, and 0 empties the page.
    EXPECT_FALSE(page.SetCapacity(-1));
    EXPECT_TRUE(page.SetCapacity(5));
    EXPECT_EQ(page.GetCapacity(), 5);
    for (int i = 0; i < 4; ++i)
        page.AddItem(new CTavixDocItem);
    EXPECT_TRUE(page.SetCapacity(2)); // deletes the items from 2 on
    EXPECT_EQ(page.GetItemCount(), 2);
    EXPECT_TRUE(page.SetCapacity(0));
    EXPECT_EQ(page.GetItemCount(), 0);
    EXPECT_EQ(page.GetCapacity(), 0);
}

TEST(DocPageItems, HitTestFromTheTopAndIntoContainers)
{
    CTavixDocPage page;
    auto* graph = new TestGraph;
    graph->SetRect(RECT{0, 0, 100, 100});
    CTavixDocItem title;
    title.SetRect(RECT{10, 10, 30, 20});
    title.SetParentItem(graph);
    graph->title = &title;
    CTavixDocItem* over = Box(RECT{50, 50, 150, 150});
    page.AddItem(graph);
    page.AddItem(over);

    // Both items contain (60, 60); the one later in the array is on top and wins.
    EXPECT_EQ(page.HitTestItem(POINT{60, 60}), over);  // later in the array wins
    EXPECT_EQ(page.HitTestItem(POINT{15, 15}), &title); // the container answers with its sub-item
    title.SetVisible(FALSE);
    EXPECT_EQ(page.HitTestItem(POINT{15, 15}), graph);
    // (150, 150) lies on the right and bottom edge of over's RECT{50, 50, 150, 150} and outside
    // graph, so no item contains it.
    EXPECT_EQ(page.HitTestItem(POINT{150, 150}), nullptr);

    // After over moves below graph, graph is later in the array and answers first.
    page.SendBackward(over);
    EXPECT_EQ(page.HitTestItem(POINT{60, 60}), graph);
}

TEST(DocPageItems, ViewReachesEveryItem)
{
    CWnd view;
    CTavixDocPage page;
    CTavixDocItem* a = Box(RECT{});
    page.AddItem(a);
    EXPECT_EQ(a->GetView(), nullptr);
    // SetView reaches items already on the page, and items added later get the page's view on
    // AddItem.
    page.SetView(&view);
    EXPECT_EQ(a->GetView(), &view);
    CTavixDocItem* b = Box(RECT{});
    page.AddItem(b);
    EXPECT_EQ(b->GetView(), &view);
    // A null view leaves the page's current view in place.
    page.SetView(nullptr);
    EXPECT_EQ(page.GetView(), &view);
}

// --- Factory and placement

TEST_F(DocPageTest, FactoryRefusesCodesWithoutAClass)
{
    CTavixDocPage page;
    page.AddItem(Box(RECT{}));
    // None of these codes has a class: CreateItem returns null, CreateItemAt returns -1, the page
    // keeps its single item, and no data-set dialog is opened.
    for (int code : {0, 2, 3, 5, 34, 35, 36, 37, 38, 39, 40, 41, 42, 64, 99, -1}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(page.CreateItem(code), nullptr);
        EXPECT_EQ(page.CreateItemAt(code, 0, POINT{100, 100}, SIZE{}), -1);
        EXPECT_EQ(page.GetItemCount(), 1);
    }
    EXPECT_EQ(m_shell.dialogs, 0);
}

TEST_F(DocPageTest, ClickedLineIsNotPlaced)
{
    CTavixDocPage page;
    // The factory can make a line, but a click alone does not place one: CreateItemAt refuses it
    // with -1.
    CTavixDocItem* line = page.CreateItem(CTavixDocItem::kTypeLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetCategory(), CTavixDocItem::kCategoryDrawing);
    EXPECT_EQ(line->GetTypeCode(), CTavixDocItem::kTypeLine);
    delete line;
    EXPECT_EQ(page.CreateItemAt(CTavixDocItem::kTypeLine, 0, POINT{1, 1}, SIZE{}), -1);
    EXPECT_EQ(page.GetItemCount(), 0);
}

TEST_F(DocPageTest, AddLineItemTakesTheBoundsOfThePoints)
{
    CTavixDocPage page;
    CPointArray points;
    points.Add(POINT{300, 500});
    points.Add(POINT{100, 900});
    CPointArray one;
    one.Add(POINT{1, 1});
    // A single point is not enough for a line and is refused.
    EXPECT_EQ(page.AddLineItem(one), -1);
    EXPECT_EQ(page.GetItemCount(), 0);
    ASSERT_EQ(page.AddLineItem(points), 0);
    CTavixDocItem* line = page.GetItem(0);
    EXPECT_EQ(line->GetTypeCode(), CTavixDocItem::kTypeLine);
    // The position is the top-left of the points' bounds: min x of 300 and 100 is 100, min y of
    // 500 and 900 is 500. No unique id is drawn here, so it stays 0.
    EXPECT_EQ(line->GetPosition(), (POINT{100, 500}));
    EXPECT_EQ(line->GetUniqueId(), 0u);
}

TEST_F(DocPageTest, TextIsPlacedAtTheClickWhenItsPropertiesAreAccepted)
{
    CWnd view;
    CTavixDocPage page;
    page.SetView(&view);
    // Cancelled: nothing placed.
    EXPECT_EQ(page.CreateItemAt(CTavixDocItem::kTypeText, 0, POINT{300, 400}, SIZE{}), -1);
    EXPECT_EQ(page.GetItemCount(), 0);

    // With unscripted dialogs accepted, the text lands at the click point, takes the page's view
    // and gets a nonzero id.
    m_ui.SetUnscriptedPressesOK(true);
    ASSERT_EQ(page.CreateItemAt(CTavixDocItem::kTypeText, 0, POINT{300, 400}, SIZE{}), 0);
    CTavixDocItem* text = page.GetItem(0);
    EXPECT_EQ(text->GetTypeCode(), CTavixDocItem::kTypeText);
    EXPECT_EQ(text->GetPosition(), (POINT{300, 400}));
    EXPECT_EQ(text->GetView(), &view);
    EXPECT_NE(text->GetUniqueId(), 0u);
}

TEST_F(DocPageTest, BindNewItemGivesFreshIdsAndTheCurrentDataSet)
{
    CDataTable* current = RegisterCurrentDataSet();
    ASSERT_NE(current, nullptr);
    // Marking 5001 as used makes the id source skip it.
    m_shell.NoteUsedId(5001);

    CWnd view;
    CTavixDocPage page;
    page.SetView(&view);
    CTavixDocItem plain;
    plain.SetParentId(44);
    TestGraph graph;
    // BindNewItem clears the parent id and draws a fresh id: plain gets 5000, graph gets 5002
    // because 5001 is taken. Only the graph, whose data link is enabled, takes the current data
    // set.
    page.BindNewItem(&plain, 0);
    page.BindNewItem(&graph, MK_LBUTTON);
    EXPECT_EQ(plain.GetParentId(), 0u);
    EXPECT_EQ(plain.GetUniqueId(), 5000u);
    EXPECT_EQ(graph.GetUniqueId(), 5002u); // 5001 is taken
    EXPECT_FALSE(plain.UsesData());
    ASSERT_TRUE(graph.HasDataTable());
    EXPECT_EQ(graph.GetDataSource().GetDataSetRefs()->GetCount(), 1);
    EXPECT_EQ(m_shell.dialogs, 0);

    // Ctrl held: the data-set dialog instead, with the page's view as owner.
    TestGraph chosen;
    // With Ctrl held the shell's data-set dialog opens instead, owned by the page's view;
    // TestShell cancels it, so no table is linked.
    page.BindNewItem(&chosen, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(m_shell.dialogs, 1);
    EXPECT_EQ(m_shell.dialogParent, &view);
    EXPECT_FALSE(chosen.HasDataTable());
    // Linking a data set draws ids for its copy too; the item's id is still a new one.
    EXPECT_GT(chosen.GetUniqueId(), graph.GetUniqueId());

    // A cancelled dialog while a table is linked changes nothing.
    EXPECT_FALSE(graph.DoDataSetDialog(nullptr));
    EXPECT_TRUE(graph.HasDataTable());

    // The filter dialog runs on the linked table; only OK counts as a change.
    EXPECT_FALSE(graph.DoFilterDialog(&view));
    m_ui.OnDialog<CFilterDlg>([](CFilterDlg& d) { d.EndDialog(IDOK); });
    EXPECT_TRUE(graph.DoFilterDialog(&view));
    ASSERT_EQ(m_ui.Dialogs().size(), 2u);
    EXPECT_EQ(m_ui.Dialogs()[0].id, UINT(IDD_FILTER));
}

TEST_F(DocPageTest, BindNewItemWithoutCurrentDataSetLeavesItWithout)
{
    // With no current data set registered, binding leaves the graph without a table and without
    // data-set refs.
    CTavixDocPage page;
    TestGraph graph;
    page.BindNewItem(&graph, 0);
    EXPECT_FALSE(graph.HasDataTable());
    EXPECT_FALSE(graph.GetDataSource().HasDataSets());
}

// --- Page record

TEST_F(DocPageTest, RecordLayoutAndRoundTrip)
{
    RegisterCurrentDataSet();
    TestPage page;
    page.SetIndex(2);
    page.SetZoom(150);
    page.SetViewCenter(POINT{10500, -20});

    CTavixDocItem* box = Box(RECT{10, 20, 110, 220});
    box->SetUniqueId(6000);
    page.AddItem(box);
    // A graph with no data set is left out of the record, so CountStoredItems counts 2 of the 3
    // items.
    auto* dropped = new TestGraph; // no data set: not stored
    page.AddItem(dropped);
    auto* graph = new TestGraph;
    page.BindNewItem(graph, 0);
    graph->SetRect(RECT{0, 0, 500, 400});
    graph->extra = 42;
    page.AddItem(graph);
    ASSERT_TRUE(graph->GetDataSource().HasDataSets());
    EXPECT_EQ(page.CountStoredItems(), 2);

    const ByteVector bytes = Store(page);
    // The expected head is the 16-bit marker, then 32-bit ints: 100, the index 2, the stored count
    // 2, the zoom 150, the view centre (10500, -20), then one category and type pair per stored
    // item: (0, 0) for the box and (2, kType) for the graph.
    ByteVector head;
    Put16(head, 0x4750);
    for (int32_t v : {100, 2, 2, 150, 10500, -20, 0, 0, 2, TestGraph::kType})
        PutInt(head, v);
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(ByteVector(bytes.begin(), bytes.begin() + head.size()), head);
    // The first item record follows at once.
    EXPECT_EQ(bytes[head.size()], 0x44);
    EXPECT_EQ(bytes[head.size() + 1], 0x4D);

    CWnd view;
    TestPage loaded;
    loaded.SetView(&view);
    // Loading replaces this existing item rather than appending to it.
    loaded.AddItem(new CTavixDocItem); // replaced by the load
    CArchive in(bytes);
    loaded.Serialize(in);
    // The whole record is consumed; loaded items take the page's view, and the graph gets back its
    // extra field, its id and one data-set ref.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetIndex(), 2);
    EXPECT_EQ(loaded.GetZoom(), 150);
    EXPECT_EQ(loaded.GetViewCenter(), (POINT{10500, -20}));
    ASSERT_EQ(loaded.GetItemCount(), 2);
    EXPECT_EQ(loaded.GetItem(0)->GetRect(), (RECT{10, 20, 110, 220}));
    EXPECT_EQ(loaded.GetItem(0)->GetUniqueId(), 6000u);
    EXPECT_EQ(loaded.GetItem(0)->GetView(), &view);
    auto* g = dynamic_cast<TestGraph*>(loaded.GetItem(1));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->extra, 42);
    EXPECT_EQ(g->GetUniqueId(), graph->GetUniqueId());
    EXPECT_EQ(g->GetDataSource().GetDataSetRefs()->GetCount(), 1);

    // Stored again, the bytes are the same.
    EXPECT_EQ(Store(loaded), bytes);
}

TEST_F(DocPageTest, DiagramWithoutDataSetIsDroppedOnSave)
{
    TestPage page;
    page.AddItem(new TestGraph);
    const ByteVector bytes = Store(page);
    // Without stored items the record is the 2-byte marker plus six ints, 2 + 6 * 4 = 26 bytes,
    // and the stored count sits at offset 10, after the marker, the 100 and the index.
    EXPECT_EQ(bytes.size(), 26u);
    EXPECT_EQ(bytes[10], 0); // n
    TestPage loaded;
    loaded.AddItem(new CTavixDocItem);
    CArchive in(bytes);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetItemCount(), 0);
}

TEST_F(DocPageTest, LoadedIdsAreNeverHandedOutAgain)
{
    CTavixDocPage page;
    CTavixDocItem* a = Box(RECT{});
    a->SetUniqueId(5000);
    page.AddItem(a);
    const ByteVector bytes = Store(page);

    CTavixDocPage loaded;
    CArchive in(bytes);
    loaded.Serialize(in);
    TestGraph fresh;
    // Loading id 5000 marks it used, so the next fresh id is 5001 rather than the shell's first
    // id.
    loaded.BindNewItem(&fresh, 0);
    EXPECT_EQ(fresh.GetUniqueId(), 5001u);
}

TEST_F(DocPageTest, PairsTheFactoryCannotCreateFailTheWholeLoad)
{
    CTavixDocPage one;
    one.AddItem(Box(RECT{1, 2, 3, 4}));
    const ByteVector good = Store(one);

    struct Case {
        int category;
        int type;
        bool loads;
    };
    const Case cases[] = {
        {0, 0, true},
        {3, 3, true},    // other categories come back as plain items
        {7, 99, true},
        {2, 36, false},  // the plain page has no class for it
        {1, 32, false},
        {4, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category * 1000 + c.type);
        // Offsets in a one-item record: the head is 26 bytes, the pair follows at 26 and 30, and
        // the item record starts at 34 with its own category at +22 and type at +26. The patch
        // writes each int little-endian.
        ByteVector bytes = good;
        // Patch the pair and the record's own category and type code.
        auto patch = [&](size_t at, int32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = BYTE(uint32_t(v) >> (8 * i));
        };
        patch(26, c.category);
        patch(30, c.type);
        patch(34 + 22, c.category);
        patch(34 + 26, c.type);

        CTavixDocPage page;
        page.SetZoom(33);
        CTavixDocItem* keep = Box(RECT{});
        page.AddItem(keep);
        CArchive in(bytes);
        // A failed load throws and leaves the page untouched: the existing item and zoom 33
        // survive, so loading is all or nothing.
        if (c.loads) {
            page.Serialize(in);
            ASSERT_EQ(page.GetItemCount(), 1);
            EXPECT_EQ(page.GetItem(0)->GetCategory(), c.category);
            EXPECT_EQ(page.GetItem(0)->GetTypeCode(), c.type);
        } else {
            EXPECT_THROW(page.Serialize(in), CArchiveException);
            EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{keep}));
            EXPECT_EQ(page.GetZoom(), 33);
        }
    }
}

// A page's pair decides the class; a plain item (a category the factory does not make)
// then takes its category and type code from its own record, and the page writes those
// back. A record that names another pair than the page's would save into a page that
// loads as another class or not at all, so it is refused; whatever loads saves into a
// record that loads back the same.
TEST_F(DocPageTest, WhatLoadsSavesIntoARecordThatLoadsTheSame)
{
    TestPage one;
    one.AddItem(Box(RECT{1, 2, 3, 4}));
    const ByteVector good = Store(one);

    struct Case {
        int pairCategory, pairType;     // in the page record
        int recordCategory, recordType; // in the item's own record
        bool loads;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true},
        {3, 3, 3, 3, true},
        {7, 99, 7, 99, true},
        {2, TestGraph::kType, 2, TestGraph::kType, true},
        {4, TestGraph::kType, 2, TestGraph::kType, true}, // the factory's class decides
        {0, 0, 4, 1, false},                              // would come back as a line
        {0, 0, 4, 4, false},                              // ... as a text
        {0, 0, 2, TestGraph::kType, false},               // ... as the graph
        {0, 0, 1, 0, false},                              // ... as no class at all
        {5, 0, 0, 0, false},
        {3, 3, 3, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pair (" << c.pairCategory << ", " << c.pairType << "), record ("
                                        << c.recordCategory << ", " << c.recordType << ")");
        ByteVector bytes = good;
        auto patch = [&](size_t at, int32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = BYTE(uint32_t(v) >> (8 * i));
        };
        patch(26, c.pairCategory);
        patch(30, c.pairType);
        patch(34 + 22, c.recordCategory);
        patch(34 + 26, c.recordType);
        // The graph's record needs its extra int after the base record; without these four bytes
        // the read would run off the end.
        if (c.recordType == TestGraph::kType)
            PutInt(bytes, 7); // the graph's own field after the base record

        TestPage page;
        page.SetZoom(33);
        CTavixDocItem* keep = Box(RECT{});
        page.AddItem(keep);
        CArchive in(bytes);
        if (!c.loads) {
            EXPECT_THROW(page.Serialize(in), CArchiveException);
            EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{keep}));
            EXPECT_EQ(page.GetZoom(), 33);
            continue;
        }
        page.Serialize(in);
        ASSERT_EQ(page.GetItemCount(), 1);
        // Whatever loaded is stored and loaded again; class, category, type code and the stored
        // bytes must all match the first load.
        const ByteVector saved = Store(page);
        TestPage again;
        CArchive in2(saved);
        ASSERT_NO_THROW(again.Serialize(in2));
        ASSERT_EQ(again.GetItemCount(), 1);
        EXPECT_STREQ(again.GetItem(0)->GetClassName(), page.GetItem(0)->GetClassName());
        EXPECT_EQ(again.GetItem(0)->GetCategory(), page.GetItem(0)->GetCategory());
        EXPECT_EQ(again.GetItem(0)->GetTypeCode(), page.GetItem(0)->GetTypeCode());
        EXPECT_EQ(Store(again), saved);
    }
}

TEST_F(DocPageTest, CountsAreCheckedBeforeAllocating)
{
    for (int32_t n : {-1, 2, 1000000, INT32_MAX}) {
        SCOPED_TRACE(n);
        ByteVector bytes;
        Put16(bytes, 0x4750);
        // Index 0, a stored count n, zoom 100, centre (0, 0), then only one pair follows. Every n
        // here (negative, larger than the pairs present, or huge) must throw before anything is
        // allocated, leaving the page empty.
        for (int32_t v : {100, 0, n, 100, 0, 0})
            PutInt(bytes, v);
        PutInt(bytes, 0); // one pair only
        PutInt(bytes, 0);
        CTavixDocPage page;
        CArchive in(bytes);
        EXPECT_THROW(page.Serialize(in), CArchiveException);
        EXPECT_EQ(page.GetItemCount(), 0);
    }
}

TEST_F(DocPageTest, CutAndRandomRecordsFailCleanly)
{
    RegisterCurrentDataSet();
    TestPage source;
    source.SetZoom(80);
    source.AddItem(Box(RECT{5, 5, 50, 50}));
    auto* graph = new TestGraph;
    source.BindNewItem(graph, 0);
    graph->extra = 9;
    source.AddItem(graph);
    source.AddItem(Box(RECT{7, 7, 70, 70}));
    CPointArray points;
    points.Add(POINT{0, 0});
    points.Add(POINT{90, 40});
    source.AddLineItem(points);
    const ByteVector whole = Store(source);
    {
        TestPage page;
        CArchive in(whole);
        page.Serialize(in);
        ASSERT_EQ(page.GetItemCount(), 4);
        // The record holds four items; the last, added through AddLineItem, loads back as the line
        // class.
        EXPECT_STREQ(page.GetItem(3)->GetClassName(), "CDocItemLine");
    }
    const int alive = TestGraph::s_alive;

    // Every prefix shorter than the whole record must throw, keep the page's item and zoom, and
    // leave the live TestGraph count where it was.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        TestPage page;
        page.SetZoom(11);
        CTavixDocItem* keep = Box(RECT{});
        page.AddItem(keep);
        CArchive in(whole.data(), cut);
        EXPECT_THROW(page.Serialize(in), CArchiveException) << cut;
        EXPECT_EQ(Order(page), (std::vector<CTavixDocItem*>{keep})) << cut;
        EXPECT_EQ(page.GetZoom(), 11) << cut;
        EXPECT_EQ(TestGraph::s_alive, alive) << cut; // nothing half-read is kept
    }

    // A fixed seed keeps the random rounds repeatable. Odd rounds change three bytes of the good
    // record; even rounds send up to 159 random bytes.
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        ByteVector bytes = whole;
        // Flip a few bytes of a good record, or send plain noise.
        if (round % 2) {
            for (int k = 0; k < 3; ++k)
                bytes[rng() % bytes.size()] = BYTE(rng());
        } else {
            bytes.assign(rng() % 160, 0);
            for (BYTE& b : bytes)
                b = BYTE(rng());
        }
        TestPage page;
        CArchive in(bytes);
        try {
            page.Serialize(in);
        } catch (const CArchiveException&) {
            // A load that succeeds is accepted; one that throws must leave the fresh page with no
            // items.
            EXPECT_EQ(page.GetItemCount(), 0);
        }
    }
}

} // namespace
