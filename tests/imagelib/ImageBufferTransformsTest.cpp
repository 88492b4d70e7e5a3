// Copies and geometric operations of the image buffer library. Each expected picture is
// built from the pattern by the operation's geometry (index arithmetic in the test); the
// involutions are also applied twice.
#include "ImageTestSupport.h"
#include "imagelib/ImageBufferTransforms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Size {
    int width, height;
};
// Widths of 5 and 7 give 24-bit rows of 15 and 21 bytes, which are not multiples of four, and the
// 1 x 1, 7 x 2 and 1 x 5 sizes put a single row or column at an edge of each operation.
const Size kSizes[] = {{1, 1}, {5, 3}, {4, 4}, {7, 2}, {1, 5}};
// At 8 bits pixels are table indices, which the helpers read and write through the 3-3-2 rule, so
// at that depth pixels are compared as table colours.
const int kDepths[] = {8, 24, 32};

TEST(ImageBufferTransforms, CopyTakesSizeAndResolutionAndNeedsEqualDepth)
{
    for (int bits : kDepths)
        for (Size s : kSizes) {
            SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " at " << bits);
            BufferPtr source = PatternBuffer(s.width, s.height, bits);
            // The destination starts at another size (2 x 6) and resolution (300), so the checks
            // below show that the copy takes both from the source instead of keeping its own.
            BufferPtr dest = NewBuffer();
            ASSERT_TRUE(ImageBufferCreate(dest.get(), 2, 6, bits, 300, nullptr));
            // The error is preset to -1 so that the check for 0 proves the call wrote it on
            // success.
            int error = -1;
            ASSERT_TRUE(ImageBufferCopy(source.get(), dest.get(), &error));
            EXPECT_EQ(error, 0);
            EXPECT_EQ(Snapshot(dest.get()), Pattern(s.width, s.height, bits));
            // MakeBuffer creates the source with 96, and 96 / 0.0254 is 3779.5 per metre, held as
            // 3779; the 300 given to the destination is gone.
            EXPECT_EQ(dest->header.biXPelsPerMeter, 3779);
            EXPECT_EQ(dest->stride, source->stride);
        }
    // Equal depth is required even when the sizes match, and a refused copy must leave every
    // destination pixel as painted.
    BufferPtr source = PatternBuffer(3, 2, 24);
    BufferPtr dest = PatternBuffer(3, 2, 8);
    int error = 0;
    EXPECT_FALSE(ImageBufferCopy(source.get(), dest.get(), &error));
    EXPECT_EQ(error, kImageErrorNotSupported);
    EXPECT_EQ(Snapshot(dest.get()), Pattern(3, 2, 8));
}

TEST(ImageBufferTransforms, CopyRowsConvertsBetweenDepthsAndCutsTheBand)
{
    struct Case {
        int sourceBits, destBits;
        int sourceFirst, destFirst, count;
        int copied;   // rows that the band keeps
    };
    // Traced on a 5 x 4 source and a 5 x 3 destination: from source row 1 only 3 rows exist, so a
    // count of 10 copies 3; from destination row 2 only 1 row fits; source row 3 is the last; a
    // count of 0 succeeds and copies nothing. The band is cut by whichever image runs out first.
    const Case cases[] = {
        {24, 24, 1, 0, 10, 3}, {8, 24, 0, 2, 2, 1}, {24, 8, 3, 0, 1, 1}, {8, 8, 0, 0, 3, 3}, {24, 24, 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceBits << " to " << c.destBits << ", rows " << c.sourceFirst
                                        << " to " << c.destFirst << " + " << c.count);
        BufferPtr source = PatternBuffer(5, 4, c.sourceBits);
        BufferPtr dest = MakeBuffer(5, 3, c.destBits);
        int error = -1;
        ASSERT_TRUE(ImageBufferCopyRows(source.get(), c.sourceFirst, dest.get(), c.destFirst, c.count, &error));
        EXPECT_EQ(error, 0);
        // Rows outside the band are expected to keep the zero bytes of the fresh destination, read
        // as table entry 0 at 8 bits and as black otherwise.
        Picture expected(5, 3, c.destBits == 8 ? TableColor(0) : RGB(0, 0, 0));
        const Picture pattern = Pattern(5, 4, c.sourceBits);
        for (int i = 0; i < c.copied; ++i)
            for (int x = 0; x < 5; ++x)
                expected.at(x, c.destFirst + i) = Stored(pattern.at(x, c.sourceFirst + i), c.destBits);
        EXPECT_EQ(Snapshot(dest.get()), expected);
    }
    BufferPtr source = PatternBuffer(5, 4, 24);
    struct Bad {
        int width, sourceFirst, destFirst;
    };
    // Refused cases: a destination 4 wide against the source's 5, source rows -1 and 4 outside its
    // 0 to 3, and destination row 3 outside its 0 to 2. A band running past the end is cut, but a
    // first row outside the image is an error, and the destination must stay untouched.
    for (const Bad& bad : {Bad{4, 0, 0}, Bad{5, -1, 0}, Bad{5, 4, 0}, Bad{5, 0, 3}}) {
        BufferPtr dest = PatternBuffer(bad.width, 3, 24);
        int error = 0;
        EXPECT_FALSE(ImageBufferCopyRows(source.get(), bad.sourceFirst, dest.get(), bad.destFirst, 1, &error));
        EXPECT_EQ(error, kImageErrorNotSupported);
        EXPECT_EQ(Snapshot(dest.get()), Pattern(bad.width, 3, 24));
    }
}

// Nearest neighbour in 13-bit fixed point: destination column i samples source column
// left + ((i x (width x 8192 / destination width)) >> 13), rows alike.
TEST(ImageBufferTransforms, ScaledCopySamplesInFixedPointSteps)
{
    struct Case {
        int sourceBits, destBits;
        RECT from, to;
        int r, g, b;
    };
    // Case three traced: the step is 3 x 8192 / 9 = 2730, truncated from 2730.67, so destination
    // column 3 samples 3 x 2730 >> 13 = 0 steps in, source column 1, where exact scaling would
    // give column 2. In case two the step across is 5 x 8192 / 2 = 20480, so destination column 2
    // samples source column 2, and the offsets +50 red and -60 green are clamped to 0 to 255.
    const Case cases[] = {
        {24, 24, {0, 0, 2, 3}, {0, 0, 7, 5}, 0, 0, 0},      // enlarged
        {24, 24, {0, 0, 5, 3}, {1, 1, 3, 3}, 50, -60, 0},   // reduced, with offsets
        {8, 24, {1, 0, 4, 3}, {0, 0, 9, 5}, 0, 0, 0},       // 3 into 9: the truncated step
        {24, 8, {4, 2, 5, 3}, {2, 0, 7, 5}, 0, 0, 10},      // one pixel to a rectangle
        {24, 24, {0, 0, 5, 3}, {0, 0, 1, 1}, 0, 0, 0},      // the whole image to one pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "into " << c.to.left << "," << c.to.top << "," << c.to.right << ","
                                        << c.to.bottom);
        BufferPtr source = PatternBuffer(5, 3, c.sourceBits);
        BufferPtr dest = MakeBuffer(9, 5, c.destBits);
        int error = -1;
        ASSERT_TRUE(ImageBufferScaledCopyOffset(source.get(), c.from, dest.get(), c.to, c.r, c.g, c.b, &error));
        EXPECT_EQ(error, 0);
        const Picture pattern = Pattern(5, 3, c.sourceBits);
        Picture expected(9, 5, c.destBits == 8 ? TableColor(0) : RGB(0, 0, 0));
        // The step is divided before it is multiplied by the column, as in the fixed-point rule
        // above, so the truncation error grows across the row as in case three.
        const long long sw = c.from.right - c.from.left, sh = c.from.bottom - c.from.top;
        const long long dw = c.to.right - c.to.left, dh = c.to.bottom - c.to.top;
        for (long long j = 0; j < dh; ++j)
            for (long long i = 0; i < dw; ++i) {
                const int sx = int(c.from.left + i * (sw * 8192 / dw) / 8192);
                const int sy = int(c.from.top + j * (sh * 8192 / dh) / 8192);
                const COLORREF v = pattern.at(sx, sy);
                // Offsets are added per channel to the sampled colour and clamped with Clamp255,
                // then the result is stored at the destination's depth; pixels outside the target
                // rectangle stay zero.
                expected.at(int(c.to.left + i), int(c.to.top + j)) = Stored(
                    RGB(Clamp255(GetRValue(v) + c.r), Clamp255(GetGValue(v) + c.g), Clamp255(GetBValue(v) + c.b)),
                    c.destBits);
            }
        EXPECT_EQ(Snapshot(dest.get()), expected);
    }

    // Rectangles must be non-empty and inside their images.
    BufferPtr source = PatternBuffer(5, 3, 24);
    BufferPtr dest = MakeBuffer(4, 4, 24);
    // Source rectangles refused: left -1, right 6 past the width 5, bottom 4 past the height 3,
    // zero width (left = right = 1) and right below left. The target {0, 0, 2, 2} itself is valid.
    for (const RECT& bad : {RECT{-1, 0, 2, 2}, RECT{0, 0, 6, 2}, RECT{0, 2, 3, 4}, RECT{1, 1, 1, 2}, RECT{2, 1, 1, 2}}) {
        int error = 0;
        EXPECT_FALSE(ImageBufferScaledCopy(source.get(), bad, dest.get(), RECT{0, 0, 2, 2}, &error));
        EXPECT_EQ(error, kImageErrorNotSupported);
    }
    int error = 0;
    // A valid source with a target whose right edge 5 passes the destination's width 4 is refused
    // the same way.
    EXPECT_FALSE(ImageBufferScaledCopy(source.get(), RECT{0, 0, 2, 2}, dest.get(), RECT{0, 0, 5, 2}, &error));
    EXPECT_EQ(error, kImageErrorNotSupported);
}

TEST(ImageBufferTransforms, ScaledCopyToTheSameSizeIsAPlainCopy)
{
    for (int bits : kDepths)
        for (Size s : kSizes) {
            SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " at " << bits);
            BufferPtr source = PatternBuffer(s.width, s.height, bits);
            BufferPtr scaled = MakeBuffer(s.width, s.height, bits);
            BufferPtr copied = MakeBuffer(s.width, s.height, bits);
            const RECT whole{0, 0, s.width, s.height};
            // The same rectangle on both sides gives a step of exactly 8192, one source column per
            // destination column, so the result must match ImageBufferCopy and the pattern at
            // every size and depth.
            ASSERT_TRUE(ImageBufferScaledCopy(source.get(), whole, scaled.get(), whole, nullptr));
            ASSERT_TRUE(ImageBufferCopy(source.get(), copied.get(), nullptr));
            EXPECT_EQ(Snapshot(scaled.get()), Snapshot(copied.get()));
            EXPECT_EQ(Snapshot(scaled.get()), Pattern(s.width, s.height, bits));
        }
    // A part of the image moved to another place at its own size.
    BufferPtr source = PatternBuffer(7, 5, 24);
    BufferPtr dest = MakeBuffer(7, 5, 24);
    // The 4 x 3 block from (3, 2) reaches the right and bottom edges of the source; its step is
    // again exactly 8192, so each pixel moves by (-3, -2) and the rest of the destination stays
    // zero.
    ASSERT_TRUE(ImageBufferScaledCopy(source.get(), RECT{3, 2, 7, 5}, dest.get(), RECT{0, 0, 4, 3}, nullptr));
    Picture expected(7, 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            expected.at(x, y) = Pattern(7, 5, 24).at(x + 3, y + 2);
    EXPECT_EQ(Snapshot(dest.get()), expected);
}

// Flip reverses the rows of the band, mirror the pixels of its rows, rotate 180 both; a
// band reaching outside is cut to the image. Each applied twice gives the original.
TEST(ImageBufferTransforms, FlipMirrorAndRotateABandOfRows)
{
    enum Kind { kFlip, kMirror, kRotate };
    struct Band {
        int first, count;
    };
    for (int bits : kDepths)
        for (Size s : kSizes)
            for (Band band : {Band{0, s.height}, Band{1, 2}, Band{-1, 3}, Band{s.height - 1, 5}})
                for (Kind kind : {kFlip, kMirror, kRotate}) {
                    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " at " << bits << ", rows "
                                                    << band.first << " + " << band.count << ", kind " << kind);
                    BufferPtr b = PatternBuffer(s.width, s.height, bits);
                    const auto run = [&](int* error) {
                        return kind == kFlip     ? ImageBufferFlip(b.get(), band.first, band.count, error)
                               : kind == kMirror ? ImageBufferMirror(b.get(), band.first, band.count, error)
                                                 : ImageBufferRotate180(b.get(), band.first, band.count, error);
                    };
                    int error = -1;
                    ASSERT_TRUE(run(&error));
                    EXPECT_EQ(error, 0);
                    const Picture pattern = Pattern(s.width, s.height, bits);
                    const int top = std::max(band.first, 0);
                    // Top and bottom are the band after cutting to the image; an empty band leaves
                    // the expected picture equal to the pattern.
                    const int bottom = std::min(band.first + band.count, s.height);   // past the band
                    Picture expected = pattern;
                    for (int y = top; y < bottom; ++y)
                        for (int x = 0; x < s.width; ++x) {
                            // Flip and rotate read row top + bottom - 1 - y, the row's mirror
                            // within the cut band: for band -1 + 3 in a 5 x 3 image, top is 0 and
                            // bottom 2, so row 0 takes row 1. Mirror and rotate read column width
                            // - 1 - x.
                            const int sy = kind == kMirror ? y : top + bottom - 1 - y;
                            const int sx = kind == kFlip ? x : s.width - 1 - x;
                            expected.at(x, y) = pattern.at(sx, sy);
                        }
                    EXPECT_EQ(Snapshot(b.get()), expected);
                    // Applying the same operation again must restore the pattern, and the null
                    // error pointer must be accepted on success.
                    ASSERT_TRUE(run(nullptr));
                    EXPECT_EQ(Snapshot(b.get()), pattern);
                }
}

TEST(ImageBufferTransforms, MoveRowsWithinTheImage)
{
    struct Case {
        int from, to, count;
        int moved;   // rows that the band keeps
    };
    // Traced on six rows: rows 0 to 3 onto rows 1 to 4 overlap, and every moved row must carry the
    // original pattern, not a row already overwritten; from row 3 only three rows exist, so 9
    // becomes 3; from row 4 two rows remain; moving rows onto themselves changes nothing.
    const Case cases[] = {{1, 3, 2, 2}, {0, 1, 4, 4}, {3, 0, 9, 3}, {4, 1, 10, 2}, {2, 2, 3, 3}, {5, 0, 1, 1}};
    for (int bits : {8, 24})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << bits << " bits, rows " << c.from << " to " << c.to << " + " << c.count);
            BufferPtr b = PatternBuffer(3, 6, bits);
            int error = -1;
            ASSERT_TRUE(ImageBufferMoveRows(b.get(), c.from, c.to, c.count, &error));
            EXPECT_EQ(error, 0);
            const Picture pattern = Pattern(3, 6, bits);
            Picture expected = pattern;
            // Rows outside the destination band keep the pattern, including source rows that were
            // not overwritten.
            for (int i = 0; i < c.moved; ++i)
                for (int x = 0; x < 3; ++x)
                    expected.at(x, c.to + i) = pattern.at(x, c.from + i);
            EXPECT_EQ(Snapshot(b.get()), expected);
        }
    BufferPtr b = PatternBuffer(3, 6, 24);
    // Each point is (from, to) for one row: from -1, to 6, from 6 and to -2 all lie outside rows 0
    // to 5, and after all four refusals the image must be untouched.
    for (POINT bad : {POINT{-1, 0}, POINT{0, 6}, POINT{6, 0}, POINT{0, -2}}) {
        int error = 0;
        EXPECT_FALSE(ImageBufferMoveRows(b.get(), bad.x, bad.y, 1, &error));
        EXPECT_EQ(error, kImageErrorNotSupported);
    }
    EXPECT_EQ(Snapshot(b.get()), Pattern(3, 6, 24));
}

TEST(ImageBufferTransforms, TransposeTurnsOverTheDiagonal)
{
    for (int bits : kDepths)
        for (Size s : kSizes) {
            SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " at " << bits);
            BufferPtr source = PatternBuffer(s.width, s.height, bits);
            BufferPtr turned = MakeBuffer(s.height, s.width, bits);
            int error = -1;
            ASSERT_TRUE(ImageBufferTranspose(source.get(), turned.get(), &error));
            EXPECT_EQ(error, 0);
            const Picture pattern = Pattern(s.width, s.height, bits);
            // Expected pixel (x, y) comes from source pixel (y, x); a 5 x 3 source gives a 3 x 5
            // result.
            Picture expected(s.height, s.width);
            for (int y = 0; y < s.width; ++y)
                for (int x = 0; x < s.height; ++x)
                    expected.at(x, y) = pattern.at(y, x);
            EXPECT_EQ(Snapshot(turned.get()), expected);
            BufferPtr back = MakeBuffer(s.width, s.height, bits);
            ASSERT_TRUE(ImageBufferTranspose(turned.get(), back.get(), nullptr));
            EXPECT_EQ(Snapshot(back.get()), pattern);
        }
    BufferPtr source = PatternBuffer(5, 3, 24);
    struct Bad {
        int width, height, bits;
    };
    // Refused destinations: 5 x 3 (sizes not swapped), 3 x 5 at 8 bits (depth differs) and 3 x 4
    // (height wrong).
    for (const Bad& bad : {Bad{5, 3, 24}, Bad{3, 5, 8}, Bad{3, 4, 24}}) {
        BufferPtr dest = MakeBuffer(bad.width, bad.height, bad.bits);
        int error = 0;
        EXPECT_FALSE(ImageBufferTranspose(source.get(), dest.get(), &error));
        EXPECT_EQ(error, kImageErrorNotSupported);
    }
    BufferPtr square = PatternBuffer(3, 3, 24);
    int error = 0;
    // Even a square image, whose size fits, is refused when the same buffer is both source and
    // destination.
    EXPECT_FALSE(ImageBufferTranspose(square.get(), square.get(), &error));
    EXPECT_EQ(error, kImageErrorNotSupported);
}

// Row y moves right by first + (last - first) x y / (height - 1) pixels, in 10-bit fixed
// point rounded down (exact steps, and thirds of a pixel); the rest is background.
TEST(ImageBufferTransforms, ShearShiftsRowsLinearlyOverABackground)
{
    struct Case {
        int width, height, bits, destWidth, first, last;
        int shifts[5];
    };
    // Traced for the 3 x 4 cases, where height - 1 is 3: a total shift of 1 gives row shifts of 0,
    // 341, 682 and 1024 in 1024ths, rounded down to 0, 0, 0, 1; a total of -1 gives negative
    // thirds, rounded down to -1 rather than toward 0. A one-row image takes the first shift, 2,
    // alone.
    const Case cases[] = {
        {4, 5, 24, 8, 0, 4, {0, 1, 2, 3, 4}},
        {5, 3, 24, 5, 2, -2, {2, 0, -2}},
        {5, 3, 8, 5, -1, 1, {-1, 0, 1}},
        {1, 1, 24, 3, 2, 7, {2}},
        {3, 4, 24, 6, 0, 1, {0, 0, 0, 1}},   // 0, 341, 682, 1024 / 1024
        {3, 4, 24, 6, 0, -1, {0, -1, -1, -1}},
        {3, 4, 24, 6, 3, 3, {3, 3, 3, 3}},
    };
    const COLORREF background = RGB(10, 200, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bits << ", " << c.first
                                        << " to " << c.last);
        BufferPtr source = PatternBuffer(c.width, c.height, c.bits);
        // The destination is painted with the pattern beforehand, so every pixel that the shifted
        // rows do not cover must be overwritten with the background.
        BufferPtr dest = PatternBuffer(c.destWidth, c.height, c.bits);
        int error = -1;
        ASSERT_TRUE(ImageBufferShear(source.get(), dest.get(), c.first, c.last, background, &error));
        EXPECT_EQ(error, 0);
        const Picture pattern = Pattern(c.width, c.height, c.bits);
        // The background is expected as the destination depth holds it, through the 3-3-2 rule at
        // 8 bits.
        Picture expected(c.destWidth, c.height, Stored(background, c.bits));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (x + c.shifts[y] >= 0 && x + c.shifts[y] < c.destWidth)
                    expected.at(x + c.shifts[y], y) = pattern.at(x, y);
        EXPECT_EQ(Snapshot(dest.get()), expected);
    }
    BufferPtr source = PatternBuffer(3, 3, 24);
    for (int bits : {8, 24}) {
        // A destination of 4 x 3 at 8 bits differs from the 24-bit source in depth, and one of 4 x
        // 2 at 24 bits in height; a wider destination is allowed, but both of these are refused.
        BufferPtr dest = MakeBuffer(4, bits == 8 ? 3 : 2, bits);
        int error = 0;
        EXPECT_FALSE(ImageBufferShear(source.get(), dest.get(), 0, 1, 0, &error));
        EXPECT_EQ(error, kImageErrorNotSupported);
    }
}

// In images of more than 1025 rows a row's fraction of the way can lie within 1/1024 of a
// whole pixel; rounded down, a shift to the left then reaches that pixel. Every row of
// tall images against floor(first + (last - first) y / (height - 1)) in whole numbers.
TEST(ImageBufferTransforms, ShearRoundsDownInTallImages)
{
    struct Case {
        int height, first, last;
    };
    for (const Case& c : {Case{1027, 0, -1}, Case{1027, 0, 1}, Case{2050, 3, -5}, Case{3001, -2, 7}}) {
        SCOPED_TRACE(testing::Message() << c.height << " rows, " << c.first << " to " << c.last);
        // Shifts range from -5 to 7 over the cases; adding 6 to first and last keeps the 3-wide
        // rows within 16 columns, 1 to 15 at the extremes, so no pixel is cut.
        const int width = 3, destWidth = 16, origin = 6;   // shifts of -5 .. 7 from column 6
        BufferPtr source = PatternBuffer(width, c.height, 24);
        BufferPtr dest = MakeBuffer(destWidth, c.height, 24);
        ASSERT_TRUE(ImageBufferShear(source.get(), dest.get(), c.first + origin, c.last + origin, RGB(1, 2, 3),
                                     nullptr));
        const Picture pattern = Pattern(width, c.height, 24);
        Picture expected(destWidth, c.height, RGB(1, 2, 3));
        for (int y = 0; y < c.height; ++y) {
            // n / d is the exact shift of row y without the origin; for 1027 rows and 0 to -1, row
            // 1 has n = -1 and d = 1026.
            const long long n = (long long)c.first * (c.height - 1) + (long long)(c.last - c.first) * y;
            const long long d = c.height - 1;
            // For negative n, -((-n + d - 1) / d) is the floor, so n = -1 gives -1 where C++
            // division would give 0.
            const long long shift = origin + (n >= 0 ? n / d : -((-n + d - 1) / d));
            for (int x = 0; x < width; ++x)
                expected.at(int(x + shift), y) = pattern.at(x, y);
        }
        // The snapshot is taken once, and each pixel is asserted separately so that the first
        // wrong one stops the case with its row and column, instead of printing a picture of
        // thousands of rows.
        const Picture got = Snapshot(dest.get());
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < destWidth; ++x)
                ASSERT_EQ(got.at(x, y), expected.at(x, y)) << "row " << y << ", column " << x;
    }
}

// In a 5 x 5 image the centre is (2, 2) and half the diagonal 2 sqrt 2. With strength
// 2400 (k = 8) a pixel one step from the centre (r^2 = 1/8) samples two steps out, one two
// steps out samples ten steps out (black); with 1200 (k = 4) one step out samples 1.5 steps
// out, which bilinear sampling takes half and half from its neighbours.
TEST(ImageBufferTransforms, RadialCorrectionAboutTheCentre)
{
    BufferPtr source = PatternBuffer(5, 5, 24);
    const Picture pattern = Pattern(5, 5, 24);
    // Strength 0 must reproduce the source exactly with either sampling, even into a 32-bit
    // destination from a 24-bit source.
    for (BOOL bilinear : {FALSE, TRUE}) {
        BufferPtr dest = MakeBuffer(5, 5, 32);
        int error = -1;
        ASSERT_TRUE(ImageBufferRadialCorrection(source.get(), dest.get(), 0, bilinear, &error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(Snapshot(dest.get()), pattern) << "strength 0 changes nothing";
    }

    BufferPtr dest = MakeBuffer(5, 5, 24);
    ASSERT_TRUE(ImageBufferRadialCorrection(source.get(), dest.get(), 2400, FALSE, nullptr));
    Picture got = Snapshot(dest.get());
    EXPECT_EQ(got.at(2, 2), pattern.at(2, 2));
    // With k = 8 each pixel one step from the centre samples two steps out in the same direction:
    // right to column 4, left to column 0 and up to row 0.
    EXPECT_EQ(got.at(3, 2), pattern.at(4, 2));
    EXPECT_EQ(got.at(1, 2), pattern.at(0, 2));
    EXPECT_EQ(got.at(2, 1), pattern.at(2, 0));
    // Two steps out samples ten steps out, beyond the image, which comes out black; the corner is
    // black as well.
    EXPECT_EQ(got.at(4, 2), RGB(0, 0, 0));
    EXPECT_EQ(got.at(0, 0), RGB(0, 0, 0));

    ASSERT_TRUE(ImageBufferRadialCorrection(source.get(), dest.get(), 1200, TRUE, nullptr));
    got = Snapshot(dest.get());
    // The per-channel mean of two colours, rounded half up, is what a sample halfway between two
    // pixels is expected to give.
    const auto half = [](COLORREF a, COLORREF b) {
        return RGB((GetRValue(a) + GetRValue(b) + 1) / 2, (GetGValue(a) + GetGValue(b) + 1) / 2,
                   (GetBValue(a) + GetBValue(b) + 1) / 2);
    };
    EXPECT_EQ(got.at(2, 2), pattern.at(2, 2));
    EXPECT_EQ(got.at(3, 2), half(pattern.at(3, 2), pattern.at(4, 2)));
    EXPECT_EQ(got.at(2, 1), half(pattern.at(2, 1), pattern.at(2, 0)));

    // A negative strength draws the edges in: the corner (r = 1) samples the centre.
    ASSERT_TRUE(ImageBufferRadialCorrection(source.get(), dest.get(), -300, FALSE, nullptr));
    EXPECT_EQ(Snapshot(dest.get()).at(4, 4), pattern.at(2, 2));

    // 1 x 1 is its own centre.
    BufferPtr one = PatternBuffer(1, 1, 24), oneOut = MakeBuffer(1, 1, 24);
    // Even strength 900 with bilinear sampling must leave the single pixel as it is.
    ASSERT_TRUE(ImageBufferRadialCorrection(one.get(), oneOut.get(), 900, TRUE, nullptr));
    EXPECT_EQ(Snapshot(oneOut.get()), Pattern(1, 1, 24));

    struct Bad {
        int width, height, bits;
    };
    // Refused destinations: 8 and 16 bits, and 5 x 4 or 4 x 5 against the 5 x 5 source; 24 and 32
    // bits of the same size were accepted above.
    for (const Bad& bad : {Bad{5, 5, 8}, Bad{5, 5, 16}, Bad{5, 4, 24}, Bad{4, 5, 24}}) {
        BufferPtr d = MakeBuffer(bad.width, bad.height, bad.bits);
        int error = 0;
        EXPECT_FALSE(ImageBufferRadialCorrection(source.get(), d.get(), 300, FALSE, &error));
        EXPECT_EQ(error, kImageErrorNotSupported);
    }
}

} // namespace
