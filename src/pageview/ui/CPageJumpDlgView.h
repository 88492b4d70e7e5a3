// The Qt view of "指定ﾍﾟｰｼﾞ": the page list, "ｼﾞｬﾝﾌﾟ" and "閉じる".
#pragma once

#include "pageview/CPageJumpDlg.h"
#include "platform/qt/CModelDialogView.h"

class CPageJumpDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CPageJumpDlgView(CPageJumpDlg& dlg, QWidget* parent = nullptr);
};
