// The two cumulative graphs as page items: placement through the page's factory, their
// axes and sub-items, drawing into the CAD writer, their sheets driven as a user would,
// data changes, and the document round trip.
#include "CadLog.h"
#include "DepthTestData.h"

#include "data/CPositiveRangeCond.h"
#include "data/CRealRangeCond.h"
#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmCountPropSheet.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CAcmWidthPropSheet.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "platform/errors.h"
#include "support/ArchiveBytes.h"

#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <string>

namespace {

// ItemBytes serialises an item into a fresh in-memory archive. The tests compare these bytes
// before and after a cancelled sheet, and between an item and its reloaded copy.
ByteVector ItemBytes(CTavixDocItem& item)
{
    CArchive ar;
    item.Serialize(ar);
    return ar.GetBuffer();
}

// The fixture adds nothing to DepthPageTest. Register, Place, m_page, m_ui, m_doc, m_dir and
// DataPath used below come from that base.
class AcmGraphsTest : public DepthPageTest {
protected:};

// --- Placement

TEST_F(AcmGraphsTest, ApertureGraphIsPlacedUprightAtTheClickWithItsSubItems)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* graph = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTypeCode(), 36);
    EXPECT_EQ(graph->GetCategory(), CTavixDocItem::kCategoryRect);
    EXPECT_FALSE(graph->CanActivate());
    EXPECT_TRUE(graph->IsDataReady());
    EXPECT_EQ(graph->GetDirection(), 0);
    // The click point becomes the top-left corner, and the graph is 12000 by 20000 page units. The
    // 2000-unit offsets below are 20 mm, so that is 120 by 200 mm.
    EXPECT_EQ(graph->GetRect(), (RECT{6000, 4000, 18000, 24000}));

    // Depths 3.2 to 41.6 m; apertures sum to 10.0 mm.
    EXPECT_EQ(graph->GetDepthAxis()->GetMin(), 3);
    // The depth axis rounds the data's 3.2 to 41.6 m outward to whole metres: 3 to 42.
    EXPECT_EQ(graph->GetDepthAxis()->GetMax(), 42);
    EXPECT_EQ(graph->GetValueAxis()->GetMin(), 0);
    // The value axis runs from 0 to the total's whole millimetres plus one: 10.0 mm gives 11. The
    // tick pitch is a tenth of that, 1.1, and the sub-tick pitch half of the tick, 0.55.
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 11);
    EXPECT_DOUBLE_EQ(graph->GetValueAxis()->GetTickPitch(), 1.1);
    EXPECT_DOUBLE_EQ(graph->GetValueAxis()->GetSubTickPitch(), 0.55);
    EXPECT_TRUE(graph->GetValueAxis()->IsGridShown());
    EXPECT_EQ(graph->GetValueUnit(), 1);
    EXPECT_EQ(graph->GetWaterLevel(), 3.2);   // the shallowest record

    EXPECT_EQ(graph->GetDepthTitle()->GetText(), "深度 (m)");
    EXPECT_EQ(graph->GetValueTitle()->GetText(), "累積開口量 (mm)");
    EXPECT_EQ(graph->GetAcmLegend()->GetRowText(0), "累積開口量 (mm)");
    const RECT g = graph->GetRect();
    // Every sub-item is linked to the graph both by pointer and by parent id, and has its own
    // nonzero id distinct from the graph's.
    for (CTavixDocItem* sub : {static_cast<CTavixDocItem*>(graph->GetDepthTitle()),
                               static_cast<CTavixDocItem*>(graph->GetValueTitle()),
                               static_cast<CTavixDocItem*>(graph->GetFilterBox()),
                               static_cast<CTavixDocItem*>(graph->GetLegend())}) {
        EXPECT_TRUE(sub->IsVisible());
        EXPECT_EQ(sub->GetParentItem(), graph);
        EXPECT_EQ(sub->GetParentId(), graph->GetUniqueId());
        EXPECT_NE(sub->GetUniqueId(), 0u);
        EXPECT_NE(sub->GetUniqueId(), graph->GetUniqueId());
    }
    // The depth title left of the depth axis's labels, the value title above the value
    // axis's; the filter box and the legend 20 mm left of the graph, at its top and bottom.
    EXPECT_LT(graph->GetDepthTitle()->GetRect().right, g.left - graph->GetDepthLabelSize().cx);
    EXPECT_LT(graph->GetValueTitle()->GetRect().bottom, g.top - graph->GetValueLabelSize().cy);
    EXPECT_EQ(graph->GetFilterBox()->GetRect().right, g.left - 2000);
    EXPECT_EQ(graph->GetFilterBox()->GetRect().top, g.top);
    EXPECT_EQ(graph->GetLegend()->GetRect().right, g.left - 2000);
    EXPECT_EQ(graph->GetLegend()->GetRect().bottom, g.bottom);
    EXPECT_NE(graph->GetFilterBox()->GetText().Find("開口幅"), -1) << graph->GetFilterBox()->GetText().c_str();

    // They follow the graph.
    const RECT box = graph->GetFilterBox()->GetRect();
    const RECT title = graph->GetDepthTitle()->GetRect();
    // The move from (6000, 4000) to (7000, 5500) is a shift of (1000, 1500), and the sub-items'
    // rectangles must shift by exactly that.
    graph->SetPosition(POINT{7000, 5500});
    EXPECT_EQ(graph->GetFilterBox()->GetRect(), (RECT{box.left + 1000, box.top + 1500, box.right + 1000, box.bottom + 1500}));
    EXPECT_EQ(graph->GetDepthTitle()->GetRect(),
              (RECT{title.left + 1000, title.top + 1500, title.right + 1000, title.bottom + 1500}));
    // The legend lies 20 mm left of the graph, so a hit at its centre finds the legend itself. A
    // hit at the graph's centre finds the graph, not a sub-item.
    EXPECT_EQ(m_page->HitTestItem(CTavixDocItem::RectCenter(graph->GetLegend()->GetRect())), graph->GetLegend());
    EXPECT_EQ(m_page->HitTestItem(CTavixDocItem::RectCenter(graph->GetRect())), graph);
}

TEST_F(AcmGraphsTest, PlacementNeedsItsColumnsButNotADataSet)
{
    // Without a data set: an empty graph, which refuses its sheet.
    auto* empty = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{1000, 1000});
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->IsDataReady());
    EXPECT_FALSE(empty->GetDepthTitle()->IsVisible());
    // OnProperties refuses, and the refusal is shown as a message box recorded by the scripted UI.
    EXPECT_FALSE(empty->OnProperties(nullptr));
    EXPECT_EQ(m_ui.LastMessage().text, "ﾌﾟﾛﾊﾟﾃｨは開けません。");
    EXPECT_EQ(m_ui.LastMessage().caption, "ﾌﾟﾛﾊﾟﾃｨ");
    // failures starts at -1 so the later check against 0 proves that CadLog wrote it.
    int failures = -1;
    const auto log = CadLog(*empty, &failures);
    EXPECT_EQ(CountPrefix(log, "Rectangle"), 1);   // frame and unlabelled axes only
    EXPECT_EQ(CountPrefix(log, "Text"), 0);
    EXPECT_EQ(failures, 0);
    ASSERT_NE(Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{1000, 1000}), nullptr);

    // A data set without an aperture column: no aperture graph, a crack-count graph.
    Register(MakeDepthTable(kDepthRecords, kDepthColumn | kStateColumn), "noaperture.tvq");
    const int items = m_page->GetItemCount();
    // CreateItemAt returns -1 and adds nothing when the data set lacks the aperture column. The
    // count graph needs only the depth column, so it can still be placed.
    EXPECT_EQ(m_page->CreateItemAt(CTavixDocItem::kTypeAcmWidthGraph, 0, POINT{1000, 1000}, SIZE{}), -1);
    EXPECT_EQ(m_page->GetItemCount(), items);
    ASSERT_NE(Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{1000, 1000}), nullptr);

    // Without a depth column neither.
    Register(MakeDepthTable(kDepthRecords, kApertureColumn | kStateColumn), "nodepth.tvq");
    EXPECT_EQ(m_page->CreateItemAt(CTavixDocItem::kTypeAcmWidthGraph, 0, POINT{1000, 1000}, SIZE{}), -1);
    EXPECT_EQ(m_page->CreateItemAt(CTavixDocItem::kTypeAcmCountGraph, 0, POINT{1000, 1000}, SIZE{}), -1);
}

TEST_F(AcmGraphsTest, CountAxisRoundsTheTotalUpToTens)
{
    // There are 37 records at 1 to 37 m, each with aperture 0, so the count graph has something to
    // count and the aperture graph a total of 0.
    std::vector<DepthRec> records;
    for (int i = 0; i < 37; ++i)
        records.push_back(DepthRec{1.0 + i, 0.0, 1});
    Register(MakeDepthTable(records));
    auto* graph = Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{3000, 3000});
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetMainSeries().GetTotal(), 37);
    const CAxisSet& value = *graph->GetValueAxis();
    EXPECT_EQ(value.GetMin(), 0);
    // A total of 37 rounds up to the next ten, 40. Ticks fall every 10 and sub-ticks every 5, and
    // labels only at the maximum, 40.
    EXPECT_EQ(value.GetMax(), 40);
    EXPECT_EQ(value.GetTickPitch(), 10);
    EXPECT_EQ(value.GetSubTickPitch(), 5);
    EXPECT_EQ(value.GetLabelPitch(), 40);
    EXPECT_STREQ(value.GetMainScale().GetLabelFormat(), "%.0f");
    EXPECT_EQ(const_cast<CAxisSet&>(value).GetGridPen()->GetStyle(), PS_DOT);
    EXPECT_EQ(graph->GetValueTitle()->GetText(), "累積割れ目本数 (本)");
    // The collection starts at the depth axis minimum; one row per record.
    EXPECT_EQ(graph->GetStartDepth(), graph->GetDepthAxis()->GetMin());
    // Placement collects with no interval set: one row per record, starting at the depth axis
    // minimum.
    EXPECT_EQ(graph->GetMainSeries().GetCount(), 37);

    // A 0 to 95 m borehole counted every 10 m: eleven rows.
    records.clear();
    // These are 20 records at 0, 5, ..., 95 m.
    for (int d = 0; d <= 95; d += 5)
        records.push_back(DepthRec{double(d), 0.0, 1});
    Register(MakeDepthTable(records), "deep.tvq");
    auto* deep = Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{3000, 3000});
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->GetStartDepth(), 0);
    // Interval 10 from 0 gives bin depths 100, 90, ..., 0, deepest first: eleven rows. Row 1, at
    // 90 m, counts 90 and 95, so each row counts records from its depth to the next 10 m. Row 0,
    // at 100 m, counts none.
    deep->SetCollection(10, 0);
    ASSERT_TRUE(deep->ComputeSeries());
    ASSERT_EQ(deep->GetMainSeries().GetCount(), 11);
    EXPECT_EQ(deep->GetMainSeries().GetDepth(1), 90);
    EXPECT_EQ(deep->GetMainSeries().GetRow(0).count, 0);
    EXPECT_EQ(deep->GetMainSeries().GetRow(1).count, 2);   // 90 and 95 m
    EXPECT_EQ(deep->GetMainSeries().GetTotal(), 20);
}

// --- Drawing

TEST_F(AcmGraphsTest, DrawsOneGroupWithItsBoxAndLegendNestedAndTheCurveOnTop)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* graph = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    ASSERT_NE(graph, nullptr);
    int failures = -1;
    // CadLog draws the item into the recording CAD writer and returns its calls as text, one entry
    // per call. The number of failed primitives goes to failures.
    std::vector<std::string> log = CadLog(*graph, &failures);
    EXPECT_EQ(failures, 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "BeginGroup");
    EXPECT_EQ(log.back(), "EndGroup");
    EXPECT_EQ(CountPrefix(log, "PushGroup"), 1);
    // The legend's group is nested inside the graph's, and there is a single PushGroup.
    EXPECT_EQ(CountPrefix(log, "BeginGroup"), 2);   // the graph's and the legend's
    // There are eight marks, one for each record of kDepthRecords.
    EXPECT_EQ(CountPrefix(log, "FillCircleSolid"), 8);
    // The main curve in magenta comes last: its seven segments after its pen (the
    // legend's sample took the same pen earlier).
    const auto pen = std::find(log.rbegin(), log.rend(), "SetPen 0 #FF00FF").base();
    ASSERT_NE(pen, log.begin());
    // Seven Line entries between the pen and its ResetPen join the eight marks.
    EXPECT_EQ(std::count_if(pen, std::find(pen, log.end(), std::string("ResetPen")),
                            [](const std::string& e) { return e.rfind("Line", 0) == 0; }),
              7);

    // The grout curve in blue only when it is shown; a failing primitive is counted and
    // the drawing goes on.
    EXPECT_EQ(CountPrefix(log, "SetPen 0 #FF0000"), 0);   // neither the curve nor its legend row
    graph->ShowGroutCurve(TRUE);
    // The third argument makes every FillCircleSolid fail. With the grout curve shown, that is 8
    // marks on each of two curves, 16 failures, and the log still ends the group.
    log = CadLog(*graph, &failures, "FillCircleSolid");
    EXPECT_EQ(CountPrefix(log, "SetPen 0 #FF0000"), 1);
    EXPECT_EQ(failures, 16);
    EXPECT_EQ(log.back(), "EndGroup");

    // A depth range that cuts the curve: the ends are interpolated, marks only inside.
    graph->GetDepthAxis()->SetRange(10, 30);
    log = CadLog(*graph);
    EXPECT_EQ(CountPrefix(log, "FillCircleSolid"), 2 * 3);   // 12.5, 19.1, 27.0 on both curves
}

TEST_F(AcmGraphsTest, LegendFollowsTheGraphsFlags)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* graph = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    ASSERT_NE(graph, nullptr);
    CAcmWidthLegend* legend = graph->GetAcmLegend();
    EXPECT_EQ(legend->GetColumnCount(), 2);
    EXPECT_EQ(legend->GetRowCount(), 3);
    // The full height assumes three rows of equal height, taken from row 0.
    const int rows = legend->GetRowHeight(0) * 3;
    // The water level hidden (as placed): the legend is one row shorter.
    EXPECT_FALSE(graph->IsWaterLevelShown());
    // With the water level hidden, the legend drops the height of row 2.
    EXPECT_EQ(legend->GetSize().cy, rows - legend->GetRowHeight(2));
    graph->ShowWaterLevel(TRUE);
    // The size is read only after SyncLegend, which the graph's flag change is followed by here.
    graph->SyncLegend();
    EXPECT_EQ(legend->GetSize().cy, rows);
    // The grout row keeps its place when hidden.
    EXPECT_FALSE(legend->IsRowShown(1));
    // Hiding the title empties it. Showing it again restores the default title only when it is
    // empty, so a custom title survives the next call.
    graph->ShowLegendTitle(FALSE);
    EXPECT_TRUE(legend->m_title.IsEmpty());
    graph->ShowLegendTitle(TRUE);
    EXPECT_EQ(legend->m_title, "＜凡例＞");
    legend->m_title = "凡例A";
    graph->ShowLegendTitle(TRUE);
    EXPECT_EQ(legend->m_title, "凡例A");
    // The legend has no sheet of its own, so its OnProperties returns FALSE.
    EXPECT_FALSE(legend->OnProperties(nullptr));
}

// A damaged document's graph by the end of the page coordinates: its curve's marks are
// drawn there on the device, stopped at the end.
TEST_F(AcmGraphsTest, MarksByTheEndOfThePageAreDrawnThere)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* graph = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    ASSERT_NE(graph, nullptr);
    // The graph's right edge now lies past INT_MAX in page units.
    graph->SetPosition(POINT{INT_MAX - 100, 4000});
    CRecordDC dc;
    CDrawContext context(&dc);
    context.SetZoomPercent(100);
    graph->Draw(&dc, context);
    // PageToDeviceX is kept in a long long, and every drawn ellipse must end within one pixel of
    // that device position.
    const long long end = context.PageToDeviceX(INT_MAX);
    int marks = 0;
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::Ellipse) {
            ++marks;
            EXPECT_LE(r.rect.right, end + 1);
        }
    EXPECT_GE(marks, 1);
}

// A damaged document's legend by the end of the page coordinates: each row's sample line
// runs through the middle of its cell, in a CAD export and on a device where the cells
// reach the end of the device coordinates (254 dpi at 1000 %: a pixel per page unit).
TEST(AcmWidthLegendDraw, SamplesByTheEndOfThePageRunThroughTheirCellsMiddle)
{
    CAcmWidthLegend legend;
    ASSERT_TRUE(legend.InitCells());
    legend.UpdateLayout();
    const SIZE size = legend.GetSize();
    // The legend's bottom edge sits exactly at INT_MAX, so its cells reach the end of the page
    // coordinates.
    legend.SetRect(RECT{1000, INT_MAX - size.cy, 1000 + size.cx, INT_MAX});
    const int rows[] = {CAcmWidthLegend::kRowMain, CAcmWidthLegend::kRowGrout};

    const std::vector<std::string> log = CadLog(legend);
    for (int row : rows) {
        const RECT cell = legend.GetCellRect(CAcmWidthLegend::kColumnSample, row);
        // top + bottom near INT_MAX would overflow int, so the midpoint is computed in long long.
        const long long y = ((long long)cell.top + cell.bottom) / 2;
        const std::string line = "Line " + std::to_string(cell.left) + "," + std::to_string(y) + " " +
                                 std::to_string(cell.right) + "," + std::to_string(y);
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    }

    CRecordDC::Caps caps;
    caps.dpiX = caps.dpiY = 254;
    CRecordDC dc(caps);
    CDrawContext context(&dc);
    context.SetZoomPercent(1000);
    legend.Draw(&dc, context);
    for (int row : rows) {
        const RECT device = context.PageToDeviceRect(legend.GetCellRect(CAcmWidthLegend::kColumnSample, row));
        // This check confirms the cell really lies near the end of the device range, so the test
        // exercises the overflow case.
        ASSERT_GT(device.top, INT_MAX / 2);
        const LONG y = LONG(((long long)device.top + device.bottom) / 2);
        const auto drawn = std::find_if(dc.Records().begin(), dc.Records().end(), [&](const CRecordDC::Record& r) {
            // The sample must be a two-point polyline at the cell's device midpoint, from its left
            // edge to its right edge.
            return r.kind == CRecordDC::Kind::Polyline && r.points.size() == 2 && r.points[0] == POINT{device.left, y}
                   && r.points[1] == POINT{device.right, y};
        });
        EXPECT_NE(drawn, dc.Records().end()) << row;
    }
}

// --- Sheets

TEST_F(AcmGraphsTest, ApertureSheetAppliesOnlyOnOK)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* graph = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    ASSERT_NE(graph, nullptr);
    // The cancelled sheet must leave the item's serialised bytes identical to these.
    const ByteVector before = ItemBytes(*graph);

    // Cancel changes nothing.
    m_ui.OnDialog<CAcmWidthPropSheet>([](CAcmWidthPropSheet& s) {
        s.m_graphPage.Controls().SetCurSel(IDC_ACM_GRAPH_DIRECTION, 0);
        s.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(graph->OnProperties(nullptr));
    EXPECT_EQ(ItemBytes(*graph), before);

    CString depthTab, dispCaption, rangeText, sizeText;
    m_ui.OnDialog<CAcmWidthPropSheet>([&](CAcmWidthPropSheet& s) {
        depthTab = s.GetPage(3)->GetWindowText();
        CAcmWidthGraphPage& page = s.m_graphPage;
        EXPECT_EQ(page.GetDlgItemText(IDC_ACM_GRAPH_MARK_SIZE), "0.5");
        // Choosing horizontal ends as direction 3 with a bottom-left anchor, per the assertions
        // after OK.
        page.Controls().SetCurSel(IDC_ACM_GRAPH_DIRECTION, CAcmGraphPage::kHorizontal);
        page.CheckDlgButton(IDC_ACM_GRAPH_GROUT, BST_CHECKED);
        page.SetDlgItemText(IDC_ACM_GRAPH_MARK_SIZE, "1.2");
        page.GroutColorCombo().SetColor(RGB(0, 128, 0));
        // Each page is activated before its controls are set, so the page sees them as a user's
        // edits would appear.
        ASSERT_TRUE(s.SetActivePage(1));
        dispCaption = s.m_dispPage.GetDlgItemText(IDC_DEPTH_DISP_DEPTH_AXIS);
        s.m_dispPage.CheckDlgButton(IDC_DEPTH_DISP_FILTER, BST_UNCHECKED);
        s.m_dispPage.CheckDlgButton(IDC_DEPTH_DISP_LEGEND_TITLE, BST_UNCHECKED);
        ASSERT_TRUE(s.SetActivePage(2));
        rangeText = s.m_axisPage.GetDlgItemText(IDC_ACM_WIDTH_AXIS_RANGE);
        sizeText = s.m_axisPage.GetDlgItemText(IDC_ACM_WIDTH_AXIS_SIZE);
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_MAX, "20");
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_TICK, "5");
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_SUB_TICK, "1");
        s.m_axisPage.SetDlgItemText(IDC_ACM_WIDTH_AXIS_LABEL_PITCH, "10");
        ASSERT_TRUE(s.SetActivePage(3));
        // Checking the water level and typing 12.5 makes the level shown at 12.5 m, replacing the
        // default shallowest depth.
        s.m_depthPage.CheckDlgButton(IDC_DEPTH_AXIS_WATER, BST_CHECKED);
        s.m_depthPage.SetDlgItemText(IDC_DEPTH_AXIS_WATER_DEPTH, "12.5");
        s.PressButton(IDOK);
    });
    ASSERT_TRUE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(depthTab, "深度軸");
    EXPECT_EQ(dispCaption, "深度軸表示");
    EXPECT_EQ(rangeText, "0.0 ～ 10.0 mm");
    EXPECT_EQ(sizeText, "0.22 mm");   // 11 mm at 1:50
    EXPECT_EQ(graph->GetDirection(), 3);
    EXPECT_EQ(graph->GetAnchorMode(), CTavixDocItem::kAnchorBottomLeft);
    EXPECT_TRUE(graph->IsGroutCurveShown());
    EXPECT_EQ(graph->GetMarkRadius(), 60);
    EXPECT_EQ(graph->GetGroutPen().GetColor(), RGB(0, 128, 0));
    EXPECT_FALSE(graph->GetFilterBox()->IsVisible());
    EXPECT_TRUE(graph->GetAcmLegend()->m_title.IsEmpty());
    EXPECT_TRUE(graph->GetAcmLegend()->IsRowShown(1));
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 20);
    EXPECT_EQ(graph->GetValueAxis()->GetLabelPitch(), 10);
    EXPECT_TRUE(graph->IsWaterLevelShown());
    EXPECT_EQ(graph->GetWaterLevel(), 12.5);
    // The series were not computed again.
    EXPECT_EQ(graph->GetMainSeries().GetTotal(), 10.0);
}

TEST_F(AcmGraphsTest, ApertureAxisPageKeepsTheGraphAtLeastEightMillimetres)
{
    // The page is driven without a sheet, through BeginModal, OnInitDialog and OnSetActive in the
    // order a sheet would call them.
    CAcmWidthAxisPage page;
    page.m_workAxis.SetRange(0, 8);
    page.m_workScale.SetRatio(1, 1);
    page.m_unit = 1;   // mm
    page.BeginModal();
    page.OnInitDialog();
    ASSERT_TRUE(page.OnSetActive());
    // The minimum edit is disabled, so the axis always starts at 0.
    EXPECT_FALSE(page.Controls().IsEnabled(IDC_ACM_WIDTH_AXIS_MIN));
    // A range of 8 at a 1:1 ratio gives a graph 8.00 mm long.
    EXPECT_EQ(page.GetDlgItemText(IDC_ACM_WIDTH_AXIS_SIZE), "8.00 mm");
    page.CheckDlgButton(IDC_ACM_WIDTH_AXIS_SCALING, BST_CHECKED);
    page.SetDlgItemText(IDC_ACM_WIDTH_AXIS_TICK, "1");
    page.SetDlgItemText(IDC_ACM_WIDTH_AXIS_SUB_TICK, "0.5");
    page.SetDlgItemText(IDC_ACM_WIDTH_AXIS_LABEL_PITCH, "8");
    // OnKillActive validates the page. With scaling checked, the 8 mm graph passes and the scale
    // mode is stored.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_TRUE(page.m_workScale.IsScaleMode());

    // A maximum of 7.9 makes the scaled graph 7.9 mm, under the 8 mm floor, so the page is
    // refused. The label pitch is lowered too, so the pitch is not what fails.
    page.SetDlgItemText(IDC_ACM_WIDTH_AXIS_MAX, "7.9");
    page.SetDlgItemText(IDC_ACM_WIDTH_AXIS_LABEL_PITCH, "7.9");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(m_ui.LastMessage().text, "グラフが小さすぎます。");
    EXPECT_EQ(m_ui.LastMessage().caption, "ｽｹｰﾘﾝｸﾞ");
    // Unscaled, the same range is fine.
    page.CheckDlgButton(IDC_ACM_WIDTH_AXIS_SCALING, BST_UNCHECKED);
    EXPECT_TRUE(page.OnKillActive());

    // A negative maximum fails the range check before any size check.
    page.SetDlgItemText(IDC_ACM_WIDTH_AXIS_MAX, "-2");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(m_ui.LastMessage().text, "軸範囲（終了）が不正です。");
}

// A total aperture below 1 mm still gets an axis: from 0 to the total's whole millimetres
// and one more.
TEST_F(AcmGraphsTest, ApertureAxisOfATotalBelowOneMillimetre)
{
    // The two apertures sum to 0.5 mm, whose whole millimetres are 0, so the maximum is 0 + 1 = 1.
    Register(MakeDepthTable({{2.0, 0.2, 1}, {5.0, 0.3, 1}}));
    auto* width = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(width->IsDataReady());
    EXPECT_EQ(width->GetValueAxis()->GetMin(), 0);
    EXPECT_EQ(width->GetValueAxis()->GetMax(), 1);
}

// The data marks have their colour in colour output and are black in black and white.
TEST_F(AcmGraphsTest, MarksAreBlackInBlackAndWhiteOutput)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* width = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    ASSERT_NE(width, nullptr);
    width->ShowMarks(TRUE);
    // RGB(0x12, 0x34, 0x56) is 0x00563412 as COLORREF, hence " #563412" in the colour log below.
    width->SetMarkColor(RGB(0x12, 0x34, 0x56));
    for (const BOOL color : {TRUE, FALSE}) {
        SCOPED_TRACE(color);
        // CadLogOf runs the drawing under a fresh context, so the colour-output flag is set per
        // pass.
        const std::vector<std::string> log = CadLogOf([&](CDrawContext& c) {
            c.SetColorOutput(color);
            width->Draw(nullptr, c);
        });
        const std::string expected = color ? " #563412" : " #000000";   // the log writes 0x00BBGGRR
        int marks = 0, coloured = 0;
        for (const std::string& e : log) {
            if (e.rfind("FillCircleSolid ", 0) != 0)
                continue;
            ++marks;
            // Every mark must end with the expected colour: the mark colour in colour output,
            // black otherwise.
            coloured += EndsWith(e, expected);
        }
        EXPECT_GE(marks, 8);   // one for each record
        EXPECT_EQ(coloured, marks);
    }
}

TEST_F(AcmGraphsTest, CountSheetRecountsWhenTheCollectionChanged)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* graph = Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{6000, 4000});
    ASSERT_NE(graph, nullptr);
    // The start depth defaults to the depth axis minimum, 3, the shallowest record 3.2 rounded
    // down.
    EXPECT_EQ(graph->GetStartDepth(), 3);

    // The page refuses a start at or below the deepest record and a negative interval.
    struct Entry {
        const char* interval;
        const char* start;
        const char* message;
    };
    // These are refused: a start at the deepest record, 41.6; a negative interval; and an interval
    // as small as 1e-7. Each keeps the sheet open and leaves the interval at 0.
    const Entry refused[] = {
        {"10", "41.6", "無効な起点深度です。"},
        {"-1", "3", "収集間隔が不正です。"},
        {"0.0000001", "3", "収集間隔が不正です。"},
    };
    for (const Entry& e : refused) {
        SCOPED_TRACE(e.interval);
        // Reset clears the recorded messages, so HasMessage checks only this round's.
        m_ui.Reset();
        m_ui.OnDialog<CAcmCountPropSheet>([&](CAcmCountPropSheet& s) {
            EXPECT_EQ(s.m_graphPage.GetDlgItemText(IDC_ACM_GRAPH_START_LABEL), "収集起点深度");
            EXPECT_EQ(s.m_graphPage.GetDlgItemText(IDC_ACM_GRAPH_RANGE_LABEL), "深度範囲");
            EXPECT_EQ(s.m_graphPage.GetDlgItemText(IDC_ACM_GRAPH_RANGE), "3.20 ～ 41.60 m");
            s.m_graphPage.SetDlgItemText(IDC_ACM_GRAPH_INTERVAL, e.interval);
            s.m_graphPage.SetDlgItemText(IDC_ACM_GRAPH_START, e.start);
            s.PressButton(IDOK);
            EXPECT_FALSE(s.IsEnded());
        });
        EXPECT_FALSE(graph->OnProperties(nullptr));
        EXPECT_TRUE(m_ui.HasMessage(e.message));
        EXPECT_EQ(m_ui.LastMessage().caption, "ｸﾞﾗﾌ");
        EXPECT_EQ(graph->GetInterval(), 0);
    }

    m_ui.Reset();
    m_ui.OnDialog<CAcmCountPropSheet>([](CAcmCountPropSheet& s) {
        s.m_graphPage.SetDlgItemText(IDC_ACM_GRAPH_INTERVAL, "10");
        ASSERT_TRUE(s.SetActivePage(2));
        // Setting an interval re-derives the count axis range on the axis page: 0 to 8 for the
        // eight records.
        EXPECT_EQ(s.m_axisPage.GetDlgItemText(IDC_ACM_COUNT_AXIS_RANGE), "0 ～ 8 (本)");
        EXPECT_FALSE(s.m_axisPage.Controls().IsEnabled(IDC_ACM_COUNT_AXIS_MIN));
        s.m_axisPage.SetDlgItemText(IDC_ACM_COUNT_AXIS_MAX, "20");
        s.PressButton(IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    ASSERT_TRUE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(graph->GetInterval(), 10);
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 20);
    // Bins from 3 m: 43, 33, 23, 13 and 3 m.
    ASSERT_EQ(graph->GetMainSeries().GetCount(), 5);
    EXPECT_EQ(graph->GetMainSeries().GetDepth(0), 43);
    EXPECT_EQ(graph->GetMainSeries().GetTotal(), 8);

    // The count axis page refuses a maximum that is not above the minimum.
    m_ui.Reset();
    m_ui.OnDialog<CAcmCountPropSheet>([](CAcmCountPropSheet& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        // A maximum of 0 is not above the fixed minimum of 0, so the sheet stays open and the axis
        // keeps 20.
        s.m_axisPage.SetDlgItemText(IDC_ACM_COUNT_AXIS_MAX, "0");
        s.PressButton(IDOK);
        EXPECT_FALSE(s.IsEnded());
    });
    EXPECT_FALSE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.LastMessage().text, "軸範囲が不正です。");
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 20);
}

// A count that comes to 0 (nothing passes the filter, or a single bin, whose running sum
// has no step to take a total from) keeps the count axis's range and labels nothing.
TEST_F(AcmGraphsTest, ACountOfNothingLeavesTheCountAxisUnlabelled)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* graph = Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{6000, 4000});
    ASSERT_NE(graph, nullptr);
    auto* depth = dynamic_cast<CRealRangeCond*>(graph->GetDataSource().GetFilter()->GetCondition(0));
    ASSERT_NE(depth, nullptr);
    CAxisSet& axis = *graph->GetValueAxis();
    struct Case {
        const char* name;
        double from, to, interval, start;
    };
    const Case cases[] = {
        {"nothing passes the filter", 500, 600, 0, 3},
        {"one bin from the deepest record", 0, 100, 10, 41.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything counted first: 8 records, labels at 0 and 10.
        depth->SetRange(0, 100, TRUE);
        graph->SetCollection(0, 3);
        ASSERT_TRUE(graph->ComputeSeries());
        ASSERT_TRUE(graph->SetupValueAxis());
        ASSERT_EQ(axis.GetLabelPitch(), 10);

        // The first case filters everything out. The second starts at the deepest record with
        // interval 10, which yields a single bin.
        depth->SetRange(c.from, c.to, TRUE);
        graph->SetCollection(c.interval, c.start);
        ASSERT_TRUE(graph->ComputeSeries());
        ASSERT_TRUE(graph->SetupValueAxis());
        EXPECT_EQ(graph->GetMainSeries().GetTotal(), 0);
        // The maximum stays at 10 from the previous count, while the label pitch drops to 0, so
        // drawing the axis writes no Text.
        EXPECT_EQ(axis.GetMax(), 10);
        EXPECT_EQ(axis.GetLabelPitch(), 0);
        EXPECT_EQ(CountPrefix(CadLogOf([&](CDrawContext& context) { axis.Draw(nullptr, &context); }), "Text"), 0);
    }
}

// --- Data changes

TEST_F(AcmGraphsTest, ChangedDataIsCountedAgainAndAGraphWithoutItsColumnEmpties)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* graph = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    ASSERT_NE(graph, nullptr);
    // Condition 1 of the graph's filter is the aperture range. Setting 1 to 10 with TRUE enables
    // it.
    auto* range = dynamic_cast<CPositiveRangeCond*>(graph->GetDataSource().GetFilter()->GetCondition(1));
    ASSERT_NE(range, nullptr);
    range->SetRange(1.0, 10.0, TRUE);

    // Another program rewrites the file: deeper records, more aperture.
    std::vector<DepthRec> deeper;
    // Six records at 100 to 150 m, each with aperture 2.0, give a total of 12.0.
    for (int i = 0; i < 6; ++i)
        deeper.push_back(DepthRec{100.0 + 10 * i, 2.0, 1});
    const CDataTable deeperTable = MakeDepthTable(deeper);
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &deeperTable, nullptr));
    // The queued IDYES answers the question RefreshData asks, so the filter is reset to the new
    // data.
    m_ui.QueueAnswer(IDYES);   // reset the filter
    ASSERT_TRUE(graph->RefreshData());
    EXPECT_EQ(m_ui.LastMessage().text, "ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？");
    EXPECT_EQ(m_ui.LastMessage().caption, "累積開口量ｸﾞﾗﾌ");
    EXPECT_TRUE(graph->IsDataReady());
    EXPECT_EQ(graph->GetMainSeries().GetTotal(), 12.0);
    // The depth range moved onto the data with its span; the value axis kept its range.
    EXPECT_EQ(graph->GetDepthAxis()->GetMin(), 100);
    // The depth axis keeps its previous span of 39 (3 to 42) and moves to start at the new
    // minimum, 100, ending at 139 though the data reaches 150.
    EXPECT_EQ(graph->GetDepthAxis()->GetMax(), 139);
    EXPECT_EQ(graph->GetValueAxis()->GetMax(), 11);

    // Now without an aperture column: the graph empties but keeps its frame and axes.
    const CDataTable noAperture = MakeDepthTable(deeper, kDepthColumn | kStateColumn);
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &noAperture, nullptr));
    // IDNO keeps the filter. The missing aperture column then empties the graph regardless.
    m_ui.QueueAnswer(IDNO);
    ASSERT_TRUE(graph->RefreshData());
    EXPECT_FALSE(graph->IsDataReady());
    EXPECT_FALSE(graph->GetValueTitle()->IsVisible());
    EXPECT_FALSE(graph->GetLegend()->IsVisible());
    const auto log = CadLog(*graph);
    EXPECT_EQ(CountPrefix(log, "Rectangle"), 1);
    EXPECT_EQ(CountPrefix(log, "FillCircleSolid"), 0);
    EXPECT_FALSE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.LastMessage().text, "ﾌﾟﾛﾊﾟﾃｨは開けません。");

    // Back with an aperture column, the graph sets itself up again.
    const CDataTable back = MakeDepthTable(kDepthRecords);
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &back, nullptr));
    // ReloadData picks up the rewritten file and sets the graph up again, including its series.
    ASSERT_TRUE(graph->ReloadData(FALSE));
    EXPECT_TRUE(graph->IsDataReady());
    EXPECT_TRUE(graph->GetValueTitle()->IsVisible());
    EXPECT_EQ(graph->GetMainSeries().GetCount(), 8);
}

TEST_F(AcmGraphsTest, FilterCopiedFromAnotherGraphCountsAtOnce)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* width = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    auto* count = Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{6000, 4000});
    ASSERT_NE(width, nullptr);
    ASSERT_NE(count, nullptr);
    auto* range = dynamic_cast<CPositiveRangeCond*>(width->GetDataSource().GetFilter()->GetCondition(1));
    ASSERT_NE(range, nullptr);
    // Only the records with apertures between 1.0 and 10.0 pass, four of them. The count graph
    // counts them as soon as the filter is copied.
    range->SetRange(1.0, 10.0, TRUE);
    ASSERT_TRUE(count->CopyDataFilter(&width->GetDataSource()));
    EXPECT_EQ(count->GetMainSeries().GetTotal(), 4);
    CDepthGraph plain;
    // A plain CDepthGraph refuses both copies and returns FALSE.
    EXPECT_FALSE(plain.CopyDataFilter(&width->GetDataSource()));
    EXPECT_FALSE(plain.CopyDataSource(&width->GetDataSource()));
}

// --- The document

TEST_F(AcmGraphsTest, GraphsSurviveSaveAndOpenAndDamagedFilesFailCleanly)
{
    Register(MakeDepthTable(kDepthRecords));
    auto* width = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 4000});
    auto* count = Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{20000, 4000});
    ASSERT_NE(width, nullptr);
    ASSERT_NE(count, nullptr);
    // These settings must survive the round trip: the grout curve, direction, depth range and
    // count interval.
    width->ShowGroutCurve(TRUE);
    width->SyncLegend();
    width->SetDirection(3);
    width->GetDepthAxis()->SetRange(0, 50);
    count->SetCollection(5, 0);
    ASSERT_TRUE(count->ComputeSeries());
    // An empty graph is not stored.
    ASSERT_NE(m_page->CreateItemAt(CTavixDocItem::kTypeAcmWidthGraph, MK_CONTROL, POINT{0, 0}, SIZE{}), -1);
    ASSERT_EQ(m_page->GetItemCount(), 3);

    const std::string path = (m_dir / "graphs.tvp").string();
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str())) << m_doc.GetErrorText().c_str();
    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    ASSERT_EQ(loaded.GetPage(0)->GetItemCount(), 2);
    auto* w = dynamic_cast<CAcmWidthGraph*>(loaded.GetPage(0)->GetItem(0));
    auto* c = dynamic_cast<CAcmCountGraph*>(loaded.GetPage(0)->GetItem(1));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(c, nullptr);
    // Reloaded items must serialise to the same bytes and draw the same CAD log as the ones saved.
    EXPECT_EQ(ItemBytes(*w), ItemBytes(*width));
    EXPECT_EQ(ItemBytes(*c), ItemBytes(*count));
    EXPECT_TRUE(w->IsDataReady());
    EXPECT_FALSE(w->CanActivate());
    EXPECT_TRUE(w->IsGroutCurveShown());
    EXPECT_EQ(w->GetDirection(), 3);
    EXPECT_EQ(w->GetDepthAxis()->GetMax(), 50);
    EXPECT_EQ(w->GetMainSeries().GetTotal(), 10.0);
    EXPECT_EQ(w->GetGroutSeries().GetTotal(), 4.0);
    EXPECT_EQ(w->GetAcmLegend()->GetRowText(0), "累積開口量 (mm)");
    EXPECT_EQ(w->GetLegend()->GetParentItem(), w);
    EXPECT_EQ(c->GetInterval(), 5);
    EXPECT_EQ(c->GetMainSeries().GetCount(), count->GetMainSeries().GetCount());
    EXPECT_STREQ(c->GetDepthAxis()->GetMainScale().GetLabelFormat(), "%.2f");
    EXPECT_TRUE(CadLog(*w) == CadLog(*width));
    EXPECT_EQ(Contents(loaded), Contents(m_doc));

    // The mark radius from 0 to 16 mm loads and is drawn with; one step beyond fails the record.
    width->SetMarkColor(RGB(0xEF, 0xCD, 0xAB));
    count->SetMarkColor(RGB(0xEF, 0xCD, 0xAB));
    // marks builds the three 32-bit fields, shown flag, radius and colour, as they sit in an item
    // record. The unusual colour gives Patch a byte pattern it can find.
    const auto marks = [](const CAcmGraph& g, int radius) {
        return Bytes({Int32(g.AreMarksShown() ? 1 : 0), Int32(radius), Int32(int32_t(RGB(0xEF, 0xCD, 0xAB)))});
    };
    // The radii 0 and kMaxMarkRadius must load and keep their radius. The radii -1 and
    // kMaxMarkRadius + 1 must make LoadItem fail.
    for (const int radius : {0, CAcmGraph::kMaxMarkRadius, -1, CAcmGraph::kMaxMarkRadius + 1}) {
        SCOPED_TRACE(radius);
        const bool loads = radius >= 0 && radius <= CAcmGraph::kMaxMarkRadius;
        ByteVector widthRecord = ItemBytes(*width), countRecord = ItemBytes(*count);
        ASSERT_TRUE(Patch(widthRecord, marks(*width, width->GetMarkRadius()), marks(*width, radius)));
        ASSERT_TRUE(Patch(countRecord, marks(*count, count->GetMarkRadius()), marks(*count, radius)));
        CAcmWidthGraph widthTarget;
        CAcmCountGraph countTarget;
        EXPECT_EQ(LoadItem(widthTarget, widthRecord), loads);
        EXPECT_EQ(LoadItem(countTarget, countRecord), loads);
        if (loads) {
            EXPECT_EQ(widthTarget.GetMarkRadius(), radius);
            EXPECT_EQ(countTarget.GetMarkRadius(), radius);
        }
    }

    // Cut-off and damaged contents either fail as a whole or load and save again.
    const ByteVector contents = Contents(m_doc);
    // The fixed seed makes the same cuts and flips on every run.
    std::mt19937 rng(99);
    std::set<size_t> cuts;
    // The set drops repeated positions, so there are at most 200 distinct cut lengths.
    for (int i = 0; i < 200; ++i)
        cuts.insert(rng() % contents.size());
    const std::string bad = (m_dir / "bad.tvp").string();
    for (size_t cut : cuts) {
        CCompoundFile file;
        // Each truncated Contents stream must fail to open with ERROR_FILE_CORRUPT and leave the
        // document with no pages.
        file.SetStream("Contents", ByteVector(contents.begin(), contents.begin() + std::ptrdiff_t(cut)));
        ASSERT_TRUE(file.Save(bad.c_str()));
        CTavixDocument damaged;
        EXPECT_FALSE(damaged.OnOpenDocument(bad.c_str())) << cut;
        EXPECT_EQ(damaged.GetError(), ERROR_FILE_CORRUPT) << cut;
        EXPECT_EQ(damaged.GetPageCount(), 0);
    }
    for (int round = 0; round < 200; ++round) {
        ByteVector flipped = contents;
        // XOR with a value from 1 to 255 always changes the chosen byte.
        flipped[rng() % flipped.size()] ^= BYTE(1 + rng() % 255);
        CCompoundFile file;
        file.SetStream("Contents", flipped);
        CTavixDocument damaged;
        // A flipped document that loads must store, reload and draw. One that fails to load is
        // skipped.
        if (!damaged.LoadCompound(file))
            continue;
        CCompoundFile again;
        ASSERT_TRUE(damaged.StoreCompound(again)) << round;
        CTavixDocument reloaded;
        EXPECT_TRUE(reloaded.LoadCompound(again)) << round;
        for (int i = 0; i < damaged.GetPage(0)->GetItemCount(); ++i)
            CadLog(*damaged.GetPage(0)->GetItem(i));
        // The test stops after the first failing round rather than repeating failures for the
        // remaining rounds.
        if (HasFailure())
            return;
    }
}

} // namespace
