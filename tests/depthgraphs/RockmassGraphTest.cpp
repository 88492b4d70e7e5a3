// The rock-mass condition summary chart as a page item: placement through the page's
// factory and the layout of its four member graphs, the members kept in step through
// moves, resizes, turns, data-set and filter changes, the combined legend, the sheet
// (also without data), drawing into the CAD writer, and the record with damaged members.
#include "CadLog.h"
#include "DepthTestData.h"

#include "data/CFilterDlg.h"
#include "data/CPositiveRangeCond.h"
#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CAcmWidthLegend.h"
#include "depthgraphs/CRockmassGraph.h"
#include "depthgraphs/CRockmassPropSheet.h"
#include "document/CDocItemText.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CCompoundFile.h"
#include "platform/CScriptedUi.h"
#include "platform/errors.h"
#include "support/ArchiveBytes.h"

#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

RECT RectOf(const CTavixDocItem& item)
{
    return item.GetRect();
}

class RockmassGraphTest : public DepthPageTest {
protected:
    CRockmassGraph* Place(POINT at = POINT{3000, 5000})
    {
        const int index = m_page->CreateItemAt(CTavixDocItem::kTypeRockmassGraph, 0, at, SIZE{0, 0});
        return index < 0 ? nullptr : dynamic_cast<CRockmassGraph*>(m_page->GetItem(index));
    }

    // The members in the chart's storing order.
    static std::vector<CDepthGraph*> Members(const CRockmassGraph& chart)
    {
        return {chart.GetApertureGraph(), chart.GetCountGraph(), chart.GetFreqGraph(), chart.GetDensityGraph()};
    }

    // The member legends are stacked below each other, aperture on top, from the
    // combined legend's anchor point, and it is as large as the stack.
    static void ExpectStacked(const CRockmassGraph& chart)
    {
        const CRockmassLegend& legend = *chart.GetLegend();
        POINT p = legend.GetPosition();
        LONG width = 0, height = 0;
        for (int i = 0; i < CRockmassLegend::kSubLegendCount; ++i) {
            const CGraphLegend* sub = legend.GetSubLegend(i);
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(sub->GetPosition(), p) << i;
            p.y += sub->GetSize().cy;
            width = std::max(width, sub->GetSize().cx);
            height += sub->GetSize().cy;
        }
        EXPECT_EQ(legend.GetSize(), (SIZE{width, height}));
    }
};

// --- Placement and layout

TEST_F(RockmassGraphTest, PlacedChartLaysItsBandsOutFromTheClickOverOneDepthAxis)
{
    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetTypeCode(), 64);
    EXPECT_EQ(chart->GetCategory(), CTavixDocItem::kCategoryRect);
    EXPECT_FALSE(chart->CanActivate());
    EXPECT_EQ(chart->GetDirection(), 0);
    EXPECT_EQ(chart->GetPosition(), (POINT{3000, 5000}));

    // Left to right: density, frequency, then count and aperture on one spot, all 180 mm
    // high; the chart as wide as the three bands.
    const CDepthGraph* density = chart->GetDensityGraph();
    const CDepthGraph* freq = chart->GetFreqGraph();
    EXPECT_EQ(RectOf(*density), (RECT{3000, 5000, 6000, 23000}));
    EXPECT_EQ(RectOf(*freq), (RECT{6000, 5000, 9000, 23000}));
    EXPECT_EQ(RectOf(*chart->GetCountGraph()), (RECT{9000, 5000, 17000, 23000}));
    EXPECT_EQ(RectOf(*chart->GetApertureGraph()), (RECT{9000, 5000, 17000, 23000}));
    EXPECT_EQ(chart->GetSize(), (SIZE{14000, 18000}));

    for (CDepthGraph* member : Members(*chart)) {
        EXPECT_TRUE(member->IsDataReady());
        EXPECT_EQ(member->GetDirection(), 0);
        EXPECT_EQ(member->GetParentId(), chart->GetUniqueId());
        EXPECT_NE(member->GetUniqueId(), chart->GetUniqueId());
        EXPECT_EQ(member->GetParentItem(), nullptr);   // the chart moves them itself
        EXPECT_FALSE(member->GetFilterBox()->IsVisible());
        EXPECT_EQ(member->GetDepthAxis()->IsVisible(), member == density);
        EXPECT_EQ(member->GetDepthTitle()->IsVisible(), member == density);
    }
    EXPECT_EQ(chart->GetFreqGraph()->GetSecondAxisSide(), CRectGraph::kSecondSideFar);
    EXPECT_FALSE(chart->GetDensityGraph()->IsLegendTitleShown());

    // The count graph's value title sits above the aperture graph's, its labels and grid
    // reaching up to the chart's top edge.
    const RECT countTitle = chart->GetCountGraph()->GetValueTitle()->GetRect();
    const RECT apertureTitle = chart->GetApertureGraph()->GetValueTitle()->GetRect();
    EXPECT_LT(countTitle.bottom, apertureTitle.top);
    EXPECT_EQ(chart->GetCountGraph()->GetValueAxis()->GetGridExtension(),
              chart->GetCountGraph()->GetValueAxis()->GetLabelGap());
    // The count graph shares the aperture graph's band, so its title stood where the
    // aperture graph's stands: it went up by its height and the label gap g, the label gap
    // became the distance from there to the chart's top, and it went up by its height again.
    const LONG h = countTitle.bottom - countTitle.top;
    const int g = chart->GetApertureGraph()->GetValueAxis()->GetLabelGap();
    EXPECT_EQ(apertureTitle.bottom - apertureTitle.top, h);
    EXPECT_EQ(countTitle.top, apertureTitle.top - 2 * h - g);
    EXPECT_EQ(chart->GetCountGraph()->GetValueAxis()->GetLabelGap(), chart->GetRect().top - (apertureTitle.top - g));

    // Filter box above, legend below the right edge, both shown and linked.
    const RECT r = chart->GetRect();
    EXPECT_TRUE(chart->GetFilterBox()->IsVisible());
    EXPECT_EQ(chart->GetFilterBox()->GetRect().bottom, r.top - 1300);
    EXPECT_EQ(chart->GetFilterBox()->GetParentItem(), chart);
    EXPECT_TRUE(chart->GetLegend()->IsVisible());
    EXPECT_EQ(chart->GetLegend()->GetRect().right, r.right);
    EXPECT_EQ(chart->GetLegend()->GetRect().top, r.bottom + 1100);
    EXPECT_EQ(chart->GetLegend()->m_title, "＜凡例＞");
    EXPECT_EQ(chart->GetLegend()->GetSubLegend(CRockmassLegend::kAperture), chart->GetApertureGraph()->GetLegend());
    EXPECT_EQ(chart->GetLegend()->GetSubLegend(CRockmassLegend::kDensity), chart->GetDensityGraph()->GetLegend());
    ExpectStacked(*chart);
}

TEST_F(RockmassGraphTest, TurningKeepsTheCentreAndStacksTheBandsFromTheBottom)
{
    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->GetSize(), (SIZE{14000, 18000}));
    const POINT centre = CTavixDocItem::RectCenter(chart->GetRect());

    chart->SetDirection(1);   // not a direction: nothing
    EXPECT_EQ(chart->GetDirection(), 0);
    chart->SetDirection(3);
    EXPECT_EQ(chart->GetAnchorMode(), 3);
    EXPECT_EQ(chart->GetSize(), (SIZE{18000, 14000}));
    EXPECT_EQ(CTavixDocItem::RectCenter(chart->GetRect()), centre);
    const RECT r = chart->GetRect();
    for (CDepthGraph* member : Members(*chart)) {
        EXPECT_EQ(member->GetDirection(), 3);
        EXPECT_EQ(member->GetRect().left, r.left);
        EXPECT_EQ(member->GetSize().cx, 18000);
    }
    // From the bottom: density, frequency, then count and aperture.
    EXPECT_EQ(chart->GetDensityGraph()->GetRect().bottom, r.bottom);
    EXPECT_EQ(chart->GetFreqGraph()->GetRect().bottom, chart->GetDensityGraph()->GetRect().top);
    EXPECT_EQ(chart->GetCountGraph()->GetRect().bottom, chart->GetFreqGraph()->GetRect().top);
    EXPECT_EQ(chart->GetApertureGraph()->GetRect(), chart->GetCountGraph()->GetRect());
    EXPECT_EQ(chart->GetApertureGraph()->GetRect().top, r.top);
    ExpectStacked(*chart);

    // The same direction again changes nothing; back again restores the upright chart.
    chart->SetDirection(3);
    EXPECT_EQ(chart->GetRect(), r);
    chart->SetDirection(0);
    EXPECT_EQ(chart->GetSize(), (SIZE{14000, 18000}));
    EXPECT_EQ(CTavixDocItem::RectCenter(chart->GetRect()), centre);
}

TEST_F(RockmassGraphTest, ResizingScalesTheBandsAcrossTheDepthAxisOnly)
{
    Register(MakeDepthTable(kDepthRecords));
    struct Case {
        const char* name;
        int direction;
        LONG density, freq, cumulative;   // band extents across the depth axis
        SIZE request;
        LONG densityAfter, freqAfter, cumulativeAfter;
        SIZE chartAfter;
    };
    const Case cases[] = {
        // Direction 3, 120 mm to 60 mm high: every band halves (odd extents truncated).
        {"halved", 3, 3001, 3000, 5999, SIZE{20000, 6000}, 1500, 1500, 2999, SIZE{20000, 5999}},
        // The same height: the bands keep their heights, only the length changes.
        {"lengthOnly", 3, 3001, 3000, 5999, SIZE{15000, 12000}, 3001, 3000, 5999, SIZE{15000, 12000}},
        // Direction 0 scales the widths.
        {"upright", 0, 3000, 3000, 6000, SIZE{6000, 9000}, 1500, 1500, 3000, SIZE{6000, 9000}},
    };
    int at = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRockmassGraph* chart = Place(POINT{at, 4000});
        at += 100;
        ASSERT_NE(chart, nullptr);
        chart->SetDirection(c.direction);
        const bool horizontal = c.direction == 3;
        auto sized = [&](LONG across) { return horizontal ? SIZE{18000, across} : SIZE{across, 18000}; };
        chart->GetDensityGraph()->SetSize(sized(c.density));
        chart->GetFreqGraph()->SetSize(sized(c.freq));
        chart->GetCountGraph()->SetSize(sized(c.cumulative));
        chart->GetApertureGraph()->SetSize(sized(c.cumulative));
        chart->CTavixDocItem::SetSize(chart->LayoutSubGraphs());
        const POINT anchor = chart->GetPosition();

        const SIZE old = chart->SetSize(c.request);
        EXPECT_EQ(old, sized(c.density + c.freq + c.cumulative));
        auto across = [&](const CDepthGraph* g) { return horizontal ? g->GetSize().cy : g->GetSize().cx; };
        auto along = [&](const CDepthGraph* g) { return horizontal ? g->GetSize().cx : g->GetSize().cy; };
        EXPECT_EQ(across(chart->GetDensityGraph()), c.densityAfter);
        EXPECT_EQ(across(chart->GetFreqGraph()), c.freqAfter);
        EXPECT_EQ(across(chart->GetCountGraph()), c.cumulativeAfter);
        EXPECT_EQ(across(chart->GetApertureGraph()), c.cumulativeAfter);
        for (CDepthGraph* member : Members(*chart))
            EXPECT_EQ(along(member), horizontal ? c.request.cx : c.request.cy);
        EXPECT_EQ(chart->GetSize(), c.chartAfter);
        EXPECT_EQ(chart->GetPosition(), anchor);
        EXPECT_EQ(chart->GetDensityGraph()->GetPosition(), anchor);
        ExpectStacked(*chart);
    }
}

TEST_F(RockmassGraphTest, MovesAndRectanglesCarryEveryMemberAndLegendAlong)
{
    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place();
    ASSERT_NE(chart, nullptr);
    std::vector<RECT> before;
    for (CDepthGraph* member : Members(*chart)) {
        before.push_back(member->GetRect());
        before.push_back(member->GetValueTitle()->GetRect());
    }
    const RECT filter = chart->GetFilterBox()->GetRect();
    const RECT legend = chart->GetLegend()->GetRect();

    EXPECT_EQ(chart->SetPosition(POINT{3500, 4200}), (POINT{3000, 5000}));
    auto moved = [](RECT r) { return RECT{r.left + 500, r.top - 800, r.right + 500, r.bottom - 800}; };
    size_t i = 0;
    for (CDepthGraph* member : Members(*chart)) {
        EXPECT_EQ(member->GetRect(), moved(before[i++]));
        EXPECT_EQ(member->GetValueTitle()->GetRect(), moved(before[i++]));
    }
    EXPECT_EQ(chart->GetFilterBox()->GetRect(), moved(filter));
    EXPECT_EQ(chart->GetLegend()->GetRect(), moved(legend));
    ExpectStacked(*chart);

    // Dragging the legend moves the member legends; it cannot be resized.
    const POINT sub = chart->GetLegend()->GetSubLegend(CRockmassLegend::kCount)->GetPosition();
    const SIZE size = chart->GetLegend()->GetSize();
    chart->GetLegend()->SetRect(RECT{100, 200, 50000, 50000});
    EXPECT_EQ(chart->GetLegend()->GetSize(), size);
    EXPECT_EQ(chart->GetLegend()->GetSubLegend(CRockmassLegend::kCount)->GetPosition(),
              (POINT{sub.x + 100 - moved(legend).left, sub.y + 200 - moved(legend).top}));
    ExpectStacked(*chart);

    // A rectangle: the size first, then the anchor corner.
    chart->SetRect(RECT{1000, 2000, 8000, 11000});
    EXPECT_EQ(chart->GetRect(), (RECT{1000, 2000, 8000, 11000}));
    EXPECT_EQ(chart->GetDensityGraph()->GetPosition(), (POINT{1000, 2000}));
    EXPECT_EQ(chart->GetApertureGraph()->GetRect().right, 8000);
    ExpectStacked(*chart);
}

TEST_F(RockmassGraphTest, CombinedLegendIsAsWideAsTheWidestMemberAndAsHighAsAll)
{
    CRockmassLegend legend;
    CGraphLegend a, c, f, d;
    const SIZE sizes[] = {{3000, 2000}, {2500, 1200}, {2800, 1600}, {2900, 1000}};
    CGraphLegend* subs[] = {&a, &c, &f, &d};
    for (int i = 0; i < 4; ++i)
        subs[i]->SetSize(sizes[i]);
    d.SetPosition(POINT{1000, 10000});
    legend.SetSubLegends(&a, &c, &f, &d);
    legend.StackSubLegends();
    EXPECT_EQ(legend.GetSize(), (SIZE{3000, 5800}));
    EXPECT_EQ(legend.GetPosition(), (POINT{1000, 10000 - 1600 - 1200 - 2000}));
    EXPECT_EQ(d.GetPosition(), (POINT{1000, 10000}));
    EXPECT_EQ(legend.m_title, "＜凡例＞");
    legend.ShowTitle(FALSE);
    legend.FitToSubLegends();
    EXPECT_TRUE(legend.m_title.IsEmpty());
    EXPECT_EQ(CountPrefix(CadLog(legend), "TextInRect"), 0);   // nothing above the legend
    legend.ShowTitle(TRUE);
    legend.FitToSubLegends();
    EXPECT_EQ(legend.m_title, "＜凡例＞");
}

// --- Data sets and filter

TEST_F(RockmassGraphTest, DataSetsFilterAndReReadingReachEveryMember)
{
    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place();
    ASSERT_NE(chart, nullptr);

    // The filter dialog's OK sends the chart's filter to every member.
    auto* range = dynamic_cast<CPositiveRangeCond*>(chart->GetDataSource().GetFilter()->GetCondition(1));
    ASSERT_NE(range, nullptr);
    range->SetRange(1.0, 10.0, TRUE);
    m_ui.OnDialog<CFilterDlg>([](CFilterDlg& dlg) { dlg.EndDialog(IDOK); });
    ASSERT_TRUE(chart->DoFilterDialog(nullptr));
    const CAcmWidthSeries& main = chart->GetApertureGraph()->GetMainSeries();
    EXPECT_DOUBLE_EQ(main.GetTotal(), 1.0 + 2.0 + 1.5 + 4.0);   // apertures of 1 mm and more
    for (CDepthGraph* member : Members(*chart)) {
        auto* copied = dynamic_cast<CPositiveRangeCond*>(member->GetDataSource().GetFilter()->GetCondition(1));
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(copied->IsEnabled());
        EXPECT_EQ(copied->GetMin(), 1.0);
    }

    // Another data set; "No" to the filter question still copies it into every member.
    std::vector<DepthRec> deeper;
    for (int i = 0; i < 6; ++i)
        deeper.push_back(DepthRec{100.0 + 10 * i, 2.0, 2});
    Register(MakeDepthTable(deeper), "bh3.tvq");
    CAcmWidthGraph other;
    ASSERT_TRUE(other.GetDataSource().AttachTable(m_shell.list.GetCurrentTable()));
    ASSERT_TRUE(chart->GetDataSource().CopyDataSets(other.GetDataSource()));
    m_ui.QueueAnswer(IDNO);
    ASSERT_TRUE(chart->OnDataSetChanged(FALSE));
    EXPECT_EQ(m_ui.LastMessage().text, "ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？");
    EXPECT_EQ(m_ui.LastMessage().caption, "岩盤状態図");
    for (CDepthGraph* member : Members(*chart)) {
        EXPECT_EQ(member->GetDataSource().GetTable()->GetRecordCount(), 6);
        EXPECT_FALSE(member->GetFilterBox()->IsVisible());
    }
    EXPECT_TRUE(chart->GetDensityGraph()->GetDepthAxis()->IsVisible());
    EXPECT_FALSE(chart->GetFreqGraph()->GetDepthAxis()->IsVisible());
    ExpectStacked(*chart);

    // Re-reading with "Yes": every member reloads with a reset filter.
    const CDataTable back = MakeDepthTable(kDepthRecords);
    ASSERT_TRUE(CTvqFile().Save(DataPath("bh3.tvq").c_str(), &back, nullptr));
    m_ui.QueueAnswer(IDYES);
    ASSERT_TRUE(chart->RefreshData());
    for (CDepthGraph* member : Members(*chart)) {
        EXPECT_EQ(member->GetDataSource().GetTable()->GetRecordCount(), 8);
        EXPECT_TRUE(member->IsDataReady());
    }
    EXPECT_DOUBLE_EQ(chart->GetApertureGraph()->GetMainSeries().GetTotal(), 10.0);
}

// --- Drawing

TEST_F(RockmassGraphTest, ChartDrawsItsFrameAlwaysAndItsMembersOnlyWithData)
{
    CRockmassGraph* empty = Place();   // no data set registered: placed empty
    ASSERT_NE(empty, nullptr);
    const auto emptyLog = CadLog(*empty);
    EXPECT_EQ(CountPrefix(emptyLog, "Rectangle"), 1);
    EXPECT_EQ(CountPrefix(emptyLog, "Text"), 0);

    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place(POINT{2000, 6000});
    ASSERT_NE(chart, nullptr);
    int failures = -1;
    const auto log = CadLog(*chart, &failures);
    EXPECT_EQ(failures, 0);
    EXPECT_GT(CountPrefix(log, "Rectangle"), 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.rfind("TextInRect", 0) == 0 && e.find("＜凡例＞") != std::string::npos; }),
              1);
    // Each cumulative graph's legend row is drawn once, under the chart's legend.
    const std::vector<std::string> rows = TextsAligned(log, 4);
    for (const CAcmGraph* member : {static_cast<const CAcmGraph*>(chart->GetApertureGraph()),
                                    static_cast<const CAcmGraph*>(chart->GetCountGraph())}) {
        const std::string row = member->GetAcmLegend()->GetRowText(CAcmWidthLegend::kRowMain).str();
        EXPECT_FALSE(row.empty());
        EXPECT_EQ(std::count(rows.begin(), rows.end(), row), 1) << row;
    }

    // A hidden density graph still draws its depth axis and title; a failing primitive
    // is counted and the drawing goes on.
    const size_t full = log.size();
    chart->ShowDensity(FALSE);
    const auto withoutDensity = CadLog(*chart);
    EXPECT_LT(withoutDensity.size(), full);
    EXPECT_GT(withoutDensity.size(), CadLog(*empty).size());
    CadLog(*chart, &failures, "Rectangle");
    EXPECT_GT(failures, 0);
}

// With the density graph hidden the chart draws the depth title as it stands, even where
// it is too narrow for its text (the graph itself would put the unit on a line below).
TEST_F(RockmassGraphTest, HiddenDensityDrawsTheDepthTitleAsItStands)
{
    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place();
    ASSERT_NE(chart, nullptr);
    chart->ShowDensity(FALSE);
    CDocItemText* title = chart->GetDensityGraph()->GetDepthTitle();
    ASSERT_TRUE(title->IsVisible());
    ASSERT_EQ(title->GetText(), "深度 (m)");
    RECT narrow = title->GetRect();
    narrow.right = narrow.left + 300;   // narrower than one character
    title->SetRect(narrow);
    const auto log = CadLog(*chart);
    auto entries = [&](const std::function<bool(const std::string&)>& match) {
        return std::count_if(log.begin(), log.end(), match);
    };
    // One text, in the lines the page shows it in (a character each, the unit whole).
    EXPECT_EQ(entries([](const std::string& e) { return e.ends_with(" 深\n度\n(m)"); }), 1);
    EXPECT_EQ(entries([](const std::string& e) { return e.ends_with(" 深\n度"); }), 0);
}

// --- Properties

TEST_F(RockmassGraphTest, SheetOpensWithoutDataAndAppliesInOrder)
{
    CRockmassGraph* empty = Place();
    ASSERT_NE(empty, nullptr);
    CString rangeText = "unset", depthTab;
    m_ui.OnDialog<CRockmassPropSheet>([&](CRockmassPropSheet& s) {
        rangeText = s.m_depthPage.m_rangeText;
        depthTab = s.GetPage(CRockmassPropSheet::kTabDepthAxis)->GetWindowText();
        s.PressButton(IDOK);
    });
    ASSERT_TRUE(empty->OnProperties(nullptr)) << m_ui.LastMessage().text.c_str();
    EXPECT_TRUE(rangeText.IsEmpty());
    EXPECT_EQ(depthTab, "軸");
    EXPECT_EQ(empty->GetSize(), (SIZE{14000, 18000}));

    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place(POINT{2000, 6000});
    ASSERT_NE(chart, nullptr);
    const POINT centre = CTavixDocItem::RectCenter(chart->GetRect());
    CString dispCaption, tabs[CRockmassPropSheet::kTabCount];
    m_ui.Reset();
    m_ui.OnDialog<CRockmassPropSheet>([&](CRockmassPropSheet& s) {
        for (int i = 0; i < CRockmassPropSheet::kTabCount; ++i)
            tabs[i] = s.GetPage(i)->GetWindowText();
        CRockmassGraphPage& graph = s.m_graphPage;
        EXPECT_EQ(graph.m_direction, CRockmassGraphPage::kVertical);
        graph.Controls().SetCurSel(IDC_ROCKMASS_DIRECTION, CRockmassGraphPage::kHorizontal);
        graph.CheckDlgButton(IDC_ROCKMASS_GROUT, BST_CHECKED);
        graph.CheckDlgButton(IDC_ROCKMASS_DENSITY, BST_UNCHECKED);
        ASSERT_TRUE(s.SetActivePage(CRockmassPropSheet::kTabDisplay));
        dispCaption = s.m_dispPage.GetDlgItemText(IDC_DEPTH_DISP_DEPTH_AXIS);
        s.m_dispPage.CheckDlgButton(IDC_DEPTH_DISP_LEGEND_TITLE, BST_UNCHECKED);
        s.m_dispPage.m_legendFont.SetPointSize(14);
        s.m_dispPage.m_axisTitleFont.SetPointSize(12);
        ASSERT_TRUE(s.SetActivePage(CRockmassPropSheet::kTabAcmCount));
        s.m_acmCountPage.SetDlgItemText(IDC_ACM_GRAPH_INTERVAL, "5");
        s.PressButton(IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    ASSERT_TRUE(chart->OnProperties(nullptr)) << m_ui.LastMessage().text.c_str();
    const char* const expected[] = {"岩盤状態総合図", "表示", "深度軸", "累積開口ｸﾞﾗﾌ", "累積開口量軸",
                                    "累積割れ目本数ｸﾞﾗﾌ", "累積割れ目本数軸", "割れ目頻度ｸﾞﾗﾌ", "割れ目頻度軸",
                                    "割れ目密度ｸﾞﾗﾌ", "開口幅軸"};
    for (int i = 0; i < CRockmassPropSheet::kTabCount; ++i)
        EXPECT_EQ(tabs[i], expected[i]) << i;
    EXPECT_EQ(dispCaption, "深度軸表示");

    // Turned about its centre, grout everywhere, density band hidden.
    EXPECT_EQ(chart->GetDirection(), 3);
    EXPECT_EQ(CTavixDocItem::RectCenter(chart->GetRect()), centre);
    EXPECT_TRUE(chart->GetApertureGraph()->IsGroutCurveShown());
    EXPECT_TRUE(chart->GetCountGraph()->IsGroutCurveShown());
    EXPECT_TRUE(chart->GetFreqGraph()->IsGroutShown());
    EXPECT_TRUE(chart->GetDensityGraph()->IsGroutApplied());
    EXPECT_FALSE(chart->IsDensityShown());
    EXPECT_EQ(chart->GetCountGraph()->GetInterval(), 5);
    EXPECT_FALSE(chart->IsLegendTitleShown());
    EXPECT_TRUE(chart->GetLegend()->m_title.IsEmpty());
    for (CDepthGraph* member : Members(*chart)) {
        EXPECT_EQ(member->GetLegend()->m_titleFont.GetPointSize(), 14);
        EXPECT_EQ(member->GetDepthTitle()->GetFont().GetPointSize(), 12);
        EXPECT_EQ(member->GetValueTitle()->GetFont().GetPointSize(), 12);
    }
    EXPECT_EQ(chart->GetLegend()->m_titleFont.GetPointSize(), 14);
    ExpectStacked(*chart);

    // Cancel changes nothing.
    const ByteVector stored = Store(*chart);
    m_ui.Reset();
    m_ui.OnDialog<CRockmassPropSheet>([](CRockmassPropSheet& s) {
        s.m_graphPage.CheckDlgButton(IDC_ROCKMASS_GROUT, BST_UNCHECKED);
        s.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(chart->OnProperties(nullptr));
    EXPECT_EQ(Store(*chart), stored);
}

TEST_F(RockmassGraphTest, ReducedCountPageNamesTheDepthColumnAndAcceptsPerRecordCounting)
{
    struct Case {
        const char* interval;
        const char* start;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {"0", "3", true, ""},
        {"-1", "3", false, "収集間隔が不正です。"},
        {"1", "41.6", false, "無効な起点深度です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        CRmAcmCountGraphPage page;
        page.SetDepthColumnName("深度");
        page.m_dataMax = 41.6;
        page.BeginModal();
        page.OnInitDialog();
        ASSERT_TRUE(page.OnSetActive());
        EXPECT_EQ(page.GetDlgItemText(IDC_ACM_GRAPH_START_LABEL), "収集起点深度");
        page.SetDlgItemText(IDC_ACM_GRAPH_MARK_SIZE, "1");
        page.SetDlgItemText(IDC_ACM_GRAPH_INTERVAL, c.interval);
        page.SetDlgItemText(IDC_ACM_GRAPH_START, c.start);
        m_ui.Reset();
        EXPECT_EQ(bool(page.OnKillActive()), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(m_ui.LastMessage().text, c.message);
        }
    }
    // Mark sizes outside 0.1 to 16 mm keep the aperture page.
    for (const char* size : {"0.05", "16.5"}) {
        CRmAcmWidthGraphPage page;
        page.BeginModal();
        page.OnInitDialog();
        ASSERT_TRUE(page.OnSetActive());
        EXPECT_FALSE(page.HasDirectionAndGrout());
        page.SetDlgItemText(IDC_ACM_GRAPH_MARK_SIZE, size);
        EXPECT_FALSE(page.OnKillActive()) << size;
    }
}

// --- The record

TEST_F(RockmassGraphTest, ChartSurvivesSaveAndOpenAndADamagedMemberFailsTheWholeLoad)
{
    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place();
    ASSERT_NE(chart, nullptr);
    chart->SetDirection(3);
    chart->ShowFreq(FALSE);
    chart->GetDensityGraph()->SetGroutApplied(TRUE);

    const std::string path = (m_dir / "rock.tvp").string();
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str())) << m_doc.GetErrorText().c_str();
    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    ASSERT_EQ(loaded.GetPage(0)->GetItemCount(), 1);
    auto* again = dynamic_cast<CRockmassGraph*>(loaded.GetPage(0)->GetItem(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Store(*again), Store(*chart));
    EXPECT_EQ(again->GetDirection(), 3);
    EXPECT_FALSE(again->IsFreqShown());
    EXPECT_FALSE(again->CanActivate());
    EXPECT_TRUE(again->GetDensityGraph()->IsGroutApplied());
    for (CDepthGraph* member : Members(*again))
        EXPECT_TRUE(member->IsDataReady());
    // The combined legend points at the loaded members' legends, and its parts follow.
    EXPECT_EQ(again->GetLegend()->GetSubLegend(CRockmassLegend::kFrequency), again->GetFreqGraph()->GetLegend());
    EXPECT_EQ(again->GetLegend()->GetParentItem(), again);
    EXPECT_EQ(again->GetFilterBox()->GetParentItem(), again);
    EXPECT_TRUE(CadLog(*again) == CadLog(*chart));
    again->SetPosition(POINT{1000, 25000});
    ExpectStacked(*again);

    // The density graph's strip width out of range: the load fails as a whole and the
    // chart it was read into keeps its members.
    const ByteVector good = Store(*chart);
    ByteVector bad = good;
    ASSERT_TRUE(Patch(bad, Bytes({Int32(50), Int32(CMarkerSet::kDiamond), Int32(0), Int32(500)}),
                      Bytes({Int32(50), Int32(CMarkerSet::kDiamond), Int32(0), Int32(-1)})));
    CRockmassGraph target;
    CAcmWidthGraph* aperture = target.GetApertureGraph();
    const ByteVector apertureBefore = Store(*aperture);
    EXPECT_FALSE(LoadItem(target, bad));
    EXPECT_EQ(target.GetApertureGraph(), aperture);
    EXPECT_EQ(Store(*aperture), apertureBefore);
    EXPECT_TRUE(target.IsFreqShown());
    EXPECT_EQ(target.GetLegend()->GetSubLegend(CRockmassLegend::kAperture), aperture->GetLegend());

    // In a document: nothing of it is taken.
    CCompoundFile file;
    ASSERT_TRUE(m_doc.StoreCompound(file));
    ByteVector contents;
    ASSERT_TRUE(file.ReadStream("Contents", contents));
    ASSERT_TRUE(Patch(contents, Bytes({Int32(50), Int32(CMarkerSet::kDiamond), Int32(0), Int32(500)}),
                      Bytes({Int32(50), Int32(CMarkerSet::kDiamond), Int32(0), Int32(-1)})));
    file.SetStream("Contents", contents);
    CTavixDocument damaged;
    EXPECT_FALSE(damaged.LoadCompound(file));
    EXPECT_EQ(damaged.GetPageCount(), 0);

    FeedDamagedCopies<CRockmassGraph>(good, 64);
}

} // namespace
