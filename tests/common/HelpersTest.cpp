/*
 * Tests the small numeric and text helpers with worked inputs, including null pointers, exact
 * halves and the int limits.
 */
#include "common/Helpers.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace {

TEST(HelpersTest, RoundToInt)
{
    // Halves round away from zero, and a value past the int range saturates to INT_MAX.
    const std::pair<double, int> cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-0.5, -1}, {0.49999, 0}, {0.0, 0}, {-1.2, -1}, {1e300, INT_MAX},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(RoundToInt(x), expected) << x;
}

TEST(HelpersTest, RoundToScale)
{
    struct Case {
        double value;
        double scale;
        int expected;
    };
    // The scaled magnitude is rounded up unless it lies within a tiny margin of a whole step: 1/3
    // x 100 gives 34 and 1.234 gives 124, while 0.1*3 (30.000000000000004 after scaling) and
    // 2.0000000001 give 30 and 200.
    const Case cases[] = {
        {0.75, 100, 75},   {1.0 / 3.0, 100, 34}, {1.234, 100, 124}, {-1.234, 100, -124},
        {60.0, 100, 6000}, {0.1 * 3, 100, 30},   {2.0000000001, 100, 200}, {0.0, 100, 0},
        {1.5, 1, 2},       {-0.001, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToScale(c.value, c.scale), c.expected) << c.value << " x " << c.scale;
}

TEST(HelpersTest, TextChecks)
{
    // Any mix of digits, signs and dots passes, even "+-." or an empty string; commas, slashes,
    // exponents and null fail.
    EXPECT_TRUE(IsNumericText("+-."));
    EXPECT_TRUE(IsNumericText("-12.5"));
    EXPECT_TRUE(IsNumericText(""));
    EXPECT_FALSE(IsNumericText("1,2"));
    EXPECT_FALSE(IsNumericText("1/2"));
    EXPECT_FALSE(IsNumericText("1e5"));
    EXPECT_FALSE(IsNumericText(nullptr));

    // Only printable single-byte ASCII passes: tab, DEL, half-width katakana and a kanji all fail.
    EXPECT_TRUE(IsPrintableSbcsText("N45E ~{}"));
    EXPECT_TRUE(IsPrintableSbcsText(""));
    EXPECT_FALSE(IsPrintableSbcsText("a\tb"));
    EXPECT_FALSE(IsPrintableSbcsText("ｱ"));
    EXPECT_FALSE(IsPrintableSbcsText("表"));
    EXPECT_FALSE(IsPrintableSbcsText("\x7F"));
}

TEST(HelpersTest, SegmentLength)
{
    EXPECT_DOUBLE_EQ(SegmentLength(1, 1, 4, 5), 5.0);
    // √2, about 1.41, rounds to 1.
    EXPECT_EQ(SegmentLengthInt(0, 0, 1, 1), 1);
    EXPECT_EQ(SegmentLengthInt(0, 0, -3, -4), 5);
}

TEST(HelpersTest, NullSafeParsingAndFormatting)
{
    EXPECT_EQ(SafeAtoi(nullptr), 0);
    EXPECT_EQ(SafeAtoi("42x"), 42);
    EXPECT_EQ(SafeAtol(" -7"), -7);
    EXPECT_DOUBLE_EQ(SafeAtof("1.2.3"), 1.2);
    EXPECT_DOUBLE_EQ(SafeAtof(nullptr), 0.0);
    EXPECT_EQ(AbsInt(-5), 5);
    // INT_MIN saturates to INT_MAX instead of overflowing.
    EXPECT_EQ(AbsInt(INT_MIN), INT_MAX);
    EXPECT_EQ(FormatText("%.3f", 1.5), "1.500");
    EXPECT_EQ(FormatText("%d ～ %d (本)", 0, 12), "0 ～ 12 (本)");
}

TEST(HelpersTest, CheckFileExists)
{
    EXPECT_TRUE(CheckFileExists(VRD_SOURCE_DIR "/CMakeLists.txt"));
    EXPECT_FALSE(CheckFileExists(VRD_SOURCE_DIR "/no-such-file.tvq"));
    // A missing file sets ERROR_FILE_NOT_FOUND and a null path sets ERROR_BAD_PATHNAME, both read
    // back through GetLastError.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(CheckFileExists(nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_PATHNAME));
}

} // namespace
