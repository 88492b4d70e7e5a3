// The page of the small borehole sample that docs/examples shows, built the same way by
// the test that exports it to DXF and SXF (tests/pageview) and the one that prints it and
// saves its bitmap (tests/app), and the small placing helpers the export tests share.
// The sample must be the current data set and the net and depth-graph kinds registered.
#pragma once

#include "document/CDepthGraph.h"
#include "document/CDocItemText.h"
#include "document/CGraphLegend.h"
#include "document/CItemFactory.h"
#include "document/CTavixDocPage.h"
#include "nets/CGcDiagram.h"

#include <gtest/gtest.h>

namespace examplepage {

inline CDocItemText* AddText(CTavixDocPage& page, const char* text, RECT rect, int points = 10)
{
    auto* item = new CDocItemText;
    page.BindNewItem(item, 0);
    item->SetText(text);
    item->SetRect(rect);
    item->GetFont().SetPointSize(points);
    if (page.AddItem(item) < 0) {
        delete item;
        return nullptr;
    }
    return item;
}

// Places an item of the type as a click does (centred at the point, or dragged to the
// size); null when the type is not registered or the item refuses its place.
inline CTavixDocItem* Place(CTavixDocPage& page, int typeCode, POINT at, SIZE drag = SIZE{0, 0})
{
    if (!CItemFactory::IsRegistered(typeCode))
        return nullptr;
    const int index = page.CreateItemAt(typeCode, 0, at, drag);
    return index >= 0 ? page.GetItem(index) : nullptr;
}

// A great-circle diagram with a few planes picked, so that it draws circles.
inline CGcDiagram* PlaceGreatCircles(CTavixDocPage& page, POINT at, SIZE drag)
{
    auto* gc = dynamic_cast<CGcDiagram*>(Place(page, CTavixDocItem::kTypeGcDiagram, at, drag));
    if (!gc)
        return nullptr;
    for (int record : {0, 3, 7, 12})
        gc->SetRecordFlag(record, TRUE);
    gc->UpdateInfoBox(FALSE);
    return gc;
}

// A lying depth graph anchored at its corner and set to its rectangle, its filter box
// hidden (the nets above show the same filter) and its legend moved to the page's left
// margin, its bottom on the graph's, as a user drags it.
inline CDepthGraph* PlaceLyingDepthGraph(CTavixDocPage& page, int typeCode, RECT rect)
{
    auto* graph = dynamic_cast<CDepthGraph*>(Place(page, typeCode, POINT{rect.left, rect.top}));
    if (!graph)
        return nullptr;
    graph->SetDirection(CDepthGraph::kDirectionHorizontal);
    graph->SetRect(rect);
    graph->GetFilterBox()->SetVisible(FALSE);
    CGraphLegend* legend = graph->GetLegend();
    legend->SetPosition(POINT{1000, rect.bottom - legend->GetSize().cy});
    return graph;
}

// An A4 page: a title, a pole diagram and a great-circle diagram side by side, and below
// them a cumulative aperture graph and a crack frequency graph (its bars hatched), both
// lying, their legends to their left.
inline void BuildExamplePage(CTavixDocPage& page)
{
    ASSERT_NE(AddText(page, "BH-1 不連続面観察", RECT{2000, 1500, 19000, 2500}, 14), nullptr);
    // The nets are dragged out round their centres.
    ASSERT_NE(Place(page, CTavixDocItem::kTypePaiDiagram, POINT{5000, 7000}, SIZE{6000, 6000}), nullptr);
    ASSERT_NE(PlaceGreatCircles(page, POINT{14500, 7000}, SIZE{6000, 6000}), nullptr);
    ASSERT_NE(PlaceLyingDepthGraph(page, CTavixDocItem::kTypeAcmWidthGraph, RECT{6000, 16000, 19000, 19500}),
              nullptr);
    ASSERT_NE(PlaceLyingDepthGraph(page, CTavixDocItem::kTypeCrkFreqGraph, RECT{6000, 22000, 19000, 25500}),
              nullptr);
}

} // namespace examplepage
