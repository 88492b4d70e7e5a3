// The Qt view of the great-circle selector page: the check list of picked planes and
// records in a fixed-pitch font, the plane entry fields and the three buttons.
#pragma once

#include "nets/CGCircSelcPage.h"
#include "platform/qt/CModelPageView.h"

class QListWidget;
class QListWidgetItem;

class CGCircSelcPageView : public CModelPageView {
    Q_OBJECT
public:
    CGCircSelcPageView(CGCircSelcPage& page, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    // Shows the page's entries and checks again.
    void RefreshList();
    void Reload() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnItemChanged(QListWidgetItem* item);

    CGCircSelcPage& m_page;
    QListWidget* m_list = nullptr;
    bool m_refreshing = false;
};
