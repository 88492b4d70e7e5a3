// The Qt view of the template selection dialog: the template list with the standard
// template's check mark, the standard and edit buttons, OK and Cancel.
#pragma once

#include "data/CTemplateSelectDlg.h"
#include "platform/qt/CModelDialogView.h"

class QListWidget;

class CTemplateSelectDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CTemplateSelectDlgView(CTemplateSelectDlg& dlg, QWidget* parent = nullptr);

private:
    // Shows the model's check marks (the list has no checks of its own in the store).
    void RefreshChecks();

    CTemplateSelectDlg& m_dlg;
    QListWidget* m_list;
};
