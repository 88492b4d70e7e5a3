#include "app/AppStartup.h"

#include "app/AppCommandLine.h"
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
#include "platform/cp932.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtMeasureDC.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QStatusBar>

#include <clocale>
#include <cstdio>
#include <vector>

namespace {

std::vector<CString> ProgramArguments(const QStringList& arguments)
{
    std::vector<CString> converted;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        converted.push_back(FromNativePath(arguments[i].toStdString()));
    return converted;
}

} // namespace

int RunVarndel(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    // The usage and the shell's print commands need no display, so they are read before
    // Qt looks for one (its own options are still among the arguments then).
    std::vector<CString> raw;
    for (int i = 1; i < argc; ++i)
        raw.push_back(FromNativePath(argv[i]));
    const AppCommandLine early = AppCommandLine::Parse(raw);
    if (early.help) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    const bool shellPrint = early.print;
    if (shellPrint && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own options (its "-display NAME" among them) as given, before Qt takes them out.
    QStringList startArguments;
    for (int i = 0; i < argc; ++i)
        startArguments << QString::fromLocal8Bit(argv[i]);
    QApplication app(argc, argv);
    // Qt has taken its own options out of the arguments: what is left is the program's.
    const std::vector<CString> arguments = ProgramArguments(QApplication::arguments());
    const AppCommandLine commandLine = AppCommandLine::Parse(arguments);
    if (!commandLine.unknownOption.IsEmpty()) {
        std::fprintf(stderr, "varndel: unknown option %s\n\n%s", Cp932ToUtf8(commandLine.unknownOption.str()).c_str(),
                     AppUsage().c_str());
        return 2;
    }
    // Numbers in files and on screen always use the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("ObrenSoft"));
    QApplication::setApplicationName(QStringLiteral("Varndel"));
    InstallQtTranslations(app);
    UseJapaneseLocale(app);
    // Files opened from the desktop while the program runs go to the running program.
    CSingleInstance instance(CSingleInstance::DefaultSocketPath(startArguments));
    QStringList files;
    for (const CString& file : commandLine.files)
        files << QString::fromStdString(ToNativePath(file));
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
        options.arguments = arguments;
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
