// The Qt view of the file-exists prompt: the file's name, the four answers and OK. Esc
// and the close box leave it open (its model ignores them).
#pragma once

#include "cadexport/CFileExistsDlg.h"
#include "platform/qt/CModelDialogView.h"

class CFileExistsDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CFileExistsDlgView(CFileExistsDlg& dlg, QWidget* parent = nullptr);
};
