// The Qt view of "ﾄﾞｷｭﾒﾝﾄ印刷設定": the page-number group (print check box, format and
// position lists, height above the bottom edge in mm, font button) and the colour group.
#pragma once

#include "pageview/CDocPrintSetDlg.h"
#include "platform/qt/CModelDialogView.h"

class CDocPrintSetDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CDocPrintSetDlgView(CDocPrintSetDlg& dlg, QWidget* parent = nullptr);
};
