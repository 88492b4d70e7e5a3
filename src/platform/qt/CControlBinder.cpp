/*
 * Keeps bound Qt widgets and the dialog model's control store in step. The Bind calls record each
 * widget by control id and connect its signals to Command or Notify. Pull copies the store into
 * every live widget, and Push copies the widgets back. Each handler call runs Push, then the
 * model's handler, then AfterHandler, which pulls again unless the model has ended and then runs
 * the view's callback. While Pull runs, m_pulling is set so that the signals it causes send no
 * notifications, and radio buttons of one store group share a QButtonGroup keyed by the group's
 * first id.
 */
#include "platform/qt/CControlBinder.h"

#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The caption of buttons, checks and labels: the window text once something set it.
QString Caption(const ControlState& c)
{
    return ToQString(c.text.IsEmpty() ? c.label.str() : c.text.str());
}

// The store's item strings in order, compared with a combo box's or list's current items so that
// those are rebuilt only when they differ.
QStringList Items(const ControlState& c)
{
    QStringList items;
    for (const CString& item : c.items)
        items << ToQString(item.str());
    return items;
}

} // namespace

// m_focusRequests starts at the model's current count, so only focus requests the model raises
// after construction move the focus in Pull.
CControlBinder::CControlBinder(CDialogModel& model, QObject* parent, std::function<void()> afterHandler)
    : QObject(parent), m_model(model), m_after(std::move(afterHandler)), m_focusRequests(model.GetFocusRequests())
{
}

void CControlBinder::Bind(int id, QLineEdit* edit)
{
    m_bindings[id] = {edit, Binding::Type::Edit};
    // textEdited fires for the user's edits and not for setText, so the text Pull writes sends no
    // EN_CHANGE.
    connect(edit, &QLineEdit::textEdited, this, [this, id] { Notify(id, EN_CHANGE); });
}

void CControlBinder::BindCheck(int id, QAbstractButton* button)
{
    m_bindings[id] = {button, Binding::Type::Check};
    // Joining here and again in PullOne lets a radio group the store declares after binding still
    // collect its buttons.
    JoinRadioGroup(id, button);
    connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
}

void CControlBinder::JoinRadioGroup(int id, QAbstractButton* button)
{
    // RadioGroupOf gives the first id of the control's store group, or 0 when it is in none; that
    // first id keys m_radioGroups, so every member of the group finds the same QButtonGroup.
    const int first = m_model.Controls().RadioGroupOf(id);
    if (first == 0)
        return;
    // A reference into the map: a new entry starts null, and assigning the new group to it stores
    // it there.
    QButtonGroup*& group = m_radioGroups[first];
    if (!group) {
        // Parented to the binder, so the group is deleted with it.
        group = new QButtonGroup(this);
        group->setExclusive(true);
    }
    // A button the view put into a group of its own stays there.
    if (!button->group())
        group->addButton(button, id);
}

void CControlBinder::BindButton(int id, QAbstractButton* button)
{
    m_bindings[id] = {button, Binding::Type::Button};
    connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
}

void CControlBinder::Bind(int id, QComboBox* combo)
{
    m_bindings[id] = {combo, Binding::Type::Combo};
    // activated fires only for the user's choices, so a selection set by Pull sends no
    // CBN_SELCHANGE.
    connect(combo, &QComboBox::activated, this, [this, id] { Notify(id, CBN_SELCHANGE); });
    if (combo->isEditable())
        connect(combo, &QComboBox::editTextChanged, this, [this, id] {
            // Edit text set while Pull runs raises no CBN_EDITCHANGE.
            if (!m_pulling)
                Notify(id, CBN_EDITCHANGE);
        });
}

void CControlBinder::Bind(int id, QListWidget* list)
{
    m_bindings[id] = {list, Binding::Type::List};
    connect(list, &QListWidget::currentRowChanged, this, [this, id] {
        // setCurrentRow in PullOne also raises this signal, so a pull's own row change is ignored
        // here.
        if (!m_pulling)
            Notify(id, LBN_SELCHANGE);
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this, id] { Notify(id, LBN_DBLCLK); });
}

void CControlBinder::Bind(int id, QLabel* label)
{
    m_bindings[id] = {label, Binding::Type::Label};
}

QWidget* CControlBinder::Widget(int id) const
{
    auto it = m_bindings.find(id);
    // Null for an unbound id, and also once the bound widget is destroyed, since the QPointer then
    // reads null.
    return it == m_bindings.end() ? nullptr : it->second.widget.data();
}

void CControlBinder::BuildGenericForm(QFormLayout* form, QWidget* parent)
{
    const CControlStore& store = m_model.Controls();
    // One row per store id, in the store's order; OK and Cancel are left to the view's own
    // buttons.
    for (int id : store.Ids()) {
        if (id == IDOK || id == IDCANCEL)
            continue;
        const ControlState& c = *store.Find(id);
        // A control with no label is captioned by its id, so control 1001 shows as 1001. Only
        // combo boxes, lists and edits use this caption.
        const QString label = c.label.IsEmpty() ? QString::number(id) : ToQString(c.label.str());
        QWidget* widget = nullptr;
        switch (c.kind) {
        case ControlKind::Static: {
            auto* w = new QLabel(parent);
            Bind(id, w);
            // Labels, checks and buttons take a row with no caption, because Pull sets their own
            // text as the caption.
            form->addRow(w);
            widget = w;
            break;
        }
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: {
            QAbstractButton* w = c.kind == ControlKind::CheckBox ? static_cast<QAbstractButton*>(new QCheckBox(parent))
                                                                   : static_cast<QAbstractButton*>(new QRadioButton(parent));
            BindCheck(id, w);
            form->addRow(w);
            widget = w;
            break;
        }
        case ControlKind::Button: {
            auto* w = new QPushButton(parent);
            BindButton(id, w);
            form->addRow(w);
            widget = w;
            break;
        }
        case ControlKind::ComboBox:
        case ControlKind::DropList: {
            auto* w = new QComboBox(parent);
            w->setEditable(c.kind == ControlKind::ComboBox);
            Bind(id, w);
            form->addRow(label, w);
            widget = w;
            break;
        }
        case ControlKind::ListBox: {
            auto* w = new QListWidget(parent);
            Bind(id, w);
            form->addRow(label, w);
            widget = w;
            break;
        }
        case ControlKind::Edit:
        // Unknown kinds fall back to a line edit, so every kind sets widget and the line below
        // always has a widget.
        case ControlKind::Unknown: {
            auto* w = new QLineEdit(parent);
            Bind(id, w);
            form->addRow(label, w);
            widget = w;
            break;
        }
        }
        // Names like control1001 follow the pattern CreateOkCancel gives the OK and Cancel
        // buttons.
        widget->setObjectName(QStringLiteral("control%1").arg(id));
    }
    // One Pull fills all the new widgets from the store.
    Pull();
}

void CControlBinder::Pull()
{
    // Set around the loop so that the signals the updates raise are not sent back into the model.
    m_pulling = true;
    for (const auto& [id, b] : m_bindings)
        if (b.widget)
            PullOne(id, b);
    m_pulling = false;

    // A failed exchange names the control to correct.
    const int focus = m_model.GetFocusControl();
    // Only a request raised since the last Pull moves the focus, so the same focus control is not
    // taken again on every Pull.
    if (focus != 0 && m_model.GetFocusRequests() != m_focusRequests) {
        if (QWidget* w = Widget(focus)) {
            w->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->selectAll();
        }
    }
    // Recorded even when no focus moved, so that a later Pull acts only on newer requests.
    m_focusRequests = m_model.GetFocusRequests();
}

void CControlBinder::PullOne(int id, const Binding& b)
{
    const ControlState* found = m_model.Controls().Find(id);
    // An id that is bound but absent from the store leaves its widget as it is.
    if (!found)
        return;
    const ControlState& c = *found;
    QWidget* w = b.widget;
    const QSignalBlocker block(w);
    w->setEnabled(c.enabled);
    w->setVisible(c.visible);
    switch (b.type) {
    case Binding::Type::Edit: {
        auto* edit = static_cast<QLineEdit*>(w);
        const QString text = ToQString(c.text.str());
        // Comparing first keeps the cursor and selection of a line edit whose text is unchanged.
        if (edit->text() != text)
            edit->setText(text);
        edit->setReadOnly(c.readOnly);
        break;
    }
    case Binding::Type::Check: {
        auto* button = static_cast<QAbstractButton*>(w);
        JoinRadioGroup(id, button); // the store may have declared the group since
        button->setText(Caption(c));
        // Made checkable here, because PushOne writes back only checkable buttons.
        button->setCheckable(true);
        const bool checked = c.check == BST_CHECKED;
        if (button->isChecked() != checked) {
            // An exclusive group keeps its checked button; the store may clear it.
            QButtonGroup* group = button->group();
            const bool groupExclusive = group && group->exclusive();
            const bool autoExclusive = button->autoExclusive();
            if (group)
                group->setExclusive(false);
            // A radio button outside any group is exclusive among its siblings through
            // autoExclusive, so that is lifted too while the check changes.
            button->setAutoExclusive(false);
            button->setChecked(checked);
            button->setAutoExclusive(autoExclusive);
            if (group)
                group->setExclusive(groupExclusive);
        }
        break;
    }
    case Binding::Type::Button:
        static_cast<QAbstractButton*>(w)->setText(Caption(c));
        break;
    case Binding::Type::Label:
        static_cast<QLabel*>(w)->setText(Caption(c));
        break;
    case Binding::Type::Combo: {
        auto* combo = static_cast<QComboBox*>(w);
        const QStringList items = Items(c);
        QStringList current;
        for (int i = 0; i < combo->count(); ++i)
            current << combo->itemText(i);
        // The items are rebuilt only when they differ from the store's.
        if (current != items) {
            combo->clear();
            combo->addItems(items);
        }
        // An out-of-range or negative selection shows none: with three items, a selection of 5
        // becomes -1.
        combo->setCurrentIndex(c.selection >= 0 && c.selection < combo->count() ? c.selection : -1);
        // The store's text overrides the selected item's text in an editable combo. It is set
        // after the index, because setCurrentIndex replaces the edit text.
        if (combo->isEditable() && combo->currentText() != ToQString(c.text.str()))
            combo->setEditText(ToQString(c.text.str()));
        break;
    }
    case Binding::Type::List: {
        auto* list = static_cast<QListWidget*>(w);
        const QStringList items = Items(c);
        QStringList current;
        for (int i = 0; i < list->count(); ++i)
            current << list->item(i)->text();
        if (current != items) {
            list->clear();
            list->addItems(items);
        }
        list->setCurrentRow(c.selection >= 0 && c.selection < list->count() ? c.selection : -1);
        break;
    }
    }
}

void CControlBinder::Push()
{
    // Widgets that have been destroyed are skipped.
    for (const auto& [id, b] : m_bindings)
        if (b.widget)
            PushOne(id, b);
}

void CControlBinder::PushOne(int id, const Binding& b)
{
    CControlStore& store = m_model.Controls();
    QWidget* w = b.widget;
    switch (b.type) {
    case Binding::Type::Edit:
        store.Get(id).text = FromQString(static_cast<QLineEdit*>(w)->text());
        break;
    case Binding::Type::Check: {
        auto* button = static_cast<QAbstractButton*>(w);
        // A button that was never made checkable leaves the store's check as it is.
        if (button->isCheckable())
            store.SetCheck(id, button->isChecked() ? BST_CHECKED : BST_UNCHECKED);
        break;
    }
    case Binding::Type::Combo: {
        auto* combo = static_cast<QComboBox*>(w);
        ControlState& c = store.Get(id);
        c.selection = combo->currentIndex();
        if (combo->isEditable()) {
            c.text = FromQString(combo->currentText());
            // Typed text that is not the selected item leaves no selection.
            if (c.selection >= 0 && combo->itemText(c.selection) != combo->currentText())
                c.selection = combo->findText(combo->currentText(), Qt::MatchFixedString);
        } else {
            // A drop list's text is its selected item's text, or empty with no selection.
            c.text = c.selection >= 0 ? FromQString(combo->itemText(c.selection)) : std::string();
        }
        break;
    }
    case Binding::Type::List:
        store.Get(id).selection = static_cast<QListWidget*>(w)->currentRow();
        break;
    case Binding::Type::Button:
    case Binding::Type::Label:
        break;
    }
}

void CControlBinder::Command(int id)
{
    // Push runs first, so the handler sees what is on screen.
    Push();
    // OK and Cancel do not count as the user's changes, so they never mark a page modified.
    if (id != IDOK && id != IDCANCEL)
        NoteUserChange();
    m_model.OnCommand(id);
    AfterHandler();
}

void CControlBinder::Notify(int id, int code)
{
    // Signals raised while Pull runs reach no handler.
    if (m_pulling)
        return;
    Push();
    // A double click does not count as a change.
    if (code != LBN_DBLCLK)
        NoteUserChange();
    m_model.OnNotify(id, code);
    AfterHandler();
}

void CControlBinder::NoteUserChange()
{
    if (m_onChange)
        m_onChange();
}

void CControlBinder::AfterHandler()
{
    // An ended model is not pulled into widgets about to close; the callback still runs so that
    // the view can end itself.
    if (m_model.IsEnded()) {
        if (m_after)
            m_after();
        return;
    }
    Pull();
    if (m_after)
        m_after();
}
