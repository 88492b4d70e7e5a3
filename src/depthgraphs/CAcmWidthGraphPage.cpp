/*
 * Gives the shared cumulative-graph page the aperture graph's dialog and curve label.
 */
#include "depthgraphs/CAcmWidthGraphPage.h"

#include "DepthGraphResources.h"

CAcmWidthGraphPage::CAcmWidthGraphPage() : CAcmGraphPage(IDD_ACM_WIDTH_GRAPH, "累積開口量ｸﾞﾗﾌ") {}
