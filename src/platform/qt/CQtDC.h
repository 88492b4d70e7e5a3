// The device context over a QPainter: a widget, a QImage or a printer.
//
// Text is measured on a 96-dpi reference image and scaled to the device's
// resolution, so that layouts do not depend on the display. Face names stay as
// stored; the Japanese system faces are drawn with the IPA fonts.
#pragma once

#include "platform/CDC.h"
#include "platform/qt/HatchTile.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRawFont>
#include <QRegion>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QImage;
class QPaintDevice;

class CQtDC : public CDC {
public:
    // Paints on the device with a painter of its own, ended by the destructor.
    explicit CQtDC(QPaintDevice* device);
    // Paints with the caller's painter (a paint event); its state is restored by the
    // destructor.
    explicit CQtDC(QPainter* painter);
    ~CQtDC() override;

    // Who draws on the painter directly changes its pen and brush behind this DC's
    // back, so the painter state is applied afresh on the next shape.
    QPainter* Painter() const
    {
        if (m_painter && m_applied.textFont)
            m_painter->setFont(m_baseFont);
        m_applied = Applied{};
        m_sight.told = false;
        ForgetLast();
        return m_painter;
    }
    bool IsValid() const;

    // On (the default): text is drawn from glyphs shaped once per font and character,
    // and on a raster device a line or shape that repeats the one drawn just before is
    // left out; DrawText keeps its state on the painter between calls and leaves out the
    // clip to its rectangle for a line it has measured to change pixels only inside it.
    // Off: every character goes through QPainter::drawText on its own, every shape is
    // drawn and every DrawText clips; the same pixels, kept for tests to compare against.
    void SetFastPaths(bool on)
    {
        m_fastPaths = on;
        m_sight.told = false;
        ForgetLast();
    }
    // Whether DCs made from now on start with the fast paths on: tests compare what the
    // windows paint against the plain path.
    static void SetFastPathsByDefault(bool on);

    // On for the measuring screen: character extents round up to whole pixels instead of
    // to the nearest, so that a box sized from them is never narrower than the text drawn
    // at another scale (which rounds to its own pixels). Off by default.
    void SetRoundExtentsUp(bool on) { m_roundExtentsUp = on; }

    int GetDeviceCaps(int index) const override;
    BOOL IsPrinting() const override { return m_printing ? TRUE : FALSE; }
    // Only on a raster device with the fast paths on.
    BOOL GetDrawableRect(RECT* rect) const override;
    BOOL ProbePaintedPixels(const std::function<void(CDC&)>& draw, SIZE size,
                            std::vector<COLORREF>& painted) const override;
    // Only on a QImage of 32-bit pixels that no copy shares.
    BOOL SetPixelRuns(POINT at, const PixelRun* runs, size_t count) override;
    BOOL PenPaintsDrawable(const CPen& pen, POINT onLine) const override;

    // The family the stored face name is drawn with.
    static QString MapFaceName(const char* face);
    // The width the painter draws a stored pen with: QPen refuses widths of 32,768 and
    // more and keeps the one pixel it starts with. Every shortcut reasons with this width.
    static int PainterPenWidth(const CPen& pen);

    // What was handed to the painter: text lines, the width plus height of the ellipses
    // and arcs (the painter cuts curves into pieces by their size), fills of all that can
    // be seen, and the rows of hatched fills. With the fast paths on a raster device, text
    // that cannot reach what can be seen is not drawn, an ellipse that holds all of it, or
    // a shape whose pen is wider than all of it, is such a fill, and a hatched rectangle
    // is filled from one tile of its pattern.
    struct Work {
        long long textLines = 0;
        double curveSpan = 0;
        long long areaFills = 0;
        long long patternRows = 0;
    };
    const Work& GetWork() const { return m_work; }

protected:
    void MeasureMetrics(TEXTMETRIC* metrics) override;
    void MeasureChars(const char* text, int length, int* dx) override;
    void DoPolyline(const POINT* points, int count) override;
    void DoPolygon(const POINT* points, int count) override;
    void DoRectangle(const RECT& rect) override;
    void DoEllipse(const RECT& rect) override;
    void DoArc(ArcKind kind, const RECT& rect, POINT start, POINT end) override;
    void DoFillRect(const RECT& rect, const LOGBRUSH& brush) override;
    void DoSetPixel(int x, int y, COLORREF color) override;
    void DoTextOut(const TextRun& run, const char* text, int length) override;
    void DoDrawText(const RECT& rect, UINT format, const char* text, int length,
                    const std::vector<TextLine>& lines, int lineHeight, int ascent) override;
    void OnClipChanged() override;

private:
    void Init();
    // Sets pen, brush, background and raster operation for a line or shape; false
    // when the raster operation draws nothing.
    bool PrepareShape(bool withBrush);
    void PrepareFill();
    void ApplyMode(QPainter::CompositionMode mode);
    void ApplyBackground(int bkMode, COLORREF bkColor);
    void ApplyResolvedBackground(int mode, COLORREF color);
    // The font of the selected LOGFONT at the reference resolution (96 dpi) or on the
    // device, and the reference metrics of the selected font.
    QFont ReferenceFont();
    QFont DeviceFont();
    void UpdateFontCache();
    // Sets what a DrawText line is drawn with (mode, background, font, pen), each only
    // when it is not already on the painter.
    void PrepareText();
    // Sets the painter's clip to the DC's clip.
    void ApplyClip();
    // The device's rectangle in the painter's coordinates. Nothing unless the fast paths
    // are on on an unscaled raster device that the painter moves by whole pixels alone.
    std::optional<QRect> DeviceArea() const { return Seen().device; }
    // The device when it is an image of 32-bit pixels that no copy shares, so that the
    // painter draws straight into them and they can be set here too; else null.
    QImage* WritableImage() const;
    // The part of the device that can show a drawing, in the painter's coordinates: the
    // device's edge, the painter owner's clip and the DC's clip; nothing as DeviceArea.
    std::optional<QRectF> VisibleArea() const { return Seen().visible; }
    // Whether an ellipse holds the whole visible area, its outline well outside it: then
    // it paints that area with the brush and nothing else.
    bool HoldsVisibleArea(const RECT& ellipse) const;
    // Whether the painter's pen, drawn along an outline through the point, paints every
    // visible pixel; then fills them with its colour in place of the shape.
    bool PenPaintsAllSeen(QPointF onOutline);
    // Whether the painter sets the colours it draws as they are (source over, fully
    // opaque) and clips to no more than the visible area tells.
    bool CopiesWithinVisibleArea() const;
    // Fills the rectangle's pixels with a hatch brush as the painter would, from the
    // brush's tile straight into the image; false (nothing done) where that cannot be.
    bool FillHatch(const QRect& rect, const QBrush& brush);
    // Counts the rows of the pixels that can be seen, which the painter fills a hatch in.
    void CountPatternRows(const QRect& pixels);
    // Draws a tall rectangle's rows away from its top and bottom straight into the image,
    // the rest with the painter, its brush the applied one unless switched off; false
    // (nothing done) where that cannot be.
    bool DrawRectRows(const RECT& rect, bool brushOn);

    // Draws the characters of one line with the painter's font: character i starts at
    // x0 plus the extent of the characters before it (dx as MeasureChars), on the
    // baseline y0.
    void DrawChars(double x0, double y0, const char* text, int length, const int* dx, bool fast);
    // Whether the shape repeats the last one drawn exactly, so that drawing it again
    // would change no pixel; else remembers it (when that can be told) as the last.
    bool RepeatsLastShape(int kind, const POINT* points, int count);
    bool RepeatsLastShape(int kind, const RECT& rect)
    {
        const POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        return RepeatsLastShape(kind, corners, 2);
    }

    QPainter* m_painter = nullptr;
    QPaintDevice* m_device = nullptr;
    bool m_ownsPainter = false;
    bool m_printing = false;
    int m_dpiX = 96;
    int m_dpiY = 96;
    bool m_rasterOps = false;   // the engine has the raster operation modes
    bool m_rasterTarget = false;   // pixels drawn by Qt's raster engine (no printer)
    bool m_fastPaths = true;
    static std::atomic<bool> s_fastPathsByDefault;
    // A shape was drawn with a hatch or a dashed pen, whose pixels depend on where it lies
    // and what was drawn before.
    bool m_drewPattern = false;
    bool m_hadClip = false;
    QRegion m_initialClip;
    Work m_work;

    // The Qt pen and brush of a GDI pen and brush as drawn: resolved colours, after
    // the ROP2's black or white.
    // width: what the painter draws (PainterPenWidth); round: round caps and joins, which
    // the painter gets for every stored width but one.
    struct PenKey {
        int style = 0, width = 0;
        bool round = false;
        COLORREF color = 0;
        bool operator==(const PenKey&) const = default;
        // Drawn with gaps: a dashed style one pixel wide (wider, the dashes draw solid).
        bool Dashed() const { return !round && style >= PS_DASH && style <= PS_DASHDOTDOT; }
    };
    struct BrushKey {
        UINT style = 0;
        COLORREF color = 0;
        LONG hatch = 0;
        bool operator==(const BrushKey&) const = default;
    };
    static PenKey KeyOf(const CPen& pen, const COLORREF* color);
    static QPen MakePen(const PenKey& key);
    bool PenReachesAllSeen(const PenKey& pen, QPointF onOutline) const;
    // The last few pens and brushes made, so that shapes switching between a handful of
    // them (the markers of a diagram) do not build a QPen or QBrush each time.
    template <class Key, class Value>
    struct RecentObjects {
        static constexpr int kSize = 8;
        Key keys[kSize];
        Value values[kSize];
        int count = 0, next = 0;
        const Value* Find(const Key& key) const
        {
            for (int i = 0; i < count; ++i)
                if (keys[i] == key)
                    return &values[i];
            return nullptr;
        }
        const Value& Put(const Key& key, const Value& value)
        {
            const int i = next;
            next = (next + 1) % kSize;
            count = std::max(count, next == 0 ? kSize : next);
            keys[i] = key;
            values[i] = value;
            return values[i];
        }
    };
    RecentObjects<PenKey, QPen> m_pens;
    RecentObjects<BrushKey, QBrush> m_brushes;

    // The DC state a line or shape is drawn in, and what it sets on the painter: made
    // once per pen, brush and raster operation, so that markers switching between a
    // handful of them only look their painter state up.
    struct ShapeInputs {
        bool withBrush = false;
        int rop2 = 0, bkMode = 0;
        COLORREF bkColor = 0;
        UINT penStyle = 0;
        LONG penWidth = 0;
        COLORREF penColor = 0;
        UINT brushStyle = 0;
        COLORREF brushColor = 0;
        LONG brushHatch = 0;
        bool operator==(const ShapeInputs&) const = default;
    };
    struct PreparedShape {
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        PenKey penKey;
        QPen pen;
        BrushKey brushKey;
        QBrush brush;
        int bkMode = 0;
        COLORREF bkColor = 0;   // resolved
        bool pattern = false;   // a hatch or a dashed pen
    };
    PreparedShape MakePreparedShape(bool withBrush);
    RecentObjects<ShapeInputs, PreparedShape> m_preparedShapes;

    // What was last set on the painter for lines and shapes, so that a run of shapes
    // with the same GDI objects sets nothing. Text and fills keep the painter's pen and
    // brush (they save and restore it).
    struct Applied {
        bool mode = false;
        QPainter::CompositionMode compositionMode = QPainter::CompositionMode_SourceOver;
        bool pen = false;
        PenKey penKey;
        bool brush = false;
        BrushKey brushKey;
        bool background = false;
        int bkMode = 0;
        COLORREF bkColor = 0;
        // The DC state the last shape was prepared from, while nothing else has been
        // set on the painter since.
        bool shape = false;
        bool shapeWithBrush = false;
        LOGPEN shapePen;
        LOGBRUSH shapeBrush;
        int shapeRop2 = 0, shapeBkMode = 0;
        COLORREF shapeBkColor = 0;
        // Text drawn without saving the painter left the selected font's device font and
        // the text colour's pen on it.
        bool textFont = false;
        bool textPen = false;
        COLORREF textColor = 0;
    };
    mutable Applied m_applied;
    QFont m_baseFont;   // the painter's font before any text, given back by Painter()
    // The painter's clip is the DC's as ApplyClip sets it (not the caller's painter's own).
    bool m_clipApplied = false;
    std::vector<int> m_lineDx;   // scratch for one line's extents

    // Cache for the selected font.
    LOGFONT m_cachedLog;
    double m_cachedExactHeight = 0;
    bool m_roundExtentsUp = false;
    bool m_cacheValid = false;
    double m_emReference = 12;   // character height in reference pixels
    QFont m_refFont;
    QFont m_advanceFont;          // m_refFont at the size advances are measured at
    double m_advanceScale = 1;    // from that size to m_emReference
    std::unordered_map<unsigned, double> m_advances;   // by character code, at the advance size
    TEXTMETRIC m_metrics;
    bool m_metricsValid = false;

    // The glyphs one character is drawn with, as Qt shapes it for the painter's font
    // (fallback fonts included), placed relative to the pen position on the baseline.
    struct GlyphPart {
        QRawFont font;
        std::vector<quint32> indexes;
        std::vector<QPointF> positions;
    };
    struct CharGlyphs {
        bool asGlyphs = false;   // else drawn with drawText
        std::vector<GlyphPart> parts;
    };
    using FontGlyphs = std::unordered_map<unsigned, CharGlyphs>;   // by character code
    const CharGlyphs& GlyphsOf(FontGlyphs& cache, const char* text, int at, int n);
    // The glyphs of each font used on this DC, by the bytes of its LOGFONT.
    std::unordered_map<std::string, FontGlyphs> m_glyphCache;
    FontGlyphs* m_glyphs = nullptr;   // of the selected font; null until looked up
    // The glyph runs of whole lines drawn before in the selected font, by their text (the
    // labels of a chart repeat a few texts thousands of times): the extents they were
    // laid out with and the runs as the loop in DrawChars would build them.
    struct LineRuns {
        std::vector<int> dx;
        std::vector<QGlyphRun> runs;
        // The pixels the runs change, relative to the line's origin on the baseline, once
        // the line is drawn a second time; none when that cannot be told.
        bool inkTold = false;
        std::optional<QRect> ink;
    };
    // The glyph cache of the selected font when DrawChars draws from it, else null.
    FontGlyphs* PainterGlyphs(bool fast);
    // Whether a line drawn at the origin changes pixels only inside the rectangle, so that
    // clipping it there changes nothing.
    bool LineInside(const char* text, int length, const int* dx, QPoint origin, const QRect& rect);
    std::optional<QRect> MeasureInk(const LineRuns& line) const;
    std::unordered_map<std::string, LineRuns> m_lineRuns;
    const FontGlyphs* m_lineRunsFont = nullptr;   // the font m_lineRuns belong to
    QList<quint32> m_runIndexes;      // scratch for one glyph run
    QList<QPointF> m_runPositions;

    // The last line or shape drawn while nothing else has been drawn since, with the
    // state it was drawn in.
    static constexpr int kLastShapePoints = 16;
    struct LastShape {
        bool valid = false;
        int kind = 0;
        int count = 0;
        POINT points[kLastShapePoints];
        LOGPEN pen;
        LOGBRUSH brush;
        int rop2 = 0, bkMode = 0, polyFillMode = 0;
        COLORREF bkColor = 0;
    };
    mutable LastShape m_last;
    // What the painter's transform, clip and settings allow, worked out once for each
    // state of them rather than for each shape: the painter changes only through
    // Painter(), the DC's clip through OnClipChanged.
    struct Sight {
        bool told = false;
        std::optional<QRect> device;     // DeviceArea
        std::optional<QRectF> visible;   // VisibleArea
        // The painter's device transform moves by whole pixels alone, by this much.
        bool wholeMove = false;
        QPoint move;
        // Opaque, not antialiased: drawing a shape again changes no pixel.
        bool plainPixels = false;
    };
    mutable Sight m_sight;
    const Sight& Seen() const
    {
        if (!m_sight.told)
            TellSight();
        return m_sight;
    }
    void TellSight() const;
    // The last thing drawn was a fill of all that can be seen in this colour (an ellipse
    // holding it, a pen wider than it): the same fill again changes no pixel.
    struct LastAreaFill {
        bool valid = false;
        QRgb color = 0;
        QRectF area;
    };
    mutable LastAreaFill m_lastAreaFill;
    std::optional<HatchTile> m_hatch;   // the last hatch filled from its tile
    void ForgetLast() const
    {
        m_last.valid = false;
        m_lastAreaFill.valid = false;
    }
    void FillAllSeen(const QRectF& area, const QColor& color);
};
