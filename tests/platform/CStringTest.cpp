#include "platform/CString.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>

TEST(CStringTest, FindSkipsTrailBytes)
{
    // "表" is 0x95 0x5C in CP932: its trail byte is a backslash.
    CString s("表\\x");
    ASSERT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.Find('\\'), 2);
    EXPECT_EQ(s.ReverseFind('\\'), 2);
    EXPECT_EQ(CString("表").Find('\\'), -1);
}

TEST(CStringTest, FormatMidTrim)
{
    CString s;
    s.Format("%s_%02d.%s", "base", 3, "dxf");
    EXPECT_EQ(s, "base_03.dxf");
    EXPECT_EQ(s.Mid(5, 2), "03");
    EXPECT_EQ(s.Left(4), "base");
    EXPECT_EQ(s.Right(3), "dxf");
    EXPECT_EQ(s.Mid(100), "");
    CString t("  a b \r\n");
    EXPECT_EQ(t.Trim(), "a b");
}

TEST(CStringTest, CompareNoCaseFoldsOnlySingleByteLetters)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"AbC", "aBc", 0},
        {"abc", "abd", -1},
        {"表A", "表a", 0},
        // ア is 0x83 0x41 and ヂ 0x83 0x61: their trail bytes are 'A' and 'a'.
        {"ア", "ヂ", -1},
        {"ヂ", "ア", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int r = CString(c.a).CompareNoCase(c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(Cp932Test, RoundTripAndTruncation)
{
    const std::string text = "ﾍﾟｰｼﾞ ＭＳ ゴシック";
    EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(text)), text);
    EXPECT_EQ(Cp932ToUtf8("\x82\xA0"), "\xE3\x81\x82");  // あ
    // Cutting "ああ" at 3 bytes keeps one whole character.
    EXPECT_EQ(SafeTruncateLength("\x82\xA0\x82\xA0", 4, 3), 2);
    // A lead byte at the very end is one byte.
    EXPECT_EQ(CharLengthAt("a\x82", 1, 2), 1);
}

TEST(Cp932Test, UnconvertibleCharacterBecomesOneQuestionMark)
{
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");
    EXPECT_EQ(Cp932ToUtf8("a\x82"), "a\xEF\xBF\xBD");  // a lone lead byte at the end
}
