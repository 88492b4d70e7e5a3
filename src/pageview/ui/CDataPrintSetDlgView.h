// The Qt view of "ﾃﾞｰﾀﾘｽﾄ印刷設定": the paper text, the head items to print and the
// page setup button.
#pragma once

#include "pageview/CDataPrintSetDlg.h"
#include "platform/qt/CModelDialogView.h"

class CDataPrintSetDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CDataPrintSetDlgView(CDataPrintSetDlg& dlg, QWidget* parent = nullptr);
};
