#include "app/AppStartup.h"

#include "app/CMainFrame.h"
#include "app/CTavixDocView.h"
#include "app/CTavixanApp.h"
#include "data/ui/DataDialogViews.h"
#include "document/ui/DocumentDialogViews.h"
#include "nets/NetItemKinds.h"
#include "nets/ui/NetsDialogViews.h"
#include "pageview/ui/PageViewDialogViews.h"
#include "platform/MeasureDC.h"
#include "platform/PathUtil.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtMeasureDC.h"
#include "platform/qt/QtText.h"

#include <QApplication>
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
    RegisterDocumentDialogViews(ui);
    RegisterNetsDialogViews(ui);
    RegisterPageViewDialogViews(ui);
    RegisterNetItems();
    InstallQtMeasureDC();
    CTavixDocView::Install();

    int result = 0;
    {
        CTavixanApp tavixan;
        AppStartOptions options;
        // Qt has taken its own options out of the arguments.
        const QStringList arguments = QApplication::arguments();
        for (qsizetype i = 1; i < arguments.size(); ++i)
            options.arguments.push_back(FromNativePath(arguments[i].toStdString()));
        if (tavixan.InitInstance(options)) {
            CMainFrame* frame = tavixan.GetMainFrame();
            ui.SetMainWindow(frame);
            ui.SetStatusBar(frame->statusBar());
            result = app.exec();
        } else {
            result = 1;
        }
        tavixan.ExitInstance();
    }
    SetMeasureDCFactory({});
    SetUiServices(nullptr);
    return result;
}
