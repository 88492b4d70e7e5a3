// The depth-graph base: the depth axis from the linked data, scale modes and tracker
// handles, title offsets, the water level, the column bindings, the depth-axis page and
// the base's record.
#include "DepthTestData.h"

#include "data/COrientColumn.h"
#include "data/COrientation.h"
#include "document/CDataColumnBind.h"
#include "document/CDepthAxisPage.h"
#include "document/CDepthGraph.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/COrientColumnBind.h"
#include "platform/CArchive.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The base with its data link switched on, as every depth graph has it.
class TestDepthGraph : public CDepthGraph {
public:
    // Switching the data link on here lets every test attach a table through GetDataSource right
    // after construction, with no further setup.
    TestDepthGraph() { m_dataSource.SetEnabled(TRUE); }
};

// Each given depth becomes one record whose other two fields are always 0.5 and 1, so between
// cases only the depths differ.
std::vector<DepthRec> Depths(std::initializer_list<double> depths)
{
    std::vector<DepthRec> records;
    for (double d : depths)
        records.push_back(DepthRec{d, 0.5, 1});
    return records;
}

// Draws with no device and only a CAD writer attached, then counts the log entries that begin with
// "Symbol"; the water-level test reads this count as whether the water mark was drawn.
int SymbolCount(CDepthGraph& graph)
{
    CRecordCadWriter writer;
    CDrawContext context;
    context.AttachCadWriter(&writer);
    graph.Draw(nullptr, context);
    const auto& log = writer.Log();
    return int(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("Symbol", 0) == 0; }));
}

class DepthGraphBaseTest : public DepthDataTest {
protected:
    // Builds a table from the records with the chosen columns, registers it, and attaches the
    // shell's current table to the graph's link; a failing ASSERT here only returns from this
    // helper, so the calling test carries on.
    void Link(TestDepthGraph& graph, const std::vector<DepthRec>& records, int columns = kAllColumns)
    {
        Register(MakeDepthTable(records, columns));
        ASSERT_TRUE(graph.GetDataSource().AttachTable(m_shell.list.GetCurrentTable()));
    }
};

TEST_F(DepthGraphBaseTest, DepthAxisSpansTheDataInWholeUnits)
{
    struct Case {
        std::initializer_list<double> depths;
        double lo, hi;
    };
    // The expected ends follow truncation toward zero. The top is the truncated deepest value plus
    // one (48.7 -> 49, 7 -> 8, -0.5 -> 1). The bottom is the truncated shallowest value, one lower
    // when that value is negative (2.35 -> 2, -2.5 -> -3, -3 -> -4). A single depth such as 10
    // still gets a span of one.
    const Case cases[] = {
        {{-3, 7}, -4, 8},
        {{-2.5, -0.5}, -3, 1},
        {{2.35, 48.7}, 2, 49},
        {{10, 10}, 10, 11},
        // Just above the mouth of the hole still starts the axis a unit earlier.
        {{-0.5, 3.2}, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        TestDepthGraph graph;
        Link(graph, Depths(c.depths));
        ASSERT_TRUE(graph.SetupDepthAxis());
        const CAxisSet& axis = *graph.GetDepthAxis();
        EXPECT_EQ(axis.GetMin(), c.lo);
        EXPECT_EQ(axis.GetMax(), c.hi);
        // Ticks fall at a tenth of the span and sub-ticks at a twentieth, and the label pitch is
        // the whole span; for 2..49 that is 4.7, 2.35 and 47.
        EXPECT_DOUBLE_EQ(axis.GetTickPitch(), (c.hi - c.lo) / 10);
        EXPECT_DOUBLE_EQ(axis.GetSubTickPitch(), (c.hi - c.lo) / 20);
        EXPECT_EQ(axis.GetLabelPitch(), c.hi - c.lo);
        EXPECT_STREQ(axis.GetMainScale().GetLabelFormat(), "%.2f");
        EXPECT_TRUE(axis.GetMainScale().GetLabelFont().IsVisible());
        EXPECT_EQ(graph.GetDepthUnit(), 3);
        EXPECT_TRUE(graph.IsDepthAxisValid());
    }
}

TEST_F(DepthGraphBaseTest, WithoutADepthColumnTheAxisStaysInvalid)
{
    TestDepthGraph graph;
    // With no table and then with a table lacking a depth column, setup fails. The axis stays
    // invalid with hidden labels, fitting refuses, and the depth title is left empty.
    EXPECT_FALSE(graph.SetupDepthAxis());   // no table
    Link(graph, kDepthRecords, kApertureColumn | kStateColumn);
    EXPECT_FALSE(graph.SetupDepthAxis());
    EXPECT_FALSE(graph.IsDepthAxisValid());
    EXPECT_FALSE(graph.GetDepthAxis()->GetMainScale().GetLabelFont().IsVisible());
    EXPECT_FALSE(graph.FitDepthRangeToData());
    CDocItemText title;
    graph.FormatDepthTitle(&title);
    EXPECT_TRUE(title.GetText().IsEmpty());
}

TEST_F(DepthGraphBaseTest, NewDataMovesTheRangeOnlyWhenItLiesWhollyOutside)
{
    TestDepthGraph graph;
    Link(graph, Depths({150, 180}));
    ASSERT_TRUE(graph.SetupDepthAxis());
    // The range 0..100 lies wholly above data at 150..180, so fitting moves it to start at 150 and
    // keeps its span of 100, giving 150..250; the later range 100..160 overlaps the data and is
    // left as it is.
    graph.GetDepthAxis()->SetRange(0, 100);
    ASSERT_TRUE(graph.FitDepthRangeToData());
    EXPECT_EQ(graph.GetDepthAxis()->GetMin(), 150);
    EXPECT_EQ(graph.GetDepthAxis()->GetMax(), 250);
    graph.GetDepthAxis()->SetRange(100, 160);
    ASSERT_TRUE(graph.FitDepthRangeToData());
    EXPECT_EQ(graph.GetDepthAxis()->GetMin(), 100);
    EXPECT_EQ(graph.GetDepthAxis()->GetMax(), 160);
}

TEST(DepthGraphBase, ScaleModesFixTheSidesTheyOwn)
{
    struct Case {
        int direction;
        BOOL depth, value;
        DWORD mask;
    };
    // 255 leaves every handle free and 0 fixes them all; the masks for a single fixed side, 80 and
    // 160, swap between directions 3 and 0.
    const Case cases[] = {
        {3, FALSE, FALSE, 255}, {3, TRUE, TRUE, 0}, {3, TRUE, FALSE, 80}, {3, FALSE, TRUE, 160},
        {0, FALSE, FALSE, 255}, {0, TRUE, TRUE, 0}, {0, TRUE, FALSE, 160}, {0, FALSE, TRUE, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << c.depth << c.value);
        TestDepthGraph graph;
        graph.SetDirection(c.direction);
        graph.SetDepthUnit(3);
        graph.SetValueUnit(1);
        graph.GetDepthAxis()->SetRange(0, 40);
        graph.GetValueAxis()->SetRange(0, 50);
        graph.SetDepthScaleMode(c.depth);
        graph.SetValueScaleMode(c.value);
        EXPECT_EQ(graph.GetHandleMask(), c.mask);
        if (c.depth) {   // 40 m at 1:400: 100 mm
            // Given the comment's 100 mm, a length of 10000 means the length is counted in
            // hundredths of a millimetre, as the 100 for 1 mm below agrees.
            EXPECT_EQ(graph.GetDepthAxis()->GetLength(), 10000);
        }
        if (c.value) {   // 50 mm at 1:50: 1 mm
            EXPECT_EQ(graph.GetValueAxis()->GetLength(), 100);
        }
        const SIZE before = graph.GetSize();
        graph.SetSize(SIZE{before.cx + 1000, before.cy + 2000});
        const SIZE after = graph.GetSize();
        // With direction 3 the depth scale fixes the width and the value scale the height;
        // direction 0 swaps them, and a fixed side ignores the requested growth.
        const bool widthFixed = c.direction == 3 ? c.depth : c.value;
        const bool heightFixed = c.direction == 3 ? c.value : c.depth;
        EXPECT_EQ(after.cx, before.cx + (widthFixed ? 0 : 1000));
        EXPECT_EQ(after.cy, before.cy + (heightFixed ? 0 : 2000));
    }

    // Without a unit the scale mode cannot be switched on.
    TestDepthGraph graph;
    graph.SetDepthScaleMode(TRUE);
    EXPECT_FALSE(graph.GetDepthScale()->IsScaleMode());
    // The mask stays 255 because the scale mode was refused, so no handle is locked.
    EXPECT_EQ(graph.GetHandleMask(), 255u);
}

TEST(DepthGraphBase, TitleOffsetsPutATitleBackWhereItWasInBothDirections)
{
    for (int direction : {3, 0}) {
        for (int firstSide : {3, 2}) {
            for (int secondSide : {0, 1}) {
                SCOPED_TRACE(testing::Message() << direction << firstSide << secondSide);
                TestDepthGraph graph;
                graph.SetRect(RECT{5000, 5000, 25000, 17000});
                graph.SetDirection(direction);
                graph.SetFirstAxisSide(firstSide);
                graph.SetSecondAxisSide(secondSide);
                const RECT g = graph.GetRect();
                // Titles are placed beyond the graph's left, bottom, right and top edges, and for
                // every direction and pair of axis sides the stored offsets must give back exactly
                // the same rectangles.
                const RECT depth{g.left - 3000, g.bottom + 700, g.left - 1000, g.bottom + 1100};
                const RECT value{g.right + 400, g.top + 900, g.right + 1600, g.top + 1500};
                graph.StoreDepthTitleOffset(depth);
                graph.StoreValueTitleOffset(value);
                EXPECT_EQ(graph.GetDepthTitleRect(depth), depth);
                EXPECT_EQ(graph.GetValueTitleRect(value), value);
            }
        }
    }

    // Offsets scale with the side along their axis; gaps stay.
    TestDepthGraph graph;
    graph.SetRect(RECT{0, 0, 20000, 12000});
    // The title's centre, 10000, is half of the 20000 width, so after the width halves to 10000
    // the offset becomes 5000. Its top lies 500 below the bottom edge, and that gap does not
    // scale.
    graph.StoreDepthTitleOffset(RECT{9000, 12500, 11000, 12900});   // centred below
    // The title's centre, 6000, is half of the 12000 height and becomes 3000 at height 6000; its
    // right edge lies 500 left of the graph, the gap kept.
    graph.StoreValueTitleOffset(RECT{-2000, 5000, -500, 7000});     // centred left
    graph.SetRect(RECT{0, 0, 10000, 6000});
    EXPECT_EQ(graph.GetDepthTitleOffset(), 5000);
    EXPECT_EQ(graph.GetValueTitleOffset(), 3000);
    EXPECT_EQ(graph.GetDepthTitleGap(), 500);
    EXPECT_EQ(graph.GetValueTitleGap(), 500);
}

TEST_F(DepthGraphBaseTest, WaterLevelMakesRoomAndIsDrawnOnlyInsideTheGraph)
{
    TestDepthGraph graph;
    graph.ShowWaterLevel(FALSE);
    EXPECT_EQ(graph.GetDepthAxis()->GetLabelGap(), 100);
    graph.ShowWaterLevel(TRUE);
    // Showing the water level widens the depth axis label gap from 100 to 500 to make room for the
    // mark.
    EXPECT_EQ(graph.GetDepthAxis()->GetLabelGap(), 500);
    EXPECT_EQ(SymbolCount(graph), 0);   // the depth axis is not set up yet

    Link(graph, Depths({0.5, 9.5}));
    // Data at 0.5..9.5 gives the axis 0..10, because 9.5 truncates to 9 and gains one.
    ASSERT_TRUE(graph.SetupDepthAxis());   // 0..10
    graph.SetWaterLevel(4.0);
    EXPECT_EQ(SymbolCount(graph), 1);
    graph.SetWaterLevel(12.0);
    EXPECT_EQ(SymbolCount(graph), 0);
    graph.SetDirection(0);
    graph.SetWaterLevel(-0.5);
    EXPECT_EQ(SymbolCount(graph), 0);
    graph.SetWaterLevel(10.0);
    // A level exactly at the axis end, 10.0, is still drawn, while -0.5 and 12.0 fall outside it.
    EXPECT_EQ(SymbolCount(graph), 1);
    graph.SetWaterLevel(std::numeric_limits<double>::quiet_NaN());
    // A NaN level is refused and the previous 10.0 is kept.
    EXPECT_EQ(graph.GetWaterLevel(), 10.0);
}

TEST_F(DepthGraphBaseTest, BindingsFindTheirColumns)
{
    CDataTable table = MakeDepthTable(kDepthRecords);
    CDataColumnBind bind;
    EXPECT_FALSE(bind.IsValid());
    EXPECT_FALSE(bind.BindTable(nullptr));
    ASSERT_TRUE(bind.BindTable(&table));
    EXPECT_TRUE(bind.IsValid());
    EXPECT_EQ(bind.GetDepthColumn(), table.GetColumn(0));

    CDataTable noDepth = MakeDepthTable(kDepthRecords, kApertureColumn);
    // A failed bind leaves the earlier table bound rather than clearing it.
    EXPECT_FALSE(bind.BindTable(&noDepth));
    EXPECT_EQ(bind.GetTable(), &table);   // unchanged
    bind.Clear();
    EXPECT_FALSE(bind.IsValid());

    // Through a link: its filter comes along.
    TestDepthGraph graph;
    Register(table);
    ASSERT_TRUE(graph.GetDataSource().AttachTable(m_shell.list.GetCurrentTable()));
    // Binding through the graph's link takes the link's filter as well as its table.
    ASSERT_TRUE(bind.Bind(&graph.GetDataSource()));
    EXPECT_EQ(bind.GetFilter(), graph.GetDataSource().GetFilter());

    COrientColumnBind orient;
    EXPECT_FALSE(orient.BindTable(&table));   // no orientation column
    EXPECT_FALSE(orient.IsValid());
    CDataTable withOrient = table;
    // One orientation per record, at i*10 and 30, so the column is as long as the table's other
    // columns.
    COrientColumn orientation("走向傾斜", 102);
    for (size_t i = 0; i < kDepthRecords.size(); ++i)
        orientation.AddValue(COrientation(int(i) * 10, 30));
    withOrient.AddColumn(orientation);
    ASSERT_TRUE(orient.BindTable(&withOrient));
    EXPECT_TRUE(orient.IsValid());
    // The test expects the added orientation column at index 3 of the copy.
    EXPECT_EQ(orient.GetOrientColumn(), withOrient.GetColumn(3));
    orient.Clear();
    EXPECT_EQ(orient.GetOrientColumn(), nullptr);
}

// --- The depth-axis page

class DepthAxisPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The working axis, scale and texts are set before OnInitDialog and OnSetActive so that
        // the dialog fills its controls from them.
        m_page.m_workAxis.SetRange(0, 100);
        m_page.m_workAxis.SetTickPitches(10, 5);
        m_page.m_workAxis.SetLabelPitch(100);
        m_page.m_workScale.SetRatio(1, 400);
        m_page.m_unit = 3;
        // The 594 mm paper limit used below is twice this value, 297 mm, counted in hundredths of
        // a millimetre.
        m_page.m_lengthLimit = 29700;
        m_page.m_rangeText = "0.50 ～ 99.00 m";
        m_page.BeginModal();
        m_page.OnInitDialog();
        ASSERT_TRUE(m_page.OnSetActive());
    }
    // Only writes the control's text; nothing is recomputed until the test sends OnNotify, presses
    // a button or calls OnKillActive.
    void Set(int id, const char* text) { m_page.SetDlgItemText(id, text); }

    // Message boxes raised by the page are read back from here by text and caption.
    CScriptedUi m_ui;
    CDepthAxisPage m_page;
};

TEST_F(DepthAxisPageTest, ShowsTheWorkingAxisAndTheGraphLength)
{
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_MAX), "100");
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_RANGE), "0.50 ～ 99.00 m");
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_NUMERATOR), "1");
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_DENOMINATOR), "400");
    // 100 m at 1:400 is 0.25 m, shown as 250.00 mm.
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_SIZE), "250.00 mm");
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_UNIT), "(m)");

    Set(IDC_DEPTH_AXIS_DENOMINATOR, "0");
    m_page.OnNotify(IDC_DEPTH_AXIS_DENOMINATOR, EN_CHANGE);
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_SIZE), "無効な分母値");
    Set(IDC_DEPTH_AXIS_DENOMINATOR, "500");
    Set(IDC_DEPTH_AXIS_NUMERATOR, "0");
    m_page.OnNotify(IDC_DEPTH_AXIS_NUMERATOR, EN_CHANGE);
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_SIZE), "無効な分子値");
    EXPECT_FALSE(m_page.OnKillActive());
    EXPECT_EQ(m_ui.LastMessage().text, "分子値が不正です。");
    EXPECT_EQ(m_ui.LastMessage().caption, "ｽｹｰﾘﾝｸﾞ");

    Set(IDC_DEPTH_AXIS_NUMERATOR, "2");
    Set(IDC_DEPTH_AXIS_MAX, "50");
    m_page.PressButton(IDC_DEPTH_AXIS_RECALC);
    // 50 m at 2:500 is 0.2 m, hence 200.00 mm; the recalc button is needed because Set sends no
    // change notice.
    EXPECT_EQ(m_page.GetDlgItemText(IDC_DEPTH_AXIS_SIZE), "200.00 mm");
}

TEST_F(DepthAxisPageTest, RefusesEntriesTheAxisCannotTake)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
        const char* title;
    };
    // A minimum equal to or above the maximum is refused. Each pitch must be positive and no
    // larger than the span, and sub-ticks must not exceed the tick pitch. A label pitch of 0.1 is
    // refused while 0.125 is taken, so the label count limit lies between 801 and 1,001.
    const Case cases[] = {
        {IDC_DEPTH_AXIS_MIN, "100", "軸範囲が不正です。", "軸範囲"},
        {IDC_DEPTH_AXIS_MIN, "120", "軸範囲が不正です。", "軸範囲"},
        {IDC_DEPTH_AXIS_MAX, "1000", nullptr, nullptr},
        {IDC_DEPTH_AXIS_MAX, "1e308", "目盛りﾋﾟｯﾁが不正です。", "目盛りﾋﾟｯﾁ"},   // 1e307 ticks
        {IDC_DEPTH_AXIS_TICK, "101", "主目盛りﾋﾟｯﾁが軸範囲を超えています。", "目盛りﾋﾟｯﾁ"},
        {IDC_DEPTH_AXIS_SUB_TICK, "11", "副目盛りﾋﾟｯﾁは主目盛りﾋﾟｯﾁ以下に設定して下さい。", "目盛りﾋﾟｯﾁ"},
        {IDC_DEPTH_AXIS_LABEL_PITCH, "100.5", "数値ﾋﾟｯﾁが軸範囲を超えています。", "目盛りﾋﾟｯﾁ"},
        {IDC_DEPTH_AXIS_TICK, "-1", "目盛りﾋﾟｯﾁが不正です。", "目盛りﾋﾟｯﾁ"},
        {IDC_DEPTH_AXIS_LABEL_PITCH, "0.001", "目盛りﾋﾟｯﾁが不正です。", "目盛りﾋﾟｯﾁ"},
        {IDC_DEPTH_AXIS_LABEL_PITCH, "0.1", "目盛りﾋﾟｯﾁが不正です。", "目盛りﾋﾟｯﾁ"},   // 1,001 labels
        {IDC_DEPTH_AXIS_LABEL_PITCH, "0.125", nullptr, nullptr},                        // 801 labels
        {IDC_DEPTH_AXIS_DENOMINATOR, "-4", "分母値が不正です。", "ｽｹｰﾘﾝｸﾞ"},
        {IDC_DEPTH_AXIS_TICK, "abc", "数字を入力してください。", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Running SetUp again restores the page's controls and working axis before each case, and
        // Reset clears earlier messages so that exactly one is expected.
        SetUp();
        m_ui.Reset();
        Set(c.id, c.text);
        const BOOL left = m_page.OnKillActive();
        if (!c.message) {
            EXPECT_TRUE(left);
            continue;
        }
        EXPECT_FALSE(left);
        ASSERT_EQ(m_ui.MessageCount(), 1);
        EXPECT_EQ(m_ui.LastMessage().text, c.message);
        // A null title means only the message text is checked.
        if (c.title) {
            EXPECT_EQ(m_ui.LastMessage().caption, c.title);
        }
    }
}

TEST_F(DepthAxisPageTest, ScaledGraphMustFitThePaper)
{
    m_page.CheckDlgButton(IDC_DEPTH_AXIS_SCALING, BST_CHECKED);
    // 1:100000 shrinks 100 m to 1 mm, which is too small; at 1:100 the same range becomes 1000 mm,
    // beyond the paper limit.
    Set(IDC_DEPTH_AXIS_DENOMINATOR, "100000");   // 100 m at 1:100000: 1 mm
    EXPECT_FALSE(m_page.OnKillActive());
    EXPECT_EQ(m_ui.LastMessage().text, "グラフが小さすぎます。");
    Set(IDC_DEPTH_AXIS_DENOMINATOR, "100");      // 1000 mm, twice the paper is 594 mm
    EXPECT_FALSE(m_page.OnKillActive());
    EXPECT_EQ(m_ui.LastMessage().text, "グラフが大きすぎます。");
    // Unchecked, any ratio above 0 is taken.
    m_page.CheckDlgButton(IDC_DEPTH_AXIS_SCALING, BST_UNCHECKED);
    EXPECT_TRUE(m_page.OnKillActive());
    // Unchecking the box turns scale mode off but keeps the denominator of 100.
    EXPECT_FALSE(m_page.m_workScale.IsScaleMode());
    EXPECT_EQ(m_page.m_workScale.GetDenominator(), 100);
}

TEST_F(DepthAxisPageTest, LeavingTakesTheRangeExactlyAndThePitchesTheAxisAccepts)
{
    Set(IDC_DEPTH_AXIS_MIN, "150");
    Set(IDC_DEPTH_AXIS_MAX, "200");
    Set(IDC_DEPTH_AXIS_TICK, "50");       // equal to the span: passes, the axis keeps its own
    Set(IDC_DEPTH_AXIS_SUB_TICK, "2.5");
    Set(IDC_DEPTH_AXIS_LABEL_PITCH, "25");
    m_page.CheckDlgButton(IDC_DEPTH_AXIS_WATER, BST_CHECKED);
    Set(IDC_DEPTH_AXIS_WATER_DEPTH, "162.5");
    ASSERT_TRUE(m_page.OnKillActive());
    EXPECT_EQ(m_ui.MessageCount(), 0);
    EXPECT_EQ(m_page.m_workAxis.GetMin(), 150);
    EXPECT_EQ(m_page.m_workAxis.GetMax(), 200);
    // The tick of 50 passed validation because it equals the span, yet the axis keeps its own
    // pitch of 10; the other entries are taken exactly.
    EXPECT_EQ(m_page.m_workAxis.GetTickPitch(), 10);
    EXPECT_EQ(m_page.m_workAxis.GetSubTickPitch(), 2.5);
    EXPECT_EQ(m_page.m_workAxis.GetLabelPitch(), 25);
    EXPECT_TRUE(m_page.m_waterShown);
    EXPECT_EQ(m_page.m_waterDepth, 162.5);

    // The graph takes it back after OK.
    TestDepthGraph graph;
    graph.SetDepthUnit(3);
    graph.ApplyDepthAxisPage(m_page);
    EXPECT_EQ(graph.GetDepthAxis()->GetMin(), 150);
    EXPECT_EQ(graph.GetDepthAxis()->GetLabelPitch(), 25);
    EXPECT_TRUE(graph.IsWaterLevelShown());
    EXPECT_EQ(graph.GetWaterLevel(), 162.5);
    // The label gap of 500 follows from the water level being shown, as in the water-level test.
    EXPECT_EQ(graph.GetDepthAxis()->GetLabelGap(), 500);
}

// --- Record

TEST(DepthGraphBase, RecordRoundTripsAndRefusesDamagedValues)
{
    TestDepthGraph graph;
    graph.SetRect(RECT{1000, 2000, 21000, 14000});
    graph.SetDepthUnit(3);
    graph.GetDepthScale()->SetRatio(1, 200);
    graph.SetWaterLevel(7.25);
    graph.ShowWaterLevel(TRUE);
    graph.StoreDepthTitleOffset(RECT{10000, 14500, 12000, 14900});
    CArchive out;
    graph.Serialize(out);
    const ByteVector bytes = out.GetBuffer();

    TestDepthGraph loaded;
    // The file version is set before loading; the loaded graph must then write back exactly the
    // bytes it read.
    loaded.SetFileVersion(110);
    CArchive in(bytes);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetWaterLevel(), 7.25);
    EXPECT_TRUE(loaded.IsWaterLevelShown());
    EXPECT_EQ(loaded.GetDepthScale()->GetDenominator(), 200);
    EXPECT_EQ(loaded.GetDepthTitleOffset(), graph.GetDepthTitleOffset());
    CArchive again;
    loaded.Serialize(again);
    EXPECT_EQ(again.GetBuffer(), bytes);

    // The fields of this part: four offsets, the water level, then units and decimals.
    CArchive head;
    graph.CRectGraph::Serialize(head);
    // at points at the water level, just past the base rectangle's part; the damages then index
    // from it, with an 8-byte double first and then 4-byte integers.
    const size_t at = head.GetBuffer().size() + 4 + 16;
    struct Damage {
        size_t offset;
        std::vector<BYTE> bytes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<BYTE> nanBytes(8);
    // Copies the NaN's own representation so it can be written over the stored water level.
    std::memcpy(nanBytes.data(), &nan, 8);
    const Damage damages[] = {
        {0, nanBytes},             // water level
        {8, {9, 0, 0, 0}},         // depth unit
        {12, {9, 0, 0, 0}},        // depth decimals
        {20, {0xFF, 0xFF, 0xFF, 0xFF}},   // value decimals -1
    };
    for (const Damage& d : damages) {
        ByteVector bad = bytes;
        // Each damage starts again from the pristine bytes, so only one field is broken per load.
        std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + std::ptrdiff_t(at + d.offset));
        TestDepthGraph target;
        target.SetFileVersion(110);
        CArchive part(bad);
        EXPECT_THROW(target.Serialize(part), CArchiveException) << d.offset;
        // Even when the broken field lies after the water level, the target keeps its defaults, so
        // a refused record applies none of its values.
        EXPECT_EQ(target.GetWaterLevel(), 0.0);
        EXPECT_EQ(target.GetDepthUnit(), 0);
    }
}

} // namespace
