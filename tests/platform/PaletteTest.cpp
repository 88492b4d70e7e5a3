// The palette record: version 0x300 and 1 to 256 entries, refused otherwise; entries
// read back from a start index, cut at the end.
#include "platform/CPalette.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, CreateChecksVersionAndCount)
{
    struct Case {
        WORD version, count;
        bool created;
    };
    // Each case gives a version, an entry count and whether creation succeeds; a refused palette
    // must also report zero entries afterwards, not the count it was given.
    for (const Case& c : {Case{0x300, 1, true}, Case{0x300, 256, true}, Case{0x300, 0, false}, Case{0x300, 257, false},
                          Case{0x200, 16, false}}) {
        LOGPALETTE log;
        log.palVersion = c.version;
        log.palNumEntries = c.count;
        // Every slot up to kMaxPaletteEntries is filled, so no accepted count reads an unset
        // entry.
        for (int i = 0; i < kMaxPaletteEntries; ++i)
            log.palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
        CPalette palette;
        EXPECT_EQ(palette.CreatePalette(&log), c.created ? TRUE : FALSE) << c.version << " " << c.count;
        EXPECT_EQ(palette.GetEntryCount(), c.created ? c.count : 0);
    }
    EXPECT_FALSE(CPalette().CreatePalette(nullptr));
}

TEST(Palette, EntriesFromAStartIndex)
{
    LOGPALETTE log;
    log.palNumEntries = 4;
    for (int i = 0; i < 4; ++i)
        log.palPalEntry[i] = PALETTEENTRY{BYTE(10 * i), BYTE(20 * i), BYTE(30 * i), 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&log));
    PALETTEENTRY got[4] = {};
    // Asking for 4 entries from index 2 of a 4-entry palette copies only 2: got[0] is entry 2 (red
    // 10 * 2 = 20) and got[1] is entry 3 (blue 30 * 3 = 90).
    EXPECT_EQ(palette.GetPaletteEntries(2, 4, got), 2u);
    EXPECT_EQ(got[0].peRed, 20);
    EXPECT_EQ(got[1].peBlue, 90);
    // A start index equal to the count, or a null buffer, copies nothing and returns 0.
    EXPECT_EQ(palette.GetPaletteEntries(4, 1, got), 0u);
    EXPECT_EQ(palette.GetPaletteEntries(0, 1, nullptr), 0u);
}

} // namespace
