// Drawing steps the apparent-dip diagram, its legend, its monitor and the orientation
// symbol share: a line, a circle and a text box in page units, each on the device or,
// during a CAD export, into the context's writer (every writer result counted by the
// context).
#pragma once

#include "platform/CDC.h"
#include "platform/types.h"

class CDrawContext;
class CFontAttr;
class CPenAttr;

// A line between two page points with the pen the device (or the writer) has selected.
void DrawPageLine(CDC* dc, CDrawContext& context, POINT from, POINT to);
// A circle about a page point: CAD Circle; on the device an ellipse with the null brush.
void DrawPageCircle(CDC* dc, CDrawContext& context, POINT centre, int radius);
// A text in its page box: CAD Text with the alignment code (1 top-left .. 9 bottom-right);
// on the device DrawText with the format and the font the device has selected.
void DrawPageText(CDC* dc, CDrawContext& context, const char* text, const RECT& box, int cadAlignment,
                  UINT format);
// A box of the size with its horizontal centre on x and its top at y.
RECT BoxCenteredAt(SIZE size, long long x, long long top);
// A box of the size centred on the point.
RECT BoxAround(SIZE size, long long x, long long y);

// A font in force for a block of texts: in a CAD export the writer's font (face, point
// size, draw colour) until the end of the scope; on the device the font made at the
// zoom, its draw colour and background mode selected and restored at the end. IsMade is
// FALSE when the device font cannot be made (the texts are then left out).
class CTextFontScope {
public:
    CTextFontScope(CDC* dc, CDrawContext& context, const CFontAttr& font);
    ~CTextFontScope();
    CTextFontScope(const CTextFontScope&) = delete;
    CTextFontScope& operator=(const CTextFontScope&) = delete;
    BOOL IsMade() const { return m_made; }

private:
    CDC* m_dc;
    CDrawContext& m_context;
    BOOL m_made = FALSE;
    BOOL m_selected = FALSE;
    CFont m_font;
    CFont m_previousFont;
    COLORREF m_previousColor = 0;
    int m_previousMode = 0;
};

// A pen in force for a block of lines: the writer's pen in a CAD export, else the pen
// made from the attribute (zoomed when asked) selected on the device. IsMade is FALSE
// when the device pen cannot be made.
class CPenScope {
public:
    CPenScope(CDC* dc, CDrawContext& context, const CPenAttr& pen, BOOL zoomed = FALSE);
    ~CPenScope();
    CPenScope(const CPenScope&) = delete;
    CPenScope& operator=(const CPenScope&) = delete;
    BOOL IsMade() const { return m_made; }

private:
    CDC* m_dc;
    CDrawContext& m_context;
    BOOL m_made = FALSE;
    BOOL m_selected = FALSE;
    CPen m_pen;
    CPen m_previous;
};
