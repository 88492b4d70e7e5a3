// A text placed in a box: split at line feeds, wrapped to the box's width with its font
// unless told not to, and written as one TEXT record per line, from the top of the
// block down one line pitch at a time. The alignment is an SXF base-point code (1-3
// bottom, 4-6 middle, 7-9 top; left, centre, right in each row); every record's base
// point is on the top row (7, 8 or 9), at the top of its line.
#pragma once

#include "platform/CString.h"

#include "cadexport/CSxfFeature.h"

class CSxfText : public CSxfFeature {
public:
    CSxfText();
    int Write() override;

    // Without wrap the text's own lines are kept whole.
    void Set(int font, double height, int colour, const char* text, const CSxfBox& box, int alignment,
             BOOL wrap = TRUE);

    int GetFont() const { return m_font; }
    const CString& GetText() const { return m_text; }
    double GetBoxWidth() const { return m_boxWidth; }
    int GetAlignment() const { return m_alignment; }
    int GetDirection() const { return m_direction; }
    const CSxfBox& GetBox() const { return m_box; }
    double GetHeight() const { return m_height; }

private:
    int m_font = 1;
    CString m_text;
    double m_boxWidth = 0;
    BOOL m_wrap = TRUE;
    int m_alignment = 7;
    int m_direction = 1;
    CSxfBox m_box;
    double m_height = 11.0; // points
};
