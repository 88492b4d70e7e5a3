/*
 * Checks uncompressed BMP files and reads them into an image buffer. ReadBmpLayout parses the file
 * and info headers into a BmpLayout and rejects any size, depth or offset the file cannot back
 * before any pixel is read. ImageBufferProbeBmp stops at that check. ImageBufferReadBmp builds a
 * fresh buffer from the layout, copies the rows in and hands the result over through FinishRead
 * only when every read succeeded.
 */
#include "imagelib/ImageBufferBmp.h"

#include "imagelib/CImageFileReader.h"
#include "imagelib/ImageBufferAccess.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using namespace imagebuffer;

namespace {

constexpr int kMaxHeaderSize = 124;   // BITMAPV5HEADER

// What the headers of a BMP say, checked against the file.
struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    // Between 1 and 256, taken from biClrUsed, where 0 means 256; 0 at the other depths.
    int colors = 0;            // table entries of an 8-bit image
    uint64_t tableOffset = 0;
    uint64_t pixelOffset = 0;
    int32_t xPels = 0;
    int32_t yPels = 0;
};

bool ReadBmpLayout(CImageFileReader& file, BmpLayout& layout, int* error)
{
    BYTE h[kBmpFileHeaderSize + kMaxHeaderSize] = {};
    // The 14-byte file header plus the 40-byte minimum info header must be present.
    if (!file.Holds(0, kBmpFileHeaderSize + kHeaderSize))
        return Fail(error, kImageErrorInvalidFile);
    // Reads at most as much as the array holds; with a short file the remaining bytes stay zero.
    const uint64_t available = std::min<uint64_t>(uint64_t(file.GetLength()), sizeof(h));
    if (!file.ReadAt(0, h, available, error))
        return false;
    const DWORD headerSize = GetDword(h + 14);
    if (h[0] != 'B' || h[1] != 'M' || headerSize < uint32_t(kHeaderSize) || !file.Holds(kBmpFileHeaderSize, headerSize))
        return Fail(error, kImageErrorInvalidFile);
    // Read as signed 32-bit values because a negative height marks top-down rows.
    const long long width = int32_t(GetDword(h + 18)), height = int32_t(GetDword(h + 22));
    layout.bits = GetWord(h + 28);
    if (width < 1 || width > kImageMaxSide || height == 0 || height < -kImageMaxSide || height > kImageMaxSide
        || GetWord(h + 26) != 1 || (layout.bits != 8 && layout.bits != 16 && layout.bits != 24 && layout.bits != 32)
        || GetDword(h + 30) != 0)
        return Fail(error, kImageErrorInvalidFile);
    layout.width = int(width);
    layout.height = int(height < 0 ? -height : height);
    layout.topDown = height < 0;
    layout.xPels = int32_t(GetDword(h + 38));
    layout.yPels = int32_t(GetDword(h + 42));
    const DWORD used = GetDword(h + 46);
    if (layout.bits == 8 && used > 256)
        return Fail(error, kImageErrorInvalidFile);
    layout.colors = layout.bits == 8 ? (used ? int(used) : 256) : 0;
    layout.tableOffset = kBmpFileHeaderSize + uint64_t(headerSize);
    layout.pixelOffset = GetDword(h + 10);
    const uint64_t rows = uint64_t(ImageBufferStride(layout.width, layout.bits)) * uint64_t(layout.height);
    // Example: a 40-byte header and 256 colours put the table at 54, so the pixels must start at
    // 1078 or later, and the file must hold height x stride bytes from there.
    if (layout.pixelOffset < layout.tableOffset + 4 * uint64_t(layout.colors) || !file.Holds(layout.pixelOffset, rows))
        return Fail(error, kImageErrorInvalidFile);
    return true;
}

} // namespace

BOOL ImageBufferProbeBmp(const char* path, int* error)
{
    CImageFileReader file;
    BmpLayout layout;
    if (!file.Open(path, error) || !ReadBmpLayout(file, layout, error))
        return FALSE;
    SetError(error, 0);
    return TRUE;
}

BOOL ImageBufferReadBmp(CImageBuffer* buffer, const char* path, int bits, int* error)
{
    if (!buffer) {
        SetError(error, kImageErrorNoBlock);
        return FALSE;
    }
    CImageFileReader file;
    BmpLayout layout;
    if (!file.Open(path, error) || !ReadBmpLayout(file, layout, error))
        return FALSE;
    // Only a request for 8 bits converts, and only when the file is deeper; otherwise the file's
    // depth is kept.
    const bool convert = bits == 8 && layout.bits > 8;
    CImageBuffer fresh;
    // Made at 96 dpi; once every row is read, the file's own resolution replaces it.
    if (!ImageBufferCreate(&fresh, layout.width, layout.height, convert ? 8 : layout.bits, 96, error))
        return FALSE;
    bool ok = true;
    if (layout.bits == 8) {
        // The file's own colours; entries it does not list stay black.
        BYTE* table = fresh.block + kHeaderSize;
        std::memset(table, 0, kColorTableSize);
        ok = file.ReadAt(layout.tableOffset, table, 4 * uint64_t(layout.colors), error);
    }
    const int fileStride = ImageBufferStride(layout.width, layout.bits);
    std::vector<BYTE> line(convert ? size_t(fileStride) : 0);
    // Carries only a depth, which is all ReadPixel needs above 8 bits. When converting, the file
    // is never 8 bits, so no colour table is looked up.
    CImageBuffer source;   // how a file row reads at the file's depth
    source.header.biBitCount = WORD(layout.bits);
    for (int i = 0; ok && i < layout.height; ++i) {
        // File row i is the top line when the rows are top-down, otherwise the bottom line.
        const int y = layout.topDown ? i : layout.height - 1 - i;
        const uint64_t offset = layout.pixelOffset + uint64_t(i) * uint64_t(fileStride);
        BYTE* row = Row(&fresh, y);
        if (!convert) {
            // The same depth and width give the same stride, so the row is read straight into
            // place.
            ok = file.ReadAt(offset, row, uint64_t(fileStride), error);
            continue;
        }
        ok = file.ReadAt(offset, line.data(), uint64_t(fileStride), error);
        for (int x = 0; ok && x < layout.width; ++x)
            WritePixel(&fresh, row, x, ReadPixel(&source, line.data(), x));
    }
    if (ok) {
        fresh.header.biXPelsPerMeter = layout.xPels;
        fresh.header.biYPelsPerMeter = layout.yPels;
        // The block's header bytes at offsets 24 and 28 must match the record's header, which
        // ImageBufferCreate wrote with the 96-dpi values.
        PutDword(fresh.block + 24, DWORD(layout.xPels));
        PutDword(fresh.block + 28, DWORD(layout.yPels));
    }
    return FinishRead(buffer, fresh, ok, error);
}
