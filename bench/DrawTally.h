// A recording DC that keeps nothing: every draw is handed to a visitor as CRecordDC
// records it, then dropped, so that a drawing of a million records can be counted
// without holding a million records. Text is measured as CRecordDC measures it.
#pragma once

#include "platform/CRecordDC.h"

#include <functional>
#include <utility>

class DrawTally : public CRecordDC {
public:
    using Visit = std::function<void(const Record&)>;
    explicit DrawTally(Visit visit) : m_visit(std::move(visit)) {}

protected:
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
    // Hands the record just made to the visitor and drops it.
    void Pass();

    Visit m_visit;
};
