// The rectangular-graph base: geometry, turning, axis layout on the four edges, drawing
// of background, grid lines and frame into the CAD writer, and its record.
#include "CadLog.h"

#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CRectGraph.h"
#include "platform/CArchive.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Draws with no screen DC, only into a recording CAD writer, and fails the test if the context
// noted CAD errors. The tests search the returned log lines, such as "Line x,y x,y".
std::vector<std::string> ErrorFreeCadLog(CRectGraph& graph)
{
    CRecordCadWriter writer;
    CDrawContext context;
    context.AttachCadWriter(&writer);
    graph.Draw(nullptr, context);
    EXPECT_FALSE(context.HasCadErrors());
    return writer.Log();
}

bool Has(const std::vector<std::string>& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// A new graph is 20000 by 12000, and SetPosition places its bottom-left corner, so (1000,13000)
// gives (1000,1000,21000,13000).
TEST(RectGraph, NewGraphStandsOnItsBottomLeftCorner)
{
    CRectGraph graph;
    EXPECT_EQ(graph.GetCategory(), CTavixDocItem::kCategoryRect);
    EXPECT_EQ(graph.GetAnchorMode(), CTavixDocItem::kAnchorBottomLeft);
    EXPECT_EQ(graph.GetHandleMask(), 255u);
    graph.SetPosition(POINT{1000, 13000});
    EXPECT_EQ(graph.GetRect(), (RECT{1000, 1000, 21000, 13000}));
    // Both axes start at the anchor corner; the first runs right, the second up.
    EXPECT_EQ(graph.GetFirstAxis().GetOrigin(), (POINT{1000, 13000}));
    EXPECT_EQ(graph.GetSecondAxis().GetOrigin(), (POINT{1000, 13000}));
    // Value 100 maps to the far end of each side: the right edge x=21000 on the first axis, the
    // top edge y=1000 on the second.
    EXPECT_EQ(graph.GetFirstAxis().ValueToPoint(100), (POINT{21000, 13000}));
    EXPECT_EQ(graph.GetSecondAxis().ValueToPoint(100), (POINT{1000, 1000}));
    EXPECT_EQ(graph.GetFirstAxis().GetLabelFont()->GetPointSize(), 8);
}

TEST(RectGraph, TurningSwapsTheSidesAboutTheCentre)
{
    CRectGraph graph;
    graph.SetRect(RECT{1000, 1000, 21000, 13000});
    graph.SetDirection(0);
    // Turning swaps width and height about the centre (11000,7000). The half sizes become 6000
    // across and 10000 down, giving (5000,-3000,17000,17000).
    EXPECT_EQ(graph.GetRect(), (RECT{5000, -3000, 17000, 17000}));
    EXPECT_EQ(graph.GetAnchorMode(), CTavixDocItem::kAnchorTopLeft);
    // With the anchor now top-left, the position is that corner.
    EXPECT_EQ(graph.GetPosition(), (POINT{5000, -3000}));
    // The first axis down the left edge from the top, the second along the top edge.
    const CAxisSet& first = graph.GetFirstAxis();
    EXPECT_EQ(first.GetSide(), CAxisScale::kSideLeft);
    EXPECT_EQ(first.GetOrigin(), (POINT{5000, -3000}));
    EXPECT_EQ(first.ValueToPoint(100), (POINT{5000, 17000}));
    const CAxisSet& second = graph.GetSecondAxis();
    EXPECT_EQ(second.GetSide(), CAxisScale::kSideTop);
    EXPECT_EQ(second.ValueToPoint(100), (POINT{17000, -3000}));

    // Only 0 and 3, and only a change, turn it.
    for (int direction : {0, 1, 2, 4, -1}) {
        graph.SetDirection(direction);
        EXPECT_EQ(graph.GetRect(), (RECT{5000, -3000, 17000, 17000})) << direction;
    }
    // Turning back about the same centre gives exactly the starting rectangle and origin.
    graph.SetDirection(3);
    EXPECT_EQ(graph.GetRect(), (RECT{1000, 1000, 21000, 13000}));
    EXPECT_EQ(graph.GetFirstAxis().GetOrigin(), (POINT{1000, 13000}));
}

// The first axis takes side option 3 (near edge) or 2 (far edge), and the second takes 0 (near) or
// 1 (far). Each case is checked both unturned and turned.
TEST(RectGraph, SideOptionsPutTheAxesOnTheFarEdges)
{
    struct Case {
        int direction, first, second;
        POINT firstOrigin;
        int firstSide;
        POINT secondOrigin;
        int secondSide;
    };
    // Rectangle (0, 0, 20000, 12000) in direction 3; (4000, -4000, 16000, 16000) turned.
    const Case cases[] = {
        {3, 3, 0, {0, 12000}, CAxisScale::kSideBottom, {0, 12000}, CAxisScale::kSideLeft},
        {3, 2, 1, {0, 0}, CAxisScale::kSideTop, {20000, 12000}, CAxisScale::kSideRight},
        {0, 3, 0, {4000, -4000}, CAxisScale::kSideLeft, {4000, -4000}, CAxisScale::kSideTop},
        {0, 2, 1, {16000, -4000}, CAxisScale::kSideRight, {4000, 16000}, CAxisScale::kSideBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.first << " " << c.second);
        CRectGraph graph;
        graph.SetRect(RECT{0, 0, 20000, 12000});
        graph.SetDirection(c.direction);
        graph.SetFirstAxisSide(c.first);
        graph.SetSecondAxisSide(c.second);
        EXPECT_EQ(graph.GetFirstAxis().GetOrigin(), c.firstOrigin);
        EXPECT_EQ(graph.GetFirstAxis().GetSide(), c.firstSide);
        EXPECT_EQ(graph.GetSecondAxis().GetOrigin(), c.secondOrigin);
        EXPECT_EQ(graph.GetSecondAxis().GetSide(), c.secondSide);
        // The axes still cover the graph's sides.
        const RECT r = graph.GetRect();
        const POINT firstEnd = graph.GetFirstAxis().ValueToPoint(100);
        const POINT secondEnd = graph.GetSecondAxis().ValueToPoint(100);
        // Whatever the edge, value 100 must land on the graph's far side: right or bottom for the
        // first axis, right or top for the second.
        EXPECT_TRUE(firstEnd.x == r.right || firstEnd.y == r.bottom) << firstEnd.x << "," << firstEnd.y;
        EXPECT_TRUE(secondEnd.x == r.right || secondEnd.y == r.top) << secondEnd.x << "," << secondEnd.y;
    }
    // Options meant for the other axis end up as 3 and 0, the values a new graph has, as the
    // failed loads below also show.
    CRectGraph graph;
    graph.SetFirstAxisSide(1);
    graph.SetSecondAxisSide(3);
    EXPECT_EQ(graph.GetFirstAxisSide(), 3);
    EXPECT_EQ(graph.GetSecondAxisSide(), 0);
}

TEST(RectGraph, SizesKeepTheMarginsAndRefuseEmptyRectangles)
{
    CRectGraph graph;
    graph.GetFirstAxis().SetMargins(500, 300);
    graph.SetRect(RECT{0, 0, 10000, 6000});
    // The first axis loses both margins, 500 + 300, from the 10000 width; the second keeps the
    // full 6000.
    EXPECT_EQ(graph.GetFirstAxis().GetLength(), 10000 - 800);
    EXPECT_EQ(graph.GetSecondAxis().GetLength(), 6000);

    // A zero height or zero width is refused: the rectangle and size stay as they were and are
    // returned.
    EXPECT_EQ(graph.SetRect(RECT{0, 0, 5000, 0}), (RECT{0, 0, 10000, 6000}));
    EXPECT_EQ(graph.GetRect(), (RECT{0, 0, 10000, 6000}));
    EXPECT_EQ(graph.SetSize(SIZE{0, 100}), (SIZE{10000, 6000}));
    EXPECT_EQ(graph.GetSize(), (SIZE{10000, 6000}));

    // A pure resize keeps the anchor corner; an axis on the far edge follows that edge.
    graph.SetFirstAxisSide(2);
    // The bottom-left corner (0,6000) stays put, so the 8000 by 4000 size gives
    // (0,2000,8000,6000). The first axis on the top edge moves down to start at (0,2000).
    graph.SetSize(SIZE{8000, 4000});
    EXPECT_EQ(graph.GetRect(), (RECT{0, 2000, 8000, 6000}));
    EXPECT_EQ(graph.GetFirstAxis().GetOrigin(), (POINT{0, 2000}));
    EXPECT_EQ(graph.GetFirstAxis().GetLength(), 8000 - 800);
}

TEST(RectGraph, FrameFollowsItsStyleAndPen)
{
    CRectGraph graph;
    graph.SetRect(RECT{0, 0, 20000, 12000});
    // With both axes hidden, only the frame reaches the log.
    graph.GetFirstAxis().SetVisible(FALSE);
    graph.GetSecondAxis().SetVisible(FALSE);

    std::vector<std::string> log = ErrorFreeCadLog(graph);
    EXPECT_TRUE(Has(log, "Rectangle 0,0,20000,12000"));

    // Two edges: left and bottom in direction 3, also with the first axis on top.
    graph.SetFrameStyle(CRectGraph::kFrameTwoEdges);
    graph.SetFirstAxisSide(2);
    log = ErrorFreeCadLog(graph);
    EXPECT_EQ(CountPrefix(log, "Rectangle"), 0);
    EXPECT_TRUE(Has(log, "Line 0,0 0,12000"));
    EXPECT_TRUE(Has(log, "Line 0,12000 20000,12000"));
    EXPECT_EQ(CountPrefix(log, "Line"), 2);

    // A null pen style or a hidden pen each suppress the frame lines. kFrameNone leaves the log
    // empty.
    graph.GetFramePen().SetStyle(PS_NULL);
    EXPECT_EQ(CountPrefix(ErrorFreeCadLog(graph), "Line"), 0);
    graph.GetFramePen().SetStyle(PS_SOLID);
    graph.GetFramePen().SetVisible(FALSE);
    EXPECT_EQ(CountPrefix(ErrorFreeCadLog(graph), "Line"), 0);
    graph.GetFramePen().SetVisible(TRUE);
    graph.SetFrameStyle(CRectGraph::kFrameNone);
    EXPECT_TRUE(ErrorFreeCadLog(graph).empty());
}

TEST(RectGraph, BackgroundGoesOutAsASolidFillUnlessWhiteOrHollow)
{
    CRectGraph graph;
    graph.SetRect(RECT{0, 0, 100, 50});
    graph.SetFrameStyle(0);
    graph.GetFirstAxis().SetVisible(FALSE);
    graph.GetSecondAxis().SetVisible(FALSE);
    EXPECT_TRUE(ErrorFreeCadLog(graph).empty());   // hollow by default
    // White counts as no background, so nothing is written.
    graph.GetBackground().Set(BS_SOLID, RGB(255, 255, 255), HS_CROSS);
    EXPECT_TRUE(ErrorFreeCadLog(graph).empty());
    graph.GetBackground().Set(BS_HATCHED, RGB(0, 0, 255), HS_CROSS);
    // The hatch is dropped and the colour goes out as a solid fill. The log prints the COLORREF in
    // hex, so RGB(0,0,255) appears as #FF0000.
    EXPECT_EQ(ErrorFreeCadLog(graph), (std::vector<std::string>{"FillRectSolid 0,0,100,50 #FF0000"}));
}

TEST(RectGraph, GridLinesAtTheLabelPitchReachBeyondTheAxisEdge)
{
    CRectGraph graph;
    graph.SetRect(RECT{0, 0, 20000, 12000});
    graph.SetFrameStyle(0);
    CAxisSet& first = graph.GetFirstAxis();
    CAxisSet& second = graph.GetSecondAxis();
    first.SetVisible(FALSE);
    second.SetVisible(FALSE);
    // A pitch of 25 over 0 to 100 gives lines at 0, 25, 50, 75 and 100, that is x 0, 5000 to
    // 20000. Each line runs 300 past the bottom edge to y 12300.
    first.SetLabelPitch(25);
    first.SetGridExtension(300);
    EXPECT_TRUE(ErrorFreeCadLog(graph).empty());   // grid pens hidden by default

    first.ShowGrid(TRUE);
    std::vector<std::string> log = ErrorFreeCadLog(graph);
    ASSERT_EQ(CountPrefix(log, "Line"), 5);
    EXPECT_TRUE(Has(log, "Line 0,0 0,12300"));
    EXPECT_TRUE(Has(log, "Line 5000,0 5000,12300"));
    EXPECT_TRUE(Has(log, "Line 20000,0 20000,12300"));

    // The second axis lies on the left: its lines run across and reach out to the left.
    second.ShowGrid(TRUE);
    // A pitch of 50 gives three lines at y 12000, 6000 and 0, each starting 200 left of the edge
    // at x -200.
    second.SetLabelPitch(50);
    second.SetGridExtension(200);
    first.ShowGrid(FALSE);
    log = ErrorFreeCadLog(graph);
    EXPECT_EQ(CountPrefix(log, "Line"), 3);
    EXPECT_TRUE(Has(log, "Line -200,6000 20000,6000"));

    // A pitch finer than the pages take (a damaged record) draws a grid line at each of
    // the labels the axis draws, the first from the minimum.
    second.SetLabelPitch(1e-9);
    log = ErrorFreeCadLog(graph);
    EXPECT_EQ(CountPrefix(log, "Line"), CAxisScale::kMaxLabels);
    EXPECT_TRUE(Has(log, "Line -200,12000 20000,12000"));

    // A label pitch of 0 draws no grid.
    second.SetLabelPitch(0);
    EXPECT_EQ(CountPrefix(ErrorFreeCadLog(graph), "Line"), 0);
}

TEST(RectGraph, RecordRoundTripsAndADamagedOneChangesNothing)
{
    CRectGraph graph;
    graph.SetFileVersion(110);
    graph.SetRect(RECT{500, 600, 9500, 7600});
    graph.SetDirection(0);
    graph.SetFirstAxisSide(2);
    graph.SetFrameStyle(1);
    graph.GetFramePen().Set(PS_DASH, 2, RGB(1, 2, 3));
    graph.GetFirstAxis().SetRange(-5, 45);
    // The record is written after turning, moving the first axis and changing the frame, pen and
    // range, so each of these goes through the round trip.
    const ByteVector bytes = Store(graph);

    CRectGraph loaded;
    loaded.SetFileVersion(110);
    CArchive in(bytes);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetRect(), graph.GetRect());
    EXPECT_EQ(loaded.GetDirection(), 0);
    EXPECT_EQ(loaded.GetFirstAxisSide(), 2);
    EXPECT_EQ(loaded.GetFirstAxis().GetMin(), -5);
    EXPECT_EQ(loaded.GetFirstAxis().GetOrigin(), graph.GetFirstAxis().GetOrigin());
    // Storing the loaded graph again gives identical bytes, so every field written is also read
    // back.
    EXPECT_EQ(Store(loaded), bytes);

    // Every cut throws and leaves a fresh graph's own fields as they were.
    CRectGraph fresh;
    const ByteVector before = Store(fresh);
    // Cuts at every seventh length from 0 up, each one short of the full record. Each must throw
    // CArchiveException, while direction 3 and axis minimum 0 stay at a new graph's values.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        CRectGraph target;
        target.SetFileVersion(110);
        CArchive part(ByteVector(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)));
        EXPECT_THROW(target.Serialize(part), CArchiveException) << cut;
        EXPECT_EQ(target.GetDirection(), 3) << cut;
        EXPECT_EQ(target.GetFirstAxis().GetMin(), 0) << cut;
    }

    // A direction or side option out of range is a damaged record.
    CArchive head;
    // Storing only the base item's part shows where the graph's own fields begin. The 4 after it
    // skip the version.
    graph.CTavixDocItem::Serialize(head);
    const size_t at = head.GetBuffer().size() + 4;   // after the version
    for (size_t offset : {size_t(0), size_t(8), size_t(12)}) {
        ByteVector bad = bytes;
        // Each patched byte set to 7 must make the load throw, while direction and both sides keep
        // a new graph's 3, 3 and 0.
        bad[at + offset] = 7;
        CRectGraph target;
        target.SetFileVersion(110);
        CArchive part(bad);
        EXPECT_THROW(target.Serialize(part), CArchiveException) << offset;
        EXPECT_EQ(target.GetDirection(), 3);
        EXPECT_EQ(target.GetFirstAxisSide(), 3);
        EXPECT_EQ(target.GetSecondAxisSide(), 0);
    }
}

} // namespace
