#include "app/AppStartup.h"

#include "app/AppDialogViews.h"
#include "app/CConsoleUi.h"
#include "app/CMainFrame.h"
#include "app/CTavixDocView.h"
#include "app/CSingleInstance.h"
#include "app/CTavixanApp.h"
#include "app/DesktopIntegration.h"
#include "depthgraphs/DepthGraphItemKinds.h"
#include "nets/NetItemKinds.h"
#include "platform/HeapTuning.h"
#include "platform/MeasureDC.h"
#include "platform/PathUtil.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtMeasureDC.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QStatusBar>

#include <clocale>
#include <cstring>

namespace {

// Qt's option "-display NAME" names the X display in place of $DISPLAY; the program
// tells its display by $DISPLAY (the hand-over of files), so the option goes there too.
void TakeDisplayOption(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0) {
            qputenv("DISPLAY", argv[i + 1]);
            return;
        }
    }
}

} // namespace

int RunVarndel(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    // The shell's print commands print without a window, so they need no display.
    bool shellPrint = false;
    for (int i = 1; i < argc; ++i)
        shellPrint = shellPrint || IsShellPrintOption(argv[i]);
    if (shellPrint && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TakeDisplayOption(argc, argv);
    QApplication app(argc, argv);
    // Numbers in files and on screen always use the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("ObrenSoft"));
    QApplication::setApplicationName(QStringLiteral("Varndel"));
    InstallQtTranslations(app);
    UseJapaneseLocale(app);
    // Files opened from the desktop while the program runs go to the running program.
    CSingleInstance instance;
    const QStringList files = DocumentArguments(QApplication::arguments().mid(1));
    if (!shellPrint && !files.isEmpty() && instance.HandOver(files))
        return 0;
    CQtUiServices ui;
    CConsoleUi console;
    SetUiServices(shellPrint ? static_cast<IUiServices*>(&console) : &ui);
    RegisterAllDialogViews(ui);
    RegisterNetItems();
    RegisterDepthGraphItems();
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
        if (tavixan.InitInstance(options) && tavixan.IsShellPrintOnly()) {
            result = tavixan.GetShellPrintResult();
        } else if (tavixan.GetMainFrame()) {
            CMainFrame* frame = tavixan.GetMainFrame();
            ui.SetMainWindow(frame);
            ui.SetStatusBar(frame->statusBar());
            RegisterDesktopFileTypes(QCoreApplication::applicationFilePath());
            instance.Listen([frame](const QStringList& handed) { frame->OpenFilesFromDesktop(handed); });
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
