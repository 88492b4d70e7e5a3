// The program's own small image buffer: a device-independent bitmap in one block
// (BITMAPINFOHEADER, colour table, bottom-up pixel rows, 4 spare bytes) with the BMP
// writer the page bitmap output uses; the other operations of the library are in the
// ImageBuffer*.h files beside this one. Plain functions over one record, errors as Win32
// numbers in an optional int: 0 success, 8 no memory, 29 write fault, 30 read fault,
// 50 not supported, 110 open failed, 1006 invalid file, 4317 no block (every operation
// on a buffer without a block).
//
// Depths 8, 16, 24 or 32 bits (any other becomes 24); 8-bit pixels index a fixed
// 3-3-2 colour table. A row holds ((width x bits + 31) / 32) x 4 bytes; 24-bit pixels
// are blue, green, red.
#pragma once

#include "platform/types.h"

class CPalette;

#include <cstddef>
#include <cstdint>
#include <memory>

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct CImageBuffer {
    void* heap = nullptr;        // where the record was allocated from (unused)
    int lastRow = 0;             // height - 1
    int curRow = 0;              // the row cursor, from the top
    BYTE* curRowPtr = nullptr;
    int stride = 0;              // bytes per row
    BYTE* topRowPtr = nullptr;   // the first image line; row i at topRowPtr - i x stride
    CPalette* gdiObject = nullptr;  // the palette made from the colour table, or null
    BYTE* block = nullptr;       // header, colour table, rows, 4 spare bytes
    BYTE* pixels = nullptr;      // block + header + colour table
    size_t blockSize = 0;
    BITMAPINFOHEADER header;     // what the block's first 40 bytes hold
};

constexpr int kImageErrorNoMemory = 8;
constexpr int kImageErrorWriteFault = 29;
constexpr int kImageErrorReadFault = 30;
constexpr int kImageErrorNotSupported = 50;
constexpr int kImageErrorOpenFailed = 110;
constexpr int kImageErrorInvalidFile = 1006;
constexpr int kImageErrorNoBlock = 4317;
constexpr int kImageMaxSide = 32768;
constexpr int kImageDefaultDpi = 400;   // the resolution of an image that has none
constexpr int kBmpFileHeaderSize = 14;

// A zeroed record bound to the heap; null (error 8) when it cannot be allocated.
CImageBuffer* ImageBufferAlloc(void* heap, int* error);
// A new zeroed block for width x height at the depth and resolution (dpi 1 .. 4096,
// else 400); the block the buffer held before, and its palette, are released once the
// new one exists.
// FALSE (error 8, the buffer unchanged) when the size is out of range or no memory.
BOOL ImageBufferCreate(CImageBuffer* buffer, int width, int height, int bits, int dpi, int* error);
// Bytes per row for the width and depth.
int ImageBufferStride(int width, int bits);
// Row y counted from the top; null outside the image. Moves the row cursor.
BYTE* ImageBufferGetRow(CImageBuffer* buffer, int y);
// The row below and the row above the cursor, which moves there but stays within
// the image (the last row's next row is the last row); null without a block.
BYTE* ImageBufferNextRow(CImageBuffer* buffer);
BYTE* ImageBufferPrevRow(CImageBuffer* buffer);
// Width, height and depth of the image; 0 without a block.
int ImageBufferWidth(const CImageBuffer* buffer);
int ImageBufferHeight(const CImageBuffer* buffer);
int ImageBufferBits(const CImageBuffer* buffer);
// A new block for width x height at the same depth: the bytes of the old block keep
// their place (the header and colour table; the rows only as long as the width stays),
// new bytes are zero. Error 4317 without a block, 8 when the size is out of range or
// there is no memory (the buffer unchanged).
BOOL ImageBufferResize(CImageBuffer* buffer, int width, int height, int* error);
// Frees the block (and the palette) and clears every field but the heap.
void ImageBufferReleaseBlock(CImageBuffer* buffer);
// The BMP file: 14-byte file header, then the whole block (header, rows bottom line
// first, 4 zero bytes). Images of 8 bits or fewer are refused (error 50). Written
// through a temporary file in the same folder that replaces the target only when
// every byte was written, so a failed write keeps an existing file.
BOOL ImageBufferWriteBmp(const CImageBuffer* buffer, const char* path, int* error);
// Frees the palette, the block and the record; nothing for null.
void ImageBufferFree(CImageBuffer* buffer);

// A buffer that frees itself.
struct ImageBufferDeleter {
    void operator()(CImageBuffer* buffer) const { ImageBufferFree(buffer); }
};
using ImageBufferPtr = std::unique_ptr<CImageBuffer, ImageBufferDeleter>;
