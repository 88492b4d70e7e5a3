// A key that closes a dialog, a message box or a menu does nothing else. The window closes
// on the key's press; its release then reaches the main window, whose data grid and page
// view act on the release of Enter and Esc (Enter opens the cell editor, Esc deselects
// the page item). The guard, installed on the application by the main window, keeps from
// the main window the release of a key that was last pressed in another window.
#pragma once

#include <QObject>
#include <QSet>

class QWidget;

class CDialogKeyGuard : public QObject {
    Q_OBJECT
public:
    // Watches every key of the application for mainWindow (which owns the guard).
    explicit CDialogKeyGuard(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_mainWindow;
    // Keys whose last press went to another window and whose release has not come yet.
    QSet<int> m_pressedElsewhere;
};
