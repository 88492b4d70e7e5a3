/*
 * Constructs the page from its rock-mass dialog resource, caption and a FALSE base flag.
 */
#include "depthgraphs/CRmCrkFreqGraphPage.h"

#include "DepthGraphResources.h"

CRmCrkFreqGraphPage::CRmCrkFreqGraphPage() : CCrkFreqGraphPage(IDD_RM_CRK_FREQ_GRAPH, "割れ目頻度ｸﾞﾗﾌ", FALSE) {}
