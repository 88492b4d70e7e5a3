/*
 * Shows a dialog model as a QDialog whose binder carries widget changes to the model. accept and
 * reject go through the binder as IDOK and IDCANCEL commands instead of closing at once. After
 * each handler the binder calls AfterHandler, which closes the dialog with the model's result once
 * the model has ended. Also holds the helpers that find and focus the first editable text field.
 */
#include "platform/qt/CModelDialogView.h"

#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

QWidget* FirstTextField(QWidget* root)
{
    if (!root)
        return nullptr;
    QWidget* window = root->window();
    auto usable = [&](QWidget* w) {
        // A field counts only when it is enabled, shown within its window and reachable by Tab.
        if (!w->isEnabled() || !w->isVisibleTo(window) || !(w->focusPolicy() & Qt::TabFocus))
            return false;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return !edit->isReadOnly();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            return !edit->isReadOnly();
        if (auto* edit = qobject_cast<QTextEdit*>(w))
            return !edit->isReadOnly();
        return false;
    };
    // The focus chain is the tab order; it runs through the whole window.
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain())
        if (root->isAncestorOf(w) && usable(w))
            return w;
    // With no field among its descendants, root itself may be the field.
    return usable(root) ? root : nullptr;
}

void FocusTextField(QWidget* field)
{
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    // A one-line field is selected, so that typing replaces it; a text box keeps its
    // text and gets the cursor at its end.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        text->moveCursor(QTextCursor::End);
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
        rich->moveCursor(QTextCursor::End);
}

CModelDialogView::CModelDialogView(CDialogModel& model, QWidget* parent)
    : QDialog(parent), m_model(model), m_binder(new CControlBinder(model, this, [this] { AfterHandler(); }))
{
    if (!model.GetWindowText().IsEmpty())
        setWindowTitle(ToQString(model.GetWindowText().str()));
}

QDialogButtonBox* CModelDialogView::CreateOkCancel()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setObjectName(QStringLiteral("control%1").arg(IDOK));
    cancel->setObjectName(QStringLiteral("control%1").arg(IDCANCEL));
    // accepted/rejected lead to accept()/reject(), which ask the model.
    connect(buttons, &QDialogButtonBox::accepted, this, &CModelDialogView::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CModelDialogView::reject);
    return buttons;
}

void CModelDialogView::BuildGenericLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_binder->BuildGenericForm(form, this);
    layout->addWidget(CreateOkCancel());
    if (windowTitle().isEmpty())
        setWindowTitle(QString::number(m_model.GetDialogId()));
}

void CModelDialogView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const int requested = m_model.GetFocusControl();
    // A requested control that is missing, disabled or hidden falls back to the first text field.
    if (QWidget* w = requested != 0 ? m_binder->Widget(requested) : nullptr) {
        if (w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    FocusTextField(FirstTextField(this));
}

void CModelDialogView::accept()
{
    // The dialog closes only if the model's handler ends it, through AfterHandler.
    m_binder->Command(IDOK);
}

void CModelDialogView::reject()
{
    m_binder->Command(IDCANCEL);
}

void CModelDialogView::AfterHandler()
{
    if (m_model.IsEnded())
        done(m_model.GetResult());
}
