// A text style record: the font files and, for a TrueType face, the face name and
// flags as ACAD extended data. The Windows face is the face name the program's fonts
// use; it is not written.
#pragma once

#include "cadexport/CDxfRecord.h"
#include "platform/CString.h"

class CDxfStyle : public CDxfRecord {
public:
    // FALSE (nothing changed) when any text is null.
    BOOL Set(const char* name, const char* fontFile, const char* bigFontFile, const char* xdataFace,
             int xdataFlags, const char* windowsFace);
    BOOL Write(CDxfStream& file) override;

    const CString& GetName() const { return m_name; }
    const CString& GetWindowsFace() const { return m_windowsFace; }

private:
    CString m_name;
    CString m_fontFile;
    CString m_bigFontFile;
    CString m_xdataFace;
    int m_xdataFlags = 0;
    CString m_windowsFace;
};
