// The crack frequency graph's page on the rock-mass sheet ("割れ目頻度ｸﾞﾗﾌ", dialog 188):
// the graph page without the direction and the grout check box, which the chart sets
// for all its graphs at once.
#pragma once

#include "depthgraphs/CCrkFreqGraphPage.h"

class CRmCrkFreqGraphPage : public CCrkFreqGraphPage {
public:
    CRmCrkFreqGraphPage();
};
