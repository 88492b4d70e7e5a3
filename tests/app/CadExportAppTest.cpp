// The CAD export commands through the main frame on a real analysis window: always
// enabled, the files written, and the SXF author data confirmed in the dialog written to
// the settings file.
#include "support/ProgramTest.h"

#include "app/CTavixDocView.h"
#include "cadexport/CCadExportDlg.h"
#include "document/CDocItemText.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "pageview/CCadExportCommands.h"
#include "platform/Profile.h"
#include "support/FileBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedFileDialogFolder.h"
#include "support/SfcReader.h"
#include "support/TestFolder.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>

#include <filesystem>
#include <functional>

namespace {

// The text item "CAD" gives every export something to write, and its rectangle contains the page
// point 5000, 2500 that the pumping test clicks.
class CadExportAppTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartProgram();
        CTavixDocView::Install();
        // The cast yields null for a frame of any other kind, and the ASSERT then stops the test
        // before the item is added.
        m_child = dynamic_cast<CTavixDocFrame*>(Frame().OnFileNewAnalysis());
        ASSERT_NE(m_child, nullptr);
        auto* text = new CDocItemText;
        text->SetText("CAD");
        text->SetRect(RECT{2000, 2000, 9000, 3000});
        ASSERT_GE(m_child->GetDocument().GetCurrentPage()->AddItem(text), 0);
    }
    void TearDown() override
    {
        // The document is marked unmodified so that closing it in the base TearDown does not stop
        // on a save question.
        if (m_child)
            m_child->GetDocument().SetModifiedFlag(FALSE);
        ProgramTest::TearDown();
    }
    void AnswerDialog(const CString& base, const char* author = nullptr)
    {
        // The lambda copies base and the author pointer because it runs later, when the command
        // opens the dialog; the author field is left alone when author is null.
        m_ui.OnDialog<CCadExportDlg>([=](CCadExportDlg& d) {
            d.SetDlgItemText(IDC_CAD_FILE_NAME, base);
            if (author)
                d.SetDlgItemText(IDC_CAD_AUTHOR, author);
            d.PressButton(IDOK);
        });
    }

    CTavixDocFrame* m_child = nullptr;
};

TEST_F(CadExportAppTest, TheThreeCommandsAreEnabledAndWriteTheirFiles)
{
    Frame().UpdateCommandUI();
    for (UINT id : {ID_CAD_DXF, ID_CAD_SXF_P21, ID_CAD_SXF_SFC}) {
        ASSERT_NE(Frame().GetAction(id), nullptr) << id;
        EXPECT_TRUE(Frame().GetAction(id)->isEnabled()) << id;
    }
    // Each command writes the base name with "_01" added before its own extension, and the message
    // gives that full path after a line break.
    const struct {
        UINT id;
        const char* file;
        CString message;
    } cases[] = {
        {ID_CAD_DXF, "out_01.dxf", "ＤＸＦファイルを作成しました"},
        {ID_CAD_SXF_P21, "out_01.p21", "ＳＸＦファイルを作成しました"},
        {ID_CAD_SXF_SFC, "out_01.sfc", "ＳＸＦファイルを作成しました"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Reset drops the previous case's answers and messages, so LastMessage belongs to this
        // command.
        m_ui.Reset();
        AnswerDialog(Path("out.tvp"));
        EXPECT_TRUE(Frame().OnCommand(c.id));
        EXPECT_TRUE(std::filesystem::exists(Path(c.file).str()));
        EXPECT_EQ(m_ui.LastMessage().text, c.message + ("\n" + Path(c.file)));
        EXPECT_EQ(m_ui.LastMessage().caption, "info");
    }
    // The single text item from SetUp gives exactly one text_string_feature in the SFC file.
    const sfc::File file = sfc::ReadFile(Path("out_01.sfc").str());
    EXPECT_TRUE(file.Good());
    EXPECT_EQ(file.Named("text_string_feature").size(), 1u);
}

TEST_F(CadExportAppTest, TheConfirmedAuthorGoesToTheSettingsFileAndIntoTheFile)
{
    AnswerDialog(Path("s.tvp"), "測量 花子");
    ASSERT_TRUE(Frame().OnCommand(ID_CAD_SXF_P21));
    EXPECT_STREQ(m_app->GetSxfAuthor(), "測量 花子");
    char buffer[256] = "";
    // The author confirmed in the dialog is read back from the SxfOption section of the settings
    // file.
    GetPrivateProfileString("SxfOption", "Author", "", buffer, sizeof buffer, SettingsPath("varndel.opt"));
    EXPECT_STREQ(buffer, "測量 花子");
    // The next dialog starts from it.
    m_ui.Reset();
    m_ui.OnDialog<CCadExportDlg>([](CCadExportDlg& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_CAD_AUTHOR), "測量 花子");
        // Cancelling the second dialog writes no file and shows no message, hence the zero count.
        d.PressButton(IDCANCEL);
    });
    ASSERT_TRUE(Frame().OnCommand(ID_CAD_SXF_SFC));
    EXPECT_EQ(m_ui.MessageCount(), 0);
}

TEST_F(CadExportAppTest, ANameWithoutAFolderLandsInTheFolderOfTheDataLastOpened)
{
    // Started from the desktop, the program runs in a folder the user never looks in.
    TestFolder current("vrd_cwd"), home("vrd_home");
    ScopedCurrentFolder inside(current.Path());
    ScopedEnv homeEnv("HOME", home.Path().c_str());
    // With no remembered dialog folder and HOME pointing at a test folder, the first export must
    // go to that home folder.
    ScopedFileDialogFolder none("");
    // The trailing slash makes the folder join directly with the file name in the expected
    // message.
    const CString homeFolder = FromNativePath(home.Path().string()) + "/";

    // Nothing opened or saved yet, and the document has no file: the home folder.
    AnswerDialog("first");
    ASSERT_TRUE(Frame().OnCommand(ID_CAD_DXF));
    EXPECT_TRUE(std::filesystem::exists(home.PathOf("first_01.dxf")));
    EXPECT_EQ(m_ui.LastMessage().text, "ＤＸＦファイルを作成しました\n" + homeFolder + "first_01.dxf");

    // The borehole data opened from the site's folder: the drawing goes next to it.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("site"))));
    const CString sample = CopySample("bh-small.tvq", QStringLiteral("site/bh-small.tvq"));
    ASSERT_NE(Frame().OpenDocumentFile(sample), nullptr);
    // Opening the sample activates its own window, so the analysis window is made active again
    // before the command.
    Frame().GetMdiArea()->setActiveSubWindow(m_child);
    m_ui.Reset();
    AnswerDialog("plan");
    ASSERT_TRUE(Frame().OnCommand(ID_CAD_SXF_P21));
    EXPECT_TRUE(std::filesystem::exists(Path("site/plan_01.p21").str()));
    EXPECT_EQ(m_ui.LastMessage().text, "ＳＸＦファイルを作成しました\n" + Path("site/plan_01.p21"));
    // The remembered base path has the chosen name and extension without the "_01" counter.
    EXPECT_EQ(m_child->GetDocument().GetCadBasePath(), Path("site/plan.p21"));
    // The empty working folder shows that neither export wrote there.
    EXPECT_TRUE(std::filesystem::is_empty(current.Path()));
}

// Scripted answers, and a hook where the run lets the window handle its waiting events.
class PumpingUi : public CScriptedUi {
public:
    // Each pump is counted and the hook gets the running count, so a test can act at one chosen
    // pump.
    int PumpWaitingMessage() override
    {
        ++pumps;
        if (onPump)
            onPump(pumps);
        return 0;
    }
    int pumps = 0;
    std::function<void(int)> onPump;
};

TEST_F(CadExportAppTest, WhileTheRunPumpsInputIsHeldBackAndEscStopsIt)
{
    PumpingUi ui; // answers in place of the program's scripted UI while it lives
    auto* view = m_child->findChild<CTavixDocView*>();
    if (!view)
        view = dynamic_cast<CTavixDocView*>(m_child->widget());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetSelectionState(), 0);
    // The page point lies inside the text item's rectangle, so a click there would select it.
    const POINT at = view->GetScreenContext().PageToDevice(POINT{5000, 2500});
    ui.onPump = [&](int pump) {
        // Acting only at the second pump sends the events while the run is already under way.
        if (pump != 2)
            return;
        // A click on the text item would select it; during the run it is held back.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at.x, at.y), QPointF(view->viewport()->mapToGlobal(QPoint(at.x, at.y))),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Esc stops the run, so no file is written and no message shown.
        QApplication::sendEvent(view, &esc);
    };
    ui.OnDialog<CCadExportDlg>([this](CCadExportDlg& d) {
        d.SetDlgItemText(IDC_CAD_FILE_NAME, Path("held.tvp"));
        d.PressButton(IDOK);
    });
    ASSERT_TRUE(Frame().OnCommand(ID_CAD_DXF));
    EXPECT_GE(ui.pumps, 2);
    // A selection state of 0 shows that the press was held back during the run.
    EXPECT_EQ(view->GetSelectionState(), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("held_01.dxf").str()));
    EXPECT_EQ(ui.MessageCount(), 0);

    // Afterwards the window takes its input again.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at.x, at.y), QPointF(view->viewport()->mapToGlobal(QPoint(at.x, at.y))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at.x, at.y), QPointF(view->viewport()->mapToGlobal(QPoint(at.x, at.y))),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    // Once the run has ended, the same press and release select the item, giving state 1.
    EXPECT_EQ(view->GetSelectionState(), 1);
}

} // namespace
