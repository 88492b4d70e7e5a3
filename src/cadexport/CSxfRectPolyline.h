// The outline of a box as a POLYLINE of 5 points: (x1, y1), (x1, y2), (x2, y2), (x2, y1),
// (x1, y1); with the diamond flag the diamond through the middles of the box's sides.
#pragma once

#include "cadexport/CSxfFeature.h"

class CSxfRectPolyline : public CSxfFeature {
public:
    CSxfRectPolyline();
    int Write() override;

    void SetBox(const CSxfBox& box) { m_box = box; }
    const CSxfBox& GetBox() const { return m_box; }
    void SetDiamond(BOOL diamond) { m_diamond = diamond; }
    BOOL IsDiamond() const { return m_diamond; }

    // The 5 points of the outline.
    void GetPoints(CSxfPoint points[5]) const;

private:
    CSxfBox m_box;
    BOOL m_diamond = FALSE;
};
