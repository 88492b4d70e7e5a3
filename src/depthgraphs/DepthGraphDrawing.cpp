#include "depthgraphs/DepthGraphDrawing.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/CFillAttr.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"

#include <memory>

SIZE MeasureLabelBox(CDC* dc, const CDrawContext& context, const char* text)
{
    std::unique_ptr<CDC> screen;
    if (!dc) {
        screen = CreateMeasureDC();
        dc = screen.get();
    }
    RECT r{0, 0, 1, 1};
    dc->DrawText(text, -1, &r, DT_CALCRECT);
    return context.DeviceToPageSize(SIZE{r.right - r.left + 2, r.bottom - r.top + 2});
}

void DrawFilledBox(CDC* dc, CDrawContext& context, const RECT& pageRect, const RECT& deviceRect,
                   const CFillAttr& fill, const CPenAttr& pen)
{
    const BOOL color = context.IsColorOutput();
    if (CCadWriter* writer = context.GetCadWriter()) {
        const COLORREF back = fill.GetDrawBkColor(color);
        if (!CDrawContext::IsWhite(back))
            context.CheckCadResult(writer->FillRectSolid(&pageRect, back));
        context.CheckCadResult(writer->FillRect(&pageRect, fill.GetStyle(), fill.GetHatch(), fill.GetDrawColor(color)));
        writer->SetPen(pen.GetStyle(), pen.GetDrawColor(color));
        context.CheckCadResult(writer->Rectangle(&pageRect));
        writer->ResetPen();
        return;
    }
    if (!dc)
        return;
    const CPen previousPen = dc->GetCurrentPen();
    const CBrush previousBrush = dc->GetCurrentBrush();
    CPen gdiPen;
    if (pen.CreatePen(&gdiPen, color))
        dc->SelectObject(gdiPen);
    else
        dc->SelectStockObject(NULL_PEN);
    CBrush brush;
    if (fill.CreateBrush(&brush, context))
        dc->SelectObject(brush);
    else
        dc->SelectStockObject(NULL_BRUSH);
    const COLORREF previousBack = dc->SetBkColor(color ? fill.GetBkColor() : RGB(255, 255, 255));
    dc->Rectangle(&deviceRect);
    dc->SetBkColor(previousBack);
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
}

void DrawLegendLabel(CDC* dc, CDrawContext* context, const CFontAttr& font, const char* text, BOOL shown,
                     const RECT* deviceRect)
{
    if (!context)
        return;
    const COLORREF color = font.GetDrawColor(context->IsColorOutput());
    if (CCadWriter* writer = context->GetCadWriter()) {
        const CString face = font.GetFaceName();
        writer->SetFont(face.c_str(), font.GetPointSize(), color);
        const RECT cell = context->GetCellRect();
        context->CheckCadResult(shown ? writer->Text(text, &cell, 4) : 1);
        writer->ResetFont();
        return;
    }
    if (!dc || !deviceRect || !shown)
        return;
    CFont gdiFont;
    if (!font.CreateZoomFont(dc, &gdiFont, *context))
        return;
    const CFont previousFont = dc->SelectObject(gdiFont);
    const COLORREF previousColor = dc->SetTextColor(color);
    const int previousMode = dc->SetBkMode(font.GetBkMode());
    RECT r = *deviceRect;
    dc->DrawText(text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
    dc->SelectObject(previousFont);
}

void DrawTextInBox(CDC* dc, CDrawContext* context, const CFontAttr& font, const char* text, const RECT& pageBox,
                   int cadAlignment)
{
    if (!context)
        return;
    const COLORREF color = font.GetDrawColor(context->IsColorOutput());
    if (CCadWriter* writer = context->GetCadWriter()) {
        const CString face = font.GetFaceName();
        writer->SetFont(face.c_str(), font.GetPointSize(), color);
        context->CheckCadResult(writer->Text(text, &pageBox, cadAlignment));
        writer->ResetFont();
        return;
    }
    if (!dc)
        return;
    CFont gdiFont;
    if (!font.CreateZoomFont(dc, &gdiFont, *context))
        return;
    const CFont previousFont = dc->SelectObject(gdiFont);
    const COLORREF previousColor = dc->SetTextColor(color);
    const int previousMode = dc->SetBkMode(font.GetBkMode());
    RECT r = context->PageToDeviceRect(pageBox);
    const UINT horizontal = (cadAlignment - 1) % 3 == 1 ? DT_CENTER : DT_LEFT;
    dc->DrawText(text, -1, &r, DT_SINGLELINE | DT_VCENTER | horizontal);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
    dc->SelectObject(previousFont);
}
