// The CAD export commands of the page view: the command ids mapped onto
// CCadExportCommands, which does the work without a window, and what the window adds
// while an export runs.
#include "app/CTavixDocView.h"

#include "ShellResources.h"
#include "cadexport/CadExportKinds.h"
#include "pageview/CCadExportCommands.h"
#include "pageview/CPageViewCommandAdapter.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

// While an export runs the user interface handles its waiting events between items, so
// the windows keep painting and the status bar shows the progress. Input is held back
// meanwhile, so that nothing closes the document or starts another command under the
// running export; Esc asks the export to stop. A modal dialog of the run (the
// file-exists prompt, its save dialog) gets its input as usual.
class CadExportBusyFilter : public QObject {
public:
    explicit CadExportBusyFilter(CCadExportCommands& commands) : m_commands(commands)
    {
        qApp->installEventFilter(this);
    }
    ~CadExportBusyFilter() override { qApp->removeEventFilter(this); }
    CadExportBusyFilter(const CadExportBusyFilter&) = delete;
    CadExportBusyFilter& operator=(const CadExportBusyFilter&) = delete;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_commands.IsRunning() || QApplication::activeModalWidget())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                m_commands.RequestCancel();
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

private:
    CCadExportCommands& m_commands;
};

} // namespace

void CTavixDocView::RegisterCadExportCommands()
{
    m_cadPort = std::make_unique<CPageViewCommandAdapter>(*this);
    m_cadExport = std::make_unique<CCadExportCommands>(*m_cadPort);
    auto always = [](CCmdUI& ui) { ui.Enable(TRUE); };
    AddCommand(ID_CAD_DXF, [this] { RunCadExport(kCadExportDxf); }, always);
    AddCommand(ID_CAD_SXF_P21, [this] { RunCadExport(kCadExportSxfP21); }, always);
    AddCommand(ID_CAD_SXF_SFC, [this] { RunCadExport(kCadExportSxfSfc); }, always);
}

void CTavixDocView::RunCadExport(int kind)
{
    if (m_cadExport->IsRunning())
        return;
    CadExportBusyFilter busy(*m_cadExport);
    m_cadExport->DoCadExport(kind);
}
