/*
 * Each drawing override below lets CRecordDC build and measure its record as usual, then calls
 * Pass, so the visitor sees records in drawing order and they never pile up across these draws.
 */
#include "DrawTally.h"

void DrawTally::Pass()
{
    // Every record held is visited in stored order before ClearRecords drops them all.
    for (const Record& r : Records())
        m_visit(r);
    ClearRecords();
}

void DrawTally::DoPolyline(const POINT* points, int count)
{
    // The base call comes first so the record exists when Pass runs.
    CRecordDC::DoPolyline(points, count);
    Pass();
}

void DrawTally::DoPolygon(const POINT* points, int count)
{
    CRecordDC::DoPolygon(points, count);
    Pass();
}

void DrawTally::DoRectangle(const RECT& rect)
{
    CRecordDC::DoRectangle(rect);
    Pass();
}

void DrawTally::DoEllipse(const RECT& rect)
{
    CRecordDC::DoEllipse(rect);
    Pass();
}

void DrawTally::DoArc(ArcKind kind, const RECT& rect, POINT start, POINT end)
{
    CRecordDC::DoArc(kind, rect, start, end);
    Pass();
}

void DrawTally::DoFillRect(const RECT& rect, const LOGBRUSH& brush)
{
    CRecordDC::DoFillRect(rect, brush);
    Pass();
}

void DrawTally::DoSetPixel(int x, int y, COLORREF color)
{
    CRecordDC::DoSetPixel(x, y, color);
    Pass();
}

void DrawTally::DoTextOut(const TextRun& run, const char* text, int length)
{
    CRecordDC::DoTextOut(run, text, length);
    Pass();
}

void DrawTally::DoDrawText(const RECT& rect, UINT format, const char* text, int length,
                           const std::vector<TextLine>& lines, int lineHeight, int ascent)
{
    CRecordDC::DoDrawText(rect, format, text, length, lines, lineHeight, ascent);
    Pass();
}
