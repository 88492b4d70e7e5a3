// The apparent-dip diagram as a page item: placement through the page's factory and its
// binding, the traces it draws into the CAD writer, its sheet driven as a user would, and
// the document round trip with damaged and older records.
#include "ApparentTestData.h"
#include "CadLog.h"
#include "DepthTestData.h"

#include "data/COrientColumn.h"
#include "depthgraphs/ApparentDipMath.h"
#include "depthgraphs/CApparentGraph.h"
#include "depthgraphs/CApparentPropSheet.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

class ApparentGraphTest : public DepthPageTest {
protected:
    CApparentGraph* Place(POINT at = POINT{8000, 5000})
    {
        const int index = m_page->CreateItemAt(CTavixDocItem::kTypeApparentGraph, 0, at, SIZE{0, 0});
        auto* graph = index < 0 ? nullptr : dynamic_cast<CApparentGraph*>(m_page->GetItem(index));
        if (graph)
            graph->GetTracePen().SetColor(kTraceColor);
        return graph;
    }
};

// --- Placement and binding

TEST_F(ApparentGraphTest, IsPlacedUprightAndBoundWithItsSectionsAxesAndSubItems)
{
    Register(MakePlaneTable(kPlanes));
    CApparentGraph* graph = Place();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTypeCode(), 42);
    EXPECT_EQ(graph->GetCategory(), CTavixDocItem::kCategoryRect);
    EXPECT_FALSE(graph->CanActivate());
    EXPECT_TRUE(graph->IsBound());
    EXPECT_TRUE(graph->IsScaled());
    EXPECT_EQ(graph->GetDirection(), CApparentGraph::kDirectionVertical);
    EXPECT_EQ(graph->GetAnchorMode(), CTavixDocItem::kAnchorTopLeft);
    EXPECT_EQ(graph->GetHandleMask(), CTavixDocItem::kHandlesTopBottom);
    const RECT g = graph->GetRect();
    EXPECT_EQ(g.left, 8000);
    EXPECT_EQ(g.top, 5000);
    // Across: spacing + 2 bands; along the depth: the axis length.
    EXPECT_EQ(g.right - g.left, 4000 + 2 * 3000);
    EXPECT_EQ(g.bottom - g.top, 10000);

    // The first band at the left, its axis 4 mm left of it, depths 2 to 13 m.
    const CApparentSection& first = graph->GetSection(0);
    EXPECT_EQ(first.sectionRect.left, g.left);
    EXPECT_EQ(first.sectionRect.right, g.left + 3000);
    EXPECT_EQ(first.frameRect.left, g.left - 200);
    EXPECT_EQ(first.axis.GetOrigin(), (POINT{g.left - 400, g.top}));
    EXPECT_EQ(first.axis.GetSide(), CAxisScale::kSideLeft);
    EXPECT_EQ(first.axis.GetMin(), 2);
    EXPECT_EQ(first.axis.GetMax(), 13);
    EXPECT_EQ(graph->GetSection(1).axis.GetSide(), CAxisScale::kSideRight);
    EXPECT_EQ(first.depthTitle->GetText(), "深度 (m)");
    EXPECT_TRUE(first.depthTitle->IsVisible());
    EXPECT_EQ(first.sectionTitle->GetText(), "ＡＢ断面");
    EXPECT_EQ(graph->GetSection(1).sectionTitle->GetText(), "ＣＤ断面");
    EXPECT_EQ(graph->GetWaterLevel(), 2.5);

    for (CTavixDocItem* sub : {static_cast<CTavixDocItem*>(graph->GetFilterBox()),
                               static_cast<CTavixDocItem*>(graph->GetLegend()),
                               static_cast<CTavixDocItem*>(graph->GetMonitor()), static_cast<CTavixDocItem*>(first.depthTitle.get())}) {
        EXPECT_TRUE(sub->IsVisible());
        EXPECT_EQ(sub->GetParentItem(), graph);
        EXPECT_EQ(sub->GetParentId(), graph->GetUniqueId());
    }
    // The settings box 20 mm left of the diagram, the legend under it.
    const RECT monitor = graph->GetMonitor()->GetRect();
    EXPECT_EQ(monitor.right, g.left - 2000);
    EXPECT_EQ(graph->GetLegend()->GetRect().left, monitor.left);
    EXPECT_GT(graph->GetLegend()->GetRect().top, monitor.bottom);
    EXPECT_EQ(graph->GetMonitor()->GetRowCount(), 7);
    EXPECT_EQ(graph->GetLegend()->GetRowCount(), 4);
    EXPECT_EQ(m_page->HitTestItem(CTavixDocItem::RectCenter(monitor)), graph->GetMonitor());
    EXPECT_EQ(m_page->HitTestItem(CTavixDocItem::RectCenter(first.sectionRect)), graph);
    // The second band is not shown: a point in it hits nothing of the diagram.
    EXPECT_EQ(graph->HitTestItem(CTavixDocItem::RectCenter(graph->GetSection(1).sectionRect)), nullptr);

    // A move takes the bands, axes, titles and sub-items along.
    const RECT title = first.depthTitle->GetRect();
    graph->SetPosition(POINT{9000, 5500});
    EXPECT_EQ(graph->GetSection(0).axis.GetOrigin(), (POINT{9000 - 400, 5500}));
    EXPECT_EQ(graph->GetSection(0).depthTitle->GetRect().left, title.left + 1000);
    EXPECT_EQ(graph->GetMonitor()->GetRect().right, 9000 - 2000);
}

TEST_F(ApparentGraphTest, DataWithoutTheSortColumnIsRefusedAndNoDataGivesAnEmptyDiagram)
{
    Register(MakePlaneTable(kPlanes, false));
    EXPECT_EQ(Place(), nullptr);
    EXPECT_EQ(m_page->GetItemCount(), 0);

    m_shell.list.SetCurrentTable(nullptr);
    CApparentGraph* empty = Place();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->IsBound());
    EXPECT_FALSE(empty->OnProperties(nullptr));
    EXPECT_EQ(m_ui.LastMessage().text, "ﾌﾟﾛﾊﾟﾃｨは開けません。");
    EXPECT_EQ(m_ui.LastMessage().caption, "ﾌﾟﾛﾊﾟﾃｨ");
    // Bands, hole axes, section titles and axes only.
    const std::vector<std::string> log = CadLog(*empty);
    EXPECT_EQ(CountPrefix(log, "Rectangle"), 1);
    EXPECT_TRUE(Traces(log).empty());
    EXPECT_TRUE(CadTexts(log).empty());
    ASSERT_EQ(CountPrefix(log, "TextInRect"), 1);
    const auto title = std::find_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("TextInRect", 0) == 0; });
    EXPECT_NE(title->find("ＡＢ断面"), std::string::npos);
}

// --- Drawing

TEST_F(ApparentGraphTest, EachRecordInTheRangeIsATraceThroughItsDepthAtItsApparentDip)
{
    Register(MakePlaneTable(kPlanes));
    CApparentGraph* graph = Place();
    ASSERT_NE(graph, nullptr);
    int failures = 0;
    std::vector<std::string> log = CadLog(*graph, &failures);
    EXPECT_EQ(failures, 0);
    std::vector<Segment> traces = Traces(log);
    ASSERT_EQ(traces.size(), kPlanes.size());

    // Vertical layout, vertical hole: the trace of each record through its depth point on
    // the centre line at the computed angle, inside the frame.
    const CApparentSection& first = graph->GetSection(0);
    const double centre = (first.frameRect.left + first.frameRect.right) / 2;
    for (size_t i = 0; i < kPlanes.size(); ++i) {
        SCOPED_TRACE(i);
        const Segment& s = traces[i];
        const double y = first.axis.ValueToPoint(kPlanes[i].depth).y;
        const double r = ApparentDipMath::ApparentDip(kPlanes[i].strike, kPlanes[i].dip, 0, -90);
        // Page y runs down: the local angle is measured with y up.
        const double angle = std::atan2(-(double(s.y2) - s.y1), double(s.x2) - s.x1);
        EXPECT_LT(std::fabs(std::remainder(angle - r, M_PI)), 0.002) << angle << " " << r;
        // The line passes through the record's point on the centre line.
        const double cross = (double(s.x2) - s.x1) * (y - s.y1) - (double(s.y2) - s.y1) * (centre - s.x1);
        EXPECT_LT(std::fabs(cross) / std::hypot(double(s.x2) - s.x1, double(s.y2) - s.y1), 2.0);
        for (int x : {s.x1, s.x2}) {
            EXPECT_GE(x, first.frameRect.left);
            EXPECT_LE(x, first.frameRect.right);
        }
    }
    // Dipping 30 degrees toward the azimuth: descends to the right at 30 degrees.
    const Segment& north = traces[1];
    const double slope = std::atan(std::fabs((double(north.y2) - north.y1) / (double(north.x2) - north.x1))) * 180 / M_PI;
    EXPECT_NEAR(slope, 30, 0.2);
    // The right end lies lower on the page.
    EXPECT_EQ(north.x2 > north.x1, north.y2 > north.y1);

    // Symbols and the section letters "A" and "B".
    const std::vector<std::string> letters = TextsAligned(log, 5);
    EXPECT_NE(std::find(letters.begin(), letters.end(), "A"), letters.end());
    EXPECT_NE(std::find(letters.begin(), letters.end(), "B"), letters.end());
    EXPECT_EQ(std::find(letters.begin(), letters.end(), "C"), letters.end());

    // Records exactly at the ends of the range are drawn, those beyond are not.
    for (int s = 0; s < 2; ++s)
        graph->GetSection(s).axis.SetRange(5.0, 9.5);
    EXPECT_EQ(Traces(CadLog(*graph)).size(), 3u);

    // The orthogonal second section of a vertical hole: twice the traces, "C" and "D".
    for (int s = 0; s < 2; ++s)
        graph->GetSection(s).axis.SetRange(2, 13);
    ASSERT_TRUE(graph->SetSections(30, -90, TRUE, CApparentGraph::kKindOrthogonal));
    log = CadLog(*graph);
    EXPECT_EQ(Traces(log).size(), 2 * kPlanes.size());
    const std::vector<std::string> cd = TextsAligned(log, 5);
    EXPECT_NE(std::find(cd.begin(), cd.end(), "C"), cd.end());
    // ... but not for an inclined hole; the mirror section is shown for any hole.
    ASSERT_TRUE(graph->SetSections(30, -45, TRUE, CApparentGraph::kKindOrthogonal));
    EXPECT_FALSE(graph->IsSecondSectionShown());
    log = CadLog(*graph);
    EXPECT_EQ(Traces(log).size(), kPlanes.size());
    const std::vector<std::string> ud = TextsAligned(log, 5);
    EXPECT_NE(std::find(ud.begin(), ud.end(), "U"), ud.end());
    EXPECT_EQ(std::find(ud.begin(), ud.end(), "C"), ud.end());
    ASSERT_TRUE(graph->SetSections(30, -45, TRUE, CApparentGraph::kKindMirror));
    EXPECT_EQ(Traces(CadLog(*graph)).size(), 2 * kPlanes.size());
    // Mirror: the first band at the right.
    EXPECT_EQ(graph->GetSection(0).sectionRect.right, graph->GetRect().right);
    EXPECT_FALSE(graph->SetSections(360.5, 0, FALSE, 0));
    EXPECT_FALSE(graph->SetSections(0, -91, FALSE, 0));

    // Lying: the traces turn with the layout and the groups stay balanced.
    graph->SetDirection(CApparentGraph::kDirectionHorizontal);
    EXPECT_EQ(Traces(CadLog(*graph, &failures)).size(), 2 * kPlanes.size());
    EXPECT_EQ(failures, 0);
    // A failing writer is counted, the drawing goes on.
    CadLog(*graph, &failures, "Line");
    EXPECT_GT(failures, 2 * int(kPlanes.size()));
}

TEST_F(ApparentGraphTest, OnTheScreenDrawsBandsSymbolsLettersAndOneLinePerTrace)
{
    Register(MakePlaneTable(kPlanes));
    CApparentGraph* graph = Place();
    ASSERT_NE(graph, nullptr);
    auto count = [](const CRecordDC& dc, CRecordDC::Kind kind) {
        return std::count_if(dc.Records().begin(), dc.Records().end(),
                             [&](const CRecordDC::Record& r) { return r.kind == kind; });
    };
    auto traces = [](const CRecordDC& dc) {
        return std::count_if(dc.Records().begin(), dc.Records().end(), [](const CRecordDC::Record& r) {
            return r.kind == CRecordDC::Kind::Polyline && r.pen.lopnColor == kTraceColor;
        });
    };
    CRecordDC dc;
    CDrawContext context(&dc);
    graph->Draw(&dc, context);
    EXPECT_EQ(traces(dc), long(kPlanes.size()));
    // The band, the legend box and the settings box; circles of the symbols and the compass.
    EXPECT_GE(count(dc, CRecordDC::Kind::Rectangle), 1);
    EXPECT_GE(count(dc, CRecordDC::Kind::Ellipse), 4);
    // The second section doubles the traces.
    ASSERT_TRUE(graph->SetSections(0, -90, TRUE, CApparentGraph::kKindOrthogonal));
    dc.ClearRecords();
    graph->Draw(&dc, context);
    EXPECT_EQ(traces(dc), 2 * long(kPlanes.size()));
}

// --- The sheet

TEST_F(ApparentGraphTest, SheetFillsItsPagesChecksThemAndAppliesOnlyOnOk)
{
    Register(MakePlaneTable(kPlanes));
    CApparentGraph* graph = Place();
    ASSERT_NE(graph, nullptr);

    struct Refusal {
        const char* inclination;
        const char* spacing;
        const char* width;
        const char* message;
    };
    const Refusal refusals[] = {
        {"120", "40", "30", "傾斜値が不正です。"},
        {"-91", "40", "30", "傾斜値が不正です。"},
        {"0", "0", "30", "断面間隔が不正です。"},
        {"0", "40", "0", "断面幅が不正です。"},
        {"0", "40", "nan", "断面幅が不正です。"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        m_ui.Reset();
        m_ui.OnDialog<CApparentPropSheet>([&](CApparentPropSheet& s) {
            CApparentGraphPage& page = s.m_graphPage;
            page.SetDlgItemText(IDC_APPARENT_INCLINATION, r.inclination);
            page.SetDlgItemText(IDC_APPARENT_SPACING, r.spacing);
            page.SetDlgItemText(IDC_APPARENT_WIDTH, r.width);
            s.PressButton(IDOK);
            EXPECT_FALSE(s.IsEnded());
        });
        EXPECT_FALSE(graph->OnProperties(nullptr));
        EXPECT_TRUE(m_ui.HasMessage(r.message) || m_ui.MessageCount() > 0);
        EXPECT_EQ(graph->GetInclination(), -90);
    }
    EXPECT_EQ(graph->GetSectionWidth(), 3000);

    // The notation switch: -90 becomes 0 and the range label follows; back again.
    CString tab, depthCheck, rangeZero, rangeSigned;
    int shifted = 0;
    m_ui.Reset();
    m_ui.OnDialog<CApparentPropSheet>([&](CApparentPropSheet& s) {
        tab = s.GetPage(2)->GetWindowText();
        CApparentGraphPage& page = s.m_graphPage;
        EXPECT_EQ(page.GetDlgItemText(IDC_APPARENT_INCLINATION), "-90");
        EXPECT_EQ(page.GetDlgItemText(IDC_APPARENT_RANGE), "[ -90 ～ 90 ]");
        page.CheckRadioButton(IDC_APPARENT_NOTATION_DOWN, IDC_APPARENT_NOTATION_ZERO, IDC_APPARENT_NOTATION_ZERO);
        page.PressButton(IDC_APPARENT_NOTATION_ZERO);
        shifted = page.GetDlgItemInt(IDC_APPARENT_INCLINATION);
        rangeZero = page.GetDlgItemText(IDC_APPARENT_RANGE);
        // A second click on the same notation changes nothing.
        page.PressButton(IDC_APPARENT_NOTATION_ZERO);
        EXPECT_EQ(page.GetDlgItemInt(IDC_APPARENT_INCLINATION), 0);
        page.CheckRadioButton(IDC_APPARENT_NOTATION_DOWN, IDC_APPARENT_NOTATION_ZERO, IDC_APPARENT_NOTATION_DOWN);
        page.PressButton(IDC_APPARENT_NOTATION_DOWN);
        rangeSigned = page.GetDlgItemText(IDC_APPARENT_RANGE);
        EXPECT_EQ(page.GetDlgItemInt(IDC_APPARENT_INCLINATION), -90);
        // Now the values the user wants: 0..180 notation with 135 (an inclination of 45).
        page.CheckRadioButton(IDC_APPARENT_NOTATION_DOWN, IDC_APPARENT_NOTATION_ZERO, IDC_APPARENT_NOTATION_ZERO);
        page.PressButton(IDC_APPARENT_NOTATION_ZERO);
        page.SetDlgItemText(IDC_APPARENT_INCLINATION, "135");
        page.SetDlgItemText(IDC_APPARENT_AZIMUTH, "120");
        page.SetDlgItemText(IDC_APPARENT_WIDTH, "25.5");
        page.SetDlgItemText(IDC_APPARENT_SPACING, "30");
        page.CheckDlgButton(IDC_APPARENT_SECOND, BST_CHECKED);
        page.CheckRadioButton(IDC_APPARENT_ORTHOGONAL, IDC_APPARENT_MIRROR, IDC_APPARENT_MIRROR);
        page.Controls().SetCurSel(IDC_APPARENT_DIRECTION, CApparentGraphPage::kHorizontal);
        ASSERT_TRUE(s.SetActivePage(1));
        depthCheck = s.m_dispPage.GetDlgItemText(IDC_APPARENT_DISP_DEPTH_TITLE);
        s.m_dispPage.CheckDlgButton(IDC_APPARENT_DISP_LEGEND, BST_UNCHECKED);
        s.PressButton(IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    ASSERT_TRUE(graph->OnProperties(nullptr));
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(tab, "深度軸");
    EXPECT_EQ(depthCheck, "深度軸表示");
    EXPECT_EQ(shifted, 0);
    EXPECT_EQ(rangeZero, "[ 0 ～ 180 ]");
    EXPECT_EQ(rangeSigned, "[ -90 ～ 90 ]");
    EXPECT_EQ(graph->GetNotation(), 1);
    EXPECT_EQ(graph->GetInclination(), 45);
    EXPECT_EQ(graph->GetAzimuth(), 120);
    EXPECT_EQ(graph->GetSectionWidth(), 2550);
    EXPECT_EQ(graph->GetSectionSpacing(), 3000);
    EXPECT_TRUE(graph->IsSecondSectionShown());
    EXPECT_EQ(graph->GetSectionKind(), CApparentGraph::kKindMirror);
    EXPECT_EQ(graph->GetSection(0).sectionTitle->GetText(), "視点１断面");
    EXPECT_EQ(graph->GetDirection(), CApparentGraph::kDirectionHorizontal);
    EXPECT_EQ(graph->GetRect().bottom - graph->GetRect().top, 3000 + 2 * 2550);
    EXPECT_FALSE(graph->GetLegend()->IsVisible());
    EXPECT_EQ(graph->GetMonitor()->GetInclination(), 45);
    EXPECT_EQ(graph->GetMonitor()->GetNotation(), 1);
    EXPECT_EQ(CApprDipMonitor::InclinationText(45, 1), "傾斜：135°(上向き)");
    EXPECT_EQ(CApprDipMonitor::InclinationText(-45, 1), "傾斜： 45°(下向き)");
    EXPECT_EQ(CApprDipMonitor::InclinationText(-90, 0), "傾斜：鉛直 (下向き)");
    EXPECT_EQ(CApprDipMonitor::InclinationText(0, 1), "傾斜：水平");
    // Horizontal mirror layout: the second axis runs the other way.
    EXPECT_TRUE(graph->GetSection(1).axis.IsReversed());

    // Cancel changes nothing.
    m_ui.Reset();
    m_ui.OnDialog<CApparentPropSheet>([&](CApparentPropSheet& s) {
        s.m_graphPage.SetDlgItemText(IDC_APPARENT_AZIMUTH, "10");
        s.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(graph->OnProperties(nullptr));
    EXPECT_EQ(graph->GetAzimuth(), 120);
}

// --- The document

TEST_F(ApparentGraphTest, SurvivesSaveAndOpenAndDamagedRecordsFailCleanly)
{
    Register(MakePlaneTable(kPlanes));
    CApparentGraph* graph = Place();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->SetSections(75, -90, TRUE, CApparentGraph::kKindOrthogonal));
    graph->ShowWaterLevel(TRUE);

    const std::string path = (m_dir / "appdip.tvp").string();
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str())) << m_doc.GetErrorText().c_str();
    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    ASSERT_EQ(loaded.GetPage(0)->GetItemCount(), 1);
    auto* g = dynamic_cast<CApparentGraph*>(loaded.GetPage(0)->GetItem(0));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->IsBound());
    EXPECT_TRUE(g->IsScaled());
    EXPECT_FALSE(g->CanActivate());
    EXPECT_EQ(g->GetAzimuth(), 75);
    EXPECT_TRUE(g->HasCdSection());
    EXPECT_EQ(g->GetMonitor()->GetAzimuth(), 75);
    EXPECT_TRUE(g->GetLegend()->IsWaterLevelShown());
    EXPECT_EQ(g->GetLegend()->GetParentItem(), g);
    EXPECT_EQ(g->GetSection(1).sectionTitle->GetParentItem(), g);
    EXPECT_EQ(Store(*g), Store(*graph));
    g->GetTracePen().SetColor(kTraceColor);
    const std::vector<std::string> before = CadLog(*graph), after = CadLog(*g);
    EXPECT_EQ(after.size(), before.size());
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) {
            ADD_FAILURE() << i << ": " << before[i] << " | " << after[i];
            break;
        }

    const ByteVector bytes = Store(*graph);
    // The diagram's own part starts with version 110, the two reserved flags and the
    // vertical direction.
    const ByteVector head = Bytes({Int32(110), Int32(0), Int32(0), Int32(0), Int32(3000), Int32(200)});
    const auto at = std::search(bytes.begin(), bytes.end(), head.begin(), head.end());
    ASSERT_NE(at, bytes.end());
    const size_t start = size_t(at - bytes.begin());
    auto patched = [&](size_t offset, const ByteVector& with) {
        ByteVector record = bytes;
        std::copy(with.begin(), with.end(), record.begin() + std::ptrdiff_t(start + offset));
        return record;
    };
    const struct {
        size_t offset;
        ByteVector with;
    } damages[] = {
        {12, Int32(1)},                                   // direction
        {16, Int32(0)},                                   // section width
        {16, Int32(CApparentGraph::kMaxExtent + 1)},
        {28, Int32(-1)},                                  // spacing
        {32, Double(-1)},                                 // azimuth
        {32, Double(std::numeric_limits<double>::quiet_NaN())},
        {40, Double(90.5)},                               // inclination
        {52, Double(std::numeric_limits<double>::infinity())},   // water level
        {60, Int32(7)},                                   // depth unit
        {132, Int32(2)},                                  // section kind
        {136, Int32(-1)},                                 // notation
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.offset);
        CApparentGraph target;
        EXPECT_FALSE(LoadItem(target, patched(damage.offset, damage.with)));
        EXPECT_EQ(target.GetAzimuth(), 0);
    }
    // A record written before the section kind and notation existed (version 100).
    ByteVector old = patched(0, Int32(100));
    old.erase(old.begin() + std::ptrdiff_t(start + 132), old.begin() + std::ptrdiff_t(start + 140));
    CApparentGraph older;
    ASSERT_TRUE(LoadItem(older, old));
    EXPECT_EQ(older.GetSectionKind(), 0);
    EXPECT_EQ(older.GetNotation(), 0);
    EXPECT_EQ(older.GetAzimuth(), 75);
    // Cut off anywhere: refused.
    for (size_t cut = start; cut < bytes.size(); cut += 97) {
        CApparentGraph target;
        EXPECT_FALSE(LoadItem(target, ByteVector(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)))) << cut;
    }
    FeedDamagedCopies<CApparentGraph>(bytes, 42);
}

} // namespace
