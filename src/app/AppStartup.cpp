#include "app/AppStartup.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QMainWindow>

int RunVarndel(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ObrenSoft"));
    QApplication::setApplicationName(QStringLiteral("Varndel"));
    QMainWindow window;
    window.setWindowTitle(ToQString("Varndel"));
    window.resize(1024, 768);
    window.showMaximized();
    return app.exec();
}
