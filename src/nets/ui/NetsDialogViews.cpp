#include "nets/ui/NetsDialogViews.h"

#include "nets/ui/CNetSizeDlgView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

void RegisterNetsDialogViews(CQtUiServices& services)
{
    services.RegisterDialogView<CNetSizeDlgView, CNetSizeDlg>(IDD_NET_SIZE);
}
