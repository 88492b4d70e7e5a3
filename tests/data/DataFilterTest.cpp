/*
 * Tests CDataFilter, an ordered list of condition copies, each with a kind and a code that match a
 * table column, together with CFilterMap and CColumnSignature. BuildFromTable makes one condition
 * per column from that column's values. Rebind re-pairs the conditions with a changed table and
 * keeps what the user set. Describe writes ranges first, then categories. Serialize stores a
 * header, a column signature and one record per condition, and the load tests expect any damaged
 * or cut record to throw and leave the filter as it was.
 */
#include "data/CCategoryColumn.h"
#include "data/CCategoryCond.h"
#include "data/CColumnSignature.h"
#include "data/CDataFilter.h"
#include "data/CDataTable.h"
#include "data/CFilterMap.h"
#include "data/COrientColumn.h"
#include "data/COrientRangeCond.h"
#include "data/CPositiveColumn.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealColumn.h"
#include "data/CRealRangeCond.h"
#include "data/CTextColumn.h"
#include "data/CTextCond.h"
#include "data/ColumnFactory.h"
#include "platform/CArchive.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// Loads bytes into the filter; the archive's cause, or -1 when the load succeeded.
int Load(CDataFilter& filter, const std::vector<BYTE>& bytes)
{
    CArchive ar(bytes);
    try {
        filter.Serialize(ar);
    } catch (const CArchiveException& e) {
        // The cause lets each damage case check the exact reason, badClass or badIndex.
        return e.m_cause;
    }
    return -1;
}

CRealColumn DepthColumn(std::initializer_list<double> values)
{
    // The {3, 3} format fits the three decimals that the depths show in the Describe expectation,
    // such as "12.500".
    CRealColumn column("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 3});
    for (double v : values)
        column.AddValue(v);
    return column;
}

CCategoryColumn CategoryColumn(const char* name, int code, int categories)
{
    CCategoryColumn column(name, code);
    for (int i = 0; i < categories; ++i)
        column.AddCategory(i == 0 ? "" : "c");
    return column;
}

// Depth, orientation, aperture, category (4 categories), remark.
void FillTable(CDataTable& table)
{
    // The depths are given out of order so the built range, 1.0 to 12.5, has to come from the
    // smallest and largest values.
    table.AddColumn(DepthColumn({5.0, 1.0, 12.5}));
    table.AddColumn(COrientColumn("走向傾斜", 101));
    CPositiveColumn aperture("開口幅", 105);
    aperture.AddValue(0.5);
    aperture.AddValue(2.0);
    table.AddColumn(aperture);
    table.AddColumn(CategoryColumn("形態", CCategoryColumn::kCodeForm, 4));
    table.AddColumn(CTextColumn("備考", 5));
}

std::vector<std::pair<int, int>> KindsAndCodes(const CDataFilter& filter)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < filter.GetCount(); ++i)
        out.emplace_back(filter.GetCondition(i)->GetKind(), filter.GetCondition(i)->GetCode());
    return out;
}

std::vector<std::pair<int, int>> KindsAndCodes(const CDataTable& table)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < table.GetColumnCount(); ++i)
        out.emplace_back(table.GetColumn(i)->GetKind(), table.GetColumn(i)->GetCode());
    return out;
}

// dynamic_cast makes a condition of another class stop the test with an exception instead of being
// read through the wrong type. The reference points into the filter, so changes go to the filter's
// own copy.
template <typename T>
T& Cond(CDataFilter& filter, int index)
{
    auto* condition = dynamic_cast<T*>(filter.GetCondition(index));
    if (!condition)
        throw std::runtime_error("condition of another class");
    return *condition;
}

// A condition of a kind no column has.
class CStrangeCond : public CFilterCond {
public:
    // Kind 9 lies outside the 1 to 5 that the filter accepts, so Add refuses it.
    CStrangeCond() : CFilterCond(9) {}
    CFilterCond* Clone() const override { return new CStrangeCond(*this); }
};

} // namespace

TEST(DataFilterBuild, CopiesEachColumnsRangeSoEveryRecordPasses)
{
    CDataTable table;
    FillTable(table);
    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));

    // One condition per column, in column order, with that column's kind and code.
    EXPECT_EQ(KindsAndCodes(filter), KindsAndCodes(table));
    auto& depth = Cond<CRealRangeCond>(filter, 0);
    EXPECT_TRUE(depth.IsEnabled());
    EXPECT_DOUBLE_EQ(depth.GetMin(), 1.0);
    EXPECT_DOUBLE_EQ(depth.GetMax(), 12.5);
    auto& aperture = Cond<CPositiveRangeCond>(filter, 2);
    EXPECT_TRUE(aperture.IsEnabled());
    // The positive range starts at 0.0 although the smallest aperture is 0.5, while the real range
    // starts at the smallest depth, 1.0.
    EXPECT_DOUBLE_EQ(aperture.GetMin(), 0.0);
    EXPECT_DOUBLE_EQ(aperture.GetMax(), 2.0);
    // The orientation and text conditions start disabled, and the category condition starts with
    // all 4 selected, so no record is filtered out.
    EXPECT_FALSE(filter.GetCondition(1)->IsEnabled());
    auto& form = Cond<CCategoryCond>(filter, 3);
    EXPECT_EQ(form.GetCount(), 4);
    EXPECT_EQ(form.CountSelected(), 4);
    EXPECT_FALSE(filter.GetCondition(4)->IsEnabled());

    // The filter owns copies: the table's conditions stay as they were.
    depth.SetBounds(7.0, 8.0);
    EXPECT_DOUBLE_EQ(static_cast<CRealColumn*>(table.GetColumn(0))->GetRange().GetMin(), 1.0);
}

TEST(DataFilterBuild, EmptyOrMissingTable)
{
    CDataFilter filter;
    // A condition is added first to show that building from an empty table clears it; a null table
    // makes the build fail.
    filter.Add(CTextCond());
    CDataTable empty;
    EXPECT_TRUE(filter.BuildFromTable(&empty));
    EXPECT_EQ(filter.GetCount(), 0);
    EXPECT_FALSE(filter.BuildFromTable(nullptr));
}

TEST(DataFilterBuild, EveryKindFromTheFactoryBuildsStoresAndLoads)
{
    CDataTable table;
    // Kinds run from 5 down to 1, so the filter has to follow the table's order, not kind order.
    for (int kind = 5; kind >= 1; --kind) {
        std::unique_ptr<CDataColumn> column(CreateColumn(kind));
        ASSERT_NE(column, nullptr) << kind;
        table.AddColumn(*column);
    }
    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));
    EXPECT_EQ(KindsAndCodes(filter), KindsAndCodes(table));

    CDataFilter read;
    ASSERT_EQ(Load(read, Store(filter)), -1);
    // Storing the loaded filter gives the same bytes again, so the load lost nothing that the
    // store wrote.
    EXPECT_EQ(Store(read), Store(filter));
    CColumnSignature tableSignature, readSignature;
    tableSignature.FromTable(&table);
    readSignature.FromFilter(read);
    EXPECT_TRUE(tableSignature.SameKindsAndCodes(readSignature));
}

TEST(DataFilterContainer, AddInsertSetRemove)
{
    CDataFilter filter;
    CRealRangeCond real(1.0, 2.0, TRUE);
    EXPECT_EQ(filter.Add(real), 0);
    EXPECT_EQ(filter.Add(CTextCond()), 1);
    EXPECT_EQ(filter.GetCapacity(), 2); // grows one at a time
    // -1 for a refused kind, and nothing is added.
    EXPECT_EQ(filter.Add(CStrangeCond()), -1);
    // InsertAt refuses a negative index but turns an index past the end into an append: with three
    // conditions, 99 becomes 3.
    EXPECT_EQ(filter.InsertAt(-1, real), -1);
    EXPECT_EQ(filter.InsertAt(1, CCategoryCond()), 1);
    EXPECT_EQ(filter.InsertAt(99, CPositiveRangeCond()), 3);
    // A default-made condition's code equals its kind, as each pair shows.
    EXPECT_EQ(KindsAndCodes(filter), (std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {5, 5}, {3, 3}}));

    // A copy is stored, the caller keeps its object.
    real.SetBounds(5.0, 6.0);
    EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(filter, 0).GetMin(), 1.0);
    EXPECT_EQ(filter.SetAt(0, real), 0);
    EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(filter, 0).GetMin(), 5.0);
    EXPECT_EQ(filter.SetAt(0, CTextCond()), -1); // other kind
    EXPECT_EQ(filter.SetAt(4, real), -1);
    EXPECT_EQ(filter.SetAt(0, *filter.GetCondition(0)), 0); // itself

    filter.RemoveAt(1);
    // Removing at an index past the end does nothing.
    filter.RemoveAt(7);
    EXPECT_EQ(KindsAndCodes(filter), (std::vector<std::pair<int, int>>{{1, 1}, {5, 5}, {3, 3}}));
    EXPECT_EQ(filter.GetCondition(3), nullptr);
    EXPECT_EQ(filter.GetCondition(-1), nullptr);

    EXPECT_FALSE(filter.SetCapacity(-1));
    // A capacity below the count drops conditions from the end, here 3 down to 2.
    EXPECT_TRUE(filter.SetCapacity(2));
    EXPECT_EQ(filter.GetCount(), 2);
    filter.RemoveAll();
    EXPECT_EQ(filter.GetCount(), 0);
    EXPECT_EQ(filter.GetCapacity(), 4);
    EXPECT_TRUE(filter.SetCapacity(0));
    EXPECT_EQ(filter.GetCapacity(), 0);
}

TEST(DataFilterContainer, CopyAndFind)
{
    CDataFilter filter;
    CRealRangeCond depth(1.0, 2.0, TRUE);
    depth.SetCode(100);
    filter.Add(CRealRangeCond());
    filter.Add(depth);
    CCategoryCond form;
    form.SetCode(106);
    form.SetCount(3);
    filter.Add(form);

    CDataFilter copy(filter);
    CDataFilter assigned;
    assigned.Add(CTextCond());
    assigned = filter;
    CDataFilter& alias = assigned;
    assigned = alias; // itself: nothing changes
    for (CDataFilter* f : {&copy, &assigned}) {
        EXPECT_EQ(KindsAndCodes(*f), KindsAndCodes(filter));
        // Copy and assignment hold their own condition objects, not the original's pointers.
        EXPECT_NE(f->GetCondition(0), filter.GetCondition(0));
        EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(*f, 1).GetMax(), 2.0);
        EXPECT_EQ(Cond<CCategoryCond>(*f, 2).GetCount(), 3);
    }

    // With FALSE, kind and code must both match; with TRUE a kind-only match is allowed, so (4,
    // 999) finds the category condition.
    EXPECT_EQ(filter.FindCondition(1, 100, FALSE), filter.GetCondition(1));
    EXPECT_EQ(filter.FindCondition(4, 999, FALSE), nullptr);
    EXPECT_EQ(filter.FindCondition(4, 999, TRUE), filter.GetCondition(2));
    EXPECT_EQ(filter.FindCondition(106, 0, TRUE), filter.GetCondition(2)); // by code
    EXPECT_EQ(filter.FindCondition(2, 102, TRUE), nullptr);
}

TEST(DataFilterDescribe, RangesFirstThenCategories)
{
    CDataTable table;
    table.AddColumn(CategoryColumn("形態", CCategoryColumn::kCodeForm, 4));
    table.AddColumn(COrientColumn("走向傾斜", 101));
    table.AddColumn(DepthColumn({1.0, 12.5}));
    CPositiveColumn aperture("開口幅", 105, NumberFormatPair{1, 1});
    aperture.AddValue(0.26);
    table.AddColumn(aperture);

    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));
    auto& form = Cond<CCategoryCond>(filter, 0);
    form.ClearAll();
    form.SetFlag(0, 1);
    form.SetFlag(1, 1);
    form.SetFlag(3, 1);
    Cond<CPositiveRangeCond>(filter, 3).SetEnabled(FALSE); // described all the same

    CString text("old");
    // The result counts the lines written, 3 here: depth and aperture ranges come first, then the
    // category, whatever the column order, and the orientation writes no line.
    EXPECT_EQ(filter.Describe(text, &table), 3);
    // The aperture's single value 0.26 is shown as 0.3 at one decimal.
    EXPECT_STREQ(text, "深度： 1.000 ～ 12.500(m)\r\n"
                       "開口幅： 0.0 ～ 0.3(mm)\r\n"
                       "形態： 2 / 3");
}

TEST(DataFilterDescribe, NothingToDescribe)
{
    CDataTable table;
    table.AddColumn(DepthColumn({1.0}));
    CDataFilter empty;
    CString text("kept");
    EXPECT_EQ(empty.Describe(text, &table), 0);
    // With nothing to describe, the text keeps its earlier content.
    EXPECT_STREQ(text, "kept");

    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));
    EXPECT_EQ(filter.Describe(text, nullptr), 0);
    EXPECT_STREQ(text, "kept");

    // A table whose column at that place is of another kind: the condition is skipped,
    // never read through the wrong column class.
    CDataTable other;
    other.AddColumn(CTextColumn("備考", 5));
    EXPECT_EQ(filter.Describe(text, &other), 0);
    // Here the text is emptied although nothing is written, unlike the two calls above that left
    // "kept".
    EXPECT_STREQ(text, "");
}

TEST(DataFilterRebind, CategoryFlagsFollowTheColumnsCategoryCount)
{
    struct Case {
        int newCategories;
        std::vector<int> expectedFlags;
    };
    // The user cleared flags 1 and 3 of four.
    const Case cases[] = {
        {6, {1, 0, 1, 0, 1, 1}}, // two new categories are selected
        {4, {1, 0, 1, 0}},
        {2, {1, 0}}, // lost categories: flags cut off
    };
    for (const Case& c : cases) {
        CDataTable table;
        table.AddColumn(DepthColumn({1.0}));
        table.AddColumn(CategoryColumn("形態", CCategoryColumn::kCodeForm, 4));
        CDataFilter filter;
        ASSERT_TRUE(filter.BuildFromTable(&table));
        Cond<CCategoryCond>(filter, 1).SetFlag(1, 0);
        Cond<CCategoryCond>(filter, 1).SetFlag(3, 0);
        // FALSE leaves the depth condition disabled, and after each rebind it must still be
        // disabled with its 0.75 maximum.
        Cond<CRealRangeCond>(filter, 0).SetRange(0.5, 0.75, FALSE);

        // The new column keeps the kind and code, so the same condition pairs again and only its
        // flag count is fitted: the four flags 1, 0, 1, 0 become six with two set flags added, or
        // are cut to the first two.
        table.ReplaceColumn(1, CategoryColumn("形態", CCategoryColumn::kCodeForm, c.newCategories));
        ASSERT_TRUE(filter.Rebind(&table));
        auto& form = Cond<CCategoryCond>(filter, 1);
        std::vector<int> flags;
        for (int i = 0; i < form.GetCount(); ++i)
            flags.push_back(form.GetFlag(i));
        EXPECT_EQ(flags, c.expectedFlags) << c.newCategories;
        // Other conditions keep what the user set.
        EXPECT_FALSE(filter.GetCondition(0)->IsEnabled());
        EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(filter, 0).GetMax(), 0.75);
    }
}

TEST(DataFilterRebind, ConditionsStayWithTheirColumnsWhenSameKindColumnsSwap)
{
    CDataTable table;
    table.AddColumn(DepthColumn({1.0, 2.0}));
    table.AddColumn(CRealColumn("標高", CRealColumn::kCodeReal));
    table.AddColumn(CategoryColumn("形態", CCategoryColumn::kCodeForm, 3));
    table.AddColumn(CategoryColumn("状態", CCategoryColumn::kCodeCondition, 5));
    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));
    Cond<CRealRangeCond>(filter, 0).SetRange(10.0, 20.0, TRUE);
    Cond<CRealRangeCond>(filter, 1).SetRange(-5.0, -4.0, FALSE);
    Cond<CCategoryCond>(filter, 2).SetFlag(1, 0);
    Cond<CCategoryCond>(filter, 3).SetFlag(4, 0);

    // The kinds still agree position by position, so the data link re-binds.
    table.SwapColumns(0, 1);
    table.SwapColumns(2, 3);
    CColumnSignature tableSignature, filterSignature;
    tableSignature.FromTable(&table);
    filterSignature.FromFilter(filter);
    // Kinds agree at every position but codes do not, so each condition must follow its column by
    // code rather than stay at its position.
    ASSERT_TRUE(tableSignature.SameKinds(filterSignature));
    ASSERT_FALSE(tableSignature.SameKindsAndCodes(filterSignature));

    ASSERT_TRUE(filter.Rebind(&table));
    EXPECT_EQ(KindsAndCodes(filter), KindsAndCodes(table));
    EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(filter, 1).GetMin(), 10.0); // depth, now second
    EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(filter, 0).GetMin(), -5.0);
    EXPECT_FALSE(filter.GetCondition(0)->IsEnabled());
    auto& condition = Cond<CCategoryCond>(filter, 2);
    auto& form = Cond<CCategoryCond>(filter, 3);
    EXPECT_EQ(condition.GetCount(), 5);
    EXPECT_EQ(condition.GetFlag(4), 0);
    EXPECT_EQ(form.GetCount(), 3);
    EXPECT_EQ(form.GetFlag(1), 0);
    EXPECT_EQ(form.GetFlag(2), 1);
}

TEST(DataFilterRebind, ColumnsAddedOrRemoved)
{
    CDataTable table;
    table.AddColumn(DepthColumn({1.0, 3.0}));
    table.AddColumn(CTextColumn("備考", 5));
    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));
    Cond<CRealRangeCond>(filter, 0).SetBounds(2.0, 2.5);

    // A new column in front: it gets its range, the depth condition moves along.
    CPositiveColumn aperture("開口幅", 105);
    aperture.AddValue(4.0);
    // The inserted aperture gets a new condition whose range comes from its one value, 4.0.
    table.InsertColumn(0, aperture);
    ASSERT_TRUE(filter.Rebind(&table));
    EXPECT_EQ(KindsAndCodes(filter), KindsAndCodes(table));
    EXPECT_DOUBLE_EQ(Cond<CPositiveRangeCond>(filter, 0).GetMax(), 4.0);
    EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(filter, 1).GetMin(), 2.0);

    // Index 2 is now the text column, so the filter should be left with the aperture and depth
    // conditions.
    table.DeleteColumn(2);
    ASSERT_TRUE(filter.Rebind(&table));
    EXPECT_EQ(KindsAndCodes(filter), KindsAndCodes(table));
}

TEST(DataFilterRebind, NothingPairsOrNoTable)
{
    CDataTable table;
    table.AddColumn(DepthColumn({1.0}));
    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));
    Cond<CRealRangeCond>(filter, 0).SetBounds(3.0, 4.0);

    CDataTable other;
    other.AddColumn(CTextColumn("備考", 5));
    // A table with no matching kind fails the rebind, and the filter keeps its one condition with
    // bounds 3.0 to 4.0.
    EXPECT_FALSE(filter.Rebind(&other));
    EXPECT_FALSE(filter.Rebind(nullptr));
    ASSERT_EQ(filter.GetCount(), 1);
    EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(filter, 0).GetMin(), 3.0);
}

TEST(FilterMap, PairsByKindAndCodeThenKindEachColumnOnce)
{
    CDataTable table;
    table.AddColumn(CRealColumn("a", 1));
    table.AddColumn(CRealColumn("b", 100));
    table.AddColumn(CTextColumn("c", 5));
    CDataFilter filter;
    CRealRangeCond depth;
    depth.SetCode(100);
    filter.Add(depth);
    filter.Add(depth);           // a second depth: takes the remaining real column
    filter.Add(CRealRangeCond()); // no real column left
    filter.Add(CCategoryCond());  // no such kind

    CFilterMap map;
    ASSERT_TRUE(map.Build(filter, table));
    // Tracing the pairing: condition 0 (real, code 100) takes column 1 by code; condition 1, also
    // code 100, finds column 1 taken and takes column 0 by kind; condition 2 finds no real column
    // left; condition 3 finds no category column; index 4 is past the end.
    EXPECT_EQ(map.Get(0), 1);
    EXPECT_EQ(map.Get(1), 0);
    EXPECT_EQ(map.Get(2), -1);
    EXPECT_EQ(map.Get(3), -1);
    EXPECT_EQ(map.Get(4), -1);
    EXPECT_EQ(map.GetPairCount(), 2);

    CDataFilter none;
    none.Add(COrientRangeCond());
    // A filter with no kind that pairs fails and clears the map filled by the build above.
    EXPECT_FALSE(map.Build(none, table));
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.Get(0), -1);
}

TEST(ColumnSignature, FromTableAndFilterAndComparisons)
{
    CDataTable table;
    FillTable(table);
    // Ids are set on the columns only; the filter's signature reports zero ids at the same place.
    for (int i = 0; i < table.GetColumnCount(); ++i)
        table.GetColumn(i)->SetIds(77, 1000 + DWORD(i));
    CDataFilter filter;
    ASSERT_TRUE(filter.BuildFromTable(&table));

    CColumnSignature fromTable, fromFilter;
    ASSERT_TRUE(fromTable.FromTable(&table));
    ASSERT_TRUE(fromFilter.FromFilter(filter));
    ASSERT_EQ(fromTable.GetCount(), 5);
    DWORD tableId = 0, columnId = 0;
    fromTable.GetIds(3, tableId, columnId);
    EXPECT_EQ(tableId, 77u);
    EXPECT_EQ(columnId, 1003u);
    fromFilter.GetIds(3, tableId, columnId);
    EXPECT_EQ(tableId, 0u);
    EXPECT_EQ(columnId, 0u);
    int kind = -1, code = -1;
    fromFilter.GetKindCode(3, kind, code);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(code, CCategoryColumn::kCodeForm);
    // An index past the end gives kind and code 0, and setting at it or at -1 changes nothing.
    fromFilter.GetKindCode(5, kind, code);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(code, 0);
    fromFilter.SetKindCode(5, 1, 1); // ignored
    fromFilter.SetIds(-1, 1, 1);

    EXPECT_TRUE(fromTable.SameKindsAndCodes(fromFilter));
    // Only the code of entry 0 changes, so the kinds still agree.
    fromFilter.SetKindCode(0, 1, 1); // another code
    EXPECT_TRUE(fromTable.SameKinds(fromFilter));
    EXPECT_FALSE(fromTable.SameKindsAndCodes(fromFilter));
    fromFilter.SetKindCode(0, 3, 3); // another kind
    EXPECT_FALSE(fromTable.SameKinds(fromFilter));
    CColumnSignature empty;
    EXPECT_FALSE(fromTable.SameKinds(empty));
    EXPECT_FALSE(empty.FromTable(nullptr));
}

TEST(ColumnSignature, RecordRoundTrip)
{
    CDataTable table;
    table.AddColumn(DepthColumn({}));
    table.AddColumn(CTextColumn("備考", 5));
    table.GetColumn(0)->SetIds(0x01020304, 7);
    table.GetColumn(1)->SetIds(0xFFFFFFFF, 8);
    CColumnSignature signature;
    signature.FromTable(&table);
    CArchive out;
    signature.Serialize(out);
    // After 100 and the count, each entry is table id, column id, kind and code; the table id
    // 0xFFFFFFFF is written as Int32(-1), the same 32 bits.
    const std::vector<BYTE> expected =
        Bytes({Int32(100), Int32(2), Int32(0x01020304), Int32(7), Int32(1), Int32(100), Int32(-1), Int32(8),
               Int32(5), Int32(5)});
    EXPECT_EQ(out.GetBuffer(), expected);

    CColumnSignature read;
    CArchive in(expected);
    read.Serialize(in);
    EXPECT_TRUE(read.SameKindsAndCodes(signature));
    DWORD tableId = 0, columnId = 0;
    read.GetIds(1, tableId, columnId);
    EXPECT_EQ(tableId, 0xFFFFFFFFu);
    EXPECT_EQ(columnId, 8u);
}

namespace {

// Depth 1.0..2.5 enabled, a category condition (flags 1, 0) and a text condition.
std::vector<BYTE> SampleRecord()
{
    const std::vector<BYTE> one = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    const std::vector<BYTE> twoAndAHalf = {0, 0, 0, 0, 0, 0, 0x04, 0x40};
    // The layout, in 4-byte ints: a 12-byte filter header; the signature from offset 12, with its
    // count at 16 and three 16-byte entries from 20; then one record per condition from offset 68:
    // real, category, then text.
    return Bytes({Int32(100), Int32(0), Int32(0),                                        // filter
                  Int32(100), Int32(3),                                                  // signature
                  Int32(0), Int32(0), Int32(1), Int32(100),                              //
                  Int32(0), Int32(0), Int32(4), Int32(106),                              //
                  Int32(0), Int32(0), Int32(5), Int32(5),                                //
                  Int32(100), Int32(1), Int32(100), Int32(1), Int32(100), one, twoAndAHalf, // real
                  Int32(100), Int32(4), Int32(106), Int32(0), Int32(100), Int32(2), Int32(1), Int32(0),
                  Int32(100), Int32(5), Int32(5), Int32(0), Int32(100)});
}

CDataFilter SampleFilter()
{
    CDataFilter filter;
    // The bounds are given high first, yet the stored record and the load both give 1.0 as the
    // minimum and 2.5 as the maximum.
    CRealRangeCond depth(2.5, 1.0, TRUE);
    depth.SetCode(100);
    filter.Add(depth);
    CCategoryCond form;
    form.SetCode(106);
    form.SetCount(2);
    form.SetFlag(1, 0);
    filter.Add(form);
    filter.Add(CTextCond());
    return filter;
}

} // namespace

TEST(DataFilterRecord, StoresTheLayoutAndReadsItBack)
{
    CDataFilter filter = SampleFilter();
    EXPECT_EQ(Store(filter), SampleRecord());

    CDataFilter read;
    read.Add(COrientRangeCond()); // replaced by the load
    ASSERT_EQ(Load(read, SampleRecord()), -1);
    EXPECT_EQ(KindsAndCodes(read), KindsAndCodes(filter));
    EXPECT_TRUE(read.GetCondition(0)->IsEnabled());
    EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(read, 0).GetMin(), 1.0);
    EXPECT_DOUBLE_EQ(Cond<CRealRangeCond>(read, 0).GetMax(), 2.5);
    auto& form = Cond<CCategoryCond>(read, 1);
    EXPECT_FALSE(form.IsEnabled());
    ASSERT_EQ(form.GetCount(), 2);
    EXPECT_EQ(form.GetFlag(0), 1);
    EXPECT_EQ(form.GetFlag(1), 0);
    // Both reserved ints of the header read back as 0.
    EXPECT_EQ(read.GetReserved(0), 0);
    EXPECT_EQ(read.GetReserved(1), 0);
    EXPECT_EQ(Store(read), SampleRecord());

    // A built filter survives the trip too, and so does an empty one.
    CDataTable table;
    FillTable(table);
    CDataFilter built;
    ASSERT_TRUE(built.BuildFromTable(&table));
    CDataFilter again;
    ASSERT_EQ(Load(again, Store(built)), -1);
    EXPECT_EQ(Store(again), Store(built));
    CDataFilter empty;
    ASSERT_EQ(Load(again, Store(empty)), -1);
    EXPECT_EQ(again.GetCount(), 0);
}

TEST(DataFilterRecord, ReservedIntsAreKept)
{
    std::vector<BYTE> record = SampleRecord();
    std::vector<BYTE> reserved = Bytes({Int32(7), Int32(-9)});
    // Offset 4 follows the header's first int, so the two ints replace the reserved zeros, and
    // storing must write them back as read.
    std::copy(reserved.begin(), reserved.end(), record.begin() + 4);
    CDataFilter filter;
    ASSERT_EQ(Load(filter, record), -1);
    EXPECT_EQ(filter.GetReserved(0), 7);
    EXPECT_EQ(filter.GetReserved(1), -9);
    EXPECT_EQ(Store(filter), record);
}

TEST(DataFilterRecord, DamagedRecordsFailTheLoadAndChangeNothing)
{
    // Offsets in the sample record.
    const size_t signatureCount = 16;
    // Tracing the offsets: entry 0 starts at 20, so its kind, after two ids, sits at 28; entry 1
    // starts at 36, with its kind at 44; the real record starts at 68, with its kind at 72; the
    // category record starts at 104, and its flag count sits at 124.
    const size_t firstEntryKind = 28;
    const size_t secondEntryKind = 44;
    const size_t realRecordKind = 72;
    const size_t flagCount = 124;
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
        int cause;
    };
    const Case cases[] = {
        {"entry kind 0", firstEntryKind, 0, CArchiveException::badClass},
        {"entry kind 6", secondEntryKind, 6, CArchiveException::badClass},
        {"record of another kind than its entry", realRecordKind, 3, CArchiveException::badClass},
        {"entry says real, record is a category", firstEntryKind, 4, CArchiveException::badClass},
        {"huge entry count", signatureCount, 0x7FFFFFFF, CArchiveException::badIndex},
        {"negative entry count", signatureCount, -1, CArchiveException::badIndex},
        {"more entries than conditions fit", signatureCount, 4, CArchiveException::badIndex},
        {"huge flag count", flagCount, 0x40000000, CArchiveException::badIndex},
        {"negative flag count", flagCount, -2, CArchiveException::badIndex},
    };
    // Each case patches one int. The filter starts with one text condition so the test can see
    // that a failed load leaves it as it was.
    for (const Case& c : cases) {
        std::vector<BYTE> record = SampleRecord();
        const std::vector<BYTE> value = Int32(c.value);
        std::copy(value.begin(), value.end(), record.begin() + long(c.offset));
        CDataFilter filter;
        filter.Add(CTextCond());
        EXPECT_EQ(Load(filter, record), c.cause) << c.what;
        EXPECT_EQ(KindsAndCodes(filter), (std::vector<std::pair<int, int>>{{5, 5}})) << c.what;
    }
}

TEST(DataFilterRecord, EveryCutPointFails)
{
    const std::vector<BYTE> record = SampleRecord();
    // Every prefix shorter than the full record, from zero bytes up, must fail, and after each
    // failure the sample filter must still store its earlier bytes.
    for (size_t length = 0; length < record.size(); ++length) {
        CDataFilter filter = SampleFilter();
        const std::vector<BYTE> before = Store(filter);
        std::vector<BYTE> cut(record.begin(), record.begin() + long(length));
        EXPECT_NE(Load(filter, cut), -1) << length;
        EXPECT_EQ(Store(filter), before) << length;
    }
}

TEST(DataFilterRecord, RandomBytesNeverCrash)
{
    // A fixed seed makes a failing round come back with the same bytes.
    std::mt19937 random(20240611);
    const std::vector<BYTE> record = SampleRecord();
    for (int round = 0; round < 3000; ++round) {
        std::vector<BYTE> bytes;
        // Even rounds change one to five bytes of a valid record; odd rounds make 0 to 199 bytes,
        // mostly values below 7, so that counts and kinds often look plausible.
        if (round % 2 == 0) {
            // A valid record with a few bytes changed.
            bytes = record;
            for (int k = 0; k < 1 + round % 5; ++k)
                bytes[random() % bytes.size()] = BYTE(random());
        } else {
            bytes.resize(random() % 200);
            for (BYTE& b : bytes)
                b = BYTE(random() % 8 == 0 ? random() : random() % 7); // many small ints
        }
        CDataFilter filter;
        // A load that succeeds must leave only conditions of kinds 1 to 5, and a signature must be
        // buildable from them.
        if (Load(filter, bytes) == -1) {
            CColumnSignature signature;
            EXPECT_TRUE(signature.FromFilter(filter));
            for (int i = 0; i < filter.GetCount(); ++i) {
                const int kind = filter.GetCondition(i)->GetKind();
                EXPECT_TRUE(kind >= 1 && kind <= 5);
            }
        }
    }
}
