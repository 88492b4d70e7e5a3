// One entry of the SXF font table: a face the platform can draw with, and the text
// measuring and wrapping done with it.
#pragma once

#include "platform/CDC.h"
#include "platform/CString.h"

#include "cadexport/CSxfTextContext.h"

class CSxfFont : public CSxfTextContext {
public:
    // FALSE (and the face not taken) when the platform has no font of the face.
    BOOL Init(const char* face);
    const CString& GetFace() const { return m_face; }

    // A font of the face whose character height is the given size in points on the
    // measuring DC.
    CFont CreateSizedFont(double points) const;

    // The text split at line feeds into the shared line list, then each line wrapped
    // to the width (mm) into the shared wrapper, with the measuring DC's selected font.
    // FALSE without a measuring DC or when wrapping fails.
    BOOL WrapText(const char* text, double width) const;

private:
    CString m_face;
};
