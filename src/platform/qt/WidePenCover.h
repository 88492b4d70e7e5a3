// What a run of strokes with one wide round pen has painted, row by row, so that the
// next stroke of the run is handed to the painter only where it may still change a
// pixel. A pen of a damaged width (thousands of pixels) paints most of the page with
// every stroke; a count diagram's thousand marks would each fill it again.
//
// A stroke of the run paints, in the pen's colour, every pixel within the pen's sure
// radius of its outline's points and none beyond its reach of the outline's bounding
// box; while nothing else is drawn, a pixel that holds the run's colour already holds
// what the next stroke would paint there.
#pragma once

#include <QImage>
#include <QPoint>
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
    // beyond which it surely does not: the painter's curves stray from circles by less
    // than 1/3,600 of their radius, its pixels from the curves by less than a pixel.
    static double SureRadius(double width) { return width / 2 * (1 - 1.0 / 2048) - 1; }
    static double Reach(double width) { return width / 2 * (1 + 1.0 / 2048) + 1; }

    void Clear() { m_valid = false; }
    // A run is going on: something drawn must be forgotten by it.
    bool Valid() const { return m_valid; }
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
    // The segment between the points was drawn: the pixels within the sure radius of it
    // are painted.
    void AddSegment(QPoint a, QPoint b);
    // The pixels of the image (its pixel (0, 0) at the offset in the area's coordinates)
    // in the run's colour, on the rows of the parts last told uncovered, next to what the
    // run has painted or, with seed, on a row where it has told nothing, the longest run
    // of them in the part, are taken as painted: over them the run changes nothing either.
    void Extend(const QImage& image, QPoint offset, bool seed);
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
    // Whole columns the chords of the reach and sure circles take out from their centre's
    // column, at whole rows k from it: the reach's chord widened to whole pixels, the
    // pixels whose centres the sure chord holds, left and right. Tabled for distances
    // within the area's height (a run draws with one width); farther, worked out.
    struct Chords {
        int width = -1, rows = -1;
        double reach = 0, sure = 0;
        std::vector<long long> reachOut, sureLeft, sureRight;

        void Make(int penWidth, int areaRows);
        // -1 beyond the reach.
        long long Reach(long long k) const
        {
            return k < (long long)reachOut.size() ? reachOut[size_t(k)] : ReachOut(k);
        }
        bool Sure(long long k, long long* left, long long* right) const
        {
            if (k >= (long long)sureLeft.size())
                return SureOut(k, left, right);
            *left = sureLeft[size_t(k)];
            *right = sureRight[size_t(k)];
            return true;
        }
        long long ReachOut(long long k) const;
        bool SureOut(long long k, long long* left, long long* right) const;
    };
    Chords m_chords;
    std::vector<QRect> m_parts;
};
