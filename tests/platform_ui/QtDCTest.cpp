/*
 * Tests CQtDC, a GDI-style device context that draws through Qt onto a QImage, a caller's QPainter
 * or a QPrinter, by reading back pixels and checking them against GDI's rules. These rules include
 * exclusive right and bottom edges, hatch backgrounds, XOR raster operations, clipping, text
 * placement and device caps. MakeImage, PixelAt, CountColor and InkBox build white images and read
 * colours back as COLORREF. DrawSample sends one call sequence both to CQtDC and to CRecordDC.
 * Most tests keep the CQtDC in an inner block and read pixels only after it is destroyed.
 */
#include "platform/CRecordDC.h"
#include "platform/qt/CQtDC.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace {

QImage MakeImage(int width, int height, int dpi = 96)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Converts inches to metres and rounds to the nearest integer: 96 / 0.0254 = 3779.5, plus 0.5
    // truncates to 3780. Plain truncation would give 3779, which reads back as slightly under 96
    // dpi.
    int dpm = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // The tests treat any non-white pixel as ink, so every image starts fully white.
    image.fill(Qt::white);
    return image;
}

COLORREF PixelAt(const QImage& image, int x, int y)
{
    QRgb c = image.pixel(x, y);
    // Drops alpha so pixels compare directly with the RGB constants below.
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The same calls go to both backends.
void DrawSample(CDC& dc)
{
    // A width-0 pen draws one-pixel outlines, so the corner checks at 10 and 19 in the test see
    // exactly the outline.
    dc.SelectObject(CPen(PS_SOLID, 0, kBlack));
    dc.SelectStockObject(NULL_BRUSH);
    // Right and bottom are exclusive: the outline covers columns and rows 10 to 19, and 20 stays
    // white.
    dc.Rectangle(10, 10, 20, 20);
    dc.SelectObject(CBrush(kRed));
    dc.SelectStockObject(NULL_PEN);
    // With no pen, the fill is one pixel smaller on the right and bottom, covering 30 to 38, so
    // column 39 and row 19 stay white.
    dc.Rectangle(30, 10, 40, 20);
    CBrush blue(kBlue);
    RECT fill{50, 10, 60, 20};
    // FillRect uses only the given brush and covers 50 to 59, including column 59 and row 19.
    dc.FillRect(&fill, &blue);
    dc.SelectObject(CPen(PS_SOLID, 1, kBlack));
    dc.MoveTo(10, 30);
    // The end point is not drawn: pixels 10 to 19 on row 30 are black, and 20 is white.
    dc.LineTo(20, 30);
    dc.SelectStockObject(NULL_BRUSH);
    // The box spans 10 to 30 across and 40 to 60 down, and its outline touches those extremes but
    // not 31 or 61.
    dc.Ellipse(10, 40, 31, 61);
    // Counter-clockwise from east to north: the upper right quarter.
    dc.Arc(40, 40, 61, 61, 60, 50, 50, 40);
}

int CountColor(const QImage& image, int left, int top, int right, int bottom, COLORREF color)
{
    // Counts matching pixels in the half-open area [left, right) by [top, bottom).
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += PixelAt(image, x, y) == color;
    return n;
}

// The bounding box of every pixel that is not white; left > right when there is none.
RECT InkBox(const QImage& image)
{
    // Starts inverted so the first ink pixel sets all four sides; right and bottom become one past
    // the last ink pixel.
    RECT box{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != kWhite) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

} // namespace

TEST(QtDC, SampleLandsOnGdiPixels)
{
    QImage image = MakeImage(80, 80);
    {
        CQtDC dc(&image);
        ASSERT_TRUE(dc.IsValid());
        DrawSample(dc);
    }
    // Each case is one pixel with its expected colour and a label printed on failure.
    struct Case { int x, y; COLORREF expected; const char* what; };
    const Case cases[] = {
        {10, 10, kBlack, "rectangle top-left"}, {19, 19, kBlack, "rectangle bottom-right"},
        {19, 10, kBlack, "rectangle top-right"}, {10, 19, kBlack, "rectangle bottom-left"},
        {20, 20, kWhite, "rectangle right and bottom excluded"}, {20, 15, kWhite, "right edge excluded"},
        {15, 20, kWhite, "bottom edge excluded"}, {15, 15, kWhite, "null brush"},
        {30, 10, kRed, "null pen fill top-left"}, {38, 18, kRed, "null pen fill inner corner"},
        {39, 19, kWhite, "null pen: one pixel less"}, {39, 15, kWhite, "null pen: right column left out"},
        {50, 10, kBlue, "FillRect top-left"}, {59, 19, kBlue, "FillRect bottom-right"},
        {60, 19, kWhite, "FillRect right excluded"}, {59, 20, kWhite, "FillRect bottom excluded"},
        {10, 30, kBlack, "line start"}, {19, 30, kBlack, "line before end"}, {20, 30, kWhite, "line end excluded"},
        {10, 50, kBlack, "ellipse left"}, {30, 50, kBlack, "ellipse right"}, {31, 50, kWhite, "ellipse right excluded"},
        {20, 40, kBlack, "ellipse top"}, {20, 60, kBlack, "ellipse bottom"}, {20, 61, kWhite, "ellipse bottom excluded"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(image, c.x, c.y), c.expected) << c.what << " at " << c.x << "," << c.y;

    // The arc covers the upper right quarter only.
    EXPECT_GT(CountColor(image, 51, 40, 61, 50, kBlack), 5);
    // Below the centre row the arc leaves no ink; the ellipse ends at column 30, so this area
    // holds only arc pixels.
    EXPECT_EQ(CountColor(image, 40, 51, 61, 61, kBlack), 0);
    // The upper-left quarter of the arc's box also stays white.
    EXPECT_EQ(CountColor(image, 40, 40, 49, 50, kBlack), 0);

    CRecordDC rec;
    DrawSample(rec);
    // Only the six shapes leave records; selections and MoveTo add none, and the last record is
    // the arc.
    ASSERT_EQ(rec.Records().size(), 6u);
    EXPECT_EQ(rec.Records()[0].rect, (RECT{10, 10, 20, 20}));
    EXPECT_EQ(rec.Records()[5].kind, CRecordDC::Kind::Arc);
}

TEST(QtDC, DashedWidePenDrawsSolidAndThinDashesHaveGaps)
{
    QImage image = MakeImage(100, 40);
    {
        CQtDC dc(&image);
        // A dashed pen wider than one pixel is drawn solid: all 76 pixels of row 10 between x 12
        // and 87 are black. Two pixels are trimmed at each end so caps do not matter.
        dc.SelectObject(CPen(PS_DASH, 3, kBlack));
        dc.MoveTo(10, 10);
        dc.LineTo(90, 10);
        dc.SelectObject(CPen(PS_DASH, 0, kBlack));
        // With a transparent background, the gaps of the thin dashed line stay white, so between
        // 30 and 80 of its 80 pixels are black.
        dc.SetBkMode(TRANSPARENT);
        dc.MoveTo(10, 30);
        dc.LineTo(90, 30);
    }
    EXPECT_EQ(CountColor(image, 12, 10, 88, 11, kBlack), 76);
    int thin = CountColor(image, 10, 30, 90, 31, kBlack);
    EXPECT_GT(thin, 30);
    EXPECT_LT(thin, 80);
}

TEST(QtDC, XorPenTwiceRestores)
{
    QImage image = MakeImage(40, 40);
    {
        CQtDC dc(&image);
        // XOR with a white pen inverts white to black, so the outline corner turns black.
        dc.SetROP2(R2_XORPEN);
        dc.SelectObject(CPen(PS_SOLID, 1, kWhite));
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(5, 5, 30, 30);
    }
    EXPECT_EQ(PixelAt(image, 5, 5), kBlack);
    {
        // A second identical pass inverts the outline back, leaving all 1600 pixels (40 by 40)
        // white.
        CQtDC dc(&image);
        dc.SetROP2(R2_XORPEN);
        dc.SelectObject(CPen(PS_SOLID, 1, kWhite));
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(5, 5, 30, 30);
    }
    EXPECT_EQ(CountColor(image, 0, 0, 40, 40, kWhite), 1600);
}

TEST(QtDC, HatchBackgroundFollowsBkMode)
{
    QImage image = MakeImage(40, 20);
    {
        CQtDC dc(&image);
        // In OPAQUE mode the hatch gaps take the red background, so no white remains. In
        // TRANSPARENT mode the gaps keep the white below and no red appears.
        CBrush hatch(HS_CROSS, kBlue);
        dc.SetBkColor(kRed);
        dc.SetBkMode(OPAQUE);
        RECT a{0, 0, 16, 16};
        dc.FillRect(&a, &hatch);
        dc.SetBkMode(TRANSPARENT);
        RECT b{20, 0, 36, 16};
        dc.FillRect(&b, &hatch);
    }
    EXPECT_EQ(CountColor(image, 0, 0, 16, 16, kWhite), 0);
    EXPECT_GT(CountColor(image, 0, 0, 16, 16, kRed), 0);
    EXPECT_GT(CountColor(image, 0, 0, 16, 16, kBlue), 0);
    EXPECT_GT(CountColor(image, 20, 0, 36, 16, kWhite), 0);
    EXPECT_EQ(CountColor(image, 20, 0, 36, 16, kRed), 0);
}

TEST(QtDC, ClipAndRestore)
{
    QImage image = MakeImage(40, 40);
    {
        CQtDC dc(&image);
        // SaveDC returns the level that RestoreDC later takes to drop the clip.
        int level = dc.SaveDC();
        EXPECT_EQ(dc.IntersectClipRect(10, 10, 20, 20), SIMPLEREGION);
        RECT all{0, 0, 40, 40};
        // The clip limits the blue fill to columns and rows 10 to 19, which is 100 pixels; pixel
        // (20,20) stays white.
        dc.FillSolidRect(&all, kBlue);
        dc.RestoreDC(level);
        RECT bottom{0, 30, 40, 40};
        // With the clip gone, the bottom fill reaches all 40 by 10 = 400 pixels.
        dc.FillSolidRect(&bottom, kRed);
    }
    EXPECT_EQ(CountColor(image, 0, 0, 40, 40, kBlue), 100);
    EXPECT_EQ(PixelAt(image, 10, 10), kBlue);
    EXPECT_EQ(PixelAt(image, 20, 20), kWhite);
    EXPECT_EQ(CountColor(image, 0, 30, 40, 40, kRed), 400);
}

TEST(QtDC, FaceNamesMapToIpaFonts)
{
    // Face names map to matching IPA fonts; an unknown name or a null pointer falls back to
    // IPAGothic.
    EXPECT_EQ(CQtDC::MapFaceName("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(CQtDC::MapFaceName("ＭＳ Ｐゴシック"), "IPAPGothic");
    EXPECT_EQ(CQtDC::MapFaceName("ＭＳ 明朝"), "IPAMincho");
    EXPECT_EQ(CQtDC::MapFaceName("ＭＳ Ｐ明朝"), "IPAPMincho");
    EXPECT_EQ(CQtDC::MapFaceName("Arial"), "IPAGothic");
    EXPECT_EQ(CQtDC::MapFaceName(nullptr), "IPAGothic");
}

namespace {

CFont MakeFont(int height, int escapement = 0)
{
    CFont font;
    // A negative height gives the character height in pixels. Escapement is passed as the
    // orientation too, and the charset is Shift-JIS.
    font.CreateFont(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                    "ＭＳ ゴシック");
    return font;
}

} // namespace

TEST(QtDC, TextIsMeasuredOnTheReferenceAndScaled)
{
    QImage screen = MakeImage(10, 10, 96);
    QImage printer = MakeImage(10, 10, 192);
    CQtDC a(&screen);
    CQtDC b(&printer);
    a.SelectObject(MakeFont(-16));
    // At twice the dpi, -32 is the same physical size as -16 at 96 dpi. The extents must therefore
    // be exactly double, within one pixel.
    b.SelectObject(MakeFont(-32));   // the same size in inches
    const char* text = "Abc 漢字";
    SIZE sa = a.GetTextExtent(text);
    SIZE sb = b.GetTextExtent(text);
    EXPECT_GT(sa.cx, 30);
    EXPECT_NEAR(sb.cx, 2 * sa.cx, 1);
    EXPECT_NEAR(sb.cy, 2 * sa.cy, 1);

    // IPAGothic is monospaced: a double-byte character is two single-byte ones.
    int dx[8];
    // dx receives the extent up to each of the four bytes. A double-byte character gives both of
    // its bytes the same end, so dx[2] equals dx[3]. Its width dx[3] - dx[1] matches the width of
    // "aa".
    ASSERT_TRUE(a.GetTextExtentExPoint("aa漢", 4, 1000, nullptr, dx, nullptr));
    EXPECT_EQ(dx[2], dx[3]);
    EXPECT_NEAR(dx[3] - dx[1], dx[1], 1);
    TEXTMETRIC tm;
    ASSERT_TRUE(a.GetTextMetrics(&tm));
    // For a -16 font the cell is 16 to 20 pixels high, with no external leading counted in
    // tmHeight.
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 16);
    EXPECT_LE(tm.tmHeight, 20);
}

TEST(QtDC, TextAlignmentPlacesTheInk)
{
    QImage image = MakeImage(200, 60);
    SIZE extent;
    {
        CQtDC dc(&image);
        dc.SelectObject(MakeFont(-20));
        dc.SetBkMode(TRANSPARENT);
        // TA_RIGHT | TA_BOTTOM makes (150, 50) the bottom-right corner of the text cell. The ink
        // must lie left of and above it, and within 6 pixels of its right side.
        dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
        dc.TextOut(150, 50, "HHHH");
        extent = dc.GetTextExtent("HHHH");
    }
    RECT ink = InkBox(image);
    EXPECT_LE(ink.right, 150);
    EXPECT_GE(ink.left, 150 - extent.cx);
    EXPECT_GT(ink.right, 150 - 6);
    EXPECT_LE(ink.bottom, 50);
    EXPECT_GT(ink.top, 50 - extent.cy - 1);
}

TEST(QtDC, EscapementTurnsTextCounterClockwise)
{
    QImage image = MakeImage(100, 200);
    {
        CQtDC dc(&image);
        // An escapement of 900 tenths of a degree turns the baseline 90 degrees, so the text runs
        // upward from (50, 150).
        dc.SelectObject(MakeFont(-20, 900));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(50, 150, "HHHHHH");
    }
    RECT ink = InkBox(image);
    ASSERT_LT(ink.left, ink.right);
    // Upwards from the reference point; the cell's top edge runs through it, so the
    // glyphs lie to its right.
    EXPECT_LE(ink.bottom, 151);
    EXPECT_LT(ink.top, 100);
    EXPECT_GE(ink.left, 49);
    EXPECT_LE(ink.right, 50 + 22);
    // Six characters stacked vertically make the ink more than twice as tall as it is wide.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
}

TEST(QtDC, DrawTextStaysInsideItsRectangle)
{
    QImage image = MakeImage(200, 100);
    {
        CQtDC dc(&image);
        dc.SelectObject(MakeFont(-14));
        dc.SetBkMode(TRANSPARENT);
        RECT rc{20, 20, 80, 40};
        // A length of -1 means the string is null-terminated. Without DT_NOCLIP, the overflowing
        // wrapped text must leave no ink outside rc.
        dc.DrawText("a long text that does not fit 漢字漢字", -1, &rc, DT_LEFT | DT_WORDBREAK);
    }
    RECT ink = InkBox(image);
    ASSERT_LT(ink.left, ink.right);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 80);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 40);
}

TEST(QtDC, DeviceCapsOfAnImage)
{
    // The image's dots-per-metre gives LOGPIXELS 300. HORZRES is the pixel width, and an image has
    // no physical offset.
    QImage image = MakeImage(120, 50, 300);
    CQtDC dc(&image);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 120);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_FALSE(dc.IsPrinting());
}

TEST(QtDC, CallerPainterIsLeftAsFound)
{
    QImage image = MakeImage(40, 40);
    // After the DC is destroyed, the caller's pen, its lack of clipping and its composition mode
    // must be as they were before.
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green));
    {
        CQtDC dc(&painter);
        dc.SetROP2(R2_XORPEN);
        dc.IntersectClipRect(0, 0, 5, 5);
        dc.Rectangle(0, 0, 30, 30);
    }
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
}

TEST(QtDC, PrinterReportsPaperAndMargins)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The process id keeps concurrent test runs from sharing one output file.
    const QString file = QDir::temp().filePath(QStringLiteral("vrd_qtdc_test_%1.pdf").arg(QCoreApplication::applicationPid()));
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Margins are 10 mm left and right and 20 mm top and bottom. On 210 mm wide A4, this leaves
    // 190 mm for HORZRES and gives offsets of 10 mm and 20 mm.
    printer.setPageMargins(QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter);
    {
        CQtDC dc(&printer);
        ASSERT_TRUE(dc.IsValid());
        const int dpi = printer.resolution();
        const double tolerance = dpi / 50.0;   // Qt keeps page sizes in points
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), dpi);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 210.0 / 25.4 * dpi, tolerance);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETX), 10.0 / 25.4 * dpi, tolerance);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETY), 20.0 / 25.4 * dpi, tolerance);
        EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 190.0 / 25.4 * dpi, tolerance);
        // Raster operations are not available on a printer; drawing still works.
        dc.SetROP2(R2_XORPEN);
        dc.Rectangle(0, 0, 100, 100);
    }
    // The PDF is only a side effect of printing, so it is removed.
    QFile::remove(file);
}

TEST(QtDC, DiagonalHatchesRunTheGdiWay)
{
    // HS_FDIAGONAL runs down from left to right (\), HS_BDIAGONAL up (/).
    struct Case { int hatch; int dxPerDy; };
    // dxPerDy is the horizontal step to the next hatch pixel one row down: +1 for a
    // backslash-shaped stroke, -1 for a slash-shaped one.
    for (const Case c : {Case{HS_FDIAGONAL, 1}, Case{HS_BDIAGONAL, -1}}) {
        QImage image = MakeImage(16, 16);
        {
            CQtDC dc(&image);
            dc.SetBkMode(TRANSPARENT);
            CBrush brush(c.hatch, kBlack);
            RECT rc{0, 0, 16, 16};
            dc.FillRect(&rc, &brush);
        }
        int along = 0;
        // Only the inner 8 by 8 area is checked, so the pixel one row down and one column across
        // always stays inside the 16 by 16 image.
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                if (PixelAt(image, x, y) == kBlack)
                    along += PixelAt(image, x + c.dxPerDy, y + 1) == kBlack;
        EXPECT_GT(along, 4) << "hatch " << c.hatch;
    }
}

// The Qt pen, brush, raster operation and background are set only when the DC's state
// has changed since the last shape. Every shape of a run of state changes, fills and
// text must land as it does on a fresh DC given the same state.
TEST(QtDC, ShapesAfterStateChangesDrawAsOnAFreshDC)
{
    constexpr COLORREF kGreen = RGB(0, 160, 0);
    const CPen thin(PS_SOLID, 0, kBlue), dashed(PS_DASH, 1, kRed), wide(PS_SOLID, 3, kBlack), wideBlue(PS_SOLID, 3, kBlue);
    struct Step {
        bool draws;   // else a state change, replayed before each shape of the reference
        std::function<void(CDC&)> run;
    };
    auto state = [](std::function<void(CDC&)> f) { return Step{false, std::move(f)}; };
    auto draw = [](std::function<void(CDC&)> f) { return Step{true, std::move(f)}; };
    // State steps and draw steps are interleaved. They include a SaveDC inside a state step that
    // is undone by a later RestoreDC(-1).
    const std::vector<Step> steps = {
        state([&](CDC& dc) { dc.SelectObject(thin); dc.SelectObject(CBrush(HS_CROSS, kRed)); dc.SetBkColor(kGreen); }),
        draw([](CDC& dc) { dc.Rectangle(2, 2, 30, 30); }),
        state([](CDC& dc) { dc.SetBkColor(kBlue); }),
        draw([](CDC& dc) { dc.Ellipse(32, 2, 60, 30); }),
        state([](CDC& dc) { dc.SetBkMode(TRANSPARENT); }),
        draw([](CDC& dc) { dc.Rectangle(62, 2, 90, 30); }),
        state([&](CDC& dc) { dc.SelectStockObject(NULL_BRUSH); dc.SelectObject(dashed); }),
        draw([](CDC& dc) { dc.MoveTo(2, 34); dc.LineTo(90, 34); }),
        state([](CDC& dc) { dc.SetBkMode(OPAQUE); }),
        draw([](CDC& dc) { const POINT p[] = {{2, 38}, {90, 38}, {90, 44}}; dc.Polyline(p, 3); }),
        draw([](CDC& dc) { dc.TextOut(2, 46, "Ab"); }),
        draw([](CDC& dc) { dc.Ellipse(30, 46, 50, 60); }),
        state([](CDC& dc) { dc.SetROP2(R2_BLACK); }),
        draw([](CDC& dc) { dc.Ellipse(52, 46, 70, 60); }),
        state([&](CDC& dc) { dc.SetROP2(R2_XORPEN); dc.SelectObject(wideBlue); dc.SetBkMode(TRANSPARENT); }),
        draw([](CDC& dc) { dc.Rectangle(50, 40, 80, 70); }),
        draw([](CDC& dc) { RECT r{60, 50, 90, 80}; CBrush red(kRed); dc.FillRect(&r, &red); }),
        draw([](CDC& dc) { dc.Rectangle(55, 45, 85, 75); }),
        state([&](CDC& dc) { dc.SetROP2(R2_COPYPEN); dc.SelectObject(CBrush(kRed)); dc.SelectObject(thin); }),
        draw([](CDC& dc) { const POINT p[] = {{2, 64}, {20, 80}, {38, 64}}; dc.Polygon(p, 3); }),
        state([](CDC& dc) { dc.SaveDC(); dc.SelectStockObject(NULL_PEN); dc.SelectObject(CBrush(kGreen)); }),
        draw([](CDC& dc) { dc.Ellipse(2, 82, 20, 98); }),
        state([](CDC& dc) { dc.RestoreDC(-1); }),
        draw([](CDC& dc) { dc.Ellipse(22, 82, 40, 98); }),
        state([&](CDC& dc) { dc.SelectObject(wide); }),
        draw([](CDC& dc) { dc.Rectangle(42, 82, 60, 98); }),
        state([&](CDC& dc) { dc.SelectObject(thin); }),
        draw([](CDC& dc) { dc.Rectangle(62, 82, 80, 98); }),
    };

    QImage image = MakeImage(100, 100);
    {
        CQtDC dc(&image);
        for (const Step& step : steps)
            step.run(dc);
    }
    QImage reference = MakeImage(100, 100);
    // For every draw step, a fresh DC on the shared reference image replays every earlier state
    // step and then only that draw. Because the reference accumulates draws in the same order, the
    // XOR steps combine identically on both images.
    for (size_t k = 0; k < steps.size(); ++k) {
        if (!steps[k].draws)
            continue;
        CQtDC fresh(&reference);
        for (size_t j = 0; j < k; ++j)
            if (!steps[j].draws)
                steps[j].run(fresh);
        steps[k].run(fresh);
    }
    int differ = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            differ += PixelAt(image, x, y) != PixelAt(reference, x, y);
    EXPECT_EQ(differ, 0);
    // Some white must remain, so the comparison is not between two fully covered images.
    EXPECT_GT(CountColor(image, 0, 0, 100, 100, kWhite), 0);
}

// Font sizes of a damaged document, at the ends of the int range: measured, laid out and
// drawn on either backend without overflow, and the metrics stay on their side of zero.
TEST(QtDC, DamagedFontSizesMeasureAndDraw)
{
    // Heights at and near both ends of the int range, with width 0 (the default) or INT_MAX.
    const int heights[] = {INT_MIN, INT_MIN + 1, -1000000000, -100000, -20000, 100000, INT_MAX};
    const int widths[] = {0, INT_MAX};
    const auto draw = [](CDC& dc, int height, int width) {
        CFont font;
        font.CreateFont(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                        "ＭＳ ゴシック");
        dc.SelectObject(font);
        TEXTMETRIC tm;
        // A fatal assertion here returns only from the lambda, so the loop continues with the next
        // size.
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_GE(tm.tmAscent, 0);
        EXPECT_GE(tm.tmHeight, tm.tmAscent);
        EXPECT_GE(tm.tmAveCharWidth, 0);
        const std::string text(64, '8');
        // Sixty-four characters must measure at least as wide as one, even at extreme sizes.
        EXPECT_GE(dc.GetTextExtent(text.c_str(), int(text.size())).cx, dc.GetTextExtent("8", 1).cx);
        dc.SetTextAlign(TA_CENTER | TA_BASELINE);
        dc.TextOut(10, 10, text.c_str(), int(text.size()));
        for (UINT format : {UINT(DT_LEFT | DT_WORDBREAK), UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE),
                            UINT(DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS), UINT(DT_CALCRECT | DT_WORDBREAK)}) {
            // The box spans nearly the whole int range; its width, right minus left, does not fit
            // in an int.
            RECT box{INT_MIN + 10, INT_MIN + 10, INT_MAX - 10, INT_MAX - 10};
            dc.DrawText("12.5 mm 割れ目 0.5 1 2 3 4 5 6 7 8 9", -1, &box, format);
        }
    };
    for (int height : heights)
        for (int width : widths) {
            // Labels each failure with the size pair that caused it.
            SCOPED_TRACE("height " + std::to_string(height) + ", width " + std::to_string(width));
            QImage image = MakeImage(200, 100);
            // Each size runs on both the Qt device and the recording device.
            CQtDC qt(&image);
            draw(qt, height, width);
            CRecordDC record;
            draw(record, height, width);
        }
}
