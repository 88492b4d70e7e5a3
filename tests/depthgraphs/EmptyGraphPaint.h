// A depth graph without data painted on a screen and into a CAD file: what the depth-graph
// tests check that drawing leaves a graph's state alone with.
#pragma once

#include "CadLog.h"

#include "document/CAxisSet.h"
#include "document/CDepthGraph.h"
#include "document/CDrawContext.h"
#include "platform/CRecordDC.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

// After both paints the graph still has no data, both axes are invalid and without labels,
// nothing was written, and the graph stores the same bytes as before.
inline void ExpectPaintKeepsGraphEmpty(CDepthGraph& graph)
{
    ASSERT_FALSE(graph.IsDataReady());
    const std::vector<BYTE> before = Store(graph);
    CRecordDC dc;
    CDrawContext screen(&dc);
    graph.Draw(&dc, screen);
    const std::vector<std::string> log = CadLog(graph);
    EXPECT_FALSE(graph.IsDataReady());
    EXPECT_FALSE(graph.IsDepthAxisValid());
    EXPECT_FALSE(graph.IsValueAxisValid());
    EXPECT_FALSE(graph.GetDepthAxis()->GetLabelFont()->IsVisible());
    EXPECT_FALSE(graph.GetValueAxis()->GetLabelFont()->IsVisible());
    EXPECT_EQ(CountPrefix(log, "Text"), 0);
    EXPECT_EQ(Store(graph), before);
}
