/*
 * Shows a property sheet model as a tabbed QDialog. Each tab holds an empty holder widget, into
 * which EnsurePageView places the factory's view or a generic form. OnTabChanged and Refresh keep
 * the current tab equal to the model's active page, blocking the tab widget's signals whenever the
 * code changes the tab itself. Every command pushes the active page's widgets into its model, runs
 * the sheet's handler and refreshes; Refresh closes the dialog once the sheet has ended. Page
 * views' change handlers mark their page modified and enable Apply.
 */
#include "platform/qt/CPropertySheetView.h"

#include "platform/qt/CModelDialogView.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertySheetView::CPropertySheetView(CPropertySheetModel& sheet, PageFactory pageFactory, QWidget* parent)
    : QDialog(parent), m_sheet(sheet), m_pageFactory(std::move(pageFactory))
{
    setWindowTitle(ToQString(sheet.GetWindowText().str()));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // Every tab's label shows; the sheet is as wide as the tab row needs.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    layout->addWidget(m_tabs);
    // One slot per page, null until EnsurePageView fills it.
    m_views.assign(size_t(sheet.GetPageCount()), nullptr);
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        auto* holder = new QWidget(m_tabs);
        new QVBoxLayout(holder);
        m_tabs->addTab(holder, ToQString(sheet.GetPage(i)->GetWindowText().str()));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    m_apply->setVisible(sheet.HasApplyButton());
    m_apply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPropertySheetView::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPropertySheetView::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { Command(ID_APPLY_NOW); });
    layout->addWidget(buttons);

    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(sheet.GetActiveIndex());
    }
    // Every page's view exists from the start, so that the sheet opens at a size that
    // holds the largest page and keeps it while the tabs change. A page's model is
    // still initialized only when its tab is first chosen.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        EnsurePageView(i);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheetView::OnTabChanged);
    // The filter goes only on children that exist now, so it comes after every page view is made.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    Refresh();
    // Sized to the larger of the preferred and minimum sizes of the laid-out pages.
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

CModelPageView* CPropertySheetView::PageView(int index) const
{
    // Null for an index out of range or a page that has no view yet.
    return (index >= 0 && index < int(m_views.size())) ? m_views[size_t(index)] : nullptr;
}

CModelPageView* CPropertySheetView::EnsurePageView(int index)
{
    CPropertyPageModel* page = m_sheet.GetPage(index);
    // A page the sheet does not have, or an index past the slots, gets no view.
    if (!page || index >= int(m_views.size()))
        return nullptr;
    if (!m_views[size_t(index)]) {
        QWidget* holder = m_tabs->widget(index);
        CModelPageView* view = m_pageFactory ? m_pageFactory(*page, holder) : nullptr;
        if (!view) {
            view = new CModelPageView(*page, holder);
            view->BuildGenericLayout();
        }
        // After each page handler the whole sheet refreshes, which may close it or switch the tab.
        view->SetAfterHandler([this] { Refresh(); });
        // The first change on a page enables Apply, as SetModified does.
        view->Binder().SetChangeHandler([this, page] {
            page->SetModified(TRUE);
            m_apply->setEnabled(true);
        });
        holder->layout()->addWidget(view);
        m_views[size_t(index)] = view;
    }
    return m_views[size_t(index)];
}

void CPropertySheetView::PushActive()
{
    if (CModelPageView* view = PageView(m_sheet.GetActiveIndex()))
        view->Binder().Push();
}

void CPropertySheetView::OnTabChanged(int index)
{
    const int old = m_sheet.GetActiveIndex();
    // The page being left is pushed before the sheet is asked to change pages, so its model judges
    // its latest values.
    PushActive();
    // When the sheet refuses, the tab goes back to the old page without running this slot again.
    if (!m_sheet.SetActivePage(index)) {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(old);
    } else {
        EnsurePageView(index);
    }
    Refresh();
    FocusFirstTextField();
}

void CPropertySheetView::Command(int id)
{
    PushActive();
    m_sheet.OnCommand(id);
    Refresh();
}

void CPropertySheetView::Refresh()
{
    if (m_sheet.IsEnded()) {
        done(m_sheet.GetResult());
        return;
    }
    // A failed OK may have moved to another page.
    const int active = m_sheet.GetActiveIndex();
    if (m_tabs->currentIndex() != active) {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(active);
    }
    EnsurePageView(active);
    for (CModelPageView* view : m_views)
        if (view)
            view->Reload();
    // Apply stays enabled while any page is modified: pages 0 and 2 clear with page 1 modified
    // still enable it.
    bool modified = false;
    for (int i = 0; i < m_sheet.GetPageCount(); ++i)
        modified = modified || m_sheet.GetPage(i)->IsModified();
    m_apply->setEnabled(modified);
}

void CPropertySheetView::FocusFirstTextField()
{
    CModelPageView* view = PageView(m_sheet.GetActiveIndex());
    if (!view)
        return;
    FocusTextField(FirstTextField(view));
}

void CPropertySheetView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FocusFirstTextField();
}

bool CPropertySheetView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key();
        if ((key->modifiers() & Qt::ControlModifier) && (code == Qt::Key_Tab || code == Qt::Key_Backtab)) {
            const int count = m_tabs->count();
            const bool back = code == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            // Forward adds 1 and back adds count - 1, modulo count: with 3 tabs, back from tab 0
            // gives (0 + 2) % 3 = 2.
            if (count > 1)
                m_tabs->setCurrentIndex((m_tabs->currentIndex() + (back ? count - 1 : 1)) % count);
            // The key is taken even with a single tab, so the control never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CPropertySheetView::accept()
{
    // The dialog closes only when Refresh finds the sheet ended.
    Command(IDOK);
}

void CPropertySheetView::reject()
{
    Command(IDCANCEL);
}
