// Leaving out the draws that later ones paint over must not change a pixel: crowded
// marks and lines, with texts drawn in between, are drawn through the culler on the fast
// Qt device and compared byte for byte with drawing every one on the plain device.
#include "depthgraphs/OverdrawCuller.h"

#include "document/CDrawContext.h"
#include "document/CMarkerSet.h"

#include "platform/CRecordDC.h"
#include "platform/qt/CQtDC.h"
#include "support/ImageBytes.h"
#include "support/MarkHidingCases.h"
#include "support/ProbeCountingDC.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct CullCase {
    const char* what;
    CBrush brush;
    CPen pen;
    int rop = R2_COPYPEN;
    RECT clip{0, 0, 0, 0};   // none when empty
};

// A mark (a filled diamond of half-size 4) and a line from the mark's point by the
// offset, as the density graph draws its bars.
OverdrawCuller::Kind MarkAndLine(const CullCase& c)
{
    return OverdrawCuller::Kind{[c](CDC& dc, POINT at, POINT offset) {
                                    dc.SelectObject(c.pen);
                                    dc.SelectObject(c.brush);
                                    const POINT p[4] = {{at.x - 4, at.y}, {at.x, at.y + 4}, {at.x + 4, at.y}, {at.x, at.y - 4}};
                                    dc.Polygon(p, 4);
                                    dc.MoveTo(at);
                                    dc.LineTo(at.x + offset.x, at.y + offset.y);
                                },
                                4 + c.pen.EffectiveWidth()};
}

// Crowded draws, some off the image's edge, a few repeated in a row; a text after every
// fiftieth.
QImage DrawCrowd(const CullCase& c, bool fast, size_t* kept)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    CQtDC dc(&image);
    dc.SetFastPaths(fast);
    dc.SetROP2(c.rop);
    if (c.clip.right > c.clip.left)
        dc.IntersectClipRect(&c.clip);
    std::mt19937 rng(7);
    OverdrawCuller culler(dc);
    const int kind = culler.AddKind(MarkAndLine(c));
    std::vector<POINT> at;
    for (int i = 0; i < 4000; ++i) {
        POINT p{int(rng() % 320) - 10, int(rng() % 220) - 10};
        if (i % 7 == 3 && !at.empty())
            p = at.back();
        at.push_back(p);
        culler.Add(kind, p, POINT{-p.x + 5, 0});
    }
    culler.Cull();
    dc.SetTextColor(RGB(0, 120, 0));
    dc.SetBkMode(TRANSPARENT);
    *kept = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        *kept += culler.Keep(i);
        culler.Draw(dc, i);
        if (i % 50 == 0)
            dc.TextOut(at[i].x, at[i].y, "12.5");
    }
    return image;
}

TEST(OverdrawCuller, LeavesOutOnlyWhatLaterDrawsPaintOver)
{
    const CullCase cases[] = {
        {"solid", CBrush(RGB(0, 0, 255)), CPen(PS_SOLID, 1, RGB(255, 0, 0))},
        {"thick pen", CBrush(RGB(0, 0, 255)), CPen(PS_SOLID, 3, RGB(255, 0, 0))},
        {"no brush", GetStockBrush(NULL_BRUSH), CPen(PS_SOLID, 1, RGB(255, 0, 0))},
        {"clipped", CBrush(RGB(0, 0, 255)), CPen(PS_SOLID, 1, RGB(255, 0, 0)), R2_COPYPEN, RECT{40, 30, 250, 170}},
        // These the DC cannot tell: every draw is kept.
        {"dashed pen", CBrush(RGB(0, 0, 255)), CPen(PS_DASH, 1, RGB(255, 0, 0))},
        {"hatched", CBrush(HS_DIAGCROSS, RGB(0, 0, 0)), CPen(PS_SOLID, 1, RGB(255, 0, 0))},
        {"xor", CBrush(RGB(0, 0, 255)), CPen(PS_SOLID, 1, RGB(255, 0, 0)), R2_XORPEN},
    };
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.what);
        size_t keptAll = 0, keptFast = 0;
        const QImage all = DrawCrowd(c, false, &keptAll);
        const QImage fast = DrawCrowd(c, true, &keptFast);
        EXPECT_TRUE(SameBytes(all, fast));
        EXPECT_EQ(keptAll, 4000u);
        const std::string what = c.what;
        if (what == "dashed pen" || what == "hatched" || what == "xor")
            EXPECT_EQ(keptFast, 4000u);
        else
            EXPECT_LT(keptFast, 3800u);
    }
}

// Probing is bounded by what can be seen, whatever the draws: bars of a damaged length
// reaching far off the image (as a density graph's with an axis 16 million units long) are
// not probed, and bars of a thousand lengths on it probe about an image's worth of pixels
// in all. Either way the image is the one every draw gives.
TEST(OverdrawCuller, ProbesNoMoreThanCanBeSeen)
{
    struct Case {
        const char* what;
        int bars;
        int length;   // of bar i: length + i (negative: to the left)
        long long maxPixelsProbed;
    };
    constexpr long long kImagePixels = 300 * 200;
    const Case cases[] = {
        {"past the image's edge", 20, -2000, 0},
        {"far past it", 20, -26000, 0},
        {"at the end of int", 20, -2147483000, 0},
        {"a thousand lengths on it", 1000, -280, std::max(kImagePixels, 1LL << 16)},
    };
    const CullCase style{"", CBrush(RGB(0, 0, 255)), CPen(PS_SOLID, 1, RGB(255, 0, 0))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage images[2];
        long long pixelsProbed = 0;
        for (bool fast : {true, false}) {
            QImage& image = images[fast];
            image = QImage(300, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            ProbeCountingDC dc(&image);
            dc.SetFastPaths(fast);
            OverdrawCuller culler(dc);
            const int kind = culler.AddKind(MarkAndLine(style));
            for (int i = 0; i < c.bars; ++i)
                culler.Add(kind, POINT{290, 10 + (i * 7) % 180}, POINT{c.length + i % 300, 0});
            culler.Cull();
            for (int i = 0; i < c.bars; ++i)
                culler.Draw(dc, size_t(i));
            if (fast)
                pixelsProbed = dc.pixelsProbed;
        }
        EXPECT_LE(pixelsProbed, c.maxPixelsProbed);
        EXPECT_TRUE(SameBytes(images[0], images[1]));
    }
}

// The culls of one drawing probe from one budget, the pixels of the image, however many
// there are: two runs of bars of 380 lengths (either alone would take all of it). A line of
// no length is told to paint nothing only while its probe fits in what is left: after the
// runs it is not probed and is drawn. The image is the one every draw gives.
TEST(OverdrawCuller, CullsOfOneDrawingShareOneBudget)
{
    constexpr int kWidth = 400, kHeight = 300;
    const CullCase style{"", CBrush(RGB(0, 0, 255)), CPen(PS_SOLID, 1, RGB(255, 0, 0))};
    // Probed on an image 205 pixels square.
    const OverdrawCuller::Kind still{[](CDC& d, POINT at, POINT) {
                                         d.MoveTo(at);
                                         d.LineTo(at);
                                     },
                                     100};
    QImage images[2];
    long long pixelsProbed = 0;
    for (bool fast : {true, false}) {
        QImage& image = images[fast];
        image = QImage(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        ProbeCountingDC dc(&image);
        dc.SetFastPaths(fast);
        CDrawContext context(&dc);
        const OverdrawCuller::Drawing drawing(&dc, context);
        if (fast)
            EXPECT_TRUE(OverdrawCuller::PaintsNothing(dc, still, POINT{0, 0}, context));
        for (int run = 0; run < 2; ++run) {
            OverdrawCuller culler(dc, context);
            const int kind = culler.AddKind(MarkAndLine(style));
            for (int i = 0; i < 1000; ++i)
                culler.Add(kind, POINT{390, 10 + (i * 7 + run * 3) % 280}, POINT{-380 + i % 380, 0});
            culler.Cull();
            for (size_t i = 0; i < 1000; ++i)
                culler.Draw(dc, i);
        }
        if (fast) {
            const long long before = dc.pixelsProbed;
            EXPECT_FALSE(OverdrawCuller::PaintsNothing(dc, still, POINT{0, 0}, context));
            EXPECT_EQ(dc.pixelsProbed, before);
            pixelsProbed = dc.pixelsProbed;
        }
    }
    EXPECT_LE(pixelsProbed, (long long)kWidth * kHeight);
    EXPECT_TRUE(SameBytes(images[0], images[1]));
}

// A mark that hides all that can be seen (a damaged size or pen width, pages wide) leaves
// out every draw before it; the image is the one every draw gives.
TEST(OverdrawCuller, LeavesOutEverythingBeforeADrawThatHidesAllThatCanBeSeen)
{
    struct Hiding {
        const char* what;
        int shape;
        int size;
        int penWidth;
        bool hides = true;
    };
    const Hiding hidings[] = {
        {"a filled circle 2^31-1 units across", CMarkerSet::kCircle, 2147483647, 1},
        {"a plus drawn with a pen 30,000 pixels wide", CMarkerSet::kPlus, 200, 30000},
        {"a triangle drawn with such a pen", CMarkerSet::kTriangle, 200, 30000},
        // Shapes under two pixels across are not drawn, whatever the pen.
        {"a circle of no size drawn with such a pen", CMarkerSet::kCircle, 0, 30000, false},
        {"a circle 1 pixel across drawn with such a pen", CMarkerSet::kCircle, 26, 30000, false},
        {"a dot 3 pixels high drawn with such a pen", CMarkerSet::kDot, 80, 30000, false},
    };
    for (const Hiding& hiding : hidings) {
        SCOPED_TRACE(hiding.what);
        CMarkerSet marks;
        CFillAttr fill;
        fill.Set(BS_SOLID, RGB(255, 127, 0), HS_DIAGCROSS);
        marks.SetFill(0, fill);
        marks.SetFill(1, fill);
        marks.SetShape(0, CMarkerSet::kDiamond);
        marks.SetMarkerSize(0, SIZE{200, 200});
        marks.SetShape(1, hiding.shape);
        marks.SetMarkerSize(1, SIZE{hiding.size, hiding.size});
        CPenAttr wide;
        wide.Set(PS_SOLID, hiding.penWidth, RGB(0, 0, 200));
        marks.SetPen(1, wide);
        const CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
        std::vector<POINT> at;
        std::mt19937 rng(3);
        for (int i = 0; i < 1000; ++i)
            at.push_back(POINT{int(rng() % 300), int(rng() % 200)});
        constexpr size_t kHuge = 600;
        QImage images[2];
        for (bool fast : {false, true}) {
            QImage& image = images[fast];
            image = QImage(300, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            CQtDC dc(&image);
            dc.SetFastPaths(fast);
            const CDrawContext context(&dc);
            OverdrawCuller culler(dc);
            int kinds[2];
            for (int k = 0; k < 2; ++k) {
                const CMarkerSet::DeviceMarker mark = marks.PrepareDevice(context, k);
                const auto draw = [mark, pen](CDC& target, POINT p, POINT offset) {
                    target.SelectObject(pen);
                    mark.Draw(&target, p);
                    target.MoveTo(p);
                    target.LineTo(p.x + offset.x, p.y);
                };
                const auto hides = [mark](const CDC& on, POINT p, POINT, const RECT& area) {
                    return mark.Hides(on, p, area);
                };
                kinds[k] = culler.AddKind(OverdrawCuller::Kind{draw, mark.Reach() + 1, hides});
            }
            for (size_t i = 0; i < at.size(); ++i)
                culler.Add(kinds[i == kHuge], at[i], POINT{-at[i].x + 5, 0});
            culler.Cull();
            if (fast && hiding.hides) {
                EXPECT_EQ(culler.FirstShown(), kHuge);
                EXPECT_FALSE(culler.Keep(kHuge - 1));
                EXPECT_TRUE(culler.Keep(kHuge));
            } else {
                EXPECT_EQ(culler.FirstShown(), 0u);
            }
            for (size_t i = 0; i < at.size(); ++i)
                culler.Draw(dc, i);
        }
        EXPECT_TRUE(SameBytes(images[0], images[1]));
    }
}

// The marks the hiding test is checked against hide their rectangle as the Qt device draws
// them: with the margin the test keeps, a mark that hides paints every pixel of the
// rectangle grown by 3 pixels, and one that does not leaves a pixel of it as it was.
// (Hatched and hollow fills are never taken as hiding, whatever they paint.)
TEST(OverdrawCuller, MarksTakenAsHidingPaintEveryPixel)
{
    constexpr int kGrow = 3;
    const RECT& area = kMarkHidingArea;
    for (const MarkHidingCase& c : MarkHidingCases()) {
        if (c.fillStyle != BS_SOLID)
            continue;
        SCOPED_TRACE(c.What());
        QImage image(area.right - area.left + 2 * kGrow, area.bottom - area.top + 2 * kGrow, QImage::Format_RGB32);
        image.fill(Qt::white);
        CQtDC dc(&image);
        dc.SetFastPaths(false);
        CDrawContext context(&dc);
        context.SetResolution(SIZE{254, 254});
        c.Marks().PrepareDevice(context, 2).Draw(&dc, POINT{c.at.x + kGrow - area.left, c.at.y + kGrow - area.top});
        int unpainted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                unpainted += image.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_EQ(unpainted == 0, c.hides) << unpainted << " pixels unpainted";
    }
}

// A recording DC cannot tell pixels: everything is kept and drawn as it comes.
TEST(OverdrawCuller, KeepsEveryDrawWhereTheDeviceCannotTell)
{
    CRecordDC dc;
    OverdrawCuller culler(dc);
    const int kind = culler.AddKind(MarkAndLine(CullCase{"", CBrush(RGB(0, 0, 0)), CPen(PS_SOLID, 1, 0)}));
    for (int i = 0; i < 5; ++i)
        culler.Add(kind, POINT{10, 10}, POINT{-5, 0});
    culler.Cull();
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(culler.Keep(i));
        culler.Draw(dc, i);
    }
    EXPECT_FALSE(dc.Records().empty());
    // A zero-length thin line paints nothing only where the DC can tell it.
    const OverdrawCuller::Kind still{[](CDC& d, POINT at, POINT) {
                                         d.MoveTo(at);
                                         d.LineTo(at);
                                     },
                                     1};
    const CDrawContext context;
    EXPECT_FALSE(OverdrawCuller::PaintsNothing(dc, still, POINT{0, 0}, context));
    QImage image(20, 20, QImage::Format_RGB32);
    CQtDC qt(&image);
    EXPECT_TRUE(OverdrawCuller::PaintsNothing(qt, still, POINT{0, 0}, context));
}

}   // namespace
