// Where the program keeps a user's settings: the settings file and the "Template" folder
// in the user's settings folder ($XDG_CONFIG_HOME/varndel), never beside the program, and
// the settings an earlier version kept beside the program taken over once.
#include "support/ProgramTest.h"

#include "app/CMainFrame.h"
#include "data/CTemplateList.h"
#include "platform/FileAccess.h"
#include "platform/Profile.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class SettingsFolderTest : public ProgramTest {
protected:
    // What is in the program folder, but for the recent-file list of the tests.
    QStringList ProgramFolderEntries() const
    {
        QStringList entries = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.removeAll(QStringLiteral("registry.ini"));
        return entries;
    }
    static bool Write(const char* section, const char* key, const char* value, const CString& file)
    {
        return WritePrivateProfileString(section, key, value, file) != FALSE;
    }
    static CString Read(const char* section, const char* key, const CString& file)
    {
        char buffer[512] = "";
        GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file);
        return buffer;
    }
    // A template an earlier version left in the "Template" folder beside the program.
    CString PutOldTemplate(const char* name) const
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Template"));
        const CString path = Path(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VRD_FIXTURES "/horv/sample_v1.atr"),
                                QString::fromStdString(ToNativePath(path))));
        return path;
    }
};

TEST_F(SettingsFolderTest, AStartAndExitWriteNothingBesideTheProgram)
{
    const QStringList before = ProgramFolderEntries();
    StartProgram();
    ASSERT_TRUE(m_app->SetSxfAuthor("山田 太郎"));
    m_app->ExitInstance();
    m_app.reset();

    EXPECT_EQ(ProgramFolderEntries(), before);
    EXPECT_EQ(Read("SxfOption", "Author", SettingsPath("varndel.opt")), "山田 太郎");
    EXPECT_NE(Read("DatTemplate", "Version", SettingsPath("varndel.opt")), "");
    EXPECT_TRUE(DoesFileExist(SettingsPath("Template/Standard.tvm")));
}

TEST_F(SettingsFolderTest, SettingsBesideTheProgramAreTakenOverOnceWithTheirTemplates)
{
    // What an earlier version left in a writable program folder: its settings file and a
    // template of the user's in its "Template" folder.
    const CString oldTemplate = PutOldTemplate("Template/孔.atr");
    const CString oldSettings = Path("varndel.opt");
    ASSERT_TRUE(Write("SxfOption", "Author", "山田 太郎", oldSettings));
    ASSERT_TRUE(Write("DatTemplate", "Version", "1", oldSettings));
    ASSERT_TRUE(Write("DatTemplate", "Default", "0", oldSettings));
    ASSERT_TRUE(Write("DatTemplate", "Count", "1", oldSettings));
    ASSERT_TRUE(Write("DatTemplate", "File0", oldTemplate, oldSettings));

    StartProgram();
    EXPECT_STREQ(m_app->GetSxfAuthor(), "山田 太郎");
    CTemplateList& templates = Frame().GetTemplateList();
    ASSERT_EQ(templates.GetCount(), 1);
    EXPECT_EQ(CString(templates.GetPath(0)), SettingsPath("Template/孔.atr"));
    EXPECT_EQ(templates.GetDefaultIndex(), 0);
    EXPECT_TRUE(DoesFileExist(SettingsPath("Template/孔.atr")));
    m_app.reset();
    // Nothing beside the program was changed.
    EXPECT_TRUE(DoesFileExist(oldTemplate));
    EXPECT_EQ(Read("SxfOption", "Author", oldSettings), "山田 太郎");
    EXPECT_EQ(Read("DatTemplate", "File0", oldSettings), oldTemplate);

    // Once taken over, the file beside the program is not read again.
    ASSERT_TRUE(Write("SxfOption", "Author", "別人", oldSettings));
    StartProgram();
    EXPECT_STREQ(m_app->GetSxfAuthor(), "山田 太郎");
}

// A template of the same name already in the user's template folder is the user's own:
// the takeover copies the old one beside it only where the name is free.
TEST_F(SettingsFolderTest, TakeoverKeepsATemplateAlreadyInTheSettingsFolder)
{
    PutOldTemplate("Template/孔.atr");
    const CString oldOther = PutOldTemplate("Template/層.atr");
    ASSERT_TRUE(Write("SxfOption", "Author", "山田 太郎", Path("varndel.opt")));

    // The user's own template of that name, and no settings file yet.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ToNativePath(SettingsPath("Template")))));
    const std::string mine = ToNativePath(SettingsPath("Template/孔.atr"));
    const std::string mineBytes = "the user's own template, not the old one\r\n";
    WriteBytes(mine, mineBytes);

    StartProgram();
    EXPECT_STREQ(m_app->GetSxfAuthor(), "山田 太郎");
    m_app.reset();
    EXPECT_EQ(ReadBytes(mine), mineBytes);
    // The free name was copied.
    EXPECT_EQ(ReadBytes(ToNativePath(SettingsPath("Template/層.atr"))), ReadBytes(ToNativePath(oldOther)));
    EXPECT_NE(ReadBytes(ToNativePath(oldOther)), "");
}

} // namespace
