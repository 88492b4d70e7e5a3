// The part of the display page ("表示") that every depth graph fills and reads the same
// way: the visibility of the depth axis with its title, of the value axis with its
// title, of the filter box and of the legend, and the three fonts (the depth title's as
// the axis-title font). The legend-title flag and the value-axis caption are each
// graph's own.
#pragma once

class CAcmWidthDispPage;
class CDepthGraph;

void FillDisplayPage(const CDepthGraph& graph, CAcmWidthDispPage& page);
// The axis-title font to both titles; each axis shown or hidden with its title.
void ApplyDisplayPage(CDepthGraph& graph, const CAcmWidthDispPage& page);

// The active filter conditions into the filter box, followed by "表示データ数：%d 個" with
// the count, and the box sized to the text (the AVTD and dispersion diagrams); nothing
// changes when the link describes no condition.
void UpdateFilterBoxWithCount(CDepthGraph& graph, int count);
