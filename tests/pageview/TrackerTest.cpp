/*
 * Drives CItemTracker and CPageViewCore without a window. The tracker tests load an item's anchor
 * mode, position, size and handle mask into a tracker over a 254-dpi mapping, where a pixel is ten
 * page units. They then press, move once and release, and check the resulting page rectangle and
 * anchor position. The view tests subclass CPageViewCore to count invalidations, menus, capture
 * and cursor changes. They feed it mouse and key events on a new document's page to check
 * selection, activation, placement tools, zoom, scrolling and drawing.
 */
#include "DocumentResources.h"
#include "ShellResources.h"
#include "document/CDocItemLine.h"
#include "document/CDocItemText.h"
#include "pageview/CItemTracker.h"
#include "pageview/CPageViewCore.h"
#include "pageview/CPageViewMapping.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/DocItemTextSheet.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// These keys go to OnKeyDown and OnKeyUp: Escape cancels a track or steps the selection back, and
// Backspace drops the last polyline point.
constexpr UINT kEscape = 0x1B;
constexpr UINT kBack = 0x08;

// 254 dpi at 100 % with the page origin at the client origin: one pixel is ten page
// units, so device and page values are easy to read.
CPageViewMapping PlainMapping(BOOL snap)
{
    CPageViewMapping m;
    m.SetResolution(SIZE{254, 254});
    m.UpdateClientMetrics(0, 0);
    m.ApplyPageView(100, POINT{0, 0});
    m.SetSnap(snap);
    return m;
}

class TrackerTest : public ::testing::Test {
protected:
    // Each call overwrites the same item and reloads the tracker, so every loop case starts fresh.
    // The default mask 0xFF offers all eight handles, with bit i standing for handle i.
    void Load(int anchorMode, POINT position, SIZE size, DWORD mask = 0xFF)
    {
        item.SetAnchorMode(anchorMode);
        item.SetPosition(position);
        item.SetSize(size);
        item.SetHandleMask(mask);
        tracker.SetView(&mapping);
        tracker.LoadFromItem(item);
        tracker.Show(TRUE);
    }
    // Press, one move by (dx, dy), release; the result of EndTrack.
    BOOL Drag(POINT press, int dx, int dy)
    {
        // BeginTrack must accept the press, then a single TrackTo carries the whole displacement
        // before EndTrack reports whether anything changed.
        EXPECT_TRUE(tracker.BeginTrack(press));
        tracker.TrackTo(POINT{press.x + dx, press.y + dy});
        return tracker.EndTrack();
    }
    // The integer midpoint, used to press exactly inside a handle or rectangle.
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // Snap is off by default, so drags land on exact multiples of ten units.
    CPageViewMapping mapping = PlainMapping(FALSE);
    CTavixDocItem item;
    CItemTracker tracker;
};

TEST_F(TrackerTest, MoveTakesTheAnchorCornerToThePointer)
{
    // Mode 0 keeps the position at the top-left corner: (1000, 2000) with 3000 x 1000 is device
    // (100, 200)-(400, 300). A (25, 10) px drag on the body is (250, 100) units.
    Load(0, POINT{1000, 2000}, SIZE{3000, 1000});
    EXPECT_EQ(tracker.GetDeviceRect(), (RECT{100, 200, 400, 300}));
    EXPECT_TRUE(Drag(POINT{250, 250}, 25, 10));
    EXPECT_TRUE(tracker.IsMoveHit());
    EXPECT_EQ(tracker.GetPosition(), (POINT{1250, 2100}));
    EXPECT_EQ(tracker.GetPageRect(), (RECT{1250, 2100, 4250, 3100}));
    // The status shows millimetres at 100 units each: 1250 is 12.50mm, and the size 3000 is
    // 30.00mm.
    EXPECT_EQ(tracker.GetStatusText(), " X:12.50mm Y:21.00mm  W:30.00mm H:10.00mm");
}

TEST_F(TrackerTest, BottomRightAnchorLandsOnTheGrid)
{
    mapping = PlainMapping(TRUE);
    ASSERT_EQ(mapping.GetSnapStep(), 50);
    // Mode 2 anchors the bottom-right corner, so the item spans page (3000, 3000)-(5000, 4000),
    // which is device (300, 300)-(500, 400), and (400, 350) hits its body.
    Load(2, POINT{5000, 4000}, SIZE{2000, 1000});
    EXPECT_TRUE(Drag(POINT{400, 350}, 23, 7));
    // (23, 7) px is (230, 70) units, which would put the corner at (5230, 4070); truncating to the
    // 50 grid gives (5200, 4050), and the rectangle follows from the unchanged size.
    EXPECT_EQ(tracker.GetPosition(), (POINT{5200, 4050}));
    EXPECT_EQ(tracker.GetPageRect(), (RECT{3200, 3050, 5200, 4050}));
}

TEST_F(TrackerTest, EachHandleMovesItsEdgesAndTheOppositeOnesStay)
{
    // Going by the cases, handles 0-3 are the corners clockwise from top-left and 4-7 are the top,
    // right, bottom and left sides. (20, 10) px is (200, 100) units.
    struct Case { int handle; RECT rect; POINT position; };
    // Item (1000, 1000)-(4000, 3000) anchored top-left, each handle dragged by (20, 10) px.
    const Case cases[] = {
        {0, {1200, 1100, 4000, 3000}, {1200, 1100}},
        {1, {1000, 1100, 4200, 3000}, {1000, 1100}},
        {2, {1000, 1000, 4200, 3100}, {1000, 1000}},
        {3, {1200, 1000, 4000, 3100}, {1200, 1000}},
        {4, {1000, 1100, 4000, 3000}, {1000, 1100}},
        {5, {1000, 1000, 4200, 3000}, {1000, 1000}},
        {6, {1000, 1000, 4000, 3100}, {1000, 1000}},
        {7, {1200, 1000, 4000, 3000}, {1200, 1000}},
    };
    for (const Case& c : cases) {
        Load(0, POINT{1000, 1000}, SIZE{3000, 2000});
        const POINT press = Centre(tracker.GetHandleRect(c.handle));
        // Pressing at each handle's centre must hit that handle before the drag starts.
        ASSERT_EQ(tracker.HitTest(press), c.handle);
        EXPECT_TRUE(Drag(press, 20, 10)) << "handle " << c.handle;
        // A handle drag is not counted as a move.
        EXPECT_FALSE(tracker.IsMoveHit());
        EXPECT_EQ(tracker.GetPageRect(), c.rect) << "handle " << c.handle;
        EXPECT_EQ(tracker.GetPosition(), c.position) << "handle " << c.handle;
    }
}

TEST_F(TrackerTest, AnchorFollowsTheRectangleOfItsMode)
{
    // Bottom-right anchored, the top-left handle: the anchor corner stays put.
    Load(2, POINT{4000, 3000}, SIZE{3000, 2000});
    EXPECT_TRUE(Drag(Centre(tracker.GetHandleRect(0)), 20, 10));
    // The top-left corner moved by (200, 100) while the mode-2 anchor, the bottom-right corner
    // (4000, 3000), stayed fixed.
    EXPECT_EQ(tracker.GetPageRect(), (RECT{1200, 1100, 4000, 3000}));
    EXPECT_EQ(tracker.GetPosition(), (POINT{4000, 3000}));
}

TEST_F(TrackerTest, CentreAnchorKeepsProportionsAtCorners)
{
    // Mode 4 anchors the centre: (5000, 5000) with 4000 x 2000 spans (3000, 4000)-(7000, 6000),
    // which is device (300, 400)-(700, 600).
    Load(4, POINT{5000, 5000}, SIZE{4000, 2000});
    EXPECT_EQ(tracker.GetDeviceRect(), (RECT{300, 400, 700, 600}));
    EXPECT_TRUE(Drag(Centre(tracker.GetHandleRect(2)), 100, 20));
    // The drag is (1000, 200) units. The result keeps the 2:1 proportion about the centre: the
    // height's growth from 2000 to 2200 (x1.1) sets the scale, so the width becomes 4400 rather
    // than following the larger x drag.
    EXPECT_EQ(tracker.GetPageRect(), (RECT{2800, 3900, 7200, 6100}));
    EXPECT_EQ(tracker.GetPosition(), (POINT{5000, 5000}));
    // A side handle changes one side only, still about the centre.
    Load(4, POINT{5000, 5000}, SIZE{4000, 2000});
    EXPECT_TRUE(Drag(Centre(tracker.GetHandleRect(6)), 0, 30));
    // The bottom side dragged by 300 units grows the height by 300, split 150 above and 150 below
    // the centre, and the width stays 4000.
    EXPECT_EQ(tracker.GetPageRect(), (RECT{3000, 3850, 7000, 6150}));
}

TEST_F(TrackerTest, CentreAnchorWithoutInitialSizeIgnoresCorners)
{
    // With a zero width no proportion can be kept, so the corner drag is refused: EndTrack returns
    // FALSE and the rectangle is unchanged.
    Load(4, POINT{5000, 5000}, SIZE{0, 2000});
    const RECT before = tracker.GetPageRect();
    EXPECT_FALSE(Drag(Centre(tracker.GetHandleRect(2)), 50, 50));
    EXPECT_EQ(tracker.GetPageRect(), before);
}

TEST_F(TrackerTest, DraggingAnEdgePastTheOtherRestores)
{
    Load(0, POINT{1000, 1000}, SIZE{3000, 2000});
    // The right edge moved by -3500 units would land at 500, left of the left edge at 1000.
    // EndTrack returns FALSE, and both rectangle and size return to their loaded values.
    EXPECT_FALSE(Drag(Centre(tracker.GetHandleRect(5)), -350, 0));
    EXPECT_EQ(tracker.GetPageRect(), (RECT{1000, 1000, 4000, 3000}));
    EXPECT_EQ(tracker.GetSize(), (SIZE{3000, 2000}));
}

TEST_F(TrackerTest, CancelPutsEverythingBack)
{
    Load(0, POINT{1000, 1000}, SIZE{3000, 2000});
    ASSERT_TRUE(tracker.BeginTrack(Centre(tracker.GetHandleRect(2))));
    // Device (600, 600) is page (6000, 6000), far from the bottom-right corner (4000, 3000), so
    // the rectangle has changed before the cancel.
    tracker.TrackTo(POINT{600, 600});
    EXPECT_NE(tracker.GetPageRect(), (RECT{1000, 1000, 4000, 3000}));
    tracker.CancelTrack();
    EXPECT_FALSE(tracker.IsTracking());
    EXPECT_EQ(tracker.GetPageRect(), (RECT{1000, 1000, 4000, 3000}));
    EXPECT_EQ(tracker.GetPosition(), (POINT{1000, 1000}));
    // After CancelTrack no track is running, so EndTrack reports no change.
    EXPECT_FALSE(tracker.EndTrack());
}

TEST_F(TrackerTest, OnlyPermittedHandlesAreOffered)
{
    struct Case { DWORD mask; BOOL enabled; };
    // 0xAF offers handles 0, 1, 2, 3, 5 and 7, and 0x5F offers 0-4 and 6. Mask 0 offers none, and
    // disabling handles hides all of them whatever the mask.
    const Case cases[] = {{0xAF, TRUE}, {0x5F, TRUE}, {0xFF, TRUE}, {0, TRUE}, {0xFF, FALSE}};
    for (const Case& c : cases) {
        Load(0, POINT{1000, 1000}, SIZE{3000, 2000}, c.mask);
        tracker.EnableHandles(c.enabled);
        for (int handle = 0; handle < 8; ++handle) {
            const bool offered = c.enabled && (c.mask & (1u << handle));
            const int hit = tracker.HitTest(Centre(tracker.GetHandleRect(handle)));
            EXPECT_EQ(hit, offered ? handle : CItemTracker::kHitNothing)
                << "mask " << c.mask << " handle " << handle;
        }
        // Device (200, 200) lies inside (100, 100)-(400, 300), so the body is hit even when no
        // handle is offered; (50, 50) is outside.
        EXPECT_EQ(tracker.HitTest(POINT{200, 200}), CItemTracker::kHitMiddle);
        EXPECT_EQ(tracker.HitTest(POINT{50, 50}), CItemTracker::kHitNothing);
    }
}

TEST_F(TrackerTest, RubberBandIsDrawnWithXorWhileTracking)
{
    Load(0, POINT{1000, 1000}, SIZE{3000, 2000});
    // A press on the body and a 30 px move give a rubber band for Draw to show.
    ASSERT_TRUE(tracker.BeginTrack(POINT{200, 200}));
    tracker.TrackTo(POINT{230, 200});
    CRecordDC dc;
    tracker.Draw(&dc, mapping.GetContext());
    bool xorBand = false;
    for (const auto& call : dc.Records())
        xorBand = xorBand || (call.kind == CRecordDC::Kind::Rectangle && call.rop2 == R2_NOT);
    EXPECT_TRUE(xorBand);
    // Ends the track so the tracker is not left mid-drag.
    tracker.CancelTrack();
}

// --- The page view's state machine without a window --------------------------------------

class TestView : public CPageViewCore {
public:
    // Set by the overrides below and read by the tests in place of a real window.
    int invalidations = 0;
    int itemMenus = 0;
    int polylineMenus = 0;
    bool captured = false;
    int cursor = kCursorArrow;

protected:
    void InvalidateView() override { ++invalidations; }
    void ShowItemMenu(POINT) override { ++itemMenus; }
    void ShowPolylineMenu(POINT) override { ++polylineMenus; }
    // The tests expect capture from a press until its release.
    void SetMouseCapture(BOOL capture) override { captured = capture != FALSE; }
    void SetViewCursor(int id) override { cursor = id; }
};

class PageViewCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetPaperSize(SIZE{21000, 29700});
        // With 254 dpi and a 1000 x 1000 client, the view centre (0, 0) sits at device (500, 500),
        // as the paper drawn from there in DrawsPaperShadowMarginsItemsAndFrame shows. Each pixel
        // is ten units.
        view.GetMapping().SetResolution(SIZE{254, 254});
        view.UpdateClientMetrics(1000, 1000);
        view.OnInitialUpdate(&doc);
        ASSERT_NE(view.GetCurrentPage(), nullptr);
        // 100 %, the page origin at the client origin: a pixel is 10 page units.
        view.GetCurrentPage()->SetZoom(100);
        view.GetCurrentPage()->SetViewCenter(POINT{0, 0});
        // ApplyZoom carries the page's zoom and centre into the mapping.
        view.ApplyZoom();
        view.GetMapping().SetSnap(FALSE);
        // Clearing the flag lets each test see only the changes it makes.
        doc.SetModifiedFlag(FALSE);
    }
    CTavixDocPage& Page() { return *view.GetCurrentPage(); }
    // A line from (x0, y0) to (x1, y1) in page units, as the polyline tool makes it.
    CTavixDocItem* AddLine(POINT a, POINT b)
    {
        CPointArray points;
        points.Add(a);
        points.Add(b);
        // AddLineItem returns the new item's index on the page.
        const int index = Page().AddLineItem(points);
        return Page().GetItem(index);
    }
    void Click(POINT p, UINT flags = MK_LBUTTON)
    {
        // Press and release at the same point, so no drag happens.
        view.OnLButtonDown(flags, p);
        view.OnLButtonUp(0, p);
    }

    CScriptedUi ui;
    CTavixDocument doc;
    TestView view;
};

TEST_F(PageViewCoreTest, ZoomCommandsMarkTheDocumentAndKeepLimits)
{
    // SetZoom marks the document changed. ZoomIn from 600 would double to 1200 and stops at 1000.
    view.SetZoom(600);
    EXPECT_TRUE(doc.IsModified());
    view.ZoomIn();
    EXPECT_EQ(view.GetZoom(), 1000);
    EXPECT_FALSE(view.CanZoomIn());
    // From 11, ZoomOut halves to 5, which is also the floor.
    view.SetZoom(11);
    view.ZoomOut();
    EXPECT_EQ(view.GetZoom(), 5);
    EXPECT_FALSE(view.CanZoomOut());
    EXPECT_EQ(view.GetZoomPaneText(), "5%");
}

TEST_F(PageViewCoreTest, FitPageRecentresAlsoWhenTheZoomStays)
{
    SIZE paper{};
    view.GetPaperSize(&paper);
    const int fit = CPageViewMapping::FitZoom(view.GetMapping().GetClientPageSize(), paper);
    view.SetZoom(fit);
    // The centre is moved away so the paper's middle is off the client centre before FitPage runs.
    view.GetCurrentPage()->SetViewCenter(POINT{2000, 3000});
    view.ApplyZoom();
    const POINT middle{paper.cx / 2, paper.cy / 2};
    ASSERT_NE(view.GetMapping().GetContext().PageToDevice(middle), view.GetMapping().GetClientCenter());

    // FitPage keeps the same zoom here, yet still moves the centre to the paper's middle and
    // applies it.
    view.FitPage();
    EXPECT_EQ(view.GetZoom(), fit);
    EXPECT_EQ(view.GetCurrentPage()->GetViewCenter(), middle);
    // The mapping shows the new centre at once, not at the next zoom change.
    EXPECT_EQ(view.GetMapping().GetContext().PageToDevice(middle), view.GetMapping().GetClientCenter());
}

TEST_F(PageViewCoreTest, ScrollPositionsStayOnThePaper)
{
    // Both coordinates lie off the paper: x is below 0 and y is beyond its 29700 height.
    view.GetCurrentPage()->SetViewCenter(POINT{-500, 99999});
    view.ApplyZoom();
    // Each axis is clamped to 0..paper - 100: 29700 - 100 = 29600 and 21000 - 100 = 20900, which
    // are also the scroll maxima.
    EXPECT_EQ(view.GetCurrentPage()->GetViewCenter(), (POINT{0, 29600}));
    EXPECT_EQ(view.GetVertScroll().GetMax(), 29600);
    EXPECT_EQ(view.GetHorzScroll().GetMax(), 20900);
}

TEST_F(PageViewCoreTest, PressSelectsDragMovesAndMarksModified)
{
    // Page (1000, 1000)-(3000, 2000) is device (600, 600)-(800, 700), so (700, 650) hits its
    // middle.
    CTavixDocItem* line = AddLine(POINT{1000, 1000}, POINT{3000, 2000});
    ASSERT_NE(line, nullptr);
    // Left of and above the view centre: device (200, 200)-(400, 300).
    Click(POINT{700, 650});
    EXPECT_EQ(view.GetSelectionState(), CPageViewCore::kStateSelected);
    EXPECT_EQ(view.GetSelectedItem(), line);
    // Selecting alone leaves the document unmodified.
    EXPECT_FALSE(doc.IsModified());

    view.OnLButtonDown(MK_LBUTTON, POINT{700, 650});
    EXPECT_TRUE(view.captured);
    // (50, 20) px is (500, 200) units, giving position (1500, 1200) after the release.
    view.OnMouseMove(MK_LBUTTON, POINT{750, 670});
    view.OnLButtonUp(0, POINT{750, 670});
    EXPECT_FALSE(view.captured);
    EXPECT_EQ(line->GetPosition(), (POINT{1500, 1200}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ui.StatusText(), " X:15.00mm Y:12.00mm  W:20.00mm H:10.00mm");

    // A press on empty paper clears the selection.
    Click(POINT{300, 300});
    // Device (300, 300) is page (-2000, -2000), where there is no item.
    EXPECT_EQ(view.GetSelectionState(), CPageViewCore::kStateNone);
    EXPECT_EQ(view.GetSelectedItem(), nullptr);
}

TEST_F(PageViewCoreTest, EscapeCancelsATrackAndKeepsTheSelection)
{
    CTavixDocItem* line = AddLine(POINT{1000, 1000}, POINT{3000, 2000});
    // The click selects; the following press starts a move track on the selection.
    Click(POINT{700, 650});
    view.OnLButtonDown(MK_LBUTTON, POINT{700, 650});
    view.OnMouseMove(MK_LBUTTON, POINT{780, 690});
    // Escape is consumed on both key down and key up. The release afterwards finds no track, so
    // neither position nor modified flag changes.
    EXPECT_TRUE(view.OnKeyDown(kEscape));
    EXPECT_TRUE(view.OnKeyUp(kEscape));
    view.OnLButtonUp(0, POINT{780, 690});
    EXPECT_EQ(line->GetPosition(), (POINT{1000, 1000}));
    EXPECT_EQ(view.GetSelectedItem(), line);
    EXPECT_FALSE(doc.IsModified());
    // The right button cancels as well.
    view.OnLButtonDown(MK_LBUTTON, POINT{700, 650});
    view.OnMouseMove(MK_LBUTTON, POINT{780, 690});
    // A right press in mid-drag cancels the track just as Escape does.
    view.OnRButtonDown(MK_RBUTTON, POINT{780, 690});
    view.OnLButtonUp(0, POINT{780, 690});
    EXPECT_EQ(line->GetPosition(), (POINT{1000, 1000}));
}

TEST_F(PageViewCoreTest, DoubleClickActivatesAndEscapeStepsBack)
{
    CTavixDocItem* line = AddLine(POINT{1000, 1000}, POINT{3000, 2000});
    // Select, then press and release again, then double-click: a line accepts activation.
    Click(POINT{700, 650});
    view.OnLButtonDown(MK_LBUTTON, POINT{700, 650});
    view.OnLButtonUp(0, POINT{700, 650});
    view.OnLButtonDblClk(MK_LBUTTON, POINT{700, 650});
    view.OnLButtonUp(0, POINT{700, 650});
    EXPECT_EQ(view.GetSelectionState(), CPageViewCore::kStateActive);
    EXPECT_TRUE(line->IsActive());
    // An active item is framed in the active style with no handles offered.
    EXPECT_EQ(view.GetTracker().GetStyle(), CItemTracker::kActiveStyle);
    EXPECT_EQ(view.GetTracker().GetHandleMask(), 0u);
    // Placement commands are off while an item is active.
    EXPECT_FALSE(view.IsPlacementEnabled(ID_PLACE_TEXT));
    EXPECT_FALSE(view.IsPlacementEnabled(ID_PLACE_LINE));

    // Each Escape steps one state back, from active to selected to none. With nothing left, the
    // key is not consumed.
    EXPECT_TRUE(view.OnKeyUp(kEscape));
    EXPECT_EQ(view.GetSelectionState(), CPageViewCore::kStateSelected);
    EXPECT_FALSE(line->IsActive());
    EXPECT_TRUE(view.OnKeyUp(kEscape));
    EXPECT_EQ(view.GetSelectionState(), CPageViewCore::kStateNone);
    EXPECT_FALSE(view.OnKeyUp(kEscape));
}

TEST_F(PageViewCoreTest, ItemRefusingActivationStaysSelected)
{
    // A plain item, unlike a line, refuses activation. AddItem returns index 0 on the empty page.
    auto* plain = new CTavixDocItem;
    plain->SetPosition(POINT{1000, 1000});
    plain->SetSize(SIZE{2000, 1000});
    ASSERT_EQ(Page().AddItem(plain), 0);
    Click(POINT{700, 650});
    // The double-click leaves the selection as it was.
    view.OnLButtonDblClk(MK_LBUTTON, POINT{700, 650});
    EXPECT_EQ(view.GetSelectionState(), CPageViewCore::kStateSelected);
}

TEST_F(PageViewCoreTest, PressOutsideTheActiveItemSelectsWhatIsThere)
{
    CTavixDocItem* first = AddLine(POINT{1000, 1000}, POINT{3000, 2000});
    CTavixDocItem* second = AddLine(POINT{4000, 4000}, POINT{6000, 5000});
    Click(POINT{700, 650});
    view.OnLButtonDblClk(MK_LBUTTON, POINT{700, 650});
    ASSERT_TRUE(first->IsActive());
    // Device (1000, 950) is page (5000, 4500), inside the second line's (4000, 4000)-(6000, 5000).
    // The one press deactivates the first line and selects the second.
    view.OnLButtonDown(MK_LBUTTON, POINT{1000, 950});
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(view.GetSelectedItem(), second);
    EXPECT_EQ(view.GetSelectionState(), CPageViewCore::kStateSelected);
}

TEST_F(PageViewCoreTest, PolylineToolCollectsPointsUntilDoubleClick)
{
    view.OnPlacementCommand(ID_PLACE_LINE);
    EXPECT_EQ(view.GetToolMode(), CPageViewCore::kToolPolyline);
    EXPECT_EQ(view.cursor, CPageViewCore::kCursorPolyline);
    // The three presses add page points (1000, 1000), (2000, 1000) and (3000, 3000).
    view.OnLButtonDown(MK_LBUTTON, POINT{600, 600});
    view.OnLButtonDown(MK_LBUTTON, POINT{700, 600});
    view.OnLButtonDown(MK_LBUTTON, POINT{800, 800});
    // Backspace drops the last point and leaves two.
    EXPECT_TRUE(view.OnKeyUp(kBack));
    EXPECT_EQ(view.GetPolylinePoints().GetCount(), 2);
    // A right press opens the polyline menu and keeps the collected points.
    view.OnRButtonDown(MK_RBUTTON, POINT{800, 800});
    EXPECT_EQ(view.polylineMenus, 1);
    // The press adds (2000, 4000). The double-click on the same spot ends the line without adding
    // a fourth point, and the item's position is the points' top-left, (1000, 1000).
    view.OnLButtonDown(MK_LBUTTON, POINT{700, 900});
    view.OnLButtonDblClk(MK_LBUTTON, POINT{700, 900});
    EXPECT_EQ(view.GetToolMode(), CPageViewCore::kToolSelect);
    ASSERT_EQ(Page().GetItemCount(), 1);
    auto* line = dynamic_cast<CDocItemLine*>(Page().GetItem(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPoints().GetCount(), 3);
    EXPECT_EQ(line->GetPosition(), (POINT{1000, 1000}));
    EXPECT_EQ(view.GetSelectedItem(), line);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PageViewCoreTest, PolylineCancelledOrTooShortMakesNothing)
{
    view.ArmPolylineTool();
    // One point followed by a double-click is too short, so the tool ends and nothing is made.
    view.OnLButtonDown(MK_LBUTTON, POINT{100, 100});
    view.OnLButtonDblClk(MK_LBUTTON, POINT{100, 100});
    EXPECT_EQ(view.GetToolMode(), CPageViewCore::kToolSelect);
    view.ArmPolylineTool();
    view.OnLButtonDown(MK_LBUTTON, POINT{100, 100});
    view.OnLButtonDown(MK_LBUTTON, POINT{200, 100});
    // Escape drops the two collected points and ends the tool.
    EXPECT_TRUE(view.OnKeyUp(kEscape));
    EXPECT_EQ(view.GetToolMode(), CPageViewCore::kToolSelect);
    EXPECT_EQ(Page().GetItemCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageViewCoreTest, TextToolPlacesAtTheSnappedClick)
{
    // With snap on, the step is 50 at 100 % and 254 dpi.
    view.GetMapping().SetSnap(TRUE);
    ASSERT_EQ(view.GetMapping().GetSnapStep(), 50);
    ASSERT_TRUE(view.IsPlacementEnabled(ID_PLACE_TEXT));
    view.OnPlacementCommand(ID_PLACE_TEXT);
    EXPECT_EQ(view.GetToolMode(), CPageViewCore::kToolPlace);
    EXPECT_EQ(view.cursor, CPageViewCore::kCursorText);
    // The scripted UI fills in and confirms the text sheet that placement opens.
    ui.OnDialog<DocItemTextSheet>([](DocItemTextSheet& s) {
        s.TextPage().SetDlgItemText(IDC_DOCITEM_TEXT, "Title");
        s.PressButton(IDOK);
    });
    // Device (523, 537) is page (230, 370), truncated to the 50 grid as (200, 350).
    view.OnLButtonDown(MK_LBUTTON, POINT{523, 537});
    EXPECT_EQ(view.GetToolMode(), CPageViewCore::kToolSelect);
    EXPECT_EQ(view.cursor, CPageViewCore::kCursorArrow);
    ASSERT_EQ(Page().GetItemCount(), 1);
    EXPECT_EQ(Page().GetItem(0)->GetPosition(), (POINT{200, 350}));
    EXPECT_EQ(view.GetSelectedItem(), Page().GetItem(0));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PageViewCoreTest, PlacementThatFailsLeavesNothingSelectedOrModified)
{
    view.ArmPlacementTool(CTavixDocItem::kTypeText, CPageViewCore::kCursorText);
    // Cancelling the sheet makes the placement fail.
    ui.OnDialog<DocItemTextSheet>([](DocItemTextSheet& s) { s.PressButton(IDCANCEL); });
    view.OnLButtonDown(MK_LBUTTON, POINT{500, 500});
    EXPECT_EQ(view.GetToolMode(), CPageViewCore::kToolSelect);
    EXPECT_EQ(Page().GetItemCount(), 0);
    EXPECT_EQ(view.GetSelectedItem(), nullptr);
    EXPECT_FALSE(doc.IsModified());
    // A right press while placing only ends the tool.
    view.ArmPlacementTool(CTavixDocItem::kTypeText, CPageViewCore::kCursorText);
    // A right press while placing ends the tool and places nothing.
    view.OnRButtonDown(MK_RBUTTON, POINT{500, 500});
    EXPECT_EQ(view.GetToolMode(), CPageViewCore::kToolSelect);
    EXPECT_EQ(Page().GetItemCount(), 0);
}

TEST_F(PageViewCoreTest, CommandsOfItemsTheFactoryCannotMakeAreOff)
{
    int count = 0;
    // Each of the 13 tools should be enabled exactly when the page's factory can make its type
    // code; ID_PLACE_BOX is one it cannot.
    const CPageViewCore::PlacementTool* tools = CPageViewCore::GetPlacementTools(&count);
    ASSERT_EQ(count, 13);
    CTavixDocPage scratch;
    for (int i = 0; i < count; ++i) {
        // The unique_ptr deletes each scratch item.
        std::unique_ptr<CTavixDocItem> made(scratch.CreateItem(tools[i].typeCode));
        EXPECT_EQ(view.IsPlacementEnabled(tools[i].commandId), made != nullptr)
            << tools[i].commandId;
    }
    EXPECT_FALSE(view.IsPlacementEnabled(ID_PLACE_BOX));
}

TEST_F(PageViewCoreTest, RightPressOnASelectionOpensTheItemMenu)
{
    AddLine(POINT{1000, 1000}, POINT{3000, 2000});
    // With nothing selected, a right press opens no menu.
    view.OnRButtonDown(MK_RBUTTON, POINT{700, 650});
    EXPECT_EQ(view.itemMenus, 0);
    Click(POINT{700, 650});
    view.OnRButtonDown(MK_RBUTTON, POINT{700, 650});
    EXPECT_EQ(view.itemMenus, 1);
}

TEST_F(PageViewCoreTest, PageChangeClearsTheSelectionAndADeletedPageIsNotTouched)
{
    AddLine(POINT{1000, 1000}, POINT{3000, 2000});
    Click(POINT{700, 650});
    // AddNewPage moves the view to page 1 and clears the selection.
    ASSERT_TRUE(view.AddNewPage());
    EXPECT_EQ(view.GetSelectedItem(), nullptr);
    EXPECT_EQ(view.GetCurrentPage(), doc.GetPage(1));

    ASSERT_TRUE(doc.GoToPage(0));
    // After GoToPage the view is told to show the page before the click.
    view.ShowCurrentPage();
    Click(POINT{700, 650});
    ASSERT_NE(view.GetSelectedItem(), nullptr);
    doc.DeletePage(0); // the selected line goes with its page
    // ShowCurrentPage drops the selection that belonged to the deleted page and shows the page now
    // at index 0.
    view.ShowCurrentPage();
    EXPECT_EQ(view.GetSelectedItem(), nullptr);
    EXPECT_EQ(view.GetCurrentPage(), doc.GetPage(0));
}

TEST_F(PageViewCoreTest, DrawsPaperShadowMarginsItemsAndFrame)
{
    AddLine(POINT{1000, 1000}, POINT{3000, 2000});
    CRecordDC dc;
    // CRecordDC records each drawing call in order.
    view.OnDraw(&dc, RECT{0, 0, 1000, 1000});
    std::vector<RECT> rects;
    for (const auto& call : dc.Records())
        if (call.kind == CRecordDC::Kind::Rectangle)
            rects.push_back(call.rect);
    ASSERT_GE(rects.size(), 4u);
    // The 21000 x 29700 paper is 2100 x 2970 px drawn from device (500, 500); the shadow is the
    // same rectangle moved 40 px right and down, and is drawn first.
    EXPECT_EQ(rects[0], (RECT{540, 540, 2640, 3510})); // shadow
    EXPECT_EQ(rects[1], (RECT{500, 500, 2600, 3470})); // paper
    EXPECT_EQ(rects.back(), (RECT{0, 0, 1000, 1000}));  // client frame
    // No page: nothing at all.
    TestView empty;
    CRecordDC none;
    empty.OnDraw(&none, RECT{0, 0, 10, 10});
    EXPECT_TRUE(none.Records().empty());
}

} // namespace
