/*
 * Keeps an area's fill as a brush style and hatch on top of the inherited colour, reads and writes
 * them after the colour record, and turns them into a GDI brush. The setters drop out-of-range
 * values, so loading a damaged record keeps the current style or hatch instead of storing it.
 * Drawing colours pass through MonochromeFill, which leaves them alone in colour output and
 * otherwise reduces them to white or black.
 */
#include "document/CFillAttr.h"

#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

namespace {

// Example: with colorOutput FALSE, RGB(200, 0, 0) becomes black, and any colour IsWhite accepts
// becomes RGB(255, 255, 255).
COLORREF MonochromeFill(COLORREF color, BOOL colorOutput)
{
    if (colorOutput)
        return color;
    return CDrawContext::IsWhite(color) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

} // namespace

CFillAttr::CFillAttr()
{
    SetColor(RGB(255, 255, 255));
}

CFillAttr::CFillAttr(const LOGBRUSH& brush) : CFillAttr()
{
    SetLogBrush(brush);
}

void CFillAttr::Serialize(CArchive& ar)
{
    CColorAttr::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int32_t(kVersion) << int32_t(m_style) << int32_t(m_hatch);
    } else {
        int32_t version = 0, style = 0, hatch = 0;
        ar >> version >> style >> hatch;
        // Goes through the setters, so a stored style outside BS_SOLID..BS_HATCHED or a hatch
        // outside the six hatches leaves the current value.
        SetStyle(style);
        SetHatch(hatch);
    }
}

void CFillAttr::SetStyle(int style)
{
    if (style >= BS_SOLID && style <= BS_HATCHED)
        m_style = style;
}

void CFillAttr::SetHatch(int hatch)
{
    if (hatch >= HS_HORIZONTAL && hatch <= HS_DIAGCROSS)
        m_hatch = hatch;
}

void CFillAttr::Set(int style, COLORREF color, int hatch)
{
    // Each part is filtered on its own, so a rejected style does not stop the colour and hatch
    // from being set.
    SetStyle(style);
    SetColor(color);
    SetHatch(hatch);
}

void CFillAttr::SetLogBrush(const LOGBRUSH& brush)
{
    Set(int(brush.lbStyle), brush.lbColor, int(brush.lbHatch));
}

LOGBRUSH CFillAttr::GetLogBrush() const
{
    return LOGBRUSH{UINT(m_style), GetColor(), LONG(m_hatch)};
}

COLORREF CFillAttr::GetDrawColor(BOOL colorOutput) const
{
    return MonochromeFill(GetColor(), colorOutput);
}

COLORREF CFillAttr::GetDrawBkColor(BOOL colorOutput) const
{
    return MonochromeFill(GetBkColor(), colorOutput);
}

BOOL CFillAttr::CreateBrush(CBrush* brush, BOOL colorOutput) const
{
    if (!brush || m_style < BS_SOLID || m_style > BS_HATCHED)
        return FALSE;
    // The brush gets the draw colour, not the stored one, so in monochrome output a coloured fill
    // becomes a black brush.
    const LOGBRUSH log{UINT(m_style), GetDrawColor(colorOutput), LONG(m_hatch)};
    return brush->CreateBrushIndirect(&log);
}

BOOL CFillAttr::CreateBrush(CBrush* brush, const CDrawContext& context) const
{
    return CreateBrush(brush, context.IsColorOutput());
}
