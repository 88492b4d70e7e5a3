/*
 * Pairs each page-view dialog resource id with the Qt view class that shows it and the model type
 * that view is built on, registering the pairs with the UI services. The location page is
 * registered through RegisterPageView, the other five dialogs through RegisterDialogView.
 */
#include "pageview/ui/PageViewDialogViews.h"

#include "DocumentResources.h"
#include "PrintResources.h"
#include "pageview/ui/CDataPrintSetDlgView.h"
#include "pageview/ui/CDocPrintSetDlgView.h"
#include "pageview/ui/CPageJumpDlgView.h"
#include "pageview/ui/CPageSortDlgView.h"
#include "pageview/ui/CPrinterSetupDlgView.h"
#include "pageview/ui/DocItemLocPageView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

void RegisterPageViewDialogViews(CQtUiServices& services)
{
    services.RegisterPageView<DocItemLocPageView, DocItemLocPage>(IDD_DOCITEM_LOC);
    services.RegisterDialogView<CPageJumpDlgView, CPageJumpDlg>(IDD_PAGE_JUMP);
    services.RegisterDialogView<CPageSortDlgView, CPageSortDlg>(IDD_PAGE_SORT);
    services.RegisterDialogView<CDocPrintSetDlgView, CDocPrintSetDlg>(IDD_DOC_PRINT_SET);
    services.RegisterDialogView<CDataPrintSetDlgView, CDataPrintSetDlg>(IDD_DATA_PRINT_SET);
    services.RegisterDialogView<CPrinterSetupDlgView, CPrinterSetupDlg>(IDD_PRINTER_SETUP);
}
