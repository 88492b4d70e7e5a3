// The pens a document stores for an item, set to one width as a damaged file may hold
// them, and the depth graphs of an item: shared by the damaged-work tests and the
// benchmark that times damaged pens.
#pragma once

#include "depthgraphs/CAcmGraph.h"
#include "depthgraphs/CApparentGraph.h"
#include "depthgraphs/CAvtdGraph.h"
#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CRockmassGraph.h"
#include "document/CAxisSet.h"
#include "document/CDepthGraph.h"
#include "document/CTavixDocItem.h"
#include "nets/CRoseDiagram.h"
#include "nets/CRoundGraph.h"
#include "nets/CStereoNet.h"

#include <functional>
#include <initializer_list>

// Every depth graph of the item: the graph, or each graph of the chart.
inline void ForEachGraph(CTavixDocItem& item, const std::function<void(CDepthGraph&)>& apply)
{
    if (auto* chart = dynamic_cast<CRockmassGraph*>(&item)) {
        for (CDepthGraph* member : std::initializer_list<CDepthGraph*>{chart->GetApertureGraph(), chart->GetCountGraph(),
                                                                       chart->GetFreqGraph(), chart->GetDensityGraph()})
            if (member)
                apply(*member);
    } else if (auto* graph = dynamic_cast<CDepthGraph*>(&item)) {
        apply(*graph);
    }
}

// The item's pens, those a document stores: outlines, marks, curves, bars and axes.
inline void SetPenWidths(CTavixDocItem& item, int width)
{
    if (auto* round = dynamic_cast<CRoundGraph*>(&item))
        round->GetOutlinePen().SetWidth(width);
    if (auto* net = dynamic_cast<CStereoNet*>(&item)) {
        CPenAttr pen;
        net->GetDataMarkers().GetPen(0, pen);
        pen.SetWidth(width);
        net->GetDataMarkers().SetAllPens(pen);
        net->GetPickMarkers().SetAllPens(pen);
    }
    if (auto* rose = dynamic_cast<CRoseDiagram*>(&item)) {
        CPenAttr pen;
        rose->GetDrawer().GetOutlinePen(pen);
        pen.SetWidth(width);
        rose->GetDrawer().SetOutlinePen(pen);
        rose->GetDrawer().SetScalePen(pen);
    }
    if (auto* apparent = dynamic_cast<CApparentGraph*>(&item)) {
        apparent->GetTracePen().SetWidth(width);
        apparent->GetFramePen().SetWidth(width);
    }
    ForEachGraph(item, [width](CDepthGraph& graph) {
        graph.GetValueAxis()->GetAxisPen()->SetWidth(width);
        graph.GetDepthAxis()->GetAxisPen()->SetWidth(width);
        if (auto* acm = dynamic_cast<CAcmGraph*>(&graph)) {
            acm->GetMainPen().SetWidth(width);
            acm->GetGroutPen().SetWidth(width);
        }
        if (auto* freq = dynamic_cast<CCrkFreqGraph*>(&graph))
            freq->GetBarPen().SetWidth(width);
        if (auto* density = dynamic_cast<CCrkDensityGraph*>(&graph)) {
            density->GetOpenPen().SetWidth(width);
            density->GetHairPen().SetWidth(width);
        }
        if (auto* avtd = dynamic_cast<CAvtdGraph*>(&graph))
            avtd->GetCirclePen().SetWidth(width);
    });
}
