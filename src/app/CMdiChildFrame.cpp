/*
 * Implements the MDI child frame: it frees itself once closed, lets SaveModified veto a close,
 * sends commands to its view before itself, and reports title changes to the main frame.
 */
#include "app/CMdiChildFrame.h"

#include "app/CMainFrame.h"
#include "platform/qt/QtText.h"

#include <QCloseEvent>
#include <QStyle>

CMdiChildFrame::CMdiChildFrame(CMainFrame& mainFrame) : m_mainFrame(mainFrame)
{
    // Closing deletes the frame, so no pointer to it may be kept past its close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
}

CMdiChildFrame::~CMdiChildFrame() = default;

std::vector<CCmdTarget*> CMdiChildFrame::GetCommandRoute()
{
    std::vector<CCmdTarget*> route;
    // The cast gives null when there is no widget or it is not a CCmdTarget; the route then holds
    // only this frame.
    if (auto* view = dynamic_cast<CCmdTarget*>(widget()))
        route.push_back(view);
    route.push_back(this);
    return route;
}

void CMdiChildFrame::SetTitleText(const char* text)
{
    if (!text)
        return;
    m_title = text;
    setWindowTitle(ToQString(m_title.c_str()));
    // The main frame rebuilds its own title from the child's new text.
    m_mainFrame.OnUpdateFrameTitle();
}

void CMdiChildFrame::closeEvent(QCloseEvent* event)
{
    if (!SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
