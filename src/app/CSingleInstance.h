// One program per user for files opened from the desktop: the first program listens on
// a local (Unix domain) socket, and a later start with file names hands them over and
// ends, so that they open in the running program's window (DDE's part on Windows).
//
// Message: the line "varndel-open 1", one absolute path per line (UTF-8), an empty
// line. The running program answers "ok" once it has taken the names. Only programs of
// the same user are heard.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QSocketNotifier;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // socketPath: where the socket lives; the default is one per user.
    explicit CSingleInstance(QString socketPath = DefaultSocketPath(), QObject* parent = nullptr);
    ~CSingleInstance() override;

    // $XDG_RUNTIME_DIR/varndel.sock, else varndel-<uid>.sock in the temporary folder.
    static QString DefaultSocketPath();

    // Gives the files to a running program; TRUE when it took them (this start can
    // end). FALSE when none runs or it did not answer within timeoutMs.
    bool HandOver(const QStringList& files, int timeoutMs = 3000) const;
    // Becomes the running program: the files later starts hand over go to opener.
    // FALSE when another program already listens (or the socket cannot be made).
    bool Listen(std::function<void(const QStringList&)> opener);
    bool IsListening() const { return m_listenFd >= 0; }

private:
    struct Connection {
        QSocketNotifier* notifier = nullptr;
        QByteArray buffer;
    };
    void OnAccept();
    void OnReadable(int fd);
    void Close(int fd);

    QString m_path;
    int m_listenFd = -1;
    QSocketNotifier* m_listenNotifier = nullptr;
    std::map<int, Connection> m_connections;
    std::function<void(const QStringList&)> m_opener;
};
