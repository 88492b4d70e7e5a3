/*
 * Ties each stereonet and rose dialog resource id to its Qt view. Each call passes the view class,
 * the model class it shows and the resource id. CNetSizeDlg is registered as a whole dialog and
 * the twelve others as property pages. Each resource id appears once, so no two views are
 * registered for the same id here.
 */
#include "nets/ui/NetsDialogViews.h"

#include "NetsResources.h"
#include "nets/ui/CAnaSelcPageView.h"
#include "nets/ui/CCntDispPageView.h"
#include "nets/ui/CContourPageView.h"
#include "nets/ui/CCountPageView.h"
#include "nets/ui/CDlinePageView.h"
#include "nets/ui/CGCircSelcPageView.h"
#include "nets/ui/CGCircPageView.h"
#include "nets/ui/CGaugePageView.h"
#include "nets/ui/CNetSizeDlgView.h"
#include "nets/ui/CProjPageView.h"
#include "nets/ui/CRoseDispPageView.h"
#include "nets/ui/CRosePageView.h"
#include "nets/ui/CSGraphPageView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

void RegisterNetsDialogViews(CQtUiServices& services)
{
    services.RegisterDialogView<CNetSizeDlgView, CNetSizeDlg>(IDD_NET_SIZE);
    services.RegisterPageView<CProjPageView, CProjPage>(IDD_PROJ);
    services.RegisterPageView<CDlinePageView, CDlinePage>(IDD_DLINE);
    services.RegisterPageView<CGaugePageView, CGaugePage>(IDD_GAUGE);
    services.RegisterPageView<CGCircPageView, CGCircPage>(IDD_GCIRC);
    services.RegisterPageView<CSGraphPageView, CSGraphPage>(IDD_SGRAPH);
    services.RegisterPageView<CAnaSelcPageView, CAnaSelcPage>(IDD_ANA_SELC);
    services.RegisterPageView<CGCircSelcPageView, CGCircSelcPage>(IDD_GCIRC_SELC);
    services.RegisterPageView<CCountPageView, CCountPage>(IDD_COUNT);
    services.RegisterPageView<CContourPageView, CContourPage>(IDD_CONTOUR);
    services.RegisterPageView<CCntDispPageView, CCntDispPage>(IDD_CNT_DISP);
    services.RegisterPageView<CRosePageView, CRosePage>(IDD_ROSE);
    services.RegisterPageView<CRoseDispPageView, CRoseDispPage>(IDD_ROSE_DISP);
}
