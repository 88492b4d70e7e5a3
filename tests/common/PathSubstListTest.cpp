/*
 * Tests CPathSubstList, an ordered list of entries that pair an old path with a new path and a
 * skip flag. The cases cover lookup by old path, index-checked insert, remove and get, and the
 * binary record read and written through CArchive. Serialize writes into an empty archive and
 * reads from one built over a buffer. A load replaces the entries already in the list, and every
 * cut-off record throws CArchiveException.
 */
#include "common/CPathSubstList.h"
#include "platform/CArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// A list whose entries have the given old paths, in order.
void Fill(CPathSubstList& list, std::initializer_list<const char*> oldPaths)
{
    // Add appends a new entry and returns it, so the old paths land in the given order.
    for (const char* path : oldPaths)
        list.Add()->SetOldPath(path);
}

std::vector<std::string> OldPaths(const CPathSubstList& list)
{
    std::vector<std::string> v;
    for (int i = 0; i < list.GetCount(); ++i)
        v.push_back(list.GetAt(i)->GetOldPath().str());
    return v;
}

TEST(PathSubstEntry, FieldsAndCopy)
{
    CPathSubstEntry e;
    EXPECT_TRUE(e.GetOldPath().IsEmpty());
    EXPECT_TRUE(e.GetNewPath().IsEmpty());
    EXPECT_FALSE(e.IsSkip());
    e.SetOldPath("C:\\data\\bh1.tvq");
    e.SetNewPath("/home/geo/bh1.tvq");
    // Null setters keep the earlier paths, as the copy below shows.
    e.SetOldPath(nullptr);
    e.SetNewPath(nullptr);
    e.SetSkip(TRUE);
    const CPathSubstEntry copy = e;
    EXPECT_EQ(copy.GetOldPath(), "C:\\data\\bh1.tvq");
    EXPECT_EQ(copy.GetNewPath(), "/home/geo/bh1.tvq");
    EXPECT_TRUE(copy.IsSkip());
}

TEST(PathSubstList, FindByOldPath)
{
    CPathSubstList list;
    // Matching ignores case, also in the extension after non-ASCII names, and the first of several
    // equal entries wins.
    Fill(list, {"C:\\Data\\BH1.tvq", "c:\\data\\bh2.tvq", "C:\\DATA\\bh1.TVQ", "C:\\資料\\孔.tvq"});
    struct Case {
        const char* path;
        int index; // -1: none
    };
    const Case cases[] = {
        {"c:\\data\\bh1.tvq", 0}, // case differs; the earlier of two equal entries
        {"C:\\DATA\\BH2.TVQ", 1},
        {"C:\\資料\\孔.TVQ", 3},
        {"C:\\data\\bh3.tvq", -1},
        {"", -1},
        {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindByOldPath(c.path), list.GetAt(c.index)) << (c.path ? c.path : "null");
}

TEST(PathSubstList, InsertRemoveAndRange)
{
    struct Case {
        const char* what;
        std::function<bool(CPathSubstList&)> op; // true when the call gave an entry
        bool gave;
        std::vector<std::string> after;
    };
    // Each case starts from a fresh list {"a","b"}: inserts past the end append, a negative index
    // gives nullptr, and remove or get outside 0 to count-1 leave the list as it was.
    const Case cases[] = {
        {"insert at count appends", [](CPathSubstList& l) { return l.InsertAt(2) != nullptr; }, true, {"a", "b", ""}},
        {"insert past end appends", [](CPathSubstList& l) { return l.InsertAt(9) != nullptr; }, true, {"a", "b", ""}},
        {"insert at 0", [](CPathSubstList& l) { return l.InsertAt(0) != nullptr; }, true, {"", "a", "b"}},
        {"insert at -1", [](CPathSubstList& l) { return l.InsertAt(-1) != nullptr; }, false, {"a", "b"}},
        {"remove first", [](CPathSubstList& l) { l.RemoveAt(0); return false; }, false, {"b"}},
        {"remove at -1", [](CPathSubstList& l) { l.RemoveAt(-1); return false; }, false, {"a", "b"}},
        {"remove at count", [](CPathSubstList& l) { l.RemoveAt(2); return false; }, false, {"a", "b"}},
        {"get at -1", [](CPathSubstList& l) { return l.GetAt(-1) != nullptr; }, false, {"a", "b"}},
        {"get at count", [](CPathSubstList& l) { return l.GetAt(2) != nullptr; }, false, {"a", "b"}},
    };
    for (const Case& c : cases) {
        CPathSubstList list;
        Fill(list, {"a", "b"});
        EXPECT_EQ(c.op(list), c.gave) << c.what;
        EXPECT_EQ(OldPaths(list), c.after) << c.what;
    }
}

TEST(PathSubstList, RecordBytesAndRoundTrip)
{
    CPathSubstList list;
    Fill(list, {"A", "資料"});
    list.GetAt(0)->SetNewPath("B");
    list.GetAt(1)->SetSkip(TRUE);
    CArchive out;
    list.Serialize(out);
    // Little-endian: a 4-byte version 100 and count, then per entry its own version, each path as
    // a length byte and its bytes, and the skip flag in 4 bytes.
    const std::vector<BYTE> expected = {
        100, 0, 0, 0, 2, 0, 0, 0,                               // version, count
        100, 0, 0, 0, 1, 'A', 1, 'B', 0, 0, 0, 0,               // entry 1
        100, 0, 0, 0, 4, 0x8E, 0x91, 0x97, 0xBF, 0, 1, 0, 0, 0, // entry 2: CP932 text, skip
    };
    EXPECT_EQ(out.GetBuffer(), expected);

    CArchive in(out.GetBuffer());
    CPathSubstList loaded;
    // The pre-filled entry must be gone after loading, showing the load replaces rather than
    // appends.
    Fill(loaded, {"old"});
    loaded.Serialize(in);
    ASSERT_EQ(OldPaths(loaded), OldPaths(list));
    EXPECT_EQ(loaded.GetAt(0)->GetNewPath(), "B");
    EXPECT_FALSE(loaded.GetAt(0)->IsSkip());
    EXPECT_TRUE(loaded.GetAt(1)->IsSkip());
    // The load consumes the record to its last byte.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(PathSubstList, DamagedRecordsFailTheLoad)
{
    CPathSubstList list;
    Fill(list, {"A", "B"});
    CArchive out;
    list.Serialize(out);
    const std::vector<BYTE>& good = out.GetBuffer();

    // Every cut-off record throws; so does a count that cannot fit.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        // An archive over only the first cut bytes, from none up to one byte short of the whole
        // record.
        CArchive ar(good.data(), cut);
        CPathSubstList l;
        EXPECT_THROW(l.Serialize(ar), CArchiveException) << "cut at " << cut;
    }
    std::vector<BYTE> huge = good;
    // Bytes 4 to 7 hold the count; 0x7FFFFFFF entries cannot fit in the bytes left, and the failed
    // load leaves the list empty rather than keeping its old entry.
    huge[4] = 0xFF; huge[5] = 0xFF; huge[6] = 0xFF; huge[7] = 0x7F;
    CArchive ar(huge);
    CPathSubstList l;
    Fill(l, {"x"});
    EXPECT_THROW(l.Serialize(ar), CArchiveException);
    EXPECT_EQ(l.GetCount(), 0);

    // A fixed seed repeats the same 300 single-byte corruptions on every run; each may load or
    // throw CArchiveException, and any other exception fails the test.
    std::mt19937 rng(3);
    for (int round = 0; round < 300; ++round) {
        std::vector<BYTE> bytes = good;
        bytes[rng() % bytes.size()] = BYTE(rng());
        CArchive r(bytes);
        CPathSubstList rl;
        try {
            rl.Serialize(r);
        } catch (const CArchiveException&) {
        }
    }
}

} // namespace
