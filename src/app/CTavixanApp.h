// The application object: start-up (settings file, recent files, main frame, command
// line, splash), the SXF author data kept in the settings file, the About box, and the
// lending of a document's printer to the application while it prints.
#pragma once

#include "app/CCmdTarget.h"
#include "app/CRecentFileList.h"
#include "data/CIniFile.h"
#include "document/PrinterPage.h"
#include "platform/CString.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class CMainFrame;

struct AppStartOptions {
    // The program file; empty: the running executable.
    CString programPath;
    // Command-line arguments after the program name (AppCommandLine); the first file
    // name is opened, or printed by the shell's print commands.
    std::vector<CString> arguments;
    bool showWindow = true;
    bool showSplash = true;
    // An INI file for the recent-file list instead of the user's QSettings under
    // "ObrenSoft" (tests).
    QString registryFile;
};

class CTavixanApp : public CCmdTarget {
public:
    static constexpr const char* kSxfSection = "SxfOption";
    static constexpr int kMaxSxfText = 256;

    // The one application object while it exists.
    CTavixanApp();
    ~CTavixanApp() override;
    CTavixanApp(const CTavixanApp&) = delete;
    CTavixanApp& operator=(const CTavixanApp&) = delete;

    // The start-up sequence; FALSE when the program cannot start (the main frame could
    // not be made, or the file named on the command line could not be opened).
    BOOL InitInstance(const AppStartOptions& options);
    // After InitInstance: the command line asked for a shell print, which has run; the
    // program ends with GetShellPrintResult (0 printed, 1 failed) instead of showing.
    bool IsShellPrintOnly() const { return m_shellPrintOnly; }
    int GetShellPrintResult() const { return m_shellPrintResult; }
    // Destroys the main window (which saves the template list) and writes the recent
    // files; either failure is reported.
    void ExitInstance();

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    // Drive and directory of the program file, ending with a separator.
    const CString& GetProgramFolder() const { return m_programFolder; }
    // The program file's full path without its extension.
    const CString& GetBasePath() const { return m_basePath; }
    // Where the settings file and the "Template" folder are: the user's settings folder
    // ($XDG_CONFIG_HOME/varndel/, else ~/.config/varndel/).
    const CString& GetSettingsFolder() const { return m_settingsFolder; }
    CIniFile& GetSettings() { return m_settings; }
    CRecentFileList& GetRecentFiles() { return m_recent; }
    void AddToRecentFileList(const char* path);

    const char* GetSxfAuthor() const { return m_sxfAuthor; }
    const char* GetSxfOrganization() const { return m_sxfOrganization; }
    // A null text stores the empty text; written at once. The result is the write's.
    BOOL SetSxfAuthor(const char* text);
    BOOL SetSxfOrganization(const char* text);

    // --- Printer lending
    // The printer the application prints on now.
    const PrinterPageSetup& GetCurrentPrinter() const { return m_printer; }
    // The print dialog replaces the application's printer.
    void SetCurrentPrinter(const PrinterPageSetup& setup) { m_printer = setup; }
    // Lends a document's printer; null is ignored.
    void PushPrinter(const PrinterPageSetup* document);
    // Ends one lending: a printer chosen meanwhile goes back to the document; the last
    // pop gives the application its own printer back. Nothing without a lending.
    void PopPrinter(PrinterPageSetup* document);
    // The application's own printer back while a lending is outstanding (at exit).
    void RestoreAppPrinter();
    int GetLendCount() const { return m_lendCount; }

    void OnAppAbout();
    // The help commands: the user guide in the desktop's browser, else in the
    // program's own guide window.
    void OnHelpContents();
    void OnAppExit();
    void OnFileNew();
    void OnOpenRecentFile(UINT id);

private:
    void ReadSxfOptions();
    // Opens the file, prints it without a dialog on the default printer, the printer
    // target or, when target ends in ".pdf", into that file, and closes it; the
    // program's result.
    int RunShellPrint(const CString& target, const CString& file);

    CString m_programFolder;
    CString m_basePath;
    CString m_settingsFolder;
    CIniFile m_settings;
    CString m_sxfAuthor;
    CString m_sxfOrganization;
    CRecentFileList m_recent;
    QString m_registryFile;
    std::unique_ptr<CMainFrame> m_mainFrame;

    PrinterPageSetup m_printer;
    std::optional<PrinterPageSetup> m_savedPrinter;
    int m_lendCount = 0;
    bool m_shellPrintOnly = false;
    int m_shellPrintResult = 0;
};

// The application object; null when none exists.
CTavixanApp* AfxGetTavixanApp();
