// The About box: the program's name and version with OK alone, wide enough for its
// whole caption.
#pragma once

#include "app/CAboutDlg.h"
#include "platform/qt/CModelDialogView.h"

class CAboutDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CAboutDlgView(CAboutDlg& dlg, QWidget* parent = nullptr);
};
