// The image buffer and its BMP writer: the layout of the page bitmap file, the rules for
// depth, resolution and size, and a failed write that keeps the previous file; row
// access, resizing and releasing the block; every operation on a buffer without a block.
#include "ImageTestSupport.h"
#include "imagelib/CImageBuffer.h"
#include "imagelib/ImageBufferBmp.h"
#include "imagelib/ImageBufferPixels.h"
#include "imagelib/ImageBufferTiff.h"
#include "imagelib/ImageBufferTransforms.h"
#include "platform/CPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

uint32_t Dword(const std::vector<unsigned char>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Word(const std::vector<unsigned char>& b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

std::vector<unsigned char> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ImageBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("vrd_bmp_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_buffer = ImageBufferAlloc(nullptr, nullptr);
        ASSERT_NE(m_buffer, nullptr);
    }
    void TearDown() override
    {
        ImageBufferFree(m_buffer);
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
    CImageBuffer* m_buffer = nullptr;
};

// An A4 page at 96 dpi: 794 x 1123 pixels, rows of 2384 bytes, the pixels from offset
// 54, a file of 14 + 40 + 2384 x 1123 + 4 bytes, 3779 pixels per metre.
TEST_F(ImageBufferTest, PageBitmapFileHasTheBmpLayout)
{
    int error = -1;
    ASSERT_TRUE(ImageBufferCreate(m_buffer, 794, 1123, 24, 96, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(m_buffer->stride, 2384);
    // The top line red at x 0, the bottom line blue at x 793.
    BYTE* top = ImageBufferGetRow(m_buffer, 0);
    BYTE* bottom = ImageBufferGetRow(m_buffer, 1122);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    top[2] = 0xFF;
    bottom[3 * 793] = 0xFF;
    EXPECT_EQ(ImageBufferGetRow(m_buffer, 1123), nullptr);
    EXPECT_EQ(ImageBufferGetRow(m_buffer, -1), nullptr);

    const fs::path path = m_dir / "page.bmp";
    ASSERT_TRUE(ImageBufferWriteBmp(m_buffer, path.c_str(), &error));
    EXPECT_EQ(error, 0);
    const std::vector<unsigned char> file = ReadAll(path);
    const size_t size = 14 + 40 + 2384u * 1123u + 4;
    ASSERT_EQ(file.size(), size);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Dword(file, 2), size);
    EXPECT_EQ(Dword(file, 6), 0u);
    EXPECT_EQ(Dword(file, 10), 54u);
    EXPECT_EQ(Dword(file, 14), 40u);
    EXPECT_EQ(Dword(file, 18), 794u);
    EXPECT_EQ(Dword(file, 22), 1123u);
    EXPECT_EQ(Word(file, 26), 1);
    EXPECT_EQ(Word(file, 28), 24);
    EXPECT_EQ(Dword(file, 30), 0u);
    EXPECT_EQ(Dword(file, 34), 0u);
    EXPECT_EQ(Dword(file, 38), 3779u);
    EXPECT_EQ(Dword(file, 42), 3779u);
    EXPECT_EQ(Dword(file, 46), 0u);
    EXPECT_EQ(Dword(file, 50), 0u);
    // Bottom-up rows: the bottom line first, the top line last.
    EXPECT_EQ(file[54 + 3 * 793], 0xFF);
    EXPECT_EQ(file[54 + 2384u * 1122u + 2], 0xFF);
    EXPECT_EQ(Dword(file, size - 4), 0u);
}

TEST_F(ImageBufferTest, DepthResolutionAndStrideRules)
{
    struct Case {
        int width, bits, dpi;
        int stride, bitCount, pelsPerMetre;
    };
    const Case cases[] = {
        {10, 24, 96, 32, 24, 3779},   {10, 7, 96, 32, 24, 3779},    {10, 24, 0, 32, 24, 15748},
        {10, 24, 4096, 32, 24, 161259}, {10, 24, 4097, 32, 24, 15748}, {10, 8, 72, 12, 8, 2834},
        {10, 16, 96, 20, 16, 3779},   {10, 32, 96, 40, 32, 3779},   {1, 24, 1, 4, 24, 39},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ImageBufferCreate(m_buffer, c.width, 3, c.bits, c.dpi, nullptr)) << c.bits;
        EXPECT_EQ(m_buffer->stride, c.stride) << c.width << " " << c.bits;
        EXPECT_EQ(m_buffer->header.biBitCount, c.bitCount);
        EXPECT_EQ(m_buffer->header.biXPelsPerMeter, c.pelsPerMetre) << c.dpi;
        EXPECT_EQ(m_buffer->header.biClrUsed, c.bitCount == 8 ? 256u : 0u);
    }
}

TEST_F(ImageBufferTest, SizesOutOfRangeFailAndKeepTheBuffer)
{
    ASSERT_TRUE(ImageBufferCreate(m_buffer, 5, 5, 24, 96, nullptr));
    BYTE* block = m_buffer->block;
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{0, 5}, Case{5, 0}, Case{32769, 1}, Case{1, 32769}, Case{32768, 32768}}) {
        int error = 0;
        EXPECT_FALSE(ImageBufferCreate(m_buffer, c.width, c.height, 24, 96, &error)) << c.width << "x" << c.height;
        EXPECT_EQ(error, kImageErrorNoMemory);
        EXPECT_EQ(m_buffer->block, block);
        EXPECT_EQ(m_buffer->header.biWidth, 5);
    }
}

TEST_F(ImageBufferTest, WriterRefusesEightBitImagesAndBadPaths)
{
    int error = 0;
    EXPECT_FALSE(ImageBufferWriteBmp(m_buffer, (m_dir / "none.bmp").c_str(), &error));
    EXPECT_EQ(error, kImageErrorNoBlock);

    ASSERT_TRUE(ImageBufferCreate(m_buffer, 4, 4, 8, 96, nullptr));
    EXPECT_FALSE(ImageBufferWriteBmp(m_buffer, (m_dir / "eight.bmp").c_str(), &error));
    EXPECT_EQ(error, kImageErrorNotSupported);
    EXPECT_FALSE(fs::exists(m_dir / "eight.bmp"));

    ASSERT_TRUE(ImageBufferCreate(m_buffer, 4, 4, 24, 96, nullptr));
    EXPECT_FALSE(ImageBufferWriteBmp(m_buffer, (m_dir / "no such folder" / "x.bmp").c_str(), &error));
    EXPECT_EQ(error, kImageErrorOpenFailed);
}

// A write that fails part way (here: the file size limit) reports a write fault and
// leaves the file that was there.
TEST_F(ImageBufferTest, FailedWriteKeepsTheExistingFile)
{
    const fs::path path = m_dir / "page.bmp";
    {
        std::ofstream out(path, std::ios::binary);
        out << "old picture";
    }
    ASSERT_TRUE(ImageBufferCreate(m_buffer, 794, 1123, 24, 96, nullptr));

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int error = 0;
    const BOOL written = ImageBufferWriteBmp(m_buffer, path.c_str(), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, kImageErrorWriteFault);
    const std::vector<unsigned char> file = ReadAll(path);
    EXPECT_EQ(std::string(file.begin(), file.end()), "old picture");
    // No temporary file is left beside it.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(m_dir))
        entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

// The cursor: GetRow moves it, next and previous rows stay within the image.
TEST_F(ImageBufferTest, RowCursorStaysInTheImage)
{
    struct Case {
        int height;
        int start;
        const char* moves;   // n: next, p: previous
        int row;             // where the cursor ends
    };
    const Case cases[] = {
        {1, 0, "nnp", 0}, {5, 0, "nn", 2}, {5, 4, "n", 4}, {5, 0, "p", 0}, {5, 3, "ppn", 2}, {5, 1, "pppnnnnnnn", 4},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ImageBufferCreate(m_buffer, 3, c.height, 24, 96, nullptr));
        ASSERT_NE(ImageBufferGetRow(m_buffer, c.start), nullptr);
        BYTE* row = nullptr;
        for (const char* m = c.moves; *m; ++m)
            row = *m == 'n' ? ImageBufferNextRow(m_buffer) : ImageBufferPrevRow(m_buffer);
        EXPECT_EQ(m_buffer->curRow, c.row) << c.moves;
        // Row y from the top lies at the top row pointer less y strides.
        EXPECT_EQ(row, RawRow(m_buffer, c.row)) << c.moves;
        EXPECT_EQ(m_buffer->curRowPtr, row);
    }
    EXPECT_EQ(ImageBufferWidth(m_buffer), 3);
    EXPECT_EQ(ImageBufferHeight(m_buffer), 5);
    EXPECT_EQ(ImageBufferBits(m_buffer), 24);
}

// Resizing keeps the bytes of the block where they were: the old rows (bottom-up) stay
// the bottom rows while the width stays, new rows are zero; the header and colour table
// stay, with the new size.
TEST_F(ImageBufferTest, ResizeKeepsTheBlockBytes)
{
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        BufferPtr b = PatternBuffer(5, 3, bits);
        const Picture before = Pattern(5, 3, bits);
        int error = -1;
        ASSERT_TRUE(ImageBufferResize(b.get(), 5, 6, &error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(b->header.biHeight, 6);
        EXPECT_EQ(Dword(std::vector<unsigned char>(b->block, b->block + 40), 8), 6u);
        EXPECT_EQ(b->header.biXPelsPerMeter, 3779);
        Picture expected(5, 6, bits == 8 ? TableColor(0) : RGB(0, 0, 0));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                expected.at(x, y + 3) = before.at(x, y);
        EXPECT_EQ(Snapshot(b.get()), expected);
        EXPECT_EQ(ImageBufferGetRow(b.get(), 5), RawRow(b.get(), 5));

        // Fewer rows: the bottom ones stay.
        ASSERT_TRUE(ImageBufferResize(b.get(), 5, 2, nullptr));
        Picture lower(5, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x)
                lower.at(x, y) = before.at(x, y + 1);
        EXPECT_EQ(Snapshot(b.get()), lower);

        // Another width: a block of the new stride and size.
        ASSERT_TRUE(ImageBufferResize(b.get(), 1, 1, nullptr));
        EXPECT_EQ(b->stride, 4);
        EXPECT_EQ(b->blockSize, size_t(40 + (bits == 8 ? 1024 : 0) + 4 + 4));
        EXPECT_FALSE(ImageBufferResize(b.get(), 0, 1, &error));
        EXPECT_EQ(error, kImageErrorNoMemory);
        EXPECT_FALSE(ImageBufferResize(b.get(), 32769, 1, &error));
        EXPECT_EQ(b->header.biWidth, 1);
    }
}

TEST_F(ImageBufferTest, ReleaseBlockKeepsOnlyTheHeap)
{
    int heap = 0;
    CImageBuffer* b = ImageBufferAlloc(&heap, nullptr);
    ASSERT_TRUE(ImageBufferCreate(b, 4, 4, 8, 96, nullptr));
    ASSERT_NE(ImageBufferCreatePalette(b, nullptr), nullptr);
    ImageBufferReleaseBlock(b);
    EXPECT_EQ(b->heap, &heap);
    EXPECT_EQ(b->block, nullptr);
    EXPECT_EQ(b->pixels, nullptr);
    EXPECT_EQ(b->gdiObject, nullptr);
    EXPECT_EQ(b->topRowPtr, nullptr);
    EXPECT_EQ(b->curRowPtr, nullptr);
    EXPECT_EQ(b->stride, 0);
    EXPECT_EQ(b->lastRow, 0);
    EXPECT_EQ(b->header.biWidth, 0);
    // The buffer takes a new block after.
    EXPECT_TRUE(ImageBufferCreate(b, 2, 2, 24, 96, nullptr));
    ImageBufferFree(b);
}

// A new image starts without a palette, whatever the buffer held before: a palette made
// from an earlier 8-bit image belongs to neither a 24-bit image nor a fresh colour table.
TEST_F(ImageBufferTest, NewImageHasNoPalette)
{
    for (int bits : {24, 8}) {
        SCOPED_TRACE(bits);
        BufferPtr b = MakeBuffer(4, 4, 8);
        ASSERT_NE(ImageBufferCreatePalette(b.get(), nullptr), nullptr);
        ASSERT_TRUE(ImageBufferCreate(b.get(), 3, 2, bits, 96, nullptr));
        EXPECT_EQ(b->gdiObject, nullptr);
        EXPECT_EQ(b->header.biBitCount, bits);
        // A palette asked of the new image is its own.
        if (bits == 8) {
            std::fill_n(b->block + 40, 3, BYTE(7));
            CPalette* palette = ImageBufferCreatePalette(b.get(), nullptr);
            ASSERT_NE(palette, nullptr);
            PALETTEENTRY first{};
            ASSERT_EQ(palette->GetPaletteEntries(0, 1, &first), 1u);
            EXPECT_EQ(RGB(first.peRed, first.peGreen, first.peBlue), RGB(7, 7, 7));
        }
    }
}

// A copy that replaces the colour table lets go of the palette made from the old one: the
// next palette asked of the buffer holds the new colours.
TEST_F(ImageBufferTest, ACopiedColourTableMakesANewPalette)
{
    const std::pair<const char*, std::function<BOOL(const CImageBuffer*, CImageBuffer*)>> copies[] = {
        {"copy", [](const CImageBuffer* s, CImageBuffer* d) { return ImageBufferCopy(s, d, nullptr); }},
        {"colour table", [](const CImageBuffer* s, CImageBuffer* d) { return ImageBufferCopyColorTable(s, d, nullptr); }},
    };
    for (const auto& [name, copy] : copies) {
        SCOPED_TRACE(name);
        BufferPtr source = MakeBuffer(4, 4, 8);
        std::fill_n(source->block + 40, 3, BYTE(7));
        BufferPtr dest = MakeBuffer(4, 4, 8);
        ASSERT_NE(ImageBufferCreatePalette(dest.get(), nullptr), nullptr);
        ASSERT_TRUE(copy(source.get(), dest.get()));
        EXPECT_EQ(dest->gdiObject, nullptr);
        CPalette* palette = ImageBufferCreatePalette(dest.get(), nullptr);
        ASSERT_NE(palette, nullptr);
        PALETTEENTRY first{};
        ASSERT_EQ(palette->GetPaletteEntries(0, 1, &first), 1u);
        EXPECT_EQ(RGB(first.peRed, first.peGreen, first.peBlue), RGB(7, 7, 7));
    }
}

// Every operation refuses a buffer without a block with error 4317 (and the readers a
// missing record); nothing is written.
TEST_F(ImageBufferTest, OperationsWithoutABlockGive4317)
{
    BufferPtr full = PatternBuffer(3, 3, 24);
    CImageBuffer* empty = m_buffer;
    const std::string bmp = (m_dir / "x.bmp").string(), tif = (m_dir / "x.tif").string();
    ASSERT_TRUE(ImageBufferWriteBmp(full.get(), bmp.c_str(), nullptr));
    const RECT r{0, 0, 1, 1};
    struct Case {
        const char* name;
        std::function<BOOL(int*)> run;
    };
    const Case cases[] = {
        {"resize", [&](int* e) { return ImageBufferResize(empty, 2, 2, e); }},
        {"fill rows", [&](int* e) { return ImageBufferFillRows(empty, 0, 1, 0, e); }},
        {"fill rect", [&](int* e) { return ImageBufferFillRect(empty, r, 0, e); }},
        {"offset from", [&](int* e) { return ImageBufferColorOffset(empty, full.get(), 1, 1, 1, e); }},
        {"offset to", [&](int* e) { return ImageBufferColorOffset(full.get(), empty, 1, 1, 1, e); }},
        {"offset rect", [&](int* e) { return ImageBufferColorOffsetRect(empty, r, 1, 1, 1, e); }},
        {"contrast", [&](int* e) { return ImageBufferContrast(empty, empty, 10, 0, 0, 0, e); }},
        {"copy table", [&](int* e) { return ImageBufferCopyColorTable(empty, full.get(), e); }},
        {"palette", [&](int* e) { return BOOL(ImageBufferCreatePalette(empty, e) != nullptr); }},
        {"copy", [&](int* e) { return ImageBufferCopy(full.get(), empty, e); }},
        {"copy rows", [&](int* e) { return ImageBufferCopyRows(empty, 0, full.get(), 0, 1, e); }},
        {"scaled copy", [&](int* e) { return ImageBufferScaledCopy(full.get(), r, empty, r, e); }},
        {"scaled offset", [&](int* e) { return ImageBufferScaledCopyOffset(empty, r, full.get(), r, 1, 1, 1, e); }},
        {"flip", [&](int* e) { return ImageBufferFlip(empty, 0, 1, e); }},
        {"mirror", [&](int* e) { return ImageBufferMirror(empty, 0, 1, e); }},
        {"rotate", [&](int* e) { return ImageBufferRotate180(empty, 0, 1, e); }},
        {"move rows", [&](int* e) { return ImageBufferMoveRows(empty, 0, 1, 1, e); }},
        {"transpose", [&](int* e) { return ImageBufferTranspose(full.get(), empty, e); }},
        {"shear", [&](int* e) { return ImageBufferShear(empty, full.get(), 0, 1, 0, e); }},
        {"radial", [&](int* e) { return ImageBufferRadialCorrection(full.get(), empty, 10, TRUE, e); }},
        {"write bmp", [&](int* e) { return ImageBufferWriteBmp(empty, bmp.c_str(), e); }},
        {"write tiff", [&](int* e) { return ImageBufferWriteTiff(empty, tif.c_str(), e); }},
        {"read bmp into null", [&](int* e) { return ImageBufferReadBmp(nullptr, bmp.c_str(), 24, e); }},
        {"read tiff into null", [&](int* e) { return ImageBufferReadTiff(nullptr, tif.c_str(), 24, e); }},
    };
    for (const Case& c : cases) {
        int error = 0;
        EXPECT_FALSE(c.run(&error)) << c.name;
        EXPECT_EQ(error, kImageErrorNoBlock) << c.name;
        EXPECT_EQ(empty->block, nullptr) << c.name;
    }
    EXPECT_FALSE(fs::exists(tif));
    EXPECT_EQ(Snapshot(full.get()), Pattern(3, 3, 24));
    COLORREF c = 5;
    EXPECT_FALSE(ImageBufferGetPixel(empty, 0, 0, &c));
    EXPECT_EQ(c, 0u);
    ImageBufferSetPixel(empty, 0, 0, 0);
    EXPECT_EQ(ImageBufferNextRow(empty), nullptr);
    EXPECT_EQ(ImageBufferPrevRow(empty), nullptr);
}

} // namespace
