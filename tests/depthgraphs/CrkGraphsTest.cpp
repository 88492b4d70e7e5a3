// The crack frequency and crack density graphs as page items: placement through the
// page's factory, their axes and sub-items, what they draw into the CAD writer, their
// sheets driven as a user would, the rock-mass chart's operations, data changes, and the
// document round trip with damaged records.
#include "CadLog.h"
#include "DepthTestData.h"
#include "EmptyGraphPaint.h"

#include "data/CPositiveRangeCond.h"
#include "data/CRealRangeCond.h"
#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkDensityLegend.h"
#include "depthgraphs/CCrkDensityPropSheet.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CCrkFreqLegend.h"
#include "depthgraphs/CCrkFreqPropSheet.h"
#include "depthgraphs/CRmCrkDensGraphPage.h"
#include "depthgraphs/CRmCrkFreqGraphPage.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/TextMeasure.h"
#include "platform/CCompoundFile.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "platform/errors.h"
#include "support/ArchiveBytes.h"

#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>

namespace {

// Compares label lists while ignoring their order but keeping duplicates.
std::multiset<std::string> Multiset(const std::vector<std::string>& v)
{
    return std::multiset<std::string>(v.begin(), v.end());
}

// The helpers place each graph type through the fixture's Place with the graph's item type, by
// default at 60 mm, 40 mm.
class CrkGraphsTest : public DepthPageTest {
protected:
    CCrkFreqGraph* PlaceFreq(POINT at = POINT{6000, 4000})
    {
        return Place<CCrkFreqGraph>(CTavixDocItem::kTypeCrkFreqGraph, at);
    }
    CCrkDensityGraph* PlaceDensity(POINT at = POINT{6000, 4000})
    {
        return Place<CCrkDensityGraph>(CTavixDocItem::kTypeCrkDensityGraph, at);
    }
};

// --- Placement

TEST_F(CrkGraphsTest, FrequencyGraphIsPlacedUprightAndNarrowWithBinsFromTheDepthAxis)
{
    // The standard table becomes the current one, and graphs placed after this take their data
    // from it.
    Register(MakeDepthTable(kDepthRecords));
    CCrkFreqGraph* graph = PlaceFreq();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTypeCode(), 38);
    EXPECT_EQ(graph->GetCategory(), CTavixDocItem::kCategoryRect);
    EXPECT_FALSE(graph->CanActivate());
    EXPECT_TRUE(graph->IsDataReady());
    // Direction 0 is upright, with depth running down the page. Direction 3 is the lying layout
    // used further on.
    EXPECT_EQ(graph->GetDirection(), 0);
    EXPECT_EQ(graph->GetPosition(), (POINT{6000, 4000}));

    // Depths 3.2 to 41.6 m: the bins of 1 m from the depth axis minimum 3.
    EXPECT_EQ(graph->GetDepthAxis()->GetMin(), 3);
    EXPECT_EQ(graph->GetInterval(), 1);
    EXPECT_EQ(graph->GetStartDepth(), 3);
    const CCrkFreqTable& bins = graph->GetBinTable();
    // Bins of 1 m from 3 reaching 41.6 need tops 3 to 41, which is 39 bins.
    ASSERT_EQ(bins.GetCount(), 39);
    EXPECT_EQ(bins.GetBin(38)->top, 41);
    // No 1 m bin holds more than one record of this table. The count axis is then 0 to 10,
    // matching the rounding up to tens checked in FrequencyAxisRoundsTheLargestBinUpToTens.
    EXPECT_EQ(bins.GetMaxTotal(), 1);
    const CAxisSet& value = *graph->GetValueAxis();
    EXPECT_EQ(value.GetMin(), 0);
    EXPECT_EQ(value.GetMax(), 10);
    EXPECT_EQ(value.GetTickPitch(), 10);
    EXPECT_EQ(value.GetSubTickPitch(), 5);
    EXPECT_EQ(value.GetLabelPitch(), 10);
    EXPECT_STREQ(value.GetMainScale().GetLabelFormat(), "%.0f");
    EXPECT_TRUE(value.IsGridShown());
    EXPECT_EQ(const_cast<CAxisSet&>(value).GetGridPen()->GetStyle(), PS_DASH);

    // 30 mm across; the value axis starts after room for "100" in the numbers' font.
    EXPECT_EQ(value.GetStartMargin(), GetTextSizeInFont("100", graph->GetValueFont(), 2, 2).cx + 50);
    const RECT g = graph->GetRect();
    // Page units are 0.01 mm, so 3000 is the 30 mm width.
    EXPECT_EQ(g.right - g.left, 3000);

    EXPECT_EQ(graph->GetDepthTitle()->GetText(), "深度 (m)");
    EXPECT_EQ(graph->GetValueTitle()->GetText(), "割れ目頻度 (本)");
    // All four sub-items start visible and are tied to the graph twice: by pointer and by the
    // graph's unique id.
    for (CTavixDocItem* sub : {static_cast<CTavixDocItem*>(graph->GetDepthTitle()),
                               static_cast<CTavixDocItem*>(graph->GetValueTitle()),
                               static_cast<CTavixDocItem*>(graph->GetFilterBox()),
                               static_cast<CTavixDocItem*>(graph->GetLegend())}) {
        EXPECT_TRUE(sub->IsVisible());
        EXPECT_EQ(sub->GetParentItem(), graph);
        EXPECT_EQ(sub->GetParentId(), graph->GetUniqueId());
    }
    // The value title stands above the graph and the depth title to its left. The legend's right
    // edge is 20 mm left of the graph, with its bottom level with the graph's bottom.
    EXPECT_LT(graph->GetValueTitle()->GetRect().bottom, g.top);
    EXPECT_LT(graph->GetDepthTitle()->GetRect().right, g.left);
    EXPECT_EQ(graph->GetLegend()->GetRect().right, g.left - 2000);
    EXPECT_EQ(graph->GetLegend()->GetRect().bottom, g.bottom);
    EXPECT_EQ(graph->GetFreqLegend()->GetRowCount(), 4);
    // A click at the legend's centre must find the legend itself, not the graph that owns it.
    EXPECT_EQ(m_page->HitTestItem(CTavixDocItem::RectCenter(graph->GetLegend()->GetRect())), graph->GetLegend());
}

TEST_F(CrkGraphsTest, DensityGraphIsPlacedWithItsStripAndApertureAxis)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkDensityGraph* graph = PlaceDensity();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTypeCode(), 39);
    EXPECT_FALSE(graph->CanActivate());
    EXPECT_TRUE(graph->IsDataReady());
    EXPECT_EQ(graph->GetDirection(), 0);
    // 30 mm wide; the hair strip the leftmost 5 mm, the aperture zero 10 mm in.
    const RECT g = graph->GetRect();
    EXPECT_EQ(g.left, 6000);
    EXPECT_EQ(g.top, 4000);
    EXPECT_EQ(g.right - g.left, 3000);
    EXPECT_EQ(graph->GetStripWidth(), 500);
    // The aperture axis starts 10 mm in from the left edge. This leaves the 5 mm strip and a gap
    // before aperture 0.
    EXPECT_EQ(graph->GetValueAxis()->ValueToPoint(0).x, g.left + 1000);
    // Apertures up to 4.0 mm.
    EXPECT_EQ(graph->GetMaxAperture(), 4.0);
    EXPECT_EQ(graph->GetLabelFormat(), "%.1f");
    EXPECT_EQ(graph->GetValueAxis()->GetMin(), 0);
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 5);
    EXPECT_TRUE(graph->GetValueAxis()->IsGridShown());
    EXPECT_EQ(graph->GetValueTitle()->GetText(), "開口幅 (mm)");
    EXPECT_EQ(graph->GetDepthTitle()->GetText(), "深度 (m)");
    EXPECT_TRUE(graph->GetLegend()->IsVisible());
    EXPECT_EQ(graph->GetDensityLegend()->GetRowCount(), 3);
    // The legend draws with the graph's own marker set, not a copy, so marker changes show in
    // both.
    EXPECT_EQ(graph->GetDensityLegend()->GetMarkers(), &graph->GetMarkers());
    // Hollow diamonds: 2 mm for open cracks, 1 mm for hair cracks.
    EXPECT_EQ(graph->GetMarkers().GetShape(0), CMarkerSet::kDiamond);
    // Marker sizes are twice the radius: 200 for the 1 mm open mark and 100 for the 0.5 mm hair
    // mark.
    EXPECT_EQ(graph->GetMarkers().GetMarkerSize(0).cx, 200);
    EXPECT_EQ(graph->GetMarkers().GetMarkerSize(1).cy, 100);
    CFillAttr fill;
    graph->GetMarkers().GetFill(0, fill);
    // A null brush leaves the markers hollow.
    EXPECT_EQ(fill.GetStyle(), BS_NULL);

    // The largest aperture 2.4: an axis of 0 to 3 with ticks of 0.3, labels at both ends.
    Register(MakeDepthTable({{1.0, 2.4, 1}, {2.0, 0.0, 1}}), "small.tvq");
    // The new graph takes the newly registered table, because placement uses the current table.
    CCrkDensityGraph* small = PlaceDensity();
    ASSERT_NE(small, nullptr);
    const CAxisSet& axis = *small->GetValueAxis();
    EXPECT_EQ(axis.GetMin(), 0);
    EXPECT_EQ(axis.GetMax(), 3);
    // The 0 to 3 axis is cut into ten ticks of 0.3, with sub-ticks at the same pitch.
    EXPECT_DOUBLE_EQ(axis.GetTickPitch(), 0.3);
    EXPECT_DOUBLE_EQ(axis.GetSubTickPitch(), 0.3);
    EXPECT_EQ(axis.GetLabelPitch(), 3);
}

TEST_F(CrkGraphsTest, PlacementNeedsDepthAndApertureColumnsButNotADataSet)
{
    // Without a data set: empty graphs that refuse their sheets.
    CCrkFreqGraph* freq = PlaceFreq();
    CCrkDensityGraph* density = PlaceDensity();
    ASSERT_NE(freq, nullptr);
    ASSERT_NE(density, nullptr);
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(freq), static_cast<CDepthGraph*>(density)}) {
        EXPECT_FALSE(graph->IsDataReady());
        EXPECT_FALSE(graph->GetDepthTitle()->IsVisible());
        // Resetting the scripted UI ensures the message checked next comes from this graph's
        // OnProperties.
        m_ui.Reset();
        EXPECT_FALSE(graph->OnProperties(nullptr));
        EXPECT_EQ(m_ui.LastMessage().text, "ﾌﾟﾛﾊﾟﾃｨは開けません。");
        EXPECT_EQ(m_ui.LastMessage().caption, "ﾌﾟﾛﾊﾟﾃｨ");
        // The -1 start proves that CadLog wrote the count.
        int failures = -1;
        const auto log = CadLog(*graph, &failures);
        EXPECT_EQ(CountPrefix(log, "Text"), 0);
        EXPECT_EQ(CountPrefix(log, "FillRect "), 0);
        EXPECT_EQ(CountPrefix(log, "Symbol"), 0);
        EXPECT_EQ(failures, 0);
    }

    // A table without records: no bins, a frequency axis of 0 to 10, nothing inside the frame.
    Register(MakeDepthTable({}), "empty.tvq");
    CCrkFreqGraph* empty = PlaceFreq();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsDataReady());
    EXPECT_EQ(empty->GetBinTable().GetCount(), 0);
    EXPECT_EQ(empty->GetValueAxis()->GetMax(), 10);
    // The frame and the legend still draw, but with no bins there are no bars.
    EXPECT_EQ(CountPrefix(CadLog(*empty), "FillRect "), 2);   // the legend's samples only

    // The count before the refused placements proves that none of them left an item on the page.
    const int items = m_page->GetItemCount();
    Register(MakeDepthTable(kDepthRecords, kDepthColumn | kStateColumn), "noaperture.tvq");
    // CreateItemAt gives -1 when the current table lacks the aperture column, and likewise for a
    // missing depth column below.
    EXPECT_EQ(m_page->CreateItemAt(CTavixDocItem::kTypeCrkFreqGraph, 0, POINT{1000, 1000}, SIZE{}), -1);
    EXPECT_EQ(m_page->CreateItemAt(CTavixDocItem::kTypeCrkDensityGraph, 0, POINT{1000, 1000}, SIZE{}), -1);
    Register(MakeDepthTable(kDepthRecords, kApertureColumn | kStateColumn), "nodepth.tvq");
    EXPECT_EQ(m_page->CreateItemAt(CTavixDocItem::kTypeCrkFreqGraph, 0, POINT{1000, 1000}, SIZE{}), -1);
    EXPECT_EQ(m_page->CreateItemAt(CTavixDocItem::kTypeCrkDensityGraph, 0, POINT{1000, 1000}, SIZE{}), -1);
    EXPECT_EQ(m_page->GetItemCount(), items);
}

// --- The density graph's records

TEST_F(CrkGraphsTest, DensityTellsOpenAndHairCracksApart)
{
    // Each case is one record with its columns, whether grout is applied, the kind expected and
    // the aperture drawn. State 2 is the open category and state 3 grout-filled. Open means the
    // open category or an aperture above 0. Hair means no aperture and not open. Grout applied
    // draws a grout-filled crack at 0.
    struct Case {
        const char* name;
        DepthRec record;
        int columns;
        BOOL grout;
        int kind;
        double displayed;
    };
    const Case cases[] = {
        {"open category, no aperture: open", {10, 0.0, 2}, kAllColumns, FALSE, CCrkDensityGraph::kOpenCrack, 0.0},
        {"another category, an aperture: open", {10, 1.5, 1}, kAllColumns, FALSE, CCrkDensityGraph::kOpenCrack, 1.5},
        {"no aperture, not the open category: hair", {10, 0.0, 1}, kAllColumns, FALSE, CCrkDensityGraph::kHairCrack, 0},
        {"grout-filled, no aperture: hair", {10, 0.0, 3}, kAllColumns, TRUE, CCrkDensityGraph::kHairCrack, 0},
        {"grout-filled with grout applied: drawn at 0", {10, 3.0, 3}, kAllColumns, TRUE, CCrkDensityGraph::kOpenCrack,
         0.0},
        {"grout-filled without grout applied", {10, 3.0, 3}, kAllColumns, FALSE, CCrkDensityGraph::kOpenCrack, 3.0},
        {"no category column, an aperture: open", {10, 0.2, 2}, kDepthColumn | kApertureColumn, TRUE,
         CCrkDensityGraph::kOpenCrack, 0.2},
        {"no category column, no aperture: hair", {10, 0.0, 2}, kDepthColumn | kApertureColumn, FALSE,
         CCrkDensityGraph::kHairCrack, 0.0},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case record is record 0. A second record at 12 m with aperture 0.5 goes with it.
        CDataTable table = MakeDepthTable({c.record, {12, 0.5, 1}}, c.columns);
        Register(table, ("c" + std::to_string(++file) + ".tvq").c_str());
        CCrkDensityGraph* graph = PlaceDensity();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->ClassifyRecord(0), c.kind);
        // The static rules, given the rules found in the table, must agree with what
        // ClassifyRecord decides for the placed graph.
        const CategoryRule open = FindOpenRule(&table);
        const CategoryRule grout = FindGroutRule(&table);
        EXPECT_EQ(CCrkDensityGraph::IsOpenCrack(open, 0, c.record.aperture), c.kind == CCrkDensityGraph::kOpenCrack);
        EXPECT_EQ(CCrkDensityGraph::IsHairCrack(open, 0, c.record.aperture), c.kind == CCrkDensityGraph::kHairCrack);
        // Only an open crack has a displayed aperture, so the check is skipped for hair cracks.
        if (c.kind == CCrkDensityGraph::kOpenCrack) {
            EXPECT_EQ(CCrkDensityGraph::DisplayedAperture(grout, 0, c.record.aperture, c.grout), c.displayed);
        }
    }

    // Inside the depth axis only, both ends included; the filter hides records too.
    Register(MakeDepthTable({{13.0, 0.0, 1}, {13.01, 0.0, 1}, {20.0, 1.0, 1}}), "range.tvq");
    CCrkDensityGraph* graph = PlaceDensity();
    ASSERT_NE(graph, nullptr);
    // On a 10 to 13 axis, 13.0 lies on the end and is still classified. 13.01 lies beyond it and
    // counts as no crack.
    graph->GetDepthAxis()->SetRange(10, 13);
    EXPECT_EQ(graph->ClassifyRecord(0), CCrkDensityGraph::kHairCrack);
    EXPECT_EQ(graph->ClassifyRecord(1), CCrkDensityGraph::kNoCrack);
    graph->GetDepthAxis()->SetRange(10, 30);
    EXPECT_EQ(graph->ClassifyRecord(2), CCrkDensityGraph::kOpenCrack);
    auto* range = dynamic_cast<CPositiveRangeCond*>(graph->GetDataSource().GetFilter()->GetCondition(1));
    ASSERT_NE(range, nullptr);
    // Apertures from 0.5 to 10 hide record 0, whose aperture is 0. Record 2, with aperture 1.0,
    // stays open.
    range->SetRange(0.5, 10.0, TRUE);
    EXPECT_EQ(graph->ClassifyRecord(0), CCrkDensityGraph::kNoCrack);
    EXPECT_EQ(graph->ClassifyRecord(2), CCrkDensityGraph::kOpenCrack);
    // Index 3 is past the three records and gives kNoCrack.
    EXPECT_EQ(graph->ClassifyRecord(3), CCrkDensityGraph::kNoCrack);
}

// The format is applied first. Then trailing zeros after the point go, along with the point if
// nothing follows it. Worked: "%.3f" of 2.0 gives "2.000", then "2". "%.1f" of 100 gives "100.0",
// then "100". "%.0f" of 10 has no point, so its zero stays.
TEST(CrkDensityLabels, TrailingZerosOfTheApertureGo)
{
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"%.3f", 1.5, "1.5"},   {"%.3f", 2.0, "2"},  {"%.0f", 10, "10"}, {"%.1f", 0.0, "0"},
        {"%.2f", 0.25, "0.25"}, {"%.1f", 100, "100"}, {"%.2f", 0.05, "0.05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCrkDensityGraph::FormatApertureLabel(c.format, c.value), c.text) << c.format << " " << c.value;
}

// --- Drawing

TEST_F(CrkGraphsTest, DensityDrawsHairTicksAndOpenBarsWithTheirApertures)
{
    std::vector<DepthRec> records = kDepthRecords;
    // This added record is open by its category alone, and its label is the "0" among the eight.
    records.push_back({20.0, 0.0, 2});   // open by its category, no aperture
    Register(MakeDepthTable(records));
    CCrkDensityGraph* graph = PlaceDensity();
    ASSERT_NE(graph, nullptr);
    int failures = -1;
    std::vector<std::string> log = CadLog(*graph, &failures);
    EXPECT_EQ(failures, 0);
    ASSERT_FALSE(log.empty());
    // From the rock-mass test, the body alone writes one PushGroup and no BeginGroup, and the
    // legend alone one BeginGroup. The item's own outer group makes the second BeginGroup.
    EXPECT_EQ(log.front(), "BeginGroup");
    EXPECT_EQ(log.back(), "EndGroup");
    EXPECT_EQ(CountPrefix(log, "PushGroup"), 1);
    EXPECT_EQ(CountPrefix(log, "BeginGroup"), 2);
    // Eight open cracks, one hair crack, and the legend's two symbols.
    EXPECT_EQ(CountPrefix(log, "Symbol"), 8 + 1 + 2);
    // Each open crack's aperture beside its marker, trailing zeros gone.
    std::vector<std::string> labels = TextsAligned(log, 4);
    for (const char* legend : {"開口割れ目", "ﾍｱｸﾗｯｸ", "孔内水位"})
        labels.erase(std::remove(labels.begin(), labels.end(), legend), labels.end());
    EXPECT_EQ(Multiset(labels), (std::multiset<std::string>{"1", "0.5", "2", "1.5", "4", "0.3", "0.7", "0"}));
    // The open-crack bars in red: strip, hair tick and the zero line drawn in black first.
    const auto red = std::find(log.rbegin(), log.rend(), "SetPen 0 #0000FF").base();
    // If the pen entry were missing, base() would equal begin() and the count below would be
    // meaningless.
    ASSERT_NE(red, log.begin());
    EXPECT_EQ(std::count_if(red, std::find(red, log.end(), std::string("ResetPen")),
                            [](const std::string& e) { return e.rfind("Line", 0) == 0; }),
              8);

    // The 3.2 m crack (0.5 mm): the marker at the aperture, the bar from the left edge.
    const RECT g = graph->GetRect();
    const POINT depth = graph->GetDepthAxis()->ValueToPoint(3.2);
    const POINT aperture = graph->GetValueAxis()->ValueToPoint(0.5);
    CString bar;
    // The bar runs along the crack's depth from the graph's left edge to the aperture's x.
    bar.Format("Line %d,%d %d,%d", int(g.left), int(depth.y), int(aperture.x), int(depth.y));
    EXPECT_NE(std::find(log.begin(), log.end(), bar.str()), log.end()) << bar.c_str();
    for (const CadText& t : CadTexts(log)) {
        if (t.text != "0.5")
            continue;
        EXPECT_EQ(t.box.left, aperture.x + 50);    // half the marker radius right of it
        EXPECT_EQ(t.box.bottom, depth.y - 50);     // and above it
    }

    // Grout applied: the two grout-filled cracks end on the zero line, labelled 0.
    graph->SetGroutApplied(TRUE);
    log = CadLog(*graph);
    labels = TextsAligned(log, 4);
    // Grout applied turns both grout-filled cracks' labels into "0". Together with the added
    // record that makes three. The 4.0 mm crack is one of them, so its "4" is gone.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "0"), 3);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "4"), 0);

    // The null pen ("無し") hides the bars; markers and numbers stay.
    const int lines = CountPrefix(log, "Line");
    graph->GetOpenPen().SetStyle(PS_NULL);
    log = CadLog(*graph);
    EXPECT_EQ(CountPrefix(log, "Line"), lines - 8);
    EXPECT_EQ(CountPrefix(log, "Symbol"), 11);
    EXPECT_EQ(TextsAligned(log, 4).size(), labels.size());

    // Failing symbols are counted and the drawing goes on.
    log = CadLog(*graph, &failures, "Symbol");
    EXPECT_EQ(failures, 11);
    EXPECT_EQ(log.back(), "EndGroup");
}

// The strip's inner edge and the aperture zero run along the whole graph; the hair crack
// (8.75 m, no aperture, not open) has the hair mark at the strip's inner edge and its tick
// across the strip to the outer edge, upright and lying, in a CAD export and on a device.
TEST_F(CrkGraphsTest, DensityStripAndHairTickInBothDirections)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkDensityGraph* graph = PlaceDensity();
    ASSERT_NE(graph, nullptr);
    // Without the grid, whose line at 0 lies on the zero line.
    graph->GetValueAxis()->ShowGrid(FALSE);
    // Builds a Line entry as the recording writer writes it, to match whole entries.
    auto line = [](long x0, long y0, long x1, long y1) {
        CString s;
        s.Format("Line %ld,%ld %ld,%ld", x0, y0, x1, y1);
        return s.str();
    };
    // Direction 0 is upright and 3 lying. In the lying layout the depth runs along x and the strip
    // sits on the bottom edge.
    for (const int direction : {0, 3}) {
        SCOPED_TRACE(direction);
        graph->SetDirection(direction);
        const std::vector<std::string> log = CadLog(*graph);
        const bool lying = direction == 3;
        const RECT g = graph->GetRect();
        const long strip = graph->GetStripWidth();
        const POINT zero = graph->GetValueAxis()->ValueToPoint(0);
        const POINT hair = graph->GetDepthAxis()->ValueToPoint(8.75);
        // The strip is the left edge upright, the bottom edge lying.
        const long inner = lying ? g.bottom - strip : g.left + strip;
        // The strip's inner edge and the zero line cross the whole graph. The hair tick crosses
        // the strip from its inner edge to the outer edge. Each must appear exactly once.
        const std::vector<std::string> expected =
            lying ? std::vector<std::string>{line(g.left, inner, g.right, inner), line(g.left, zero.y, g.right, zero.y),
                                             line(hair.x, inner, hair.x, g.bottom)}
                  : std::vector<std::string>{line(inner, g.top, inner, g.bottom), line(zero.x, g.top, zero.x, g.bottom),
                                             line(g.left, hair.y, inner, hair.y)};
        for (const std::string& e : expected)
            EXPECT_EQ(std::count(log.begin(), log.end(), e), 1) << e;
        // A Symbol entry holds the point and then the marker size, so the prefix with the trailing
        // space matches only a 100 wide hair mark at the inner edge.
        CString mark;
        mark.Format("Symbol %ld,%ld %d ", lying ? long(hair.x) : inner, lying ? inner : long(hair.y),
                    2 * 50);   // the hair mark: radius 0.5 mm
        EXPECT_EQ(CountPrefix(log, mark.str()), 1) << mark.c_str();
        // The 3.2 m open crack (0.5 mm) has the open mark (radius 1 mm) at its aperture.
        const POINT open = graph->GetDepthAxis()->ValueToPoint(3.2);
        const POINT aperture = graph->GetValueAxis()->ValueToPoint(0.5);
        mark.Format("Symbol %ld,%ld %d ", long(lying ? open.x : aperture.x), long(lying ? aperture.y : open.y), 2 * 100);
        EXPECT_EQ(CountPrefix(log, mark.str()), 1) << mark.c_str();
        // On a device the same tick.
        CRecordDC dc;
        CDrawContext context(&dc);
        graph->Draw(&dc, context);
        const POINT from = context.PageToDevice(lying ? POINT{hair.x, LONG(inner)} : POINT{g.left, hair.y});
        const POINT to = context.PageToDevice(lying ? POINT{hair.x, g.bottom} : POINT{LONG(inner), hair.y});
        EXPECT_EQ(std::count_if(dc.Records().begin(), dc.Records().end(),
                                [&](const CRecordDC::Record& r) {
                                    return r.kind == CRecordDC::Kind::Polyline && r.points.size() == 2 &&
                                           r.points[0] == from && r.points[1] == to;
                                }),
                  1);
    }
}

// On a device every aperture label is drawn, as the CAD export writes it, also where
// cracks a centimetre apart print their labels over each other.
TEST_F(CrkGraphsTest, DensityDrawsEveryApertureLabelOnTheDevice)
{
    struct Case {
        const char* name;
        std::vector<DepthRec> records;
    };
    // The four apertures' labels, which every case must draw once each.
    const std::multiset<std::string> all{"1", "1.1", "1.2", "4"};
    const Case cases[] = {
        {"readable", {{5.0, 1.0, 2}, {15.0, 1.1, 2}, {25.0, 1.2, 2}, {40.0, 4.0, 2}}},
        {"crowded", {{10.0, 1.0, 2}, {10.01, 1.1, 2}, {10.02, 1.2, 2}, {40.0, 4.0, 2}}},
        {"crowded between others", {{10.0, 1.0, 2}, {10.01, 4.0, 2}, {10.02, 1.1, 2}, {40.0, 1.2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Register(MakeDepthTable(c.records));
        CCrkDensityGraph* graph = PlaceDensity();
        ASSERT_NE(graph, nullptr);
        CRecordDC dc;
        CDrawContext context(&dc);
        graph->Draw(&dc, context);
        std::multiset<std::string> drawn;
        // Only the aperture texts are kept. Legend and axis texts are ignored.
        for (const CRecordDC::Record& r : dc.Records())
            if (r.kind == CRecordDC::Kind::DrawText && all.count(r.text))
                drawn.insert(r.text);
        EXPECT_EQ(drawn, all);
        // The CAD export must write the same four labels as the device draws.
        std::vector<std::string> labels = TextsAligned(CadLog(*graph), 4);
        std::multiset<std::string> written;
        for (const std::string& t : labels)
            if (all.count(t))
                written.insert(t);
        EXPECT_EQ(written, all);
    }
}

TEST_F(CrkGraphsTest, DensityLegendFollowsTheGraph)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkDensityGraph* graph = PlaceDensity();
    ASSERT_NE(graph, nullptr);
    CCrkDensityLegend* legend = graph->GetDensityLegend();
    // Every row has the same height here, so whole multiples of row 0 measure the visible rows.
    const int row = legend->GetRowHeight(0);
    EXPECT_FALSE(graph->IsWaterLevelShown());
    // The legend has three rows, but with the water level hidden its height covers only two.
    EXPECT_EQ(legend->GetSize().cy, 2 * row);
    graph->ShowWaterLevel(TRUE);
    // ShowWaterLevel alone does not resize the legend. SyncLegend passes the change on.
    graph->SyncLegend();
    EXPECT_EQ(legend->GetSize().cy, 3 * row);
    // The legend title, unlike the water row, changes at once without a sync.
    graph->ShowLegendTitle(FALSE);
    EXPECT_TRUE(legend->m_title.IsEmpty());
    graph->ShowLegendTitle(TRUE);
    EXPECT_EQ(legend->m_title, "＜凡例＞");
    // Labels lower than the open-crack marker: rows twice the marker's height.
    legend->GetFont().SetPointSize(1);
    legend->Layout();
    EXPECT_EQ(legend->GetRowHeight(0), 2 * graph->GetMarkers().GetMarkerSize(0).cy);
    // The legend has no sheet of its own.
    EXPECT_FALSE(legend->OnProperties(nullptr));
}

// A damaged document's legend past the end of the page coordinates: the marker and the
// stroke after it start at the end, not wrapped round to the other end of the page.
// The legend's open row has the open mark (radius 1 mm), its hair-crack row the hair mark
// (0.5 mm), both half the open mark's width in from the cell's left edge.
TEST_F(CrkGraphsTest, DensityLegendRowsHaveTheirOwnMarks)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkDensityGraph* graph = PlaceDensity();
    ASSERT_NE(graph, nullptr);
    CCrkDensityLegend* legend = graph->GetDensityLegend();
    const std::vector<std::string> log = CadLog(*legend);
    // Each row with the size its Symbol entry must carry: 200 for the open mark and 100 for the
    // hair mark.
    for (const auto& [row, size] : {std::pair{int(CCrkDensityLegend::kRowOpen), 200}, std::pair{int(CCrkDensityLegend::kRowHair), 100}}) {
        const RECT cell = legend->GetCellRect(CCrkDensityLegend::kColumnSymbol, row);
        CString mark;
        // Both rows place the mark 100 in from the cell's left, which is half the open mark's
        // width.
        mark.Format("Symbol %d,%d %d ", int(cell.left + 100), int(CTavixDocItem::RectCenter(cell).y), size);
        EXPECT_EQ(CountPrefix(log, mark.str()), 1) << mark.c_str();
    }
}

TEST_F(CrkGraphsTest, DensityLegendPastTheEndOfTheCoordinatesDrawsAtTheEnd)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkDensityGraph* graph = PlaceDensity();
    ASSERT_NE(graph, nullptr);
    CCrkDensityLegend* legend = graph->GetDensityLegend();
    // A marker wider than 1 makes the strokes reach past the position, near the int limit.
    ASSERT_GT(graph->GetMarkers().GetMarkerSize(0).cx, 1);
    // The legend's left edge is placed 50 units short of INT_MAX.
    legend->SetPosition(POINT{INT_MAX - 50, 1000});
    const std::vector<std::string> log = CadLog(*legend);
    int strokes = 0;
    for (const std::string& e : log) {
        if (e.rfind("Line ", 0) != 0)
            continue;
        // The x is read as long long, so a value beyond the int range would still parse and show
        // up here.
        const long long x = std::stoll(e.substr(5));
        // Any wrapped coordinate would come out negative, far below the position.
        EXPECT_GE(x, INT_MAX - 50) << e;
        ++strokes;
    }
    EXPECT_GE(strokes, 2);
}

TEST_F(CrkGraphsTest, FrequencyBarsCoverOnlyTheirOwnBinsClippedAtTheAxis)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkFreqGraph* graph = PlaceFreq();
    ASSERT_NE(graph, nullptr);
    // Bins of 10 m from 0: 3, 2, 1, 1 and 1 discontinuities; the axis from 15 to 35 m
    // shows the second bin from 15 m, the third whole and the fourth up to 35 m.
    ASSERT_TRUE(graph->SetCollection(10, 0));
    ASSERT_TRUE(graph->ComputeTable());
    graph->GetDepthAxis()->SetRange(15, 35);
    int failures = -1;
    std::vector<std::string> log = CadLog(*graph, &failures);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(log.front(), "BeginGroup");
    EXPECT_EQ(log.back(), "EndGroup");

    const CAxisSet& depth = *graph->GetDepthAxis();
    const CAxisSet& value = *graph->GetValueAxis();
    // White fills with the " 0 " field that the bar format below also writes: the legend's total
    // sample first, then the bars in depth order.
    std::vector<std::string> white;
    for (const std::string& e : log)
        if (e.rfind("FillRect ", 0) == 0 && e.find(" 0 ") != std::string::npos && e.find("#FFFFFF") != std::string::npos)
            white.push_back(e);
    ASSERT_EQ(white.size(), 1u + 3u);   // the legend's sample, then the three bars
    // Each bar starts on the zero line and ends at its count on the value axis.
    const int x0 = value.ValueToPoint(0).x;
    auto bar = [&](double from, double to, int count) {
        CString s;
        s.Format("FillRect %d,%d,%d,%d 0 5 #FFFFFF", x0, int(depth.ValueToPoint(from).y), int(value.ValueToPoint(count).x),
                 int(depth.ValueToPoint(to).y));
        return s.str();
    };
    // Bin 10 holds 2 records but is cut to 15 to 20. Bin 20 is whole. Bin 30 is cut at the axis
    // end of 35.
    EXPECT_EQ(white[1], bar(15, 20, 2));
    EXPECT_EQ(white[2], bar(20, 30, 1));
    EXPECT_EQ(white[3], bar(30, 35, 1));
    // The counts beside their bars, top-left aligned, the first one inside its own bin.
    const std::vector<CadText> texts = CadTexts(log);
    std::vector<CadText> counts;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(counts), [](const CadText& t) { return t.alignment == 1; });
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].text, "2");
    // The count stands 0.5 mm right of the bar's end and 0.5 mm below the clipped top at 15 m, not
    // the bin's own top at 10 m.
    EXPECT_EQ(counts[0].box.left, value.ValueToPoint(2).x + 50);
    EXPECT_EQ(counts[0].box.top, depth.ValueToPoint(15).y + 50);
    EXPECT_EQ(counts[1].text, "1");
    // This height of a one-digit count is kept for the lying layout's check further on.
    const long oneHeight = counts[1].box.bottom - counts[1].box.top;
    // No open crack between 15 and 35 m; grout-filled ones are not drawn without the row.
    EXPECT_EQ(CountPrefix(log, "FillRect") - int(white.size()), 1);   // the legend's open sample
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.find("#FF0000") != std::string::npos; }), 0);

    // The grout row: the grouted bars over the others, their count and the share.
    graph->ShowGrout(TRUE);
    // ShowGrout alone leaves the legend's grout row off. SyncLegend passes it on.
    graph->SyncLegend();
    log = CadLog(*graph);
    // FillRect but not FillRectSolid entries: the four white fills, the two grouted bars, and the
    // legend's two other samples.
    EXPECT_EQ(CountPrefix(log, "FillRect") - CountPrefix(log, "FillRectSolid"), 4 + 2 + 2);
    const std::vector<std::string> shares = TextsAligned(log, 3);
    // Both grouted bins hold a single grout-filled crack, so each share is 100.
    EXPECT_EQ(shares, (std::vector<std::string>{"100", "100"}));
    // The grouted count beside its bar, its box ending on the bin's lower edge.
    for (const double end : {30.0, 35.0}) {
        const std::vector<CadText> all = CadTexts(log);
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [&](const CadText& t) {
                                    return t.alignment == 1 && t.text == "1" && t.box.left == value.ValueToPoint(1).x + 50 &&
                                           t.box.bottom == depth.ValueToPoint(end).y;
                                }),
                  1)
            << end;
    }

    // The shares right-aligned 0.5 mm left of the zero line, 0.5 mm below their bins' tops.
    for (const CadText& t : CadTexts(log)) {
        if (t.alignment == 3) {
            EXPECT_EQ(t.box.right, value.ValueToPoint(0).x - 50);
            EXPECT_TRUE(t.box.top == depth.ValueToPoint(20).y + 50 || t.box.top == depth.ValueToPoint(30).y + 50);
        }
    }
    // From 10 m the first bin, which ends there, shows nothing (its count 3 is not drawn).
    graph->GetDepthAxis()->SetRange(10, 35);
    const std::vector<std::string> from10 = TextsAligned(CadLog(*graph), 1);
    // On a 10 to 35 axis, bin 0 ends at the axis start and shows no length, so its count 3 is not
    // written.
    EXPECT_EQ(std::count(from10.begin(), from10.end(), "3"), 0);
    EXPECT_EQ(std::count(from10.begin(), from10.end(), "2"), 1);
    // From 0 m the open count of the first bin (3.2 m) stands beside its bar at the bin's middle.
    graph->GetDepthAxis()->SetRange(0, 50);
    // Counts only the open count "1", found by its x beside the bar and its centre within one unit
    // of the 0 to 10 m bin's middle.
    int open = 0;
    for (const CadText& t : CadTexts(CadLog(*graph))) {
        if (t.alignment == 1 && t.text == "1" && t.box.left == value.ValueToPoint(1).x + 50 &&
            std::abs((t.box.top + t.box.bottom) / 2.0 - (depth.ValueToPoint(0).y + depth.ValueToPoint(10).y) / 2.0) <= 1)
            ++open;
    }
    EXPECT_EQ(open, 1);
    // On a device the counts are left-aligned in their boxes, the shares right-aligned.
    CRecordDC dc;
    CDrawContext context(&dc);
    graph->Draw(&dc, context);
    int shared = 0, counted = 0;
    for (const CRecordDC::Record& r : dc.Records()) {
        if (r.kind != CRecordDC::Kind::DrawText)
            continue;
        if (r.text == "100") {
            ++shared;
            // DT_LEFT is 0, so masking out the centre and right bits leaves DT_RIGHT for shares
            // and 0 for counts.
            EXPECT_EQ(r.format & (DT_CENTER | DT_RIGHT), UINT(DT_RIGHT));
        } else if (r.text == "1" || r.text == "2" || r.text == "3") {
            ++counted;
            EXPECT_EQ(r.format & (DT_CENTER | DT_RIGHT), UINT(DT_LEFT)) << r.text;
        }
    }
    EXPECT_GT(shared, 0);
    EXPECT_GT(counted, 0);

    // Lying: the counts stand on their bars (bottom-left, bottom-centre, bottom-right), the
    // share below the zero line.
    graph->SetDirection(3);
    // The depth range is set again after the direction change, so the axes are checked as laid out
    // for lying.
    graph->GetDepthAxis()->SetRange(0, 50);
    log = CadLog(*graph);
    // Alignments 7, 8 and 9 are bottom-left, bottom-centre and bottom-right. That gives five
    // totals for the 10 m bins, one open count and two grouted counts.
    EXPECT_EQ(TextsAligned(log, 7).size(), 5u);
    EXPECT_EQ(TextsAligned(log, 8), (std::vector<std::string>{"1"}));
    EXPECT_EQ(TextsAligned(log, 9), (std::vector<std::string>{"1", "1"}));
    // Bins of 10 m from 0: the total from the bar's start, the open count over the bar's
    // middle, the grouted count up to the bar's end, each 0.5 mm in.
    const CAxisSet& lyingDepth = *graph->GetDepthAxis();
    const CAxisSet& lyingValue = *graph->GetValueAxis();
    // The depth's x on the lying axis. min and max below keep the checks true whichever way the
    // axis runs.
    auto along = [&](double d) { return long(lyingDepth.ValueToPoint(d).x); };
    int checked = 0;
    for (const CadText& t : CadTexts(log)) {
        if (t.alignment == 7 && t.text == "3") {
            EXPECT_EQ(t.box.bottom, lyingValue.ValueToPoint(3).y - 50);   // moved up for CAD
            EXPECT_EQ(t.box.left, std::min(along(0), along(10)) + 50);
            ++checked;
        } else if (t.alignment == 8) {   // the open crack at 3.2 m
            EXPECT_NEAR((t.box.left + t.box.right) / 2.0, (along(0) + along(10)) / 2.0, 1.0);
            ++checked;
        } else if (t.alignment == 9) {   // the grout-filled cracks at 27.0 and 33.4 m
            // Adding the 0.5 mm gap back gives the bar's end along the depth axis.
            const long end = t.box.right + 50;
            EXPECT_TRUE(end == std::max(along(20), along(30)) || end == std::max(along(30), along(40))) << end;
            EXPECT_EQ(t.box.bottom, lyingValue.ValueToPoint(1).y - 50);
            EXPECT_EQ(t.box.bottom - t.box.top, oneHeight);   // the whole box moved up
            ++checked;
        }
    }
    // One total "3", one open count and two grouted counts were found and checked.
    EXPECT_EQ(checked, 4);
    // The shares below the zero line, 0.5 mm down.
    const std::vector<CadText> lyingTexts = CadTexts(log);
    EXPECT_EQ(std::count_if(lyingTexts.begin(), lyingTexts.end(),
                            [&](const CadText& t) {
                                // Alignment 1 with text "100" picks out the two shares, whose tops
                                // lie 0.5 mm below the zero line.
                                return t.alignment == 1 && t.text == "100" && t.box.top == lyingValue.ValueToPoint(0).y + 50;
                            }),
              2);
}

// Bins far thinner than their counts' text: on a device every count is drawn, over each
// other, as the CAD export writes them.
TEST_F(CrkGraphsTest, FrequencyDrawsEveryCountOnTheDevice)
{
    std::vector<DepthRec> records;
    // One record in each 0.1 m bin from 10.0 to 14.0, plus one at 1 m: 41 bins holding a count of
    // 1.
    for (int i = 0; i < 40; ++i)
        records.push_back(DepthRec{10.0 + 0.1 * i + 0.05, 0.0, 1});
    records.push_back(DepthRec{1.0, 0.0, 1});
    Register(MakeDepthTable(records));
    CCrkFreqGraph* graph = PlaceFreq();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->SetCollection(0.1, 0));
    ASSERT_TRUE(graph->ComputeTable());
    graph->GetDepthAxis()->SetRange(0, 50);
    CRecordDC dc;
    CDrawContext context(&dc);
    graph->Draw(&dc, context);
    std::vector<RECT> drawn;
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::DrawText && r.text == "1")
            drawn.push_back(r.rect);
    // Every count of 1 is drawn, none left out for overlapping its neighbour.
    EXPECT_EQ(drawn.size(), 41u);
    // Neighbouring bins' counts overlap.
    ASSERT_GE(drawn.size(), 3u);
    // Two successive counts from the device are taken as neighbouring bins, and their boxes must
    // intersect.
    const RECT& a = drawn[1];
    const RECT& b = drawn[2];
    EXPECT_TRUE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);
    // The CAD export writes the same 41 counts.
    const std::vector<std::string> counts = TextsAligned(CadLog(*graph), 1);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), "1"), 41);
}

TEST_F(CrkGraphsTest, FrequencyLegendRowsFollowTheGraph)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkFreqGraph* graph = PlaceFreq();
    ASSERT_NE(graph, nullptr);
    CCrkFreqLegend* legend = graph->GetFreqLegend();
    const int row = legend->GetRowHeight(0);
    // Three rows high although the legend has four, because the water row is cut while the water
    // level is hidden.
    EXPECT_EQ(legend->GetSize().cy, 3 * row);   // the water row cut off
    graph->ShowWaterLevel(TRUE);
    graph->SyncLegend();
    EXPECT_EQ(legend->GetSize().cy, 4 * row);
    // The grout row off keeps its place, drawn empty: no sample, no text.
    EXPECT_FALSE(legend->IsGroutRowShown());
    // The legend alone, drawn through the graph's DrawLegend.
    std::vector<std::string> log = CadLogOf([&](CDrawContext& c) { graph->DrawLegend(nullptr, &c); });
    // Only the total and open samples are filled. The grout row keeps its place but draws nothing.
    EXPECT_EQ(CountPrefix(log, "FillRect "), 2);
    EXPECT_EQ(TextsAligned(log, 4), (std::vector<std::string>{"全割れ目頻度(本)", "開口割れ目頻度(本)", "孔内水位"}));
    // Each sample a square as high as its cell, centred across the cell.
    for (const int sampleRow : {int(CCrkFreqLegend::kRowTotal), int(CCrkFreqLegend::kRowOpen)}) {
        const RECT cell = legend->GetCellRect(CCrkFreqLegend::kColumnSample, sampleRow);
        // The sample is a square as high as the cell, centred across it. E.g. a cell from x 0 to
        // 1000 and 300 high gives a square from 350 to 650.
        const long side = cell.bottom - cell.top;
        const long left = (long(cell.left) + cell.right - side) / 2;
        CString sample;
        sample.Format("FillRect %ld,%ld,%ld,%ld ", left, long(cell.top), left + side, long(cell.bottom));
        EXPECT_EQ(CountPrefix(log, sample.str()), 1) << sample.c_str();
    }
    graph->ShowLegendTitle(FALSE);
    EXPECT_TRUE(legend->m_title.IsEmpty());
    graph->ShowLegendTitle(TRUE);
    EXPECT_EQ(legend->m_title, "＜凡例＞");
}

// --- Sheets

TEST_F(CrkGraphsTest, FrequencySheetRefusesBadCollectionsAndCountsAgainOnlyWhenTheyChange)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkFreqGraph* graph = PlaceFreq();
    ASSERT_NE(graph, nullptr);
    struct Entry {
        const char* interval;
        const char* start;
        const char* message;
    };
    // Each entry is refused with its message. Interval 0.000001 from -1000 would need about 10⁹
    // bins. A start of 41.6 lies at the deepest depth, which the sheet refuses even though the
    // table itself gives one bin there.
    const Entry refused[] = {
        {"0", "3", "収集間隔が不正です。"},
        {"-1", "3", "収集間隔が不正です。"},
        {"0.000001", "-1000", "収集間隔が不正です。"},   // more bins than the graph draws
        {"1", "41.6", "無効な起点深度です。"},
    };
    for (const Entry& e : refused) {
        SCOPED_TRACE(e.interval);
        m_ui.Reset();
        // The handler runs when the sheet opens inside OnProperties. Pressing OK on refused values
        // keeps the sheet open, so OnProperties returns FALSE.
        m_ui.OnDialog<CCrkFreqPropSheet>([&](CCrkFreqPropSheet& s) {
            CCrkFreqGraphPage& page = s.m_graphPage;
            EXPECT_EQ(page.GetDlgItemText(IDC_CRK_FREQ_START_LABEL), "収集起点深度");
            EXPECT_EQ(page.GetDlgItemText(IDC_CRK_FREQ_RANGE_LABEL), "深度範囲");
            EXPECT_EQ(page.GetDlgItemText(IDC_CRK_FREQ_RANGE), "3.20 ～ 41.60 m");
            page.SetDlgItemText(IDC_CRK_FREQ_INTERVAL, e.interval);
            page.SetDlgItemText(IDC_CRK_FREQ_START, e.start);
            s.PressButton(IDOK);
            EXPECT_FALSE(s.IsEnded());
        });
        EXPECT_FALSE(graph->OnProperties(nullptr));
        EXPECT_TRUE(m_ui.HasMessage(e.message));
        EXPECT_EQ(m_ui.LastMessage().caption, "ｸﾞﾗﾌ");
        // A refused sheet leaves the interval as it was.
        EXPECT_EQ(graph->GetInterval(), 1);
    }

    // Fills only: the bins are not counted again (a filter set behind the graph's back
    // does not show yet).
    auto* range = dynamic_cast<CPositiveRangeCond*>(graph->GetDataSource().GetFilter()->GetCondition(1));
    ASSERT_NE(range, nullptr);
    range->SetRange(1.0, 10.0, TRUE);
    CString depthTab, valueCaption, axisRange;
    m_ui.Reset();
    m_ui.OnDialog<CCrkFreqPropSheet>([&](CCrkFreqPropSheet& s) {
        // Page 3 is the depth axis page, and its window text is its tab title.
        depthTab = s.GetPage(3)->GetWindowText();
        CCrkFreqGraphPage& page = s.m_graphPage;
        EXPECT_EQ(page.PatternCombo(CCrkFreqGraphPage::kRowOpen).GetBrushStyle(), BS_HATCHED);
        page.PatternCombo(CCrkFreqGraphPage::kRowOpen).SetPattern(BS_HATCHED, HS_CROSS);
        page.ColorCombo(CCrkFreqGraphPage::kRowOpen).SetColor(RGB(0, 128, 0));
        // The colour combo's selection notice passes the new colour to the pattern combo's fore
        // colour.
        page.OnNotify(CCrkFreqGraphPage::ColorId(CCrkFreqGraphPage::kRowOpen), CBN_SELCHANGE);
        EXPECT_EQ(page.PatternCombo(CCrkFreqGraphPage::kRowOpen).GetForeColor(), RGB(0, 128, 0));
        page.CheckDlgButton(IDC_CRK_FREQ_GROUT, BST_CHECKED);
        ASSERT_TRUE(s.SetActivePage(1));
        valueCaption = s.m_dispPage.GetDlgItemText(IDC_DEPTH_DISP_VALUE_AXIS);
        ASSERT_TRUE(s.SetActivePage(2));
        axisRange = s.m_axisPage.GetDlgItemText(IDC_ACM_COUNT_AXIS_RANGE);
        s.PressButton(IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    ASSERT_TRUE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(depthTab, "深度軸");
    EXPECT_EQ(valueCaption, "割れ目頻度軸表示");
    // The axis page shows the counts' range from the bins computed before the filter change: at
    // most 1.
    EXPECT_EQ(axisRange, "0 ～ 1 (本)");
    EXPECT_EQ(graph->GetOpenFill().GetHatch(), HS_CROSS);
    EXPECT_EQ(graph->GetOpenFill().GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(graph->GetFreqLegend()->GetOpenFill().GetColor(), RGB(0, 128, 0));
    EXPECT_TRUE(graph->IsGroutShown());
    EXPECT_TRUE(graph->GetFreqLegend()->IsGroutRowShown());
    // With apertures from 1 mm, the 3.2 m crack (0.5 mm) would be left out. It is still counted,
    // which proves the bins were not computed again.
    EXPECT_EQ(graph->GetBinTable().GetBin(0)->total, 1);   // 3.2 m, aperture 0.5: still counted

    // A new start depth, however small the change: counted again, the axis range kept.
    m_ui.Reset();
    m_ui.OnDialog<CCrkFreqPropSheet>([&](CCrkFreqPropSheet& s) {
        s.m_graphPage.SetDlgItemText(IDC_CRK_FREQ_START, "2.99");
        s.m_graphPage.Controls().SetCurSel(IDC_CRK_FREQ_DIRECTION, CCrkFreqGraphPage::kHorizontal);
        ASSERT_TRUE(s.SetActivePage(2));
        s.m_axisPage.SetDlgItemText(IDC_ACM_COUNT_AXIS_MAX, "20");
        s.PressButton(IDOK);
    });
    ASSERT_TRUE(graph->OnProperties(nullptr));
    // A start of 2.99 counts again, and now the filter applies: bin 0 (2.99 to 3.99) loses the 3.2
    // m crack and holds 0.
    EXPECT_EQ(graph->GetStartDepth(), 2.99);
    EXPECT_EQ(graph->GetBinTable().GetBin(0)->total, 0);
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 20);
    EXPECT_EQ(graph->GetDirection(), 3);
    // Lying, the margin is the height of "100" instead of its width.
    EXPECT_EQ(graph->GetValueAxis()->GetStartMargin(), GetTextSizeInFont("100", graph->GetValueFont(), 2, 2).cy + 50);

    // The axis page's pitch checks.
    m_ui.Reset();
    m_ui.OnDialog<CCrkFreqPropSheet>([&](CCrkFreqPropSheet& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        EXPECT_FALSE(s.m_axisPage.Controls().IsEnabled(IDC_ACM_COUNT_AXIS_MIN));
        s.m_axisPage.SetDlgItemText(IDC_ACM_COUNT_AXIS_MAX, "50");
        // A tick pitch of 60 on a 0 to 50 axis is refused. Cancel then leaves the maximum at the
        // earlier 20.
        s.m_axisPage.SetDlgItemText(IDC_ACM_COUNT_AXIS_TICK, "60");
        s.PressButton(IDOK);
        EXPECT_FALSE(s.IsEnded());
        s.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.LastMessage().text, "主目盛りﾋﾟｯﾁが軸範囲を超えています。");
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 20);
}

TEST_F(CrkGraphsTest, DensitySheetAppliesOnlyOnOK)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkDensityGraph* graph = PlaceDensity();
    ASSERT_NE(graph, nullptr);
    // The stored bytes before the cancelled sheet. Cancel must leave every stored field unchanged.
    const ByteVector before = Store(*graph);
    m_ui.OnDialog<CCrkDensityPropSheet>([](CCrkDensityPropSheet& s) {
        s.m_graphPage.CheckDlgButton(IDC_CRK_DENS_GROUT, BST_CHECKED);
        s.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(graph->OnProperties(nullptr));
    EXPECT_EQ(Store(*graph), before);

    CString rangeText, valueCaption;
    m_ui.OnDialog<CCrkDensityPropSheet>([&](CCrkDensityPropSheet& s) {
        CCrkDensityGraphPage& page = s.m_graphPage;
        EXPECT_EQ(page.StyleCombo().GetStyle(), PS_SOLID);
        page.ColorCombo().SetColor(RGB(0, 0, 255));
        page.MarkColorCombo().SetColor(RGB(0, 128, 0));
        page.CheckDlgButton(IDC_CRK_DENS_GROUT, BST_CHECKED);
        page.Controls().SetCurSel(IDC_CRK_DENS_DIRECTION, CCrkDensityGraphPage::kHorizontal);
        ASSERT_TRUE(s.SetActivePage(1));
        valueCaption = s.m_dispPage.GetDlgItemText(IDC_DEPTH_DISP_VALUE_AXIS);
        s.m_dispPage.CheckDlgButton(IDC_DEPTH_DISP_LEGEND_TITLE, BST_UNCHECKED);
        ASSERT_TRUE(s.SetActivePage(2));
        rangeText = s.m_axisPage.GetDlgItemText(IDC_ACM_WIDTH_AXIS_RANGE);
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_MAX, "10");
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_TICK, "1");
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_SUB_TICK, "0.5");
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_LABEL_PITCH, "10");
        s.PressButton(IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    ASSERT_TRUE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(rangeText, "0.0 ～ 4.0 mm");
    EXPECT_EQ(valueCaption, "開口幅軸表示");
    EXPECT_EQ(graph->GetOpenPen().GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(graph->GetDensityLegend()->GetOpenPen().GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(graph->GetOpenMarkColor(), RGB(0, 128, 0));
    CPenAttr markerPen;
    graph->GetMarkers().GetPen(0, markerPen);
    // The mark colour reaches the open marker's pen, not only the graph's own field.
    EXPECT_EQ(markerPen.GetColor(), RGB(0, 128, 0));
    EXPECT_TRUE(graph->IsGroutApplied());
    EXPECT_EQ(graph->GetDirection(), 3);
    // Unchecking the legend title on the display page empties the legend's title.
    EXPECT_TRUE(graph->GetDensityLegend()->m_title.IsEmpty());
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 10);

    // The aperture axis page refuses a zero denominator.
    m_ui.Reset();
    m_ui.OnDialog<CCrkDensityPropSheet>([&](CCrkDensityPropSheet& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        EXPECT_EQ(s.m_axisPage.GetWindowText(), "開口幅軸");
        // A scale denominator of 0 is refused, and the sheet stays open until cancelled.
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_DENOMINATOR, "0");
        s.PressButton(IDOK);
        EXPECT_FALSE(s.IsEnded());
        s.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(graph->OnProperties(nullptr));
    EXPECT_TRUE(m_ui.HasMessage("分母値が不正です。"));
}

// --- The rock-mass chart's operations

TEST_F(CrkGraphsTest, RockmassOperationsDriveBothGraphs)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkFreqGraph* freq = PlaceFreq();
    CCrkDensityGraph* density = PlaceDensity(POINT{12000, 4000});
    ASSERT_NE(freq, nullptr);
    ASSERT_NE(density, nullptr);

    // Drawn apart: no own group and no legend, then the legend alone; the depth axis with
    // its title.
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(freq), static_cast<CDepthGraph*>(density)}) {
        // Only one of the casts succeeds. It picks the drawing calls that each graph type has
        // under its own name.
        auto* f = dynamic_cast<CCrkFreqGraph*>(graph);
        auto* d = dynamic_cast<CCrkDensityGraph*>(graph);
        const auto body = CadLogOf([&](CDrawContext& c) {
            if (f)
                f->DrawWithoutLegend(nullptr, &c);
            else
                d->DrawWithoutLegend(nullptr, &c);
        });
        EXPECT_EQ(CountPrefix(body, "BeginGroup"), 0);
        EXPECT_EQ(CountPrefix(body, "PushGroup"), 1);
        const auto legend = CadLogOf([&](CDrawContext& c) {
            if (f)
                f->DrawLegend(nullptr, &c);
            else
                d->DrawLegend(nullptr, &c);
        });
        EXPECT_EQ(CountPrefix(legend, "BeginGroup"), 1);
        EXPECT_FALSE(TextsAligned(legend, 4).empty());
        // The depth axis alone draws its title with TextInRect, without a group of its own.
        const auto axis = CadLogOf([&](CDrawContext& c) { graph->DrawDepthAxis(nullptr, &c); });
        EXPECT_EQ(CountPrefix(axis, "BeginGroup"), 0);
        EXPECT_TRUE(std::any_of(axis.begin(), axis.end(),
                                [](const std::string& e) { return e.find("TextInRect") == 0 && e.find("深度") != std::string::npos; }));
    }
    freq->ShowGrout(TRUE);
    EXPECT_TRUE(freq->IsGroutShown());
    density->SetGroutApplied(TRUE);
    EXPECT_TRUE(density->IsGroutApplied());
    density->ShowLegendTitle(FALSE);
    EXPECT_TRUE(density->GetLegend()->m_title.IsEmpty());
    EXPECT_FALSE(density->IsLegendTitleShown());

    // The frequency graph's pages: only a new interval or start counts again.
    CRmCrkFreqGraphPage freqPage;
    CCrkFreqAxisPage freqAxis;
    // The pages are filled from the graph's state: the interval, start, deepest depth, range texts
    // and a working copy of the value axis.
    freq->FillRockmassPages(freqPage, freqAxis);
    EXPECT_EQ(freqPage.m_interval, 1);
    EXPECT_EQ(freqPage.m_start, 3);
    EXPECT_EQ(freqPage.m_depthMax, 41.6);
    EXPECT_EQ(freqPage.m_rangeText, "3.20 ～ 41.60 m");
    EXPECT_EQ(freqAxis.m_rangeText, "0 ～ 1 (本)");
    EXPECT_EQ(freqAxis.m_workAxis.GetMax(), 10);
    freqPage.m_totalFill.SetColor(RGB(255, 255, 0));
    freqAxis.m_workAxis.SetRange(0, 30);
    // Changes to the fill and the axis are applied without counting again, so the 39 bins of 1 m
    // remain.
    freq->ApplyRockmassPages(freqPage, freqAxis);
    EXPECT_EQ(freq->GetTotalFill().GetColor(), RGB(255, 255, 0));
    EXPECT_EQ(freq->GetValueAxis()->GetMax(), 30);
    EXPECT_EQ(freq->GetBinTable().GetCount(), 39);
    freqPage.m_interval = 10;
    freq->ApplyRockmassPages(freqPage, freqAxis);
    // Interval 10 from 3 up to 41.6 needs tops 3, 13, 23 and 33, which is 4 bins. The axis keeps
    // the 30 set before.
    EXPECT_EQ(freq->GetBinTable().GetCount(), 4);
    EXPECT_EQ(freq->GetValueAxis()->GetMax(), 30);

    // The density graph's pages.
    CRmCrkDensGraphPage densPage;
    CCrkDensityAxisPage densAxis;
    density->FillRockmassPages(densPage, densAxis);
    EXPECT_EQ(densPage.m_openPen.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(densAxis.m_rangeText, "0.0 ～ 4.0 mm");
    EXPECT_EQ(densAxis.m_unit, 1);
    densPage.m_markColor = RGB(0, 0, 255);
    densAxis.m_workAxis.SetRange(0, 8);
    // A ratio of 1 to 2 becomes the value scale's denominator of 2.
    densAxis.m_workScale.SetRatio(1, 2);
    density->ApplyRockmassPages(densPage, densAxis);
    EXPECT_EQ(density->GetValueAxis()->GetMax(), 8);
    EXPECT_EQ(density->GetValueScale()->GetDenominator(), 2);
    CPenAttr pen;
    density->GetMarkers().GetPen(0, pen);
    EXPECT_EQ(pen.GetColor(), RGB(0, 0, 255));

    // Another link's filter counts at once; copying from a link without data sets fails.
    auto* range = dynamic_cast<CPositiveRangeCond*>(density->GetDataSource().GetFilter()->GetCondition(1));
    ASSERT_NE(range, nullptr);
    // The aperture filter is set on the density graph's link.
    range->SetRange(1.0, 10.0, TRUE);
    // Copying it to the frequency graph counts the bins again at once: only the 1, 1.5, 2 and 4 mm
    // cracks remain, 4 in all.
    ASSERT_TRUE(freq->CopyDataFilter(&density->GetDataSource()));
    int total = 0;
    for (int i = 0; i < freq->GetBinTable().GetCount(); ++i)
        total += freq->GetBinTable().GetBin(i)->total;
    EXPECT_EQ(total, 4);
    ASSERT_TRUE(density->CopyDataSource(&freq->GetDataSource()));
    EXPECT_TRUE(density->IsDataReady());
    EXPECT_EQ(m_ui.MessageCount(), 0);
}

TEST_F(CrkGraphsTest, ReducedRockmassPagesCheckTheirOwnValues)
{
    CRmCrkFreqGraphPage page;
    EXPECT_FALSE(page.HasDirectionAndGrout());
    EXPECT_EQ(page.GetDialogId(), UINT(IDD_RM_CRK_FREQ_GRAPH));
    EXPECT_EQ(page.GetWindowText(), "割れ目頻度ｸﾞﾗﾌ");
    EXPECT_EQ(page.Controls().Find(IDC_CRK_FREQ_DIRECTION), nullptr);
    page.SetDepthColumnName("深度");
    page.m_depthMax = 41.6;
    page.m_interval = 1;
    // A standalone page follows the order a sheet would use: modal start, init, then activation.
    // Then OnKillActive checks the values.
    page.BeginModal();
    page.OnInitDialog();
    ASSERT_TRUE(page.OnSetActive());
    page.SetDlgItemText(IDC_CRK_FREQ_INTERVAL, "0");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(m_ui.LastMessage().text, "収集間隔が不正です。");
    page.SetDlgItemText(IDC_CRK_FREQ_INTERVAL, "2");
    page.SetDlgItemText(IDC_CRK_FREQ_START, "41.6");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(m_ui.LastMessage().text, "無効な起点深度です。");
    page.SetDlgItemText(IDC_CRK_FREQ_START, "0");
    // Only a passing check writes the page's values back to its members.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_interval, 2);

    CRmCrkDensGraphPage density;
    EXPECT_FALSE(density.HasDirectionAndGrout());
    EXPECT_EQ(density.GetWindowText(), "割れ目密度ｸﾞﾗﾌ");
    // The pen is set before init, so the style combo opens showing it.
    density.m_openPen.Set(PS_DOT, 1, RGB(255, 0, 0));
    density.BeginModal();
    density.OnInitDialog();
    ASSERT_TRUE(density.OnSetActive());
    EXPECT_EQ(density.StyleCombo().GetStyle(), PS_DOT);
    density.MarkColorCombo().SetColor(RGB(0, 0, 255));
    EXPECT_TRUE(density.OnKillActive());
    EXPECT_EQ(density.m_markColor, RGB(0, 0, 255));
}

// With every bin empty the frequency axis keeps its range and labels nothing.
// Eleven cracks in one bin: the count axis goes up to the next ten (20), with ticks every
// 10, sub-ticks every 5 and labels at its ends.
TEST_F(CrkGraphsTest, FrequencyAxisRoundsTheLargestBinUpToTens)
{
    // Eleven records in the 5 m bin and one more give a largest total of 11. Rounding up to tens
    // gives an axis to 20, labelled only at its ends.
    std::vector<DepthRec> records(11, DepthRec{5.5, 0.0, 1});
    records.push_back(DepthRec{12.0, 0.0, 1});
    Register(MakeDepthTable(records));
    CCrkFreqGraph* graph = PlaceFreq();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetBinTable().GetMaxTotal(), 11);
    const CAxisSet& value = *graph->GetValueAxis();
    EXPECT_EQ(value.GetMin(), 0);
    EXPECT_EQ(value.GetMax(), 20);
    EXPECT_EQ(value.GetTickPitch(), 10);
    EXPECT_EQ(value.GetSubTickPitch(), 5);
    EXPECT_EQ(value.GetLabelPitch(), 20);
}

TEST_F(CrkGraphsTest, EveryBinEmptyLeavesTheFrequencyAxisUnlabelled)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkFreqGraph* graph = PlaceFreq();
    ASSERT_NE(graph, nullptr);
    CAxisSet& axis = *graph->GetValueAxis();
    ASSERT_EQ(axis.GetLabelPitch(), 10);
    // Condition 0 is the depth range. 500 to 600 m passes none of the records, yet the bins still
    // exist, all empty.
    auto* depth = dynamic_cast<CRealRangeCond*>(graph->GetDataSource().GetFilter()->GetCondition(0));
    ASSERT_NE(depth, nullptr);
    depth->SetRange(500, 600, TRUE);
    ASSERT_TRUE(graph->ComputeTable());
    ASSERT_GT(graph->GetBinTable().GetCount(), 0);
    EXPECT_EQ(graph->GetBinTable().GetMaxTotal(), 0);
    // The axis is set up again only after the bins are counted. It keeps its range of 10 but drops
    // the label pitch to 0, so no text is drawn.
    ASSERT_TRUE(graph->SetupValueAxis());
    EXPECT_EQ(axis.GetMax(), 10);
    EXPECT_EQ(axis.GetLabelPitch(), 0);
    EXPECT_EQ(CountPrefix(CadLogOf([&](CDrawContext& context) { axis.Draw(nullptr, &context); }), "Text"), 0);
}

// --- Data changes

TEST_F(CrkGraphsTest, ChangedDataIsTakenAgainAndAGraphWithoutItsColumnEmpties)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkFreqGraph* freq = PlaceFreq();
    CCrkDensityGraph* density = PlaceDensity(POINT{12000, 4000});
    ASSERT_NE(freq, nullptr);
    ASSERT_NE(density, nullptr);

    std::vector<DepthRec> deeper;
    for (int i = 0; i < 6; ++i)
        deeper.push_back(DepthRec{100.0 + 10 * i, 2.0, 2});
    const CDataTable deeperTable = MakeDepthTable(deeper);
    // The linked file is overwritten in place. The graphs see it only when they refresh or reload.
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &deeperTable, nullptr));
    m_ui.QueueAnswer(IDYES);   // the old filter's depth range would hide every record
    ASSERT_TRUE(freq->RefreshData());
    EXPECT_EQ(m_ui.LastMessage().text, "ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？");
    // The question's caption is the asking graph's name.
    EXPECT_EQ(m_ui.LastMessage().caption, "割れ目頻度ｸﾞﾗﾌ");
    EXPECT_TRUE(freq->IsDataReady());
    EXPECT_EQ(freq->GetDepthAxis()->GetMin(), 100);   // moved onto the data
    EXPECT_EQ(freq->GetBinTable().GetMaxTotal(), 1);
    // The density graph keeps its old filter and still takes the new maximum aperture of 2.0.
    m_ui.QueueAnswer(IDNO);
    ASSERT_TRUE(density->RefreshData());
    EXPECT_EQ(m_ui.LastMessage().caption, "割れ目密度ｸﾞﾗﾌ");
    EXPECT_EQ(density->GetMaxAperture(), 2.0);

    // Without an aperture column both empty themselves.
    const CDataTable noAperture = MakeDepthTable(deeper, kDepthColumn | kStateColumn);
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &noAperture, nullptr));
    // Reloading from a table without an aperture column empties both graphs and hides their
    // legends. Then nothing is drawn inside.
    ASSERT_TRUE(freq->ReloadData(FALSE));
    ASSERT_TRUE(density->ReloadData(FALSE));
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(freq), static_cast<CDepthGraph*>(density)}) {
        EXPECT_FALSE(graph->IsDataReady());
        EXPECT_FALSE(graph->GetLegend()->IsVisible());
        const auto log = CadLog(*graph);
        EXPECT_EQ(CountPrefix(log, "Symbol"), 0);
        EXPECT_EQ(CountPrefix(log, "FillRect "), 0);
    }
    EXPECT_EQ(freq->GetBinTable().GetCount(), 0);
    EXPECT_EQ(freq->GetValueTitle()->GetText(), "割れ目頻度 (本)");   // kept, hidden
    EXPECT_TRUE(density->GetValueTitle()->GetText().IsEmpty());        // emptied

    // Back with it, both set themselves up again.
    const CDataTable back = MakeDepthTable(kDepthRecords);
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &back, nullptr));
    ASSERT_TRUE(freq->ReloadData(FALSE));
    ASSERT_TRUE(density->ReloadData(FALSE));
    EXPECT_TRUE(freq->IsDataReady());
    EXPECT_TRUE(density->IsDataReady());
    EXPECT_EQ(density->GetValueTitle()->GetText(), "開口幅 (mm)");
    // Seven open cracks, one hair crack and the legend's two symbols.
    EXPECT_EQ(CountPrefix(CadLog(*density), "Symbol"), 10);
}

// Painting leaves the crack density graph as it is: placed without data, or cleared
// because its table lost the aperture column (the frequency graph sets its axes up at
// drawing, the density graph does not).
TEST_F(CrkGraphsTest, PaintingAnEmptyOrAClearedDensityGraphChangesNothing)
{
    CCrkDensityGraph* empty = PlaceDensity();
    ASSERT_NE(empty, nullptr);
    // The helper checks that painting the graph placed without data leaves it as it was.
    ExpectPaintKeepsGraphEmpty(*empty);

    Register(MakeDepthTable(kDepthRecords));
    CCrkDensityGraph* density = PlaceDensity(POINT{12000, 4000});
    ASSERT_NE(density, nullptr);
    const CDataTable noAperture = MakeDepthTable(kDepthRecords, kDepthColumn | kStateColumn);
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &noAperture, nullptr));
    ASSERT_TRUE(density->ReloadData(FALSE));
    ExpectPaintKeepsGraphEmpty(*density);
}

// --- The document

TEST_F(CrkGraphsTest, GraphsSurviveSaveAndOpenAndDamagedRecordsFailCleanly)
{
    Register(MakeDepthTable(kDepthRecords));
    CCrkFreqGraph* freq = PlaceFreq();
    CCrkDensityGraph* density = PlaceDensity(POINT{14000, 4000});
    ASSERT_NE(freq, nullptr);
    ASSERT_NE(density, nullptr);
    // An interval of 7.25 from 3 gives stored values that the damage checks below search for.
    ASSERT_TRUE(freq->SetCollection(7.25, 3));
    ASSERT_TRUE(freq->ComputeTable());
    freq->ShowGrout(TRUE);
    freq->SetDirection(3);
    freq->GetDepthAxis()->SetRange(0, 50);
    freq->SyncLegend();
    density->SetGroutApplied(TRUE);
    density->SetOpenMarkColor(RGB(0xEF, 0xCD, 0xAB));
    // Markers are rebuilt so they take the new mark colour before saving.
    density->BuildMarkers();
    density->ShowLegendTitle(FALSE);

    const std::string path = (m_dir / "crk.tvp").string();
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str())) << m_doc.GetErrorText().c_str();
    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    ASSERT_EQ(loaded.GetPage(0)->GetItemCount(), 2);
    auto* f = dynamic_cast<CCrkFreqGraph*>(loaded.GetPage(0)->GetItem(0));
    auto* d = dynamic_cast<CCrkDensityGraph*>(loaded.GetPage(0)->GetItem(1));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(d, nullptr);
    // Equal stored bytes, equal drawing and equal contents show nothing was lost in the round
    // trip.
    EXPECT_EQ(Store(*f), Store(*freq));
    EXPECT_EQ(Store(*d), Store(*density));
    EXPECT_TRUE(f->IsDataReady());
    EXPECT_TRUE(d->IsDataReady());
    EXPECT_FALSE(f->CanActivate());
    EXPECT_FALSE(d->CanActivate());
    EXPECT_EQ(f->GetInterval(), 7.25);
    EXPECT_EQ(f->GetBinTable().GetCount(), freq->GetBinTable().GetCount());
    EXPECT_EQ(f->GetDepthAxis()->GetMax(), 50);
    EXPECT_TRUE(f->GetFreqLegend()->IsGroutRowShown());
    EXPECT_EQ(d->GetLegend()->GetParentItem(), d);
    EXPECT_EQ(d->GetDensityLegend()->GetMarkers(), &d->GetMarkers());
    EXPECT_EQ(d->GetOpenMarkColor(), RGB(0xEF, 0xCD, 0xAB));
    EXPECT_TRUE(d->IsGroutApplied());
    EXPECT_FALSE(d->IsLegendTitleShown());
    EXPECT_TRUE(CadLog(*f) == CadLog(*freq));
    EXPECT_TRUE(CadLog(*d) == CadLog(*density));
    EXPECT_EQ(Contents(loaded), Contents(m_doc));

    // Records with values no dialog can give are refused as a whole.
    const ByteVector freqBytes = Store(*freq);
    // The pattern is the stored interval followed by the start, which finds that place. The bad
    // value takes the interval's place, and each must fail the whole record.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        ByteVector record = freqBytes;
        ASSERT_TRUE(Patch(record, Bytes({Double(7.25), Double(3)}), Double(bad)));
        CCrkFreqGraph target;
        EXPECT_FALSE(LoadItem(target, record)) << bad;
    }
    ByteVector badStart = freqBytes;
    // The interval is kept and a NaN start is written in. The start alone makes the record fail.
    ASSERT_TRUE(Patch(badStart, Bytes({Double(7.25), Double(3)}), Bytes({Double(7.25), Double(std::nan(""))})));
    CCrkFreqGraph startTarget;
    EXPECT_FALSE(LoadItem(startTarget, badStart));
    CCrkFreqGraph good;
    // The untouched record loads, so the failures above come from the patched values only.
    EXPECT_TRUE(LoadItem(good, freqBytes));

    const ByteVector densityBytes = Store(*density);
    // The stored open mark (radius, shape, colour) and hair mark plus strip, as in the limits
    // test. Each damage writes one value out of its range.
    const ByteVector open = Bytes({Int32(100), Int32(CMarkerSet::kDiamond), Int32(int32_t(RGB(0xEF, 0xCD, 0xAB)))});
    const ByteVector hair = Bytes({Int32(50), Int32(CMarkerSet::kDiamond), Int32(0), Int32(500)});
    const struct {
        ByteVector pattern, with;
    } damages[] = {
        {open, Int32(CCrkDensityGraph::kMaxMarkRadius + 1)},
        {open, Int32(-1)},
        {open, Bytes({Int32(100), Int32(CMarkerSet::kShapeCount)})},
        {hair, Bytes({Int32(50), Int32(CMarkerSet::kDiamond), Int32(0), Int32(-1)})},
        {hair, Bytes({Int32(50), Int32(CMarkerSet::kDiamond), Int32(0), Int32(CCrkDensityGraph::kMaxStripWidth + 1)})},
    };
    for (const auto& damage : damages) {
        ByteVector record = densityBytes;
        ASSERT_TRUE(Patch(record, damage.pattern, damage.with));
        CCrkDensityGraph target;
        EXPECT_FALSE(LoadItem(target, record));
    }
    FeedDamagedCopies<CCrkFreqGraph>(freqBytes, 38);
    FeedDamagedCopies<CCrkDensityGraph>(densityBytes, 39);

    // Cut-off contents fail as a whole; damaged ones either fail or load, save and draw.
    const ByteVector contents = Contents(m_doc);
    // A fixed seed makes the damaged copies the same on every run. The set drops repeated cuts, so
    // up to 100 distinct lengths are tried.
    std::mt19937 rng(3839);
    std::set<size_t> cuts;
    for (int i = 0; i < 100; ++i)
        cuts.insert(rng() % contents.size());
    for (size_t cut : cuts) {
        CCompoundFile file;
        file.SetStream("Contents", ByteVector(contents.begin(), contents.begin() + std::ptrdiff_t(cut)));
        CTavixDocument damaged;
        // Every shortened contents stream fails and leaves the document with no pages.
        EXPECT_FALSE(damaged.LoadCompound(file)) << cut;
        EXPECT_EQ(damaged.GetPageCount(), 0);
    }
    for (int round = 0; round < 100; ++round) {
        ByteVector flipped = contents;
        // XOR with a value from 1 to 255 always changes the chosen byte.
        flipped[rng() % flipped.size()] ^= BYTE(1 + rng() % 255);
        CCompoundFile file;
        file.SetStream("Contents", flipped);
        CTavixDocument damaged;
        if (!damaged.LoadCompound(file))
            continue;
        CCompoundFile again;
        // Contents that load must also store, and each item must draw. CadLog also checks that
        // every group is closed.
        ASSERT_TRUE(damaged.StoreCompound(again)) << round;
        for (int i = 0; i < damaged.GetPage(0)->GetItemCount(); ++i)
            CadLog(*damaged.GetPage(0)->GetItem(i));
        // Stops at the first failure, so one bad copy does not repeat its errors through the
        // remaining rounds.
        if (HasFailure())
            return;
    }
}

} // namespace
