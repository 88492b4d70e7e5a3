// The series of the cumulative graphs as plain computations over tables of records, the
// walk of the drawn curve, and the series bound to a data link with its filter and the
// grout rule.
#include "DepthTestData.h"

#include "data/CCategoryCond.h"
#include "data/CPositiveRangeCond.h"
#include "depthgraphs/CAcmCountSeries.h"
#include "depthgraphs/CAcmWidthSeries.h"
#include "depthgraphs/CumulativeCurve.h"
#include "depthgraphs/DiscontinuityState.h"
#include "document/CTavixDocItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using WidthRow = CAcmWidthSeries::Row;
using CountRow = CAcmCountSeries::Row;

// One case for CAcmWidthSeries::ComputeRows. Each input gives a depth, an aperture, whether the
// record passes the filter and whether it is grout-filled. Each expected row is (record index,
// depth, running sum), and the total is the sum at the shallowest row.
struct WidthCase {
    const char* name;
    std::vector<CAcmWidthSeries::Input> inputs;   // in table (depth) order
    BOOL grout;
    std::vector<WidthRow> rows;                   // deepest first
    double total;
};

// Worked example from "bottom-up sums": depths 1, 2, 3 m with apertures 0.5, 1.0, 2.0 give 2.0 at
// 3 m, 2.0 + 1.0 = 3.0 at 2 m and 3.5 at 1 m. On the grout curve the grout-filled record at 2 m
// keeps its row but adds nothing, so it repeats 2.0 and the total becomes 2.5. When nothing
// passes, only the last and the first record get a row, and a single record gets one.
TEST(AcmWidthRows, SumFromTheBottomOfTheHole)
{
    const WidthCase cases[] = {
        {"none", {}, FALSE, {}, 0.0},
        {"one record", {{4.0, 1.5, TRUE, FALSE}}, FALSE, {{0, 4.0, 1.5}}, 1.5},
        {"bottom-up sums",
         {{1.0, 0.5, TRUE, FALSE}, {2.0, 1.0, TRUE, FALSE}, {3.0, 2.0, TRUE, FALSE}},
         FALSE,
         {{2, 3.0, 2.0}, {1, 2.0, 3.0}, {0, 1.0, 3.5}},
         3.5},
        {"filtered records get no row",
         {{1.0, 0.5, TRUE, FALSE}, {2.0, 1.0, FALSE, FALSE}, {3.0, 2.0, TRUE, FALSE}},
         FALSE,
         {{2, 3.0, 2.0}, {0, 1.0, 2.5}},
         2.5},
        {"equal depths keep their own rows",
         {{2.0, 1.0, TRUE, FALSE}, {2.0, 1.0, TRUE, FALSE}, {5.0, 0.5, TRUE, FALSE}},
         FALSE,
         {{2, 5.0, 0.5}, {1, 2.0, 1.5}, {0, 2.0, 2.5}},
         2.5},
        {"nothing passes: a flat zero from the last to the first",
         {{1.0, 0.5, FALSE, FALSE}, {2.0, 1.0, FALSE, FALSE}, {3.0, 2.0, FALSE, FALSE}},
         FALSE,
         {{2, 3.0, 0.0}, {0, 1.0, 0.0}},
         0.0},
        {"nothing passes, two records",
         {{1.0, 0.5, FALSE, FALSE}, {2.0, 1.0, FALSE, FALSE}},
         FALSE,
         {{1, 2.0, 0.0}, {0, 1.0, 0.0}},
         0.0},
        {"nothing passes, one record", {{1.0, 0.5, FALSE, FALSE}}, FALSE, {{0, 1.0, 0.0}}, 0.0},
        {"main curve counts the grout-filled",
         {{1.0, 0.5, TRUE, FALSE}, {2.0, 1.0, TRUE, TRUE}, {3.0, 2.0, TRUE, FALSE}},
         FALSE,
         {{2, 3.0, 2.0}, {1, 2.0, 3.0}, {0, 1.0, 3.5}},
         3.5},
        {"grout curve: their rows repeat the sum",
         {{1.0, 0.5, TRUE, FALSE}, {2.0, 1.0, TRUE, TRUE}, {3.0, 2.0, TRUE, FALSE}},
         TRUE,
         {{2, 3.0, 2.0}, {1, 2.0, 2.0}, {0, 1.0, 2.5}},
         2.5},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows start with a sentinel row and the total with -1, so each case also shows that
        // ComputeRows replaces the rows rather than appending to them, and that it writes the
        // total even when there are no inputs.
        std::vector<WidthRow> rows{{9, 9.0, 9.0}};
        double total = -1;
        // Every case here must succeed; a refusal is only tested for bins in
        // BinCountFollowsTheIndexRule.
        ASSERT_TRUE(CAcmWidthSeries::ComputeRows(c.inputs, c.grout, rows, total));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].record, c.rows[i].record) << i;
            EXPECT_EQ(rows[i].depth, c.rows[i].depth) << i;
            EXPECT_DOUBLE_EQ(rows[i].value, c.rows[i].value) << i;
        }
        EXPECT_DOUBLE_EQ(total, c.total);
    }
}

// One case for CAcmCountSeries::ComputeRows. An interval of 0 or -1 means one row per counted
// record. A positive interval means bins of that width from start, up to dataMax. Each expected
// row is (depth, running count), deepest first.
struct CountCase {
    const char* name;
    std::vector<CAcmCountSeries::Input> inputs;
    double interval, start, dataMax;
    BOOL grout;
    std::vector<CountRow> rows;
    int total;
};

// Builds inputs that all pass the filter and are not grout-filled, one for each depth.
std::vector<CAcmCountSeries::Input> At(std::initializer_list<double> depths)
{
    std::vector<CAcmCountSeries::Input> inputs;
    for (double d : depths)
        inputs.push_back({d, TRUE, FALSE});
    return inputs;
}

// Bins: a record goes into the bin of (depth − start) / interval rounded down, so 95 m counts in
// the 90 m row. Each row holds its own bin plus every deeper bin: 0, 5, 55 and 100 m give 1 from
// 100 down to 60 m, 2 from 50 m to 10 m, and 4 at 0 m. The number of rows fits one more than
// (dataMax − start) / interval rounded up: 12 m from 0 by 10 gives rows at 0, 10 and 20 m.
TEST(AcmCountRows, PerRecordAndInBins)
{
    const CountCase cases[] = {
        {"none", {}, 0, 0, 0, FALSE, {}, 0},
        {"per record: steps of one from the bottom", At({1.0, 2.0, 2.0, 7.5}), 0, 0, 7.5, FALSE,
         {{7.5, 1}, {2.0, 2}, {2.0, 3}, {1.0, 4}}, 4},
        {"per record: one record", At({3.0}), 0, 0, 3.0, FALSE, {{3.0, 1}}, 1},
        {"per record: nothing passes",
         {{1.0, FALSE, FALSE}, {4.0, FALSE, FALSE}}, 0, 0, 4.0, FALSE, {{4.0, 0}, {1.0, 0}}, 0},
        {"per record: grout-filled get no row",
         {{1.0, TRUE, FALSE}, {2.0, TRUE, TRUE}, {3.0, TRUE, FALSE}}, -1, 0, 3.0, TRUE, {{3.0, 1}, {1.0, 2}}, 2},
        {"bins: 0 to 100 by 10, the record at 100 in the 100 m row", At({0.0, 5.0, 55.0, 100.0}), 10, 0, 100, FALSE,
         {{100, 1}, {90, 1}, {80, 1}, {70, 1}, {60, 1}, {50, 2}, {40, 2}, {30, 2}, {20, 2}, {10, 2}, {0, 4}}, 4},
        {"bins: a record at 95 m counts in the 90 m row", At({95.0}), 10, 0, 95, FALSE,
         {{100, 0}, {90, 1}, {80, 1}, {70, 1}, {60, 1}, {50, 1}, {40, 1}, {30, 1}, {20, 1}, {10, 1}, {0, 1}}, 1},
        {"bins: less than an interval above the start counts in the start row, further above not at all",
         At({-15.0, -5.0, 3.0, 12.0}), 10, 0, 12, FALSE, {{20, 0}, {10, 1}, {0, 3}}, 3},
        // The total is taken at the steps of the running sum: a single bin has none.
        {"bins: a single bin counts but has no total", At({5.0, 5.0}), 10, 5, 5, FALSE, {{5, 2}}, 0},
        {"bins: the data above the start", At({1.0, 2.0}), 10, 4, 2, FALSE, {{4, 2}}, 0},
        {"bins: filtered and grout-filled records are not counted",
         {{1.0, TRUE, FALSE}, {2.0, FALSE, FALSE}, {3.0, TRUE, TRUE}, {14.0, TRUE, FALSE}}, 5, 0, 14, TRUE,
         {{15, 0}, {10, 1}, {5, 1}, {0, 2}}, 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same sentinel as in the width test, a row of (9.0, 9) and a total of -1.
        std::vector<CountRow> rows{{9.0, 9}};
        int total = -1;
        ASSERT_TRUE(CAcmCountSeries::ComputeRows(c.inputs, c.interval, c.start, c.dataMax, c.grout, rows, total));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_DOUBLE_EQ(rows[i].depth, c.rows[i].depth) << i;
            EXPECT_EQ(rows[i].count, c.rows[i].count) << i;
        }
        EXPECT_EQ(total, c.total);
    }
}

// The counts match one more than (max − start) / interval rounded up, and never less than one: 95
// and 100 give 11, 100.5 gives 12, and 0 and -3 give 1. A zero interval, a span needing about 1e11
// bins, or a span beyond the range of doubles yields 0. ComputeRows then returns FALSE and the
// rows stay empty.
TEST(AcmCountRows, BinCountFollowsTheIndexRule)
{
    EXPECT_EQ(CAcmCountSeries::CountBins(95, 0, 10), 11);
    EXPECT_EQ(CAcmCountSeries::CountBins(100, 0, 10), 11);
    EXPECT_EQ(CAcmCountSeries::CountBins(100.5, 0, 10), 12);
    EXPECT_EQ(CAcmCountSeries::CountBins(0, 0, 10), 1);
    EXPECT_EQ(CAcmCountSeries::CountBins(-3, 0, 10), 1);
    // Bins that could not be counted: refused instead of allocated.
    EXPECT_EQ(CAcmCountSeries::CountBins(100, 0, 1e-9), 0);
    EXPECT_EQ(CAcmCountSeries::CountBins(1e300, -1e300, 1), 0);
    EXPECT_EQ(CAcmCountSeries::CountBins(100, 0, 0), 0);
    std::vector<CountRow> rows;
    int total = 0;
    EXPECT_FALSE(CAcmCountSeries::ComputeRows(At({1.0}), 1e-9, 0, 100, FALSE, rows, total));
    EXPECT_TRUE(rows.empty());
}

// A series of (depth, value) rows for the walk.
struct Rows {
    // Supplies the count, depth and value accessors through which CumulativeCurve::Walk and Marks
    // read the rows in these tests.
    std::vector<CurvePoint> rows;
    int GetCount() const { return int(rows.size()); }
    double GetDepth(int i) const { return rows[size_t(i)].depth; }
    double GetValue(int i) const { return rows[size_t(i)].value; }
};

void ExpectPoints(const std::vector<CurvePoint>& got, const std::vector<CurvePoint>& want)
{
    // The size is asserted first, so the loop below never reads past either vector.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].depth, want[i].depth) << i;
        EXPECT_DOUBLE_EQ(got[i].value, want[i].value) << i;
    }
}

// Walk returns the points shallowest first and cuts the curve at the axis ends by linear
// interpolation. For 15 to 35 m, 15 lies halfway between 10 m (4) and 20 m (3), giving 3.5, and 35
// gives 1.5. An end that falls beyond the rows, such as 0 or 50 m, adds no point. Marks keeps only
// the rows inside the range, with no interpolated ends.
TEST(CumulativeCurve, IsCutAtTheAxisEndsByInterpolation)
{
    // Deepest first: 40 m -> 1, 30 -> 2, 20 -> 3, 10 -> 4.
    const Rows s{{{40, 1}, {30, 2}, {20, 3}, {10, 4}}};
    ExpectPoints(CumulativeCurve::Walk(s, 0, 50), {{10, 4}, {20, 3}, {30, 2}, {40, 1}});
    ExpectPoints(CumulativeCurve::Walk(s, 15, 35), {{15, 3.5}, {20, 3}, {30, 2}, {35, 1.5}});
    ExpectPoints(CumulativeCurve::Marks(s, 15, 35), {{20, 3}, {30, 2}});
    // The cut at 25 m lies between 20 m (3) and 30 m (2), giving 2.5; 10 m lands on a row, so no
    // extra point is made.
    ExpectPoints(CumulativeCurve::Walk(s, 10, 25), {{10, 4}, {20, 3}, {25, 2.5}});
    EXPECT_TRUE(CumulativeCurve::Walk(s, 50, 60).empty());
    EXPECT_TRUE(CumulativeCurve::Marks(s, 50, 60).empty());
    // One row: one point (no line), one mark.
    const Rows one{{{12, 1}}};
    ExpectPoints(CumulativeCurve::Walk(one, 0, 20), {{12, 1}});
    ExpectPoints(CumulativeCurve::Marks(one, 0, 20), {{12, 1}});
    // Rows at equal depths next to a cut: no division by zero.
    const Rows flat{{{30, 1}, {20, 2}, {20, 3}}};
    // Both rows at 20 m are kept in reverse order. The cut at 25 m interpolates between the
    // shallower 20 m row (2) and the 30 m row (1), giving 1.5, so the zero-width step between the
    // equal depths is never divided by.
    ExpectPoints(CumulativeCurve::Walk(flat, 0, 25), {{20, 3}, {20, 2}, {25, 1.5}});
}

// --- Bound to a data link

class SeriesLinkTest : public DepthDataTest {
protected:
    // Register comes first because the attach takes the table that the shell's list holds as
    // current. Sorting by depth afterwards gives the series the depth order that ComputeRows
    // expects of its inputs.
    void Link(const CDataTable& table)
    {
        Register(table);
        m_item.GetDataSource().SetEnabled(TRUE);
        ASSERT_TRUE(m_item.GetDataSource().AttachTable(m_shell.list.GetCurrentTable()));
        m_item.GetDataSource().GetTable()->SortByDepth();
    }
    CTavixDocItem m_item;
};

// The grout rule is the first column holding a grout category, here column 2 with category 3. The
// open rule uses category 2 of that column. A record can therefore be open with zero aperture
// (record 1), or not open with 1.0 mm (record 0).
TEST_F(SeriesLinkTest, GroutRuleTakesTheFirstColumnWithAGroutCategory)
{
    CDataTable table = MakeDepthTable(kDepthRecords);
    CategoryRule grout = FindGroutRule(&table);
    ASSERT_TRUE(grout.Found());
    EXPECT_EQ(grout.column, table.GetColumn(2));
    EXPECT_EQ(grout.category, 3);
    EXPECT_TRUE(grout.Matches(2));    // 27.0 m, 充填
    EXPECT_FALSE(grout.Matches(0));
    CategoryRule open = FindOpenRule(&table);
    EXPECT_EQ(open.category, 2);
    EXPECT_TRUE(IsOpenRecord(open, 1, 0.0));
    EXPECT_FALSE(IsOpenRecord(open, 0, 1.0));
    // Without a category column no record is grout-filled; open means an aperture.
    CDataTable plain = MakeDepthTable(kDepthRecords, kDepthColumn | kApertureColumn);
    EXPECT_FALSE(FindGroutRule(&plain).Found());
    EXPECT_TRUE(IsOpenRecord(FindOpenRule(&plain), 0, 0.1));
    EXPECT_FALSE(IsOpenRecord(FindOpenRule(&plain), 0, 0.0));
}

// The test table has 8 records from 41.6 m up to 3.2 m. The deepest row carries only its own
// aperture, 0.7, and the shallowest carries the full 10.0. The grout curve drops the two
// grout-filled records, so the total is 10.0 − 2.0 − 4.0 = 4.0.
TEST_F(SeriesLinkTest, ApertureSeriesFollowsTheFilter)
{
    Link(MakeDepthTable(kDepthRecords));
    CAcmWidthSeries main, grout;
    ASSERT_TRUE(main.Compute(m_item.GetDataSource()));
    ASSERT_TRUE(grout.ComputeGrout(m_item.GetDataSource()));
    ASSERT_EQ(main.GetCount(), 8);
    EXPECT_EQ(main.GetDepth(0), 41.6);
    EXPECT_EQ(main.GetDepth(7), 3.2);
    EXPECT_DOUBLE_EQ(main.GetTotal(), 10.0);
    EXPECT_DOUBLE_EQ(main.GetValue(0), 0.7);
    EXPECT_DOUBLE_EQ(grout.GetTotal(), 4.0);   // 27.0 m (2.0) and 33.4 m (4.0) left out

    // Apertures of 1 mm and more only.
    auto* range = dynamic_cast<CPositiveRangeCond*>(m_item.GetDataSource().GetFilter()->GetCondition(1));
    ASSERT_NE(range, nullptr);
    range->SetRange(1.0, 10.0, TRUE);
    ASSERT_TRUE(main.Compute(m_item.GetDataSource()));
    EXPECT_EQ(main.GetCount(), 4);
    EXPECT_DOUBLE_EQ(main.GetTotal(), 8.5);
    // Nothing passes: a flat zero between the last and the first record.
    range->SetRange(50.0, 60.0, TRUE);
    ASSERT_TRUE(main.Compute(m_item.GetDataSource()));
    ASSERT_EQ(main.GetCount(), 2);
    EXPECT_EQ(main.GetDepth(0), 41.6);
    EXPECT_EQ(main.GetDepth(1), 3.2);
    EXPECT_EQ(main.GetTotal(), 0.0);
}

TEST_F(SeriesLinkTest, MissingColumnsFailTheBindingAndKeepTheRows)
{
    // The table has depth and state columns but no aperture column. The width series needs an
    // aperture and fails, while the count series needs only depths.
    Link(MakeDepthTable(kDepthRecords, kDepthColumn | kStateColumn));
    CAcmWidthSeries width;
    EXPECT_FALSE(width.Compute(m_item.GetDataSource()));
    CAcmCountSeries count;
    ASSERT_TRUE(count.Compute(m_item.GetDataSource(), 0, 0));
    EXPECT_EQ(count.GetTotal(), 8);
    // With 10 m bins from 0 m, the deepest record at 41.6 m needs bins 0 to 50 m, which is 6 rows.
    // The 8 records minus the 2 grout-filled ones give a total of 6.
    ASSERT_TRUE(count.ComputeGrout(m_item.GetDataSource(), 10, 0));
    EXPECT_EQ(count.GetTotal(), 6);
    EXPECT_EQ(count.GetCount(), 6);   // 0 .. 50 m

    // A data source with no attached table fails the count series, and the rows and total of the
    // previous Compute are kept.
    CTavixDocItem empty;
    empty.GetDataSource().SetEnabled(TRUE);
    EXPECT_FALSE(count.Compute(empty.GetDataSource(), 0, 0));
    EXPECT_EQ(count.GetTotal(), 6);
}

// A missing grout column is not an error: both grout computations succeed and leave no rows.
TEST_F(SeriesLinkTest, WithoutAGroutColumnTheGroutCurveIsEmpty)
{
    Link(MakeDepthTable(kDepthRecords, kDepthColumn | kApertureColumn));
    CAcmWidthSeries grout;
    ASSERT_TRUE(grout.ComputeGrout(m_item.GetDataSource()));
    EXPECT_EQ(grout.GetCount(), 0);
    CAcmCountSeries count;
    ASSERT_TRUE(count.ComputeGrout(m_item.GetDataSource(), 0, 0));
    EXPECT_EQ(count.GetCount(), 0);
}

} // namespace
