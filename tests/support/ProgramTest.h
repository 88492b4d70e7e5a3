// The fixture of the program's window tests: the program started in a temporary folder of
// its own. The folder is the program folder; the user's settings folder (settings file,
// "Template" folder) is another temporary folder ($XDG_CONFIG_HOME for the test); the
// recent-file list goes to an INI file in the program folder, no window or splash screen
// is shown, and a scripted UI answers messages and dialogs. A test's SetUp calls this
// SetUp first, then prepares the folder (CopySample) and starts the program
// (StartProgram, or Start with options of its own).
#pragma once

#include "support/QtTestApp.h"
#include "app/CMainFrame.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixanApp.h"
#include "platform/CScriptedUi.h"
#include "platform/PathUtil.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_configHome.isValid());
        m_folder = FromNativePath(m_dir.path().toStdString()) + "/";
        m_config.emplace("XDG_CONFIG_HOME", m_configHome.path().toUtf8().constData());
        m_settingsFolder = FromNativePath(m_configHome.path().toStdString()) + "/varndel/";
    }
    // The program goes, with the view factory a test installed; windows it deleted later
    // go with it.
    void TearDown() override
    {
        m_app.reset();
        CTavixDocFrame::SetViewFactory({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_config.reset();
    }

    AppStartOptions Options() const
    {
        AppStartOptions options;
        options.programPath = m_folder + "varndel";
        options.showWindow = false;
        options.showSplash = false;
        options.registryFile = m_dir.filePath(QStringLiteral("registry.ini"));
        return options;
    }
    BOOL Start(const AppStartOptions& options)
    {
        m_app = std::make_unique<CTavixanApp>();
        return m_app->InitInstance(options);
    }
    void StartProgram() { ASSERT_TRUE(Start(Options())); }

    // A writable copy of samples/<name> in the folder (under the file name as, when
    // given); its path.
    CString CopySample(const char* name, const QString& as = QString())
    {
        const QString copy = as.isEmpty() ? QString::fromStdString((m_folder + name).str()) : m_dir.filePath(as);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VRD_SOURCE_DIR "/samples/") + QString::fromLatin1(name), copy)) << name;
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return CString(FromNativePath(copy.toStdString()));
    }
    CString Path(const char* name) const { return m_folder + name; }
    // A file in the user's settings folder.
    CString SettingsPath(const char* name) const { return m_settingsFolder + name; }
    CMainFrame& Frame() { return *m_app->GetMainFrame(); }

    QTemporaryDir m_dir;
    QTemporaryDir m_configHome;
    CString m_folder;
    CString m_settingsFolder;
    std::optional<ScopedEnv> m_config;
    CScriptedUi m_ui;
    std::unique_ptr<CTavixanApp> m_app;
};
