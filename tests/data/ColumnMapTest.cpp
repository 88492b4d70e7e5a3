/*
 * Checks how CColumnMap pairs each target column with a source column, as the expected lists show:
 * each target, in order, takes an unused source of the same kind and code, or else the first
 * unused source of the same kind, and gets -1 when none is left. Build returns FALSE when nothing
 * pairs, leaving every Get at -1 and the count at zero, and Get answers -1 outside the target's
 * range.
 */
#include "DataTestColumn.h"
#include "data/CColumnMap.h"
#include "data/CDataTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Makes one test column per (kind, code) pair, kept in the given order so that the map's indexes
// line up with the pairs.
CDataTable Table(const std::vector<std::pair<int, int>>& columns)
{
    CDataTable table;
    for (auto [kind, code] : columns)
        table.AddColumn(CDataTestColumn(kind, code));
    return table;
}

std::vector<int> Pairs(const CColumnMap& map, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(map.Get(i));
    return out;
}

TEST(ColumnMapTest, PairingCases)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> target, source;
        std::vector<int> expected;
    } cases[] = {
        {"same columns in another order", {{1, 100}, {2, 102}, {4, 104}}, {{4, 104}, {1, 100}, {2, 102}}, {1, 2, 0}},
        {"exact code first", {{4, 106}}, {{4, 104}, {4, 106}}, {1}},
        {"earlier target takes by kind", {{4, 104}, {4, 106}}, {{4, 106}}, {0, -1}},
        {"kind fallback, each source once", {{1, 100}, {1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, {0, 1, -1}},
        {"unpaired kinds", {{5, 5}, {3, 105}}, {{3, 3}, {1, 1}}, {-1, 0}},
    };
    // Tracing the fallback case: target 0 (code 100) finds no code match and takes source 0 by
    // kind, target 1 takes source 1 by code, and target 2 finds no unused source, so it gets -1.
    for (const Case& c : cases) {
        CDataTable target = Table(c.target);
        CDataTable source = Table(c.source);
        CColumnMap map;
        EXPECT_TRUE(map.Build(target, source)) << c.what;
        EXPECT_EQ(Pairs(map, target.GetColumnCount()), c.expected) << c.what;
    }
}

TEST(ColumnMapTest, NoCommonKindGivesAnEmptyMap)
{
    CDataTable target = Table({{1, 100}, {4, 4}});
    CDataTable source = Table({{5, 5}});
    CColumnMap map;
    // A successful build comes first, so the failed build below must clear a filled map rather
    // than leave it as it was.
    ASSERT_TRUE(map.Build(target, target));
    EXPECT_FALSE(map.Build(target, source));
    EXPECT_EQ(Pairs(map, 2), (std::vector<int>{-1, -1}));
    EXPECT_EQ(map.GetCount(), 0);

    CDataTable empty;
    EXPECT_FALSE(map.Build(empty, target));
    EXPECT_FALSE(map.Build(target, empty));
}

TEST(ColumnMapTest, GetOutOfRange)
{
    CDataTable table = Table({{1, 100}});
    CColumnMap map;
    ASSERT_TRUE(map.Build(table, table));
    EXPECT_EQ(map.Get(0), 0);
    EXPECT_EQ(map.Get(-1), -1);
    EXPECT_EQ(map.Get(1), -1);
}

} // namespace
