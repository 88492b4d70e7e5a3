// The AVTD and dispersion diagrams: their grid and dip classes as plain computations
// (tables of cases), placement through the page's factory, what they draw into the CAD
// writer, their sheets driven as a user would, and the document round trip with damaged
// records.
#include "CadLog.h"
#include "DepthTestData.h"
#include "EmptyGraphPaint.h"

#include "data/CGraphDataSource.h"
#include "data/COrientColumn.h"
#include "data/CRealRangeCond.h"
#include "depthgraphs/CAvtdGraph.h"
#include "depthgraphs/CAvtdLegend.h"
#include "depthgraphs/CAvtdPropSheet.h"
#include "depthgraphs/CDisperGraph.h"
#include "depthgraphs/CDisperLegend.h"
#include "depthgraphs/CDisperPropSheet.h"
#include "document/CDocItemText.h"
#include "document/COrientColumnBind.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CCompoundFile.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct OrientRec {
    double depth;
    int dipDirection;
    int dip;
};

// Depths in m with 2 decimals and orientations as dip direction and dip.
CDataTable MakeOrientTable(const std::vector<OrientRec>& records, bool withOrientation = true)
{
    CDataTable table;
    table.SetId(91);
    table.SetTitle("孔3");
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
    COrientColumn orient("走向傾斜", 102);
    for (const OrientRec& r : records) {
        depth.AddValue(r.depth);
        COrientation o;
        EXPECT_TRUE(o.SetDipDirDip(r.dipDirection, r.dip));
        orient.AddValue(o);
    }
    table.AddColumn(depth);
    if (withOrientation)
        table.AddColumn(orient);
    table.UpdateRanges();
    return table;
}

// Ten records from 1.5 to 41 m.
const std::vector<OrientRec> kOrientRecords = {
    {1.5, 10, 20},  {2.0, 15, 45},  {3.0, 355, 80}, {4.9, 0, 29},   {7.0, 100, 30},
    {12.0, 200, 59}, {12.5, 205, 60}, {20.0, 359, 85}, {33.3, 90, 10}, {41.0, 270, 5},
};

struct Symbol {
    POINT at{};
    int size = 0;
    int kind = 0;
    std::string color;
};

std::vector<Symbol> Symbols(const std::vector<std::string>& log)
{
    std::vector<Symbol> out;
    for (const std::string& e : log) {
        if (e.rfind("Symbol ", 0) != 0)
            continue;
        std::istringstream in(e.substr(7));
        Symbol s;
        char comma;
        int x = 0, y = 0;
        in >> x >> comma >> y >> s.size >> s.kind >> s.color;
        s.at = POINT{x, y};
        out.push_back(s);
    }
    return out;
}

class AvtdDisperTest : public DepthPageTest {
protected:
    CAvtdGraph* PlaceAvtd(POINT at = POINT{6000, 4000}) { return Place<CAvtdGraph>(CTavixDocItem::kTypeAvtdGraph, at); }
    CDisperGraph* PlaceDisper(POINT at = POINT{6000, 4000})
    {
        return Place<CDisperGraph>(CTavixDocItem::kTypeDisperGraph, at);
    }

    // A data link on the current data set, as a placed graph has it.
    void Link(CGraphDataSource& link)
    {
        link.SetEnabled(TRUE);
        ASSERT_TRUE(link.AttachTable(m_shell.list.GetCurrentTable()));
        ASSERT_NE(link.GetTable(), nullptr);
    }
};

// --- Plain computations

TEST(AvtdGridCounts, ClassesRowsCellsAndCircleSteps)
{
    const struct {
        int width, classes;
    } classes[] = {{10, 36}, {7, 52}, {1, 360}, {90, 4}, {360, 1}, {0, 0}, {-5, 0}, {361, 0}};
    for (const auto& c : classes)
        EXPECT_EQ(CAvtdGrid::CountClasses(c.width), c.classes) << c.width;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double deepest, start, interval;
        int rows;
    } rows[] = {
        {12, 0, 5, 3},   {10, 0, 5, 2},  {10.01, 0, 5, 3}, {41, 10, 5, 7}, {3, 3, 5, 1},  // all at the start
        {2, 3, 5, 0},                                                                   // deepest above the start
        {5, 0, 0, -1},   {5, 0, -1, -1}, {5, 0, nan, -1},  {nan, 0, 5, -1},
        {1e6, 0, 1e-3, -1},   // more rows than a grid holds
    };
    for (const auto& r : rows)
        EXPECT_EQ(CAvtdGrid::CountRows(r.deepest, r.start, r.interval), r.rows) << r.deepest << " " << r.interval;
    EXPECT_EQ(CAvtdGrid::CountCells(12, 0, 5, 10), 3 * 37);
    EXPECT_EQ(CAvtdGrid::CountCells(90000, 0, 1, 1), -1);   // 90000 rows of 361 columns
    EXPECT_EQ(CAvtdGrid::CountCells(12, 0, 5, 0), -1);

    const struct {
        int percent, step;
    } steps[] = {{0, 10}, {5, 10}, {9, 10}, {10, 20}, {19, 20}, {50, 60}, {89, 90}, {90, 100}, {99, 100}, {100, 100}, {250, 100}};
    for (const auto& s : steps) {
        EXPECT_EQ(CAvtdGraph::CircleStep(s.percent), s.step) << s.percent;
        EXPECT_EQ(CAvtdGraph::CircleRadius(200, s.percent), 2 * s.step) << s.percent;
    }
}

TEST(DisperClasses, DipClassesAndSymbolRadius)
{
    const struct {
        int dip, dipClass;
    } cases[] = {{0, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}, {90, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CDisperGraph::DipClass(c.dip), c.dipClass) << c.dip;
    EXPECT_EQ(CDisperGraph::RadiusFromSize(1.6), 80);
    EXPECT_EQ(CDisperGraph::RadiusFromSize(0.01), 1);
    EXPECT_EQ(CDisperGraph::RadiusFromSize(4), 200);
}

TEST_F(AvtdDisperTest, GridCountsRowsClassesAndBothBases)
{
    Register(MakeOrientTable(kOrientRecords));
    CGraphDataSource link;
    Link(link);
    COrientColumnBind bind;
    ASSERT_TRUE(bind.Bind(&link));
    CAvtdGrid grid;

    // Refusals leave the grid unchanged.
    ASSERT_TRUE(grid.Compute(&link, bind, 10, 5, 0));
    EXPECT_FALSE(grid.Compute(&link, bind, 10, 0, 0));
    EXPECT_FALSE(grid.Compute(&link, bind, 0, 5, 0));
    EXPECT_FALSE(grid.Compute(&link, bind, 10, 5, std::numeric_limits<double>::infinity()));
    // Depth span 41 with 5 m rows: 9 rows of 36 classes and the total.
    ASSERT_EQ(grid.GetRowCount(), 9);
    ASSERT_EQ(grid.GetClassCount(), 37);
    EXPECT_EQ(grid.GetCellCount(), 9 * 37);
    EXPECT_EQ(grid.GetTotal(), 10);
    EXPECT_EQ(grid.GetCell(37, 0), nullptr);
    EXPECT_EQ(grid.GetCount(-1, 0), 0);
    EXPECT_EQ(grid.GetCount(0, 9), 0);
    EXPECT_EQ(grid.GetCell(0, 3)->top, 15);

    const struct {
        int column, row, count;
    } counts[] = {
        {1, 0, 2},    // 10° and 15° at 1.5 and 2 m
        {35, 0, 1},   // 355° goes to the class 350-360
        {0, 0, 1},    // 0° at 4.9 m
        {36, 0, 4},   // the row total
        {10, 1, 1}, {20, 2, 2}, {35, 4, 1}, {9, 6, 1},
        {27, 8, 1},   // 41 m lies on the lower edge of the last row (40-45): counted there
        {36, 3, 0},
    };
    for (const auto& c : counts)
        EXPECT_EQ(grid.GetCount(c.column, c.row), c.count) << c.column << "," << c.row;

    // Of the row: 2 of 4 in row 0 is 50 %; a row of one record gives 100.
    ASSERT_TRUE(grid.ComputePercents(FALSE));
    EXPECT_EQ(grid.GetPercent(1, 0), 50);
    EXPECT_EQ(grid.GetPercent(35, 0), 25);
    EXPECT_EQ(grid.GetPercent(10, 1), 100);
    EXPECT_EQ(grid.GetPercent(36, 0), 0);   // the total column has no share
    EXPECT_EQ(grid.GetMinPercent(), 25);
    EXPECT_EQ(grid.GetMaxPercent(), 100);
    // Of all ten.
    ASSERT_TRUE(grid.ComputePercents(TRUE));
    EXPECT_EQ(grid.GetPercent(1, 0), 20);
    EXPECT_EQ(grid.GetPercent(10, 1), 10);
    EXPECT_EQ(grid.GetMinPercent(), 10);
    EXPECT_EQ(grid.GetMaxPercent(), 20);

    // A start of 10: the records above it are not counted; 12 m goes to the first row.
    ASSERT_TRUE(grid.Compute(&link, bind, 10, 5, 10));
    EXPECT_EQ(grid.GetRowCount(), 7);
    EXPECT_EQ(grid.GetTotal(), 5);
    EXPECT_EQ(grid.GetCount(20, 0), 2);
    // Width 7: 52 classes, the last from 357 to 360 holds 359°.
    ASSERT_TRUE(grid.Compute(&link, bind, 7, 5, 0));
    EXPECT_EQ(grid.GetClassCount(), 53);
    EXPECT_EQ(grid.GetCount(51, 4), 1);
    EXPECT_EQ(grid.GetRowTotal(4), 1);
    // A grid too fine to hold is refused and left empty.
    EXPECT_FALSE(grid.Compute(&link, bind, 1, 1e-4, 0));
    EXPECT_EQ(grid.GetCellCount(), 0);
    EXPECT_FALSE(grid.ComputePercents(TRUE));
}

TEST_F(AvtdDisperTest, EveryShareTruncatingToZeroGivesAnInvertedRange)
{
    // 101 records, each alone in its cell: of all, every share is 0.
    std::vector<OrientRec> records;
    for (int i = 0; i <= 100; ++i)
        records.push_back(OrientRec{i * 0.5, (i % 36) * 10, 10});
    Register(MakeOrientTable(records));
    CGraphDataSource link;
    Link(link);
    COrientColumnBind bind;
    ASSERT_TRUE(bind.Bind(&link));
    CAvtdGrid grid;
    ASSERT_TRUE(grid.Compute(&link, bind, 10, 5, 0));
    ASSERT_EQ(grid.GetTotal(), 101);
    ASSERT_TRUE(grid.ComputePercents(TRUE));
    EXPECT_EQ(grid.GetMinPercent(), 100);
    EXPECT_EQ(grid.GetMaxPercent(), 0);
}

TEST(AvtdGridBands, RowsAreClippedToTheAxisAndCoverTheirOwnIntervalOnly)
{
    // The bands of a grid of rows 0-5, 5-10, 10-15 (built without data).
    CAvtdGrid grid;
    ASSERT_TRUE(grid.BuildCells(12));
    ASSERT_EQ(grid.GetRowCount(), 3);
    struct Case {
        double min, max;
        std::vector<CAvtdGrid::Band> bands;
    };
    const Case cases[] = {
        {0, 15, {{0, 0, 5}, {1, 5, 10}, {2, 10, 15}}},
        {7, 20, {{1, 7, 10}, {2, 10, 15}}},   // the axis starts inside row 1: row 2 is not stretched up to 7
        {-3, 12, {{0, 0, 5}, {1, 5, 10}, {2, 10, 12}}},
        {5, 10, {{1, 5, 10}, {2, 10, 10}}},   // row 2 starts on the maximum: no height, on the line
        {0, 10, {{0, 0, 5}, {1, 5, 10}, {2, 10, 10}}},
        {15, 30, {}},
        {10, 10, {}},
    };
    for (const Case& c : cases) {
        const std::vector<CAvtdGrid::Band> bands = grid.GetVisibleBands(c.min, c.max);
        ASSERT_EQ(bands.size(), c.bands.size()) << c.min << " " << c.max;
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i].row, c.bands[i].row);
            EXPECT_EQ(bands[i].from, c.bands[i].from);
            EXPECT_EQ(bands[i].to, c.bands[i].to);
        }
    }
    EXPECT_EQ(grid.FindFirstRow(7, 20), 2);
    EXPECT_EQ(grid.FindFirstRow(16, 20), -1);
}

// --- Placement

TEST_F(AvtdDisperTest, BothDiagramsArePlacedUprightWithTheirAxesAndSubItems)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* avtd = PlaceAvtd();
    CDisperGraph* disper = PlaceDisper(POINT{18000, 4000});
    ASSERT_NE(avtd, nullptr);
    ASSERT_NE(disper, nullptr);
    EXPECT_EQ(avtd->GetTypeCode(), 41);
    EXPECT_EQ(disper->GetTypeCode(), 40);
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(avtd), static_cast<CDepthGraph*>(disper)}) {
        EXPECT_EQ(graph->GetCategory(), CTavixDocItem::kCategoryRect);
        EXPECT_FALSE(graph->CanActivate());
        EXPECT_TRUE(graph->IsDataReady());
        EXPECT_EQ(graph->GetDirection(), 0);
        const CAxisSet& value = *graph->GetValueAxis();
        EXPECT_EQ(value.GetMin(), 0);
        EXPECT_EQ(value.GetMax(), 360);
        EXPECT_EQ(value.GetTickPitch(), 90);
        EXPECT_EQ(value.GetSubTickPitch(), 30);
        EXPECT_EQ(value.GetLabelPitch(), 90);
        EXPECT_TRUE(value.IsGridShown());
        EXPECT_EQ(graph->GetDepthTitle()->GetText(), "深度 (m)");
        EXPECT_EQ(graph->GetValueTitle()->GetText(), "傾斜方位 (°)");
        EXPECT_NE(graph->GetFilterBox()->GetText().Find("表示データ数：10 個"), -1) << graph->GetFilterBox()->GetText().c_str();
        for (CTavixDocItem* sub : {static_cast<CTavixDocItem*>(graph->GetDepthTitle()),
                                   static_cast<CTavixDocItem*>(graph->GetValueTitle()),
                                   static_cast<CTavixDocItem*>(graph->GetFilterBox()),
                                   static_cast<CTavixDocItem*>(graph->GetLegend())}) {
            EXPECT_TRUE(sub->IsVisible());
            EXPECT_EQ(sub->GetParentItem(), graph);
        }
        // Both 20 mm left of the graph, centred on its top and bottom edges.
        const RECT g = graph->GetRect();
        for (const auto& [sub, edge] : {std::pair<CTavixDocItem*, LONG>{graph->GetFilterBox(), g.top},
                                        std::pair<CTavixDocItem*, LONG>{graph->GetLegend(), g.bottom}}) {
            const SIZE size = sub->GetSize();
            const RECT expected{g.left - size.cx - 2000, edge - size.cy / 2, g.left - 2000, edge - size.cy / 2 + size.cy};
            EXPECT_EQ(sub->GetRect(), expected);
        }
    }
    // AVTD defaults: 10° classes, rows of 5 m from 0, shares of the row as numbers.
    EXPECT_EQ(avtd->GetCountedRecords(), 10);
    EXPECT_EQ(avtd->GetGrid().GetClassCount(), 37);
    EXPECT_EQ(avtd->GetGrid().GetRowCount(), 9);
    EXPECT_EQ(avtd->GetAvtdLegend()->GetRangeText(), "表示範囲：25 ～ 100 %");
    EXPECT_FALSE(avtd->GetAvtdLegend()->IsCircleMode());
    // Dispersion defaults: 1.6 mm red circles, blue triangles, dark green crosses.
    EXPECT_EQ(disper->GetShownCount(), 10);
    EXPECT_EQ(disper->GetSymbolRadius(), 80);
    EXPECT_EQ(disper->GetMarkers().GetShape(1), CMarkerSet::kTriangle);
    EXPECT_EQ(disper->GetMarkers().GetMarkerSize(2).cx, 160);
    CPenAttr pen;
    disper->GetMarkers().GetPen(2, pen);
    EXPECT_EQ(pen.GetColor(), RGB(0, 127, 0));
    EXPECT_EQ(disper->GetDisperLegend()->GetMarkers(), &disper->GetMarkers());
    EXPECT_EQ(disper->GetDisperLegend()->GetRowCount(), 5);
}

// While the filter-reset question after a change of the data is shown, both diagrams
// draw without their data (the series belong to the table before the change); after it
// they have data again.
TEST_F(AvtdDisperTest, DataIsHiddenWhileTheFilterQuestionIsShown)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* avtd = PlaceAvtd();
    CDisperGraph* disper = PlaceDisper(POINT{18000, 4000});
    ASSERT_NE(avtd, nullptr);
    ASSERT_NE(disper, nullptr);
    struct WatchingUi : CScriptedUi {
        std::function<void()> onMessage;
        int MessageBox(const char* text, const char* caption, UINT flags) override
        {
            if (onMessage)
                onMessage();
            return CScriptedUi::MessageBox(text, caption, flags);
        }
    };
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(avtd), static_cast<CDepthGraph*>(disper)}) {
        WatchingUi ui;
        std::vector<bool> readyWhileAsked;
        ui.onMessage = [&] { readyWhileAsked.push_back(graph->IsDataReady() != FALSE); };
        ui.QueueAnswer(IDNO);
        ASSERT_TRUE(graph->RefreshData());
        EXPECT_EQ(ui.LastMessage().text, "ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？");
        EXPECT_EQ(readyWhileAsked, std::vector<bool>{false});
        EXPECT_TRUE(graph->IsDataReady());
    }
}

TEST_F(AvtdDisperTest, PlacementNeedsAnOrientationColumnButNotADataSet)
{
    // Without a data set: empty diagrams that refuse their sheets.
    CAvtdGraph* avtd = PlaceAvtd();
    CDisperGraph* disper = PlaceDisper();
    ASSERT_NE(avtd, nullptr);
    ASSERT_NE(disper, nullptr);
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(avtd), static_cast<CDepthGraph*>(disper)}) {
        EXPECT_FALSE(graph->IsDataReady());
        m_ui.Reset();
        EXPECT_FALSE(graph->OnProperties(nullptr));
        EXPECT_EQ(m_ui.LastMessage().text, "ﾌﾟﾛﾊﾟﾃｨは開けません。");
        EXPECT_EQ(m_ui.LastMessage().caption, "ﾌﾟﾛﾊﾟﾃｨ");
        EXPECT_EQ(CountPrefix(CadLog(*graph), "Text"), 0);
    }
    // A data set without orientations: the page keeps neither.
    Register(MakeOrientTable(kOrientRecords, false), "flat.tvq");
    EXPECT_EQ(PlaceAvtd(), nullptr);
    EXPECT_EQ(PlaceDisper(), nullptr);
}

// Painting leaves a diagram as it is: one placed without data and one cleared because its
// table lost the orientation column keep both axes invalid and without labels, draw no
// text, and store the same bytes after the paint as before.
TEST_F(AvtdDisperTest, PaintingAnEmptyOrAClearedDiagramChangesNothing)
{
    CAvtdGraph* emptyAvtd = PlaceAvtd();
    CDisperGraph* emptyDisper = PlaceDisper(POINT{18000, 4000});
    ASSERT_NE(emptyAvtd, nullptr);
    ASSERT_NE(emptyDisper, nullptr);
    ExpectPaintKeepsGraphEmpty(*emptyAvtd);
    ExpectPaintKeepsGraphEmpty(*emptyDisper);

    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* avtd = PlaceAvtd(POINT{30000, 4000});
    CDisperGraph* disper = PlaceDisper(POINT{42000, 4000});
    ASSERT_NE(avtd, nullptr);
    ASSERT_NE(disper, nullptr);
    const CDataTable flat = MakeOrientTable(kOrientRecords, false);
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &flat, nullptr));
    ASSERT_TRUE(avtd->ReloadData(FALSE));
    ASSERT_TRUE(disper->ReloadData(FALSE));
    ExpectPaintKeepsGraphEmpty(*avtd);
    ExpectPaintKeepsGraphEmpty(*disper);
}

// The dispersion diagram leaves its table in the order it has, at placement and after the
// data changed (the AVTD diagram counts from a table sorted by depth).
TEST_F(AvtdDisperTest, DispersionKeepsTheTableOrder)
{
    const std::vector<OrientRec> unsorted = {{20.0, 10, 20}, {3.0, 100, 45}, {41.0, 200, 80}, {7.5, 300, 10}};
    const std::vector<double> order = {20.0, 3.0, 41.0, 7.5};
    auto depths = [](const CDepthGraph& graph) {
        std::vector<double> out;
        const CRealColumn* column = graph.GetDepthColumn();
        for (int r = 0; column && r < column->GetCount(); ++r)
            out.push_back(column->GetValue(r));
        return out;
    };
    Register(MakeOrientTable(unsorted));
    CDisperGraph* disper = PlaceDisper();
    ASSERT_NE(disper, nullptr);
    EXPECT_EQ(depths(*disper), order);
    m_ui.QueueAnswer(IDNO);
    ASSERT_TRUE(disper->RefreshData());
    EXPECT_EQ(depths(*disper), order);

    CAvtdGraph* avtd = PlaceAvtd(POINT{18000, 4000});
    ASSERT_NE(avtd, nullptr);
    EXPECT_EQ(depths(*avtd), (std::vector<double>{3.0, 7.5, 20.0, 41.0}));
}

// --- Drawing

TEST_F(AvtdDisperTest, AvtdDrawsOneNumberOrCircleForEveryFilledCellAndNothingOnThe360Line)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* graph = PlaceAvtd();
    ASSERT_NE(graph, nullptr);
    const CAvtdGrid& grid = graph->GetGrid();
    int filled = 0;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int c = 0; c < grid.GetClassCount() - 1; ++c)
            filled += grid.GetCount(c, row) > 0;
    ASSERT_EQ(filled, 8);

    // Upright: the classes run along x. The number of each filled cell at its centre; the
    // row totals are never drawn as a class at 360°.
    const std::vector<std::string> log = CadLog(*graph);
    const std::vector<CadText> numbers = [&] {
        std::vector<CadText> out;
        for (const CadText& t : CadTexts(log))
            if (t.alignment == 5 && t.text.find_first_not_of("0123456789") == std::string::npos)
                out.push_back(t);
        return out;
    }();
    ASSERT_EQ(int(numbers.size()), filled);
    const LONG x360 = graph->GetValueAxis()->ValueToPoint(360).x;
    const LONG x350 = graph->GetValueAxis()->ValueToPoint(350).x;
    int at355 = 0;
    for (const CadText& t : numbers) {
        const POINT c = CTavixDocItem::RectCenter(t.box);
        EXPECT_LT(c.x, x360);
        at355 += c.x == (x350 + x360) / 2;
    }
    EXPECT_EQ(at355, 2);   // 355° at 3 m and 359° at 20 m
    EXPECT_EQ(CountPrefix(log, "Circle"), 0);
    // Classes of 25°: the last one, 350° to 360°, is narrower and its numbers stand at 355°.
    ASSERT_TRUE(graph->SetGridSettings(25, graph->GetDepthInterval(), graph->GetStartDepth()));
    graph->Recompute(TRUE);
    at355 = 0;
    for (const CadText& t : CadTexts(CadLog(*graph)))
        if (t.alignment == 5 && t.text.find_first_not_of("0123456789") == std::string::npos)
            at355 += CTavixDocItem::RectCenter(t.box).x == (x350 + x360) / 2;
    EXPECT_EQ(at355, 2);
    ASSERT_TRUE(graph->SetGridSettings(10, graph->GetDepthInterval(), graph->GetStartDepth()));
    graph->Recompute(TRUE);

    // Circles: one per filled cell; the legend adds its ten.
    graph->SetMethod(CAvtdGraph::kMethodCircles);
    graph->SyncLegend();
    const std::vector<std::string> circles = CadLog(*graph);
    EXPECT_EQ(CountPrefix(circles, "Circle"), filled + 10);
    // 100 % of row 1 (7 m alone): the reference radius; 25 %: the 30 % circle.
    int full = 0, quarter = 0;
    for (const std::string& e : circles) {
        if (e.rfind("Circle ", 0) != 0)
            continue;
        const int radius = std::stoi(e.substr(e.rfind(' ') + 1));
        full += radius == 200;
        quarter += radius == 60;
    }
    EXPECT_GE(full, 1 + 1);   // a cell and the legend's 90-100 class
    EXPECT_GE(quarter, 1);
    int failures = -1;
    CadLog(*graph, &failures);
    EXPECT_EQ(failures, 0);
}

// Records 0 to 10 m in rows of 2.5 m from 0: four rows, the 10 m record on the last row's
// lower edge counted in that row.
TEST_F(AvtdDisperTest, AvtdRecordOnTheLastRowsLowerEdgeCountsInTheLastRow)
{
    Register(MakeOrientTable({{0.0, 10, 20}, {10.0, 100, 30}}));
    CAvtdGraph* graph = PlaceAvtd();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->SetGridSettings(10, 2.5, 0));
    graph->Recompute(TRUE);
    const CAvtdGrid& grid = graph->GetGrid();
    ASSERT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetCount(1, 0), 1);
    EXPECT_EQ(grid.GetCount(10, 3), 1);
    EXPECT_EQ(graph->GetCountedRecords(), 2);
}

TEST_F(AvtdDisperTest, AvtdRowsStartAtTheAxisMinimumInsideAnInterval)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* graph = PlaceAvtd();
    ASSERT_NE(graph, nullptr);
    // The axis from 7 m: row 1 (5-10 m, 100° at 7 m) shows from 7 to 10, and row 2
    // (10-15 m) from 10 to 15 only; row 4 (359° at 20 m) starts on the maximum and shows
    // on its line.
    graph->GetDepthAxis()->SetRange(7, 20);
    const CAxisSet& depth = *graph->GetDepthAxis();
    const LONG row1 = (depth.ValueToPoint(7).y + depth.ValueToPoint(10).y) / 2;
    const LONG row2 = (depth.ValueToPoint(10).y + depth.ValueToPoint(15).y) / 2;
    std::vector<LONG> ys;
    for (const CadText& t : CadTexts(CadLog(*graph)))
        if (t.alignment == 5 && t.text.find_first_not_of("0123456789") == std::string::npos)
            ys.push_back(CTavixDocItem::RectCenter(t.box).y);
    ASSERT_EQ(ys.size(), 3u);   // 100° in row 1, 200° and 205° in one cell of row 2, 359° in row 4
    EXPECT_EQ(std::count(ys.begin(), ys.end(), row1), 1);
    EXPECT_EQ(std::count(ys.begin(), ys.end(), row2), 1);
    EXPECT_EQ(std::count(ys.begin(), ys.end(), depth.ValueToPoint(20).y), 1);

    // The axis ending at 10 m, where row 2 starts: its number sits on the maximum line.
    graph->GetDepthAxis()->SetRange(7, 10);
    ys.clear();
    for (const CadText& t : CadTexts(CadLog(*graph)))
        if (t.alignment == 5 && t.text.find_first_not_of("0123456789") == std::string::npos)
            ys.push_back(CTavixDocItem::RectCenter(t.box).y);
    EXPECT_EQ(ys, (std::vector<LONG>{(depth.ValueToPoint(7).y + depth.ValueToPoint(10).y) / 2,
                                     depth.ValueToPoint(10).y}));
}

TEST_F(AvtdDisperTest, DispersionDrawsEveryShownRecordInsideTheAxisByClass)
{
    Register(MakeOrientTable(kOrientRecords));
    CDisperGraph* graph = PlaceDisper();
    ASSERT_NE(graph, nullptr);
    // Legend symbols first (three classes), then one per record.
    std::vector<Symbol> symbols = Symbols(CadLog(*graph));
    ASSERT_EQ(symbols.size(), 3u + 10u);
    symbols.erase(symbols.begin(), symbols.begin() + 3);
    const int expected[] = {0, 1, 2, 0, 1, 1, 2, 2, 0, 0};   // by dip, in depth order
    for (size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_EQ(symbols[i].kind, graph->GetClassShape(expected[i])) << i;
        EXPECT_EQ(symbols[i].size, 160);
    }
    // Upright: x from the dip direction, y from the depth; 0° on the axis's 0 edge.
    EXPECT_EQ(symbols[3].at.x, graph->GetValueAxis()->ValueToPoint(0).x);
    EXPECT_EQ(symbols[3].at.y, graph->GetDepthAxis()->ValueToPoint(4.9).y);

    // Records outside the depth axis are not drawn but still count as shown.
    graph->GetDepthAxis()->SetRange(3, 20);
    EXPECT_EQ(Symbols(CadLog(*graph)).size(), 3u + 6u);   // 3, 4.9, 7, 12, 12.5, 20 m: the ends included
    EXPECT_EQ(graph->GetShownCount(), 10);
    // Lying: x from the depth.
    graph->SetDirection(3);
    symbols = Symbols(CadLog(*graph));
    ASSERT_EQ(symbols.size(), 9u);
    EXPECT_EQ(symbols[3].at.x, graph->GetDepthAxis()->ValueToPoint(3).x);
    EXPECT_EQ(symbols[3].at.y, graph->GetValueAxis()->ValueToPoint(355).y);
}

TEST_F(AvtdDisperTest, AvtdOnTheScreenWritesCentredNumbersOrWhiteCirclesAndNothingWithoutRecords)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* graph = PlaceAvtd();
    ASSERT_NE(graph, nullptr);
    const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    auto count = [](const CRecordDC& dc, CRecordDC::Kind kind, UINT format) {
        return std::count_if(dc.Records().begin(), dc.Records().end(), [&](const CRecordDC::Record& r) {
            return r.kind == kind && (kind != CRecordDC::Kind::DrawText || r.format == format);
        });
    };
    CRecordDC dc;
    CDrawContext context(&dc);
    graph->Draw(&dc, context);
    const auto withNumbers = count(dc, CRecordDC::Kind::DrawText, centred);
    EXPECT_EQ(count(dc, CRecordDC::Kind::Ellipse, 0), 0);

    graph->SetMethod(CAvtdGraph::kMethodCircles);
    graph->SyncLegend();
    dc.ClearRecords();
    graph->Draw(&dc, context);
    // The titles and the labels stay; the eight numbers give way to circles.
    const auto withoutNumbers = count(dc, CRecordDC::Kind::DrawText, centred);
    EXPECT_EQ(withNumbers - withoutNumbers, 8);
    EXPECT_EQ(count(dc, CRecordDC::Kind::Ellipse, 0), 8 + 10);
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::Ellipse) {
            EXPECT_EQ(r.brush.lbColor, RGB(255, 255, 255));
        }

    // A filter that shows no record: nothing counted, no cell, an empty range text.
    graph->SetMethod(CAvtdGraph::kMethodNumbers);
    auto* depth = dynamic_cast<CRealRangeCond*>(graph->GetDataSource().GetFilter()->GetCondition(0));
    ASSERT_NE(depth, nullptr);
    depth->SetRange(100, 200, TRUE);
    ASSERT_TRUE(graph->Rebind());
    graph->SyncLegend();
    EXPECT_EQ(graph->GetCountedRecords(), 0);
    EXPECT_EQ(graph->GetAvtdLegend()->GetRangeText(), "");
    dc.ClearRecords();
    graph->Draw(&dc, context);
    EXPECT_EQ(count(dc, CRecordDC::Kind::DrawText, centred), withoutNumbers);
}

// --- Sheets

// In the circle mode the legend shows the ten classes of 10 %: the first five down the
// first column, the others down the fourth, each a circle of the reference radius times
// the class's upper bound with its range beside it.
TEST_F(AvtdDisperTest, AvtdCircleLegendShowsTheTenClasses)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* avtd = PlaceAvtd();
    ASSERT_NE(avtd, nullptr);
    avtd->SetMethod(CAvtdGraph::kMethodCircles);
    avtd->SyncLegend();
    CAvtdLegend* legend = avtd->GetAvtdLegend();
    ASSERT_TRUE(legend->IsCircleMode());
    const int ref = legend->GetRefRadius();
    ASSERT_GT(ref, 0);
    const std::vector<std::string> log = CadLog(*legend);
    const std::vector<CadText> texts = CadTexts(log);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const POINT centre = CTavixDocItem::RectCenter(legend->GetCellRect(k < 5 ? 0 : 3, k % 5));
        CString circle;
        circle.Format("Circle %d,%d %d", int(centre.x), int(centre.y), ref * (k + 1) / 10);
        EXPECT_EQ(std::count(log.begin(), log.end(), circle.str()), 1) << circle.c_str();
        CString range;
        range.Format("：%3d ～ %3d%%", 10 * k, 10 * k + 10);
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const CadText& t) { return t.text == range.str(); }), 1)
            << range.c_str();
    }
}

// In the numbers mode the legend's water line stands 3 mm below the range text's row.
TEST_F(AvtdDisperTest, AvtdNumberLegendPutsTheWaterLineBelowTheRange)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* avtd = PlaceAvtd();
    ASSERT_NE(avtd, nullptr);
    avtd->ShowWaterLevel(TRUE);
    avtd->SyncLegend();
    CAvtdLegend* legend = avtd->GetAvtdLegend();
    ASSERT_FALSE(legend->IsCircleMode());
    const std::vector<CadText> texts = CadTexts(CadLog(*legend));
    const LONG top = legend->GetCellRect(0, 0).bottom + CAvtdLegend::kWaterRowHeight;
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [&](const CadText& t) { return t.text == "：孔内水位" && t.box.top == top; }),
              1);
}

TEST_F(AvtdDisperTest, AvtdSheetChecksItsPagesAndAppliesOnlyOnOK)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* graph = PlaceAvtd();
    ASSERT_NE(graph, nullptr);
    const ByteVector before = Store(*graph);

    struct Entry {
        const char* azimuth;
        const char* interval;
        const char* start;
        const char* circle;
        const char* message;
    };
    const Entry refused[] = {
        {"10", "0", "0", "4", "深度間隔が不正です。"},
        {"10", "-1", "0", "4", "深度間隔が不正です。"},
        {"1", "0.00001", "-1000", "4", "深度間隔が不正です。"},   // more cells than the grid holds
        {"10", "5", "41", "4", "無効な起点深度です。"},
        {"10", "5", "0", "0", "基準円ｻｲｽﾞが不正です。"},
        {"10", "5", "0", "101", "基準円ｻｲｽﾞが不正です。"},
        {"91", "5", "0", "4", "1 から 90 までの整数を入力してください。"},
        {"0", "5", "0", "4", "1 から 90 までの整数を入力してください。"},
    };
    for (const Entry& e : refused) {
        SCOPED_TRACE(e.message);
        m_ui.Reset();
        m_ui.OnDialog<CAvtdPropSheet>([&](CAvtdPropSheet& s) {
            CAvtdGraphPage& page = s.m_graphPage;
            page.SetDlgItemText(IDC_AVTD_AZIMUTH, e.azimuth);
            page.SetDlgItemText(IDC_AVTD_INTERVAL, e.interval);
            page.SetDlgItemText(IDC_AVTD_START, e.start);
            page.SetDlgItemText(IDC_AVTD_CIRCLE, e.circle);
            s.PressButton(IDOK);
            EXPECT_FALSE(s.IsEnded());
            s.PressButton(IDCANCEL);
        });
        EXPECT_FALSE(graph->OnProperties(nullptr));
        EXPECT_TRUE(m_ui.HasMessage(e.message)) << m_ui.LastMessage().text.c_str();
    }
    EXPECT_EQ(Store(*graph), before);

    CString depthTab, valueCaption, axisRange, labels;
    BOOL legendTitleOption = TRUE;
    m_ui.Reset();
    m_ui.OnDialog<CAvtdPropSheet>([&](CAvtdPropSheet& s) {
        depthTab = s.GetPage(3)->GetWindowText();
        CAvtdGraphPage& page = s.m_graphPage;
        labels = page.GetDlgItemText(IDC_AVTD_INTERVAL_LABEL) + "/" + page.GetDlgItemText(IDC_AVTD_START_LABEL) + "/" +
                 page.GetDlgItemText(IDC_AVTD_RANGE_LABEL) + "/" + page.GetDlgItemText(IDC_AVTD_RANGE);
        EXPECT_EQ(page.GetDlgItemText(IDC_AVTD_CIRCLE), "4");
        page.SetDlgItemText(IDC_AVTD_AZIMUTH, "7");
        page.SetDlgItemText(IDC_AVTD_START, "-2");   // shallower than the data: accepted
        page.SetDlgItemText(IDC_AVTD_CIRCLE, "6");
        page.Controls().SetCurSel(IDC_AVTD_METHOD, CAvtdGraph::kMethodCircles);
        page.Controls().SetCurSel(IDC_AVTD_BASIS, CAvtdGraph::kBasisWhole);
        page.Controls().SetCurSel(IDC_AVTD_DIRECTION, CAvtdGraphPage::kHorizontal);
        ASSERT_TRUE(s.SetActivePage(1));
        valueCaption = s.m_dispPage.GetDlgItemText(IDC_DEPTH_DISP_VALUE_AXIS);
        legendTitleOption = s.m_dispPage.HasLegendTitleOption();
        ASSERT_TRUE(s.SetActivePage(2));
        axisRange = s.m_axisPage.GetDlgItemText(IDC_DISPER_AXIS_RANGE);
        EXPECT_FALSE(s.m_axisPage.Controls().IsEnabled(IDC_DISPER_AXIS_MIN));
        EXPECT_FALSE(s.m_axisPage.Controls().IsEnabled(IDC_DISPER_AXIS_MAX));
        s.m_axisPage.SetDlgItemText(IDC_DISPER_AXIS_SUB_TICK, "45");
        s.PressButton(IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    ASSERT_TRUE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(depthTab, "深度軸");
    EXPECT_EQ(labels, "深度間隔/起点深度/深度範囲/1.50 ～ 41.00 m");
    EXPECT_EQ(valueCaption, "傾斜方位軸表示");
    EXPECT_FALSE(legendTitleOption);
    EXPECT_EQ(axisRange, "0 ～ 360 °");
    EXPECT_EQ(graph->GetAzimuthInterval(), 7);
    EXPECT_EQ(graph->GetStartDepth(), -2);
    EXPECT_EQ(graph->GetGrid().GetClassCount(), 53);
    EXPECT_EQ(graph->GetRefRadius(), 300);
    EXPECT_EQ(graph->GetBasis(), CAvtdGraph::kBasisWhole);
    EXPECT_EQ(graph->GetDirection(), 3);
    EXPECT_EQ(graph->GetValueAxis()->GetSubTickPitch(), 45);
    EXPECT_TRUE(graph->GetAvtdLegend()->IsCircleMode());
    EXPECT_EQ(graph->GetAvtdLegend()->GetRefRadius(), 300);
    EXPECT_EQ(graph->GetGrid().GetMaxPercent(), 10);   // of all ten records, each alone in its 7° class

    // The dip-direction axis page's checks.
    const struct {
        const char *tick, *sub, *label, *message;
    } axisCases[] = {
        {"400", "30", "90", "主目盛りﾋﾟｯﾁが軸範囲を超えています。"},
        {"90", "91", "90", "副目盛りﾋﾟｯﾁは主目盛りﾋﾟｯﾁ以下に設定して下さい。"},
        {"90", "30", "361", "数値ﾋﾟｯﾁが軸範囲を超えています。"},
        {"9x", "30", "90", "整数を入力してください。"},
    };
    for (const auto& c : axisCases) {
        m_ui.Reset();
        m_ui.OnDialog<CAvtdPropSheet>([&](CAvtdPropSheet& s) {
            ASSERT_TRUE(s.SetActivePage(2));
            s.m_axisPage.SetDlgItemText(IDC_DISPER_AXIS_TICK, c.tick);
            s.m_axisPage.SetDlgItemText(IDC_DISPER_AXIS_SUB_TICK, c.sub);
            s.m_axisPage.SetDlgItemText(IDC_DISPER_AXIS_LABEL_PITCH, c.label);
            s.PressButton(IDOK);
            EXPECT_FALSE(s.IsEnded());
            s.PressButton(IDCANCEL);
        });
        EXPECT_FALSE(graph->OnProperties(nullptr));
        EXPECT_EQ(m_ui.LastMessage().text, c.message);
    }
    // Main pitch 360, minor equal to it and label pitch 0 pass.
    m_ui.Reset();
    m_ui.OnDialog<CAvtdPropSheet>([&](CAvtdPropSheet& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        s.m_axisPage.SetDlgItemText(IDC_DISPER_AXIS_TICK, "360");
        s.m_axisPage.SetDlgItemText(IDC_DISPER_AXIS_SUB_TICK, "360");
        s.m_axisPage.SetDlgItemText(IDC_DISPER_AXIS_LABEL_PITCH, "0");
        s.PressButton(IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    EXPECT_TRUE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
}

// On a device the dispersion legend's header is centred in its row, the three dip ranges
// are left-aligned.
TEST_F(AvtdDisperTest, DispersionLegendHeaderIsCentredOnTheDevice)
{
    Register(MakeOrientTable(kOrientRecords));
    CDisperGraph* disper = PlaceDisper();
    ASSERT_NE(disper, nullptr);
    CRecordDC dc;
    CDrawContext context(&dc);
    disper->Draw(&dc, context);
    for (int row = CDisperLegend::kRowHeader; row < CDisperLegend::kRowClass0 + 3; ++row) {
        SCOPED_TRACE(row);
        int drawn = 0;
        for (const CRecordDC::Record& r : dc.Records()) {
            if (r.kind != CRecordDC::Kind::DrawText || r.text != CDisperLegend::RowText(row))
                continue;
            ++drawn;
            EXPECT_EQ(r.format & (DT_CENTER | DT_RIGHT), row == CDisperLegend::kRowHeader ? UINT(DT_CENTER) : UINT(DT_LEFT));
        }
        EXPECT_EQ(drawn, 1);
    }
}

TEST_F(AvtdDisperTest, DispersionSheetTakesColoursAndSize)
{
    Register(MakeOrientTable(kOrientRecords));
    CDisperGraph* graph = PlaceDisper();
    ASSERT_NE(graph, nullptr);
    for (const char* size : {"0", "-1", "33"}) {
        m_ui.Reset();
        m_ui.OnDialog<CDisperPropSheet>([&](CDisperPropSheet& s) {
            s.m_graphPage.SetDlgItemText(IDC_DISPER_SIZE, size);
            s.PressButton(IDOK);
            EXPECT_FALSE(s.IsEnded());
            s.PressButton(IDCANCEL);
        });
        EXPECT_FALSE(graph->OnProperties(nullptr));
        EXPECT_EQ(m_ui.LastMessage().text, "ｼﾝﾎﾞﾙｻｲｽﾞが不正です。") << size;
        EXPECT_EQ(m_ui.LastMessage().caption, "ｸﾞﾗﾌ");
    }
    m_ui.Reset();
    m_ui.OnDialog<CDisperPropSheet>([&](CDisperPropSheet& s) {
        CDisperGraphPage& page = s.m_graphPage;
        EXPECT_EQ(page.GetDlgItemText(IDC_DISPER_SIZE), "1.6");
        EXPECT_EQ(page.ColorCombo(0).GetColor(), RGB(255, 0, 0));
        page.ColorCombo(1).SetColor(RGB(255, 0, 255));
        page.SetDlgItemText(IDC_DISPER_SIZE, "0.01");
        page.Controls().SetCurSel(IDC_DISPER_DIRECTION, CDisperGraphPage::kHorizontal);
        s.PressButton(IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    ASSERT_TRUE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(graph->GetSymbolRadius(), 1);
    EXPECT_EQ(graph->GetClassColor(0), RGB(255, 0, 0));
    EXPECT_EQ(graph->GetClassColor(1), RGB(255, 0, 255));
    // The dark green default is no entry of the combo: its nearest entry comes back.
    EXPECT_EQ(graph->GetClassColor(2), RGB(0, 128, 0));
    CPenAttr pen;
    graph->GetMarkers().GetPen(1, pen);
    EXPECT_EQ(pen.GetColor(), RGB(255, 0, 255));
    EXPECT_EQ(graph->GetMarkers().GetMarkerSize(1).cx, 2);
    EXPECT_EQ(graph->GetDirection(), 3);
}

// --- Records

TEST_F(AvtdDisperTest, DiagramsSurviveSaveAndOpenAndDamagedRecordsFailCleanly)
{
    Register(MakeOrientTable(kOrientRecords));
    CAvtdGraph* avtd = PlaceAvtd();
    CDisperGraph* disper = PlaceDisper(POINT{18000, 4000});
    ASSERT_NE(avtd, nullptr);
    ASSERT_NE(disper, nullptr);
    ASSERT_TRUE(avtd->SetGridSettings(15, 2.5, 1));
    avtd->SetMethod(CAvtdGraph::kMethodCircles);
    avtd->SetBasis(CAvtdGraph::kBasisWhole);
    avtd->Recompute(TRUE);
    avtd->SyncLegend();
    ASSERT_TRUE(disper->SetSymbolRadius(120));
    disper->SetClassColor(0, RGB(0xEF, 0xCD, 0xAB));
    disper->BuildMarkers();
    disper->SetDirection(3);

    const std::string path = (m_dir / "avtd.tvp").string();
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str())) << m_doc.GetErrorText().c_str();
    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    ASSERT_EQ(loaded.GetPage(0)->GetItemCount(), 2);
    auto* a = dynamic_cast<CAvtdGraph*>(loaded.GetPage(0)->GetItem(0));
    auto* d = dynamic_cast<CDisperGraph*>(loaded.GetPage(0)->GetItem(1));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Store(*a), Store(*avtd));
    EXPECT_EQ(Store(*d), Store(*disper));
    EXPECT_TRUE(a->IsDataReady());
    EXPECT_TRUE(d->IsDataReady());
    EXPECT_FALSE(a->CanActivate());
    EXPECT_FALSE(d->CanActivate());
    EXPECT_EQ(a->GetAzimuthInterval(), 15);
    EXPECT_EQ(a->GetGrid().GetRowCount(), avtd->GetGrid().GetRowCount());
    EXPECT_EQ(a->GetCountedRecords(), 10);
    EXPECT_TRUE(a->GetAvtdLegend()->IsCircleMode());
    EXPECT_EQ(d->GetClassColor(0), RGB(0xEF, 0xCD, 0xAB));
    EXPECT_EQ(d->GetDisperLegend()->GetMarkers(), &d->GetMarkers());
    EXPECT_EQ(d->GetLegend()->GetParentItem(), d);
    EXPECT_TRUE(CadLog(*a) == CadLog(*avtd));
    EXPECT_TRUE(CadLog(*d) == CadLog(*disper));
    EXPECT_EQ(Contents(loaded), Contents(m_doc));

    // Values no page gives are refused as a whole.
    const ByteVector avtdBytes = Store(*avtd);
    const ByteVector settings = Bytes({Int32(200), Int32(15), Double(2.5), Double(1), Int32(1), Int32(1)});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ByteVector avtdDamages[] = {
        Bytes({Int32(0), Int32(15), Double(2.5), Double(1), Int32(1), Int32(1)}),
        Bytes({Int32(CAvtdGraph::kMaxRefRadius + 1), Int32(15), Double(2.5), Double(1), Int32(1), Int32(1)}),
        Bytes({Int32(200), Int32(0), Double(2.5), Double(1), Int32(1), Int32(1)}),
        Bytes({Int32(200), Int32(361), Double(2.5), Double(1), Int32(1), Int32(1)}),
        Bytes({Int32(200), Int32(15), Double(0), Double(1), Int32(1), Int32(1)}),
        Bytes({Int32(200), Int32(15), Double(-2.5), Double(1), Int32(1), Int32(1)}),
        Bytes({Int32(200), Int32(15), Double(nan), Double(1), Int32(1), Int32(1)}),
        Bytes({Int32(200), Int32(15), Double(2.5), Double(nan), Int32(1), Int32(1)}),
        Bytes({Int32(200), Int32(15), Double(2.5), Double(1), Int32(2), Int32(1)}),
        Bytes({Int32(200), Int32(15), Double(2.5), Double(1), Int32(1), Int32(-1)}),
    };
    for (const ByteVector& damage : avtdDamages) {
        ByteVector record = avtdBytes;
        ASSERT_TRUE(Patch(record, settings, damage));
        CAvtdGraph target;
        EXPECT_FALSE(LoadItem(target, record));
    }
    CAvtdGraph good;
    EXPECT_TRUE(LoadItem(good, avtdBytes));
    // The edges of those ranges load.
    for (const ByteVector& edge : {Bytes({Int32(CAvtdGraph::kMaxRefRadius), Int32(360), Double(2.5), Double(1), Int32(0), Int32(0)}),
                                   Bytes({Int32(1), Int32(1), Double(2.5), Double(1), Int32(1), Int32(1)})}) {
        ByteVector record = avtdBytes;
        ASSERT_TRUE(Patch(record, settings, edge));
        CAvtdGraph target;
        EXPECT_TRUE(LoadItem(target, record));
    }

    const ByteVector disperBytes = Store(*disper);
    const ByteVector symbols = Bytes({Int32(120), Int32(CMarkerSet::kCircle)});
    for (const ByteVector& damage : {Bytes({Int32(0), Int32(0)}), Bytes({Int32(CDisperGraph::kMaxSymbolRadius + 1), Int32(0)}),
                                     Bytes({Int32(120), Int32(CMarkerSet::kShapeCount)}), Bytes({Int32(120), Int32(-1)})}) {
        ByteVector record = disperBytes;
        ASSERT_TRUE(Patch(record, symbols, damage));
        CDisperGraph target;
        EXPECT_FALSE(LoadItem(target, record));
    }
    {
        ByteVector record = disperBytes;
        ASSERT_TRUE(Patch(record, symbols, Bytes({Int32(CDisperGraph::kMaxSymbolRadius), Int32(CMarkerSet::kShapeCount - 1)})));
        CDisperGraph target;
        EXPECT_TRUE(LoadItem(target, record));
    }
    FeedDamagedCopies<CAvtdGraph>(avtdBytes, 41);
    FeedDamagedCopies<CDisperGraph>(disperBytes, 40);
}

} // namespace
