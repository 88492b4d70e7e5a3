// The Qt view of the template editor. Enter and Escape go to the model's OK and cancel
// handling (commit or cancel an in-place edit, never closing); the close box acts as
// "終了(&X)".
#pragma once

#include "data/CTemplateEditDlg.h"
#include "platform/qt/CModelDialogView.h"

class QGroupBox;

class CTemplateEditDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CTemplateEditDlgView(CTemplateEditDlg& dlg, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the binder does not show: the group box's enabled state and the caption.
    void SyncExtras();

    CTemplateEditDlg& m_dlg;
    QGroupBox* m_group = nullptr;
    QWidget* m_auxCombo = nullptr;
};
