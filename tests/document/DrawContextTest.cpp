/*
 * Pins down how CDrawContext maps page units (2540 per inch) to device pixels through resolution,
 * zoom percent, device origin, page offset and the physical margin, and back again. Fixed cases
 * give worked numbers, and a step-by-step reference lets random and half-pixel inputs be compared.
 * DevicePointCache must agree with PageToDevice on every point. Later tests cover clamping,
 * rejected setter values, setup from a device, copying, and how CAD writer results and groups
 * raise the context's failure count.
 */
#include "document/CDrawContext.h"
#include "document/DevicePointCache.h"
#include "document/CRecordCadWriter.h"
#include "platform/CRecordDC.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

TEST(DrawContext, PageAndDeviceAtSeveralSetUps)
{
    // Screen case: 12540 - 10500 = 2040 units, x 96 / 2540 x 1.5 = 115.65, +0.5 cut to 116, +400 =
    // 516. Going back, 116 x 2540 / 144 = 2046.1 gives 12546, a drift of 6 units. Printer case:
    // 2540 units is 600 px less 100 and 120, but the inverse does not add the margin back, so 500
    // px gives 2117.
    struct Case {
        int resolution, zoomPercent;
        POINT origin, pageOffset, physical;
        POINT page, device;      // page -> device
        POINT deviceIn, pageOut; // device -> page
    };
    // Negative case: -100 units at 96 dpi and 50 % is -1.89, +0.5 = -1.39, truncated to -1. Back,
    // -1 px is -52.9 units, +0.5 cut to -52.
    const Case cases[] = {
        // Defaults apart from the resolution.
        {96, 100, {0, 0}, {0, 0}, {0, 0}, {2540, 1270}, {96, 48}, {96, 48}, {2540, 1270}},
        // The screen view: centre origin and scroll position.
        {96, 150, {400, 300}, {10500, 14850}, {0, 0}, {12540, 14850}, {516, 300}, {516, 300}, {12546, 14850}},
        // A printer: the physical offset is subtracted on the way to the device only.
        {600, 100, {0, 0}, {0, 0}, {100, 120}, {2540, 2540}, {500, 480}, {500, 480}, {2117, 2032}},
        // Negative values are truncated toward zero after adding 0.5.
        {96, 50, {0, 0}, {0, 0}, {0, 0}, {100, -100}, {2, -1}, {1, -1}, {53, -52}},
        {72, 400, {0, 0}, {0, 0}, {0, 0}, {1, 10}, {0, 1}, {1, -1}, {9, -8}},
    };
    for (const Case& c : cases) {
        CDrawContext dcx;
        dcx.SetResolution(SIZE{c.resolution, c.resolution});
        dcx.SetZoomPercent(c.zoomPercent);
        dcx.SetDeviceOrigin(c.origin);
        dcx.SetPageOffset(c.pageOffset);
        dcx.SetPhysicalOffset(c.physical);
        EXPECT_EQ(dcx.PageToDevice(c.page), c.device) << c.resolution << " dpi " << c.zoomPercent << " %";
        EXPECT_EQ(dcx.DeviceToPage(c.deviceIn), c.pageOut) << c.resolution << " dpi " << c.zoomPercent << " %";
        // A zero-size rectangle at the page point must map both corners to that device point.
        RECT pageRect{c.page.x, c.page.y, c.page.x, c.page.y};
        EXPECT_EQ(dcx.PageToDeviceRect(pageRect), (RECT{c.device.x, c.device.y, c.device.x, c.device.y}));
    }
}

TEST(DrawContext, DefaultsAreSeventyTwoDpiAtFullSize)
{
    // With nothing set, 2540 units is 72 px: 72 dpi at 100 %, colour output, no CAD export.
    CDrawContext dcx;
    EXPECT_EQ(dcx.PageToDevice(POINT{2540, 5080}), (POINT{72, 144}));
    EXPECT_EQ(dcx.GetResolution(), (SIZE{72, 72}));
    EXPECT_EQ(dcx.GetZoomPercent(), 100);
    EXPECT_TRUE(dcx.IsColorOutput());
    EXPECT_FALSE(dcx.IsCadExport());
}

TEST(DrawContext, SizesAndBoxesIgnoreOffsets)
{
    // Sizes scale per axis without offsets: 2540 across at 96 dpi x 200 % is 192, and 1270 down at
    // 192 dpi x 200 % is also 192. A box moves its corner like a point but scales width and height
    // like sizes, and the inverse box does not add the margin back.
    CDrawContext dcx;
    dcx.SetResolution(SIZE{96, 192});
    dcx.SetZoomPercent(200);
    dcx.SetDeviceOrigin(POINT{50, 60});
    dcx.SetPageOffset(POINT{1000, 1000});
    dcx.SetPhysicalOffset(POINT{7, 9});
    EXPECT_EQ(dcx.PageToDeviceSize(SIZE{2540, 1270}), (SIZE{192, 192}));
    EXPECT_EQ(dcx.DeviceToPageSize(SIZE{192, 192}), (SIZE{2540, 1270}));
    int x = 1000 + 2540, y = 1000, w = 2540, h = 1270;
    dcx.PageToDeviceBox(&x, &y, &w, &h);
    EXPECT_EQ(x, 50 + 192 - 7);
    EXPECT_EQ(y, 60 - 9);
    EXPECT_EQ(w, 192);
    EXPECT_EQ(h, 192);
    x = 50 + 192;
    y = 60;
    w = 192;
    h = 192;
    dcx.DeviceToPageBox(&x, &y, &w, &h);
    EXPECT_EQ(x, 1000 + 2540);
    EXPECT_EQ(y, 1000);
    EXPECT_EQ(w, 2540);
    EXPECT_EQ(h, 1270);
    dcx.PageToDeviceBox(nullptr, &y, &w, &h);   // ignored
}

// The conversion as the three steps write it: units times resolution, over units per
// inch, times zoom; plus 0.5, truncated toward zero; plus origin, minus margin, clamped.
namespace {
// Works in double so offset, origin and margin can't overflow before the clamp. For example, 12540
// at offset 10500, 96 dpi, 150 % and origin 400 gives trunc(115.65 + 0.5) + 400 = 516.
int ReferenceAxis(int page, int offset, int resolution, int zoomPercent, int origin, int physical)
{
    const double v = std::trunc((page - double(offset)) * resolution / 2540.0 * (zoomPercent / 100.0) + 0.5) +
                     origin - double(physical);
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}
}   // namespace

// The quick path multiplies by the whole scale at once; it must give the same pixel as
// the three steps everywhere, also where a value lands on a half pixel exactly.
TEST(DrawContext, PageToDeviceMatchesTheStepByStepConversion)
{
    // Each resolution and zoom pair gets a random origin, offset and margin, 3000 random pages,
    // and multiples of 127, 254 and 2540 units from the offset.
    std::mt19937 rng(20261215);
    const int resolutions[] = {72, 96, 120, 150, 300, 600, 1200, 2400};
    const int zooms[] = {10, 25, 33, 50, 66, 75, 100, 125, 150, 200, 400, 800, 1600};
    for (int resolution : resolutions)
        for (int zoom : zooms) {
            CDrawContext dcx;
            dcx.SetResolution(SIZE{resolution, resolution});
            dcx.SetZoomPercent(zoom);
            const POINT origin{int(rng() % 2001) - 1000, int(rng() % 2001) - 1000};
            const POINT offset{int(rng() % 40001) - 20000, int(rng() % 40001) - 20000};
            const POINT physical{int(rng() % 200), int(rng() % 200)};
            dcx.SetDeviceOrigin(origin);
            dcx.SetPageOffset(offset);
            dcx.SetPhysicalOffset(physical);
            std::vector<int> pages;
            for (int i = 0; i < 3000; ++i)
                pages.push_back(int(rng() % 200001) - 100000);
            // Page values whose device value is a whole or half pixel: 2540 page units are
            // resolution * zoom / 100 pixels.
            for (int k = -50; k <= 50; ++k) {
                pages.push_back(offset.x + k * 127);
                pages.push_back(offset.x + k * 254);
                pages.push_back(offset.x + k * 2540);
            }
            for (int page : pages) {
                // The y page sits as far from offset.y as x sits from offset.x, so both axes test
                // the same fraction against their own origin and margin.
                const POINT d = dcx.PageToDevice(POINT{page, page + offset.y - offset.x});
                ASSERT_EQ(d.x, ReferenceAxis(page, offset.x, resolution, zoom, origin.x, physical.x))
                    << resolution << " dpi " << zoom << " % page " << page;
                ASSERT_EQ(d.y, ReferenceAxis(page + offset.y - offset.x, offset.y, resolution, zoom, origin.y, physical.y))
                    << resolution << " dpi " << zoom << " % page " << page;
            }
        }
}

// Points in order (a borehole's records), in reverse, and in no order, at several set-ups:
// the cache gives PageToDevice's answer every time.
TEST(DrawContext, DevicePointCacheGivesPageToDevice)
{
    // Twenty thousand points climb in y by 0 to 6 units, and the last five thousand repeat in
    // reverse. Five thousand random points and two extremes follow. One cache serves them all in
    // sequence, so no answer may depend on earlier queries.
    std::mt19937 rng(9);
    for (const int resolution : {72, 96, 600})
        for (const int zoom : {25, 100, 400, 5000}) {
            CDrawContext dcx;
            dcx.SetResolution(SIZE{resolution, resolution});
            dcx.SetZoomPercent(zoom);
            dcx.SetDeviceOrigin(POINT{-300, 200});
            dcx.SetPageOffset(POINT{1000, -2000});
            std::vector<POINT> points;
            int y = -30000;
            for (int i = 0; i < 20000; ++i) {
                y += int(rng() % 7);
                points.push_back(POINT{int(rng() % 2000), y});
            }
            for (int i = 0; i < 5000; ++i)
                points.push_back(POINT{points[size_t(19999 - i)].x, points[size_t(19999 - i)].y});
            for (int i = 0; i < 5000; ++i)
                points.push_back(POINT{int(rng()) , int(rng())});
            points.push_back(POINT{INT_MAX, INT_MIN});
            points.push_back(POINT{INT_MAX - 1, INT_MIN + 1});
            DevicePointCache cache(dcx);
            for (const POINT& p : points)
                ASSERT_EQ(cache(p), dcx.PageToDevice(p)) << resolution << " dpi " << zoom << " % " << p.x << "," << p.y;
        }
}

TEST(DrawContext, HugeValuesStayInRange)
{
    // With zoom INT_MAX the products exceed int, so points, sizes and PointsToPage clamp to
    // INT_MAX and INT_MIN instead of wrapping.
    CDrawContext dcx;
    dcx.SetResolution(SIZE{1200, 1200});
    dcx.SetZoomPercent(INT_MAX);
    dcx.SetDeviceOrigin(POINT{400, -300});
    EXPECT_EQ(dcx.PageToDevice(POINT{INT_MAX, INT_MIN}), (POINT{INT_MAX, INT_MIN}));
    EXPECT_EQ(dcx.PageToDeviceSize(SIZE{INT_MAX, 1}).cx, INT_MAX);
    EXPECT_EQ(CDrawContext::PointsToPage(INT_MAX), INT_MAX);
}

TEST(DrawContext, SettersIgnoreInvalidValues)
{
    // Zoom 0 and -20 are ignored. Resolution axes are checked separately, so {0, 300} changes only
    // y and {-1, 0} changes nothing.
    CDrawContext dcx;
    dcx.SetZoomPercent(150);
    dcx.SetZoomPercent(0);
    dcx.SetZoomPercent(-20);
    EXPECT_EQ(dcx.GetZoomPercent(), 150);
    dcx.SetZoomPercent(33);
    EXPECT_EQ(dcx.GetZoomPercent(), 33);
    dcx.SetResolution(SIZE{0, 300});
    EXPECT_EQ(dcx.GetResolution(), (SIZE{72, 300}));
    dcx.SetResolution(SIZE{-1, 0});
    EXPECT_EQ(dcx.GetResolution(), (SIZE{72, 300}));
}

TEST(DrawContext, InitFromDeviceTakesResolutionAndMargin)
{
    // The printer caps supply 600 dpi and a 100, 120 margin. A null DC or one reporting 0 dpi
    // leaves the context as it was, so 2540 units still give 600 px.
    CRecordDC printer(CRecordDC::PrinterCaps(600, 4960, 7016, 100, 120));
    CDrawContext dcx(&printer);
    EXPECT_EQ(dcx.GetResolution(), (SIZE{600, 600}));
    EXPECT_EQ(dcx.GetPhysicalOffset(), (POINT{100, 120}));
    dcx.InitFromDC(nullptr);
    EXPECT_EQ(dcx.GetResolution(), (SIZE{600, 600}));

    CRecordDC::Caps broken;
    broken.dpiX = broken.dpiY = 0;
    CRecordDC noResolution(broken);
    dcx.InitFromDC(&noResolution);
    EXPECT_EQ(dcx.GetResolution(), (SIZE{600, 600})) << "a device without resolution changes nothing";
    EXPECT_EQ(dcx.PageToDevice(POINT{2540, 0}).x, 600);
}

TEST(DrawContext, PointsToPage)
{
    // Points convert at 2540 / 72 units and truncate: 10 pt is 352.8, kept as 352, and 1 pt is
    // 35.3, kept as 35.
    EXPECT_EQ(CDrawContext::PointsToPage(10), 352);
    EXPECT_EQ(CDrawContext::PointsToPage(72), 2540);
    EXPECT_EQ(CDrawContext::PointsToPage(1), 35);
    EXPECT_EQ(CDrawContext::PointsToPage(0), 0);
}

TEST(DrawContext, IsWhite)
{
    // Only RGB white and palette index 19 count as white. Near-white, palette index 7 and white
    // carrying the 0x02 palette-relative flag do not.
    EXPECT_TRUE(CDrawContext::IsWhite(RGB(255, 255, 255)));
    EXPECT_TRUE(CDrawContext::IsWhite(PALETTEINDEX(19)));
    EXPECT_FALSE(CDrawContext::IsWhite(PALETTEINDEX(7)));
    EXPECT_FALSE(CDrawContext::IsWhite(0x00FFFFFE));
    EXPECT_FALSE(CDrawContext::IsWhite(0x02FFFFFF));
}

TEST(DrawContext, CopyTakesMappingAndCadLinkButNotScratch)
{
    // A copy takes resolution, zoom, margin, colour flag, the CAD writer link and its failure
    // count, but starts with an empty cell rectangle and current position. Assignment copies the
    // same values yet keeps the target's cell rectangle, and self-assignment changes nothing.
    CRecordCadWriter writer;
    CDrawContext a;
    a.SetResolution(SIZE{300, 300});
    a.SetZoomPercent(75);
    a.SetPhysicalOffset(POINT{3, 4});
    a.SetColorOutput(FALSE);
    a.AttachCadWriter(&writer);
    // A result of 0 counts as a failure, so the copy must report HasCadErrors.
    a.CheckCadResult(0);
    a.SetCellRect(RECT{1, 2, 3, 4});
    a.SetCurrentPosition(POINT{5, 6});

    CDrawContext b(a);
    EXPECT_EQ(b.GetResolution(), (SIZE{300, 300}));
    EXPECT_EQ(b.GetZoomPercent(), 75);
    EXPECT_EQ(b.GetPhysicalOffset(), (POINT{3, 4}));
    EXPECT_FALSE(b.IsColorOutput());
    EXPECT_EQ(b.GetCadWriter(), &writer);
    EXPECT_TRUE(b.HasCadErrors());
    EXPECT_EQ(b.GetCellRect(), RECT{});
    EXPECT_EQ(b.GetCurrentPosition(), POINT{});

    CDrawContext c;
    c.SetCellRect(RECT{9, 9, 9, 9});
    c = a;
    EXPECT_EQ(c.GetZoomPercent(), 75);
    EXPECT_EQ(c.GetCellRect(), (RECT{9, 9, 9, 9})) << "assignment leaves the scratch values";
    c = c;
    EXPECT_EQ(c.GetZoomPercent(), 75);
}

TEST(DrawContext, CadFailuresAreCounted)
{
    CRecordCadWriter writer;
    CDrawContext dcx;
    dcx.CheckCadResult(0);   // counted even without a writer; attaching clears it
    dcx.AttachCadWriter(&writer);
    EXPECT_TRUE(dcx.IsCadExport());
    EXPECT_FALSE(dcx.HasCadErrors());

    // Only the unknown symbol kind and the Text call set to fail return 0, giving a count of 2.
    // The log holds just SetPen and the fill, whose colour prints as the raw COLORREF.
    CCadWriter* cad = dcx.GetCadWriter();
    POINT a{0, 0}, b{100, 200};
    RECT box{0, 0, 1000, 500};
    cad->SetPen(5, RGB(0, 0, 0));
    dcx.CheckCadResult(cad->Line(&a, &b));                  // null pen: 1, nothing written
    dcx.CheckCadResult(cad->FillRectSolid(&box, RGB(0, 0, 255)));
    dcx.CheckCadResult(cad->Symbol(&a, 100, 9, RGB(0, 0, 0), 0, 0.0));   // unknown kind
    dcx.CheckCadResult(cad->TextInRect("\n", 10, 0, &box, 1));          // no line: 1, nothing
    writer.SetFailing("Text");
    dcx.CheckCadResult(cad->Text("abc", &box, 5));
    EXPECT_EQ(dcx.GetCadFailureCount(), 2);
    EXPECT_EQ(writer.Log(), (std::vector<std::string>{"SetPen 5 #000000", "FillRectSolid 0,0,1000,500 #FF0000"}));

    // While a writer is attached, a second attach is ignored. Detaching ends export but keeps the
    // count until ClearCadErrors, and attaching null does not start export.
    CRecordCadWriter other;
    dcx.AttachCadWriter(&other);
    EXPECT_EQ(dcx.GetCadWriter(), &writer) << "the first writer stays linked";
    EXPECT_EQ(dcx.GetCadFailureCount(), 2);
    dcx.DetachCadWriter();
    EXPECT_FALSE(dcx.IsCadExport());
    EXPECT_TRUE(dcx.HasCadErrors()) << "detaching keeps the count";
    dcx.ClearCadErrors();
    EXPECT_FALSE(dcx.HasCadErrors());
    dcx.AttachCadWriter(nullptr);
    EXPECT_FALSE(dcx.IsCadExport());
}

TEST(DrawContext, GroupsGoToTheWriterAndTheirFailuresAreCounted)
{
    // Group calls without a writer do nothing and count nothing. With a writer they reach it in
    // the order made.
    CDrawContext dcx;
    dcx.BeginCadGroup();   // no writer: nothing
    dcx.PopCadGroup();
    EXPECT_FALSE(dcx.HasCadErrors());

    CRecordCadWriter writer;
    dcx.AttachCadWriter(&writer);
    dcx.BeginCadGroup();
    dcx.PushCadGroup();
    dcx.PopCadGroup();
    dcx.EndCadGroup();
    EXPECT_EQ(writer.Log(), (std::vector<std::string>{"BeginGroup", "PushGroup", "PopGroup", "EndGroup"}));
    EXPECT_FALSE(dcx.HasCadErrors());

    // A group the writer cannot begin fails the page like any primitive.
    writer.SetFailing("BeginGroup");
    dcx.BeginCadGroup();
    EXPECT_EQ(dcx.GetCadFailureCount(), 1);
    // So does a ninth nested group.
    for (int i = 0; i < 9; ++i)
        dcx.PushCadGroup();
    // The writer holds eight levels, so only the ninth push fails, raising the count to 2. The
    // nine pops then unwind the stack.
    EXPECT_EQ(dcx.GetCadFailureCount(), 2);
    for (int i = 0; i < 9; ++i)
        dcx.PopCadGroup();
}

TEST(RecordCadWriter, GroupStackHoldsEightLevels)
{
    // Eight pushes return 1, and the ninth returns 0 and leaves the depth at 8. Ten pops stop at
    // depth 0 instead of going negative.
    CRecordCadWriter writer;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(writer.PushGroup(), 1);
    EXPECT_EQ(writer.PushGroup(), 0);
    EXPECT_EQ(writer.GroupDepth(), 8);
    for (int i = 0; i < 10; ++i)
        writer.PopGroup();
    EXPECT_EQ(writer.GroupDepth(), 0);
}
