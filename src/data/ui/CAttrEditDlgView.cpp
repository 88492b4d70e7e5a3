/*
 * Builds the attribute edit dialog's Qt widgets, gives each the object name control<id>, binds it
 * to the model's control id and lays it out on a grid, then pulls the model's state into all of
 * them. An unmodified Enter pressed outside a push button is sent to the model as the IDOK
 * command. Focus entering the auxiliary combo is caught by an event filter and reported to the
 * model as CBN_SETFOCUS. Both lists share one delegate that makes their rows taller.
 */
#include "data/ui/CAttrEditDlgView.h"

#include "common/ui/CEditListWidget.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// Rows 4 pixels taller than the list's default.
class CTallRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Takes the style's own row height and adds 4 pixels, so a 20-pixel row becomes 24.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(size.height() + 4);
        return size;
    }
};

} // namespace

CAttrEditDlgView::CAttrEditDlgView(CAttrEditDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    CControlBinder& binder = Binder();
    auto name = [](int id) { return QStringLiteral("control%1").arg(id); };
    // One delegate, parented to the view, serves both lists.
    auto* delegate = new CTallRowDelegate(this);

    auto* columns = new QListWidget(this);
    columns->setObjectName(name(IDC_ATTR_COLUMNS));
    columns->setItemDelegate(delegate);
    binder.Bind(IDC_ATTR_COLUMNS, columns);

    // The value list edits the model's own value list, which allows renaming in place.
    auto* values = new CEditListWidget(dlg.ValueList(), this);
    values->setObjectName(name(IDC_ATTR_VALUES));
    values->setItemDelegate(delegate);
    binder.Bind(IDC_ATTR_VALUES, values);

    auto button = [&](int id) {
        auto* b = new QPushButton(this);
        b->setObjectName(name(id));
        // With autoDefault off, a focused button does not become the default, so only the close
        // button reacts to Enter as a default button.
        b->setAutoDefault(false);
        binder.BindButton(id, b);
        return b;
    };
    auto* aux = new QComboBox(this);
    aux->setObjectName(name(IDC_ATTR_AUX));
    binder.Bind(IDC_ATTR_AUX, aux);
    // QComboBox has no focus signal, so focus-in is caught through this view's event filter.
    aux->installEventFilter(this);
    m_auxCombo = aux;

    auto* layout = new QGridLayout(this);
    // The two lists fill rows 0 to 5 of columns 0 and 1. The four buttons occupy rows 0 to 3 of
    // column 2, and row 6 holds the label, the combo and the close button.
    layout->addWidget(columns, 0, 0, 6, 1);
    layout->addWidget(values, 0, 1, 6, 1);
    int row = 0;
    for (int id : {IDC_ATTR_DELETE, IDC_ATTR_CHANGE, IDC_ATTR_ADD, IDC_ATTR_INSERT})
        layout->addWidget(button(id), row++, 2);
    layout->addWidget(new QLabel(ToQString("補助属性"), this), 6, 0);
    layout->addWidget(aux, 6, 1);
    QPushButton* close = button(IDOK);
    close->setDefault(true);
    layout->addWidget(close, 6, 2);
    resize(520, 320);

    // Runs after every control is bound, so each widget shows the model's state.
    binder.Pull();
}

void CAttrEditDlgView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // When a push button has the focus, Enter goes to the base handling instead, so that button
    // acts.
    if (enter && event->modifiers() == Qt::NoModifier && !qobject_cast<QPushButton*>(focusWidget())) {
        // Enter while renaming commits the name; the model decides whether to close.
        Binder().Command(IDOK);
        event->accept();
        return;
    }
    CModelDialogView::keyPressEvent(event);
}

bool CAttrEditDlgView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_auxCombo && event->type() == QEvent::FocusIn)
        Binder().Notify(IDC_ATTR_AUX, CBN_SETFOCUS);
    return CModelDialogView::eventFilter(watched, event);
}
