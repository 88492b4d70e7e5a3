// The run of wide strokes leaves out a stroke where every pixel within its reach holds
// the pen's colour already, and tells as painted what lies within its sure radius: both
// hold only if the painter's round pen paints every pixel whose centre lies within the
// sure radius of the segment and none beyond the reach. Its round caps are curves that
// stray outward from the circle by up to 1/3,600 of the radius, which at thousands of
// pixels is a pixel or more.
#include "platform/qt/WidePenCover.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

// Windows on the stroke's edge all round it, for pens from the narrowest the run takes to
// past the largest page, and segments of a few pixels in various directions (the marks
// and curve pieces the runs are made of).
TEST(WidePenCover, PainterPaintsWithinTheSureRadiusAndNothingBeyondTheReach)
{
    constexpr int kWindow = 48;
    struct Segment {
        int dx, dy;
    };
    const Segment segments[] = {{6, 0}, {0, 6}, {-3, 11}, {17, 5}, {1, 1}};
    for (int width : {64, 65, 301, 800, 3000, 6000, 30000}) {
        const double sure = WidePenCover::SureRadius(width), reach = WidePenCover::Reach(width);
        for (const Segment& s : segments) {
            for (int k = 0; k < 24; ++k) {
                SCOPED_TRACE("width " + std::to_string(width) + ", segment " + std::to_string(s.dx) + "," +
                             std::to_string(s.dy) + ", direction " + std::to_string(k));
                // The window's centre on the edge, out from the segment's middle.
                const double angle = k * M_PI / 12 + 0.1;
                const double half = width / 2.0;
                const QPoint centre(int(std::lround(half * std::cos(angle))), int(std::lround(half * std::sin(angle))));
                const QPointF a(kWindow / 2 - centre.x(), kWindow / 2 - centre.y());
                const QPointF b = a + QPointF(s.dx, s.dy);
                QImage image(kWindow, kWindow, QImage::Format_RGB32);
                image.fill(Qt::white);
                {
                    QPainter painter(&image);
                    QPen pen(Qt::black);
                    pen.setWidth(width);
                    pen.setCapStyle(Qt::RoundCap);
                    pen.setJoinStyle(Qt::RoundJoin);
                    painter.setPen(pen);
                    painter.drawLine(a, b);
                }
                int wrong = 0;
                for (int y = 0; y < kWindow; ++y)
                    for (int x = 0; x < kWindow; ++x) {
                        const bool painted = (image.pixel(x, y) & 0xFFFFFF) == 0;
                        const double d = DistanceToSegment(QPointF(x + 0.5, y + 0.5), a, b);
                        wrong += (painted && d > reach) || (!painted && d <= sure);
                    }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}
