/*
 * Exercises CRecordDC, a device context that stores each drawing call as a record (kind,
 * rectangle, points, resolved pen and brush, text lines, angle, clip flag) instead of painting it.
 * Each test builds a fresh DC, selects objects or sets attributes, draws, and then inspects
 * Records() or the DC's state. The tests also cover its text metrics and layout, SaveDC and
 * RestoreDC levels, clipping, device capabilities, and the ResolveColor helper. Text is measured
 * per byte in Shift-JIS, so the cases check that a double-byte character is never split.
 */
#include "platform/CRecordDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using Kind = CRecordDC::Kind;

namespace {

// Builds a Shift-JIS font with the given height, width and escapement; the metrics test shows -20
// gives a 20-pixel line, and in these tests single-byte characters measure half the height and
// double-byte ones the full height, unless a width is given.
CFont FontOfHeight(int height, int width = 0, int escapement = 0)
{
    CFont font;
    font.CreateFont(height, width, escapement, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
    return font;
}

} // namespace

TEST(RecordDC, ShapesAreRecordedNormalisedWithTheResolvedPen)
{
    CRecordDC dc;
    dc.SelectObject(CPen(PS_DASH, 3, RGB(1, 2, 3)));
    dc.SelectObject(CBrush(HS_CROSS, RGB(9, 9, 9)));
    // The corners are given reversed on purpose: the record stores the normalised rectangle {10,
    // 5, 20, 30}.
    dc.Rectangle(20, 30, 10, 5);
    dc.SelectObject(CPen(PS_DOT, 0, RGB(4, 5, 6)));
    // MoveTo adds no record, so the three records are the rectangle, the one-segment polyline and
    // the pie.
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    // A pie record keeps only its two radial end points in points; its bounding box is not checked
    // here.
    dc.Pie(0, 0, 10, 10, 10, 5, 5, 0);

    const auto& r = dc.Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Kind::Rectangle);
    EXPECT_EQ(r[0].rect, (RECT{10, 5, 20, 30}));
    EXPECT_EQ(r[0].pen.lopnStyle, UINT(PS_SOLID)) << "dashed pens wider than one pixel draw solid";
    EXPECT_EQ(r[0].pen.lopnWidth.x, 3);
    EXPECT_EQ(r[0].brush.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(r[0].brush.lbHatch, HS_CROSS);
    EXPECT_EQ(r[1].kind, Kind::Polyline);
    EXPECT_EQ(r[1].points, (std::vector<POINT>{{1, 2}, {3, 4}}));
    EXPECT_EQ(r[1].pen.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(r[1].pen.lopnWidth.x, 1) << "width 0 is one pixel";
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{3, 4}));
    EXPECT_EQ(r[2].kind, Kind::Pie);
    EXPECT_EQ(r[2].points, (std::vector<POINT>{{10, 5}, {5, 0}}));
}

TEST(RecordDC, SelectObjectReturnsThePreviousObject)
{
    CRecordDC dc;
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    // The default pen is black, and SelectObject hands back the pen it replaced, so selecting old
    // again returns red.
    CPen old = dc.SelectObject(red);
    EXPECT_EQ(old.Log().lopnColor, RGB(0, 0, 0));
    EXPECT_EQ(dc.SelectObject(old).Log().lopnColor, RGB(255, 0, 0));
    // Known stock ids succeed and change the current pen; an unknown id such as 99 returns false.
    EXPECT_TRUE(dc.SelectStockObject(NULL_PEN));
    EXPECT_EQ(dc.GetCurrentPen().Log().lopnStyle, UINT(PS_NULL));
    EXPECT_FALSE(dc.SelectStockObject(99));
    // Style 7 and hatch index 6 lie past the accepted ranges, so creation fails.
    EXPECT_FALSE(CPen().CreatePen(7, 1, 0));
    EXPECT_FALSE(CBrush().CreateHatchBrush(6, 0));
}

TEST(RecordDC, FillRectUsesItsOwnBrushAndSkipsEmptyAndNull)
{
    CRecordDC dc;
    // XOR is set to show that FillRect is still recorded with the brush passed in, not the
    // selected one.
    dc.SetROP2(R2_XORPEN);
    RECT rc{0, 0, 10, 10};
    CBrush blue(RGB(0, 0, 255));
    dc.FillRect(&rc, &blue);
    CBrush hollow = GetStockBrush(NULL_BRUSH);
    // A fill with the null brush records nothing.
    dc.FillRect(&rc, &hollow);
    // Zero width (left equals right) makes the rectangle empty, so no record is added.
    RECT empty{5, 5, 5, 20};
    dc.FillSolidRect(&empty, RGB(1, 1, 1));
    // The (x, y, cx, cy) form converts to {1, 2, 1+3, 2+4} = {1, 2, 4, 6}.
    dc.FillSolidRect(1, 2, 3, 4, RGB(7, 7, 7));
    ASSERT_EQ(dc.Records().size(), 2u);
    EXPECT_EQ(dc.Records()[0].brush.lbColor, RGB(0, 0, 255));
    EXPECT_EQ(dc.Records()[1].rect, (RECT{1, 2, 4, 6}));
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255)) << "FillSolidRect leaves the background colour";
}

TEST(RecordDC, MetricsAreTheDocumentedOnes)
{
    CRecordDC dc;
    dc.SelectObject(FontOfHeight(-20));
    TEXTMETRIC tm;
    // For height 20 the ascent is 16 and the descent 4, four fifths and one fifth.
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent, 16);
    EXPECT_EQ(tm.tmDescent, 4);
    // Each single-byte character is half the height: 2 × 10 = 20; "漢A" is 20 + 10 = 30.
    EXPECT_EQ(dc.GetTextExtent("AB"), (SIZE{20, 20}));
    EXPECT_EQ(dc.GetTextExtent("漢A"), (SIZE{30, 20}));
    // An explicit width of 6 sets single-byte characters to 6 and double-byte ones to 12: 12 + 6 =
    // 18.
    dc.SelectObject(FontOfHeight(20, 6));
    EXPECT_EQ(dc.GetTextExtent("漢A"), (SIZE{18, 20}));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_FALSE(dc.IsPrinting());
}

TEST(RecordDC, ExtentPerByteNeverCutsACharacter)
{
    CRecordDC dc;
    dc.SelectObject(FontOfHeight(-10));   // 5 and 10 pixels
    const char* text = "a漢b";
    int dx[4] = {};
    int fit = -1;
    SIZE size;
    // dx holds the running extent after each byte; both bytes of the double-byte character share
    // its end, 15. With a limit of 12 only 'a' (5) fits, because the next character would end at
    // 15.
    ASSERT_TRUE(dc.GetTextExtentExPoint(text, 4, 12, &fit, dx, &size));
    EXPECT_EQ(dx[0], 5);
    EXPECT_EQ(dx[1], 15);
    EXPECT_EQ(dx[2], 15);
    EXPECT_EQ(dx[3], 20);
    EXPECT_EQ(fit, 1) << "the double-byte character does not fit whole";
    EXPECT_EQ(size.cx, 20);
    // A lead byte at the end counts as one character and nothing is read past it.
    const char cut[] = {'a', char(0x8A)};
    // The lone lead byte is measured as a single-byte character: 5 + 5 = 10.
    ASSERT_TRUE(dc.GetTextExtentExPoint(cut, 2, 100, &fit, dx, &size));
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(size.cx, 10);
}

TEST(RecordDC, TextOutAlignmentGivesTheCell)
{
    // TextOut at (100, 50): centring subtracts half of 40, giving left 80; the baseline subtracts
    // the ascent, 50 − 16 = 34; the bottom subtracts the full height, 50 − 20 = 30.
    struct Case { UINT align; RECT cell; };
    // Font height 20: "ABCD" is 40 wide, ascent 16.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {100, 50, 140, 70}},
        {TA_CENTER | TA_TOP, {80, 50, 120, 70}},
        {TA_RIGHT | TA_TOP, {60, 50, 100, 70}},
        {TA_LEFT | TA_BASELINE, {100, 34, 140, 54}},
        {TA_CENTER | TA_BASELINE, {80, 34, 120, 54}},
        {TA_RIGHT | TA_BOTTOM, {60, 30, 100, 50}},
    };
    for (const Case& c : cases) {
        CRecordDC dc;
        // The escapement is in tenths of a degree, so 450 is recorded as an angle of 45.0.
        dc.SelectObject(FontOfHeight(-20, 0, 450));
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 50, "ABCD");
        ASSERT_EQ(dc.Records().size(), 1u);
        const auto& r = dc.Records()[0];
        EXPECT_EQ(r.rect, c.cell) << "align " << c.align;
        EXPECT_EQ(r.text, "ABCD");
        EXPECT_DOUBLE_EQ(r.angle, 45.0);
    }
}

TEST(RecordDC, DrawTextLaysOutLines)
{
    // result is what DrawText returns: the bottom of the last line measured from the rectangle's
    // top, for example 20 + 10 = 30 when a line is centred vertically in a 50-high box. In the
    // word-break cases, "ab cd" is 25 wide, so it splits at 22 but fits at 27. A single word wider
    // than the box ("abcdefgh", 40 in 20) stays whole. The ellipsis takes 15 pixels, so "abc..."
    // needs exactly 30.
    struct Case {
        const char* text;
        UINT format;
        RECT rect;
        std::vector<std::string> lines;
        std::vector<POINT> origins;
        int result;
    };
    // Font height 10: single-byte 5, double-byte 10 wide.
    const Case cases[] = {
        {"one\r\ntwo\nthree", DT_LEFT, {0, 0, 100, 100}, {"one", "two", "three"}, {{0, 0}, {0, 10}, {0, 20}}, 30},
        {"ab", DT_CENTER | DT_VCENTER | DT_SINGLELINE, {0, 0, 100, 50}, {"ab"}, {{45, 20}}, 30},
        {"ab", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, {0, 0, 100, 50}, {"ab"}, {{90, 40}}, 50},
        {"a\nb", DT_SINGLELINE, {0, 0, 100, 50}, {"ab"}, {{0, 0}}, 10},
        {"ab cd ef", DT_WORDBREAK, {0, 0, 22, 100}, {"ab", "cd", "ef"}, {{0, 0}, {0, 10}, {0, 20}}, 30},
        {"ab cd ef", DT_WORDBREAK, {0, 0, 27, 100}, {"ab cd", "ef"}, {{0, 0}, {0, 10}}, 20},
        {"ab  cd", DT_WORDBREAK | DT_RIGHT, {0, 0, 20, 100}, {"ab", "cd"}, {{10, 0}, {10, 10}}, 20},
        {"ab漢字", DT_WORDBREAK, {0, 0, 25, 100}, {"ab漢", "字"}, {{0, 0}, {0, 10}}, 20},
        {"abc漢字", DT_WORDBREAK, {0, 0, 22, 100}, {"abc", "漢字"}, {{0, 0}, {0, 10}}, 20},
        {"漢字漢字", DT_WORDBREAK, {0, 0, 25, 100}, {"漢字", "漢字"}, {{0, 0}, {0, 10}}, 20},
        {"abcdefgh", DT_WORDBREAK, {0, 0, 20, 100}, {"abcdefgh"}, {{0, 0}}, 10},
        {"&File && more", DT_LEFT, {0, 0, 200, 20}, {"File & more"}, {{0, 0}}, 10},
        {"&File", DT_NOPREFIX, {0, 0, 200, 20}, {"&File"}, {{0, 0}}, 10},
        {"abcdefghij", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 32, 20}, {"abc..."}, {{0, 0}}, 10},
        {"abcdefghij", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 30, 20}, {"abc..."}, {{0, 0}}, 10},   // just fits
        {"abcdefghij", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 29, 20}, {"ab..."}, {{0, 0}}, 10},
        {"漢字漢字", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 32, 20}, {"漢..."}, {{0, 0}}, 10},
        {"a漢字漢", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 30, 20}, {"a漢..."}, {{0, 0}}, 10},   // just fits
        {"a漢字漢", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 29, 20}, {"a..."}, {{0, 0}}, 10},
        // 字's trail byte (0x9A) is also a lead byte: the cut after it keeps it whole.
        {"a字漢字", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 30, 20}, {"a字..."}, {{0, 0}}, 10},   // just fits
        {"a字漢字", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 29, 20}, {"a..."}, {{0, 0}}, 10},
        {"字字字字", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 35, 20}, {"字字..."}, {{0, 0}}, 10},   // just fits
        {"字字字字", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 34, 20}, {"字..."}, {{0, 0}}, 10},
        {"abcdef", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 30, 20}, {"abcdef"}, {{0, 0}}, 10},   // just fits
        {"a\rb", DT_LEFT, {0, 0, 100, 100}, {"a", "b"}, {{0, 0}, {0, 10}}, 20},   // a lone CR ends a line
    };
    for (const Case& c : cases) {
        CRecordDC dc;
        dc.SelectObject(FontOfHeight(-10));
        RECT rc = c.rect;
        // A count of -1 makes DrawText read up to the terminating zero.
        EXPECT_EQ(dc.DrawText(c.text, -1, &rc, c.format), c.result) << c.text;
        ASSERT_EQ(dc.Records().size(), 1u);
        const auto& r = dc.Records()[0];
        EXPECT_EQ(r.kind, Kind::DrawText);
        EXPECT_EQ(r.lines, c.lines) << c.text;
        EXPECT_EQ(r.points, c.origins) << c.text;
        EXPECT_EQ(rc, c.rect) << "the rectangle changes only with DT_CALCRECT";
    }
}

TEST(RecordDC, DrawTextCalcRectMeasuresWithoutDrawing)
{
    CRecordDC dc;
    dc.SelectObject(FontOfHeight(-10));
    // The rectangle starts 30 wide and 0 high, so only DT_CALCRECT can give it its size.
    RECT rc{10, 20, 40, 20};
    // The word wider than the rectangle widens it.
    EXPECT_EQ(dc.DrawText("ab cdefghi", -1, &rc, DT_WORDBREAK | DT_CALCRECT), 20);
    // "cdefghi" is 35 wide, so the right edge moves to 10 + 35 = 45, and two lines of 10 set the
    // bottom to 40.
    EXPECT_EQ(rc, (RECT{10, 20, 45, 40}));
    rc = RECT{0, 0, 10, 0};
    // Single-line "abcdef" measures 6 × 5 = 30 by 10, and the rectangle is set to exactly that.
    EXPECT_EQ(dc.DrawText("abcdef", -1, &rc, DT_SINGLELINE | DT_CALCRECT), 10);
    EXPECT_EQ(rc, (RECT{0, 0, 30, 10}));
    // Measuring adds no record.
    EXPECT_TRUE(dc.Records().empty());
    // A null text or a null rectangle draws nothing and returns 0.
    EXPECT_EQ(dc.DrawText(nullptr, -1, &rc, 0), 0);
    EXPECT_EQ(dc.DrawText("x", -1, nullptr, 0), 0);
}

TEST(RecordDC, SaveAndRestoreState)
{
    CRecordDC dc;
    dc.SetTextColor(RGB(1, 0, 0));
    // SaveDC returns the new depth, starting at 1.
    int first = dc.SaveDC();
    EXPECT_EQ(first, 1);
    dc.SetTextColor(RGB(2, 0, 0));
    dc.SelectObject(CPen(PS_DOT, 0, RGB(3, 0, 0)));
    dc.IntersectClipRect(0, 0, 10, 10);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetBkMode(TRANSPARENT);
    // -1 restores the latest save (level 2), which already held the clip and the dotted pen but
    // not the transparent mode.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    RECT clip;
    EXPECT_TRUE(dc.GetClipRect(&clip));
    // Restoring level 1 drops every later change, including the clip, and discards the deeper
    // save.
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 0, 0));
    EXPECT_EQ(dc.GetCurrentPen().Log().lopnStyle, UINT(PS_SOLID));
    EXPECT_FALSE(dc.GetClipRect(&clip));
    EXPECT_FALSE(dc.RestoreDC(-1)) << "nothing saved any more";
    // Level 0 and a level deeper than the saved stack are both refused.
    EXPECT_FALSE(dc.RestoreDC(0));
    EXPECT_FALSE(dc.RestoreDC(5));
}

TEST(RecordDC, ClipRectanglesIntersect)
{
    CRecordDC dc;
    // The result is SIMPLEREGION while the clip stays non-empty, and NULLREGION once the
    // intersection is empty, as with {50, 60, 100, 100} ∩ {0, 0, 10, 10}.
    EXPECT_EQ(dc.IntersectClipRect(0, 0, 100, 100), SIMPLEREGION);
    EXPECT_EQ(dc.IntersectClipRect(50, 60, 200, 200), SIMPLEREGION);
    RECT clip;
    ASSERT_TRUE(dc.GetClipRect(&clip));
    EXPECT_EQ(clip, (RECT{50, 60, 100, 100}));
    EXPECT_EQ(dc.IntersectClipRect(0, 0, 10, 10), NULLREGION);
    // Even under an empty clip the shape is still recorded, marked with hasClip.
    dc.Rectangle(0, 0, 5, 5);
    EXPECT_TRUE(dc.Records()[0].hasClip);
    dc.ResetClip();
    EXPECT_FALSE(dc.GetClipRect(&clip));
}

TEST(RecordDC, AttributeSettersRefuseUnknownValues)
{
    CRecordDC dc;
    // A refused value returns 0 and leaves the attribute unchanged; an accepted one returns the
    // previous value.
    EXPECT_EQ(dc.SetBkMode(3), 0);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(dc.SetROP2(0), 0);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.SetPolyFillMode(3), 0);
}

TEST(RecordDC, PrinterCapabilities)
{
    // The arguments are the resolution, the physical page size and the physical offsets; HORZRES
    // is the width less both margins, 4960 − 2 × 100 = 4760.
    CRecordDC dc(CRecordDC::PrinterCaps(600, 4960, 7016, 100, 120));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 4960);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 100);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 120);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 4760);
    // An unknown capability index returns 0.
    EXPECT_EQ(dc.GetDeviceCaps(12345), 0);
}

TEST(RecordDC, FontFaceIsCutWithoutSplittingACharacter)
{
    LOGFONT lf;
    // All 32 bytes are filled with no terminator, so the copy must cut the name itself. The lead
    // byte at index 30 cannot keep its trail byte, so it is dropped and the name stops at 30.
    std::memset(lf.lfFaceName, 'A', LF_FACESIZE);   // no terminating zero
    lf.lfFaceName[30] = char(0x8A);                  // lead byte at the last kept place
    lf.lfFaceName[31] = char(0x9A);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_EQ(std::strlen(font.Log().lfFaceName), 30u);
}

TEST(RecordDC, PaletteColoursResolve)
{
    // A palette index resolves through a fixed table, an index past that table gives black, and a
    // plain RGB value passes through unchanged.
    EXPECT_EQ(ResolveColor(PALETTEINDEX(19)), RGB(255, 255, 255));
    EXPECT_EQ(ResolveColor(PALETTEINDEX(13)), RGB(255, 0, 0));
    EXPECT_EQ(ResolveColor(PALETTEINDEX(300)), RGB(0, 0, 0));
    EXPECT_EQ(ResolveColor(RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST(RecordDC, RandomTextDoesNotCrash)
{
    // A fixed seed makes the random texts the same on every run.
    std::mt19937 rng(7);
    CRecordDC dc;
    dc.SelectObject(FontOfHeight(-7));
    for (int round = 0; round < 300; ++round) {
        std::string text(size_t(rng() % 40), '\0');
        for (char& c : text)
            c = char(rng() % 256);
        int n = int(text.size());
        // One more slot than bytes, so dx can never be too short for any count the call writes.
        std::vector<int> dx(size_t(n) + 1);
        int fit = 0;
        SIZE size;
        dc.GetTextExtentExPoint(text.data(), n, int(rng() % 60), &fit, dx.data(), &size);
        EXPECT_LE(fit, n);
        RECT rc{0, 0, int(rng() % 50), 100};
        // Each round picks a random subset of the layout flags, including DT_CALCRECT, which
        // changes rc.
        UINT format = UINT(rng()) & (DT_CENTER | DT_RIGHT | DT_WORDBREAK | DT_SINGLELINE | DT_NOPREFIX |
                                     DT_END_ELLIPSIS | DT_CALCRECT | DT_VCENTER | DT_BOTTOM);
        dc.DrawText(text.data(), n, &rc, format);
        dc.TextOut(0, 0, text.data(), n);
    }
}
