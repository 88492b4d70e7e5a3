// The Qt view of the line dialog: the style, colour and width combos, OK and Cancel.
#pragma once

#include "document/CLineDlg.h"
#include "platform/qt/CModelDialogView.h"

class CLineDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CLineDlgView(CLineDlg& dlg, QWidget* parent = nullptr);
};
