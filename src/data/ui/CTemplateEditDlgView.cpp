/*
 * Builds the template edit dialog: the title, two drop lists, the column list, and the category
 * list with in-place editing inside a group box that also holds four buttons and the auxiliary
 * attribute combo, plus save, save-as and close. Most controls act through the binder. SyncExtras
 * copies what the binder does not handle, namely the group box's enabled state and the window
 * title, and is called after every action that can change the model. The close box is routed to
 * IDC_TEMPLATE_CLOSE, and the window closes only once the model has ended.
 */
#include "data/ui/CTemplateEditDlgView.h"

#include "platform/qt/ControlNames.h"

#include "common/ui/CEditListWidget.h"
#include "platform/qt/QtText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>

namespace {

// A drop-down list that reports its opening before the list shows.
class CDropNotifyCombo : public QComboBox {
public:
    CDropNotifyCombo(std::function<void()> onDrop, QWidget* parent) : QComboBox(parent), m_onDrop(std::move(onDrop)) {}
    void showPopup() override
    {
        // The callback runs before the base showPopup, so the model can refill the items before
        // the list appears.
        if (m_onDrop)
            m_onDrop();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_onDrop;
};

// Rows a few pixels taller than the list's default.
class CPaddedRowDelegate : public QStyledItemDelegate {
public:
    CPaddedRowDelegate(int padding, QObject* parent) : QStyledItemDelegate(parent), m_padding(padding) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Adds the given padding to the style's row height: a padding of 4 turns 20 pixels into
        // 24.
        size.setHeight(size.height() + m_padding);
        return size;
    }

private:
    int m_padding;
};

} // namespace

CTemplateEditDlgView::CTemplateEditDlgView(CTemplateEditDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent), m_dlg(dlg)
{
    CControlBinder& binder = Binder();
    auto* title = new QLineEdit(this);
    title->setObjectName(ControlObjectName(IDC_TEMPLATE_TITLE));
    binder.Bind(IDC_TEMPLATE_TITLE, title);

    auto dropList = [this, &binder](int id) {
        // Each drop list reports CBN_DROPDOWN to the model under its own id.
        auto* combo = new CDropNotifyCombo([this, id] { Binder().Notify(id, CBN_DROPDOWN); }, this);
        combo->setObjectName(ControlObjectName(id));
        binder.Bind(id, combo);
        // A chosen item can change the model's state, so the extras are synced afterwards.
        connect(combo, &QComboBox::activated, this, [this] { SyncExtras(); });
        return combo;
    };
    QComboBox* notation = dropList(IDC_TEMPLATE_NOTATION);
    QComboBox* position = dropList(IDC_TEMPLATE_POSITION);

    // The padding comes from the model, and one delegate serves both lists.
    auto* delegate = new CPaddedRowDelegate(dlg.m_rowPadding, this);
    auto* columns = new QListWidget(this);
    columns->setObjectName(ControlObjectName(IDC_TEMPLATE_COLUMNS));
    columns->setItemDelegate(delegate);
    binder.Bind(IDC_TEMPLATE_COLUMNS, columns);
    // Changing the column can enable or disable the category group.
    connect(columns, &QListWidget::currentRowChanged, this, [this] { SyncExtras(); });

    auto* categories = new CEditListWidget(dlg.m_categoryList, this);
    categories->setObjectName(ControlObjectName(IDC_TEMPLATE_CATEGORIES));
    categories->setItemDelegate(delegate);
    binder.Bind(IDC_TEMPLATE_CATEGORIES, categories);
    connect(categories, &QListWidget::currentRowChanged, this, [this] { SyncExtras(); });

    auto button = [this, &binder](int id) {
        auto* b = new QPushButton(this);
        b->setObjectName(ControlObjectName(id));
        b->setAutoDefault(false);
        binder.BindButton(id, b);
        // Connected after BindButton, so the sync runs after the binder's handling of the click.
        connect(b, &QPushButton::clicked, this, [this] { SyncExtras(); });
        return b;
    };

    m_group = new QGroupBox(ToQString("属性編集"), this);
    m_group->setObjectName(ControlObjectName(IDC_TEMPLATE_CATEGORY_GROUP));
    auto* auxLabel = new QLabel(m_group);
    auxLabel->setObjectName(ControlObjectName(IDC_TEMPLATE_AUX_LABEL));
    binder.Bind(IDC_TEMPLATE_AUX_LABEL, auxLabel);
    auto* aux = new QComboBox(m_group);
    aux->setObjectName(ControlObjectName(IDC_TEMPLATE_AUX_ATTR));
    binder.Bind(IDC_TEMPLATE_AUX_ATTR, aux);
    // Focus-in on the combo is caught here and reported as CBN_SETFOCUS, because QComboBox has no
    // focus signal.
    aux->installEventFilter(this);
    m_auxCombo = aux;

    auto* groupLayout = new QGridLayout(m_group);
    groupLayout->addWidget(categories, 0, 0, 5, 1);
    int row = 0;
    for (int id : {IDC_TEMPLATE_CATEGORY_ADD, IDC_TEMPLATE_CATEGORY_CHANGE, IDC_TEMPLATE_CATEGORY_INSERT,
                   IDC_TEMPLATE_CATEGORY_DELETE})
        groupLayout->addWidget(button(id), row++, 1);
    auto* auxRow = new QHBoxLayout;
    auxRow->addWidget(auxLabel);
    auxRow->addWidget(aux, 1);
    // The auxiliary row goes in row 5 and spans both grid columns, below the list and buttons.
    groupLayout->addLayout(auxRow, 5, 0, 1, 2);

    auto* form = new QFormLayout;
    form->addRow(ToQString("ﾀｲﾄﾙ"), title);
    form->addRow(ToQString("不連続面表記形式"), notation);
    form->addRow(ToQString("位置表記形式"), position);

    auto* middle = new QHBoxLayout;
    middle->addWidget(columns, 1);
    // The column list and the group share extra width 1 to 2.
    middle->addWidget(m_group, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int id : {IDC_TEMPLATE_SAVE, IDC_TEMPLATE_SAVE_AS, IDC_TEMPLATE_CLOSE})
        buttons->addWidget(button(id));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(560, 400);

    binder.Pull();
    // Syncs the extras once at the start, after Pull.
    SyncExtras();
}

void CTemplateEditDlgView::SyncExtras()
{
    if (m_group)
        m_group->setEnabled(m_dlg.Controls().IsEnabled(IDC_TEMPLATE_CATEGORY_GROUP));
    // An empty model title leaves the current window title unchanged.
    if (!m_dlg.GetWindowText().IsEmpty())
        setWindowTitle(ToQString(m_dlg.GetWindowText().str()));
}

void CTemplateEditDlgView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // The hidden default button of the dialog: Enter reaches the model's OK handling
        // unless a push button has the focus.
        if (!qobject_cast<QPushButton*>(focusWidget())) {
            Binder().Command(IDOK);
            SyncExtras();
            event->accept();
            return;
        }
    }
    CModelDialogView::keyPressEvent(event);
    // Synced after the base handling, because that handling may have reached the model.
    SyncExtras();
}

void CTemplateEditDlgView::closeEvent(QCloseEvent* event)
{
    // If the model has not ended, the close command is sent. If the model is still open
    // afterwards, ignoring the event keeps the window up, and a model that has already ended
    // closes without another command.
    if (!m_dlg.IsEnded()) {
        Binder().Command(IDC_TEMPLATE_CLOSE);
        SyncExtras();
    }
    if (m_dlg.IsEnded())
        event->accept();
    else
        event->ignore();
}

bool CTemplateEditDlgView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_auxCombo && event->type() == QEvent::FocusIn)
        Binder().Notify(IDC_TEMPLATE_AUX_ATTR, CBN_SETFOCUS);
    // Passes the event on to the base filter, so the combo's own handling is not stopped.
    return CModelDialogView::eventFilter(watched, event);
}
