// What the files of the image buffer library share: error reporting, little-endian
// fields, and reading and writing one pixel at any depth of the library.
#pragma once

#include "imagelib/CImageBuffer.h"

#include <cstddef>

namespace imagebuffer {

constexpr int kHeaderSize = 40;
constexpr int kSpareBytes = 4;
constexpr int kColorTableSize = 1024;   // 256 entries: blue, green, red, 0

inline void SetError(int* error, int value)
{
    if (error)
        *error = value;
}

// Sets the error; false, for the callers' returns.
inline bool Fail(int* error, int value)
{
    SetError(error, value);
    return false;
}

// Releases the palette made from the buffer's colour table: one made from a table that
// is replaced belongs to the old table.
void DropPalette(CImageBuffer* buffer);

// TRUE when the buffer holds a block; otherwise error 4317.
inline bool HasBlock(const CImageBuffer* buffer, int* error)
{
    if (buffer && buffer->block)
        return true;
    SetError(error, kImageErrorNoBlock);
    return false;
}

inline void PutWord(BYTE* p, WORD v)
{
    p[0] = BYTE(v & 0xFF);
    p[1] = BYTE(v >> 8);
}

inline void PutDword(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE((v >> (8 * i)) & 0xFF);
}

inline WORD GetWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

inline DWORD GetDword(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// A channel's value clamped to 0 .. 255.
inline BYTE ClampChannel(long long v)
{
    return BYTE(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The colour with the offsets added to its channels, each clamped, whatever the offsets'
// size.
inline COLORREF OffsetColor(COLORREF c, int red, int green, int blue)
{
    return RGB(ClampChannel((long long)GetRValue(c) + red), ClampChannel((long long)GetGValue(c) + green),
               ClampChannel((long long)GetBValue(c) + blue));
}

// The colour of an 8-bit pixel in the fixed 3-3-2 table.
inline BYTE PackColor(COLORREF c)
{
    return BYTE((GetRValue(c) & 0xE0) | ((GetGValue(c) >> 3) & 0x1C) | (GetBValue(c) >> 6));
}

inline int Width(const CImageBuffer* b) { return int(b->header.biWidth); }
inline int Height(const CImageBuffer* b) { return b->lastRow + 1; }
inline int Bits(const CImageBuffer* b) { return int(b->header.biBitCount); }
// Bytes a pixel takes in a row: 1, 2, 3 or 4.
inline int PixelBytes(const CImageBuffer* b) { return Bits(b) / 8; }

// Row y from the top; the caller keeps y inside the image.
inline BYTE* Row(const CImageBuffer* b, int y)
{
    return b->topRowPtr - ptrdiff_t(y) * b->stride;
}

inline const BYTE* ColorTable(const CImageBuffer* b)
{
    return b->block + kHeaderSize;
}

// The colour of pixel x of a row: 8 bits through the colour table, 16 bits as 5-5-5,
// 24 and 32 bits blue, green, red (and an unused byte).
inline COLORREF ReadPixel(const CImageBuffer* b, const BYTE* row, int x)
{
    switch (Bits(b)) {
    case 8: {
        const BYTE* e = ColorTable(b) + 4 * row[x];
        return RGB(e[2], e[1], e[0]);
    }
    case 16: {
        const WORD w = GetWord(row + 2 * x);
        const int r = (w >> 10) & 31, g = (w >> 5) & 31, bl = w & 31;
        return RGB((r << 3) | (r >> 2), (g << 3) | (g >> 2), (bl << 3) | (bl >> 2));
    }
    default: {
        const BYTE* p = row + ptrdiff_t(x) * PixelBytes(b);
        return RGB(p[2], p[1], p[0]);
    }
    }
}

// Stores the colour as pixel x of a row: packed into the 3-3-2 table at 8 bits.
inline void WritePixel(const CImageBuffer* b, BYTE* row, int x, COLORREF c)
{
    switch (Bits(b)) {
    case 8:
        row[x] = PackColor(c);
        break;
    case 16:
        PutWord(row + 2 * x, WORD(((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) | (GetBValue(c) >> 3)));
        break;
    default: {
        BYTE* p = row + ptrdiff_t(x) * PixelBytes(b);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
        break;
    }
    }
}

// The part of [first, first + count) that lies in [0, limit): FALSE when none does.
inline bool ClipBand(int& first, int& count, int limit)
{
    long long begin = first, end = (long long)first + count;
    if (begin < 0)
        begin = 0;
    if (end > limit)
        end = limit;
    if (count <= 0 || begin >= end)
        return false;
    first = int(begin);
    count = int(end - begin);
    return true;
}

} // namespace imagebuffer

namespace imagebuffer {

// The end of a reader that built the image in fresh: when ok, the buffer gets fresh's
// block (its own block, palette and fields released, its heap kept) and fresh is left
// empty; otherwise fresh is released and the buffer stays as it was.
inline BOOL FinishRead(CImageBuffer* buffer, CImageBuffer& fresh, bool ok, int* error)
{
    if (!ok) {
        ImageBufferReleaseBlock(&fresh);
        return FALSE;
    }
    void* heap = buffer->heap;
    ImageBufferReleaseBlock(buffer);
    *buffer = fresh;
    buffer->heap = heap;
    fresh = CImageBuffer();
    SetError(error, 0);
    return TRUE;
}

} // namespace imagebuffer
