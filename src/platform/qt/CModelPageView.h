// Base of the Qt view of a property page model, shown under a tab of the sheet view.
#pragma once

#include "platform/CPropertyPageModel.h"
#include "platform/qt/CControlBinder.h"

#include <QWidget>
#include <functional>

class CModelPageView : public QWidget {
    Q_OBJECT
public:
    CModelPageView(CPropertyPageModel& page, QWidget* parent = nullptr);

    CPropertyPageModel& Page() const { return m_page; }
    CControlBinder& Binder() const { return *m_binder; }

    // A form of all controls of the page.
    void BuildGenericLayout();
    // Shows the page's model again (the sheet calls it after every handler and when
    // the page is activated). Views that show more than the bound controls add theirs.
    virtual void Reload() { m_binder->Pull(); }
    // Runs after every handler of the page (the sheet view sets it).
    void SetAfterHandler(std::function<void()> after) { m_after = std::move(after); }

private:
    CPropertyPageModel& m_page;
    CControlBinder* m_binder;
    std::function<void()> m_after;
};
