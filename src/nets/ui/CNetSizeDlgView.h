// The Qt view of the net-size alignment dialog: the diameter edit with its unit, and
// the "実行" and "ｷｬﾝｾﾙ" buttons.
#pragma once

#include "nets/CNetSizeDlg.h"
#include "platform/qt/CModelDialogView.h"

class CNetSizeDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CNetSizeDlgView(CNetSizeDlg& dlg, QWidget* parent = nullptr);
};
