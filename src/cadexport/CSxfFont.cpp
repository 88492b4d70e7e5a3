/*
 * Checks that the platform has a font face before taking it. It builds fonts of that face at a
 * point size, and splits and wraps text through the shared line list and wrapper. WrapText clears
 * both first and gives FALSE at the first failing line.
 */
#include "cadexport/CSxfFont.h"

#include "common/Helpers.h"
#include "document/CTextLineList.h"
#include "document/CTextWrapper.h"

#include <cmath>
#include <cstring>

BOOL CSxfFont::Init(const char* face)
{
    if (!face || !*face)
        return FALSE;
    // The platform makes a font of any face it has; it has no others.
    LOGFONT log;
    if (!FindFontFace(GetMeasureDC(), &log, face))
        return FALSE;
    m_face = face;
    return TRUE;
}

CFont CSxfFont::CreateSizedFont(double points) const
{
    LOGFONT log;
    // A negative height asks for character height. For example, 10 points at 96 dpi is 10 × 96 /
    // 72 = 13.3, rounded to 13.
    log.lfHeight = -LONG(std::lround(points * GetResolutionY() / 72.0));
    log.lfWeight = FW_NORMAL;
    log.lfCharSet = SHIFTJIS_CHARSET;
    std::strncpy(log.lfFaceName, m_face.c_str(), LF_FACESIZE - 1);
    return CFont(log);
}

BOOL CSxfFont::WrapText(const char* text, double width) const
{
    CDC* dc = GetMeasureDC();
    CTextLineList* lines = GetLineList();
    CTextWrapper* wrapper = GetWrapper();
    if (!dc || !lines || !wrapper || !text)
        return FALSE;
    // Both are shared, so results from an earlier text are removed before this one is added.
    lines->RemoveAll();
    wrapper->RemoveAll();
    if (!lines->AddTextLines(text))
        return FALSE;
    for (int i = 0; i < lines->GetCount(); ++i) {
        // Wrapping stops at the first line that fails, leaving the earlier lines wrapped.
        if (!wrapper->Wrap(dc, lines->GetAt(i), width))
            return FALSE;
    }
    return TRUE;
}
