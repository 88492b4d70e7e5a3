// The rock-mass chart's members counted where they are drawn: the chart drawn once on a
// DrawTally, and what lands in a member's rectangle compared with what the member's linked
// records say it must draw, worked out here from the table. Run after the clocks stop.
#pragma once

#include "BenchChecks.h"

#include <string>

class CCrkDensityGraph;
class CCrkFreqGraph;
class CAcmGraph;
class CRockmassGraph;

// The drawings (DrawOn) are as the benchmark draws: the chart's page, or its members alone.

struct DrawnCounts {
    int bars = 0;
    int labels = 0;
    int marks = 0;
};

// "" when draw puts into the density graph's rectangle, for every open crack the graph
// shows, a bar in the open-crack pen, a mark of the open-crack marker (an outlined shape)
// and a label in the number font, the labels' texts those of the cracks' displayed
// apertures; else what differs.
std::string CheckDensityDrawing(CCrkDensityGraph& graph, const DrawOn& draw, DrawnCounts* drawn = nullptr);

// "" when the frequency graph's bins hold the counts of its records, and draw puts into
// its rectangle the bars of every bin the depth axis shows (the total, the open count
// above 0, the grouted count above 0 with the grout row) and their labels in the value
// font with the counts' texts; else what differs.
std::string CheckFreqDrawing(CCrkFreqGraph& graph, const DrawOn& draw, DrawnCounts* drawn = nullptr);

// "" when draw puts the graph's cumulative curve into its rectangle: lines in its main
// pen spanning at least half the rectangle's width or height (the curve runs along the
// whole depth axis); else what is missing, named by `what`. The lines go to *segments.
std::string CheckCurveDrawing(const char* what, CAcmGraph& graph, const DrawOn& draw, int* segments = nullptr);

// The four member checks, then that the drawing's text reaches a Qt image (CheckTextInk).
// The counts go to the pointers; null ones are not asked for.
std::string CheckRockmassDrawing(CRockmassGraph& chart, const DrawOn& draw, DrawnCounts* density = nullptr,
                                 DrawnCounts* freq = nullptr, int* textLines = nullptr);
