/*
 * Drawing helpers shared by the depth graphs, each writing to one of two outputs. When the context
 * carries a CAD writer, the item goes to it in page coordinates and every result passes through
 * CheckCadResult. Otherwise it is drawn on the device context in device coordinates, and each pen,
 * brush, font, colour and mode selected for the call is restored afterwards. The file also
 * measures label boxes and sizes the rows of marker legends.
 */
#include "depthgraphs/DepthGraphDrawing.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/CFillAttr.h"
#include "document/CFontAttr.h"
#include "document/CGraphLegend.h"
#include "document/CMarkerSet.h"
#include "document/CWaterLevelMark.h"
#include "document/CPenAttr.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"

#include <memory>

namespace {

// The text in the page box with the CAD alignment in the font, set on the writer for it;
// without a box nothing is written but it counts as written.
void WriteCadText(CCadWriter& writer, CDrawContext& context, const CFontAttr& font, COLORREF color, const char* text,
                  const RECT* box, int alignment)
{
    const CString face = font.GetFaceName();
    writer.SetFont(face.c_str(), font.GetPointSize(), color);
    context.CheckCadResult(box ? writer.Text(text, box, alignment) : 1);
    writer.ResetFont();
}

// The text in the device rectangle in the font at the context's zoom, the device's font,
// colour and background mode restored; nothing when the font cannot be made.
void DrawDeviceText(CDC* dc, const CDrawContext& context, const CFontAttr& font, COLORREF color, const char* text,
                    RECT rect, UINT format)
{
    CFont gdiFont;
    if (!font.CreateZoomFont(dc, &gdiFont, context))
        return;
    const CFont previousFont = dc->SelectObject(gdiFont);
    const COLORREF previousColor = dc->SetTextColor(color);
    const int previousMode = dc->SetBkMode(font.GetBkMode());
    dc->DrawText(text, -1, &rect, format);
    // The device state is restored in the reverse order of selection.
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
    dc->SelectObject(previousFont);
}

} // namespace

SIZE MeasureLabelBox(CDC* dc, const CDrawContext& context, const char* text)
{
    // Without a device context, a measuring DC is created and held here, then freed on return.
    std::unique_ptr<CDC> screen;
    if (!dc) {
        screen = CreateMeasureDC();
        dc = screen.get();
    }
    RECT r{0, 0, 1, 1};
    // DT_CALCRECT only measures: DrawText grows the rectangle to fit the text in the font selected
    // into dc and draws nothing.
    dc->DrawText(text, -1, &r, DT_CALCRECT);
    // Two device units are added each way before conversion; text measured at 40 by 12 gives a 42
    // by 14 device box, which is then turned into page units.
    return context.DeviceToPageSize(SIZE{r.right - r.left + 2, r.bottom - r.top + 2});
}

void DrawFilledBox(CDC* dc, CDrawContext& context, const RECT& pageRect, const RECT& deviceRect,
                   const CFillAttr& fill, const CPenAttr& pen)
{
    const BOOL color = context.IsColorOutput();
    if (CCadWriter* writer = context.GetCadWriter()) {
        const COLORREF back = fill.GetDrawBkColor(color);
        // A white background is not filled, so only a coloured background gets a solid rectangle
        // under the pattern fill.
        if (!CDrawContext::IsWhite(back))
            context.CheckCadResult(writer->FillRectSolid(&pageRect, back));
        context.CheckCadResult(writer->FillRect(&pageRect, fill.GetStyle(), fill.GetHatch(), fill.GetDrawColor(color)));
        writer->SetPen(pen.GetStyle(), pen.GetDrawColor(color));
        context.CheckCadResult(writer->Rectangle(&pageRect));
        writer->ResetPen();
        return;
    }
    // With neither a CAD writer nor a dc, nothing is drawn.
    if (!dc)
        return;
    const CPen previousPen = dc->GetCurrentPen();
    const CBrush previousBrush = dc->GetCurrentBrush();
    CPen gdiPen;
    // A pen or brush that cannot be made is replaced by the stock null object, so the rectangle
    // still draws, without an outline or without a fill.
    if (pen.CreatePen(&gdiPen, color))
        dc->SelectObject(gdiPen);
    else
        dc->SelectStockObject(NULL_PEN);
    CBrush brush;
    if (fill.CreateBrush(&brush, context))
        dc->SelectObject(brush);
    else
        dc->SelectStockObject(NULL_BRUSH);
    // Monochrome output uses a white background colour; the previous colour is put back right
    // after the rectangle.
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
        const RECT cell = context->GetCellRect();
        // CAD text goes into the context's current cell rectangle; a hidden label passes no box.
        WriteCadText(*writer, *context, font, color, text, shown ? &cell : nullptr, 4);
        return;
    }
    // On the device, a hidden label or a missing rectangle draws nothing.
    if (!dc || !deviceRect || !shown)
        return;
    DrawDeviceText(dc, *context, font, color, text, *deviceRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void DrawTextInBox(CDC* dc, CDrawContext* context, const CFontAttr& font, const char* text, const RECT& pageBox,
                   int cadAlignment)
{
    if (!context)
        return;
    const COLORREF color = font.GetDrawColor(context->IsColorOutput());
    if (CCadWriter* writer = context->GetCadWriter()) {
        WriteCadText(*writer, *context, font, color, text, &pageBox, cadAlignment);
        return;
    }
    if (!dc)
        return;
    // Only the horizontal part of the CAD alignment is kept: 2, 5 and 8 centre, and all other
    // values align left. For example, 5 gives (5 - 1) % 3 = 1, DT_CENTER, while 4 gives 0,
    // DT_LEFT.
    const UINT horizontal = (cadAlignment - 1) % 3 == 1 ? DT_CENTER : DT_LEFT;
    DrawDeviceText(dc, *context, font, color, text, context->PageToDeviceRect(pageBox),
                   DT_SINGLELINE | DT_VCENTER | horizontal);
}

void LayoutMarkerRows(CGraphLegend& legend, CWaterLevelMark& mark, const CMarkerSet* markers, int labelColumn,
                      int textWidth, int lineHeight)
{
    // The water-level mark is sized to one line of text and set to direction 0.
    mark.SetSize(lineHeight);
    mark.SetDirection(0);
    // Without a marker set, the marker height counts as zero, so rows are one line high.
    const int marker = markers ? int(markers->GetMarkerSize(0).cy) : 0;
    // A row is one text line high unless the marker is taller, in which case it is twice the
    // marker height; a line of 300 with a marker of 400 gives 800.
    const int height = lineHeight < marker ? 2 * marker : lineHeight;
    const SIZE margin = legend.GetCellMargin();
    // The label column gets the text width plus a margin on both sides, and every row gets the
    // height plus top and bottom margins, before the legend is sized to its cells.
    legend.SetColumnWidth(labelColumn, textWidth + 2 * margin.cx);
    legend.SetAllRowHeights(height + 2 * margin.cy);
    legend.FitSizeToCells();
}
