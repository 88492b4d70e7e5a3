/*
 * Decides whether a painter's hatch fill can be reproduced from one 8 by 8 tile, builds that tile
 * by letting the painter fill it, and copies it into an image. KeyOf accepts only an opaque hatch
 * brush with no transform of its own, a painter moved by whole pixels and, in opaque mode, an
 * opaque solid background; the tile built from that key then fills rectangles where its painted
 * flags are set.
 */
#include "platform/qt/HatchTile.h"

#include <QImage>
#include <QTransform>

#include <cmath>

bool HatchTile::KeyOf(const QPainter& painter, const QBrush& brush, Key* key)
{
    const Qt::BrushStyle style = brush.style();
    // Qt's hatch styles run from HorPattern through DiagCrossPattern; any alpha below 255 would
    // blend with the ground, which the fixed tile colours cannot show.
    if (style < Qt::HorPattern || style > Qt::DiagCrossPattern || !brush.transform().isIdentity() ||
        brush.color().alpha() != 255 || (painter.backgroundMode() == Qt::OpaqueMode &&
                                          (painter.background().style() != Qt::SolidPattern ||
                                           painter.background().color().alpha() != 255)))
        return false;
    const QTransform t = painter.deviceTransform();
    const QPointF origin = t.map(painter.brushOrigin());
    // A rotation or scale changes the pattern and a fractional origin shifts it unevenly; the 1e9
    // bound keeps the cast to long long in range.
    if (t.type() > QTransform::TxTranslate || origin.x() != std::floor(origin.x()) ||
        origin.y() != std::floor(origin.y()) || std::abs(origin.x()) > 1e9 || std::abs(origin.y()) > 1e9)
        return false;
    key->style = style;
    key->color = brush.color().rgba();
    key->bgMode = painter.backgroundMode();
    key->background = key->bgMode == Qt::OpaqueMode ? painter.background().color().rgba() : 0;
    // The origin modulo 8, kept non-negative: an origin x of -3 gives (-3 % 8 + 8) % 8 = 5.
    key->phase = QPoint(int(((long long)origin.x() % 8 + 8) % 8), int(((long long)origin.y() % 8 + 8) % 8));
    return true;
}

HatchTile::HatchTile(const Key& key) : m_key(key)
{
    // The painter fills two tiles, one black and one white, with the brush placed as on
    // the device: a pixel the fill leaves alone keeps each ground.
    QImage grounds[2] = {QImage(8, 8, QImage::Format_RGB32), QImage(8, 8, QImage::Format_RGB32)};
    for (int k = 0; k < 2; ++k) {
        grounds[k].fill(k == 0 ? Qt::black : Qt::white);
        QPainter painter(&grounds[k]);
        painter.setBackgroundMode(key.bgMode);
        painter.setBackground(QBrush(QColor::fromRgba(key.background)));
        painter.setBrushOrigin(key.phase);
        painter.fillRect(QRect(0, 0, 8, 8), QBrush(QColor::fromRgba(key.color), key.style));
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const QRgb a = grounds[0].pixel(x, y), b = grounds[1].pixel(x, y);
            // A pixel the two tiles agree on was set by the fill; one that differs kept its
            // ground, so Fill leaves it untouched.
            m_painted[y][x] = a == b;
            m_colors[y][x] = a;
        }
}

void HatchTile::Fill(QImage& image, const QRect& rect) const
{
    // scanLine() asks whether the image is shared each time: rows are found from bits().
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        const bool* painted = m_painted[y & 7];
        const QRgb* colors = m_colors[y & 7];
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (painted[x & 7])
                row[x] = colors[x & 7];
    }
}
