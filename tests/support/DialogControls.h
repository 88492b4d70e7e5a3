// A control of a dialog or property-page view, found by the object name the control binder
// gives it ("control<id>"); null when the view is null or has no such control of that class.
#pragma once

#include <QString>
#include <QWidget>

template <class T>
T* Control(QWidget* view, int id)
{
    return view ? view->findChild<T*>(QStringLiteral("control%1").arg(id)) : nullptr;
}
