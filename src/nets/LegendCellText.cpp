/*
 * Draws a legend cell's text either through the draw context's CAD writer, when it has one, or
 * onto a device context with a zoom-scaled font. The CAD path needs no dc or device rectangle and
 * returns before the device path, which needs both and gives up quietly when the zoom font cannot
 * be made.
 */
#include "nets/LegendCellText.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/CFontAttr.h"
#include "platform/CDC.h"

void DrawLegendCellText(CDC* dc, CDrawContext* context, const CFontAttr& font, const char* text,
                        const RECT* deviceRect, UINT deviceFormat, int cadAlignment)
{
    if (!context || !text)
        return;
    const COLORREF color = font.GetDrawColor(context->IsColorOutput());
    if (CCadWriter* writer = context->GetCadWriter()) {
        const CString face = font.GetFaceName();
        writer->SetFontFace(face.c_str());
        const RECT cell = context->GetCellRect();
        context->CheckCadResult(writer->TextInRect(text, font.GetPointSize(), color, &cell, cadAlignment));
        writer->ResetFont();
        return;
    }
    if (!dc || !deviceRect)
        return;
    CFont zoomed;
    if (!font.CreateZoomFont(dc, &zoomed, *context))
        return;
    // The DC state is saved so the font, colours and background mode chosen below do not leak into
    // later drawing; a zero from SaveDC leaves nothing to restore.
    const int saved = dc->SaveDC();
    dc->SelectObject(zoomed);
    dc->SetTextColor(color);
    dc->SetBkMode(font.GetBkMode());
    dc->SetBkColor(font.GetDrawBkColor(context->IsColorOutput()));
    RECT r = *deviceRect;
    dc->DrawText(text, -1, &r, deviceFormat | DT_SINGLELINE | DT_VCENTER);
    if (saved)
        dc->RestoreDC(saved);
}
