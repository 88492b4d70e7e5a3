/*
 * Registers with the Qt UI services, for each dialog of the data subsystem, the view class that
 * shows it and the model class that view is built on.
 */
#include "data/ui/DataDialogViews.h"

#include "data/ui/CAttrEditDlgView.h"
#include "data/ui/CDataPropDlgView.h"
#include "data/ui/CDataSetDlgView.h"
#include "data/ui/CFilterDlgView.h"
#include "data/ui/CReadOptionDlgView.h"
#include "data/ui/CTemplateEditDlgView.h"
#include "data/ui/CTemplateSaveAsDlgView.h"
#include "data/ui/CTemplateSelectDlgView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

void RegisterDataDialogViews(CQtUiServices& services)
{
    // Each call ties one dialog id to a view type and the model type its constructor takes by
    // reference; eight dialogs are registered, one per call.
    services.RegisterDialogView<CReadOptionDlgView, CReadOptionDlg>(IDD_READ_OPTION);
    services.RegisterDialogView<CFilterDlgView, CFilterDlg>(IDD_FILTER);
    services.RegisterDialogView<CTemplateSelectDlgView, CTemplateSelectDlg>(IDD_TEMPLATE_SELECT);
    services.RegisterDialogView<CTemplateEditDlgView, CTemplateEditDlg>(IDD_TEMPLATE_EDIT);
    services.RegisterDialogView<CTemplateSaveAsDlgView, CTemplateSaveAsDlg>(IDD_TEMPLATE_SAVE_AS);
    services.RegisterDialogView<CDataSetDlgView, CDataSetDlg>(IDD_DATA_SET);
    services.RegisterDialogView<CDataPropDlgView, CDataPropDlg>(IDD_DATA_PROP);
    services.RegisterDialogView<CAttrEditDlgView, CAttrEditDlg>(IDD_ATTR_EDIT);
}
