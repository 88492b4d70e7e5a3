// A device that draws into a Qt image through a plain CQtDC (fast paths off) without
// being one: it is a CDC of its own kind that hands every primitive, in the state it was
// drawn in, to the CQtDC it holds. Drawing code that treated the image device apart from
// other devices draws here as on any other device, so an image drawn through CQtDC must
// match the one drawn here pixel for pixel. It notes the texts it is given, to be held
// against those a recording DC is given by the same drawing.
#pragma once

#include "DrawnTexts.h"
#include "platform/CDC.h"
#include "platform/qt/CQtDC.h"

class QImage;

class PlainImageDC : public CDC {
public:
    explicit PlainImageDC(QImage* image);

    int GetDeviceCaps(int index) const override { return m_target.GetDeviceCaps(index); }
    BOOL IsPrinting() const override { return m_target.IsPrinting(); }

    // What DrawText and TextOut were given.
    const DrawnTexts& Texts() const { return m_texts; }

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
    void DoDrawText(const RECT& rect, UINT format, const char* text, int length, const std::vector<TextLine>& lines,
                    int lineHeight, int ascent) override;

private:
    // The CQtDC with its primitives in reach.
    class Target : public CQtDC {
    public:
        using CQtDC::CQtDC;
        using CQtDC::DoArc;
        using CQtDC::DoDrawText;
        using CQtDC::DoEllipse;
        using CQtDC::DoFillRect;
        using CQtDC::DoPolygon;
        using CQtDC::DoPolyline;
        using CQtDC::DoRectangle;
        using CQtDC::DoSetPixel;
        using CQtDC::DoTextOut;
        using CQtDC::MeasureChars;
        using CQtDC::MeasureMetrics;
    };

    // Gives the target this DC's objects, attributes and clip; returns it.
    Target& Synced();

    Target m_target;
    DrawnTexts m_texts;
};
