// The Qt view of the attribute edit dialog: the category columns, the categories of the
// chosen one with in-place renaming, the four buttons, the auxiliary attribute list and
// "閉じる". Enter reaches the model's OK handling (commits a rename), Escape and the
// close box its cancel handling (drops a rename); only "閉じる" closes.
#pragma once

#include "data/CAttrEditDlg.h"
#include "platform/qt/CModelDialogView.h"

class CAttrEditDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CAttrEditDlgView(CAttrEditDlg& dlg, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_auxCombo = nullptr;
};
