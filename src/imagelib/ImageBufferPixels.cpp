/*
 * Reads, writes, fills and recolours the pixels of image buffers, and manages the 8-bit colour
 * table and the palette made from it. Each bulk operation goes through MapPixels, which reads
 * every pixel of a clipped rectangle as a COLORREF, passes it through a function and writes the
 * result at the destination's depth, so buffers of different depths can work together. Rectangles
 * are clipped to the image first, and one lying wholly outside counts as a success that changes
 * nothing. Operations on two buffers need equal widths and a destination at least as high as the
 * source.
 */
#include "imagelib/ImageBufferPixels.h"

#include "imagelib/ImageBufferAccess.h"
#include "platform/CPalette.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace imagebuffer;

namespace {

// The rectangle clipped to the image; FALSE when nothing of it is inside.
bool ClipRect(const CImageBuffer* b, const RECT& rect, RECT& clipped)
{
    // Right and bottom are exclusive. Example: {-5, 2, 20, 4} on a 10 x 3 image becomes {0, 2, 10,
    // 3}.
    clipped.left = std::max<LONG>(rect.left, 0);
    clipped.top = std::max<LONG>(rect.top, 0);
    clipped.right = std::min<LONG>(rect.right, Width(b));
    clipped.bottom = std::min<LONG>(rect.bottom, Height(b));
    return clipped.left < clipped.right && clipped.top < clipped.bottom;
}

// Source and destination of a pixel-by-pixel operation: both with blocks, equal widths,
// the destination at least as high.
bool SourceFitsDest(const CImageBuffer* source, const CImageBuffer* dest, int* error)
{
    if (!HasBlock(source, error) || !HasBlock(dest, error))
        return false;
    if (Width(source) != Width(dest) || Height(dest) < Height(source)) {
        SetError(error, kImageErrorNotSupported);
        return false;
    }
    return true;
}

// Every pixel of the rectangle of the source through f into the same place of dest.
template <class F>
void MapPixels(const CImageBuffer* source, CImageBuffer* dest, const RECT& r, F f)
{
    // Source and destination rows share coordinates; when both are the same buffer, each pixel is
    // read before it is written.
    for (int y = r.top; y < r.bottom; ++y) {
        const BYTE* in = Row(source, y);
        BYTE* out = Row(dest, y);
        for (int x = r.left; x < r.right; ++x)
            WritePixel(dest, out, x, f(ReadPixel(source, in, x)));
    }
}

RECT WholeImage(const CImageBuffer* b)
{
    return RECT{0, 0, Width(b), Height(b)};
}

} // namespace

BOOL ImageBufferGetPixel(const CImageBuffer* buffer, int x, int y, COLORREF* color)
{
    COLORREF c = RGB(0, 0, 0);
    // Outside the image or without a block, color still receives black and the function returns
    // FALSE.
    const bool inside = buffer && buffer->block && x >= 0 && x < Width(buffer) && y >= 0 && y < Height(buffer);
    if (inside)
        c = ReadPixel(buffer, Row(buffer, y), x);
    if (color)
        *color = c;
    return inside ? TRUE : FALSE;
}

void ImageBufferSetPixel(CImageBuffer* buffer, int x, int y, COLORREF color)
{
    // Points outside the image are ignored without an error.
    if (buffer && buffer->block && x >= 0 && x < Width(buffer) && y >= 0 && y < Height(buffer))
        WritePixel(buffer, Row(buffer, y), x, color);
}

BOOL ImageBufferFillRows(CImageBuffer* buffer, int first, int count, COLORREF color, int* error)
{
    if (!HasBlock(buffer, error))
        return FALSE;
    // Example: first -2 and count 5 on a height of 10 fill rows 0 to 2; a band wholly outside
    // succeeds with nothing filled.
    if (!ClipBand(first, count, Height(buffer))) {
        SetError(error, 0);
        return TRUE;
    }
    return ImageBufferFillRect(buffer, RECT{0, first, Width(buffer), first + count}, color, error);
}

BOOL ImageBufferFillRect(CImageBuffer* buffer, const RECT& rect, COLORREF color, int* error)
{
    if (!HasBlock(buffer, error))
        return FALSE;
    RECT r;
    if (ClipRect(buffer, rect, r))
        MapPixels(buffer, buffer, r, [color](COLORREF) { return color; });
    SetError(error, 0);
    return TRUE;
}

BOOL ImageBufferColorOffset(const CImageBuffer* source, CImageBuffer* dest, int red, int green, int blue, int* error)
{
    if (!SourceFitsDest(source, dest, error))
        return FALSE;
    // Only the source's rows are mapped, so rows of a taller destination below them stay as they
    // were.
    MapPixels(source, dest, WholeImage(source), [=](COLORREF c) { return OffsetColor(c, red, green, blue); });
    SetError(error, 0);
    return TRUE;
}

BOOL ImageBufferColorOffsetRect(CImageBuffer* buffer, const RECT& rect, int red, int green, int blue, int* error)
{
    if (!HasBlock(buffer, error))
        return FALSE;
    RECT r;
    if (ClipRect(buffer, rect, r))
        MapPixels(buffer, buffer, r, [=](COLORREF c) { return OffsetColor(c, red, green, blue); });
    SetError(error, 0);
    return TRUE;
}

BOOL ImageBufferContrast(const CImageBuffer* source, CImageBuffer* dest, int percent, int red, int green, int blue,
                         int* error)
{
    if (!SourceFitsDest(source, dest, error))
        return FALSE;
    // e = c / 100 x 256 and k = (e + 256) / 256 = (c + 100) / 100, so trunc(k x n) and
    // trunc(e / 2) = trunc(32 c / 25) are divisions of whole numbers, exact where doubles
    // are not (1.13 x 100 is 112.99...). The products stay below 2^63.
    const long long factor = (long long)percent + 100;
    // Example: percent 13, v 200 and offset 0 give 113 x 200 / 100 = 226, and half = 416 / 25 =
    // 16, so the result is 210. Negative percents divide toward zero.
    const long long half = (long long)percent * 32 / 25;
    BYTE table[3][256];
    const int offsets[3] = {red, green, blue};
    // The 768 results are computed once, so each pixel then costs three lookups.
    for (int channel = 0; channel < 3; ++channel)
        for (int v = 0; v < 256; ++v)
            table[channel][v] = ClampChannel(factor * ((long long)v + offsets[channel]) / 100 - half);
    MapPixels(source, dest, WholeImage(source), [&table](COLORREF c) {
        return RGB(table[0][GetRValue(c)], table[1][GetGValue(c)], table[2][GetBValue(c)]);
    });
    SetError(error, 0);
    return TRUE;
}

BOOL ImageBufferCopyColorTable(const CImageBuffer* source, CImageBuffer* dest, int* error)
{
    if (!HasBlock(source, error) || !HasBlock(dest, error))
        return FALSE;
    // A buffer at any other depth also gives error 4317.
    if (Bits(source) != 8 || Bits(dest) != 8) {
        SetError(error, kImageErrorNoBlock);
        return FALSE;
    }
    // memmove is used because source and dest may be the same buffer.
    std::memmove(dest->block + kHeaderSize, source->block + kHeaderSize, kColorTableSize);
    // A palette made from dest's old table no longer matches it, while copying a buffer onto
    // itself leaves its table as it was.
    if (source != dest)
        DropPalette(dest);
    SetError(error, 0);
    return TRUE;
}

CPalette* ImageBufferCreatePalette(CImageBuffer* buffer, int* error)
{
    if (!HasBlock(buffer, error))
        return nullptr;
    if (Bits(buffer) != 8) {
        SetError(error, kImageErrorNoBlock);
        return nullptr;
    }
    LOGPALETTE log;
    log.palNumEntries = kMaxPaletteEntries;
    const BYTE* table = ColorTable(buffer);
    for (int i = 0; i < kMaxPaletteEntries; ++i)
        log.palPalEntry[i] = PALETTEENTRY{table[4 * i + 2], table[4 * i + 1], table[4 * i], 0};
    CPalette* palette = new (std::nothrow) CPalette;
    if (!palette) {
        SetError(error, kImageErrorNoMemory);
        return nullptr;
    }
    palette->CreatePalette(&log);
    // Any earlier palette is freed. The returned pointer stays owned by the buffer, which deletes
    // it in ImageBufferFree, ImageBufferReleaseBlock or DropPalette.
    delete buffer->gdiObject;
    buffer->gdiObject = palette;
    SetError(error, 0);
    return palette;
}
