// The Qt view of "ﾌﾟﾘﾝﾀの設定": the printer list, the paper list with the paper's size
// as it lies, the orientation buttons, OK and "ｷｬﾝｾﾙ".
#pragma once

#include "pageview/CPrinterSetupDlg.h"
#include "platform/qt/CModelDialogView.h"

class CPrinterSetupDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CPrinterSetupDlgView(CPrinterSetupDlg& dlg, QWidget* parent = nullptr);
};
