#include "common/CUniqueIdGen.h"
#include "data/ShellServices.h"

#include <gtest/gtest.h>

#include <set>

TEST(UniqueIdGen, SeedFromNamesDateAndTime)
{
    struct Case {
        const char* computer;
        const char* user;
        int year, month, day, hour, minute, second;
        DWORD seed;
    };
    const Case cases[] = {
        // s = 2024 + 3 * 30 + 5 + ('A' * 1 + 'B' * 2) + 'u' * 1 = 2433; t = 3723.
        {"AB", "u", 2024, 3, 5, 1, 2, 3, (2433u << 17) | 3723u},
        {"", "", 2000, 1, 1, 0, 0, 0, 2031u << 17},
        {"", "", 2000, 12, 31, 23, 59, 59, ((2000u + 360u + 31u) << 17) | 86399u},
        // Bytes count unsigned; only 15 bytes of the computer name are read.
        {"\x82\xA0", "", 2000, 1, 1, 0, 0, 0, (2031u + 0x82u + 0xA0u * 2u) << 17},
        {"ABCDEFGHIJKLMNOPQRS", "", 2000, 1, 1, 0, 0, 0, 0},
        // s above 15 bits: the shift keeps the low 32 bits.
        {"", "", 40000, 1, 1, 0, 0, 1, DWORD((40031ull << 17) & 0xFFFFFFFFull) | 1u},
    };
    DWORD fifteen = 0;
    for (int k = 1; k <= 15; ++k)
        fifteen += DWORD('A' + k - 1) * DWORD(k);
    for (const Case& c : cases) {
        DWORD expected = c.seed;
        if (expected == 0)
            expected = (2031u + fifteen) << 17;
        EXPECT_EQ(CUniqueIdGen::ComputeSeed(c.computer, c.user, c.year, c.month, c.day, c.hour, c.minute,
                                            c.second),
                  expected)
            << c.computer;
    }
}

TEST(UniqueIdGen, NextHandsOutConsecutiveIdsAndSkipsReservedOnes)
{
    CUniqueIdGen ids(1000);
    EXPECT_EQ(ids.Next(), 1000u);
    EXPECT_EQ(ids.Next(), 1001u);
    EXPECT_EQ(ids.Peek(), 1002u);

    CUniqueIdGen top(0xFFFFFFFD);
    EXPECT_EQ(top.Next(), 0xFFFFFFFDu);
    EXPECT_EQ(top.Next(), 0xFFFFFFFEu);
    EXPECT_EQ(top.Next(), 1u); // neither "no column id" nor 0
    EXPECT_EQ(CUniqueIdGen(0).Next(), 1u);
}

TEST(UniqueIdGen, NoteUsedIdSkipsIdsInUse)
{
    struct Case {
        DWORD start;
        DWORD used;
        DWORD next;
    };
    const Case cases[] = {
        {100, 150, 100}, {100, 100, 101}, {100, 99, 100}, {100, 0, 100},
        {100, 0xFFFFFFFF, 100}, // the "no column id" mark is not an id
        {100, 0xFFFFFFFE, 100}, // an id near the top does not make the ids wrap
        {0xFFFFFFFE, 0xFFFFFFFE, 1},
    };
    for (const Case& c : cases) {
        CUniqueIdGen ids(c.start);
        ids.NoteUsedId(c.used);
        EXPECT_EQ(ids.Next(), c.next) << c.used;
    }
}

TEST(UniqueIdGen, SecondRunOnTheSameSeedAvoidsIdsOfAnOpenDocument)
{
    // Two runs started in the same second of the same day get the same seed.
    const DWORD seed = CUniqueIdGen::ComputeSeed("PC", "user", 2024, 6, 11, 9, 30, 0);
    CUniqueIdGen firstRun(seed);
    std::set<DWORD> document;
    for (int i = 0; i < 20; ++i)
        document.insert(firstRun.Next());

    CUniqueIdGen secondRun(seed);
    for (DWORD id : document) // the loader reports what it read
        secondRun.NoteUsedId(id);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(document.count(secondRun.Next()), 0u);
}

TEST(ShellServices, DefaultAnswersAndInstalledServices)
{
    IShellServices& fallback = GetShellServices();
    EXPECT_EQ(fallback.GetDefaultNotation(), 101);
    const DWORD a = fallback.NewUniqueId();
    const DWORD b = GetShellServices().NewUniqueId();
    EXPECT_NE(a, b);
    GetShellServices().NoteUsedId(b + 1);
    EXPECT_EQ(GetShellServices().NewUniqueId(), b + 2);

    class CShell : public CDefaultShellServices {
    public:
        CShell() : CDefaultShellServices(500) {}
        int GetDefaultNotation() override { return 103; }
    } shell;
    EXPECT_EQ(SetShellServices(&shell), nullptr);
    EXPECT_EQ(GetShellServices().NewUniqueId(), 500u);
    EXPECT_EQ(GetShellServices().GetDefaultNotation(), 103);
    EXPECT_EQ(SetShellServices(nullptr), &shell);
    EXPECT_EQ(&GetShellServices(), &fallback);
}
