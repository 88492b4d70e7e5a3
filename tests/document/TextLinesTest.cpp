/*
 * Tests the text-line classes: CTextWrapper breaking text into lines that fit a width on a
 * recording device, CTextLineList storing lines and splitting text at line feeds, and the
 * CountLines and CountNonBlankLines counters. The wrapper cases run on a 254-dpi CRecordDC, so
 * widths in pixels read as tenths of a millimetre. One case swaps in a device that measures
 * characters from a table. Every result is compared through Lines, which copies the lines out in
 * order as std::string values.
 */
#include "document/CTextLineList.h"
#include "document/CTextWrapper.h"
#include "document/TextLineCount.h"
#include "platform/CRecordDC.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const CTextLines& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.emplace_back(list.GetAt(i));
    return out;
}

// 254 dpi, so one pixel is 0.1 mm: single-byte characters 10 mm, double-byte 20 mm,
// character height 5 mm.
class WrapTest : public ::testing::Test {
protected:
    // The font is selected into dc before any test wraps with it. The pixel sizes -50 and 100 are
    // what give the 5 mm height and 10 mm single-byte width the cases are built on.
    WrapTest() : dc(Caps())
    {
        LOGFONT lf;
        lf.lfHeight = -50;
        lf.lfWidth = 100;
        dc.SelectObject(CFont(lf));
    }
    // Only the resolution is set; every other capability keeps what a default-constructed Caps
    // holds.
    static CRecordDC::Caps Caps()
    {
        CRecordDC::Caps caps;
        caps.dpiX = caps.dpiY = 254;
        return caps;
    }
    CRecordDC dc;
};

// One wrapping case: the text, the width in millimetres, and the lines expected in order.
struct WrapCase {
    const char* text;
    double width;
    std::vector<std::string> lines;
};

TEST_F(WrapTest, BreaksIntoLinesNoWiderThanTheWidth)
{
    // At 10 mm per single-byte character, 25 mm holds two characters (20 mm) but not three (30
    // mm), so abcde wraps as ab, cd, e. A width of 0 still puts one character on each line, and a
    // 20 mm double-byte character wider than the width gets a line to itself.
    const WrapCase cases[] = {
        {"abcde", 25, {"ab", "cd", "e"}},
        {"abc", 100, {"abc"}},
        {"abc", 30, {"abc"}},                 // exactly the width still fits
        {"abc", 0, {"a", "b", "c"}},
        {"あいう", 45, {"あい", "う"}},
        {"あいう", 25, {"あ", "い", "う"}},
        {"aあb", 25, {"a", "あ", "b"}},
        {"aあb", 15, {"a", "あ", "b"}},       // the wide character stands alone
        {"あ", 15, {"あ"}},
        {"ソ表a", 5, {"ソ", "表", "a"}},      // trail bytes 0x5C are not backslashes
        {"ab\x82", 15, {"a", "b", "\x82"}},  // a lead byte at the very end
    };
    for (const WrapCase& c : cases) {
        CTextWrapper w;
        ASSERT_TRUE(w.Wrap(&dc, c.text, c.width)) << c.text;
        EXPECT_EQ(Lines(w), c.lines) << c.text << " at " << c.width;
        // Height is counted per line, so three lines total 15 mm.
        EXPECT_DOUBLE_EQ(w.GetLineHeight(), 5.0);
        EXPECT_DOUBLE_EQ(w.GetTotalHeight(), 5.0 * double(c.lines.size()));
    }
}

TEST_F(WrapTest, EmptyTextIsOneLineOfTheHeightOfM)
{
    CTextWrapper w;
    // Empty text still gives one empty line, which is 5 mm high and has zero width.
    ASSERT_TRUE(w.Wrap(&dc, "", 10));
    EXPECT_EQ(Lines(w), std::vector<std::string>{""});
    EXPECT_DOUBLE_EQ(w.GetTotalHeight(), 5.0);
    EXPECT_DOUBLE_EQ(w.GetTextWidth(), 0.0);
}

TEST_F(WrapTest, TakesTheResolutionOfTheDeviceAndAppendsLines)
{
    CTextWrapper w;
    // Before any Wrap the wrapper reports 300; a successful Wrap takes 254 from the device.
    EXPECT_EQ(w.GetResolutionX(), 300);
    // A null device or null text makes Wrap fail.
    EXPECT_FALSE(w.Wrap(nullptr, "a", 10));
    EXPECT_FALSE(w.Wrap(&dc, nullptr, 10));
    ASSERT_TRUE(w.Wrap(&dc, "abc", 20));
    EXPECT_EQ(w.GetResolutionX(), 254);
    // 30 mm is the extent of all three characters, even though the widest wrapped line, ab, is
    // only 20 mm.
    EXPECT_DOUBLE_EQ(w.GetTextWidth(), 30.0);
    // A second Wrap appends to the lines already there instead of replacing them: ab and c come
    // from the first call, then d.
    ASSERT_TRUE(w.Wrap(&dc, "d", 20));
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"ab", "c", "d"}));
}

// A device whose characters have the widths of a table (one pixel = 0.1 mm).
class WidthTableDC : public CRecordDC {
public:
    // Uses the same 254-dpi capabilities as WrapTest, so a table width of 200 is 20 mm.
    explicit WidthTableDC(std::map<char, int> widths) : CRecordDC(WrapTest_Caps()), m_widths(std::move(widths)) {}

protected:
    static Caps WrapTest_Caps()
    {
        Caps caps;
        caps.dpiX = caps.dpiY = 254;
        return caps;
    }
    // Fills dx with running totals, so dx[i] is the extent of the first i+1 characters.
    // std::map::operator[] inserts 0 for a character missing from the table, so such characters
    // measure as zero wide.
    void MeasureChars(const char* text, int length, int* dx) override
    {
        int x = 0;
        for (int i = 0; i < length; ++i) {
            x += m_widths[text[i]];
            dx[i] = x;
        }
    }

private:
    std::map<char, int> m_widths;
};

TEST(WrapWideCharacters, LineAfterALoneCharacterStartsAtItsEnd)
{
    // W is 20 mm and n is 5 mm. At a width of 15, each W is wider than the line and stands alone.
    // The n's after it fit together, because nn is 10 mm and nnn is exactly 15 mm.
    WidthTableDC dc({{'W', 200}, {'n', 50}});
    const WrapCase cases[] = {
        {"Wnn", 15, {"W", "nn"}},
        {"WWnn", 15, {"W", "W", "nn"}},
        {"WWWnnn", 15, {"W", "W", "W", "nnn"}},
        {"nWnn", 15, {"n", "W", "nn"}},
    };
    for (const WrapCase& c : cases) {
        CTextWrapper w;
        ASSERT_TRUE(w.Wrap(&dc, c.text, c.width));
        EXPECT_EQ(Lines(w), c.lines) << c.text;
    }
}

TEST_F(WrapTest, RandomBytesAreNeverLostOrSplitInsideACharacter)
{
    // The fixed seed keeps all 300 rounds reproducible. Texts are 0 to 39 bytes, each from 1 to
    // 255, so no embedded NUL cuts c_str short. Widths run from 0 to 49 mm.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::string text(rng() % 40, '\0');
        for (char& ch : text)
            ch = char(1 + rng() % 255);
        CTextWrapper w;
        ASSERT_TRUE(w.Wrap(&dc, text.c_str(), double(rng() % 50)));
        std::string joined;
        for (const std::string& line : Lines(w)) {
            // Each line ends on a character boundary of the whole text.
            int i = 0;
            // Walks whole characters of the full text from its start. If a line ended inside a
            // double-byte character, the walk would step past joined's new end and the check below
            // would fail.
            while (i < int(joined.size()) + int(line.size()))
                i += CharLengthAt(text.c_str(), i, int(text.size()));
            joined += line;
            EXPECT_EQ(i, int(joined.size()));
        }
        // Joining the lines gives the text back byte for byte, so wrapping drops nothing.
        EXPECT_EQ(joined, text);
    }
}

TEST(TextLines, AddTextLinesSplitsAtLineFeeds)
{
    // Only \n splits a line. One \r right before a \n is dropped, but a lone \r, or the first \r
    // of \r\r\n, stays in its line. A trailing \n gives a last, empty line.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"abc", {"abc"}},
        {"", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\n", {"a", ""}},
        {"\n", {"", ""}},
        {"a\n\nb\r", {"a", "", "b\r"}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"表\nソ", {"表", "ソ"}},
    };
    for (const auto& [text, lines] : cases) {
        CTextLineList list;
        ASSERT_TRUE(list.AddTextLines(text));
        EXPECT_EQ(Lines(list), lines) << text;
    }
    CTextLineList list;
    list.Add("x");
    // Null text succeeds and leaves the list empty, even though x was added to it first.
    EXPECT_TRUE(list.AddTextLines(nullptr));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(TextLines, ContainerKeepsItsLinesConsistent)
{
    CTextLineList list;
    // Add rejects null.
    EXPECT_FALSE(list.Add(nullptr));
    for (const char* s : {"a", "bb", "ccc", "dddd"})
        ASSERT_TRUE(list.Add(s));
    EXPECT_EQ(list.GetCapacity(), 4);   // grows one slot at a time
    // An index out of range reads as an empty string, and its length reads as 0.
    EXPECT_STREQ(list.GetAt(4), "");
    EXPECT_STREQ(list.GetAt(-1), "");
    EXPECT_EQ(list.GetLength(2), 3);
    EXPECT_EQ(list.GetLength(9), 0);

    list.RemoveAt(1);
    // RemoveAt past the end changes nothing, so only bb is removed.
    list.RemoveAt(7);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "ccc", "dddd"}));
    // FreeAt empties the line but keeps its slot, so the count stays at 3.
    list.FreeAt(0);
    EXPECT_STREQ(list.GetAt(0), "");
    EXPECT_EQ(list.GetCount(), 3);

    EXPECT_FALSE(list.SetCapacity(-1));
    ASSERT_TRUE(list.SetCapacity(10));
    EXPECT_EQ(list.GetCapacity(), 10);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"", "ccc", "dddd"}));
    ASSERT_TRUE(list.SetCapacity(2));   // frees the lines from 2 on
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"", "ccc"}));
    ASSERT_TRUE(list.Grow(5));
    EXPECT_EQ(list.GetCapacity(), 15);
    // A capacity of 0 empties the list, and Add still works afterwards.
    ASSERT_TRUE(list.SetCapacity(0));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.Add("e"));
    EXPECT_EQ(Lines(list), std::vector<std::string>{"e"});
}

TEST(TextLines, CountLines)
{
    // Each case gives the expected number of lines, and the number of lines holding something
    // other than spaces and tabs.
    const struct {
        const char* text;
        int lines, nonBlank;
    } cases[] = {
        {nullptr, 0, 0},
        {"", 1, 0},
        {"a", 1, 1},
        {"a\nb\n", 3, 2},
        {"a\r\n\r\nb", 3, 2},
        {"\n\n", 3, 0},
        {"\r\n", 2, 0},
        {"\r", 1, 1},
        // Spaces and tabs alone write nothing either.
        {"  \t ", 1, 0},
        {"a\n   \r\n\tb", 3, 2},
        {" \n\t\n", 3, 0},
        {"\x81\x40", 1, 1},   // a full-width space is a character
    };
    // For non-null text, the line count is the number of \n plus one, with \r\n counting once;
    // null text counts no lines. A lone \r counts as a written character, but the \r ending a \r\n
    // does not make the spaces before it non-blank.
    for (const auto& c : cases) {
        EXPECT_EQ(CountLines(c.text), c.lines) << (c.text ? c.text : "null");
        EXPECT_EQ(CountNonBlankLines(c.text), c.nonBlank) << (c.text ? c.text : "null");
    }
}

} // namespace
