// The Qt view of a CEditListBox: a list of the rows with an in-place editor (a
// QLineEdit inside the list's viewport) laid over the edited row while an edit runs.
// Typed text goes to the list box's editor at once, so the owning dialog's commit
// reads it. The editor forwards no keys itself: Enter and Escape reach the dialog's
// default and cancel handling, which decide to commit or cancel.
//
// The list box must outlive the widget. Inside a dialog view the widget may also be
// bound to the list's control with CControlBinder::Bind (for LBN_SELCHANGE and
// LBN_DBLCLK to reach the model).
#pragma once

#include "common/CEditListBox.h"

#include <QListWidget>

class QLineEdit;

class CEditListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit CEditListWidget(CEditListBox& list, QWidget* parent = nullptr);
    ~CEditListWidget() override;

    CEditListBox& List() const { return m_list; }
    QLineEdit* Editor() const { return m_editor; }
    // Shows the list box's rows, selection and edit state.
    void Refresh();

signals:
    // The editor lost the focus while an edit runs (the dialog may cancel the edit).
    void editorFocusLost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void OnChange(CEditListBox::Change change);
    void PlaceEditor();

    CEditListBox& m_list;
    QLineEdit* m_editor;
    bool m_refreshing = false;
};
