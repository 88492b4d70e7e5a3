// The Qt view of the data properties dialog: title, multi-line comment, the notation
// and position lists, OK and Cancel.
#pragma once

#include "data/CDataPropDlg.h"
#include "platform/qt/CModelDialogView.h"

class QPlainTextEdit;

class CDataPropDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CDataPropDlgView(CDataPropDlg& dlg, QWidget* parent = nullptr);

    void accept() override;

private:
    CDataPropDlg& m_dlg;
    QPlainTextEdit* m_comment = nullptr;
};
