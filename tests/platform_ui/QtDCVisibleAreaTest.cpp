// With its fast paths on, the Qt device leaves out what cannot be seen: text lines that
// cannot reach the image or the clip, or whose box they are clipped to lies off it, are
// not drawn, and an ellipse that holds all of it is drawn as a fill of it (the painter
// cuts an ellipse into pieces by its size, thousands for a mark of a damaged size). Counted by the work the DC reports, and byte for byte the
// image every draw gives. What can be seen is found on the DC's own painter, on a caller's
// painter that moves or scales, in a child widget painted through its window, and on an
// image of more pixels than points.
#include "platform/qt/CQtDC.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int kWidth = 200, kHeight = 150;

CFont LabelFont(bool strikeOut, int escapement = 0)
{
    CFont font;
    font.CreateFont(-16, 0, escapement, escapement, FW_NORMAL, FALSE, FALSE, strikeOut, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                    "ＭＳ ゴシック");
    return font;
}

void Label(CDC& dc, int x, int y, const char* text)
{
    RECT box{x, y, x + 170, y + 16};
    dc.DrawText(text, -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void Ellipse(CDC& dc, const CBrush& brush, const CPen& pen, RECT r)
{
    dc.SelectObject(brush);
    dc.SelectObject(pen);
    dc.Ellipse(r.left, r.top, r.right, r.bottom);
}

// Paints on the image (white, kWidth by kHeight) with a DC handed to the callback.
using Surface = std::function<void(QImage&, const std::function<void(CQtDC&)>&)>;

struct SightCase {
    const char* what;
    std::function<void(CDC&)> draw;
    long long textLines;   // handed to the painter with the fast paths on
    long long areaFills;
    bool curves;           // any ellipse cut into pieces
    Surface surface = nullptr;   // none: the DC's own painter on the image
};

const CPen kPen(PS_SOLID, 1, RGB(200, 0, 0));
const CBrush kSolid(RGB(255, 127, 0));
const CPen kWidePen(PS_SOLID, 30000, RGB(0, 0, 200));

// The DC on a caller's painter that the set-up moves or scales.
Surface OnPainter(std::function<void(QPainter&)> setUp)
{
    return [setUp](QImage& image, const std::function<void(CQtDC&)>& draw) {
        QPainter painter(&image);
        setUp(painter);
        CQtDC dc(&painter);
        draw(dc);
    };
}

class PaintedWidget : public QWidget {
public:
    PaintedWidget(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), m_paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter&)> m_paint;
};

// The DC on the paint event's painter of a child widget at a place in its window, the
// window rendered into the image: the painter is redirected to the image and moved there
// by the child's place.
Surface InChildWidget(QRect place)
{
    return [place](QImage& image, const std::function<void(CQtDC&)>& draw) {
        QWidget window;
        window.resize(image.size());
        PaintedWidget child(&window, [&](QPainter& painter) {
            CQtDC dc(&painter);
            draw(dc);
        });
        child.setGeometry(place);
        child.show();
        window.render(&image);
    };
}

// The image made anew with as many more pixels each way as its device pixel ratio.
Surface AtPixelRatio(int ratio)
{
    return [ratio](QImage& image, const std::function<void(CQtDC&)>& draw) {
        image = QImage(image.size() * ratio, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDevicePixelRatio(ratio);
        CQtDC dc(&image);
        draw(dc);
    };
}

// About the device's area in the DC's points (seen): a mark and its bar with a pen wider
// than the area (one fill, the bar's the same again), an ellipse holding it, labels at two
// corners inside it and two beyond their reach, and a frame on what the DC says can be
// drawn on (else on seen).
void DrawAbout(CDC& dc, RECT seen)
{
    const LONG x = seen.left, y = seen.top;
    dc.SelectObject(CPen(PS_SOLID, 600, RGB(0, 0, 200)));
    dc.SelectObject(kSolid);
    const POINT diamond[4] = {{x + 40, y + 50}, {x + 50, y + 60}, {x + 60, y + 50}, {x + 50, y + 40}};
    dc.Polygon(diamond, 4);
    dc.MoveTo(x + 50, y + 50);
    dc.LineTo(x + 50, y + 150);
    Ellipse(dc, CBrush(RGB(0, 160, 0)), kPen, RECT{x - 1000, y - 1000, seen.right + 1000, seen.bottom + 1000});
    dc.SelectObject(LabelFont(false));
    Label(dc, x + 4, y + 4, "near");
    Label(dc, seen.right - 40, seen.bottom - 20, "far");
    Label(dc, x - 400, y + 20, "left of it");
    Label(dc, x + 20, y - 80, "above it");
    RECT drawable = seen;
    dc.GetDrawableRect(&drawable);
    dc.SelectObject(GetStockBrush(NULL_BRUSH));
    dc.SelectObject(kPen);
    dc.Rectangle(drawable.left, drawable.top, drawable.right, drawable.bottom);
}

const SightCase kCases[] = {
    {"struck-out labels far off the image, three reaching into it",
     [](CDC& dc) {
         dc.SelectObject(LabelFont(true));
         for (int i = 0; i < 200; ++i)
             Label(dc, -65946512, i % 150, "8.05562846672948e+174");
         Label(dc, -160, 20, "8.05562846672948e+174");
         Label(dc, 190, 40, "-12.5");
         Label(dc, 20, 148, "3.25");
         Label(dc, 20, -80, "above it");   // its box ends 64 pixels above the image
     },
     3, 0, false},
    {"labels outside the clip",
     [](CDC& dc) {
         dc.SelectObject(LabelFont(false));
         const RECT clip{50, 40, 150, 110};
         dc.IntersectClipRect(&clip);
         Label(dc, 60, -20, "above");   // 44 pixels above the clip
         Label(dc, 60, 60, "inside");
         Label(dc, -400, 60, "left");
     },
     1, 0, false},
    // Clipped to its box, a label paints nothing outside it, however near its line is.
    {"labels whose boxes end just above the image",
     [](CDC& dc) {
         dc.SelectObject(LabelFont(false));
         for (int i = 0; i < 100; ++i)
             Label(dc, 20, -16, "-1.7e+308");   // its box's last row just above the image
         Label(dc, 20, -15, "reaching in");     // its box's last row the image's first
         RECT below{20, 150, 190, 166};
         dc.DrawText("unclipped below", -1, &below, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
     },
     2, 0, false},
    {"turned text about the image's edges",
     [](CDC& dc) {
         dc.SelectObject(LabelFont(false, 900));
         dc.TextOut(-5, 100, "turned up into it");
         dc.TextOut(205, 10, "beside it");
         dc.TextOut(-3000, 100, "far away");
     },
     2, 0, false},
    {"an ellipse pages wide holding the image",
     [](CDC& dc) { Ellipse(dc, kSolid, kPen, RECT{-40582154, -40582077, 40582583, 40582660}); }, 0, 1, false},
    {"an ellipse just holding the image",
     [](CDC& dc) { Ellipse(dc, kSolid, CPen(PS_SOLID, 3, RGB(0, 0, 200)), RECT{-60, -60, 260, 210}); }, 0, 1, false},
    {"an ellipse holding the clip",
     [](CDC& dc) {
         const RECT clip{10, 10, 60, 40};
         dc.IntersectClipRect(&clip);
         Ellipse(dc, kSolid, kPen, RECT{-20, -20, 90, 70});
     },
     0, 1, false},
    {"an ellipse crossing the image", [](CDC& dc) { Ellipse(dc, kSolid, kPen, RECT{-20, -20, 220, 170}); }, 0, 0, true},
    {"a hatched ellipse holding the image",
     [](CDC& dc) { Ellipse(dc, CBrush(HS_DIAGCROSS, RGB(0, 0, 0)), kPen, RECT{-1000, -1000, 1200, 1150}); }, 0, 0,
     true},
    {"a line with a pen wider than the image",
     [](CDC& dc) {
         dc.SelectObject(CPen(PS_SOLID, 30000, RGB(0, 0, 200)));
         dc.MoveTo(100, 75);
         dc.LineTo(10000, 75);
     },
     0, 1, false},
    {"a mark and its bar with such a pen, then a label and the next mark",
     [](CDC& dc) {
         dc.SelectObject(CPen(PS_SOLID, 600, RGB(0, 0, 200)));
         dc.SelectObject(kSolid);
         const POINT diamond[4] = {{40, 50}, {50, 60}, {60, 50}, {50, 40}};
         dc.Polygon(diamond, 4);
         dc.MoveTo(50, 50);
         dc.LineTo(50, 150);   // the same fill again: left out
         dc.SelectObject(LabelFont(false));
         Label(dc, 20, 20, "12.5");
         dc.Rectangle(70, 70, 90, 90);
     },
     1, 2, false},
    {"a line of no length with such a pen",
     [](CDC& dc) {
         dc.SelectObject(CPen(PS_SOLID, 30000, RGB(0, 0, 200)));
         const POINT still[2] = {{100, 75}, {100, 75}};
         dc.Polyline(still, 2);
     },
     0, 0, false},
    {"a pen not quite that wide",
     [](CDC& dc) {
         dc.SelectObject(CPen(PS_SOLID, 240, RGB(0, 0, 200)));
         dc.MoveTo(0, 0);
         dc.LineTo(1, 0);
     },
     0, 0, false},
    {"an unfilled ellipse holding the image",
     [](CDC& dc) { Ellipse(dc, GetStockBrush(NULL_BRUSH), kPen, RECT{-1000, -1000, 1200, 1150}); }, 0, 0, false},
    {"an ellipse holding three corners of the image, not the fourth",
     [](CDC& dc) { Ellipse(dc, kSolid, kPen, RECT{-116, -91, 236, 181}); }, 0, 0, true},
    {"a tall narrow ellipse across the image",
     [](CDC& dc) { Ellipse(dc, kSolid, kPen, RECT{10, -925, 190, 1075}); }, 0, 0, true},
    {"a wide flat ellipse across the image",
     [](CDC& dc) { Ellipse(dc, kSolid, kPen, RECT{-900, 5, 1100, 145}); }, 0, 0, true},
    // Larger than what can be seen both ways, so that only the test of its corners tells:
    // the outline of its 10-pixel pen crosses the clip's top rows and bottom corners.
    {"a flat ellipse larger than the clip each way, its outline across the clip",
     [](CDC& dc) {
         dc.IntersectClipRect(0, 0, kWidth, 100);
         Ellipse(dc, kSolid, CPen(PS_SOLID, 10, RGB(0, 0, 200)), RECT{-900, -1, 1000, 102});
     },
     0, 0, true},
    // A stereonet zoomed past its window: a circle about the image whose outline still
    // passes through its corners.
    {"a circle just too small for the image's corners",
     [](CDC& dc) { Ellipse(dc, kSolid, CPen(PS_SOLID, 10, RGB(0, 0, 200)), RECT{-28, -53, 228, 203}); }, 0, 0, true},
    {"a pen between half and all of the width it needs to reach the far corner",
     [](CDC& dc) {
         dc.SelectObject(CPen(PS_SOLID, 400, RGB(0, 0, 200)));
         dc.MoveTo(0, 0);
         dc.LineTo(1, 0);
     },
     0, 0, false},
    {"pens wider than the image in two colours, one after the other",
     [](CDC& dc) {
         dc.SelectObject(kWidePen);
         dc.MoveTo(100, 75);
         dc.LineTo(10000, 75);
         dc.SelectObject(CPen(PS_SOLID, 30000, RGB(0, 160, 0)));
         dc.LineTo(100, 75);
     },
     0, 2, false},
    {"the same wide pen's fill about a thin line, a rectangle, an ellipse and a polygon, each in a quarter",
     [](CDC& dc) {
         const std::function<void(CDC&)> shapes[4] = {
             [](CDC& dc) {
                 dc.SelectObject(kPen);
                 dc.MoveTo(0, 10);
                 dc.LineTo(100, 70);
             },
             [](CDC& dc) {
                 dc.SelectObject(kPen);
                 dc.SelectObject(kSolid);
                 dc.Rectangle(120, 20, 160, 50);
             },
             [](CDC& dc) { Ellipse(dc, kSolid, kPen, RECT{20, 90, 80, 130}); },
             [](CDC& dc) {
                 dc.SelectObject(kPen);
                 dc.SelectObject(kSolid);
                 const POINT triangle[3] = {{120, 140}, {150, 90}, {180, 140}};
                 dc.Polygon(triangle, 3);
             },
         };
         // Each shape between two fills of its quarter: the second hides it.
         for (int i = 0; i < 4; ++i) {
             const int x = i % 2 * 100, y = i / 2 * 75;
             dc.SaveDC();
             dc.IntersectClipRect(x, y, x + 100, y + 75);
             for (int k = 0; k < 2; ++k) {
                 dc.SelectObject(kWidePen);
                 dc.MoveTo(100, 75);
                 dc.LineTo(10000, 75);
                 if (k == 0)
                     shapes[i](dc);
             }
             dc.RestoreDC(-1);
         }
     },
     0, 8, true},
    {"a wide pen and an ellipse holding the image under inverting raster operations",
     [](CDC& dc) {
         dc.SelectObject(LabelFont(false));
         Label(dc, 20, 20, "under them");
         dc.SetROP2(R2_NOT);
         dc.SelectObject(kWidePen);
         dc.MoveTo(100, 75);
         dc.LineTo(10000, 75);
         dc.SetROP2(R2_XORPEN);
         dc.LineTo(100, 75);
         dc.SetROP2(R2_NOT);
         Ellipse(dc, kSolid, kPen, RECT{-1000, -1000, 1200, 1150});
     },
     1, 0, true},
    {"a painter moved right and down", [](CDC& dc) { DrawAbout(dc, RECT{-300, -250, -100, -100}); }, 2, 2, false,
     OnPainter([](QPainter& p) { p.translate(300, 250); })},
    {"a painter moved left and up", [](CDC& dc) { DrawAbout(dc, RECT{300, 250, 500, 400}); }, 2, 2, false,
     OnPainter([](QPainter& p) { p.translate(-300, -250); })},
    {"a child widget away from its window's corner", [](CDC& dc) { DrawAbout(dc, RECT{0, 0, 100, 80}); }, 2, 2, false,
     InChildWidget(QRect(100, 70, 100, 80))},
    // Where the painter's points are not the device's pixels, nothing is left out.
    {"a scaled painter", [](CDC& dc) { DrawAbout(dc, RECT{0, 0, 100, 75}); }, 4, 0, true,
     OnPainter([](QPainter& p) { p.scale(2, 2); })},
    {"a painter moved by half a pixel across", [](CDC& dc) { DrawAbout(dc, RECT{-100, -75, 100, 75}); }, 4, 0, true,
     OnPainter([](QPainter& p) { p.translate(100.5, 75); })},
    {"a painter moved by half a pixel down", [](CDC& dc) { DrawAbout(dc, RECT{-100, -75, 100, 75}); }, 4, 0, true,
     OnPainter([](QPainter& p) { p.translate(100, 75.5); })},
    {"an image of two pixels a point", [](CDC& dc) { DrawAbout(dc, RECT{0, 0, kWidth, kHeight}); }, 4, 0, true,
     AtPixelRatio(2)},
};

TEST(QtDCVisibleArea, LeavesOutOnlyWhatCannotBeSeen)
{
    for (const SightCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QImage images[2];
        CQtDC::Work work;
        for (bool fast : {false, true}) {
            images[fast] = QImage(kWidth, kHeight, QImage::Format_RGB32);
            images[fast].fill(Qt::white);
            const auto draw = [&](CQtDC& dc) {
                dc.SetFastPaths(fast);
                dc.SetTextColor(RGB(0, 0, 0));
                dc.SetBkMode(TRANSPARENT);
                c.draw(dc);
                if (fast)
                    work = dc.GetWork();
            };
            if (c.surface) {
                c.surface(images[fast], draw);
            } else {
                CQtDC dc(&images[fast]);
                draw(dc);
            }
        }
        EXPECT_EQ(work.textLines, c.textLines);
        EXPECT_EQ(work.areaFills, c.areaFills);
        EXPECT_EQ(work.curveSpan > 0, c.curves);
        ASSERT_EQ(images[0].size(), images[1].size());
        bool same = true;
        for (int y = 0; y < images[0].height(); ++y)
            same = same && std::memcmp(images[0].constScanLine(y), images[1].constScanLine(y),
                                       size_t(images[0].width()) * 4) == 0;
        EXPECT_TRUE(same);
    }
}

}   // namespace
