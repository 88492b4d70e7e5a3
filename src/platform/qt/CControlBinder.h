// Binds Qt widgets to the control store of a dialog model: shows the store in the
// widgets (Pull), writes the widgets back (Push), and turns clicks and changes into
// the model's handlers. Dialog and page views own one each.
#pragma once

#include "platform/CDialogModel.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

class CControlBinder : public QObject {
    Q_OBJECT
public:
    // afterHandler runs after every handler the binder calls (the view ends itself
    // there when the model has ended).
    CControlBinder(CDialogModel& model, QObject* parent, std::function<void()> afterHandler = {});

    CDialogModel& Model() const { return m_model; }

    void Bind(int id, QLineEdit* edit);
    // Check boxes and radio buttons; a click sends OnCommand(id). The radio buttons of
    // one group of the store go into one exclusive button group, so that a click or an
    // arrow key moves the choice, whatever widget holds them.
    void BindCheck(int id, QAbstractButton* button);
    // Push buttons; a click sends OnCommand(id).
    void BindButton(int id, QAbstractButton* button);
    void Bind(int id, QComboBox* combo);
    void Bind(int id, QListWidget* list);
    void Bind(int id, QLabel* label);

    QWidget* Widget(int id) const;

    // Adds one widget per control of the store (except IDOK and IDCANCEL) to form and
    // binds it: the view of a model that has no view of its own.
    void BuildGenericForm(QFormLayout* form, QWidget* parent);

    void Pull();
    void Push();
    // Push, the handler, Pull, then the after-handler callback.
    void Command(int id);
    void Notify(int id, int code);

    // Called on every change the user makes through the bound controls (before the
    // model's handler runs); a view that edits the model past the binder calls
    // NoteUserChange itself. The property sheet marks its page modified here.
    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    void NoteUserChange();

private:
    struct Binding {
        QPointer<QWidget> widget;
        enum class Type { Edit, Check, Button, Combo, List, Label } type;
    };
    void PullOne(int id, const Binding& b);
    void PushOne(int id, const Binding& b);
    void AfterHandler();
    // Puts a bound radio button into the button group of its store group.
    void JoinRadioGroup(int id, QAbstractButton* button);

    CDialogModel& m_model;
    std::function<void()> m_after;
    std::map<int, Binding> m_bindings;
    std::map<int, QButtonGroup*> m_radioGroups; // by the first id of the store's group
    std::function<void()> m_onChange;
    int m_focusRequests = 0;
    bool m_pulling = false;
};
