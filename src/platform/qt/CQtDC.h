// The device context over a QPainter: a widget, a QImage or a printer.
//
// Text is measured on a 96-dpi reference image and scaled to the device's
// resolution, so that layouts do not depend on the display. Face names stay as
// stored; the Japanese system faces are drawn with the IPA fonts.
#pragma once

#include "platform/CDC.h"

#include <QFont>
#include <QRegion>

#include <unordered_map>

class QPainter;
class QPaintDevice;

class CQtDC : public CDC {
public:
    // Paints on the device with a painter of its own, ended by the destructor.
    explicit CQtDC(QPaintDevice* device);
    // Paints with the caller's painter (a paint event); its state is restored by the
    // destructor.
    explicit CQtDC(QPainter* painter);
    ~CQtDC() override;

    QPainter* Painter() const { return m_painter; }
    bool IsValid() const;

    int GetDeviceCaps(int index) const override;
    BOOL IsPrinting() const override { return m_printing ? TRUE : FALSE; }

    // The family the stored face name is drawn with.
    static QString MapFaceName(const char* face);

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
    // The font of the selected LOGFONT at the reference resolution (96 dpi) or on the
    // device, and the reference metrics of the selected font.
    QFont ReferenceFont();
    QFont DeviceFont();
    void UpdateFontCache();

    QPainter* m_painter = nullptr;
    QPaintDevice* m_device = nullptr;
    bool m_ownsPainter = false;
    bool m_printing = false;
    int m_dpiX = 96;
    int m_dpiY = 96;
    bool m_hadClip = false;
    QRegion m_initialClip;

    // Cache for the selected font.
    LOGFONT m_cachedLog;
    bool m_cacheValid = false;
    double m_emReference = 12;   // character height in reference pixels
    QFont m_refFont;
    std::unordered_map<unsigned, double> m_advances;   // by character code
};
