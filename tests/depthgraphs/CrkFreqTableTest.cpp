// The crack frequency graph's bin table as a plain computation over linked tables: bin
// counts and tops, totals, open and grout-filled counts, the filter, the visible parts of
// the bins on a depth axis, the storage rules, and the labels written for a bin.
#include "DepthTestData.h"

#include "data/CPositiveRangeCond.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CCrkFreqTable.h"
#include "document/CTavixDocItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Each case gives the deepest depth, the start and the interval, and expects the number of bins
// CountBins reports. Worked: 12.5 from 10 by 1 needs tops 10, 11 and 12. 13 also gives three,
// because a depth on the last bin's lower edge belongs to that bin. A depth exactly at the start,
// or less than an interval above it, still gets one bin. A zero, negative, NaN or infinite input
// gives 0.
TEST(CrkFreqBins, CountFollowsTheSpanFromTheStart)
{
    struct Case {
        double deepest, start, interval;
        int bins;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The largest accepted count is 100000: 100000 from 0 by 1 passes, but 100000.5 would need
    // 100001 bins and gives 0. 0.3 by 0.1 must give 3, even though 0.3 / 0.1 in doubles comes out
    // just under 3.
    const Case cases[] = {
        {12.5, 10, 1, 3},        // tops 10, 11, 12
        {13, 10, 1, 3},          // a whole number of intervals: the deepest on the last bin's lower edge
        {10, 10, 1, 1},          // every record at the start
        {9.5, 10, 1, 1},         // less than an interval above the start
        {9, 10, 1, 0},           // an interval or more above it
        {12.5, 10, 0, 0},
        {12.5, 10, -1, 0},
        {12.5, nan, 1, 0},
        {nan, 10, 1, 0},
        {12.5, 10, std::numeric_limits<double>::infinity(), 0},
        {100000, 0, 1, 100000},
        {100000.5, 0, 1, 0},     // more than the graph draws
        {1e9, 0, 1e-3, 0},
        {0.3, 0, 0.1, 3},
    };
    for (const Case& c : cases) {
        // The trace puts the case's inputs in any failure message, since the loop runs every case
        // in one test.
        SCOPED_TRACE(testing::Message() << c.deepest << " " << c.start << " " << c.interval);
        EXPECT_EQ(CCrkFreqTable::CountBins(c.deepest, c.start, c.interval), c.bins);
    }
}

// A bin is written {top, total, open, grouted}. The total is always labelled. The open count is
// labelled only when it is above 0. The grouted count and its share appear only when the grout row
// is shown and the grouted count is above 0. Worked share: 3 grouted of 7 is 42.86 %, and it is
// written "42".
TEST(CrkFreqBins, LabelsOfABin)
{
    struct Case {
        CCrkFreqBin bin;
        BOOL groutShown;
        const char *total, *open, *grouted, *percent;
    };
    const Case cases[] = {
        {{10, 7, 2, 3}, TRUE, "7", "2", "3", "42"},
        {{10, 7, 2, 3}, FALSE, "7", "2", "", ""},     // grout row off: no grouted count, no share
        {{10, 7, 0, 0}, TRUE, "7", "", "", ""},       // nothing open or grouted
        {{10, 0, 0, 0}, TRUE, "0", "", "", ""},
        {{10, 3, 3, 3}, TRUE, "3", "3", "3", "100"},
        {{10, 3, 1, 1}, TRUE, "3", "1", "1", "33"},   // whole numbers, truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bin.total << "/" << c.bin.open << "/" << c.bin.grouted);
        const CCrkFreqGraph::BinLabels labels = CCrkFreqGraph::MakeBinLabels(c.bin, c.groutShown);
        EXPECT_EQ(labels.total, c.total);
        EXPECT_EQ(labels.open, c.open);
        // The shown flags must agree with whether the texts are empty, so a drawer can test either
        // one.
        EXPECT_EQ(labels.openShown, *c.open != 0);
        EXPECT_EQ(labels.grouted, c.grouted);
        EXPECT_EQ(labels.percent, c.percent);
        EXPECT_EQ(labels.groutShown, *c.grouted != 0);
    }
    // A zero total gives a share of 0 instead of a division by zero.
    EXPECT_EQ(CCrkFreqGraph::GroutPercent(3, 0), 0);
    // 2000000000 * 100 does not fit in an int, yet the share must still come out as 100.
    EXPECT_EQ(CCrkFreqGraph::GroutPercent(2000000000, 2000000000), 100);
}

// --- Bound to a data link

class CrkFreqTableTest : public DepthDataTest {
protected:
    // Each call registers the table under the given file name and replaces m_item with a fresh
    // item. That item's data source is enabled and attached to the shell's current table, which is
    // the one just registered.
    void Link(const CDataTable& table, const char* name = "bh2.tvq")
    {
        Register(table, name);
        m_item = std::make_unique<CTavixDocItem>();
        m_item->GetDataSource().SetEnabled(TRUE);
        ASSERT_TRUE(m_item->GetDataSource().AttachTable(m_shell.list.GetCurrentTable()));
    }
    // Compute reads its records through this data source, so a filter set on m_item's source
    // changes what is counted.
    const CGraphDataSource* LinkOf() { return &m_item->GetDataSource(); }

    std::unique_ptr<CTavixDocItem> m_item;
    // One table object is reused for every Compute in a test, and each Compute replaces its bins.
    CCrkFreqTable m_table;
};

// Checks the count and every field of each bin. GetMaxTotal must equal the largest expected total,
// and an index outside 0..count-1 must give nullptr. An ASSERT here returns only from this helper,
// not from the calling test.
void ExpectBins(const CCrkFreqTable& table, const std::vector<CCrkFreqBin>& bins)
{
    ASSERT_EQ(table.GetCount(), int(bins.size()));
    int largest = 0;
    for (int i = 0; i < table.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const CCrkFreqBin* bin = table.GetBin(i);
        ASSERT_NE(bin, nullptr);
        EXPECT_DOUBLE_EQ(bin->top, bins[size_t(i)].top);
        EXPECT_EQ(bin->total, bins[size_t(i)].total);
        EXPECT_EQ(bin->open, bins[size_t(i)].open);
        EXPECT_EQ(bin->grouted, bins[size_t(i)].grouted);
        largest = std::max(largest, bins[size_t(i)].total);
    }
    EXPECT_EQ(table.GetMaxTotal(), largest);
    EXPECT_EQ(table.GetBin(-1), nullptr);
    EXPECT_EQ(table.GetBin(table.GetCount()), nullptr);
}

// Each case is a set of records, the columns the table keeps, the interval, the start and the
// expected bins. Trace of the first case: 10.0 (state 2) and 10.5 fall in bin 10, giving total 2
// and open 1. 11.99 (state 3) goes to bin 11 as grouted. 12.5 goes to bin 12. 9.99 lies above the
// start and is not counted.
TEST_F(CrkFreqTableTest, BinsCountAllOpenAndGroutFilledRecords)
{
    struct Case {
        const char* name;
        std::vector<DepthRec> records;
        int columns;
        double interval, start;
        std::vector<CCrkFreqBin> bins;
    };
    // State 1 密着, 2 開口 (open), 3 充填 (grout-filled).
    const Case cases[] = {
        {"start 10, interval 1, deepest 12.5",
         {{10.0, 0.5, 2}, {10.5, 0.0, 1}, {11.99, 1.0, 3}, {12.5, 2.0, 1}, {9.99, 3.0, 2}},
         kAllColumns, 1, 10,
         {{10, 2, 1, 0}, {11, 1, 0, 1}, {12, 1, 0, 0}}},
        {"a record on the last bin's lower edge is counted in it",
         {{10.0, 0.0, 1}, {13.0, 0.0, 3}},
         kAllColumns, 1, 10,
         {{10, 1, 0, 0}, {11, 0, 0, 0}, {12, 1, 0, 1}}},
        {"with an open category only that category is open, whatever the aperture",
         {{1.0, 0.0, 2}, {1.5, 3.0, 1}, {2.5, 0.4, 2}, {2.7, 5.0, 3}},
         kAllColumns, 2, 0,
         {{0, 2, 1, 0}, {2, 2, 1, 1}}},
        {"without one an aperture above 0 is open and nothing is grout-filled",
         {{1.0, 0.0, 2}, {1.5, 3.0, 1}, {2.5, 0.4, 2}, {2.7, 5.0, 3}},
         kDepthColumn | kApertureColumn, 2, 0,
         {{0, 2, 1, 0}, {2, 2, 2, 0}}},
        {"every record at the start",
         {{5.0, 1.0, 2}, {5.0, 0.0, 3}},
         kAllColumns, 1, 5,
         {{5, 2, 1, 1}}},
        {"the tops by repeated addition",
         {{0.05, 1.0, 2}, {0.25, 1.0, 2}},
         kAllColumns, 0.1, 0,
         {{0, 1, 1, 0}, {0.1, 0, 0, 0}, {0.1 + 0.1, 1, 1, 0}}},
    };
    // The counter gives each case its own file name when it registers its table.
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link(MakeDepthTable(c.records, c.columns), ("t" + std::to_string(++file) + ".tvq").c_str());
        ASSERT_TRUE(m_table.Compute(LinkOf(), c.interval, c.start));
        ExpectBins(m_table, c.bins);
        // The table keeps the interval and start it was computed with, and the graph's sheets
        // compare against these.
        EXPECT_EQ(m_table.GetInterval(), c.interval);
        EXPECT_EQ(m_table.GetStart(), c.start);
    }
}

// With bins of 10 m from 0, kDepthRecords gives 3, 2, 1, 1 and 1 records.
TEST_F(CrkFreqTableTest, OnlyRecordsThatPassTheFilterAreCounted)
{
    Link(MakeDepthTable(kDepthRecords));
    ASSERT_TRUE(m_table.Compute(LinkOf(), 10, 0));
    ExpectBins(m_table, {{0, 3, 1, 0}, {10, 2, 0, 0}, {20, 1, 0, 1}, {30, 1, 0, 1}, {40, 1, 0, 0}});

    // Apertures of 1 mm and more: the bins still reach the deepest record.
    auto* range = dynamic_cast<CPositiveRangeCond*>(m_item->GetDataSource().GetFilter()->GetCondition(1));
    ASSERT_NE(range, nullptr);
    // Condition 1 of the filter is the aperture range. Only records with apertures from 1 to 10
    // pass, yet five bins remain because they still run down to the deepest record.
    range->SetRange(1.0, 10.0, TRUE);
    ASSERT_TRUE(m_table.Compute(LinkOf(), 10, 0));
    ExpectBins(m_table, {{0, 0, 0, 0}, {10, 2, 0, 0}, {20, 1, 0, 1}, {30, 1, 0, 1}, {40, 0, 0, 0}});
}

TEST_F(CrkFreqTableTest, ComputationFailsWithoutItsInputsAndEmptiesTheTable)
{
    Link(MakeDepthTable(kDepthRecords));
    ASSERT_TRUE(m_table.Compute(LinkOf(), 10, 0));
    ASSERT_EQ(m_table.GetCount(), 5);
    // A failed Compute leaves the table empty, not holding the previous bins.
    EXPECT_FALSE(m_table.Compute(LinkOf(), 0, 0));
    EXPECT_EQ(m_table.GetCount(), 0);
    EXPECT_EQ(m_table.GetMaxTotal(), 0);
    EXPECT_FALSE(m_table.Compute(LinkOf(), -1, 0));
    EXPECT_FALSE(m_table.Compute(nullptr, 1, 0));
    EXPECT_FALSE(m_table.Compute(LinkOf(), 1, 50));          // deepest 41.6: an interval or more above
    EXPECT_FALSE(m_table.Compute(LinkOf(), 1e-6, -1e6));     // more bins than drawn
    // Start 41 with the deepest record at 41.6 is less than an interval above it, so one bin.
    EXPECT_TRUE(m_table.Compute(LinkOf(), 1, 41.0));
    EXPECT_EQ(m_table.GetCount(), 1);

    // Linking replaces m_item. Without an aperture column, and below without a depth column, the
    // computation fails.
    Link(MakeDepthTable(kDepthRecords, kDepthColumn | kStateColumn), "noaperture.tvq");
    EXPECT_FALSE(m_table.Compute(LinkOf(), 1, 0));
    Link(MakeDepthTable(kDepthRecords, kApertureColumn | kStateColumn), "nodepth.tvq");
    EXPECT_FALSE(m_table.Compute(LinkOf(), 1, 0));
    EXPECT_EQ(m_table.GetCount(), 0);
}

// The capacity is the storage, and the count is the bins in use. After Compute both are 3 here.
TEST_F(CrkFreqTableTest, CapacityKeepsTheBinsInUse)
{
    Link(MakeDepthTable({{0.5, 1.0, 2}, {1.5, 0.0, 1}, {2.5, 0.0, 3}}));
    ASSERT_TRUE(m_table.Compute(LinkOf(), 1, 0));
    ASSERT_EQ(m_table.GetCount(), 3);
    EXPECT_EQ(m_table.GetCapacity(), 3);
    // A negative capacity is refused, and the state stays as it was.
    EXPECT_FALSE(m_table.SetCapacity(-1));
    EXPECT_TRUE(m_table.SetCapacity(3));
    EXPECT_EQ(m_table.GetCount(), 3);
    // Smaller: the storage stays, the count is cut.
    EXPECT_TRUE(m_table.SetCapacity(2));
    EXPECT_EQ(m_table.GetCapacity(), 3);
    EXPECT_EQ(m_table.GetCount(), 2);
    // Larger: exactly that many, the bins in use copied.
    EXPECT_TRUE(m_table.SetCapacity(6));
    EXPECT_EQ(m_table.GetCapacity(), 6);
    ExpectBins(m_table, {{0, 1, 1, 0}, {1, 1, 0, 0}});
    // Grow adds to the current capacity: 6 + 4 gives 10. The bins in use are kept.
    EXPECT_TRUE(m_table.Grow(4));
    EXPECT_EQ(m_table.GetCapacity(), 10);
    EXPECT_EQ(m_table.GetCount(), 2);
    // A capacity of 0 drops the storage and the bins together.
    EXPECT_TRUE(m_table.SetCapacity(0));
    EXPECT_EQ(m_table.GetCapacity(), 0);
    EXPECT_EQ(m_table.GetCount(), 0);
}

TEST_F(CrkFreqTableTest, EachBinShowsOnlyOverItsOwnDepthsClippedToTheAxis)
{
    // One record per metre at d + 0.5 for d from 0 to 25 gives 26 bins with tops 0 to 25.
    std::vector<DepthRec> records;
    for (int d = 0; d <= 25; ++d)
        records.push_back(DepthRec{d + 0.5, 0.0, 1});
    Link(MakeDepthTable(records));
    ASSERT_TRUE(m_table.Compute(LinkOf(), 1, 0));
    ASSERT_EQ(m_table.GetCount(), 26);

    struct Span {
        int bin;
        double from, to;
    };
    struct Case {
        const char* name;
        double min, max;
        int firstBin;   // FindFirstBin
        std::vector<Span> spans;
    };
    // For an axis from 10.5 to 20, bin 10 shows only from the axis minimum to its lower edge at
    // 11. Bins 11 to 19 show whole.
    std::vector<Span> inside;
    inside.push_back({10, 10.5, 11});   // the bin the axis starts in, from the axis minimum
    for (int b = 11; b < 20; ++b)
        inside.push_back({b, double(b), double(b + 1)});
    inside.push_back({20, 20, 20});     // its top on the axis maximum: no length
    // FindFirstBin expects the first bin whose top lies inside the axis range, or -1 if none does.
    // The visible spans also include the part of the bin the axis starts in. So for 3.2 to 3.7
    // there is no first bin, but bin 3 still shows across the whole axis. A reversed range shows
    // nothing.
    const Case cases[] = {
        {"the axis starts inside a bin", 10.5, 20, 11, inside},
        {"an axis shorter than one interval", 3.2, 3.7, -1, {{3, 3.2, 3.7}}},
        {"the axis ends inside a bin", 0, 1.5, 0, {{0, 0, 1}, {1, 1, 1.5}}},
        {"below the first bin's top nothing is drawn above it", -5, 0.5, 0, {{0, 0, 0.5}}},
        {"beyond the bins", 40, 50, -1, {}},
        {"reversed", 5, 4, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_table.FindFirstBin(c.min, c.max), c.firstBin);
        const std::vector<CCrkFreqTable::Span> spans = m_table.GetVisibleSpans(c.min, c.max);
        ASSERT_EQ(spans.size(), c.spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].bin, c.spans[i].bin) << i;
            EXPECT_DOUBLE_EQ(spans[i].from, c.spans[i].from) << i;
            EXPECT_DOUBLE_EQ(spans[i].to, c.spans[i].to) << i;
        }
    }
}

} // namespace
