// A Qt device that paints text alone, through the device's own DrawText, and notes where
// each line of it was to go: drawn on a white image, every line cell must get ink, which
// tells that text reaches the image (the shapes the pages draw over their labels would
// give a label's cell ink of their own).
#pragma once

#include "platform/qt/CQtDC.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

class CDrawContext;

class TextInkDC : public CQtDC {
public:
    // A line of text as the device was asked to draw it: its cell cut to the clip, and the
    // colours that are not its ink (the background an opaque line fills its cell with).
    struct Line {
        QRect cell;
        QRgb background;
    };

    explicit TextInkDC(QImage* image) : CQtDC(image), m_size(image->size()) {}

    const std::vector<Line>& Lines() const { return m_lines; }

    // Nothing is left out as painted over: every shape goes to the no-ops below.
    BOOL ProbePaintedPixels(const std::function<void(CDC&)>&, SIZE, std::vector<COLORREF>&) const override
    {
        return FALSE;
    }

protected:
    void DoPolyline(const POINT*, int) override {}
    void DoPolygon(const POINT*, int) override {}
    void DoRectangle(const RECT&) override {}
    void DoEllipse(const RECT&) override {}
    void DoArc(ArcKind, const RECT&, POINT, POINT) override {}
    void DoFillRect(const RECT&, const LOGBRUSH&) override {}
    void DoSetPixel(int, int, COLORREF) override {}
    void DoDrawText(const RECT& rect, UINT format, const char* text, int length, const std::vector<TextLine>& lines,
                    int lineHeight, int ascent) override;

private:
    QSize m_size;
    std::vector<Line> m_lines;
};

// Draws with draw on a white A4 image through a TextInkDC; "" when the drawing's DrawText
// lines got ink in their cells (at least one line, every line with a visible character in
// a cell on the image), else what is missing, named by `what`. The lines go to *lines.
std::string CheckTextInk(const char* what, const std::function<void(CDC&, CDrawContext&)>& draw, int* lines = nullptr);
