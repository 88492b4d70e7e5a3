#include "DataSetListShell.h"
#include "DataTestHelpers.h"

#include "data/CCategoryColumn.h"
#include "data/CCategoryCond.h"
#include "data/CDataFileInfo.h"
#include "data/CDataFilter.h"
#include "data/CDataSetList.h"
#include "data/CDataSetRefList.h"
#include "data/CDataTable.h"
#include "data/CGraphDataSource.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealColumn.h"
#include "data/CRealRangeCond.h"
#include "data/CTemplateList.h"
#include "data/CTextColumn.h"
#include "data/CTvqFile.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Put(ByteVector& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(uint32_t(v) >> (8 * i)));
}

void Put(ByteVector& out, const ByteVector& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

void PutLine(ByteVector& out, const char* text)
{
    out.insert(out.end(), text, text + strlen(text));
    out.push_back('\r');
    out.push_back('\n');
}

// Loads bytes into the link; false when the archive refused them.
bool Load(CGraphDataSource& link, const ByteVector& bytes)
{
    CArchive ar(bytes);
    try {
        link.Serialize(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

struct Rec {
    double depth;
    int dipDir;
    int dip;
    int sort; // category code
    double aperture;
    const char* remark;
};

// Column orders of the test files.
enum class Layout {
    Full,      // depth, orientation (103), Sort, aperture, remark
    Reordered, // orientation, remark, aperture, depth (no category column)
    Fallback,  // a real column that is not the depth, a Form category, a plain non-negative column
    TwoReals,  // depth, elevation
    TwoRealsSwapped,
};

CDataTable MakeLayoutTable(DWORD id, Layout layout, const std::vector<Rec>& records)
{
    CDataTable table;
    table.SetId(id);
    table.SetTitle("孔1");
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 3});
    CRealColumn elevation("標高", CRealColumn::kCodeReal, NumberFormatPair{3, 3});
    COrientColumn orient("走向傾斜", 103);
    CCategoryColumn sort("Sort", CCategoryColumn::kCodeSort);
    CCategoryColumn form("形態", CCategoryColumn::kCodeForm);
    for (const char* name : {"", "A", "B"}) {
        sort.AddCategory(name);
        form.AddCategory(name);
    }
    CPositiveColumn aperture("開口幅", CPositiveColumn::kCodeAperture);
    CPositiveColumn positive("値", CPositiveColumn::kCodePositive);
    CTextColumn remark("備考");
    for (const Rec& r : records) {
        depth.AddValue(r.depth);
        elevation.AddValue(100.0 - r.depth);
        orient.AddValue(DipDir(r.dipDir, r.dip));
        sort.AddRecordCode(r.sort);
        form.AddRecordCode(r.sort);
        aperture.AddValue(r.aperture);
        positive.AddValue(r.aperture);
        remark.AddValue(r.remark);
    }
    switch (layout) {
    case Layout::Full:
        table.AddColumn(depth), table.AddColumn(orient), table.AddColumn(sort), table.AddColumn(aperture),
            table.AddColumn(remark);
        break;
    case Layout::Reordered:
        table.AddColumn(orient), table.AddColumn(remark), table.AddColumn(aperture), table.AddColumn(depth);
        break;
    case Layout::Fallback:
        table.AddColumn(elevation), table.AddColumn(form), table.AddColumn(positive);
        break;
    case Layout::TwoReals:
        table.AddColumn(depth), table.AddColumn(elevation);
        break;
    case Layout::TwoRealsSwapped:
        table.AddColumn(elevation), table.AddColumn(depth);
        break;
    }
    table.UpdateRanges();
    return table;
}

const std::vector<Rec> kRecords = {
    {9.99, 10, 20, 1, 0.5, "a"},  {10.0, 30, 40, 2, 1.0, "b"},   {15.0, 50, 60, 1, 1.5, "c"},
    {20.0, 70, 80, 0, 2.0, "d"},  {20.01, 90, 85, 2, 2.5, "e"},
};

class GraphDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetShellServices(&m_shell); }
    void TearDown() override { SetShellServices(m_previous); }

    std::string PathOf(const char* name) const { return m_folder.PathOf(name); }

    std::string Save(const char* name, const CDataTable& table)
    {
        const std::string path = PathOf(name);
        EXPECT_TRUE(CTvqFile().Save(path.c_str(), &table, nullptr));
        return path;
    }

    CDataFileInfo RecordOf(const std::string& path, DWORD id)
    {
        CDataFileInfo record;
        EXPECT_TRUE(record.SetFromFile(path.c_str()));
        record.SetKind(2);
        record.SetId(id);
        return record;
    }

    // Registers the file as a data document would and links the item to it.
    void Attach(CGraphDataSource& link, const std::string& path)
    {
        DWORD error = 0;
        const int index = m_shell.list.OpenFile(nullptr, path.c_str(), &error);
        ASSERT_GE(index, 0) << error;
        ASSERT_TRUE(link.AttachTable(m_shell.list.GetTable(index)));
    }

    // An enabled link on a file with the five test records.
    void Linked(CGraphDataSource& link, const char* name = "a.tvq")
    {
        link.SetEnabled(TRUE);
        Attach(link, Save(name, MakeLayoutTable(7001, Layout::Full, kRecords)));
    }

    std::vector<bool> Shown(const CGraphDataSource& link, int n)
    {
        std::vector<bool> shown;
        for (int i = 0; i < n; ++i)
            shown.push_back(link.IsRecordShown(i) != FALSE);
        return shown;
    }

    CScriptedUi m_ui; // cancels every file dialog
    DataSetListShell m_shell{5000};
    IShellServices* m_previous = nullptr;
    TestFolder m_folder{"vrd_link"};
};

CRealRangeCond& RealCond(CGraphDataSource& link, int index)
{
    auto* cond = dynamic_cast<CRealRangeCond*>(link.GetFilter()->GetCondition(index));
    EXPECT_NE(cond, nullptr);
    static CRealRangeCond dummy;
    return cond ? *cond : dummy;
}

TEST_F(GraphDataSourceTest, DisabledLinkIsInert)
{
    CGraphDataSource link;
    const std::string path = Save("a.tvq", MakeLayoutTable(7001, Layout::Full, kRecords));
    const int index = m_shell.list.OpenFile(nullptr, path.c_str(), nullptr);
    ASSERT_GE(index, 0);

    EXPECT_FALSE(link.AttachTable(m_shell.list.GetTable(index)));
    EXPECT_FALSE(link.IsRecordShown(0));
    EXPECT_EQ(link.GetFilter(), nullptr);
    EXPECT_EQ(link.GetDataSetRefs(), nullptr);
    EXPECT_FALSE(link.HasDataSets());
    EXPECT_FALSE(link.Refresh());
    EXPECT_FALSE(link.ResetFilter());
    EXPECT_EQ(link.GetDepthColumn(), nullptr);
    CString text = "unchanged";
    EXPECT_EQ(link.DescribeFilter(text), 0);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(link.GetOrientNotation(), 101);
}

TEST_F(GraphDataSourceTest, AttachReadsItsOwnCopyOfTheRegisteredDataSet)
{
    CGraphDataSource link;
    link.SetEnabled(TRUE);
    const std::string path = Save("a.tvq", MakeLayoutTable(7001, Layout::Full, kRecords));
    const int index = m_shell.list.OpenFile(nullptr, path.c_str(), nullptr);
    ASSERT_GE(index, 0);
    CDataTable* registered = m_shell.list.GetTable(index);

    ASSERT_TRUE(link.AttachTable(registered));
    EXPECT_TRUE(link.HasDataSets());
    ASSERT_EQ(link.GetDataSetRefs()->GetCount(), 1);
    EXPECT_STREQ(link.GetDataSetRefs()->GetEntry(0)->GetPath(), path.c_str());
    ASSERT_NE(link.GetTable(), nullptr);
    EXPECT_NE(link.GetTable(), registered);
    EXPECT_NE(link.GetDataSetRefs()->GetTable(0), registered);
    EXPECT_EQ(link.GetRecordCount(), 5);
    EXPECT_EQ(link.GetFilter()->GetCount(), 5);
    EXPECT_EQ(Shown(link, 5), std::vector<bool>(5, true));
    EXPECT_FALSE(link.IsRecordShown(-1));
    EXPECT_FALSE(link.IsRecordShown(5));

    // Unsaved edits in the data document do not reach the link.
    registered->DeleteRecord(0);
    EXPECT_EQ(link.GetTable()->GetRecordCount(), 5);

    CDataTable stranger = MakeLayoutTable(9999, Layout::Full, kRecords);
    EXPECT_FALSE(link.AttachTable(&stranger));
    EXPECT_FALSE(link.AttachTable(nullptr));
    EXPECT_EQ(link.GetDataSetRefs()->GetCount(), 1);
}

TEST_F(GraphDataSourceTest, MergesDataSetsWithDifferentColumnOrders)
{
    CGraphDataSource link;
    Linked(link);
    const std::vector<Rec> second = {{30.0, 120, 45, 2, 3.0, "x"}, {31.5, 200, 10, 1, 4.0, "y"}};
    const std::string pathB = Save("b.tvq", MakeLayoutTable(7002, Layout::Reordered, second));
    ASSERT_EQ(link.GetDataSetRefs()->Add(RecordOf(pathB, 7002)), 1);
    ASSERT_TRUE(link.Refresh());

    const CDataTable* merged = link.GetTable();
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->GetColumnCount(), 5);
    ASSERT_EQ(merged->GetRecordCount(), 7);
    EXPECT_EQ(merged->GetColumn(0)->GetCode(), CRealColumn::kCodeDepth); // the first data set's order
    auto* depth = dynamic_cast<const CRealColumn*>(merged->GetColumn(0));
    auto* orient = dynamic_cast<const COrientColumn*>(merged->GetColumn(1));
    auto* sort = dynamic_cast<const CCategoryColumn*>(merged->GetColumn(2));
    auto* aperture = dynamic_cast<const CPositiveColumn*>(merged->GetColumn(3));
    auto* remark = dynamic_cast<const CTextColumn*>(merged->GetColumn(4));
    ASSERT_TRUE(depth && orient && sort && aperture && remark);
    EXPECT_DOUBLE_EQ(depth->GetValue(0), 9.99);
    EXPECT_DOUBLE_EQ(depth->GetValue(5), 30.0);
    EXPECT_DOUBLE_EQ(depth->GetValue(6), 31.5);
    EXPECT_EQ(orient->GetValue(6), DipDir(200, 10));
    EXPECT_EQ(sort->GetRecordCode(1), 2);
    EXPECT_EQ(sort->GetRecordCode(5), 0); // the second data set has no Sort column
    EXPECT_DOUBLE_EQ(aperture->GetValue(5), 3.0);
    EXPECT_STREQ(remark->GetValue(6), "y");
    EXPECT_EQ(link.GetRecordCount(), 7);
    // Refresh kept the conditions fitted to the first data set's depths; a reset takes
    // the new ranges.
    EXPECT_FALSE(link.IsRecordShown(6));
    ASSERT_TRUE(link.ResetFilter());
    EXPECT_TRUE(link.IsRecordShown(6));

    // Removing every reference keeps the last merged table, but the item is no longer stored.
    link.GetDataSetRefs()->RemoveAt(1);
    link.GetDataSetRefs()->RemoveAt(0);
    EXPECT_TRUE(link.Refresh());
    EXPECT_EQ(link.GetRecordCount(), 7);
    EXPECT_FALSE(link.HasDataSets());
}

TEST_F(GraphDataSourceTest, FilterDecidesWhichRecordsShow)
{
    CGraphDataSource link;
    Linked(link);
    RealCond(link, 0).SetRange(10.0, 20.0, TRUE);
    EXPECT_EQ(Shown(link, 5), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_TRUE(link.PassesFilter(1));
    EXPECT_FALSE(link.PassesFilter(4));

    auto* sort = dynamic_cast<CCategoryCond*>(link.GetFilter()->GetCondition(2));
    ASSERT_NE(sort, nullptr);
    sort->SetEnabled(TRUE);
    sort->SetFlag(1, 0); // hide category "A"
    EXPECT_EQ(Shown(link, 5), (std::vector<bool>{false, true, false, true, false}));

    CString text;
    EXPECT_EQ(link.DescribeFilter(text), 3); // depth, aperture, Sort
    EXPECT_NE(text.Find("Sort"), -1);

    // The filter dialog assigns a whole filter; the record test reads the new conditions.
    CDataFilter edited(*link.GetFilter());
    dynamic_cast<CRealRangeCond*>(edited.GetCondition(0))->SetRange(0.0, 100.0, TRUE);
    *link.GetFilter() = edited;
    EXPECT_EQ(Shown(link, 5), (std::vector<bool>{false, true, false, true, true}));

    ASSERT_TRUE(link.ResetFilter());
    EXPECT_EQ(Shown(link, 5), std::vector<bool>(5, true));
}

// The record test works out the classes of conditions and columns once; it must follow
// conditions and columns that are replaced by other objects in between.
TEST_F(GraphDataSourceTest, RecordTestFollowsReplacedConditionsAndColumns)
{
    CGraphDataSource link;
    Linked(link);
    CDataFilter& filter = *link.GetFilter();
    RealCond(link, 0).SetRange(10.0, 20.0, TRUE);
    const std::vector<bool> middle = {false, true, true, true, false};
    EXPECT_EQ(Shown(link, 5), middle);

    // A condition of another kind in the depth's place fails every record, enabled or
    // not; a real condition put back counts again.
    const CRealRangeCond depth = RealCond(link, 0);
    filter.RemoveAt(0);
    ASSERT_EQ(filter.InsertAt(0, CCategoryCond(FALSE)), 0);
    EXPECT_EQ(Shown(link, 5), std::vector<bool>(5, false));
    filter.RemoveAt(0);
    ASSERT_EQ(filter.InsertAt(0, depth), 0);
    EXPECT_EQ(Shown(link, 5), middle);

    // SetAt replaces the object; its values count.
    CRealRangeCond shallow = depth;
    shallow.SetRange(0.0, 12.0, TRUE);
    ASSERT_EQ(filter.SetAt(0, shallow), 0);
    EXPECT_EQ(Shown(link, 5), (std::vector<bool>{true, true, false, false, false}));

    // A column replaced in the table: the condition reads the new column's values.
    CRealColumn deeper("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 3});
    for (double v : {30.0, 31.0, 5.0, 6.0, 32.0})
        deeper.AddValue(v);
    ASSERT_EQ(link.GetTable()->ReplaceColumn(0, deeper), 0);
    EXPECT_EQ(Shown(link, 5), (std::vector<bool>{false, false, true, true, false}));

    // A loaded filter replaces every condition.
    CArchive ar;
    CDataFilter loaded(filter);
    RealCond(link, 0).SetRange(0.0, 100.0, FALSE);
    EXPECT_EQ(Shown(link, 5), std::vector<bool>(5, true));
    loaded.Serialize(ar);
    CArchive in(ar.GetBuffer());
    filter.Serialize(in);
    EXPECT_EQ(Shown(link, 5), (std::vector<bool>{false, false, true, true, false}));
}

TEST_F(GraphDataSourceTest, ColumnFindersFallBackWhereTheCodeIsMissing)
{
    struct Case {
        Layout layout;
        const char* depthName;
        int sortCode;        // of GetSortColumn, 0 for none
        int apertureCode;    // of GetApertureColumn
        bool hasSortByCode;  // FindColumn(4, 104)
        int notation;
    };
    const Case cases[] = {
        {Layout::Full, "深度", CCategoryColumn::kCodeSort, CPositiveColumn::kCodeAperture, true, 103},
        {Layout::Fallback, "標高", CCategoryColumn::kCodeForm, CPositiveColumn::kCodePositive, false, 101},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        CGraphDataSource link;
        link.SetEnabled(TRUE);
        const std::string name = "f" + std::to_string(n) + ".tvq";
        Attach(link, Save(name.c_str(), MakeLayoutTable(DWORD(7100 + n++), c.layout, kRecords)));
        EXPECT_EQ(link.GetDepthColumnName(), c.depthName);
        ASSERT_NE(link.GetSortColumn(), nullptr);
        EXPECT_EQ(link.GetSortColumn()->GetCode(), c.sortCode);
        ASSERT_NE(link.GetApertureColumn(), nullptr);
        EXPECT_EQ(link.GetApertureColumn()->GetCode(), c.apertureCode);
        EXPECT_EQ(link.FindColumn(4, CCategoryColumn::kCodeSort) != nullptr, c.hasSortByCode);
        EXPECT_EQ(link.GetOrientColumn() != nullptr, c.notation != 101);
        EXPECT_EQ(link.GetOrientNotation(), c.notation);
    }
}

TEST_F(GraphDataSourceTest, ConditionsStayWithTheirColumnsWhenColumnsMove)
{
    CGraphDataSource link;
    link.SetEnabled(TRUE);
    const std::string path = Save("r.tvq", MakeLayoutTable(7200, Layout::TwoReals, kRecords));
    Attach(link, path);
    RealCond(link, 0).SetRange(10.0, 20.0, TRUE); // depth
    RealCond(link, 1).SetRange(0.0, 84.0, TRUE);  // elevation: hides depth 16 and above
    const std::vector<bool> expected = {false, false, false, true, false};
    EXPECT_EQ(Shown(link, 5), expected);

    // The file is saved again with the two real columns in each other's place.
    Save("r.tvq", MakeLayoutTable(7200, Layout::TwoRealsSwapped, kRecords));
    ASSERT_TRUE(link.ReloadDataSets());
    EXPECT_EQ(link.GetTable()->GetColumn(0)->GetCode(), CRealColumn::kCodeReal);
    EXPECT_EQ(RealCond(link, 1).GetCode(), CRealColumn::kCodeDepth);
    EXPECT_DOUBLE_EQ(RealCond(link, 1).GetMin(), 10.0);
    EXPECT_DOUBLE_EQ(RealCond(link, 0).GetMax(), 84.0);
    EXPECT_EQ(Shown(link, 5), expected);

    // More records only: the conditions stay.
    std::vector<Rec> more = kRecords;
    more.push_back({18.0, 10, 10, 1, 1.0, "f"});
    Save("r.tvq", MakeLayoutTable(7200, Layout::TwoRealsSwapped, more));
    ASSERT_TRUE(link.ReloadDataSets());
    EXPECT_EQ(Shown(link, 6), (std::vector<bool>{false, false, false, true, false, true}));

    // Another column: the kinds no longer match and the filter starts again from the ranges.
    Save("r.tvq", MakeLayoutTable(7200, Layout::Full, more));
    ASSERT_TRUE(link.ReloadDataSets());
    EXPECT_EQ(link.GetFilter()->GetCount(), 5);
    EXPECT_EQ(Shown(link, 6), std::vector<bool>(6, true));

    // Reload always starts again from the ranges.
    RealCond(link, 0).SetRange(10.0, 20.0, TRUE);
    ASSERT_TRUE(link.Reload());
    EXPECT_EQ(Shown(link, 6), std::vector<bool>(6, true));
}

TEST_F(GraphDataSourceTest, CopiesDataSetsAndFilterToAnotherLink)
{
    CGraphDataSource source;
    Linked(source);
    RealCond(source, 0).SetRange(10.0, 20.0, TRUE);

    CGraphDataSource member;
    member.SetEnabled(TRUE);
    ASSERT_TRUE(member.CopyDataSets(source));
    // The file is unchanged: the member shares what the source read from it.
    EXPECT_EQ(member.GetDataSetRefs()->GetTable(0), source.GetDataSetRefs()->GetTable(0));
    EXPECT_EQ(member.GetRecordCount(), 5);
    EXPECT_EQ(Shown(member, 5), std::vector<bool>(5, true));
    ASSERT_TRUE(member.CopyFilter(source));
    EXPECT_EQ(Shown(member, 5), Shown(source, 5));
}

// Two diagrams linked to one file: the file is read once and its records shared, each
// link filters with its own conditions, and a change of the file reaches each link when
// it reads its data sets again.
TEST_F(GraphDataSourceTest, LinksToOneFileShareItsRecordsAndKeepTheirOwnFilters)
{
    CGraphDataSource a, b;
    Linked(a);
    b.SetEnabled(TRUE);
    Attach(b, PathOf("a.tvq"));
    EXPECT_EQ(a.GetDataSetRefs()->GetTable(0), b.GetDataSetRefs()->GetTable(0));
    EXPECT_EQ(a.GetTable(), b.GetTable());
    RealCond(a, 0).SetRange(10.0, 20.0, TRUE);
    RealCond(b, 0).SetRange(15.0, 30.0, TRUE);
    EXPECT_EQ(Shown(a, 5), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(Shown(b, 5), (std::vector<bool>{false, false, true, true, true}));

    // The file gains a record at 25 m: the link that reads again sees it, the other keeps
    // what it had until it reads again too; both keep their conditions.
    std::vector<Rec> more = kRecords;
    more.push_back({25.0, 50, 60, 1, 2.0, "f"});
    Save("a.tvq", MakeLayoutTable(7001, Layout::Full, more));
    ASSERT_TRUE(a.ReloadDataSets());
    EXPECT_EQ(a.GetRecordCount(), 6);
    EXPECT_EQ(b.GetRecordCount(), 5);
    EXPECT_NE(a.GetTable(), b.GetTable());
    ASSERT_TRUE(b.ReloadDataSets());
    EXPECT_EQ(b.GetRecordCount(), 6);
    EXPECT_EQ(a.GetTable(), b.GetTable());
    EXPECT_EQ(Shown(a, 6), (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(Shown(b, 6), (std::vector<bool>{false, false, true, true, true, true}));
}

// A link that puts its records in depth order takes a copy of a shared table; the other
// link keeps the file's order. Records already in order are shared still.
TEST_F(GraphDataSourceTest, SortingASharedTableLeavesTheOtherLinksOrder)
{
    auto depthOf = [](const CGraphDataSource& link, int record) {
        return static_cast<const CRealColumn*>(link.GetDepthColumn())->GetValue(record);
    };
    CGraphDataSource a, b;
    a.SetEnabled(TRUE);
    b.SetEnabled(TRUE);
    const std::string ordered = Save("ordered.tvq", MakeLayoutTable(7001, Layout::Full, kRecords));
    Attach(a, ordered);
    Attach(b, ordered);
    ASSERT_TRUE(a.SortByDepth());
    EXPECT_EQ(a.GetTable(), b.GetTable());

    std::vector<Rec> reversed(kRecords.rbegin(), kRecords.rend());
    const std::string path = Save("reversed.tvq", MakeLayoutTable(7002, Layout::Full, reversed));
    CGraphDataSource c, d;
    c.SetEnabled(TRUE);
    d.SetEnabled(TRUE);
    Attach(c, path);
    Attach(d, path);
    ASSERT_EQ(c.GetTable(), d.GetTable());
    RealCond(c, 0).SetRange(10.0, 20.0, TRUE);
    ASSERT_TRUE(c.SortByDepth());
    EXPECT_NE(c.GetTable(), d.GetTable());
    for (int r = 0; r < 5; ++r) {
        EXPECT_DOUBLE_EQ(depthOf(c, r), kRecords[size_t(r)].depth) << r;
        EXPECT_DOUBLE_EQ(depthOf(d, r), reversed[size_t(r)].depth) << r;
    }
    // The copy is filtered with the link's conditions.
    EXPECT_EQ(Shown(c, 5), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(Shown(d, 5), std::vector<bool>(5, true));
}

// The record as the layout gives it: header, the filter record, then the references.
TEST_F(GraphDataSourceTest, StoresAndLoadsTheRecordLayout)
{
    CGraphDataSource link;
    Linked(link);
    link.SetReserved(0, 7);
    link.SetReserved(1, -3);
    RealCond(link, 0).SetRange(10.0, 20.0, TRUE);

    CArchive filterAr;
    link.GetFilter()->Serialize(filterAr);
    const CDataFileInfo& record = *link.GetDataSetRefs()->GetEntry(0);
    ByteVector expected;
    for (int32_t v : {100, 7, -3, 1})
        Put(expected, v);
    Put(expected, filterAr.GetBuffer());
    Put(expected, 100);
    Put(expected, 1);
    for (int32_t v : {100, int32_t(record.GetLastWriteTime().dwLowDateTime), int32_t(record.GetLastWriteTime().dwHighDateTime),
                      int32_t(record.GetSize()), 2, 7001})
        Put(expected, v);
    PutLine(expected, PathOf("a.tvq").c_str());
    PutLine(expected, "");
    const ByteVector stored = Store(link);
    ASSERT_EQ(stored, expected);

    CGraphDataSource back;
    ASSERT_TRUE(Load(back, stored));
    EXPECT_TRUE(back.IsEnabled());
    EXPECT_EQ(back.GetReserved(0), 7);
    EXPECT_EQ(back.GetReserved(1), -3);
    ASSERT_EQ(back.GetDataSetRefs()->GetCount(), 1);
    EXPECT_EQ(back.GetRecordCount(), 5);
    EXPECT_EQ(Shown(back, 5), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(Store(back), stored);

    // A disabled link: no filter, no references.
    CGraphDataSource plain;
    ByteVector plainExpected;
    for (int32_t v : {100, 0, 0, 0, /*filter*/ 100, 0, 0, 100, 0, /*references*/ 100, 0})
        Put(plainExpected, v);
    EXPECT_EQ(Store(plain), plainExpected);
}

TEST_F(GraphDataSourceTest, DamagedRecordsFailCleanly)
{
    CGraphDataSource link;
    Linked(link);
    const ByteVector good = Store(link);

    for (size_t cut = 0; cut < good.size(); ++cut) {
        CGraphDataSource back;
        ASSERT_FALSE(Load(back, ByteVector(good.begin(), good.begin() + long(cut)))) << cut;
        EXPECT_FALSE(back.IsEnabled());
        back.SetEnabled(TRUE);
        EXPECT_EQ(back.GetDataSetRefs()->GetCount(), 0);
        EXPECT_EQ(back.GetFilter()->GetCount(), 0);
        EXPECT_EQ(back.GetTable(), nullptr);
    }

    struct Case {
        const char* name;
        ByteVector bytes;
    };
    auto header = [](ByteVector& b) {
        for (int32_t v : {100, 0, 0, 1})
            Put(b, v);
    };
    std::vector<Case> cases;
    {
        Case c{"reference count beyond the data", {}};
        header(c.bytes);
        for (int32_t v : {100, 0, 0, 100, 0, 100, 0x7FFFFFFF})
            Put(c.bytes, v);
        cases.push_back(c);
    }
    {
        Case c{"negative reference count", {}};
        header(c.bytes);
        for (int32_t v : {100, 0, 0, 100, 0, 100, -1})
            Put(c.bytes, v);
        cases.push_back(c);
    }
    {
        Case c{"condition count beyond the data", {}};
        header(c.bytes);
        for (int32_t v : {100, 0, 0, 100, 0x10000000})
            Put(c.bytes, v);
        cases.push_back(c);
    }
    {
        // The signature speaks of a real column, the condition record is non-negative.
        Case c{"condition of another kind than its column", {}};
        header(c.bytes);
        for (int32_t v : {100, 0, 0, 100, 1, 0, 0, 1, 100})
            Put(c.bytes, v);
        CArchive cond;
        CPositiveRangeCond(1.0, 2.0, TRUE).Serialize(cond);
        Put(c.bytes, cond.GetBuffer());
        for (int32_t v : {100, 0})
            Put(c.bytes, v);
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphDataSource back;
        EXPECT_FALSE(Load(back, c.bytes));
        EXPECT_FALSE(back.IsEnabled());
    }

    // Random damage: either refused or loaded, never a crash (ASan watches).
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        ByteVector damaged = good;
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i)
            damaged[random() % damaged.size()] = BYTE(random());
        CGraphDataSource back;
        if (Load(back, damaged) && back.IsEnabled()) {
            for (int r = 0; r < back.GetRecordCount() + 1; ++r)
                back.IsRecordShown(r);
        }
    }
}

TEST_F(GraphDataSourceTest, MissingDataFileKeepsItsReference)
{
    CGraphDataSource link;
    Linked(link);
    RealCond(link, 0).SetRange(10.0, 20.0, TRUE);
    const ByteVector stored = Store(link);
    const std::string path = PathOf("a.tvq");
    const std::string saved = path + ".bak";
    fs::rename(path, saved);

    CGraphDataSource back;
    ASSERT_TRUE(Load(back, stored));
    EXPECT_EQ(m_ui.FileRequests().size(), 1u); // the user was asked to locate it, and cancelled
    EXPECT_NE(m_ui.StatusText().Find(path.c_str()), -1);
    EXPECT_TRUE(back.HasDataSets());
    ASSERT_EQ(back.GetDataSetRefs()->GetCount(), 1);
    EXPECT_TRUE(back.GetDataSetRefs()->IsMissing(0));
    EXPECT_EQ(back.GetDataSetRefs()->GetTable(0), nullptr);
    EXPECT_EQ(back.GetTable(), nullptr);
    EXPECT_FALSE(back.IsRecordShown(0));
    EXPECT_EQ(Store(back), stored); // nothing lost on the next save

    // Once the file is back, refreshing brings the data and the user's filter back.
    fs::rename(saved, path);
    ASSERT_TRUE(back.ReloadDataSets());
    EXPECT_FALSE(back.GetDataSetRefs()->IsMissing(0));
    EXPECT_EQ(Shown(back, 5), (std::vector<bool>{false, true, true, true, false}));
}

TEST_F(GraphDataSourceTest, MissingFirstReferenceLeavesTheOthersDrawn)
{
    CGraphDataSource link;
    Linked(link);
    const std::vector<Rec> second = {{30.0, 120, 45, 2, 3.0, "x"}};
    const std::string pathB = Save("b.tvq", MakeLayoutTable(7002, Layout::Full, second));
    ASSERT_EQ(link.GetDataSetRefs()->Add(RecordOf(pathB, 7002)), 1);
    ASSERT_TRUE(link.Refresh());
    ASSERT_TRUE(link.ResetFilter());
    const ByteVector stored = Store(link);
    fs::remove(PathOf("a.tvq"));

    CGraphDataSource back;
    ASSERT_TRUE(Load(back, stored));
    ASSERT_EQ(back.GetDataSetRefs()->GetCount(), 2);
    EXPECT_TRUE(back.GetDataSetRefs()->IsMissing(0));
    EXPECT_EQ(back.GetRecordCount(), 1);
    EXPECT_TRUE(back.IsRecordShown(0));
    EXPECT_EQ(Store(back), stored);
}

} // namespace
