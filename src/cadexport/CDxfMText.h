// An MTEXT: one line of text with its insertion point, height, reference width,
// attachment point and text style. The text is written so that it draws as it stands:
// a backslash or brace of the user's text is escaped, never read as a format code.
#pragma once

#include "cadexport/CDxfEntity.h"
#include "cadexport/DxfTypes.h"
#include "platform/CString.h"

class CDxfMText : public CDxfEntity {
public:
    CDxfMText() : CDxfEntity(kMText) {}

    // Insertion point by attachment (1-9, rows top, middle, bottom; anything else the
    // origin), reference width = box width, height = point size x 5 / 19.5 mm.
    // FALSE (nothing changed) for a null style or text, a style that is not a valid
    // string, a value that is not finite, or a text whose group value would be longer
    // than a DXF line carries.
    BOOL Set(const char* style, double pointSize, const char* text, const CDxfBox& box, int attachment,
             int direction);
    BOOL WriteBody(CDxfStream& file) override;

    const CString& GetText() const { return m_text; }
    const CString& GetStyle() const { return m_style; }
    const CDxfPoint& GetInsertionPoint() const { return m_at; }
    double GetHeight() const { return m_height; }
    int GetAttachment() const { return m_attachment; }

    // The value of group 1: the text without trailing spaces, tabs, CRs and LFs; its
    // line breaks (a CR or LF, with one CR or LF directly after it) as "\P"; "\", "{"
    // and "}" escaped with a backslash; "\P" for an empty text. The text is walked by
    // CP932 characters, so the trail byte 0x5C of a double-byte character stays as it
    // is. FALSE for a null text or a value longer than kDxfMaxStringLength bytes.
    static BOOL EncodeText(const char* text, CString& value);

private:
    CString m_text;
    CString m_value;   // the encoded text
    CDxfPoint m_at;
    double m_height = 2.5;
    double m_width = 50.0;
    int m_attachment = 1;
    int m_direction = 1;
    CString m_style = "STANDARD";
};
