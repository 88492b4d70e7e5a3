/*
 * Records each key whose last fresh press went to a window other than the main window. Any release
 * removes its key from that record. A release is swallowed only when it lands in the main window
 * and its key was recorded.
 */
#include "app/CDialogKeyGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

CDialogKeyGuard::CDialogKeyGuard(QWidget* mainWindow) : QObject(mainWindow), m_mainWindow(mainWindow)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool CDialogKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeated events are left alone, so a held key neither adds to the set nor clears it.
    if (!widget || key->isAutoRepeat())
        return false;
    const bool inMainWindow = widget->window() == m_mainWindow;
    if (type == QEvent::KeyPress) {
        if (inMainWindow)
            m_pressedElsewhere.remove(key->key());
        else
            m_pressedElsewhere.insert(key->key());
        return false;
    }
    // The release of a key pressed in a window that has closed meanwhile goes nowhere.
    const bool pressedElsewhere = m_pressedElsewhere.remove(key->key());
    return inMainWindow && pressedElsewhere;
}
