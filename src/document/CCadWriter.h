// The drawing primitives a page item sends while a CAD export runs. Positions and
// sizes are page units (0.01 mm, x right, y down from the paper's top-left corner);
// angles are degrees counter-clockwise from the x axis; colours are COLORREF values
// (palette indexes allowed). Pen styles, brush styles and hatches are the GDI values.
// Text alignment codes: 1 top-left, 2 top-centre, 3 top-right, 4-6 the middle row,
// 7-9 the bottom row. Symbol kinds: 0 circle, 1 diamond, 2 square, 3 triangle,
// 4 inverted triangle, 5 diagonal cross, 6 plus, 7 dot, 8 water-level mark.
//
// Every int result is 1 for success and 0 for failure; the Draw code hands it to
// CDrawContext::CheckCadResult. With the null pen the outline operations write
// nothing and return 1; with the null brush FillRect and FillCircle write nothing and
// return 1; a text without a non-empty line writes nothing and returns 1.
#pragma once

#include "platform/types.h"

class CCadWriter {
public:
    virtual ~CCadWriter() = default;

    // Pen style 0-5 and colour of the following outlines.
    virtual void SetPen(int penStyle, COLORREF color) = 0;
    virtual void ResetPen() = 0;
    // Text style of the following texts; a null face changes nothing.
    virtual void SetFontFace(const char* face) = 0;
    virtual void SetFont(const char* face, int pointSize, COLORREF color) = 0;
    virtual void ResetFont() = 0;

    virtual int Line(const POINT* from, const POINT* to) = 0;
    virtual int Rectangle(const RECT* rect) = 0;
    virtual int FillRect(const RECT* rect, int brushStyle, int hatchStyle, COLORREF color) = 0;
    virtual int FillRectSolid(const RECT* rect, COLORREF color) = 0;
    virtual int FillRectHatched(const RECT* rect, int hatchStyle, COLORREF color) = 0;
    virtual int Circle(const POINT* centre, int radius) = 0;
    virtual int FillCircle(const POINT* centre, int radius, int brushStyle, int hatchStyle, COLORREF color) = 0;
    virtual int FillCircleSolid(const POINT* centre, int radius, COLORREF color) = 0;
    virtual int FillCircleHatched(const POINT* centre, int radius, int hatchStyle, COLORREF color) = 0;
    virtual int Arc(const POINT* centre, int radius, double startAngle, double endAngle) = 0;
    virtual int FillSectorSolid(const POINT* centre, int radius, double startAngle, double endAngle,
                                COLORREF color) = 0;
    virtual int FillSectorHatched(const POINT* centre, int radius, double startAngle, double endAngle,
                                  int hatchStyle, COLORREF color) = 0;
    // The text in the current font, placed in the box by the alignment code. Its lines
    // are the ones the page shows: the text is split at line feeds and never wrapped to
    // the box, so an item whose page breaks a text hands it broken where the page does.
    virtual int Text(const char* text, const RECT* box, int alignment) = 0;
    // As Text with its own height and colour and the face of the last SetFontFace.
    virtual int TextInRect(const char* text, int pointSize, COLORREF color, const RECT* box,
                           int alignment) = 0;
    // One plot symbol centred at the point, size its width; brush style 0 the filled
    // form, any other the hollow one; 0 for an unknown kind.
    virtual int Symbol(const POINT* at, int size, int kind, COLORREF color, int brushStyle,
                       double rotation) = 0;

    // Groups: Begin/End around an item's own primitives; Push/Pop around sub-items
    // (at most 8 levels; PushGroup returns 0 when full).
    virtual int BeginGroup() = 0;
    virtual void EndGroup() = 0;
    virtual int PushGroup() = 0;
    virtual void PopGroup() = 0;
    virtual void EnableGrouping(BOOL enable) = 0;
};
