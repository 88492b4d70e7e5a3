// The program in the desktop: Qt's standard dialogs in Japanese, the desktop entry and
// MIME types of .tvp and .tvq written for the user, and files opened from the desktop
// handed to the program that runs already.
#include "support/QtTestApp.h"

#include "app/CSingleInstance.h"
#include "app/DesktopIntegration.h"
#include "platform/qt/QtText.h"
#include "support/ScopedEnv.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <future>
#include <thread>
#include <unistd.h>

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DesktopIntegration, StandardDialogsSpeakJapanese)
{
    QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(DesktopIntegration, MimeTypesComeFromTheDocumentTemplates)
{
    EXPECT_EQ(MimeTypeOfDocString(LoadShellString(IDR_TAVIXATYPE)), QStringLiteral("application/x-vrdlex-document"));
    EXPECT_EQ(MimeTypeOfDocString(LoadShellString(IDR_DISCODATTYPE)), QStringLiteral("application/x-vrdlex-basedata"));
}

TEST(DesktopIntegration, DesktopEntryAndMimeTypesAreWrittenForTheUser)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString program = QStringLiteral("/opt/geo tools/varndel");
    EXPECT_TRUE(RegisterDesktopFileTypes(program, QString(), false));
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);

    const QString entry = ReadText(home.filePath(QStringLiteral("applications/varndel.desktop")));
    ASSERT_FALSE(entry.isEmpty());
    const QStringList lines = entry.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=Varndel")));
    // The path with its blank is quoted; the files come as %F.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"/opt/geo tools/varndel\" %F"))) << entry.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=application/x-vrdlex-document;application/x-vrdlex-basedata;")));

    const QString mime = ReadText(home.filePath(QStringLiteral("mime/packages/varndel.xml")));
    ASSERT_FALSE(mime.isEmpty());
    EXPECT_TRUE(mime.contains(QStringLiteral("<mime-type type=\"application/x-vrdlex-document\">")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.tvp\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment>Vrdlex Document</comment>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment xml:lang=\"ja\">") + ToQString("解析ﾄﾞｷｭﾒﾝﾄ")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<mime-type type=\"application/x-vrdlex-basedata\">")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.tvq\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment xml:lang=\"ja\">") + ToQString("不連続面ﾃﾞｰﾀ")));

    // A second start finds them as they should be; a moved program is written anew.
    EXPECT_TRUE(RegisterDesktopFileTypes(program, home.path(), false));
    EXPECT_EQ(ReadText(home.filePath(QStringLiteral("applications/varndel.desktop"))), entry);
    EXPECT_TRUE(RegisterDesktopFileTypes(QStringLiteral("/usr/bin/varndel"), home.path(), false));
    EXPECT_TRUE(ReadText(home.filePath(QStringLiteral("applications/varndel.desktop")))
                    .contains(QStringLiteral("\nExec=/usr/bin/varndel %F\n")));
}

TEST(DesktopIntegration, ASecondStartHandsItsFilesToTheRunningProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString socket = dir.filePath(QStringLiteral("varndel.sock"));

    // Nobody listens yet: the start runs on its own.
    EXPECT_FALSE(CSingleInstance(socket).HandOver({QStringLiteral("/d/a.tvq")}, 200));

    CSingleInstance running(socket);
    QStringList received;
    QEventLoop loop;
    ASSERT_TRUE(running.Listen([&](const QStringList& files) {
        received = files;
        loop.quit();
    }));
    // A second program on the same socket does not listen.
    EXPECT_FALSE(CSingleInstance(socket).Listen([](const QStringList&) {}));

    const QStringList files{QStringLiteral("/d/孔1.tvq"), QStringLiteral("/d/page one.tvp")};
    // The second start blocks until answered, so it runs beside this event loop.
    std::future<bool> handed = std::async(std::launch::async, [&] { return CSingleInstance(socket).HandOver(files, 10000); });
    QTimer guard; // only ends a loop that would otherwise hang
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(20000);
    loop.exec();
    EXPECT_TRUE(handed.get());
    EXPECT_EQ(received, files);
}

// A start hands its files only to a program on the same display that keeps its settings
// in the same folder; on another display, or with other settings, it finds no program
// and opens a window of its own.
TEST(DesktopIntegration, FilesGoOnlyToTheProgramOfTheSameDisplayAndSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("a/varndel"));
    const QString other = dir.filePath(QStringLiteral("b/varndel"));
    ASSERT_TRUE(QDir().mkpath(settings));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QFile::link(settings, dir.filePath(QStringLiteral("link"))));

    CSingleInstance running(CSingleInstance::SocketPath(QStringLiteral("xcb :61"), settings));
    QStringList received;
    ASSERT_TRUE(running.Listen([&](const QStringList& files) { received = files; }));
    const QStringList files{QStringLiteral("/d/a.tvq")};
    // The start blocks until answered, so it runs beside an event loop, which ends once
    // the start has its answer.
    auto handOver = [&](const QString& socket) {
        QEventLoop loop;
        bool handed = false;
        std::thread start([&] {
            handed = CSingleInstance(socket).HandOver(files, 10000);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        start.join();
        QCoreApplication::sendPostedEvents(); // the running program opens what it took
        return handed;
    };
    const struct {
        const char* display;
        QString settings;
        bool handed;
    } cases[] = {
        {"xcb :62", settings, false},
        {"wayland wayland-0", settings, false},
        {"offscreen", settings, false},
        {"xcb :61", other, false},
        // The same folder however it is spelled.
        {"xcb :61", dir.filePath(QStringLiteral("a/./varndel/")), true},
        {"xcb :61", dir.filePath(QStringLiteral("link")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.display) + " " + c.settings.toStdString());
        const QString socket = CSingleInstance::SocketPath(QString::fromLatin1(c.display), c.settings);
        EXPECT_LT(QFile::encodeName(socket).size(), 100);
        received.clear();
        EXPECT_EQ(handOver(socket), c.handed);
        EXPECT_EQ(received, c.handed ? files : QStringList());
    }
}

// The display a start shows on, told without a display server: under X the display of
// $DISPLAY or of Qt's option "-display NAME"; two X displays are two programs.
TEST(DesktopIntegration, TheDisplayIsTheXDisplayTheProgramShowsOn)
{
    const QString program = QStringLiteral("/usr/bin/varndel");
    const struct {
        const char* platform;
        const char* display;   // the platform's environment variable
        QStringList arguments;
        const char* expected;
    } cases[] = {
        {"xcb", ":0", {program}, "xcb :0"},
        {"xcb", ":0", {program, QStringLiteral("/d/a.tvq")}, "xcb :0"},
        {"xcb", ":0", {program, QStringLiteral("-display"), QStringLiteral(":7"), QStringLiteral("/d/a.tvq")},
         "xcb :7"},
        {"xcb", "", {program, QStringLiteral("--display"), QStringLiteral("host:3.1")}, "xcb host:3.1"},
        // Without its name the option names nothing.
        {"xcb", ":0", {program, QStringLiteral("-display")}, "xcb :0"},
        {"wayland", "wayland-1", {program, QStringLiteral("-display"), QStringLiteral(":7")}, "wayland wayland-1"},
        {"wayland", "", {program}, "wayland wayland-0"},
        {"offscreen", ":0", {program, QStringLiteral("-display"), QStringLiteral(":7")}, "offscreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(CSingleInstance::DisplayName(QString::fromLatin1(c.platform), QString::fromLatin1(c.display),
                                               c.arguments),
                  QString::fromLatin1(c.expected));
    }
    const QString settings = QStringLiteral("/nowhere/varndel");
    const auto socket = [&](const char* display, const QStringList& arguments) {
        return CSingleInstance::SocketPath(
            CSingleInstance::DisplayName(QStringLiteral("xcb"), QString::fromLatin1(display), arguments), settings);
    };
    EXPECT_NE(socket(":0", {program}), socket(":1", {program}));
    EXPECT_NE(socket(":0", {program}), socket(":0", {program, QStringLiteral("-display"), QStringLiteral(":1")}));
    EXPECT_EQ(socket(":1", {program}), socket(":0", {program, QStringLiteral("-display"), QStringLiteral(":1")}));
}

// The program's own socket follows its settings folder and its display (the offscreen
// platform of the tests is a display of its own).
TEST(DesktopIntegration, TheProgramsSocketFollowsItsSettingsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(CSingleInstance::DisplayName(), QStringLiteral("offscreen"));
    QString first;
    QString second;
    {
        ScopedEnv config("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("a")).toUtf8().constData());
        first = CSingleInstance::DefaultSocketPath();
        EXPECT_EQ(first, CSingleInstance::SocketPath(QStringLiteral("offscreen"), dir.filePath(QStringLiteral("a/varndel"))));
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("b")).toUtf8().constData());
        second = CSingleInstance::DefaultSocketPath();
    }
    EXPECT_NE(first, second);
    // Without a runtime folder the socket goes to the temporary folder, the user's alone.
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    const QString socket = CSingleInstance::DefaultSocketPath();
    EXPECT_TRUE(socket.startsWith(QDir::tempPath() + QStringLiteral("/varndel-%1-").arg(ulong(::getuid()))))
        << socket.toStdString();
}

TEST(DesktopIntegration, AStaleSocketDoesNotKeepTheProgramFromListening)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString socket = dir.filePath(QStringLiteral("varndel.sock"));
    {
        // A program that ended abnormally leaves its socket behind.
        QFile stale(socket);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    CSingleInstance running(socket);
    EXPECT_TRUE(running.Listen([](const QStringList&) {}));
}

} // namespace
