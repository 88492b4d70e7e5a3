/*
 * Records drawing for tests. Each drawing hook appends a Record that snapshots the current pen,
 * brush, font, colours, modes and clip. The measuring hooks derive fixed metrics from the selected
 * font's height and width. Caps supplies every value that GetDeviceCaps returns.
 */
#include "platform/CRecordDC.h"

#include "platform/IntClamp.h"
#include "platform/cp932.h"

#include <algorithm>
#include <cstdlib>

CRecordDC::Caps CRecordDC::PrinterCaps(int dpi, int paperWidth, int paperHeight, int offsetX, int offsetY)
{
    Caps caps;
    caps.dpiX = caps.dpiY = dpi;
    caps.physicalWidth = paperWidth;
    caps.physicalHeight = paperHeight;
    caps.physicalOffsetX = offsetX;
    caps.physicalOffsetY = offsetY;
    // The printable area is the paper minus the same margin on both sides: 850 wide with offset 25
    // gives 800. Margins larger than the paper give 0.
    caps.width = std::max(paperWidth - 2 * offsetX, 0);
    caps.height = std::max(paperHeight - 2 * offsetY, 0);
    caps.printing = true;
    return caps;
}

int CRecordDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX: return m_caps.dpiX;
    case LOGPIXELSY: return m_caps.dpiY;
    case HORZRES: return m_caps.width;
    case VERTRES: return m_caps.height;
    // Converts dots to millimetres at 25.4 per inch, rounded: 1024 dots at 96 dpi gives 270.93 +
    // 0.5, which truncates to 271. A dpi of 0 gives 0 and avoids dividing by zero.
    case HORZSIZE: return m_caps.dpiX > 0 ? int(m_caps.width * 25.4 / m_caps.dpiX + 0.5) : 0;
    case VERTSIZE: return m_caps.dpiY > 0 ? int(m_caps.height * 25.4 / m_caps.dpiY + 0.5) : 0;
    case BITSPIXEL: return 24;
    case PHYSICALWIDTH: return m_caps.physicalWidth;
    case PHYSICALHEIGHT: return m_caps.physicalHeight;
    case PHYSICALOFFSETX: return m_caps.physicalOffsetX;
    case PHYSICALOFFSETY: return m_caps.physicalOffsetY;
    default: return 0;
    }
}

int CRecordDC::CharHeight() const
{
    LONG h = CurrentState().font.Log().lfHeight;
    // Heights of −16 and 16 both give 16. The magnitude is taken as long long and narrowed through
    // ClampToInt.
    return h == 0 ? 12 : ClampToInt(std::llabs(h));
}

int CRecordDC::SingleWidth() const
{
    LONG w = CurrentState().font.Log().lfWidth;
    // A height of 12 with width 0 gives 6. A height of 1 gives 0, which is raised to 1.
    return w > 0 ? int(w) : std::max(CharHeight() / 2, 1);
}

int CRecordDC::DoubleWidth() const
{
    LONG w = CurrentState().font.Log().lfWidth;
    // Doubling is done in long long so that a large lfWidth cannot overflow int before it is
    // narrowed.
    return w > 0 ? ClampToInt(2LL * w) : CharHeight();
}

void CRecordDC::MeasureMetrics(TEXTMETRIC* tm)
{
    const int h = CharHeight();
    *tm = TEXTMETRIC{};
    tm->tmHeight = h;
    // Integer rounding of 0.8 × H: H 12 gives (96 + 5) / 10 = 10 ascent and 2 descent; H 13 gives
    // 109 / 10 = 10 ascent and 3 descent.
    tm->tmAscent = int((int64_t(h) * 8 + 5) / 10);
    tm->tmDescent = h - tm->tmAscent;
    tm->tmAveCharWidth = SingleWidth();
    tm->tmMaxCharWidth = DoubleWidth();
    const LOGFONT& lf = CurrentState().font.Log();
    tm->tmWeight = lf.lfWeight;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    tm->tmCharSet = lf.lfCharSet;
    tm->tmPitchAndFamily = lf.lfPitchAndFamily;
}

void CRecordDC::MeasureChars(const char* text, int length, int* dx)
{
    int x = 0;
    for (int i = 0; i < length;) {
        // A character of two bytes is measured with the double width. Both of its bytes get the
        // same end position, so "A" followed by a double-byte character at height 12 gives dx {6,
        // 18, 18}.
        int n = CharLengthAt(text, i, length);
        // The widths add up cumulatively and are clamped, so a very long run saturates instead of
        // wrapping.
        x = ClampToInt((long long)x + (n == 2 ? DoubleWidth() : SingleWidth()));
        for (int k = 0; k < n; ++k)
            dx[i + k] = x;
        i += n;
    }
}

CRecordDC::Record& CRecordDC::Add(Kind kind)
{
    // Each record copies the state at the moment of drawing, so later changes to the selection do
    // not alter records already made.
    const State& st = CurrentState();
    Record r;
    r.kind = kind;
    r.pen = st.pen.Log();
    // The pen's effective width and style are stored in place of the ones given when it was
    // selected.
    r.pen.lopnWidth = POINT{st.pen.EffectiveWidth(), 0};
    r.pen.lopnStyle = UINT(st.pen.EffectiveStyle());
    r.brush = st.brush.Log();
    r.font = st.font.Log();
    r.textColor = st.textColor;
    r.bkColor = st.bkColor;
    r.bkMode = st.bkMode;
    r.rop2 = st.rop2;
    r.polyFillMode = st.polyFillMode;
    r.hasClip = st.hasClip;
    r.clip = st.clip;
    m_records.push_back(std::move(r));
    // The reference points into m_records and stays valid only until the next Add, which may
    // reallocate; every caller fills it in right away.
    return m_records.back();
}

void CRecordDC::DoPolyline(const POINT* points, int count)
{
    Add(Kind::Polyline).points.assign(points, points + count);
}

void CRecordDC::DoPolygon(const POINT* points, int count)
{
    Add(Kind::Polygon).points.assign(points, points + count);
}

void CRecordDC::DoRectangle(const RECT& rect)
{
    Add(Kind::Rectangle).rect = rect;
}

void CRecordDC::DoEllipse(const RECT& rect)
{
    Add(Kind::Ellipse).rect = rect;
}

void CRecordDC::DoArc(ArcKind kind, const RECT& rect, POINT start, POINT end)
{
    Record& r = Add(kind == ArcKind::Arc ? Kind::Arc : kind == ArcKind::Pie ? Kind::Pie : Kind::Chord);
    r.rect = rect;
    r.points = {start, end};
}

void CRecordDC::DoFillRect(const RECT& rect, const LOGBRUSH& brush)
{
    Record& r = Add(Kind::FillRect);
    r.rect = rect;
    // The brush passed in replaces the snapshot of the selected brush.
    r.brush = brush;
}

void CRecordDC::DoSetPixel(int x, int y, COLORREF color)
{
    Record& r = Add(Kind::SetPixel);
    r.points = {POINT{x, y}};
    r.color = color;
}

void CRecordDC::DoTextOut(const TextRun& run, const char* text, int length)
{
    Record& r = Add(Kind::TextOut);
    r.points = {POINT{run.x, run.y}};
    r.text.assign(text, size_t(length));
    // For TextOut the format field holds the current text alignment.
    r.format = CurrentState().textAlign;
    r.angle = run.angle;
    // The text cell is placed at the reference point shifted by the run's offsets; the escapement
    // angle is recorded separately and is not applied to this rectangle.
    r.rect = RECT{run.x + run.offsetX, run.y + run.offsetY,
                  run.x + run.offsetX + run.width, run.y + run.offsetY + run.height};
}

void CRecordDC::DoDrawText(const RECT& rect, UINT format, const char* text, int length,
                           const std::vector<TextLine>& lines, int lineHeight, int ascent)
{
    Record& r = Add(Kind::DrawText);
    r.rect = rect;
    r.format = format;
    r.text.assign(text, size_t(length));
    // points[i] is the top-left corner of lines[i]; the two vectors stay the same length.
    for (const TextLine& line : lines) {
        r.points.push_back(POINT{line.x, line.y});
        r.lines.push_back(line.text);
    }
}
