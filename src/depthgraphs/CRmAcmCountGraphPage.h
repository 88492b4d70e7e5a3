// The cumulative crack-count graph's page on the rock-mass sheet ("累積割れ目本数ｸﾞﾗﾌ",
// dialog 187): the graph page without the direction and the grout curve. Its check
// names the depth column ("無効な起点%1です。").
#pragma once

#include "depthgraphs/CAcmCountGraphPage.h"

class CRmAcmCountGraphPage : public CAcmCountGraphPage {
public:
    CRmAcmCountGraphPage();
};
