/*
 * Checks pole markers pixel for pixel. It draws 300 random records through the diagram's device
 * layer, then redraws the same markers with plain QPainter calls at positions worked out from the
 * diagram's own projector. Each image starts from PageImage, so both share size, resolution and a
 * white ground. The reference path copies the diagram's geometry: the half-size of the marker, the
 * strike and dip fed to the projector, and the page-to-device mapping. It differs only in how the
 * strokes are painted.
 */
#include "nets/DiagramTestData.h"
#include "document/CDrawContext.h"
#include "nets/CPaiDiagram.h"
#include "platform/qt/CQtDC.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <random>

namespace {

QImage PageImage()
{
    // 420 by 420 pixels, filled white so that every pixel not white counts as ink.
    QImage image(420, 420, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);   // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// The data fixture supplies Register and the shell whose list holds the registered table.
class PoleDiagramImageTest : public DiagramDataTest {};

} // namespace

// The poles of a diagram through the device layer land on exactly the pixels a plain
// QPainter loop gives the same markers: circle, diamond and square of the first three
// categories, one-pixel pens, no fill.
TEST_F(PoleDiagramImageTest, MarkersAreThePixelsOfABareQPainterLoop)
{
    // A fixed seed, so the same 300 records are drawn every run.
    std::mt19937 random(7);
    std::vector<DiagramRec> records;
    for (int i = 0; i < 300; ++i)
        records.push_back(DiagramRec{double(i), int(random() % 360), int(random() % 91), int(random() % 4)});
    Register(MakeDiagramTable(records));
    CPaiDiagram diagram;
    ASSERT_TRUE(diagram.GetDataSource().AttachTable(m_shell.list.GetTable(0)));
    // A net of radius 5000 page units centred at (5500, 5500).
    diagram.SetCircle(POINT{5500, 5500}, 5000);

    QImage image = PageImage();
    {
        CQtDC dc(&image);
        CDrawContext context(&dc);
        // The block closes the device before the image is compared.
        ASSERT_TRUE(diagram.DrawPoles(&dc, context));
    }

    // The device points of the markers, worked out beforehand as the diagram does.
    QImage reference = PageImage();
    int h = 0;
    std::vector<std::pair<QPoint, int>> markers;
    {
        QImage probeImage = PageImage();
        CQtDC probe(&probeImage);
        CDrawContext context(&probe);
        // Half the marker's side: 150 page units turned into device pixels and halved, giving the
        // box from x−h to x+h.
        h = context.PageToDeviceSize(SIZE{150, 150}).cy / 2;
        for (const DiagramRec& rec : records) {
            if (rec.sort < 1 || rec.sort > 3)
                continue;
            COrientation o;
            o.SetDipDirDip(rec.dipDir, rec.dip);
            CNetProjParams params = diagram.GetProjParams();
            // Dip direction and dip become strike and dip on a copy of the diagram's projection
            // parameters, the form the projector takes.
            params.azimuth = o.strike;
            params.angle = o.dip;
            const POINT pole = diagram.GetProjector().PoleToNet(&params);
            const POINT at = context.PageToDevice(
                POINT{diagram.GetCenter().x + pole.x, diagram.GetCenter().y - pole.y});
            markers.emplace_back(QPoint(at.x, at.y), rec.sort);
        }
    }
    // With about three quarters of 300 records in categories 1 to 3, well over 100 markers are
    // expected.
    ASSERT_GT(markers.size(), 100u);
    {
        QPainter painter(&reference);
        painter.setBrush(Qt::NoBrush);
        // Indexed by category minus one: categories 1, 2 and 3 take the first, second and third
        // colour.
        const QColor colors[3] = {QColor(0x00, 0x00, 0x7F), QColor(0x00, 0x7F, 0x00), QColor(0x00, 0x7F, 0xFF)};
        for (const auto& [at, code] : markers) {
            QPen pen(colors[code - 1]);
            pen.setWidth(1);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            const int x = at.x(), y = at.y();
            const QRectF box(x - h, y - h, 2 * h, 2 * h);
            if (code == 1) {
                painter.drawEllipse(box);
            } else if (code == 2) {
                // The diamond's corners go left, bottom, right, top, each h from the centre.
                const QPoint p[4] = {{x - h, y}, {x, y + h}, {x + h, y}, {x, y - h}};
                painter.drawPolygon(p, 4, Qt::OddEvenFill);
            } else {
                painter.drawRect(box);
            }
        }
    }

    int differ = 0, inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            differ += image.pixel(x, y) != reference.pixel(x, y);
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
        }
    EXPECT_EQ(differ, 0);
    // The ink count guards against a trivial pass where both images came out blank.
    EXPECT_GT(inked, 1000);
}
