// The STYLE table: "STANDARD" and the four Japanese TrueType faces. It answers which
// style a font face is drawn with and which face a style stands for.
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfStyle;

class CDxfStyleTable : public CDxfTable {
public:
    CDxfStyleTable() : CDxfTable("STYLE") {}

    CDxfStyle* GetStyle(int index) const;
    // The first style, in table order, whose Windows face is exactly face; "STANDARD"
    // for a null face or when none matches.
    const char* GetStyleForFace(const char* face) const;
    // The Windows face of the style of that name, searched from the second record on;
    // the second record's face for a null name, "STANDARD" or no match ("" while the
    // table has fewer than two records).
    const char* GetFaceForStyle(const char* style) const;
};
