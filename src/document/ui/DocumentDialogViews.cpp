/*
 * Maps the resource ids of dialogs and pages to the Qt view classes that show them: the line
 * dialog and the two pages of the text item's sheet.
 */
#include "document/ui/DocumentDialogViews.h"

#include "DocumentResources.h"
#include "document/ui/CLineDlgView.h"
#include "document/ui/DocItemTextBgPageView.h"
#include "document/ui/DocItemTextPageView.h"
#include "platform/qt/CQtUiServices.h"

#include <QStatusBar> // CQtUiServices.h keeps a QPointer to a status bar it only declares

void RegisterDocumentDialogViews(CQtUiServices& services)
{
    services.RegisterDialogView<CLineDlgView, CLineDlg>(IDD_LINE);
    services.RegisterPageView<DocItemTextPageView, DocItemTextPage>(IDD_DOCITEM_TEXT);
    services.RegisterPageView<DocItemTextBgPageView, DocItemTextBgPage>(IDD_DOCITEM_TEXT_BG);
}
