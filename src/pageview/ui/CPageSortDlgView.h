// The Qt view of "ﾍﾟｰｼﾞ並べ替え": the page list, "上へ移動", "下へ移動" and "閉じる".
#pragma once

#include "pageview/CPageSortDlg.h"
#include "platform/qt/CModelDialogView.h"

class CPageSortDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CPageSortDlgView(CPageSortDlg& dlg, QWidget* parent = nullptr);
};
