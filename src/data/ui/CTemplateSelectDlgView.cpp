/*
 * Builds the template selection dialog around a list bound to the model and two side buttons bound
 * as model buttons. The list's check marks are not stored by the list: RefreshChecks rebuilds them
 * from the model's IsRowChecked after the initial Pull, after each side button's click and on each
 * change of current row. A double click on a row accepts the dialog.
 */
#include "data/ui/CTemplateSelectDlgView.h"

#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CTemplateSelectDlgView::CTemplateSelectDlgView(CTemplateSelectDlg& dlg, QWidget* parent)
    : CModelDialogView(dlg, parent), m_dlg(dlg), m_list(new QListWidget(this))
{
    m_list->setObjectName(QStringLiteral("control%1").arg(IDC_TEMPLATE_LIST));
    m_list->setMinimumWidth(280);
    Binder().Bind(IDC_TEMPLATE_LIST, m_list);

    auto button = [this](int id) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("control%1").arg(id));
        // Without auto-default, focusing a side button does not make it the button that Enter
        // presses.
        b->setAutoDefault(false);
        Binder().BindButton(id, b);
        // Connected after the binder, so it runs once the model has handled the click.
        connect(b, &QPushButton::clicked, this, [this] { RefreshChecks(); });
        return b;
    };
    QPushButton* setDefault = button(IDC_TEMPLATE_SET_DEFAULT);
    QPushButton* edit = button(IDC_TEMPLATE_EDIT);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { RefreshChecks(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* side = new QVBoxLayout;
    side->addWidget(setDefault);
    side->addWidget(edit);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(CreateOkCancel());

    Binder().Pull();
    // Runs after Pull, because the rows it marks exist only once Pull has filled the list.
    RefreshChecks();
}

void CTemplateSelectDlgView::RefreshChecks()
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // Clearing ItemIsUserCheckable stops the user from toggling a mark, while setCheckState
        // still shows it, so the model stays the only source of the marks.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setCheckState(m_dlg.IsRowChecked(i) ? Qt::Checked : Qt::Unchecked);
    }
}
