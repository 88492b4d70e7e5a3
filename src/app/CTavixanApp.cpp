/*
 * Runs the application: it builds the main frame from paths derived from the program's location,
 * keeps the recent-file list in a settings store between runs, and maps the application commands.
 * InitInstance must succeed before the frame exists; ExitInstance, also called from the destructor
 * while a frame remains, writes the recent list back. Print commands lend a document's page setup
 * to the application with PushPrinter and take it back with PopPrinter. A counter lets these nest,
 * with the application's own printer saved at the first push and restored at the last pop or at
 * exit. A shell print opens one file, prints it directly and stores a result code without showing
 * the window.
 */
#include "app/CTavixanApp.h"

#include "app/AppCommandLine.h"
#include "app/CAboutDlg.h"
#include "app/CDiscoDatFrame.h"
#include "app/CDiscoData.h"
#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CSplashScreenWnd.h"
#include "app/CTavixDocFrame.h"
#include "app/UserGuide.h"
#include "app/CTavixDocView.h"
#include "app/CDiscoDatView.h"
#include "app/QtPrinterSetup.h"
#include "app/SettingsTakeover.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/qt/QtText.h"

#include "ShellResources.h"

#include <QApplication>
#include <QInputDialog>
#include <QPrinterInfo>
#include <QSettings>

#include <csignal>

namespace {
// The first application constructed becomes the global one. The destructor clears it only when it
// is that same object.
CTavixanApp* g_app = nullptr;
const char kAuthorKey[] = "Author";
const char kOrganizationKey[] = "Organization";
} // namespace

CTavixanApp* AfxGetTavixanApp()
{
    return g_app;
}

CTavixanApp::CTavixanApp()
{
    if (!g_app)
        g_app = this;
    AddCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    // Help: the user guide stands in for the help file, whichever help command asks.
    for (UINT id : {ID_HELP_INDEX, ID_HELP_FINDER, ID_HELP, ID_CONTEXT_HELP, ID_DEFAULT_HELP})
        AddCommand(id, [this] { OnHelpContents(); });
    AddCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    AddCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    // The range covers kSize ids starting at ID_FILE_MRU_FILE1, so each id maps to a list index
    // from 0 to kSize - 1.
    AddCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + CRecentFileList::kSize - 1,
                    [this](UINT id) { OnOpenRecentFile(id); });
}

CTavixanApp::~CTavixanApp()
{
    // ExitInstance runs here only while a frame exists. After a failed InitInstance the frame is
    // already gone, so the recent list is not rewritten.
    if (m_mainFrame)
        ExitInstance();
    if (g_app == this)
        g_app = nullptr;
}

BOOL CTavixanApp::InitInstance(const AppStartOptions& options)
{
    // A save past the file-size limit (ulimit -f) fails and is reported as a full disk is,
    // instead of the signal ending the program with every unsaved document.
    std::signal(SIGXFSZ, SIG_IGN);
    // Program folder, base path, and the settings file in the user's settings folder
    // (one an earlier version kept beside the program is taken over there).
    const CString programPath = options.programPath.IsEmpty()
                                    ? FromNativePath(QCoreApplication::applicationFilePath().toStdString())
                                    : options.programPath;
    m_programFolder = GetPathDirectory(programPath);
    // Removing the extension can leave a trailing dot, which is trimmed: "/opt/x/run." becomes
    // "/opt/x/run", and the settings file is then "run.opt".
    m_basePath = ReplacePathExtension(programPath, "");
    if (m_basePath.GetLength() > 0 && m_basePath[m_basePath.GetLength() - 1] == '.')
        m_basePath = CString(m_basePath.c_str(), m_basePath.GetLength() - 1);
    m_settingsFolder = ::GetSettingsFolder();
    const CString settingsFile = GetPathFileName(m_basePath) + ".opt";
    // The takeover runs before SetPath and ReadSxfOptions, so a file taken over is the one they
    // read.
    TakeOverSettingsBesideProgram(m_programFolder, m_settingsFolder, settingsFile);
    m_settings.SetPath(JoinPath(m_settingsFolder, settingsFile));
    ReadSxfOptions();

    // Recent files under "ObrenSoft".
    m_registryFile = options.registryFile;
    {
        // An explicit registry file is read in INI format. Otherwise the platform's settings store
        // is used under the organization and application names. ExitInstance makes the same choice
        // when writing.
        std::unique_ptr<QSettings> registry =
            m_registryFile.isEmpty()
                ? std::make_unique<QSettings>(QStringLiteral("ObrenSoft"), QCoreApplication::applicationName())
                : std::make_unique<QSettings>(m_registryFile, QSettings::IniFormat);
        m_recent.ReadList(*registry);
    }

    SetAppTitle(LoadShellString(AFX_IDS_APP_TITLE));
    m_mainFrame = std::make_unique<CMainFrame>(m_settings, JoinPath(m_settingsFolder, "Template/"));
    m_mainFrame->SetAppTarget(this);
    m_mainFrame->SetRecentFileList(&m_recent);
    m_mainFrame->SetAnalysisOpener(
        [](CMainFrame& frame, const char* path) -> CMdiChildFrame* { return CTavixDocFrame::Create(frame, path); });
    RegisterDataDocumentKind(*m_mainFrame);
    CDiscoData::SetFrameFactory(&CDiscoDatFrame::Create);
    // When Create fails, the frame is dropped before returning FALSE, so the destructor does not
    // call ExitInstance.
    if (!m_mainFrame->Create()) {
        m_mainFrame.reset();
        return FALSE;
    }
    m_mainFrame->resize(1024, 768);
    PrinterPageSetup printer;
    // m_printer keeps its previous value when the frame finds no default printer page.
    if (m_mainFrame->GetDefaultPrinterPage(printer))
        m_printer = printer;

    // A start without a file opens no document; a file that cannot be opened ends the
    // program before its window shows. The shell's print commands print and end.
    const AppCommandLine commandLine = AppCommandLine::Parse(options.arguments);
    const CString file = commandLine.files.empty() ? CString() : commandLine.files.front();
    // A shell print returns TRUE without showing the window or the splash. The outcome is kept in
    // m_shellPrintResult.
    if (commandLine.print) {
        m_shellPrintOnly = true;
        m_shellPrintResult = RunShellPrint(commandLine.printTarget, file);
        return TRUE;
    }
    // A file given on the command line that fails to open drops the frame and ends the start with
    // FALSE.
    if (!file.IsEmpty() && !m_mainFrame->OpenDocumentFile(file)) {
        m_mainFrame.reset();
        return FALSE;
    }

    if (options.showWindow)
        m_mainFrame->showMaximized();
    if (options.showSplash) {
        CSplashScreenWnd::EnableSplashScreen(TRUE);
        CSplashScreenWnd::ShowSplashScreen(m_mainFrame.get());
    }
    return TRUE;
}

void CTavixanApp::ExitInstance()
{
    // The application's own printer is restored first, in case a lend is still open.
    RestoreAppPrinter();
    CSplashScreenWnd::HideSplashScreen();
    m_mainFrame.reset();
    std::unique_ptr<QSettings> registry =
        m_registryFile.isEmpty()
            ? std::make_unique<QSettings>(QStringLiteral("ObrenSoft"), QCoreApplication::applicationName())
            : std::make_unique<QSettings>(m_registryFile, QSettings::IniFormat);
    // A failed write is reported with the native path of the store's file.
    if (!m_recent.WriteList(*registry))
        CMainFrame::ReportSettingsNotSaved(FromNativePath(registry->fileName().toStdString()));
}

int CTavixanApp::RunShellPrint(const CString& target, const CString& file)
{
    IUiServices& ui = GetUiServices();
    if (file.IsEmpty()) {
        ui.MessageBox("印刷するﾌｧｲﾙが指定されていません。", LoadShellString(AFX_IDS_APP_TITLE), MB_OK);
        return 1;
    }
    // The application's printer (the default one), a printer named on the command line,
    // or a PDF file: the one named, or beside the document where no printer is installed.
    CString pdf;
    // A target ending in .pdf, in any case, selects that PDF file. An installed printer name gets
    // a fresh dev mode that names it. Any other target shows a message and returns 1.
    if (!target.IsEmpty()) {
        if (GetPathExtension(target).CompareNoCase(".pdf") == 0) {
            pdf = target;
        } else if (IsPrinterInstalled(target)) {
            m_printer.hasDevMode = true;
            m_printer.devMode = PrinterDevMode();
            SetDeviceName(m_printer.devMode, target);
        } else {
            CString text;
            text.Format("ﾌﾟﾘﾝﾀ \"%s\" が見つかりません。", target.c_str());
            ui.MessageBox(text, LoadShellString(AFX_IDS_APP_TITLE), MB_OK);
            return 1;
        }
    } else if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // With no target and no printers installed, the PDF goes beside the file; /docs/a.abc
        // prints to /docs/a.pdf.
        pdf = ReplacePathExtension(file, ".pdf");
    }

    CMdiChildFrame* child = m_mainFrame->OpenDocumentFile(file);
    if (!child)
        return 1;
    int sheets = -1;
    // The view is found by the frame's kind. Any other kind leaves sheets at -1, which shows the
    // error message.
    if (auto* analysis = dynamic_cast<CTavixDocFrame*>(child)) {
        if (auto* view = dynamic_cast<CTavixDocView*>(analysis->widget()))
            sheets = view->PrintDirect(pdf);
    } else if (auto* data = dynamic_cast<CDiscoDatFrame*>(child)) {
        if (data->GetDataView())
            sheets = data->GetDataView()->PrintDirect(pdf);
    }
    // What the views said (a substitute printer) goes to the user as well.
    const CString status = m_mainFrame->GetStatusText();
    if (!status.IsEmpty())
        ui.SetStatusText(status);
    CString text;
    // Only a positive sheet count returns 0. Zero sheets returns 1 without a message, and a
    // negative count also shows the error message.
    if (sheets > 0) {
        text.Format("%d ﾍﾟｰｼﾞを %s に印刷しました。", sheets,
                    !pdf.IsEmpty() ? pdf.c_str() : GetDeviceName(m_printer.devMode).IsEmpty() ? "既定のﾌﾟﾘﾝﾀ" : GetDeviceName(m_printer.devMode).c_str());
        ui.SetStatusText(text);
        return 0;
    }
    if (sheets < 0)
        ui.MessageBox("印刷できませんでした。", LoadShellString(AFX_IDS_APP_TITLE), MB_OK);
    return 1;
}

void CTavixanApp::AddToRecentFileList(const char* path)
{
    m_recent.Add(path);
    if (m_mainFrame)
        m_mainFrame->RequestCommandUIUpdate();
}

// --- SXF author data ----------------------------------------------------------------------

void CTavixanApp::ReadSxfOptions()
{
    // The buffer starts empty and is cleared again before the second read, so a key that is not
    // found leaves an empty string.
    char buffer[kMaxSxfText] = "";
    m_settings.GetString(kSxfSection, kAuthorKey, "", buffer, int(sizeof buffer));
    m_sxfAuthor = buffer;
    buffer[0] = '\0';
    m_settings.GetString(kSxfSection, kOrganizationKey, "", buffer, int(sizeof buffer));
    m_sxfOrganization = buffer;
}

BOOL CTavixanApp::SetSxfAuthor(const char* text)
{
    // A null text stores an empty string. The value is kept in memory even when writing fails, and
    // the write result is returned.
    m_sxfAuthor = text ? text : "";
    return m_settings.WriteString(kSxfSection, kAuthorKey, m_sxfAuthor);
}

BOOL CTavixanApp::SetSxfOrganization(const char* text)
{
    m_sxfOrganization = text ? text : "";
    return m_settings.WriteString(kSxfSection, kOrganizationKey, m_sxfOrganization);
}

// --- Printer lending ------------------------------------------------------------------------

void CTavixanApp::PushPrinter(const PrinterPageSetup* document)
{
    if (!document)
        return;
    // Only the first lend saves the application's printer. A nested lend replaces m_printer again
    // and raises the count.
    if (m_lendCount == 0)
        m_savedPrinter = m_printer;
    m_printer = *document;
    ++m_lendCount;
}

void CTavixanApp::PopPrinter(PrinterPageSetup* document)
{
    // A pop without a matching push is ignored.
    if (m_lendCount <= 0)
        return;
    // A printer chosen during the print (its dialog) belongs to the document.
    if (document)
        *document = m_printer;
    // Only the last pop restores the saved printer and clears the saved copy.
    if (--m_lendCount == 0 && m_savedPrinter) {
        m_printer = *m_savedPrinter;
        m_savedPrinter.reset();
    }
}

void CTavixanApp::RestoreAppPrinter()
{
    // At exit, the saved printer is put back while a lend is still open.
    if (m_lendCount > 0 && m_savedPrinter)
        m_printer = *m_savedPrinter;
}

// --- Commands -----------------------------------------------------------------------------

void CTavixanApp::OnAppAbout()
{
    CAboutDlg dialog;
    dialog.m_version = "Varndel Version 1.3.0.1";
    dialog.DoModal();
}

void CTavixanApp::OnHelpContents()
{
    ShowUserGuide(m_programFolder, m_mainFrame.get());
}

void CTavixanApp::OnAppExit()
{
    if (m_mainFrame)
        m_mainFrame->close();
}

void CTavixanApp::OnFileNew()
{
    if (!m_mainFrame)
        return;
    // With no data-document opener there is only one kind, so no question is asked.
    if (!m_mainFrame->HasDataOpener()) {
        m_mainFrame->OnFileNewAnalysis();
        return;
    }
    // Several document kinds: the user picks one.
    const QStringList kinds{ToQString("解析ﾄﾞｷｭﾒﾝﾄ"), ToQString("不連続面ﾃﾞｰﾀ")};
    bool ok = false;
    const QString kind = QInputDialog::getItem(m_mainFrame.get(), ToQString("新規"), ToQString("新規(&N)"),
                                               kinds, 0, false, &ok);
    if (!ok)
        return;
    // Only a match with the first entry opens an analysis document; any other pick opens a data
    // document.
    if (kind == kinds[0])
        m_mainFrame->OnFileNewAnalysis();
    else
        m_mainFrame->OnFileNewData();
}

void CTavixanApp::OnOpenRecentFile(UINT id)
{
    // The index is the id's offset from the first recent-file id; ID_FILE_MRU_FILE1 + 2 gives 2.
    // An empty path or a missing frame does nothing.
    const int index = int(id - ID_FILE_MRU_FILE1);
    const CString path = m_recent.GetPath(index);
    if (path.IsEmpty() || !m_mainFrame)
        return;
    // A file that no longer opens leaves the list.
    if (!m_mainFrame->OpenDocumentFile(path))
        m_recent.Remove(index);
}
