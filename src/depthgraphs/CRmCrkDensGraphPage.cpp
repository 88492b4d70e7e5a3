/*
 * Constructs the page from its rock-mass dialog resource, caption and a FALSE base flag.
 */
#include "depthgraphs/CRmCrkDensGraphPage.h"

#include "DepthGraphResources.h"

CRmCrkDensGraphPage::CRmCrkDensGraphPage() : CCrkDensityGraphPage(IDD_RM_CRK_DENS_GRAPH, "割れ目密度ｸﾞﾗﾌ", FALSE) {}
