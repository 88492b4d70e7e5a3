// The program's own window for the user guide, where the desktop cannot open it (no
// desktop file opener, as on a minimal installation): the HTML file read-only in a text
// browser, its links followed inside the window. One window per main window; asking
// again brings it to the front.
#pragma once

#include <QWidget>

class QTextBrowser;

class CGuideViewer : public QWidget {
    Q_OBJECT
public:
    // The viewer of owner (made on the first call) showing the guide file; it closes
    // with its owner. Null when the file cannot be read.
    static CGuideViewer* Show(const QString& guidePath, QWidget* owner);

    QTextBrowser* Browser() const { return m_browser; }

private:
    explicit CGuideViewer(QWidget* owner);

    QTextBrowser* m_browser;
};
