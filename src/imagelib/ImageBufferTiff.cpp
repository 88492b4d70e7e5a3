/*
 * Writes image buffers as little-endian, one-strip, uncompressed RGB TIFFs and reads RGB TIFFs
 * back into them. Reading goes through ReadTiffLayout, which checks the header, loads the first
 * directory through TiffDirectory and checks every tag value and every strip against the file's
 * size before any pixel is read, leaving the results in a TiffLayout. ImageBufferReadTiff then
 * reads one row at a time from the strip offsets into a freshly created buffer and hands it to
 * FinishRead. The writer builds its whole fixed 180-byte header in memory before it opens the
 * file.
 */
#include "imagelib/ImageBufferTiff.h"

#include "imagelib/CImageFileReader.h"
#include "imagelib/ImageBufferAccess.h"
#include "platform/FileAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace imagebuffer;

namespace {

constexpr int kTiffHeaderBytes = 180;   // header, directory, samples' bits, resolutions
constexpr int kMinTiffSize = 153;
// Caps the entry count so that a corrupt count cannot make Read allocate or read an oversized
// directory; at 12 bytes an entry this is at most 12288 bytes.
constexpr int kMaxEntries = 1024;

enum TiffTag : WORD {
    kNewSubfileType = 254,
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometric = 262,
    kStripOffsets = 273,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kXResolution = 282,
    kYResolution = 283,
    kPlanarConfiguration = 284,
    kResolutionUnit = 296,
};

enum TiffType : WORD { kByte = 1, kShort = 3, kLong = 4, kRational = 5 };

// Writes one 12-byte directory entry: tag, type, count, then the value field, which holds the
// value itself or, for the writer's longer values, their offset in the header.
void PutEntry(BYTE* p, WORD tag, WORD type, DWORD count, DWORD value)
{
    PutWord(p, tag);
    PutWord(p + 2, type);
    PutDword(p + 4, count);
    // A SHORT value sits in the first two bytes of the field.
    if (type == kShort && count == 1) {
        PutWord(p + 8, WORD(value));
        PutWord(p + 10, 0);
    } else {
        PutDword(p + 8, value);
    }
}

// The directory of a TIFF and the values of its entries, every one checked against the
// file before it is read.
class TiffDirectory {
public:
    // The reader must outlive the directory, which keeps a reference to it; bigEndian sets the
    // byte order for every number that Word and Dword decode.
    TiffDirectory(CImageFileReader& file, bool bigEndian) : m_file(file), m_bigEndian(bigEndian) {}

    // Loads the entry table at offset: a two-byte count, then 12 bytes an entry. A count of zero
    // or above kMaxEntries, or a table that reaches past the end of the file, fails as an invalid
    // file before anything is allocated.
    bool Read(uint64_t offset, int* error)
    {
        BYTE count[2];
        if (!m_file.ReadAt(offset, count, 2, error))
            return false;
        const int n = Word(count);
        if (n == 0 || n > kMaxEntries || !m_file.Holds(offset + 2, 12 * uint64_t(n)))
            return Fail(error, kImageErrorInvalidFile);
        m_entries.resize(size_t(12) * size_t(n));
        return m_file.ReadAt(offset + 2, m_entries.data(), m_entries.size(), error);
    }

    // The values of a tag as unsigned numbers (a RATIONAL as numerator, denominator);
    // empty when the directory lacks it; FALSE for a type the tag cannot have or values
    // the file does not hold. At most limit values are read.
    bool Values(WORD tag, std::vector<uint64_t>& values, uint64_t limit, int* error)
    {
        values.clear();
        // Only the first entry with the tag counts; a later duplicate is never looked at.
        for (size_t at = 0; at < m_entries.size(); at += 12) {
            const BYTE* e = m_entries.data() + at;
            if (Word(e) != tag)
                continue;
            const WORD type = Word(e + 2);
            const uint64_t count = Dword(e + 4);
            // Bytes a value: BYTE 1, SHORT 2, LONG 4, RATIONAL 8 (two LONGs); any other type gives
            // 0 and the tag is rejected.
            const int size = type == kByte ? 1 : type == kShort ? 2 : type == kLong ? 4 : type == kRational ? 8 : 0;
            // limit keeps a count read from the file from sizing the buffer; Value passes 1, so a
            // width given as two LONGs fails rather than taking the first.
            if (size == 0 || count == 0 || count > limit)
                return Fail(error, kImageErrorInvalidFile);
            std::vector<BYTE> raw(size_t(count) * size_t(size));
            // Four bytes or fewer sit in the entry's value field itself; longer values lie at the
            // offset that field holds, and ReadAt fails when that range is not in the file.
            if (raw.size() <= 4)
                std::memcpy(raw.data(), e + 8, raw.size());
            else if (!m_file.ReadAt(Dword(e + 8), raw.data(), raw.size(), error))
                return false;
            for (size_t i = 0; i < count; ++i) {
                const BYTE* v = raw.data() + i * size_t(size);
                switch (type) {
                case kByte: values.push_back(v[0]); break;
                case kShort: values.push_back(Word(v)); break;
                case kLong: values.push_back(Dword(v)); break;
                default:
                    values.push_back(Dword(v));
                    values.push_back(Dword(v + 4));
                    break;
                }
            }
            return true;
        }
        // A missing tag is a success with values left empty; callers tell the two cases apart by
        // size.
        return true;
    }

    // The single value of a tag, or fallback when the directory lacks it.
    bool Value(WORD tag, uint64_t fallback, uint64_t& value, int* error)
    {
        std::vector<uint64_t> values;
        if (!Values(tag, values, 1, error))
            return false;
        value = values.empty() ? fallback : values.front();
        return true;
    }

    // Byte order comes from the file's II or MM mark; little-endian goes through the library's
    // GetWord and GetDword.
    WORD Word(const BYTE* p) const { return m_bigEndian ? WORD((p[0] << 8) | p[1]) : GetWord(p); }
    DWORD Dword(const BYTE* p) const
    {
        return m_bigEndian ? (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | p[3] : GetDword(p);
    }

private:
    CImageFileReader& m_file;
    bool m_bigEndian;
    std::vector<BYTE> m_entries;
};

// What the directory says about the image, checked.
struct TiffLayout {
    int width = 0;
    int height = 0;
    int samples = 0;
    // Bytes of one row in a strip: samples x width, plus one padding byte when compression 32771
    // makes an odd length even.
    uint64_t rowBytes = 0;
    // Cut to the height, so a missing tag (fallback 0xFFFFFFFF) gives a single strip.
    uint64_t rowsPerStrip = 0;
    // One file offset a strip, each already checked to hold its strip's rows.
    std::vector<uint64_t> stripOffsets;
    // Dots per inch from the X resolution, or 0 when the file gives none that can be used.
    int dpi = 0;
};

// Fills layout from the header and the first directory, failing with kImageErrorInvalidFile for
// anything outside the one supported kind of image; the reader stays open for the pixel reads that
// follow.
bool ReadTiffLayout(CImageFileReader& file, TiffLayout& layout, int* error)
{
    BYTE head[8];
    if (!file.Holds(0, kMinTiffSize))
        return Fail(error, kImageErrorInvalidFile);
    if (!file.ReadAt(0, head, sizeof(head), error))
        return false;
    const bool big = head[0] == 'M' && head[1] == 'M';
    if (!big && !(head[0] == 'I' && head[1] == 'I'))
        return Fail(error, kImageErrorInvalidFile);
    TiffDirectory dir(file, big);
    // The version word must be 42 in the file's own byte order.
    if (dir.Word(head + 2) != 42)
        return Fail(error, kImageErrorInvalidFile);
    // The first directory's offset comes from bytes 4 to 7; only that directory is read and any
    // later one is ignored.
    if (!dir.Read(dir.Dword(head + 4), error))
        return false;

    // Fallbacks for absent tags: compression 1 (none), samples 1, planar 1 (chunky), unit 2
    // (inch); a missing width, height, photometric or samples is rejected by the check below.
    uint64_t subfile = 0, width = 0, height = 0, compression = 0, photometric = 0, samples = 0, planar = 0, unit = 0;
    if (!dir.Value(kNewSubfileType, 0, subfile, error) || !dir.Value(kImageWidth, 0, width, error)
        || !dir.Value(kImageLength, 0, height, error) || !dir.Value(kCompression, 1, compression, error)
        || !dir.Value(kPhotometric, 0, photometric, error) || !dir.Value(kSamplesPerPixel, 1, samples, error)
        || !dir.Value(kPlanarConfiguration, 1, planar, error) || !dir.Value(kResolutionUnit, 2, unit, error)
        || !dir.Value(kRowsPerStrip, 0xFFFFFFFFu, layout.rowsPerStrip, error))
        return false;
    // A rowsPerStrip of 0 is refused here because it is the divisor of the strip count below and
    // of the row lookup in ImageBufferReadTiff.
    if (subfile != 0 || width == 0 || height == 0 || (compression != 1 && compression != 32771) || photometric != 2
        || samples < 3 || samples > 4 || planar != 1 || layout.rowsPerStrip == 0)
        return Fail(error, kImageErrorInvalidFile);
    // Sides above kImageMaxSide are reported as out of memory, not as an invalid file.
    if (width > kImageMaxSide || height > kImageMaxSide) {
        SetError(error, kImageErrorNoMemory);
        return false;
    }
    layout.width = int(width);
    layout.height = int(height);
    layout.samples = int(samples);
    std::vector<uint64_t> bitsPerSample;
    // With limit samples, more bits values than samples fail inside Values and fewer fail the size
    // check; each value must be 8.
    if (!dir.Values(kBitsPerSample, bitsPerSample, samples, error))
        return false;
    if (bitsPerSample.size() != samples
        || std::any_of(bitsPerSample.begin(), bitsPerSample.end(), [](uint64_t b) { return b != 8; }))
        return Fail(error, kImageErrorInvalidFile);
    // Example: width 5 with 3 samples gives 15 bytes, made 16 under compression 32771.
    layout.rowBytes = uint64_t(samples) * width;
    if (compression == 32771)
        layout.rowBytes += layout.rowBytes & 1;

    // Every strip's rows must lie inside the file and inside what its byte count gives.
    layout.rowsPerStrip = std::min<uint64_t>(layout.rowsPerStrip, height);
    // Example: height 10 and 4 rows a strip give 3 strips.
    const uint64_t strips = (height + layout.rowsPerStrip - 1) / layout.rowsPerStrip;
    std::vector<uint64_t> counts;
    if (!dir.Values(kStripOffsets, layout.stripOffsets, strips, error)
        || !dir.Values(kStripByteCounts, counts, strips, error))
        return false;
    // StripByteCounts may be absent; when present it needs one count a strip, as the offsets do.
    if (layout.stripOffsets.size() != strips || (!counts.empty() && counts.size() != strips))
        return Fail(error, kImageErrorInvalidFile);
    for (uint64_t s = 0; s < strips; ++s) {
        // The last strip may be short: in the example above strip 2 has min(4, 10 - 8) = 2 rows.
        const uint64_t rows = std::min(layout.rowsPerStrip, height - s * layout.rowsPerStrip);
        const uint64_t bytes = rows * layout.rowBytes;
        // A count may exceed the bytes of the rows; what matters is that it covers them and that
        // every strip lies wholly inside the file.
        if ((!counts.empty() && counts[s] < bytes) || !file.Holds(layout.stripOffsets[s], bytes))
            return Fail(error, kImageErrorInvalidFile);
    }

    std::vector<uint64_t> resolution;
    // Only the X resolution is used; a RATIONAL arrives as two values, numerator then denominator,
    // and a zero denominator leaves dpi at 0.
    if (!dir.Values(kXResolution, resolution, 1, error))
        return false;
    if (resolution.size() == 2 && resolution[1] != 0) {
        const double perUnit = double(resolution[0]) / double(resolution[1]);
        // Per inch or per centimetre; a resolution without a unit gives none.
        const double dpi = unit == 2 ? perUnit : unit == 3 ? perUnit * 2.54 : 0;
        // Example: 300/1 per centimetre gives 762 dpi; a result outside 1 .. 4096, or any unit but
        // 2 or 3, gives 0.
        layout.dpi = dpi >= 1 && dpi <= 4096 ? int(std::lround(dpi)) : 0;
    }
    return true;
}

} // namespace

BOOL ImageBufferWriteTiff(const CImageBuffer* buffer, const char* path, int* error)
{
    if (!HasBlock(buffer, error))
        return FALSE;
    // Only deeper images are written; a paletted buffer fails with kImageErrorNotSupported and no
    // file is opened.
    if (Bits(buffer) <= 8) {
        SetError(error, kImageErrorNotSupported);
        return FALSE;
    }
    const DWORD width = DWORD(Width(buffer)), height = DWORD(Height(buffer));
    // A BMP may say no resolution (0) or a negative one; below one dot per inch the file
    // says the default resolution, as reading a file without one gives.
    const double perInch = std::trunc(buffer->header.biXPelsPerMeter * 25.4 / 1000 + 0.1);
    // Example: 3780 pixels a metre gives 96.012 + 0.1, truncated to 96; the 0.1 lifts results
    // lying just below a whole number.
    const DWORD dpi = perInch >= 1 ? DWORD(perInch) : DWORD(kImageDefaultDpi);
    // Layout: 8-byte file header, entry count at 8, twelve 12-byte entries from 10 to 154, a zero
    // next-directory offset at 154, three bits values at 158, X and Y resolutions as LONG pairs at
    // 164 and 172, pixels from 180.
    BYTE head[kTiffHeaderBytes] = {};
    head[0] = head[1] = 'I';
    PutWord(head + 2, 42);
    PutDword(head + 4, 8);
    PutWord(head + 8, 12);
    BYTE* e = head + 10;
    // The entries are written in ascending tag order, as TIFF requires; the ones whose values
    // exceed four bytes (bits, resolutions) point at their places in this same header.
    PutEntry(e + 0 * 12, kImageWidth, kLong, 1, width);
    PutEntry(e + 1 * 12, kImageLength, kLong, 1, height);
    PutEntry(e + 2 * 12, kBitsPerSample, kShort, 3, 158);
    PutEntry(e + 3 * 12, kCompression, kShort, 1, 1);
    PutEntry(e + 4 * 12, kPhotometric, kShort, 1, 2);
    PutEntry(e + 5 * 12, kStripOffsets, kLong, 1, kTiffHeaderBytes);
    PutEntry(e + 6 * 12, kSamplesPerPixel, kShort, 1, 3);
    PutEntry(e + 7 * 12, kRowsPerStrip, kShort, 1, height);
    PutEntry(e + 8 * 12, kStripByteCounts, kLong, 1, width * 3 * height);
    PutEntry(e + 9 * 12, kXResolution, kRational, 1, 164);
    PutEntry(e + 10 * 12, kYResolution, kRational, 1, 172);
    PutEntry(e + 11 * 12, kResolutionUnit, kShort, 1, 2);
    PutDword(head + 154, 0);
    for (int i = 0; i < 3; ++i)
        PutWord(head + 158 + 2 * i, 8);
    PutDword(head + 164, dpi);
    PutDword(head + 168, 1);
    PutDword(head + 172, dpi);
    PutDword(head + 176, 1);

    CSafeFileWriter file;
    if (!path || !file.Open(path)) {
        SetError(error, kImageErrorOpenFailed);
        return FALSE;
    }
    // Each row is converted to red, green and blue bytes in line and written; the loop stops at
    // the first short write.
    bool ok = file.Write(head, kTiffHeaderBytes) == kTiffHeaderBytes;
    std::vector<BYTE> line(size_t(width) * 3);
    for (int y = 0; ok && y < int(height); ++y) {
        const BYTE* row = Row(buffer, y);
        for (int x = 0; x < int(width); ++x) {
            const COLORREF c = ReadPixel(buffer, row, x);
            line[3 * size_t(x)] = GetRValue(c);
            line[3 * size_t(x) + 1] = GetGValue(c);
            line[3 * size_t(x) + 2] = GetBValue(c);
        }
        ok = file.Write(line.data(), int64_t(line.size())) == int64_t(line.size());
    }
    // Commit runs only when every write succeeded; either failure reports kImageErrorWriteFault.
    if (!ok || !file.Commit()) {
        SetError(error, kImageErrorWriteFault);
        return FALSE;
    }
    SetError(error, 0);
    return TRUE;
}

BOOL ImageBufferReadTiff(CImageBuffer* buffer, const char* path, int bits, int* error)
{
    if (!buffer) {
        SetError(error, kImageErrorNoBlock);
        return FALSE;
    }
    CImageFileReader file;
    TiffLayout layout;
    if (!file.Open(path, error) || !ReadTiffLayout(file, layout, error))
        return FALSE;
    // Pixels go into a separate buffer, so buffer itself is reached only through FinishRead.
    CImageBuffer fresh;
    // Any bits other than 8 gives a 24-bit image; the file's resolution (0 when it has none) goes
    // to the new buffer.
    if (!ImageBufferCreate(&fresh, layout.width, layout.height, bits == 8 ? 8 : 24, layout.dpi, error))
        return FALSE;
    std::vector<BYTE> line(size_t(layout.rowBytes));
    bool ok = true;
    for (int y = 0; ok && y < layout.height; ++y) {
        // Row y lies in strip y / rowsPerStrip, (y mod rowsPerStrip) rows from the strip's start;
        // for example y = 9 with 4 rows a strip is row 1 of strip 2.
        const uint64_t strip = uint64_t(y) / layout.rowsPerStrip;
        const uint64_t offset = layout.stripOffsets[strip] + (uint64_t(y) - strip * layout.rowsPerStrip) * layout.rowBytes;
        ok = file.ReadAt(offset, line.data(), line.size(), error);
        BYTE* row = Row(&fresh, y);
        for (int x = 0; ok && x < layout.width; ++x) {
            const BYTE* p = line.data() + size_t(x) * size_t(layout.samples);
            // The first three samples are red, green and blue; a fourth sample is stepped over by
            // the stride.
            WritePixel(&fresh, row, x, RGB(p[0], p[1], p[2]));
        }
    }
    // A failed read still passes through FinishRead, with ok false and the error set by ReadAt.
    return FinishRead(buffer, fresh, ok, error);
}
