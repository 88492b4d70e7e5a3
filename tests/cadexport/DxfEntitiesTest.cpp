// Entity records: the page conversion, what each adder writes, text layout and the
// escaping of MTEXT, and input that cannot be written.
#include "DxfTestPages.h"

#include "cadexport/CDxfEntity.h"
#include "cadexport/CDxfInsert.h"
#include "cadexport/CDxfLine.h"
#include "cadexport/CDxfMText.h"
#include "platform/CRecordDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace dxftest;

// Texts are measured on the recording DC, so the fixture sets it before beginning the page.
class DxfEntitiesOnAPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dxf.SetDC(&m_dc);
        ASSERT_TRUE(m_dxf.BeginPage(21000, 29700, FALSE));
    }
    CDxfEntitiesSection* Entities() const { return m_dxf.GetEntities(); }
    int Count() const { return Entities()->GetEntityList().GetCount(); }
    // Entities keep the order in which they were added, so Last is the newest.
    CDxfEntity* Last() const { return Entities()->GetEntityList().GetAt(Count() - 1); }
    CDxfEntity* At(int i) const { return Entities()->GetEntityList().GetAt(i); }

    CRecordDC m_dc;
    CDxfDocument m_dxf;
};

TEST_F(DxfEntitiesOnAPage, PageUnitsBecomeMillimetresFromTheBottomLeft)
{
    // ToCadPoint converts as the writer does: hundredths become millimetres and y is counted down
    // from 297 mm.
    const CDxfPoint from = m_dxf.ToCadPoint(POINT{0, 0});
    const CDxfPoint to = m_dxf.ToCadPoint(POINT{21000, 29700});
    ASSERT_TRUE(Entities()->AddLine(&from, &to, "", 256));
    const std::vector<Group> groups = RecordGroups(*Last());
    // The last six groups of a LINE are its start and its end, with z always 0.00 and two
    // decimals.
    const std::vector<Group> body(groups.end() - 6, groups.end());
    EXPECT_EQ(body, (std::vector<Group>{{10, "0.00"}, {20, "297.00"}, {30, "0.00"},
                                        {11, "210.00"}, {21, "0.00"}, {31, "0.00"}}));
    // RECT{100, 200, 300, 500} gives x from 1 to 3 mm. y1 is the lower edge, 297 - 5 = 292, and y2
    // = 297 - 2 = 295.
    const CDxfBox box = m_dxf.ToCadRect(RECT{100, 200, 300, 500});
    EXPECT_DOUBLE_EQ(box.x1, 1.0);
    EXPECT_DOUBLE_EQ(box.y1, 292.0);
    EXPECT_DOUBLE_EQ(box.x2, 3.0);
    EXPECT_DOUBLE_EQ(box.y2, 295.0);
}

TEST_F(DxfEntitiesOnAPage, HeadShowsLinetypeAndColourOnlyWhenSet)
{
    const CDxfPoint a = {1, 2}, b = {3, 4};
    // An empty linetype and colour 256 write neither group 6 nor group 62.
    ASSERT_TRUE(Entities()->AddLine(&a, &b, "", 256));
    std::vector<Group> plain = RecordGroups(*Last());
    EXPECT_EQ(CountCode(plain, 6), 0);
    EXPECT_EQ(CountCode(plain, 62), 0);
    // The head is the type, handle, owner, subclass, layer 0 and the LINE subclass, in that order.
    EXPECT_EQ(std::vector<Group>(plain.begin(), plain.begin() + 6),
              (std::vector<Group>{{0, "LINE"}, {5, DxfHandleText(Last()->GetHandle())}, {330, "2"},
                                  {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}}));

    ASSERT_TRUE(Entities()->AddLine(&a, &b, "VRDL_DOT", 5));
    std::vector<Group> styled = RecordGroups(*Last());
    EXPECT_EQ(ValueOf(styled, 6), "VRDL_DOT");
    // The colour is written right-aligned in six characters.
    EXPECT_EQ(ValueOf(styled, 62), "     5");

    // SetColor ignores 300 and -1, so the colour stays 5.
    Last()->SetColor(300);
    Last()->SetColor(-1);
    EXPECT_EQ(Last()->GetColor(), 5);
    // A colour that is no colour index leaves the entity by layer.
    ASSERT_TRUE(Entities()->AddCircle(&a, 1.0, nullptr, 1000));
    EXPECT_EQ(Last()->GetColor(), 256);
}

TEST_F(DxfEntitiesOnAPage, InsertScaleAndRotationOnlyWhenTheyChangeSomething)
{
    const CDxfPoint at = {50, 60};
    // Block units are 10 across, so size 5 writes a scale of 0.5 in both group 41 and group 42.
    ASSERT_TRUE(Entities()->AddInsert("SYM_DOT_S001", &at, 5.0, 0.0));
    std::vector<Group> half = RecordGroups(*Last());
    EXPECT_EQ(ValueOf(half, 41), "0.50");
    EXPECT_EQ(ValueOf(half, 42), "0.50");
    EXPECT_EQ(CountCode(half, 50), 0);

    // Size 10 is scale 1 and writes no scale groups. Rotation 0 above wrote no group 50, while 30
    // writes it.
    ASSERT_TRUE(Entities()->AddInsert("SYM_DOT_S001", &at, 10.0, 30.0));
    std::vector<Group> whole = RecordGroups(*Last());
    EXPECT_EQ(CountCode(whole, 41), 0);
    EXPECT_EQ(CountCode(whole, 42), 0);
    EXPECT_EQ(ValueOf(whole, 50), "30.00");
    // An INSERT gets no colour of its own.
    EXPECT_EQ(CountCode(whole, 62), 0);
    // Turned the other way round.
    ASSERT_TRUE(Entities()->AddInsert("SYM_DOT_S001", &at, 10.0, -45.0));
    EXPECT_EQ(ValueOf(RecordGroups(*Last()), 50), "-45.00");

    const int count = Count();
    // An empty or null block name is refused and adds nothing.
    EXPECT_FALSE(Entities()->AddInsert("", &at, 10.0, 0.0));
    EXPECT_FALSE(Entities()->AddInsert(nullptr, &at, 10.0, 0.0));
    EXPECT_EQ(Count(), count);
}

TEST_F(DxfEntitiesOnAPage, FillsAreContinuousOnlyWithAPattern)
{
    const CDxfBox box = {0, 0, 10, 10};
    // Pattern 0 writes no linetype, while pattern 3 writes CONTINUOUS.
    ASSERT_TRUE(Entities()->AddFilledRect(&box, 0, 1));
    EXPECT_EQ(CountCode(RecordGroups(*Last()), 6), 0);
    ASSERT_TRUE(Entities()->AddFilledRect(&box, 3, 1));
    EXPECT_EQ(ValueOf(RecordGroups(*Last()), 6), "CONTINUOUS");
}

TEST_F(DxfEntitiesOnAPage, InputThatCannotBeWrittenIsRefusedAndLeavesNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CDxfPoint good = {1, 2};
    const CDxfPoint bad = {nan, 2};
    const CDxfPoint far = {1, -inf};
    const CDxfBox badBox = {0, 0, inf, 5};
    const CDxfBox goodBox = {0, 0, 10, 5};
    // An open group shows that refused input joins no group either.
    ASSERT_TRUE(m_dxf.GetObjects()->BeginGroup());
    // Each case has exactly one value that is NaN, infinite, null or a zero size, and every other
    // input is valid.
    const struct {
        const char* what;
        std::function<BOOL()> add;
    } cases[] = {
        {"line", [&] { return Entities()->AddLine(&good, &bad, "", 1); }},
        {"line to infinity", [&] { return Entities()->AddLine(&far, &good, "", 1); }},
        {"circle radius", [&] { return Entities()->AddCircle(&good, nan, "", 1); }},
        {"arc angle", [&] { return Entities()->AddArc(&good, 2.0, 0.0, inf, "", 1); }},
        {"rectangle", [&] { return Entities()->AddRectangle(&badBox, "", 1); }},
        {"filled circle", [&] { return Entities()->AddFilledCircle(&bad, 2.0, 0, 1); }},
        {"sector", [&] { return Entities()->AddFilledSector(&good, 2.0, nan, 90.0, 1, 1); }},
        {"filled rect", [&] { return Entities()->AddFilledRect(&badBox, 0, 1); }},
        {"insert", [&] { return Entities()->AddInsert("SYM_DOT_S001", &good, inf, 0.0); }},
        {"insert rotation", [&] { return Entities()->AddInsert("SYM_DOT_S001", &good, 5.0, nan); }},
        {"text box", [&] { return Entities()->AddText("STANDARD", 10.0, 1, "x", &badBox, 1); }},
        {"text size", [&] { return Entities()->AddText("STANDARD", nan, 1, "x", &goodBox, 1); }},
        {"text of no size", [&] { return Entities()->AddText("STANDARD", 0.0, 1, "x", &goodBox, 1); }},
        {"null point", [&] { return Entities()->AddLine(nullptr, &good, "", 1); }},
        {"null text", [&] { return Entities()->AddText("STANDARD", 10.0, 1, nullptr, &goodBox, 1); }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.add()) << c.what;
        // Every refusal leaves no entity, so the count stays 0 across all cases.
        EXPECT_EQ(Count(), 0) << c.what;
    }
    EXPECT_EQ(m_dxf.GetObjects()->GetCurrentGroup()->GetMembers().GetCount(), 0);
    // The document still writes its sections after the refusals.
    EXPECT_NE(WrittenBytes(m_dxf), "");
}

TEST(DxfMText, EscapesFormatCharactersAndWalksByCharacter)
{
    // Backslashes are doubled and braces escaped so they are not read as MTEXT codes, and trailing
    // blanks and line ends are dropped. Two adjacent line-end characters, in any order, make one
    // break, so three feeds give two. "%%" gets "{}" between its signs, a caret gets a space after
    // it, a tab becomes a space, and a control byte becomes a caret and a letter.
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"plain", "plain"},
        {"a\\b", "a\\\\b"},
        {"{x}", "\\{x\\}"},
        {"\\P is not a break", "\\\\P is not a break"},
        {"表", "表"},                  // 0x95 0x5C: the trail byte is no backslash
        {"表\\", "表\\\\"},
        {"ソ{", "ソ\\{"},               // 0x83 0x5C
        {"trailing  \t\r\n", "trailing"},
        {"   ", "\\P"},
        {"", "\\P"},
        {"a\r\nb", "a\\Pb"},
        {"a\n\rb", "a\\Pb"},
        {"a\n\nb", "a\\Pb"},
        {"a\n\n\nb", "a\\P\\Pb"},
        {"a\rb", "a\\Pb"},
        {"\x81\nb", "\x81\\Pb"},       // a lead byte before a line feed stands alone
        // Special characters and carets are drawn as they stand, not as symbols or
        // control characters.
        {"50%%d", "50%{}%d"},
        {"%%c%%p", "%{}%c%{}%p"},
        {"%%%", "%{}%{}%"},
        {"100% %d", "100% %d"},
        {"a^Jb^I", "a^ Jb^ I"},
        {"^", "^ "},
        {"a\tb", "a b"},
        {"a\x01" "b", "a^Ab"},
        {"表%%", "表%{}%"},
    };
    for (const auto& c : cases) {
        CString value;
        ASSERT_TRUE(CDxfMText::EncodeText(c.text, value)) << c.text;
        EXPECT_EQ(value.str(), c.value) << c.text;
    }
    CString value;
    // A null text fails.
    EXPECT_FALSE(CDxfMText::EncodeText(nullptr, value));
}

// Readers decode each group line on its own: a long value is cut into groups of at most
// 250 bytes, never inside a double-byte character or an escape.
TEST(DxfMText, LongTextIsCutIntoGroupsBetweenCharacters)
{
    // "x" followed by 300 two-byte characters makes 601 bytes. A cut at 250 would leave a lead
    // byte at the end, so the first group stops at 249 = 1 + 124 × 2, then comes 250 = 125 × 2,
    // and 102 = 51 × 2 for the rest.
    std::string japanese = "x";
    for (int i = 0; i < 300; ++i)
        japanese += "表";
    // kDxfMaxStringLength is 250, as the first two cases' sizes show. 130 backslashes double to
    // 260 bytes, which are cut after 125 escapes, leaving 10 bytes.
    const struct {
        std::string text;
        std::vector<size_t> sizes;
    } cases[] = {
        {std::string(kDxfMaxStringLength, 'x'), {250}},
        {std::string(kDxfMaxStringLength + 1, 'x'), {250, 1}},
        {japanese, {249, 250, 102}},                        // "x" and 124 characters, 125, the rest
        {std::string(249, 'x') + "\\", {249, 2}},          // the escape "\\\\" stays whole
        {std::string(248, 'x') + "%%d", {248, 5}},          // and so does "%{}"
        {std::string(130, '\\'), {250, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        std::vector<CString> groups;
        ASSERT_TRUE(CDxfMText::EncodeGroups(c.text.c_str(), groups));
        CString whole;
        ASSERT_TRUE(CDxfMText::EncodeText(c.text.c_str(), whole));
        std::vector<size_t> sizes;
        std::string joined;
        for (const CString& g : groups) {
            sizes.push_back(size_t(g.GetLength()));
            joined += g.str();
        }
        EXPECT_EQ(sizes, c.sizes);
        // The joined groups equal the single EncodeText result, so cutting neither loses nor adds
        // anything.
        EXPECT_EQ(joined, whole.str());
    }

    // The MTEXT writes the pieces as group 3 and the last as group 1.
    CDxfMText mtext;
    const CDxfBox box = {0, 0, 10, 5};
    // The text is long enough to need two pieces before the last one.
    ASSERT_TRUE(mtext.Set("STANDARD", 10.0, japanese.c_str(), box, 1, 1));
    // A style name that holds a line feed is refused, and so is a null style.
    EXPECT_FALSE(mtext.Set("BAD\nSTYLE", 10.0, "x", box, 1, 1));
    EXPECT_FALSE(mtext.Set(nullptr, 10.0, "x", box, 1, 1));
    // GetText keeps the text as it was given, unescaped.
    EXPECT_EQ(mtext.GetText().str(), japanese);
    const auto groups = RecordGroups(mtext);
    std::vector<int> codes;
    for (const auto& g : groups)
        if (g.code == 1 || g.code == 3)
            codes.push_back(g.code);
    EXPECT_EQ(codes, (std::vector<int>{3, 3, 1}));
}

TEST(DxfMText, HeightAndInsertionPointFollowTheAttachment)
{
    const CDxfBox box = {10, 20, 50, 40};
    // Attachments 1 to 9 run left to right and top to bottom over the box, and the insertion point
    // is the matching corner or edge midpoint: 5 is the centre (30, 30) and 9 the bottom right
    // (50, 20). Attachment 0 still succeeds, with the point at (0, 0).
    const struct {
        int attachment;
        double x, y;
    } cases[] = {{1, 10, 40}, {2, 30, 40}, {3, 50, 40}, {4, 10, 30}, {5, 30, 30},
                 {6, 50, 30}, {7, 10, 20}, {8, 30, 20}, {9, 50, 20}, {0, 0, 0}};
    for (const auto& c : cases) {
        CDxfMText mtext;
        ASSERT_TRUE(mtext.Set("STANDARD", 19.5, "x", box, c.attachment, 1));
        EXPECT_DOUBLE_EQ(mtext.GetInsertionPoint().x, c.x) << c.attachment;
        EXPECT_DOUBLE_EQ(mtext.GetInsertionPoint().y, c.y) << c.attachment;
    }
    CDxfMText five;
    ASSERT_TRUE(five.Set("STANDARD", 19.5, "x", box, 1, 1));
    // 19.5 points give 19.5 × 5 / 19.5 = 5.00 mm. Group 41, the reference width, is the box's 40
    // mm.
    EXPECT_EQ(ValueOf(RecordGroups(five), 40), "5.00");
    EXPECT_EQ(ValueOf(RecordGroups(five), 41), "40.00");
    CDxfMText ten;
    ASSERT_TRUE(ten.Set("STANDARD", 10, "x", box, 1, 1));
    // 10 points give 50 / 19.5 = 2.564..., written "2.56".
    EXPECT_EQ(ValueOf(RecordGroups(ten), 40), "2.56");
}

TEST_F(DxfEntitiesOnAPage, ParagraphsAreCentredAsABlock)
{
    // 10 points on the recording DC at 96 dpi: 13 pixels a line.
    const double h = 13 * 25.4 / 96;
    const CDxfBox box = {20, 100, 180, 200};
    ASSERT_TRUE(Entities()->AddText("MS_MINCHO", 10.0, 1, "one\ntwo\nthree", &box, 5));
    ASSERT_EQ(Count(), 3);
    // Three lines of height h make a block 3h high, centred on the box's middle at y 150. Each
    // line is placed by its top, so the first sits at 150 + 1.5h.
    const double expected[3] = {150 + 1.5 * h, 150 + 0.5 * h, 150 - 0.5 * h};
    for (int i = 0; i < 3; ++i) {
        const CDxfMText* mtext = static_cast<CDxfMText*>(At(i));
        EXPECT_DOUBLE_EQ(mtext->GetInsertionPoint().x, 100.0) << i;
        EXPECT_NEAR(mtext->GetInsertionPoint().y, expected[i], 1e-9) << i;
        // Alignment 5 writes each line with attachment 2, top centre, and the colour and style
        // pass through unchanged.
        EXPECT_EQ(mtext->GetAttachment(), 2);
        EXPECT_EQ(mtext->GetColor(), 1);
        EXPECT_EQ(mtext->GetStyle(), "MS_MINCHO");
    }
}

TEST_F(DxfEntitiesOnAPage, AnEmptyParagraphMovesTheNextLineDown)
{
    const double h = 13 * 25.4 / 96;
    const CDxfBox box = {0, 0, 100, 50};
    ASSERT_TRUE(Entities()->AddText("STANDARD", 10.0, 256, "top\n\nthird", &box, 1));
    ASSERT_EQ(Count(), 2);
    // With alignment 1 the first line's top is the box's top, 50. The empty line still takes h, so
    // the third line starts at 50 - 2h.
    EXPECT_DOUBLE_EQ(static_cast<CDxfMText*>(At(0))->GetInsertionPoint().y, 50.0);
    EXPECT_NEAR(static_cast<CDxfMText*>(At(1))->GetInsertionPoint().y, 50.0 - 2 * h, 1e-9);

    // Bottom alignment: the last line's bottom lies on the box's bottom.
    ASSERT_TRUE(Entities()->AddText("STANDARD", 10.0, 256, "a\nb", &box, 9));
    // Two lines end at the bottom, 0, so the first one starts at 2h. Alignment 9 writes attachment
    // 3 at the right edge, x 100.
    EXPECT_NEAR(static_cast<CDxfMText*>(At(2))->GetInsertionPoint().y, 2 * h, 1e-9);
    EXPECT_DOUBLE_EQ(static_cast<CDxfMText*>(At(3))->GetInsertionPoint().x, 100.0);
    EXPECT_EQ(static_cast<CDxfMText*>(At(3))->GetAttachment(), 3);
}

// A paragraph of spaces and tabs alone is as blank as an empty one: it moves the next
// line down and writes no MTEXT (which would hold "\P" alone); a text of nothing else
// writes nothing.
TEST_F(DxfEntitiesOnAPage, ABlankParagraphWritesNoText)
{
    const double h = 13 * 25.4 / 96;
    const CDxfBox box = {0, 0, 100, 50};
    // A middle paragraph of spaces, tabs or a carriage return takes one line, as an empty one
    // does.
    for (const char* text : {"top\n   \nthird", "top\n\t \t\nthird", "top\n \r\nthird"}) {
        SCOPED_TRACE(text);
        const int before = Count();
        ASSERT_TRUE(Entities()->AddText("STANDARD", 10.0, 256, text, &box, 1));
        ASSERT_EQ(Count(), before + 2);
        EXPECT_EQ(static_cast<CDxfMText*>(At(before))->GetText(), "top");
        EXPECT_EQ(static_cast<CDxfMText*>(At(before + 1))->GetText(), "third");
        EXPECT_NEAR(static_cast<CDxfMText*>(At(before + 1))->GetInsertionPoint().y, 50.0 - 2 * h, 1e-9);
    }
    const int before = Count();
    for (const char* text : {"   ", "\t", " \n\t"}) {
        // Texts made of blanks alone return TRUE and add nothing.
        EXPECT_TRUE(Entities()->AddText("STANDARD", 10.0, 256, text, &box, 1)) << text;
    }
    EXPECT_EQ(Count(), before);
}

// The wrap measures with the font's height rounded to whole pixels (7 points: 9 pixels
// for 9.33); at true size a line is wider, and the MTEXT's reference width must still
// hold it on one line. The recording DC's letters are half the font height wide and its
// double-byte characters the height: at true size 4.67 and 9.33 pixels at 96 dpi.
TEST_F(DxfEntitiesOnAPage, TheReferenceWidthHoldsEachLineAtTrueSize)
{
    // 7 points at 96 dpi are 9.33 pixels.
    const double truePixels = 7 * 96.0 / 72;
    const double mmPerPixel = 25.4 / 96;
    struct Case {
        const char* text;
        double width; // of the box, mm: the rounded letters fill it exactly
        double trueWidth;
    };
    // In the first case 20 letters fill the box at the rounded 4 pixels each, 80 pixels, but at
    // true size they need 20 × 4.67 = 93.3. The reference width must cover the larger of the two.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", 20 * 4 * mmPerPixel, 20 * truePixels / 2 * mmPerPixel},
        {"表示表示表示表示表示", 10 * 9 * mmPerPixel, 10 * truePixels * mmPerPixel},
        {"AB", 50.0, 2 * truePixels / 2 * mmPerPixel}, // a short line keeps the box width
    };
    // Alignment 1 is left, 5 centred and 9 right, and the insertion x follows it.
    for (int alignment : {1, 5, 9}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.text << " alignment " << alignment);
            const CDxfBox box = {20, 100, 20 + c.width, 120};
            const int before = Count();
            ASSERT_TRUE(Entities()->AddText("STANDARD", 7.0, 256, c.text, &box, alignment));
            ASSERT_EQ(Count(), before + 1) << "the line stays one line on the page";
            const CDxfMText* mtext = static_cast<CDxfMText*>(Last());
            EXPECT_GE(mtext->GetReferenceWidth(), c.trueWidth);
            EXPECT_GE(mtext->GetReferenceWidth(), c.width);
            // The line stays where the page puts it.
            const double x = alignment == 1 ? box.x1 : alignment == 5 ? (box.x1 + box.x2) / 2 : box.x2;
            EXPECT_DOUBLE_EQ(mtext->GetInsertionPoint().x, x);
        }
    }
    // The last case, "AB" at alignment 9, keeps exactly the 50 mm box width.
    EXPECT_DOUBLE_EQ(static_cast<CDxfMText*>(Last())->GetReferenceWidth(), 50.0);
}

TEST_F(DxfEntitiesOnAPage, ALineLongerThanADxfLineIsWrittenWhole)
{
    // A box wide enough for 300 letters keeps them on one line.
    const CDxfBox box = {0, 0, 1000, 50};
    // The 300 letters are more than one 250-byte group holds, yet they fit the 1000 mm box, so the
    // line stays one MTEXT holding the whole text.
    const std::string text = "short\n" + std::string(300, 'x') + "\nlast";
    EXPECT_TRUE(Entities()->AddText("STANDARD", 10.0, 256, text.c_str(), &box, 1));
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(static_cast<CDxfMText*>(At(0))->GetText(), "short");
    EXPECT_EQ(static_cast<CDxfMText*>(At(1))->GetText().str(), std::string(300, 'x'));
    EXPECT_EQ(static_cast<CDxfMText*>(At(2))->GetText(), "last");
}

}   // namespace
