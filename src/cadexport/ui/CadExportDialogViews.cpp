#include "cadexport/ui/CadExportDialogViews.h"

#include "CadExportResources.h"
#include "cadexport/ui/CCadExportDlgView.h"
#include "cadexport/ui/CFileExistsDlgView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

void RegisterCadExportDialogViews(CQtUiServices& services)
{
    services.RegisterDialogView<CCadExportDlgView, CCadExportDlg>(IDD_CAD_EXPORT);
    services.RegisterDialogView<CFileExistsDlgView, CFileExistsDlg>(IDD_CAD_FILE_EXISTS);
}
