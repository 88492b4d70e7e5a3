// The Qt view of the data-set dialog: the registered data sets with the status text and
// "ｸﾞﾗﾌへ追加(&I)" above, the item's data sets with reload, exclude and add-file below,
// "閉じる(&C)" at the top. Escape and the close box do nothing (the model decides).
#pragma once

#include "data/CDataSetDlg.h"
#include "platform/qt/CModelDialogView.h"

class CDataSetDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CDataSetDlgView(CDataSetDlg& dlg, QWidget* parent = nullptr);
};
