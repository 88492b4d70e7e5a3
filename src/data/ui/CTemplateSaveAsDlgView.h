// The Qt view of the template save-as dialog: the registered templates, the file name
// edit, OK and Cancel.
#pragma once

#include "data/CTemplateSaveAsDlg.h"
#include "platform/qt/CModelDialogView.h"

class CTemplateSaveAsDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CTemplateSaveAsDlgView(CTemplateSaveAsDlg& dlg, QWidget* parent = nullptr);
};
