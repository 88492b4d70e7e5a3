/*
 * Builds the filter dialog. The two check lists are not bound through the binder: this view
 * creates them, writes row and check changes into the model, and redraws them from the model's
 * ControlState in PullLists after every model action. m_pulling stops the redraw's own signals
 * from being sent back to the model. AfterModel also compares the model's beep count with the last
 * one seen and rings the bell when it has changed.
 */
#include "data/ui/CFilterDlgView.h"

#include "platform/qt/ControlNames.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CFilterDlgView::CFilterDlgView(CFilterDlg& dlg, QWidget* parent)
    : CModelDialogView(dlg, parent), m_dlg(dlg), m_beeps(dlg.GetBeepCount())
{
    m_conditions = CreateCheckList(IDC_FILTER_CONDITIONS);
    m_categories = CreateCheckList(IDC_FILTER_CATEGORIES);

    auto label = [this](int id) {
        auto* w = new QLabel(this);
        w->setObjectName(ControlObjectName(id));
        Binder().Bind(id, w);
        return w;
    };
    auto edit = [this](int id) {
        auto* w = new QLineEdit(this);
        w->setObjectName(ControlObjectName(id));
        Binder().Bind(id, w);
        return w;
    };
    auto button = [this](int id) {
        auto* w = new QPushButton(this);
        w->setObjectName(ControlObjectName(id));
        Binder().BindButton(id, w);
        // Runs after the binder's handler: the handler may have rewritten a list row.
        connect(w, &QPushButton::clicked, this, [this] { AfterModel(); });
        return w;
    };

    auto* bounds = new QHBoxLayout;
    bounds->addWidget(label(IDC_FILTER_LOWER_LABEL));
    bounds->addWidget(edit(IDC_FILTER_LOWER));
    bounds->addWidget(label(IDC_FILTER_TILDE));
    bounds->addWidget(label(IDC_FILTER_UPPER_LABEL));
    bounds->addWidget(edit(IDC_FILTER_UPPER));
    QPushButton* apply = button(IDC_FILTER_APPLY);
    apply->setAutoDefault(false);
    bounds->addWidget(apply);

    QPushButton* ok = button(IDOK);
    ok->setDefault(true);
    QPushButton* cancel = button(IDCANCEL);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_conditions);
    layout->addLayout(bounds);
    layout->addWidget(label(IDC_FILTER_DATA_RANGE));
    layout->addWidget(m_categories);
    layout->addLayout(buttons);

    Binder().Pull();
    // The check lists are filled after Pull, from the same model state.
    PullLists();
}

QListWidget* CFilterDlgView::CreateCheckList(int id)
{
    auto* list = new QListWidget(this);
    list->setObjectName(ControlObjectName(id));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each signal carries the list's id, so one pair of handlers serves both lists.
    connect(list, &QListWidget::currentRowChanged, this, [this, id](int row) { OnRowChanged(id, row); });
    connect(list, &QListWidget::itemChanged, this, [this, id](QListWidgetItem* item) { OnItemChanged(id, item); });
    return list;
}

void CFilterDlgView::OnRowChanged(int id, int row)
{
    // Ignores row changes made while PullLists is redrawing.
    if (m_pulling)
        return;
    // The selection is stored in the model before LBN_SELCHANGE, so the model's handling reads the
    // new row.
    m_dlg.Controls().SetCurSel(id, row);
    Binder().Notify(id, LBN_SELCHANGE);
    AfterModel();
}

void CFilterDlgView::OnItemChanged(int id, QListWidgetItem* item)
{
    if (m_pulling || !item)
        return;
    // Clicking a row's check box selects the row and toggles its check.
    QListWidget* list = item->listWidget();
    const int row = list->row(item);
    // The check is stored in the model first, then the row is selected as if it had been clicked.
    m_dlg.SetListCheck(id, row, item->checkState() == Qt::Checked ? BST_CHECKED : BST_UNCHECKED);
    m_dlg.Controls().SetCurSel(id, row);
    Binder().Notify(id, LBN_SELCHANGE);
    AfterModel();
}

void CFilterDlgView::accept()
{
    CModelDialogView::accept();
    // Runs after the model's handling: a refused OK or Cancel still beeps, and the lists are
    // redrawn only if the dialog stayed open.
    AfterModel();
}

void CFilterDlgView::reject()
{
    CModelDialogView::reject();
    AfterModel();
}

void CFilterDlgView::AfterModel()
{
    // Rings once for each change of the count, not once per beep: going from 2 to 4 gives one
    // bell.
    if (m_dlg.GetBeepCount() != m_beeps) {
        m_beeps = m_dlg.GetBeepCount();
        QApplication::beep();
    }
    // Once the dialog has ended, the lists are not redrawn.
    if (!m_dlg.IsEnded())
        PullLists();
}

void CFilterDlgView::PullLists()
{
    m_pulling = true;
    PullList(IDC_FILTER_CONDITIONS);
    PullList(IDC_FILTER_CATEGORIES);
    m_pulling = false;
}

void CFilterDlgView::PullList(int id)
{
    QListWidget* list = id == IDC_FILTER_CONDITIONS ? m_conditions : m_categories;
    const ControlState* state = m_dlg.Controls().Find(id);
    if (!list || !state)
        return;
    // Blocking signals keeps itemChanged and currentRowChanged from firing while items are
    // rewritten.
    const QSignalBlocker block(list);
    const int count = int(state->items.size());
    // Surplus rows are deleted from the end, existing rows are reused and missing ones are
    // created. With 5 rows shown and 3 in the model, rows 4 and 3 are deleted.
    while (list->count() > count)
        delete list->takeItem(list->count() - 1);
    for (int row = 0; row < count; ++row) {
        QListWidgetItem* item = list->item(row);
        if (!item) {
            item = new QListWidgetItem(list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
        const QString text = ToQString(state->items[size_t(row)].str());
        // Text is set only when it differs, so unchanged rows are not touched.
        if (item->text() != text)
            item->setText(text);
        item->setCheckState(m_dlg.GetListCheck(id, row) == BST_CHECKED ? Qt::Checked : Qt::Unchecked);
    }
    const int selection = state->selection;
    // A selection outside 0 to count-1, such as -1, clears the current row.
    list->setCurrentRow(selection >= 0 && selection < count ? selection : -1);
    list->setEnabled(state->enabled);
}
