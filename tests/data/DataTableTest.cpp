/*
 * Checks the record table through a test column that stores one double per row: Fill builds a
 * table column by column and then adds records, and ColumnValues reads one column back as a
 * vector. The record operations are expected to reach every column, and a column that refuses rows
 * is expected to leave all columns as they were. The depth sort is compared against a plain
 * selection sort over random keys that include NaN, infinities and both zeros. Copies between
 * tables are expected to pair columns of matching kind and leave unpaired target cells at their
 * default. The base column and the column factory are checked at the end.
 */
#include "DataTestColumn.h"
#include "data/CColumnMap.h"
#include "data/CDataTable.h"
#include "data/ColumnFactory.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace {

// The downcast is unchecked, so it is only valid when every column of the table was added as a
// CDataTestColumn; out-of-range indexes give null, as GetColumn does.
CDataTestColumn* Col(const CDataTable& table, int index)
{
    return static_cast<CDataTestColumn*>(table.GetColumn(index));
}

std::vector<double> ColumnValues(const CDataTable& table, int column)
{
    std::vector<double> out;
    // The column must exist, since the pointer is used without a null check.
    const CDataTestColumn* c = Col(table, column);
    for (int i = 0; i < c->GetCount(); ++i)
        out.push_back(c->Get(i));
    return out;
}

// A table of (kind, code) columns with rows given column by column.
void Fill(CDataTable& table, const std::vector<std::pair<int, int>>& columns, const std::vector<std::vector<double>>& rows)
{
    // ASSERT_* only returns from this void helper, so a refused column stops the filling but the
    // calling test goes on.
    for (auto [kind, code] : columns)
        ASSERT_GE(table.AddColumn(CDataTestColumn(kind, code)), 0);
    // Records are added after all columns exist, so each AddRecord gives every column one more
    // row; with no columns it would return -1.
    for (const auto& row : rows) {
        int r = table.AddRecord();
        ASSERT_GE(r, 0);
        // row[c] goes to column c, so each inner vector is one record in column order, and a short
        // row leaves its remaining cells at 0.
        for (size_t c = 0; c < row.size(); ++c)
            Col(table, int(c))->Set(r, row[c]);
    }
}

TEST(DataTableTest, NewTableIsEmpty)
{
    CDataTable table;
    EXPECT_EQ(table.GetId(), 0u);
    EXPECT_STREQ(table.GetTitle(), "");
    EXPECT_STREQ(table.GetMemo(), "");
    EXPECT_EQ(table.GetColumnCount(), 0);
    EXPECT_EQ(table.GetRecordCount(), 0);
    // A table without columns cannot gain records, so both adding and inserting return -1.
    EXPECT_EQ(table.AddRecord(), -1);
    EXPECT_EQ(table.InsertRecord(0), -1);
    EXPECT_FALSE(table.IsValidRecord(0));
    table.SortByDepth();
    int depth = 0, names = 0;
    table.GetReadOptions(&depth, &names);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(names, 1);
    // Null out-pointers must be accepted without effect.
    table.GetReadOptions(nullptr, nullptr);
}

TEST(DataTableTest, RecordOperationsRunOnEveryColumn)
{
    CDataTable table;
    Fill(table, {{1, 100}, {3, 3}}, {{1, 10}, {2, 20}});
    EXPECT_EQ(table.InsertRecord(1), 1);
    // An index past the end appends: with three records the new one lands at 3, giving 1,0,2,0. A
    // negative index is refused.
    EXPECT_EQ(table.InsertRecord(99), 3);
    EXPECT_EQ(table.InsertRecord(-1), -1);
    EXPECT_EQ(ColumnValues(table, 0), (std::vector<double>{1, 0, 2, 0}));
    EXPECT_EQ(ColumnValues(table, 1), (std::vector<double>{10, 0, 20, 0}));
    table.DeleteRecord(0);
    // An out-of-range record index is ignored, so only the delete at 0 changes the cells.
    table.DeleteRecord(7);
    EXPECT_EQ(ColumnValues(table, 1), (std::vector<double>{0, 20, 0}));
    EXPECT_TRUE(table.IsValidRecord(2));
    EXPECT_FALSE(table.IsValidRecord(3));
    EXPECT_FALSE(table.IsValidRecord(-1));
    table.RemoveAllRecords();
    EXPECT_EQ(table.GetRecordCount(), 0);
    // Only records are removed; the columns stay.
    EXPECT_EQ(table.GetColumnCount(), 2);
}

TEST(DataTableTest, FailingColumnLeavesEveryColumnAsBefore)
{
    CDataTable table;
    Fill(table, {{1, 100}, {4, 4}, {5, 5}}, {{1, 2, 3}, {4, 5, 6}});
    // Column 1 refuses new rows while columns 0 and 2 accept them, so the counts of 2 checked
    // below show that no column keeps a partial record.
    Col(table, 1)->failRows = true;
    EXPECT_EQ(table.AddRecord(), -1);
    EXPECT_EQ(table.InsertRecord(0), -1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Col(table, c)->GetCount(), 2) << c;
    EXPECT_EQ(ColumnValues(table, 0), (std::vector<double>{1, 4}));
    // Copying a record also needs a new row first, so it fails in the same way.
    EXPECT_EQ(table.AppendRecordFrom(table, 0), -1);
    EXPECT_EQ(Col(table, 0)->GetCount(), 2);
}

TEST(DataTableTest, RecordCapacityAsksEveryColumn)
{
    CDataTable table;
    Fill(table, {{1, 1}, {2, 2}}, {});
    EXPECT_TRUE(table.SetRecordCapacity(10));
    EXPECT_TRUE(table.GrowRecordCapacity(5));
    // A negative capacity is refused by both calls.
    EXPECT_FALSE(table.SetRecordCapacity(-1));
    EXPECT_FALSE(table.GrowRecordCapacity(-1));
}

TEST(DataTableTest, SortByDepthKeepsTheFirstOfEqualKeysInFront)
{
    CDataTable table;
    // The key is the first kind-1 column (column 1 here), not the first column.
    Fill(table, {{4, 4}, {1, 100}, {1, 1}}, {{0, 3, 0}, {1, 1, 1}, {2, 2, 2}, {3, 1, 3}, {4, 0.5, 4}});
    table.SortByDepth();
    EXPECT_EQ(ColumnValues(table, 1), (std::vector<double>{0.5, 1, 1, 2, 3}));
    // As a selection sort, key 0.5 at record 4 swaps with record 0, giving ids 4,1,2,3,0. Then key
    // 1 at record 3 swaps with record 2, giving 4,1,3,2,0. The swap also moved record 0 to the
    // end, so this is the order of swaps, not of a stable sort.
    EXPECT_EQ(ColumnValues(table, 0), (std::vector<double>{4, 1, 3, 2, 0}));
    EXPECT_EQ(ColumnValues(table, 2), (std::vector<double>{4, 1, 3, 2, 0}));
    EXPECT_EQ(Col(table, 0)->GetKind(), 4); // only cells move
}

// The plain selection sort that the depth sort must match record for record: the first
// of the smallest keys comes forward, a NaN key is never chosen and never moves itself.
std::vector<double> SelectionSortOrder(std::vector<double> keys, std::vector<double> ids)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        size_t smallest = i;
        // Strict < keeps the earliest of equal keys, and -0.0 and 0.0 compare equal, so they never
        // change places.
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (keys[j] < keys[smallest])
                smallest = j;
        // When smallest is still i, both swaps exchange an element with itself and change nothing.
        std::swap(keys[i], keys[smallest]);
        std::swap(ids[i], ids[smallest]);
    }
    return ids;
}

TEST(DataTableTest, SortByDepthMovesRecordsAsTheSelectionSortDoes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // The count runs from 0 to 59, so empty and one-record tables are included.
        const int count = int(random() % 60);
        std::vector<std::vector<double>> rows;
        std::vector<double> keys, ids;
        for (int i = 0; i < count; ++i) {
            // Few distinct depths, so that equal keys, NaN, infinities and -0 meet.
            const double pool[] = {nan, inf, -inf, -0.0, 0.0, 1.5, 1.5, 2.0, -3.0, 12.25};
            // Every fifth round uses the distinct, already ordered keys 0,1,2,…, where nothing
            // should move. The pool lists 1.5 twice, which makes duplicates more likely.
            const double key = round % 5 == 0 ? double(i) : pool[random() % std::size(pool)];
            rows.push_back({double(i), key});
            keys.push_back(key);
            ids.push_back(double(i));
        }
        CDataTable table;
        // Column 0 holds the record number and column 1 is the kind-1 key, so comparing the
        // numbers in column 0 shows where each whole record went.
        Fill(table, {{4, 4}, {1, 100}}, rows);
        table.SortByDepth();
        EXPECT_EQ(ColumnValues(table, 0), SelectionSortOrder(keys, ids));
    }
}

TEST(DataTableTest, TableWithoutRealColumnIsNotSorted)
{
    CDataTable table;
    // Neither column is of kind 1, so there is no key and the order 3,2,1 stays.
    Fill(table, {{3, 3}, {4, 4}}, {{3, 1}, {2, 2}, {1, 3}});
    table.SortByDepth();
    EXPECT_EQ(ColumnValues(table, 0), (std::vector<double>{3, 2, 1}));
}

TEST(DataTableTest, AppendTablePairsColumnsAndDefaultsTheRest)
{
    CDataTable target;
    Fill(target, {{1, 100}, {4, 104}, {3, 105}}, {{5, 1, 0.1}});
    CDataTable source;
    // Another order, an extra text column without partner, no aperture column.
    Fill(source, {{5, 5}, {4, 104}, {1, 100}}, {{9, 2, 10}, {9, 3, 11}});

    EXPECT_TRUE(target.AppendTable(source));
    EXPECT_EQ(target.GetRecordCount(), 3);
    // Target column 0 pairs with source column 2 (both kind 1, code 100) and column 1 with source
    // column 1. The target's kind-3 column has no partner, so the appended rows get 0. The
    // source's kind-5 column is not used.
    EXPECT_EQ(ColumnValues(target, 0), (std::vector<double>{5, 10, 11}));
    EXPECT_EQ(ColumnValues(target, 1), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ColumnValues(target, 2), (std::vector<double>{0.1, 0, 0}));

    EXPECT_EQ(target.AppendRecordFrom(source, 1), 3);
    EXPECT_EQ(target.InsertRecordFrom(0, source, 0), 0);
    EXPECT_EQ(target.SetRecordFrom(1, source, 1), 1);
    // Starting from 5,10,11, the append adds 11; the insert puts 10 in front, giving
    // 10,5,10,11,11; then SetRecordFrom overwrites record 1 with 11.
    EXPECT_EQ(ColumnValues(target, 0), (std::vector<double>{10, 11, 10, 11, 11}));
    EXPECT_EQ(target.AppendRecordFrom(source, 2), -1);
    EXPECT_EQ(target.AppendRecordFrom(source, -1), -1);
    // Target record 5 does not exist with five records, and none of these failures changes the
    // count.
    EXPECT_EQ(target.SetRecordFrom(5, source, 0), -1);
    EXPECT_EQ(target.GetRecordCount(), 5);
}

TEST(DataTableTest, CopyingFromTablesWithoutCommonKindChangesNothing)
{
    CDataTable target;
    Fill(target, {{1, 100}}, {{1}});
    CDataTable source;
    Fill(source, {{5, 5}}, {{2}});
    // With no column kind in common, nothing is copied, and all the copy calls refuse.
    EXPECT_FALSE(target.AppendTable(source));
    EXPECT_EQ(target.AppendRecordFrom(source, 0), -1);
    EXPECT_EQ(target.InsertRecordFrom(0, source, 0), -1);
    EXPECT_EQ(target.SetRecordFrom(0, source, 0), -1);
    EXPECT_EQ(ColumnValues(target, 0), (std::vector<double>{1}));
}

TEST(DataTableTest, CopyingWithinOneTable)
{
    CDataTable table;
    Fill(table, {{1, 100}}, {{1}, {2}});
    EXPECT_TRUE(table.AppendTable(table));
    // Only the two records present at the start are appended, giving four.
    EXPECT_EQ(ColumnValues(table, 0), (std::vector<double>{1, 2, 1, 2}));
    // The source record moves down by the insertion.
    EXPECT_EQ(table.InsertRecordFrom(0, table, 1), 0);
    // Record 1 holds 2. After the empty record goes in at 0, that value sits in record 2, and it
    // is copied into record 0.
    EXPECT_EQ(ColumnValues(table, 0), (std::vector<double>{2, 1, 2, 1, 2}));
}

TEST(DataTableTest, CopyRecordNeedsAValidTargetRow)
{
    CDataTable a, b;
    Fill(a, {{1, 100}}, {{1}});
    Fill(b, {{1, 100}}, {{2}});
    CColumnMap map;
    ASSERT_TRUE(map.Build(a, b));
    // Target row 1 does not exist in a one-record table, so CopyRecord returns -1 and adds
    // nothing.
    EXPECT_EQ(a.CopyRecord(map, 1, b, 0), -1);
    EXPECT_EQ(a.CopyRecord(map, 0, b, 0), 0);
    EXPECT_EQ(ColumnValues(a, 0), (std::vector<double>{2}));
}

TEST(DataTableTest, ColumnsAreCopiesWithoutColumnId)
{
    CDataTable table;
    CDataTestColumn column(1, 100);
    column.SetIds(7, 42);
    column.SetName("深度");
    EXPECT_EQ(table.AddColumn(column), 0);
    // The table keeps its own copy, so the caller's object and its column id stay unchanged.
    EXPECT_EQ(column.GetColumnId(), 42u); // the caller keeps its object
    CDataColumn* stored = table.GetColumn(0);
    ASSERT_NE(stored, &column);
    // The stored copy loses the column id but keeps the table id, the name (a non-ASCII string
    // here) and the code.
    EXPECT_EQ(stored->GetColumnId(), CDataColumn::kNoColumnId);
    EXPECT_EQ(stored->GetTableId(), 7u);
    EXPECT_STREQ(stored->GetName(), "深度");
    EXPECT_EQ(stored->GetCode(), 100);

    EXPECT_EQ(table.AddColumn(CDataTestColumn(0)), -1);
    EXPECT_EQ(table.AddColumn(CDataTestColumn(6)), -1);
    EXPECT_EQ(table.AddColumn(CDataColumn(1)), -1); // a kind that cannot be copied
    EXPECT_EQ(table.GetColumnCount(), 1);
    // Refused columns do not grow the capacity beyond the one column stored.
    EXPECT_EQ(table.GetColumnCapacity(), 1);
}

TEST(DataTableTest, ColumnArrayOperations)
{
    CDataTable table;
    auto codes = [&] {
        std::vector<int> out;
        for (int i = 0; i < table.GetColumnCount(); ++i)
            out.push_back(table.GetColumn(i)->GetCode());
        return out;
    };
    table.AddColumn(CDataTestColumn(1, 1));
    table.AddColumn(CDataTestColumn(4, 104));
    EXPECT_EQ(table.InsertColumn(0, CDataTestColumn(3, 105)), 0);
    EXPECT_EQ(table.InsertColumn(50, CDataTestColumn(5, 109)), 3);
    EXPECT_EQ(table.InsertColumn(-1, CDataTestColumn(5, 5)), -1);
    // Inserting at 50 appends at 3 and inserting at -1 is refused, so the third column comes
    // first.
    EXPECT_EQ(codes(), (std::vector<int>{105, 1, 104, 109}));
    EXPECT_EQ(table.GetColumnCapacity(), 4);

    EXPECT_EQ(table.ReplaceColumn(1, CDataTestColumn(1, 100)), 1);
    EXPECT_EQ(table.ReplaceColumn(1, CDataTestColumn(4, 4)), -1);
    EXPECT_EQ(table.ReplaceColumn(4, CDataTestColumn(5, 5)), -1);
    // Replacing the kind-1 column at index 1 with a kind-4 column returns -1, and index 4 is past
    // the end. Index 4 also makes the second swap a no-op.
    table.SwapColumns(0, 3);
    table.SwapColumns(0, 4);
    table.DeleteColumn(1);
    table.DeleteColumn(-1);
    // After the swap the order is 109,100,104,105. Deleting index 1 removes the replaced column,
    // and deleting at -1 is ignored.
    EXPECT_EQ(codes(), (std::vector<int>{109, 104, 105}));
    EXPECT_EQ(table.GetColumn(3), nullptr);
    EXPECT_EQ(table.GetColumn(-1), nullptr);

    EXPECT_FALSE(table.SetColumnCapacity(-1));
    EXPECT_TRUE(table.SetColumnCapacity(2));
    // Shrinking the capacity below the count drops the trailing columns.
    EXPECT_EQ(codes(), (std::vector<int>{109, 104}));
    EXPECT_TRUE(table.SetColumnCapacity(6));
    EXPECT_EQ(table.GetColumnCapacity(), 6);
    EXPECT_TRUE(table.SetColumnCapacity(0));
    EXPECT_EQ(table.GetColumnCount(), 0);
    table.AddColumn(CDataTestColumn(1));
    table.RemoveAllColumns();
    EXPECT_EQ(table.GetColumnCount(), 0);
    // RemoveAllColumns empties the table but keeps the capacity of 6.
    EXPECT_EQ(table.GetColumnCapacity(), 6);
}

TEST(DataTableTest, FindingColumns)
{
    CDataTable table;
    Fill(table, {{4, 106}, {1, 1}, {4, 104}, {3, 3}}, {});
    // No column has code 100. With TRUE the lookup falls back to the kind-1 column at index 1;
    // with FALSE it gives null.
    EXPECT_EQ(table.FindColumnEx(1, 100, TRUE), table.GetColumn(1));
    EXPECT_EQ(table.FindColumnEx(1, 100, FALSE), nullptr);
    // An exact code match at index 2 is preferred over the earlier kind-4 column at index 0.
    EXPECT_EQ(table.FindColumnEx(4, 104, TRUE), table.GetColumn(2));
    EXPECT_EQ(table.FindColumnEx(3, 105, TRUE), table.GetColumn(3));
    // The first column's kind is 4, and code 104 belongs to index 2; no column has kind or code 2.
    EXPECT_EQ(table.FindColumn(4), table.GetColumn(0));
    EXPECT_EQ(table.FindColumn(104), table.GetColumn(2));
    EXPECT_EQ(table.FindColumn(2), nullptr);
    EXPECT_EQ(table.FindColumnIndex(4, 104), 2);
    // FindColumnIndex gives an index only for an exact kind and code pair.
    EXPECT_EQ(table.FindColumnIndex(4, 107), -1);
}

TEST(DataTableTest, CopyingATable)
{
    CDataTable source;
    source.SetId(77);
    source.SetTitle("BH-1");
    source.SetMemo("memo");
    source.SetReadOptions(0, 0);
    Fill(source, {{1, 100}, {4, 104}}, {{1, 2}, {3, 4}});
    Col(source, 0)->SetIds(77, 5);
    Col(source, 1)->SetIds(77, 6);

    // Both the copy constructor and assignment copy the id, texts, columns and cells, but not the
    // read options.
    CDataTable copy(source);
    CDataTable assigned;
    assigned.SetReadOptions(0, 1);
    Fill(assigned, {{5, 5}, {5, 5}, {5, 5}}, {{1, 1, 1}});
    // The three columns assigned before are replaced by the source's two.
    assigned = source;
    for (const CDataTable* t : {&copy, &assigned}) {
        EXPECT_EQ(t->GetId(), 77u);
        EXPECT_STREQ(t->GetTitle(), "BH-1");
        EXPECT_STREQ(t->GetMemo(), "memo");
        ASSERT_EQ(t->GetColumnCount(), 2);
        EXPECT_EQ(t->GetColumn(0)->GetColumnId(), CDataColumn::kNoColumnId);
        EXPECT_EQ(t->GetColumn(1)->GetColumnId(), CDataColumn::kNoColumnId);
        EXPECT_EQ(ColumnValues(*t, 1), (std::vector<double>{2, 4}));
    }
    int depth = -1, names = -1;
    copy.GetReadOptions(&depth, &names);
    // The copy keeps the default options 1,1, not the source's 0,0.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(names, 1);
    assigned.GetReadOptions(&depth, &names);
    EXPECT_EQ(depth, 0);
    // The assigned table keeps its own options 0,1.
    EXPECT_EQ(names, 1);

    auto& self = assigned;
    // Self-assignment must keep the columns.
    assigned = self;
    EXPECT_EQ(assigned.GetColumnCount(), 2);
}

TEST(DataTableTest, TitleAndMemo)
{
    CDataTable table;
    EXPECT_TRUE(table.SetTitle("タイトル"));
    EXPECT_STREQ(table.GetTitle(), "タイトル");
    // A null title is stored as an empty string, and the call still returns TRUE.
    EXPECT_TRUE(table.SetTitle(nullptr));
    EXPECT_STREQ(table.GetTitle(), "");
    EXPECT_TRUE(table.SetMemo("a"));
    EXPECT_TRUE(table.SetMemo(""));
    EXPECT_STREQ(table.GetMemo(), "");
}

TEST(DataColumnTest, BaseColumn)
{
    CDataColumn column(3);
    EXPECT_EQ(column.GetKind(), 3);
    EXPECT_EQ(column.GetCode(), 3);
    EXPECT_EQ(column.GetWidth(), 64);
    EXPECT_EQ(column.GetTableId(), 0u);
    EXPECT_EQ(column.GetColumnId(), 0u);
    EXPECT_STREQ(column.GetName(), "");
    // The base column holds no rows, so it refuses to add rows or reserve capacity.
    EXPECT_EQ(column.AddRow(), -1);
    EXPECT_FALSE(column.SetCapacity(1));

    // SetName returns the length it stored: 3, then 0 for an empty name or null.
    EXPECT_EQ(column.SetName("abc"), 3);
    EXPECT_EQ(column.SetName(""), 0);
    EXPECT_STREQ(column.GetName(), "");
    column.SetName("abc");
    EXPECT_EQ(column.SetName(nullptr), 0);
    EXPECT_STREQ(column.GetName(), "");

    column.SetWidth(80);
    column.SetWidth(0);
    column.SetWidth(-5);
    // Widths of zero or below are ignored, so 80 remains.
    EXPECT_EQ(column.GetWidth(), 80);
    column.SetIds(3, 9);
    CDataColumn copy(column);
    // Unlike CDataTestColumn's copy, which clears it.
    EXPECT_EQ(copy.GetColumnId(), 9u); // the base copies both ids
}

TEST(ColumnFactoryTest, OnlyColumnKindsAreCreated)
{
    // Kinds outside 1 to 5 give null; deleting null is harmless.
    for (int kind : {0, 6, -1}) {
        CDataColumn* column = CreateColumn(kind);
        EXPECT_EQ(column, nullptr) << kind;
        delete column;
    }
    for (int kind = 1; kind <= 5; ++kind) {
        CDataColumn* column = CreateColumn(kind);
        // A kind in range may still give null, and the test accepts that. A non-null column must
        // have that kind and no rows.
        if (column) {
            EXPECT_EQ(column->GetKind(), kind);
            EXPECT_EQ(column->GetCount(), 0);
        }
        delete column;
    }
}

} // namespace
