// A closed LWPOLYLINE of four vertices over a box: its corners, or with the diamond
// flag the middles of its sides.
#pragma once

#include "cadexport/CDxfEntity.h"
#include "cadexport/DxfTypes.h"

class CDxfLwPolyline : public CDxfEntity {
public:
    static constexpr int kVertexCount = 4;

    CDxfLwPolyline() : CDxfEntity(kLwPolyline) {}

    // FALSE (nothing changed) for a coordinate that is not finite.
    BOOL SetBox(const CDxfBox& box);
    void SetDiamond(BOOL diamond) { m_diamond = diamond ? TRUE : FALSE; }
    // The vertices in the order they are written.
    void GetVertices(CDxfPoint vertices[kVertexCount]) const;
    BOOL WriteBody(CDxfStream& file) override;

private:
    double m_width = 0.0;
    int m_flags = 1;   // closed
    CDxfBox m_box;
    BOOL m_diamond = FALSE;
};
