// An MTEXT: one line of text with its insertion point, height, reference width,
// attachment point and text style. The text is written so that CAD programs show it as
// the page does: no character of the user's text is read as a format code, a control
// code or a special character.
#pragma once

#include "cadexport/CDxfEntity.h"
#include "cadexport/DxfTypes.h"
#include "platform/CString.h"

#include <vector>

class CDxfMText : public CDxfEntity {
public:
    CDxfMText() : CDxfEntity(kMText) {}

    // Insertion point by attachment (1-9, rows top, middle, bottom; anything else the
    // origin), reference width = box width, height = point size x 5 / 19.5 mm.
    // FALSE (nothing changed) for a null style or text, a style that is not a valid
    // string or a value that is not finite.
    BOOL Set(const char* style, double pointSize, const char* text, const CDxfBox& box, int attachment,
             int direction);
    BOOL WriteBody(CDxfStream& file) override;

    // The reference width becomes width when that is larger.
    void WidenTo(double width)
    {
        if (width > m_width)
            m_width = width;
    }
    double GetReferenceWidth() const { return m_width; }

    const CString& GetText() const { return m_text; }
    const CString& GetStyle() const { return m_style; }
    const CDxfPoint& GetInsertionPoint() const { return m_at; }
    double GetHeight() const { return m_height; }
    int GetAttachment() const { return m_attachment; }

    // The text's MTEXT value: the text without trailing spaces, tabs, CRs and LFs; its
    // line breaks (a CR or LF, with one CR or LF directly after it) as "\P"; "\", "{"
    // and "}" escaped with a backslash; "^" as "^ " (DXF's caret itself); a tab as a
    // space; other control characters in DXF's caret form ("^A"); "%%" as "%{}%", so
    // that "%%d", "%%c" and "%%p" are no degree, diameter or plus-minus sign; "\P" for
    // an empty text. The text is walked by CP932 characters, so the trail byte 0x5C of a
    // double-byte character stays as it is. FALSE for a null text.
    static BOOL EncodeText(const char* text, CString& value);
    // The value in group values of at most kDxfMaxStringLength bytes, cut only between
    // characters (and escapes): all but the last go to group 3, the last to group 1.
    static BOOL EncodeGroups(const char* text, std::vector<CString>& groups);

private:
    // The value, and the offsets where a group may end (between two characters).
    static BOOL Encode(const char* text, CString& value, std::vector<int>* breaks);

    CString m_text;
    std::vector<CString> m_groups; // the encoded text
    CDxfPoint m_at;
    double m_height = 2.5;
    double m_width = 50.0;
    int m_attachment = 1;
    int m_direction = 1;
    CString m_style = "STANDARD";
};
