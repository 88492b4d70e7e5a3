/*
 * Shows an HTML guide file in a read-only text browser window, one per owner. Show reuses the
 * owner's existing viewer or makes one, then loads the file and brings the window forward.
 */
#include "app/CGuideViewer.h"

#include "platform/qt/QtText.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CGuideViewer::CGuideViewer(QWidget* owner) : QWidget(owner, Qt::Window)
{
    // Deleted when closed, so the next Show on that owner makes a new viewer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQString("ﾕｰｻﾞｰｶﾞｲﾄﾞ"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setReadOnly(true);
    m_browser->setOpenLinks(true);
    // Links to web pages go to the desktop; the guide's own stay in the window.
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser);
    resize(900, 700);
}

CGuideViewer* CGuideViewer::Show(const QString& guidePath, QWidget* owner)
{
    const QFileInfo file(guidePath);
    if (!file.isFile() || !file.isReadable())
        return nullptr;
    // Without an owner nothing is reused, so each call opens another window.
    CGuideViewer* viewer = owner ? owner->findChild<CGuideViewer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!viewer)
        viewer = new CGuideViewer(owner);
    viewer->m_browser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}
