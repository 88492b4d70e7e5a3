// The device context: GDI drawing semantics in device pixels over an exchangeable
// backend (CQtDC for the screen, bitmaps and printers; CRecordDC for tests).
//
// Rules every backend keeps:
// - Rectangle, Ellipse, FillRect and the arcs exclude the right and bottom edge of
//   their bounding rectangle; LineTo excludes its end point.
// - Rectangle and Ellipse with the null pen fill one pixel less in width and height.
// - Arc, Pie and Chord run counter-clockwise (as seen on the device) from the radial
//   through the start point to the radial through the end point; equal radials give
//   the whole ellipse.
// - A pen of width 0 draws one pixel; dashed pens wider than one pixel draw solid.
// - A negative font height is the character height, a positive one the cell height;
//   the escapement is in tenths of degrees counter-clockwise.
// - The raster operation (SetROP2) applies to lines and shapes, not to FillRect,
//   FillSolidRect or text.
// - Not supported: TA_UPDATECP (TextOut never moves the current position) and
//   DT_EXPANDTABS; DrawText draws horizontally whatever the font's escapement.
#pragma once

#include "platform/CString.h"
#include "platform/gdi.h"
#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CPen {
public:
    CPen() { m_log.lopnStyle = PS_SOLID; }
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    explicit CPen(const LOGPEN& log) { CreatePenIndirect(&log); }

    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* log);
    BOOL GetLogPen(LOGPEN* log) const;
    const LOGPEN& Log() const { return m_log; }

    // What the device draws: width at least 1, dashed styles solid when wider than 1.
    int EffectiveWidth() const { return m_log.lopnWidth.x > 0 ? int(m_log.lopnWidth.x) : 1; }
    int EffectiveStyle() const;

private:
    LOGPEN m_log;   // default: black, solid, width 0
};

class CBrush {
public:
    CBrush() { m_log.lbColor = RGB(255, 255, 255); }
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    explicit CBrush(const LOGBRUSH& log) { CreateBrushIndirect(&log); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* log);
    BOOL GetLogBrush(LOGBRUSH* log) const;
    const LOGBRUSH& Log() const { return m_log; }
    bool IsNull() const { return m_log.lbStyle == BS_NULL; }

private:
    LOGBRUSH m_log;   // default: solid white
};

class CFont {
public:
    CFont();
    explicit CFont(const LOGFONT& log) { CreateFontIndirect(&log); }

    BOOL CreateFontIndirect(const LOGFONT* log);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight,
                    BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                    BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const char* faceName);
    BOOL GetLogFont(LOGFONT* log) const;
    const LOGFONT& Log() const { return m_log; }
    // The character height in device pixels before lfHeight rounded it (0: none, the
    // default; creating the font again clears it). A text box sized on the reference
    // screen holds its text at another zoom or resolution only when the text is drawn
    // at exactly the scaled height, so DCs that draw fractional sizes use it in place
    // of a negative lfHeight; the recording DC keeps the whole pixels.
    void SetExactHeight(double pixels) { m_exactHeight = pixels > 0 ? pixels : 0; }
    double GetExactHeight() const { return m_exactHeight; }

private:
    LOGFONT m_log;   // default: 12-pixel "ＭＳ ゴシック", normal weight
    double m_exactHeight = 0;
};

CPen GetStockPen(int index);
CBrush GetStockBrush(int index);
CFont GetStockFont(int index);

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // --- Objects: selecting returns the object that was selected before. ---
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    CFont SelectObject(const CFont& font);
    // Selects a stock pen, brush or font; FALSE for an unknown index.
    BOOL SelectStockObject(int index);
    const CPen& GetCurrentPen() const { return m_state.pen; }
    const CBrush& GetCurrentBrush() const { return m_state.brush; }
    const CFont& GetCurrentFont() const { return m_state.font; }

    // --- Attributes: each setter returns the previous value. ---
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);   // TRANSPARENT or OPAQUE; 0 for anything else
    int GetBkMode() const { return m_state.bkMode; }
    int SetROP2(int rop);      // R2_BLACK .. R2_WHITE; 0 for anything else
    int GetROP2() const { return m_state.rop2; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_state.textAlign; }
    int SetPolyFillMode(int mode);   // ALTERNATE or WINDING; 0 for anything else
    int GetPolyFillMode() const { return m_state.polyFillMode; }

    // --- Lines and shapes ---
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    POINT GetCurrentPosition() const { return m_state.position; }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rect);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* rect);
    BOOL Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Arc(const RECT* rect, POINT start, POINT end);
    BOOL Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Pie(const RECT* rect, POINT start, POINT end);
    BOOL Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Chord(const RECT* rect, POINT start, POINT end);
    // Fills with the given brush (not the selected one); right and bottom excluded.
    void FillRect(const RECT* rect, const CBrush* brush);
    // Fills with a solid colour; unlike the class library it leaves the background
    // colour as it is.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    COLORREF SetPixel(int x, int y, COLORREF color);

    // --- Text (CP932 bytes) ---
    // length -1: up to the terminating zero.
    BOOL TextOut(int x, int y, const char* text, int length = -1);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.c_str(), text.GetLength()); }
    // Returns the height of the text; with DT_VCENTER or DT_BOTTOM the distance from
    // rect->top to the bottom of the text. DT_CALCRECT only sets rect->right and
    // rect->bottom to the text's extent and draws nothing. 0 for bad arguments.
    int DrawText(const char* text, int length, RECT* rect, UINT format);
    int DrawText(const CString& text, RECT* rect, UINT format) { return DrawText(text.c_str(), text.GetLength(), rect, format); }
    // The lines DrawText shows the text in with the selected font, in a box width device
    // pixels wide: prefixes, line ends, DT_WORDBREAK and DT_END_ELLIPSIS as it takes them.
    // Whoever redraws a page's text elsewhere breaks it here, where the page does.
    std::vector<std::string> LayOutText(const char* text, int length, int width, UINT format);
    SIZE GetTextExtent(const char* text, int length = -1);
    SIZE GetTextExtent(const CString& text) { return GetTextExtent(text.c_str(), text.GetLength()); }
    // dx (optional, length entries): dx[i] is the extent of text[0..i]; both bytes of a
    // double-byte character get the extent after the whole character. fit (optional):
    // number of bytes whose extent is within maxExtent, never cutting a character.
    BOOL GetTextExtentExPoint(const char* text, int length, int maxExtent, int* fit, int* dx, SIZE* size);
    BOOL GetTextMetrics(TEXTMETRIC* metrics);

    // --- State ---
    // Returns the new save level (1, 2, ...); 0 on failure.
    int SaveDC();
    // level > 0: back to the state saved with that level; level < 0: relative (-1 the
    // last saved). The saved states above it are dropped. FALSE for an unknown level.
    BOOL RestoreDC(int level);

    // --- Clipping (device pixels; right and bottom excluded) ---
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect);
    void ResetClip();   // no clip at all
    // The clip rectangle; FALSE (rect untouched) when there is none.
    BOOL GetClipRect(RECT* rect) const;

    // --- Device ---
    virtual int GetDeviceCaps(int index) const = 0;
    virtual BOOL IsPrinting() const { return FALSE; }

    // --- Telling which pixels a drawing paints, to leave out what later draws paint over ---
    // The device rectangle in which a drawing is neither clipped nor cut by the device's
    // edge; FALSE where it cannot be told (the default).
    virtual BOOL GetDrawableRect(RECT* rect) const;
    // Runs draw on two scratch images of this kind of device, size pixels, one cleared to
    // black and one to white, with this DC's background, raster operation and fill mode;
    // painted gets one colour per pixel, row by row: what the drawing painted there, or
    // kNotPainted. FALSE (the default) where that cannot be told here (a printer, a
    // recorder, a transform, antialiasing, a raster operation that reads the pixels), and
    // where what a pixel gets depends on what was under it or on where the drawing lies (a
    // hatched brush, a dashed pen).
    static constexpr COLORREF kNotPainted = 0xFFFFFFFF;
    virtual BOOL ProbePaintedPixels(const std::function<void(CDC&)>& draw, SIZE size,
                                    std::vector<COLORREF>& painted) const;
    // Whether a line through the point drawn with the pen (whatever its length) paints
    // every pixel of the drawable rectangle, as a pen of a damaged width does; FALSE where
    // that cannot be told (the default).
    virtual BOOL PenPaintsDrawable(const CPen& pen, POINT onLine) const;
    // Pixels x0 .. x1 - 1 of row dy, relative to a point, and their colours (x1 - x0 of them).
    struct PixelRun {
        int dy, x0, x1;
        const COLORREF* colors;
    };
    // Sets the pixels of the runs at the point to their colours, as a drawing that
    // ProbePaintedPixels found to paint them would; every pixel must lie in
    // GetDrawableRect. FALSE (the default, nothing set) where pixels cannot be set so.
    virtual BOOL SetPixelRuns(POINT at, const PixelRun* runs, size_t count);

protected:
    struct State {
        CPen pen;
        CBrush brush;
        CFont font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        UINT textAlign = TA_LEFT | TA_TOP;
        int polyFillMode = ALTERNATE;
        POINT position;
        bool hasClip = false;
        RECT clip;
    };
    const State& CurrentState() const { return m_state; }

    // Text metrics of the selected font, in device pixels.
    virtual void MeasureMetrics(TEXTMETRIC* metrics) = 0;
    // dx[i]: extent of text[0..i] in device pixels, as GetTextExtentExPoint.
    virtual void MeasureChars(const char* text, int length, int* dx) = 0;

    // Primitives with their arguments as the caller gave them (rectangles normalised)
    // and the current state; the backend draws them by the rules above.
    virtual void DoPolyline(const POINT* points, int count) = 0;
    virtual void DoPolygon(const POINT* points, int count) = 0;
    virtual void DoRectangle(const RECT& rect) = 0;
    virtual void DoEllipse(const RECT& rect) = 0;
    enum class ArcKind { Arc, Pie, Chord };
    virtual void DoArc(ArcKind kind, const RECT& rect, POINT start, POINT end) = 0;
    virtual void DoFillRect(const RECT& rect, const LOGBRUSH& brush) = 0;
    virtual void DoSetPixel(int x, int y, COLORREF color) = 0;
    // One line of text. (x, y) is the caller's reference point; the text cell's
    // top-left corner is at (x, y) + (offsetX, offsetY) turned by the escapement
    // (offsets from the alignment). width, height: the measured cell.
    struct TextRun {
        int x = 0, y = 0;
        int offsetX = 0, offsetY = 0;
        int width = 0, height = 0, ascent = 0;
        double angle = 0;   // degrees counter-clockwise
    };
    virtual void DoTextOut(const TextRun& run, const char* text, int length) = 0;
    // The lines of one DrawText call, each positioned top-left, horizontal.
    struct TextLine {
        int x = 0, y = 0;
        int width = 0;
        std::string text;
    };
    virtual void DoDrawText(const RECT& rect, UINT format, const char* text, int length,
                            const std::vector<TextLine>& lines, int lineHeight, int ascent) = 0;
    // The clip rectangle changed (also by RestoreDC).
    virtual void OnClipChanged() {}

private:
    void MeasureBytes(const char* text, int length, std::vector<int>& dx);
    std::string StripPrefixes(const char* text, int length) const;
    void BreakLines(const std::string& text, UINT format, int maxWidth,
                    std::vector<std::string>& lines);
    int WidthOf(const std::string& s);

    State m_state;
    std::vector<State> m_saved;
};
