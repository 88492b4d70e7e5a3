#include "depthgraphs/DepthGraphItemKinds.h"

#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CApparentGraph.h"
#include "depthgraphs/CAvtdGraph.h"
#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CDisperGraph.h"
#include "depthgraphs/CRockmassGraph.h"
#include "document/CItemFactory.h"

#include <new>

namespace {

// Every depth graph is placed the same way: its anchor at the click, then its first
// set-up; the page keeps it only when that succeeds (a graph without a linked data set
// is placed empty).
BOOL PlaceDepthGraph(CTavixDocItem* item, POINT point, SIZE)
{
    auto* graph = static_cast<CDepthGraph*>(item);
    graph->SetPosition(point);
    return graph->InitialSetup();
}

// The rock-mass chart likewise, through its own set-up of its member graphs.
BOOL PlaceRockmassGraph(CTavixDocItem* item, POINT point, SIZE)
{
    auto* chart = static_cast<CRockmassGraph*>(item);
    chart->SetPosition(point);
    return chart->InitialSetup();
}

// The apparent-dip diagram is a plain page item with the same placement.
BOOL PlaceApparentGraph(CTavixDocItem* item, POINT point, SIZE)
{
    auto* graph = static_cast<CApparentGraph*>(item);
    graph->SetPosition(point);
    return graph->InitialSetup();
}

template <class T>
CTavixDocItem* Make()
{
    return new (std::nothrow) T;
}

} // namespace

void RegisterDepthGraphItems()
{
    CItemFactory::Register(CTavixDocItem::kTypeAcmWidthGraph, Make<CAcmWidthGraph>, PlaceDepthGraph);
    CItemFactory::Register(CTavixDocItem::kTypeAcmCountGraph, Make<CAcmCountGraph>, PlaceDepthGraph);
    CItemFactory::Register(CTavixDocItem::kTypeCrkFreqGraph, Make<CCrkFreqGraph>, PlaceDepthGraph);
    CItemFactory::Register(CTavixDocItem::kTypeCrkDensityGraph, Make<CCrkDensityGraph>, PlaceDepthGraph);
    CItemFactory::Register(CTavixDocItem::kTypeDisperGraph, Make<CDisperGraph>, PlaceDepthGraph);
    CItemFactory::Register(CTavixDocItem::kTypeAvtdGraph, Make<CAvtdGraph>, PlaceDepthGraph);
    CItemFactory::Register(CTavixDocItem::kTypeApparentGraph, Make<CApparentGraph>, PlaceApparentGraph);
    CItemFactory::Register(CTavixDocItem::kTypeRockmassGraph, Make<CRockmassGraph>, PlaceRockmassGraph);
}
