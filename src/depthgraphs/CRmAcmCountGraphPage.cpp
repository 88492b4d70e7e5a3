/*
 * Constructs the page from its rock-mass dialog resource, caption and a FALSE base flag.
 */
#include "depthgraphs/CRmAcmCountGraphPage.h"

#include "DepthGraphResources.h"

CRmAcmCountGraphPage::CRmAcmCountGraphPage() : CAcmCountGraphPage(IDD_RM_ACM_COUNT_GRAPH, "累積割れ目本数ｸﾞﾗﾌ", FALSE) {}
