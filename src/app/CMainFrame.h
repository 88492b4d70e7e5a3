// The application's main window: an MDI frame with the menus, accelerators, toolbar and
// status bar built from the tables in resources/, and the application-wide objects the
// rest of the program reaches through the shell services (template list, data-set list,
// unique ids, default font and notation, default printer).
//
// Commands: one QAction per command id. A command goes along the active document's
// route (its view, then its frame), then this frame, then the application; the update
// pass (UpdateCommandUI) sets every action's enabled and checked state the same way, and
// runs before a menu opens, after every command and when another window is activated.
// Code that changes what is enabled outside a command (a selection by mouse) calls
// RequestCommandUIUpdate.
#pragma once

#include "app/CCmdTarget.h"
#include "data/ShellServices.h"
#include "document/CPageSetupRec.h"
#include "document/PrinterPage.h"
#include "platform/CString.h"
#include "platform/CWnd.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ShellResources.h"

class CFontAttr;
class CIniFile;
class CMdiChildFrame;
class CRecentFileList;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow, public CCmdTarget, public CDefaultShellServices, public CWnd {
    Q_OBJECT
public:
    // Opens a document window: a new document for a null path, else the file. Null when
    // nothing could be opened (the document has reported why).
    using DocumentOpener = std::function<CMdiChildFrame*(CMainFrame& frame, const char* path)>;

    // settings: the application's settings file; templateFolder: where the column
    // templates are (empty: the template list's default). Neither is owned.
    CMainFrame(CIniFile& settings, const CString& templateFolder);
    ~CMainFrame() override;

    // What OnCreate does: the toolbar, status bar, menus and the application objects.
    // FALSE when an object could not be made.
    BOOL Create();

    // The targets after this frame in the command route (the application).
    void SetAppTarget(CCmdTarget* app) { m_appTarget = app; }
    void SetRecentFileList(CRecentFileList* recent) { m_recent = recent; }

    // --- Commands
    // Routes and runs the command, then updates the commands; FALSE when nothing
    // handled it (or it is disabled).
    BOOL OnCommand(UINT id);
    // The update answer for one command (enabled, checked, text).
    CCmdUI QueryCommandUI(UINT id);
    void UpdateCommandUI();
    // An update pass once the current event has been handled.
    void RequestCommandUIUpdate();
    // Null when the id has no action.
    QAction* GetAction(UINT id) const;
    // Submenu index of menu resource menuId (128, 129, 130); null out of range.
    QMenu* GetSubMenu(UINT menuId, int index);
    // The menu resource whose menus the menu bar shows.
    UINT GetCurrentMenuId() const { return m_currentMenu; }

    // --- Documents
    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    CMdiChildFrame* GetActiveChild() const;
    std::vector<CMdiChildFrame*> GetChildren() const;
    // Adds a document window to the MDI area, shows and activates it.
    void AddChild(CMdiChildFrame* child);
    void SetAnalysisOpener(DocumentOpener opener) { m_analysisOpener = std::move(opener); }
    // Until a data document kind is registered, its commands are disabled and data files
    // do not open.
    void SetDataOpener(DocumentOpener opener) { m_dataOpener = std::move(opener); }
    bool HasDataOpener() const { return bool(m_dataOpener); }
    CMdiChildFrame* OnFileNewAnalysis();
    CMdiChildFrame* OnFileNewData();
    CMdiChildFrame* OpenAnalysisFile(const char* path);
    CMdiChildFrame* OpenDataFile(const char* path);
    // By the file's kind; "無効なﾌｧｲﾙです。" for a kind the program does not read.
    CMdiChildFrame* OpenDocumentFile(const char* path);
    void OnFileOpen();
    // Files another start of the program handed over (opened from the desktop): the
    // window comes to the front and each opens as File Open opens it.
    void OpenFilesFromDesktop(const QStringList& files);
    void OnDefaultTemplate();
    // Asks about every modified document, then closes every document window; FALSE,
    // with no window closed, when any answer was Cancel.
    BOOL CloseAllDocuments();
    // The main window's caption: the program's title, then the active document's.
    void OnUpdateFrameTitle();

    // --- Status bar
    void SetStatusText(const char* text);
    CString GetStatusText() const;
    // The text of a status-bar pane by its id (ID_INDICATOR_ZOOM, ...).
    CString GetPaneText(UINT paneId) const;

    // --- Shell services
    int GetDefaultNotation() override { return m_defaultNotation; }
    void GetDefaultLogFont(LOGFONT& font) override;
    CTemplateList& GetTemplateList() override;
    CDataSetList& GetDataSetList() override;
    // The data-set dialog on the references (IDOK when changed, IDCANCEL when not).
    int DoDataSetDialog(CWnd* parent, CDataSetRefList& refs) override;
    // Always TRUE: where no printer is installed, printing goes to a PDF file.
    BOOL HasPrinter() override { return m_hasPrinter; }
    BOOL GetDefaultPrinterPage(PrinterPageSetup& setup) override;
    // The SXF author data of the application object (written to its settings file);
    // without one, kept by these services.
    CString GetSxfAuthor() override;
    CString GetSxfOrganization() override;
    void SetSxfAuthorInfo(const char* author, const char* organization) override;

    // --- The default printer, with which the data documents print
    // 57606: the printer setup of the default printer.
    void OnFilePrintSetup();
    // The default printer's page setup (paper, margins, printer; A4 and 20, 20, 15, 15 mm
    // without a printer) and its printer record.
    PrinterPageSetup* GetPageSetupDialog() { return &m_pageSetup; }
    CPageSetupRec* GetPrinterRecord() { return &m_printerRecord; }
    // The page setup dialog on the default printer's paper and margins; TRUE on OK.
    BOOL RunPageSetup(QWidget* parent);
    // The data print-out font: made on the first call at 10 points, then the same one.
    CFontAttr* GetDataPrintFontAttr();
    CIniFile& GetSettings() const { return m_settings; }
    // Tells the user that changed settings could not be written to the file at path
    // (the settings file, the recent-file list).
    static void ReportSettingsNotSaved(const char* path);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the window open as File Open opens them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A window an opener made from path (null: a new document) joins the window list; the
    // file dialogs start in its folder and the recent-file list takes it. The window.
    CMdiChildFrame* AdoptOpenedChild(CMdiChildFrame* child, const char* path);
    void CreateActions();
    QAction* MakeAction(UINT id, const char* text);
    void BuildMenus(UINT menuId, const MenuEntry* entries, size_t count);
    void ShowMenu(UINT menuId);
    void CreateToolBar();
    void CreateStatusBar();
    void ApplyAccelerators();
    void CreateAppObjects();
    void InitDefaultPrinter();
    void UpdateRecentFileActions();
    void UpdateAction(QAction* action);
    std::vector<CCmdTarget*> CommandRoute();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void RegisterCommands();
    // The window menus' list of open windows, and Ctrl+F6.
    void SetUpWindowMenus();
    void FillWindowList(QMenu* menu);

    CIniFile& m_settings;
    CString m_templateFolder;
    CCmdTarget* m_appTarget = nullptr;
    CRecentFileList* m_recent = nullptr;
    IShellServices* m_previousServices = nullptr;
    bool m_installed = false;

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::map<UINT, QLabel*> m_panes;
    std::map<UINT, QAction*> m_actions;
    std::map<UINT, std::vector<QMenu*>> m_menus; // top-level menus of each menu resource
    UINT m_currentMenu = 0;
    bool m_updatePending = false;

    DocumentOpener m_analysisOpener;
    DocumentOpener m_dataOpener;

    LOGFONT m_defaultLogFont;
    int m_defaultNotation = 0;
    BOOL m_hasPrinter = FALSE;
    PrinterPageSetup m_pageSetup;
    CPageSetupRec m_printerRecord;
    std::unique_ptr<CFontAttr> m_dataPrintFont;
    std::unique_ptr<CTemplateList> m_templates;
    std::unique_ptr<CDataSetList> m_dataSets;
};

// The main frame of the running program; null before start-up and in tests without one.
CMainFrame* GetMainFrame();
