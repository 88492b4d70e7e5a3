// The eight by eight pixels a hatch brush repeats over a raster image, taken from the
// painter itself. A bar chart of a damaged axis hatches hundreds of bars over the whole
// page; the painter fills a hatch row by row at a cost many times a solid fill's, and
// copying the tile sets the very same pixels.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRgb>

class QImage;

class HatchTile {
public:
    // What the tile depends on: the brush, the painter's background and where the
    // painter puts the brush's origin on the device (modulo the tile).
    struct Key {
        Qt::BrushStyle style = Qt::NoBrush;
        QRgb color = 0;
        Qt::BGMode bgMode = Qt::TransparentMode;
        QRgb background = 0;
        QPoint phase;
        bool operator==(const Key&) const = default;
    };
    // The key of the painter's fill with the brush; false where the tile cannot be told
    // (no hatch, a turned or scaled brush or painter, a painter moved by part of a pixel).
    static bool KeyOf(const QPainter& painter, const QBrush& brush, Key* key);

    HatchTile() = default;
    explicit HatchTile(const Key& key);
    const Key& GetKey() const { return m_key; }
    // Sets the pixels of the rectangle (image pixels, within the image) as the painter's
    // fill with the brush would, in source-over mode; the image holds 32-bit pixels.
    void Fill(QImage& image, const QRect& rect) const;

private:
    Key m_key;
    bool m_painted[8][8] = {};
    QRgb m_colors[8][8] = {};
};
