// BMP and TIFF files of the image buffer library: the TIFF writer's layout byte by byte,
// its files opened by libtiff's tools and ImageMagick, files written by ImageMagick read
// back pixel for pixel, and damaged files that every reader refuses with its error
// number before it allocates or copies anything.
#include "ImageTestSupport.h"
#include "imagelib/ImageBufferBmp.h"
#include "imagelib/ImageBufferPixels.h"
#include "imagelib/ImageBufferTiff.h"
#include "support/FileBytes.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Writes the low 16 bits least significant byte first, as BMP and little-endian TIFF need: 0x1234
// gives the bytes 0x34, 0x12.
std::string Le16(unsigned v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string Le32(uint32_t v)
{
    // Low half first, then high half: Le32(180) is B4 00 00 00.
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

void Put32(std::string& bytes, size_t at, uint32_t v)
{
    // Overwrites four bytes at the given offset in place, so the length of the file image stays
    // the same; the damage cases below rely on this.
    bytes.replace(at, 4, Le32(v));
}

void Put16(std::string& bytes, size_t at, unsigned v)
{
    bytes.replace(at, 2, Le16(v));
}

// The output of a shell command; status -1 when it did not run or failed.
std::string RunCommand(const std::string& command, int* status)
{
    std::string out;
    // Appending 2>/dev/null drops the command's error output, so only its standard output is
    // collected.
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char chunk[4096];
    size_t n;
    // Reads in 4096-byte chunks until fread returns 0, so output of any length, including binary
    // pixel data, is kept whole.
    while ((n = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0)
        out.append(chunk, n);
    const int rc = ::pclose(pipe);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// The independent readers are Debian's libtiff-tools and imagemagick, which `make test`
// installs: a machine without them fails these tests rather than skipping them.
bool HaveTool(const char* tool)
{
    int status = 0;
    // command -v exits with 0 only when the shell finds the tool; the printed path is ignored and
    // only the status counts.
    RunCommand(std::string("command -v ") + tool, &status);
    if (status != 0)
        ADD_FAILURE() << tool << " is missing (Debian packages libtiff-tools and imagemagick; make deps installs them)";
    return status == 0;
}

// The picture as a binary PPM, for ImageMagick to convert.
std::string Ppm(const Picture& p)
{
    // For a 5 x 4 picture the header is "P6\n5 4\n255\n", then 60 bytes of red, green, blue with
    // the top row first.
    std::string bytes = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    for (COLORREF c : p.pixels)
        bytes += std::string{char(GetRValue(c)), char(GetGValue(c)), char(GetBValue(c))};
    return bytes;
}

// A BMP made here from the format's layout: 8 bits with the 3-3-2 table, 24 or 32 bits
// blue, green, red; rows bottom-up unless topDown.
std::string Bmp(const Picture& p, int bits, bool topDown = false)
{
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits need 15 bytes, and (120 +
    // 31) / 32 * 4 gives 16; at 8 bits, (40 + 31) / 32 * 4 gives 8.
    const uint32_t stride = (uint32_t(p.width) * bits + 31) / 32 * 4;
    const uint32_t table = bits == 8 ? 1024 : 0;
    // The 14-byte file header and the 40-byte info header come first, then the 1024-byte colour
    // table at 8 bits. Pixels therefore start at 1078 for 8 bits and at 54 otherwise.
    const uint32_t offset = 14 + 40 + table;
    // The file header: signature, total size, a zero reserved word, and the pixel offset at byte
    // 10.
    std::string bytes = "BM" + Le32(offset + stride * p.height) + Le32(0) + Le32(offset);
    // The info header: size 40 at 14, width at 18, height at 22 (negative when topDown), planes at
    // 26, bit count at 28, compression 0 at 30, resolution 2835 at 38 and 42, colours used at 46.
    // The damage cases patch these same offsets.
    bytes += Le32(40) + Le32(p.width) + Le32(uint32_t(topDown ? -p.height : p.height)) + Le16(1) + Le16(bits) +
             Le32(0) + Le32(0) + Le32(2835) + Le32(2835) + Le32(bits == 8 ? 256 : 0) + Le32(0);
    // 256 four-byte entries in blue, green, red, zero order, taken from TableColor so that
    // PackedIndex finds each colour again.
    for (int i = 0; bits == 8 && i < 256; ++i) {
        const COLORREF c = TableColor(i);
        bytes += std::string{char(GetBValue(c)), char(GetGValue(c)), char(GetRValue(c)), 0};
    }
    for (int i = 0; i < p.height; ++i) {
        // A bottom-up file stores the last picture row first; with height 3, file row 0 holds y =
        // 2.
        const int y = topDown ? i : p.height - 1 - i;
        std::string row;
        for (int x = 0; x < p.width; ++x) {
            const COLORREF c = p.at(x, y);
            if (bits == 8)
                row += char(PackedIndex(c));
            else
                row += std::string{char(GetBValue(c)), char(GetGValue(c)), char(GetRValue(c))} +
                       (bits == 32 ? std::string(1, '\0') : "");
        }
        // Pads the row with zero bytes up to the stride computed above.
        row.resize(stride, '\0');
        bytes += row;
    }
    return bytes;
}

// Each test writes its files into one TestFolder, and Write returns the path so a reader can take
// it directly.
class ImageFilesTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return m_folder.PathOf(name); }
    std::string Write(const char* name, const std::string& bytes) const
    {
        WriteBytes(m_folder.PathOf(name), bytes);
        return m_folder.PathOf(name);
    }

    TestFolder m_folder{"vrd_imagefiles"};
};

// Offset 0 "II" 42 8; 12 entries from 10; no next directory at 154; 8, 8, 8 at 158; the
// resolutions at 164 and 172; the pixels from 180, top line first, red, green, blue.
TEST_F(ImageFilesTest, TiffWriterLayout)
{
    BufferPtr b = PatternBuffer(3, 2, 24);
    const std::string path = PathOf("layout.tif");
    int error = -1;
    ASSERT_TRUE(ImageBufferWriteTiff(b.get(), path.c_str(), &error));
    EXPECT_EQ(error, 0);
    // A SHORT (type 3) with a count of one is stored in the first two bytes of the four-byte value
    // field and padded with zero. Every other entry, including the three-SHORT bits-per-sample
    // entry, holds a 32-bit value or offset.
    const auto entry = [](unsigned tag, unsigned type, uint32_t count, uint32_t value) {
        return Le16(tag) + Le16(type) + Le32(count) + (type == 3 && count == 1 ? Le16(value) + Le16(0) : Le32(value));
    };
    // The 8-byte header, then the 16-bit entry count at 8, so entries start at 10 and each takes
    // 12 bytes.
    std::string expected = "II" + Le16(42) + Le32(8) + Le16(12);
    // Standard TIFF tags: width 3, length 2, bits per sample at offset 158, no compression, RGB,
    // one strip at 180, three samples, two rows per strip, 18 = 3 x 2 x 3 pixel bytes, resolutions
    // at 164 and 172, and unit 2 for inches.
    expected += entry(256, 4, 1, 3) + entry(257, 4, 1, 2) + entry(258, 3, 3, 158) + entry(259, 3, 1, 1) +
                entry(262, 3, 1, 2) + entry(273, 4, 1, 180) + entry(277, 3, 1, 3) + entry(278, 3, 1, 2) +
                entry(279, 4, 1, 18) + entry(282, 5, 1, 164) + entry(283, 5, 1, 172) + entry(296, 3, 1, 2);
    // 3779 pixels per metre: trunc(3779 x 25.4 / 1000 + 0.1) = 96 dots per inch.
    expected += Le32(0) + Le16(8) + Le16(8) + Le16(8) + Le32(96) + Le32(1) + Le32(96) + Le32(1);
    // 8 + 2 + 12 x 12 + 4 + 6 + 8 + 8 = 180, so the pixel data begins exactly where the strip
    // offset says.
    ASSERT_EQ(expected.size(), 180u);
    const Picture p = Pattern(3, 2, 24);
    for (COLORREF c : p.pixels)
        expected += std::string{char(GetRValue(c)), char(GetGValue(c)), char(GetBValue(c))};
    EXPECT_EQ(ReadBytes(path), expected);

    // 8 bits are refused and nothing is written; a folder that is not there cannot be opened.
    BufferPtr eight = PatternBuffer(3, 2, 8);
    EXPECT_FALSE(ImageBufferWriteTiff(eight.get(), PathOf("eight.tif").c_str(), &error));
    EXPECT_EQ(error, kImageErrorNotSupported);
    // The depth is refused before the file is created, so no empty file remains.
    EXPECT_FALSE(std::filesystem::exists(PathOf("eight.tif")));
    EXPECT_FALSE(ImageBufferWriteTiff(b.get(), PathOf("none/x.tif").c_str(), &error));
    EXPECT_EQ(error, kImageErrorOpenFailed);
}

// A BMP may say any resolution, none (0) or a negative one among them. The TIFF of it
// says trunc(pixels per metre x 25.4 / 1000 + 0.1) dots per inch where that is at least
// one; below that it says the library's default of 400, which is also what reading a
// TIFF without a resolution gives.
TEST_F(ImageFilesTest, TiffResolutionFromAnyBmpResolution)
{
    // Each case sets both BMP resolution fields to pelsPerMetre.
    struct Case {
        int32_t pelsPerMetre;
        uint32_t dpi;            // in the TIFF
        int32_t readBack;        // pixels per metre of the TIFF read back
    };
    // 2835 x 0.0254 + 0.1 = 72.1, giving 72 dpi, which reads back as 2834. 39 gives 1.09, so 1
    // dpi, read back as 39. 35 gives 0.99, truncated to 0, so 400. INT32_MAX gives 54546084 dpi
    // and still reads back as 15748. 400 dpi reads back as 15748.
    const Case cases[] = {
        {2835, 72, 2834},        {39, 1, 39},          {35, 400, 15748},
        {0, 400, 15748},         {-1, 400, 15748},     {-3780, 400, 15748},
        {INT32_MIN, 400, 15748}, {INT32_MAX, 54546084, 15748},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pelsPerMetre);
        std::string bmp = Bmp(Pattern(3, 2, 24), 24);
        // Offsets 38 and 42 are the horizontal and vertical resolution of the BMP built above.
        Put32(bmp, 38, uint32_t(c.pelsPerMetre));
        Put32(bmp, 42, uint32_t(c.pelsPerMetre));
        BufferPtr b = NewBuffer();
        ASSERT_TRUE(ImageBufferReadBmp(b.get(), Write("in.bmp", bmp).c_str(), 24, nullptr));
        ASSERT_EQ(b->header.biXPelsPerMeter, c.pelsPerMetre);
        const std::string tif = PathOf("out.tif");
        ASSERT_TRUE(ImageBufferWriteTiff(b.get(), tif.c_str(), nullptr));
        // Bytes 164 to 179 are the two rationals: dpi over 1, twice.
        EXPECT_EQ(ReadBytes(tif).substr(164, 16), Le32(c.dpi) + Le32(1) + Le32(c.dpi) + Le32(1));
        BufferPtr in = NewBuffer();
        ASSERT_TRUE(ImageBufferReadTiff(in.get(), tif.c_str(), 24, nullptr));
        EXPECT_EQ(in->header.biXPelsPerMeter, c.readBack);
        EXPECT_EQ(Snapshot(in.get()), Pattern(3, 2, 24));
    }
}

TEST_F(ImageFilesTest, WrittenTiffOpensInLibtiffAndImageMagick)
{
    if (!HaveTool("tiffinfo") || !HaveTool("convert"))
        return;
    struct Case {
        int width, height, bits, dpi;
    };
    // The 32-bit case checks that the fourth byte is not written as a sample: tiffinfo must report
    // RGB, and the raw output is three bytes a pixel.
    for (const Case& c : {Case{5, 3, 24, 300}, Case{1, 1, 32, 72}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bits);
        BufferPtr b = NewBuffer();
        ASSERT_TRUE(ImageBufferCreate(b.get(), c.width, c.height, c.bits, c.dpi, nullptr));
        const Picture p = Pattern(c.width, c.height, c.bits);
        Paint(b.get(), p);
        const std::string path = PathOf("ours.tif");
        ASSERT_TRUE(ImageBufferWriteTiff(b.get(), path.c_str(), nullptr));

        int status = 0;
        const std::string info = RunCommand("tiffinfo '" + path + "'", &status);
        EXPECT_EQ(status, 0) << info;
        EXPECT_NE(info.find("Image Width: " + std::to_string(c.width) + " Image Length: " + std::to_string(c.height)),
                  std::string::npos) << info;
        EXPECT_NE(info.find("Resolution: " + std::to_string(c.dpi) + ", " + std::to_string(c.dpi) + " pixels/inch"),
                  std::string::npos) << info;
        EXPECT_NE(info.find("Photometric Interpretation: RGB color"), std::string::npos) << info;

        // ImageMagick's size and resolution, then the pixels as raw red, green, blue.
        std::string expected = std::to_string(c.width) + " " + std::to_string(c.height) + " " +
                               std::to_string(c.dpi) + " " + std::to_string(c.dpi) + " PixelsPerInch\n";
        for (COLORREF v : p.pixels)
            expected += std::string{char(GetRValue(v)), char(GetGValue(v)), char(GetBValue(v))};
        // ImageMagick writes the info line first and then the raw 8-bit red, green, blue to the
        // same output, so one string comparison checks both.
        EXPECT_EQ(RunCommand("convert '" + path + "' -format '%w %h %x %y %U\\n' -write info:- -depth 8 rgb:-", &status),
                  expected);
        EXPECT_EQ(status, 0);
    }
}

TEST_F(ImageFilesTest, BmpWrittenByImageMagickReadsBack)
{
    if (!HaveTool("convert"))
        return;
    // 5 x 4 table colours: twenty of them, so that ImageMagick's palette BMP has 8 bits.
    const Picture p = Pattern(5, 4, 8);
    const std::string ppm = Write("in.ppm", Ppm(p));
    const std::string bmp3 = PathOf("bmp3.bmp"), bmp5 = PathOf("v5.bmp"), palette = PathOf("palette.bmp");
    int status = 0;
    RunCommand("convert '" + ppm + "' -write 'BMP3:" + bmp3 + "' -write '" + bmp5 +
                   "' -type Palette -compress none 'BMP3:" + palette + "'",
               &status);
    ASSERT_EQ(status, 0);
    struct Case {
        std::string path;
        int request;   // bits asked of the reader
        int bits;      // depth of the buffer read
    };
    // The v5 file tests that the reader accepts headers longer than 40 bytes. The palette case
    // asks for 24 bits but gets 8, because the file's own depth wins there, while the 24-bit file
    // asked for at 8 is reduced.
    const Case cases[] = {
        {bmp3, 24, 24},      // 40-byte header
        {bmp5, 24, 24},      // ImageMagick's default: the 124-byte header
        {bmp3, 8, 8},        // converted to the 3-3-2 table
        {palette, 24, 8},    // its own table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at " + std::to_string(c.request));
        int error = -1;
        EXPECT_TRUE(ImageBufferProbeBmp(c.path.c_str(), &error));
        BufferPtr b = NewBuffer();
        ASSERT_TRUE(ImageBufferReadBmp(b.get(), c.path.c_str(), c.request, &error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(b->header.biBitCount, c.bits);
        Picture got(5, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_TRUE(ImageBufferGetPixel(b.get(), x, y, &got.at(x, y)));
        EXPECT_EQ(got, p);
    }
}

TEST_F(ImageFilesTest, TiffWrittenByImageMagickReadsBack)
{
    if (!HaveTool("convert"))
        return;
    const Picture p = Pattern(5, 3, 24);
    const std::string ppm = Write("in.ppm", Ppm(p));
    const std::string mm = PathOf("mm.tif"), cm = PathOf("cm.tif"), ii = PathOf("ii.tif");
    int status = 0;
    RunCommand("convert '" + ppm + "' -compress none -define tiff:endian=msb -define tiff:rows-per-strip=1 -write '" +
                   mm + "' +define tiff:endian -define tiff:rows-per-strip=2 -density 59.06 -units PixelsPerCentimeter"
                   " -write '" + cm + "' -density 150 -units PixelsPerInch '" + ii + "'",
               &status);
    ASSERT_EQ(status, 0);
    struct Case {
        std::string path;
        int request;
        int pelsPerMetre;
    };
    // Three byte-order and strip layouts share one picture; the cm file is read at 8 bits, so its
    // colours pass through the reduction.
    const Case cases[] = {
        {mm, 24, 15748},   // "MM", a strip a row, no resolution: the library's 400 dots per inch
        {cm, 8, 5905},     // 59.06 per centimetre: 150 dots per inch; strips of two rows
        {ii, 24, 5905},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BufferPtr b = NewBuffer();
        int error = -1;
        ASSERT_TRUE(ImageBufferReadTiff(b.get(), c.path.c_str(), c.request, &error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(b->header.biBitCount, c.request);
        EXPECT_EQ(b->header.biXPelsPerMeter, c.pelsPerMetre);
        // The expected picture is the pattern with each colour passed through Stored for the
        // requested depth, so at 24 bits it stays as it is.
        EXPECT_EQ(Snapshot(b.get()), Mapped(p, 0, 0, 5, 3, [&](COLORREF v) { return Stored(v, c.request); }));
    }
}

// Our own files read back: the page bitmap's BMP with its resolution, the TIFF at 24 and
// 8 bits, and a top-down BMP and a TIFF in rows padded to even lengths (compression 32771).
TEST_F(ImageFilesTest, OwnFilesAndLayoutVariantsReadBack)
{
    BufferPtr b = PatternBuffer(3, 2, 24);
    const Picture p = Pattern(3, 2, 24);
    const std::string bmp = PathOf("page.bmp"), tif = PathOf("page.tif");
    ASSERT_TRUE(ImageBufferWriteBmp(b.get(), bmp.c_str(), nullptr));
    ASSERT_TRUE(ImageBufferWriteTiff(b.get(), tif.c_str(), nullptr));
    BufferPtr in = NewBuffer();
    ASSERT_TRUE(ImageBufferReadBmp(in.get(), bmp.c_str(), 24, nullptr));
    EXPECT_EQ(Snapshot(in.get()), p);
    // The buffer's 96 dpi is 3779 pixels per metre; the BMP keeps that value, and the TIFF's 96
    // dpi reads back as 96 / 0.0254 = 3779.5, which truncates to 3779.
    EXPECT_EQ(in->header.biXPelsPerMeter, 3779);
    ASSERT_TRUE(ImageBufferReadTiff(in.get(), tif.c_str(), 24, nullptr));
    EXPECT_EQ(Snapshot(in.get()), p);
    EXPECT_EQ(in->header.biXPelsPerMeter, 3779);
    ASSERT_TRUE(ImageBufferReadTiff(in.get(), tif.c_str(), 8, nullptr));
    EXPECT_EQ(Snapshot(in.get()), Mapped(p, 0, 0, 3, 2, [](COLORREF v) { return Stored(v, 8); }));

    for (int bits : {8, 24, 32}) {
        const Picture q = Pattern(5, 3, bits);
        // The same path is rewritten on each pass. The top-down file at 8, 24 and 32 bits must
        // give back q, with its top row first.
        ASSERT_TRUE(ImageBufferReadBmp(in.get(), Write("down.bmp", Bmp(q, bits, true)).c_str(), 24, nullptr)) << bits;
        EXPECT_EQ(Snapshot(in.get()), q) << bits;
    }

    // Rows of 9 bytes padded to 10.
    std::string padded = ReadBytes(tif).substr(0, 180);
    // Entry 3 is compression; its value field at 10 + 36 + 8 = 54 becomes 32771.
    Put16(padded, 10 + 3 * 12 + 8, 32771);
    // Entry 8 is the strip byte count at 114: two rows of 9 pixel bytes plus one pad byte each
    // makes 20.
    Put32(padded, 10 + 8 * 12 + 8, 20);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            padded += std::string{char(GetRValue(p.at(x, y))), char(GetGValue(p.at(x, y))), char(GetBValue(p.at(x, y)))};
        // The pad byte is 0x7F rather than zero, so a reader that took it as pixel data would show
        // a wrong colour.
        padded += '\x7F';
    }
    ASSERT_TRUE(ImageBufferReadTiff(in.get(), Write("padded.tif", padded).c_str(), 24, nullptr));
    EXPECT_EQ(Snapshot(in.get()), p);
}

// what labels the trace, apply edits a good file image in place, and error is the number the
// reader must report; apply is null for the missing-file cases, which never call it.
struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    int error;
};

// Reads the damaged file into a buffer that holds the pattern: the error, and the
// buffer as it was.
void ExpectRefused(const std::string& path, const Damage& d, bool tiff)
{
    SCOPED_TRACE(d.what);
    // The buffer holds a 4 x 2 picture while the files are 5 x 3, so any partial read would change
    // its Snapshot.
    BufferPtr b = PatternBuffer(4, 2, 24);
    int error = 0;
    EXPECT_FALSE(tiff ? ImageBufferReadTiff(b.get(), path.c_str(), 24, &error)
                      : ImageBufferReadBmp(b.get(), path.c_str(), 24, &error));
    EXPECT_EQ(error, d.error);
    EXPECT_EQ(Snapshot(b.get()), Pattern(4, 2, 24));
    if (!tiff) {
        error = 0;
        EXPECT_FALSE(ImageBufferProbeBmp(path.c_str(), &error));
        // The BMP probe must refuse the same file with the same error number, except in a
        // no-memory case, where it is expected to leave 0.
        EXPECT_EQ(error, d.error == kImageErrorNoMemory ? 0 : d.error);
    }
}

TEST_F(ImageFilesTest, DamagedBmpIsRefused)
{
    const std::string good = Bmp(Pattern(5, 3, 24), 24);
    const std::string good8 = Bmp(Pattern(5, 3, 8), 8);
    const int invalid = kImageErrorInvalidFile;
    // Offsets follow the Bmp layout: 53 bytes is one short of the 54-byte headers, 32769 is just
    // past the width limit, and 30000 rows need far more bytes than the file holds.
    const Damage damages[] = {
        {"empty", [](std::string& b) { b.clear(); }, invalid},
        {"header cut", [](std::string& b) { b.resize(53); }, invalid},
        {"last row cut", [](std::string& b) { b.resize(b.size() - 1); }, invalid},
        {"signature", [](std::string& b) { b[1] = 'A'; }, invalid},
        {"4 bits", [](std::string& b) { Put16(b, 28, 4); }, invalid},
        {"1 bit", [](std::string& b) { Put16(b, 28, 1); }, invalid},
        {"12 bits", [](std::string& b) { Put16(b, 28, 12); }, invalid},
        {"run-length compressed", [](std::string& b) { Put32(b, 30, 1); }, invalid},
        {"bit fields", [](std::string& b) { Put32(b, 30, 3); }, invalid},
        {"width 0", [](std::string& b) { Put32(b, 18, 0); }, invalid},
        {"negative width", [](std::string& b) { Put32(b, 18, uint32_t(-5)); }, invalid},
        {"height 0", [](std::string& b) { Put32(b, 22, 0); }, invalid},
        {"lowest height", [](std::string& b) { Put32(b, 22, 0x80000000u); }, invalid},
        {"width past the limit", [](std::string& b) { Put32(b, 18, 32769); }, invalid},
        {"rows past the file", [](std::string& b) { Put32(b, 22, 30000); }, invalid},
        {"planes", [](std::string& b) { Put16(b, 26, 2); }, invalid},
        {"header of 12 bytes", [](std::string& b) { Put32(b, 14, 12); }, invalid},
        {"header past the file", [](std::string& b) { Put32(b, 14, 0xFFFFFFF0u); }, invalid},
        {"pixels in the header", [](std::string& b) { Put32(b, 10, 40); }, invalid},
        {"pixels past the file", [](std::string& b) { Put32(b, 10, uint32_t(b.size())); }, invalid},
        {"pixels far past the file", [](std::string& b) { Put32(b, 10, 0xFFFFFFFFu); }, invalid},
    };
    for (const Damage& d : damages) {
        std::string bytes = good;
        d.apply(bytes);
        ExpectRefused(Write("bad.bmp", bytes), d, false);
    }
    // At 8 bits, 301 colours exceed a 256-entry table, and a pixel offset of 54 + 1023 leaves one
    // byte too few for the 1024-byte table.
    const Damage damages8[] = {
        {"301 colours", [](std::string& b) { Put32(b, 46, 301); }, invalid},
        {"table over the pixels", [](std::string& b) { Put32(b, 10, 54 + 1023); }, invalid},
    };
    for (const Damage& d : damages8) {
        std::string bytes = good8;
        d.apply(bytes);
        ExpectRefused(Write("bad8.bmp", bytes), d, false);
    }
    ExpectRefused(PathOf("missing.bmp"), Damage{"missing", nullptr, kImageErrorOpenFailed}, false);
    // A folder can be named but not read as a file, so it fails with the same open error as a
    // missing file.
    ExpectRefused(m_folder.Path().string(), Damage{"folder", nullptr, kImageErrorOpenFailed}, false);
}

TEST_F(ImageFilesTest, DamagedTiffIsRefused)
{
    BufferPtr source = PatternBuffer(5, 3, 24);
    const std::string path = PathOf("good.tif");
    ASSERT_TRUE(ImageBufferWriteTiff(source.get(), path.c_str(), nullptr));
    const std::string good = ReadBytes(path);
    const int invalid = kImageErrorInvalidFile;
    // Entry i of the directory starts at 10 + 12 i: tag, type, count, value.
    const auto value = [](int i) { return size_t(10 + 12 * i + 8); };
    // 152 bytes cuts into the entries, which end at 154. 1000 entries need 12000 bytes. Size minus
    // 44 puts the 45-byte strip one byte past the end. Rows per strip 1 with one strip offset
    // covers only one of the three rows, and a byte count of 44 is one short. Only the width of
    // 40000 reports no-memory, unlike the BMP width limit.
    const Damage damages[] = {
        {"152 bytes", [](std::string& b) { b.resize(152); }, invalid},
        {"byte order", [](std::string& b) { b[0] = 'I'; b[1] = 'M'; }, invalid},
        {"big-endian mark on a little-endian file", [](std::string& b) { b[0] = b[1] = 'M'; }, invalid},
        {"magic", [](std::string& b) { Put16(b, 2, 43); }, invalid},
        {"directory past the file", [](std::string& b) { Put32(b, 4, uint32_t(b.size()) - 1); }, invalid},
        {"no entries", [](std::string& b) { Put16(b, 8, 0); }, invalid},
        {"1025 entries", [](std::string& b) { Put16(b, 8, 1025); }, invalid},
        {"entries past the file", [](std::string& b) { Put16(b, 8, 1000); }, invalid},
        {"width 0", [&](std::string& b) { Put32(b, value(0), 0); }, invalid},
        {"height 0", [&](std::string& b) { Put32(b, value(1), 0); }, invalid},
        {"width past the limit", [&](std::string& b) { Put32(b, value(0), 40000); }, kImageErrorNoMemory},
        {"samples of 16 bits", [](std::string& b) { Put16(b, 158, 16); }, invalid},
        {"bits per sample past the file", [&](std::string& b) { Put32(b, value(2), 0xFFFFFFF0u); }, invalid},
        {"LZW", [&](std::string& b) { Put16(b, value(3), 5); }, invalid},
        {"grey", [&](std::string& b) { Put16(b, value(4), 1); }, invalid},
        {"strip past the file", [&](std::string& b) { Put32(b, value(5), uint32_t(b.size()) - 44); }, invalid},
        {"strip far past the file", [&](std::string& b) { Put32(b, value(5), 0xFFFFFFFFu); }, invalid},
        {"two samples", [&](std::string& b) { Put16(b, value(6), 2); }, invalid},
        {"rows per strip 0", [&](std::string& b) { Put16(b, value(7), 0); }, invalid},
        {"one row a strip, one strip given", [&](std::string& b) { Put16(b, value(7), 1); }, invalid},
        {"byte count short", [&](std::string& b) { Put32(b, value(8), 44); }, invalid},
        {"a reduced image", [](std::string& b) { Put16(b, 10 + 11 * 12, 254); Put16(b, 10 + 11 * 12 + 8, 1); }, invalid},
        {"width as text", [](std::string& b) { Put16(b, 10 + 2, 2); }, invalid},
        {"last row cut", [](std::string& b) { b.resize(b.size() - 1); }, invalid},
    };
    for (const Damage& d : damages) {
        std::string bytes = good;
        d.apply(bytes);
        ExpectRefused(Write("bad.tif", bytes), d, true);
    }
    // The reader's buffer must stay untouched when the file cannot be opened at all.
    ExpectRefused(PathOf("missing.tif"), Damage{"missing", nullptr, kImageErrorOpenFailed}, true);
}

} // namespace
