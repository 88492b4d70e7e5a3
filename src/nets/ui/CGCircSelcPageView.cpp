/*
 * Builds the great-circle selection view: a fixed-pitch check list mirroring the page's
 * CGCircCheckListBox, check-all and uncheck-all buttons, and strike and dip edits with an add
 * button. Each button is bound to the binder, and a second click connection then calls RefreshList
 * because the handler may change the list. RefreshList copies texts and checks into the widget,
 * creating new items only when the counts differ. User check clicks go back to the box by row.
 */
#include "nets/ui/CGCircSelcPageView.h"

#include "platform/qt/CQtDC.h"
#include "platform/qt/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CGCircSelcPageView::CGCircSelcPageView(CGCircSelcPage& page, QWidget* parent)
    : CModelPageView(page, parent), m_page(page)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("control%1").arg(IDC_GCIRC_SELC_LIST));
    QFont fixed(CQtDC::MapFaceName(CGCircCheckListBox::kFaceName));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    m_list->setFont(fixed);
    connect(m_list, &QListWidget::itemChanged, this, &CGCircSelcPageView::OnItemChanged);

    auto makeEdit = [this](int id) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("control%1").arg(id));
        Binder().Bind(id, edit);
        return edit;
    };
    auto* strikeLabel = new QLabel(this);
    strikeLabel->setObjectName(QStringLiteral("control%1").arg(IDC_GCIRC_SELC_STRIKE_LABEL));
    Binder().Bind(IDC_GCIRC_SELC_STRIKE_LABEL, strikeLabel);
    // The strike caption is a label bound to the binder, while the dip caption is fixed here from
    // the page's control state; it is empty when the page has no state for that control.
    const ControlState* dipState = page.Controls().Find(IDC_GCIRC_SELC_DIP);
    auto* dipLabel = new QLabel(ToQString(dipState ? dipState->label.str() : std::string()), this);
    QLineEdit* strike = makeEdit(IDC_GCIRC_SELC_STRIKE);
    QLineEdit* dip = makeEdit(IDC_GCIRC_SELC_DIP);

    auto makeButton = [this](int id) {
        const ControlState* state = m_page.Controls().Find(id);
        auto* button = new QPushButton(ToQString(state ? state->label.str() : std::string()), this);
        button->setObjectName(QStringLiteral("control%1").arg(id));
        // With autoDefault off, the button does not become the default button that Enter would
        // press.
        button->setAutoDefault(false);
        Binder().BindButton(id, button);
        // After the binder has run the handler: the list may have changed.
        connect(button, &QPushButton::clicked, this, [this] { RefreshList(); });
        return button;
    };

    auto* entry = new QGridLayout;
    entry->addWidget(strikeLabel, 0, 0);
    entry->addWidget(strike, 0, 1);
    entry->addWidget(dipLabel, 1, 0);
    entry->addWidget(dip, 1, 1);
    // The add button spans both entry rows in the third column.
    entry->addWidget(makeButton(IDC_GCIRC_SELC_ADD), 0, 2, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton(IDC_GCIRC_SELC_CHECK_ALL));
    buttons->addWidget(makeButton(IDC_GCIRC_SELC_UNCHECK_ALL));
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addLayout(entry);

    Binder().Pull();
    RefreshList();
}

void CGCircSelcPageView::showEvent(QShowEvent* event)
{
    // The list is refreshed before the base handler runs, so it is current when the page appears.
    RefreshList();
    CModelPageView::showEvent(event);
}

void CGCircSelcPageView::RefreshList()
{
    const CGCircCheckListBox& entries = m_page.GetList();
    // Signals raised while texts and checks are set here are ignored by OnItemChanged rather than
    // written back to the box.
    m_refreshing = true;
    m_list->setUpdatesEnabled(false);
    // Example: 3 items and 3 entries keep their items and only text and checks are updated; if the
    // box grows to 4 entries, the list is cleared and 4 new items are made.
    if (m_list->count() != entries.GetCount()) {
        m_list->clear();
        for (int i = 0; i < entries.GetCount(); ++i) {
            auto* item = new QListWidgetItem(ToQString(entries.GetText(i).str()), m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < entries.GetCount(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        item->setText(ToQString(entries.GetText(i).str()));
        // Only BST_CHECKED shows as checked; any other state shows unchecked.
        item->setCheckState(entries.GetCheck(i) == BST_CHECKED ? Qt::Checked : Qt::Unchecked);
    }
    m_list->setUpdatesEnabled(true);
    m_refreshing = false;
}

void CGCircSelcPageView::Reload()
{
    CModelPageView::Reload();
    RefreshList();
}

void CGCircSelcPageView::OnItemChanged(QListWidgetItem* item)
{
    if (m_refreshing || !item)
        return;
    // The row index matches the box index because the items are created in box order.
    m_page.GetList().SetCheck(m_list->row(item), item->checkState() == Qt::Checked ? BST_CHECKED : BST_UNCHECKED);
    Binder().NoteUserChange();
}
