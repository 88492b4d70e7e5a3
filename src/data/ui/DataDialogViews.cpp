#include "data/ui/DataDialogViews.h"

#include "data/ui/CReadOptionDlgView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

void RegisterDataDialogViews(CQtUiServices& services)
{
    services.RegisterDialogView<CReadOptionDlgView, CReadOptionDlg>(IDD_READ_OPTION);
}
