// What the image buffer tests share: buffers made and painted byte by byte, and images
// read back byte by byte as pictures (one colour per pixel, top row first), so that the
// expected pixels never come from the library's own pixel functions.
#pragma once

#include "imagelib/CImageBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using BufferPtr = ImageBufferPtr;

inline BufferPtr NewBuffer()
{
    return BufferPtr(ImageBufferAlloc(nullptr, nullptr));
}

inline BufferPtr MakeBuffer(int width, int height, int bits)
{
    BufferPtr b = NewBuffer();
    EXPECT_TRUE(ImageBufferCreate(b.get(), width, height, bits, 96, nullptr)) << width << "x" << height;
    return b;
}

// The colour of entry i of the 3-3-2 table, from its rule.
inline COLORREF TableColor(int i)
{
    static const int kLevels8[8] = {0, 36, 72, 108, 144, 180, 216, 252};
    static const int kLevels4[4] = {0, 85, 170, 255};
    return RGB(kLevels8[(i >> 5) & 7], kLevels8[(i >> 2) & 7], kLevels4[i & 3]);
}

// The 3-3-2 entry of a colour, from its rule.
inline int PackedIndex(COLORREF c)
{
    return (GetRValue(c) & 0xE0) | ((GetGValue(c) >> 3) & 0x1C) | (GetBValue(c) >> 6);
}

// What an image of the depth holds of a colour.
inline COLORREF Stored(COLORREF c, int bits)
{
    return bits == 8 ? TableColor(PackedIndex(c)) : c;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    Picture() = default;
    Picture(int w, int h, COLORREF fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    COLORREF& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    COLORREF at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool operator==(const Picture&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Picture& p)
{
    out << p.width << "x" << p.height << ":";
    for (int y = 0; y < p.height; ++y) {
        out << "\n ";
        for (int x = 0; x < p.width; ++x)
            out << " " << std::hex << p.at(x, y) << std::dec;
    }
    return out;
}

// Row y from the top, straight from the block: bottom-up rows after the header and table.
inline BYTE* RawRow(const CImageBuffer* b, int y)
{
    const int height = b->header.biHeight;
    const size_t table = b->header.biBitCount == 8 ? 1024 : 0;
    return b->block + 40 + table + size_t(height - 1 - y) * size_t(b->stride);
}

// A picture of the buffer: 24 and 32 bits blue, green, red; 8 bits through the 3-3-2 rule.
inline Picture Snapshot(const CImageBuffer* b)
{
    Picture p(b->header.biWidth, b->header.biHeight);
    const int bits = b->header.biBitCount;
    for (int y = 0; y < p.height; ++y) {
        const BYTE* row = RawRow(b, y);
        for (int x = 0; x < p.width; ++x) {
            if (bits == 8) {
                p.at(x, y) = TableColor(row[x]);
            } else {
                const BYTE* q = row + x * (bits / 8);
                p.at(x, y) = RGB(q[2], q[1], q[0]);
            }
        }
    }
    return p;
}

// Paints the buffer with a picture: 8-bit pixels get the packed entry of the colour.
inline void Paint(CImageBuffer* b, const Picture& p)
{
    const int bits = b->header.biBitCount;
    for (int y = 0; y < p.height; ++y) {
        BYTE* row = RawRow(b, y);
        for (int x = 0; x < p.width; ++x) {
            const COLORREF c = p.at(x, y);
            if (bits == 8) {
                row[x] = BYTE(PackedIndex(c));
            } else {
                BYTE* q = row + x * (bits / 8);
                q[0] = GetBValue(c);
                q[1] = GetGValue(c);
                q[2] = GetRValue(c);
            }
        }
    }
}

// A picture whose pixels all differ (for small sizes) and that the depth holds exactly:
// at 8 bits every colour is a table colour.
inline Picture Pattern(int width, int height, int bits)
{
    Picture p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.at(x, y) = bits == 8 ? TableColor((x * 37 + y * 101 + 5) & 0xFF)
                                   : RGB((x * 17 + 3) & 0xFF, (y * 29 + 5) & 0xFF, (x * y * 13 + x + 7) & 0xFF);
    return p;
}

// A buffer painted with the pattern.
inline BufferPtr PatternBuffer(int width, int height, int bits)
{
    BufferPtr b = MakeBuffer(width, height, bits);
    Paint(b.get(), Pattern(width, height, bits));
    return b;
}

// The picture with f applied to each pixel inside [x0, x1) x [y0, y1).
inline Picture Mapped(Picture p, int x0, int y0, int x1, int y1, const std::function<COLORREF(COLORREF)>& f)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            p.at(x, y) = f(p.at(x, y));
    return p;
}

inline int Clamp255(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}
