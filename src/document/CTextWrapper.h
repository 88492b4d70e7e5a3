// Breaks a text into lines no wider than a width in millimetres, measured with the
// font selected into a device context. A double-byte character is never split; a
// character wider than the width stands on a line of its own.
#pragma once

#include "common/CIntList.h"
#include "common/CRealList.h"
#include "document/CTextLines.h"

#include <limits>

class CDC;

class CTextWrapper : public CTextLines {
public:
    // A width no line reaches: Wrap appends the text as one line and still measures it.
    static constexpr double kWholeLine = std::numeric_limits<double>::infinity();

    // Appends the lines of text (line feeds are not treated specially: callers split
    // paragraphs first). FALSE for a null DC or text, or when measuring or memory
    // fails; the lines appended before a failure stay.
    BOOL Wrap(CDC* dc, const char* text, double widthMm);

    double GetLineHeight() const { return m_lineHeight; }
    double GetTotalHeight() const { return GetCount() * m_lineHeight; }
    // The measured width of the last wrapped text, in mm.
    double GetTextWidth() const { return m_textWidth; }
    double GetResolutionX() const { return m_resolutionX; }
    double GetResolutionY() const { return m_resolutionY; }

private:
    BOOL BreakLines(const char* text, int length, double widthMm);

    double m_resolutionX = 300;
    double m_resolutionY = 300;
    double m_textWidth = 0;
    double m_lineHeight = 0;
    CIntList m_pixelExtents;
    CRealList m_mmExtents;
};
