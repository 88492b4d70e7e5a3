#include "pageview/ui/PageViewDialogViews.h"

#include "DocumentResources.h"
#include "pageview/ui/CPageJumpDlgView.h"
#include "pageview/ui/CPageSortDlgView.h"
#include "pageview/ui/DocItemLocPageView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

void RegisterPageViewDialogViews(CQtUiServices& services)
{
    services.RegisterPageView<DocItemLocPageView, DocItemLocPage>(IDD_DOCITEM_LOC);
    services.RegisterDialogView<CPageJumpDlgView, CPageJumpDlg>(IDD_PAGE_JUMP);
    services.RegisterDialogView<CPageSortDlgView, CPageSortDlg>(IDD_PAGE_SORT);
}
