/*
 * Ties each dialog page id of the depth graphs to the Qt view type that shows it and the page type
 * that view edits. Each id is registered once. As the rock-mass views show, a view's constructor
 * takes its page by reference. Several view types serve more than one page type. The frequency and
 * density graph views, for example, show both the single chart's page and the rock-mass chart's
 * page.
 */
#include "depthgraphs/ui/DepthGraphDialogViews.h"

#include "DepthGraphResources.h"
#include "depthgraphs/ui/CAcmAxisPageViews.h"
#include "depthgraphs/ui/CAcmGraphPageView.h"
#include "depthgraphs/ui/CAcmWidthDispPageView.h"
#include "depthgraphs/ui/CApparentPageViews.h"
#include "depthgraphs/ui/CAvtdGraphPageView.h"
#include "depthgraphs/ui/CCrkGraphPageViews.h"
#include "depthgraphs/ui/CDisperAxisPageView.h"
#include "depthgraphs/ui/CDisperGraphPageView.h"
#include "depthgraphs/ui/CRockmassPageViews.h"
#include "depthgraphs/CAcmWidthGraphPage.h"
#include "depthgraphs/CCrkDensityAxisPage.h"
#include "depthgraphs/CCrkFreqAxisPage.h"
#include "depthgraphs/CRmAcmCountGraphPage.h"
#include "depthgraphs/CRmAcmWidthGraphPage.h"
#include "depthgraphs/CRmCrkDensGraphPage.h"
#include "depthgraphs/CRmCrkFreqGraphPage.h"
#include "document/ui/CDepthAxisPageView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

// Each call names the view type first and the page type second, under the page's dialog id.
void RegisterDepthGraphDialogViews(CQtUiServices& services)
{
    services.RegisterPageView<CDepthAxisPageView, CDepthAxisPage>(IDD_DEPTH_AXIS);
    services.RegisterPageView<CApparentGraphPageView, CApparentGraphPage>(IDD_APPARENT_GRAPH);
    services.RegisterPageView<CApparentDispPageView, CApparentDispPage>(IDD_APPARENT_DISP);
    // The acm-width display page is filed under IDD_DEPTH_DISP. The rock-mass display view also
    // uses IDC_DEPTH_DISP_ control ids.
    services.RegisterPageView<CAcmWidthDispPageView, CAcmWidthDispPage>(IDD_DEPTH_DISP);
    // CAcmGraphPageView shows this width graph page here and the rock-mass width page at the end.
    services.RegisterPageView<CAcmGraphPageView, CAcmWidthGraphPage>(IDD_ACM_WIDTH_GRAPH);
    services.RegisterPageView<CAcmCountGraphPageView, CAcmCountGraphPage>(IDD_ACM_COUNT_GRAPH);
    services.RegisterPageView<CAcmWidthAxisPageView, CAcmWidthAxisPage>(IDD_ACM_WIDTH_AXIS);
    services.RegisterPageView<CAcmCountAxisPageView, CAcmCountAxisPage>(IDD_ACM_COUNT_AXIS);
    services.RegisterPageView<CCrkFreqGraphPageView, CCrkFreqGraphPage>(IDD_CRK_FREQ_GRAPH);
    // The rock-mass frequency page reuses the single chart's frequency view. The page types
    // differ, but the widgets are the same.
    services.RegisterPageView<CCrkFreqGraphPageView, CRmCrkFreqGraphPage>(IDD_RM_CRK_FREQ_GRAPH);
    // The frequency axis page is shown by the acm count axis view. The density axis page below is
    // shown by the acm width axis view.
    services.RegisterPageView<CAcmCountAxisPageView, CCrkFreqAxisPage>(IDD_CRK_FREQ_AXIS);
    services.RegisterPageView<CCrkDensityGraphPageView, CCrkDensityGraphPage>(IDD_CRK_DENSITY_GRAPH);
    services.RegisterPageView<CCrkDensityGraphPageView, CRmCrkDensGraphPage>(IDD_RM_CRK_DENS_GRAPH);
    services.RegisterPageView<CAcmWidthAxisPageView, CCrkDensityAxisPage>(IDD_CRK_DENSITY_AXIS);
    services.RegisterPageView<CDisperGraphPageView, CDisperGraphPage>(IDD_DISPER_GRAPH);
    services.RegisterPageView<CDisperAxisPageView, CDisperAxisPage>(IDD_DISPER_AXIS);
    services.RegisterPageView<CAvtdGraphPageView, CAvtdGraphPage>(IDD_AVTD_GRAPH);
    services.RegisterPageView<CRockmassGraphPageView, CRockmassGraphPage>(IDD_ROCKMASS_GRAPH);
    services.RegisterPageView<CRockmassDispPageView, CRockmassDispPage>(IDD_ROCKMASS_DISP);
    // Rock-mass member graphs reuse the acm width and count graph views.
    services.RegisterPageView<CAcmGraphPageView, CRmAcmWidthGraphPage>(IDD_RM_ACM_WIDTH_GRAPH);
    services.RegisterPageView<CAcmCountGraphPageView, CRmAcmCountGraphPage>(IDD_RM_ACM_COUNT_GRAPH);
}
