/*
 * Constructs the page from its rock-mass dialog resource, two captions and a FALSE base flag.
 */
#include "depthgraphs/CRmAcmWidthGraphPage.h"

#include "DepthGraphResources.h"

CRmAcmWidthGraphPage::CRmAcmWidthGraphPage()
    : CAcmGraphPage(IDD_RM_ACM_WIDTH_GRAPH, "累積開口量ｸﾞﾗﾌ", "累積開口ｸﾞﾗﾌ", FALSE)
{
}
