/*
 * Tests the SXF library's text and number helpers: string encoding for exchange-file strings,
 * reading and writing fixed-size record text, real and decimal formatting, paper codes and
 * orientation, and unit vectors. Encoded strings are checked two ways: against exact expected
 * bytes, and by round-tripping them through the test reader's string rules with the local Decode
 * helper. Decode wraps a string in a minimal file and returns what the reader parsed.
 */
#include "SxfTestSupport.h"

#include "sxflib/SxfGeometry.h"
#include "sxflib/SxfPaper.h"
#include "sxflib/SxfText.h"

#include "support/P21Reader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using sxftest::U8;

namespace {

// The encoded text read back through the test reader's string rules.
std::string Decode(const CString& encoded)
{
    const p21::File f = p21::Read("ISO-10303-21;HEADER;FILE_DESCRIPTION(('" + encoded.str() +
                                  "'),'2;1');FILE_NAME('','',(''),(''),'','','');FILE_SCHEMA(('S'));ENDSEC;"
                                  "DATA;ENDSEC;END-ISO-10303-21;");
    // On a parse failure the first reader error is returned as text, so the failed comparison
    // shows the reason.
    if (!f.Good())
        return "<error: " + f.errors[0] + ">";
    return f.header[0].params[0].items[0].text;
}

} // namespace

TEST(SxfEncodeString, EscapesWhatWouldEndOrBreakAString)
{
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Quotes and backslashes are doubled; control and non-ASCII characters become UTF-16 hex
    // inside \X2\...\X0\, with neighbouring ones sharing one run, e.g. "\r\n" gives 000D000A.
    const Case cases[] = {
        {"plain text 123", "plain text 123"},
        {"It's", "It''s"},
        {"''", "''''"},
        {"C:\\data\\bh1", "C:\\\\data\\\\bh1"},
        {"a\tb", "a\\X2\\0009\\X0\\b"},
        {"line\r\nnext", "line\\X2\\000D000A\\X0\\next"},
        // Double-byte text as UTF-16; the trail byte 0x5C of 表 and ソ is no backslash.
        {"表", "\\X2\\8868\\X0\\"},
        {"ソ\\", "\\X2\\30BD\\X0\\\\\\"},
        {"ＭＳ 明朝", "\\X2\\FF2DFF33\\X0\\ \\X2\\660E671D\\X0\\"},
        // Half-width katakana are single bytes outside ASCII.
        {"ｱｲ", "\\X2\\FF71FF72\\X0\\"},
        // DEL is no printable character either; "~" is the last one.
        {"a\x7F~", "a\\X2\\007F\\X0\\~"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(SxfEncodeString(c.text, int(std::strlen(c.text))), c.encoded);
    }
}

TEST(SxfEncodeString, CommentSafeFormEscapesTheStar)
{
    EXPECT_EQ(SxfEncodeString("a*/b", 4, true), "a\\X2\\002A\\X0\\/b");
    EXPECT_EQ(SxfEncodeString("a*/b", 4, false), "a*/b");
}

TEST(SxfEncodeString, ReadsBackThroughTheStringRules)
{
    // The last text already looks like an escape, but its backslashes are doubled on encoding, so
    // it reads back literally rather than as "xA".
    const char* texts[] = {"It's a \\ test", "表ソ日本語 */ ｱｲｳ", "'\\'\\\\", "ＭＳ Ｐゴシック", "x\\X2\\0041\\X0\\"};
    const std::string expected[] = {"It's a \\ test", U8(u8"表ソ日本語 */ ｱｲｳ"), "'\\'\\\\", U8(u8"ＭＳ Ｐゴシック"),
                                    "x\\X2\\0041\\X0\\"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Decode(SxfEncodeString(texts[i], int(std::strlen(texts[i])))), expected[i]);
        // Each text must read back the same in both the plain and the comment-safe form.
        EXPECT_EQ(Decode(SxfEncodeString(texts[i], int(std::strlen(texts[i])), true)), expected[i]);
    }
}

TEST(SxfEncodeString, BrokenDoubleByteTextStaysInsideTheString)
{
    // A lone lead byte at the end and bytes that are no CP932 characters.
    const char text[] = {'a', char(0x95), 0};
    // The lead byte 0x95 has no trail byte, so it becomes U+FFFD instead of being cut.
    const CString encoded = SxfEncodeString(text, 2);
    EXPECT_EQ(encoded, "a\\X2\\FFFD\\X0\\");
    const char odd[] = {char(0x80), char(0xFF), '\'', 0};
    // 0x80 and 0xFF each become U+FFFD and the quote is still doubled, so the string stays closed.
    EXPECT_EQ(Decode(SxfEncodeString(odd, 3)), U8(u8"\uFFFD\uFFFD'"));
}

TEST(SxfRecordText, StopsAtTheTerminatorOrAfter256Bytes)
{
    // With no terminator anywhere, the length stops at 256.
    char buffer[SXF_TEXT_SIZE];
    std::memset(buffer, 'a', sizeof buffer);
    EXPECT_EQ(SxfRecordText(buffer).GetLength(), 256);
    // A double-byte character across the limit is left out whole.
    buffer[255] = char(0x93);
    EXPECT_EQ(SxfRecordText(buffer).GetLength(), 255);
    std::strcpy(buffer, "VRDL_Paper");
    EXPECT_EQ(SxfRecordText(buffer), "VRDL_Paper");
    EXPECT_EQ(SxfRecordText(nullptr), "");
}

// A text longer than the buffer is cut to 256 bytes and still ends in a terminator.
TEST(SxfSetRecordText, CutsToTheBufferWithItsTerminator)
{
    // One byte larger than SXF_TEXT_SIZE and filled with 'x', so the last byte reveals any write
    // past the record size.
    char buffer[SXF_TEXT_SIZE + 1];
    std::memset(buffer, 'x', sizeof buffer);
    const std::string longText(300, 'a');
    SxfSetRecordText(buffer, longText.c_str());
    EXPECT_EQ(std::string(buffer, SXF_TEXT_SIZE - 1), longText.substr(0, SXF_TEXT_SIZE - 1));
    EXPECT_EQ(buffer[SXF_TEXT_SIZE - 1], '\0');
    EXPECT_EQ(buffer[SXF_TEXT_SIZE], 'x');
}

TEST(SxfFormatReal, ShortestRoundTripWithADecimalPoint)
{
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers end in "." (1.0 gives "1."), negative zero loses its sign, and exponents take
    // a sign only when negative and at least two digits (1e-5 gives "1.E-05", 1e20 gives "1.E20").
    const Case cases[] = {
        {0.0, "0."},   {-0.0, "0."},         {1.0, "1."},          {0.25, "0.25"},       {-3.5, "-3.5"},
        {210, "210."}, {0.67, "0.67"},       {1e-5, "1.E-05"},     {1e20, "1.E20"},      {123456.789, "123456.789"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SxfFormatReal(c.value), c.text);
    }
    // SxfFormatDecimal writes no trailing point and no exponent: 297.0 gives "297" and 1e-5 gives
    // "0.00001".
    EXPECT_EQ(SxfFormatDecimal(0.5), "0.5");
    EXPECT_EQ(SxfFormatDecimal(297.0), "297");
    EXPECT_EQ(SxfFormatDecimal(-0.0), "0");
    EXPECT_EQ(SxfFormatDecimal(1e-5), "0.00001");
    EXPECT_EQ(SxfFormatInt(-17), "-17");
}

TEST(SxfFormatReal, IgnoresTheProcessLocale)
{
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ja_JP.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // Both are formatted while the comma locale is active; the locale is set back to "C" before
    // the checks, so later tests run under "C" even when a check here fails.
    const CString real = SxfFormatReal(0.25), decimal = SxfFormatDecimal(1.5);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(real, "0.25");
    EXPECT_EQ(decimal, "1.5");
}

TEST(SxfPaperCode, IsoSizesInEitherOrientation)
{
    struct Case {
        int width, height, code;
    };
    // A4 through A0 give codes 4 through 0 in either orientation; A1 accepts 594 x 840 or 594 x
    // 841, and A0 840 x 1188 or 841 x 1189. Any other size, including 211 x 297, zero and
    // negatives, gives 9.
    const Case cases[] = {
        {210, 297, 4},  {297, 210, 4},  {200, 300, 9},   {297, 420, 3},   {420, 297, 3},  {420, 594, 2},
        {594, 840, 1},  {840, 594, 1},  {594, 841, 1},   {841, 594, 1},   {840, 1188, 0}, {841, 1189, 0},
        {1189, 841, 0}, {211, 297, 9},  {0, 0, 9},       {-210, -297, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(SxfPaperCode(c.width, c.height), c.code);
    }
    EXPECT_EQ(SxfPaperOrientation(297, 210), 1);
    EXPECT_EQ(SxfPaperOrientation(210, 297), 0);
    EXPECT_EQ(SxfPaperOrientation(300, 300), 1);
}

// Directions for any angle, negative and beyond a turn included; the quarter turns exact.
TEST(SxfUnitVector, AnyAngleGivesItsDirection)
{
    for (const double degrees : {-450.0, -300.0, -90.0, -30.0, 0.0, 45.0, 90.0, 135.0, 180.0, 270.0, 390.0, 720.0}) {
        SCOPED_TRACE(degrees);
        // Starting at 2, outside the range of any cosine or sine, makes an output that was never
        // written fail.
        double c = 2, s = 2;
        SxfUnitVector(degrees, &c, &s);
        const double radians = degrees * M_PI / 180.0;
        EXPECT_NEAR(c, std::cos(radians), 1e-12);
        EXPECT_NEAR(s, std::sin(radians), 1e-12);
        // For multiples of 90 (including -450 and 720), the outputs must be exact integers;
        // std::cos(90 degrees in radians) alone gives about 6e-17, not 0.
        if (std::fmod(degrees, 90.0) == 0.0) {
            EXPECT_EQ(c, std::round(c));
            EXPECT_EQ(s, std::round(s));
        }
    }
}
