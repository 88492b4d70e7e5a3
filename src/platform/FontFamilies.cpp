/*
 * Reports the same fixed table of four faces on any device. EnumFontFamilies walks the table in
 * order, skips faces that do not match a given name, and builds each record with MakeLogFont
 * before passing it to the callback.
 */
#include "platform/FontFamilies.h"

#include <cstring>

namespace {

struct Family {
    const char* face;
    BYTE pitchAndFamily;
};

const Family kFamilies[] = {
    {"ＭＳ ゴシック", FIXED_PITCH | FF_MODERN},
    {"ＭＳ 明朝", FIXED_PITCH | FF_ROMAN},
    {"ＭＳ Ｐゴシック", VARIABLE_PITCH | FF_MODERN},
    {"ＭＳ Ｐ明朝", VARIABLE_PITCH | FF_ROMAN},
};

LOGFONT MakeLogFont(const Family& f)
{
    LOGFONT lf;
    lf.lfHeight = 16;
    // Fixed-pitch faces get an 8-pixel width, half the 16-pixel height; variable-pitch faces leave
    // the width at 0.
    lf.lfWidth = (f.pitchAndFamily & FIXED_PITCH) ? 8 : 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = f.pitchAndFamily;
    std::strncpy(lf.lfFaceName, f.face, LF_FACESIZE - 1);
    return lf;
}

} // namespace

BOOL EnumFontFamilies(CDC*, const char* family, const std::function<BOOL(const LOGFONT&)>& proc)
{
    BOOL last = TRUE;
    if (!proc)
        return last;
    for (const Family& f : kFamilies) {
        // A non-null family must equal a face byte for byte. When no face matches, proc is never
        // called and the result stays TRUE.
        if (family && std::strcmp(family, f.face) != 0)
            continue;
        last = proc(MakeLogFont(f));
        if (!last)
            break;
    }
    return last;
}
