// Group encoding and the colour map.
#include "DxfTestPages.h"

#include "cadexport/CCadColorMap.h"
#include "cadexport/DxfGroups.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace {

// Each code is right-aligned in three characters, and 1001 simply runs to four. DxfIntText pads to
// the width it is given but never cuts a number down: 1234567 asked for 6 comes out whole. Handles
// are uppercase hex with no leading zeros, and 0 stays "0".
TEST(DxfGroups, CodesAndNumbersHaveTheirFixedWidths)
{
    EXPECT_EQ(DxfCodeText(0), "  0");
    EXPECT_EQ(DxfCodeText(10), " 10");
    EXPECT_EQ(DxfCodeText(330), "330");
    EXPECT_EQ(DxfCodeText(1001), "1001");
    EXPECT_EQ(DxfIntText(0, 6), "     0");
    EXPECT_EQ(DxfIntText(32768, 9), "    32768");
    EXPECT_EQ(DxfIntText(-2, 6), "    -2");
    EXPECT_EQ(DxfIntText(1234567, 6), "1234567");
    EXPECT_EQ(DxfHandleText(10), "A");
    EXPECT_EQ(DxfHandleText(0), "0");
    EXPECT_EQ(DxfHandleText(0x1F), "1F");
    EXPECT_EQ(DxfHandleText(0xABCDEF), "ABCDEF");
}

// The fixed-point text must agree with printf("%.*f") in the C locale, including its rounding.
TEST(DxfGroups, RealsRoundAsPrintfInTheCLocale)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {123.45, 1, "123.5"},    // 12345 page units
        {2.5, 1, "2.5"},
        {0.0625, 4, "0.0625"},
        {10.0 * 5 / 19.5, 2, "2.56"},
        {-0.5, 1, "-0.5"},
        {-0.001, 2, "-0.00"},
        {0.667, 3, "0.667"},
        {1e20, 1, "100000000000000000000.0"},
        // Exact halves round to the even digit.
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {-0.125, 2, "-0.12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DxfRealText(c.value, c.decimals), c.text) << c.value;
    // The largest double has 309 integer digits, plus the point and 4 decimals, giving 314
    // characters with no exponent form.
    EXPECT_EQ(DxfRealText(std::numeric_limits<double>::max(), 4).size(), 309u + 5u);
    // NaN and infinity give an empty string rather than any text for the file.
    EXPECT_EQ(DxfRealText(std::nan(""), 2), "");
    EXPECT_EQ(DxfRealText(HUGE_VAL, 2), "");
}

// A decimal comma anywhere in the process must not reach the file.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(DxfGroups, NumbersIgnoreTheProcessLocale)
{
    // The previous global locale is kept so that it can be put back before any assertion can end
    // the test early.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    // Not every machine has a locale with a decimal comma; where there is one, use it.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ja_JP.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
            break;
    // The text, the page and its bytes are all produced while the comma locales are in force. Both
    // locales are restored before the ASSERT below, which would otherwise return with them still
    // set and leak into later tests.
    const std::string real = DxfRealText(123.45, 1);
    CDxfDocument dxf;
    const BOOL begun = dxf.BeginPage(12345, 29700, FALSE);
    const std::string file = dxftest::WrittenBytes(dxf);
    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(real, "123.5");
    ASSERT_TRUE(begun);
    // A width of 12345 page units is written as 123.5, with every code and value ended by CRLF.
    EXPECT_NE(file.find("$EXTMAX\r\n 10\r\n123.5\r\n 20\r\n297.0\r\n"), std::string::npos);
    EXPECT_EQ(file.find(','), std::string::npos);
}

TEST(DxfGroups, ValuesThatWouldBreakTheFileAreRefusedBeforeWriting)
{
    // Each refused value must leave the stream untouched, so a bad group never writes half a line.
    CDxfMemoryStream out;
    EXPECT_FALSE(DxfWriteText(out, 1, "two\nlines"));
    EXPECT_FALSE(DxfWriteText(out, 1, "cr\rinside"));
    EXPECT_FALSE(DxfWriteText(out, 1, nullptr));
    EXPECT_FALSE(DxfWriteText(out, 1, std::string(kDxfMaxStringLength + 1, 'x').c_str()));
    EXPECT_FALSE(DxfWriteReal(out, 10, std::nan(""), 2));
    EXPECT_FALSE(DxfWriteReal(out, 10, -HUGE_VAL, 2));
    EXPECT_EQ(out.Bytes(), "");
    // Exactly kDxfMaxStringLength characters is still accepted, and an empty text is accepted too.
    EXPECT_TRUE(DxfWriteText(out, 1, std::string(kDxfMaxStringLength, 'x').c_str()));
    EXPECT_TRUE(DxfWriteText(out, 1, ""));
    EXPECT_TRUE(DxfWriteInt16(out, 70, 0));
    EXPECT_TRUE(DxfWriteHandle(out, 5, 10));
    // The long group takes "  1\r\n" (5 bytes), the text and "\r\n" (2 bytes), so skipping max+7
    // bytes lands on the empty text group.
    EXPECT_EQ(out.Bytes().substr(kDxfMaxStringLength + 7), "  1\r\n\r\n 70\r\n     0\r\n  5\r\nA\r\n");
}

// COLORREF is 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue. A high byte of 0x01 marks a
// palette index. Colours not in the table, such as 0x123456 or the high byte 0xFE, get the same
// pair as black: 256 and 1.
TEST(CadColorMap, MapsColoursToDxfIndexAndSxfCode)
{
    struct Case {
        COLORREF color;
        int dxf;
        int sxf;
    };
    const Case cases[] = {
        {0x000000, 256, 1},   {0xFFFFFF, 255, 8},   {0x0000FF, 1, 2},     {0xFF0000, 5, 4},
        {0x00FF00, 3, 3},     {0x00FFFF, 2, 5},     {0xC0C0C0, 9, 15},    {0xA4A0A0, 252, 26},
        {0x01000005, 216, 21},                      // palette entry 5
        {0x01000014, 256, 1},                       // palette entry 20: outside the table
        {0x01FFFF03, 56, 19},                       // only the low byte of a palette colour counts
        {0x7F7F7F, 8, 16},    {0x00007F, 16, 17},   {0xFF7F00, 136, 22},  // half intensities
        {0x123456, 256, 1},   {0xFEFFFFFF, 256, 1},
    };
    // The second argument of GetCode chooses the SXF code (TRUE) or the DXF colour index (FALSE).
    const CCadColorMap map;
    for (const Case& c : cases) {
        EXPECT_EQ(map.GetCode(c.color, FALSE), c.dxf) << std::hex << c.color;
        EXPECT_EQ(map.GetCode(c.color, TRUE), c.sxf) << std::hex << c.color;
    }
    // Palette entry n and the equal colour land on the same row.
    for (int row = 0; row < CCadColorMap::kRowCount; ++row)
        EXPECT_EQ(map.GetCode(PALETTEINDEX(row), FALSE), map.GetCode(CCadColorMap::GetRowColor(row), FALSE)) << row;
}

}   // namespace
