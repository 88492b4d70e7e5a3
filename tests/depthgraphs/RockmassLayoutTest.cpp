// The rock-mass chart's members when the count and aperture graphs differ in size, its
// tracker handles with and without a depth scale, and which members a loaded chart shows.
#include "CadLog.h"
#include "DepthTestData.h"

#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CRockmassGraph.h"
#include "depthgraphs/CRockmassLegend.h"
#include "depthgraphs/CRockmassPropSheet.h"
#include "document/CDocItemText.h"
#include "document/CTavixDocPage.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class RockmassLayoutTest : public DepthPageTest {
protected:
    CRockmassGraph* Place(POINT at = POINT{3000, 5000})
    {
        const int index = m_page->CreateItemAt(CTavixDocItem::kTypeRockmassGraph, 0, at, SIZE{0, 0});
        return index < 0 ? nullptr : dynamic_cast<CRockmassGraph*>(m_page->GetItem(index));
    }
};

// The count and aperture graphs share the band after frequency; the chart reaches across
// the larger of the two, upright to the right, lying upwards from its bottom edge.
TEST_F(RockmassLayoutTest, CountAndApertureOfDifferentSizes)
{
    Register(MakeDepthTable(kDepthRecords));
    struct Case {
        int direction;
        LONG count, aperture;   // extents across the depth axis
    };
    const Case cases[] = {{0, 5000, 3000}, {0, 2000, 4500}, {3, 5000, 3000}, {3, 2000, 4500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.count) + " " + std::to_string(c.aperture));
        CRockmassGraph* chart = Place();
        ASSERT_NE(chart, nullptr);
        chart->SetDirection(c.direction);
        const bool lying = c.direction == 3;
        auto sized = [&](LONG across) { return lying ? SIZE{18000, across} : SIZE{across, 18000}; };
        chart->GetDensityGraph()->SetSize(sized(3000));
        chart->GetFreqGraph()->SetSize(sized(2500));
        chart->GetCountGraph()->SetSize(sized(c.count));
        chart->GetApertureGraph()->SetSize(sized(c.aperture));
        chart->CTavixDocItem::SetSize(chart->LayoutSubGraphs());

        const LONG across = 3000 + 2500 + std::max(c.count, c.aperture);
        EXPECT_EQ(chart->GetSize(), sized(across));
        const RECT r = chart->GetRect();
        const RECT count = chart->GetCountGraph()->GetRect();
        const RECT aperture = chart->GetApertureGraph()->GetRect();
        if (lying) {
            EXPECT_EQ(r.bottom - r.top, across);
            EXPECT_EQ(count.bottom, r.bottom - 5500);
            EXPECT_EQ(count.top, r.bottom - 5500 - c.count);
            EXPECT_EQ(aperture.bottom, r.bottom - 5500);
            EXPECT_EQ(std::min(count.top, aperture.top), r.top);
        } else {
            EXPECT_EQ(r.right - r.left, across);
            EXPECT_EQ(count.left, r.left + 5500);
            EXPECT_EQ(count.right, r.left + 5500 + c.count);
            EXPECT_EQ(aperture.left, r.left + 5500);
            EXPECT_EQ(std::max(count.right, aperture.right), r.right);
        }
    }
}

// A rectangle given to the chart (as the tracker gives it) is where the chart stands,
// upright and lying; its length along the depth axis is the rectangle's.
TEST_F(RockmassLayoutTest, ChartStandsInTheRectangleItIsGiven)
{
    Register(MakeDepthTable(kDepthRecords));
    for (const int direction : {0, 3}) {
        SCOPED_TRACE(direction);
        CRockmassGraph* chart = Place();
        ASSERT_NE(chart, nullptr);
        chart->SetDirection(direction);
        const bool lying = direction == 3;
        const RECT given = lying ? RECT{2000, 3000, 24000, 14000} : RECT{2000, 3000, 13000, 25000};
        chart->SetRect(given);
        const RECT r = chart->GetRect();
        EXPECT_EQ(r.left, given.left);
        if (lying) {
            EXPECT_EQ(r.bottom, given.bottom);
            EXPECT_EQ(r.right, given.right);
        } else {
            EXPECT_EQ(r.top, given.top);
            EXPECT_EQ(r.bottom, given.bottom);
        }
    }
}

// With a depth scale the chart's length along the depth axis is fixed: only the handles
// across it remain.
TEST_F(RockmassLayoutTest, TrackerHandlesFollowTheDepthScale)
{
    Register(MakeDepthTable(kDepthRecords));
    struct Case {
        int direction;
        BOOL scaled;
        DWORD handles;
    };
    const Case cases[] = {
        {0, FALSE, CTavixDocItem::kHandlesAll},
        {0, TRUE, CTavixDocItem::kHandlesLeftRight},
        {3, FALSE, CTavixDocItem::kHandlesAll},
        {3, TRUE, CTavixDocItem::kHandlesTopBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + (c.scaled ? " scaled" : ""));
        CRockmassGraph* chart = Place();
        ASSERT_NE(chart, nullptr);
        chart->GetDensityGraph()->SetDepthScaleMode(c.scaled);
        chart->SetDirection(c.direction);
        EXPECT_EQ(chart->GetHandleMask(), c.handles);
        // A click on the chart asks again.
        chart->HitTestItem(CTavixDocItem::RectCenter(chart->GetRect()));
        EXPECT_EQ(chart->GetHandleMask(), c.handles);
    }
}

// Only the members shown are drawn: each member's value title is in the chart's drawing
// while it is shown, and not while it is hidden.
TEST_F(RockmassLayoutTest, OnlyTheShownMembersAreDrawn)
{
    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place();
    ASSERT_NE(chart, nullptr);
    CDepthGraph* members[] = {chart->GetApertureGraph(), chart->GetCountGraph(), chart->GetFreqGraph(),
                              chart->GetDensityGraph()};
    for (int hidden = 0; hidden < 4; ++hidden) {
        SCOPED_TRACE(hidden);
        chart->ShowAperture(hidden != 0);
        chart->ShowCount(hidden != 1);
        chart->ShowFreq(hidden != 2);
        chart->ShowDensity(hidden != 3);
        const std::vector<std::string> log = CadLog(*chart);
        for (int i = 0; i < 4; ++i) {
            const std::string title = " " + members[i]->GetValueTitle()->GetText().str();
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [&](const std::string& e) {
                                        return e.rfind("TextInRect", 0) == 0 && EndsWith(e, title);
                                    }),
                      i == hidden ? 0 : 1)
                << i;
        }
    }
}

// Each member hidden alone stays hidden in the loaded chart, the others shown; the
// legend's title stays off or on as saved.
TEST_F(RockmassLayoutTest, HiddenMembersAndTheLegendTitleStayAsSavedAfterLoad)
{
    Register(MakeDepthTable(kDepthRecords));
    CRockmassGraph* chart = Place();
    ASSERT_NE(chart, nullptr);
    auto show = [](CRockmassGraph& c, int member, BOOL on) {
        switch (member) {
        case 0: c.ShowAperture(on); break;
        case 1: c.ShowCount(on); break;
        case 2: c.ShowFreq(on); break;
        default: c.ShowDensity(on); break;
        }
    };
    auto shown = [](const CRockmassGraph& c, int member) {
        const BOOL flags[] = {c.IsApertureShown(), c.IsCountShown(), c.IsFreqShown(), c.IsDensityShown()};
        return flags[member];
    };
    for (int hidden = 0; hidden < 4; ++hidden) {
        SCOPED_TRACE(hidden);
        const BOOL title = hidden % 2 ? TRUE : FALSE;
        CRockmassPropSheet sheet;
        chart->FillPropSheet(sheet);
        sheet.m_dispPage.m_showLegendTitle = title;
        chart->ApplyPropSheet(sheet);
        for (int i = 0; i < 4; ++i)
            show(*chart, i, i != hidden);
        const ByteVector bytes = Store(*chart);
        CRockmassGraph loaded;
        ASSERT_TRUE(LoadItem(loaded, bytes));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown(loaded, i), i != hidden ? TRUE : FALSE) << i;
        EXPECT_EQ(loaded.IsLegendTitleShown(), title);
        EXPECT_EQ(loaded.GetLegend()->IsTitleShown(), title);
    }
}

} // namespace
