// The part of the display page ("表示") that every depth graph fills and reads the same
// way: the visibility of the depth axis with its title, of the value axis with its
// title, of the filter box and of the legend, and the three fonts (the depth title's as
// the axis-title font). The legend-title flag and the value-axis caption are each
// graph's own. Also the run of a graph's property sheet.
#pragma once

#include "platform/CWnd.h"
#include "platform/UiServices.h"
#include "platform/types.h"

#include <memory>
#include <new>

class CAcmWidthDispPage;
class CDepthGraph;

void FillDisplayPage(const CDepthGraph& graph, CAcmWidthDispPage& page);
// The axis-title font to both titles; each axis shown or hidden with its title.
void ApplyDisplayPage(CDepthGraph& graph, const CAcmWidthDispPage& page);

// The active filter conditions into the filter box, followed by "表示データ数：%d 個" with
// the count, and the box sized to the text (the AVTD and dispersion diagrams); nothing
// changes when the link describes no condition.
void UpdateFilterBoxWithCount(CDepthGraph& graph, int count);

// The graph's property sheet of the kind, captioned and owned by the parent's dialog, once
// the graph allows it (CheckPropertiesAllowed): the graph fills it (FillPropSheet) and
// takes it back (ApplyPropSheet) only after OK. FALSE when refused, when the sheet could
// not be made or was cancelled.
template <class Sheet, class Graph>
BOOL RunPropSheet(Graph& graph, const char* caption, CWnd* parent)
{
    if (!graph.CheckPropertiesAllowed())
        return FALSE;
    std::unique_ptr<Sheet> sheet(new (std::nothrow) Sheet(caption, parent ? parent->GetDialogOwner() : nullptr));
    if (!sheet)
        return FALSE;
    graph.FillPropSheet(*sheet);
    if (sheet->DoModal(graph.GetDataSource()) != IDOK)
        return FALSE;
    graph.ApplyPropSheet(*sheet);
    return TRUE;
}
