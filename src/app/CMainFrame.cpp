/*
 * Builds the main MDI window: one QAction per command id from the menu, accelerator and toolbar
 * tables, the menu bars of each menu resource, the toolbar and status panes, and the
 * application-wide objects it serves as shell services. A command triggered by an action goes
 * through QueryCommandUI and then along CommandRoute (the active document's route, this frame, the
 * application target) until a target handles it; the same route answers the update pass that sets
 * every action's enabled, checked and text state. Documents come in through opener callbacks,
 * adopted by AdoptOpenedChild, and activating a document window swaps the menu bar and refreshes
 * the title and commands. Create must run once after construction: the actions must exist before
 * menus, accelerators and toolbar look them up, and the services are installed only once the
 * template and data-set lists exist.
 */
#include "app/CMainFrame.h"

#include "app/CDialogKeyGuard.h"
#include "app/CMdiChildFrame.h"
#include "app/CPrintJob.h"
#include "app/CRecentFileList.h"
#include "app/CTavixanApp.h"
#include "app/MdiIconArrange.h"
#include "app/QtPrinterSetup.h"
#include "data/CDataSetDlg.h"
#include "data/CDataSetList.h"
#include "data/CIniFile.h"
#include "data/CTemplateList.h"
#include "data/StandardTemplate.h"
#include "common/FileKinds.h"
#include "common/Helpers.h"
#include "document/CFontAttr.h"
#include "document/PrinterPage.h"
#include "pageview/CDocPrintCommands.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/cp932.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <cstring>

namespace {

// Set by Create once the frame is fully built and cleared by the destructor, so GetMainFrame stays
// null for a frame whose Create failed.
CMainFrame* g_mainFrame = nullptr;

// Menu text up to the tab that separates the accelerator hint.
QString MenuText(const char* text)
{
    // Example: "&Open...\tCtrl+O" stops at the tab and gives "&Open...", while a text with no tab
    // is returned whole.
    const char* tab = std::strchr(text, '\t');
    return tab ? ToQString(std::string(text, size_t(tab - text))) : ToQString(text);
}

// Letters and digits map straight to Qt key codes, F1 to F12 by offset (VKEY_F1 + 3 gives
// Qt::Key_F4), and three named keys by case; any other key leaves key at 0, so the sequence then
// holds only the modifiers.
QKeySequence KeyOf(const AccelEntry& accel)
{
    int key = 0;
    if ((accel.key >= 'A' && accel.key <= 'Z') || (accel.key >= '0' && accel.key <= '9'))
        key = int(accel.key); // Qt::Key_A.. and Key_0.. are the ASCII codes
    else if (accel.key >= VKEY_F1 && accel.key < VKEY_F1 + 12)
        key = Qt::Key_F1 + int(accel.key - VKEY_F1);
    else if (accel.key == VKEY_ESCAPE)
        key = Qt::Key_Escape;
    else if (accel.key == VKEY_DELETE)
        key = Qt::Key_Delete;
    else if (accel.key == VKEY_BACK)
        key = Qt::Key_Backspace;
    // Modifier flags are OR-ed onto the key code, so Ctrl+Shift+S becomes Qt::CTRL | Qt::SHIFT |
    // 'S'.
    if (accel.modifiers & ACC_CONTROL)
        key |= Qt::CTRL;
    if (accel.modifiers & ACC_SHIFT)
        key |= Qt::SHIFT;
    if (accel.modifiers & ACC_ALT)
        key |= Qt::ALT;
    return QKeySequence(key);
}

// A toolbar icon: the theme's where it has one, else a drawn glyph.
QIcon ToolIcon(QStyle* style, UINT id)
{
    // Five ids take a standard style icon; every other id falls through to a theme name, where an
    // id that is neither print nor zoom in is looked up as "zoom-out".
    switch (id) {
    case ID_FILE_OPEN: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ID_FILE_SAVE: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ID_APP_EXIT: return style->standardIcon(QStyle::SP_DialogCloseButton);
    case ID_PAGE_PREV: return style->standardIcon(QStyle::SP_ArrowLeft);
    case ID_PAGE_NEXT: return style->standardIcon(QStyle::SP_ArrowRight);
    default: break;
    }
    const char* theme = id == ID_FILE_PRINT ? "document-print" : id == ID_VIEW_ZOOM_IN ? "zoom-in" : "zoom-out";
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(theme));
    if (!icon.isNull())
        return icon;
    // Without a theme icon, a 16 by 16 transparent pixmap is drawn: a printer outline for print,
    // else a magnifier whose minus gets a vertical stroke for zoom in.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    if (id == ID_FILE_PRINT) {
        p.drawRect(QRectF(2.5, 6.5, 11, 6));
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.fillRect(QRectF(4.5, 10.5, 7, 4), Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
    } else {
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
        p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        if (id == ID_VIEW_ZOOM_IN)
            p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
    }
    return QIcon(pixmap);
}

// The local files among dropped data, as program paths.
std::vector<CString> DroppedFiles(const QMimeData* data)
{
    std::vector<CString> paths;
    // Null data or data without URLs gives an empty list, which dragEnterEvent and dropEvent read
    // as "nothing to take".
    if (!data || !data->hasUrls())
        return paths;
    // Only local file URLs with a non-empty path are kept, converted from the native path form by
    // FromNativePath.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.push_back(FromNativePath(url.toLocalFile().toStdString()));
    return paths;
}

// The paper fields of a device mode, its form name included, from a page size (portrait).
void DescribePaper(PrinterDevMode& devMode, const QPageSize& page)
{
    // The paper fields are in tenths of a millimetre: A4 at 210 by 297 mm gives dmPaperWidth 2100
    // and dmPaperLength 2970, the + 0.5 rounding to the nearest unit.
    const QSizeF mm = page.size(QPageSize::Millimeter);
    const std::string form = FromQString(page.name());
    // The field is zeroed first and at most its size minus one is passed as the limit, so the last
    // byte stays zero after the copy.
    std::memset(devMode.dmFormName, 0, sizeof devMode.dmFormName);
    std::memcpy(devMode.dmFormName, form.data(),
                size_t(SafeTruncateLength(form.c_str(), int(form.size()), int(sizeof devMode.dmFormName) - 1)));
    devMode.dmOrientation = 1;
    devMode.dmPaperSize = short(page.windowsId());
    devMode.dmPaperWidth = short(mm.width() * 10 + 0.5);
    devMode.dmPaperLength = short(mm.height() * 10 + 0.5);
}

} // namespace

CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

// The constructor only makes the MDI area; menus, actions and application objects wait for Create.
CMainFrame::CMainFrame(CIniFile& settings, const CString& templateFolder)
    : m_settings(settings), m_templateFolder(templateFolder)
{
    // Value-initialising leaves lfHeight at 0, which GetDefaultLogFont reads as "not fetched yet".
    m_defaultLogFont = LOGFONT();
    setWindowTitle(ToQString(LoadShellString(AFX_IDS_APP_TITLE)));
    m_mdiArea = new QMdiArea(this);
    // The client area scrolls when document windows reach beyond it.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    setAcceptDrops(true);
    // Every activation change, including to no window, goes through OnSubWindowActivated to swap
    // menus and refresh the title.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
}

CMainFrame::~CMainFrame()
{
    // The filter was installed on the application in Create, so it is taken off before the frame's
    // members go.
    if (qApp)
        qApp->removeEventFilter(this);
    // The documents go first: they may still use the lists below.
    for (CMdiChildFrame* child : GetChildren())
        delete child;
    // The template list's settings are written back on exit; a failed write is reported with the
    // settings path.
    if (m_templates && !m_templates->SaveProfile(m_settings))
        ReportSettingsNotSaved(m_settings.GetPath());
    // Only a frame whose Create got this far installed itself as the shell services, and only then
    // is the previous one put back.
    if (m_installed)
        SetShellServices(m_previousServices);
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    // The lists are released last, after the document windows that may still use them are gone.
    m_templates.reset();
    m_dataSets.reset();
}

// The order matters: commands and actions must exist before BuildMenus, ApplyAccelerators and
// CreateToolBar look them up by id, and the menu bar shows the frame's own menus until a document
// is activated.
BOOL CMainFrame::Create()
{
    RegisterCommands();
    CreateActions();
    BuildMenus(IDR_MAINFRAME, kMainFrameMenu, std::size(kMainFrameMenu));
    BuildMenus(IDR_TAVIXATYPE, kAnalysisMenu, std::size(kAnalysisMenu));
    BuildMenus(IDR_DISCODATTYPE, kDataMenu, std::size(kDataMenu));
    SetUpWindowMenus();
    ApplyAccelerators();
    CreateToolBar();
    CreateStatusBar();
    ShowMenu(IDR_MAINFRAME);
    CreateAppObjects();
    // If either list is missing, FALSE returns before the services, the global pointer and the
    // event filter are installed.
    if (!m_templates || !m_dataSets)
        return FALSE;
    // The previous services are kept so the destructor can restore them.
    m_previousServices = SetShellServices(this);
    m_installed = true;
    g_mainFrame = this;
    qApp->installEventFilter(this);
    new CDialogKeyGuard(this);
    UpdateCommandUI();
    return TRUE;
}

void CMainFrame::RegisterCommands()
{
    // Each command id gets a handler and, where given, an update lambda; ids with no update lambda
    // are enabled by QueryCommandUI only because this frame has a handler for them.
    AddCommand(ID_FILE_NEW_ANALYSIS, [this] { OnFileNewAnalysis(); });
    AddCommand(ID_FILE_NEW_DATA, [this] { OnFileNewData(); },
               [this](CCmdUI& ui) { ui.Enable(HasDataOpener()); });
    AddCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    AddCommand(ID_DEFAULT_TEMPLATE, [this] { OnDefaultTemplate(); });
    AddCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); }, [this](CCmdUI& ui) { ui.Enable(HasPrinter()); });
    // The zoom pane is enabled with empty text at the frame level, so it stays blank unless a
    // target earlier in the route answers for it.
    AddUpdate(ID_INDICATOR_ZOOM, [](CCmdUI& ui) {
        ui.Enable();
        ui.SetText("");
    });
    AddCommand(ID_VIEW_TOOLBAR, [this] { m_toolBar->setVisible(!m_toolBar->isVisible()); },
               [this](CCmdUI& ui) {
                   ui.Enable();
                   ui.SetCheck(m_toolBar && !m_toolBar->isHidden());
               });
    AddCommand(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
               [this](CCmdUI& ui) {
                   ui.Enable();
                   ui.SetCheck(!statusBar()->isHidden());
               });
    // The window-arranging commands share one update: enabled only while the MDI area has at least
    // one sub-window.
    auto hasChildren = [this](CCmdUI& ui) { ui.Enable(!m_mdiArea->subWindowList().isEmpty()); };
    AddCommand(ID_WINDOW_CASCADE, [this] { m_mdiArea->cascadeSubWindows(); }, hasChildren);
    AddCommand(ID_WINDOW_TILE_HORZ, [this] { m_mdiArea->tileSubWindows(); }, hasChildren);
    AddCommand(ID_WINDOW_ARRANGE, [this] { ArrangeMinimizedWindows(*m_mdiArea); }, hasChildren);
}

// --- Actions and menus ------------------------------------------------------------------------

QAction* CMainFrame::MakeAction(UINT id, const char* text)
{
    // A duplicate id returns the first action, so the text of its first table entry wins and later
    // empty texts change nothing.
    if (QAction* existing = GetAction(id))
        return existing;
    // A null text is treated as empty, which the accelerator-only and recent-file ids rely on.
    auto* action = new QAction(MenuText(text ? text : ""), this);
    action->setData(id);
    // Example: "&Open..." gives the tooltip "Open" once the mnemonic marker and a trailing
    // ellipsis are removed.
    QString tip = action->text();
    tip.remove(QLatin1Char('&'));
    if (tip.endsWith(QLatin1String("...")))
        tip.chop(3);
    action->setToolTip(tip);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // Adding the action to the frame keeps its shortcut live even when its menu is not on the menu
    // bar.
    addAction(action); // shortcuts work whichever menu is shown
    m_actions[id] = action;
    return action;
}

void CMainFrame::CreateActions()
{
    // The three tables are walked together; each table's length is found by comparing its
    // first-element pointer with each table.
    for (const auto* table : {&kMainFrameMenu[0], &kAnalysisMenu[0], &kDataMenu[0]}) {
        const size_t count = table == kMainFrameMenu ? std::size(kMainFrameMenu)
                             : table == kAnalysisMenu ? std::size(kAnalysisMenu)
                                                      : std::size(kDataMenu);
        for (size_t i = 0; i < count; ++i)
            if (table[i].kind == MenuEntryKind::Item)
                MakeAction(table[i].id, table[i].text);
    }
    // The recent files beyond the first are made with it.
    for (UINT id = ID_FILE_MRU_FILE1 + 1; id < ID_FILE_MRU_FILE1 + CRecentFileList::kSize; ++id)
        MakeAction(id, "");
    // Ids that appear only in the accelerator table still need an action to carry their shortcut.
    for (const AccelEntry& accel : kMainFrameAccel)
        MakeAction(accel.id, "");
}

void CMainFrame::BuildMenus(UINT menuId, const MenuEntry* entries, size_t count)
{
    // The stack holds the open popups: a Popup entry nests under the innermost one, End closes it,
    // and only top-level popups go into m_menus and trigger the update pass when shown.
    std::vector<QMenu*>& tops = m_menus[menuId];
    std::vector<QMenu*> stack;
    for (size_t i = 0; i < count; ++i) {
        const MenuEntry& entry = entries[i];
        switch (entry.kind) {
        case MenuEntryKind::Popup: {
            // A top-level menu is parented to the frame, so it lives on when ShowMenu clears the
            // menu bar.
            QMenu* menu = stack.empty() ? new QMenu(MenuText(entry.text), this)
                                        : stack.back()->addMenu(MenuText(entry.text));
            if (stack.empty()) {
                tops.push_back(menu);
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
            }
            stack.push_back(menu);
            break;
        }
        case MenuEntryKind::Item:
            // An item outside any popup has nowhere to go and is skipped.
            if (stack.empty())
                break;
            stack.back()->addAction(GetAction(entry.id));
            // The first recent-file entry stands for the whole list: the other kSize - 1
            // recent-file actions follow it in the same menu.
            if (entry.id == ID_FILE_MRU_FILE1)
                for (int k = 1; k < CRecentFileList::kSize; ++k)
                    stack.back()->addAction(GetAction(ID_FILE_MRU_FILE1 + UINT(k)));
            break;
        case MenuEntryKind::Separator:
            // Separators and End outside a popup are ignored as well, so an unbalanced End cannot
            // pop an empty stack.
            if (!stack.empty())
                stack.back()->addSeparator();
            break;
        case MenuEntryKind::End:
            if (!stack.empty())
                stack.pop_back();
            break;
        }
    }
}

// --- Window list ---------------------------------------------------------------------------------

void CMainFrame::SetUpWindowMenus()
{
    // The window menu of each document kind lists the open windows below its commands.
    QAction* cascade = GetAction(ID_WINDOW_CASCADE);
    // A top-level menu counts as a window menu when it holds the cascade action; its window list
    // is rebuilt each time it opens.
    for (auto& [id, tops] : m_menus)
        for (QMenu* menu : tops)
            if (cascade && menu->actions().contains(cascade))
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
    // Ctrl+F6 goes to the next window, Ctrl+Shift+F6 back.
    auto* next = new QAction(ToQString("次のｳｨﾝﾄﾞｳ"), this);
    // Both window-cycling actions are added to the frame rather than to a menu, so their shortcuts
    // work whatever menu bar is shown.
    next->setObjectName(QStringLiteral("nextWindow"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    connect(next, &QAction::triggered, m_mdiArea, &QMdiArea::activateNextSubWindow);
    addAction(next);
    auto* previous = new QAction(ToQString("前のｳｨﾝﾄﾞｳ"), this);
    previous->setObjectName(QStringLiteral("previousWindow"));
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
    connect(previous, &QAction::triggered, m_mdiArea, &QMdiArea::activatePreviousSubWindow);
    addAction(previous);
}

// Entries are tagged with a dynamic property so each rebuild removes just the previous list,
// separator included, and leaves the menu's own commands in place.
void CMainFrame::FillWindowList(QMenu* menu)
{
    const QByteArray tag("windowList");
    for (QAction* action : menu->actions())
        if (action->property(tag).toBool()) {
            // The removed actions are deleted later rather than at once, since the menu may still
            // refer to them while it is being shown.
            menu->removeAction(action);
            action->deleteLater();
        }
    // With no windows, neither a separator nor entries are added.
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    menu->addSeparator()->setProperty(tag, true);
    // The first nine entries get a numbered mnemonic, "&1 title" to "&9 title"; the tenth and
    // later show the bare title.
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        // A literal ampersand in a title is doubled so it shows as itself instead of marking a
        // mnemonic.
        QString title = window->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(title) : title;
        QAction* action = menu->addAction(text);
        action->setProperty(tag, true);
        // The active window carries the check mark.
        action->setCheckable(window == m_mdiArea->activeSubWindow());
        // Only the active window's entry is made checkable, and that entry is then checked.
        action->setChecked(action->isCheckable());
        // The guarded pointer goes null if the window closes while the menu is open, so the lambda
        // then does nothing.
        QPointer<QMdiSubWindow> target(window);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target)
                m_mdiArea->setActiveSubWindow(target);
        });
    }
}

void CMainFrame::ShowMenu(UINT menuId)
{
    // Showing the menu already shown, or an id with no built menus, leaves the bar untouched.
    if (menuId == m_currentMenu || m_menus.find(menuId) == m_menus.end())
        return;
    QMenuBar* bar = menuBar();
    // Clearing takes the menus off the bar; the menu objects themselves are kept in m_menus and
    // added again later.
    bar->clear();
    for (QMenu* menu : m_menus[menuId])
        bar->addMenu(menu);
    m_currentMenu = menuId;
}

QMenu* CMainFrame::GetSubMenu(UINT menuId, int index)
{
    auto it = m_menus.find(menuId);
    // A negative index or one past the last top-level menu gives null, as does an unknown menu id.
    if (it == m_menus.end() || index < 0 || index >= int(it->second.size()))
        return nullptr;
    return it->second[size_t(index)];
}

void CMainFrame::ApplyAccelerators()
{
    for (const AccelEntry& accel : kMainFrameAccel)
        if (QAction* action = GetAction(accel.id))
            action->setShortcut(KeyOf(accel));
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Standard"));
    m_toolBar->setObjectName(QStringLiteral("toolbar128"));
    m_toolBar->setMovable(true);
    // An id of 0 in the toolbar table stands for a separator.
    for (UINT id : kMainToolbar) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = GetAction(id);
        // A toolbar id that no menu or accelerator created gets an action here with empty text.
        if (!action)
            action = MakeAction(id, "");
        action->setIcon(ToolIcon(style(), id));
        m_toolBar->addAction(action);
    }
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    for (UINT id : kStatusPanes) {
        // The ID_SEPARATOR entry is skipped because the status bar's own message area plays that
        // part.
        if (id == ID_SEPARATOR)
            continue; // pane 0 is the status bar's message
        auto* label = new QLabel(bar);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // The pane's resource text sets its width.
        const int width = label->fontMetrics().horizontalAdvance(ToQString(LoadShellString(id)));
        // The pane's width comes from its resource text plus 8 pixels for the frame, and the panes
        // stay on the right as permanent widgets.
        label->setMinimumWidth(width + 8);
        bar->addPermanentWidget(label);
        m_panes[id] = label;
    }
}

QAction* CMainFrame::GetAction(UINT id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// --- Command route and update pass -------------------------------------------------------------

std::vector<CCmdTarget*> CMainFrame::CommandRoute()
{
    std::vector<CCmdTarget*> route;
    // The route starts with the active document's targets, so they can override or disable a
    // command before this frame and the application see it.
    if (CMdiChildFrame* child = GetActiveChild())
        route = child->GetCommandRoute();
    route.push_back(this);
    if (m_appTarget)
        route.push_back(m_appTarget);
    return route;
}

BOOL CMainFrame::OnCommand(UINT id)
{
    // A disabled command (a stale shortcut or toolbar state) does not run.
    if (!QueryCommandUI(id).IsEnabled())
        return FALSE;
    // The first target whose OnCmdMsg returns TRUE ends the walk; later targets never see the
    // command.
    BOOL handled = FALSE;
    for (CCmdTarget* target : CommandRoute())
        if ((handled = target->OnCmdMsg(id)))
            break;
    // An update is both queued and run now: the queued pass catches changes made once control
    // returns to the event loop, while the direct pass resets m_updatePending so the queued one is
    // skipped unless something asks again.
    RequestCommandUIUpdate();
    UpdateCommandUI();
    return handled;
}

CCmdUI CMainFrame::QueryCommandUI(UINT id)
{
    // The first target whose OnUpdateCmdUI answers decides the state, and its answer is returned
    // as it stands.
    CCmdUI ui(id);
    const std::vector<CCmdTarget*> route = CommandRoute();
    for (CCmdTarget* target : route)
        if (target->OnUpdateCmdUI(ui))
            return ui;
    // With no answer, the command is enabled only when some target on the route has a handler for
    // it, so a command without a handler shows disabled.
    bool handled = false;
    for (CCmdTarget* target : route)
        handled = handled || target->HasCommandHandler(id);
    ui.Enable(handled);
    return ui;
}

void CMainFrame::UpdateAction(QAction* action)
{
    // The command id is kept in the action's data by MakeAction; recent-file ids are left to
    // UpdateRecentFileActions.
    const UINT id = action->data().toUInt();
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + UINT(CRecentFileList::kSize))
        return; // UpdateRecentFileActions
    const CCmdUI ui = QueryCommandUI(id);
    action->setEnabled(ui.IsEnabled());
    // An action becomes checkable the first time its answer is checked and stays checkable, so a
    // later unchecked answer clears its mark instead of dropping it.
    if (ui.GetCheck() || action->isCheckable()) {
        action->setCheckable(true);
        action->setChecked(ui.GetCheck() != 0);
    }
    if (ui.HasText())
        action->setText(ToQString(ui.GetText().c_str()));
}

void CMainFrame::UpdateRecentFileActions()
{
    const int count = m_recent ? m_recent->GetCount() : 0;
    // Example with two recent files: actions 0 and 1 show their display names, the rest are
    // hidden; with none, action 0 stays visible as a grayed placeholder.
    for (int i = 0; i < CRecentFileList::kSize; ++i) {
        QAction* action = GetAction(ID_FILE_MRU_FILE1 + UINT(i));
        if (!action)
            continue;
        if (i < count) {
            action->setText(ToQString(m_recent->GetDisplayName(i).c_str()));
            action->setVisible(true);
            action->setEnabled(true);
        } else if (i == 0) {
            // An empty list shows its grayed placeholder.
            action->setText(ToQString("最近使ったﾌｧｲﾙ"));
            action->setVisible(true);
            action->setEnabled(false);
        } else {
            action->setVisible(false);
        }
    }
}

void CMainFrame::UpdateCommandUI()
{
    // Clearing the flag here lets a queued pass from RequestCommandUIUpdate see that it is no
    // longer needed.
    m_updatePending = false;
    for (const auto& [id, action] : m_actions)
        UpdateAction(action);
    UpdateRecentFileActions();
    // Status panes are answered through the same route, so a document can set a pane's text by its
    // pane id.
    for (const auto& [id, label] : m_panes) {
        const CCmdUI ui = QueryCommandUI(id);
        label->setEnabled(ui.IsEnabled());
        if (ui.HasText())
            label->setText(ToQString(ui.GetText().c_str()));
    }
}

void CMainFrame::RequestCommandUIUpdate()
{
    // Several requests before the event loop runs again share one timer and give one pass.
    if (m_updatePending)
        return;
    m_updatePending = true;
    // A zero timeout runs once control returns to the event loop; the flag is checked again
    // because a direct UpdateCommandUI may have run in between.
    QTimer::singleShot(0, this, [this] {
        if (m_updatePending)
            UpdateCommandUI();
    });
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // What a click or key changed shows in the commands once it has been handled (the
    // class library refreshed them when idle).
    switch (event->type()) {
    // The filter sees events of the whole application, so a mouse or key release anywhere queues a
    // pass.
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        RequestCommandUIUpdate();
        break;
    default:
        break;
    }
    // The event is never consumed here; it goes on to its receiver.
    return QMainWindow::eventFilter(watched, event);
}

// --- Documents ------------------------------------------------------------------------------

CMdiChildFrame* CMainFrame::GetActiveChild() const
{
    // An active sub-window of another type, or none, gives null.
    return dynamic_cast<CMdiChildFrame*>(m_mdiArea->activeSubWindow());
}

std::vector<CMdiChildFrame*> CMainFrame::GetChildren() const
{
    std::vector<CMdiChildFrame*> children;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (auto* child = dynamic_cast<CMdiChildFrame*>(window))
            children.push_back(child);
    return children;
}

void CMainFrame::AddChild(CMdiChildFrame* child)
{
    if (!child)
        return;
    // The MDI area takes the window; activation is then forced and OnSubWindowActivated called
    // directly, so menus and title follow even if no activation signal is emitted.
    m_mdiArea->addSubWindow(child);
    child->show();
    m_mdiArea->setActiveSubWindow(child);
    OnSubWindowActivated(child);
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    auto* child = dynamic_cast<CMdiChildFrame*>(window);
    // No document window, or one of another type, brings back the frame's own menu resource.
    ShowMenu(child ? child->GetMenuId() : UINT(IDR_MAINFRAME));
    // The open and save dialogs start in the current document's folder.
    if (child && !child->GetDocumentPath().IsEmpty())
        SetFileDialogFolder(GetPathDirectory(child->GetDocumentPath()));
    OnUpdateFrameTitle();
    UpdateCommandUI();
}

void CMainFrame::OnUpdateFrameTitle()
{
    // Example: an active document titled "a.tvq" gives the caption "<app title> - a.tvq"; an empty
    // document title leaves the caption as the application title alone.
    QString title = ToQString(LoadShellString(AFX_IDS_APP_TITLE));
    if (CMdiChildFrame* child = GetActiveChild()) {
        const CString doc = child->GetDocumentTitle();
        if (!doc.IsEmpty())
            title += QStringLiteral(" - ") + ToQString(doc.c_str());
    }
    setWindowTitle(title);
}

CMdiChildFrame* CMainFrame::OnFileNewAnalysis()
{
    return OpenAnalysisFile(nullptr);
}

CMdiChildFrame* CMainFrame::OnFileNewData()
{
    return OpenDataFile(nullptr);
}

CMdiChildFrame* CMainFrame::OpenAnalysisFile(const char* path)
{
    // Without a registered opener nothing is made and null is returned without a message.
    return AdoptOpenedChild(m_analysisOpener ? m_analysisOpener(*this, path) : nullptr, path);
}

CMdiChildFrame* CMainFrame::OpenDataFile(const char* path)
{
    return AdoptOpenedChild(m_dataOpener ? m_dataOpener(*this, path) : nullptr, path);
}

CMdiChildFrame* CMainFrame::AdoptOpenedChild(CMdiChildFrame* child, const char* path)
{
    // A null child, from a missing opener or a failed open, changes nothing.
    if (child) {
        // A null path is a new document, so the dialog folder and the recent-file list are left
        // unchanged.
        if (path)
            SetFileDialogFolder(GetPathDirectory(path));
        AddChild(child);
        if (path && m_recent)
            m_recent->Add(path);
    }
    return child;
}

CMdiChildFrame* CMainFrame::OpenDocumentFile(const char* path)
{
    // Kind 1 opens as an analysis document and kinds 2 to 5 as data documents; any other kind
    // reports an invalid file and gives null.
    const int kind = DocKindFromExt(path);
    if (kind == 1)
        return OpenAnalysisFile(path);
    if (kind >= 2 && kind <= 5)
        return OpenDataFile(path);
    GetUiServices().MessageBox(LoadShellString(IDS_INVALID_FILE), LoadShellString(AFX_IDS_APP_TITLE), MB_OK);
    return nullptr;
}

void CMainFrame::OnFileOpen()
{
    FileDialogRequest request;
    request.open = TRUE;
    request.title = LoadShellString(AFX_IDS_APP_TITLE);
    request.filters = {
        {"不連続面ﾃﾞｰﾀ (*.tvq)", "*.tvq"},
        {"解析ﾄﾞｷｭﾒﾝﾄ (*.tvp)", "*.tvp"},
        {"VRX ﾌｧｲﾙ (*.vrx)", "*.vrx"},
        {"HVI ﾌｧｲﾙ (*.hvi)", "*.hvi"},
        {"HVT ﾌｧｲﾙ (*.hvt)", "*.hvt"},
    };
    // The filter index and default extension select the first filter, the one listed with the tvq
    // extension.
    request.filterIndex = 1;
    request.defaultExt = "tvq";
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // A cancelled dialog, or one that returned no path, opens nothing.
    if (GetUiServices().FileDialog(request) != IDOK || request.path.IsEmpty())
        return;
    OpenDocumentFile(request.path);
}

void CMainFrame::OnDefaultTemplate()
{
    GetTemplateList().ChooseDefaultTemplate(nullptr);
}

BOOL CMainFrame::CloseAllDocuments()
{
    // Every modified document is asked about before any window closes, so that Cancel
    // at any question keeps them all.
    const std::vector<CMdiChildFrame*> children = GetChildren();
    // The list is taken once before anything closes, so both loops walk the same windows.
    for (CMdiChildFrame* child : children) {
        if (!child->SaveModified())
            return FALSE;
    }
    // Asked once: the windows go without asking again.
    for (CMdiChildFrame* child : children) {
        // Each window is hidden before it is deleted.
        child->hide();
        delete child;
    }
    return TRUE;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the main window and every document open when the user cancels a
    // save question.
    if (!CloseAllDocuments()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::OpenFilesFromDesktop(const QStringList& files)
{
    // A minimized window is restored first, so the opened files are seen.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    for (const QString& file : files)
        OpenDocumentFile(FromNativePath(file.toStdString()));
}

// The MDI area and its viewport do not take drops, so a drop anywhere on them comes here.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // The proposed action is accepted only when at least one local file is among the dragged data;
    // otherwise the drop is refused.
    if (!DroppedFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Non-file drops were already refused at drag enter, but the data is checked again and an
    // empty list ends here.
    const std::vector<CString> paths = DroppedFiles(event->mimeData());
    if (paths.empty())
        return;
    event->acceptProposedAction();
    activateWindow();
    for (const CString& path : paths)
        OpenDocumentFile(path);
}

// --- Status bar ---------------------------------------------------------------------------

void CMainFrame::SetStatusText(const char* text)
{
    // A null text clears the message.
    statusBar()->showMessage(ToQString(text ? text : ""));
    // At once: long loops set progress texts without returning to the event loop.
    statusBar()->repaint();
}

CString CMainFrame::GetStatusText() const
{
    return CString(FromQString(statusBar()->currentMessage()));
}

CString CMainFrame::GetPaneText(UINT paneId) const
{
    auto it = m_panes.find(paneId);
    return it == m_panes.end() ? CString() : CString(FromQString(it->second->text()));
}

// --- Application objects ------------------------------------------------------------------------

void CMainFrame::CreateAppObjects()
{
    // Both lists are made here before anything else so Create can test them; GetTemplateList and
    // GetDataSetList also make them on demand.
    m_templates = std::make_unique<CTemplateList>();
    m_dataSets = std::make_unique<CDataSetList>();
    // An empty folder leaves the template list on its own default.
    if (!m_templateFolder.IsEmpty())
        m_templates->SetTemplateFolder(m_templateFolder);
    // The default font is fetched once here, which GetDefaultLogFont then returns.
    CDefaultShellServices::GetDefaultLogFont(m_defaultLogFont);
    InitDefaultPrinter();
    m_defaultNotation = kDefaultNotation;
    // The profile is loaded before the standard template is installed, so the installation sees
    // the templates the settings already name.
    m_templates->LoadProfile(m_settings);
    // A fresh installation has no template yet: it gets the standard one.
    InstallStandardTemplate(*m_templates);
}

void CMainFrame::InitDefaultPrinter()
{
    // PDF output is always there, so the print commands never depend on a printer.
    m_hasPrinter = TRUE;
    // Paper is in hundredths of a millimetre: 21000 by 29700 is A4, used when there is no default
    // printer or its size is not positive.
    const BOOL found = GetDefaultPrinterPage(m_pageSetup);
    if (!found || m_pageSetup.paper.cx <= 0 || m_pageSetup.paper.cy <= 0)
        m_pageSetup.paper = SIZE{21000, 29700};
    // Margins left all zero are replaced by the program's own: left 20 mm, top 20 mm, right 15 mm,
    // bottom 15 mm.
    if (!found || m_pageSetup.margins == RECT{})
        m_pageSetup.margins = RECT{2000, 2000, 1500, 1500};
    // The printer record copies the device mode only when a real default printer supplied one.
    if (found && m_pageSetup.hasDevMode)
        m_printerRecord.CopyFromDevMode(&m_pageSetup.devMode);
    // Without a printer, the device mode is reset and given just the paper, with the form found by
    // fuzzy match from the size in millimetres: 21000 / 100.0 gives 210 mm.
    if (!found) {
        // The PDF output is the printer: its device mode names no device, only the paper.
        m_pageSetup.hasDevMode = true;
        m_pageSetup.devMode = PrinterDevMode();
        DescribePaper(m_pageSetup.devMode, QPageSize(QSizeF(m_pageSetup.paper.cx / 100.0, m_pageSetup.paper.cy / 100.0),
                                                     QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    }
}

void CMainFrame::OnFilePrintSetup()
{
    // The printer is first set up from the stored page setup, and its state is read into before
    // prior to the dialog.
    QPrinter printer(QPrinter::HighResolution);
    const PrinterChoice choice =
        SetUpPrinter(printer, GetRequestedPrinterName(m_pageSetup, nullptr), m_pageSetup.paper, m_pageSetup.margins, nullptr);
    PrinterDevMode before = m_pageSetup.devMode;
    ReadPrinter(printer, before, nullptr, nullptr);
    // A cancelled dialog leaves the page setup as it was.
    if (!CPrintDialogs::Get().DoPrinterSetup(printer, this))
        return;
    // The stored page setup changes only through ApplyPrinterSetup, from what GetPrinterChoice
    // makes of the dialog's printer, the earlier state and the first choice.
    CDocPrintCommands::ApplyPrinterSetup(m_pageSetup, nullptr, GetPrinterChoice(printer, m_pageSetup, before, choice));
}

BOOL CMainFrame::RunPageSetup(QWidget* parent)
{
    // The dialog opens on the printer set up from the stored name, paper and margins.
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, GetRequestedPrinterName(m_pageSetup, nullptr), m_pageSetup.paper, m_pageSetup.margins, nullptr);
    // Without a parent the frame owns the dialog; on cancel nothing is read back.
    if (!CPrintDialogs::Get().DoPageSetup(printer, parent ? parent : this))
        return FALSE;
    PrinterDevMode devMode = m_pageSetup.devMode;
    // Paper and margins go straight into the page setup, while the device mode is read into a copy
    // first.
    ReadPrinter(printer, devMode, &m_pageSetup.paper, &m_pageSetup.margins);
    // The device mode's paper (its form name included) follows the choice; the printer
    // stays the one asked for.
    std::memcpy(devMode.dmDeviceName, m_pageSetup.devMode.dmDeviceName, sizeof devMode.dmDeviceName);
    // The copy replaces the stored device mode only when the setup has one.
    if (m_pageSetup.hasDevMode)
        m_pageSetup.devMode = devMode;
    return TRUE;
}

CFontAttr* CMainFrame::GetDataPrintFontAttr()
{
    // The font is made on first use and kept for the life of the frame.
    if (!m_dataPrintFont) {
        m_dataPrintFont = std::make_unique<CFontAttr>();
        m_dataPrintFont->SetPointSize(10);
    }
    return m_dataPrintFont.get();
}

void CMainFrame::GetDefaultLogFont(LOGFONT& font)
{
    // A height of 0 is the mark that the font has not been fetched, as right after construction.
    if (m_defaultLogFont.lfHeight == 0) // before the window was created
        CDefaultShellServices::GetDefaultLogFont(m_defaultLogFont);
    font = m_defaultLogFont;
}

CTemplateList& CMainFrame::GetTemplateList()
{
    // These accessors make an empty list when called before CreateAppObjects or after the
    // destructor reset it.
    if (!m_templates)
        m_templates = std::make_unique<CTemplateList>();
    return *m_templates;
}

CDataSetList& CMainFrame::GetDataSetList()
{
    if (!m_dataSets)
        m_dataSets = std::make_unique<CDataSetList>();
    return *m_dataSets;
}

int CMainFrame::DoDataSetDialog(CWnd* parent, CDataSetRefList& refs)
{
    // A parent, when given, supplies the dialog's owner; else there is none.
    CDataSetDlg dlg(parent ? parent->GetDialogOwner() : nullptr);
    dlg.SetRefList(&refs);
    dlg.SetDataSetList(&GetDataSetList());
    return dlg.DoModal();
}

CString CMainFrame::GetSxfAuthor()
{
    // With an application object the value comes from it, otherwise from the default services.
    CTavixanApp* app = AfxGetTavixanApp();
    return app ? CString(app->GetSxfAuthor()) : CDefaultShellServices::GetSxfAuthor();
}

CString CMainFrame::GetSxfOrganization()
{
    CTavixanApp* app = AfxGetTavixanApp();
    return app ? CString(app->GetSxfOrganization()) : CDefaultShellServices::GetSxfOrganization();
}

void CMainFrame::SetSxfAuthorInfo(const char* author, const char* organization)
{
    if (CTavixanApp* app = AfxGetTavixanApp()) {
        // Both in one save of the settings file.
        CIniFile& settings = app->GetSettings();
        // Updates are batched so both values are written by the single Flush below.
        settings.BeginUpdate();
        // The organization call is the left operand of the && and so always runs, whatever the
        // author write returned.
        BOOL written = app->SetSxfAuthor(author);
        written = app->SetSxfOrganization(organization) && written;
        // A failed flush or a failed set shows one message.
        if (!settings.Flush() || !written)
            ReportSettingsNotSaved(m_settings.GetPath());
        return;
    }
    CDefaultShellServices::SetSxfAuthorInfo(author, organization);
}

void CMainFrame::ReportSettingsNotSaved(const char* path)
{
    // The message is the fixed text followed by the path on its own line.
    CString text = "設定を保存できませんでした。\n";
    text += path;
    GetUiServices().MessageBox(text, LoadShellString(AFX_IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
}

BOOL CMainFrame::GetDefaultPrinterPage(PrinterPageSetup& setup)
{
    // An empty default printer name means no printer, and FALSE leaves the caller on its own
    // defaults.
    if (GetUiServices().GetDefaultPrinterName().IsEmpty())
        return FALSE;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return FALSE;
    const QPageSize page = info.defaultPageSize();
    const QSizeF mm = page.size(QPageSize::Millimeter);
    // Millimetres times 100, rounded: US Letter at 215.9 by 279.4 mm gives 21590 by 27940.
    setup.paper = SIZE{LONG(mm.width() * 100 + 0.5), LONG(mm.height() * 100 + 0.5)};
    // The page-setup dialog returns no margins for the default printer; the program's own.
    setup.margins = RECT{2000, 2000, 1500, 1500};
    // A fresh device mode gets the printer's name, cut to fit its field, and the default page's
    // paper fields.
    setup.hasDevMode = true;
    setup.devMode = PrinterDevMode();
    const std::string name = FromQString(info.printerName());
    std::memcpy(setup.devMode.dmDeviceName, name.data(),
                size_t(SafeTruncateLength(name.c_str(), int(name.size()), int(sizeof setup.devMode.dmDeviceName) - 1)));
    DescribePaper(setup.devMode, page);
    return TRUE;
}
