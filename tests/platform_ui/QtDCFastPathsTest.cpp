// The DC's fast paths (text drawn from glyphs shaped once per font and character,
// repeated shapes left out) must give the very bytes the plain path gives: every page
// here is drawn both ways and compared byte for byte.
#include "platform/qt/CQtDC.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using DrawFn = std::function<void(CDC&)>;

QImage BlankImage(int width, int height, int dpi, QImage::Format format)
{
    QImage image(width, height, format);
    const int dpm = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

QImage Render(bool fast, const DrawFn& draw, int width, int height, int dpi = 96,
              QImage::Format format = QImage::Format_RGB32)
{
    QImage image = BlankImage(width, height, dpi, format);
    CQtDC dc(&image);
    dc.SetFastPaths(fast);
    draw(dc);
    return image;
}

// The number of pixels whose bytes differ; -1 when the images differ in size or format.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return -1;
    const int bytes = a.width() * a.depth() / 8;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* pa = a.constScanLine(y);
        const uchar* pb = b.constScanLine(y);
        if (std::memcmp(pa, pb, size_t(bytes)) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x)
            differ += std::memcmp(pa + x * 4, pb + x * 4, 4) != 0;
    }
    return differ;
}

int InkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

CFont Font(const char* face, int height, int weight = FW_NORMAL, bool italic = false, int width = 0,
           bool underline = false, bool strikeOut = false, int escapement = 0)
{
    CFont font;
    font.CreateFont(height, width, escapement, escapement, weight, italic, underline, strikeOut, SHIFTJIS_CHARSET,
                    0, 0, 0, 0, face);
    return font;
}

// Short labels as the charts write them, mixed scripts, symbols, the double-byte
// characters whose second byte is a backslash, a tab, and all of printable ASCII.
std::vector<std::string> Texts()
{
    std::vector<std::string> texts = {"0.5", "12.75", "-3", "Abc xyz!?", "ｱｲｳｴｵﾞﾟ", "漢字かなカナ",
                                      "①②≒∵※Ⅳ㍻", "表示ソ能＼～￥", "a\tb", "  lead", "割れ目 開口幅 (mm)"};
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    texts.push_back(ascii);
    return texts;
}

struct FontCase {
    const char* face;
    int height;   // at 96 dpi; scaled with the device
    int weight;
    bool italic;
    int width;
};

const FontCase kFonts[] = {
    {"ＭＳ ゴシック", -12, FW_NORMAL, false, 0}, {"ＭＳ Ｐゴシック", -9, FW_NORMAL, false, 0},
    {"ＭＳ 明朝", 15, FW_BOLD, false, 0},        {"ＭＳ Ｐ明朝", -23, FW_NORMAL, true, 0},
    {"Arial", -13, FW_NORMAL, false, 5},         {"ＭＳ ゴシック", -7, FW_BOLD, true, 0},
};

// A page of text through DrawText and TextOut in every font case.
void DrawTextPage(CDC& dc, int scale)
{
    const std::vector<std::string> texts = Texts();
    const UINT formats[] = {DT_LEFT | DT_SINGLELINE, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                            DT_RIGHT | DT_SINGLELINE | DT_NOCLIP, DT_LEFT | DT_WORDBREAK};
    int y = 2 * scale;
    int k = 0;
    for (const FontCase& f : kFonts) {
        dc.SelectObject(Font(f.face, f.height * scale, f.weight, f.italic, f.width * scale));
        for (const std::string& text : texts) {
            ++k;
            dc.SetTextColor(k % 3 == 0 ? RGB(200, 0, 0) : RGB(0, 0, 0));
            dc.SetBkMode(k % 4 == 0 ? OPAQUE : TRANSPARENT);
            dc.SetBkColor(RGB(220, 240, 255));
            // Narrow rectangles clip the text; the widest holds it.
            RECT rect{2 * scale, y, (k % 5 == 0 ? 40 : 360) * scale, y + 30 * scale};
            const int height = dc.DrawText(text.c_str(), int(text.size()), &rect, formats[k % 4]);
            dc.SetTextAlign(k % 2 ? (TA_LEFT | TA_TOP) : (TA_RIGHT | TA_BASELINE));
            dc.TextOut((k % 2 ? 380 : 760) * scale, y, text.c_str(), int(text.size()));
            y += std::max(height, 4 * scale);
        }
    }
}

} // namespace

TEST(QtDCFastPaths, TextDrawsTheSameBytes)
{
    struct Case {
        int dpi;
        QImage::Format format;
    };
    for (const Case& c : {Case{96, QImage::Format_RGB32}, Case{96, QImage::Format_ARGB32_Premultiplied},
                          Case{288, QImage::Format_RGB32}}) {
        const int scale = c.dpi / 96;
        const auto draw = [scale](CDC& dc) { DrawTextPage(dc, scale); };
        const QImage plain = Render(false, draw, 800 * scale, 1400 * scale, c.dpi, c.format);
        const QImage fast = Render(true, draw, 800 * scale, 1400 * scale, c.dpi, c.format);
        EXPECT_GT(InkPixels(plain), 20000 * scale * scale) << c.dpi;
        EXPECT_EQ(DifferingPixels(plain, fast), 0) << c.dpi << " dpi, format " << int(c.format);
    }
}

// Underlined, struck-out and turned text keep the per-character drawText; a font drawn
// again after others comes from the cache of glyphs.
TEST(QtDCFastPaths, DecoratedTurnedAndRevisitedFontsDrawTheSameBytes)
{
    const auto draw = [](CDC& dc) {
        const char* text = "0.5 開口幅 Wq";
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(Font("ＭＳ ゴシック", -14, FW_NORMAL, false, 0, true, false));
        dc.TextOut(10, 10, text);
        dc.SelectObject(Font("ＭＳ 明朝", -14, FW_NORMAL, false, 0, false, true));
        RECT r{10, 40, 300, 70};
        dc.DrawText(text, -1, &r, DT_LEFT | DT_SINGLELINE);
        for (int angle : {900, 450, 2700, 1800}) {
            dc.SelectObject(Font("ＭＳ Ｐゴシック", -13, FW_NORMAL, false, 0, false, false, angle));
            dc.TextOut(150, 200, text);
        }
        for (int round = 0; round < 3; ++round)
            for (int h : {-10, -12}) {
                dc.SelectObject(Font("ＭＳ ゴシック", h));
                dc.TextOut(300 + 60 * round, 20 + 4 * h, text);
            }
    };
    const QImage plain = Render(false, draw, 500, 400);
    const QImage fast = Render(true, draw, 500, 400);
    EXPECT_GT(InkPixels(plain), 500);
    EXPECT_EQ(DifferingPixels(plain, fast), 0);
}

namespace {

// Shapes drawn again and again on the same pixels, as dense charts do, with everything
// that must make a repeat draw after all in between: text, fills, painting on the
// painter directly, clip and state changes, and raster operations for which a second
// pass is not a no-op.
void DrawRepeatsPage(CQtDC& dc)
{
    const CPen thin(PS_SOLID, 0, RGB(0, 0, 0)), dashed(PS_DASH, 1, RGB(0, 0, 255)),
        wide(PS_SOLID, 3, RGB(0, 128, 0)), red(PS_SOLID, 1, RGB(255, 0, 0));
    const POINT zigzag[] = {{10, 40}, {200, 60}, {10, 80}};
    const POINT triangle[] = {{220, 10}, {300, 90}, {240, 60}, {300, 10}, {220, 90}};
    int column = 0;
    for (const CPen* pen : {&thin, &dashed, &wide}) {
        const int x0 = 320 * column++;
        dc.SelectObject(*pen);
        dc.SetBkMode(pen == &dashed ? OPAQUE : TRANSPARENT);
        dc.SetBkColor(RGB(255, 255, 0));
        for (int row = 0; row < 40; ++row)
            for (int rep = 0; rep < 6; ++rep) {
                dc.MoveTo(x0 + 10, 10 + row / 2);
                dc.LineTo(x0 + 10 + 5 * row, 10 + row / 2);
                dc.LineTo(x0 + 10 + 5 * row, 10 + row / 2);   // zero length, to the current point
                dc.LineTo(x0 + 10 + 5 * row, 12 + row / 2);
            }
        for (int rep = 0; rep < 3; ++rep) {
            POINT shifted[5];
            for (int i = 0; i < 3; ++i)
                shifted[i] = POINT{zigzag[i].x + x0, zigzag[i].y};
            dc.Polyline(shifted, 3);
        }
        for (int fill : {ALTERNATE, WINDING}) {
            dc.SetPolyFillMode(fill);
            dc.SelectObject(fill == WINDING ? CBrush(HS_DIAGCROSS, RGB(255, 0, 255)) : CBrush(RGB(0, 200, 200)));
            POINT shifted[5];
            for (int i = 0; i < 5; ++i)
                shifted[i] = POINT{triangle[i].x - 210 + x0, triangle[i].y + 100 + 100 * (fill == WINDING)};
            for (int rep = 0; rep < 4; ++rep)
                dc.Polygon(shifted, 5);
        }
        dc.SelectObject(CBrush(RGB(255, 200, 0)));
        for (int marker = 0; marker < 30; ++marker)
            for (int rep = 0; rep < 6; ++rep) {
                const int x = x0 + 10 + 7 * (marker % 10), y = 320 + 9 * (marker / 10);
                dc.Ellipse(x, y, x + 8, y + 8);
                dc.Rectangle(x, y + 40, x + 8, y + 48);
            }

        // A repeat after something else was drawn over the first must draw again.
        const int y = 420;
        dc.SelectObject(CBrush(RGB(0, 0, 255)));
        dc.Ellipse(x0 + 10, y, x0 + 60, y + 50);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(x0 + 12, y + 10, "over");
        dc.Ellipse(x0 + 10, y, x0 + 60, y + 50);
        dc.TextOut(x0 + 12, y + 25, "top");

        dc.Rectangle(x0 + 70, y, x0 + 120, y + 50);
        RECT r{x0 + 80, y + 10, x0 + 130, y + 60};
        CBrush green(RGB(0, 255, 0));
        dc.FillRect(&r, &green);
        dc.Rectangle(x0 + 70, y, x0 + 120, y + 50);
        dc.FillSolidRect(x0 + 75, y + 5, 10, 10, RGB(128, 0, 0));
        dc.Rectangle(x0 + 70, y, x0 + 120, y + 50);
        dc.SetPixel(x0 + 80, y + 20, RGB(0, 255, 0));
        dc.Rectangle(x0 + 70, y, x0 + 120, y + 50);

        dc.MoveTo(x0 + 130, y);
        dc.LineTo(x0 + 180, y + 50);
        dc.Painter()->fillRect(QRect(x0 + 140, y + 5, 30, 30), Qt::cyan);
        dc.MoveTo(x0 + 130, y);
        dc.LineTo(x0 + 180, y + 50);

        // The same shape in another pen, and back again.
        dc.Ellipse(x0 + 190, y, x0 + 240, y + 50);
        dc.SelectObject(red);
        dc.Ellipse(x0 + 190, y, x0 + 240, y + 50);
        dc.SelectObject(*pen);
        dc.Ellipse(x0 + 190, y, x0 + 240, y + 50);

        // Clipped, then the clip lifted: the repeat draws the rest.
        dc.SaveDC();
        dc.IntersectClipRect(x0 + 250, y, x0 + 270, y + 20);
        dc.Ellipse(x0 + 250, y, x0 + 300, y + 50);
        dc.RestoreDC(-1);
        dc.Ellipse(x0 + 250, y, x0 + 300, y + 50);

        // Raster operations that undo or change what a first pass drew.
        const int rops[] = {R2_XORPEN, R2_NOT, R2_NOTXORPEN, 15 /* merge pen */, R2_BLACK, R2_WHITE, R2_NOP};
        int k = 0;
        for (int rop : rops) {
            dc.SetROP2(rop);
            const int x = x0 + 10 + 40 * k++;
            for (int rep = 0; rep < 3; ++rep) {
                dc.Rectangle(x, 500, x + 30, 530);
                dc.MoveTo(x, 540);
                dc.LineTo(x + 30, 570);
                dc.Ellipse(x, 580, x + 30, 610);
            }
        }
        dc.SetROP2(R2_COPYPEN);
    }
}

// A page drawn both ways on opaque and on translucent pixels: the same bytes.
void ExpectSameBytes(void (*page)(CQtDC&), int width, int height, int minInk)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const auto draw = [page](CDC& dc) { page(static_cast<CQtDC&>(dc)); };
        const QImage plain = Render(false, draw, width, height, 96, format);
        const QImage fast = Render(true, draw, width, height, 96, format);
        EXPECT_GT(InkPixels(plain), minInk);
        EXPECT_EQ(DifferingPixels(plain, fast), 0) << "format " << int(format);
    }
}

} // namespace

TEST(QtDCFastPaths, RepeatedShapesDrawTheSameBytes)
{
    ExpectSameBytes(DrawRepeatsPage, 960, 620, 50000);
}

namespace {

// Labels as a crowded chart draws them: a few texts again and again, in boxes that hold
// them exactly, cut them on every side or are empty, with and without DT_NOCLIP, between
// markers, colour and font changes, the DC's own clip and text drawn with TextOut.
void DrawLabelsPage(CQtDC& dc)
{
    const char* const texts[] = {"0.5", "12.75", "開口幅", "-3", "0.5"};
    const CFont fonts[] = {Font("ＭＳ ゴシック", -10), Font("ＭＳ Ｐ明朝", -13, FW_BOLD)};
    const CPen pen(PS_SOLID, 1, RGB(0, 0, 200));
    dc.SelectObject(pen);
    dc.SetBkColor(RGB(255, 255, 160));
    for (int i = 0; i < 900; ++i) {
        const char* text = texts[i % 5];
        dc.SelectObject(fonts[(i / 7) % 2]);
        const SIZE size = dc.GetTextExtent(text);
        const int x = 8 + 37 * (i % 16), y = 6 + 3 * (i / 16) + (i % 3);
        // Boxes that hold the text exactly, shifted by a pixel or two on each side, empty.
        const int cut = (i / 5) % 7 - 3;
        RECT box{x + (cut < 0 ? -cut : 0), y, x + size.cx - (cut > 0 ? cut : 0), y + size.cy - (cut == 3)};
        if (i % 23 == 0)
            box.right = box.left;
        dc.SetTextColor(i % 11 == 0 ? RGB(200, 0, 0) : RGB(0, 0, 0));
        dc.SetBkMode(i % 13 == 0 ? OPAQUE : TRANSPARENT);
        const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | (i % 9 == 0 ? DT_NOCLIP : 0u);
        dc.Ellipse(x - 3, y - 3, x + 3, y + 3);
        dc.DrawText(text, -1, &box, format);
        if (i % 17 == 0) {
            dc.SaveDC();
            dc.IntersectClipRect(x, y, x + size.cx / 2, y + 40);
            dc.DrawText(text, -1, &box, format);
            dc.TextOut(x, y + 12, text);
            dc.RestoreDC(-1);
        }
        if (i % 29 == 0)
            dc.TextOut(x + 2, y + 2, text);
        dc.MoveTo(x, y + size.cy);
        dc.LineTo(x + 20, y + size.cy);
    }
}


// Marks and curves of a pen hundreds to thousands of pixels wide, in runs of one colour
// broken by other colours, thin lines, shapes and text: the marks drawn there and back
// are left out the second time, and the page is the same.
TEST(QtDCFastPaths, WidePenStrokesDrawTheSameBytes)
{
    constexpr int kWidth = 600, kHeight = 800;
    for (int width : {64, 300, 800, 1500}) {
        SCOPED_TRACE("pen width " + std::to_string(width));
        const DrawFn draw = [&](CDC& dc) {
            for (int i = 0; i < 400; ++i) {
                // Marks crowded on a grid, as a count diagram draws them: a cross, there and back.
                const int x = 250 + (i % 20) * 5 + (i / 97), y = 300 + (i / 20) * 6;
                dc.SelectObject(CPen(PS_SOLID, width, i % 150 < 100 ? RGB(127, 0, 0) : RGB(0, 0, 255)));
                dc.MoveTo(x - 3, y);
                dc.LineTo(x + 3, y);
                dc.LineTo(x - 3, y);
                dc.MoveTo(x, y - 3);
                dc.LineTo(x, y + 3 + i % 7);
                if (i % 50 == 25) {
                    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 128, 0)));
                    dc.MoveTo(0, i);
                    dc.LineTo(kWidth, kHeight - i);
                    dc.SelectObject(CBrush(RGB(255, 255, 0)));
                    dc.Ellipse(x - 40, y - 40, x + 40, y + 40);
                    dc.TextOut(x, y, "12");
                }
            }
            // A curve of long segments running off the page.
            dc.SelectObject(CPen(PS_SOLID, width, RGB(255, 0, 255)));
            dc.MoveTo(-5000, 100);
            for (int k = 0; k < 60; ++k)
                dc.LineTo(k * 20, 100 + (k % 5) * 300 + k * 10);
        };
        const QImage plain = Render(false, draw, kWidth, kHeight);
        const QImage fast = Render(true, draw, kWidth, kHeight);
        EXPECT_EQ(DifferingPixels(fast, plain), 0);
    }
}

// Hatched bars and fills, crowded and past the page, on a painter moved by whole pixels:
// filled from the hatch's tile, the same bytes, and no hatch row handed to the painter.
TEST(QtDCFastPaths, HatchesFillTheSameBytesFromTheirTile)
{
    for (int bkMode : {TRANSPARENT, OPAQUE})
        for (QPoint move : {QPoint(0, 0), QPoint(3, -5)}) {
            SCOPED_TRACE("background " + std::to_string(bkMode) + ", moved " + std::to_string(move.x()));
            CQtDC::Work work;
            const DrawFn draw = [&](CDC& dc) {
                auto& qdc = static_cast<CQtDC&>(dc);
                qdc.Painter()->translate(move);
                dc.SetBkMode(bkMode);
                dc.SetBkColor(RGB(255, 255, 0));
                for (int i = 0; i < 120; ++i) {
                    const int hatch = i % 6;
                    dc.SelectObject(CBrush(hatch, RGB(i * 2, 0, 200)));
                    if (i % 3 == 0)
                        dc.SelectStockObject(NULL_PEN);
                    else
                        dc.SelectObject(CPen(PS_SOLID, i % 2 ? 1 : 3, RGB(0, 0, 0)));
                    // A bar of a damaged axis: from far off the page to its edge.
                    dc.Rectangle(10 + i * 3, i % 4 == 0 ? -81163068 : 40 + i, 14 + i * 3, 300 + i % 9);
                }
                const CBrush hatched(HS_DIAGCROSS, RGB(0, 128, 0));
                const RECT fill{-7, 310, 397, 390};
                dc.FillRect(&fill, &hatched);
                work = qdc.GetWork();
            };
            const QImage plain = Render(false, draw, 400, 400);
            const QImage fast = Render(true, draw, 400, 400);
            EXPECT_EQ(DifferingPixels(fast, plain), 0);
            EXPECT_EQ(work.patternRows, 0);
        }
}

// Bars as a histogram on a turned page draws them: tall and narrow, from far off the page
// or within it, solid or hollow, with a thin pen or none, side by side and over each
// other; under the DC's clip, on a painter moved by whole pixels. Their long sides are
// set row by row; the rows about their tops and bottoms, where the outline turns, are
// the painter's.
TEST(QtDCFastPaths, TallBarsDrawTheSameBytes)
{
    struct Case {
        const char* name;
        QPoint move;
        bool clip;
    };
    const Case cases[] = {{"on the image", QPoint(0, 0), false},
                          {"on a painter moved by whole pixels", QPoint(-7, 11), false},
                          {"under the DC's clip", QPoint(0, 0), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawFn draw = [&](CDC& dc) {
            static_cast<CQtDC&>(dc).Painter()->translate(c.move);
            if (c.clip)
                dc.IntersectClipRect(23, 31, 371, 287);
            for (int i = 0; i < 160; ++i) {
                if (i % 5 == 0)
                    dc.SelectStockObject(NULL_PEN);
                else
                    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, i % 3 ? 0 : 200)));
                if (i % 4 == 1)
                    dc.SelectStockObject(NULL_BRUSH);
                else
                    dc.SelectObject(CBrush(RGB(200, i, 0)));
                // Two to seven columns wide; tops far above the image, on it and just
                // above its rows; bottoms on it, past it and a few rows under the top.
                const int left = 5 + i * 2 + (i % 3), width = 2 + i % 6;
                const int tops[] = {-81163068, 40 + i % 13, -2, 290};
                const int bottoms[] = {300 + i % 9, 2400, 60, 306};
                dc.Rectangle(left, tops[i % 4], left + width, bottoms[(i / 4) % 4]);
            }
        };
        const QImage plain = Render(false, draw, 400, 320);
        const QImage fast = Render(true, draw, 400, 320);
        EXPECT_EQ(DifferingPixels(fast, plain), 0);
    }
}

} // namespace

TEST(QtDCFastPaths, CrowdedLabelsDrawTheSameBytes)
{
    ExpectSameBytes(DrawLabelsPage, 620, 200, 20000);
}

// On a caller's painter with a clip and a font of its own: the labels keep inside the
// caller's clip, and the painter handed out afterwards draws with its own font again.
TEST(QtDCFastPaths, LabelsOnCallerPainterKeepItsClipAndFont)
{
    const auto render = [](bool fast) {
        QImage image = BlankImage(620, 200, 96, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setClipRect(QRect(40, 20, 500, 150));
        painter.setFont(QFont(QStringLiteral("IPAGothic"), 20));
        {
            CQtDC dc(&painter);
            dc.SetFastPaths(fast);
            DrawLabelsPage(dc);
            dc.Painter()->setPen(Qt::darkGreen);
            dc.Painter()->drawText(QPointF(60, 100), QStringLiteral("caller's font"));
        }
        painter.drawText(QPointF(60, 140), QStringLiteral("after the DC"));
        painter.end();
        return image;
    };
    const QImage plain = render(false);
    EXPECT_EQ(DifferingPixels(plain, render(true)), 0);
    // Nothing outside the caller's clip.
    EXPECT_EQ(plain.pixel(20, 10) & 0xFFFFFF, 0xFFFFFFu);
}

namespace {

// One of the states markers are drawn in; more of them than the DC keeps prepared, so
// that the cycle through them evicts and makes them again.
struct ShapeState {
    CPen pen;
    CBrush brush;
    int rop2;
    int bkMode;
    COLORREF bkColor;
};

std::vector<ShapeState> ShapeStates()
{
    const CBrush none(LOGBRUSH{UINT(BS_NULL), 0, 0});
    return {
        {CPen(PS_SOLID, 1, RGB(0, 0, 127)), none, R2_COPYPEN, TRANSPARENT, RGB(255, 255, 255)},
        {CPen(PS_SOLID, 1, RGB(0, 127, 0)), CBrush(RGB(255, 200, 0)), R2_COPYPEN, TRANSPARENT, RGB(255, 255, 255)},
        {CPen(PS_DASH, 1, RGB(0, 0, 255)), none, R2_COPYPEN, OPAQUE, RGB(255, 255, 0)},
        {CPen(PS_DASH, 1, RGB(0, 0, 255)), none, R2_COPYPEN, OPAQUE, RGB(0, 255, 255)},
        {CPen(PS_DASH, 1, RGB(0, 0, 255)), none, R2_COPYPEN, TRANSPARENT, RGB(0, 255, 255)},
        {CPen(PS_SOLID, 3, RGB(0, 128, 0)), CBrush(HS_DIAGCROSS, RGB(255, 0, 255)), R2_COPYPEN, OPAQUE, RGB(200, 200, 200)},
        {CPen(PS_SOLID, 1, RGB(0, 127, 0)), CBrush(RGB(255, 200, 0)), R2_BLACK, TRANSPARENT, RGB(255, 255, 255)},
        {CPen(PS_SOLID, 1, RGB(0, 127, 0)), CBrush(RGB(255, 200, 0)), R2_XORPEN, TRANSPARENT, RGB(255, 255, 255)},
        {CPen(PS_SOLID, 2, RGB(255, 0, 0)), CBrush(RGB(0, 200, 200)), R2_COPYPEN, TRANSPARENT, RGB(255, 255, 255)},
        {CPen(PS_SOLID, 2, RGB(255, 0, 0)), CBrush(RGB(0, 200, 200)), R2_WHITE, TRANSPARENT, RGB(255, 255, 255)},
        {CPen(PS_DOT, 1, RGB(90, 0, 90)), CBrush(HS_HORIZONTAL, RGB(0, 0, 0)), R2_COPYPEN, OPAQUE, RGB(255, 128, 0)},
    };
}

// Marker i of the cycle, in state i % states at its own place (the shapes overlap their
// neighbours so that the raster operations meet what was drawn before).
void DrawCycleMarker(CDC& dc, const ShapeState& state, int i)
{
    dc.SelectObject(state.pen);
    dc.SelectObject(state.brush);
    dc.SetROP2(state.rop2);
    dc.SetBkMode(state.bkMode);
    dc.SetBkColor(state.bkColor);
    const int x = 6 + 13 * (i % 40), y = 6 + 13 * (i / 40);
    switch (i % 4) {
    case 0: dc.Ellipse(x, y, x + 17, y + 17); break;
    case 1: dc.Rectangle(x, y, x + 17, y + 17); break;
    case 2: {
        const POINT p[4] = {{x, y + 8}, {x + 8, y + 16}, {x + 16, y + 8}, {x + 8, y}};
        dc.Polygon(p, 4);
        break;
    }
    default: {
        const POINT p[3] = {{x, y}, {x + 16, y + 16}, {x, y + 16}};
        dc.Polyline(p, 3);
        break;
    }
    }
}

}   // namespace

// Shapes switching between pens, brushes, raster operations and backgrounds (the
// markers of a diagram) draw what each draws on a DC of its own.
TEST(QtDCFastPaths, ShapesCyclingThroughStatesDrawAsEachOnItsOwn)
{
    const std::vector<ShapeState> states = ShapeStates();
    constexpr int kMarkers = 400;
    QImage shared = BlankImage(540, 140, 96, QImage::Format_RGB32);
    {
        CQtDC dc(&shared);
        for (int i = 0; i < kMarkers; ++i)
            DrawCycleMarker(dc, states[size_t(i * 7 % 11) % states.size()], i);
    }
    QImage single = BlankImage(540, 140, 96, QImage::Format_RGB32);
    for (int i = 0; i < kMarkers; ++i) {
        CQtDC dc(&single);
        DrawCycleMarker(dc, states[size_t(i * 7 % 11) % states.size()], i);
    }
    EXPECT_GT(InkPixels(single), 20000);
    EXPECT_EQ(DifferingPixels(single, shared), 0);
}

// A caller's painter that is half transparent darkens on every pass: nothing is left
// out there.
TEST(QtDCFastPaths, TranslucentCallerPainterDrawsEveryRepeat)
{
    const auto render = [](bool fast) {
        QImage image = BlankImage(960, 620, 96, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setOpacity(0.5);
        {
            CQtDC dc(&painter);
            dc.SetFastPaths(fast);
            DrawRepeatsPage(dc);
        }
        painter.end();
        return image;
    };
    const QImage plain = render(false);
    EXPECT_EQ(DifferingPixels(plain, render(true)), 0);
    // Two passes of a half-transparent black line are darker than one.
    EXPECT_LT(qRed(plain.pixel(12, 10)), 100);
}

namespace {

// A filled, outlined triangle at (10, 10) with the brush given.
void DrawTriangle(CDC& dc, const CBrush& brush)
{
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(200, 0, 0)));
    dc.SelectObject(brush);
    const POINT p[3] = {{10, 16}, {13, 10}, {16, 16}};
    dc.Polygon(p, 3);
}

}   // namespace

// The probe tells the very pixels and colours a drawing paints, or refuses where it cannot
// (a drawing that reads or blends what is under it, a hatch that depends on where it lies,
// the plain path, a DC that is not a raster image).
TEST(QtDCFastPaths, ProbeTellsThePaintedPixelsOrRefuses)
{
    QImage image = BlankImage(40, 40, 96, QImage::Format_RGB32);
    CQtDC dc(&image);
    std::vector<COLORREF> painted;
    const SIZE size{30, 30};
    ASSERT_TRUE(dc.ProbePaintedPixels([](CDC& probe) { DrawTriangle(probe, CBrush(RGB(0, 0, 255))); }, size, painted));
    // The probe agrees with drawing it on an image of that size.
    QImage drawn = BlankImage(30, 30, 96, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        CQtDC direct(&drawn);
        DrawTriangle(direct, CBrush(RGB(0, 0, 255)));
    }
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const COLORREF c = painted[size_t(y * 30 + x)];
            if (c == CDC::kNotPainted) {
                EXPECT_EQ(drawn.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
                continue;
            }
            ++ink;
            EXPECT_EQ(drawn.pixel(x, y) & 0xFFFFFF, QColor(GetRValue(c), GetGValue(c), GetBValue(c)).rgb() & 0xFFFFFF);
        }
    EXPECT_GT(ink, 10);

    struct Refusal {
        const char* what;
        std::function<void(CQtDC&)> setUp;
        std::function<void(CDC&)> draw;
    };
    const Refusal refusals[] = {
        {"hatched brush", [](CQtDC&) {}, [](CDC& p) { DrawTriangle(p, CBrush(HS_DIAGCROSS, RGB(0, 0, 0))); }},
        {"xor", [](CQtDC& d) { d.SetROP2(R2_XORPEN); }, [](CDC& p) { DrawTriangle(p, CBrush(RGB(0, 0, 255))); }},
        {"plain path", [](CQtDC& d) { d.SetFastPaths(false); }, [](CDC& p) { DrawTriangle(p, CBrush(RGB(0, 0, 255))); }},
        {"dashed pen", [](CQtDC&) {},
         [](CDC& p) {
             p.SelectObject(CPen(PS_DOT, 1, RGB(0, 0, 0)));
             p.MoveTo(2, 2);
             p.LineTo(20, 2);
         }},
    };
    for (const Refusal& r : refusals) {
        QImage target = BlankImage(40, 40, 96, QImage::Format_RGB32);
        CQtDC other(&target);
        r.setUp(other);
        EXPECT_FALSE(other.ProbePaintedPixels(r.draw, size, painted)) << r.what;
    }
}

// Pixels are set straight into the image, inside it only, all or nothing.
TEST(QtDCFastPaths, SetPixelRunsOnlyWhereItCanSetThemAll)
{
    QImage image = BlankImage(20, 10, 96, QImage::Format_RGB32);
    const COLORREF colors[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3)};
    const CDC::PixelRun runs[2] = {{0, 0, 3, colors}, {1, 1, 2, colors + 3}};
    {
        CQtDC dc(&image);
        RECT area;
        ASSERT_TRUE(dc.GetDrawableRect(&area));
        EXPECT_EQ(area.right, 20);
        EXPECT_EQ(area.bottom, 10);
        dc.IntersectClipRect(2, 2, 8, 6);
        ASSERT_TRUE(dc.GetDrawableRect(&area));
        EXPECT_EQ((std::vector<LONG>{area.left, area.top, area.right, area.bottom}), (std::vector<LONG>{2, 2, 8, 6}));
        EXPECT_TRUE(dc.SetPixelRuns(POINT{4, 3}, runs, 2));
        // Running out of the image: nothing is set.
        EXPECT_FALSE(dc.SetPixelRuns(POINT{18, 3}, runs, 2));
    }
    EXPECT_EQ(image.pixel(4, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(6, 3) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(5, 4) & 0xFFFFFF, 0x010203u);
    EXPECT_EQ(image.pixel(18, 3) & 0xFFFFFF, 0xFFFFFFu);
}

namespace {

int InkIn(const QImage& image, const QRect& area)
{
    return InkPixels(image.copy(area));
}

// Whether the two areas of the image hold the same pixels.
bool SameArea(const QImage& image, const QRect& a, QPoint b)
{
    return DifferingPixels(image.copy(a), image.copy(a.translated(b - a.topLeft()))) == 0;
}

// A label case: drawn on a page both ways, each page checked on its own and the two
// compared byte for byte.
struct LabelCase {
    const char* what;
    DrawFn draw;
    std::function<void(const QImage&)> check;
};

// The pixels the ink of a text drawn in the font covers, from the top left of its line.
QRect InkOf(const CFont& font, const char* text)
{
    QImage image = BlankImage(300, 100, 96, QImage::Format_RGB32);
    {
        CQtDC dc(&image);
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        RECT wide{20, 20, 280, 90};
        dc.DrawText(text, -1, &wide, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ink |= QRect(x, y, 1, 1);
    return ink.translated(-20, -20);
}

std::vector<LabelCase> LabelCases()
{
    const char* const text = "12.75";
    std::vector<LabelCase> cases;

    // DT_NOCLIP draws a label whatever its rectangle; without it an empty rectangle
    // shows nothing. Each twice: the second comes from the runs kept.
    cases.push_back({"empty rectangle",
                     [text](CDC& dc) {
                         dc.SelectObject(Font("ＭＳ ゴシック", -12));
                         dc.SetBkMode(TRANSPARENT);
                         for (int pass = 0; pass < 2; ++pass) {
                             const int x = 10 + 100 * pass;
                             RECT wide{x, 10, x + 90, 30}, noClip{x, 40, x, 60}, clipped{x, 70, x, 90};
                             dc.DrawText(text, -1, &wide, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
                             dc.DrawText(text, -1, &noClip, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
                             dc.DrawText(text, -1, &clipped, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
                         }
                     },
                     [](const QImage& image) {
                         for (int pass = 0; pass < 2; ++pass) {
                             const int x = 10 + 100 * pass;
                             const QRect wide(x - 5, 5, 95, 30);
                             EXPECT_GT(InkIn(image, wide), 30) << pass;
                             EXPECT_TRUE(SameArea(image, wide, QPoint(x - 5, 35))) << pass;
                             EXPECT_EQ(InkIn(image, QRect(x - 5, 65, 95, 30)), 0) << pass;
                         }
                     }});

    // An opaque label in a rectangle that holds its ink but not its whole line: the
    // background stops at the rectangle, the second time as the first.
    // Ink and rectangle meet at the right and at the bottom.
    const auto opaqueBox = [text](int pass) {
        const QRect ink = InkOf(Font("ＭＳ ゴシック", -14), text);
        return QRect(20 + 60 * pass, 20, ink.right() + 1, ink.bottom() + 1);
    };
    cases.push_back({"opaque, line taller than the rectangle",
                     [text, opaqueBox](CDC& dc) {
                         dc.SelectObject(Font("ＭＳ ゴシック", -14));
                         dc.SetBkColor(RGB(255, 255, 0));
                         for (int pass = 0; pass < 3; ++pass) {
                             dc.SetBkMode(pass == 0 ? TRANSPARENT : OPAQUE);
                             const QRect r = opaqueBox(pass);
                             RECT box{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
                             dc.DrawText(text, -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
                             ASSERT_LT(r.height(), dc.GetTextExtent(text).cy) << "the line fits";
                         }
                     },
                     [opaqueBox](const QImage& image) {
                         // The background fills the rectangles and nothing outside them.
                         const QRect boxes[3] = {opaqueBox(0), opaqueBox(1), opaqueBox(2)};
                         int outside = 0;
                         for (int y = 0; y < image.height(); ++y)
                             for (int x = 0; x < image.width(); ++x)
                                 outside += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF && !boxes[0].contains(x, y) &&
                                            !boxes[1].contains(x, y) && !boxes[2].contains(x, y);
                         EXPECT_EQ(outside, 0);
                         EXPECT_EQ(InkIn(image, boxes[2]), boxes[2].width() * boxes[2].height());
                     }});

    // Regular and bold of a fixed-pitch face advance alike: each draws its own glyphs,
    // however often they take turns.
    // Bold drawn right after regular in a rectangle that holds the regular ink only.
    const auto boldBox = [text] {
        const QRect ink = InkOf(Font("ＭＳ ゴシック", -13), text);
        return QRect(120, 70, ink.right() + 1, ink.bottom() + 1);
    };
    cases.push_back({"regular and bold by turns",
                     [text, boldBox](CDC& dc) {
                         const CFont regular = Font("ＭＳ ゴシック", -13), bold = Font("ＭＳ ゴシック", -13, FW_BOLD);
                         dc.SelectObject(regular);
                         const SIZE a = dc.GetTextExtent(text);
                         dc.SelectObject(bold);
                         ASSERT_EQ(dc.GetTextExtent(text).cx, a.cx) << "the faces advance alike";
                         dc.SetBkMode(TRANSPARENT);
                         for (int i = 0; i < 8; ++i) {
                             dc.SelectObject(i % 2 ? bold : regular);
                             RECT box{10 + 50 * (i / 2), 10 + 25 * (i % 2), 60 + 50 * (i / 2), 30 + 25 * (i % 2)};
                             dc.DrawText(text, -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
                         }
                         dc.SelectObject(regular);
                         RECT wide{10, 70, 110, 95};
                         dc.DrawText(text, -1, &wide, DT_LEFT | DT_TOP | DT_SINGLELINE);
                         dc.SelectObject(bold);
                         const QRect r = boldBox();
                         RECT tight{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
                         dc.DrawText(text, -1, &tight, DT_LEFT | DT_TOP | DT_SINGLELINE);
                     },
                     [boldBox](const QImage& image) {
                         // Bold has more ink than regular, in every column.
                         for (int column = 0; column < 4; ++column) {
                             const int x = 10 + 50 * column;
                             EXPECT_GT(InkIn(image, QRect(x, 35, 50, 20)), InkIn(image, QRect(x, 10, 50, 20)) + 10)
                                 << column;
                         }
                         const QRect tight = boldBox();
                         EXPECT_GT(InkIn(image, tight), 30);
                         EXPECT_EQ(InkIn(image, QRect(115, 65, 140, 35)), InkIn(image, tight));
                     }});

    // A line with a character the glyph runs do not take (a control character, drawn as
    // a box) draws it every time.
    cases.push_back({"control character",
                     [](CDC& dc) {
                         dc.SelectObject(Font("ＭＳ ゴシック", -14));
                         dc.SetBkMode(TRANSPARENT);
                         for (int pass = 0; pass < 3; ++pass) {
                             RECT box{10 + 70 * pass, 10, 80 + 70 * pass, 40};
                             dc.DrawText("1\x7F" "5", -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                             dc.TextOut(10 + 70 * pass, 50, "1\x7F" "5");
                         }
                     },
                     [](const QImage& image) {
                         const QRect first(5, 5, 70, 70);
                         EXPECT_GT(InkIn(image, first), 40);
                         for (int pass = 1; pass < 3; ++pass)
                             EXPECT_TRUE(SameArea(image, first, QPoint(5 + 70 * pass, 5))) << pass;
                     }});
    return cases;
}

}   // namespace

// Labels whose pixels the kept glyph runs and the clip left out might get wrong: each
// draws what it draws the plain way, and what it must.
TEST(QtDCFastPaths, LabelsDrawWhatTheirRectangleAndFontAllow)
{
    for (const LabelCase& c : LabelCases()) {
        SCOPED_TRACE(c.what);
        const QImage plain = Render(false, c.draw, 260, 100);
        const QImage fast = Render(true, c.draw, 260, 100);
        {
            SCOPED_TRACE("plain");
            c.check(plain);
        }
        {
            SCOPED_TRACE("fast");
            c.check(fast);
        }
        EXPECT_EQ(DifferingPixels(plain, fast), 0);
    }
}

namespace {

// Lines and shapes of pens, most of them wide, where a shortcut could take for painted
// what is not, or leave out what the painter draws: each drawn fast and plain on one DC.
// Where a pen must draw as another does, the other's drawing too.
struct PenCase {
    std::string name;
    int width, height;
    DrawFn draw;
    DrawFn sameAs = nullptr;
};

// A rectangle, an ellipse, a polygon and a bent line, filled, with the pen.
void PenShapes(CDC& dc, const CPen& pen)
{
    dc.SelectObject(pen);
    dc.SelectObject(CBrush(RGB(255, 200, 0)));
    dc.Rectangle(10, 10, 60, 50);
    dc.Ellipse(70, 10, 130, 50);
    const POINT triangle[3] = {{150, 50}, {170, 10}, {190, 50}};
    dc.Polygon(triangle, 3);
    const POINT bent[3] = {{10, 60}, {100, 90}, {190, 60}};
    dc.Polyline(bent, 3);
}

void Segment(CDC& dc, POINT a, POINT b)
{
    dc.MoveTo(a);
    dc.LineTo(b);
}

// A band of the pen's colour across the image at y, as a run of strokes paints it.
void Band(CDC& dc, int y)
{
    Segment(dc, POINT{-2000, y}, POINT{3000, y});
}

// The whole image in the colour of a pen 64 pixels wide, band by band.
void Cover(CDC& dc, int height)
{
    for (int y = 0; y <= height; y += 40)
        Band(dc, y);
}

std::vector<PenCase> PenCases()
{
    std::vector<PenCase> cases;
    // Qt paints nothing of a polygon whose points all coincide, however wide its pen.
    for (int width : {3, 64, 300, 3000})
        for (bool brush : {false, true})
            cases.push_back({"a polygon of one point, pen " + std::to_string(width) + (brush ? ", brush" : ""), 400, 300,
                             [width, brush](CDC& dc) {
                                 dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
                                 Segment(dc, POINT{0, 10}, POINT{400, 290});
                                 dc.SelectObject(CPen(PS_SOLID, width, RGB(200, 0, 0)));
                                 if (brush)
                                     dc.SelectObject(CBrush(RGB(0, 200, 0)));
                                 else
                                     dc.SelectStockObject(NULL_BRUSH);
                                 const POINT same[4] = {{200, 150}, {200, 150}, {200, 150}, {200, 150}};
                                 dc.Polygon(same, 4);
                             }});
    // The painter's outline of a bent line does not hold its first-to-last chord.
    cases.push_back({"a V-shaped line, then its chord", 400, 300, [](CDC& dc) {
                         dc.SelectObject(CPen(PS_SOLID, 64, RGB(0, 0, 200)));
                         const POINT v[3] = {{30, 40}, {200, 280}, {370, 40}};
                         dc.Polyline(v, 3);
                         Segment(dc, v[0], v[2]);
                     }});
    // A tall bar set row by row over the run's strokes is forgotten by the run.
    cases.push_back({"a stroke, a tall bar over it, the stroke again", 400, 300, [](CDC& dc) {
                         const CPen wide(PS_SOLID, 300, RGB(0, 0, 200));
                         dc.SelectObject(wide);
                         Band(dc, 150);
                         dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
                         dc.SelectObject(CBrush(RGB(255, 255, 0)));
                         dc.Rectangle(150, 20, 170, 280);
                         dc.SelectObject(wide);
                         Band(dc, 150);
                     }});
    // A shape of the run's pen filled in another colour paints that colour where the run
    // has painted.
    for (bool ellipse : {true, false})
        cases.push_back({std::string("the run's pen about another brush, ") + (ellipse ? "an ellipse" : "a polygon"), 600,
                         600, [ellipse](CDC& dc) {
                             dc.SelectObject(CPen(PS_SOLID, 64, RGB(0, 0, 200)));
                             Cover(dc, 600);
                             dc.SelectObject(CBrush(RGB(255, 255, 0)));
                             if (ellipse) {
                                 dc.Ellipse(100, 100, 500, 500);
                             } else {
                                 const POINT square[4] = {{100, 100}, {500, 100}, {500, 500}, {100, 500}};
                                 dc.Polygon(square, 4);
                             }
                         }});
    // A wide stroke of another pen paints over the run as far as its pen reaches, well
    // beyond its outline.
    cases.push_back({"a run, a wide shape of another pen, the run again", 600, 600, [](CDC& dc) {
                         const CPen run(PS_SOLID, 64, RGB(0, 0, 200));
                         dc.SelectObject(run);
                         Cover(dc, 600);
                         dc.SelectObject(CPen(PS_SOLID, 300, RGB(200, 0, 0)));
                         dc.SelectObject(CBrush(RGB(255, 255, 0)));
                         dc.Ellipse(200, 200, 400, 280);
                         dc.SelectObject(run);
                         Band(dc, 360);
                     }});
    // Runs of two widths on one DC: each reaches as far as its own width.
    cases.push_back({"strokes 300 pixels wide, then 800", 1000, 800, [](CDC& dc) {
                         dc.SelectObject(CPen(PS_SOLID, 300, RGB(0, 0, 200)));
                         Segment(dc, POINT{100, 100}, POINT{300, 120});
                         Segment(dc, POINT{300, 120}, POINT{320, 300});
                         dc.SelectObject(CPen(PS_SOLID, 800, RGB(0, 150, 0)));
                         Segment(dc, POINT{700, 100}, POINT{720, 120});
                         Segment(dc, POINT{720, 120}, POINT{900, 700});
                         Segment(dc, POINT{100, 790}, POINT{120, 790});
                     }});
    // An inside-frame pen is drawn inside the shape by the width the painter draws it at:
    // one pixel, which is where a solid pen draws, also for a stored width of 32,768 and
    // more (the painter draws those one pixel wide).
    for (int width : {1, 32768})
        cases.push_back({"an inside-frame pen " + std::to_string(width) + " wide, as a solid one", 200, 100,
                         [width](CDC& dc) { PenShapes(dc, CPen(PS_INSIDEFRAME, width, RGB(0, 0, 200))); },
                         [width](CDC& dc) { PenShapes(dc, CPen(PS_SOLID, width, RGB(0, 0, 200))); }});
    // A segment drawn back the way it came repeats the one before; one from another
    // point on the same column does not.
    cases.push_back({"A to B, then C to A from B's column", 600, 600, [](CDC& dc) {
                         dc.SelectObject(CPen(PS_SOLID, 300, RGB(0, 0, 200)));
                         Segment(dc, POINT{100, 150}, POINT{300, 150});
                         Segment(dc, POINT{300, 500}, POINT{100, 150});
                     }});
    return cases;
}

} // namespace

TEST(QtDCFastPaths, PenShortcutsDrawWhatThePainterDraws)
{
    for (const PenCase& c : PenCases()) {
        SCOPED_TRACE(c.name);
        const QImage plain = Render(false, c.draw, c.width, c.height);
        const QImage fast = Render(true, c.draw, c.width, c.height);
        EXPECT_GT(InkPixels(plain), 0);
        EXPECT_EQ(DifferingPixels(fast, plain), 0);
        if (c.sameAs) {
            EXPECT_EQ(DifferingPixels(plain, Render(false, c.sameAs, c.width, c.height)), 0);
        }
    }
}
