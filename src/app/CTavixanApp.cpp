#include "app/CTavixanApp.h"

#include "app/CAboutDlg.h"
#include "app/CDiscoDatFrame.h"
#include "app/CDiscoData.h"
#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CSplashScreenWnd.h"
#include "app/CTavixDocFrame.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/qt/QtText.h"

#include "ShellResources.h"

#include <QApplication>
#include <QInputDialog>
#include <QSettings>

#include <cstring>

namespace {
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
    AddCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    AddCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    AddCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + CRecentFileList::kSize - 1,
                    [this](UINT id) { OnOpenRecentFile(id); });
}

CTavixanApp::~CTavixanApp()
{
    if (m_mainFrame)
        ExitInstance();
    if (g_app == this)
        g_app = nullptr;
}

BOOL CTavixanApp::InitInstance(const AppStartOptions& options)
{
    // Program folder, base path and the settings file beside the program (or in the
    // user's configuration folder where the program folder cannot be written).
    const CString programPath = options.programPath.IsEmpty()
                                    ? FromNativePath(QCoreApplication::applicationFilePath().toStdString())
                                    : options.programPath;
    m_programFolder = GetPathDirectory(programPath);
    m_basePath = ReplacePathExtension(programPath, "");
    if (m_basePath.GetLength() > 0 && m_basePath[m_basePath.GetLength() - 1] == '.')
        m_basePath = CString(m_basePath.c_str(), m_basePath.GetLength() - 1);
    m_settingsFolder = ::GetSettingsFolder(m_programFolder);
    m_settings.SetPath(JoinPath(m_settingsFolder, GetPathFileName(m_basePath) + ".opt"));
    ReadSxfOptions();

    // Recent files under "ObrenSoft".
    m_registryFile = options.registryFile;
    {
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
    if (!m_mainFrame->Create()) {
        m_mainFrame.reset();
        return FALSE;
    }
    m_mainFrame->resize(1024, 768);
    PrinterPageSetup printer;
    if (m_mainFrame->GetDefaultPrinterPage(printer))
        m_printer = printer;

    // A start without a file opens no document; a file that cannot be opened ends the
    // program before its window shows.
    CString file;
    ParseCommandLine(options.arguments, &file);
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
    RestoreAppPrinter();
    CSplashScreenWnd::HideSplashScreen();
    m_mainFrame.reset();
    std::unique_ptr<QSettings> registry =
        m_registryFile.isEmpty()
            ? std::make_unique<QSettings>(QStringLiteral("ObrenSoft"), QCoreApplication::applicationName())
            : std::make_unique<QSettings>(m_registryFile, QSettings::IniFormat);
    m_recent.WriteList(*registry);
}

void CTavixanApp::ParseCommandLine(const std::vector<CString>& arguments, CString* file) const
{
    // The first argument that is not an option is the file to open.
    for (const CString& argument : arguments) {
        if (argument.IsEmpty() || argument[0] == '-')
            continue;
        *file = argument;
        return;
    }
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
    char buffer[kMaxSxfText] = "";
    m_settings.GetString(kSxfSection, kAuthorKey, "", buffer, int(sizeof buffer));
    m_sxfAuthor = buffer;
    buffer[0] = '\0';
    m_settings.GetString(kSxfSection, kOrganizationKey, "", buffer, int(sizeof buffer));
    m_sxfOrganization = buffer;
}

BOOL CTavixanApp::SetSxfAuthor(const char* text)
{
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
    if (m_lendCount == 0)
        m_savedPrinter = m_printer;
    m_printer = *document;
    ++m_lendCount;
}

void CTavixanApp::PopPrinter(PrinterPageSetup* document)
{
    if (m_lendCount <= 0)
        return;
    // A printer chosen during the print (its dialog) belongs to the document.
    if (document)
        *document = m_printer;
    if (--m_lendCount == 0 && m_savedPrinter) {
        m_printer = *m_savedPrinter;
        m_savedPrinter.reset();
    }
}

void CTavixanApp::RestoreAppPrinter()
{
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

void CTavixanApp::OnAppExit()
{
    if (m_mainFrame)
        m_mainFrame->close();
}

void CTavixanApp::OnFileNew()
{
    if (!m_mainFrame)
        return;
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
    if (kind == kinds[0])
        m_mainFrame->OnFileNewAnalysis();
    else
        m_mainFrame->OnFileNewData();
}

void CTavixanApp::OnOpenRecentFile(UINT id)
{
    const int index = int(id - ID_FILE_MRU_FILE1);
    const CString path = m_recent.GetPath(index);
    if (path.IsEmpty() || !m_mainFrame)
        return;
    // A file that no longer opens leaves the list.
    if (!m_mainFrame->OpenDocumentFile(path))
        m_recent.Remove(index);
}
