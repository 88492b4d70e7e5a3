// A plot symbol defined once per file as an SXF user symbol: a composite figure of kind
// 4, drawn in a 10 mm frame around the origin with the symbol's colour, line type 1 and
// width 1, that symbol placements name. Kinds: 0 circle, 1 diamond, 2 square,
// 3 triangle, 4 inverted triangle, 5 diagonal cross, 6 plus, 7 dot, 8 water-level mark.
// The name is the kind's name and "_S" (filled) or "_H" (hollow) and the colour code,
// for example SYM_CIRCLE_S002 for a solid red circle.
#pragma once

#include "platform/CString.h"

#include "cadexport/CSxfFeatureList.h"

class CSxfSymbol : public CSxfFeature {
public:
    explicit CSxfSymbol(int kind);

    // The composite figure record and then the shape's features; -1 when one of them
    // failed, else the figure's result.
    int Write() override;
    // The boundary of the shape's fill, when it is one; else 1.
    int Prepare() override;
    // Writes the shape's features; 0, or -1 at the first failure.
    virtual int WriteShape();
    // Makes the shape once (a second call returns TRUE) and names the symbol.
    virtual BOOL Build(int colour, BOOL filled);

    const CString& GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    int GetSymbolColor() const { return m_colour; }
    BOOL IsFilled() const { return m_filled; }
    BOOL IsBuilt() const { return m_built; }
    const CSxfFeatureList& GetShape() const { return m_shape; }

    // "SYM_CIRCLE" ... "SYM_WATERLEVEL", or null outside 0-8.
    static const char* GetKindName(int kind);

private:
    BOOL BuildShape(BOOL filled);

    CString m_name;
    int m_kind;
    int m_colour = 1;
    BOOL m_filled = FALSE;
    BOOL m_built = FALSE;
    CSxfFeatureList m_shape;
};
