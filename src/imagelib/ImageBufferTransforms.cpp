/*
 * Copies, scales and geometrically reshapes image buffers. Each public function first checks that
 * its buffers have blocks, then rejects sizes or depths that do not fit with
 * kImageErrorNotSupported, and on success clears the error through Succeeds. Pixels are reached
 * through Row, ReadPixel and WritePixel: same-depth paths move raw bytes with memcpy, memmove or
 * swap_ranges, while the others convert colours pixel by pixel. Transpose, Shear and
 * RadialCorrection read one buffer and write another, so they refuse to work in place.
 */
#include "imagelib/ImageBufferTransforms.h"

#include "imagelib/ImageBufferAccess.h"
#include "imagelib/ImageBufferPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace imagebuffer;

namespace {

// Stops at the first buffer without a block, leaving that buffer's error.
bool BothHaveBlocks(const CImageBuffer* a, const CImageBuffer* b, int* error)
{
    return HasBlock(a, error) && HasBlock(b, error);
}

bool Succeeds(int* error)
{
    SetError(error, 0);
    return true;
}

// True only for a non-empty rectangle wholly inside the image, right and bottom exclusive; a
// 10-wide image accepts right = 10 but not left = 10.
bool Inside(const CImageBuffer* b, const RECT& r)
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= Width(b)
           && r.bottom <= Height(b);
}

void SwapPixels(BYTE* a, BYTE* b, int bytes)
{
    std::swap_ranges(a, a + bytes, b);
}

// Swaps pixel x with pixel width - 1 - x over the first half; an odd width leaves the middle pixel
// in place.
void MirrorRow(BYTE* row, int width, int bytes)
{
    for (int x = 0; x < width / 2; ++x)
        SwapPixels(row + ptrdiff_t(x) * bytes, row + ptrdiff_t(width - 1 - x) * bytes, bytes);
}

// Reverses the order of the rows of the band.
void FlipBand(CImageBuffer* b, int first, int count)
{
    const int rowBytes = Width(b) * PixelBytes(b);
    // count / 2 swaps; the middle row of an odd band stays where it is.
    for (int i = 0; i < count / 2; ++i)
        SwapPixels(Row(b, first + i), Row(b, first + count - 1 - i), rowBytes);
}

// Clears the error before clipping, so a band that clips to nothing is not an error; callers work
// on the band only when ClipBand returns true.
bool ClipRowBand(CImageBuffer* buffer, int& first, int& count, int* error)
{
    if (!HasBlock(buffer, error))
        return false;
    SetError(error, 0);
    return ClipBand(first, count, Height(buffer));
}

// n / d rounded down (d above 0).
long long FloorDiv(long long n, long long d)
{
    // Example: FloorDiv(-7, 2) = -((7 + 1) / 2) = -4, where C++ division alone would give -3.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// One colour channel of the four neighbours around (fx, fy) within the cell.
double Blend(int a, int b, int c, int d, double fx, double fy)
{
    // Weights each corner by nearness: fx = 0, fy = 0 gives a, fx = 1, fy = 0 gives b; the result
    // is not rounded here.
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

} // namespace

BOOL ImageBufferCopy(const CImageBuffer* source, CImageBuffer* dest, int* error)
{
    if (!BothHaveBlocks(source, dest, error))
        return FALSE;
    // Depths must match even for a buffer copied onto itself, which then succeeds without change.
    if (Bits(source) != Bits(dest))
        return Fail(error, kImageErrorNotSupported);
    if (source == dest)
        return Succeeds(error);
    // Resizing dest first makes both blocks describe the same size and depth, so the whole block
    // can be copied in one piece.
    if ((Width(source) != Width(dest) || Height(source) != Height(dest))
        && !ImageBufferResize(dest, Width(source), Height(source), error))
        return FALSE;
    // Equal depth and size: equal blocks. The header carries the resolution along.
    std::memcpy(dest->block, source->block, std::min(source->blockSize, dest->blockSize));
    dest->header = source->header;
    DropPalette(dest);
    return Succeeds(error);
}

BOOL ImageBufferCopyRows(const CImageBuffer* source, int sourceFirst, CImageBuffer* dest, int destFirst, int count,
                         int* error)
{
    if (!BothHaveBlocks(source, dest, error))
        return FALSE;
    // Only the first rows are checked here; count is cut below, and a count of 0 or less copies
    // nothing yet still succeeds.
    if (Width(source) != Width(dest) || sourceFirst < 0 || sourceFirst >= Height(source) || destFirst < 0
        || destFirst >= Height(dest))
        return Fail(error, kImageErrorNotSupported);
    // The same buffer goes through MoveRows, whose memmove copes with overlapping bands.
    if (source == dest)
        return ImageBufferMoveRows(dest, sourceFirst, destFirst, count, error);
    count = std::min({count, Height(source) - sourceFirst, Height(dest) - destFirst});
    for (int i = 0; i < count; ++i) {
        const BYTE* in = Row(source, sourceFirst + i);
        BYTE* out = Row(dest, destFirst + i);
        // Equal width and depth give equal strides, so a row is copied as bytes; otherwise each
        // pixel is read and rewritten at dest's depth.
        if (Bits(source) == Bits(dest))
            std::memcpy(out, in, size_t(dest->stride));
        else
            for (int x = 0; x < Width(dest); ++x)
                WritePixel(dest, out, x, ReadPixel(source, in, x));
    }
    return Succeeds(error);
}

BOOL ImageBufferScaledCopy(const CImageBuffer* source, const RECT& sourceRect, CImageBuffer* dest,
                           const RECT& destRect, int* error)
{
    return ImageBufferScaledCopyOffset(source, sourceRect, dest, destRect, 0, 0, 0, error);
}

BOOL ImageBufferScaledCopyOffset(const CImageBuffer* source, const RECT& sourceRect, CImageBuffer* dest,
                                 const RECT& destRect, int red, int green, int blue, int* error)
{
    if (!BothHaveBlocks(source, dest, error))
        return FALSE;
    if (!Inside(source, sourceRect) || !Inside(dest, destRect))
        return Fail(error, kImageErrorNotSupported);
    const long long sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
    const long long dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
    // Steps are in 1/8192 of a source pixel; i x stepX stays below sw x 8192, so the >> 13 index
    // never leaves the rectangle. Example: sw 100 and dw 300 give stepX 2730, and i = 299 maps to
    // 816270 >> 13 = 99.
    const long long stepX = sw * 8192 / dw, stepY = sh * 8192 / dh;
    for (long long j = 0; j < dh; ++j) {
        const BYTE* in = Row(source, int(sourceRect.top + ((j * stepY) >> 13)));
        BYTE* out = Row(dest, int(destRect.top + j));
        for (long long i = 0; i < dw; ++i) {
            const COLORREF c = ReadPixel(source, in, int(sourceRect.left + ((i * stepX) >> 13)));
            WritePixel(dest, out, int(destRect.left + i), OffsetColor(c, red, green, blue));
        }
    }
    return Succeeds(error);
}

BOOL ImageBufferFlip(CImageBuffer* buffer, int first, int count, int* error)
{
    if (ClipRowBand(buffer, first, count, error))
        FlipBand(buffer, first, count);
    // Reports only whether the buffer has a block; a band that clips to nothing still returns
    // TRUE.
    return buffer && buffer->block;
}

BOOL ImageBufferMirror(CImageBuffer* buffer, int first, int count, int* error)
{
    if (ClipRowBand(buffer, first, count, error))
        for (int y = first; y < first + count; ++y)
            MirrorRow(Row(buffer, y), Width(buffer), PixelBytes(buffer));
    return buffer && buffer->block;
}

BOOL ImageBufferRotate180(CImageBuffer* buffer, int first, int count, int* error)
{
    // Flipping the band and then mirroring each of its rows turns it half a turn within the same
    // rows.
    if (ClipRowBand(buffer, first, count, error)) {
        FlipBand(buffer, first, count);
        for (int y = first; y < first + count; ++y)
            MirrorRow(Row(buffer, y), Width(buffer), PixelBytes(buffer));
    }
    return buffer && buffer->block;
}

BOOL ImageBufferMoveRows(CImageBuffer* buffer, int from, int to, int count, int* error)
{
    if (!HasBlock(buffer, error))
        return FALSE;
    const int height = Height(buffer);
    if (from < 0 || from >= height || to < 0 || to >= height)
        return Fail(error, kImageErrorNotSupported);
    // Example: height 5, from 0, to 2 and count 4 become min(4, 5, 3) = 3, moving rows 0 to 2 onto
    // rows 2 to 4.
    count = std::min({count, height - from, height - to});
    // Bottom-up rows: the band's bottom row starts its bytes.
    if (count > 0)
        std::memmove(Row(buffer, to + count - 1), Row(buffer, from + count - 1), size_t(count) * size_t(buffer->stride));
    return Succeeds(error);
}

BOOL ImageBufferTranspose(const CImageBuffer* source, CImageBuffer* dest, int* error)
{
    if (!BothHaveBlocks(source, dest, error))
        return FALSE;
    // In place is refused, since the block would be overwritten while it is still being read.
    if (source == dest || Bits(source) != Bits(dest) || Width(dest) != Height(source)
        || Height(dest) != Width(source))
        return Fail(error, kImageErrorNotSupported);
    const int bytes = PixelBytes(source);
    for (int y = 0; y < Height(dest); ++y) {
        BYTE* out = Row(dest, y);
        for (int x = 0; x < Width(dest); ++x)
            std::memcpy(out + ptrdiff_t(x) * bytes, Row(source, x) + ptrdiff_t(y) * bytes, size_t(bytes));
    }
    return Succeeds(error);
}

BOOL ImageBufferShear(const CImageBuffer* source, CImageBuffer* dest, int first, int last, COLORREF background,
                      int* error)
{
    if (!BothHaveBlocks(source, dest, error))
        return FALSE;
    if (source == dest || Bits(source) != Bits(dest) || Height(source) != Height(dest))
        return Fail(error, kImageErrorNotSupported);
    // Filling first leaves the background wherever no shifted row lands; the fill's error is
    // dropped because the block checks above have passed.
    ImageBufferFillRows(dest, 0, Height(dest), background, nullptr);
    const int height = Height(source), sw = Width(source), dw = Width(dest), bytes = PixelBytes(source);
    for (int y = 0; y < height; ++y) {
        // Each row's shift from its own fraction of the way, so that the bottom row
        // reaches last exactly; both divisions round down, also for a shift to the left.
        const long long fixed =
            (long long)first * 1024 + (height > 1 ? FloorDiv(((long long)last - first) * 1024 * y, height - 1) : 0);
        // Example: first 0, last -3, height 3, row 1: FloorDiv(-3072, 2) = -1536 and
        // FloorDiv(-1536, 1024) = -2, a shift of two pixels to the left.
        const long long shift = FloorDiv(fixed, 1024);
        // Clips to the source pixels that land inside dest: with shift -2, pixels 0 and 1 fall off
        // the left edge and copying starts at source pixel 2 into dest pixel 0.
        const long long begin = std::max<long long>(0, -shift), end = std::min<long long>(sw, dw - shift);
        if (begin < end)
            std::memcpy(Row(dest, y) + (begin + shift) * bytes, Row(source, y) + begin * bytes,
                        size_t(end - begin) * size_t(bytes));
    }
    return Succeeds(error);
}

BOOL ImageBufferRadialCorrection(const CImageBuffer* source, CImageBuffer* dest, int strength, BOOL bilinear,
                                 int* error)
{
    if (!BothHaveBlocks(source, dest, error))
        return FALSE;
    const int width = Width(source), height = Height(source);
    // Needs two distinct buffers of 24 bits or more and equal size; the depths are checked one by
    // one, so a 24-bit source into a 32-bit dest passes.
    if (source == dest || Bits(source) < 24 || Bits(dest) < 24 || width != Width(dest) || height != Height(dest))
        return Fail(error, kImageErrorNotSupported);
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    // The squared half diagonal; it is 0 only for a 1 x 1 image, where factor stays 1.
    const double radius2 = cx * cx + cy * cy;
    const double k = strength / 300.0;
    const double tiny = 1e-9;
    for (int y = 0; y < height; ++y) {
        BYTE* out = Row(dest, y);
        for (int x = 0; x < width; ++x) {
            const double dx = x - cx, dy = y - cy;
            // Example: 101 x 101 and strength 30 give centre 50, radius2 5000 and k 0.1; pixel
            // (100, 50) has factor 1 + 0.1 x 2500 / 5000 = 1.05, so sx = 102.5 lies outside and
            // the pixel turns black.
            const double factor = radius2 > 0 ? 1 + k * (dx * dx + dy * dy) / radius2 : 1;
            const double sx = cx + dx * factor, sy = cy + dy * factor;
            COLORREF c = RGB(0, 0, 0);
            if (!bilinear) {
                // floor(s + 0.5) rounds halves up, negative positions included, and those then
                // fail the range test.
                const double nx = std::floor(sx + 0.5), ny = std::floor(sy + 0.5);
                if (nx >= 0 && nx < width && ny >= 0 && ny < height)
                    c = ReadPixel(source, Row(source, int(ny)), int(nx));
            } else if (sx > -tiny && sx < width - 1 + tiny && sy > -tiny && sy < height - 1 + tiny) {
                const int x0 = std::clamp(int(std::floor(sx)), 0, width - 1), y0 = std::clamp(int(std::floor(sy)), 0, height - 1);
                // At the right or bottom edge the second neighbour is the same pixel, so the blend
                // reduces to the edge value.
                const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
                const double fx = std::clamp(sx - x0, 0.0, 1.0), fy = std::clamp(sy - y0, 0.0, 1.0);
                const COLORREF a = ReadPixel(source, Row(source, y0), x0), b = ReadPixel(source, Row(source, y0), x1);
                const COLORREF cc = ReadPixel(source, Row(source, y1), x0), d = ReadPixel(source, Row(source, y1), x1);
                const auto channel = [&](BYTE (*get)(COLORREF)) {
                    return int(std::lround(Blend(get(a), get(b), get(cc), get(d), fx, fy)));
                };
                c = RGB(channel(GetRValue), channel(GetGValue), channel(GetBValue));
            }
            WritePixel(dest, out, x, c);
        }
    }
    return Succeeds(error);
}
