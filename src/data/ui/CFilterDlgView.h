// The Qt view of the filter dialog: the condition check list, the two bound edits with
// the change button, the category check list, OK and Cancel. The check lists are kept
// here (the control binder knows plain lists only); a refused input rings the bell.
#pragma once

#include "data/CFilterDlg.h"
#include "platform/qt/CModelDialogView.h"

class QListWidget;
class QListWidgetItem;

class CFilterDlgView : public CModelDialogView {
    Q_OBJECT
public:
    CFilterDlgView(CFilterDlg& dlg, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

private:
    QListWidget* CreateCheckList(int id);
    void OnRowChanged(int id, int row);
    void OnItemChanged(int id, QListWidgetItem* item);
    // Shows the model's rows, checks, selection and enabled state in both lists.
    void PullLists();
    void PullList(int id);
    void AfterModel();

    CFilterDlg& m_dlg;
    QListWidget* m_conditions = nullptr;
    QListWidget* m_categories = nullptr;
    int m_beeps = 0;
    bool m_pulling = false;
};
