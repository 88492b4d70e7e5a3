// The Qt view of a property sheet model: one tab per page, OK, Cancel and Apply.
// A page is shown by its registered view, or by a generic form. All page views are
// made when the sheet opens, so that it opens at the size of its largest page with
// every tab's label in view; the page models are initialized on first activation.
// The first change on a page marks it modified and enables Apply. Ctrl+Tab and
// Ctrl+Shift+Tab change the tab from any control of the sheet.
#pragma once

#include "platform/CPropertySheetModel.h"

#include <QDialog>
#include <functional>
#include <vector>

class CModelPageView;
class QPushButton;
class QTabWidget;

class CPropertySheetView : public QDialog {
    Q_OBJECT
public:
    using PageFactory = std::function<CModelPageView*(CPropertyPageModel&, QWidget*)>;

    // pageFactory may return nullptr; the page then gets the generic form.
    CPropertySheetView(CPropertySheetModel& sheet, PageFactory pageFactory, QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return m_tabs; }
    CModelPageView* PageView(int index) const;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Ctrl+Tab and Ctrl+Shift+Tab move to the next and previous tab from every control,
    // before the control itself sees them (a combo box would take them for a search).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CModelPageView* EnsurePageView(int index);
    void OnTabChanged(int index);
    void Command(int id);
    void PushActive();
    void Refresh();
    // The cursor goes into the active page's first text field, if it has one.
    void FocusFirstTextField();

    CPropertySheetModel& m_sheet;
    PageFactory m_pageFactory;
    QTabWidget* m_tabs;
    QPushButton* m_apply;
    std::vector<CModelPageView*> m_views;
};
