// The count diagram on a page with a registered data set: counting, levels, layout of the
// information box and the legends, drawing (device and CAD), the property sheet's count
// and contour pages, the data-set question, and the stored form.
#include "CountingPoints.h"
#include "DiagramTestData.h"
#include "NetTestHelpers.h"
#include "NetsResources.h"
#include "data/CCategoryCond.h"
#include "data/CRealRangeCond.h"
#include "platform/CRecordDC.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocPage.h"
#include "nets/CCntDiagram.h"
#include "platform/CArchive.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Makes n records of one dip direction and dip, so every pole falls on the same spot of the net;
// only the first field differs between them.
std::vector<DiagramRec> Same(int n, int dipDir, int dip)
{
    std::vector<DiagramRec> records;
    for (int i = 0; i < n; ++i)
        records.push_back(DiagramRec{1.0 + i, dipDir, dip, 1});
    return records;
}

// A fixed seed makes the random orientations repeat from run to run: dip directions 0 to 359 and
// dips 0 to 90.
std::vector<DiagramRec> Uniform(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<DiagramRec> records;
    for (int i = 0; i < n; ++i)
        records.push_back(DiagramRec{double(i), int(rng() % 360), int(rng() % 91), 1});
    return records;
}

// What the grid should hold for the records: each record's pole counted over all points.
std::vector<int> ExpectedCounts(const std::vector<DiagramRec>& records)
{
    std::vector<int> counts(CCountGrid::kPointCount, 0);
    for (const DiagramRec& r : records) {
        // Each record's dip direction and dip become a strike and dip, then a pole through
        // PlaneToPole, and counting::BruteForceAdd counts it at every grid point, apart from the
        // diagram's own counting.
        COrientation o;
        o.SetDipDirDip(r.dipDir, r.dip);
        CNetProjParams p;
        p.azimuth = o.strike;
        p.angle = o.dip;
        CNetProjection::PlaneToPole(&p);
        counting::BruteForceAdd(counts, p.azimuth, p.angle);
    }
    return counts;
}

std::vector<int> GridCounts(const CCntDiagram& d)
{
    // The grid's counts, kPointCount of them, are copied out so that whole grids can be compared.
    return std::vector<int>(d.GetGrid().GetCounts(), d.GetGrid().GetCounts() + CCountGrid::kPointCount);
}

std::vector<double> Levels(const CCntDiagram& d)
{
    std::vector<double> levels;
    for (int i = 0; i < d.GetGrid().GetLevelCount(); ++i)
        levels.push_back(d.GetGrid().GetLevel(i));
    return levels;
}

bool Logged(const CRecordCadWriter& cad, const std::string& entry)
{
    // True only when some log entry equals the text exactly, not when it merely contains it.
    return std::find(cad.Log().begin(), cad.Log().end(), entry) != cad.Log().end();
}

class CountDiagramTest : public DiagramDataTest {
protected:
    // Creates the count diagram on the test's page at the given point with no size, and gives null
    // if the created item is of another type, which the tests check with ASSERT_NE.
    CCntDiagram* Place(POINT at = POINT{10000, 10000})
    {
        const int index = m_page.CreateItemAt(CTavixDocItem::kTypeCntDiagram, 0, at, SIZE{0, 0});
        EXPECT_GE(index, 0);
        return dynamic_cast<CCntDiagram*>(m_page.GetItem(index));
    }

    CTavixDocPage m_page;
};

TEST_F(CountDiagramTest, NewDiagramCountsAndLaysOutItsBoxes)
{
    Register(MakeDiagramTable(Same(10, 0, 0)));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetTypeCode(), 34);
    EXPECT_TRUE(d->IsSymbolMode());
    EXPECT_TRUE(d->IsByCount());
    EXPECT_TRUE(d->GetShowCounts());
    EXPECT_FALSE(d->GetShowContours());
    EXPECT_TRUE(d->GetAutoLevels());
    EXPECT_EQ(d->GetLevelCount(), 6);

    // Ten poles at the centre: the centre and the first ring count 10 each.
    const CCountGrid& grid = d->GetGrid();
    EXPECT_EQ(grid.GetPoleCount(), 10);
    EXPECT_EQ(grid.GetMaxCount(), 10);
    EXPECT_EQ(grid.GetMinCount(), 10);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(grid.GetCount(i), 10) << i;
    EXPECT_EQ(grid.GetCount(6), 0);
    // The classes by count are max(1, round(10 i / 5)) for i from 0 to 5: 0 raised to 1, then 2,
    // 4, 6, 8 and 10.
    EXPECT_EQ(Levels(*d), (std::vector<double>{1, 2, 4, 6, 8, 10}));

    const RECT r = d->GetRect();
    const int cx = (r.left + r.right) / 2;
    EXPECT_TRUE(d->GetInfoBox()->IsVisible());
    // The information box sits 1000 below the net's bottom on its centre line, and the legends
    // 3000 below, the count legend centred and the contour legend 7/5 of the count legend's width
    // further right.
    EXPECT_EQ(d->GetInfoBox()->GetPosition(), (POINT{cx, r.bottom + 1000}));
    EXPECT_EQ(d->GetInfoBox()->GetText(), CString("データ数：10/10\n投影法：  シュミット  下半球(L.H)"));
    CCntLegend* count = d->GetCountLegend();
    CContourLegend* contour = d->GetContourLegend();
    EXPECT_TRUE(count->IsVisible());
    EXPECT_TRUE(contour->IsVisible());
    const int w = count->GetSize().cx;
    EXPECT_EQ(count->GetPosition(), (POINT{cx - w / 2, r.bottom + 3000}));
    EXPECT_EQ(contour->GetPosition(), (POINT{cx - w / 2 + w * 7 / 5, r.bottom + 3000}));
    // In symbol mode the count legend has three columns and six rows, one per class; in number
    // mode it has one column, as the drawing test checks.
    EXPECT_EQ(count->GetColumnCount(), 3);
    EXPECT_EQ(count->GetRowCount(), 6);
    EXPECT_EQ(count->GetValues(), (std::vector<unsigned>{1, 2, 4, 6, 8, 10}));
    EXPECT_EQ(contour->GetRows(), 6);
    EXPECT_EQ(count->GetParentItem(), d);
    EXPECT_NE(count->GetUniqueId(), contour->GetUniqueId());

    // The sub-items move with the net.
    const POINT before = contour->GetPosition();
    // The move is (2000, 500) from (10000, 10000), and the hit test at the contour legend's new
    // place must find the legend, not the net.
    d->SetPosition(POINT{12000, 10500});
    EXPECT_EQ(contour->GetPosition(), (POINT{before.x + 2000, before.y + 500}));
    EXPECT_EQ(d->HitTestItem(POINT{before.x + 2000 + 10, before.y + 500 + 10}), contour);
}

TEST_F(CountDiagramTest, CountsEqualBruteForceOnBothNetsAndHemispheres)
{
    // Counts must match the brute force for uniform and clustered data under both projections and
    // both hemispheres, so neither setting may change which grid points a pole counts at.
    for (const auto& records : {Uniform(300, 3), TwoClusters(9)}) {
        Register(MakeDiagramTable(records));
        CCntDiagram* d = Place();
        ASSERT_NE(d, nullptr);
        const std::vector<int> expected = ExpectedCounts(records);
        for (BOOL wulff : {FALSE, TRUE}) {
            for (int hemisphere : {1, -1}) {
                d->SetProjectionFlag(wulff);
                d->SetHemisphere(hemisphere);
                d->Recount(FALSE);
                EXPECT_EQ(d->GetGrid().GetPoleCount(), int(records.size()));
                EXPECT_EQ(GridCounts(*d), expected) << wulff << " " << hemisphere;
            }
        }
        // The diagram is deleted so that each data set is counted by a newly placed one.
        m_page.DeleteItem(d);
    }
}

TEST_F(CountDiagramTest, AutomaticLevelsByModeAndCount)
{
    Register(MakeDiagramTable(Same(10, 200, 30)));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetGrid().GetMaxCount(), 10);

    // Number mode by count with a largest count of 10: round(10 (i + 1) / 6) turns 1.67 into 2,
    // 3.33 into 3, then 5, 6.67 into 7, 8.33 into 8, and 10.
    d->SetSymbolMode(FALSE);
    d->SetLevelCount(6);
    d->Recount(TRUE);
    EXPECT_EQ(Levels(*d), (std::vector<double>{2, 3, 5, 7, 8, 10}));
    // By percent all 10 poles share a point, 100 percent, and cutting 100 (i + 1) / 6 gives 16,
    // 33, 50, 66, 83 and 100.
    d->SetByCount(FALSE);
    d->SetLevelCount(6);
    d->Recount(TRUE);
    EXPECT_EQ(Levels(*d), (std::vector<double>{16, 33, 50, 66, 83, 100}));

    d->SetSymbolMode(TRUE);
    d->SetByCount(TRUE);
    // Ten levels asked in symbol mode are held to six, and the symbol classes equal the levels.
    d->SetLevelCount(10);
    d->Recount(TRUE);
    EXPECT_EQ(d->GetLevelCount(), 6);
    EXPECT_EQ(Levels(*d), (std::vector<double>{1, 2, 4, 6, 8, 10}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d->GetGrid().GetSymbolClass(i), (std::vector<double>{1, 2, 4, 6, 8, 10})[size_t(i)]);

    // Automatic levels off: a recount keeps the levels.
    d->SetAutoLevels(FALSE);
    // With automatic levels off, a count of 3 keeps the first three of the stored levels 1, 2, 4,
    // so level 2 is 4.
    d->SetLevelCount(3);
    d->Recount(FALSE);
    EXPECT_EQ(d->GetGrid().GetLevelCount(), 3);
    EXPECT_EQ(d->GetGrid().GetLevel(2), 4.0);
}

// Seven equal poles and two others: a largest count of 7 of 9 poles, where rounding and
// cutting part. Classes by count are max(1, round(7 i / 5)), by percent cut(777.7 i / 5) / 10;
// contour levels by count round(7 (i + 1) / 6), by percent cut(77.7 (i + 1) / 6).
TEST_F(CountDiagramTest, LevelsAndClassesOfAShareThatIsNoWholeNumber)
{
    std::vector<DiagramRec> records = Same(7, 200, 30);
    const std::vector<DiagramRec> other = Same(2, 20, 70);
    records.insert(records.end(), other.begin(), other.end());
    Register(MakeDiagramTable(records));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetGrid().GetMaxCount(), 7);
    ASSERT_EQ(d->GetGrid().GetPoleCount(), 9);
    struct Case {
        BOOL symbols, byCount;
        std::vector<double> classes, levels;
    };
    // Traced by count: 7 i / 5 is 0, 1.4, 2.8, 4.2, 5.6, 7, rounded to 0, 1, 3, 4, 6, 7 and raised
    // to at least 1, and the repeated 1 leaves five levels. In number mode round(7 (i + 1) / 6)
    // turns 3.5 into 4, and by percent 77.7 (i + 1) / 6 gives 12.95, 25.9, 38.85, 51.8, 64.75,
    // 77.7, cut to 12, 25, 38, 51, 64, 77.
    const Case cases[] = {
        {TRUE, TRUE, {1, 1, 3, 4, 6, 7}, {1, 3, 4, 6, 7}},
        {TRUE, FALSE, {0, 15, 31, 46, 62, 77}, {0, 15, 31, 46, 62, 77}},
        {FALSE, TRUE, {}, {1, 2, 4, 5, 6, 7}},
        {FALSE, FALSE, {}, {12, 25, 38, 51, 64, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "symbols " << c.symbols << " by count " << c.byCount);
        d->SetSymbolMode(c.symbols);
        d->SetByCount(c.byCount);
        d->SetLevelCount(6);
        d->Recount(TRUE);
        // Layout gives the legends the new classes before the count legend is compared.
        d->Layout(FALSE);
        EXPECT_EQ(Levels(*d), c.levels);
        if (!c.symbols)
            continue;
        std::vector<double> classes(CCountGrid::kClassCount);
        d->GetGrid().GetSymbolClasses(classes.data());
        EXPECT_EQ(classes, c.classes);
        // The count legend shows the classes.
        EXPECT_EQ(d->GetCountLegend()->GetValues(), std::vector<unsigned>(c.classes.begin(), c.classes.end()));
    }
    // The symbol legend's rows from the top: the largest class, then each range of
    // neighbouring classes downwards.
    d->SetSymbolMode(TRUE);
    d->SetByCount(TRUE);
    d->SetLevelCount(6);
    d->Recount(TRUE);
    d->Layout(FALSE);
    CRecordDC dc;
    CDrawContext ctx(&dc);
    CRecordCadWriter cad;
    ctx.AttachCadWriter(&cad);
    d->GetCountLegend()->SetVisible(TRUE);
    d->GetCountLegend()->Draw(&dc, ctx);
    std::vector<std::string> rows;
    // Legend rows are the TextInRect entries that contain the count unit but not the heading's
    // word; the last word of each entry is the row's text.
    for (const std::string& s : cad.Log())
        if (s.rfind("TextInRect", 0) == 0 && s.find(CString("個").str()) != std::string::npos &&
            s.find(CString("凡例").str()) == std::string::npos)
            rows.push_back(s.substr(s.rfind(' ') + 1));
    // From the classes 1, 1, 3, 4, 6, 7: the top row is 7 alone, then the ranges 6 to 7, 4 to 6, 3
    // to 4, 1 to 3, and 1 to 1 from the two equal lowest classes.
    const std::vector<std::string> expected = {CString("7個").str(),    CString("6～7個").str(), CString("4～6個").str(),
                                               CString("3～4個").str(), CString("1～3個").str(), CString("1～1個").str()};
    EXPECT_EQ(rows, expected);

    // Fewer symbol levels pick classes {5}, {0, 5}, {0, 3, 5}, {0, 2, 4, 5}, {0, 2, 3, 4, 5}
    // of the classes 1, 1, 3, 4, 6, 7.
    const std::vector<double> picked[] = {{7}, {1, 7}, {1, 4, 7}, {1, 3, 6, 7}, {1, 3, 4, 6, 7}};
    d->SetSymbolMode(TRUE);
    d->SetByCount(TRUE);
    for (int n = 1; n <= 5; ++n) {
        d->SetLevelCount(n);
        d->Recount(TRUE);
        EXPECT_EQ(Levels(*d), picked[n - 1]) << n << " levels";
    }
}

// In numbers by percent the count legend shows the smallest and the largest count as
// shares of the poles cut to whole percent: 1 and 10 of 15 poles give 6 and 66.
TEST_F(CountDiagramTest, NumberLegendCutsThePercentages)
{
    // Fifteen poles in three groups of 10, 1 and 4, so the smallest count is 1 and the largest 10.
    std::vector<DiagramRec> records = Same(10, 200, 30);
    for (const DiagramRec& r : Same(1, 20, 70))
        records.push_back(r);
    for (const DiagramRec& r : Same(4, 110, 80))
        records.push_back(r);
    Register(MakeDiagramTable(records));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    d->SetSymbolMode(FALSE);
    d->SetByCount(FALSE);
    d->Recount(TRUE);
    d->Layout(FALSE);
    ASSERT_EQ(d->GetGrid().GetMinCount(), 1);
    ASSERT_EQ(d->GetGrid().GetMaxCount(), 10);
    // 1 of 15 is 6.67 percent and 10 of 15 is 66.67, both cut, not rounded.
    EXPECT_EQ(d->GetCountLegend()->GetValues(), (std::vector<unsigned>{6, 66}));
}

TEST_F(CountDiagramTest, EqualLevelsCollapse)
{
    Register(MakeDiagramTable(Same(2, 90, 45)));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    d->SetSymbolMode(FALSE);
    // Two equal poles give a largest count of 2, so six number levels can only take the values 1
    // and 2; repeats merge and the level count drops to 2.
    d->SetLevelCount(6);
    d->Recount(TRUE);
    EXPECT_EQ(d->GetLevelCount(), 2);
    EXPECT_EQ(Levels(*d), (std::vector<double>{1, 2}));
}

TEST_F(CountDiagramTest, DrawsSymbolsNumbersAndContours)
{
    const std::vector<DiagramRec> records = TwoClusters(4);
    Register(MakeDiagramTable(records));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    const std::vector<int> counts = GridCounts(*d);
    // Counted points are the grid points with a count above 0, and the checks below need more than
    // 20 of them.
    const int counted = int(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 0; }));
    ASSERT_GT(counted, 20);

    CRecordDC dc;
    CDrawContext ctx(&dc);
    CRecordCadWriter cad;
    ctx.AttachCadWriter(&cad);
    d->Draw(&dc, ctx);
    EXPECT_EQ(ctx.GetCadFailureCount(), 0);
    // One symbol per counted point, plus the six of the count legend.
    EXPECT_EQ(CountOf(cad, "Symbol "), counted + 6);
    // The symbol at the centre-most point of the densest count is class 5's triangle.
    const int densest = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    // The densest point is projected with the diagram's own parameters, so the expected symbol
    // position follows the current net and hemisphere; the offset's y is taken from the centre's
    // y.
    CNetProjParams p = d->GetProjParams();
    p.azimuth = int(CCountGrid::PointAzimuth(densest));
    p.angle = CCountGrid::PointAngle(densest);
    const POINT off = d->GetProjector().LineToNet(&p);
    CString symbol;
    symbol.Format("Symbol %d,%d 150 3 #0000FF 0 0.00", d->GetCenter().x + off.x, d->GetCenter().y - off.y);
    EXPECT_TRUE(Logged(cad, symbol.str())) << symbol.c_str();
    // The lines drawn without contours are counted here, so that the check below measures only
    // what the contours add.
    const int linesWithoutContours = CountOf(cad, "Line ");

    // Numbers in place of symbols, and the contour lines.
    d->SetSymbolMode(FALSE);
    d->SetShowContours(TRUE);
    d->Recount(TRUE);
    d->Layout(FALSE);
    cad.ClearLog();
    d->Draw(&dc, ctx);
    EXPECT_EQ(ctx.GetCadFailureCount(), 0);
    EXPECT_EQ(CountOf(cad, "Symbol "), 0);
    CString text;
    text.Format(" %d", counts[size_t(densest)]);
    int numbers = 0;
    // Point numbers are the TextInRect entries carrying the argument sequence shown; one is
    // expected for each counted point.
    for (const std::string& s : cad.Log())
        if (s.rfind("TextInRect ", 0) == 0 && s.find(" 5 8 ") != std::string::npos)
            ++numbers;
    EXPECT_EQ(numbers, counted);
    EXPECT_GT(CountOf(cad, "Line "), linesWithoutContours + 20);
    EXPECT_EQ(d->GetCountLegend()->GetColumnCount(), 1);
    CString range;
    // In number mode the count legend's single row shows the range from the smallest to the
    // largest count.
    range.Format("%d～%d個", d->GetGrid().GetMinCount(), d->GetGrid().GetMaxCount());
    EXPECT_EQ(d->GetCountLegend()->RangeText(0), range);

    // On a device: every contour level draws its polylines with its own pen.
    ctx.DetachCadWriter();
    dc.ClearRecords();
    d->Draw(&dc, ctx);
    int lineTos = 0;
    for (const CRecordDC::Record& r : dc.Records())
        lineTos += r.kind == CRecordDC::Kind::Polyline;
    EXPECT_GT(lineTos, 20);
}

TEST_F(CountDiagramTest, WithoutPolesTheLegendsShowZeros)
{
    // A diagram made directly, on no page and with no data, has no poles.
    CCntDiagram d;
    d.Layout(FALSE);
    // The contour legend keeps one row holding 0 and the count legend six zeros, rather than no
    // rows at all.
    EXPECT_EQ(d.GetContourLegend()->GetRows(), 1);
    EXPECT_EQ(d.GetContourLegend()->GetValues(), (std::vector<unsigned>{0}));
    EXPECT_EQ(d.GetCountLegend()->GetValues(), std::vector<unsigned>(6, 0u));

    CRecordDC dc;
    CDrawContext ctx(&dc);
    CRecordCadWriter cad;
    ctx.AttachCadWriter(&cad);
    d.GetContourLegend()->SetVisible(TRUE);
    d.GetContourLegend()->Draw(&dc, ctx);
    // The drawn legend must hold the first contour label and an entry ending in zero with the
    // count unit.
    bool label = false, value = false;
    for (const std::string& s : cad.Log()) {
        label = label || s.find("ｺﾝﾀｰ1: ") != std::string::npos;
        value = value || (s.size() >= 4 && s.compare(s.size() - CString("0個").GetLength(), std::string::npos,
                                                      CString("0個").str()) == 0);
    }
    EXPECT_TRUE(label);
    EXPECT_TRUE(value);
}

TEST_F(CountDiagramTest, RefreshAsksAboutTheFilterAndRecountsEitherWay)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    // Condition 2 of the data filter is a category condition; clearing its flag 1 and enabling it
    // leaves the filter out of its initial state, and RefreshData is then expected to ask.
    auto* sort = dynamic_cast<CCategoryCond*>(d->GetDataSource().GetFilter()->GetCondition(2));
    ASSERT_NE(sort, nullptr);
    sort->SetFlag(1, 0);
    sort->SetEnabled(TRUE);

    CScriptedUi ui;
    // Answering No keeps the filter, so the two filtered records stay out of the recount; Yes
    // resets it and all seven are counted.
    ui.QueueAnswer(IDNO);
    EXPECT_TRUE(d->RefreshData());
    EXPECT_TRUE(ui.HasMessage("ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？"));
    EXPECT_EQ(ui.LastMessage().caption, CString("ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑ"));
    EXPECT_EQ(d->GetGrid().GetPoleCount(), 5);   // the two category A records are filtered out

    ui.QueueAnswer(IDYES);
    EXPECT_TRUE(d->RefreshData());
    EXPECT_EQ(d->GetGrid().GetPoleCount(), 7);
}

TEST_F(CountDiagramTest, CountPageSwitchesTheModeAndRecomputesTheLevels)
{
    Register(MakeDiagramTable(Same(10, 200, 30)));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    d->SetSymbolMode(FALSE);
    d->Recount(TRUE);
    ASSERT_EQ(d->GetLevelCount(), 6);

    CScriptedUi ui;
    int shownLines = 0;
    // The handler runs when the property sheet is shown, and OnProperties returns true when the
    // sheet ends with OK.
    ui.OnDialog<CCountSheet>([&](CCountSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_countPage));
        EXPECT_EQ(sheet.m_countPage.IsDlgButtonChecked(IDC_COUNT_NUMBER), BST_CHECKED);
        sheet.m_countPage.CheckDlgButton(IDC_COUNT_NUMBER, BST_UNCHECKED);
        // Switching to symbols on the count page already changes the contour page before OK: its
        // header shows the symbol mode and its first labels 10 and 8 to 10, the top classes.
        sheet.m_countPage.CheckDlgButton(IDC_COUNT_SYMBOL, BST_CHECKED);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_contourPage));
        shownLines = sheet.m_contourPage.GetDlgItemInt(IDC_CONTOUR_LINES);
        EXPECT_EQ(sheet.m_contourPage.GetDlgItemText(IDC_CONTOUR_HEADER), CString("ｼﾝﾎﾞﾙ(個数)"));
        EXPECT_EQ(sheet.m_contourPage.GetDlgItemText(IDC_CONTOUR_LABEL1), CString("：10個"));
        EXPECT_EQ(sheet.m_contourPage.GetDlgItemText(IDC_CONTOUR_LABEL1 + 1), CString("：8～10個"));
        sheet.PressButton(IDOK);
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_EQ(shownLines, 6);
    EXPECT_TRUE(d->IsSymbolMode());
    EXPECT_EQ(d->GetLevelCount(), 6);
    // After OK the levels are recomputed for symbol mode, giving the classes of a largest count of
    // 10.
    EXPECT_EQ(Levels(*d), (std::vector<double>{1, 2, 4, 6, 8, 10}));
}

TEST_F(CountDiagramTest, ContourPageChecksLinesAndLevels)
{
    Register(MakeDiagramTable(Same(9, 200, 30)));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    d->SetSymbolMode(FALSE);
    d->SetAutoLevels(FALSE);
    d->Recount(TRUE);

    // Three lines, then the levels 5, 3, 5: stored once each, in order.
    CScriptedUi ui;
    ui.OnDialog<CCountSheet>([](CCountSheet& sheet) {
        CContourPage& page = sheet.m_contourPage;
        ASSERT_TRUE(sheet.SetActivePage(&page));
        page.SetDlgItemText(IDC_CONTOUR_LINES, "3");
        // The line count is taken when the edit loses focus: the sheet's grid then holds three
        // levels, and the edits beyond the third are disabled and emptied.
        page.OnNotify(IDC_CONTOUR_LINES, EN_KILLFOCUS);
        EXPECT_EQ(sheet.m_grid.GetLevelCount(), 3);
        EXPECT_TRUE(page.Controls().IsEnabled(IDC_CONTOUR_LEVEL3));
        EXPECT_FALSE(page.Controls().IsEnabled(IDC_CONTOUR_LEVEL4));
        EXPECT_EQ(page.GetDlgItemText(IDC_CONTOUR_LEVEL4), CString(""));
        page.SetDlgItemText(IDC_CONTOUR_LEVEL1, "5");
        page.SetDlgItemText(IDC_CONTOUR_LEVEL2, "3");
        page.SetDlgItemText(IDC_CONTOUR_LEVEL3, "5");
        sheet.PressButton(IDOK);
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    // The levels 5, 3, 5 are stored sorted and without the repeat, so the count falls from 3 to 2.
    EXPECT_EQ(d->GetLevelCount(), 2);
    EXPECT_EQ(Levels(*d), (std::vector<double>{3, 5}));

    // A level of 0 by count is refused; in percent it is taken.
    ui.Reset();
    ui.OnDialog<CCountSheet>([](CCountSheet& sheet) {
        CContourPage& page = sheet.m_contourPage;
        ASSERT_TRUE(sheet.SetActivePage(&page));
        // By count a level of 0 is refused, and so is 10, above the largest count 9; each refusal
        // keeps the sheet open and puts the focus on the offending edit.
        page.SetDlgItemText(IDC_CONTOUR_LEVEL1, "0");
        sheet.PressButton(IDOK);
        EXPECT_FALSE(sheet.IsEnded());
        EXPECT_EQ(page.GetFocusControl(), IDC_CONTOUR_LEVEL1);
        page.SetDlgItemText(IDC_CONTOUR_LEVEL1, "10");   // above the largest count
        sheet.PressButton(IDOK);
        EXPECT_FALSE(sheet.IsEnded());
        sheet.PressButton(IDCANCEL);
    });
    // Cancel makes OnProperties return false, and the levels stay 3 and 5.
    EXPECT_FALSE(d->OnProperties(nullptr));
    EXPECT_TRUE(ui.HasMessage("ｺﾝﾀｰ刻み値が不正です"));
    EXPECT_EQ(Levels(*d), (std::vector<double>{3, 5}));

    // By percent, with the levels kept by the recount, 0 and 100 are both accepted.
    d->SetByCount(FALSE);
    d->Recount(FALSE);
    ui.Reset();
    ui.OnDialog<CCountSheet>([](CCountSheet& sheet) {
        CContourPage& page = sheet.m_contourPage;
        ASSERT_TRUE(sheet.SetActivePage(&page));
        page.SetDlgItemText(IDC_CONTOUR_LEVEL1, "0");
        page.SetDlgItemText(IDC_CONTOUR_LEVEL2, "100");
        sheet.PressButton(IDOK);
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_EQ(Levels(*d), (std::vector<double>{0, 100}));

    // Symbol mode holds six lines at most.
    d->SetSymbolMode(TRUE);
    d->Recount(FALSE);
    ui.Reset();
    ui.OnDialog<CCountSheet>([](CCountSheet& sheet) {
        CContourPage& page = sheet.m_contourPage;
        ASSERT_TRUE(sheet.SetActivePage(&page));
        // Seven lines in symbol mode are refused, with the focus on the line count.
        page.SetDlgItemText(IDC_CONTOUR_LINES, "7");
        sheet.PressButton(IDOK);
        EXPECT_FALSE(sheet.IsEnded());
        EXPECT_EQ(page.GetFocusControl(), IDC_CONTOUR_LINES);
        sheet.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(d->OnProperties(nullptr));
    EXPECT_TRUE(ui.HasMessage("ｼﾝﾎﾞﾙ表示でのﾗｲﾝ数は6本以下です"));
}

// Without counted poles there is no largest count: in number mode by count a level only
// has to be at least 1 (holding it to the largest count, 0, would refuse every level and
// the page could never be left with OK).
TEST_F(CountDiagramTest, WithoutCountedPolesNumberLevelsHaveNoUpperBound)
{
    Register(MakeDiagramTable(Same(9, 200, 30)));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    auto* depth = dynamic_cast<CRealRangeCond*>(d->GetDataSource().GetFilter()->GetCondition(0));
    ASSERT_NE(depth, nullptr);
    // A range of 500 to 600 on condition 0 filters out all nine records, leaving no counted poles.
    depth->SetRange(500.0, 600.0, TRUE);
    d->SetSymbolMode(FALSE);
    d->SetAutoLevels(FALSE);
    d->Recount(TRUE);
    ASSERT_EQ(d->GetGrid().GetPoleCount(), 0);

    CScriptedUi ui;
    ui.OnDialog<CCountSheet>([](CCountSheet& sheet) {
        CContourPage& page = sheet.m_contourPage;
        ASSERT_TRUE(sheet.SetActivePage(&page));
        page.SetDlgItemText(IDC_CONTOUR_LINES, "2");
        page.OnNotify(IDC_CONTOUR_LINES, EN_KILLFOCUS);
        page.SetDlgItemText(IDC_CONTOUR_LEVEL1, "0");
        page.SetDlgItemText(IDC_CONTOUR_LEVEL2, "7");
        sheet.PressButton(IDOK);   // 0 is still refused
        EXPECT_FALSE(sheet.IsEnded());
        EXPECT_EQ(page.GetFocusControl(), IDC_CONTOUR_LEVEL1);
        // With 3 in place of 0, the level 7 is accepted although it lies above every count, since
        // there is no largest count to hold it to.
        page.SetDlgItemText(IDC_CONTOUR_LEVEL1, "3");
        sheet.PressButton(IDOK);
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_EQ(Levels(*d), (std::vector<double>{3, 7}));
}

TEST_F(CountDiagramTest, SerializationRoundTripAndDamage)
{
    Register(MakeDiagramTable(TwoClusters(2)));
    CCntDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    d->SetShowContours(TRUE);
    d->SetSymbolMode(FALSE);
    d->SetAutoLevels(FALSE);
    d->SetLevelCount(4);
    d->Recount(TRUE);
    // Levels typed in by hand, kept while automatic levels are off.
    const double manual[2] = {3, 5};
    d->SetLevelCount(2);
    d->GetGrid().SetLevels(2, manual);
    d->Layout(FALSE);
    // A legend symbol shape is changed too, so the stored form is checked to carry it.
    d->GetLegendSymbols().SetShape(2, CMarkerSet::kDot);
    const std::vector<BYTE> bytes = Store(*d);

    CCntDiagram copy;
    ASSERT_TRUE(LoadItem(copy, bytes));
    EXPECT_TRUE(copy.GetShowContours());
    EXPECT_FALSE(copy.IsSymbolMode());
    EXPECT_FALSE(copy.GetAutoLevels());
    EXPECT_EQ(copy.GetLevelCount(), d->GetLevelCount());
    EXPECT_EQ(Levels(copy), (std::vector<double>{3, 5}));
    EXPECT_EQ(copy.GetLegendSymbols().GetShape(2), CMarkerSet::kDot);
    EXPECT_EQ(GridCounts(copy), GridCounts(*d));
    EXPECT_EQ(copy.GetInfoBox()->GetText(), d->GetInfoBox()->GetText());
    EXPECT_EQ(copy.GetCountLegend()->GetParentItem(), &copy);
    EXPECT_EQ(copy.GetContourLegend()->GetValues(), d->GetContourLegend()->GetValues());
    // Storing the loaded copy must reproduce the bytes exactly.
    EXPECT_EQ(Store(copy), bytes);

    CArchive head;
    // Serializing only the CStereoNet part gives its length, the offset at which the diagram's own
    // part begins in the stored bytes.
    d->CStereoNet::Serialize(head);
    const size_t own = head.GetBuffer().size();
    // A level count of 11 (the fifth of the six ints after the version).
    for (int bad : {0, 11, -3}) {
        std::vector<BYTE> damaged = bytes;
        const std::vector<BYTE> v = Int32(bad);
        // own + 4 + 4 x 4 skips the 4-byte version and four 4-byte ints.
        std::copy(v.begin(), v.end(), damaged.begin() + long(own + 4 + 4 * 4));
        // The diagram's own part stays as it was.
        CCntDiagram target;
        // The values checked below are a new diagram's, six levels, symbol mode and no contours as
        // the first test shows, plus the square shape set here, so a refused load must leave the
        // diagram's part whole.
        target.GetLegendSymbols().SetShape(0, CMarkerSet::kSquare);
        EXPECT_FALSE(LoadItem(target, damaged)) << bad;
        EXPECT_EQ(target.GetLevelCount(), 6);
        EXPECT_TRUE(target.IsSymbolMode());
        EXPECT_FALSE(target.GetShowContours());
        EXPECT_EQ(target.GetLegendSymbols().GetShape(0), CMarkerSet::kSquare);
        EXPECT_EQ(target.GetCountLegend()->GetParentItem(), &target);
    }
    // Every cut from the start of the diagram's part onward, in steps of 3 bytes, must make the
    // load fail.
    for (size_t n = own; n < bytes.size(); n += 3) {
        CCntDiagram cut;
        EXPECT_FALSE(LoadItem(cut, std::vector<BYTE>(bytes.begin(), bytes.begin() + long(n)))) << n;
    }
    std::mt19937 rng(3);
    for (int round = 0; round < 100; ++round) {
        std::vector<BYTE> damaged = bytes;
        for (int k = 0; k < 4; ++k)
            damaged[own + rng() % (damaged.size() - own)] = BYTE(rng());
        CCntDiagram any;
        LoadItem(any, damaged);
    }
}

} // namespace
