// Base of the Qt view of a dialog model. A subclass builds its widgets, binds them
// with Binder() and calls Binder().Pull(); OK, Cancel, Escape and the close button go
// to the model's handlers, and the view closes when the model calls EndDialog.
// Without a subclass, BuildGenericLayout() shows every control of the store.
#pragma once

#include "platform/CDialogModel.h"
#include "platform/qt/CControlBinder.h"

#include <QDialog>

class QDialogButtonBox;

class CModelDialogView : public QDialog {
    Q_OBJECT
public:
    CModelDialogView(CDialogModel& model, QWidget* parent = nullptr);

    CDialogModel& Model() const { return m_model; }
    CControlBinder& Binder() const { return *m_binder; }

    // A form of all controls with OK and Cancel below.
    void BuildGenericLayout();
    // OK and Cancel buttons bound to IDOK and IDCANCEL.
    QDialogButtonBox* CreateOkCancel();

    void accept() override;
    void reject() override;

protected:
    // The cursor goes where the model asked for it, else into the first text field.
    void showEvent(QShowEvent* event) override;

private:
    void AfterHandler();

    CDialogModel& m_model;
    CControlBinder* m_binder;
};

// The first enabled text field (a line edit or a text box that can be edited) in the
// focus order of root; null when it has none. A dialog puts the cursor there when it
// opens.
QWidget* FirstTextField(QWidget* root);
// Gives the field the focus: a line edit with its text selected, a text box with the
// cursor at the end.
void FocusTextField(QWidget* field);
