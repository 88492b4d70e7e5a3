// Every kind of page item on one page, as the fuzz seeds every-kind and every-kind-turned
// hold it: the four nets, the depth graphs, the apparent-dip diagram and the rock-mass
// chart, each linked to the current data set, with a line and a text. Turned: every graph
// that has a direction lies on its side.
#pragma once

#include "depthgraphs/CApparentGraph.h"
#include "depthgraphs/CRockmassGraph.h"
#include "document/CDepthGraph.h"
#include "document/CDocItemText.h"
#include "document/CPointArray.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocPage.h"

// FALSE when an item could not be placed; failedKind then names its kind.
inline bool AddEveryKind(CTavixDocPage& page, bool turned, int* failedKind = nullptr)
{
    const int kinds[] = {
        CTavixDocItem::kTypePaiDiagram,     CTavixDocItem::kTypeGcDiagram,       CTavixDocItem::kTypeCntDiagram,
        CTavixDocItem::kTypeRoseDiagram,    CTavixDocItem::kTypeAcmWidthGraph,   CTavixDocItem::kTypeAcmCountGraph,
        CTavixDocItem::kTypeCrkFreqGraph,   CTavixDocItem::kTypeCrkDensityGraph, CTavixDocItem::kTypeDisperGraph,
        CTavixDocItem::kTypeAvtdGraph,      CTavixDocItem::kTypeApparentGraph,   CTavixDocItem::kTypeRockmassGraph,
    };
    int column = 0;
    for (int kind : kinds) {
        const POINT at{3000 + 12000 * (column % 4), 3000 + 30000 * (column / 4)};
        ++column;
        const int index = page.CreateItemAt(kind, 0, at, SIZE{kind <= CTavixDocItem::kTypeRoseDiagram ? 8000 : 0, 8000});
        if (index < 0) {
            if (failedKind)
                *failedKind = kind;
            return false;
        }
        if (!turned)
            continue;
        CTavixDocItem* item = page.GetItem(index);
        if (auto* graph = dynamic_cast<CDepthGraph*>(item))
            graph->SetDirection(CDepthGraph::kDirectionHorizontal);
        else if (auto* chart = dynamic_cast<CRockmassGraph*>(item))
            chart->SetDirection(CRockmassGraph::kDirectionHorizontal);
        else if (auto* apparent = dynamic_cast<CApparentGraph*>(item))
            apparent->SetDirection(apparent->GetDirection() == CApparentGraph::kDirectionVertical
                                       ? CApparentGraph::kDirectionHorizontal
                                       : CApparentGraph::kDirectionVertical);
    }
    CPointArray points;
    points.Add(POINT{1000, 100000});
    points.Add(POINT{20000, 101000});
    page.AddLineItem(points);
    auto* text = new CDocItemText;
    page.BindNewItem(text, 0);
    text->SetText("孔1 全種");
    text->SetRect(RECT{500, 500, 6000, 1500});
    text->GetFont().SetPointSize(14);
    page.AddItem(text);
    return true;
}
