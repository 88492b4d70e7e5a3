// A device context that draws nothing and records every call, for tests.
//
// Text is measured with fixed metrics so that layouts are exact:
// - character height H = |lfHeight| (12 when lfHeight is 0); there is no internal or
//   external leading, so a positive and a negative height give the same font;
// - a single-byte character is lfWidth wide when lfWidth > 0, else H / 2 (at least 1);
//   a double-byte character is 2 × lfWidth, else H;
// - ascent = round(0.8 × H), descent = H − ascent, tmHeight = H;
// - weight, italic and face do not change the metrics.
// The device has 96 dots per inch unless constructed with other capabilities.
#pragma once

#include "platform/CDC.h"

#include <string>
#include <vector>

class CRecordDC : public CDC {
public:
    struct Caps {
        int dpiX = 96;
        int dpiY = 96;
        int width = 1024;            // HORZRES
        int height = 768;            // VERTRES
        int physicalWidth = 0;       // PHYSICALWIDTH; 0 for a display
        int physicalHeight = 0;
        int physicalOffsetX = 0;     // PHYSICALOFFSETX
        int physicalOffsetY = 0;
        bool printing = false;
    };
    // A printer page of the given paper size and margins, in device pixels.
    static Caps PrinterCaps(int dpi, int paperWidth, int paperHeight, int offsetX, int offsetY);

    enum class Kind { Polyline, Polygon, Rectangle, Ellipse, Arc, Pie, Chord, FillRect, SetPixel, TextOut, DrawText };

    struct Record {
        Kind kind = Kind::Polyline;
        // Polyline (LineTo records two points), Polygon: the points; Arc/Pie/Chord:
        // start and end point; SetPixel, TextOut: the point; DrawText: each line's
        // top-left corner.
        std::vector<POINT> points;
        // Rectangle, Ellipse, arcs, FillRect: the normalised rectangle; DrawText: the
        // caller's rectangle; TextOut: the text cell as drawn without escapement.
        RECT rect;
        std::string text;                // TextOut, DrawText: as given
        std::vector<std::string> lines;  // DrawText: the laid-out lines
        UINT format = 0;                 // DrawText format; TextOut alignment
        double angle = 0;                // TextOut: escapement in degrees
        LOGPEN pen;        // selected pen with its effective width and style
        LOGBRUSH brush;    // selected brush; FillRect: the brush filled with
        LOGFONT font;
        COLORREF color = 0;              // SetPixel
        COLORREF textColor = 0;
        COLORREF bkColor = 0;
        int bkMode = 0;
        int rop2 = 0;
        int polyFillMode = 0;
        bool hasClip = false;
        RECT clip;
    };

    CRecordDC() = default;
    explicit CRecordDC(const Caps& caps) : m_caps(caps) {}

    const std::vector<Record>& Records() const { return m_records; }
    void ClearRecords() { m_records.clear(); }

    int GetDeviceCaps(int index) const override;
    BOOL IsPrinting() const override { return m_caps.printing; }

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

private:
    Record& Add(Kind kind);
    int CharHeight() const;
    int SingleWidth() const;
    int DoubleWidth() const;

    Caps m_caps;
    std::vector<Record> m_records;
};
