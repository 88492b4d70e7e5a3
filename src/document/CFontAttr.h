// A text's drawing attribute: the colour part plus a point size and a LOGFONT. A new
// attribute starts from the application's default font (IShellServices) at 12 points.
#pragma once

#include "document/CColorAttr.h"
#include "platform/CString.h"
#include "platform/gdi.h"

class CDC;
class CDrawContext;
class CFont;

class CFontAttr : public CColorAttr {
public:
    static constexpr int kMaxPointSize = 1638;
    CFontAttr();
    // The given font at 12 points.
    explicit CFontAttr(const LOGFONT& font);
    CFontAttr(const CFontAttr&) = default;
    CFontAttr& operator=(const CFontAttr&) = default;

    // The colour record, int version 100, the point size (in the place of lfHeight),
    // lfWidth, lfEscapement, lfOrientation, lfWeight as 32-bit values, the eight byte
    // fields of the LOGFONT, then the face name and CR LF. Storing also puts the point
    // size into lfHeight; loading sets both from it. A record whose face line has no
    // line end is cut off and throws CArchiveException.
    void Serialize(CArchive& ar) override;

    // Sizes > 0; others are ignored.
    void SetPointSize(int points);
    int GetPointSize() const { return m_pointSize; }
    // Copies all of it (a face name without its terminating zero is cut).
    void SetLogFont(const LOGFONT& font);
    const LOGFONT& GetLogFont() const { return m_logFont; }
    // Ignored for null or more than 30 bytes.
    void SetFaceName(const char* face);
    CString GetFaceName() const;

    // The colour, or black when the output is monochrome.
    COLORREF GetDrawColor(BOOL colorOutput) const;
    COLORREF GetDrawBkColor(BOOL colorOutput) const;

    // The font at its point size for the device (dc null: the measuring screen), width 0.
    // FALSE for a null font.
    BOOL CreatePointFont(CDC* dc, CFont* font) const;
    // 100 %: CreatePointFont. Otherwise (a zoom below 1 counts as 1) the point size
    // scaled by the zoom, in whole tenths of a point, drawn with stroke precision and
    // draft quality; below one point (10 tenths) no font is made and the result is FALSE.
    BOOL CreateZoomFont(CDC* dc, CFont* font, int zoomPercent) const;
    BOOL CreateZoomFont(CDC* dc, CFont* font, const CDrawContext& context) const;

private:
    int m_pointSize = 12;
    LOGFONT m_logFont;
};

// The framework's point-font creation: lfHeight in tenths of a point becomes the
// character height in the device's pixels (dc null: the measuring screen). The font's
// exact height (CFont::SetExactHeight) is the height the measuring screen gives, in its
// whole pixels, scaled to the device; CreateZoomFont scales it by the zoom as well, so
// that a text box sized by GetTextSizeInFont holds the text at any zoom and resolution.
BOOL CreatePointFontIndirect(CFont* font, const LOGFONT& log, CDC* dc);
