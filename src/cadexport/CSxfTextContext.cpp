/*
 * Shares one measuring DC, line list and wrapper across all instances through static pointers, and
 * counts instances so the last one destroyed frees them. Attach creates them, and MeasureText
 * turns a single-line DrawText extent into millimetres using the DC's resolution.
 */
#include "cadexport/CSxfTextContext.h"

#include "document/CTextLineList.h"
#include "document/CTextWrapper.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"

#include <cstring>
#include <new>

CDC* CSxfTextContext::s_dc = nullptr;
CTextLineList* CSxfTextContext::s_lines = nullptr;
CTextWrapper* CSxfTextContext::s_wrapper = nullptr;
int CSxfTextContext::s_resolutionX = 96;
int CSxfTextContext::s_resolutionY = 96;
int CSxfTextContext::s_instances = 0;

CSxfTextContext::CSxfTextContext()
{
    ++s_instances;
}

CSxfTextContext::~CSxfTextContext()
{
    // The pointers are reset so that a later instance's Attach makes new objects instead of
    // reusing freed ones.
    if (--s_instances == 0) {
        delete s_dc;
        delete s_lines;
        delete s_wrapper;
        s_dc = nullptr;
        s_lines = nullptr;
        s_wrapper = nullptr;
    }
}

BOOL CSxfTextContext::Attach(CDC* reference)
{
    if (!s_lines)
        s_lines = new (std::nothrow) CTextLineList;
    if (!s_wrapper)
        s_wrapper = new (std::nothrow) CTextWrapper;
    if (reference) {
        // Texts are measured on the reference screen, not on the device drawn on.
        std::unique_ptr<CDC> dc = CreateMeasureDC();
        if (dc) {
            delete s_dc;
            s_dc = dc.release();
            s_resolutionX = s_dc->GetDeviceCaps(LOGPIXELSX);
            s_resolutionY = s_dc->GetDeviceCaps(LOGPIXELSY);
            // MeasureText divides by these, so a zero or negative resolution falls back to 96.
            if (s_resolutionX <= 0)
                s_resolutionX = 96;
            if (s_resolutionY <= 0)
                s_resolutionY = 96;
        }
    }
    return s_dc != nullptr;
}

BOOL CSxfTextContext::MeasureText(const char* text, double* width, double* height) const
{
    if (!s_dc || !text)
        return FALSE;
    RECT rect{0, 0, 0, 0};
    s_dc->DrawText(text, int(std::strlen(text)), &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // Example: 192 pixels at 96 dpi gives 192 * 25.4 / 96 = 50.8 mm.
    if (width)
        *width = (rect.right - rect.left) * 25.4 / s_resolutionX;
    if (height)
        *height = (rect.bottom - rect.top) * 25.4 / s_resolutionY;
    return TRUE;
}
