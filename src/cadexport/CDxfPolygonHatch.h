// A HATCH over a box: four line edges along its sides or, with the diamond flag,
// between the middles of its sides.
#pragma once

#include "cadexport/CDxfHatch.h"
#include "cadexport/DxfTypes.h"

class CDxfPolygonHatch : public CDxfHatch {
public:
    CDxfPolygonHatch() : CDxfHatch(kPolygon, 4) {}

    // FALSE (nothing changed) for a coordinate that is not finite.
    BOOL Set(const CDxfBox& box, int pattern, int color);
    void SetDiamond(BOOL diamond) { m_diamond = diamond ? TRUE : FALSE; }
    BOOL WriteBoundary(CDxfStream& file) override;

private:
    CDxfBox m_box;
    BOOL m_diamond = FALSE;
};
