/*
 * Checks CPointArray's editing results, out-of-range access, capacity and copy rules, its archive
 * byte layout, and how it refuses records whose point count does not fit the bytes. Most tests are
 * tables of cases, and each case starts from a fresh array built by Make, so one case's edits
 * never reach the next. Points turns an array into a vector so that whole contents compare in one
 * expectation. The load tests build their input with Record. The random test only requires that a
 * load either throws CArchiveException or consumes exactly the bytes its count implies.
 */
#include "document/CPointArray.h"
#include "platform/CArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Adds the points in list order, so the count equals the list size and capacity follows Add's
// growth of one slot per point.
CPointArray Make(std::initializer_list<POINT> points)
{
    CPointArray a;
    for (const POINT& p : points)
        a.Add(p);
    return a;
}

// Copies GetCount points starting at GetData; for an empty array GetData may be null, and null
// plus zero gives an empty vector.
std::vector<POINT> Points(const CPointArray& a)
{
    return std::vector<POINT>(a.GetData(), a.GetData() + a.GetCount());
}

TEST(PointArray, EditingOperations)
{
    // op returns int so BOOL results and index results share one column; after is the full
    // expected contents once op has run.
    struct Case {
        const char* what;
        std::function<int(CPointArray&)> op;
        int result;
        std::vector<POINT> after;
    };
    // InsertAt returns the index the point landed at: any index at or past the count (3 or 50)
    // appends at 3, and -1 is refused with -1 and no change. SetAt returns the index or -1.
    // SetCapacity(1) below the count keeps only the first point.
    const Case cases[] = {
        {"insert at count appends", [](CPointArray& a) { return a.InsertAt(3, {9, 9}); }, 3,
         {{1, 1}, {2, 2}, {3, 3}, {9, 9}}},
        {"insert past end appends", [](CPointArray& a) { return a.InsertAt(50, {9, 9}); }, 3,
         {{1, 1}, {2, 2}, {3, 3}, {9, 9}}},
        {"insert at 0 shifts all", [](CPointArray& a) { return a.InsertAt(0, {9, 9}); }, 0,
         {{9, 9}, {1, 1}, {2, 2}, {3, 3}}},
        {"insert in the middle", [](CPointArray& a) { return a.InsertAt(1, {9, 9}); }, 1,
         {{1, 1}, {9, 9}, {2, 2}, {3, 3}}},
        {"insert at -1", [](CPointArray& a) { return a.InsertAt(-1, {9, 9}); }, -1, {{1, 1}, {2, 2}, {3, 3}}},
        {"remove first", [](CPointArray& a) { return a.RemoveAt(0); }, TRUE, {{2, 2}, {3, 3}}},
        {"remove at count", [](CPointArray& a) { return a.RemoveAt(3); }, FALSE, {{1, 1}, {2, 2}, {3, 3}}},
        {"remove at -1", [](CPointArray& a) { return a.RemoveAt(-1); }, FALSE, {{1, 1}, {2, 2}, {3, 3}}},
        {"remove last", [](CPointArray& a) { return a.RemoveLast(); }, TRUE, {{1, 1}, {2, 2}}},
        {"set in range", [](CPointArray& a) { return a.SetAt(2, {7, -7}); }, 2, {{1, 1}, {2, 2}, {7, -7}}},
        {"set at count", [](CPointArray& a) { return a.SetAt(3, {7, 7}); }, -1, {{1, 1}, {2, 2}, {3, 3}}},
        {"swap", [](CPointArray& a) { return a.Swap(0, 2); }, TRUE, {{3, 3}, {2, 2}, {1, 1}}},
        {"swap with itself", [](CPointArray& a) { return a.Swap(1, 1); }, TRUE, {{1, 1}, {2, 2}, {3, 3}}},
        {"swap out of range", [](CPointArray& a) { return a.Swap(0, 3); }, FALSE, {{1, 1}, {2, 2}, {3, 3}}},
        {"shrink capacity", [](CPointArray& a) { return a.SetCapacity(1); }, TRUE, {{1, 1}}},
        {"negative capacity", [](CPointArray& a) { return a.SetCapacity(-1); }, FALSE, {{1, 1}, {2, 2}, {3, 3}}},
        {"grow capacity keeps points", [](CPointArray& a) { return a.SetCapacity(10); }, TRUE,
         {{1, 1}, {2, 2}, {3, 3}}},
    };
    for (const Case& c : cases) {
        CPointArray a = Make({{1, 1}, {2, 2}, {3, 3}});
        EXPECT_EQ(c.op(a), c.result) << c.what;
        EXPECT_EQ(Points(a), c.after) << c.what;
    }
}

TEST(PointArray, OutOfRangeAccessGivesDefaultPoint)
{
    CPointArray a = Make({{5, 6}});
    // -1 and 1 sit one step past each end of the one-point array.
    for (int index : {-1, 1}) {
        // GetAt never returns null, even out of range; it points at a zero point, while GetPtr
        // reports the same case as null.
        EXPECT_EQ(*a.GetAt(index), (POINT{0, 0}));
        EXPECT_EQ(a.GetPtr(index), nullptr);
        // Writing through the default point must not change what the next caller sees.
        a.ElementAt(index)->x = 99;
        EXPECT_EQ(*a.ElementAt(index), (POINT{0, 0}));
        EXPECT_EQ(*a.GetAt(index), (POINT{0, 0}));
    }
    EXPECT_EQ(*a.GetAt(0), (POINT{5, 6}));
    // In range, GetPtr points into the storage itself, not at a copy.
    EXPECT_EQ(a.GetPtr(0), a.GetData());
}

TEST(PointArray, CapacityAndCopies)
{
    CPointArray a;
    EXPECT_EQ(a.GetData(), nullptr);
    a.Add({1, 2});
    a.Add({3, 4});
    // Two Adds give a capacity of exactly 2, so nothing is reserved ahead.
    EXPECT_EQ(a.GetCapacity(), 2) << "grows by one slot";
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 2) << "RemoveAll keeps the storage";
    // Capacity 0 releases the storage, so GetData goes back to null.
    EXPECT_TRUE(a.SetCapacity(0));
    EXPECT_EQ(a.GetData(), nullptr);

    const CPointArray src = Make({{1, 2}, {3, 4}, {5, 6}});
    CPointArray copy(src);
    EXPECT_EQ(Points(copy), Points(src));
    // The copy owns its own buffer; the source's pointer is not shared.
    EXPECT_NE(copy.GetData(), src.GetData());
    CPointArray assigned = Make({{8, 8}});
    assigned = src;
    EXPECT_EQ(Points(assigned), Points(src));
    // Assigning through an alias checks that self-assignment keeps the points.
    CPointArray& self = assigned;
    assigned = self;
    EXPECT_EQ(Points(assigned), Points(src));
}

// Writes each value with CArchive's int32 operator, four little-endian bytes each, to build
// hand-made records.
std::vector<BYTE> Record(std::initializer_list<int32_t> ints)
{
    CArchive ar;
    for (int32_t v : ints)
        ar << v;
    return ar.GetBuffer();
}

TEST(PointArray, RecordBytesAndLoading)
{
    CArchive out;
    // The record is an int32 count followed by x,y int32 pairs. Worked bytes: -2 gives FE FF FF
    // FF, 300 (0x12C) gives 2C 01 00 00, and 0x01020304 gives 04 03 02 01.
    Make({{1, -2}, {300, 0x01020304}}).Serialize(out);
    const std::vector<BYTE> expected = {2, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
                                        0x2C, 1, 0, 0, 4, 3, 2, 1};
    EXPECT_EQ(out.GetBuffer(), expected);

    CArchive in(out.GetBuffer());
    // Three points already present show that loading replaces the contents instead of appending to
    // them.
    CPointArray loaded = Make({{7, 7}, {8, 8}, {9, 9}});
    loaded.Serialize(in);
    EXPECT_EQ(Points(loaded), (std::vector<POINT>{{1, -2}, {300, 0x01020304}}));
    // Zero left means the load read exactly 4 + 2 * 8 = 20 bytes.
    EXPECT_EQ(in.Remaining(), 0u);

    CArchive empty(Record({0}));
    loaded.Serialize(empty);
    EXPECT_EQ(loaded.GetCount(), 0);
}

TEST(PointArray, CountThatDoesNotFitFailsTheLoad)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // Each record claims more than it holds: count 3 with 16 bytes of pairs instead of 24, count 1
    // with only 4 bytes, a negative count, a count near 2^31, and two bytes where four are needed.
    const Case cases[] = {
        {"one pair missing", Record({3, 1, 1, 2, 2})},
        {"half a pair", Record({1, 5})},
        {"negative count", Record({-1})},
        {"huge count", Record({0x7FFFFFFF, 1, 2})},
        {"no count", {1, 0}},
    };
    for (const Case& c : cases) {
        CArchive ar(c.bytes);
        CPointArray a = Make({{4, 4}});
        try {
            a.Serialize(ar);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const CArchiveException& e) {
            EXPECT_TRUE(e.m_cause == CArchiveException::badIndex || e.m_cause == CArchiveException::endOfFile)
                << c.what;
        }
        // A failed load leaves the array empty rather than keeping {4,4} or half-read points.
        EXPECT_EQ(a.GetCount(), 0) << c.what;
        // Capacity of at most 1 shows the count was checked against the bytes before any storage
        // was reserved for it.
        EXPECT_LE(a.GetCapacity(), 1) << c.what << ": nothing allocated for the count";
    }
}

TEST(PointArray, RandomRecordsNeverCrash)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 500; ++round) {
        // Between 0 and 39 random bytes.
        std::vector<BYTE> bytes(rng() % 40);
        for (BYTE& b : bytes)
            b = BYTE(rng());
        if (!bytes.empty() && rng() % 2)
            bytes[0] = BYTE(bytes.size() / 8); // a plausible count now and then
        CArchive ar(bytes);
        CPointArray a;
        try {
            a.Serialize(ar);
            // A successful load must have consumed the 4-byte count plus 8 bytes per point,
            // nothing more or less.
            EXPECT_EQ(size_t(a.GetCount()) * 8 + 4, bytes.size() - ar.Remaining());
        } catch (const CArchiveException&) {
        }
    }
}

} // namespace
