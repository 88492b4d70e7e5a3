// The object name every dialog and page view gives the widget of a control id, so that
// tests and the binder find it with findChild.
#pragma once

#include <QString>

inline QString ControlObjectName(int id)
{
    return QStringLiteral("control%1").arg(id);
}
