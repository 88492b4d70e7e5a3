/*
 * Lets a second start hand its files to the running program over a Unix-domain socket whose path
 * comes from the display and the settings folder. The running program calls Listen, which binds
 * the socket and watches it with QSocketNotifier. OnAccept admits only peers of the same user, and
 * OnReadable gathers each connection's bytes in m_connections until the closing empty line. A
 * starting program calls HandOver, which sends a header line, one line per file and an empty line,
 * then waits for a short answer. The files reach the opener from the event loop after the answer
 * has been sent.
 */
#include "app/CSingleInstance.h"

#include "platform/PathUtil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The reader closes any connection whose first bytes differ from this header.
const QByteArray kHeader("varndel-open 1\n");
const QByteArray kAnswer("ok\n");
// More than any list of files a desktop hands over; a longer message is dropped.
constexpr int kMaxMessage = 1 << 20;
// Only this many names reach the opener; further lines are dropped.
constexpr int kMaxFiles = 256;

bool MakeAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray native = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // sun_path needs room for a closing zero, which the memset supplies, so a path filling the
    // whole array is refused, not cut short.
    if (native.isEmpty() || size_t(native.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    return true;
}

// A connected client socket, or -1.
int ConnectTo(const QString& path)
{
    sockaddr_un address;
    if (!MakeAddress(path, address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // connect fails when no program listens, even if the socket file exists; Listen relies on this
    // to spot a dead socket.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits until fd can be read or written; false on time-out or error.
bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    int n;
    do {
        n = ::poll(&p, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    // Errors or hang-ups alone give false, because only the requested events are tested.
    return n > 0 && (p.revents & events);
}

} // namespace

CSingleInstance::CSingleInstance(QString socketPath, QObject* parent) : QObject(parent), m_path(std::move(socketPath)) {}

CSingleInstance::~CSingleInstance()
{
    // Close erases the entry, so begin() moves on each time round.
    while (!m_connections.empty())
        Close(m_connections.begin()->first);
    // m_listenFd is set only after a successful Listen, so the socket file is unlinked only by the
    // object that bound it.
    if (m_listenFd >= 0) {
        delete m_listenNotifier;
        ::close(m_listenFd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

QString CSingleInstance::DefaultSocketPath(const QStringList& startArguments)
{
    return SocketPath(DisplayName(startArguments), QString::fromStdString(ToNativePath(GetSettingsFolder())));
}

QString CSingleInstance::SocketPath(const QString& display, const QString& settingsFolder)
{
    // Resolving links gives one key for two spellings of the same folder; a missing folder gives
    // an empty result, so the cleaned absolute path is used.
    QString folder = QFileInfo(settingsFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(settingsFolder).absolutePath());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(display.toUtf8());
    // The zero byte separates the two parts, so different splits of the same bytes hash
    // differently.
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QFile::encodeName(folder));
    // 64 bits tell the few programs of one user apart and keep the path well inside the
    // 108 bytes of a socket address.
    const QString key = QString::fromLatin1(hash.result().toHex().left(16));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/varndel-%1.sock").arg(key);
    // Without a runtime folder, the user id in the name keeps users of a shared temp folder apart.
    return QDir::tempPath() + QStringLiteral("/varndel-%1-%2.sock").arg(ulong(::getuid())).arg(key);
}

QString CSingleInstance::DisplayName(const QStringList& startArguments)
{
    QString platform = QGuiApplication::platformName();
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    const char* variable = platform.startsWith(QLatin1String("wayland")) ? "WAYLAND_DISPLAY" : "DISPLAY";
    return DisplayName(platform, qEnvironmentVariable(variable), startArguments);
}

QString CSingleInstance::DisplayName(const QString& platform, const QString& display, const QStringList& startArguments)
{
    if (platform == QLatin1String("xcb")) {
        QString name = display;
        // The loop starts at 1 to skip the program name, and the last option wins; ["prog",
        // "-display", ":1"] gives "xcb :1".
        for (qsizetype i = 1; i + 1 < startArguments.size(); ++i)
            if (startArguments[i] == QLatin1String("-display") || startArguments[i] == QLatin1String("--display"))
                name = startArguments[++i];
        return QStringLiteral("xcb ") + name;
    }
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("wayland ") + (display.isEmpty() ? QStringLiteral("wayland-0") : display);
    return platform;
}

bool CSingleInstance::HandOver(const QStringList& files, int timeoutMs) const
{
    const int fd = ConnectTo(m_path);
    if (fd < 0)
        return false;
    QByteArray message = kHeader;
    for (const QString& file : files)
        if (!file.contains(QLatin1Char('\n'))) // a name that cannot travel as a line
            message += file.toUtf8() + '\n';
    message += '\n';
    bool ok = true;
    for (qsizetype sent = 0; ok && sent < message.size();) {
        ok = WaitFor(fd, POLLOUT, timeoutMs);
        // MSG_NOSIGNAL turns a vanished listener into an error instead of SIGPIPE.
        const ssize_t n = ok ? ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL) : -1;
        // A return of zero ends the send; EINTR retries without moving on.
        ok = n > 0 || (n < 0 && errno == EINTR);
        sent += n > 0 ? n : 0;
    }
    QByteArray answer;
    // Reads until a newline or 16 bytes; only an exact "ok\n" counts as accepted.
    while (ok && !answer.contains('\n') && answer.size() < 16) {
        ok = WaitFor(fd, POLLIN, timeoutMs);
        char buffer[16];
        const ssize_t n = ok ? ::recv(fd, buffer, sizeof buffer, 0) : -1;
        ok = n > 0;
        if (ok)
            answer.append(buffer, qsizetype(n));
    }
    ::close(fd);
    return ok && answer == kAnswer;
}

bool CSingleInstance::Listen(std::function<void(const QStringList&)> opener)
{
    if (m_listenFd >= 0)
        return true;
    sockaddr_un address;
    if (!MakeAddress(m_path, address))
        return false;
    // Non-blocking sockets let the accept and read loops stop at EAGAIN instead of stalling the
    // event loop.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Only the user may connect.
    const mode_t mask = ::umask(0077);
    // bind creates the socket file under the tighter umask; the old mask is restored whether or
    // not bind worked.
    int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (bound != 0 && errno == EADDRINUSE) {
        // A socket left by a program that ended abnormally answers no one.
        const int probe = ConnectTo(m_path);
        // A live listener leaves bound failed, so Listen returns false and this start can hand
        // over instead.
        if (probe >= 0) {
            ::close(probe);
        } else {
            ::unlink(address.sun_path);
            bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        }
    }
    ::umask(mask);
    if (bound != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_opener = std::move(opener);
    m_listenNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, &CSingleInstance::OnAccept);
    return true;
}

void CSingleInstance::OnAccept()
{
    for (;;) {
        // Accepts every pending connection until accept fails, usually with EAGAIN.
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // Another user's program is not heard.
        ucred peer{};
        socklen_t length = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
            ::close(fd);
            continue;
        }
        // operator[] creates the entry for the new descriptor.
        Connection& c = m_connections[fd];
        c.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        // The lambda captures the descriptor, not an iterator; OnReadable looks it up again and
        // ignores one already closed.
        connect(c.notifier, &QSocketNotifier::activated, this, [this, fd] { OnReadable(fd); });
    }
}

void CSingleInstance::OnReadable(int fd)
{
    auto it = m_connections.find(fd);
    if (it == m_connections.end())
        return;
    QByteArray& buffer = it->second.buffer;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer.append(chunk, qsizetype(n));
            // A sender passing 1 MiB is cut off with no answer.
            if (buffer.size() > kMaxMessage) {
                Close(fd);
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        Close(fd); // the other side went away before the message was whole
        return;
    }
    // Only the bytes received so far are compared, so a header still arriving (say 5 bytes) waits
    // for more.
    const qsizetype checked = std::min(buffer.size(), kHeader.size());
    if (buffer.left(checked) != kHeader.left(checked)) {
        Close(fd);
        return;
    }
    // The message ends with an empty line.
    if (buffer.size() <= kHeader.size() || !buffer.endsWith("\n\n"))
        return;
    // The empty lines from the closing "\n\n" fail the isEmpty test and are skipped.
    QStringList files;
    for (const QByteArray& line : buffer.mid(kHeader.size()).split('\n'))
        if (!line.isEmpty() && files.size() < kMaxFiles)
            files << QString::fromUtf8(line);
    ::send(fd, kAnswer.constData(), size_t(kAnswer.size()), MSG_NOSIGNAL);
    Close(fd);
    // The files open from the event loop, once the other start has its answer.
    if (m_opener) {
        auto opener = m_opener;
        // The timer has this object as its context, so the call is dropped if the object is
        // destroyed first.
        QTimer::singleShot(0, this, [opener, files] { opener(files); });
    }
}

void CSingleInstance::Close(int fd)
{
    auto it = m_connections.find(fd);
    if (it == m_connections.end())
        return;
    // The notifier may be the one whose signal runs now.
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    m_connections.erase(it);
    ::close(fd);
}
