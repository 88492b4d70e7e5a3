// A line's drawing attribute: the colour part plus the GDI pen style and width.
#pragma once

#include "document/CColorAttr.h"
#include "platform/gdi.h"

class CDrawContext;
class CPen;

class CPenAttr : public CColorAttr {
public:
    CPenAttr() = default;
    CPenAttr(const CPenAttr&) = default;
    // Member-wise: the colour part, then style and width.
    CPenAttr& operator=(const CPenAttr&) = default;

    // The colour record, then int version 100, int style, int width: 32 bytes.
    void Serialize(CArchive& ar) override;

    // PS_SOLID (0) to PS_INSIDEFRAME (6); others are ignored. Returns the argument.
    int SetStyle(int style);
    // Widths > 0 in device pixels; others are ignored.
    void SetWidth(int width);
    void Set(int style, int width, COLORREF color);
    // Style, lopnWidth.x and colour through the setters.
    void SetLogPen(const LOGPEN& pen);
    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    LOGPEN GetLogPen() const;

    // The colour, or black when the output is monochrome.
    COLORREF GetDrawColor(BOOL colorOutput) const;
    COLORREF GetDrawBkColor(BOOL colorOutput) const;

    // FALSE for a null pen or when the pen cannot be made.
    BOOL CreatePen(CPen* pen, BOOL colorOutput) const;
    // As CreatePen, with width 1 below 100 % zoom.
    BOOL CreateZoomPen(CPen* pen, BOOL colorOutput, int zoomPercent) const;
    // CreateZoomPen with the context's colour mode and zoom.
    BOOL CreateZoomPen(CPen* pen, const CDrawContext& context) const;

private:
    int m_style = PS_SOLID;
    int m_width = 1;
};
