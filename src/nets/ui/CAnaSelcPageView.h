// The Qt view of the analysis-plane selector page: the candidate planes as a check list
// in a fixed-pitch font, the texts of the two analysis planes, "適用" and "選択解除".
#pragma once

#include "nets/CAnaSelcPage.h"
#include "platform/qt/CModelPageView.h"

class QListWidget;
class QListWidgetItem;

class CAnaSelcPageView : public CModelPageView {
    Q_OBJECT
public:
    CAnaSelcPageView(CAnaSelcPage& page, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    // Shows the page's rows and checks again when they changed.
    void ReloadList();
    void Reload() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnItemChanged(QListWidgetItem* item);
    void Press(int id);

    CAnaSelcPage& m_page;
    QListWidget* m_list;
    int m_shownChanges = -1;
    bool m_loading = false;
};
