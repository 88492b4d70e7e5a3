// The base of the filled areas. A fill writes its boundary as an SXF composite curve in
// the preparation pass (Prepare) and the fill itself, which names the composite curve,
// in the write pass: FILL_AREA_STYLE_COLOUR for a solid fill, FILL_AREA_STYLE_HATCHING
// for hatch kinds 1 to 6.
#pragma once

#include "cadexport/CSxfFeature.h"

class CSxfFill : public CSxfFeature {
public:
    // Hatch kinds: 0 solid, 1 horizontal, 2 vertical, 3 forward diagonal, 4 backward
    // diagonal, 5 cross, 6 diagonal cross.
    CSxfFill();

    int Write() override;
    int Prepare() override;
    // Writes the curves of the boundary after the composite curve's record; 0 or -1.
    virtual int WriteBoundary() = 0;

    // 1 to 6 stay, anything else becomes 0 (solid).
    void SetHatchKind(int kind);
    int GetHatchKind() const { return m_hatchKind; }
    CSxfPoint GetStart() const { return m_start; }
    // The composite curve's id, -1 until it was written.
    int GetBoundaryId() const { return m_boundaryId; }

    // GDI hatch styles 0-5 (HS_HORIZONTAL ... HS_DIAGCROSS) -> hatch kinds 1-6; anything
    // else 0.
    static int HatchKindFromStyle(int hatchStyle);

    struct HatchSet {
        double spacing; // mm
        double angle;   // degrees
    };
    struct HatchKind {
        int sets;
        HatchSet set[2];
    };
    // The line sets of hatch kinds 1 to 6 (kind 0 has none).
    static const HatchKind& GetHatchTable(int kind);

protected:
    void SetStart(CSxfPoint start) { m_start = start; }

private:
    int m_hatchKind = 0;
    CSxfPoint m_start;
    int m_boundaryId = -1;
};
