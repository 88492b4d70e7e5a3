// The image buffer and its BMP writer: the layout of the page bitmap file, the rules for
// depth, resolution and size, and a failed write that keeps the previous file.
#include "pageview/CImageBuffer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

uint32_t Dword(const std::vector<unsigned char>& b, size_t at)
{
    // Reads four bytes as a little-endian 32-bit value, the byte order of BMP header fields.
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
        // The folder name carries the process id and the test name, so concurrent runs and
        // separate tests never share files; anything left from an earlier run is removed first.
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
    // 794 pixels of 3 bytes are 2382 bytes, padded up to the next multiple of 4.
    EXPECT_EQ(m_buffer->stride, 2384);
    // The top line red at x 0, the bottom line blue at x 793.
    BYTE* top = ImageBufferGetRow(m_buffer, 0);
    BYTE* bottom = ImageBufferGetRow(m_buffer, 1122);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // Pixels are stored blue, green, red, so byte 2 of the top row is the red of pixel 0, and byte
    // 3 × 793 of the bottom row is the blue of pixel 793.
    top[2] = 0xFF;
    bottom[3 * 793] = 0xFF;
    EXPECT_EQ(ImageBufferGetRow(m_buffer, 1123), nullptr);
    EXPECT_EQ(ImageBufferGetRow(m_buffer, -1), nullptr);

    const fs::path path = m_dir / "page.bmp";
    ASSERT_TRUE(ImageBufferWriteBmp(m_buffer, path.c_str(), &error));
    EXPECT_EQ(error, 0);
    const std::vector<unsigned char> file = ReadAll(path);
    // A 14-byte file header, a 40-byte info header, the padded rows, and 4 trailing bytes that the
    // last check expects to be zero.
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
    // 96 dpi gives 3779 pixels per metre on both axes.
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
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 30 bytes, giving a stride of 32; at 8
    // bits, 10 bytes give 12. An unsupported depth such as 7 becomes 24 bits. A dpi of 0 or above
    // 4096 falls back to the same resolution as each other. A width of 1 at 1 dpi gives a stride
    // of 4 and 39 pixels per metre.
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
        // Only 8-bit images declare a palette, of 256 entries.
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
    // A zero side, a side above 32768, or 32768 × 32768 all fail as out of memory, and the earlier
    // 5 × 5 block and header stay in place.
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
    // Writing before any successful create fails because there is no pixel block.
    EXPECT_FALSE(ImageBufferWriteBmp(m_buffer, (m_dir / "none.bmp").c_str(), &error));
    EXPECT_EQ(error, kImageErrorNoBlock);

    ASSERT_TRUE(ImageBufferCreate(m_buffer, 4, 4, 8, 96, nullptr));
    EXPECT_FALSE(ImageBufferWriteBmp(m_buffer, (m_dir / "eight.bmp").c_str(), &error));
    EXPECT_EQ(error, kImageErrorNotSupported);
    EXPECT_FALSE(fs::exists(m_dir / "eight.bmp"));

    ASSERT_TRUE(ImageBufferCreate(m_buffer, 4, 4, 24, 96, nullptr));
    // A folder that does not exist makes the open fail.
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
    // SIGXFSZ is ignored so that passing the size limit makes the write return an error instead of
    // ending the test process.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 64 KiB is far below the roughly 2.7 MB the page needs, so the write fails part way.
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
    // Exactly one regular file means the failed write left only the original file in the folder.
    for (const auto& entry : fs::directory_iterator(m_dir))
        entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

} // namespace
