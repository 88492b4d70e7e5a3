// The Qt view of the CAD export dialog: the base file name with its browse button, the
// paper frame, the range group with the from and to edits, the SXF option group (shown
// only by the SXF dialogs) and OK / ｷｬﾝｾﾙ.
#pragma once

#include "cadexport/CCadExportDlg.h"
#include "platform/qt/CModelDialogView.h"

class CCadExportDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CCadExportDlgView(CCadExportDlg& dlg, QWidget* parent = nullptr);
};
