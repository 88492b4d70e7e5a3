/*
 * Tests CTavixDocItem, the base of document items. It covers how an anchor mode, position and size
 * give a rectangle and back, and how sub-items keep a centre offset from their parent. It also
 * covers hit testing, activation, the data-link commands routed through the shell services, and
 * the binary record Serialize writes and reads. Geometry tests build items directly, while data
 * and record tests run under DocItemTest, which installs a scripted shell for each test. Record
 * tests assemble expected bytes with Put16/PutInt and end each record with the bytes of a default
 * data link.
 */
#include "data/CDataSetRefList.h"
#include "data/CFilterDlg.h"
#include "data/CGraphDataSource.h"
#include "document/CTavixDocItem.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CScriptedUi.h"
#include "platform/CWnd.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

// Serializing a default-constructed CGraphDataSource gives the bytes that close each item record
// built here, so expected buffers can be assembled without spelling out the link's own layout.
ByteVector DisabledLinkRecord()
{
    CGraphDataSource link;
    CArchive ar;
    link.Serialize(ar);
    return ar.GetBuffer();
}

// The shell's data-set dialog answers from a script.
class DialogShell : public CDefaultShellServices {
public:
    // The 5000 passed to the base is where NewUniqueId starts in these tests; the round-trip test
    // relies on it when it expects 5000 and then 5003.
    DialogShell() : CDefaultShellServices(5000) {}
    // Counts calls and remembers the parent window so tests can check that the item reached the
    // shell and passed its view through; the reference list is left alone and the scripted answer
    // is returned.
    int DoDataSetDialog(CWnd* parent, CDataSetRefList&) override
    {
        ++calls;
        lastParent = parent;
        return answer;
    }
    int answer = IDCANCEL;
    int calls = 0;
    CWnd* lastParent = nullptr;
};

// An item with an identity of its own and a data link, as graphs have.
class DataItem : public CTavixDocItem {
public:
    // Category, type code, activation and an enabled link are set here so the item takes the data
    // and activation paths that a plain CTavixDocItem refuses.
    DataItem()
    {
        SetCategory(kCategoryRect);
        SetTypeCode(kTypeAcmWidthGraph);
        SetCanActivate(TRUE);
        m_dataSource.SetEnabled(TRUE);
    }
};

class DocItemTest : public ::testing::Test {
protected:
    // The previous services are kept and put back in TearDown, so the scripted shell never
    // outlives the test that installed it.
    void SetUp() override { m_previous = SetShellServices(&m_shell); }
    void TearDown() override { SetShellServices(m_previous); }

    DialogShell m_shell;
    IShellServices* m_previous = nullptr;
};

RECT R(LONG l, LONG t, LONG r, LONG b)
{
    return RECT{l, t, r, b};
}

// An item of an anchor mode at an anchor with a size, and the rectangle it gives.
struct AnchorCase {
    int mode;
    POINT anchor;
    SIZE size;
    RECT rect;
};

// A fresh item per case keeps state from an earlier case out of the rectangle.
RECT RectOf(const AnchorCase& c)
{
    CTavixDocItem item;
    item.SetAnchorMode(c.mode);
    item.SetPosition(c.anchor);
    item.SetSize(c.size);
    return item.GetRect();
}

// --- Geometry

TEST(DocItemGeometry, AnchorModesGiveRectangleAndBack)
{
    // Per these cases mode 0 anchors the top-left corner, 1 the top-right, 2 the bottom-right, 3
    // the bottom-left and 4 the centre; with centre (100, 100) and size 5 × 3 the left is 100 -
    // 5/2 = 98 and the top 100 - 3/2 = 99. Modes outside 0..4 give an empty rectangle.
    const AnchorCase cases[] = {
        {0, {100, 200}, {30, 40}, R(100, 200, 130, 240)},
        {1, {100, 200}, {30, 40}, R(70, 200, 100, 240)},
        {2, {100, 200}, {30, 40}, R(70, 160, 100, 200)},
        {3, {100, 200}, {30, 40}, R(100, 160, 130, 200)},
        {4, {100, 100}, {5, 3}, R(98, 99, 103, 102)},
        {4, {-100, -100}, {5, 3}, R(-102, -101, -97, -98)}, // halves truncate toward zero
        {5, {100, 200}, {30, 40}, R(0, 0, 0, 0)},
        {-1, {100, 200}, {30, 40}, R(0, 0, 0, 0)},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(RectOf(c), c.rect);

        // Setting the rectangle it gave puts the anchor back (an unknown mode keeps it).
        CTavixDocItem other;
        other.SetAnchorMode(c.mode);
        other.SetPosition(POINT{7, 9});
        // The position starts at (7, 9) so that, for an unknown mode, the test can see SetRect
        // left the anchor where it was while still taking the new size.
        other.SetRect(R(c.anchor.x, c.anchor.y, c.anchor.x + c.size.cx, c.anchor.y + c.size.cy));
        if (c.mode >= 0 && c.mode <= 4) {
            const RECT given = R(c.anchor.x, c.anchor.y, c.anchor.x + c.size.cx, c.anchor.y + c.size.cy);
            EXPECT_EQ(other.GetRect(), given);
        } else {
            EXPECT_EQ(other.GetPosition(), (POINT{7, 9}));
            EXPECT_EQ(other.GetSize(), c.size);
        }
    }
}

// A damaged record may hold an anchor and a size whose far edge, centre or parent offset
// is no page coordinate: edges stop at the ends of the coordinates, centres lie halfway.
TEST(DocItemGeometry, FarEdgesStopAtTheEndsOfTheCoordinates)
{
    const int hi = INT_MAX, lo = INT_MIN;
    // Take {4, {hi, lo}, {hi, hi}}: the left is hi - hi/2 = hi/2 + 1 and the top, lo - hi/2, is
    // clamped to lo. The far edges are taken from the clamped near edges, so the right stops at hi
    // and the bottom is lo + hi = -1.
    const AnchorCase cases[] = {
        {0, {hi - 10, lo + 10}, {100, -100}, R(hi - 10, lo + 10, hi, lo)},
        {1, {lo + 10, hi - 10}, {100, 100}, R(lo, hi - 10, lo + 10, hi)},
        {2, {lo, lo}, {hi, hi}, R(lo, lo, lo, lo)},
        {3, {hi, lo}, {-hi, hi}, R(hi, lo, 0, lo)},
        {4, {hi, lo}, {hi, hi}, R(hi / 2 + 1, lo, hi, -1)},   // the top stops at lo
        {4, {hi, hi}, {lo, lo}, R(hi, hi, -1, -1)},
    };
    for (const AnchorCase& c : cases)
        EXPECT_EQ(RectOf(c), c.rect) << c.mode << " " << c.anchor.x << "," << c.anchor.y;

    // Centres of rectangles whose edges add up beyond an int.
    const RECT rects[] = {R(hi - 3, hi - 1, hi, hi), R(lo, lo + 1, lo + 4, lo + 2), R(lo, lo, hi, hi)};
    for (const RECT& r : rects) {
        const POINT c = CTavixDocItem::RectCenter(r);
        EXPECT_EQ(c.x, ((long long)r.left + r.right) / 2);
        EXPECT_EQ(c.y, ((long long)r.top + r.bottom) / 2);
    }

    // A rectangle wider than the coordinates keeps the widest size there is; a sub-item
    // far from its parent keeps the farthest offset, and follows to the coordinates' end.
    CTavixDocItem wide;
    // hi - lo does not fit in an int, so the width is clamped to hi.
    wide.SetRect(R(lo, 0, hi, 10));
    EXPECT_EQ(wide.GetSize(), (SIZE{hi, 10}));
    CTavixDocItem parent;
    parent.SetRect(R(lo, lo, lo + 2, lo + 2));
    CTavixDocItem title;
    title.SetRect(R(hi - 2, hi - 2, hi, hi));
    // The offset is the title's centre less the parent's, hi - 1 - (lo + 1), which overflows and
    // is clamped to hi on both axes.
    title.AttachToParent(&parent, TRUE);
    EXPECT_EQ(title.GetParentOffset(), (POINT{hi, hi}));
    // FollowParent adds the clamped offset to the parent's new centre; that sum is clamped too, so
    // every edge of the title ends at hi.
    parent.SetPosition(POINT{0, 0});
    title.FollowParent();
    EXPECT_EQ(title.GetRect(), R(hi, hi, hi, hi));
}

TEST(DocItemGeometry, SetRectNormalisesAndReturnsPreviousRect)
{
    CTavixDocItem item;
    item.SetAnchorMode(CTavixDocItem::kAnchorBottomRight);
    item.SetPosition(POINT{50, 50});
    item.SetSize(SIZE{10, 10});
    // The rectangle is given with right < left and bottom < top. SetRect orders the edges and
    // returns the rectangle from before the call; for bottom-right anchoring it puts the anchor at
    // the normalised corner (300, 400).
    const RECT previous = item.SetRect(R(300, 400, 100, 150));
    EXPECT_EQ(previous, R(40, 40, 50, 50));
    EXPECT_EQ(item.GetSize(), (SIZE{200, 250}));
    EXPECT_EQ(item.GetPosition(), (POINT{300, 400}));
    EXPECT_EQ(item.GetRect(), R(100, 150, 300, 400));
}

TEST(DocItemGeometry, SubItemFollowsParentOnItsOffset)
{
    CTavixDocItem graph;
    graph.SetRect(R(0, 0, 1000, 600)); // centre (500, 300)
    CTavixDocItem title;
    title.SetAnchorMode(CTavixDocItem::kAnchorCenter);
    title.SetRect(R(400, -100, 600, -50)); // centre (500, -75)

    // The offset is measured between centres: (500, -75) - (500, 300) = (0, -375).
    EXPECT_FALSE(title.AttachToParent(&graph, TRUE));
    EXPECT_EQ(title.GetParentOffset(), (POINT{0, -375}));

    // The graph moves; the title comes along.
    graph.SetPosition(POINT{200, 100});
    title.FollowParent();
    EXPECT_EQ(title.GetRect(), R(600, 0, 800, 50));

    // A new size keeps the offset; the next FollowParent re-centres with the new size.
    title.SetSize(SIZE{101, 31});
    EXPECT_EQ(title.GetParentOffset(), (POINT{0, -375}));
    // Centred on (700, 25) with size 101 × 31: left 700 - 50 = 650, top 25 - 15 = 10.
    title.FollowParent();
    EXPECT_EQ(title.GetRect(), R(650, 10, 751, 41));
    EXPECT_EQ(title.GetParentOffset(), (POINT{0, -375}));

    // Moved by hand, the offset is measured again.
    title.SetPosition(POINT{700, 100});
    EXPECT_EQ(title.GetParentOffset(), (POINT{0, -300}));

    // Not following: FollowParent leaves it alone.
    EXPECT_TRUE(title.SetFollowParent(FALSE));
    graph.SetPosition(POINT{0, 0});
    title.FollowParent();
    EXPECT_EQ(title.GetPosition(), (POINT{700, 100}));
}

TEST(DocItemGeometry, OffsetWithoutParentIsKeptAndTopLevelStaysVisible)
{
    CTavixDocItem item;
    // Without a parent the offset stays (0, 0) however the item moves, and hiding is ignored, so a
    // top-level item stays visible.
    item.SetPosition(POINT{10, 10});
    EXPECT_EQ(item.GetParentOffset(), (POINT{0, 0}));
    item.SetVisible(FALSE);
    EXPECT_TRUE(item.IsVisible());

    CTavixDocItem parent;
    // Once a parent is set, the same SetVisible(FALSE) takes effect.
    item.SetParentItem(&parent);
    item.SetVisible(FALSE);
    EXPECT_FALSE(item.IsVisible());
}

TEST(DocItemGeometry, HitTestExcludesRightAndBottomEdges)
{
    // The rectangle is half-open: the left and top edges hit, the right (x = 30) and bottom (y =
    // 40) do not, so (29, 39) is the last point inside.
    CTavixDocItem item;
    item.SetRect(R(10, 20, 30, 40));
    struct Case {
        POINT p;
        bool hit;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{29, 39}, true}, {{30, 30}, false}, {{20, 40}, false}, {{9, 30}, false}, {{20, 19}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item.HitTest(c.p) != FALSE, c.hit) << c.p.x << "," << c.p.y;
        // HitTestItem gives the item itself on a hit and null otherwise.
        EXPECT_EQ(item.HitTestItem(c.p), c.hit ? &item : nullptr);
    }
}

TEST(DocItemGeometry, ActivationOnlyForItemsThatCan)
{
    CTavixDocItem plain;
    // An item that cannot activate still accepts deactivation, refuses activation and stays
    // inactive.
    EXPECT_TRUE(plain.Activate(FALSE));
    EXPECT_FALSE(plain.Activate(TRUE));
    EXPECT_FALSE(plain.IsActive());

    DataItem editable;
    EXPECT_TRUE(editable.Activate(TRUE));
    EXPECT_TRUE(editable.IsActive());
    editable.Deactivate();
    EXPECT_FALSE(editable.IsActive());
}

// --- Commands on the data link

TEST_F(DocItemTest, DisabledLinkRefusesEveryDataCommand)
{
    // A default item's link is disabled, so every command fails without asking the shell, as the
    // zero call count shows.
    CTavixDocItem item;
    EXPECT_FALSE(item.UsesData());
    EXPECT_FALSE(item.DoDataSetDialog(nullptr));
    EXPECT_FALSE(item.DoFilterDialog(nullptr));
    EXPECT_FALSE(item.RefreshData());
    EXPECT_EQ(m_shell.calls, 0);
}

TEST_F(DocItemTest, DataSetDialogResultWithoutTable)
{
    CWnd view;
    struct Case {
        int answer;
        BOOL result;
    };
    // Without a table even a cancelled dialog refreshes the link.
    for (const Case& c : {Case{IDOK, TRUE}, Case{IDCANCEL, TRUE}, Case{-1, FALSE}}) {
        DataItem item;
        m_shell.answer = c.answer;
        const int before = m_shell.calls;
        EXPECT_EQ(item.DoDataSetDialog(&view), c.result) << c.answer;
        EXPECT_EQ(m_shell.calls, before + 1);
        EXPECT_EQ(m_shell.lastParent, &view);
    }
}

TEST_F(DocItemTest, FilterDialogNeedsATable)
{
    // CScriptedUi records the dialogs it opens; the empty list shows no filter dialog was opened
    // for an item with no table.
    CScriptedUi ui;
    DataItem item;
    EXPECT_FALSE(item.HasDataTable());
    EXPECT_FALSE(item.DoFilterDialog(nullptr));
    EXPECT_TRUE(ui.Dialogs().empty());
}

// --- Record

TEST_F(DocItemTest, RecordHasTheFixedLayout)
{
    CTavixDocItem item;
    item.SetAnchorMode(CTavixDocItem::kAnchorCenter);
    item.SetPosition(POINT{-5, 70000});
    item.SetSize(SIZE{300, 200});
    item.SetUniqueId(0x12345678);
    item.SetParentId(77);
    item.SetHandleMask(0x0F);
    CArchive ar;
    item.Serialize(ar);

    ByteVector expected;
    Put16(expected, 0x4D44);
    // After the 16-bit marker each field is a 32-bit int. 100 is the version, 77 and 0x12345678
    // are the parent and unique ids, and 4 is the centre mode. Then come the position (-5, 70000),
    // the size 300 × 200 and the mask 0x0F.
    for (int32_t v : {100, 1, 0, 0, 0, 0, 0, 77, 0x12345678, 4, -5, 70000, 300, 200, 0x0F, 0})
        PutInt(expected, v);
    const ByteVector link = DisabledLinkRecord();
    expected.insert(expected.end(), link.begin(), link.end());
    EXPECT_EQ(ar.GetBuffer(), expected);
}

TEST_F(DocItemTest, RecordRoundTripNormalisesBoolsAndNotesIds)
{
    ByteVector bytes;
    Put16(bytes, 0x4D44);
    // visible 7, follows -1, offset, category 3, type 3, parent id 5001, id 5002, mode 2,
    // anchor, size, mask, can activate 2
    for (int32_t v : {100, 7, -1, 11, -12, 3, 3, 5001, 5002, 2, 40, 50, 60, 70, 0, 2})
        PutInt(bytes, v);
    const ByteVector link = DisabledLinkRecord();
    bytes.insert(bytes.end(), link.begin(), link.end());

    CTavixDocItem item;
    // Version 100 tells Serialize that the record carries a version field; the test below sets 99
    // to read the older layout without it.
    item.SetFileVersion(100);
    CArchive in(bytes);
    item.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    // Any nonzero stored BOOL reads as TRUE: visible 7, follows -1 and can-activate 2.
    EXPECT_TRUE(item.IsVisible());
    EXPECT_TRUE(item.IsFollowingParent());
    EXPECT_TRUE(item.CanActivate());
    EXPECT_EQ(item.GetParentOffset(), (POINT{11, -12}));
    EXPECT_EQ(item.GetCategory(), 3);
    EXPECT_EQ(item.GetTypeCode(), 3);
    EXPECT_EQ(item.GetParentId(), 5001u);
    EXPECT_EQ(item.GetUniqueId(), 5002u);
    // Mode 2 anchors the bottom-right at (40, 50), so the 60 × 70 size gives (-20, -20)-(40, 50).
    EXPECT_EQ(item.GetRect(), R(-20, -20, 40, 50));
    EXPECT_EQ(item.GetHandleMask(), 0u);

    // Both ids are taken: the generator (at 5000) skips them.
    EXPECT_EQ(item.NewUniqueId(), 5000u);
    EXPECT_EQ(item.NewUniqueId(), 5003u);

    // Written again, the BOOLs are 0 or 1.
    CArchive out;
    item.Serialize(out);
    const ByteVector& again = out.GetBuffer();
    ASSERT_EQ(again.size(), bytes.size());
    // Two marker bytes and four version bytes put the visible flag at 6 and the follow flag at 10;
    // the can-activate flag, the sixteenth int, sits at 2 + 15 × 4 = 62.
    EXPECT_EQ(again[6], 1);
    EXPECT_EQ(again[10], 1);
    EXPECT_EQ(again[62], 1);
}

TEST_F(DocItemTest, OlderFilesHaveNoVersionField)
{
    CTavixDocItem source;
    source.SetPosition(POINT{123, 456});
    CArchive out;
    source.Serialize(out);
    ByteVector bytes = out.GetBuffer();
    // Bytes 2 to 5 are the version int after the 16-bit marker; with them removed, an item set to
    // version 99 still reads the whole record.
    bytes.erase(bytes.begin() + 2, bytes.begin() + 6);

    CTavixDocItem item;
    item.SetFileVersion(99);
    CArchive in(bytes);
    item.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(item.GetPosition(), (POINT{123, 456}));
}

TEST_F(DocItemTest, RecordOfAnotherTypeIsRefused)
{
    CTavixDocItem other; // category 0, type 0
    CArchive out;
    other.Serialize(out);

    DataItem item;
    item.SetFileVersion(100);
    item.SetPosition(POINT{1, 2});
    CArchive in(out.GetBuffer());
    // A record whose category and type differ from the item's own throws, and the item keeps its
    // type and position.
    EXPECT_THROW(item.Serialize(in), CArchiveException);
    EXPECT_EQ(item.GetTypeCode(), CTavixDocItem::kTypeAcmWidthGraph);
    EXPECT_EQ(item.GetPosition(), (POINT{1, 2}));
}

TEST_F(DocItemTest, CutAndRandomRecordsFailCleanly)
{
    CTavixDocItem source;
    source.SetRect(R(1, 2, 3, 4));
    source.SetUniqueId(9);
    CArchive out;
    source.Serialize(out);
    const ByteVector& whole = out.GetBuffer();

    // Every proper prefix of a valid record, including the empty one, must throw, and the position
    // set beforehand must survive each failure.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CTavixDocItem item;
        item.SetFileVersion(100);
        item.SetPosition(POINT{-1, -1});
        CArchive in(whole.data(), cut);
        EXPECT_THROW(item.Serialize(in), CArchiveException) << cut;
        EXPECT_EQ(item.GetPosition(), (POINT{-1, -1})) << cut;
    }

    // The fixed seed 7 makes the 300 random buffers, each under 200 bytes, the same on every run;
    // only CArchiveException is caught, so any other exception fails the test.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        ByteVector bytes(rng() % 200);
        for (BYTE& b : bytes)
            b = BYTE(rng());
        CTavixDocItem item;
        item.SetFileVersion(100);
        CArchive in(bytes);
        try {
            item.Serialize(in);
        } catch (const CArchiveException&) {
        }
    }
}

} // namespace
