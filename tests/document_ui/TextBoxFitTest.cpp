// A text box sized by GetTextSizeInFont on the measuring screen must hold its text on one
// line, with no ink outside it, wherever the text is drawn: the page view at any zoom, the
// page bitmap, the printer.
#include "support/QtTestApp.h"

#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtMeasureDC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class TextBoxFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetMeasureDCFactory({});
        InstallQtMeasureDC();
    }
    void TearDown() override { SetMeasureDCFactory(m_previous); }

private:
    MeasureDCFactory m_previous;
};

struct Ink {
    bool inside = false;
    bool outside = false;
    int x = -1, y = -1;   // an inked pixel outside
};

Ink InkAround(const QImage& image, const RECT& box, int above)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 224)
                continue;
            // Just above the top edge only marks some faces draw over their ascent (the
            // voicing marks of the Mincho kana) may reach, on the measuring screen as well.
            const bool in = x >= box.left && x < box.right && y >= box.top - above && y < box.bottom;
            (in ? ink.inside : ink.outside) = true;
            if (!in) {
                ink.x = x;
                ink.y = y;
            }
        }
    return ink;
}

TEST_F(TextBoxFitTest, MeasuredBoxHoldsItsTextAtEveryZoomAndResolution)
{
    const char* const texts[] = {
        "深度： 3.01 ～ 43.95(m)", "開口幅： 0.0 ～ 28.6(mm)", "投影法： シュミット 下半球 (L.H)",
        "累積割れ目本数 (本)",      "累積開口量 (mm)",          "<凡例>(個数)",
        "データ数：150/150",        "Wide words 0123456789 WWW",
    };
    const char* const faces[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝"};
    const int points[] = {8, 9, 10, 11, 12, 14};
    struct Target {
        int dpi;
        int zoom;
    };
    // The page view (96 dpi) at its zooms, the page bitmap, and printers.
    const Target targets[] = {{96, 100}, {96, 79}, {96, 74}, {96, 50}, {96, 158}, {96, 33},
                              {96, 100}, {150, 100}, {300, 100}, {600, 100}, {600, 79}};
    const POINT origin{1234, 987};   // page units: edges fall between device pixels

    for (const char* face : faces)
        for (int pt : points)
            for (const char* text : texts) {
                CDocItemText item;
                item.GetFont().SetFaceName(face);
                item.GetFont().SetPointSize(pt);
                item.SetWordWrap(TRUE);
                item.SetClip(FALSE);
                item.SetText(text);
                const SIZE size = GetTextSizeInFont(text, item.GetFont(), 2, 2);
                item.SetRect(RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
                for (const Target& t : targets) {
                    SCOPED_TRACE(testing::Message() << face << " " << pt << " pt, " << t.dpi << " dpi, " << t.zoom
                                                    << " %: " << text);
                    const double scale = t.dpi / 96.0 * t.zoom / 100.0;
                    QImage image(int((origin.x + size.cx) / 2540.0 * 96 * scale) + 40,
                                 int((origin.y + size.cy) / 2540.0 * 96 * scale) + 40, QImage::Format_RGB32);
                    const int dotsPerMeter = qRound(t.dpi / 0.0254);
                    image.setDotsPerMeterX(dotsPerMeter);
                    image.setDotsPerMeterY(dotsPerMeter);
                    image.fill(Qt::white);
                    RECT box{};
                    int above = 1;
                    {
                        CQtDC dc(&image);
                        CDrawContext context(&dc);
                        context.SetZoomPercent(t.zoom);
                        box = context.PageToDeviceRect(item.GetRect());
                        item.Draw(&dc, context);

                        // One line: the word break the drawing does keeps the text whole.
                        CFont font;
                        ASSERT_TRUE(item.GetFont().CreateZoomFont(&dc, &font, context));
                        dc.SelectObject(font);
                        TEXTMETRIC tm;
                        dc.GetTextMetrics(&tm);
                        above = std::max<int>(1, tm.tmHeight / 16);
                        RECT calc = box;
                        dc.DrawText(text, -1, &calc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                        EXPECT_EQ(calc.bottom - calc.top, tm.tmHeight) << "wrapped";
                        EXPECT_LE(calc.right, box.right) << "wider than its box";
                    }
                    const Ink ink = InkAround(image, box, above);
                    EXPECT_TRUE(ink.inside);
                    EXPECT_FALSE(ink.outside) << "box " << box.left << "," << box.top << " - " << box.right << ","
                                              << box.bottom << ", ink at " << ink.x << "," << ink.y;
                }
            }
}

} // namespace
