/*
 * Implements the device-independent half of the device context: pen, brush and font records that
 * check and store their logical descriptions, and a CDC that keeps the selected objects and
 * attributes in one State, checks and normalises arguments, and passes the drawing to the
 * backend's Do primitives. Text layout (prefix stripping, line breaking, ellipsis, alignment and
 * DrawText placement) is done here from byte extents given by the backend's MeasureChars and
 * metrics from MeasureMetrics, so every backend breaks text the same way. SaveDC pushes a copy of
 * the State, RestoreDC returns to one, and any change of the clip is reported through
 * OnClipChanged.
 */
#include "platform/CDC.h"

#include "platform/IntClamp.h"
#include "platform/cp932.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The 20 static colours of the default palette.
constexpr COLORREF kStaticColors[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

// Zero-fills all LF_FACESIZE bytes first, so the name is always terminated and no old bytes
// remain, then copies the length SafeTruncateLength gives for at most LF_FACESIZE - 1 bytes. A
// null face leaves an empty name.
void CopyFaceName(char* dest, const char* face)
{
    std::memset(dest, 0, LF_FACESIZE);
    if (!face)
        return;
    int n = SafeTruncateLength(face, int(std::strlen(face)), LF_FACESIZE - 1);
    std::memcpy(dest, face, size_t(n));
}

// Orders each pair of coordinates so that left <= right and top <= bottom: (10, 20, 0, 5) becomes
// left 0, top 5, right 10, bottom 20.
RECT Normalized(int l, int t, int r, int b)
{
    RECT rc;
    rc.left = std::min(l, r);
    rc.right = std::max(l, r);
    rc.top = std::min(t, b);
    rc.bottom = std::max(t, b);
    return rc;
}

} // namespace

COLORREF ResolveColor(COLORREF color)
{
    // With bit 0x01000000 set, the low word indexes the static colour table and an index of 20 or
    // more gives black; otherwise only the low 24 bits, the RGB part, are kept.
    if (color & 0x01000000u) {
        WORD index = LOWORD(color);
        return index < 20 ? kStaticColors[index] : RGB(0, 0, 0);
    }
    return color & 0x00FFFFFFu;
}

// --- CPen ------------------------------------------------------------------------------

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    // A style outside PS_SOLID..PS_INSIDEFRAME is refused and leaves the pen unchanged; a negative
    // width is stored as 0, which EffectiveWidth draws as one pixel.
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return FALSE;
    m_log.lopnStyle = UINT(style);
    m_log.lopnWidth = POINT{std::max(width, 0), 0};
    m_log.lopnColor = color;
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* log)
{
    if (!log)
        return FALSE;
    // Only lopnWidth.x is taken; CreatePen stores the y part as 0.
    return CreatePen(int(log->lopnStyle), int(log->lopnWidth.x), log->lopnColor);
}

BOOL CPen::GetLogPen(LOGPEN* log) const
{
    if (!log)
        return FALSE;
    *log = m_log;
    return TRUE;
}

int CPen::EffectiveStyle() const
{
    int style = int(m_log.lopnStyle);
    // A dashed style on a pen of effective width 2 or more is reported as solid: PS_DASH with
    // width 3 gives PS_SOLID, while width 0 or 1 keeps PS_DASH.
    if (style >= PS_DASH && style <= PS_DASHDOTDOT && EffectiveWidth() > 1)
        return PS_SOLID;
    return style;
}

// --- CBrush ----------------------------------------------------------------------------

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_log = LOGBRUSH{UINT(BS_SOLID), color, 0};
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    // A hatch outside HS_HORIZONTAL..HS_DIAGCROSS is refused and the brush keeps its previous
    // description.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return FALSE;
    m_log = LOGBRUSH{UINT(BS_HATCHED), color, hatch};
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* log)
{
    if (!log)
        return FALSE;
    // Solid and hatched descriptions go through the checked creators; a null brush keeps the
    // colour and drops the hatch; any other style is refused with the brush unchanged.
    switch (log->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(log->lbColor);
    case BS_NULL:
        m_log = LOGBRUSH{UINT(BS_NULL), log->lbColor, 0};
        return TRUE;
    case BS_HATCHED:
        return CreateHatchBrush(int(log->lbHatch), log->lbColor);
    default:
        return FALSE;
    }
}

BOOL CBrush::GetLogBrush(LOGBRUSH* log) const
{
    if (!log)
        return FALSE;
    *log = m_log;
    return TRUE;
}

// --- CFont -----------------------------------------------------------------------------

CFont::CFont()
{
    m_log.lfHeight = -12;
    m_log.lfWeight = FW_NORMAL;
    m_log.lfCharSet = SHIFTJIS_CHARSET;
    CopyFaceName(m_log.lfFaceName, "ＭＳ ゴシック");
}

BOOL CFont::CreateFontIndirect(const LOGFONT* log)
{
    if (!log)
        return FALSE;
    m_log = *log;
    // Creating the font again clears the exact height, so a height set for an earlier size never
    // applies to the new one.
    m_exactHeight = 0;
    // A face name without its terminating zero is cut, never read past.
    char face[LF_FACESIZE + 1];
    // The name goes through a local buffer because CopyFaceName zero-fills its destination first,
    // and the destination is m_log's own field, which already holds the name copied above.
    std::memcpy(face, log->lfFaceName, LF_FACESIZE);
    face[LF_FACESIZE] = '\0';
    CopyFaceName(m_log.lfFaceName, face);
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, const char* faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The face name is cut to fit here and again in CreateFontIndirect, which also clears the
    // exact height.
    CopyFaceName(lf.lfFaceName, faceName);
    return CreateFontIndirect(&lf);
}

BOOL CFont::GetLogFont(LOGFONT* log) const
{
    if (!log)
        return FALSE;
    *log = m_log;
    return TRUE;
}

CPen GetStockPen(int index)
{
    // Every other index, BLACK_PEN included, gives a solid black pen of width 0.
    switch (index) {
    case WHITE_PEN: return CPen(PS_SOLID, 0, RGB(255, 255, 255));
    case NULL_PEN: return CPen(PS_NULL, 0, RGB(0, 0, 0));
    default: return CPen(PS_SOLID, 0, RGB(0, 0, 0));
    }
}

CBrush GetStockBrush(int index)
{
    switch (index) {
    case LTGRAY_BRUSH: return CBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return CBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return CBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return CBrush(RGB(0, 0, 0));
    case NULL_BRUSH: {
        LOGBRUSH lb;
        lb.lbStyle = BS_NULL;
        return CBrush(lb);
    }
    // WHITE_BRUSH and every index not listed give solid white.
    default: return CBrush(RGB(255, 255, 255));
    }
}

CFont GetStockFont(int index)
{
    // Every font index gives the default-constructed font.
    return CFont();
}

// --- CDC: objects and attributes ------------------------------------------------------

CDC::CDC() = default;
CDC::~CDC() = default;

CPen CDC::SelectObject(const CPen& pen)
{
    // Objects are held by value, so the returned old object is a copy the caller can select again
    // to restore the earlier state.
    CPen old = m_state.pen;
    m_state.pen = pen;
    return old;
}

CBrush CDC::SelectObject(const CBrush& brush)
{
    CBrush old = m_state.brush;
    m_state.brush = brush;
    return old;
}

CFont CDC::SelectObject(const CFont& font)
{
    CFont old = m_state.font;
    m_state.font = font;
    return old;
}

BOOL CDC::SelectStockObject(int index)
{
    // Indexes are sorted by the ranges WHITE_BRUSH..NULL_BRUSH and WHITE_PEN..NULL_PEN; only
    // SYSTEM_FONT and DEFAULT_GUI_FONT count as fonts, and anything else returns FALSE with the
    // selection unchanged.
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        SelectObject(GetStockBrush(index));
    else if (index >= WHITE_PEN && index <= NULL_PEN)
        SelectObject(GetStockPen(index));
    else if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT)
        SelectObject(GetStockFont(index));
    else
        return FALSE;
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_state.textColor, color);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_state.bkColor, color);
}

int CDC::SetBkMode(int mode)
{
    // An unsupported mode returns 0 and changes nothing; SetROP2 and SetPolyFillMode treat bad
    // values the same way.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state.bkMode, mode);
}

int CDC::SetROP2(int rop)
{
    if (rop < R2_BLACK || rop > R2_WHITE)
        return 0;
    return std::exchange(m_state.rop2, rop);
}

UINT CDC::SetTextAlign(UINT align)
{
    return std::exchange(m_state.textAlign, align);
}

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state.polyFillMode, mode);
}

// --- CDC: lines and shapes -------------------------------------------------------------

POINT CDC::MoveTo(int x, int y)
{
    // Only the position changes, nothing is drawn; the previous position is returned.
    return std::exchange(m_state.position, POINT{x, y});
}

BOOL CDC::GetDrawableRect(RECT*) const
{
    // The base class cannot tell drawable areas or which pixels a drawing paints, so these
    // defaults refuse and backends that can override them.
    return FALSE;
}

BOOL CDC::ProbePaintedPixels(const std::function<void(CDC&)>&, SIZE, std::vector<COLORREF>&) const
{
    return FALSE;
}

BOOL CDC::PenPaintsDrawable(const CPen&, POINT) const
{
    return FALSE;
}

BOOL CDC::SetPixelRuns(POINT, const PixelRun*, size_t)
{
    return FALSE;
}

BOOL CDC::LineTo(int x, int y)
{
    // The backend gets the current position and the end point; the end point becomes the new
    // position even though, by the drawing rules, it is not painted.
    POINT pts[2] = {m_state.position, POINT{x, y}};
    DoPolyline(pts, 2);
    m_state.position = pts[1];
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    // Fewer than two points draw nothing and return FALSE; Polygon has the same minimum.
    if (!points || count < 2)
        return FALSE;
    DoPolyline(points, count);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    DoPolygon(points, count);
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    // The rectangle is normalised first, so swapped corners draw the same shape; the ellipse and
    // arc calls do the same.
    DoRectangle(Normalized(left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Rectangle(const RECT* rect)
{
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    DoEllipse(Normalized(left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Ellipse(const RECT* rect)
{
    return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    // The start and end points are passed as given; only the bounding rectangle is normalised.
    DoArc(ArcKind::Arc, Normalized(left, top, right, bottom), POINT{xStart, yStart}, POINT{xEnd, yEnd});
    return TRUE;
}

BOOL CDC::Arc(const RECT* rect, POINT start, POINT end)
{
    return rect ? Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    DoArc(ArcKind::Pie, Normalized(left, top, right, bottom), POINT{xStart, yStart}, POINT{xEnd, yEnd});
    return TRUE;
}

BOOL CDC::Pie(const RECT* rect, POINT start, POINT end)
{
    return rect ? Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

BOOL CDC::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    DoArc(ArcKind::Chord, Normalized(left, top, right, bottom), POINT{xStart, yStart}, POINT{xEnd, yEnd});
    return TRUE;
}

BOOL CDC::Chord(const RECT* rect, POINT start, POINT end)
{
    return rect ? Chord(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

void CDC::FillRect(const RECT* rect, const CBrush* brush)
{
    if (!rect || !brush)
        return;
    RECT rc = Normalized(rect->left, rect->top, rect->right, rect->bottom);
    // A null brush, or a rectangle of zero width or height, never reaches the backend.
    if (brush->IsNull() || rc.left == rc.right || rc.top == rc.bottom)
        return;
    DoFillRect(rc, brush->Log());
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    CBrush brush(color);
    FillRect(rect, &brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // cx and cy are width and height; negative ones are turned into a proper rectangle by
    // FillRect's normalising.
    RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, color);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    DoSetPixel(x, y, color);
    // The return is the asked colour resolved, not a colour read back from the device.
    return ResolveColor(color);
}

// --- CDC: text -------------------------------------------------------------------------

void CDC::MeasureBytes(const char* text, int length, std::vector<int>& dx)
{
    // dx gets one entry per byte, none for a length of 0 or less, and the backend is asked only
    // when there are bytes to measure.
    dx.assign(size_t(std::max(length, 0)), 0);
    if (length > 0)
        MeasureChars(text, length, dx.data());
}

int CDC::WidthOf(const std::string& s)
{
    if (s.empty())
        return 0;
    std::vector<int> dx;
    MeasureBytes(s.data(), int(s.size()), dx);
    // The last entry is the extent of the whole string.
    return dx.back();
}

SIZE CDC::GetTextExtent(const char* text, int length)
{
    SIZE size;
    GetTextExtentExPoint(text, length, 0, nullptr, nullptr, &size);
    return size;
}

BOOL CDC::GetTextExtentExPoint(const char* text, int length, int maxExtent, int* fit, int* dx, SIZE* size)
{
    if (!text)
        return FALSE;
    // A negative length means up to the terminating zero.
    if (length < 0)
        length = int(std::strlen(text));
    std::vector<int> widths;
    MeasureBytes(text, length, widths);
    if (dx)
        std::copy(widths.begin(), widths.end(), dx);
    if (fit) {
        int n = 0;
        while (n < length) {
            // Counts whole characters only: a double-byte character's extent is read at its second
            // byte, so it fits entirely or not at all. With extents {6, 12, 12, 18} for a single
            // byte, a double-byte character and a single byte, maxExtent 13 fits 3 bytes.
            int step = CharLengthAt(text, n, length);
            if (widths[size_t(n + step - 1)] > maxExtent)
                break;
            n += step;
        }
        *fit = n;
    }
    if (size) {
        TEXTMETRIC tm;
        MeasureMetrics(&tm);
        // The width is the last extent and the height the font's tmHeight, which empty text also
        // gets.
        size->cx = length > 0 ? widths.back() : 0;
        size->cy = tm.tmHeight;
    }
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics)
{
    if (!metrics)
        return FALSE;
    MeasureMetrics(metrics);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const char* text, int length)
{
    if (!text)
        return FALSE;
    if (length < 0)
        length = int(std::strlen(text));
    TEXTMETRIC tm;
    MeasureMetrics(&tm);
    TextRun run;
    run.x = x;
    run.y = y;
    run.width = GetTextExtent(text, length).cx;
    run.height = tm.tmHeight;
    run.ascent = tm.tmAscent;
    // The escapement in tenths of degrees becomes degrees: 900 gives 90.0.
    run.angle = m_state.font.Log().lfEscapement / 10.0;
    UINT align = m_state.textAlign;
    // TA_CENTER is tested as a whole and first because in GDI's values its bits include
    // TA_RIGHT's; centred text 40 pixels wide gets offsetX -20. TA_BASELINE is tested before
    // TA_BOTTOM for the same reason: baseline alignment lifts the cell by its ascent, bottom
    // alignment by its full height.
    if ((align & TA_CENTER) == TA_CENTER)
        run.offsetX = -run.width / 2;
    else if (align & TA_RIGHT)
        run.offsetX = -run.width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        run.offsetY = -run.ascent;
    else if (align & TA_BOTTOM)
        run.offsetY = -run.height;
    // The offsets are passed unrotated; the backend turns them by the escapement.
    DoTextOut(run, text, length);
    return TRUE;
}

std::string CDC::StripPrefixes(const char* text, int length) const
{
    std::string out;
    out.reserve(size_t(length));
    for (int i = 0; i < length;) {
        int n = CharLengthAt(text, i, length);
        if (n == 1 && text[i] == '&') {
            // "&&" shows one '&'; a single '&' marks the next character.
            if (i + 1 < length && text[i + 1] == '&') {
                out += '&';
                i += 2;
            } else {
                // A lone '&' is dropped, one at the end of the text included.
                ++i;
            }
            continue;
        }
        // Double-byte characters are copied whole, so an '&' byte inside one is never taken as a
        // prefix.
        out.append(text + i, size_t(n));
        i += n;
    }
    return out;
}

// Splits at line ends and, with DT_WORDBREAK, at spaces and after double-byte
// characters so that each line fits maxWidth; a single word wider than that stays whole.
void CDC::BreakLines(const std::string& text, UINT format, int maxWidth, std::vector<std::string>& lines)
{
    const bool single = format & DT_SINGLELINE;
    std::vector<std::string> paragraphs;
    std::string current;
    const int length = int(text.size());
    for (int i = 0; i < length;) {
        int n = CharLengthAt(text.data(), i, length);
        char c = text[size_t(i)];
        // Line ends split paragraphs, CR LF counting as one break; with DT_SINGLELINE they are
        // dropped and the pieces join into one line.
        if (n == 1 && (c == '\r' || c == '\n')) {
            if (!single) {
                paragraphs.push_back(current);
                current.clear();
                if (c == '\r' && i + 1 < length && text[size_t(i + 1)] == '\n')
                    ++i;
            }
            ++i;
            continue;
        }
        current.append(text, size_t(i), size_t(n));
        i += n;
    }
    // The last paragraph is always pushed, so empty text gives one empty line and text ending in a
    // line end gives an empty last line.
    paragraphs.push_back(current);

    // Without word breaking each paragraph is one line however wide; lines is replaced here, while
    // the loop below appends to it.
    if (single || !(format & DT_WORDBREAK)) {
        lines = std::move(paragraphs);
        return;
    }
    for (const std::string& para : paragraphs) {
        const int plen = int(para.size());
        if (plen == 0) {
            // An empty paragraph stays as an empty line, keeping the text's blank lines.
            lines.emplace_back();
            continue;
        }
        std::vector<int> dx;
        // Extents are measured once per paragraph; a line's width is the extent at its end minus
        // base, the extent before its start.
        MeasureBytes(para.data(), plen, dx);
        int start = 0;
        while (start < plen) {
            // Skip the spaces a break leaves at the start of a line.
            if (start > 0)
                while (start < plen && para[size_t(start)] == ' ')
                    ++start;
            if (start >= plen)
                break;
            // With extents {5, 10, 15, 20, 25} and start 2, base is 10, so a line ending at byte 3
            // is 10 pixels wide.
            int base = start > 0 ? dx[size_t(start - 1)] : 0;
            int i = start;
            int lastBreak = -1;   // end (exclusive) of the line at the last break chance
            while (i < plen) {
                int n = CharLengthAt(para.data(), i, plen);
                // The first character is always taken (i > start), so a line is never empty even
                // when one character alone is wider than maxWidth.
                if (dx[size_t(i + n - 1)] - base > maxWidth && i > start)
                    break;
                // A space is a break chance before itself, a double-byte character one after
                // itself.
                if (n == 1 && para[size_t(i)] == ' ')
                    lastBreak = i;
                else if (n == 2)
                    lastBreak = i + n;
                i += n;
            }
            // With 5-pixel characters, maxWidth 25 and "ab cdef", the loop stops at 'e' with the
            // last break at the space, so the line is "ab"; the next line starts after the skipped
            // space and holds "cdef".
            int end = i;
            if (i >= plen || para[size_t(i)] == ' ' || CharLengthAt(para.data(), i, plen) == 2)
                end = i;   // breaks right before a space or a double-byte character
            else if (lastBreak > start)
                end = lastBreak;
            else {
                // No break chance inside the width: the word runs on to its end.
                while (end < plen && para[size_t(end)] != ' ') {
                    // The over-wide word runs on to a space or, after its first character, a
                    // double-byte character, so this line is wider than maxWidth.
                    int n = CharLengthAt(para.data(), end, plen);
                    if (n == 2 && end > start)
                        break;
                    end += n;
                }
            }
            std::string line = para.substr(size_t(start), size_t(end - start));
            // Trailing spaces are trimmed from the shown line only; start moves to end, and the
            // skip at the loop's top drops the spaces that begin the next line.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.push_back(line);
            start = end;
        }
    }
}

std::vector<std::string> CDC::LayOutText(const char* text, int length, int width, UINT format)
{
    std::vector<std::string> texts;
    if (!text)
        return texts;
    if (length < 0)
        length = int(std::strlen(text));
    // Prefixes are stripped before breaking, so widths are those of the text as shown.
    const std::string body = (format & DT_NOPREFIX) ? std::string(text, size_t(length)) : StripPrefixes(text, length);
    BreakLines(body, format, width, texts);
    if (format & DT_END_ELLIPSIS) {
        for (std::string& s : texts) {
            // Only lines wider than the box are cut.
            if (WidthOf(s) <= width)
                continue;
            const int dots = WidthOf("...");
            std::vector<int> dx;
            MeasureBytes(s.data(), int(s.size()), dx);
            int keep = 0;
            while (keep < int(s.size())) {
                int n = CharLengthAt(s.data(), keep, int(s.size()));
                // Keeps whole characters while their extent plus the width of the dots fits,
                // summing in long long so a huge extent cannot overflow. With width 30, dots 9 and
                // 5-pixel characters, 4 characters stay (20 + 9 <= 30). When not even the dots
                // fit, the line becomes the dots alone.
                if ((long long)dx[size_t(keep + n - 1)] + dots > width)
                    break;
                keep += n;
            }
            s = s.substr(0, size_t(keep)) + "...";
        }
    }
    return texts;
}

int CDC::DrawText(const char* text, int length, RECT* rect, UINT format)
{
    if (!text || !rect)
        return 0;
    if (length < 0)
        length = int(std::strlen(text));

    TEXTMETRIC tm;
    MeasureMetrics(&tm);
    // Sums of a damaged font's sizes and a box far off the page are held at the ends of
    // the int range.
    const int lineHeight = ClampToInt((long long)tm.tmHeight + tm.tmExternalLeading);
    const int boxWidth = ClampToInt((long long)rect->right - rect->left);
    // The box width drives the breaking even with DT_CALCRECT.
    const std::vector<std::string> texts = LayOutText(text, length, boxWidth, format);

    std::vector<TextLine> lines;
    int maxWidth = 0;
    for (const std::string& s : texts) {
        TextLine line;
        line.text = s;
        // Widths are measured after layout, so cut lines count with their dots.
        line.width = WidthOf(s);
        maxWidth = std::max(maxWidth, line.width);
        lines.push_back(std::move(line));
    }
    // Each line takes tmHeight plus tmExternalLeading: three lines of 14 + 2 give 48.
    const int totalHeight = ClampToInt((long long)lineHeight * (long long)lines.size());

    if (format & DT_CALCRECT) {
        // DT_CALCRECT keeps left and top and sets right and bottom from the widest line and the
        // total height, drawing nothing.
        rect->right = ClampToInt((long long)rect->left + maxWidth);
        rect->bottom = ClampToInt((long long)rect->top + totalHeight);
        return totalHeight;
    }

    int top = rect->top;
    // Vertical placement applies only with DT_SINGLELINE; other text starts at rect->top. A
    // 16-pixel line with DT_VCENTER in a box from 0 to 40 gets top 0 + (40 - 0 - 16) / 2 = 12.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            top = ClampToInt((long long)rect->bottom - totalHeight);
        else if (format & DT_VCENTER)
            top = ClampToInt(rect->top + ((long long)rect->bottom - rect->top - totalHeight) / 2);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine& line = lines[i];
        line.y = ClampToInt(top + (long long)i * lineHeight);
        // DT_CENTER wins over DT_RIGHT; a line wider than the box gets a negative centring offset
        // and starts left of rect->left.
        if (format & DT_CENTER)
            line.x = ClampToInt(rect->left + ((long long)boxWidth - line.width) / 2);
        else if (format & DT_RIGHT)
            line.x = ClampToInt((long long)rect->right - line.width);
        else
            line.x = rect->left;
    }
    // The backend gets the unbroken text along with the placed lines.
    DoDrawText(*rect, format, text, length, lines, lineHeight, tm.tmAscent);
    // The offset first: a box at the device's far end has no room below for the sum.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return ClampToInt((long long)top - rect->top + totalHeight);
    return totalHeight;
}

// --- CDC: state and clipping -----------------------------------------------------------

int CDC::SaveDC()
{
    // The whole State is copied (objects, attributes, position and clip); the level returned is
    // the stack depth after the push.
    m_saved.push_back(m_state);
    return int(m_saved.size());
}

BOOL CDC::RestoreDC(int level)
{
    int count = int(m_saved.size());
    // Positive levels count from the bottom, negative ones from the top: with 3 saved states,
    // level 2 and level -2 both pick index 1, and the stack is cut to 1 entry.
    int index = level > 0 ? level - 1 : count + level;
    if (level == 0 || index < 0 || index >= count)
        return FALSE;
    // The clips are compared before m_state is overwritten, so OnClipChanged runs only when the
    // restore changes the clip.
    bool clipChanged = m_state.hasClip != m_saved[size_t(index)].hasClip ||
                       !(m_state.clip == m_saved[size_t(index)].clip);
    m_state = m_saved[size_t(index)];
    m_saved.resize(size_t(index));
    if (clipChanged)
        OnClipChanged();
    return TRUE;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    RECT rc = Normalized(left, top, right, bottom);
    if (m_state.hasClip) {
        // Intersects with the existing clip; when they do not overlap, the result collapses to an
        // empty rectangle at its left and top edge rather than an inverted one.
        rc.left = std::max(rc.left, m_state.clip.left);
        rc.top = std::max(rc.top, m_state.clip.top);
        rc.right = std::min(rc.right, m_state.clip.right);
        rc.bottom = std::min(rc.bottom, m_state.clip.bottom);
        if (rc.right < rc.left)
            rc.right = rc.left;
        if (rc.bottom < rc.top)
            rc.bottom = rc.top;
    }
    // Without an earlier clip the given rectangle becomes the clip as it is.
    m_state.hasClip = true;
    m_state.clip = rc;
    OnClipChanged();
    // A rectangle of zero width or height is reported as NULLREGION.
    return (rc.left == rc.right || rc.top == rc.bottom) ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(const RECT* rect)
{
    // A null rect returns 0 and leaves the clip as it was.
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

void CDC::ResetClip()
{
    m_state.hasClip = false;
    // The rectangle is zeroed too, so two states without a clip compare equal in RestoreDC's
    // check.
    m_state.clip = RECT{};
    OnClipChanged();
}

BOOL CDC::GetClipRect(RECT* rect) const
{
    // rect is written only when a clip exists.
    if (!rect || !m_state.hasClip)
        return FALSE;
    *rect = m_state.clip;
    return TRUE;
}
