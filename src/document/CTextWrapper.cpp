#include "document/CTextWrapper.h"

#include "platform/CDC.h"
#include "platform/cp932.h"

#include <climits>
#include <cstring>

BOOL CTextWrapper::Wrap(CDC* dc, const char* text, double widthMm)
{
    if (!dc || !text)
        return FALSE;
    m_resolutionX = dc->GetDeviceCaps(LOGPIXELSX);
    m_resolutionY = dc->GetDeviceCaps(LOGPIXELSY);
    if (m_resolutionX <= 0)
        m_resolutionX = 96;
    if (m_resolutionY <= 0)
        m_resolutionY = 96;

    size_t len = std::strlen(text);
    if (len == 0) {
        if (!Add(""))
            return FALSE;
        SIZE m = dc->GetTextExtent("M", 1);
        m_textWidth = 0;
        m_lineHeight = m.cy * 25.4 / m_resolutionY;
        return TRUE;
    }
    if (len > size_t(INT_MAX))
        return FALSE;
    int n = int(len);
    if (!m_pixelExtents.SetSize(n) || !m_mmExtents.SetSize(n))
        return FALSE;
    SIZE total{};
    double maxExtent = widthMm * m_resolutionX / 25.4;
    int maxPixels = maxExtent >= INT_MAX ? INT_MAX : maxExtent <= 0 ? 0 : int(maxExtent);
    if (!dc->GetTextExtentExPoint(text, n, maxPixels, nullptr, m_pixelExtents.GetData(), &total))
        return FALSE;
    m_textWidth = total.cx * 25.4 / m_resolutionX;
    m_lineHeight = total.cy * 25.4 / m_resolutionY;
    for (int i = 0; i < n; ++i)
        m_mmExtents.SetAt(i, m_pixelExtents.GetAt(i) * 25.4 / m_resolutionX);
    return BreakLines(text, n, widthMm);
}

// A line is cut before the character whose end lies more than the width from the
// line's start.
BOOL CTextWrapper::BreakLines(const char* text, int n, double width)
{
    int start = 0;        // first byte of the current line
    double base = 0;      // extent at the start of the current line
    double previous = 0;  // extent at the end of the previous character
    int i = 0;
    while (i < n) {
        int step = CharLengthAt(text, i, n);
        double current = m_mmExtents.GetAt(i);
        if (current - base > width) {
            if (i == start) {
                // Too wide on its own: a line of this character; the next line starts
                // at its end.
                if (!Add(text + start, step))
                    return FALSE;
                start = i + step;
                base = current;
            } else {
                if (!Add(text + start, i - start))
                    return FALSE;
                start = i;
                base = previous;
                continue;   // measure this character again from the new line's start
            }
        }
        i += step;
        previous = current;
    }
    if (start < n && !Add(text + start, n - start))
        return FALSE;
    return TRUE;
}
