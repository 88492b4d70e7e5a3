/*
 * Forwards each drawing primitive to the held CQtDC, which has its fast paths turned off. Every
 * Measure and Do method first calls Synced, so the target draws with the pen, brush, font,
 * colours, modes, position and clip this DC holds at that call. TextOut and DrawText also tally
 * their strings in m_texts.
 */
#include "PlainImageDC.h"

#include <QImage>

PlainImageDC::PlainImageDC(QImage* image) : m_target(image)
{
    m_target.SetFastPaths(false);
}

PlainImageDC::Target& PlainImageDC::Synced()
{
    // The target is a separate DC, so nothing selected on this one reaches it except through these
    // copies, redone on every call.
    const State& st = CurrentState();
    m_target.SelectObject(st.pen);
    m_target.SelectObject(st.brush);
    m_target.SelectObject(st.font);
    m_target.SetTextColor(st.textColor);
    m_target.SetBkColor(st.bkColor);
    m_target.SetBkMode(st.bkMode);
    m_target.SetROP2(st.rop2);
    m_target.SetTextAlign(st.textAlign);
    m_target.SetPolyFillMode(st.polyFillMode);
    m_target.MoveTo(st.position);
    // The clip only when it changed: setting it again would make the target apply it anew.
    RECT clip{};
    const bool targetClip = m_target.GetClipRect(&clip) != FALSE;
    // The clips count as equal when neither has one, or both have the same four edges; for
    // example, (0,0,100,100) on both leaves the clip untouched.
    const bool sameClip = targetClip == st.hasClip &&
                          (!targetClip || (clip.left == st.clip.left && clip.top == st.clip.top &&
                                           clip.right == st.clip.right && clip.bottom == st.clip.bottom));
    if (!sameClip) {
        // IntersectClipRect only narrows the current clip, so the old one is cleared first;
        // otherwise a wider new clip would be cut down by it.
        m_target.ResetClip();
        if (st.hasClip)
            m_target.IntersectClipRect(&st.clip);
    }
    return m_target;
}

void PlainImageDC::MeasureMetrics(TEXTMETRIC* metrics)
{
    Synced().MeasureMetrics(metrics);
}

void PlainImageDC::MeasureChars(const char* text, int length, int* dx)
{
    Synced().MeasureChars(text, length, dx);
}

void PlainImageDC::DoPolyline(const POINT* points, int count)
{
    Synced().DoPolyline(points, count);
}

void PlainImageDC::DoPolygon(const POINT* points, int count)
{
    Synced().DoPolygon(points, count);
}

void PlainImageDC::DoRectangle(const RECT& rect)
{
    Synced().DoRectangle(rect);
}

void PlainImageDC::DoEllipse(const RECT& rect)
{
    Synced().DoEllipse(rect);
}

void PlainImageDC::DoArc(ArcKind kind, const RECT& rect, POINT start, POINT end)
{
    Synced().DoArc(kind, rect, start, end);
}

void PlainImageDC::DoFillRect(const RECT& rect, const LOGBRUSH& brush)
{
    Synced().DoFillRect(rect, brush);
}

void PlainImageDC::DoSetPixel(int x, int y, COLORREF color)
{
    Synced().DoSetPixel(x, y, color);
}

void PlainImageDC::DoTextOut(const TextRun& run, const char* text, int length)
{
    // Keyed by the exact length-bounded string, so the same text drawn twice counts 2.
    ++m_texts[std::string(text, size_t(length))];
    Synced().DoTextOut(run, text, length);
}

void PlainImageDC::DoDrawText(const RECT& rect, UINT format, const char* text, int length,
                              const std::vector<TextLine>& lines, int lineHeight, int ascent)
{
    ++m_texts[std::string(text, size_t(length))];
    Synced().DoDrawText(rect, format, text, length, lines, lineHeight, ascent);
}
