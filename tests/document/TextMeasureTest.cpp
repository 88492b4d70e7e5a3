#include "document/CFontAttr.h"
#include "document/TextMeasure.h"
#include "platform/CRecordDC.h"
#include "platform/MeasureDC.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TextMeasureTest, TextSizeOnTheRecordingScreen)
{
    // 10 points at 96 dpi: -MulDiv(10, 96, 72) = -13, so characters 13 high, single-byte
    // characters 6 wide, double-byte 13. Pixels to 0.01 mm: x * 2540 / 96 + 0.5, truncated.
    LOGFONT lf;
    std::strcpy(lf.lfFaceName, "ＭＳ 明朝");
    lf.lfWidth = 40;   // ignored
    struct Case {
        const char* text;
        int marginX, marginY;
        SIZE size;
    };
    const Case cases[] = {
        {"ABC", 0, 0, {476, 344}},        // 18 x 13 px
        {"ABC", 2, 3, {529, 423}},        // 20 x 16 px
        {"AB\r\nあいう", 0, 0, {1032, 688}},   // 39 x 26 px
        {"", 0, 0, {0, 344}},             // one empty line
    };
    for (const Case& c : cases) {
        const SIZE size = GetTextSizeInLogFont(c.text, lf, 10, c.marginX, c.marginY);
        EXPECT_EQ(size.cx, c.size.cx) << c.text;
        EXPECT_EQ(size.cy, c.size.cy) << c.text;
    }
    EXPECT_EQ(GetTextSizeInLogFont("ABC", lf, 0, 5, 5), SIZE{});

    CFontAttr font(lf);
    font.SetPointSize(10);
    EXPECT_EQ(GetTextSizeInFont("ABC", font, 0, 0), (SIZE{476, 344}));
}

TEST(TextMeasureTest, TextIsMeasuredOnTheInstalledScreen)
{
    // A 192-dpi measuring screen doubles the pixels; the page size stays about the same.
    MeasureDCFactory previous = SetMeasureDCFactory([] {
        CRecordDC::Caps caps;
        caps.dpiX = caps.dpiY = 192;
        return std::unique_ptr<CDC>(new CRecordDC(caps));
    });
    LOGFONT lf;
    const SIZE size = GetTextSizeInLogFont("ABC", lf, 10, 0, 0);   // 27 px: 39 x 27 -> ...
    SetMeasureDCFactory(previous);
    EXPECT_EQ(size, (SIZE{516, 357}));
    EXPECT_EQ(GetTextSizeInLogFont("ABC", lf, 10, 0, 0), (SIZE{476, 344}));
}

} // namespace
