/*
 * Splits a member graph's drawing into the pieces the rock-mass chart calls one at a time, each
 * doing nothing without a context. The standalone Draw wraps the full contents, legend included,
 * in one CAD group.
 */
#include "depthgraphs/CRockmassMemberGraph.h"

#include "document/CDocItemText.h"
#include "document/CDrawContext.h"

void CRockmassMemberGraph::Draw(CDC* dc, CDrawContext& context)
{
    context.BeginCadGroup();
    DrawContents(dc, context, TRUE);
    context.EndCadGroup();
}

void CRockmassMemberGraph::DrawWithoutLegend(CDC* dc, CDrawContext* context)
{
    if (context)
        DrawContents(dc, *context, FALSE);
}

void CRockmassMemberGraph::DrawLegend(CDC* dc, CDrawContext* context)
{
    if (context)
        DrawLegendItem(dc, *context);
}

void CRockmassMemberGraph::DrawDepthAxis(CDC* dc, CDrawContext* context)
{
    if (!context)
        return;
    if (GetDepthTitle()->IsVisible())
        GetDepthTitle()->Draw(dc, *context);
    CDepthGraph::DrawDepthAxis(dc, context);
}
