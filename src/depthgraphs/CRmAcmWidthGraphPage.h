// The cumulative aperture graph's page on the rock-mass sheet ("累積開口ｸﾞﾗﾌ", dialog 185):
// the graph page without the direction and the grout curve, which the chart sets for all
// its graphs at once.
#pragma once

#include "depthgraphs/CAcmGraphPage.h"

class CRmAcmWidthGraphPage : public CAcmGraphPage {
public:
    CRmAcmWidthGraphPage();
};
