// An open or closed line through a few points: one POLYLINE record. The hollow
// triangle symbols are drawn with it.
#pragma once

#include "cadexport/CSxfFeature.h"

#include <vector>

class CSxfPolyline : public CSxfFeature {
public:
    CSxfPolyline() = default;
    int Write() override;

    // FALSE when memory runs out.
    BOOL AddPoint(CSxfPoint point);
    int GetCount() const { return int(m_points.size()); }
    CSxfPoint GetAt(int i) const { return m_points[size_t(i)]; }

private:
    std::vector<CSxfPoint> m_points;
};
