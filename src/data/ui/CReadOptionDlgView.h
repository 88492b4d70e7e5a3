// The Qt view of the read-options dialog: two groups of radio buttons and OK.
#pragma once

#include "data/CReadOptionDlg.h"
#include "platform/qt/CModelDialogView.h"

class CReadOptionDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CReadOptionDlgView(CReadOptionDlg& dlg, QWidget* parent = nullptr);
};
