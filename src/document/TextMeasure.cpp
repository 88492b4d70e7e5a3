/*
 * Measures text in page units. A font attribute is reduced to its LOGFONT and point size, the text
 * is laid out with DrawText on a measuring DC, and its pixel extent plus the margins is converted
 * through a draw context at 100 % zoom.
 */
#include "document/TextMeasure.h"

#include "document/CDrawContext.h"
#include "document/CFontAttr.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"

#include <memory>

SIZE GetTextSizeInFont(const char* text, const CFontAttr& font, int marginX, int marginY)
{
    return GetTextSizeInLogFont(text, font.GetLogFont(), font.GetPointSize(), marginX, marginY);
}

SIZE GetTextSizeInLogFont(const char* text, const LOGFONT& font, int pointSize, int marginX, int marginY)
{
    if (pointSize <= 0)
        return SIZE{};
    std::unique_ptr<CDC> dc = CreateMeasureDC();
    CDrawContext context(dc.get());
    context.SetZoomPercent(100);
    context.SetColorOutput(TRUE);

    LOGFONT lf = font;
    lf.lfWidth = 0;
    // A negative height asks for the character height: 10 pt at 96 dpi gives -MulDiv(10, 96, 72) =
    // -13 pixels.
    lf.lfHeight = -MulDiv(pointSize, dc->GetDeviceCaps(LOGPIXELSY), 72);
    CFont cfont;
    if (!cfont.CreateFontIndirect(&lf))
        return SIZE{};
    dc->SelectObject(cfont);

    RECT rect{0, 0, 4, 4};
    dc->DrawText(text ? text : "", -1, &rect, DT_CALCRECT);
    const SIZE device{LONG((long long)rect.right + marginX), LONG((long long)rect.bottom + marginY)};
    return context.DeviceToPageSize(device);
}
