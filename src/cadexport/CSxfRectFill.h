// A filled box (or diamond): the boundary is the box's outline.
#pragma once

#include "cadexport/CSxfFill.h"
#include "cadexport/CSxfRectPolyline.h"

class CSxfRectFill : public CSxfFill {
public:
    CSxfRectFill();
    int WriteBoundary() override;

    // The box, and its centre as the hatch start point.
    void SetBox(const CSxfBox& box, BOOL diamond = FALSE);
    const CSxfRectPolyline& GetOutline() const { return m_outline; }

private:
    CSxfRectPolyline m_outline;
};
