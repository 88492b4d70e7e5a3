// The crack density graph's page on the rock-mass sheet ("割れ目密度ｸﾞﾗﾌ", dialog 189):
// the graph page without the direction and the grout check box, which the chart sets for
// all its graphs at once.
#pragma once

#include "depthgraphs/CCrkDensityGraphPage.h"

class CRmCrkDensGraphPage : public CCrkDensityGraphPage {
public:
    CRmCrkDensGraphPage();
};
