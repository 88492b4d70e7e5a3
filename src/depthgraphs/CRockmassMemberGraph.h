// A depth graph that can also be a member of the rock-mass condition summary chart: the
// chart draws a member's parts apart (the graph without its legend, the legend, the
// depth axis with its title), the graph alone draws them in one CAD group.
#pragma once

#include "document/CDepthGraph.h"

class CRockmassMemberGraph : public CDepthGraph {
public:
    // Inside the graph's CAD group: the contents with the legend.
    void Draw(CDC* dc, CDrawContext& context) override;
    void DrawWithoutLegend(CDC* dc, CDrawContext* context);
    void DrawLegend(CDC* dc, CDrawContext* context);
    // The depth-axis title as it is (when visible; its unit is not moved onto a line of
    // its own as in the graph's own drawing), then the depth axis and the water level.
    void DrawDepthAxis(CDC* dc, CDrawContext* context) override;

protected:
    // The graph, its titles and filter box, the legend when asked, then the graph's own data.
    virtual void DrawContents(CDC* dc, CDrawContext& context, BOOL withLegend) = 0;
};
