// The image buffer library's pixel and colour operations. Coordinates count from the top
// left; rectangles exclude their right and bottom edges and are clipped to the image.
// 8-bit images read their colours from their colour table and store colours packed into
// the fixed 3-3-2 table. Errors as in CImageBuffer.h: 4317 without a block, 50 for
// images of sizes that do not fit each other.
#pragma once

#include "imagelib/CImageBuffer.h"

class CPalette;

// The colour at (x, y); black and FALSE outside the image.
BOOL ImageBufferGetPixel(const CImageBuffer* buffer, int x, int y, COLORREF* color);
// Sets the colour at (x, y); nothing outside the image.
void ImageBufferSetPixel(CImageBuffer* buffer, int x, int y, COLORREF color);

// One colour over count rows from row first, or over a rectangle.
BOOL ImageBufferFillRows(CImageBuffer* buffer, int first, int count, COLORREF color, int* error);
BOOL ImageBufferFillRect(CImageBuffer* buffer, const RECT& rect, COLORREF color, int* error);

// Adds the offsets to the red, green and blue of every pixel, clamped to 0 .. 255: from
// source into destination (equal widths, the destination at least as high; the same
// buffer for in place), or in place over a rectangle.
BOOL ImageBufferColorOffset(const CImageBuffer* source, CImageBuffer* dest, int red, int green, int blue, int* error);
BOOL ImageBufferColorOffsetRect(CImageBuffer* buffer, const RECT& rect, int red, int green, int blue, int* error);

// Contrast of percent c with the offsets: e = c / 100 x 256, k = (e + 256) / 256, and
// every channel v becomes trunc(k x (v + offset)) - trunc(e / 2), clamped to 0 .. 255.
// Sizes as for the colour offsets.
BOOL ImageBufferContrast(const CImageBuffer* source, CImageBuffer* dest, int percent, int red, int green, int blue,
                         int* error);

// Copies the colour table of one 8-bit buffer to another; error 4317 unless both are 8-bit.
BOOL ImageBufferCopyColorTable(const CImageBuffer* source, CImageBuffer* dest, int* error);
// A palette (version 0x300) of the 8-bit buffer's 256 table colours, kept by the buffer
// (in place of one made before) until its block is released; null and error 4317 for
// other buffers.
CPalette* ImageBufferCreatePalette(CImageBuffer* buffer, int* error);
