/*
 * Stores a pen's style and width beside the inherited colour, saves and loads them after the
 * colour record, and makes GDI pens from them, black for monochrome output and one pixel wide
 * below 100 percent zoom.
 */
#include "document/CPenAttr.h"

#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

void CPenAttr::Serialize(CArchive& ar)
{
    CColorAttr::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int32_t(kVersion) << int32_t(m_style) << int32_t(m_width);
    } else {
        int32_t version = 0, style = 0, width = 0;
        ar >> version >> style >> width;
        // Loaded values go through the setters, so a style outside 0 to 6 or a width of 0 or less
        // from a file keeps the current value.
        SetStyle(style);
        SetWidth(width);
    }
}

int CPenAttr::SetStyle(int style)
{
    if (style >= PS_SOLID && style <= PS_INSIDEFRAME)
        m_style = style;
    // The caller gets back the value it passed even when it was rejected, so the result does not
    // tell whether the style changed.
    return style;
}

void CPenAttr::SetWidth(int width)
{
    if (width > 0)
        m_width = width;
}

void CPenAttr::Set(int style, int width, COLORREF color)
{
    SetStyle(style);
    SetWidth(width);
    SetColor(color);
}

void CPenAttr::SetLogPen(const LOGPEN& pen)
{
    Set(int(pen.lopnStyle), int(pen.lopnWidth.x), pen.lopnColor);
}

LOGPEN CPenAttr::GetLogPen() const
{
    LOGPEN pen;
    pen.lopnStyle = UINT(m_style);
    pen.lopnWidth.x = m_width;
    pen.lopnColor = GetColor();
    return pen;
}

COLORREF CPenAttr::GetDrawColor(BOOL colorOutput) const
{
    return colorOutput ? GetColor() : RGB(0, 0, 0);
}

COLORREF CPenAttr::GetDrawBkColor(BOOL colorOutput) const
{
    return colorOutput ? GetBkColor() : RGB(0, 0, 0);
}

BOOL CPenAttr::CreatePen(CPen* pen, BOOL colorOutput) const
{
    if (!pen)
        return FALSE;
    return pen->CreatePen(m_style, m_width, GetDrawColor(colorOutput));
}

BOOL CPenAttr::CreateZoomPen(CPen* pen, BOOL colorOutput, int zoomPercent) const
{
    if (!pen)
        return FALSE;
    return pen->CreatePen(m_style, zoomPercent < 100 ? 1 : m_width, GetDrawColor(colorOutput));
}

BOOL CPenAttr::CreateZoomPen(CPen* pen, const CDrawContext& context) const
{
    return CreateZoomPen(pen, context.IsColorOutput(), context.GetZoomPercent());
}
