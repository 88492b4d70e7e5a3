// One program per user, display and settings folder for files opened from the desktop:
// the first program listens on a local (Unix domain) socket, and a later start with file
// names hands them over and ends, so that they open in the running program's window
// (DDE's part on Windows). A start on another display, or with another settings folder,
// finds another socket and opens a window of its own: the files never go to a window the
// user cannot see.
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
    // socketPath: where the socket lives; the default is this program's.
    explicit CSingleInstance(QString socketPath = DefaultSocketPath({}), QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The socket for this program's display and settings folder (GetSettingsFolder);
    // startArguments: the program's arguments before Qt took its own options out of them.
    static QString DefaultSocketPath(const QStringList& startArguments = {});
    // The socket of the programs shown on display that keep their settings in
    // settingsFolder: "varndel-" and a hash of both in $XDG_RUNTIME_DIR, else
    // "varndel-<uid>-" and the hash in the temporary folder. The folder counts by what it
    // is, however it is spelled.
    static QString SocketPath(const QString& display, const QString& settingsFolder);
    // The display this program shows on: "xcb" and $DISPLAY, "wayland" and
    // $WAYLAND_DISPLAY, or the name of another Qt platform (offscreen is a display of
    // its own).
    static QString DisplayName(const QStringList& startArguments = {});
    // The same for the Qt platform given, the display its environment variable names
    // and the start arguments: under X, Qt's option "-display NAME" (or "--display")
    // names the display in place of the variable.
    static QString DisplayName(const QString& platform, const QString& display, const QStringList& startArguments);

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
