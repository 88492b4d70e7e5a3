// The program's command line: names open (made full paths), "--" ends the options, the
// shell's print commands, the usage on -h and --help, and an option the program does not
// take refused with the usage before any window is made. Also through the program
// itself, run as a user runs it.
#include "app/AppCommandLine.h"
#include "platform/PathUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <vector>

namespace {

TEST(CommandLine, ParsesNamesOptionsAndTheShellsPrintCommands)
{
    const CString current = FromNativePath(QDir::currentPath().toStdString());
    const struct {
        std::vector<CString> arguments;
        std::vector<CString> files;
        bool help;
        bool print;
        const char* target;
        const char* unknown;
    } cases[] = {
        {{}, {}, false, false, "", ""},
        {{"bh1.tvq", "/d/a.tvp", ""}, {current + "/bh1.tvq", "/d/a.tvp"}, false, false, "", ""},
        {{"./sub/../孔1.tvq"}, {current + "/孔1.tvq"}, false, false, "", ""},
        {{"--help"}, {}, true, false, "", ""},
        {{"a.tvp", "-h"}, {current + "/a.tvp"}, true, false, "", ""},
        {{"--bogus", "a.tvp", "-x"}, {current + "/a.tvp"}, false, false, "", "--bogus"},
        {{"-style", "/d/a.tvp"}, {"/d/a.tvp"}, false, false, "", "-style"},
        // After "--" every argument is a name.
        {{"--", "-b.tvq", "--help"}, {current + "/-b.tvq", current + "/--help"}, false, false, "", ""},
        {{"--print", "a.tvp"}, {current + "/a.tvp"}, false, true, "", ""},
        {{"--print-to", "out.pdf", "/d/a.tvp"}, {"/d/a.tvp"}, false, true, "out.pdf", ""},
    };
    for (const auto& c : cases) {
        CString joined;
        for (const CString& argument : c.arguments)
            joined += argument + " ";
        SCOPED_TRACE(joined.c_str());
        const AppCommandLine line = AppCommandLine::Parse(c.arguments);
        EXPECT_EQ(line.files, c.files);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.print, c.print);
        EXPECT_EQ(line.printTarget, c.target);
        EXPECT_EQ(line.unknownOption, c.unknown);
    }
}

TEST(CommandLine, UsageNamesEveryOptionTheProgramTakes)
{
    const std::string usage = AppUsage();
    for (const char* option : {"Usage: varndel", "--print FILE", "--print-to TARGET FILE", "  -- ", "-h, --help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// --- The program itself ---------------------------------------------------------------------

struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program in folder with the test's environment changed by env (an empty value
// removes the variable).
ProgramRun RunProgram(const QStringList& arguments, const QString& folder, const QList<QPair<QString, QString>>& env = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" VRD_SOURCE_DIR "/tests/lsan.supp"));
    for (const auto& [name, value] : env) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VRD_PROGRAM), arguments);
    ProgramRun run;
    // The limit only ends a program that would otherwise hang the test.
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

TEST(CommandLine, TheProgramPrintsItsUsageOrRefusesAnUnknownOption)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray usage = QByteArray::fromStdString(AppUsage());
    // The usage needs no display: none is there for the X platform.
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ProgramRun run = RunProgram({QString::fromLatin1(help)}, dir.path(),
                                   {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                    {QStringLiteral("DISPLAY"), QString()},
                                    {QStringLiteral("WAYLAND_DISPLAY"), QString()}});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, usage);
    }
    const ProgramRun run = RunProgram({QStringLiteral("--bogus"), QStringLiteral("a.tvp")}, dir.path(),
                               {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("unknown option --bogus")) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(usage)) << run.err.toStdString();
}

// Names still open: a relative one, and after "--" one that starts with '-'. The shell's
// print command opens the file, prints it into a PDF file and ends.
TEST(CommandLine, TheProgramOpensNamesWithAPathAndAfterTheEndOfOptions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    const QString sample = QStringLiteral(VRD_SOURCE_DIR "/samples/bh-small.tvq");
    ASSERT_TRUE(QFile::copy(sample, dir.filePath(QStringLiteral("sub/bh.tvq"))));
    ASSERT_TRUE(QFile::copy(sample, dir.filePath(QStringLiteral("-bh.tvq"))));
    const struct {
        QStringList arguments;
        const char* pdf;
    } cases[] = {
        {{QStringLiteral("--print-to"), QStringLiteral("one.pdf"), QStringLiteral("./sub/bh.tvq")}, "one.pdf"},
        {{QStringLiteral("--print-to"), QStringLiteral("two.pdf"), QStringLiteral("--"), QStringLiteral("-bh.tvq")}, "two.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = RunProgram(c.arguments, dir.path(), {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_GT(QFile(dir.filePath(QString::fromLatin1(c.pdf))).size(), 1000);
    }
}

} // namespace
