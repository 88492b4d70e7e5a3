// What a run of strokes with one wide round pen has surely painted, row by row, so that
// the next stroke of the run is handed to the painter only where it may still change a
// pixel. A pen of a damaged width (thousands of pixels) paints most of the page with
// every stroke; a count diagram's thousand marks would each fill it again.
//
// A stroke of the run paints, in the pen's colour, every pixel within the pen's sure
// radius of its outline's points and none beyond its reach of the outline's bounding
// box; while nothing else is drawn, a pixel the run has painted already holds what the
// next stroke would paint there.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRgb>

#include <vector>

class WidePenCover {
public:
    // Pens narrower than this are drawn as they come.
    static constexpr double kMinWidth = 64;

    // Radii from the outline within which a round pen of the width surely paints, and
    // beyond which it surely does not: the painter's curves stray from circles by a small
    // part of their radius, its pixels from the curves by a pixel.
    static double SureRadius(double width) { return width / 2 * (1 - 1.0 / 1024) - 2; }
    static double Reach(double width) { return width / 2 * (1 + 1.0 / 1024) + 2; }

    void Clear() { m_valid = false; }
    // Continues the run when the colour, width and area are those of the run, else starts
    // a new one with nothing painted. area: the pixels that can be seen.
    void Continue(QRgb color, int width, const QRect& area);
    // The whole area holds the run's colour.
    void CoverAll();
    // Rectangles of the area that hold every pixel a stroke whose outline lies in the box
    // may paint and the run has not painted, and few others (the painter clips to a
    // rectangle at once, to anything else at the cost of all it may paint); none when the
    // stroke would change no pixel.
    const std::vector<QRect>& Uncovered(const QRectF& outline);
    // The stroke through the points was drawn: the pixels within the sure radius of each
    // are painted.
    void Add(const QPointF* points, int count);
    // Something else was drawn, changing no pixel beyond the box: the run's colour is no
    // longer told there.
    void Forget(const QRectF& box);

private:
    bool m_valid = false;
    QRgb m_color = 0;
    int m_width = 0;
    QRect m_area;
    // Per row of the area, the columns [lo, hi) painted (none when lo >= hi).
    struct Span {
        int lo = 0, hi = 0;
    };
    std::vector<Span> m_rows;
    // Half the chord of the sure and reach circles at k + 0.5 rows from their centre.
    std::vector<double> m_sureHalf, m_reachHalf;
    std::vector<QRect> m_parts;
};
