/*
 * Draws lines, circles and texts given in page units for the depth graphs. Each draw function
 * first asks the context for a CAD writer: if there is one, the shape goes to the writer in page
 * coordinates and CheckCadResult receives the writer's result. Otherwise the page coordinates are
 * converted to device coordinates and the shape is drawn on the DC; a null DC draws nothing. The
 * two scope classes apply the same choice to a font or a pen, and their destructors reset the
 * writer or restore what they selected.
 */
#include "depthgraphs/ApparentDrawing.h"

#include "depthgraphs/PagePoint.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "platform/CDC.h"

#include <algorithm>
#include <climits>

void DrawPageLine(CDC* dc, CDrawContext& context, POINT from, POINT to)
{
    if (CCadWriter* writer = context.GetCadWriter()) {
        context.CheckCadResult(writer->Line(&from, &to));
        return;
    }
    if (!dc)
        return;
    dc->MoveTo(context.PageToDevice(from));
    dc->LineTo(context.PageToDevice(to));
}

void DrawPageCircle(CDC* dc, CDrawContext& context, POINT centre, int radius)
{
    if (CCadWriter* writer = context.GetCadWriter()) {
        context.CheckCadResult(writer->Circle(&centre, radius));
        return;
    }
    if (!dc)
        return;
    // The corners are summed in long long, so a centre near the int limits plus a large radius
    // cannot overflow before ClampToInt converts back.
    const RECT page{ClampToInt((long long)centre.x - radius), ClampToInt((long long)centre.y - radius),
                    ClampToInt((long long)centre.x + radius), ClampToInt((long long)centre.y + radius)};
    const RECT device = context.PageToDeviceRect(page);
    // The brush in use is kept and the null brush selected, so the ellipse is drawn as an outline;
    // the kept brush is selected again afterwards.
    const CBrush previous = dc->GetCurrentBrush();
    dc->SelectStockObject(NULL_BRUSH);
    dc->Ellipse(&device);
    dc->SelectObject(previous);
}

void DrawPageText(CDC* dc, CDrawContext& context, const char* text, const RECT& box, int cadAlignment, UINT format)
{
    if (CCadWriter* writer = context.GetCadWriter()) {
        context.CheckCadResult(writer->Text(text, &box, cadAlignment));
        return;
    }
    if (!dc)
        return;
    RECT device = context.PageToDeviceRect(box);
    // A length of -1 makes DrawText take the text up to its terminating null.
    dc->DrawText(text, -1, &device, format);
}

RECT BoxCenteredAt(SIZE size, long long x, long long top)
{
    // Integer halving: for cx = 7 and x = 100, left is 97 (7 / 2 = 3) and right is 104, so an odd
    // width lies one unit further right.
    const long long left = x - size.cx / 2;
    return RECT{ClampToInt(left), ClampToInt(top), ClampToInt(left + size.cx), ClampToInt(top + size.cy)};
}

RECT BoxAround(SIZE size, long long x, long long y)
{
    // Moving the top up by half the height puts the box's vertical centre on y, within one unit of
    // rounding.
    return BoxCenteredAt(size, x, y - size.cy / 2);
}

CTextFontScope::CTextFontScope(CDC* dc, CDrawContext& context, const CFontAttr& font) : m_dc(dc), m_context(context)
{
    const COLORREF color = font.GetDrawColor(context.IsColorOutput());
    if (CCadWriter* writer = context.GetCadWriter()) {
        const CString face = font.GetFaceName();
        writer->SetFont(face.c_str(), font.GetPointSize(), color);
        m_made = TRUE;
        return;
    }
    // When the zoomed font cannot be made, m_made and m_selected stay FALSE and the destructor
    // restores nothing on the device.
    if (!dc || !font.CreateZoomFont(dc, &m_font, context))
        return;
    m_previousFont = dc->SelectObject(m_font);
    m_previousColor = dc->SetTextColor(color);
    m_previousMode = dc->SetBkMode(font.GetBkMode());
    m_made = TRUE;
    m_selected = TRUE;
}

CTextFontScope::~CTextFontScope()
{
    // The writer is looked up again here, so the scope must end while the context has the same
    // writer, or none, that it had at construction.
    if (CCadWriter* writer = m_context.GetCadWriter()) {
        writer->ResetFont();
        return;
    }
    if (!m_selected)
        return;
    // Restores in the reverse order of selection: background mode, then text colour, then font.
    m_dc->SetBkMode(m_previousMode);
    m_dc->SetTextColor(m_previousColor);
    m_dc->SelectObject(m_previousFont);
}

CPenScope::CPenScope(CDC* dc, CDrawContext& context, const CPenAttr& pen, BOOL zoomed) : m_dc(dc), m_context(context)
{
    if (CCadWriter* writer = context.GetCadWriter()) {
        writer->SetPen(pen.GetStyle(), pen.GetDrawColor(context.IsColorOutput()));
        m_made = TRUE;
        return;
    }
    if (!dc)
        return;
    // zoomed picks the pen scaled through the context; otherwise the plain pen in colour or
    // monochrome according to the output.
    const BOOL made = zoomed ? pen.CreateZoomPen(&m_pen, context) : pen.CreatePen(&m_pen, context.IsColorOutput());
    if (!made)
        return;
    m_previous = dc->SelectObject(m_pen);
    m_made = TRUE;
    m_selected = TRUE;
}

CPenScope::~CPenScope()
{
    if (CCadWriter* writer = m_context.GetCadWriter()) {
        writer->ResetPen();
        return;
    }
    if (m_selected)
        m_dc->SelectObject(m_previous);
}
