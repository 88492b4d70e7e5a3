/*
 * Binds the count axis page to dialog IDD_CRK_FREQ_AXIS, captioned 割れ目頻度軸.
 */
#include "depthgraphs/CCrkFreqAxisPage.h"

#include "DepthGraphResources.h"

CCrkFreqAxisPage::CCrkFreqAxisPage() : CAcmCountAxisPage(IDD_CRK_FREQ_AXIS, "割れ目頻度軸") {}
