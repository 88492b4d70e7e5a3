/*
 * Checks CPageViewMapping's arithmetic between device pixels and page units, which are 2540 per
 * inch at the set resolution (0.01 mm). It covers the grid step chosen for each zoom, snapping
 * that truncates toward zero, where page points land around the client centre, the zoom in and out
 * steps, and the zoom that fits a paper into the client. ScreenAt builds each mapping on a
 * zero-size client, so device (0, 0) is the view centre.
 */
#include "pageview/CPageViewMapping.h"

#include <gtest/gtest.h>

namespace {

// A 96-dpi screen, client centre at the device origin of the given page point.
CPageViewMapping ScreenAt(int zoom, POINT centre = POINT{0, 0})
{
    CPageViewMapping m;
    m.SetResolution(SIZE{96, 96});
    m.UpdateClientMetrics(0, 0);
    m.ApplyPageView(zoom, centre);
    return m;
}

TEST(PageViewMapping, SnapStepFollowsTheZoomAt96Dpi)
{
    struct Case { int zoom; int step; };
    // Each step is SnapStepFor of 4 px in page units, 4 x 2540 / 96 x 100 / zoom; zoom 25 gives
    // 423.3, and the table takes that to 500.
    const Case cases[] = {
        {100, 100},  // 4 px = 106 units
        {50, 200},   // 212
        {25, 500},   // 423 -> 400 -> 500
        {400, 20},   // 26
        {1000, 10},  // 11
        {5, 2000},   // 2117
        {10, 1000},  // 1058
        {75, 100},   // 141
        {150, 50},   // 71 -> 70 -> 50
        {200, 50},   // 53
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenAt(c.zoom).GetSnapStep(), c.step) << "zoom " << c.zoom;
}

TEST(PageViewMapping, SnapStepRounding)
{
    struct Case { int a; int step; };
    // These cases pin the rounding edges: 35 and 49 go up to 50 while 65 and 75 come down to it,
    // 350 goes to 500, and 1499 stays at 1000 while 1500 is its own step.
    const Case cases[] = {
        {0, 10}, {9, 10}, {10, 10}, {25, 20}, {35, 50}, {49, 50}, {50, 50}, {65, 50}, {75, 50},
        {85, 100}, {99, 100}, {150, 100}, {250, 200}, {350, 500}, {499, 500}, {550, 500},
        {650, 500}, {750, 500}, {850, 1000}, {999, 1000}, {1000, 1000}, {1499, 1000}, {1500, 1500},
        {2117, 2000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPageViewMapping::SnapStepFor(c.a), c.step) << "a " << c.a;
}

TEST(PageViewMapping, SnappingTruncatesTowardZero)
{
    // At 100 % the step is 100 and the view centre sits at device (0, 0), so the snapped point is
    // the centre truncated: -678 becomes -600, not -700.
    CPageViewMapping m = ScreenAt(100, POINT{12345, -678});
    EXPECT_EQ(m.DeviceToPageSnapped(POINT{0, 0}), (POINT{12300, -600}));
    EXPECT_EQ(m.SnapPageSize(SIZE{199, -101}), (SIZE{100, -100}));
    // 10 px at 100 % = 265 units -> 200
    EXPECT_EQ(m.DeviceToPageSizeSnapped(SIZE{10, 10}), (SIZE{200, 200}));
    // The snapped rectangle is the snapped top-left plus the snapped 200-unit size, 12300 + 200 =
    // 12500. It is not the far corner 12610 truncated to 12600.
    EXPECT_EQ(m.DeviceToPageRectSnapped(RECT{0, 0, 10, 10}), (RECT{12300, -600, 12500, -400}));

    m.SetSnap(FALSE);
    EXPECT_EQ(m.DeviceToPageSnapped(POINT{0, 0}), (POINT{12345, -678}));
    EXPECT_EQ(m.SnapPageSize(SIZE{199, -101}), (SIZE{199, -101}));
    // Unsnapped, 10 px is 265 units: 12345 + 265 = 12610 and -678 + 265 = -413.
    EXPECT_EQ(m.DeviceToPageRectSnapped(RECT{0, 0, 10, 10}), (RECT{12345, -678, 12610, -413}));
}

TEST(PageViewMapping, PagePointsMapAroundTheClientCentre)
{
    CPageViewMapping m;
    m.SetResolution(SIZE{96, 96});
    m.UpdateClientMetrics(1001, 801);
    // The centre is the integer half of 1001 x 801.
    EXPECT_EQ(m.GetClientCenter(), (POINT{500, 400}));
    m.ApplyPageView(50, POINT{10500, 14850});
    // trunc((p - centre) x 96 / 2540 x 0.5 + 0.5) + client centre
    EXPECT_EQ(m.GetContext().PageToDevice(POINT{10500, 14850}), (POINT{500, 400}));
    // For page (0, 0), x is (0 - 10500) x 96 / 2540 x 0.5 = -198.4, plus 0.5 is -197.9, truncated
    // to -197, plus 500 gives 303. Y gives -280.1, then -280, plus 400 gives 120.
    EXPECT_EQ(m.GetContext().PageToDevice(POINT{0, 0}), (POINT{303, 120}));
    // A zoom outside 5..1000 is not taken.
    m.ApplyPageView(0, POINT{10500, 14850});
    // Zoom 0 was refused, so 50 stands.
    EXPECT_EQ(m.GetContext().GetZoomPercent(), 50);
    m.ApplyPageView(100000, POINT{10500, 14850});
    EXPECT_EQ(m.GetContext().GetZoomPercent(), 50);
}

TEST(PageViewMapping, ZoomSteps)
{
    struct Case { int zoom; int in; int out; };
    // Zooming in doubles and stops at 1000. Zooming out halves by integer division and stops at 5,
    // so 75 gives 37 and 9 gives 5 rather than 4.
    const Case cases[] = {
        {100, 200, 50}, {600, 1000, 300}, {500, 1000, 250}, {499, 998, 249},
        {11, 22, 5}, {9, 18, 5}, {5, 10, 5}, {1000, 1000, 500}, {75, 150, 37},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPageViewMapping::ZoomInStep(c.zoom), c.in) << c.zoom;
        EXPECT_EQ(CPageViewMapping::ZoomOutStep(c.zoom), c.out) << c.zoom;
    }
}

TEST(PageViewMapping, FitPageOnA4)
{
    CPageViewMapping m;
    m.SetResolution(SIZE{96, 96});
    m.UpdateClientMetrics(1000, 800);
    // 1000 x 2540 / 96 = 26458.3 and 800 x 2540 / 96 = 21166.7, rounded to 26458 x 21167.
    EXPECT_EQ(m.GetClientPageSize(), (SIZE{26458, 21167}));

    struct Case { SIZE client; SIZE paper; int zoom; };
    const Case cases[] = {
        {{26458, 21167}, {21000, 29700}, 69},   // portrait: height decides
        {{26458, 21167}, {29700, 21000}, 87},   // landscape: width decides
        {{300, 300}, {21000, 29700}, 5},        // smaller than the margin
        {{26458, 21167}, {100, 100}, 1000},     // tiny paper: at most 1000
        {{26458, 21167}, {0, 29700}, 100},      // no paper
    };
    // Portrait A4 is decided by its height and landscape by its width. A client below the margin
    // falls to 5, a tiny paper stops at 1000, and a zero paper side gives 100.
    for (const Case& c : cases)
        EXPECT_EQ(CPageViewMapping::FitZoom(c.client, c.paper), c.zoom)
            << c.paper.cx << "x" << c.paper.cy;
}

} // namespace
