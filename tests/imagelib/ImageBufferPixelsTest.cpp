// Pixel and colour operations of the image buffer library: expected pixels come from the
// pattern painted byte by byte and the stated rules (clamping, the 3-3-2 packing, the
// contrast formula), never from the library itself.
#include "ImageTestSupport.h"
#include "imagelib/ImageBufferPixels.h"
#include "imagelib/ImageBufferTransforms.h"
#include "platform/CPalette.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Adds each signed amount to its channel and clamps each sum, so RGB(250, 10, 0) with 40, -300,
// 255 gives RGB(255, 0, 255); the expectations below build colours with this, not with the
// library.
COLORREF Offset(COLORREF c, int r, int g, int b)
{
    return RGB(Clamp255(GetRValue(c) + r), Clamp255(GetGValue(c) + g), Clamp255(GetBValue(c) + b));
}

// What an image of the depth holds of a colour.
TEST(ImageBufferPixels, GetAndSetPixelInsideAndOutside)
{
    struct Case {
        int width, height, bits;
    };
    // The sizes cover a single pixel, a single row, several rows, and the 8, 24 and 32 bit depths.
    for (const Case& c : {Case{1, 1, 24}, Case{5, 3, 24}, Case{5, 3, 8}, Case{3, 2, 32}, Case{7, 1, 8}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bits);
        BufferPtr b = PatternBuffer(c.width, c.height, c.bits);
        const Picture pattern = Pattern(c.width, c.height, c.bits);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // The result is preset to a colour no pattern pixel needs to hold, so a read that
                // writes nothing cannot pass by chance.
                COLORREF got = 1;
                EXPECT_TRUE(ImageBufferGetPixel(b.get(), x, y, &got));
                EXPECT_EQ(got, pattern.at(x, y)) << x << "," << y;
            }
        // Each point lies one step past one edge: left, right, top and bottom.
        for (POINT p : {POINT{-1, 0}, POINT{c.width, 0}, POINT{0, -1}, POINT{0, c.height}}) {
            // The preset colour shows that a read outside the image still writes black to the
            // result while it returns false.
            COLORREF got = RGB(1, 2, 3);
            EXPECT_FALSE(ImageBufferGetPixel(b.get(), p.x, p.y, &got));
            EXPECT_EQ(got, RGB(0, 0, 0));
            // Writes outside must leave every byte alone; the snapshot after the loop checks this.
            ImageBufferSetPixel(b.get(), p.x, p.y, RGB(9, 9, 9));
        }
        EXPECT_EQ(Snapshot(b.get()), pattern) << "a pixel set outside changed the image";

        // The corners, each set to its own colour.
        Picture expected = pattern;
        const COLORREF colors[4] = {RGB(200, 10, 90), RGB(0, 255, 128), RGB(77, 77, 77), RGB(255, 255, 255)};
        // In a 1 x 1 image all four corners are one pixel, and in a 7 x 1 image the top and bottom
        // corners meet; the expected picture is set in the same order, so the last colour written
        // wins in both.
        const POINT corners[4] = {{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}};
        for (int i = 0; i < 4; ++i) {
            ImageBufferSetPixel(b.get(), corners[i].x, corners[i].y, colors[i]);
            // The expected corner is the colour as this depth keeps it, not the colour asked for.
            expected.at(corners[i].x, corners[i].y) = Stored(colors[i], c.bits);
        }
        EXPECT_EQ(Snapshot(b.get()), expected);
    }
}

TEST(ImageBufferPixels, FillClipsToTheImage)
{
    const COLORREF fill = RGB(250, 100, 30);
    struct Case {
        int width, height, bits;
        RECT rect;
        RECT inside;   // what of it lies in the image
    };
    // The rectangles are: the whole image; one hanging off the top left; one hanging off the
    // bottom right; one starting at the right edge, so nothing lies inside; a single pixel; one of
    // zero width; and the last pixel.
    const Case cases[] = {
        {5, 3, 24, {0, 0, 5, 3}, {0, 0, 5, 3}},     {5, 3, 24, {-2, -1, 2, 2}, {0, 0, 2, 2}},
        {5, 3, 8, {3, 1, 9, 9}, {3, 1, 5, 3}},      {5, 3, 24, {5, 0, 8, 3}, {0, 0, 0, 0}},
        {1, 1, 24, {0, 0, 1, 1}, {0, 0, 1, 1}},     {7, 4, 8, {2, 3, 2, 4}, {0, 0, 0, 0}},
        {7, 4, 24, {6, 3, 7, 4}, {6, 3, 7, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bits << ", rect "
                                        << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                        << c.rect.bottom);
        BufferPtr b = PatternBuffer(c.width, c.height, c.bits);
        int error = -1;
        // A rectangle that clips to nothing still succeeds and reports error 0.
        EXPECT_TRUE(ImageBufferFillRect(b.get(), c.rect, fill, &error));
        EXPECT_EQ(error, 0);
        const COLORREF stored = Stored(fill, c.bits);
        // Only the clipped part of the pattern takes the fill; with an empty inside rectangle the
        // pattern is expected unchanged.
        EXPECT_EQ(Snapshot(b.get()), Mapped(Pattern(c.width, c.height, c.bits), c.inside.left, c.inside.top,
                                            c.inside.right, c.inside.bottom, [&](COLORREF) { return stored; }));
    }

    struct Band {
        int first, count;
        int from, to;   // rows filled
    };
    // Start -1 with count 2 reaches only row 0; start 3 with count 5 stops at the fourth and last
    // row; a count of 0, or a start at the height, fills nothing.
    for (const Band& band : {Band{0, 4, 0, 4}, Band{-1, 2, 0, 1}, Band{3, 5, 3, 4}, Band{1, 0, 0, 0}, Band{4, 1, 0, 0}}) {
        BufferPtr b = PatternBuffer(5, 4, 24);
        // A null error pointer is accepted.
        EXPECT_TRUE(ImageBufferFillRows(b.get(), band.first, band.count, fill, nullptr));
        EXPECT_EQ(Snapshot(b.get()), Mapped(Pattern(5, 4, 24), 0, band.from, 5, band.to, [&](COLORREF) { return fill; }))
            << "rows " << band.first << " + " << band.count;
    }
}

// Source to destination at every pair of depths, the destination higher than the source
// (its other rows untouched), offsets that clamp at both ends.
TEST(ImageBufferPixels, ColorOffsetsClampAndConvertBetweenDepths)
{
    struct Case {
        int sourceBits, destBits, r, g, b;
    };
    // The offsets push channels past both ends, for example 40, -300 and 255 on a 24-bit pair; the
    // zero offsets make a plain copy between depths.
    const Case cases[] = {
        {24, 24, 40, -300, 255}, {8, 24, 10, 20, -30}, {24, 8, -100, 0, 100}, {8, 8, 255, -255, 0}, {24, 24, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceBits << " to " << c.destBits << " bits, " << c.r << " " << c.g
                                        << " " << c.b);
        BufferPtr source = PatternBuffer(5, 3, c.sourceBits);
        // The destination has one more row than the source, so row 3 receives nothing.
        BufferPtr dest = MakeBuffer(5, 4, c.destBits);
        // White makes the untouched row 3 easy to tell apart in the expected picture.
        Paint(dest.get(), Picture(5, 4, RGB(255, 255, 255)));
        int error = -1;
        ASSERT_TRUE(ImageBufferColorOffset(source.get(), dest.get(), c.r, c.g, c.b, &error));
        EXPECT_EQ(error, 0);
        Picture expected(5, 4, Stored(RGB(255, 255, 255), c.destBits));
        const Picture pattern = Pattern(5, 3, c.sourceBits);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                expected.at(x, y) = Stored(Offset(pattern.at(x, y), c.r, c.g, c.b), c.destBits);
        EXPECT_EQ(Snapshot(dest.get()), expected);
        // The source must come out unchanged.
        EXPECT_EQ(Snapshot(source.get()), pattern);
    }
}

TEST(ImageBufferPixels, ColorOffsetsInPlaceOverTheImageOrARectangle)
{
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        BufferPtr b = PatternBuffer(5, 3, bits);
        // Source and destination are the same buffer, so the offset runs in place.
        ASSERT_TRUE(ImageBufferColorOffset(b.get(), b.get(), 30, -30, 90, nullptr));
        const auto offset = [bits](COLORREF c) { return Stored(Offset(c, 30, -30, 90), bits); };
        EXPECT_EQ(Snapshot(b.get()), Mapped(Pattern(5, 3, bits), 0, 0, 5, 3, offset));

        BufferPtr r = PatternBuffer(5, 3, bits);
        // The rectangle clips to columns 3 and 4 and rows 0 and 1.
        ASSERT_TRUE(ImageBufferColorOffsetRect(r.get(), RECT{3, -4, 9, 2}, 30, -30, 90, nullptr));
        EXPECT_EQ(Snapshot(r.get()), Mapped(Pattern(5, 3, bits), 3, 0, 5, 2, offset));
    }
    BufferPtr one = PatternBuffer(1, 1, 24);
    // An offset of 500 on every channel saturates any pattern colour to white.
    ASSERT_TRUE(ImageBufferColorOffsetRect(one.get(), RECT{0, 0, 1, 1}, 500, 500, 500, nullptr));
    EXPECT_EQ(Snapshot(one.get()).at(0, 0), RGB(255, 255, 255));
}

TEST(ImageBufferPixels, SourceAndDestinationMustFit)
{
    BufferPtr source = PatternBuffer(5, 3, 24);
    struct Case {
        int width, height;
    };
    // The destinations are narrower, wider and shorter than the source; a taller one is accepted,
    // as the previous test shows.
    for (const Case& c : {Case{4, 3}, Case{6, 3}, Case{5, 2}}) {
        BufferPtr dest = PatternBuffer(c.width, c.height, 24);
        int error = 0;
        EXPECT_FALSE(ImageBufferColorOffset(source.get(), dest.get(), 1, 1, 1, &error));
        EXPECT_EQ(error, kImageErrorNotSupported);
        EXPECT_FALSE(ImageBufferContrast(source.get(), dest.get(), 50, 0, 0, 0, &error));
        EXPECT_EQ(error, kImageErrorNotSupported);
        // A refused call writes nothing to the destination.
        EXPECT_EQ(Snapshot(dest.get()), Pattern(c.width, c.height, 24));
    }
}

// e = c / 100 x 256, k = (e + 256) / 256: at 100 % every channel becomes 2 (v + offset)
// - 128, at -100 % it becomes 128, at 50 % trunc(1.5 (v + offset)) - 64, at 0 % v + offset.
TEST(ImageBufferPixels, ContrastFollowsItsFormula)
{
    struct Case {
        int percent;
        int (*channel)(int);   // v + offset to the new value before clamping
    };
    // At 50 %, n = 100 gives 150 - 64 = 86; at -100 %, k is 0, so every input gives 128.
    const Case cases[] = {
        {100, [](int n) { return 2 * n - 128; }},
        {-100, [](int) { return 128; }},
        {50, [](int n) { return 3 * n / 2 - 64; }},
        {0, [](int n) { return n; }},
    };
    // Red is raised by 20, green lowered by 50, and blue has no offset.
    const int offsets[3] = {20, -50, 0};
    for (const Case& c : cases)
        for (int bits : {8, 24}) {
            SCOPED_TRACE(testing::Message() << c.percent << "% at " << bits);
            BufferPtr source = PatternBuffer(7, 3, bits);
            // The destination is always 24-bit, so the expected colours keep full precision even
            // when the source is 8-bit.
            BufferPtr dest = MakeBuffer(7, 3, 24);
            int error = -1;
            ASSERT_TRUE(ImageBufferContrast(source.get(), dest.get(), c.percent, offsets[0], offsets[1], offsets[2], &error));
            EXPECT_EQ(error, 0);
            const auto contrast = [&](COLORREF v) {
                // Each channel is clamped only after the formula, not after the offset.
                return RGB(Clamp255(c.channel(GetRValue(v) + offsets[0])), Clamp255(c.channel(GetGValue(v) + offsets[1])),
                           Clamp255(c.channel(GetBValue(v) + offsets[2])));
            };
            const Picture expected = Mapped(Pattern(7, 3, bits), 0, 0, 7, 3, contrast);
            EXPECT_EQ(Snapshot(dest.get()), expected);
            // In place gives the same.
            ASSERT_TRUE(ImageBufferContrast(source.get(), source.get(), c.percent, offsets[0], offsets[1], offsets[2], nullptr));
            // The in-place result is stored at the source depth, so the 24-bit expectation is
            // reduced the same way.
            EXPECT_EQ(Snapshot(source.get()), Mapped(expected, 0, 0, 7, 3, [bits](COLORREF v) { return Stored(v, bits); }));
        }
}

// The formula in exact fractions: e = 256 c / 100 and k = (e + 256) / 256 =
// (256 c + 25600) / 25600, each trunc of a fraction a division toward zero.
int ExactContrast(int percent, int v, int offset)
{
    // Here `__int128` is needed: with an offset near INT_MAX and a percentage near INT_MAX, the
    // product in the next line reaches about 2^70, beyond 64 bits.
    const __int128 n = __int128(v) + offset;
    // This is trunc(k x n) as one integer division, which truncates toward zero; at 13 % and n =
    // 100 it gives 28928 x 100 / 25600 = 113.
    const __int128 scaled = (__int128(256) * percent + 25600) * n / 25600;
    // The subtracted half of e, truncated; at -100 % it is -25600 / 200 = -128, so with k = 0 the
    // result is 128.
    const __int128 half = __int128(256) * percent / 200;
    const __int128 result = scaled - half;
    // The value is clamped to a channel only at the end.
    return result < 0 ? 0 : result > 255 ? 255 : int(result);
}

// Every level through every percentage from -300 to 300 and a few far beyond, with
// offsets of every size: the exact value of the formula, where a product of doubles such
// as 1.13 x 100 = 112.99... would come out one level low.
TEST(ImageBufferPixels, ContrastIsExactForEveryPercentAndLevel)
{
    // Red and blue run through every level 0 to 255 while green runs the other way, so each level
    // meets both rising and falling neighbours.
    Picture levels(256, 1);
    for (int v = 0; v < 256; ++v)
        levels.at(v, 0) = RGB(v, 255 - v, v);
    BufferPtr source = MakeBuffer(256, 1, 24);
    Paint(source.get(), levels);
    BufferPtr dest = MakeBuffer(256, 1, 24);
    struct Offsets {
        int r, g, b;
    };
    // Offsets near the int limits, and ±1000, push every channel far outside 0 to 255.
    const Offsets offsetCases[] = {{0, 37, -61}, {INT_MAX, INT_MIN, INT_MAX - 300}, {INT_MIN + 1, 1000, -1000}};
    std::vector<int> percents;
    for (int c = -300; c <= 300; ++c)
        percents.push_back(c);
    // Percentages at and near the int limits test that the library's arithmetic does not overflow.
    for (int c : {INT_MIN, INT_MIN + 1, -1000000, 1000000, INT_MAX - 99, INT_MAX})
        percents.push_back(c);
    for (const Offsets& o : offsetCases)
        for (int c : percents) {
            SCOPED_TRACE(testing::Message() << c << "%, offsets " << o.r << " " << o.g << " " << o.b);
            ASSERT_TRUE(ImageBufferContrast(source.get(), dest.get(), c, o.r, o.g, o.b, nullptr));
            const Picture expected = Mapped(levels, 0, 0, 256, 1, [&](COLORREF v) {
                return RGB(ExactContrast(c, GetRValue(v), o.r), ExactContrast(c, GetGValue(v), o.g),
                           ExactContrast(c, GetBValue(v), o.b));
            });
            // ASSERT stops at the first mismatch, so one wrong formula does not flood the output
            // over more than 1800 runs.
            ASSERT_EQ(Snapshot(dest.get()), expected);
        }
    // The case that shows it: 13 % of level 100 is trunc(1.13 x 100) - trunc(16.64) = 97.
    EXPECT_EQ(ExactContrast(13, 100, 0), 97);
}

// Offsets far beyond a channel's range clamp like small ones, whatever their size: the
// plain offsets, over a rectangle, in the scaled copy and in the contrast.
TEST(ImageBufferPixels, HugeOffsetsClamp)
{
    struct Case {
        int r, g, b;
        COLORREF result;   // of every pixel of the pattern
    };
    // The first two offset sets mirror each other; in the third, 300 on blue is already past 255,
    // so each pattern pixel saturates to the same colour.
    const Case cases[] = {
        {INT_MAX, INT_MIN, INT_MAX - 100, RGB(255, 0, 255)},
        {INT_MIN, INT_MAX, INT_MIN + 100, RGB(0, 255, 0)},
        {1 << 30, -(1 << 30), 300, RGB(255, 0, 255)},
    };
    for (const Case& c : cases)
        for (int bits : {8, 24}) {
            SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b << " at " << bits);
            // The saturated colour is compared as the depth keeps it, which matters at 8 bits.
            const COLORREF stored = Stored(c.result, bits);
            const Picture all(5, 3, stored);
            BufferPtr source = PatternBuffer(5, 3, bits);
            BufferPtr dest = MakeBuffer(5, 3, bits);
            ASSERT_TRUE(ImageBufferColorOffset(source.get(), dest.get(), c.r, c.g, c.b, nullptr));
            EXPECT_EQ(Snapshot(dest.get()), all) << "colour offsets";
            BufferPtr rect = PatternBuffer(5, 3, bits);
            ASSERT_TRUE(ImageBufferColorOffsetRect(rect.get(), RECT{0, 0, 5, 3}, c.r, c.g, c.b, nullptr));
            EXPECT_EQ(Snapshot(rect.get()), all) << "over a rectangle";
            BufferPtr scaled = MakeBuffer(5, 3, bits);
            // Equal source and destination rectangles make a 1:1 copy, so only the offsets change
            // the pixels.
            ASSERT_TRUE(ImageBufferScaledCopyOffset(source.get(), RECT{0, 0, 5, 3}, scaled.get(), RECT{0, 0, 5, 3},
                                                    c.r, c.g, c.b, nullptr));
            EXPECT_EQ(Snapshot(scaled.get()), all) << "scaled copy";
            // At each of these percentages k is at least 1, so a huge offset still drives every
            // channel to its clamp.
            for (int percent : {0, 50, 100}) {
                ASSERT_TRUE(ImageBufferContrast(source.get(), dest.get(), percent, c.r, c.g, c.b, nullptr));
                EXPECT_EQ(Snapshot(dest.get()), all) << "contrast " << percent << "%";
            }
        }
}

TEST(ImageBufferPixels, ColorTableCopyAndPaletteNeedEightBits)
{
    BufferPtr source = MakeBuffer(3, 2, 8);
    BufferPtr dest = MakeBuffer(4, 4, 8);
    // A table of greys in the source.
    for (int i = 0; i < 256; ++i)
        std::fill_n(source->block + 40 + 4 * i, 3, BYTE(i));
    int error = -1;
    ASSERT_TRUE(ImageBufferCopyColorTable(source.get(), dest.get(), &error));
    EXPECT_EQ(error, 0);
    // The colour table is 256 entries of 4 bytes, 1024 bytes after the header, and it copies even
    // though the two images differ in size.
    EXPECT_TRUE(std::equal(source->block + 40, source->block + 40 + 1024, dest->block + 40));

    BufferPtr deep = MakeBuffer(3, 2, 24);
    // A 24-bit image on either side fails the same way as a missing block.
    EXPECT_FALSE(ImageBufferCopyColorTable(source.get(), deep.get(), &error));
    EXPECT_EQ(error, kImageErrorNoBlock);
    EXPECT_FALSE(ImageBufferCopyColorTable(deep.get(), dest.get(), &error));
    EXPECT_EQ(error, kImageErrorNoBlock);
    EXPECT_EQ(ImageBufferCreatePalette(deep.get(), &error), nullptr);
    EXPECT_EQ(error, kImageErrorNoBlock);

    // The fixed table as a palette; a second palette takes the place of the first.
    BufferPtr fixed = MakeBuffer(2, 2, 8);
    // A first palette is made, so the second call must replace it.
    ASSERT_NE(ImageBufferCreatePalette(fixed.get(), nullptr), nullptr);
    CPalette* palette = ImageBufferCreatePalette(fixed.get(), &error);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(error, 0);
    // The buffer holds the most recent palette.
    EXPECT_EQ(fixed->gdiObject, palette);
    // 0x300 is the LOGPALETTE version that GDI expects.
    EXPECT_EQ(palette->Log().palVersion, 0x300);
    ASSERT_EQ(palette->GetEntryCount(), 256);
    PALETTEENTRY entries[256];
    ASSERT_EQ(palette->GetPaletteEntries(0, 256, entries), 256u);
    for (int i = 0; i < 256; ++i) {
        // An 8-bit buffer fresh from MakeBuffer holds the fixed table, and each palette entry must
        // match it, with no flags set.
        const COLORREF c = TableColor(i);
        EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), c) << i;
        EXPECT_EQ(entries[i].peFlags, 0);
    }
}

} // namespace
