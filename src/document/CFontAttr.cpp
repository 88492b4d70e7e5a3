#include "document/CFontAttr.h"

#include "platform/IntClamp.h"

#include "document/CDrawContext.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/cp932.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The face name is kept terminated and never cut inside a double-byte character.
void CopyFace(char* dest, const char* face, size_t available)
{
    const size_t length = strnlen(face, available);
    const int n = SafeTruncateLength(face, int(length), LF_FACESIZE - 1);
    std::memset(dest, 0, LF_FACESIZE);
    std::memcpy(dest, face, size_t(n));
}


// log.lfHeight (tenths of a point) becomes the device's whole pixels. Text boxes are
// sized on the measuring screen with the character height rounded to its whole pixels
// (GetTextSizeInLogFont); the font also carries that very height scaled by the zoom and
// the device's resolution, unrounded, so that text drawn with it keeps the proportions
// it was measured with: rounding the scaled height again made it up to a pixel taller,
// several per cent wider at small zooms, and its box wrapped or cut it.
BOOL CreateScaledPointFont(CFont* font, const LOGFONT& log, int referenceTenths, double zoom, CDC* dc)
{
    if (!font)
        return FALSE;
    std::unique_ptr<CDC> screen;
    if (!dc) {
        screen = CreateMeasureDC();
        dc = screen.get();
    }
    const int dpi = dc->GetDeviceCaps(LOGPIXELSY);
    LOGFONT lf = log;
    const int height = MulDiv(dpi, int(lf.lfHeight), 720);
    lf.lfHeight = -std::abs(height);
    if (!font->CreateFontIndirect(&lf))
        return FALSE;
    const int referenceHeight = std::abs(MulDiv(kMeasureDpi, referenceTenths, 720));
    if (referenceHeight > 0 && dpi > 0)
        font->SetExactHeight(referenceHeight * zoom * dpi / kMeasureDpi);
    return TRUE;
}

} // namespace

BOOL CreatePointFontIndirect(CFont* font, const LOGFONT& log, CDC* dc)
{
    return CreateScaledPointFont(font, log, int(log.lfHeight), 1.0, dc);
}

CFontAttr::CFontAttr()
{
    GetShellServices().GetDefaultLogFont(m_logFont);
}

CFontAttr::CFontAttr(const LOGFONT& font)
{
    SetLogFont(font);
}

void CFontAttr::Serialize(CArchive& ar)
{
    CColorAttr::Serialize(ar);
    if (ar.IsStoring()) {
        m_logFont.lfHeight = m_pointSize;
        ar << int32_t(kVersion) << int32_t(m_pointSize) << int32_t(m_logFont.lfWidth)
           << int32_t(m_logFont.lfEscapement) << int32_t(m_logFont.lfOrientation)
           << int32_t(m_logFont.lfWeight);
        ar << m_logFont.lfItalic << m_logFont.lfUnderline << m_logFont.lfStrikeOut
           << m_logFont.lfCharSet << m_logFont.lfOutPrecision << m_logFont.lfClipPrecision
           << m_logFont.lfQuality << m_logFont.lfPitchAndFamily;
        ar.Write(m_logFont.lfFaceName, strnlen(m_logFont.lfFaceName, LF_FACESIZE));
        ar.Write("\r\n", 2);
        return;
    }

    int32_t version = 0, pointSize = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    ar >> version >> pointSize >> width >> escapement >> orientation >> weight;
    BYTE bytes[8];
    ar.Read(bytes, sizeof bytes);
    // The face line must end within the data; otherwise the record is cut off.
    const std::vector<BYTE>& buffer = ar.GetBuffer();
    if (!std::memchr(buffer.data() + ar.GetPosition(), '\n', ar.Remaining()))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CString face;
    ar.ReadString(face);

    SetPointSize(pointSize);
    LOGFONT& lf = m_logFont;
    lf.lfHeight = m_pointSize;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = bytes[0];
    lf.lfUnderline = bytes[1];
    lf.lfStrikeOut = bytes[2];
    lf.lfCharSet = bytes[3];
    lf.lfOutPrecision = bytes[4];
    lf.lfClipPrecision = bytes[5];
    lf.lfQuality = bytes[6];
    lf.lfPitchAndFamily = bytes[7];
    CopyFace(lf.lfFaceName, face.c_str(), size_t(face.GetLength()));
}

void CFontAttr::SetPointSize(int points)
{
    // 1638 points is the largest size the font dialogs offer; a larger stored size is
    // damage and would overflow the device sizes derived from it.
    if (points > 0 && points <= kMaxPointSize)
        m_pointSize = points;
}

void CFontAttr::SetLogFont(const LOGFONT& font)
{
    m_logFont = font;
    CopyFace(m_logFont.lfFaceName, font.lfFaceName, LF_FACESIZE);
}

void CFontAttr::SetFaceName(const char* face)
{
    if (!face || std::strlen(face) > 30)
        return;
    CopyFace(m_logFont.lfFaceName, face, LF_FACESIZE);
}

CString CFontAttr::GetFaceName() const
{
    return CString(m_logFont.lfFaceName, int(strnlen(m_logFont.lfFaceName, LF_FACESIZE)));
}

COLORREF CFontAttr::GetDrawColor(BOOL colorOutput) const
{
    return colorOutput ? GetColor() : RGB(0, 0, 0);
}

COLORREF CFontAttr::GetDrawBkColor(BOOL colorOutput) const
{
    return colorOutput ? GetBkColor() : RGB(0, 0, 0);
}

BOOL CFontAttr::CreatePointFont(CDC* dc, CFont* font) const
{
    if (!font)
        return FALSE;
    LOGFONT lf = m_logFont;
    lf.lfWidth = 0;
    lf.lfHeight = ClampToInt(m_pointSize * 10LL);
    return CreatePointFontIndirect(font, lf, dc);
}

BOOL CFontAttr::CreateZoomFont(CDC* dc, CFont* font, int zoomPercent) const
{
    if (zoomPercent == 100)
        return CreatePointFont(dc, font);
    if (!font)
        return FALSE;
    const long long tenths = m_pointSize * 10LL * std::max(zoomPercent, 1) / 100;
    if (tenths < 10)
        return FALSE;
    LOGFONT lf = m_logFont;
    lf.lfWidth = 0;
    lf.lfHeight = ClampToInt(tenths);
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    return CreateScaledPointFont(font, lf, ClampToInt(m_pointSize * 10LL), std::max(zoomPercent, 1) / 100.0, dc);
}

BOOL CFontAttr::CreateZoomFont(CDC* dc, CFont* font, const CDrawContext& context) const
{
    return CreateZoomFont(dc, font, context.GetZoomPercent());
}
