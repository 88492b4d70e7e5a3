#include "data/CTextFileReader.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> AllLines(CTextFileReader& r)
{
    std::vector<std::string> lines;
    while (const char* line = r.NextLine())
        lines.emplace_back(line, size_t(r.GetLineLength(r.GetCurrentLineIndex())));
    EXPECT_EQ(r.GetError(), DWORD(ERROR_NO_DATA));
    return lines;
}

std::vector<std::string> Tokens(const std::string& line)
{
    CTextFileReader r(line.data(), int(line.size()));
    std::vector<std::string> tokens;
    if (!r.NextLine())
        return tokens;
    while (const char* t = r.NextToken())
        tokens.emplace_back(t);
    EXPECT_EQ(int(tokens.size()), r.GetTokenCount());
    return tokens;
}

using Lines = std::vector<std::string>;

TEST(TextFileReaderTest, LineSplitting)
{
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"a\n\nb\n", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\r", {"a"}},
        {"a\r\r\rb\r", {"a", "", "b"}},
        {"", {}},
        {"\n", {""}},
        // The last line counts even without CR or LF.
        {"a\r\nb", {"a", "b"}},
        {"only", {"only"}},
        // CR and LF are never the second byte of a character: a lone lead byte before
        // them stays a byte of its own, and the line ends there. (Taken as one character
        // with the lead byte, the CR would join the text every time a text that ends in
        // a lone lead byte was written and read back.)
        {"x\x82\r\ny", {"x\x82", "y"}},
        {"x\x82\ny\x9F\r", {"x\x82", "y\x9F"}},
        // A lead byte as the very last byte is one byte of the line.
        {"ab\x82", {"ab\x82"}},
        {"a\n\x9F", {"a", "\x9F"}},
        // "表" (0x95 0x5C) and "ﾃ" (0xC3, single byte) stay whole.
        {"表\nﾃ,1\n", {"表", "ﾃ,1"}},
        // Long runs of plain bytes, line ends and lead bytes at every kind of offset in them.
        {std::string(40, 'a') + "\r\n" + std::string(17, 'b') + "\n" + std::string(16, 'c') + "\r" + std::string(31, 'd'),
         {std::string(40, 'a'), std::string(17, 'b'), std::string(16, 'c'), std::string(31, 'd')}},
        {std::string(21, 'x') + "\x82\r\n" + std::string(15, 'y') + "\x82\x5C" + std::string(18, 'z') + "\n",
         {std::string(21, 'x') + "\x82", std::string(15, 'y') + "\x82\x5C" + std::string(18, 'z')}},
    };
    for (const Case& c : cases) {
        CTextFileReader r(c.text.data(), int(c.text.size()));
        EXPECT_EQ(r.GetLineCount(), int(c.lines.size())) << c.text;
        EXPECT_EQ(AllLines(r), c.lines) << c.text;
    }
}

TEST(TextFileReaderTest, LongLinesAreCutWithoutSplittingACharacter)
{
    const std::string longLine(1500, 'x');
    // 1022 single bytes and then "表": the character would straddle the limit.
    const std::string straddling = std::string(1022, 'a') + "表" + "tail";
    const std::string text = longLine + "\r\n" + straddling + "\r\nnext";
    CTextFileReader r(text.data(), int(text.size()));
    ASSERT_EQ(r.GetLineCount(), 3);
    EXPECT_EQ(r.GetLineLength(0), 1023);
    EXPECT_EQ(r.GetLineLength(1), 1022);
    EXPECT_EQ(std::string(r.NextLine()), longLine.substr(0, 1023));
    EXPECT_EQ(std::string(r.NextLine()), straddling.substr(0, 1022));
    EXPECT_EQ(r.GetTokenCount(), 1);
    EXPECT_EQ(std::string(r.NextLine()), "next");
    EXPECT_EQ(r.NextLine(), nullptr);
    EXPECT_EQ(r.GetLineLength(3), -1);
    EXPECT_EQ(r.GetError(), DWORD(ERROR_INVALID_INDEX));
}

TEST(TextFileReaderTest, TokenSplitting)
{
    struct Case {
        std::string line;
        Lines tokens;
    };
    const Case cases[] = {
        {"1,,2,\t3", {"1", "2", "3"}},
        {" 1 , 2", {" 1 ", " 2"}},
        {",,\t,", {}},
        {"", {}},
        {"12.345,120/45,0.5", {"12.345", "120/45", "0.5"}},
        {"表,ﾃｽﾄ\t深度", {"表", "ﾃｽﾄ", "深度"}},
        // The trail byte of a character is never a separator, and a lead byte at the
        // end of the line stops there.
        {"a\x81\t,b", {"a\x81\t", "b"}},
        {"a,\x81", {"a", "\x81"}},
        // The current line is a C string: a zero byte ends it.
        {std::string("a,b\0,c", 6), {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
}

TEST(TextFileReaderTest, CursorsAndSearches)
{
    const std::string text = "first\r\n  [Header]\t\r\nx,y,z\r\nlast\r\n";
    CTextFileReader r(text.data(), int(text.size()));
    ASSERT_EQ(r.GetLineCount(), 4);

    EXPECT_EQ(r.FindLine("[Header]"), -1);
    EXPECT_EQ(r.GetError(), DWORD(ERROR_NO_DATA));
    EXPECT_EQ(r.FindLineTrimmed("[Header]"), 1);
    EXPECT_EQ(r.FindLine("x,y,z"), 2);

    // Searches do not move the line cursor.
    EXPECT_STREQ(r.NextLine(), "first");
    EXPECT_FALSE(r.SeekLine(4));
    EXPECT_EQ(r.GetError(), DWORD(ERROR_INVALID_INDEX));
    EXPECT_FALSE(r.SeekLine(-1));
    EXPECT_STREQ(r.NextLine(), "  [Header]\t");

    EXPECT_STREQ(r.GetLine(2), "x,y,z");
    EXPECT_EQ(r.GetCurrentLineIndex(), 2);
    EXPECT_EQ(r.GetTokenCount(), 3);
    EXPECT_STREQ(r.GetToken(2), "z");
    EXPECT_EQ(r.GetCurrentTokenIndex(), 2);
    EXPECT_EQ(r.NextToken(), nullptr);
    EXPECT_EQ(r.GetError(), DWORD(ERROR_NO_DATA));
    EXPECT_EQ(r.FindToken("y"), 1);
    EXPECT_EQ(r.FindToken("w"), -1);
    EXPECT_FALSE(r.SeekToken(3));
    EXPECT_EQ(r.GetError(), DWORD(ERROR_INVALID_INDEX));
    EXPECT_TRUE(r.SeekToken(1));
    EXPECT_STREQ(r.NextToken(), "y");

    // SeekLine leaves the current line and its tokens alone.
    EXPECT_TRUE(r.SeekLine(0));
    EXPECT_EQ(r.GetCurrentLineIndex(), 2);
    EXPECT_STREQ(r.NextToken(), "z");
    EXPECT_STREQ(r.NextLine(), "first");

    // A copy has its own text and cursors, but options 1,1 and no error.
    r.SetReadOptions(5, 6);
    CTextFileReader copy(r);
    int a = 0, b = 0;
    copy.GetReadOptions(&a, &b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(copy.GetError(), 0u);
    EXPECT_STREQ(copy.NextLine(), "  [Header]\t");
    EXPECT_STREQ(r.NextLine(), "  [Header]\t");
    r.GetReadOptions(&a, nullptr);
    EXPECT_EQ(a, 5);
}

TEST(TextFileReaderTest, SetTextRefusesBadArguments)
{
    CTextFileReader r;
    EXPECT_FALSE(r.SetText("abc", -1));
    EXPECT_EQ(r.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(r.SetText(nullptr, 3));
    EXPECT_TRUE(r.SetText(nullptr, 0));
    EXPECT_EQ(r.GetLineCount(), 0);
    EXPECT_EQ(r.NextLine(), nullptr);
}

class TextFileReaderFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vrd_reader_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Write(const char* name, const std::string& data)
    {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary) << data;
        return path;
    }
    std::string m_dir;
};

TEST_F(TextFileReaderFileTest, LoadAndFailures)
{
    CTextFileReader r;
    EXPECT_FALSE(r.Load());
    EXPECT_EQ(r.GetError(), DWORD(ERROR_NO_DATA));
    EXPECT_FALSE(r.SetPath(""));
    EXPECT_EQ(r.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(r.SetPath(nullptr));
    EXPECT_FALSE(r.SetPath(std::string(600, 'a').c_str()));
    EXPECT_STREQ(r.GetPath(), "");
    EXPECT_EQ(r.GetError(), DWORD(ERROR_NO_DATA));

    EXPECT_FALSE(r.Open(Write("empty.tvq", "").c_str()));
    EXPECT_EQ(r.GetError(), DWORD(ERROR_FILE_INVALID));
    EXPECT_FALSE(r.Open((m_dir + "/missing.tvq").c_str()));
    EXPECT_EQ(r.GetError(), DWORD(ERROR_OPEN_FAILED));

    r.SetReadOptions(0, 2);
    ASSERT_TRUE(r.Open(Write("a.tvq", "h1,h2\r\n1,2\r\n3,4").c_str()));
    EXPECT_EQ(r.GetError(), 0u);
    EXPECT_EQ(r.GetLineCount(), 3);
    int a = 0, b = 0;
    r.GetReadOptions(&a, &b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // A failed load keeps the text that was there.
    EXPECT_FALSE(r.Open((m_dir + "/missing.tvq").c_str()));
    EXPECT_EQ(r.GetLineCount(), 3);
}

TEST_F(TextFileReaderFileTest, LoadHeadDropsALineCutOff)
{
    const std::string path = Write("b.tvq", "abc\r\ndefgh\r\nij");
    CTextFileReader r;
    EXPECT_EQ(r.OpenHead(path.c_str(), 8), 8);
    EXPECT_EQ(AllLines(r), (Lines{"abc"}));
    EXPECT_EQ(r.LoadHead(12), 12);
    EXPECT_EQ(AllLines(r), (Lines{"abc", "defgh"}));
    // The whole file: the last line counts.
    EXPECT_EQ(r.LoadHead(100), 14);
    EXPECT_EQ(AllLines(r), (Lines{"abc", "defgh", "ij"}));
    EXPECT_EQ(r.LoadHead(0), -1);
    EXPECT_EQ(r.GetError(), DWORD(ERROR_FILE_INVALID));
    EXPECT_EQ(r.OpenHead("", 10), -1);
}

// Random and cut-off bytes: every operation must stay inside the buffer (ASan).
// Long runs of plain ASCII (walked in blocks) mixed with line ends of every pairing and
// double-byte characters, split as the rule says: a line ends at CR or LF, the terminator
// takes the next byte too when it is CR or LF, and a lead byte takes the byte after it
// unless that is CR or LF.
TEST(TextFileReaderTest, LinesOfMostlyAsciiTextSplitByTheRule)
{
    auto isLead = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    };
    auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
    auto expected = [&](const std::string& text) {
        Lines lines;
        size_t start = 0, i = 0;
        while (i < text.size()) {
            if (isEnd(text[i])) {
                lines.push_back(text.substr(start, i - start));
                i += (i + 1 < text.size() && isEnd(text[i + 1])) ? 2 : 1;
                start = i;
            } else {
                i += (isLead(text[i]) && i + 1 < text.size() && !isEnd(text[i + 1])) ? 2 : 1;
            }
        }
        if (start < text.size())
            lines.push_back(text.substr(start));
        return lines;
    };
    std::mt19937 rng(3464);
    const char rare[] = {'\r', '\n', '\x82', '\xE0', '\x9F', '\0'};
    for (int round = 0; round < 300; ++round) {
        std::string text(size_t(rng() % 600), 'x');
        const unsigned spread = 8 + rng() % 120; // one rare byte in about this many
        for (char& c : text)
            c = rng() % spread == 0 ? rare[rng() % sizeof rare] : char('0' + rng() % 40);
        CTextFileReader r(text.data(), int(text.size()));
        Lines lines;
        for (int i = 0; i < r.GetLineCount(); ++i)
            lines.emplace_back(r.PeekLine(i));
        ASSERT_EQ(lines, expected(text)) << "round " << round;
    }
}

TEST(TextFileReaderTest, RandomAndCutOffBytes)
{
    std::mt19937 rng(12345);
    const char alphabet[] = {'a', '1', ',', '\t', '\r', '\n', ' ', '\0', '\x81', '\x9F', '\xE0', '\xFC', '\x5C', '\xC3', '\xFF'};
    auto walk = [](const char* data, int length) {
        CTextFileReader r(data, length);
        const int count = r.GetLineCount();
        ASSERT_GE(count, 0);
        ASSERT_LE(count, length);
        int seen = 0;
        while (const char* line = r.NextLine()) {
            ASSERT_LE(int(std::strlen(line)), CTextFileReader::kMaxLine);
            while (r.NextToken()) {
            }
            r.FindToken("a");
            r.GetToken(r.GetTokenCount() - 1);
            ++seen;
        }
        ASSERT_EQ(seen, count);
        r.FindLine("a");
        r.FindLineTrimmed("1");
        if (count > 0) {
            r.GetLine(count - 1);
            r.GetLineLength(count - 1);
        }
        CTextFileReader copy(r);
        copy.NextLine();
    };
    for (int round = 0; round < 400; ++round) {
        const int length = int(rng() % 3000);
        // Exactly sized heap block, so a read past the end is caught.
        std::vector<char> data(static_cast<size_t>(length));
        for (char& c : data)
            c = (rng() % 3 == 0) ? char(rng() & 0xFF) : alphabet[rng() % sizeof alphabet];
        walk(data.data(), length);
    }
    const std::string valid = "深度,走向,傾斜\r\n12.345,120/45,0.5\r\n表,ﾃｽﾄ\r\n";
    for (size_t cut = 0; cut <= valid.size(); ++cut) {
        std::vector<char> data(valid.begin(), valid.begin() + long(cut));
        walk(data.data(), int(cut));
    }
}

} // namespace
