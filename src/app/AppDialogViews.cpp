/*
 * Registers each dialog's Qt view under its dialog id: the shell's About box directly, and each
 * other subsystem through its own register function.
 */
#include "app/AppDialogViews.h"

#include "ShellResources.h"
#include "app/CAboutDlgView.h"
#include "cadexport/ui/CadExportDialogViews.h"
#include "data/ui/DataDialogViews.h"
#include "depthgraphs/ui/DepthGraphDialogViews.h"
#include "document/ui/DocumentDialogViews.h"
#include "nets/ui/NetsDialogViews.h"
#include "pageview/ui/PageViewDialogViews.h"
#include "platform/qt/CQtUiServices.h"

void RegisterAppDialogViews(CQtUiServices& services)
{
    // Dialog 100 opens as a CAboutDlgView over a CAboutDlg model.
    services.RegisterDialogView<CAboutDlgView, CAboutDlg>(IDD_ABOUTBOX);
}

void RegisterAllDialogViews(CQtUiServices& services)
{
    RegisterDataDialogViews(services);
    RegisterDocumentDialogViews(services);
    RegisterNetsDialogViews(services);
    RegisterDepthGraphDialogViews(services);
    RegisterPageViewDialogViews(services);
    RegisterCadExportDialogViews(services);
    // The shell's own view is registered last, after the six subsystems'.
    RegisterAppDialogViews(services);
}
