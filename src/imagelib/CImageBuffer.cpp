/*
 * Creates, resizes, walks and frees an image buffer whose pixels sit in one block after a 40-byte
 * header and, at 8 bits, a 1024-byte colour table, and writes that block out as a BMP file.
 * ImageBufferAlloc gives an empty record, and ImageBufferCreate or ImageBufferResize must give it
 * a block before the row, size and write functions return anything but null, 0 or an error. Create
 * and Resize both build the new block completely before releasing the old one. They then rebuild
 * the row pointers through SetRows, so afterwards the record's header, the header bytes in the
 * block, the stride and the row cursor agree. The record owns its block and palette until
 * ImageBufferReleaseBlock or ImageBufferFree.
 */
#include "imagelib/CImageBuffer.h"

#include "imagelib/ImageBufferAccess.h"
#include "platform/CPalette.h"
#include "platform/FileAccess.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace imagebuffer;

namespace {

// The ceiling that SizeInRange holds both the raw pixel bytes and the padded rows under.
constexpr long long kMaxPixelBytes = 0x3FFFFFFF;

// Example: 1 or 12 becomes 24, while the four depths the library handles pass through unchanged.
int NormalBits(int bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 ? bits : 24;
}

// Example: 0 or 5000 becomes kImageDefaultDpi.
int NormalDpi(int dpi)
{
    return dpi >= 1 && dpi <= 4096 ? dpi : kImageDefaultDpi;
}

// The 3-3-2 table: red and green in eight levels, blue in four.
void FillColorTable(BYTE* table)
{
    static const BYTE kLevels8[8] = {0, 36, 72, 108, 144, 180, 216, 252};
    static const BYTE kLevels4[4] = {0, 85, 170, 255};
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) {
                // The index is r x 32 + g x 4 + b, the same layout PackColor builds from a
                // colour's top bits, so r 7, g 7, b 3 lands on entry 255. Each entry holds blue,
                // green, red and a zero byte.
                BYTE* entry = table + 4 * (r * 32 + g * 4 + b);
                entry[0] = kLevels4[b];
                entry[1] = kLevels8[g];
                entry[2] = kLevels8[r];
                entry[3] = 0;
            }
}

// Whether width x height fits the library's limits at the depth.
bool SizeInRange(int width, int height, int bits)
{
    const long long bytesPerPixel = bits == 8 ? 1 : 3;
    // The products are taken in long long so they cannot overflow for sides up to kImageMaxSide,
    // and the stride check bounds the padded rows at the depth actually used.
    return width >= 1 && width <= kImageMaxSide && height >= 1 && height <= kImageMaxSide
           && (long long)width * height * bytesPerPixel <= kMaxPixelBytes
           && (long long)ImageBufferStride(width, bits) * height <= kMaxPixelBytes;
}

// The row pointers of a block of height rows, the cursor on the top row.
void SetRows(CImageBuffer* buffer, int height)
{
    // Example: with height 3 and stride 12 the top line is at pixels + 24 and row 2, the bottom
    // line, is at pixels itself.
    buffer->lastRow = height - 1;
    // Bottom-up rows: the top line is the last one of the block.
    buffer->topRowPtr = buffer->pixels + size_t(buffer->stride) * size_t(height - 1);
    buffer->curRow = 0;
    buffer->curRowPtr = buffer->topRowPtr;
}

void WriteHeader(BYTE* block, const BITMAPINFOHEADER& h)
{
    // Stores each field little-endian at its fixed byte offset, so the block's first 40 bytes
    // follow the BMP layout whatever the host's byte order or the struct's padding.
    PutDword(block + 0, h.biSize);
    PutDword(block + 4, DWORD(h.biWidth));
    PutDword(block + 8, DWORD(h.biHeight));
    PutWord(block + 12, h.biPlanes);
    PutWord(block + 14, h.biBitCount);
    PutDword(block + 16, h.biCompression);
    PutDword(block + 20, h.biSizeImage);
    PutDword(block + 24, DWORD(h.biXPelsPerMeter));
    PutDword(block + 28, DWORD(h.biYPelsPerMeter));
    PutDword(block + 32, h.biClrUsed);
    PutDword(block + 36, h.biClrImportant);
}

} // namespace

void imagebuffer::DropPalette(CImageBuffer* buffer)
{
    // Nulling the pointer keeps a later ReleaseBlock or Free from deleting the same palette a
    // second time.
    delete buffer->gdiObject;
    buffer->gdiObject = nullptr;
}

CImageBuffer* ImageBufferAlloc(void* heap, int* error)
{
    // Only the record is allocated; it has no block until ImageBufferCreate.
    CImageBuffer* buffer = new (std::nothrow) CImageBuffer;
    if (!buffer) {
        SetError(error, kImageErrorNoMemory);
        return nullptr;
    }
    buffer->heap = heap;
    SetError(error, 0);
    return buffer;
}

int ImageBufferStride(int width, int bits)
{
    if (width <= 0)
        return 0;
    // Rounds width x bits up to whole 32-bit words. Example: width 10 at 24 bits gives (240 + 31)
    // / 32 = 8 words, so 32 bytes; at 8 bits it gives 3 words, so 12 bytes.
    return int(((long long)width * NormalBits(bits) + 31) / 32 * 4);
}

BOOL ImageBufferCreate(CImageBuffer* buffer, int width, int height, int bits, int dpi, int* error)
{
    if (!buffer) {
        SetError(error, kImageErrorNoBlock);
        return FALSE;
    }
    // The depth is normalised before the size check so that the stride and the limits are those of
    // the depth actually built.
    bits = NormalBits(bits);
    dpi = NormalDpi(dpi);
    const int stride = ImageBufferStride(width, bits);
    if (!SizeInRange(width, height, bits)) {
        SetError(error, kImageErrorNoMemory);
        return FALSE;
    }
    // After normalisation only 8 bits gets a table, of 4 << 8 = 1024 bytes.
    const size_t colorTable = bits <= 15 ? size_t(4) << bits : 0;
    const size_t size = kHeaderSize + colorTable + size_t(stride) * size_t(height) + kSpareBytes;
    // The () zero-fills the block, so new pixels read as black at every depth, since entry 0 of
    // the 3-3-2 table is black too.
    BYTE* block = new (std::nothrow) BYTE[size]();
    if (!block) {
        SetError(error, kImageErrorNoMemory);
        return FALSE;
    }
    // The old block is released only after the new one exists, so any failure above leaves the
    // buffer as it was. The old palette goes with it because it belongs to the old table.
    delete[] buffer->block;
    DropPalette(buffer);

    BITMAPINFOHEADER& h = buffer->header;
    h = BITMAPINFOHEADER();
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = WORD(bits);
    // Converts dots per inch to pixels per metre, truncated: 400 gives 15748 and 96 gives 3779.
    h.biXPelsPerMeter = h.biYPelsPerMeter = int32_t(dpi / 25.4 * 1000);
    h.biClrUsed = bits == 8 ? 256 : 0;
    WriteHeader(block, h);
    if (bits == 8)
        FillColorTable(block + kHeaderSize);

    buffer->block = block;
    buffer->blockSize = size;
    buffer->pixels = block + kHeaderSize + colorTable;
    buffer->stride = stride;
    SetRows(buffer, height);
    SetError(error, 0);
    return TRUE;
}

BOOL ImageBufferResize(CImageBuffer* buffer, int width, int height, int* error)
{
    if (!HasBlock(buffer, error))
        return FALSE;
    const int bits = buffer->header.biBitCount;
    if (!SizeInRange(width, height, bits)) {
        SetError(error, kImageErrorNoMemory);
        return FALSE;
    }
    // The header and colour table, whose size stays the same because the depth does not change.
    const size_t prefix = size_t(buffer->pixels - buffer->block);
    const int stride = ImageBufferStride(width, bits);
    const size_t size = prefix + size_t(stride) * size_t(height) + kSpareBytes;
    BYTE* block = new (std::nothrow) BYTE[size]();
    if (!block) {
        SetError(error, kImageErrorNoMemory);
        return FALSE;
    }
    // Copies the old header, table and as many row bytes as fit, each at its old offset. Rows are
    // bottom-up, so the bottom line stays at the start of the pixels. The palette is kept because
    // the table is unchanged.
    std::memcpy(block, buffer->block, std::min(size, buffer->blockSize));
    delete[] buffer->block;
    buffer->header.biWidth = width;
    buffer->header.biHeight = height;
    // The header is rewritten after the copy, which brought in the old width and height.
    WriteHeader(block, buffer->header);
    buffer->block = block;
    buffer->blockSize = size;
    buffer->pixels = block + prefix;
    buffer->stride = stride;
    SetRows(buffer, height);
    SetError(error, 0);
    return TRUE;
}

void ImageBufferReleaseBlock(CImageBuffer* buffer)
{
    if (!buffer)
        return;
    // The heap is saved because the reset below clears every field.
    void* heap = buffer->heap;
    delete buffer->gdiObject;
    delete[] buffer->block;
    *buffer = CImageBuffer();
    buffer->heap = heap;
}

int ImageBufferWidth(const CImageBuffer* buffer)
{
    return buffer && buffer->block ? Width(buffer) : 0;
}

int ImageBufferHeight(const CImageBuffer* buffer)
{
    return buffer && buffer->block ? Height(buffer) : 0;
}

int ImageBufferBits(const CImageBuffer* buffer)
{
    return buffer && buffer->block ? Bits(buffer) : 0;
}

BYTE* ImageBufferGetRow(CImageBuffer* buffer, int y)
{
    if (!buffer || !buffer->block || y < 0 || y > buffer->lastRow)
        return nullptr;
    buffer->curRow = y;
    // Example: with stride 12 and height 3, y 1 gives topRowPtr - 12, the middle of the block's
    // three rows.
    buffer->curRowPtr = buffer->topRowPtr - size_t(y) * size_t(buffer->stride);
    return buffer->curRowPtr;
}

BYTE* ImageBufferNextRow(CImageBuffer* buffer)
{
    if (!buffer || !buffer->block)
        return nullptr;
    // At the last row the cursor stays put and that row is returned again; PrevRow likewise stays
    // on row 0.
    return ImageBufferGetRow(buffer, std::min(buffer->curRow + 1, buffer->lastRow));
}

BYTE* ImageBufferPrevRow(CImageBuffer* buffer)
{
    if (!buffer || !buffer->block)
        return nullptr;
    return ImageBufferGetRow(buffer, std::max(buffer->curRow - 1, 0));
}

BOOL ImageBufferWriteBmp(const CImageBuffer* buffer, const char* path, int* error)
{
    if (!buffer || !buffer->block) {
        SetError(error, kImageErrorNoBlock);
        return FALSE;
    }
    // Only 16, 24 and 32 bits are written, and the offsets below leave no room for a colour table.
    if (buffer->header.biBitCount <= 8) {
        SetError(error, kImageErrorNotSupported);
        return FALSE;
    }
    CSafeFileWriter file;
    if (!path || !file.Open(path)) {
        SetError(error, kImageErrorOpenFailed);
        return FALSE;
    }
    // The whole block but a colour table: header, rows and the spare bytes.
    const size_t n = size_t(buffer->stride) * size_t(buffer->lastRow + 1) + kHeaderSize + kSpareBytes;
    BYTE fileHeader[kBmpFileHeaderSize];
    PutWord(fileHeader + 0, 0x4D42); // "BM"
    // The file-size field: the block bytes written plus this 14-byte header.
    PutDword(fileHeader + 2, DWORD(n + kBmpFileHeaderSize));
    PutWord(fileHeader + 6, 0);
    PutWord(fileHeader + 8, 0);
    // The pixel-data offset is the 40-byte header plus the file header, that is 54, which holds
    // because no colour table is written.
    PutDword(fileHeader + 10, buffer->header.biSize + kBmpFileHeaderSize);
    // A short write of either part, or a failed Commit, gives error 29.
    if (file.Write(fileHeader, kBmpFileHeaderSize) != kBmpFileHeaderSize
        || file.Write(buffer->block, int64_t(n)) != int64_t(n) || !file.Commit()) {
        SetError(error, kImageErrorWriteFault);
        return FALSE;
    }
    SetError(error, 0);
    return TRUE;
}

void ImageBufferFree(CImageBuffer* buffer)
{
    if (!buffer)
        return;
    delete buffer->gdiObject;
    delete[] buffer->block;
    delete buffer;
}
