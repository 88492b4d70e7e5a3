#include "app/AppStartup.h"

#include "data/ui/DataDialogViews.h"
#include "platform/MeasureDC.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtMeasureDC.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <clocale>

int RunVarndel(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Numbers in files and on screen always use the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("ObrenSoft"));
    QApplication::setApplicationName(QStringLiteral("Varndel"));
    CQtUiServices ui;
    SetUiServices(&ui);
    RegisterDataDialogViews(ui);
    InstallQtMeasureDC();
    QMainWindow window;
    window.setWindowTitle(ToQString("Varndel"));
    ui.SetMainWindow(&window);
    ui.SetStatusBar(window.statusBar());
    window.resize(1024, 768);
    window.showMaximized();
    const int result = app.exec();
    SetMeasureDCFactory({});
    SetUiServices(nullptr);
    return result;
}
