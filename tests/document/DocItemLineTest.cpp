/*
 * Tests for CDocItemLine, a polyline document item whose vertices are stored relative to its
 * top-left position, along with its grip tracker, status-bar line tracker and line dialog. Most
 * tests start from the fixture's L-shaped line on a FakeDocView whose drawing context maps 10 page
 * units to one device pixel, so page (1000,1000) draws at pixel (100,100). Activation must come
 * before segment selection, and selection before a grip drag; the drag tests keep that order
 * through SelectVertical, then OnLButtonDown on a grip, OnMouseMove and OnLButtonUp. Serialisation
 * tests compare only the line's own bytes, which follow the base item's record measured by
 * BaseLength.
 */
#include "DocumentResources.h"
#include "document/CDocItemLine.h"
#include "document/CDrawContext.h"
#include "document/CGripTracker.h"
#include "document/CLineDlg.h"
#include "document/CLineTracker.h"
#include "document/CRecordCadWriter.h"
#include "document/ITavixDocView.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"

#include "support/ArchiveBytes.h"
#include "support/FakeDocView.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Builds a CPointArray in list order, because SetPoints takes a pointer to an array rather than a
// list.
CPointArray Points(std::initializer_list<POINT> list)
{
    CPointArray a;
    for (const POINT& p : list)
        a.Add(p);
    return a;
}

// Copies the stored vertices, which are relative to the item's position, so a test can compare all
// of them in one expectation.
std::vector<POINT> Vertices(const CDocItemLine& line)
{
    const CPointArray& a = line.GetPoints();
    return std::vector<POINT>(a.GetData(), a.GetData() + a.GetCount());
}

// An L-shaped line (1000,1000) - (3000,1000) - (3000,2000) on a fake view.
class DocItemLineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        line.SetView(&view);
        CPointArray pts = Points({{1000, 1000}, {3000, 1000}, {3000, 2000}});
        // With TRUE the line is rebased on the points' bounding box: the position becomes
        // (1000,1000) and the vertices (0,0), (2000,0), (2000,1000).
        line.SetPoints(&pts, TRUE);
    }

    // Active, with the vertical segment selected (margin 40 page units).
    void SelectVertical()
    {
        // Activation widens the rectangle by 40 units on each side, and (3000,1500) lies on the
        // segment from vertex 1 to vertex 2. An ASSERT failing inside a void helper only returns
        // from the helper, so the calling test goes on.
        ASSERT_TRUE(line.Activate(TRUE));
        line.OnLButtonDown(0, POINT{3000, 1500});
        ASSERT_TRUE(line.IsSegmentSelected());
        ASSERT_EQ(line.GetFirstGripIndex(), 1);
        ASSERT_EQ(line.GetSecondGripIndex(), 2);
    }

    // Read back through StatusText, LastMessage and Dialogs by the drag and property tests.
    CScriptedUi ui;
    FakeDocView view;
    CDocItemLine line;
};

// --- Vertices and geometry ------------------------------------------------------------

TEST_F(DocItemLineFixture, SetPointsStoresVerticesRelativeToTheBoundingBoxCorner)
{
    EXPECT_EQ(line.GetCategory(), 4);
    EXPECT_EQ(line.GetTypeCode(), 1);
    EXPECT_TRUE(line.CanActivate());
    // GetRect is the absolute bounding box, while the vertices below are offsets from its corner.
    EXPECT_EQ(line.GetRect(), (RECT{1000, 1000, 3000, 2000}));
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{0, 0}, {2000, 0}, {2000, 1000}}));

    // Without move the points are taken relative to the current position.
    CPointArray pts = Points({{1500, 1200}, {1600, 1700}});
    // FALSE keeps the position at (1000,1000); the size is the points' extent, 1600-1500 by
    // 1700-1200 = 100 by 500, and each vertex is stored minus the position, so (1500,1200) becomes
    // (500,200).
    line.SetPoints(&pts, FALSE);
    EXPECT_EQ(line.GetPosition(), (POINT{1000, 1000}));
    EXPECT_EQ(line.GetSize(), (SIZE{100, 500}));
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{500, 200}, {600, 700}}));

    // One point is not a line: nothing changes.
    CPointArray one = Points({{5, 5}});
    line.SetPoints(&one, TRUE);
    // The count stays at the two vertices set just before.
    EXPECT_EQ(line.GetPoints().GetCount(), 2);
}

TEST_F(DocItemLineFixture, ResizingScalesTheVerticesWithTruncation)
{
    // Each vertex is scaled by new over old extent: x 2000*1000/2000 = 1000, y 1000*300/1000 =
    // 300. The next SetRect scales width 1000 to 3001 and moves the origin to (0,0).
    line.SetSize(SIZE{1000, 300});
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{0, 0}, {1000, 0}, {1000, 300}}));
    line.SetRect(RECT{0, 0, 3001, 300});
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{0, 0}, {3001, 0}, {3001, 300}}));
    EXPECT_EQ(line.GetRect(), (RECT{0, 0, 3001, 300}));

    // A vertical line has width 0, which counts as 1: its x stay 0.
    CDocItemLine vertical;
    CPointArray pts = Points({{500, 0}, {500, 1000}});
    vertical.SetPoints(&pts, TRUE);
    // The old width 0 is taken as 1, so x = 0*700/1 stays 0, while y scales 1000*2000/1000 = 2000.
    vertical.SetSize(SIZE{700, 2000});
    EXPECT_EQ(Vertices(vertical), (std::vector<POINT>{{0, 0}, {0, 2000}}));
}

TEST_F(DocItemLineFixture, SegmentsAreHitWithinFourDevicePixels)
{
    // Four device pixels are 40 page units here, so y 1040 still hits the segment at y 1000 and
    // 1050 misses. (2000,1500) is inside the box but misses because the line is inactive.
    struct Case {
        POINT p;
        BOOL hit;
    } cases[] = {
        {{2000, 1000}, TRUE},  // on the first segment
        {{2000, 1040}, TRUE},  // 4 pixels off
        {{2000, 1050}, FALSE}, // 5 pixels off
        {{3040, 1500}, TRUE},
        {{2000, 1500}, FALSE}, // inside the box, away from both segments
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.HitTestSegments(c.p), c.hit) << c.p.x << "," << c.p.y;
        EXPECT_EQ(line.HitTest(c.p), c.hit);
        // HitTestItem returns the item itself on a hit and null on a miss.
        EXPECT_EQ(line.HitTestItem(c.p), c.hit ? &line : nullptr);
    }
    // Near both segments (at the corner): the first in vertex order is selected.
    ASSERT_TRUE(line.Activate(TRUE));
    // (3000,1000) is the vertex shared by both segments; the segment from vertex 0 to 1 comes
    // first, so it wins.
    EXPECT_TRUE(line.SelectSegmentAt(POINT{3000, 1000}, nullptr));
    EXPECT_EQ(line.GetFirstGripIndex(), 0);
    EXPECT_EQ(line.GetSecondGripIndex(), 1);
    // FALSE because the point selects the segment that is already selected.
    EXPECT_FALSE(line.SelectSegmentAt(POINT{2000, 1000}, nullptr)); // same segment: no change
}

TEST(DocItemLine, RepeatedVertexFormsASegmentThatIsNeverHit)
{
    FakeDocView view;
    CDocItemLine line;
    line.SetView(&view);
    CPointArray pts = Points({{1000, 1000}, {1000, 1000}});
    line.SetPoints(&pts, TRUE);
    // A zero-length segment is not hit, even at its own point.
    EXPECT_FALSE(line.HitTestSegments(POINT{1000, 1000}));

    CRecordDC dc;
    line.Draw(&dc, view.context);
    ASSERT_EQ(dc.Records().size(), 1u); // drawn as a zero-length line
    // The single segment still reaches the DC, with both ends at device (100,100).
    EXPECT_EQ(dc.Records()[0].points, (std::vector<POINT>{{100, 100}, {100, 100}}));

    CDocItemLine empty;
    // With no vertices the line refuses activation.
    EXPECT_FALSE(empty.Activate(TRUE));
    EXPECT_FALSE(empty.HitTestSegments(POINT{0, 0}));
}

TEST_F(DocItemLineFixture, ActivationAddsTheEditMarginAndDeactivationTakesItOff)
{
    ASSERT_TRUE(line.Activate(TRUE));
    EXPECT_TRUE(line.IsActive());
    EXPECT_EQ(line.GetEditMargin(), (SIZE{40, 40}));
    // 1000-40 = 960 and 3000+40 = 3040; the vertices shift by +40, so their absolute places stay
    // the same.
    EXPECT_EQ(line.GetRect(), (RECT{960, 960, 3040, 2040}));
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{40, 40}, {2040, 40}, {2040, 1040}}));
    // Activating again changes nothing.
    ASSERT_TRUE(line.Activate(TRUE));
    EXPECT_EQ(line.GetRect(), (RECT{960, 960, 3040, 2040}));

    // While active the whole rectangle hits.
    EXPECT_TRUE(line.HitTest(POINT{2000, 1500}));

    line.OnLButtonDown(0, POINT{3000, 1500});
    EXPECT_TRUE(line.IsSegmentSelected());
    // Deactivation takes off the margin and drops the selected segment.
    EXPECT_TRUE(line.Activate(FALSE));
    EXPECT_FALSE(line.IsActive());
    EXPECT_FALSE(line.IsSegmentSelected());
    EXPECT_EQ(line.GetRect(), (RECT{1000, 1000, 3000, 2000}));
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{0, 0}, {2000, 0}, {2000, 1000}}));
}

// --- Drawing ----------------------------------------------------------------------------

TEST_F(DocItemLineFixture, DrawsThePolylineInDevicePixelsWithTheZoomPen)
{
    // At 100 % zoom the pen width of 3 reaches the DC unchanged.
    line.GetPen().Set(PS_SOLID, 3, RGB(255, 0, 0));
    CRecordDC dc;
    line.Draw(&dc, view.context);
    ASSERT_EQ(dc.Records().size(), 2u);
    // Each segment is a separate record, in vertex order, at page coordinates divided by 10.
    EXPECT_EQ(dc.Records()[0].points, (std::vector<POINT>{{100, 100}, {300, 100}}));
    EXPECT_EQ(dc.Records()[1].points, (std::vector<POINT>{{300, 100}, {300, 200}}));
    EXPECT_EQ(dc.Records()[0].pen.lopnWidth.x, 3);
    EXPECT_EQ(dc.Records()[0].pen.lopnColor, RGB(255, 0, 0));

    // Below 100 % the pen is one pixel wide; monochrome draws black.
    CDrawContext half = view.context;
    // At 50 % the device points halve: page 1000 gives 50, page 3000 gives 150.
    half.SetZoomPercent(50);
    half.SetColorOutput(FALSE);
    dc.ClearRecords();
    line.Draw(&dc, half);
    ASSERT_EQ(dc.Records().size(), 2u);
    EXPECT_EQ(dc.Records()[0].points, (std::vector<POINT>{{50, 50}, {150, 50}}));
    EXPECT_EQ(dc.Records()[0].pen.lopnWidth.x, 1);
    // Monochrome output turns the pen colour to 0, black.
    EXPECT_EQ(dc.Records()[0].pen.lopnColor, 0u);
    // The DC's pen comes back.
    EXPECT_EQ(dc.GetCurrentPen().Log().lopnColor, 0u);
}

TEST_F(DocItemLineFixture, SelectedSegmentDrawsGreenGripsOnItsVertices)
{
    SelectVertical();
    CRecordDC dc;
    line.Draw(&dc, view.context);
    std::vector<RECT> grips;
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::Rectangle) {
            EXPECT_EQ(r.brush.lbColor, RGB(0, 255, 0));
            grips.push_back(r.rect);
        }
    // Vertices 1 and 2 at (3000, 1000) and (3000, 2000): device (300, 100), (300, 200).
    ASSERT_EQ(grips.size(), 2u);
    // The grip square runs from 2 pixels before to 3 pixels past the vertex, so (300,100) gives
    // {298,98,303,103}, the same square CGripTracker builds.
    EXPECT_EQ(grips[0], (RECT{298, 98, 303, 103}));
    EXPECT_EQ(grips[1], (RECT{298, 198, 303, 203}));
}

TEST_F(DocItemLineFixture, CadExportSendsStyleAndColourButNotWidth)
{
    line.GetPen().Set(PS_DASH, 5, RGB(0, 0, 255));
    CRecordCadWriter writer;
    CDrawContext ctx = view.context;
    // With a CAD writer attached nothing reaches the DC, and lines go out in page units. SetPen
    // carries the style (PS_DASH is 1) and the COLORREF in hex, so RGB(0,0,255) prints as #FF0000.
    // The width of 5 is not sent.
    ctx.AttachCadWriter(&writer);
    CRecordDC dc;
    line.Draw(&dc, ctx);
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_EQ(writer.Log(), (Log{"BeginGroup", "SetPen 1 #FF0000", "Line 1000,1000 3000,1000",
                                 "Line 3000,1000 3000,2000", "ResetPen", "EndGroup"}));

    // A failing primitive is counted and drawing goes on.
    writer.ClearLog();
    // Both Line calls fail, so the context counts 2 failures and still writes ResetPen and
    // EndGroup.
    writer.SetFailing("Line");
    line.Draw(&dc, ctx);
    EXPECT_EQ(ctx.GetCadFailureCount(), 2);
    EXPECT_EQ(writer.Log().back(), "EndGroup");

    // A line inside another item draws in that item's group; the null pen writes no line.
    CRecordCadWriter quiet;
    CDrawContext ctx2 = view.context;
    ctx2.AttachCadWriter(&quiet);
    CDocItemLine parent;
    // With a parent item no group is opened or closed, and PS_NULL (style 5) writes the pen but no
    // Line.
    line.SetParentItem(&parent);
    line.GetPen().SetStyle(PS_NULL);
    line.Draw(&dc, ctx2);
    EXPECT_EQ(quiet.Log(), (Log{"SetPen 5 #FF0000", "ResetPen"}));
    EXPECT_EQ(ctx2.GetCadFailureCount(), 0);
}

// A damaged document's line whose vertices lie past the end of the page coordinates: its
// segments stop at the end, and vertices further apart than the coordinates reach keep
// the widest size there is.
TEST_F(DocItemLineFixture, VerticesPastTheEndOfTheCoordinatesStopThere)
{
    const int hi = INT_MAX, lo = INT_MIN;
    // The vertex offsets of 2000 would take x and y past INT_MAX; the written end points stop at
    // INT_MAX, printed as b.
    line.SetPosition(POINT{hi - 500, hi - 500});
    CRecordCadWriter writer;
    CDrawContext ctx = view.context;
    ctx.AttachCadWriter(&writer);
    CRecordDC dc;
    line.Draw(&dc, ctx);
    const std::string a = std::to_string(hi - 500), b = std::to_string(hi);
    EXPECT_EQ(writer.Log(), (Log{"BeginGroup", "SetPen 0 #000000", "Line " + a + "," + a + " " + b + "," + a,
                                 "Line " + b + "," + a + " " + b + "," + b, "ResetPen", "EndGroup"}));

    // INT_MIN to INT_MAX spans 2^32-1, which does not fit in an int, so the width is kept at
    // INT_MAX and the far vertex sits at x INT_MAX.
    CPointArray far = Points({{lo, 0}, {hi, 10}});
    line.SetPoints(&far, TRUE);
    EXPECT_EQ(line.GetSize(), (SIZE{hi, 10}));
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{0, 0}, {hi, 10}}));
    // The same width gives a scale of 1 for x, while y doubles from 10 to 20.
    line.SetRect(RECT{lo, 0, hi, 20});
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{0, 0}, {hi, 20}}));
}

// --- Serialisation ------------------------------------------------------------------------

size_t BaseLength(CDocItemLine& line)
{
    // The qualified call writes only the CTavixDocItem part, so its length is the offset where the
    // line's own fields start in a full Store.
    CArchive ar;
    line.CTavixDocItem::Serialize(ar);
    return ar.GetBuffer().size();
}

TEST_F(DocItemLineFixture, RecordHoldsVersionPenFillAndVertices)
{
    line.GetPen().Set(PS_DOT, 3, RGB(1, 2, 3));
    const ByteVector bytes = Store(line);
    const size_t base = BaseLength(line);
    ByteVector own(bytes.begin() + long(base), bytes.end());

    ByteVector expected;
    // The line's own part is its version, eight integers for the pen, eight for the fill, then the
    // vertex count and the x,y pairs relative to the position.
    PutInt(expected, 100);
    for (uint32_t v : {100u, 1u, 1u, uint32_t(RGB(1, 2, 3)), 0xFFFFFFu, 100u, uint32_t(PS_DOT), 3u})
        PutInt(expected, v); // pen
    for (uint32_t v : {100u, 0u, 1u, 0xFFFFFFu, 0xFFFFFFu, 100u, 0u, 4u})
        PutInt(expected, v); // fill: hidden, solid, white, cross hatch
    for (uint32_t v : {3u, 0u, 0u, 2000u, 0u, 2000u, 1000u})
        PutInt(expected, v);
    EXPECT_EQ(own, expected);

    CDocItemLine copy;
    // Version 100 makes the reader expect both version words; the next test uses 99 for records
    // without them.
    copy.SetFileVersion(100);
    CArchive in(bytes);
    copy.Serialize(in);
    // Nothing is left over, so the reader consumes exactly what was written.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(Vertices(copy), Vertices(line));
    EXPECT_EQ(copy.GetRect(), line.GetRect());
    EXPECT_EQ(copy.GetPen().GetStyle(), PS_DOT);
    EXPECT_EQ(copy.GetPen().GetWidth(), 3);
    EXPECT_EQ(copy.GetPen().GetColor(), RGB(1, 2, 3));
    EXPECT_FALSE(copy.GetFill().IsVisible());
    // Storing the copy again gives the same bytes, so read and write agree field by field.
    EXPECT_EQ(Store(copy), bytes);
}

TEST_F(DocItemLineFixture, OldFilesHaveNoVersionNumbers)
{
    ByteVector bytes = Store(line);
    const size_t base = BaseLength(line);
    // Take out the line's version, then the item's (after the magic word).
    bytes.erase(bytes.begin() + long(base), bytes.begin() + long(base) + 4);
    bytes.erase(bytes.begin() + 2, bytes.begin() + 6);
    CDocItemLine copy;
    copy.SetFileVersion(99);
    CArchive in(bytes);
    copy.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(Vertices(copy), Vertices(line));
}

TEST_F(DocItemLineFixture, DamagedRecordsThrowAndKeepTheVertices)
{
    const ByteVector bytes = Store(line);
    // Every cut, from an empty buffer to one byte short of the whole record, must throw.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CDocItemLine copy;
        CPointArray pts = Points({{7, 7}, {8, 9}});
        copy.SetPoints(&pts, TRUE);
        copy.SetFileVersion(100);
        CArchive in(bytes.data(), cut);
        EXPECT_THROW(copy.Serialize(in), CArchiveException) << cut;
        // A failed read leaves the previously set two vertices in place.
        EXPECT_EQ(copy.GetPoints().GetCount(), 2);
    }
    // A vertex count far beyond the data.
    ByteVector huge = bytes;
    // The last 28 bytes are a 4-byte count followed by three 8-byte vertices, so the count starts
    // here.
    const size_t countAt = bytes.size() - 4 - 3 * 8;
    // Setting the count's fourth byte to 0x7F asks for far more vertices than the 24 bytes that
    // follow.
    huge[countAt + 3] = 0x7F;
    CDocItemLine copy;
    copy.SetFileVersion(100);
    CArchive in(huge);
    EXPECT_THROW(copy.Serialize(in), CArchiveException);

    FeedDamagedCopies<CDocItemLine>(bytes, 7);
}

// --- Grip drag ------------------------------------------------------------------------------

TEST_F(DocItemLineFixture, DraggingAGripMovesTheVertexAndRebasesTheLine)
{
    // While active, vertex 2 is still at absolute (3000,2000), and its grip is at device
    // (300,200).
    SelectVertical();
    // Grip 2 sits on vertex 2 at (3000, 2000).
    line.OnLButtonDown(0, POINT{3000, 2000});
    ASSERT_TRUE(line.IsDragging());
    line.OnMouseMove(0, POINT{3500, 2500});
    // The status shows page units as millimetres, 100 per mm: 3500 gives 35.00.
    EXPECT_EQ(ui.StatusText(), " X:35.00mm Y:25.00mm");
    EXPECT_EQ(line.GetGrip(1).GetPoint(), (POINT{350, 250}));
    // Vertex 2 is still (3000-960, 2000-960) = (2040,1040) until the release.
    EXPECT_EQ(Vertices(line)[2], (POINT{2040, 1040})); // not moved before the release
    line.OnLButtonUp(0, POINT{3500, 2500});
    EXPECT_FALSE(line.IsDragging());
    EXPECT_EQ(view.refreshed, 1);
    // The vertex goes to (3500,2500) outside the box, so the box grows to 3500+40 = 3540 and
    // 2500+40 = 2540 and the view is refreshed once. Rebased on (960,960), vertex 2 becomes
    // (2540,1540).
    EXPECT_EQ(line.GetRect(), (RECT{960, 960, 3540, 2540}));
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{40, 40}, {2040, 40}, {2540, 1540}}));

    line.Deactivate();
    // Deactivation removes the margin, so the corner returns to (1000,1000).
    EXPECT_EQ(line.GetRect(), (RECT{1000, 1000, 3500, 2500}));
    EXPECT_EQ(Vertices(line), (std::vector<POINT>{{0, 0}, {2000, 0}, {2500, 1500}}));
}

TEST_F(DocItemLineFixture, DragSnapsToThePageGrid)
{
    view.grid = 500;
    SelectVertical();
    line.OnLButtonDown(0, POINT{3000, 2000});
    // With a grid of 500, 3789 and 2612 both go down to 3500 and 2500, so the grip shows device
    // (350,250).
    line.OnMouseMove(0, POINT{3789, 2612});
    EXPECT_EQ(line.GetGrip(1).GetPoint(), (POINT{350, 250}));
    line.OnLButtonUp(0, POINT{3789, 2612});
    line.Deactivate();
    // Relative to the corner (1000,1000), the snapped point (3500,2500) is (2500,1500).
    EXPECT_EQ(Vertices(line)[2], (POINT{2500, 1500}));
}

TEST_F(DocItemLineFixture, AMoveInsideTheBoxOnlyRepaints)
{
    SelectVertical();
    line.OnLButtonDown(0, POINT{3000, 1000}); // grip 1, the corner vertex
    ASSERT_TRUE(line.IsDragging());
    // (2000,1500) lies inside {960,960,3040,2040}, so the box stays and no refresh happens; vertex
    // 1 becomes (2000-960, 1500-960) = (1040,540).
    line.OnMouseMove(0, POINT{2000, 1500});
    line.OnLButtonUp(0, POINT{2000, 1500});
    EXPECT_EQ(view.refreshed, 0);
    EXPECT_EQ(line.GetRect(), (RECT{960, 960, 3040, 2040}));
    EXPECT_EQ(Vertices(line)[1], (POINT{1040, 540}));
}

TEST_F(DocItemLineFixture, CancelledDragsLeaveTheVertexUnchanged)
{
    struct Case {
        const char* name;
        std::function<void(CDocItemLine&)> cancel;
    } cases[] = {
        {"escape", [](CDocItemLine& l) { EXPECT_TRUE(l.OnKeyDown(VK_ESCAPE)); }},
        {"right button", [](CDocItemLine& l) { l.OnRButtonDown(0, POINT{3500, 2500}); }},
        {"capture lost", [](CDocItemLine& l) { l.OnCaptureLost(); }},
    };
    SelectVertical();
    const std::vector<POINT> before = Vertices(line);
    for (const Case& c : cases) {
        line.OnLButtonDown(0, POINT{3000, 2000});
        ASSERT_TRUE(line.IsDragging()) << c.name;
        // Each case moves before cancelling, so the grip has left its place and has to be put
        // back.
        line.OnMouseMove(0, POINT{3500, 2500});
        // Other keys are swallowed while dragging.
        EXPECT_TRUE(line.OnKeyDown('A')) << c.name;
        EXPECT_TRUE(line.IsDragging()) << c.name;
        c.cancel(line);
        EXPECT_FALSE(line.IsDragging()) << c.name;
        // The grip is back on vertex 2 at device (300,200).
        EXPECT_EQ(line.GetGrip(1).GetPoint(), (POINT{300, 200})) << c.name;
        // A late release commits nothing.
        line.OnLButtonUp(0, POINT{3500, 2500});
        EXPECT_EQ(Vertices(line), before) << c.name;
        EXPECT_EQ(view.refreshed, 0) << c.name;
        // The click fell through to the selection at its point: still the same segment.
        EXPECT_TRUE(line.IsSegmentSelected()) << c.name;
        // The segment ending at vertex 2 is still the selected one.
        EXPECT_EQ(line.GetSecondGripIndex(), 2) << c.name;
    }
    // With no drag running, Escape returns FALSE so the key can go elsewhere.
    EXPECT_FALSE(line.OnKeyDown(VK_ESCAPE)); // no drag, the key is not taken
}

TEST_F(DocItemLineFixture, ReleaseAtTheStartPointMovesNothing)
{
    SelectVertical();
    line.OnLButtonDown(0, POINT{3000, 2000});
    line.OnMouseMove(0, POINT{3300, 2300});
    line.OnMouseMove(0, POINT{3000, 2000});
    // The pointer came back to the grab point, so the release changes no vertex and causes no
    // refresh.
    line.OnLButtonUp(0, POINT{3000, 2000});
    EXPECT_EQ(view.refreshed, 0);
    EXPECT_EQ(Vertices(line)[2], (POINT{2040, 1040}));
}

TEST_F(DocItemLineFixture, CursorShowsTheGripOverAGripOnly)
{
    SelectVertical();
    line.OnMouseMove(0, POINT{3000, 2000});
    // Only HTCLIENT over a grip sets the cursor; another hit-test code, or a point off the grips,
    // returns FALSE.
    EXPECT_TRUE(line.OnSetCursor(&view, HTCLIENT, 0));
    EXPECT_FALSE(line.OnSetCursor(&view, 2, 0));
    line.OnMouseMove(0, POINT{2000, 1000});
    EXPECT_FALSE(line.OnSetCursor(&view, HTCLIENT, 0));
}

TEST(GripTracker, HandleSquareAndDragStates)
{
    CGripTracker grip;
    grip.SetPoint(10, 10);
    // For point (10,10) the handle runs from x-2 to x+3, and the right and bottom edges are
    // outside it.
    EXPECT_EQ(grip.GetHandleRect(), (RECT{8, 8, 13, 13}));
    EXPECT_TRUE(grip.HitTest(POINT{8, 8}));
    EXPECT_FALSE(grip.HitTest(POINT{13, 12})); // right edge excluded
    // A drag cannot begin outside the square, and moving with no drag running reports no change.
    EXPECT_FALSE(grip.BeginGripDrag(POINT{20, 20}));
    EXPECT_FALSE(grip.OnMouseMove(POINT{30, 30}));

    ASSERT_TRUE(grip.BeginGripDrag(POINT{10, 11}));
    // A second begin while a drag runs fails.
    EXPECT_FALSE(grip.BeginGripDrag(POINT{10, 11})); // already running
    EXPECT_FALSE(grip.HasMoved());
    // Past the window's left and top edges the coordinates go negative.
    EXPECT_TRUE(grip.OnMouseMove(POINT{-5, -7}));
    // Moving to the same point again reports no change.
    EXPECT_FALSE(grip.OnMouseMove(POINT{-5, -7}));
    EXPECT_TRUE(grip.HasMoved());
    // The release point (-6,-7) becomes the grip point, even though the last move was to (-5,-7).
    EXPECT_TRUE(grip.OnLButtonUp(POINT{-6, -7}));
    EXPECT_EQ(grip.GetPoint(), (POINT{-6, -7}));
    EXPECT_EQ(grip.GetHandleRect(), (RECT{-8, -9, -3, -4}));
}

TEST(LineTracker, ShowsThePagePositionInMillimetres)
{
    CScriptedUi ui;
    CLineTracker tracker;
    CDrawContext ctx;
    ctx.SetResolution(SIZE{254, 254});
    // The callback maps any device point to page (12345,678); OnChangedPoint writes that in
    // millimetres and replaces p with the page point at 10 units per pixel, rounded: 1234.5 gives
    // 1235 and 67.8 gives 68.
    tracker.Attach(ctx, [](POINT) { return POINT{12345, 678}; });
    POINT p{1, 1};
    tracker.OnChangedPoint(&p);
    EXPECT_EQ(ui.StatusText(), " X:123.45mm Y:6.78mm");
    EXPECT_EQ(p, (POINT{1235, 68}));
    // Attach(nullptr) returns nullptr here.
    EXPECT_EQ(tracker.Attach(nullptr), nullptr);
}

// --- Line dialog ------------------------------------------------------------------------------

TEST_F(DocItemLineFixture, PropertiesEditThePenThroughTheLineDialog)
{
    line.GetPen().Set(PS_DASH, 3, CColorCombo::TableColor(13));
    ui.OnDialog<CLineDlg>([](CLineDlg& d) {
        EXPECT_EQ(d.GetDialogId(), UINT(IDD_LINE));
        EXPECT_EQ(d.GetWindowText(), "ﾗｲﾝ設定");
        // The combos show the pen.
        EXPECT_EQ(d.StyleCombo().GetStyle(), PS_DASH);
        EXPECT_EQ(d.WidthCombo().GetWidth(), 3);
        EXPECT_EQ(d.ColorCombo().GetColor(), CColorCombo::TableColor(13));
        // The user picks "無し", width 5 and another colour through the controls.
        d.Controls().SetCurSel(IDC_PEN_STYLE, d.Controls().FindStringExact(IDC_PEN_STYLE, "無し"));
        d.WidthCombo().SetWidth(5);
        d.ColorCombo().SetColor(CColorCombo::TableColor(9));
        d.PressButton(IDOK);
    });
    // OK makes OnProperties return TRUE and copies style, width and colour from the combos into
    // the pen.
    EXPECT_TRUE(line.OnProperties(&view));
    EXPECT_EQ(line.GetPen().GetStyle(), PS_NULL);
    EXPECT_EQ(line.GetPen().GetWidth(), 5);
    EXPECT_EQ(line.GetPen().GetColor(), CColorCombo::TableColor(9));
}

TEST_F(DocItemLineFixture, CancelledOrRefusedPropertiesKeepThePen)
{
    line.GetPen().Set(PS_DOT, 1, 0);
    // The width is changed in the dialog before Cancel, to show that nothing is copied back.
    ui.QueueDialog([](CDialogModel& d) {
        static_cast<CLineDlg&>(d).WidthCombo().SetWidth(5);
        d.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(line.OnProperties(nullptr));
    EXPECT_EQ(line.GetPen().GetWidth(), 1);

    line.EnableProperties(FALSE);
    // With properties disabled, a message box appears instead of a dialog, so only the cancelled
    // dialog is counted.
    EXPECT_FALSE(line.OnProperties(nullptr));
    EXPECT_EQ(ui.LastMessage().text, "ﾌﾟﾛﾊﾟﾃｨは開けません。");
    EXPECT_EQ(ui.LastMessage().caption, "ﾌﾟﾛﾊﾟﾃｨ");
    EXPECT_EQ(ui.Dialogs().size(), 1u);
}

} // namespace
